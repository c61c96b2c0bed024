// The write rules of the two price tables: add-or-rewrite, add-only-when-missing, plain insert
// and deletion, inside the saving window's transaction; a failed save rolled back whole; two
// desks saving one pair; the look-ups on their indexes.

#include "ErrorOf.h"
#include "QueryPlan.h"
#include "RecordsetText.h"
#include "TestDatabase.h"

#include "customers/PriceRecords.h"
#include "platform/data/SqlDialect.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"
#include "tools/ShopDatabase.h"

#include <QtTest>

#include <functional>

namespace {

// Two fixed instants a week apart: the tests that rewrite rows store them under Antes and run the
// rule under Agora. The Data column then tells which rows a rule touched: 2026-03-02T09:15:00
// means left alone, 2026-03-09T17:40:00 means written by the rule.
const QDateTime Antes(QDate(2026, 3, 2), QTime(9, 15));
const QDateTime Agora(QDate(2026, 3, 9), QTime(17, 40));

// The parse result is dereferenced unchecked, so the text must be a plain amount that Currency
// accepts, such as "12.3".
Currency money(const char *text)
{
    return *Currency::fromPlainText(QLatin1String(text));
}

// Picks which PriceRecords call consultationRules makes for a data row.
enum class Rule { Rewrite, AddIfMissing, Insert };

// Fills only the columns the rule tests compare. Nif, Telefone, Movel, Matricula and Quantidade
// stay unset, and plainInsertsAndDeletion sets them itself.
PriceConsultation consulta(const QString &cliente, const QString &artigo, const char *preco,
                           const QString &obs = {}, const QString &utilizador = {})
{
    PriceConsultation c;
    c.Cliente = cliente;
    c.Artigo = artigo;
    c.Preco = money(preco);
    c.Obs = obs;
    c.Utilizador = utilizador;
    return c;
}

// Leaves documento unset, which is stored as null in TPDOC, NNumDoc, Serie and Ano.
SupplierPrice precoFornecedor(const QString &fornecedor, const QString &artigo, const char *preco,
                              const QString &refForn = {}, const QString &obs = {})
{
    SupplierPrice p;
    p.Fornecedor = fornecedor;
    p.Artigo = artigo;
    p.Preco = money(preco);
    p.RefForn = refForn;
    p.Obs = obs;
    return p;
}

} // namespace

// Qt Test carries data columns as QVariant, so these types must be known to the meta-type system
// before addColumn and QFETCH use them. The macro has to stand outside any namespace, hence its
// place after the anonymous one.
Q_DECLARE_METATYPE(Rule)
Q_DECLARE_METATYPE(PriceRecords::Codes)
Q_DECLARE_METATYPE(PriceRecords::Table)

class tst_PriceRecords : public QObject
{
    Q_OBJECT

private:
    // Replaced for each test and each data row by init and dropped by cleanup, so db() may be
    // called only between the two.
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // Runs the save as a window does: one transaction, rolled back when it fails.
    void save(const std::function<void(PriceRecords &)> &lines)
    {
        // Built before the transaction opens: a PriceRecords needs the transaction when a rule is
        // called, not when it is constructed.
        PriceRecords records(db());
        db().IniciaTransacao();
        try {
            lines(records);
        } catch (...) {
            // Roll back first, then rethrow the same exception, so that errorOf in the calling
            // test still sees the AppError code and the connection is free for another save.
            db().AnulaTransacao();
            throw;
        }
        // Outside the try block, so a commit that throws isn't followed by a roll-back here.
        db().ConfirmaTransacao();
    }

    QStringList rows(const QString &sql) { return RecordsetText::rows(db().AbreRecordset(sql)); }
    // Each row becomes one text with its columns joined by "|", in the order of this SELECT, so
    // changing the column list means changing the expected texts too. Sorting by Id_Preco puts the
    // oldest row first.
    QStringList consultations()
    {
        return rows(QStringLiteral("SELECT Id_Preco, Cliente, Artigo, Preco, Obs, Utilizador, Data "
                                   "FROM kvr_Precos_Clientes ORDER BY Id_Preco"));
    }
    QStringList supplierPrices()
    {
        return rows(QStringLiteral("SELECT Id_Preco, Fornecedor, Artigo, Preco, RefForn, Obs, Data "
                                   "FROM kvr_Precos_Forn ORDER BY Id_Preco"));
    }

private Q_SLOTS:
    // Qt Test runs this before each data row too. A new database each time is what lets the
    // expected texts count on Id_Preco starting at 1.
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
    }
    void cleanup() { m_shop.reset(); }

    // Each rule against a pair that has no row, one row, or two rows (a plain insert added the
    // second), typed in another case than stored.
    void consultationRules_data()
    {
        QTest::addColumn<Rule>("rule");
        // How many rows the pair has beforehand. With 0 the table still isn't empty: it holds one
        // row for the same Cliente and another Artigo, so a look-up that ignored the article would
        // be caught.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("id"); // the row written, as the rule tells it
        QTest::addColumn<QStringList>("expected");

        // These three texts mirror the rows that consultationRules stores under Antes; change both
        // together. Their lower-case codes set them apart from rows written by the rule, which
        // carry ABC and A1.
        const QString one = QStringLiteral("1|abc|a1|10.5|nota|ze|2026-03-02T09:15:00");
        const QString two = QStringLiteral("2|abc|a1|11|outra|ze|2026-03-02T09:15:00");
        const QString other = QStringLiteral("1|abc|B2|9|nota|ze|2026-03-02T09:15:00");
        QTest::newRow("rewrite of the only row keeps its Id_Preco")
            << Rule::Rewrite << 1 << 1
            << QStringList{QStringLiteral("1|ABC|A1|12.3|nova|ana|2026-03-09T17:40:00")};
        // Only row 1 takes the new values; row 2 must still read 11 and "outra" with its old date.
        QTest::newRow("rewrite takes the oldest of two")
            << Rule::Rewrite << 2 << 1
            << QStringList{QStringLiteral("1|ABC|A1|12.3|nova|ana|2026-03-09T17:40:00"), two};
        // The row for B2 already holds Id_Preco 1, so the added one gets 2.
        QTest::newRow("rewrite adds the first row")
            << Rule::Rewrite << 0 << 2
            << QStringList{other, QStringLiteral("2|ABC|A1|12.3|nova|ana|2026-03-09T17:40:00")};
        // Here an id of 0 stands for "nothing added", since this rule answers with a bool and the
        // test compares it with id != 0.
        QTest::newRow("add-only leaves a found row untouched")
            << Rule::AddIfMissing << 1 << 0 << QStringList{one};
        QTest::newRow("add-only adds the first row")
            << Rule::AddIfMissing << 0 << 2
            << QStringList{other, QStringLiteral("2|ABC|A1|12.3|nova|ana|2026-03-09T17:40:00")};
        QTest::newRow("plain insert adds beside a found row")
            << Rule::Insert << 1 << 2
            << QStringList{one, QStringLiteral("2|ABC|A1|12.3|nova|ana|2026-03-09T17:40:00")};
    }
    void consultationRules()
    {
        QFETCH(Rule, rule);
        QFETCH(int, stored);
        QFETCH(int, id);
        QFETCH(QStringList, expected);
        {
            // The block ends this clock override before the one for Agora begins.
            ClockOverride clock(Antes);
            save([&](PriceRecords &r) {
                if (stored == 0) {
                    r.insertConsultation(consulta(QStringLiteral("abc"), QStringLiteral("B2"), "9",
                                                  QStringLiteral("nota"), QStringLiteral("ze")));
                    // Leaves only the lambda; save still commits the row for B2.
                    return;
                }
                r.insertConsultation(consulta(QStringLiteral("abc"), QStringLiteral("a1"), "10.5",
                                              QStringLiteral("nota"), QStringLiteral("ze")));
                // The second row can only come from a plain insert, because writeConsultation
                // would find the first and rewrite it.
                if (stored == 2)
                    r.insertConsultation(consulta(QStringLiteral("abc"), QStringLiteral("a1"), "11",
                                                  QStringLiteral("outra"), QStringLiteral("ze")));
            });
        }
        ClockOverride clock(Agora);
        // Upper-case codes against rows stored as abc and a1: the rules must match the pair
        // whatever its case, or the rewrite cases would add a row instead.
        const PriceConsultation typed =
            consulta(QStringLiteral("ABC"), QStringLiteral("A1"), "12.3", QStringLiteral("nova"),
                     QStringLiteral("ana"));
        // By default a failed QCOMPARE in here returns from the lambda without throwing, so the
        // save commits and the comparison of the rows below still runs.
        save([&](PriceRecords &r) {
            switch (rule) {
            case Rule::Rewrite:
                // The answer is the Id_Preco of the row written, whether it was found (1) or added
                // (2).
                QCOMPARE(r.writeConsultation(typed), id);
                break;
            case Rule::AddIfMissing:
                QCOMPARE(r.addConsultationIfMissing(typed), id != 0);
                break;
            case Rule::Insert:
                QCOMPARE(r.insertConsultation(typed), id);
                break;
            }
        });
        QCOMPARE(consultations(), expected);
    }

    // The supplier price registration leaves the stored codes, the price entry window writes the
    // codes as given; both keep the row and its Id_Preco.
    void supplierPriceRewrite_data()
    {
        QTest::addColumn<PriceRecords::Codes>("codes");
        QTest::addColumn<QStringList>("expected");
        // Price, RefForn, Obs and Data all change; only f1 and abc stay as first stored.
        QTest::newRow("codes kept")
            << PriceRecords::Codes::Kept
            << QStringList{QStringLiteral("1|f1|abc|7.25|R-2|nova|2026-03-09T17:40:00")};
        QTest::newRow("codes rewritten")
            << PriceRecords::Codes::Rewritten
            << QStringList{QStringLiteral("1|F1|ABC|7.25|R-2|nova|2026-03-09T17:40:00")};
    }
    void supplierPriceRewrite()
    {
        QFETCH(PriceRecords::Codes, codes);
        QFETCH(QStringList, expected);
        {
            ClockOverride clock(Antes);
            // The table is empty, so there are no stored codes to keep and the default for the
            // codes argument will do.
            save([](PriceRecords &r) {
                QCOMPARE(r.writeSupplierPrice(precoFornecedor(QStringLiteral("f1"),
                                                              QStringLiteral("abc"), "8",
                                                              QStringLiteral("R-1"))),
                         1);
            });
        }
        ClockOverride clock(Agora);
        save([&](PriceRecords &r) {
            // Both modes must find the row despite the other case and answer with its Id_Preco, 1.
            QCOMPARE(r.writeSupplierPrice(
                         precoFornecedor(QStringLiteral("F1"), QStringLiteral("ABC"), "7.25",
                                         QStringLiteral("R-2"), QStringLiteral("nova")),
                         codes),
                     1);
        });
        QCOMPARE(supplierPrices(), expected);
    }

    // Plain inserts set every column they are given and leave the others null; deletion takes
    // one row by its Id_Preco.
    void plainInsertsAndDeletion()
    {
        ClockOverride clock(Agora);
        // Declared outside the lambda because the ids are needed again by the later save that
        // deletes these rows.
        qint32 walkIn = 0, withDocument = 0;
        save([&](PriceRecords &r) {
            // No Cliente: the price of somebody known only by the contact details below. The null
            // QString reads back as an empty text, not as null.
            PriceConsultation c =
                consulta(QString(), QStringLiteral("A1"), "5", QString(), QStringLiteral("ana"));
            c.Nif = QStringLiteral("123456789");
            c.Telefone = QStringLiteral("220000000");
            c.Movel = QStringLiteral("910000000");
            c.Matricula = QStringLiteral("34-QX-17");
            c.Quantidade = money("2");
            walkIn = r.insertConsultation(c);
            // The second row differs from the first only in its quantity, which must then read
            // back as null.
            c.Quantidade.reset();
            r.insertConsultation(c);
            r.insertSupplierPrice(precoFornecedor(QStringLiteral("F1"), QStringLiteral("A1"), "3",
                                                  QStringLiteral("R"), QStringLiteral("o")));
            SupplierPrice p = precoFornecedor(QStringLiteral("F1"), QStringLiteral("A1"), "3.5",
                                              QStringLiteral("R"), QStringLiteral("o"));
            // The four document columns are filled from this one value, and stay null together
            // when it is absent, as in the row before.
            p.documento =
                SupplierPrice::Documento{QStringLiteral("FAC"), 15, QStringLiteral("A"), 2026};
            withDocument = r.insertSupplierPrice(p);
        });
        QCOMPARE(rows(QStringLiteral("SELECT Id_Preco, Cliente, Nif, Telefone, Movel, Matricula, "
                                     "Quantidade FROM kvr_Precos_Clientes ORDER BY Id_Preco")),
                 (QStringList{"1||123456789|220000000|910000000|34-QX-17|2",
                              "2||123456789|220000000|910000000|34-QX-17|null"}));
        QCOMPARE(rows(QStringLiteral("SELECT Id_Preco, Preco, TPDOC, NNumDoc, Serie, Ano "
                                     "FROM kvr_Precos_Forn ORDER BY Id_Preco")),
                 (QStringList{"1|3|null|null|null|null", "2|3.5|FAC|15|A|2026"}));
        // The rewrite rules leave the attendance columns of a row they find as they were.
        save([](PriceRecords &r) {
            // Both rows match the empty Cliente with A1, so the older one, row 1, takes the price
            // 6. The record passed in has no Nif or Quantidade, yet the row keeps 123456789 and 2.
            r.writeConsultation(
                consulta(QString(), QStringLiteral("a1"), "6", QString(), QStringLiteral("rui")));
        });
        QCOMPARE(rows(QStringLiteral("SELECT Id_Preco, Preco, Nif, Quantidade FROM "
                                     "kvr_Precos_Clientes ORDER BY Id_Preco")),
                 (QStringList{"1|6|123456789|2", "2|5|123456789|null"}));

        // walkIn is 1 and withDocument is 2, so consultation 2 and supplier price 1 remain. A
        // throw for the absent 999 would roll back the other two deletions as well.
        save([&](PriceRecords &r) {
            r.removeConsultation(walkIn);
            r.removeSupplierPrice(withDocument);
            r.removeSupplierPrice(999); // gone already: nothing to remove
        });
        QCOMPARE(rows(QStringLiteral("SELECT Id_Preco FROM kvr_Precos_Clientes")),
                 QStringList{"2"});
        QCOMPARE(rows(QStringLiteral("SELECT Id_Preco FROM kvr_Precos_Forn")), QStringList{"1"});
    }

    // Outside a transaction nothing is written: a save that forgot to open one must not leave
    // half its lines.
    void everyRuleNeedsATransaction()
    {
        // Used directly rather than through save, which would open the transaction whose absence
        // is being tested.
        PriceRecords r(db());
        const PriceConsultation c = consulta(QStringLiteral("C1"), QStringLiteral("A1"), "1");
        const SupplierPrice p = precoFornecedor(QStringLiteral("F1"), QStringLiteral("A1"), "1");
        // The removals name a row that doesn't exist, which is accepted inside a transaction, so
        // their error here can only come from the missing transaction. A new writing rule belongs
        // in this list.
        const std::function<void()> rules[] = {
            [&] { r.writeConsultation(c); },   [&] { r.addConsultationIfMissing(c); },
            [&] { r.insertConsultation(c); },  [&] { r.removeConsultation(1); },
            [&] { r.writeSupplierPrice(p); },  [&] { r.insertSupplierPrice(p); },
            [&] { r.removeSupplierPrice(1); },
        };
        for (const auto &rule : rules)
            QCOMPARE(errorOf(rule), AppError::Unspecified);
        QVERIFY(consultations().isEmpty());
        QVERIFY(supplierPrices().isEmpty());
    }

    // A value longer than its column fails the second line of a save; the caller's roll-back
    // leaves neither line.
    void aFailedLineLeavesNothingAfterTheRollBack_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("width");
        // Widths are the longest text each column takes: for Cliente, 15 characters pass and 16
        // fail. The first entry spells out std::pair because the type of the whole list is deduced
        // from it.
        for (const auto &[column, width] : {std::pair{"Cliente", 15},
                                            {"Artigo", 15},
                                            {"Obs", 2000},
                                            {"Utilizador", 10},
                                            {"Fornecedor", 15},
                                            {"RefForn", 20}})
            QTest::newRow(column) << QString::fromLatin1(column) << width;
    }
    void aFailedLineLeavesNothingAfterTheRollBack()
    {
        QFETCH(QString, column);
        QFETCH(int, width);
        const QString longest(width, u'x');
        const QString tooLong(width + 1, u'x');
        // Builds one record for each table with the value in the column under test and short codes
        // elsewhere. Artigo and Obs exist in both tables, so they receive it in both records.
        const auto line = [&](const QString &value) {
            const auto v = [&](const char *name, const QString &otherwise) {
                return column == QLatin1String(name) ? value : otherwise;
            };
            return std::pair{consulta(v("Cliente", QStringLiteral("C1")),
                                      v("Artigo", QStringLiteral("A1")), "1", v("Obs", QString()),
                                      v("Utilizador", QString())),
                             precoFornecedor(v("Fornecedor", QStringLiteral("F1")),
                                             v("Artigo", QStringLiteral("A1")), "1",
                                             v("RefForn", QString()), v("Obs", QString()))};
        };
        // The longest value goes first so that there are written rows to undo. For Fornecedor, the
        // first round writes both tables, the second rewrites the consultation for C1 and A1, and
        // only then does writeSupplierPrice fail.
        const auto twoLines = [&](PriceRecords &r) {
            for (const QString &value : {longest, tooLong}) {
                const auto [consulta, preco] = line(value);
                r.writeConsultation(consulta);
                r.writeSupplierPrice(preco);
            }
        };
        QCOMPARE(errorOf([&] { save(twoLines); }), AppError::ValueTooLong);
        QVERIFY(consultations().isEmpty());
        QVERIFY(supplierPrices().isEmpty());
        // The same connection saves again once the failure is rolled back.
        save([&](PriceRecords &r) {
            const auto [consulta, preco] = line(longest);
            r.writeConsultation(consulta);
            r.writeSupplierPrice(preco);
        });
        QCOMPARE(consultations().size(), 1);
        QCOMPARE(supplierPrices().size(), 1);
    }

    // While one desk's save holds a pair, no other desk can take it (whatever the case of the
    // codes) until that save commits; another pair, or the same codes in the other table, stay
    // free. The second desk then rewrites the row the first one added.
    void aSaveHoldsItsPairUntilItCommits()
    {
        if (!TestDatabase::isPostgres())
            QSKIP("SQLite lets one desk write at a time through its immediate transactions");
        // The probe needs a connection of its own: PostgreSQL grants an advisory lock again to the
        // session that already holds it.
        auto other = m_shop->openAnother();
        // Tries the lock without waiting and answers whether it was granted. The roll-back
        // releases it at once, so one probe can't disturb the next or the first desk.
        const auto free = [&](const QString &table, const QString &cliente, const QString &artigo) {
            other->IniciaTransacao();
            const bool got =
                other
                    ->AbreRecordset(QStringLiteral("SELECT pg_try_advisory_xact_lock(?)"),
                                    {SqlDialect::keyLockId(table, {cliente, artigo})})
                    ->value(0)
                    .toBool();
            other->AnulaTransacao();
            return got;
        };
        const QString consultas = QStringLiteral("kvr_Precos_Clientes");
        PriceRecords desk(db());
        // Opened by hand instead of through save, since the probes must run while the transaction
        // is still open.
        db().IniciaTransacao();
        desk.writeConsultation(consulta(QStringLiteral("2"), QStringLiteral("a1"), "1"));
        // Taken as a1 and probed as A1: the lock id must come out the same for both.
        QVERIFY(!free(consultas, QStringLiteral("2"), QStringLiteral("A1")));
        QVERIFY(free(consultas, QStringLiteral("2"), QStringLiteral("A2")));
        QVERIFY(free(QStringLiteral("kvr_Precos_Forn"), QStringLiteral("2"), QStringLiteral("A1")));
        db().ConfirmaTransacao();
        // A transaction-level advisory lock ends with its transaction, so the commit alone frees
        // the pair.
        QVERIFY(free(consultas, QStringLiteral("2"), QStringLiteral("A1")));

        other->IniciaTransacao();
        // Id 1 shows that the second desk found the committed row, although it typed A1 for a1.
        QCOMPARE(PriceRecords(*other).writeConsultation(
                     consulta(QStringLiteral("2"), QStringLiteral("A1"), "2")),
                 1);
        other->ConfirmaTransacao();
        QCOMPARE(consultations().size(), 1);
    }

    void lookupsReadThePairsIndex_data()
    {
        QTest::addColumn<PriceRecords::Table>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("index");
        QTest::newRow("consultations")
            << PriceRecords::Table::Consultations << "kvr_Precos_Clientes"
            << "ix_kvr_precos_clientes_cliente";
        QTest::newRow("supplier prices") << PriceRecords::Table::SupplierPrices << "kvr_Precos_Forn"
                                         << "ix_kvr_precos_forn_fornecedor";
    }
    void lookupsReadThePairsIndex()
    {
        QFETCH(PriceRecords::Table, table);
        QFETCH(QString, name);
        QFETCH(QString, index);
        // One article asked by many: only the pair narrows the look-up down.
        save([&](PriceRecords &r) {
            // The parties run from T0 to T299, all with article A1. An index on the article alone
            // would still leave 300 rows to read, while the pair leaves at most one.
            for (int i = 0; i < 300; ++i) {
                const QString party = QStringLiteral("T%1").arg(i);
                if (table == PriceRecords::Table::Consultations)
                    r.insertConsultation(consulta(party, QStringLiteral("A1"), "1"));
                else
                    r.insertSupplierPrice(precoFornecedor(party, QStringLiteral("A1"), "1"));
            }
        });
        // Refreshes the planner's statistics after the bulk insert, so the plan is chosen for 300
        // rows and not for an empty table.
        db().Executa(QStringLiteral("ANALYZE ") + name);
        // Explains the very statement PriceRecords uses for its look-ups. The party comes before
        // the article in the parameters, and C1 needn't exist, as only the plan matters.
        const QString plan = QueryPlan::of(db(), PriceRecords::lookupStatement(table),
                                           {QStringLiteral("C1"), QStringLiteral("A1")});
        QVERIFY2(QueryPlan::usesIndex(db(), plan, name, index), qPrintable(plan));
    }
};

// Generates main for this test class. The .moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_PriceRecords)
#include "tst_PriceRecords.moc"
