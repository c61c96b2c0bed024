// The grid's presentation of its store.

#include "platform/ui/GridPresentationModel.h"

#include "platform/ui/ColumnFit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridCellValues.h"

// Stands between the grid's store and its view, answering each role from the column's settings and
// the store's edit value. data sends that raw value through GridCellValues for texts and ticks,
// headerData dresses the captions in the grid's "Heading" style, and flags joins the grid's edit
// switch with the column's read-only setting. Columns, styles and the switch are read from the
// grid at each call, so a change shows once the view asks again.
GridPresentationModel::GridPresentationModel(DataGrid *grid)
    : QIdentityProxyModel(grid), m_grid(grid)
{
}

const GridColumn *GridPresentationModel::columnAt(int index) const
{
    // An invalid index has column -1 and gets null here. The pointer is only lent by the grid's
    // own list.
    return index >= 0 && index < int(m_grid->m_columns.size()) ? m_grid->m_columns[index].get()
                                                               : nullptr;
}

QVariant GridPresentationModel::data(const QModelIndex &index, int role) const
{
    const GridColumn *column = columnAt(index.column());
    if (!index.isValid() || !column)
        return QIdentityProxyModel::data(index, role);
    switch (role) {
    case Qt::DisplayRole:
        // The store is asked for its edit value, not its display text, so that the picture is
        // applied to the value itself.
        return GridCellValues::displayText(*column, QIdentityProxyModel::data(index, Qt::EditRole));
    case Qt::EditRole:
        return QIdentityProxyModel::data(index, Qt::EditRole);
    case Qt::CheckStateRole:
        if (column->editor() != GridColumn::Editor::CheckBox)
            return QVariant();
        return GridCellValues::isChecked(QIdentityProxyModel::data(index, Qt::EditRole))
                   ? Qt::Checked
                   : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // The column's alignment replaces the default whole, vertical part included.
        if (column->alignment())
            return int(*column->alignment());
        return int(
            (GridCellValues::isNumericType(column->type()) ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    case Qt::FontRole:
        return column->font() ? QVariant(*column->font()) : QVariant();
    // Other roles are not passed on to the store, so a colour or tooltip it offers would not show.
    default:
        return QVariant();
    }
}

QVariant GridPresentationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    const GridColumn *column = columnAt(section);
    // The grid must hold this style before a column heading is asked for, since it is dereferenced
    // at once.
    const GridStyle &heading = *m_grid->m_styles.at(QStringLiteral("Heading"));
    switch (role) {
    case Qt::DisplayRole:
        return column ? column->caption() : QVariant();
    case Qt::FontRole:
        return heading.font() ? QVariant(*heading.font()) : QVariant();
    case Qt::TextAlignmentRole:
        return heading.alignment() ? QVariant(int(*heading.alignment())) : QVariant();
    case ColumnFit::CodesRole:
        return column && column->holdsCodes();
    default:
        return QVariant();
    }
}

Qt::ItemFlags GridPresentationModel::flags(const QModelIndex &index) const
{
    // The store's own editable flag is dropped first and given back below only if the grid and the
    // column agree. Check-box columns never get it back, so the view opens no editor over the box.
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
    const GridColumn *column = columnAt(index.column());
    if (!index.isValid() || !column)
        return flags;
    const bool editable = m_grid->m_allowEdit && !column->isReadOnly();
    if (column->editor() == GridColumn::Editor::CheckBox) {
        if (editable)
            flags |= Qt::ItemIsUserCheckable;
    } else if (editable) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

void GridPresentationModel::columnLookChanged(int section)
{
    Q_EMIT headerDataChanged(Qt::Horizontal, section, section);
}
