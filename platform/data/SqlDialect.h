#pragma once
// What truly differs between the two engines: how a connection is opened and set up, how a
// database is created and dropped, DDL types, catalogue probes, result fields, error numbers,
// transaction statements and pattern escaping. Nothing else in the desk branches on the engine.
// Operations that run statements take the connection's StatementRunner.

#include "platform/config/DadosLigacao.h"
#include "platform/data/DialectTypes.h"
#include "platform/data/ResultFields.h"
#include "platform/data/StatementRunner.h"
#include "platform/data/TableSchema.h"

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlQuery;

class SqlDialect
{
public:
    virtual ~SqlDialect() = default;
    static std::unique_ptr<SqlDialect> create(Engine engine);
    // The engine that connection values name: the embedded one when the server is
    // embeddedServer(), the server engine otherwise.
    static Engine engineOf(const DadosLigacao &dados);
    static std::unique_ptr<SqlDialect> forConnection(const DadosLigacao &dados);
    // The server name under which settings files and tovrel-admin name the embedded engine; the
    // database name is then the file's path.
    static QString embeddedServer();

    virtual Engine engine() const = 0;
    virtual QString driverName() const = 0;

    // Connection
    // Sets up a connection not yet open from the values: names, credentials, the driver's
    // options. Raises AppError for a database file that does not exist when not asked to create
    // it.
    virtual void configure(QSqlDatabase &db, const DadosLigacao &dados, bool createFile) const = 0;
    // Statements run once on every new connection (session and file settings).
    virtual QStringList sessionStatements() const = 0;
    // The connection in words, for logs and messages, never with the password.
    virtual QString describeConnection(const DadosLigacao &dados) const = 0;
    // An empty shop database with what the desk relies on of its engine, and its removal
    // (nothing when there is none).
    virtual void createDatabase(const DadosLigacao &dados) const = 0;
    virtual void dropDatabase(const DadosLigacao &dados) const = 0;

    // DDL
    QStringList createTableStatements(const TableDef &table) const;
    // ifMissing: nothing happens when the index is there already (a shop brought up to date).
    QString createIndexStatement(const QString &table, const IndexDef &index,
                                 bool ifMissing = false) const;
    // One column of an index as the engine writes it: a column, its direction and where its
    // nulls go ("DATA DESC NULLS LAST"), so that an index serves a list in that exact order.
    virtual QString indexColumn(const QString &column) const { return column; }
    // A column as CREATE TABLE and ADD COLUMN write it: its name, type, null rule and default, or
    // a generated key as the engine declares one.
    virtual QString columnDefinition(const QString &table, const ColumnDef &column) const;
    // The column's DDL type. The standard SQL names serve both engines; a dialect overrides the
    // kinds its engine declares otherwise.
    virtual QString columnType(const ColumnDef &column) const;
    // A whole-number key that the database generates, as it follows the column's name.
    virtual QString identityColumn() const = 0;
    // What the engine needs before a table's columns can be created (types, extensions).
    virtual QStringList prepareStatements(StatementRunner &db, const TableDef &table) const;
    // The statements that add a column to a table that may hold many rows, while other sessions
    // use it: none rewrites the table's rows (a null in every row, the length enforced on what is
    // written from then on).
    virtual QStringList addColumnStatements(const QString &table, const ColumnDef &column) const
    {
        return {QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                    .arg(table, columnDefinition(table, column))};
    }
    // Changes the definitions of existing columns (type, length, null rule), keeping every row and
    // the table's other columns. Runs inside the caller's transaction.
    virtual void changeColumns(StatementRunner &db, const QString &table,
                               const QVector<ColumnDef> &columns) const = 0;

    // Catalogue
    virtual QVector<ColumnInfo> columns(StatementRunner &db, const QString &table) const = 0;
    // What the dialect remembers of the catalogue, forgotten when the schema may have changed.
    virtual void forgetCatalogue() const {}

    // The fields of a statement's result, read before its rows: names, types and the stored
    // lengths of text fields that the result tells at once.
    virtual ResultFields resultFields(const QSqlQuery &query) const = 0;
    // The stored lengths of the text fields still pending, from the catalogue; run once the
    // result's rows have been read.
    virtual void completeResultFields(StatementRunner &db, ResultFields &result) const;

    // An insert that also returns the key the database generated for its row, as one row of one
    // field.
    QString insertReturning(const QString &insert, const QString &identityColumn) const;

    // Transactions
    virtual QString beginStatement() const = 0;
    // Whether a failed statement aborts the whole transaction on this engine, so that each
    // statement inside a transaction runs within a savepoint of its own (and a commit must first
    // ask whether the transaction is still alive).
    virtual bool usesStatementSavepoints() const = 0;

    // The provider number for an engine error.
    virtual qint32 errorNumber(const QSqlError &error) const = 0;

    // A text expression as the engine's plain text type, without its length bound: the arms of a
    // union then give their columns one type, and a filter on the union reaches each arm's index.
    virtual QString plainText(const QString &expression) const = 0;

    // A condition that holds when the text expression is one or more of the digits 0 to 9 and
    // nothing else (no sign, point, blank or letter); false for the empty text and for null.
    // The expression may be written more than once: it must hold no parameter.
    virtual QString allDigits(const QString &expression) const = 0;

    // The statement that keeps every other session from writing to a table until the current
    // transaction ends (readers go on), or an empty text when the engine's own write transactions
    // already let one writer at a time.
    virtual QString tableWriteLockStatement(const QString &table) const = 0;

    // The statement that takes a lock on one key until the current transaction ends (one bound
    // value: keyLockId's number), or an empty text when the engine's own write transactions
    // already let one writer at a time.
    virtual QString keyLockStatement() const = 0;
    // The lock number of a key: a name (the table or list it guards) and the key's codes, the
    // codes compared without regard to case. Stable across processes and desks (the first eight
    // bytes of a SHA-256), so every desk locks the same number for the same key.
    static qint64 keyLockId(const QString &name, const QStringList &parts);

    // An insert of one row (a ? per column) that does nothing when a row with the same key is there
    // already, so that a row another desk stored meanwhile counts as present; every other failure
    // (a value too long, a null) is still raised. One form serves both engines (an "insert or
    // ignore" would also pass over a value too long). Rows it added: linhasAfectadas().
    static QString insertIfAbsent(const QString &table, const QStringList &columns);
    // An insert of the rows a select gives that, for a row whose key is there already, adds the
    // select's figures to those stored instead: one statement, atomic on both engines, so that
    // two desks adding to one row at once each add theirs. The select gives the key columns, then
    // the added ones.
    static QString addingUpsert(const QString &table, const QStringList &keyColumns,
                                const QStringList &addedColumns, const QString &select);

    // The statements that make a row trigger, and whether the shop has one of that name.
    virtual QStringList rowTriggerStatements(const RowTriggerDef &trigger) const = 0;
    virtual bool hasTrigger(StatementRunner &db, const QString &name) const = 0;
    // The statements that drop it, when the table has it.
    virtual QStringList dropTriggerStatements(const QString &name, const QString &table) const
    {
        Q_UNUSED(table);
        return {QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name)};
    }

    // The statements that make a fragment index on a table that exists (and may hold rows), fill
    // it, and keep it in step with every later change of the table.
    virtual QStringList fragmentIndexStatements(const FragmentIndexDef &index) const = 0;
    // What a fragment index made by an earlier tovrel-admin lacks of what its searches call,
    // made again by these statements (none: nothing lacks).
    virtual QStringList missingFragmentIndexFunctions(StatementRunner &db,
                                                      const FragmentIndexDef &index) const
    {
        Q_UNUSED(db);
        Q_UNUSED(index);
        return {};
    }
    // A condition on the row of the index's table named alias: true when any of the columns holds
    // text as typed (every character stands for itself; letter case ignored as the engine
    // compares text). Its values are added to values. It gives the rows a plain LIKE gives, read
    // through the index when the text is long enough for it and the shop has the index (one made
    // before it had none), else by reading the rows.
    // A statement that reads its rows in an order an ordinary index gives (a list by code) meets
    // a page of a common piece within its first rows: readInOrderFrom says how many rows holding
    // the piece make it common (0: never), and the condition then leaves the fragment index out
    // so the statement reads in its own order; a rare piece is read through the index only.
    virtual QString containsCondition(StatementRunner &db, const FragmentIndexDef &index,
                                      const QString &alias, const QString &text,
                                      QVariantList &values, int readInOrderFrom = 0) const;
    // The rows of containsCondition tested one by one, never through the fragment index: for a
    // statement that reads a common piece's rows in its own order and stops at its page.
    virtual QString likeCondition(const FragmentIndexDef &index, const QString &alias,
                                  const QString &text, QVariantList &values) const;
    // Whether the fragment index finds the text only by rechecking many rows of its table, the
    // text being shorter than the fragments the index keeps: a short list is then cheaper read
    // whole, in its own order. No engine's index does by default.
    virtual bool findsOnlyByRechecking(const QString &text) const
    {
        Q_UNUSED(text);
        return false;
    }
    // How many rows of the index's table hold the text as containsCondition finds it and pass
    // the condition on the table's row alias (without placeholders; empty: none), counted
    // through the fragment index where it serves the text, and only as far as limit: whether a
    // piece is common costs little either way. The statement that counts, and its values.
    struct Counting
    {
        QString sql;
        QVariantList values;
    };
    virtual Counting countHoldingStatement(StatementRunner &db, const FragmentIndexDef &index,
                                           const QString &alias, const QString &condition,
                                           const QString &text, int limit) const;
    int countHolding(StatementRunner &db, const FragmentIndexDef &index, const QString &alias,
                     const QString &condition, const QString &text, int limit) const;
    // The statement that asks the engine's planner how many of the index's rows hold the text,
    // from the statistics it keeps, reading none of them (one row, one number): far cheaper than
    // a count, and within a small factor of it. None where the engine or the shop cannot tell.
    virtual std::optional<Counting> estimateHoldingStatement(StatementRunner &db,
                                                             const FragmentIndexDef &index,
                                                             const QString &text) const
    {
        Q_UNUSED(db);
        Q_UNUSED(index);
        Q_UNUSED(text);
        return std::nullopt;
    }

    // Values as bound to the engine.
    virtual QVariant toEngine(const QVariant &value) const;

    // A statement as the body of a derived table: without the trailing semicolons.
    static QString asSubquery(const QString &sql);
    // "Begins with": the range [lower, upper) of texts that start with prefix, compared without
    // regard to case; upper is empty when there is no bound above.
    static std::pair<QString, QString> prefixRange(const QString &prefix);
    // Escapes %, _ and the escape character for LIKE ... ESCAPE '\'.
    static QString escapeLike(const QString &text);

    // Name of the check that bounds a text column's length (the error mapping recognises it).
    static QString lengthCheckName(const QString &column);

protected:
    // What fires a row trigger, as both engines write it: "INSERT", "UPDATE OF A, B", "DELETE".
    static QString triggerEvent(const RowTriggerDef &trigger);
    // The index's columns under alias, any of them passing test (%1 the column, one ? for the
    // pattern that finds text as typed anywhere); the patterns are added to values.
    static QString anyColumnLike(const FragmentIndexDef &index, const QString &alias,
                                 const QString &text, const QString &test, QVariantList &values);
};
