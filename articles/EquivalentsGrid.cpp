// The equivalents grid of the two article windows.

#include "articles/EquivalentsGrid.h"

#include "platform/ui/Colours.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fonts.h"

namespace EquivalentsGrid {

// Sets up the grid in two steps, the grid-wide look here and the single code column in
// applyColumn. The article card calls this before it attaches the recordset and applyColumn after.
void applyStyle(DataGrid &grid)
{
    grid.setBackColor(Colours::windowBack());
    grid.setDataMode(DataGrid::DataMode::Bound);
    grid.setAllowAdd(true);
    grid.setAllowDelete(true);
    grid.setAllowEdit(true);
    grid.setRowCount(15);
    grid.setColumnCount(4);
    grid.setFont(Fonts::font(QStringLiteral("Verdana"), 8));
    grid.setAlternatingColours(Colours::rowFirst(), Colours::rowSecond());
    GridStyle &heading = grid.style(QStringLiteral("Heading"));
    heading.setAlignment(Qt::AlignCenter);
    heading.setFont(Fonts::font(QStringLiteral("Verdana"), 8));
}

// The column is found by its field name, the same one the card reads back when saving; through the
// returned reference the card limits typing to 25 characters.
GridColumn &applyColumn(DataGrid &grid)
{
    GridColumn &coluna = grid.column(QStringLiteral("ArtigoEquivalente"));
    coluna.setCaption(QStringLiteral("Equivalência"));
    coluna.setType(FieldType::Text);
    coluna.setWidth(11650);
    coluna.setReadOnly(false);
    coluna.setHoldsCodes(true);
    return coluna;
}

} // namespace EquivalentsGrid
