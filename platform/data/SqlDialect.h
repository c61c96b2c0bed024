#pragma once
// What truly differs between the two engines: DDL types, catalogue probes, error numbers,
// transaction statements and pattern escaping. Nothing else in the desk branches on the engine.

#include "platform/data/AcessoDados.h"
#include "platform/data/ResultFields.h"
#include "platform/data/TableSchema.h"

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSqlQuery;

class SqlDialect
{
public:
    virtual ~SqlDialect() = default;
    static std::unique_ptr<SqlDialect> create(AcessoDados::Engine engine);

    virtual AcessoDados::Engine engine() const = 0;
    virtual QString driverName() const = 0;

    // DDL
    QStringList createTableStatements(const TableDef &table) const;
    virtual QString columnDefinition(const QString &table, const ColumnDef &column) const = 0;
    virtual QStringList prepareStatements(AcessoDados &db, const TableDef &table) const;
    // Changes the definitions of existing columns (type, length, null rule), keeping every row and
    // the table's other columns. Runs inside the caller's transaction.
    virtual void changeColumns(AcessoDados &db, const QString &table,
                               const QVector<ColumnDef> &columns) const = 0;

    // Catalogue
    virtual QVector<ColumnInfo> columns(AcessoDados &db, const QString &table) const = 0;
    // What the dialect remembers of the catalogue, forgotten when the schema may have changed.
    virtual void forgetCatalogue() const {}

    // The fields of a statement's result, read before its rows: names, types and the stored
    // lengths of text fields that the result tells at once.
    virtual ResultFields resultFields(const QSqlQuery &query) const = 0;
    // The stored lengths of the text fields still pending, from the catalogue; run once the
    // result's rows have been read.
    virtual void completeResultFields(AcessoDados &db, ResultFields &result) const;

    // Transactions
    virtual QString beginStatement() const = 0;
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

    // The statement that takes a lock on one key until the current transaction ends (one bound
    // value: keyLockId's number), or an empty text when the engine's own write transactions
    // already let one writer at a time (SQLite's immediate transactions).
    virtual QString keyLockStatement() const = 0;
    // The lock number of a key: a name (the table or list it guards) and the key's codes, the
    // codes compared without regard to case. Stable across processes and desks (the first eight
    // bytes of a SHA-256), so every desk locks the same number for the same key.
    static qint64 keyLockId(const QString &name, const QStringList &parts);

    // An insert of one row (a ? per column) that does nothing when a row with the same key is there
    // already, so that a row another desk stored meanwhile counts as present; every other failure
    // (a value too long, a null) is still raised. One form serves both engines (SQLite's
    // INSERT OR IGNORE would also pass over a value too long). Rows it added: linhasAfectadas().
    static QString insertIfAbsent(const QString &table, const QStringList &columns);

    // Values as bound to the engine.
    virtual QVariant toEngine(const QVariant &value) const;

    // "Begins with": the range [lower, upper) of texts that start with prefix, compared without
    // regard to case; upper is empty when there is no bound above.
    static std::pair<QString, QString> prefixRange(const QString &prefix);
    // Escapes %, _ and the escape character for LIKE ... ESCAPE '\'.
    static QString escapeLike(const QString &text);

    // Name of the check that bounds a text column's length (the error mapping recognises it).
    static QString lengthCheckName(const QString &column);
};
