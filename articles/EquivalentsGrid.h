#pragma once
// The look of the equivalents grid the article card and the general article window share: one
// editable code column, the full width of the tab.

class DataGrid;
class GridColumn;

namespace EquivalentsGrid {

void applyStyle(DataGrid &grid);
// The code column; returned for what a window sets beyond it.
GridColumn &applyColumn(DataGrid &grid);

} // namespace EquivalentsGrid
