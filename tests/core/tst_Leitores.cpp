// The ERP readers: customers, suppliers and articles by code or tax number, and their lists.

#include "MessageBoxScript.h"
#include "TestDatabase.h"

#include "core/Clientes.h"
#include "core/Fornecedor.h"
#include "core/cl_Artigos.h"
#include "tools/ShopDatabase.h"

#include <QSignalSpy>
#include <QtTest>

// Checks the readers of customers, suppliers and articles against a small shop that is built again
// for each test. A reader is given the database and hands back a recordset, whose rows and columns
// are compared with the rows inserted in init. The last test takes the customers table away to see
// how a failed read is reported.
class tst_Leitores : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // Collects the first column, sorted so that the comparison does not depend on the order of the
    // rows. The caller's recordset is the same object, so its cursor is left at the end.
    static QStringList codes(RecordsetPtr rs)
    {
        QStringList out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        out.sort();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        db().Executa(QStringLiteral("INSERT INTO CODPOST (COD, DESCR) VALUES ('4705-999', 'BRAGA NORTE')"));
        // C1 and C2 share a tax number, C2 has a postal code that is not in CODPOST, and C3 is
        // inactive, marked by -1.
        const QString insert = QStringLiteral(
            "INSERT INTO CLIENTES (CODIGO, NUMERO, NOME, NCONTRIB, CDPOSTAL, INACTIVO) VALUES (?, ?, ?, ?, ?, ?)");
        db().Executa(insert, {QStringLiteral("C1"), 1, QStringLiteral("Auto Braga"), QStringLiteral("501964843"), QStringLiteral("4705-999"), 0});
        db().Executa(insert, {QStringLiteral("C2"), 2, QStringLiteral("Auto Braga II"), QStringLiteral("501964843"), QStringLiteral("9999-999"), 0});
        db().Executa(insert, {QStringLiteral("C3"), 3, QStringLiteral("Antigo"), QStringLiteral("123456789"), QString(), -1});
        db().Executa(QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME, NCONTRIB, CDPOSTAL) VALUES ('F1', 'Peças SA', '500100144', '4705-999')"));
        db().Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, INACTIVO) VALUES ('A1', 'Filtro', 0), ('A2', 'Velho', -1)"));
    }
    void cleanup() { m_shop.reset(); }

    void customersByCodeAndTaxNumber()
    {
        Clientes c;
        c.bd = &db();
        // The code is given in lower case and still finds C1.
        RecordsetPtr rs = c.Ler(QStringLiteral("c1"));
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->value(QStringLiteral("NOME")).toString(), QStringLiteral("Auto Braga"));
        QCOMPARE(rs->value(QStringLiteral("DESCR")).toString(), QStringLiteral("BRAGA NORTE"));
        rs = c.Ler(QStringLiteral("C2")); // postal code without a row: still found
        QCOMPARE(rs->RecordCount(), 1);
        // The description comes from the postal codes; without a matching row it is empty and does
        // not cost the customer its place in the result.
        QVERIFY(!rs->value(QStringLiteral("DESCR")).isValid());
        QCOMPARE(codes(c.LerNIF(QStringLiteral("501964843"))), (QStringList{"C1", "C2"}));
        // An unknown code gives a recordset without rows, not a null pointer; null is what a
        // failed read gives.
        QCOMPARE(c.Ler(QStringLiteral("nobody"))->RecordCount(), 0);
        RecordsetPtr lista = c.Lista();
        const QStringList listed = codes(lista);
        QVERIFY(listed.contains(QStringLiteral("C1")) && listed.contains(QStringLiteral("C2")));
        QVERIFY(!listed.contains(QStringLiteral("C3"))); // active customers only
        // Fields count from zero, so this is the third column. Its name can be asked even though
        // codes() has moved past the last row.
        QCOMPARE(lista->Fields(2).Name(), QStringLiteral("Contribuinte"));
    }

    void suppliersAndArticles()
    {
        Fornecedor f;
        f.bd = &db();
        RecordsetPtr rs = f.Ler(QStringLiteral("F1"));
        QCOMPARE(rs->value(QStringLiteral("DESCR")).toString(), QStringLiteral("BRAGA NORTE"));
        QCOMPARE(f.LerNIF(QStringLiteral("500100144"))->RecordCount(), 1);
        QCOMPARE(f.Lista()->FieldCount(), 3);

        cl_Artigos a;
        a.bd = &db();
        // Unlike the other two readers, this one takes the code from a property set beforehand and
        // not as an argument of Ler.
        a.setsCodigo(QStringLiteral("A1"));
        QCOMPARE(a.Ler()->value(QStringLiteral("NOME")).toString(), QStringLiteral("Filtro"));
        a.setsCodigo(QLatin1String(cl_Artigos::CodigoInexistente));
        QCOMPARE(a.Ler()->RecordCount(), 0);
        QCOMPARE(codes(a.Lista()), (QStringList{"A1", "A2"})); // inactive articles too
    }

    void errorsShowBoxOrRaiseEvent()
    {
        // Renaming the table makes every read of customers fail. The change ends with this test,
        // as init builds a new database.
        db().Executa(QStringLiteral("ALTER TABLE CLIENTES RENAME TO CLIENTES_X"));
        Clientes c;
        c.bd = &db();
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok).answer(MessageBoxButton::Ok);
        QVERIFY(!c.Ler(QStringLiteral("C1")));
        // Skips the first two lines of the box and compares the rest, which names the routine that
        // failed.
        QCOMPARE(boxes.shown()[0].text.section(QStringLiteral("\r\n"), 2), QStringLiteral("Na função Ler Clientes"));
        // Attached after the failed Ler, so the count below belongs to Lista alone.
        QSignalSpy erro(&c, &Clientes::Erro);
        QVERIFY(!c.Lista());
        QCOMPARE(erro.count(), 1);
        QCOMPARE(erro.first().at(0).toInt(), 0xE37);
        QVERIFY(erro.first().at(1).toString().endsWith(QStringLiteral("\r\nNa função Lista de Clientes")));
        // Lista does both: it raises the event and shows the box with the same closing line.
        QCOMPARE(boxes.shown()[1].text.section(QStringLiteral("\r\n"), 2), QStringLiteral("Na função Lista de Clientes"));
    }
};

QTEST_MAIN(tst_Leitores)
#include "tst_Leitores.moc"
