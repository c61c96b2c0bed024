// The pick list's rows, from SQL a page at a time or from a recordset in memory.

#include "platform/ui/PickListModel.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/AppError.h"
#include "platform/values/ValueConversions.h"

namespace {

QString quoted(const QString &name)
{
    QString escaped = name;
    escaped.replace(u'"', QLatin1String("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace

PickListModel::PickListModel(AcessoDados *db, const QString &sql, const QVariantList &parameters,
                             const QVector<FieldInfo> &fields, QObject *parent)
    : QAbstractTableModel(parent), m_db(db), m_sql(sql), m_parameters(parameters), m_fields(fields)
{
    fetchPage();
}

PickListModel::PickListModel(RecordsetPtr recordset, QObject *parent)
    : QAbstractTableModel(parent), m_fields(recordset->fieldInfos()), m_memory(std::move(recordset))
{
    setFilter(-1, QString());
}

QString PickListModel::pageStatement(const QString &sql, const QString &column, Filter filter)
{
    QString statement =
        QStringLiteral("SELECT * FROM (%1) kvr_lista").arg(AcessoDados::asSubquery(sql));
    if (filter != Filter::None) {
        // A range on the case-folded prefix: the engines' text comparison ignores case, and an
        // index on the column serves it (LIKE would not, and would read '%' and '_').
        const QString field = QStringLiteral("kvr_lista.") + quoted(column);
        statement += QStringLiteral(" WHERE %1 >= ?").arg(field);
        if (filter == Filter::Range)
            statement += QStringLiteral(" AND %1 < ?").arg(field);
        statement += QStringLiteral(" ORDER BY %1").arg(field);
    }
    return statement + QStringLiteral(" LIMIT ? OFFSET ?");
}

void PickListModel::setFilter(int column, const QString &prefix)
{
    beginResetModel();
    m_filterColumn = column;
    m_prefix = column >= 0 ? prefix : QString();
    m_rows.clear();
    m_memoryRows.clear();
    m_exhausted = false;
    if (m_memory) {
        const QString folded = m_prefix.toCaseFolded();
        const int count = m_memory->RecordCount();
        for (int row = 0; row < count; ++row) {
            if (m_prefix.isEmpty() || Mod_Tools::ValorTexto(m_memory->valueAt(row, m_filterColumn))
                                          .toCaseFolded()
                                          .startsWith(folded))
                m_memoryRows.append(row);
        }
        m_exhausted = true;
    }
    endResetModel();
    if (!m_memory)
        fetchPage();
}

void PickListModel::fetchPage()
{
    if (m_exhausted || !m_db)
        return;
    Filter filter = Filter::None;
    QVariantList parameters = m_parameters;
    if (!m_prefix.isEmpty()) {
        const auto [lower, upper] = SqlDialect::prefixRange(m_prefix);
        parameters << lower;
        filter = Filter::From;
        if (!upper.isEmpty()) {
            parameters << upper;
            filter = Filter::Range;
        }
    }
    parameters << PageSize << int(m_rows.size());
    const QString column = m_fields.value(m_filterColumn).name;
    RecordsetPtr page;
    try {
        page = m_db->AbreRecordset(pageStatement(m_sql, column, filter), parameters);
    } catch (const AppError &error) {
        m_exhausted = true;
        MostraErro(QStringLiteral("Na função Mostra do JanelaLista"), error);
        return;
    }
    const int count = page->RecordCount();
    if (count < PageSize)
        m_exhausted = true;
    if (count == 0)
        return;
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + count - 1);
    for (int row = 0; row < count; ++row) {
        QVector<QVariant> values(m_fields.size());
        for (int c = 0; c < m_fields.size() && c < page->FieldCount(); ++c)
            values[c] = page->valueAt(row, c);
        m_rows.append(std::move(values));
    }
    endInsertRows();
}

QVariant PickListModel::value(int row, int column) const
{
    if (m_memory) {
        if (row < 0 || row >= m_memoryRows.size())
            return QVariant();
        return m_memory->valueAt(m_memoryRows[row], column);
    }
    return m_rows.value(row).value(column);
}

int PickListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_memory ? m_memoryRows.size() : m_rows.size();
}

int PickListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_fields.size();
}

QVariant PickListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return Mod_Tools::ValorTexto(value(index.row(), index.column()));
}

QVariant PickListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return m_fields.value(section).name;
}

bool PickListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_exhausted;
}

void PickListModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        fetchPage();
}
