#include "platform/data/RecordsetModel.h"

#include "platform/values/AppError.h"

RecordsetModel::RecordsetModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setRecordset(RecordsetPtr recordset)
{
    beginResetModel();
    m_rs = std::move(recordset);
    endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_rs || !m_rs->isOpen() ? 0 : m_rs->RecordCount();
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
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_rs->insertRowAt(row + i);
    endInsertRows();
    return true;
}

bool RecordsetModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || !m_rs || count < 1 || row < 0 || row + count > m_rs->RecordCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_rs->removeRowAt(row);
    endRemoveRows();
    return true;
}
