// The supplier prices of an article for the sales editor: six months back from this moment,
// suppliers on file only, newest then cheapest, "D" on the prices taken for the given document.

#include "ErrorOf.h"
#include "QueryPlan.h"
#include "RecordsetText.h"
#include "TestDatabase.h"

#include "customers/ConForn.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"
#include "platform/values/Currency.h"
#include "tools/ShopDatabase.h"

#include <QtTest>

namespace {

// One row for the price table. The defaults describe a price that was taken for no document.
struct Preco
{
    const char *fornecedor;
    QDateTime data;
    const char *preco;
    // Decides whether the row has a document at all: while it is null, add() stores numero and ano
    // as null too, whatever they hold.
    const char *tpdoc = nullptr;
    int numero = 0;
    const char *serie = nullptr;
    int ano = 0;
};

// A null pointer becomes an invalid QVariant, so the column is stored as a database null and not
// as an empty text.
QVariant text(const char *value)
{
    return value ? QVariant(QString::fromLatin1(value)) : QVariant();
}

} // namespace

class tst_ConForn : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // The price must be plain digits that Currency can parse, since the result is dereferenced at
    // once. A number of 0 is stored as a real 0 when tpdoc is given.
    void add(const char *artigo, const Preco &p)
    {
        db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, Preco, "
                                    "RefForn, Obs, TPDOC, NNumDoc, Serie, Ano) "
                                    "VALUES (?, ?, ?, ?, 'R', 'o', ?, ?, ?, ?)"),
                     {text(p.fornecedor), text(artigo), p.data,
                      QVariant::fromValue(*Currency::fromPlainText(QLatin1String(p.preco))),
                      text(p.tpdoc), p.tpdoc ? QVariant(p.numero) : QVariant(), text(p.serie),
                      p.tpdoc ? QVariant(p.ano) : QVariant()});
    }
    // Asks for "a1" and "fac" while the rows hold "A1" and "FAC", so every test that expects a row
    // or a "D" also relies on matching that ignores case.
    RecordsetPtr lista(const QString &numero = QStringLiteral("15"))
    {
        ConForn c;
        c.bd = &db();
        return c.ConsultaPorArtigo_Get(QStringLiteral("a1"), QStringLiteral("fac"),
                                       QStringLiteral("A"), 2026, numero);
    }
private Q_SLOTS:
    // Runs before each test row. The schema must exist before the suppliers go in; F1 and F2 are
    // the only ones on file, which is what makes "GONE" an unknown supplier later on.
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        db().Executa(QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME) VALUES ('F1', 'Peças "
                                    "Norte'), ('F2', 'Distribuidora Sul')"));
    }
    void cleanup() { m_shop.reset(); }

    // Exactly six calendar months back from this moment is listed; a day more is not.
    void sixMonthsBackFromNow_data()
    {
        QTest::addColumn<QDateTime>("agora");
        QTest::addColumn<QDateTime>("data");
        QTest::addColumn<bool>("listed");
        // Six months before this is 2026-02-17 10:30, the oldest moment still listed; 10:29:59
        // that day is already out.
        const QDateTime mid(QDate(2026, 8, 17), QTime(10, 30));
        QTest::newRow("exactly six months") << mid << mid.addMonths(-6) << true;
        QTest::newRow("a day more") << mid << mid.addMonths(-6).addDays(-1) << false;
        QTest::newRow("a second more") << mid << mid.addMonths(-6).addSecs(-1) << false;
        // From the last day of a longer month: the shorter month's last day.
        const QDateTime end(QDate(2026, 8, 31), QTime(10, 30));
        // August 31 less six months would be February 31, which addMonths brings back to February
        // 28. The dates are written out so that the expectation does not lean on the same
        // arithmetic.
        QTest::newRow("month end") << end << QDateTime(QDate(2026, 2, 28), QTime(10, 30)) << true;
        QTest::newRow("month end, a day more")
            << end << QDateTime(QDate(2026, 2, 27), QTime(10, 30)) << false;
        // The period has no upper end at the present moment: a price of 11:30 is listed at 10:30.
        QTest::newRow("later today") << mid << mid.addSecs(3600) << true;
    }
    void sixMonthsBackFromNow()
    {
        QFETCH(QDateTime, agora);
        QFETCH(QDateTime, data);
        QFETCH(bool, listed);
        add("A1", {"F1", data, "4"});
        // Must be in place before lista() runs, as the period is counted from the overridden time.
        ClockOverride clock(agora);
        QCOMPARE(lista()->RecordCount(), listed ? 1 : 0);
    }

    // Newest first, then cheapest; "D" only where type, number, series and year are all the
    // given document's; suppliers no longer on file and other articles left out.
    void marksThePricesOfTheGivenDocument()
    {
        const QDateTime t(QDate(2026, 3, 9), QTime(11, 0));
        // These two share one moment, so the price decides their order: 3.9 comes before 4.2.
        add("A1", {"F1", t, "4.2", "FAC", 15, "A", 2026});
        add("A1", {"F2", t, "3.9", "FAC", 15, "A", 2026});
        // This row and the next three each miss the document in one way: year, number, series,
        // then no document at all. The falling seconds fix their order, as their prices are equal.
        add("A1", {"F1", t.addSecs(-60), "3", "FAC", 15, "A", 2025});
        add("A1", {"F2", t.addSecs(-120), "3", "FAC", 16, "A", 2026});
        add("A1", {"F2", t.addSecs(-180), "3", "FAC", 15, "B", 2026});
        add("A1", {"F1", t.addSecs(-240), "3"});
        // Newest, cheapest and of the right document, so it would head the list if its supplier
        // were not checked.
        add("A1", {"GONE", t.addSecs(60), "1", "FAC", 15, "A", 2026});
        add("A2", {"F1", t, "1", "FAC", 15, "A", 2026});
        ClockOverride clock(t.addDays(1));
        RecordsetPtr rs = lista();
        QCOMPARE(RecordsetText::fieldNames(rs),
                 (QStringList{"I", "Id_Preco", "Cod. Fornecedor", "Nome Fornecedor", "Artigo",
                              "Data", "Observações", "Ref. Fornecedor", "Preco"}));
        QCOMPARE(RecordsetText::rows(rs, {"I", "Cod. Fornecedor", "Nome Fornecedor", "Preco"}),
                 (QStringList{"D|F2|Distribuidora Sul|3.9", "D|F1|Peças Norte|4.2",
                              "*|F1|Peças Norte|3", "*|F2|Distribuidora Sul|3",
                              "*|F2|Distribuidora Sul|3", "*|F1|Peças Norte|3"}));
    }

    // A number that is not a number is the document number 0.
    void aNumberThatIsNotANumberIsZero_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("marker");
        QTest::newRow("text") << "abc"
                              << "D";
        QTest::newRow("empty") << ""
                               << "D";
        // 99999999999 is above 2147483647, the largest signed 32-bit value, and counts as 0 like
        // the texts.
        QTest::newRow("beyond 32 bits") << "99999999999"
                                        << "D";
        // The counterpart: 7 is read as 7, does not match the stored 0 and leaves the row
        // unmarked.
        QTest::newRow("a number") << "7"
                                  << "*";
    }
    void aNumberThatIsNotANumberIsZero()
    {
        QFETCH(QString, numero);
        QFETCH(QString, marker);
        const QDateTime t(QDate(2026, 3, 9), QTime(11, 0));
        add("A1", {"F1", t, "4", "FAC", 0, "A", 2026});
        ClockOverride clock(t);
        RecordsetPtr rs = lista(numero);
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->value(QStringLiteral("I")).toString(), marker);
    }

    // With its table gone the query fails, and the error must leave ConsultaPorArtigo_Get as an
    // exception carrying the code, not end as an empty list.
    void aFailureReachesTheCaller()
    {
        db().Executa(QStringLiteral("DROP TABLE kvr_Precos_Forn"));
        QCOMPARE(errorOf([&] { lista(); }), AppError::TableMissing);
    }

    // No prices are needed, since only the plan is examined. It is made from the statement and
    // values the recordset itself reports, so it follows any change to the query; "p" is the alias
    // the price table must keep there.
    void readsTheArticlesIndex()
    {
        RecordsetPtr rs = lista();
        const QString plan = QueryPlan::of(db(), rs->sourceSql(), rs->sourceParameters());
        QVERIFY2(QueryPlan::usesIndex(db(), plan, QStringLiteral("p"),
                                      QStringLiteral("ix_kvr_precos_forn_artigo")),
                 qPrintable(plan));
    }
};

QTEST_MAIN(tst_ConForn)
#include "tst_ConForn.moc"
