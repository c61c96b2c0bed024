#pragma once
// What the price entry window and the attendance sheet share about their price lines: the seven
// columns (the article with its pick-list button, its name, the price, the supplier's reference
// for a supplier's lines, and the hidden need flag, notes and last purchase price), the box of the
// need flag and notes under them, the order Tab follows, the article pick list of a line, and the
// check of a typed price.

#include "platform/ui/Twips.h"

#include <QList>
#include <QString>

#include <functional>

class AcessoDados;
class ConfirmaUtilizador;
class ControlBuilder;
class DataGrid;
class PushButton;
class QCheckBox;
class QGroupBox;
class QVariant;
class QWidget;
class cl_Artigos;
class kvr_input;

namespace PriceLines {

// Adds the columns to a grid that has none; iModo 1 customer, 2 supplier.
void addColumns(DataGrid &grid, qint16 iModo);

// Where the box "Informação adicional " goes in the window, and the need check box Check1, the
// caption "OBS" and the notes field cmp(3) in the box (twips).
struct NotesLayout
{
    TwipsRect box;
    TwipsRect check;
    TwipsRect caption;
    TwipsRect notes;
};
struct NotesBox
{
    QGroupBox *gb_Terceiros = nullptr;
    QCheckBox *Check1 = nullptr;
    kvr_input *cmp3 = nullptr;
};
NotesBox addNotesBox(const ControlBuilder &window, const NotesLayout &layout);

// Tab goes from the lines to the need box, the notes and the window's buttons, then through the
// confirmation box.
void setTabOrder(DataGrid *grid, const NotesBox &notes, const QList<PushButton *> &buttons,
                 ConfirmaUtilizador *box);

// The article pick list of a line's code cell: a code chosen goes into the cell as if typed and
// is committed as a Tab would (validated, then on to the price); chosen runs first. Nothing
// changes when none is chosen. The grid has the focus afterwards.
void pickArticle(DataGrid &grid, int row, AcessoDados *bd, cl_Artigos &reader,
                 const std::function<void()> &chosen = {});

// A typed price the grid could not read as one (nothing typed included) is refused with
// "Valor inválido!"; true when refused.
bool refusesPrice(const QVariant &newValue);

} // namespace PriceLines
