// The sales editor's document types: the ten type and series pairs of the settings, the fixed
// credit checks, and the origin of each series, which decides whether its documents may be typed
// at the desk.

#include "SalesShop.h"

#include "core/Mod_Tools.h"
#include "platform/values/AppError.h"
#include "sales/TiposDocumento.h"

#include <QtTest>

// Checks how a document type gets the origin of its series, first on a single throwaway type and
// then through the ten entries read from the settings. The cases share one SalesShop: a case
// changes rows or settings there, lidos() reads the settings afresh, and CalculaOrigens() or
// OrigemSerie() then asks the database for the origins. Because the shop outlives the single case,
// changed settings are put back as soon as they have been read and used, ahead of the comparisons.
// A failed comparison leaves the slot at once and would otherwise hand its settings to the next
// case.
class tst_TiposDocumento : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_shop;

    // A document type "TST" of the given certification class with, when a series row is wanted,
    // the series "S" of the given origin (an invalid value: a row without origin).
    void tipo(const QVariant &tpdsaft, bool comSerie, const QVariant &origem)
    {
        AcessoDados &db = m_shop->db();
        // Both deletes come first, so a data row starts without the "TST" type or series that the
        // row before it inserted.
        db.Executa(QStringLiteral("DELETE FROM NOMSERIE WHERE TIPODOC = 'TST'"));
        db.Executa(QStringLiteral("DELETE FROM TPDOC WHERE CODIGO = 'TST'"));
        db.Executa(
            QStringLiteral("INSERT INTO TPDOC (CODIGO, DESCR, TPDSAFT) VALUES ('TST', 'Teste', ?)"),
            {tpdsaft});
        if (comSerie)
            db.Executa(QStringLiteral("INSERT INTO NOMSERIE (TIPODOC, SERIE, DESCR, Origem) "
                                      "VALUES ('TST', 'S', 'Série', ?)"),
                       {origem});
    }

    TiposDocumento lidos()
    {
        RecordsetPtr rs;
        // The settings row is read again at each call, so setSetting() must come before lidos().
        // The returned object keeps what it read: restoring a setting afterwards does not alter
        // it.
        Mod_Tools::LerParametros(m_shop->db(), 1, rs);
        TiposDocumento tipos;
        tipos.LerParametros(*rs);
        return tipos;
    }

private Q_SLOTS:
    void initTestCase() { m_shop = std::make_unique<SalesShop>(); }
    void cleanupTestCase() { m_shop.reset(); }

    void seriesOrigin_data()
    {
        QTest::addColumn<QVariant>("tpdsaft");
        QTest::addColumn<bool>("comSerie");
        QTest::addColumn<QVariant>("origem");
        QTest::addColumn<int>("esperada");

        const QVariant nenhum;
        struct Classe
        {
            const char *nome;
            QVariant valor;
            bool certificado;
        };
        // The third value says whether the class lets a series keep its origin. Class 1 and a type
        // without a class do; 0, 14, 21 and 99 do not.
        const Classe classes[] = {{"0", 0, false},   {"14", 14, false}, {"21", 21, false},
                                  {"99", 99, false}, {"1", 1, true},    {"null", nenhum, true}};
        for (const Classe &c : classes) {
            const QByteArray t = QByteArray("TPDSAFT ") + c.nome;
            // Origin 1 is expected back for both kinds of class. Origins 2 and 3 come back as 0
            // where the flag is false.
            QTest::newRow(t + ", Origem 1") << c.valor << true << QVariant(1) << 1;
            QTest::newRow(t + ", Origem 2")
                << c.valor << true << QVariant(2) << (c.certificado ? 2 : 0);
            QTest::newRow(t + ", Origem 3")
                << c.valor << true << QVariant(3) << (c.certificado ? 3 : 0);
            // A series row without origin counts as 3 when the flag is true, whereas a type with
            // no series row at all gives 0.
            QTest::newRow(t + ", no Origem")
                << c.valor << true << nenhum << (c.certificado ? 3 : 0);
            QTest::newRow(t + ", no series row") << c.valor << false << nenhum << 0;
        }
    }
    void seriesOrigin()
    {
        QFETCH(QVariant, tpdsaft);
        QFETCH(bool, comSerie);
        QFETCH(QVariant, origem);
        QFETCH(int, esperada);
        tipo(tpdsaft, comSerie, origem);
        QCOMPARE(
            TiposDocumento::OrigemSerie(m_shop->db(), QStringLiteral("TST"), QStringLiteral("S")),
            esperada);
    }

    void settingsGiveTheTenEntries()
    {
        m_shop->setSetting(QStringLiteral("SerieVD"), QStringLiteral("B"));
        const TiposDocumento tipos = lidos();
        m_shop->setSetting(QStringLiteral("SerieVD"), QStringLiteral("A"));
        QCOMPARE(tipos.Codigos(),
                 QStringList({"FAC", "VD", "GR", "GT", "DIN", "ND", "NC", "ORC", "NCC", "ENC"}));
        // Entries are numbered from 1, so VD, second in the list, is tipos[2]. It takes the
        // changed series while FAC keeps "A".
        QCOMPARE(tipos[2].Serie, QStringLiteral("B"));
        QCOMPARE(tipos[1].Serie, QStringLiteral("A"));
        QList<bool> credito;
        for (int i = 1; i <= TiposDocumento::Entradas; ++i)
            credito << tipos[i].ControlaCredito;
        QCOMPARE(credito,
                 QList<bool>({true, true, true, false, false, true, false, false, false, false}));
        // Outside 1 to 10 (an empty type list): no type.
        QVERIFY(tipos[0].Codigo.isEmpty());
        QVERIFY(tipos[11].Codigo.isEmpty());
    }

    void originsOfTheShopsSeries_data()
    {
        QTest::addColumn<QString>("serieFac");
        QTest::addColumn<int>("origem");
        QTest::newRow("internal") << "A" << 1;
        QTest::newRow("recovery") << "R" << 2;
        QTest::newRow("external") << "E" << 3;
        QTest::newRow("no such series") << "X" << 0;
    }
    void originsOfTheShopsSeries()
    {
        QFETCH(QString, serieFac);
        QFETCH(int, origem);
        // Only the FAC entry changes series here, so tipos[1] carries the expected value of the
        // data row.
        m_shop->setSetting(QStringLiteral("SerieFac"), serieFac);
        // Customer orders never get an origin, whatever their series is.
        m_shop->db().Executa(
            QStringLiteral("UPDATE NOMSERIE SET Origem = 3 WHERE TIPODOC = 'ENC'"));
        m_shop->db().Executa(QStringLiteral("UPDATE TPDOC SET TPDSAFT = 1 WHERE CODIGO = 'ENC'"));
        // ENC now has class 1 and Origem 3, which OrigemSerie() alone would report as 3. The 0
        // expected in tipos[10] therefore shows that CalculaOrigens() leaves that entry out.
        TiposDocumento tipos = lidos();
        tipos.CalculaOrigens(m_shop->db());
        m_shop->setSetting(QStringLiteral("SerieFac"), QStringLiteral("A"));
        m_shop->db().Executa(
            QStringLiteral("UPDATE NOMSERIE SET Origem = 0 WHERE TIPODOC = 'ENC'"));
        m_shop->db().Executa(QStringLiteral("UPDATE TPDOC SET TPDSAFT = 0 WHERE CODIGO = 'ENC'"));

        QCOMPARE(tipos[1].OrigemSerie, origem);
        // The seed's certified types have internal series, the others none.
        QCOMPARE(tipos[6].OrigemSerie, 1); // ND
        QCOMPARE(tipos[3].OrigemSerie, 0); // GR
        QCOMPARE(tipos[10].OrigemSerie, 0);
    }

    void typeWithoutItsErpRowIsAnError()
    {
        // No TPDOC row has the code "XYZ", and the error must name it so that the wrong setting
        // can be found.
        m_shop->setSetting(QStringLiteral("TpDocGt"), QStringLiteral("XYZ"));
        TiposDocumento tipos = lidos();
        m_shop->setSetting(QStringLiteral("TpDocGt"), QStringLiteral("GT"));
        try {
            tipos.CalculaOrigens(m_shop->db());
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY2(e.description().contains(QLatin1String("XYZ")), qPrintable(e.description()));
        }
        // An entry the settings leave without a type is no error: it has nothing to check.
        m_shop->setSetting(QStringLiteral("TpDocOrc"), QString());
        tipos = lidos();
        m_shop->setSetting(QStringLiteral("TpDocOrc"), QStringLiteral("ORC"));
        tipos.CalculaOrigens(m_shop->db());
        QCOMPARE(tipos[8].OrigemSerie, 0);
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_TiposDocumento)
#include "tst_TiposDocumento.moc"
