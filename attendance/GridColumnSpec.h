#pragma once
// One column of a grid bound to a recordset, as a window sets it by key: what is not given keeps
// the grid's default. The attendance windows set their grids' columns from tables of these.

#include "platform/data/FieldType.h"

#include <Qt>

#include <initializer_list>
#include <optional>

class DataGrid;

struct GridColumnSpec
{
    const char *key;
    const char *caption = nullptr;
    std::optional<FieldType> type = std::nullopt;
    double width = 0;
    int editLength = 0;
    const char *format = nullptr;
    std::optional<Qt::Alignment> alignment = std::nullopt;
    bool readOnly = false;
    bool hidden = false;
    bool focusable = true;
    // A button in each cell (a pick list), or a check box for a yes/no value.
    bool button = false;
    bool checkBox = false;
    // The column holds codes (articles, documents, third parties): never shown cut.
    bool codes = false;
};

// The same column, holding codes.
GridColumnSpec holdingCodes(GridColumnSpec column);

// Sets the columns of the grid's keys; a key the grid does not have raises.
void applyColumns(DataGrid &grid, std::initializer_list<GridColumnSpec> columns);
