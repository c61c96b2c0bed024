#pragma once
// PostgreSQL: text columns are citext domains that bound their length (kvr_textoN); the database
// is created with the C collation so ordering matches SQLite's.

#include "platform/data/SqlDialect.h"

#include <QHash>

#include <optional>

class PostgresDialect : public SqlDialect
{
public:
    Engine engine() const override { return Engine::PostgreSQL; }
    QString driverName() const override { return QStringLiteral("QPSQL"); }

    void configure(QSqlDatabase &db, const DadosLigacao &dados, bool createFile) const override;
    QStringList sessionStatements() const override;
    QString describeConnection(const DadosLigacao &dados) const override;
    void createDatabase(const DadosLigacao &dados) const override;
    void dropDatabase(const DadosLigacao &dados) const override;

    QString columnDefinition(const QString &table, const ColumnDef &column) const override;
    QStringList prepareStatements(StatementRunner &db, const TableDef &table) const override;
    void changeColumns(StatementRunner &db, const QString &table,
                       const QVector<ColumnDef> &columns) const override;
    QVector<ColumnInfo> columns(StatementRunner &db, const QString &table) const override;
    void forgetCatalogue() const override
    {
        m_storedLengths.clear();
        m_characterCodes.reset();
    }
    ResultFields resultFields(const QSqlQuery &query) const override;
    void completeResultFields(StatementRunner &db, ResultFields &result) const override;

    QString beginStatement() const override { return QStringLiteral("BEGIN"); }
    QString plainText(const QString &expression) const override
    {
        return QStringLiteral("CAST(%1 AS citext)").arg(expression);
    }
    QString allDigits(const QString &expression) const override
    {
        return QStringLiteral("(%1 ~ '^[0-9]+$')").arg(expression);
    }
    bool usesStatementSavepoints() const override { return true; }
    // A trigram index (pg_trgm) on each column as plain text, or, for pieces typed across
    // punctuation, on the hexadecimal codes of its bytes; the server keeps it.
    QStringList fragmentIndexStatements(const FragmentIndexDef &index) const override;
    QString containsCondition(StatementRunner &db, const FragmentIndexDef &index,
                              const QString &alias, const QString &text, QVariantList &values,
                              int readInOrderFrom = 0) const override;
    // Writers wait for the lock, readers do not.
    QString tableWriteLockStatement(const QString &table) const override
    {
        return QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(table);
    }
    // ILIKE on the plain text: the planner judges how many rows a pattern finds from the
    // column's statistics (it cannot for citext's LIKE, and then reads a common piece's rows
    // all and sorts them), and each row is tested without citext's copies of both texts.
    QString likeCondition(const FragmentIndexDef &index, const QString &alias, const QString &text,
                          QVariantList &values) const override;
    // Taken inside a statement's savepoint, the lock stays held after the savepoint's release,
    // until the transaction commits or rolls back.
    QString keyLockStatement() const override
    {
        return QStringLiteral("SELECT pg_advisory_xact_lock(?)");
    }
    qint32 errorNumber(const QSqlError &error) const override;
    QVariant toEngine(const QVariant &value) const override;

    static QString textDomain(int length);

private:
    // The condition of containsCondition served by the fragment index, for a text long enough.
    QString indexedContains(StatementRunner &db, const FragmentIndexDef &index,
                            const QString &alias, const QString &text, QVariantList &values) const;

    // The stored lengths of the text columns of the tables results have read, by the table's
    // number and the column's: a result tells the column a field reads, but not its domain.
    mutable QHash<qint64, QHash<int, int>> m_storedLengths;
    // Whether the shop has the function of the character-code indexes (one made before it has
    // none); unknown until first asked.
    mutable std::optional<bool> m_characterCodes;
};
