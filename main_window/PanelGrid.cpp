// Binding the panels' lists.

#include "main_window/PanelGrid.h"

#include "platform/ui/DataGrid.h"

#include <QItemSelectionModel>
#include <QSignalBlocker>

namespace PanelGrid {

bool bind(DataGrid &grid, RecordsetPtr rs, Preset style, Preset columns)
{
    // Binding makes the first row current: that is no choice of the operator's, so the grid's
    // own events stay quiet (its model still tells the toolbar's enabling).
    const QSignalBlocker quiet(&grid);
    style(grid);
    grid.setDataMode(DataGrid::DataMode::Bound);
    const bool open = rs && rs->isOpen();
    grid.setRecordset(open ? std::move(rs) : nullptr);
    if (open)
        columns(grid);
    grid.selectionModel()->clearSelection();
    grid.selectionModel()->clearCurrentIndex();
    return grid.rowCount() > 0;
}

} // namespace PanelGrid
