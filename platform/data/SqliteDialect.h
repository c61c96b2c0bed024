#pragma once
// SQLite: text columns fold case (NOCASE) and carry a named length check; money is NUMERIC.

#include "platform/data/SqlDialect.h"

#include <QSet>

class SqliteDialect : public SqlDialect
{
public:
    Engine engine() const override { return Engine::SQLite; }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }

    void configure(QSqlDatabase &db, const DadosLigacao &dados, bool createFile) const override;
    QStringList sessionStatements() const override;
    QString describeConnection(const DadosLigacao &dados) const override;
    void createDatabase(const DadosLigacao &dados) const override;
    void dropDatabase(const DadosLigacao &dados) const override;

    // Text columns carry the check that bounds their length.
    QString columnDefinition(const QString &table, const ColumnDef &column) const override;
    // Text compares without regard to case.
    QString columnType(const ColumnDef &column) const override;
    QString identityColumn() const override
    {
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    // Nulls sort lowest here: an index column places them as its direction does, and says no more.
    QString indexColumn(const QString &column) const override;
    void changeColumns(StatementRunner &db, const QString &table,
                       const QVector<ColumnDef> &columns) const override;
    QVector<ColumnInfo> columns(StatementRunner &db, const QString &table) const override;
    ResultFields resultFields(const QSqlQuery &query) const override;

    QString beginStatement() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString plainText(const QString &expression) const override { return expression; }
    // GLOB compares characters exactly: no character outside 0-9, and at least one.
    QString allDigits(const QString &expression) const override
    {
        return QStringLiteral("(%1 <> '' AND %1 NOT GLOB '*[^0-9]*')").arg(expression);
    }
    bool usesStatementSavepoints() const override { return false; }
    QString keyLockStatement() const override { return {}; }
    QString tableWriteLockStatement(const QString &) const override { return {}; }
    qint32 errorNumber(const QSqlError &error) const override;
    // A full-text table with the trigram tokenizer, its rows numbered as the table's, kept by
    // triggers; of the texts' character codes for an index that finds pieces of two characters.
    QStringList rowTriggerStatements(const RowTriggerDef &trigger) const override;
    bool hasTrigger(StatementRunner &db, const QString &name) const override;
    QStringList fragmentIndexStatements(const FragmentIndexDef &index) const override;
    QString containsCondition(StatementRunner &db, const FragmentIndexDef &index,
                              const QString &alias, const QString &text, QVariantList &values,
                              int readInOrderFrom = 0) const override;
    // The full-text table's matches are read as it finds them, each row then tested, until
    // the limit: no list of every match is made first.
    Counting countHoldingStatement(StatementRunner &db, const FragmentIndexDef &index,
                                   const QString &alias, const QString &condition,
                                   const QString &text, int limit) const override;
    void forgetCatalogue() const override { m_fragmentIndexes.clear(); }
    QVariant toEngine(const QVariant &value) const override;

    // The logical type of a declared column type ("VARCHAR(10)", "NUMERIC(19,4)", "DATE" ...).
    static FieldType typeOfDeclaration(const QString &declared, int *length = nullptr);

private:
    // The full-text query of the piece when the index serves it (the shop has it and the piece
    // is long enough for it); empty otherwise.
    QString matchOf(StatementRunner &db, const FragmentIndexDef &index, const QString &text) const;

    // The fragment indexes the shop was found to have (a shop made before them has none).
    mutable QSet<QString> m_fragmentIndexes;
};
