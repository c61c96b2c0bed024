// Deferred recordsets: fields and an exact count at once, rows fetched at their first use.

#include "TestDatabase.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"

#include <QtTest>

// Opens a deferred recordset over 30 articles and follows it from its undelivered state to fetched
// rows. Fields, source text and counts are read first and must leave it deferred; moving through a
// clone then fetches the rows for both. The order of the checks matters, since isDeferred() turns
// false at the first use of a row.
class tst_RecordsetDiferido : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        TableDef t(QStringLiteral("Artigos"));
        t.text(QStringLiteral("CODIGO"), 15, true)
            .text(QStringLiteral("NOME"), 80)
            .column(QStringLiteral("PVP"), FieldType::Currency)
            .key({QStringLiteral("CODIGO")});
        m_shop->db().criaTabela(t);
        // Codes run from A00 to A29, zero-padded so that text order is numeric order, and each
        // price equals its number.
        for (int i = 0; i < 30; ++i)
            m_shop->db().Executa(
                QStringLiteral("INSERT INTO Artigos (CODIGO, NOME, PVP) VALUES (?, ?, ?)"),
                {QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')),
                 QStringLiteral("Peça %1").arg(i), QVariant::fromValue(Currency(i))});
    }
    void cleanup() { m_shop.reset(); }

    void fieldsAndCountComeWithoutTheRows()
    {
        const QString sql = QStringLiteral(
            "SELECT CODIGO AS \"Código\", NOME AS \"Nome\", PVP FROM Artigos WHERE CODIGO >= ? "
            "ORDER BY CODIGO;");
        // Ignoring case, "a20" takes in A20 to A29, which makes the count of 10 below.
        RecordsetPtr rs = m_shop->db().abreRecordsetDiferido(sql, {QStringLiteral("a20")});
        QVERIFY(rs->isDeferred());
        QCOMPARE(rs->FieldCount(), 3);
        QCOMPARE(rs->Fields(0).Name(), QStringLiteral("Código"));
        // A field is found by name whatever its case: "pvp" reaches PVP.
        QCOMPARE(rs->Fields(QStringLiteral("pvp")).Type(), FieldType::Currency);
        QCOMPARE(rs->sourceSql(), sql);
        QCOMPARE(rs->sourceParameters(), QVariantList{QStringLiteral("a20")});
        QCOMPARE(rs->RecordCount(), 10);

        // Counted when asked: a row added since is in the count and in the rows.
        m_shop->db().Executa(QStringLiteral("INSERT INTO Artigos (CODIGO) VALUES (?)"),
                             {QStringLiteral("Z1")});
        // Z1 sorts after "a20", so 10 becomes 11, and counting again still fetches no rows.
        QCOMPARE(rs->RecordCount(), 11);
        QVERIFY(rs->isDeferred());

        RecordsetPtr clone = rs->Clone();
        QStringList codes;
        for (clone->MoveFirst(); !clone->Eof(); clone->MoveNext())
            codes << clone->value(0).toString();
        QVERIFY(!rs->isDeferred()); // the clone's use fetched the rows they share
        QCOMPARE(codes.size(), 11);
        QCOMPARE(codes.first(), QStringLiteral("A20"));
        QCOMPARE(codes.last(), QStringLiteral("Z1"));
        // The clone has run to its end, so rs is placed on its own first row, A20, whose price is
        // 20.
        rs->MoveFirst();
        QCOMPARE(rs->value(QStringLiteral("PVP")).value<Currency>(), Currency(20));
        QCOMPARE(rs->RecordCount(), 11);
    }

    void aBadStatementFailsWhenOpened()
    {
        // The missing column must raise in the opening call itself, before any field, count or row
        // is asked for.
        QVERIFY_THROWS_EXCEPTION(AppError, m_shop->db().abreRecordsetDiferido(
                                               QStringLiteral("SELECT NADA FROM Artigos")));
    }

private:
    std::unique_ptr<TestDatabase> m_shop;
};

QTEST_MAIN(tst_RecordsetDiferido)
#include "tst_RecordsetDiferido.moc"
