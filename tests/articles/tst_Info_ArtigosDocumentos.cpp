// An article's price information over documents the ERP stores: every line carries its
// document's third party and kind through saves, write-backs, annulments and removals, and the
// customer's last price read through the customer's own lines is the one read through every
// line's header, on a shop whose lines carry the third party and on a shop made before they did.

#include "SalesShop.h"

#include "articles/Info_Artigos.h"
#include "core/Mod_Tools.h"
#include "core/mod_main.h"
#include "erp/DocumentosGcLin.h"
#include "erp/ErpSchema.h"
#include "platform/values/Clock.h"

#include <QtTest>

namespace {

const QDateTime Agora(QDate(2024, 3, 20), QTime(10, 0));
const QStringList Artigos{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3"),
                          QStringLiteral("S1")};
const QStringList Clientes{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C9")};

// What each document does after the first ones are stored.
enum class Passo { Nada, Reescrita, Anulacao, Substituicao, LinhasSemTerceiro };

} // namespace

class tst_Info_ArtigosDocumentos : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_shop;
    std::unique_ptr<SessaoApi> m_session;

    AcessoDados &db() { return m_shop->db(); }

    void store(const QString &type, const QString &customer, const QVector<TestLine> &lines,
               const QDate &date)
    {
        auto doc = ErpShop::newDocument(*m_session, type, customer, lines, date);
        QVERIFY(doc);
        QVERIFY(ErpShop::save(*m_session, *doc) > 0);
    }

    // The figures of the statement's row, as GetInfo reads them.
    QStringList figuras(const Info_Artigos::Instrucao &instrucao)
    {
        RecordsetPtr rs = db().AbreRecordset(instrucao.sql, instrucao.parametros);
        QStringList out;
        for (const char *campo : {"PVP1", "PVP2", "PVP3", "UPC", "UPV", "UPVC", "StockDisponivel",
                                  "StockAPrazo", "ULTPMP", "MenorPreco"})
            out << Mod_Tools::ValorMoeda(rs->value(QLatin1String(campo))).toPlainText();
        return out << Mod_Tools::ValorTexto(rs->value(QStringLiteral("DocumentoVenda")));
    }
    static QStringList figuras(const Info_Artigos &i)
    {
        QStringList out;
        for (Currency c : {i.PVP_1(), i.Pvp_2(), i.Pvp_3(), i.UPC(), i.Upv(), i.Upv_Cliente(),
                           i.Stock_Disponivel(), i.Stock_Prazo(), i.Upmp(), i.MenorPrecoVenda()})
            out << c.toPlainText();
        return out << i.DocumentoVenda();
    }

private Q_SLOTS:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("comTerceiro");
        QTest::newRow("lines carry the third party") << true;
        QTest::newRow("a shop made before they did") << false;
    }

    void init()
    {
        QFETCH_GLOBAL(bool, comTerceiro);
        m_shop = std::make_unique<SalesShop>();
        MesesPesquisaPrecos = QStringLiteral("3");
        if (!comTerceiro) {
            db().Executa(QStringLiteral("DROP INDEX ix_docgclin_terceiro"));
            db().Executa(QStringLiteral("ALTER TABLE DOCGCLIN DROP COLUMN TERCEIRO"));
        }
        QCOMPARE(ErpSchema::linesCarryThirdParty(db()), comTerceiro);
        m_session = m_shop->connect();
        QVERIFY(m_session);
    }
    void cleanup()
    {
        m_session.reset();
        m_shop.reset();
    }

    void customersLastPriceThroughTheirOwnLines_data()
    {
        QTest::addColumn<int>("passo");
        QTest::addColumn<QStringList>("esperados"); // each customer's last price of an article
        QTest::newRow("stored") << int(Passo::Nada)
                                << QStringList{"C1/A1 12", "C1/B2 26", "C1/S1 30", "C2/A1 13"};
        QTest::newRow("written back: new lines, the customer given is not taken")
            << int(Passo::Reescrita) << QStringList{"C1/A1 15", "C1/C3 40", "C1/S1 30", "C2/A1 13"};
        QTest::newRow("annulled") << int(Passo::Anulacao)
                                  << QStringList{"C1/A1 11", "C1/S1 30", "C2/A1 13"};
        QTest::newRow("removed, its number stored again for another customer")
            << int(Passo::Substituicao)
            << QStringList{"C1/A1 11", "C1/S1 30", "C2/A1 14", "C2/B2 27"};
        QTest::newRow("lines written without the third party beside the ERP's")
            << int(Passo::LinhasSemTerceiro)
            << QStringList{"C1/A1 12", "C1/B2 26", "C1/S1 30", "C2/A1 13"};
    }
    void customersLastPriceThroughTheirOwnLines()
    {
        QFETCH_GLOBAL(bool, comTerceiro);
        QFETCH(int, passo);
        QFETCH(QStringList, esperados);
        ClockOverride clock(Agora);

        // C1 bought A1 at 11, then A1 at 12 and B2 at 26 (invoice 2), and labour on a work
        // sheet; C2 bought A1 at 13 for cash.
        store(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 11}},
              QDate(2024, 1, 10));
        store(QStringLiteral("FAC"), QStringLiteral("C1"),
              {{QStringLiteral("A1"), 1, 12}, {QStringLiteral("B2"), 1, 26}}, QDate(2024, 2, 10));
        store(QStringLiteral("VD"), QStringLiteral("C2"), {{QStringLiteral("A1"), 1, 13}},
              QDate(2024, 3, 1));
        store(QStringLiteral("DIN"), QStringLiteral("C1"), {{QStringLiteral("S1"), 2, 30}},
              QDate(2024, 3, 2));

        int semTerceiro = 0;
        switch (Passo(passo)) {
        case Passo::Nada:
            break;
        case Passo::Reescrita: {
            // As the editor writes back: B2 removed, A1 at a new price, C3 added, and another
            // customer in the header, which the ERP keeps as stored.
            auto doc = ErpShop::stored(*m_session, QStringLiteral("FAC"), 2);
            QVERIFY(doc);
            doc->Cab.Terceiro = QStringLiteral("C2");
            doc->RetiraLinha(2);
            doc->Linhas(1).PrecoUnitario = 15;
            ErpShop::addLine(*m_session, *doc, {QStringLiteral("C3"), 1, 40});
            m_session->PermiteAlterar = true;
            QCOMPARE(m_session->ActualizaDocumento(1, *doc), 0);
            m_session->PermiteAlterar = false;
            break;
        }
        case Passo::Anulacao: {
            ChaveDocumento key{2024, QStringLiteral("FAC"), QStringLiteral("A"), 2};
            QVariant out;
            QCOMPARE(m_session->AnulaDocumento(1, key, out), 0);
            break;
        }
        case Passo::Substituicao: {
            // The removal is done by the next save, which takes the removed document's number.
            auto doc = ErpShop::stored(*m_session, QStringLiteral("FAC"), 2);
            QVERIFY(doc);
            QCOMPARE(doc->Remover(), 0);
            auto again = ErpShop::newDocument(
                *m_session, QStringLiteral("FAC"), QStringLiteral("C2"),
                {{QStringLiteral("A1"), 1, 14}, {QStringLiteral("B2"), 1, 27}}, QDate(2024, 3, 5));
            QVERIFY(again);
            QCOMPARE(ErpShop::save(*m_session, *again), 2);
            break;
        }
        case Passo::LinhasSemTerceiro:
            // As a writer that knows nothing of the column leaves them.
            if (comTerceiro) {
                db().Executa(QStringLiteral("UPDATE DOCGCLIN SET TERCEIRO = NULL WHERE "
                                            "TPDOCUM = 'FAC' AND NNUMDOC = 2"));
                semTerceiro = 2;
            }
            break;
        }

        if (comTerceiro) {
            // Every line the ERP wrote carries its header's third party, exactly as written, and
            // its kind.
            RecordsetPtr linhas = db().AbreRecordset(QStringLiteral(R"(
                SELECT l.TERCEIRO AS "Linha", c.TERCEIRO AS "Cabecalho", l.TPFSTC AS "TipoLinha",
                       c.TPFSTC AS "TipoCabecalho" FROM DOCGCLIN l
                LEFT JOIN DOCGCCAB c ON c.NNUMDOC = l.NNUMDOC AND c.TPDOC = l.TPDOCUM
                                    AND c.SERIE = l.SERIE AND c.ANO = l.ANO)"));
            QVERIFY(linhas->RecordCount() > 0);
            int nulas = 0;
            for (linhas->MoveFirst(); !linhas->Eof(); linhas->MoveNext()) {
                QCOMPARE(linhas->value(QStringLiteral("TipoLinha")).isNull(), false);
                QCOMPARE(linhas->value(QStringLiteral("TipoLinha")).toInt(),
                         linhas->value(QStringLiteral("TipoCabecalho")).toInt());
                const QVariant linha = linhas->value(QStringLiteral("Linha"));
                if (linha.isNull()) {
                    ++nulas;
                    continue;
                }
                QCOMPARE(linha.toString(), linhas->value(QStringLiteral("Cabecalho")).toString());
            }
            QCOMPARE(nulas, semTerceiro);
        }

        // Each customer's last price of each article, where there is one.
        QStringList obtidos;
        for (const QString &cliente : Clientes) {
            for (const QString &artigo : Artigos) {
                Info_Artigos info;
                QVERIFY(info.GetInfo(artigo, cliente));
                // The read through every line's header gives every figure alike.
                QCOMPARE(figuras(info), figuras(Info_Artigos::Get_SqlInfo(artigo, cliente, false)));
                if (info.Upv_Cliente() != Currency())
                    obtidos << cliente + u'/' + artigo + u' ' + info.Upv_Cliente().toPlainText();
            }
        }
        QCOMPARE(obtidos, esperados);
    }
};

QTEST_MAIN(tst_Info_ArtigosDocumentos)
#include "tst_Info_ArtigosDocumentos.moc"
