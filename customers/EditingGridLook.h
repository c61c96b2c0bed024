#pragma once
// The look of the desk's editing grids: the price lines of the price entry window and the
// attendance sheet, the customer card's price history, the attendance window's consultations and
// the quote's lines. Enter and Tab move to the next cell (the grid's own keys), Verdana 8, lines
// in two alternating colours, the named styles, and no columns left for the window to define
// its own. Each window says what it changes: the number of lines, the background, the styles.

#include <QColor>

#include <optional>

class DataGrid;

struct EditingGridLook
{
    enum class Styles {
        // "Heading", "GroupHeader", and "Pintar" added when the grid has none yet.
        All,
        // "Heading" only.
        HeadingOnly,
    };

    // Empty lines the grid starts with; none for a grid that shows the rows it is bound to.
    std::optional<int> lines;
    // The grid's background; none keeps the grid's own.
    std::optional<QColor> backColour;
    Styles styles = Styles::All;

    void apply(DataGrid &grid) const;
};
