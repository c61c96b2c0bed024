// The unbound grid's value matrix.

#include "platform/ui/ValueMatrixModel.h"

// The model starts with no rows and no columns. Each row in m_rows holds exactly m_columns cells,
// and the methods that change the shape keep it so; setValue indexes a row on the strength of
// that.
ValueMatrixModel::ValueMatrixModel(QObject *parent) : QAbstractTableModel(parent)
{
}

int ValueMatrixModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_rows.size();
}

int ValueMatrixModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ValueMatrixModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return value(index.row(), index.column());
}

bool ValueMatrixModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setValue(index.row(), index.column(), value);
    return true;
}

Qt::ItemFlags ValueMatrixModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVector<QVariant> ValueMatrixModel::newRow() const
{
    // The row gets one empty value per column, then the defaults over them. With 3 columns and 2
    // defaults the third cell stays empty; defaults beyond the last column are left out.
    QVector<QVariant> row(m_columns);
    for (int c = 0; c < m_columns && c < m_defaults.size(); ++c)
        row[c] = m_defaults[c];
    return row;
}

bool ValueMatrixModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // A row equal to the size is allowed and appends.
    if (parent.isValid() || count < 1 || row < 0 || row > m_rows.size())
        return false;
    // Qt wants the last row, not the count: 3 rows at 2 are announced as 2 to 4.
    beginInsertRows(parent, row, row + count - 1);
    m_rows.insert(row, count, newRow());
    endInsertRows();
    return true;
}

bool ValueMatrixModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count < 1 || row < 0 || row + count > m_rows.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

bool ValueMatrixModel::insertColumns(int column, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count < 1 || column < 0 || column > m_columns)
        return false;
    beginInsertColumns(parent, column, column + count - 1);
    m_columns += count;
    for (auto &row : m_rows)
        row.insert(column, count, QVariant());
    // The defaults move with their columns: one column put in at 1 turns a, b into a, empty, b. A
    // list that ends before the column needs nothing, as missing defaults count as empty.
    if (m_defaults.size() > column)
        m_defaults.insert(column, count, QVariant());
    endInsertColumns();
    return true;
}

bool ValueMatrixModel::removeColumns(int column, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count < 1 || column < 0 || column + count > m_columns)
        return false;
    beginRemoveColumns(parent, column, column + count - 1);
    m_columns -= count;
    for (auto &row : m_rows)
        row.remove(column, count);
    // The list may be shorter than the columns, so the count is cut to what it holds: with 3
    // defaults, removing 4 columns from 1 takes 2 of them.
    if (m_defaults.size() > column)
        m_defaults.remove(column, qMin(count, int(m_defaults.size()) - column));
    endRemoveColumns();
    return true;
}

QVariant ValueMatrixModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return QVariant();
    return m_rows[row].value(column);
}

void ValueMatrixModel::setValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return;
    m_rows[row][column] = value;
    const QModelIndex changed = index(row, column);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void ValueMatrixModel::setRowCount(int rows)
{
    // A negative count empties the grid. Rows that stay keep their values.
    rows = qMax(0, rows);
    if (rows > m_rows.size())
        insertRows(m_rows.size(), rows - m_rows.size());
    else if (rows < m_rows.size())
        removeRows(rows, m_rows.size() - rows);
}

// Call this before setRowDefaults: growing from 0 to 3 columns with three defaults already given
// puts three empty ones in front of them.
void ValueMatrixModel::setColumnCount(int columns)
{
    columns = qMax(0, columns);
    if (columns > m_columns)
        insertColumns(m_columns, columns - m_columns);
    else if (columns < m_columns)
        removeColumns(columns, m_columns - columns);
}

void ValueMatrixModel::clear()
{
    // The defaults go too, so a window that refills the grid has to give columns and defaults
    // again.
    beginResetModel();
    m_rows.clear();
    m_defaults.clear();
    m_columns = 0;
    endResetModel();
}
