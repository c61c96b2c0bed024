// The credit verdict, the pending totals and the movement queries, on a shop made by the shop's
// own schema code with documents written as the ERP stores them.

#include "TestDatabase.h"

#include "core/Mod_Tools.h"
#include "platform/values/Clock.h"
#include "tools/ShopDatabase.h"

#include <QtTest>

namespace {

// Dates in this file are counted from this day, and init() sets the clock to it, so ages such as
// 30 or 31 days come out the same whenever the tests run.
const QDate Today(2025, 3, 31);

} // namespace

// The tests write rows through small helpers, call the Mod_Tools functions on the real schema, and
// compare what comes back. Both the verdicts and the movement lists depend on the date, so the
// clock is replaced for the length of each test. A new shop is made for each data row, which lets
// the rows reuse codes and document numbers.
class tst_Credito : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<ClockOverride> m_clock;
    // One counter feeds both customer numbers and the numbers of open items, so neither repeats
    // within a test. The first customer gets 101, and an item added next gets number 2.
    int m_pending = 0;

    AcessoDados &db() { return m_shop->db(); }

    // The three credit settings are QVariants so that a row can store NULL, which is judged
    // differently from 0.
    void customer(const QString &code, const QVariant &tpcred, const QVariant &ctrldt,
                  const QVariant &tolerance)
    {
        db().Executa(
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NUMERO, NOME, TPCRED, CTRLDT, DIASTOL) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {code, ++m_pending + 100, QStringLiteral("Cliente ") + code, tpcred, ctrldt,
             tolerance});
    }
    // The two dates serve different checks: payFrom (DATAPGT) is what the credit verdict measures
    // age from, while due (DATAVENC) decides whether an amount is overdue. The item is wholly
    // unpaid, since amount goes into both VLDOC and VLPENDE. Credits are passed as debcred 2 with
    // a negative amount.
    void openItem(const QString &code, int debcred, const QVariant &payFrom, const QDate &due,
                  double amount, const QString &serie = QStringLiteral("A"))
    {
        db().Executa(
            QStringLiteral(
                "INSERT INTO PENDENTE (TPTERC, TERCEIRO, DEBCRED, DATAPGT, VLDOC, VLPENDE, "
                "DATADOC, DATAVENC, serie, TpDoc, Nnumdoc, Ano) VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?, "
                "'FAC', ?, 2025)"),
            {code, debcred, payFrom, amount, amount, Today.addDays(-60), due, serie, ++m_pending});
    }
    // Being an UPDATE, it has no effect unless the row with NumReg 1 is there.
    void paramLimit(const QVariant &days)
    {
        db().Executa(QStringLiteral("UPDATE paramapl SET DIASATR = ? WHERE NumReg = 1"), {days});
    }
    // Permission starts out false, so an allowed result can only come from ControlaCredito()
    // setting it. The customer row is read first because the function takes the recordset along
    // with the code.
    std::pair<bool, QString> verdict(const QString &code)
    {
        RecordsetPtr rs =
            db().AbreRecordset(QStringLiteral("SELECT * FROM CLIENTES WHERE CODIGO = ?"), {code});
        bool permission = false;
        QString message;
        Mod_Tools::ControlaCredito(db(), code, rs, permission, message);
        return {permission, message};
    }

    // A header and its lines, as the ERP classes a document (a line's stock date is its header's,
    // unless the line is written without one).
    void document(const QString &type, int number, const QDate &date, const QString &party,
                  int tpterc, int areag, int natconta, int tpfstc, int nvias,
                  const QList<std::pair<QString, std::pair<double, double>>> &lines,
                  const QString &serie = QStringLiteral("A"), bool stockDate = true)
    {
        // AREAG, NATCONTA and TPFSTC, together with TPTERC, are what make a document a sale, a
        // purchase or a workshop document to the queries: the tests use 2/4/1/2 for
        // TPTERC/AREAG/NATCONTA/TPFSTC in sales and 1/4/1/1 in purchases. NVIAS of -1 marks an
        // annulled one.
        db().Executa(
            QStringLiteral(
                "INSERT INTO DOCGCCAB (TPDOC, SERIE, ANO, NNUMDOC, DATA, TERCEIRO, TPTERC, AREAG, "
                "NATCONTA, TPFSTC, NVIAS) VALUES (?, ?, 2025, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {type, serie, number, date, party, tpterc, areag, natconta, tpfstc, nvias});
        int n = 0;
        // Each line holds the quantity and the total value, not a unit price; {2, 25} is two
        // pieces for 25 together. Lines are numbered from 1 in the order given. With stockDate
        // false, DataMvStock is stored as NULL.
        for (const auto &[article, qv] : lines)
            db().Executa(QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, SERIE, ANO, NNUMDOC, "
                                        "NumLinha, ARTIGO, QUANT, VALOR, "
                                        "DataMvStock) VALUES (?, ?, 2025, ?, ?, ?, ?, ?, ?)"),
                         {type, serie, number, ++n, article, qv.first, qv.second,
                          stockDate ? QVariant(date) : QVariant()});
    }

private Q_SLOTS:
    // The schema has to be in place before any helper inserts. The counter restarts as well, so a
    // row gets the same numbers whether it runs alone or after others.
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        m_clock = std::make_unique<ClockOverride>(QDateTime(Today, QTime(15, 30)));
        m_pending = 0;
    }
    void cleanup()
    {
        m_clock.reset();
        m_shop.reset();
    }

    // TPCRED is looked at first: 3 refuses and 2 allows, whatever the debts. For the other values
    // CTRLDT picks the limit: 0 takes the general one from paramapl, 2 takes the customer's own
    // tolerance, and 1, an unknown value or NULL checks no days at all.
    void creditVerdicts_data()
    {
        QTest::addColumn<QVariant>("tpcred");
        QTest::addColumn<QVariant>("ctrldt");
        QTest::addColumn<QVariant>("tolerance");
        QTest::addColumn<QVariant>("limit");
        QTest::addColumn<int>("oldestDays"); // -1: no open debit
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("message");
        const QVariant null;
        // There is no open debit here, so the refusal can only come from the credit type.
        QTest::newRow("credit cut before any day check")
            << QVariant(3) << QVariant(1) << QVariant(0) << QVariant(30) << -1 << false
            << "Cliente com Crédito cortado!";
        QTest::newRow("unlimited despite old debts")
            << QVariant(2) << QVariant(0) << QVariant(0) << QVariant(30) << 2000 << true
            << "Cliente com Crédito Ilimitado!";
        // The limit itself is still allowed: a debt of 30 days passes with a limit of 30, and 31
        // days is the first to be refused.
        QTest::newRow("general limit reached")
            << QVariant(0) << QVariant(0) << QVariant(0) << QVariant(30) << 30 << true << "";
        QTest::newRow("general limit passed")
            << QVariant(0) << QVariant(0) << QVariant(0) << QVariant(30) << 31 << false
            << "Pendentes com mais de 30 dias de atraso!";
        // NULL means opposite things in the two places: a general limit of NULL counts as 0 and
        // refuses a debt of one day, while a NULL tolerance, three rows below, lets 500 days pass.
        QTest::newRow("null limit counts as 0")
            << QVariant(0) << QVariant(0) << QVariant(0) << null << 1 << false
            << "Pendentes com mais de 0 dias de atraso!";
        QTest::newRow("own tolerance reached")
            << QVariant(1) << QVariant(2) << QVariant(10) << QVariant(30) << 10 << true << "";
        // Eleven days would be well within the general limit of 30, so this refusal shows that
        // mode 2 uses the tolerance of 10 and ignores the general figure.
        QTest::newRow("own tolerance passed")
            << QVariant(1) << QVariant(2) << QVariant(10) << QVariant(30) << 11 << false
            << "Pendentes com mais de 10 dias de atraso!";
        QTest::newRow("null tolerance never passed")
            << QVariant(1) << QVariant(2) << null << QVariant(30) << 500 << true << "";
        QTest::newRow("no day control")
            << QVariant(0) << QVariant(1) << QVariant(0) << QVariant(0) << 900 << true << "";
        QTest::newRow("unknown mode")
            << QVariant(0) << QVariant(7) << QVariant(0) << QVariant(0) << 900 << true << "";
        QTest::newRow("null mode")
            << null << null << QVariant(0) << QVariant(0) << 900 << true << "";
        // With a limit of 0 any debit from yesterday would be refused, so this row shows that a
        // customer who has no dated debit is not treated as late.
        QTest::newRow("no open debit")
            << QVariant(0) << QVariant(0) << QVariant(0) << QVariant(0) << -1 << true << "";
    }
    void creditVerdicts()
    {
        QFETCH(QVariant, tpcred);
        QFETCH(QVariant, ctrldt);
        QFETCH(QVariant, tolerance);
        QFETCH(QVariant, limit);
        QFETCH(int, oldestDays);
        QFETCH(bool, allowed);
        QFETCH(QString, message);
        paramLimit(limit);
        customer(QStringLiteral("C1"), tpcred, ctrldt, tolerance);
        // Two debits are written, the second five days younger: for 31 days the ages are 31 and
        // 26. The verdict has to follow the older one, or the row just past the limit of 30 would
        // be allowed.
        if (oldestDays >= 0) {
            openItem(QStringLiteral("C1"), 1, Today.addDays(-oldestDays), Today, 50);
            openItem(QStringLiteral("C1"), 1, Today.addDays(-oldestDays + 5), Today, 50);
        }
        // A credit and a debit without a payment date never make the customer older.
        openItem(QStringLiteral("C1"), 2, Today.addDays(-4000), Today, -20);
        openItem(QStringLiteral("C1"), 1, QVariant(), Today, 20);
        const auto [permission, text] = verdict(QStringLiteral("C1"));
        QCOMPARE(permission, allowed);
        QCOMPARE(text, message);
    }

    // A parameters table with no row must act like a NULL limit, so a debt of one day is already
    // too old.
    void missingParametersRowMeansNoDaysAllowed()
    {
        db().Executa(QStringLiteral("DELETE FROM paramapl"));
        customer(QStringLiteral("C2"), 0, 0, 0);
        openItem(QStringLiteral("C2"), 1, Today.addDays(-1), Today, 10);
        QCOMPARE(verdict(QStringLiteral("C2")),
                 std::make_pair(false, QStringLiteral("Pendentes com mais de 0 dias de atraso!")));
    }

    void pendingAndOverdueTotals()
    {
        customer(QStringLiteral("C3"), 0, 0, 0);
        // Both totals start at 7 so that the first call proves it writes zero for a customer
        // without open items, and does not merely leave the variables alone.
        Currency open(7), overdue(7);
        Mod_Tools::CalculaPendentes(db(), QStringLiteral("C3"), open, overdue);
        QCOMPARE(open, Currency());
        QCOMPARE(overdue, Currency());
        // Due yesterday, so it enters both totals; the payment date 40 days back plays no part in
        // them.
        openItem(QStringLiteral("C3"), 1, Today.addDays(-40), Today.addDays(-1), 100.25);
        openItem(QStringLiteral("C3"), 1, Today, Today, 50); // due today: not overdue
        openItem(QStringLiteral("C3"), 2, Today, Today.addDays(-3),
                 -30.10); // credits count as stored
        openItem(QStringLiteral("C3"), 1, Today, Today.addDays(-90), 999,
                 QStringLiteral("0")); // series 0 never
        openItem(QStringLiteral("OTHER"), 1, Today, Today.addDays(-90), 5);
        Mod_Tools::CalculaPendentes(db(), QStringLiteral("C3"), open, overdue);
        // Currency counts in ten-thousandths. Open is 100.25 + 50 - 30.10 = 120.15, or 1201500
        // units. Overdue leaves out the 50 due today: 100.25 - 30.10 = 70.15, or 701500 units.
        QCOMPARE(open, Currency::fromUnits(1201500));
        QCOMPARE(overdue, Currency::fromUnits(701500));
    }

    // A customer who buys every day: its purchases of the article are read from the article's
    // newest lines, with the same rows as for a customer of few documents.
    void salesToABusyCustomer()
    {
        auto &d = db();
        customer(QStringLiteral("C9"), 0, 0, 0);
        d.Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('ART', 'Filtro')"));
        // The 520 documents take more than a thousand inserts, so they share one transaction
        // instead of being committed one by one.
        d.IniciaTransacao();
        for (int i = 1; i <= 520; ++i) {
            const bool filtro = i % 100 == 7; // 7, 107, 207, 307, 407, 507
            // Quantity is 1 and the value is the document's age in days, so the unit price tells
            // which document a result row came from. Documents without the article carry another
            // one, to make the customer busy without adding matches.
            document(QStringLiteral("FAC"), i, Today.addDays(-i), QStringLiteral("C9"), 2, 4, 1, 2,
                     0,
                     {{filtro ? QStringLiteral("ART") : QStringLiteral("OUTRO"), {1, double(i)}}});
        }
        d.ConfirmaTransacao();
        RecordsetPtr rs;
        Mod_Tools::PesquisaMovimentos(d, QStringLiteral("ART"), QStringLiteral("C9"), rs, 3, 3,
                                      Mod_Tools::VendasCliente);
        QCOMPARE(rs->RecordCount(), 3);
        // Six lines match but three are asked for, so the newest ones must come back, newest
        // first: 7, 107 and 207 days old, at prices 7, 107 and 207.
        for (int dias : {7, 107, 207}) {
            QCOMPARE(rs->value(QStringLiteral("DATA")).toDate(), Today.addDays(-dias));
            QCOMPARE(Mod_Tools::ValorMoeda(rs->value(QStringLiteral("Pr"))), Currency(dias));
            QCOMPARE(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("Cliente C9"));
            rs->MoveNext();
        }
    }

    void movementsOfAnArticle()
    {
        auto &d = db();
        customer(QStringLiteral("C1"), 0, 0, 0);
        customer(QStringLiteral("C2"), 0, 0, 0);
        d.Executa(
            QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME) VALUES ('F1', 'Fornecedor Um')"));
        d.Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('ART', 'Filtro')"));
        // The fixed arguments class the document as a sale to a customer. What the cases below
        // vary is the age, the party, the amounts, the annulled mark and the series.
        const auto sale = [&](const QString &type, int n, int daysAgo, const QString &party,
                              double q, double v, int nvias = 0,
                              const QString &serie = QStringLiteral("A")) {
            document(type, n, Today.addDays(-daysAgo), party, 2, 4, 1, 2, nvias,
                     {{QStringLiteral("ART"), {q, v}}}, serie);
        };
        sale(QStringLiteral("FAC"), 1, 10, QStringLiteral("C1"), 2, 25);   // 12.50
        sale(QStringLiteral("FAC"), 2, 5, QStringLiteral("C2"), 3, 10);    // 3.33
        sale(QStringLiteral("FAC"), 3, 4, QStringLiteral("C1"), 0, 0);     // no quantity
        sale(QStringLiteral("FAC"), 4, 3, QStringLiteral("C1"), 1, 9, -1); // annulled
        sale(QStringLiteral("FAC"), 5, 2, QStringLiteral("C1"), 1, 9, 0, QStringLiteral("0"));
        // One document with the article on two lines: each line must give its own row and not be
        // merged with the other.
        document(QStringLiteral("FAC"), 6, Today.addDays(-1), QStringLiteral("C1"), 2, 4, 1, 2, 0,
                 {{QStringLiteral("ART"), {1, 11}}, {QStringLiteral("ART"), {2, 30}}});
        document(QStringLiteral("VFA"), 1, Today.addDays(-20), QStringLiteral("F1"), 1, 4, 1, 1, 0,
                 {{QStringLiteral("ART"), {4, 30}}});
        // Workshop documents for C2 hold the same article and are recent. They must not appear
        // among the sales to others, which is why that search below finds a single row.
        for (int i = 1; i <= 6; ++i)
            document(QStringLiteral("DIN"), i, Today.addDays(-i), QStringLiteral("C2"), 2, 0, 0, 0,
                     0, {{QStringLiteral("ART"), {1, 5}}});

        RecordsetPtr rs;
        Mod_Tools::PesquisaMovimentos(d, QStringLiteral("ART"), QStringLiteral("C1"), rs, 10, 10,
                                      Mod_Tools::VendasCliente);
        QCOMPARE(rs->RecordCount(), 3); // both lines of document 6, then document 1
        QCOMPARE(rs->value(QStringLiteral("DATA")).toDate(), Today.addDays(-1));
        rs->MoveLast();
        // The oldest row is document 1, where the price is worked out from the line: 25 / 2 =
        // 12.50, or 125000 units.
        QCOMPARE(Mod_Tools::ValorMoeda(rs->value(QStringLiteral("Pr"))),
                 Currency::fromUnits(125000));
        QCOMPARE(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("Cliente C1"));

        Mod_Tools::PesquisaMovimentos(d, QStringLiteral("ART"), QStringLiteral("C1"), rs, 10, 10,
                                      Mod_Tools::VendasOutros);
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->value(QStringLiteral("Cliente")).toString(), QStringLiteral("C2"));
        // The price is rounded to cents: 10 / 3 gives 3.33, so 33300 units and not 33333.
        QCOMPARE(Mod_Tools::ValorMoeda(rs->value(QStringLiteral("Pr"))),
                 Currency::fromUnits(33300));
        // With a last argument of 2 the party is a supplier, so no customer is left out: document
        // 1, document 2 and both lines of document 6 make four rows.
        Mod_Tools::PesquisaMovimentos(d, QStringLiteral("ART"), QStringLiteral("F1"), rs, 10, 10,
                                      Mod_Tools::VendasOutros, 2);
        QCOMPARE(rs->RecordCount(), 4); // supplier mode: every customer
        // The first of the two numbers caps the sales lists, so 0 gives an empty recordset. The
        // purchase search below also passes 0 there and still finds its row, as that number does
        // not limit it.
        Mod_Tools::PesquisaMovimentos(d, QStringLiteral("ART"), QStringLiteral("C1"), rs, 0, 10,
                                      Mod_Tools::VendasOutros);
        QCOMPARE(rs->RecordCount(), 0);

        Mod_Tools::PesquisaMovimentos(d, QStringLiteral("ART"), QString(), rs, 0, 10,
                                      Mod_Tools::Compras);
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->value(QStringLiteral("Fornecedor")).toString(), QStringLiteral("F1"));
        QCOMPARE(rs->value(QStringLiteral("Nome")).toString(), QStringLiteral("Fornecedor Um"));

        Mod_Tools::PesquisaMovimentos(d, QStringLiteral("ART"), QString(), rs, 10, 10,
                                      Mod_Tools::FichaArtigo);
        QCOMPARE(rs->value(QStringLiteral("NOME")).toString(), QStringLiteral("Filtro"));
        // An empty article code must still give a usable recordset, one with no rows.
        Mod_Tools::PesquisaMovimentos(d, QString(), QString(), rs, 10, 10, Mod_Tools::FichaArtigo);
        QCOMPARE(rs->RecordCount(), 0);

        Mod_Tools::PesquisaMovimentos(d, QStringLiteral("ART"), QString(), rs, 99, 99,
                                      Mod_Tools::FolhasObra);
        // Six such documents exist and 99 were asked for, but this list stops at four. Its Doc
        // column joins type, series and number, and the newest document, from yesterday, comes
        // first.
        QCOMPARE(rs->RecordCount(), 4);
        QCOMPARE(rs->value(QStringLiteral("Doc")).toString(), QStringLiteral("DIN/A/1"));

        RecordsetPtr before = rs;
        // For kind 6 the call must leave the caller's recordset alone, so rs still has to equal
        // the copy taken just before.
        Mod_Tools::PesquisaMovimentos(d, QStringLiteral("ART"), QString(), rs, 10, 10, 6);
        QCOMPARE(rs, before);
    }

    // Lines written without a stock date still take their place by their header's date, and a
    // line of a third party no longer on file never takes a place within the limit.
    void newestMovementsWhateverTheLinesHold_data()
    {
        // Declared as qint16 because QFETCH below needs exactly the type the column was added
        // with; the casts in the rows are there for the same reason.
        QTest::addColumn<qint16>("kind");
        QTest::addColumn<int>("tpterc");
        QTest::addColumn<int>("areag");
        QTest::addColumn<int>("natconta");
        QTest::addColumn<int>("tpfstc");
        QTest::addColumn<QString>("party");
        // Names the result column to compare: the price for sales and purchases, or the document
        // label for workshop documents, where the test reads no price.
        QTest::addColumn<QString>("column");
        QTest::newRow("sales to the customer")
            << qint16(Mod_Tools::VendasCliente) << 2 << 4 << 1 << 2 << "C1"
            << "Pr";
        QTest::newRow("sales to others")
            << qint16(Mod_Tools::VendasOutros) << 2 << 4 << 1 << 2 << "C2"
            << "Pr";
        QTest::newRow("purchases") << qint16(Mod_Tools::Compras) << 1 << 4 << 1 << 1 << "F1"
                                   << "Pr";
        QTest::newRow("workshop documents")
            << qint16(Mod_Tools::FolhasObra) << 2 << 0 << 0 << 0 << "C2"
            << "Doc";
    }
    void newestMovementsWhateverTheLinesHold()
    {
        QFETCH(qint16, kind);
        QFETCH(int, tpterc);
        QFETCH(int, areag);
        QFETCH(int, natconta);
        QFETCH(int, tpfstc);
        QFETCH(QString, party);
        QFETCH(QString, column);
        auto &d = db();
        customer(QStringLiteral("C1"), 0, 0, 0);
        customer(QStringLiteral("C2"), 0, 0, 0);
        d.Executa(
            QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME) VALUES ('F1', 'Fornecedor Um')"));
        // Documents 2 to 6 are called with number, age in days and value all equal and quantity 1,
        // so a price of 4 can only be document 4, written four days ago. The party is valid for
        // the kind being tested.
        const auto add = [&](int n, int daysAgo, const QString &who, double value, bool stockDate) {
            document(QStringLiteral("DOC"), n, Today.addDays(-daysAgo), who, tpterc, areag,
                     natconta, tpfstc, 0, {{QStringLiteral("ART"), {1, value}}},
                     QStringLiteral("A"), stockDate);
        };
        // Newest first: 1 day (gone party), 2 days (no stock date), 3, 4 (no stock date), 5, 6
        // days.
        add(1, 1, QStringLiteral("GONE"), 99, true);
        // No stock date on this line or on document 4: sorting by that column alone would push
        // them behind older documents or drop them.
        add(2, 2, party, 2, false);
        add(3, 3, party, 3, true);
        add(4, 4, party, 4, false);
        add(5, 5, party, 5, true);
        add(6, 6, party, 6, true);

        RecordsetPtr rs;
        // Three asked for; the workshop documents always show four.
        Mod_Tools::PesquisaMovimentos(d, QStringLiteral("ART"), QStringLiteral("C1"), rs, 3, 3,
                                      kind, kind == Mod_Tools::VendasOutros ? 2 : 1);
        // Rows are turned into text such as "2025-03-29|2" and collected, so a single comparison
        // covers the number of rows, their order, the dates and the prices or labels.
        QStringList got;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            got << rs->value(QStringLiteral("DATA")).toDate().toString(Qt::ISODate) + u'|' +
                       (column == QLatin1String("Doc")
                            ? rs->value(column).toString()
                            : Mod_Tools::ValorMoeda(rs->value(column)).toPlainText());
        QStringList expected;
        // The count starts at 2 because document 1 belongs to a party in neither CLIENTES nor
        // FORNEC. If that line took a place before being dropped, only documents 2 and 3 would be
        // left of the three asked for. The expected rows are 2 to 4, or 2 to 5 for the workshop
        // list.
        for (int n = 2; n <= (kind == Mod_Tools::FolhasObra ? 5 : 4); ++n)
            expected << Today.addDays(-n).toString(Qt::ISODate) + u'|' +
                            (column == QLatin1String("Doc") ? QStringLiteral("DOC/A/%1").arg(n)
                                                            : QString::number(n));
        QCOMPARE(got, expected);
    }
};

// No widget is used in these tests, so they run on the core application object and need no
// display.
QTEST_GUILESS_MAIN(tst_Credito)
#include "tst_Credito.moc"
