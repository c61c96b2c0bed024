// The database object and its recordsets on the engine of the run: reading, typing, text that
// ignores case, errors with their provider numbers, transactions and write-back.

#include "TestDatabase.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/RecordsetModel.h"
#include "platform/data/SqlDialect.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"

#include <QtTest>

namespace {

// Exercises AcessoDados and its recordsets on a real database, which init builds and fills anew
// for each test or data row and cleanup drops. The same tests run on SQLite or PostgreSQL, and the
// few that depend on the engine ask TestDatabase which one it opened. Where a test must see what
// was really committed, it looks through a second connection from openAnother. errorOf runs a
// piece of code and returns the number of the AppError it throws, or 0 if it throws nothing, so an
// expected failure is compared like any value; other exceptions pass through.
qint32 errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &e) {
        return e.number();
    }
    return 0;
}

// STDISP and INACTIVO refuse null but default to 0, so an insert may leave them out but may not
// give them null. The 15 characters of CODIGO and its being the key are what the tests of length
// and duplicates rely on.
TableDef articles()
{
    TableDef t(QStringLiteral("Artigos"));
    t.text(QStringLiteral("CODIGO"), 15, true)
        .text(QStringLiteral("NOME"), 80)
        .column(QStringLiteral("STDISP"), FieldType::Currency, true, QStringLiteral("0"))
        .column(QStringLiteral("INACTIVO"), FieldType::Int16, true, QStringLiteral("0"))
        .column(QStringLiteral("DTULTCP"), FieldType::Date)
        .column(QStringLiteral("ALTERADO"), FieldType::DateTime)
        .key({QStringLiteral("CODIGO")});
    return t;
}

// The engine fills Id_Preco, so rows are added without it. The tests of editable recordsets use
// this table to see the new key come back after the write.
TableDef prices()
{
    TableDef t(QStringLiteral("kvr_Precos"));
    t.identity(QStringLiteral("Id_Preco"))
        .text(QStringLiteral("Artigo"), 15)
        .column(QStringLiteral("Preco"), FieldType::Currency);
    return t;
}

} // namespace

class tst_AcessoDados : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and again before each data row, so a row never sees what the one
    // before it wrote.
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        m_shop->db().criaTabela(articles());
        auto &db = m_shop->db();
        // Currency counts in ten-thousandths, so 12345678912 units are 1234567.8912, enough digits
        // to show a loss of precision. The leap day and the 250 milliseconds do the same for the
        // two date types.
        db.Executa(QStringLiteral("INSERT INTO Artigos (CODIGO, NOME, STDISP, DTULTCP, ALTERADO) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {QStringLiteral("ABC-1"), QStringLiteral("Filtro de óleo"),
                    QVariant::fromValue(Currency::fromUnits(12345678912)), QDate(2024, 2, 29),
                    QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10, 250))});
        // An invalid QVariant is bound as null. DTULTCP is left out, so it is null as well, while
        // the whole number 3 must be stored as the amount 3.
        db.Executa(QStringLiteral("INSERT INTO Artigos (CODIGO, NOME, STDISP) VALUES (?, ?, ?)"),
                   {QStringLiteral("abd_2"), QVariant(), 3});
        // Leaves STDISP and INACTIVO out and so depends on their defaults. The three codes differ
        // at the third character, with % and _ among them to test prefix and LIKE searches.
        db.Executa(QStringLiteral("INSERT INTO Artigos (CODIGO, NOME) VALUES (?, ?)"),
                   {QStringLiteral("ab%3"), QStringLiteral("Pastilhas")});
    }
    // QtTest calls this after a failed test too, so the database is dropped before the next one is
    // built.
    void cleanup() { m_shop.reset(); }

    void readsRowsWithExactCountCursorAndTypedValues()
    {
        // The codes sort as ab%3, ABC-1, abd_2, because % comes before the letters and c before d
        // once case is ignored. The checks below walk the rows in that order.
        RecordsetPtr rs = m_shop->db().AbreRecordset(QStringLiteral(
            "SELECT CODIGO, NOME AS \"Descrição\", STDISP, DTULTCP, ALTERADO, INACTIVO "
            "FROM Artigos ORDER BY CODIGO"));
        QCOMPARE(rs->RecordCount(), 3);
        QVERIFY(!rs->Bof());
        QVERIFY(!rs->Eof());
        QCOMPARE(rs->FieldCount(), 6);
        QCOMPARE(rs->Fields(1).Name(),
                 QStringLiteral("Descrição")); // quoted alias keeps its spelling
        // Fields are found by name without regard to case, in value as well as in Fields.
        QCOMPARE(rs->value(QStringLiteral("codigo")).toString(), QStringLiteral("ab%3"));
        rs->MoveNext();
        QCOMPARE(rs->Fields(QStringLiteral("CoDiGo")).Value().toString(), QStringLiteral("ABC-1"));
        // Compared as Currency and not as a double, so that a rounding of the last decimals on the
        // way through the driver would show.
        QCOMPARE(rs->value(QStringLiteral("STDISP")).value<Currency>(),
                 Currency::fromUnits(12345678912));
        QCOMPARE(rs->value(QStringLiteral("DTULTCP")).toDate(), QDate(2024, 2, 29));
        QCOMPARE(rs->value(QStringLiteral("ALTERADO")).toDateTime(),
                 QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10, 250)));
        // The insert did not name this column, so the 0 comes from the default in the table
        // definition.
        QCOMPARE(rs->value(QStringLiteral("INACTIVO")).toInt(), 0);
        rs->MoveNext();
        QVERIFY(!rs->value(QStringLiteral("Descrição")).isValid()); // null
        QVERIFY(rs->Fields(QStringLiteral("DTULTCP")).isNull());
        QCOMPARE(rs->value(QStringLiteral("STDISP")).value<Currency>(), Currency(3));
        rs->MoveNext();
        QVERIFY(rs->Eof());
        // Past the last row there is no value to give, and the read raises 3021 instead of
        // returning an empty value.
        QCOMPARE(errorOf([&] { rs->value(0); }), 3021);
        // An unknown name gives its own number, 3265, even though the cursor stands past the last
        // row, so the name is judged apart from the cursor.
        QCOMPARE(errorOf([&] { rs->Fields(QStringLiteral("NoSuchField")); }), 3265);
        // Going back to the first row works after the end was reached: the rows stay in the
        // recordset and are not used up by reading.
        rs->MoveFirst();
        QCOMPARE(rs->value(0).toString(), QStringLiteral("ab%3"));

        RecordsetPtr empty = m_shop->db().AbreRecordset(
            QStringLiteral("SELECT CODIGO FROM Artigos WHERE CODIGO = ?"),
            {QStringLiteral("none")});
        QCOMPARE(empty->RecordCount(), 0);
        // With no rows both ends are true at once, which is how a caller can tell an empty result
        // from a cursor at one end.
        QVERIFY(empty->Bof() && empty->Eof());
    }

    void textComparesWithoutRegardToCase()
    {
        auto &db = m_shop->db();
        QCOMPARE(db.AbreRecordset(QStringLiteral("SELECT CODIGO FROM Artigos WHERE CODIGO = ?"),
                                  {QStringLiteral("abc-1")})
                     ->RecordCount(),
                 1);
        // Both spellings name one stored code, so the list of two values must still find just one
        // row.
        QCOMPARE(db.AbreRecordset(QStringLiteral("SELECT DISTINCT CODIGO FROM Artigos WHERE CODIGO "
                                                 "IN (?, ?)"),
                                  {QStringLiteral("ABD_2"), QStringLiteral("abd_2")})
                     ->RecordCount(),
                 1);
        RecordsetPtr ordered =
            db.AbreRecordset(QStringLiteral("SELECT CODIGO FROM Artigos ORDER BY CODIGO DESC"));
        QCOMPARE(ordered->value(0).toString(),
                 QStringLiteral("abd_2")); // 'd' > 'c' whatever the case
        // Trailing blanks count.
        QCOMPARE(db.AbreRecordset(QStringLiteral("SELECT CODIGO FROM Artigos WHERE CODIGO = ?"),
                                  {QStringLiteral("ABC-1 ")})
                     ->RecordCount(),
                 0);
    }

    // The expected lists are in the order of the codes and use the spelling stored in the table,
    // not the one searched for.
    void beginsWithRangeHandlesWildcardsAndCase_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("letters any case") << "AB" << QStringList{"ab%3", "ABC-1", "abd_2"};
        // In a LIKE pattern the percent sign would match any text and let in all three codes. A
        // range of values has no wildcards, so only the code that contains the sign fits.
        QTest::newRow("percent is literal") << "ab%" << QStringList{"ab%3"};
        QTest::newRow("underscore is literal") << "ABD_" << QStringList{"abd_2"};
        QTest::newRow("dash") << "abc-" << QStringList{"ABC-1"};
        QTest::newRow("nothing") << "x" << QStringList{};
    }
    void beginsWithRangeHandlesWildcardsAndCase()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, expected);
        // A prefix becomes a half-open range, lower bound included and upper bound excluded.
        // Unlike a pattern, it can be answered by plain comparisons on the indexed column.
        const auto [lower, upper] = SqlDialect::prefixRange(prefix);
        RecordsetPtr rs = m_shop->db().AbreRecordset(
            QStringLiteral(
                "SELECT CODIGO FROM Artigos WHERE CODIGO >= ? AND CODIGO < ? ORDER BY CODIGO"),
            {lower, upper});
        QStringList got;
        // For the prefix x the result is empty, so MoveFirst must accept a recordset without rows
        // and leave it at the end.
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            got << rs->value(0).toString();
        QCOMPARE(got, expected);
    }

    void prefixRangeSkipsFoldedCapitals()
    {
        // '@' sorts just below the capitals, which never occur in folded text.
        m_shop->db().Executa(QStringLiteral("INSERT INTO Artigos (CODIGO) VALUES (?), (?)"),
                             {QStringLiteral("x@1"), QStringLiteral("x[1")});
        const auto [lower, upper] = SqlDialect::prefixRange(QStringLiteral("X@"));
        QCOMPARE(lower, QStringLiteral("x@"));
        // The character after @ is A, but folded text has no capitals, so the bound jumps over A
        // to Z and lands on [, the one after Z. A bound with a capital would be folded to a small
        // letter and let in codes that do not belong.
        QCOMPARE(upper, QStringLiteral("x["));
        RecordsetPtr rs = m_shop->db().AbreRecordset(
            QStringLiteral("SELECT CODIGO FROM Artigos WHERE CODIGO >= ? AND CODIGO < ?"),
            {lower, upper});
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->value(0).toString(), QStringLiteral("x@1"));
    }

    void likeEscapesWildcards()
    {
        // The pattern becomes %\%%, any text, a real percent sign, any text, which only ab%3 fits.
        // Unescaped it would be %%% and match all three rows. The doubled backslash in the source
        // is a single one in the SQL.
        RecordsetPtr rs = m_shop->db().AbreRecordset(
            QStringLiteral("SELECT CODIGO FROM Artigos WHERE CODIGO LIKE ? ESCAPE '\\'"),
            {QStringLiteral("%") + SqlDialect::escapeLike(QStringLiteral("%")) +
             QStringLiteral("%")});
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->value(0).toString(), QStringLiteral("ab%3"));
    }

    // Each row is a statement that must fail and the number it must raise. The numbers are the
    // same for both engines, so callers need not know which engine they are talking to.
    void errorsCarryProviderNumbers_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<qint32>("number");
        QTest::newRow("missing table")
            << "SELECT x FROM NoSuchTable" << QVariantList{} << AppError::TableMissing;
        QTest::newRow("missing column")
            << "SELECT NoSuchColumn FROM Artigos" << QVariantList{} << AppError::CommandError;
        QTest::newRow("syntax") << "SELEC CODIGO FROM Artigos" << QVariantList{}
                                << AppError::CommandError;
        // Sixteen characters for a column of 15. SQLite does not enforce a declared length by
        // itself, so the limit has to hold there by other means.
        QTest::newRow("too long") << "INSERT INTO Artigos (CODIGO) VALUES (?)"
                                  << QVariantList{QStringLiteral("1234567890123456")}
                                  << AppError::ValueTooLong;
        // The stored code is ABC-1, so a key that differs only in letter case must count as the
        // same key.
        QTest::newRow("duplicate key, other case")
            << "INSERT INTO Artigos (CODIGO) VALUES (?)" << QVariantList{QStringLiteral("abc-1")}
            << AppError::ConstraintViolation;
        // Giving null explicitly does not bring in the default of 0, so the not-null rule is what
        // answers.
        QTest::newRow("not null") << "INSERT INTO Artigos (CODIGO, STDISP) VALUES (?, ?)"
                                  << QVariantList{QStringLiteral("N1"), QVariant()}
                                  << AppError::ConstraintViolation;
    }
    void errorsCarryProviderNumbers()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(qint32, number);
        try {
            // Executa also runs the SELECT rows: what is wanted is the error, not the rows.
            m_shop->db().Executa(sql, params);
            QFAIL("no error raised");
        } catch (const AppError &e) {
            QCOMPARE(e.number(), number);
            QVERIFY2(!e.description().isEmpty(), "the engine's description is kept");
        }
        // The connection stays usable.
        QCOMPARE(
            m_shop->db().AbreRecordset(QStringLiteral("SELECT CODIGO FROM Artigos"))->RecordCount(),
            3);
    }

    void exactLengthFitsAndTextIsKeptAsGiven()
    {
        // The code has 14 characters but takes 18 bytes in UTF-8, so the limit of 15 has to count
        // characters and not bytes.
        m_shop->db().Executa(QStringLiteral("INSERT INTO Artigos (CODIGO, NOME) VALUES (?, ?)"),
                             {QStringLiteral("çãõ-é12345678 "), QStringLiteral("  Ç  ")});
        // The name is searched with its blanks on both sides and the code must come back with its
        // final blank: neither storing nor comparing may trim text.
        RecordsetPtr rs = m_shop->db().AbreRecordset(
            QStringLiteral("SELECT CODIGO, NOME FROM Artigos WHERE NOME = ?"),
            {QStringLiteral("  Ç  ")});
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->value(0).toString(), QStringLiteral("çãõ-é12345678 "));
    }

    void repeatedFieldNameFindsTheFirst()
    {
        // The table is joined with itself, so two result columns are called CODIGO. By name the
        // first one answers; the second can be reached only by its position.
        RecordsetPtr rs = m_shop->db().AbreRecordset(
            QStringLiteral(
                "SELECT a.CODIGO, b.CODIGO FROM Artigos a JOIN Artigos b ON b.CODIGO <> a.CODIGO "
                "WHERE a.CODIGO = ? AND b.CODIGO = ?"),
            {QStringLiteral("ABC-1"), QStringLiteral("abd_2")});
        QCOMPARE(rs->value(QStringLiteral("codigo")).toString(), QStringLiteral("ABC-1"));
    }

    void textIsNeverNullButAnEmptyValueIs()
    {
        auto &db = m_shop->db();
        // A null QString is still text and is stored as an empty string, while the invalid
        // QVariant used for E2 is stored as null. Code that clears a field must choose between
        // them.
        db.Executa(QStringLiteral("INSERT INTO Artigos (CODIGO, NOME) VALUES (?, ?)"),
                   {QStringLiteral("E1"), QString()});
        db.Executa(QStringLiteral("INSERT INTO Artigos (CODIGO, NOME) VALUES (?, ?)"),
                   {QStringLiteral("E2"), QVariant()});
        RecordsetPtr rs = db.AbreRecordset(
            QStringLiteral("SELECT NOME FROM Artigos WHERE CODIGO IN (?, ?) ORDER BY CODIGO"),
            {QStringLiteral("E1"), QStringLiteral("E2")});
        // The empty text comes back as a valid QVariant holding an empty string, and the null as
        // an invalid one, so isValid tells them apart.
        QCOMPARE(rs->value(0), QVariant(QString()));
        QVERIFY(rs->value(0).isValid());
        rs->MoveNext();
        QVERIFY(!rs->value(0).isValid());
    }

    void transactionsCommitAndRollBack()
    {
        auto &db = m_shop->db();
        db.IniciaTransacao();
        db.Executa(QStringLiteral("DELETE FROM Artigos"));
        db.AnulaTransacao();
        QCOMPARE(db.AbreRecordset(QStringLiteral("SELECT CODIGO FROM Artigos"))->RecordCount(), 3);

        db.IniciaTransacao();
        // A second start is refused, but the open transaction is not disturbed: the delete and the
        // commit that follow belong to it.
        QCOMPARE(errorOf([&] { db.IniciaTransacao(); }), AppError::Unspecified);
        db.Executa(QStringLiteral("DELETE FROM Artigos WHERE CODIGO = ?"),
                   {QStringLiteral("abc-1")});
        db.ConfirmaTransacao();
        // A second connection sees only what was committed, so 2 rows of 3 show that the delete
        // reached the database and not just this connection.
        auto other = m_shop->openAnother();
        QCOMPARE(other->AbreRecordset(QStringLiteral("SELECT CODIGO FROM Artigos"))->RecordCount(),
                 2);
        // The commit above ended the transaction, so a second commit has nothing to end and raises
        // an error.
        QCOMPARE(errorOf([&] { db.ConfirmaTransacao(); }), AppError::Unspecified);
    }

    void failedStatementLeavesTransactionUsable()
    {
        auto &db = m_shop->db();
        // Started without an argument, which picks the mode where a failed statement undoes only
        // itself.
        db.IniciaTransacao();
        db.Executa(QStringLiteral("INSERT INTO Artigos (CODIGO) VALUES (?)"),
                   {QStringLiteral("T1")});
        // t1 is the same key as T1, so the insert fails. PostgreSQL by itself refuses further
        // statements in a transaction after an error, so going on below requires each failure to
        // be kept apart from the work before it.
        QCOMPARE(errorOf([&] {
                     db.Executa(QStringLiteral("INSERT INTO Artigos (CODIGO) VALUES (?)"),
                                {QStringLiteral("t1")});
                 }),
                 AppError::ConstraintViolation);
        QCOMPARE(errorOf([&] { db.AbreRecordset(QStringLiteral("SELECT x FROM NoSuchTable")); }),
                 AppError::TableMissing);
        db.Executa(QStringLiteral("INSERT INTO Artigos (CODIGO) VALUES (?)"),
                   {QStringLiteral("T2")});
        db.ConfirmaTransacao();
        // Both codes must be there: the one written before the two failures and the one written
        // after them.
        QCOMPARE(
            db.AbreRecordset(QStringLiteral("SELECT CODIGO FROM Artigos WHERE CODIGO IN (?, ?)"),
                             {QStringLiteral("T1"), QStringLiteral("T2")})
                ->RecordCount(),
            2);
    }

    // A write undone on any error: once a statement failed, nothing more runs and nothing is
    // committed, on either engine (the embedded one would otherwise commit what came before);
    // the connection and its kept statements serve again once the transaction is rolled back.
    void allOrNothingTransactionKeepsNothingAfterAFailure_data()
    {
        // The two rows end the failed transaction in different ways, by a commit that is refused
        // or by a rollback, and must leave the same state.
        QTest::addColumn<bool>("endByCommit");
        QTest::newRow("commit refused") << true;
        QTest::newRow("rolled back") << false;
    }
    void allOrNothingTransactionKeepsNothingAfterAFailure()
    {
        QFETCH(bool, endByCommit);
        auto &db = m_shop->db();
        const QString insert = QStringLiteral("INSERT INTO Artigos (CODIGO) VALUES (?)");
        const QString count =
            QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE CODIGO IN (?, ?, ?)");
        db.IniciaTransacao(AcessoDados::TransactionFailure::UndoAll);
        db.Executa(insert, {QStringLiteral("T1")});
        // The first failure keeps its own number. From then on both writes and reads raise
        // Unspecified, whether or not they would have worked by themselves.
        QCOMPARE(errorOf([&] { db.Executa(insert, {QStringLiteral("t1")}); }),
                 AppError::ConstraintViolation);
        QCOMPARE(errorOf([&] { db.Executa(insert, {QStringLiteral("T2")}); }),
                 AppError::Unspecified);
        QCOMPARE(errorOf([&] { db.AbreRecordset(QStringLiteral("SELECT CODIGO FROM Artigos")); }),
                 AppError::Unspecified);
        // The failure does not end the transaction: it stays open and has to be ended by the
        // caller.
        QVERIFY(db.emTransacao());
        // A refused commit raises an error and also ends the transaction, so the caller need not
        // roll back after it.
        if (endByCommit)
            QVERIFY(errorOf([&] { db.ConfirmaTransacao(); }) != 0);
        else
            db.AnulaTransacao();
        QVERIFY(!db.emTransacao());
        const QVariantList codes{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")};
        // Counted from another connection, so T1, which was written before the failure, is known
        // not to have been committed.
        QCOMPARE(m_shop->openAnother()->AbreRecordset(count, codes)->value(0).toInt(), 0);

        // Uses the same insert text again, so a statement kept from the failed transaction must
        // work in a new one. Of the three codes only T3 is then present, which gives a count of 1.
        db.IniciaTransacao(AcessoDados::TransactionFailure::UndoAll);
        db.Executa(insert, {QStringLiteral("T3")});
        db.ConfirmaTransacao();
        QCOMPARE(db.AbreRecordset(count, codes)->value(0).toInt(), 1);
    }

    // A key lock holds until the transaction ends, whatever failed statement came between; it
    // needs a transaction; its number ignores case and keeps the codes apart.
    void keyLockHoldsUntilTheTransactionEnds()
    {
        auto &db = m_shop->db();
        const QString name = QStringLiteral("kvr_Precos_Clientes");
        // No transaction is open yet, so there is nothing whose end could release the lock, and
        // the call is refused.
        QCOMPARE(errorOf([&] {
                     db.lockKey(name, {QStringLiteral("2"), QStringLiteral("A1")});
                 }),
                 AppError::Unspecified);
        QCOMPARE(SqlDialect::keyLockId(name, {QStringLiteral("2"), QStringLiteral("a1")}),
                 SqlDialect::keyLockId(name, {QStringLiteral("2"), QStringLiteral("A1")}));
        // Joined without a mark between them, both lists would read 2A1. The numbers must differ,
        // or two unrelated keys would block each other.
        QVERIFY(SqlDialect::keyLockId(name, {QStringLiteral("2"), QStringLiteral("A1")}) !=
                SqlDialect::keyLockId(name, {QStringLiteral("2A"), QStringLiteral("1")}));

        db.IniciaTransacao();
        db.lockKey(name, {QStringLiteral("2"), QStringLiteral("A1")});
        // The failed read is there to show that undoing a failed statement does not release the
        // lock taken before it.
        QCOMPARE(errorOf([&] { db.AbreRecordset(QStringLiteral("SELECT x FROM NoSuchTable")); }),
                 AppError::TableMissing);
        if (m_shop->isPostgres()) {
            auto other = m_shop->openAnother();
            // Tries the lock without waiting, from a second connection, and returns whether it was
            // free. Its own transaction is rolled back each time, so a lock that it does get is
            // released again and does not disturb the next attempt.
            const auto tryLock = [&](const QString &artigo) {
                other->IniciaTransacao();
                const bool got =
                    other
                        ->AbreRecordset(
                            QStringLiteral("SELECT pg_try_advisory_xact_lock(?)"),
                            {SqlDialect::keyLockId(name, {QStringLiteral("2"), artigo})})
                        ->Fields(0)
                        .Value()
                        .toBool();
                other->AnulaTransacao();
                return got;
            };
            // The lock was taken for A1 and is tried for a1, so both connections must reach the
            // same number whatever the letter case. A2 is another key and stays free.
            QVERIFY(!tryLock(QStringLiteral("a1")));
            QVERIFY(tryLock(QStringLiteral("A2")));
            db.ConfirmaTransacao();
            // The same attempt that failed before now succeeds, because the commit released the
            // lock.
            QVERIFY(tryLock(QStringLiteral("a1")));
        } else {
            // The attempts above use a PostgreSQL function, so on SQLite the test checks only that
            // the lock call is accepted and the transaction can be committed.
            db.ConfirmaTransacao();
        }
    }

    // An insert-if-absent adds a new key, passes over a key already there in any letter case
    // (inside a transaction too, which goes on), and still raises every other failure.
    void insertIfAbsentPassesOverAKeyAlreadyThere()
    {
        auto &db = m_shop->db();
        // Builds one INSERT text with a placeholder for each column, so the values are given in
        // the order of the column list.
        const QString insere =
            SqlDialect::insertIfAbsent(QStringLiteral("Artigos"), {"CODIGO", "NOME"});
        const auto nome = [&](const QString &codigo) {
            return db
                .AbreRecordset(QStringLiteral("SELECT NOME FROM Artigos WHERE CODIGO = ?"),
                               {codigo})
                ->value(0);
        };
        db.Executa(insere, {QStringLiteral("NOVO-1"), QStringLiteral("Vela")});
        // The count of affected rows is how a caller learns whether the row was added: 1 for a new
        // key, 0 for one already there.
        QCOMPARE(db.linhasAfectadas(), 1);
        QCOMPARE(nome(QStringLiteral("NOVO-1")).toString(), QStringLiteral("Vela"));

        db.IniciaTransacao();
        db.Executa(insere, {QStringLiteral("abc-1"), QStringLiteral("Outro")});
        QCOMPARE(db.linhasAfectadas(), 0);
        // The key is new but has 16 characters. Passing over existing keys must not turn into
        // passing over other errors.
        QCOMPARE(errorOf([&] {
                     db.Executa(insere, {QString(16, u'X'), QString()});
                 }),
                 AppError::ValueTooLong);
        // The null in STDISP breaks a constraint too, but not that of the key, so it is raised and
        // not passed over.
        QCOMPARE(errorOf([&] {
                     db.Executa(SqlDialect::insertIfAbsent(QStringLiteral("Artigos"),
                                                           {"CODIGO", "STDISP"}),
                                {QStringLiteral("NOVO-2"), QVariant()});
                 }),
                 AppError::ConstraintViolation);
        // Works in the same transaction after two raised errors, so neither of them ended it.
        db.Executa(insere, {QStringLiteral("NOVO-3"), QString()});
        QCOMPARE(db.linhasAfectadas(), 1);
        db.ConfirmaTransacao();
        QCOMPARE(nome(QStringLiteral("ABC-1")).toString(), QStringLiteral("Filtro de óleo"));
        // Three rows from init plus NOVO-1 and NOVO-3. The code abc-1 added none and left the
        // stored name as it was.
        QCOMPARE(db.AbreRecordset(QStringLiteral("SELECT CODIGO FROM Artigos"))->RecordCount(), 5);
    }

    // Statements with parameters are prepared once and kept: each run sees its own values and
    // the current rows, a failure or a change of the table does not leave a stale statement.
    void keptStatementsSeeTheirValuesTheRowsAndTheSchema()
    {
        auto &db = m_shop->db();
        const QString nome = QStringLiteral("SELECT NOME FROM Artigos WHERE CODIGO = ?");
        // The same text runs three times with different values. The last run finds nothing, so
        // rows or values kept from the run before would show.
        QCOMPARE(db.AbreRecordset(nome, {QStringLiteral("abc-1")})->value(0).toString(),
                 QStringLiteral("Filtro de óleo"));
        QCOMPARE(db.AbreRecordset(nome, {QStringLiteral("ab%3")})->value(0).toString(),
                 QStringLiteral("Pastilhas"));
        QCOMPARE(db.AbreRecordset(nome, {QStringLiteral("nada")})->RecordCount(), 0);

        // Rows changed by another desk, read by the kept statement.
        auto other = m_shop->openAnother();
        // Runs outside a transaction, so the change is committed at once and the first connection
        // must see it on its next read.
        other->Executa(QStringLiteral("UPDATE Artigos SET NOME = ? WHERE CODIGO = ?"),
                       {QStringLiteral("Filtro de ar"), QStringLiteral("ABC-1")});
        QCOMPARE(db.AbreRecordset(nome, {QStringLiteral("abc-1")})->value(0).toString(),
                 QStringLiteral("Filtro de ar"));

        // Inside a transaction, after a failure, after a rollback and after a commit.
        const QString insere = QStringLiteral("INSERT INTO Artigos (CODIGO, NOME) VALUES (?, ?)");
        db.IniciaTransacao();
        db.Executa(insere, {QStringLiteral("T1"), QStringLiteral("Um")});
        // The insert fails between two good runs of the same text, so a kept statement must be
        // ready for use again after an error.
        QCOMPARE(errorOf([&] {
                     db.Executa(insere, {QStringLiteral("t1"), QStringLiteral("X")});
                 }),
                 AppError::ConstraintViolation);
        db.Executa(insere, {QStringLiteral("T2"), QStringLiteral("Dois")});
        QCOMPARE(db.AbreRecordset(nome, {QStringLiteral("T2")})->value(0).toString(),
                 QStringLiteral("Dois"));
        db.AnulaTransacao();
        // The rollback removed T2, and the statement that had just found it must now find nothing.
        QCOMPARE(db.AbreRecordset(nome, {QStringLiteral("T2")})->RecordCount(), 0);
        db.IniciaTransacao();
        db.Executa(insere, {QStringLiteral("T3"), QStringLiteral("Três")});
        db.ConfirmaTransacao();
        QCOMPARE(other->AbreRecordset(nome, {QStringLiteral("t3")})->value(0).toString(),
                 QStringLiteral("Três"));

        // A kept statement never holds the table: another desk writes at once.
        QCOMPARE(db.AbreRecordset(nome, {QStringLiteral("T3")})->RecordCount(), 1);
        other->IniciaTransacao();
        other->Executa(QStringLiteral("DELETE FROM Artigos WHERE CODIGO = ?"),
                       {QStringLiteral("T3")});
        other->ConfirmaTransacao();

        // A column added: the same text reads the table as it now is.
        const QString tudo = QStringLiteral("SELECT * FROM Artigos WHERE CODIGO = ?");
        // The column count is taken before the change, so the test does not depend on how many
        // columns the table starts with.
        const int antes = db.AbreRecordset(tudo, {QStringLiteral("abc-1")})->FieldCount();
        db.acrescentaColuna(QStringLiteral("Artigos"),
                            ColumnDef{QStringLiteral("NOTA"), FieldType::Text, 20});
        RecordsetPtr depois = db.AbreRecordset(tudo, {QStringLiteral("abc-1")});
        // SELECT * was prepared when the table had one column less. A statement that kept its old
        // column list would give the old count.
        QCOMPARE(depois->FieldCount(), antes + 1);
        QVERIFY(depois->fieldIndex(QStringLiteral("NOTA")) >= 0);
    }

    void commitThatFailsRaisesAndLeavesNothing()
    {
        auto &db = m_shop->db();
        // A check the engine makes only at commit time.
        if (m_shop->engine() == AcessoDados::Engine::SQLite) {
            // SQLite does not enforce foreign keys unless this is set on the connection, and
            // setting it inside a transaction has no effect, so it comes before the transaction
            // starts.
            db.Executa(QStringLiteral("PRAGMA foreign_keys = ON"));
            db.Executa(QStringLiteral("CREATE TABLE Pai (Id INTEGER PRIMARY KEY)"));
            db.Executa(QStringLiteral("CREATE TABLE Filho (PaiId INTEGER REFERENCES Pai (Id) "
                                      "DEFERRABLE INITIALLY DEFERRED)"));
        } else {
            db.Executa(QStringLiteral("CREATE TABLE Pai (Id INTEGER PRIMARY KEY)"));
            db.Executa(QStringLiteral("CREATE TABLE Filho (PaiId INTEGER REFERENCES Pai (Id) "
                                      "DEFERRABLE INITIALLY DEFERRED)"));
        }
        db.IniciaTransacao();
        // Pai is empty, so 7 refers to no row. The insert itself passes, because the check is
        // deferred until the commit.
        db.Executa(QStringLiteral("INSERT INTO Filho (PaiId) VALUES (?)"), {7});
        QCOMPARE(errorOf([&] { db.ConfirmaTransacao(); }), AppError::ConstraintViolation);
        // SQLite leaves a transaction open when a deferred check makes the commit fail, so it has
        // to be rolled back before the error reaches the caller.
        QVERIFY(!db.emTransacao());
        QCOMPARE(db.AbreRecordset(QStringLiteral("SELECT PaiId FROM Filho"))->RecordCount(), 0);
        db.IniciaTransacao(); // a new transaction can start
        db.AnulaTransacao();
    }

    void updatableRecordsetInsertsWithGeneratedKeyAndUpdatesByKey()
    {
        auto &db = m_shop->db();
        db.criaTabela(prices());
        // No row has the key -1, so the recordset opens empty but still knows the fields and their
        // sizes, which is all that adding rows needs.
        RecordsetPtr rs = db.AbreRecordsetEditavel(
            QStringLiteral("SELECT * FROM kvr_Precos WHERE Id_Preco = ?"), {-1});
        QCOMPARE(rs->RecordCount(), 0);
        QCOMPARE(rs->Fields(QStringLiteral("Artigo")).DefinedSize(), 15);
        rs->AddNew();
        rs->setValue(QStringLiteral("Artigo"), QStringLiteral("ABC-1"));
        // A double is accepted for an amount and converted when it is set.
        rs->setValue(QStringLiteral("Preco"), 12.5);
        rs->Update();
        // After Update the cursor is on the new row, and that row already holds the key made by
        // the engine, with no second query by the caller.
        const int id = rs->value(QStringLiteral("Id_Preco")).toInt();
        QVERIFY(id > 0);
        // The same recordset takes a second row. Preco is not set this time and the row is still
        // written, as the column allows null.
        rs->AddNew();
        rs->setValue(QStringLiteral("Artigo"), QStringLiteral("XYZ"));
        rs->Update();
        QVERIFY(rs->value(QStringLiteral("Id_Preco")).toInt() > id);

        RecordsetPtr edit = db.AbreRecordsetEditavel(
            QStringLiteral("SELECT * FROM kvr_Precos WHERE Id_Preco = ?"), {id});
        QCOMPARE(edit->RecordCount(), 1);
        // 99995 units are 9.9995, which uses all four decimals. Artigo is not touched and must
        // keep its value through the update.
        edit->setValue(QStringLiteral("Preco"), QVariant::fromValue(Currency::fromUnits(99995)));
        edit->Update();
        RecordsetPtr check = db.AbreRecordset(
            QStringLiteral("SELECT Preco, Artigo FROM kvr_Precos WHERE Id_Preco = ?"), {id});
        QCOMPARE(check->value(0).value<Currency>(), Currency::fromUnits(99995));
        QCOMPARE(check->value(1).toString(), QStringLiteral("ABC-1"));

        // Too long for the column: refused before anything is written.
        QCOMPARE(errorOf([&] { edit->setValue(QStringLiteral("Artigo"), QString(16, u'x')); }),
                 AppError::ValueTooLong);
        // A type the field cannot hold.
        QCOMPARE(errorOf([&] { edit->setValue(QStringLiteral("Preco"), QStringLiteral("abc")); }),
                 AppError::TypeMismatch);

        // The row went away under the recordset: the update says so.
        db.Executa(QStringLiteral("DELETE FROM kvr_Precos WHERE Id_Preco = ?"), {id});
        edit->setValue(QStringLiteral("Preco"), 1);
        // The update finds no row with that key and raises an error instead of passing in silence.
        // The constant does not fit a positive qint32, so it is converted to the signed type that
        // errorOf returns.
        QCOMPARE(errorOf([&] { edit->Update(); }), qint32(0x80040E38));
    }

    void updatableRecordsetOnTableWithoutKeyMatchesAllValues()
    {
        auto &db = m_shop->db();
        TableDef t(QStringLiteral("SemChave"));
        // No key is declared, so an update can find its row only by the values that were read.
        t.text(QStringLiteral("A"), 5).column(QStringLiteral("B"), FieldType::Int32);
        db.criaTabela(t);
        db.Executa(QStringLiteral("INSERT INTO SemChave (A, B) VALUES (?, ?), (?, ?)"),
                   {QStringLiteral("x"), 1, QStringLiteral("y"), QVariant()});
        // Finds y although Y is asked for. This is the row whose B is null.
        RecordsetPtr rs = db.AbreRecordsetEditavel(
            QStringLiteral("SELECT A, B FROM SemChave WHERE A = ?"), {QStringLiteral("Y")});
        rs->setValue(QStringLiteral("B"), 7);
        // The old value of B is null, and in SQL a comparison with null is never true. The row is
        // found only if the condition tests for null instead of comparing with it.
        rs->Update();
        RecordsetPtr check =
            db.AbreRecordset(QStringLiteral("SELECT A, B FROM SemChave ORDER BY A"));
        // The row x keeps its 1, so the update reached only the row whose values matched.
        QCOMPARE(check->value(1).toInt(), 1);
        check->MoveNext();
        QCOMPARE(check->value(1).toInt(), 7);
    }

    void cloneSharesRowsWithItsOwnCursor()
    {
        RecordsetPtr rs = m_shop->db().AbreRecordset(
            QStringLiteral("SELECT CODIGO FROM Artigos ORDER BY CODIGO"));
        rs->MoveNext();
        // The clone starts on the first row although the original stands on the second, and moving
        // one does not move the other.
        RecordsetPtr clone = rs->Clone();
        QCOMPARE(clone->value(0).toString(), QStringLiteral("ab%3")); // on the first row
        QCOMPARE(rs->value(0).toString(), QStringLiteral("ABC-1"));
        clone->AddNew(); // a line keyed in through one is seen by the other
        clone->setValue(0, QStringLiteral("NOVA"));
        clone->Update();
        QCOMPARE(rs->RecordCount(), 4);
        // Closing the original ends only that recordset. The shared rows, with the one added
        // through the clone, live on for as long as the clone uses them.
        rs->Close();
        QVERIFY(!rs->isOpen());
        QCOMPARE(clone->RecordCount(), 4);
    }

    void inMemoryRecordsetBuiltFieldByField()
    {
        // Each field is given as name, type and size. The size limits text, here to 15 characters,
        // and is 0 for the other types.
        RecordsetPtr rs =
            Recordset::createInMemory({{QStringLiteral("Artigo"), FieldType::Text, 15},
                                       {QStringLiteral("Preço"), FieldType::Currency, 0},
                                       {QStringLiteral("Data"), FieldType::Date, 0},
                                       {QStringLiteral("CB"), FieldType::Bool, 0}});
        QVERIFY(rs->Bof() && rs->Eof());
        rs->AddNew();
        rs->setValue(QStringLiteral("artigo"), QStringLiteral("A1"));
        // Text is read as a number with a point as the decimal mark, so 1.5 becomes 15000 units.
        // The field is found although its accented name is written in capitals.
        rs->setValue(QStringLiteral("PREÇO"), QStringLiteral("1.5"));
        // A date field keeps only the day, so the time 10:00 is dropped.
        rs->setValue(QStringLiteral("Data"), QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
        // Any number other than zero counts as true, so -1 reads back as true.
        rs->setValue(QStringLiteral("CB"), -1);
        rs->Update();
        rs->MoveFirst();
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->value(1).value<Currency>(), Currency::fromUnits(15000));
        QCOMPARE(rs->value(2).toDate(), QDate(2024, 5, 6));
        QCOMPARE(rs->value(3).toBool(), true);
        QCOMPARE(errorOf([&] { rs->setValue(0, QString(16, u'a')); }), AppError::ValueTooLong);

        RecordsetModel model;
        model.setRecordset(rs);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Preço"));
        // Text that is no number makes setData return false, as Qt's views expect, instead of
        // letting an exception out. The old value stays.
        QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("não é número")));
        QCOMPARE(rs->value(1).value<Currency>(), Currency::fromUnits(15000));
        // Inserts after the one existing row, so the new row has index 1. It shows up in the
        // recordset too, because the model works on the rows of the recordset and not on a copy.
        QVERIFY(model.insertRows(1, 1));
        QVERIFY(model.setData(model.index(1, 0), QStringLiteral("A2")));
        QCOMPARE(rs->RecordCount(), 2);
        // Removes A1, so that A2 becomes the first row of the recordset.
        QVERIFY(model.removeRows(0, 1));
        rs->MoveFirst();
        QCOMPARE(rs->value(0).toString(), QStringLiteral("A2"));
    }

    void catalogueDescribesColumns()
    {
        auto &db = m_shop->db();
        db.criaTabela(prices());
        // Table names are found without regard to case, here and in colunas below.
        QVERIFY(db.existeTabela(QStringLiteral("ARTIGOS")));
        QVERIFY(!db.existeTabela(QStringLiteral("Nada")));
        const QVector<ColumnInfo> cols = db.colunas(QStringLiteral("artigos"));
        QCOMPARE(cols.size(), 6);
        // Compared in capitals because engines differ in the case they report: PostgreSQL turns
        // unquoted names into small letters.
        QCOMPARE(cols[0].name.toUpper(), QStringLiteral("CODIGO"));
        QCOMPARE(cols[0].type, FieldType::Text);
        QCOMPARE(cols[0].length, 15);
        // Tells whether the length is really enforced, which is a separate matter from its being
        // declared.
        QVERIFY(cols[0].lengthEnforced);
        QVERIFY(cols[0].notNull);
        // Positions in the key count from 1.
        QCOMPARE(cols[0].keyPosition, 1);
        QCOMPARE(cols[2].type, FieldType::Currency);
        QCOMPARE(cols[3].type, FieldType::Int16);
        QCOMPARE(cols[4].type, FieldType::Date);
        QCOMPARE(cols[5].type, FieldType::DateTime);
        const QVector<ColumnInfo> p = db.colunas(QStringLiteral("kvr_Precos"));
        QVERIFY(p[0].identity);
    }

    // A text field read from a stored column knows the column's length on both engines, through
    // aliases, subqueries and views, whether its statement is kept or not; an expression has none.
    void textFieldsKnowTheirStoredLength_data()
    {
        // The size is the declared number of characters, and 0 where there is none: text without a
        // limit, an expression, or a type that is not text.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("size");
        const QVariantList none;
        const QVariantList code{QStringLiteral("ABC-1")};
        QTest::newRow("column") << "SELECT CODIGO FROM Artigos" << none << 15;
        QTest::newRow("alias, kept statement")
            << "SELECT NOME AS \"Descrição\" FROM Artigos WHERE CODIGO = ?" << code << 80;
        QTest::newRow("subquery") << "SELECT x.C FROM (SELECT CODIGO AS C FROM Artigos) x" << none
                                  << 15;
        QTest::newRow("view") << "SELECT NOME FROM vArtigos WHERE CODIGO = ?" << code << 80;
        // This column is added by plain SQL with VARCHAR(12) and not through a TableDef, so its
        // length has to come from the type as declared.
        QTest::newRow("declared type") << "SELECT A FROM Bruta" << none << 12;
        QTest::newRow("unbounded") << "SELECT Livre FROM Bruta" << none << 0;
        // Joining an empty string leaves the text as it was, but the result is no longer a stored
        // column, so it has no length.
        QTest::newRow("expression") << "SELECT CODIGO || '' FROM Artigos" << none << 0;
        QTest::newRow("number") << "SELECT STDISP FROM Artigos" << none << 0;
    }

    void textFieldsKnowTheirStoredLength()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(int, size);
        auto &db = m_shop->db();
        db.Executa(QStringLiteral("CREATE VIEW vArtigos AS SELECT CODIGO, NOME FROM Artigos"));
        // A size of 0 in the definition makes a text column without a limit.
        db.criaTabela(TableDef(QStringLiteral("Bruta")).text(QStringLiteral("Livre"), 0));
        db.Executa(QStringLiteral("ALTER TABLE Bruta ADD COLUMN A VARCHAR(12)"));
        // Twice: the second run reads what the first one learnt.
        for (int run = 0; run < 2; ++run) {
            QCOMPARE(db.AbreRecordset(sql, values)->Fields(0).DefinedSize(), size);
            // The deferred way of opening must know the same size as the immediate one, on the
            // first run and on the second.
            QCOMPARE(db.abreRecordsetDiferido(sql, values)->Fields(0).DefinedSize(), size);
        }
    }

    // What a result says of a column's length is what the catalogue says, before and after the
    // column changes.
    void storedLengthsFollowTheCatalogue()
    {
        auto &db = m_shop->db();
        // The checks inside end only this lambda when they fail: the test is marked as failed but
        // goes on with the next step.
        const auto compareWithCatalogue = [&] {
            RecordsetPtr rs = db.AbreRecordset(QStringLiteral("SELECT * FROM Artigos"));
            const QVector<ColumnInfo> cols = db.colunas(QStringLiteral("Artigos"));
            QCOMPARE(rs->FieldCount(), cols.size());
            for (int i = 0; i < cols.size(); ++i)
                QCOMPARE(rs->Fields(i).DefinedSize(),
                         cols[i].type == FieldType::Text ? cols[i].length : 0);
        };
        // This first call also lets the connection learn the old lengths, so that the call after
        // the change would show one that was kept too long.
        compareWithCatalogue();
        db.IniciaTransacao();
        // NOME grows from 80 to 100 characters. The new size must reach results opened afterwards
        // on the same connection.
        db.dialect().changeColumns(
            db, QStringLiteral("Artigos"),
            {ColumnDef{QStringLiteral("NOME"), FieldType::Text, 100, false, {}, false}});
        db.ConfirmaTransacao();
        QCOMPARE(
            db.AbreRecordset(QStringLiteral("SELECT NOME FROM Artigos"))->Fields(0).DefinedSize(),
            100);
        compareWithCatalogue();
    }

    void changeColumnsKeepsRowsOrderAndIndexes()
    {
        auto &db = m_shop->db();
        TableDef t(QStringLiteral("Cfg"));
        t.column(QStringLiteral("Numero"), FieldType::Int16, true)
            .column(QStringLiteral("Serie"), FieldType::Int32)
            .text(QStringLiteral("Nome"), 20)
            .key({QStringLiteral("Numero")})
            .index(QStringLiteral("ix_cfg_nome"), {QStringLiteral("Nome")});
        db.criaTabela(t);
        // Both rows have a value in Serie, which lets the column refuse null after the change.
        db.Executa(QStringLiteral(
            "INSERT INTO Cfg (Numero, Serie, Nome) VALUES (1, 42, 'um'), (2, 7, 'dois')"));
        db.IniciaTransacao();
        // Turns the number into a text of at most 10 characters that refuses null. The table
        // already has rows, a key and an index, which the change has to carry over.
        db.dialect().changeColumns(
            db, QStringLiteral("Cfg"),
            {ColumnDef{QStringLiteral("Serie"), FieldType::Text, 10, true, {}, false}});
        db.ConfirmaTransacao();
        const QVector<ColumnInfo> cols = db.colunas(QStringLiteral("Cfg"));
        QCOMPARE(cols.size(), 3);
        // Serie is still the second column. Code that reads by position would break if a changed
        // column moved to the end.
        QCOMPARE(cols[1].name.toLower(), QStringLiteral("serie"));
        QCOMPARE(cols[1].type, FieldType::Text);
        QCOMPARE(cols[1].length, 10);
        QVERIFY(cols[1].lengthEnforced && cols[1].notNull);
        QCOMPARE(cols[0].keyPosition, 1);
        RecordsetPtr rs =
            db.AbreRecordset(QStringLiteral("SELECT Numero, Serie, Nome FROM Cfg ORDER BY Numero"));
        // The stored number 42 must come through the change of type as the text 42.
        QCOMPARE(rs->value(1).toString(), QStringLiteral("42"));
        QCOMPARE(errorOf([&] {
                     // Eleven characters for a limit of 10, so the new length is enforced on later
                     // writes and not only recorded.
                     db.Executa(QStringLiteral("UPDATE Cfg SET Serie = ? WHERE Numero = 1"),
                                {QString(11, u'1')});
                 }),
                 AppError::ValueTooLong);
        QCOMPARE(errorOf([&] {
                     db.Executa(QStringLiteral("UPDATE Cfg SET Serie = NULL WHERE Numero = 1"));
                 }),
                 AppError::ConstraintViolation);
        QCOMPARE(errorOf([&] {
                     // Numero 1 already exists, so the failure shows that the key still guards the
                     // table.
                     db.Executa(QStringLiteral("INSERT INTO Cfg (Numero, Serie) VALUES (1, 'x')"));
                 }),
                 AppError::ConstraintViolation);
    }

    // An index column may say where its nulls go, so that an index serves a list in exactly
    // that order. The embedded engine places nulls lowest: it makes the index where its
    // direction alone puts them there, and refuses the placement it cannot give.
    void indexColumnsSayWhereNullsGo_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("embeddedTakesIt");
        QTest::newRow("newest first, none last") << "Data DESC NULLS LAST" << true;
        QTest::newRow("oldest first, none first") << "Data NULLS FIRST" << true;
        QTest::newRow("written in small letters") << "Data asc nulls first" << true;
        // In descending order the lowest values come last, so an engine that counts null as lowest
        // cannot put nulls first.
        QTest::newRow("newest first, none first") << "Data DESC NULLS FIRST" << false;
    }
    void indexColumnsSayWhereNullsGo()
    {
        QFETCH(QString, column);
        QFETCH(bool, embeddedTakesIt);
        auto &db = m_shop->db();
        TableDef t(QStringLiteral("Ordem"));
        t.column(QStringLiteral("Data"), FieldType::Date)
            .column(QStringLiteral("N"), FieldType::Int32)
            .index(QStringLiteral("ix_ordem"), {column, QStringLiteral("N DESC")});
        // Whether the table was made is judged by the absence of an error, and the index is part
        // of its definition, so a refused index makes the call fail.
        const bool made = errorOf([&] { db.criaTabela(t); }) == 0;
        // SQLite has to follow the row's flag, while the other engine has to accept all four
        // forms.
        QCOMPARE(made, embeddedTakesIt || m_shop->engine() != AcessoDados::Engine::SQLite);
    }

    void sqliteFileThatDoesNotExistIsNotCreated()
    {
        if (m_shop->engine() != AcessoDados::Engine::SQLite)
            QSKIP("the embedded engine only");
        DadosLigacao d;
        d.servidor = QStringLiteral("sqlite");
        d.utilizador = QStringLiteral("x");
        // The folder exists and only the file is missing, so the failure cannot come from a bad
        // path.
        d.nomeBaseDados = m_shop->folder() + QStringLiteral("/nao-existe.db");
        AcessoDados db;
        QVERIFY(errorOf([&] { db.Abre(d); }) != 0);
        // SQLite by default creates a missing file when it opens one, so a mistyped name would
        // give an empty database instead of an error.
        QVERIFY(!QFile::exists(d.nomeBaseDados));
    }

private:
    // Owns the database of the current test. The db references that tests take belong to it and
    // are valid only until cleanup.
    std::unique_ptr<TestDatabase> m_shop;
};

QTEST_GUILESS_MAIN(tst_AcessoDados)
#include "tst_AcessoDados.moc"
