// Rows written many at a time.

#include "tools/RowInserter.h"

#include "tools/LoadTransaction.h"

#include "platform/data/PreparedStatement.h"

// Gathers rows in one flat list of values and writes them as INSERT statements of many rows. Full
// batches reuse one prepared statement; flush() prepares another for the remainder and must be
// called at the end, because the destructor writes nothing. With 12 columns a batch is 1000 / 12 =
// 83 rows.
RowInserter::RowInserter(AcessoDados &db, const QString &table, const QStringList &columns,
                         LoadTransaction *transaction)
    : m_db(db), m_table(table), m_columns(columns), m_transaction(transaction),
      // About a thousand values a statement: fewer rows make more round trips, more make the
      // engines parse and bind slower.
      m_batch(qMax(1, 1000 / int(qMax<qsizetype>(1, columns.size()))))
{
    m_values.reserve(m_batch * columns.size());
}

RowInserter::~RowInserter() = default;

// Two columns and three rows give (?, ?), (?, ?), (?, ?).
QString RowInserter::statement(int rows) const
{
    const QString one =
        u'(' + QStringLiteral("?, ").repeated(m_columns.size() - 1) + QStringLiteral("?)");
    QStringList all;
    for (int i = 0; i < rows; ++i)
        all << one;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(m_table, m_columns.join(QStringLiteral(", ")), all.join(QStringLiteral(", ")));
}

void RowInserter::add(const QVariantList &row)
{
    // Appends the row's values, not the list as one value, so a row of the wrong length would
    // shift those after it.
    m_values << row;
    if (++m_waiting < m_batch)
        return;
    if (!m_full)
        m_full = std::make_unique<PreparedStatement>(m_db, statement(m_batch));
    m_full->execute(m_values);
    m_values.clear();
    m_count += m_waiting;
    if (m_transaction)
        m_transaction->wrote(m_waiting);
    m_waiting = 0;
}

void RowInserter::flush()
{
    if (m_waiting == 0)
        return;
    PreparedStatement(m_db, statement(m_waiting)).execute(m_values);
    m_values.clear();
    m_count += m_waiting;
    if (m_transaction)
        m_transaction->wrote(m_waiting);
    m_waiting = 0;
}
