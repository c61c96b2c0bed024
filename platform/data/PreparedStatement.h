#pragma once
// A statement prepared once on a database object's connection and run many times with other
// values: the engine parses it once, which is what loading many rows needs. Each run follows the
// rules of AcessoDados::Executa (bound values, errors as AppError with the provider number, a
// failed run inside a transaction leaves the transaction usable).

#include <QString>
#include <QVariantList>

#include <memory>

class AcessoDados;
class QSqlQuery;

class PreparedStatement
{
public:
    // Raises AppError when the engine refuses the statement. The database object must stay open
    // while the statement lives.
    PreparedStatement(AcessoDados &db, const QString &sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // Runs the statement with one value for each "?", in order.
    void execute(const QVariantList &values);
    // Rows changed by the last run.
    int rowsAffected() const { return m_rowsAffected; }

private:
    AcessoDados &m_db;
    std::unique_ptr<QSqlQuery> m_query;
    int m_rowsAffected = 0;
};
