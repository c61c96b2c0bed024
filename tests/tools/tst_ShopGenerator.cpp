// The generated shop, made twice on the run's engine from the same seed and day: once as the
// demo (equivalences through the library, documents through the ERP's programming interface)
// and once as the large shop is (rows in bulk with the ERP's rules). Both must hold the
// invariants the desk relies on, answer the desk's credit, pending and search routines as the
// fixed customers and codes promise, and be the same shop row for row.

#include "TestDatabase.h"

#include "tools/ShopDatabase.h"
#include "tools/ShopGenerator.h"

#include "core/Mod_Tools.h"
#include "core/cl_Utilizadores.h"
#include "equivalence_library/Ostrevan.h"
#include "erp/ErpSchema.h"
#include "erp/ErpUsers.h"
#include "tools/DeskSchema.h"

#include "platform/objects/ClassFactory.h"
#include "platform/values/Clock.h"

#include <QDir>
#include <QtTest>

namespace {

// The one day everything is measured from. initTestCase sets the clock to it before the shops are
// made, and the checks derive their limits from it: the years 2024 and 2025, the window of
// document dates and the cutoff for overdue documents. A day late in the year could leave the
// documents in a single year and fail the numbering check.
const QDate Today(2025, 3, 31);

// Both shops are filled with this volume and writesTheVolumeAskedFor compares against it again, so
// a change here moves the request and the expectation together.
ShopVolume testVolume()
{
    ShopVolume v;
    v.articles = 120;
    v.equivalentCodes = 480;
    v.customers = 24;
    v.documentLines = 700;
    v.suppliers = 4;
    return v;
}

// Money in whatever form the query gives it: a Currency is taken as it is, any other value goes
// through a double. An invalid value, which value() returns for a query without rows, counts as
// zero, and so does a number that has no Currency.
Currency moneyOf(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return v.isValid() ? Currency::fromDouble(v.toDouble()).value_or(Currency()) : Currency();
}

// One value as text, the same whatever engine or type gave it.
QString plain(const QVariant &v)
{
    // Null gets a text of its own, so that a null on one side and an empty string or a zero on the
    // other still show as a difference.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<null>");
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toPlainText();
    switch (v.metaType().id()) {
    case QMetaType::Double:
        // Four decimals fixed, so 12.5 reads "12.5000" in both shops and noise beyond the fourth
        // decimal does not count as a difference.
        return QString::number(v.toDouble(), 'f', 4);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return v.toString();
    }
}

// One generated shop with the options it was made from, which the login test reads back. db()
// dereferences the database, so it may be called only between make() and cleanupTestCase().
struct Shop
{
    std::unique_ptr<TestDatabase> database;
    ShopGenerator::Summary summary;
    ShopGenerator::Options options;
    AcessoDados &db() { return database->db(); }
};

} // namespace

// The two shops are built once and shared by all tests, so a test must only read them.
// bulkLoadWritesWhatTheErpWrites compares them row for row at the end, and a row that an earlier
// test wrote into one of them would show up there as a difference of the generator.
class tst_ShopGenerator : public QObject
{
    Q_OBJECT

private:
    // Held as long as the shops are in use, because the credit routines run in the tests long
    // after the shops were filled and must see the same day.
    std::unique_ptr<ClockOverride> m_clock;
    Shop m_demo;
    Shop m_large;

    // Any name but "demo" gives the large shop; the data rows call it "generate".
    Shop &shop(const QString &name) { return name == QLatin1String("demo") ? m_demo : m_large; }

    // Builds a shop in the order its parts depend on each other: the tables, then the settings
    // file, then the rows, for which fill() needs both. Apart from the passwords, bulk is the only
    // option that differs between the two shops, so a difference in their rows comes from the way
    // of writing.
    static void make(Shop &shop, bool bulk)
    {
        shop.database = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(shop.db());
        // The file lies in the folder of the shop's own database, so the two shops do not
        // overwrite each other's settings.
        const QString settings = QDir(shop.database->folder()).filePath(QStringLiteral("loja.kvr"));
        ShopDatabase::writeSettings(shop.database->dados(), settings);
        shop.options.volume = testVolume();
        shop.options.bulk = bulk;
        if (bulk) {
            // The demo leaves both passwords unset and gets generated ones, so
            // operatorsAndErpUsersLogIn covers both ways. This one has a space and a letter
            // outside ASCII, which the login must carry through unchanged.
            shop.options.operatorPassword = QStringLiteral("balcão 1");
            shop.options.erpPassword = QStringLiteral("erp-segredo");
        }
        shop.summary = ShopGenerator::fill(shop.db(), settings, shop.options);
    }

    // First column of the first row, or an invalid QVariant when the query finds nothing; count()
    // reads that as 0 and moneyOf() as no money.
    static QVariant value(AcessoDados &db, const QString &sql, const QVariantList &parameters = {})
    {
        RecordsetPtr rs = db.AbreRecordset(sql, parameters);
        return rs->RecordCount() ? rs->value(0) : QVariant();
    }
    static int count(AcessoDados &db, const QString &sql, const QVariantList &parameters = {})
    {
        return value(db, sql, parameters).toInt();
    }
    // Two columns of a query as a map: key text to money.
    static QMap<QString, Currency> sums(AcessoDados &db, const QString &sql)
    {
        // Keys are folded to one letter case, so a code spelt differently in two tables still
        // meets itself. A later row replaces an earlier one with the same key, so a query given to
        // this method must return one row per key.
        QMap<QString, Currency> result;
        RecordsetPtr rs = db.AbreRecordset(sql);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            result.insert(rs->value(0).toString().toCaseFolded(), moneyOf(rs->value(1)));
        return result;
    }
    // Maps are equal only if their keys are too. An article with stock 0 has a row in ARTIGOS but
    // perhaps no movement, so zeros are taken out of both sides before they are compared.
    static void dropZeros(QMap<QString, Currency> &m)
    {
        m.removeIf([](const auto &it) { return it.value() == Currency(); });
    }

    // Shared by the data functions, so that a test runs once on each shop and a failure names the
    // shop it happened in.
    static void eachShop()
    {
        QTest::addColumn<QString>("shop");
        QTest::newRow("demo") << QStringLiteral("demo");
        QTest::newRow("generate") << QStringLiteral("generate");
    }

    // Joins lines (l) to their headers (h) by the four columns that identify a document. The text
    // starts and ends with a space because queries put it directly between the select list and
    // WHERE. As an inner join it drops lines without a header, which
    // everyLineHasItsHeaderAndEveryHeaderItsLines looks for separately.
    static const char *lineJoin()
    {
        return " FROM DOCGCLIN l JOIN DOCGCCAB h ON h.TPDOC = l.TPDOCUM AND h.SERIE = l.SERIE "
               "AND h.ANO = l.ANO AND h.NNUMDOC = l.NNUMDOC ";
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Must come before both calls of make(): the options carry no day, so the shops take
        // theirs from the clock.
        m_clock = std::make_unique<ClockOverride>(QDateTime(Today, QTime(15, 30)));
        make(m_demo, false);
        make(m_large, true);
    }
    void cleanupTestCase()
    {
        // The databases go first, while the clock still stands at the test's day, and the real
        // time comes back last.
        m_demo.database.reset();
        m_large.database.reset();
        m_clock.reset();
    }

    void writesTheVolumeAskedFor_data() { eachShop(); }
    void writesTheVolumeAskedFor()
    {
        QFETCH(QString, shop);
        Shop &s = this->shop(shop);
        const ShopVolume v = testVolume();
        QCOMPARE(count(s.db(), QStringLiteral("SELECT COUNT(*) FROM ARTIGOS")), int(v.articles));
        QCOMPARE(count(s.db(), QStringLiteral("SELECT COUNT(*) FROM kvr_equivalencias")),
                 int(v.equivalentCodes));
        // The ERP's template customer comes with every shop.
        QCOMPARE(count(s.db(), QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE NUMERO > 0")),
                 int(v.customers));
        QCOMPARE(count(s.db(), QStringLiteral("SELECT COUNT(*) FROM DOCGCLIN")),
                 int(v.documentLines));
        QCOMPARE(s.summary.documentLines, v.documentLines);
        // Three price rows for each article, so 120 articles give 360.
        QCOMPARE(count(s.db(), QStringLiteral("SELECT COUNT(*) FROM Precos")), 3 * int(v.articles));
    }

    void numbersAreUniqueAndGapFreePerTypeSeriesAndYear_data() { eachShop(); }
    void numbersAreUniqueAndGapFreePerTypeSeriesAndYear()
    {
        QFETCH(QString, shop);
        AcessoDados &db = this->shop(shop).db();
        // Numbers run from 1 without gaps exactly when count, distinct count and maximum agree and
        // the minimum is 1. Numbers 1, 2, 4 give a count of 3 but a maximum of 4; 1, 2, 2 give a
        // count of 3 but only 2 distinct. The left join keeps a series without a counter in the
        // result: its null reads as 0 and fails the last check.
        RecordsetPtr rs = db.AbreRecordset(QStringLiteral(
            "SELECT h.TPDOC, h.SERIE, h.ANO, COUNT(*), COUNT(DISTINCT h.NNUMDOC), MIN(h.NNUMDOC), "
            "MAX(h.NNUMDOC), MAX(n.ULTIMO) FROM DOCGCCAB h LEFT JOIN NUMERACAO n ON "
            "n.TIPODOC = h.TPDOC AND n.SERIE = h.SERIE AND n.ANO = h.ANO "
            "GROUP BY h.TPDOC, h.SERIE, h.ANO"));
        QSet<int> years;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString key = QStringLiteral("%1/%2/%3")
                                    .arg(rs->value(0).toString(), rs->value(1).toString())
                                    .arg(rs->value(2).toInt());
            const int documents = rs->value(3).toInt();
            QVERIFY2(rs->value(4).toInt() == documents, qPrintable(key));
            QVERIFY2(rs->value(5).toInt() == 1, qPrintable(key));
            QVERIFY2(rs->value(6).toInt() == documents, qPrintable(key));
            // The ERP's counter goes on from the last number.
            QVERIFY2(rs->value(7).toInt() == documents, qPrintable(key));
            years.insert(rs->value(2).toInt());
        }
        // The year of documents crosses a new year, whose numbers start again at 1.
        QCOMPARE(years, (QSet<int>{Today.year() - 1, Today.year()}));
    }

    void everyLineHasItsHeaderAndEveryHeaderItsLines_data() { eachShop(); }
    void everyLineHasItsHeaderAndEveryHeaderItsLines()
    {
        QFETCH(QString, shop);
        AcessoDados &db = this->shop(shop).db();
        // Lines that find no header come out of the left join with nulls on the header's side, and
        // those are counted.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM DOCGCLIN l LEFT JOIN DOCGCCAB h "
                                          "ON h.TPDOC = l.TPDOCUM AND h.SERIE = l.SERIE AND "
                                          "h.ANO = l.ANO AND h.NNUMDOC = l.NNUMDOC "
                                          "WHERE h.TPDOC IS NULL")),
                 0);
        // The opposite direction: a header that no line points at.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB h WHERE NOT EXISTS "
                                          "(SELECT 1 FROM DOCGCLIN l WHERE l.TPDOCUM = h.TPDOC "
                                          "AND l.SERIE = h.SERIE AND l.ANO = h.ANO AND "
                                          "l.NNUMDOC = h.NNUMDOC)")),
                 0);
        // Every line carries its header's third party and kind, and its date as the stock date,
        // which the histories of an article read their lines by.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*)%1WHERE l.TERCEIRO IS NULL OR "
                                          "l.TERCEIRO <> h.TERCEIRO OR l.TPFSTC IS NULL OR "
                                          "l.TPFSTC <> h.TPFSTC OR l.DataMvStock IS NULL OR "
                                          "l.DataMvStock <> h.DATA")
                               .arg(QLatin1String(lineJoin()))),
                 0);
        // Lines taken from another document point at a line that exists.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM DOCGCLIN l WHERE l.OrNum > 0 AND "
                                          "NOT EXISTS (SELECT 1 FROM DOCGCLIN o WHERE "
                                          "o.TPDOCUM = l.OrDoc AND o.SERIE = l.Orserie AND "
                                          "o.ANO = l.Orano AND o.NNUMDOC = l.OrNum AND "
                                          "o.NumLinha = l.LinhaOriginal)")),
                 0);
    }

    void openItemsSumToEachCustomersBalance_data() { eachShop(); }
    void openItemsSumToEachCustomersBalance()
    {
        QFETCH(QString, shop);
        AcessoDados &db = this->shop(shop).db();
        // What a customer owes: its live, unpaid documents of the types that leave an open item,
        // credits counted against.
        QMap<QString, Currency> balances = sums(
            db, QStringLiteral(
                    "SELECT h.TERCEIRO, SUM(CASE WHEN t.MOVPEND = 2 THEN -h.TOTDOCMB ELSE "
                    "h.TOTDOCMB END) "
                    "FROM DOCGCCAB h JOIN TPDOC t ON t.CODIGO = h.TPDOC WHERE h.TPTERC = 2 AND "
                    "h.NVIAS <> -1 AND h.Liquidado = 0 AND t.MOVPEND > 0 AND t.LIQIMED = 0 "
                    "GROUP BY h.TERCEIRO"));
        QMap<QString, Currency> open = sums(
            db,
            QStringLiteral(
                "SELECT TERCEIRO, SUM(VLPENDE) FROM PENDENTE WHERE TPTERC = 2 GROUP BY TERCEIRO"));
        // A customer whose documents cancel out has a zero sum on one side and may have no row on
        // the other.
        dropZeros(balances);
        dropZeros(open);
        // Guards the comparison that follows, which two empty maps would pass.
        QVERIFY(balances.size() >= 4);
        QCOMPARE(open, balances);
        // Every open item is a live, unpaid document's.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM PENDENTE p LEFT JOIN DOCGCCAB h ON "
                                          "h.TPDOC = p.TpDoc AND h.SERIE = p.serie AND "
                                          "h.ANO = p.Ano AND h.NNUMDOC = p.Nnumdoc WHERE "
                                          "h.TPDOC IS NULL OR h.NVIAS = -1 OR h.Liquidado = -1")),
                 0);
    }

    void stockAndOrdersEqualTheSumOfMovements_data() { eachShop(); }
    void stockAndOrdersEqualTheSumOfMovements()
    {
        QFETCH(QString, shop);
        AcessoDados &db = this->shop(shop).db();
        const QString join = QString::fromLatin1(lineJoin());
        // Sums one column of the lines per article, leaving out cancelled documents. The filter is
        // appended to the WHERE clause, so it has to be empty or begin with " AND".
        const auto fromLines = [&](const char *column, const char *filter) {
            QMap<QString, Currency> m =
                sums(db, QStringLiteral(
                             "SELECT l.ARTIGO, SUM(l.%1)%2WHERE h.NVIAS <> -1%3 GROUP BY l.ARTIGO")
                             .arg(QLatin1String(column), join, QLatin1String(filter)));
            dropZeros(m);
            return m;
        };
        // The running totals kept on the article itself, in the same form as fromLines gives them,
        // so that the two can be compared as whole maps.
        const auto fromArticles = [&](const char *column) {
            QMap<QString, Currency> m = sums(
                db, QStringLiteral("SELECT CODIGO, %1 FROM ARTIGOS").arg(QLatin1String(column)));
            dropZeros(m);
            return m;
        };
        const QMap<QString, Currency> stock = fromArticles("STDISP");
        // Without enough articles in stock the comparisons below would prove little.
        QVERIFY(stock.size() > 10);
        // The lines carry their effect with its sign, goods in positive and goods out negative, so
        // a plain sum must arrive at the stock on the article.
        QCOMPARE(stock, fromLines("EfStock", ""));
        QCOMPARE(fromArticles("VLREXIST"), fromLines("EfValor", ""));
        // What is on order counts while the order is not served (converted).
        QCOMPARE(fromArticles("TOTENCCL"), fromLines("EfEncCli", " AND h.CONVERT = 0"));
        QCOMPARE(fromArticles("TOTENCFO"), fromLines("EfEncFor", " AND h.CONVERT = 0"));

        // Article and warehouse become one key. The bar keeps pairs apart that would otherwise run
        // together, such as article A1 in warehouse 2 and article A in warehouse 12.
        QMap<QString, Currency> warehouses =
            sums(db, QStringLiteral("SELECT Artigo || '|' || Armazem, Existenc FROM ARTARM"));
        QMap<QString, Currency> moved =
            sums(db, QStringLiteral(
                         "SELECT l.ARTIGO || '|' || l.Armazem, SUM(l.EfStock)%1WHERE h.NVIAS <> -1 "
                         "GROUP BY l.ARTIGO, l.Armazem")
                         .arg(join));
        dropZeros(warehouses);
        dropZeros(moved);
        QCOMPARE(warehouses, moved);
        // Exactly two warehouses hold goods, which keeps the comparison by warehouse from being
        // the comparison by article over again.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(DISTINCT Armazem) FROM ARTARM WHERE "
                                          "Existenc > 0")),
                 2);
        // The shop never sells what it does not have.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM ARTARM WHERE Existenc < 0")), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM ARTIGOS WHERE STDISP < 0")), 0);
    }

    void equivalentCodesHaveTheirParentsAndQuickAccessCodes_data() { eachShop(); }
    void equivalentCodesHaveTheirParentsAndQuickAccessCodes()
    {
        QFETCH(QString, shop);
        AcessoDados &db = this->shop(shop).db();
        // Every equivalent code must lead to an existing article. The next two checks tie the
        // codes to their quick access entries in both directions: no code without an entry, no
        // entry without a code.
        QCOMPARE(
            count(db, QStringLiteral("SELECT COUNT(*) FROM kvr_equivalencias e LEFT JOIN "
                                     "ARTIGOS a ON a.CODIGO = e.ArtigoPai WHERE a.CODIGO IS NULL")),
            0);
        QCOMPARE(
            count(db, QStringLiteral("SELECT COUNT(*) FROM kvr_equivalencias e LEFT JOIN "
                                     "kvr_AcessoRapido r ON r.CodigoArtigo = e.ArtigoEquivalente "
                                     "WHERE r.CodigoArtigo IS NULL")),
            0);
        QCOMPARE(
            count(db, QStringLiteral("SELECT COUNT(*) FROM kvr_AcessoRapido r WHERE NOT EXISTS "
                                     "(SELECT 1 FROM kvr_equivalencias e WHERE "
                                     "e.ArtigoEquivalente = r.CodigoArtigo)")),
            0);
        // Codes shared by several articles must occur, or the search would never have to return
        // more than one. The largest group is three, the size namedCodesFindTheirArticles expects
        // for its first code.
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT ArtigoEquivalente FROM "
                                         "kvr_equivalencias GROUP BY ArtigoEquivalente HAVING "
                                         "COUNT(*) > 1) x")) >= 3);
        QCOMPARE(count(db, QStringLiteral("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM "
                                          "kvr_equivalencias GROUP BY ArtigoEquivalente) x")),
                 3);
    }

    void namedCodesFindTheirArticles_data()
    {
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("articles");
        for (const char *shop : {"demo", "generate"}) {
            // Starts a data row and fills in its shop, so that each call below adds only the
            // remaining columns. The shop is part of the row's name because names would otherwise
            // repeat in the second pass of the loop.
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::addRow("%s: %s", shop, what) << QString::fromLatin1(shop);
            };
            row("vehicle maker's number of three brands")
                << "82 05 485 863" << QStringList{"CST0314187", "FDX104729", "NVK209458"};
            row("vehicle maker's number of two brands")
                << "16 09 717 26" << QStringList{"BRK418916", "FRL837832"};
            row("vehicle maker's number of one brand")
                << "06D 457 589" << QStringList{"MTX0628374"};
            // With case, space and hyphen set aside this reads FX104729, which is still not the
            // article's code FDX104729, so the hit has to come through an equivalence.
            row("own reference, in small letters") << "fx 104-729" << QStringList{"FDX104729"};
            row("the article's own code") << "NVK209458" << QStringList{"NVK209458"};
            // The first code without its last digit. It must find nothing: the search takes whole
            // codes, not beginnings.
            row("only the start of a code") << "82 05 485 86" << QStringList{};
        }
    }
    void namedCodesFindTheirArticles()
    {
        QFETCH(QString, shop);
        QFETCH(QString, code);
        QFETCH(QStringList, articles);
        auto library = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
        // The library object is created without a database and has to be given the shop's before
        // it can search.
        library->setBd(this->shop(shop).db());
        RecordsetPtr rs = library->Pesquisar(code);
        // A search without hits must still return a recordset, an empty one, as the row with only
        // the start of a code shows.
        QVERIFY(rs);
        QStringList found;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            found << rs->value(QStringLiteral("Artigo")).toString();
        // The order of the hits is not part of the promise, so they are sorted, and the lists in
        // the data rows must be written in sorted order. An article found twice stays in the list
        // twice and fails the comparison.
        found.sort();
        QCOMPARE(found, articles);
    }

    void namedCustomersCreditAndPendingTotals_data()
    {
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("owes");
        for (const char *shop : {"demo", "generate"}) {
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::addRow("%s: %s", shop, what) << QString::fromLatin1(shop);
            };
            row("walk-in, cash only") << "1" << true << "" << false;
            row("normal, pays on time") << "2" << true << "" << true;
            row("credit cut") << "3" << false << "Cliente com Crédito cortado!" << true;
            // A message does not mean a refusal: this customer is allowed and still gets a text,
            // so the permission and the message are checked separately.
            row("unlimited credit") << "4" << true << "Cliente com Crédito Ilimitado!" << true;
            // This customer and the next are both refused for late payment but under different
            // limits, 60 days from the shop and 10 from the customer's own record, so the message
            // shows which limit was applied.
            row("beyond the shop's days")
                << "5" << false << "Pendentes com mais de 60 dias de atraso!" << true;
            row("beyond its own tolerance")
                << "6" << false << "Pendentes com mais de 10 dias de atraso!" << true;
        }
    }
    void namedCustomersCreditAndPendingTotals()
    {
        QFETCH(QString, shop);
        QFETCH(QString, customer);
        QFETCH(bool, allowed);
        QFETCH(QString, message);
        QFETCH(bool, owes);
        AcessoDados &db = this->shop(shop).db();
        RecordsetPtr rs =
            db.AbreRecordset(QStringLiteral("SELECT * FROM CLIENTES WHERE CODIGO = ?"), {customer});
        // Starts as the opposite of what is expected, so the check fails if ControlaCredito leaves
        // the permission untouched.
        bool permission = !allowed;
        QString said;
        Mod_Tools::ControlaCredito(db, customer, rs, permission, said);
        QCOMPARE(permission, allowed);
        QCOMPARE(said, message);

        // The totals the desk shows, against the customer's unpaid documents.
        const QString unpaid = QStringLiteral(
            "SELECT COALESCE(SUM(CASE WHEN t.MOVPEND = 2 THEN -h.TOTDOCMB ELSE h.TOTDOCMB END), 0) "
            "FROM DOCGCCAB h JOIN TPDOC t ON t.CODIGO = h.TPDOC "
            "WHERE h.TERCEIRO = ? AND h.TPTERC = 2 AND h.NVIAS <> -1 AND h.Liquidado = 0 AND "
            "t.MOVPEND > 0 AND t.LIQIMED = 0");
        Currency pending, overdue;
        Mod_Tools::CalculaPendentes(db, customer, pending, overdue);
        QCOMPARE(pending, moneyOf(value(db, unpaid, {customer})));
        // A comparison of two zeros would pass for a customer meant to owe something, so the data
        // row says whether there must be a balance.
        QCOMPARE(pending != Currency(), owes);
        // Overdue: due before today, due 30 days (the ERP's payment days) after the document.
        QCOMPARE(overdue, moneyOf(value(db, unpaid + QStringLiteral(" AND h.DATA < ?"),
                                        {customer, Today.addDays(-30)})));
        // Customer 3 is refused because the credit was cut, whatever is overdue. The other
        // refusals rest on late payment, so there an overdue amount must exist.
        if (!allowed && customer != QLatin1String("3"))
            QVERIFY(overdue > Currency());
    }

    void everyCreditSituationIsPresent_data() { eachShop(); }
    void everyCreditSituationIsPresent()
    {
        QFETCH(QString, shop);
        AcessoDados &db = this->shop(shop).db();
        // Permission and message are joined into one text, so the set holds each combination once.
        // "true " with nothing after it stands for a customer who is allowed without any remark.
        QSet<QString> verdicts;
        // Leaves out inactive customers and the template customer, whose number is not above 0.
        RecordsetPtr codes = db.AbreRecordset(
            QStringLiteral("SELECT CODIGO FROM CLIENTES WHERE NUMERO > 0 AND INACTIVO = 0"));
        for (codes->MoveFirst(); !codes->Eof(); codes->MoveNext()) {
            const QString code = codes->value(0).toString();
            RecordsetPtr rs =
                db.AbreRecordset(QStringLiteral("SELECT * FROM CLIENTES WHERE CODIGO = ?"), {code});
            bool permission = false;
            QString message;
            Mod_Tools::ControlaCredito(db, code, rs, permission, message);
            verdicts.insert((permission ? QStringLiteral("true ") : QStringLiteral("false ")) +
                            message);
        }
        QVERIFY(verdicts.contains(QStringLiteral("true ")));
        QVERIFY(verdicts.contains(QStringLiteral("false Cliente com Crédito cortado!")));
        QVERIFY(verdicts.contains(QStringLiteral("true Cliente com Crédito Ilimitado!")));
        QVERIFY(
            verdicts.contains(QStringLiteral("false Pendentes com mais de 60 dias de atraso!")));
        QVERIFY(
            verdicts.contains(QStringLiteral("false Pendentes com mais de 10 dias de atraso!")));
    }

    void holdsEveryKindOfDocumentAndRecord_data() { eachShop(); }
    void holdsEveryKindOfDocumentAndRecord()
    {
        QFETCH(QString, shop);
        AcessoDados &db = this->shop(shop).db();
        // Every type and series the settings name, plus reservations and purchases.
        RecordsetPtr settings =
            db.AbreRecordset(QStringLiteral("SELECT * FROM kvr_Parametros WHERE Numero = 1"));
        QStringList kinds{QStringLiteral("Fac"), QStringLiteral("VD"),  QStringLiteral("Gr"),
                          QStringLiteral("Gt"),  QStringLiteral("FO"),  QStringLiteral("ND"),
                          QStringLiteral("NC"),  QStringLiteral("Orc"), QStringLiteral("Ncc"),
                          QStringLiteral("ENF"), QStringLiteral("ENC")};
        // The settings name their columns by kind: for "Fac" the type is in TpDocFac and the
        // series in SerieFac. Reading them from the shop rather than writing the codes here checks
        // that the settings and the documents agree.
        for (const QString &kind : std::as_const(kinds)) {
            const QString type = settings->value(QStringLiteral("TpDoc") + kind).toString();
            const QString series = settings->value(QStringLiteral("Serie") + kind).toString();
            QVERIFY2(count(db,
                           QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE TPDOC = ? AND "
                                          "SERIE = ?"),
                           {type, series}) > 0,
                     qPrintable(kind));
        }
        // These two types are not looked up through the settings row, so they are asked for by
        // their code, in whatever series.
        for (const char *type : {"RES", "VFA"})
            QVERIFY2(count(db, QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE TPDOC = ?"),
                           {QLatin1String(type)}) > 0,
                     type);
        QCOMPARE(settings->value(QStringLiteral("Armazem")).toString(), QStringLiteral("1"));
        // The second settings row works from another warehouse than the first.
        QCOMPARE(value(db, QStringLiteral("SELECT Armazem FROM kvr_Parametros WHERE Numero = 2"))
                     .toString(),
                 QStringLiteral("6"));

        // The shop needs cancelled documents, or the conditions on NVIAS in the stock and balance
        // checks would have nothing to leave out. The converted documents below do the same for
        // the conditions on CONVERT.
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE NVIAS = -1")) > 0);
        for (const char *converted : {"GR", "ORC", "ENC", "ENF", "DIN"})
            QVERIFY2(count(db,
                           QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE TPDOC = ? AND "
                                          "CONVERT = -1"),
                           {QLatin1String(converted)}) > 0,
                     converted);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE TPDOC = 'FAC' AND "
                                         "Liquidado = -1")) > 0);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE MATRICUL <> ''")) >
                0);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE FINALIZADO = -1")) >
                0);
        // Both ends belong to the window, so documents may be dated from 31 March 2024 to 31 March
        // 2025.
        QCOMPARE(count(db,
                       QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE DATA > ? OR DATA < ?"),
                       {Today, Today.addYears(-1)}),
                 0);

        // Purchase help for every article, and the desk's records of recent months.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM ARTIGOS a WHERE ArtouDes = 0 AND "
                                          "NOT EXISTS (SELECT 1 FROM AjudaCmp j WHERE "
                                          "j.Artigo = a.CODIGO AND j.RefArt <> '')")),
                 0);
        // Six months back from 31 March is 30 September, since addMonths falls back to the last
        // day of a shorter month. The limit is passed as the start of that day, so records from
        // any hour of it count.
        QVERIFY(count(db,
                      QStringLiteral("SELECT COUNT(*) FROM kvr_Precos_Clientes WHERE Data >= ?"),
                      {Today.addMonths(-6).startOfDay()}) > 0);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM kvr_Precos_Forn")) > 0);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM kvr_Necessidades WHERE "
                                         "Processado = 0")) > 0);
        // A price record may have no customer, but one that names a customer must name an existing
        // one.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM kvr_Precos_Clientes c WHERE "
                                          "c.Cliente <> '' AND NOT EXISTS (SELECT 1 FROM CLIENTES "
                                          "x WHERE x.CODIGO = c.Cliente)")),
                 0);
    }

    void customersAndSuppliersCarryValidTaxNumbers_data() { eachShop(); }
    void customersAndSuppliersCarryValidTaxNumbers()
    {
        QFETCH(QString, shop);
        AcessoDados &db = this->shop(shop).db();
        // UNION ALL and not UNION, which would remove equal numbers before the check for
        // duplicates could see them. Customers and suppliers share one set, so a number may not
        // appear in both.
        RecordsetPtr rs =
            db.AbreRecordset(QStringLiteral("SELECT NCONTRIB FROM CLIENTES WHERE NUMERO > 0 UNION "
                                            "ALL SELECT NCONTRIB FROM FORNEC"));
        QSet<QString> seen;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString nif = rs->value(0).toString();
            // Must come before the digits are read, because the loop and the check digit index
            // nine characters.
            QVERIFY2(nif.size() == 9, qPrintable(nif));
            int sum = 0;
            for (int i = 0; i < 8; ++i)
                sum += nif[i].digitValue() * (9 - i);
            // The first eight digits are weighted 9 down to 2, and the check digit is 11 less the
            // remainder of their sum by 11, with 10 and 11 written as 0. For 12345678 the sum is
            // 156, the remainder 2 and the check digit 9.
            QCOMPARE(nif[8].digitValue(), 11 - sum % 11 >= 10 ? 0 : 11 - sum % 11);
            QVERIFY2(!seen.contains(nif), qPrintable(nif));
            seen.insert(nif);
        }
        // Customer number 1 is left out here together with the template, so it may lack contact
        // details.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE NUMERO > 1 AND "
                                          "(TELEF = '' OR TELEX = '' OR EMAIL = '' OR "
                                          "CDPOSTAL = '' OR MORADA = '')")),
                 0);
    }

    void operatorsAndErpUsersLogIn_data()
    {
        QTest::addColumn<QString>("shop");
        QTest::addColumn<bool>("given");
        QTest::newRow("generated passwords") << QStringLiteral("demo") << false;
        QTest::newRow("passwords given") << QStringLiteral("generate") << true;
    }
    void operatorsAndErpUsersLogIn()
    {
        QFETCH(QString, shop);
        QFETCH(bool, given);
        Shop &s = this->shop(shop);
        QCOMPARE(s.summary.accounts.size(), 4);
        QSet<QString> passwords;
        QList<int> levels;
        for (const ShopAccounts::Account &a : std::as_const(s.summary.accounts)) {
            // A fresh object for each account, so nothing carries over from the login before.
            // Database, code and password are set before Validar(), and the level is read only
            // once that has succeeded.
            cl_Utilizadores operador;
            operador.setBd(&s.db());
            operador.setCodigo(a.code);
            operador.setPassword(a.operatorPassword);
            QVERIFY(operador.Validar());
            QCOMPARE(operador.Nivel(), qint16(a.level));
            levels << a.level;
            QVERIFY(ErpUsers::verify(s.db(), a.code, a.erpPassword));
            // Hashing is slow on purpose: one wrong password of each kind is enough.
            if (levels.size() == 1) {
                // The same object that has just logged in is used again, so this also checks that
                // an earlier success is not remembered.
                operador.setPassword(a.operatorPassword + QStringLiteral("x"));
                QVERIFY(!operador.Validar());
                QVERIFY(!ErpUsers::verify(s.db(), a.code, a.erpPassword + QStringLiteral("x")));
            }
            // Collects both kinds of password in one set, whose size at the end tells how many are
            // different.
            passwords << a.operatorPassword << a.erpPassword;
            if (given) {
                QCOMPARE(a.operatorPassword, s.options.operatorPassword);
                QCOMPARE(a.erpPassword, s.options.erpPassword);
            } else {
                // The operator's fits the desk's confirmation box; the ERP's is longer, and
                // another.
                QCOMPARE(a.operatorPassword.size(), 8);
                QCOMPARE(a.erpPassword.size(), 16);
                QVERIFY(a.erpPassword != a.operatorPassword);
            }
        }
        // The order counts too: one account of level 2, one of level 1, then two of level 0.
        QCOMPARE(levels, (QList<int>{2, 1, 0, 0}));
        // Given passwords are shared by the four accounts, which leaves one for the desk and one
        // for the ERP. Generated ones must all differ: four accounts with two each make 8.
        QCOMPARE(passwords.size(), given ? 2 : 8);
        // Only hashes are stored.
        QCOMPARE(count(s.db(), QStringLiteral("SELECT COUNT(*) FROM kvr_Utilizadores WHERE "
                                              "password NOT LIKE '$argon2id$%'")),
                 0);
    }

    void bulkLoadWritesWhatTheErpWrites()
    {
        // The same seed and day make the same shop whichever way its rows are written; moments
        // of writing, generated keys and password hashes (salted) aside.
        QVector<TableDef> tables = ErpSchema::tables();
        tables << DeskSchema::tables();
        QStringList names;
        for (const TableDef &t : std::as_const(tables))
            names << t.name;
        names << QStringLiteral("kvr_equivalencias") << QStringLiteral("kvr_AcessoRapido");
        // Written in small letters because column names are lowered before they are looked up; an
        // entry with a capital would never match.
        const QStringList skipped{QStringLiteral("dtcria"),   QStringLiteral("dtfinal"),
                                  QStringLiteral("dtanul"),   QStringLiteral("hash"),
                                  QStringLiteral("password"), QStringLiteral("datapassword")};
        for (const QString &table : std::as_const(names)) {
            QStringList columns;
            // Identity columns are left out because their values follow the order of insertion,
            // which may differ between the two ways of writing. The demo's columns are used for
            // both shops, so a column missing from the large one makes its query fail.
            for (const ColumnInfo &c : m_demo.db().colunas(table))
                if (!c.identity && !skipped.contains(c.name.toLower()))
                    columns << c.name;
            const QString sql =
                QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table);
            // Each row becomes one line of text, and the lines are sorted, so the order in which
            // rows were written or are read back plays no part.
            const auto rows = [&](AcessoDados &db) {
                QStringList result;
                RecordsetPtr rs = db.AbreRecordset(sql);
                for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                    QStringList row;
                    for (int i = 0; i < columns.size(); ++i)
                        row << plain(rs->value(i));
                    result << row.join(u'|');
                }
                result.sort();
                return result;
            };
            const QStringList demo = rows(m_demo.db());
            const QStringList large = rows(m_large.db());
            // Rows are compared before their number, so that a failure shows the first place where
            // the lists part. With A, B, C against A, C it prints B and C. Only when one list is
            // the beginning of the other, as A, B of A, B, C, is it left to the size check.
            for (int i = 0; i < qMin(demo.size(), large.size()); ++i)
                QVERIFY2(
                    demo[i] == large[i],
                    qPrintable(QStringLiteral("%1:\n  %2\n  %3").arg(table, demo[i], large[i])));
            QVERIFY2(demo.size() == large.size(), qPrintable(table));
        }
    }
};

// Runs with a QCoreApplication and no windows. cleanupTestCase has closed both databases by the
// time that object goes away.
QTEST_GUILESS_MAIN(tst_ShopGenerator)
#include "tst_ShopGenerator.moc"
