// A statement prepared once and run many times: values typed as Executa binds them, errors with
// their provider numbers, and a failed run that leaves the caller's transaction usable.

#include "TestDatabase.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/PreparedStatement.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"

#include <QtTest>

namespace {

// Runs parameterised SQL through PreparedStatement against a Linhas table rebuilt for each test
// function and data row. init() creates the database and table, the tests write through the
// prepared statement or db(), and read back through AbreRecordset. Refusals are checked by number:
// errorOf() runs a callable and returns the number of the AppError it raises, or 0 when nothing is
// raised, so an expected failure that doesn't happen shows up as a mismatch. Other exception types
// pass through it.
qint32 errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &e) {
        return e.number();
    }
    return 0;
}

// The key is the pair Artigo and Numero, so one article may hold several numbers. Nota's limit of
// 20 is what the "text too long" row exceeds by one character.
TableDef lines()
{
    TableDef t(QStringLiteral("Linhas"));
    t.text(QStringLiteral("Artigo"), 15, true)
        .column(QStringLiteral("Numero"), FieldType::Int32, true)
        .column(QStringLiteral("Quant"), FieldType::Currency)
        .column(QStringLiteral("Data"), FieldType::Date)
        .text(QStringLiteral("Nota"), 20)
        .key({QStringLiteral("Artigo"), QStringLiteral("Numero")});
    return t;
}

} // namespace

class tst_PreparedStatement : public QObject
{
    Q_OBJECT

private:
    // Set only between init() and cleanup(); db() dereferences it without a check. Statements
    // built on db() are locals of the tests, so they are gone before cleanup() destroys the
    // database.
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }
    int count()
    {
        return db().AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM Linhas"))->value(0).toInt();
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        db().criaTabela(lines());
    }
    void cleanup() { m_shop.reset(); }

    void runsManyTimesWithTypedValuesSeveralRowsAtATime()
    {
        // Two rows a run, as bulk loads write them.
        PreparedStatement insert(db(), QStringLiteral("INSERT INTO Linhas (Artigo, Numero, Quant, "
                                                      "Data, Nota) VALUES (?, ?, ?, ?, ?), "
                                                      "(?, ?, ?, ?, ?)"));
        db().IniciaTransacao();
        // Run i writes numbers 2i and 2i+1, so 50 runs fill 0 to 99 with no duplicate key. In the
        // second row QVariant() binds null while QString() binds an empty text.
        for (int i = 0; i < 50; ++i)
            insert.execute({QStringLiteral("Filtro"), 2 * i,
                            QVariant::fromValue(Currency::fromUnits(123456789012345 + i)),
                            QDate(2024, 2, 29).addDays(i), QStringLiteral("Óleo ç"),
                            QStringLiteral("Filtro"), 2 * i + 1, QVariant(), QVariant(),
                            QString()});
        // The count is that of the last run alone, not the 100 of the whole loop.
        QCOMPARE(insert.rowsAffected(), 2);
        db().ConfirmaTransacao();
        QCOMPARE(count(), 100);

        // Row 98 comes from the last run, i = 49: the amount is the base plus 49 units, and 29
        // February 2024 plus 49 days is 18 April. "FILTRO" finds "Filtro" because the column
        // ignores case.
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT Quant, Data, Nota FROM Linhas WHERE Artigo = ? AND Numero = ?"),
            {QStringLiteral("FILTRO"), 98});
        QCOMPARE(rs->value(0).value<Currency>(), Currency::fromUnits(123456789012345 + 49));
        QCOMPARE(rs->value(1).toDate(), QDate(2024, 4, 18));
        QCOMPARE(rs->value(2).toString(), QStringLiteral("Óleo ç"));
        rs = db().AbreRecordset(
            QStringLiteral("SELECT Quant, Data, Nota FROM Linhas WHERE Numero = ?"), {99});
        QVERIFY(!rs->value(0).isValid());
        QVERIFY(!rs->value(1).isValid());
        QVERIFY(rs->value(2).toString().isEmpty());
        QVERIFY(rs->value(2).isValid()); // an empty text, not null
    }

    void countsRowsChangedByEachRun()
    {
        db().Executa(
            QStringLiteral("INSERT INTO Linhas (Artigo, Numero) VALUES ('A', 1), ('A', 2), "
                           "('B', 1)"));
        PreparedStatement update(db(),
                                 QStringLiteral("UPDATE Linhas SET Nota = ? WHERE Artigo = ?"));
        // The lower-case "a" matches both 'A' rows. The next run matches nothing and must give 0,
        // not the 2 left from this one.
        update.execute({QStringLiteral("x"), QStringLiteral("a")});
        QCOMPARE(update.rowsAffected(), 2);
        update.execute({QStringLiteral("y"), QStringLiteral("C")});
        QCOMPARE(update.rowsAffected(), 0);
    }

    void refusedStatementRaisesItsNumber_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<qint32>("number");
        QTest::newRow("missing table") << QStringLiteral("INSERT INTO Nenhuma (a) VALUES (?)")
                                       << qint32(AppError::TableMissing);
        QTest::newRow("missing column") << QStringLiteral("INSERT INTO Linhas (Nada) VALUES (?)")
                                        << qint32(AppError::CommandError);
    }
    void refusedStatementRaisesItsNumber()
    {
        QFETCH(QString, sql);
        QFETCH(qint32, number);
        // Inside a transaction too: the refusal must not spoil it.
        db().IniciaTransacao();
        db().Executa(QStringLiteral("INSERT INTO Linhas (Artigo, Numero) VALUES ('A', 1)"));
        // The constructor alone must raise: nothing is executed, so the refusal comes while the
        // statement is being prepared. The row inserted before it must still commit, which the
        // count of 1 proves.
        QCOMPARE(errorOf([&] { PreparedStatement s(db(), sql); }), number);
        db().ConfirmaTransacao();
        QCOMPARE(count(), 1);
    }

    void failedRunRaisesAndLeavesTransactionUsable_data()
    {
        QTest::addColumn<QVariantList>("bad");
        QTest::addColumn<qint32>("number");
        // Repeats the key ("A", 1) that the test inserts just before the bad run.
        QTest::newRow("duplicate key") << QVariantList{QStringLiteral("A"), 1, QString()}
                                       << qint32(AppError::ConstraintViolation);
        // Number 7 is free, so the length of 21 is the only reason left for a refusal.
        QTest::newRow("text too long") << QVariantList{QStringLiteral("A"), 7, QString(21, u'x')}
                                       << qint32(AppError::ValueTooLong);
    }
    void failedRunRaisesAndLeavesTransactionUsable()
    {
        QFETCH(QVariantList, bad);
        QFETCH(qint32, number);
        PreparedStatement insert(
            db(), QStringLiteral("INSERT INTO Linhas (Artigo, Numero, Nota) VALUES (?, ?, ?)"));
        db().IniciaTransacao();
        insert.execute({QStringLiteral("A"), 1, QString()});
        QCOMPARE(errorOf([&] { insert.execute(bad); }), number);
        // The same statement object runs again after its failure, in the same transaction. Only
        // numbers 1 and 2 are committed, hence the count of 2.
        insert.execute({QStringLiteral("A"), 2, QString()});
        db().ConfirmaTransacao();
        QCOMPARE(count(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_PreparedStatement)
#include "tst_PreparedStatement.moc"
