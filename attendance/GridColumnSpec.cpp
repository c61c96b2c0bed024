// Grid columns set from a table.

#include "attendance/GridColumnSpec.h"

#include "platform/ui/DataGrid.h"

#include <QString>

// Walks the table in order and passes on to each grid column only the settings its entry gives, so
// the columns must already exist under those keys.
void applyColumns(DataGrid &grid, std::initializer_list<GridColumnSpec> columns)
{
    for (const GridColumnSpec &c : columns) {
        GridColumn &column = grid.column(QString::fromUtf8(c.key));
        if (c.caption)
            column.setCaption(QString::fromUtf8(c.caption));
        if (c.type)
            column.setType(*c.type);
        // Zero stands for "not given", for the width as for the edit length below.
        if (c.width > 0)
            column.setWidth(c.width);
        if (c.editLength > 0)
            column.setEditLength(c.editLength);
        if (c.format)
            column.setFormat(QString::fromUtf8(c.format));
        if (c.alignment)
            column.setAlignment(*c.alignment);
        if (c.readOnly)
            column.setReadOnly(true);
        // Set for each entry, unlike the other flags, which can only switch something on: an entry
        // that omits it makes the column focusable.
        column.setFocusable(c.focusable);
        if (c.hidden)
            column.setHidden(true);
        if (c.button)
            column.setButton(true);
        if (c.checkBox)
            column.setEditor(GridColumn::Editor::CheckBox);
        if (c.codes)
            column.setHoldsCodes(true);
    }
}

// Works on its own copy, so the entry passed in is unchanged.
GridColumnSpec holdingCodes(GridColumnSpec column)
{
    column.codes = true;
    return column;
}
