// A statement parsed once and run many times, for bulk loads.

#include "platform/data/PreparedStatement.h"

#include "platform/data/AcessoDados.h"

#include <QSqlQuery>

PreparedStatement::PreparedStatement(AcessoDados &db, const QString &sql) : m_db(db)
{
    m_query = m_db.prepare(sql);
}

PreparedStatement::~PreparedStatement() = default;

void PreparedStatement::execute(const QVariantList &values)
{
    m_rowsAffected = m_db.executePrepared(*m_query, values);
}
