#pragma once
// How the main window's panels fill their read-only lists: a grid given its look, bound to a
// result and given its columns, with no row chosen yet, so that the operator's first choice of
// any row (the first one included) is reported as a change of row. A missing result (its reader
// has shown the error box) leaves the grid empty.

#include "platform/data/Recordset.h"

class DataGrid;

namespace PanelGrid {

using Preset = void (*)(DataGrid &);

// True when the grid has rows.
bool bind(DataGrid &grid, RecordsetPtr rs, Preset style, Preset columns);

} // namespace PanelGrid
