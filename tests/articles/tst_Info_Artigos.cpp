// An article's price information: its figures from the ERP's documents and the supplier quotes,
// the calendar-month windows at their edges, and the minimum-margin warning lines.

#include "MessageBoxScript.h"
#include "TestDatabase.h"

#include "articles/Info_Artigos.h"
#include "core/Mod_Tools.h"
#include "core/mod_main.h"
#include "platform/values/Clock.h"
#include "platform/values/RegionalSettings.h"
#include "tools/ShopDatabase.h"

#include <QtTest>

namespace {

// Text is plain form with a decimal point, whatever the regional settings. The parse result is
// dereferenced unchecked, so text has to be a valid number.
Currency money(const char *text)
{
    return *Currency::fromPlainText(QLatin1String(text));
}

// A null pointer becomes an invalid QVariant, which is bound as SQL NULL. That is how a test
// leaves a column without a value, as distinct from "0".
QVariant moneyValue(const char *text)
{
    return text ? QVariant::fromValue(money(text)) : QVariant();
}

// Describes one document with a single line. The defaults make a sale to C1 that counts for every
// sale figure once it has a date inside the windows and a price other than zero, so a test names
// only what differs. Designated initializers must follow the declaration order. The text members
// are bare pointers: whatever they point to has to live until addSale returns.
struct Sale
{
    const char *tpdoc = "FAC";
    const char *serie = "A";
    int numero = 1;
    // Left out, this is a null date, whose year() is 0.
    QDate data;
    const char *cliente = "C1";
    const char *preco = "0";
    int nvias = 1;
    int tpterc = 2;
    int tpoper = 2;
    int areag = 4;
    int sinalct = 1;
    const char *artigo = "P1";
    bool dataStock = true; // the ERP always writes it; a line written by other means may not
};

// The moment every test but the month-edge ones runs at.
const QDateTime Agora(QDate(2026, 12, 17), QTime(10, 30));

} // namespace

// Each test follows the same path: init builds an empty shop, the helpers insert rows, a
// ClockOverride fixes the present, then GetInfo reads and the getters are compared. Qt Test runs
// only the private slots, with init and cleanup around every data row, so the helpers stay in the
// plain private section to keep them from being run as tests.
class tst_Info_Artigos : public QObject
{
    Q_OBJECT

private:
    // Exists only between init and cleanup; db() dereferences it, so no helper may be called
    // outside a running test.
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // The prices go in as PVP1, PVP2, PVP3 and last purchase price, then the available, ordered
    // and reserved quantities. With the default quantities Stock_Prazo comes to 5 + 3 - 1 = 7.
    // ULTPMP is fixed at 9.5, which is what Upmp reads back.
    void addArticle(const char *code, const char *pvp1, const char *pvp2, const char *pvp3,
                    const char *upc, const char *stock = "5", const char *ordered = "3",
                    const char *reserved = "1")
    {
        db().Executa(
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, PVPSIVA, PVALSIVA, PVP3_SEM_IVA, "
                           "ULTPRCOM, STDISP, TOTENCFO, TOTENCCL, ULTPMP, INACTIVO) VALUES "
                           "(?, 'Artigo', ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {QLatin1String(code), moneyValue(pvp1), moneyValue(pvp2), moneyValue(pvp3),
             moneyValue(upc), moneyValue(stock), moneyValue(ordered), moneyValue(reserved),
             moneyValue("9.5")});
    }
    // Header and line are tied by type, series, year and number, and the year is taken from the
    // date. Two sales in one test therefore need different numbers if their type, series and year
    // agree. The line number is fixed at 1, so a document holds one article.
    void addSale(const Sale &s)
    {
        db().Executa(QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, SERIE, ANO, NNUMDOC, DATA, "
                                    "TERCEIRO, TPTERC, AREAG, TPOPER, SINALCT, NVIAS) VALUES "
                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {QLatin1String(s.tpdoc), QLatin1String(s.serie), s.data.year(), s.numero,
                      s.data, QLatin1String(s.cliente), s.tpterc, s.areag, s.tpoper, s.sinalct,
                      s.nvias});
        // The line's stock date is its header's, as the ERP writes every document.
        db().Executa(QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, SERIE, ANO, NNUMDOC, NumLinha, "
                                    "ARTIGO, PRUNIT, DataMvStock) VALUES (?, ?, ?, ?, 1, ?, ?, ?)"),
                     {QLatin1String(s.tpdoc), QLatin1String(s.serie), s.data.year(), s.numero,
                      QLatin1String(s.artigo), moneyValue(s.preco),
                      s.dataStock ? QVariant(s.data) : QVariant()});
    }
    // Takes a full date and time, unlike a sale, because the quote window is measured to the
    // moment and not by whole months. The supplier is F1 throughout.
    void addQuote(const QDateTime &when, const char *price, const char *article = "P1")
    {
        db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, Preco) "
                                    "VALUES ('F1', ?, ?, ?)"),
                     {QLatin1String(article), when, moneyValue(price)});
    }
    // An invalid QVariant stores NULL, which the failures test uses. The UPDATE needs settings row
    // 1 to exist, so the schema has to be created first.
    void setMargin(const QVariant &margin)
    {
        db().Executa(QStringLiteral("UPDATE kvr_Parametros SET MrgMinima = ? WHERE Numero = 1"),
                     {margin});
        // The settings in use are the copy in the global rsParametros, so a change to the table
        // has no effect until it is read again here.
        Mod_Tools::LerParametros(db(), 1, rsParametros);
    }
    // The order is fixed and the expected lists rely on it: three list prices, purchase price,
    // last sale, customer's last sale, two stock figures, Upmp, lowest price, quote. Plain text
    // keeps the decimal point although the regional settings use a comma.
    static QStringList figures(const Info_Artigos &i)
    {
        QStringList out;
        for (Currency c :
             {i.PVP_1(), i.Pvp_2(), i.Pvp_3(), i.UPC(), i.Upv(), i.Upv_Cliente(),
              i.Stock_Disponivel(), i.Stock_Prazo(), i.Upmp(), i.MenorPrecoVenda(), i.UPOF()})
            out << c.toPlainText();
        return out;
    }

private Q_SLOTS:
    // The order matters: the schema needs the database, and setMargin needs both the schema and
    // its settings row. The globals are set again for every data row, so a test may change them
    // without affecting the next one.
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        bdGlobal = &db();
        MesesPesquisaPrecos = QStringLiteral("3");
        // With the purchase price of 10 used by most tests, a 20 % margin puts the minimum price
        // at 12.
        setMargin(QVariant::fromValue(Currency(20)));
        RegionalSettings::setCurrent(RegionalSettings()); // decimal comma
    }
    // bdGlobal points into m_shop, so the globals are cleared before the database is destroyed.
    void cleanup()
    {
        rsParametros.reset();
        bdGlobal = nullptr;
        m_shop.reset();
    }

    // At 17 December the lowest price's window opens on 1 September. The last sale is 15 (10
    // December), the customer's last is 14 (5 November), and the lowest is 12.5 (1 October),
    // because the 11 of 31 August falls one day outside. Had the annulled document counted, its 2
    // would be both the newest and the lowest price.
    void readsEveryFigure()
    {
        // Has to stand before GetInfo, since the windows are counted back from this moment. It
        // stays in force until the end of the test.
        ClockOverride clock(Agora);
        addArticle("P1", "30", "25", "20", "10");
        addSale({.numero = 1, .data = {2026, 12, 10}, .cliente = "C2", .preco = "15"});
        addSale({.numero = 2, .data = {2026, 11, 5}, .preco = "14"});
        addSale({.numero = 1234, .data = {2026, 10, 1}, .cliente = "C2", .preco = "12.5"});
        addSale({.numero = 4, .data = {2026, 8, 31}, .preco = "11"}); // before the lowest's window
        // Of another article, and an annulled one: neither counts.
        addSale({.numero = 5, .data = {2026, 12, 11}, .preco = "1", .artigo = "P2"});
        addSale({.numero = 6, .data = {2026, 12, 12}, .preco = "2", .nvias = -1});
        addQuote(QDateTime(QDate(2026, 9, 1), QTime(8, 0)), "8.75");
        addQuote(QDateTime(QDate(2026, 11, 30), QTime(8, 0)), "8.5");
        addQuote(QDateTime(QDate(2026, 12, 1), QTime(8, 0)), "7", "P2");

        // No answer is queued, as a successful read is not expected to show a box.
        MessageBoxScript boxes;
        Info_Artigos info;
        // The codes are stored as P1 and C1; the lower-case arguments check that letter case does
        // not matter.
        QVERIFY(info.GetInfo(QStringLiteral("p1"), QStringLiteral("c1")));
        QCOMPARE(figures(info),
                 (QStringList{"30", "25", "20", "10", "15", "14", "5", "7", "9.5", "12.5", "8.5"}));
        // The document reported is that of the lowest price, not of the last sale. Its number of
        // four digits also shows that no thousands separator is put in.
        QCOMPARE(info.DocumentoVenda(), QStringLiteral("FAC-A-1234-2026"));
        QVERIFY(!info.Alerta());
        QCOMPARE(info.Alerta_Mensagem(), QString());
    }

    void articleWithoutHistory_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::newRow("a customer") << "C1";
        QTest::newRow("no customer") << "";
    }
    // With no sale and no quote the matching figures are zero, the document is empty and nothing
    // warns, although zero lies below the minimum of 12.
    void articleWithoutHistory()
    {
        QFETCH(QString, customer);
        ClockOverride clock(Agora);
        // A NULL in any part of the sum gives zero for the whole: Stock_Prazo is expected to be 0,
        // not 5 + 3 = 8.
        addArticle("P1", "30", "25", "20", "10", "5", "3", nullptr); // no reserved quantity
        // This sale has an empty customer code, so it would match the "no customer" row by
        // customer alone. Only its article keeps it out.
        addSale({.numero = 1, .data = {2026, 12, 1}, .cliente = "", .preco = "5", .artigo = "P2"});
        MessageBoxScript boxes;
        Info_Artigos info;
        QVERIFY(info.GetInfo(QStringLiteral("P1"), customer));
        QCOMPARE(figures(info),
                 (QStringList{"30", "25", "20", "10", "0", "0", "5", "0", "9.5", "0", "0"}));
        QCOMPARE(info.DocumentoVenda(), QString());
        QVERIFY(!info.Alerta());
    }

    // One earlier plain sale to C1 (9 on 1 November), then one later document of each kind.
    void documentRulesOfEachFigure_data()
    {
        QTest::addColumn<int>("nvias");
        QTest::addColumn<int>("tpterc");
        QTest::addColumn<int>("tpoper");
        QTest::addColumn<int>("areag");
        QTest::addColumn<int>("sinalct");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("expected"); // Upv, Upv_Cliente, MenorPrecoVenda
        QTest::addColumn<QString>("document");
        QTest::newRow("a sale") << 1 << 2 << 2 << 4 << 1 << "8" << QStringList{"8", "8", "8"}
                                << "FAC-A-2-2026";
        QTest::newRow("annulled") << -1 << 2 << 2 << 4 << 1 << "8" << QStringList{"9", "9", "9"}
                                  << "FAC-A-1-2026";
        // The last sale takes a zero price as it is, while the customer's last price and the
        // lowest skip it and fall back to 9. The document stays number 1 because it follows the
        // lowest price.
        QTest::newRow("zero price: last sale only")
            << 1 << 2 << 2 << 4 << 1 << "0" << QStringList{"0", "9", "9"} << "FAC-A-1-2026";
        // Three fields differ from a plain sale at once. The customer's last price accepts the
        // document all the same; the last sale and the lowest price do not.
        QTest::newRow("area 0, other operation: the customer's only")
            << 1 << 2 << 1 << 0 << -1 << "8" << QStringList{"9", "8", "9"} << "FAC-A-1-2026";
        QTest::newRow("other area")
            << 1 << 2 << 2 << 3 << 1 << "8" << QStringList{"9", "9", "9"} << "FAC-A-1-2026";
        QTest::newRow("supplier document")
            << 1 << 1 << 2 << 4 << 1 << "8" << QStringList{"9", "9", "9"} << "FAC-A-1-2026";
        // Only zero is skipped as "no price"; -3 is a price like any other and wins as the lowest.
        QTest::newRow("negative price is the lowest")
            << 1 << 2 << 2 << 4 << 1 << "-3" << QStringList{"-3", "-3", "-3"} << "FAC-A-2-2026";
    }
    void documentRulesOfEachFigure()
    {
        QFETCH(int, nvias);
        QFETCH(int, tpterc);
        QFETCH(int, tpoper);
        QFETCH(int, areag);
        QFETCH(int, sinalct);
        QFETCH(QString, price);
        QFETCH(QStringList, expected);
        QFETCH(QString, document);
        ClockOverride clock(Agora);
        setMargin(QVariant::fromValue(Currency(-100))); // minimum 0: only negatives warn
        addArticle("P1", "30", "25", "20", "10");
        addSale({.numero = 1, .data = {2026, 11, 1}, .preco = "9"});
        // Sale keeps only a pointer, so the bytes need a named owner that outlives the addSale
        // call.
        const QByteArray p = price.toLatin1();
        addSale({.numero = 2,
                 .data = {2026, 12, 1},
                 .preco = p.constData(),
                 .nvias = nvias,
                 .tpterc = tpterc,
                 .tpoper = tpoper,
                 .areag = areag,
                 .sinalct = sinalct});
        MessageBoxScript boxes;
        Info_Artigos info;
        QVERIFY(info.GetInfo(QStringLiteral("P1"), QStringLiteral("C1")));
        QCOMPARE((QStringList{info.Upv().toPlainText(), info.Upv_Cliente().toPlainText(),
                              info.MenorPrecoVenda().toPlainText()}),
                 expected);
        QCOMPARE(info.DocumentoVenda(), document);
    }

    void monthWindowEdges_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QDateTime>("dated");
        QTest::addColumn<bool>("counts");
        QTest::addColumn<QString>("months"); // the lowest price's window
        const auto at = [](int y, int m, int d, int h = 0, int n = 0, int s = 0) {
            return QDateTime(QDate(y, m, d), QTime(h, n, s));
        };
        // The customer's last price: this month and the six before it, whole months.
        QTest::newRow("customer: first day six months back")
            << Agora << "Upv_Cliente" << at(2026, 6, 1) << true << "3";
        // The window opens on the first of a month: December less six is June, so 31 May is out
        // although 1 June is in.
        QTest::newRow("customer: last day seven months back")
            << Agora << "Upv_Cliente" << at(2026, 5, 31) << false << "3";
        // January less six borrows from the year before, so the window opens on 1 July 2026.
        QTest::newRow("customer: across the new year")
            << at(2027, 1, 5) << "Upv_Cliente" << at(2026, 7, 1) << true << "3";
        QTest::newRow("customer: across the new year, one day earlier")
            << at(2027, 1, 5) << "Upv_Cliente" << at(2026, 6, 30) << false << "3";
        // The lowest price: this month and the three before it (the settings' window).
        QTest::newRow("lowest: first day three months back")
            << Agora << "MenorPrecoVenda" << at(2026, 9, 1) << true << "3";
        QTest::newRow("lowest: last day four months back")
            << Agora << "MenorPrecoVenda" << at(2026, 8, 31) << false << "3";
        // The window has no upper end: a document dated after the present still counts.
        QTest::newRow("lowest: a document dated ahead")
            << Agora << "MenorPrecoVenda" << at(2027, 2, 1) << true << "3";
        // A lowest price's window longer than the customer's, and one shorter.
        QTest::newRow("lowest: first day twelve months back")
            << Agora << "MenorPrecoVenda" << at(2025, 12, 1) << true << "12";
        // Twelve months back from December 2026 opens the window on 1 December 2025, well before
        // the customer's own start of 1 June 2026. These rows would fail if both figures were cut
        // at the customer's window.
        QTest::newRow("lowest: last day thirteen months back")
            << Agora << "MenorPrecoVenda" << at(2025, 11, 30) << false << "12";
        // Zero months leaves the lowest price only December, yet the customer's price must still
        // reach back to June.
        QTest::newRow("customer: first day six months back, lowest this month only")
            << Agora << "Upv_Cliente" << at(2026, 6, 1) << true << "0";
        // The supplier quote: six calendar months back from this very moment.
        QTest::newRow("quote: six months ago to the minute")
            << Agora << "UPOF" << at(2026, 6, 17, 10, 30) << true << "3";
        QTest::newRow("quote: a second earlier")
            << Agora << "UPOF" << at(2026, 6, 17, 10, 29, 59) << false << "3";
        // Later in the day than 10:30 but a day too early, so the date and time have to be
        // compared together.
        QTest::newRow("quote: six months and one day ago")
            << Agora << "UPOF" << at(2026, 6, 16, 12) << false << "3";
        QTest::newRow("quote: today") << Agora << "UPOF" << at(2026, 12, 17, 8) << true << "3";
        // There is no 31 February, so six months before 31 August 2026 lands on 28 February, with
        // the time of 09:00 kept. The next row, at 08:59, is just outside.
        QTest::newRow("quote: from the end of a longer month")
            << at(2026, 8, 31, 9) << "UPOF" << at(2026, 2, 28, 9) << true << "3";
        QTest::newRow("quote: from the end of a longer month, a minute earlier")
            << at(2026, 8, 31, 9) << "UPOF" << at(2026, 2, 28, 8, 59) << false << "3";
    }
    // One record is the only history in each row, so the figure is either its 7 or zero.
    void monthWindowEdges()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, figure);
        QFETCH(QDateTime, dated);
        QFETCH(bool, counts);
        QFETCH(QString, months);
        MesesPesquisaPrecos = months;
        ClockOverride clock(now);
        addArticle("P1", "30", "25", "20", "10");
        // Sales keep just the date part of dated; its time matters only to the quote rows.
        if (figure == QLatin1String("UPOF"))
            addQuote(dated, "7");
        else
            addSale({.data = dated.date(), .preco = "7"});
        MessageBoxScript boxes;
        Info_Artigos info;
        QVERIFY(info.GetInfo(QStringLiteral("P1"), QStringLiteral("C1")));
        // Any name other than the first two reads the lowest price, so a new figure in the data
        // needs its own branch here.
        const Currency got = figure == QLatin1String("UPOF")          ? info.UPOF()
                             : figure == QLatin1String("Upv_Cliente") ? info.Upv_Cliente()
                                                                      : info.MenorPrecoVenda();
        QCOMPARE(got, counts ? Currency(7) : Currency());
    }

    // The last sale is the newest by the document's date, whatever the line holds; a document
    // without a date is the last sale only when there is no dated one.
    void lastSaleByTheDocumentsDate_data()
    {
        QTest::addColumn<bool>("dated");      // a dated sale of 9 on 1 November
        QTest::addColumn<bool>("undated");    // a sale of 20 on a document without a date
        QTest::addColumn<bool>("noStockDate"); // a sale of 16 on 12 December, its line without
                                               // a stock date
        QTest::addColumn<QStringList>("expected"); // Upv, Upv_Cliente, MenorPrecoVenda
        // The 16 of 12 December is the last sale for both figures even though its line has no
        // stock date; the lowest price remains the 9 of November.
        QTest::newRow("a line without a stock date, newest by its document")
            << true << false << true << QStringList{"16", "16", "9"};
        // The undated sale of 20 has the higher number and is inserted last, yet it must not
        // displace the dated 9.
        QTest::newRow("a document without a date after every dated one")
            << true << true << false << QStringList{"9", "9", "9"};
        // Upv falls back to the undated document. The other two figures depend on a window of
        // dates, which a missing date cannot meet, so they stay zero.
        QTest::newRow("only a document without a date")
            << false << true << false << QStringList{"20", "0", "0"};
    }
    void lastSaleByTheDocumentsDate()
    {
        QFETCH(bool, dated);
        QFETCH(bool, undated);
        QFETCH(bool, noStockDate);
        QFETCH(QStringList, expected);
        ClockOverride clock(Agora);
        addArticle("P1", "30", "25", "20", "10");
        if (dated)
            addSale({.numero = 1, .data = {2026, 11, 1}, .preco = "9"});
        // The null date gives year 0, so header and line still share a key, while both of their
        // dates are empty.
        if (undated)
            addSale({.numero = 2, .data = QDate(), .preco = "20"});
        if (noStockDate)
            addSale({.numero = 3, .data = {2026, 12, 12}, .preco = "16", .dataStock = false});
        MessageBoxScript boxes;
        Info_Artigos info;
        QVERIFY(info.GetInfo(QStringLiteral("P1"), QStringLiteral("C1")));
        QCOMPARE((QStringList{info.Upv().toPlainText(), info.Upv_Cliente().toPlainText(),
                              info.MenorPrecoVenda().toPlainText()}),
                 expected);
    }

    void warnings_data()
    {
        QTest::addColumn<QString>("upc");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<QStringList>("prices"); // PVP1, PVP2, PVP3, last sale, customer's last
        QTest::addColumn<QString>("message");
        // Each warning line ends with the break, the last one included, so a single warning
        // carries it too.
        const QString nl = QStringLiteral("\r\n");
        // The minimum is the purchase price plus the margin: 10 + 20 % = 12. The comparison
        // includes equality, although the text says "menor que".
        QTest::newRow("a price equal to the minimum warns")
            << "10"
            << "20" << QStringList{"12", "30", "30", "30", "30"}
            << " Atenção PVP1 menor que 12" + nl;
        QTest::newRow("a cent above does not")
            << "10"
            << "20" << QStringList{"12.01", "30", "30", "30", "30"} << "";
        // Zero means that there is no price, so it is not held against the minimum.
        QTest::newRow("zero prices never warn")
            << "10"
            << "20" << QStringList{"0", "0", "0", "0", "0"} << "";
        QTest::newRow("all five, in order")
            << "10"
            << "20" << QStringList{"11", "12", "1", "5", "6"}
            << " Atenção PVP1 menor que 12" + nl + " Atenção PVP2 menor que 12" + nl +
                   " Atenção PVP3 menor que 12" + nl +
                   " Atenção ultimo preço de venda menor que 12" + nl +
                   " Atenção ultimo preço de venda do cliente menor que 12" + nl;
        // A purchase price of 0 makes the minimum 0. The last sale of -2 stays silent, while the
        // customer's -1 warns: the two checks treat negative prices differently.
        QTest::newRow("no purchase price: only a negative customer price")
            << "0"
            << "20" << QStringList{"30", "30", "30", "-2", "-1"}
            << " Atenção ultimo preço de venda do cliente menor que 0" + nl;
        // 10.55 × 1.125 = 11.86875, which becomes 11.8688 and is shown with the decimal comma set
        // in init.
        QTest::newRow("minimum in the regional form, rounded to four decimals")
            << "10.55"
            << "12.5" << QStringList{"11.86", "30", "30", "30", "30"}
            << " Atenção PVP1 menor que 11,8688" + nl;
    }
    void warnings()
    {
        QFETCH(QString, upc);
        QFETCH(QString, margin);
        QFETCH(QStringList, prices);
        QFETCH(QString, message);
        ClockOverride clock(Agora);
        setMargin(QVariant::fromValue(*Currency::fromPlainText(margin)));
        // u and p own the bytes that addArticle and the sales below point to, so they must stay
        // alive until the last insert.
        const QByteArray u = upc.toLatin1();
        QList<QByteArray> p;
        for (const QString &price : prices)
            p << price.toLatin1();
        addArticle("P1", p[0].constData(), p[1].constData(), p[2].constData(), u.constData());
        // The customer's own last price, then a later sale to someone else: the last sale.
        addSale({.numero = 1, .data = {2026, 12, 1}, .preco = p[4].constData()});
        addSale({.numero = 2, .data = {2026, 12, 2}, .cliente = "C2", .preco = p[3].constData()});
        MessageBoxScript boxes;
        Info_Artigos info;
        QVERIFY(info.GetInfo(QStringLiteral("P1"), QStringLiteral("C1")));
        QCOMPARE(info.Alerta_Mensagem(), message);
        // The flag and the text have to agree: Alerta is true exactly when there is a message.
        QCOMPARE(info.Alerta(), !message.isEmpty());
    }

    // A missing article is an ordinary answer and fails without a box; the other failures are
    // reported to the user.
    void failures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("box");
        QTest::newRow("no such article") << "article" << false;
        QTest::newRow("months window not a whole number") << "months" << true;
        QTest::newRow("minimum margin null") << "margin" << true;
        QTest::newRow("no settings row") << "settings" << true;
        QTest::newRow("documents unreadable") << "table" << true;
    }
    // The same object is read twice, first with success and then with a failure, to prove that
    // nothing of the first read remains except the quote.
    void failures()
    {
        QFETCH(QString, failure);
        QFETCH(bool, box);
        ClockOverride clock(Agora);
        addArticle("P1", "11", "25", "20", "10");
        addSale({.numero = 1, .data = {2026, 12, 1}, .preco = "5"});
        addQuote(QDateTime(QDate(2026, 12, 1), QTime(8, 0)), "8.5");
        // Declared outside the inner block so that it keeps its figures for the second read, while
        // the first box script ends with the block.
        Info_Artigos info;
        {
            MessageBoxScript boxes;
            QVERIFY(info.GetInfo(QStringLiteral("P1"), QStringLiteral("C1")));
            // PVP1 at 11 and the sale at 5 are under the minimum of 12, so there is a warning for
            // the failed read to clear.
            QVERIFY(info.Alerta());
        }
        QString article = QStringLiteral("P1");
        if (failure == QLatin1String("article"))
            article = QStringLiteral("NONE");
        else if (failure == QLatin1String("months"))
            MesesPesquisaPrecos = QStringLiteral("3,5");
        else if (failure == QLatin1String("margin"))
            setMargin(QVariant());
        else if (failure == QLatin1String("settings")) {
            // Deleting the row is not enough: the copy in rsParametros would still hold the old
            // margin until it is read again.
            db().Executa(QStringLiteral("DELETE FROM kvr_Parametros WHERE Numero = 1"));
            Mod_Tools::LerParametros(db(), 1, rsParametros);
        } else
            db().Executa(QStringLiteral("DROP TABLE DOCGCLIN"));
        MessageBoxScript boxes;
        // The answer is queued before the call, because the box appears while GetInfo is running.
        if (box)
            boxes.answer(MessageBoxButton::Ok);
        QVERIFY(!info.GetInfo(article, QStringLiteral("C1")));
        // Only the end of the text is compared, since what comes before it depends on the failure.
        // If no box was shown, value(0) gives a default entry and the check fails instead of
        // reading out of range.
        if (box)
            QVERIFY(boxes.shown().value(0).text.endsWith(
                QStringLiteral("\r\nNa função GetInfo do Info_Artigos")));
        // Every figure back to zero but the supplier quote, which keeps the last one read.
        QCOMPARE(figures(info),
                 (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "8.5"}));
        QCOMPARE(info.DocumentoVenda(), QString());
        QVERIFY(!info.Alerta());
        QCOMPARE(info.Alerta_Mensagem(), QString());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc file has to be included after it
// for the test slots to be found.
QTEST_MAIN(tst_Info_Artigos)
#include "tst_Info_Artigos.moc"
