#include "platform/data/RecordsetModel.h"

#include "platform/values/AppError.h"

#include <limits>

RecordsetModel::RecordsetModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setPaging(std::function<QString(const QString &)> pageStatement, int pageSize)
{
    m_pageStatement = std::move(pageStatement);
    m_pageSize = pageSize;
}

void RecordsetModel::setRecordset(RecordsetPtr recordset)
{
    beginResetModel();
    m_rs = std::move(recordset);
    m_paged = m_pageStatement && m_pageSize > 0 && m_rs && m_rs->isOpen() && m_rs->isDeferred();
    m_shown = 0;
    if (m_paged) {
        // The first page at once, the rest when the view scrolls to it.
        if (m_rs->fetchedCount() == 0) {
            try {
                m_rs->fetchPage(pageStatement(), m_pageSize);
            } catch (const AppError &e) {
                m_paged = false;
                m_rs.reset();
                endResetModel();
                Q_EMIT fetchFailed(e.number(), e.description());
                return;
            }
        }
        m_shown = m_rs->fetchedCount();
    }
    endResetModel();
}

QString RecordsetModel::pageStatement() const
{
    // A list opened a page at a time goes on in the order of its own page statement.
    const QString own = m_rs->pageStatement();
    return own.isEmpty() ? m_pageStatement(m_rs->sourceSql()) : own;
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_rs || !m_rs->isOpen())
        return 0;
    return m_paged ? m_shown : m_rs->RecordCount();
}

bool RecordsetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_paged && m_rs && m_rs->isDeferred();
}

void RecordsetModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        fetch(m_pageSize);
}

void RecordsetModel::fetchAll()
{
    if (canFetchMore())
        fetch(std::numeric_limits<int>::max());
}

void RecordsetModel::fetch(int rows)
{
    try {
        m_rs->fetchPage(pageStatement(), rows);
    } catch (const AppError &e) {
        // The rows read stay; the list ends there.
        m_paged = false;
        Q_EMIT fetchFailed(e.number(), e.description());
        return;
    }
    const int now = m_rs->fetchedCount();
    if (now <= m_shown)
        return;
    beginInsertRows(QModelIndex(), m_shown, now - 1);
    m_shown = now;
    endInsertRows();
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_rs || !m_rs->isOpen() ? 0 : m_rs->FieldCount();
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return m_rs->valueAt(index.row(), index.column());
}

bool RecordsetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    try {
        m_rs->setValueAt(index.row(), index.column(), value);
    } catch (const AppError &e) {
        m_refusal = e.description();
        return false;
    }
    m_refusal.clear();
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_rs || !m_rs->isOpen() ||
        section < 0 || section >= m_rs->FieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_rs->fieldInfo(section).name;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool RecordsetModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || !m_rs || count < 1)
        return false;
    // A list partly read is read whole first: a row added at its end goes after its last row,
    // not among pages still to come.
    const bool atEnd = row >= rowCount();
    fetchAll();
    if (atEnd)
        row = rowCount();
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_rs->insertRowAt(row + i);
    if (m_paged)
        m_shown += count;
    endInsertRows();
    return true;
}

bool RecordsetModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || !m_rs || count < 1 || row < 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_rs->removeRowAt(row);
    if (m_paged)
        m_shown -= count;
    endRemoveRows();
    return true;
}
