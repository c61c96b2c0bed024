#pragma once
// Rows of one table written many at a time: each statement inserts a batch of rows and is
// prepared once, which is what makes loading millions of rows fast on both engines.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class AcessoDados;
class LoadTransaction;
class PreparedStatement;

class RowInserter
{
public:
    // The transaction, when given, hears of every batch written.
    RowInserter(AcessoDados &db, const QString &table, const QStringList &columns,
                LoadTransaction *transaction = nullptr);
    ~RowInserter();
    RowInserter(const RowInserter &) = delete;
    RowInserter &operator=(const RowInserter &) = delete;

    // One value per column, in the columns' order.
    void add(const QVariantList &row);
    // Writes what is waiting; raises AppError.
    void flush();
    qint64 count() const { return m_count; }

private:
    QString statement(int rows) const;

    AcessoDados &m_db;
    QString m_table;
    QStringList m_columns;
    LoadTransaction *m_transaction;
    int m_batch;
    QVariantList m_values;
    int m_waiting = 0;
    qint64 m_count = 0;
    std::unique_ptr<PreparedStatement> m_full;
};
