// The editing grids' shared look.

#include "customers/EditingGridLook.h"

#include "platform/ui/Colours.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fonts.h"

void EditingGridLook::apply(DataGrid &grid) const
{
    // The columns go first: in a grid filled by its values they take their cells with them, and
    // the empty lines below are then made for the columns the window defines next.
    grid.clearColumns();
    if (lines)
        grid.setRowCount(*lines);
    if (backColour)
        grid.setBackColor(*backColour);
    const QFont verdana = Fonts::font(QStringLiteral("Verdana"), 8);
    grid.setFont(verdana);
    grid.setAlternatingColours(Colours::rowFirst(), Colours::rowSecond());
    grid.style(QStringLiteral("Heading")).setFont(verdana);
    if (styles == Styles::HeadingOnly)
        return;
    GridStyle &groupHeader = grid.style(QStringLiteral("GroupHeader"));
    groupHeader.setFontSize(8, grid.font());
    groupHeader.setBackColour(Colours::groupHeaderBack());
    // A grid set up before keeps the "Pintar" it has.
    if (!grid.hasStyle(QStringLiteral("Pintar"))) {
        GridStyle &pintar = grid.addStyle(QStringLiteral("Pintar"));
        pintar.setFont(Fonts::font(QStringLiteral("Verdana"), 8, true));
        pintar.setForeColour(QColor(0, 0, 0));
    }
}
