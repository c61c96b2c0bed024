// The need box and the notes field of the current price line.

#include "customers/NeedBox.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/ValueConversions.h"

#include <QCheckBox>
#include <QEvent>

namespace {

const QString Nec = QStringLiteral("Nec");
const QString Obs = QStringLiteral("Obs");

} // namespace

NeedBox::NeedBox(DataGrid *grid, QCheckBox *check, kvr_input *notes)
    : QObject(grid), m_grid(grid), m_check(check), m_notes(notes)
{
    // Bound to clicked, which Qt emits for the operator's action but not for setChecked, so
    // filling the box from showCurrentLine or clear writes nothing into the grid.
    connect(check, &QCheckBox::clicked, this,
            EventGuard::handler(QStringLiteral("Check1_Click"), this, &NeedBox::writeNeed));
    check->installEventFilter(this);
    // Esc in the notes goes back one field, as in every field of these windows.
    notes->setEscapeMovesBack(true);
    connect(notes, &kvr_input::lostFocus, this,
            EventGuard::handler(QStringLiteral("cmp_LostFocus"), this, &NeedBox::writeNotes));
    // The cancel flag is ignored, so the notes never hold the focus back. When lostFocus fires as
    // well, the second writeNotes finds the text equal to m_shown and returns.
    connect(notes, &kvr_input::validate, this, [this](bool &) {
        EventGuard::run(QStringLiteral("cmp_Validate"), [this] { writeNotes(); });
    });
    connect(
        grid, &DataGrid::gotFocus, this,
        EventGuard::handler(QStringLiteral("gr_Mov_GotFocus"), this, &NeedBox::showCurrentLine));
    connect(grid, &DataGrid::rowChanged, this,
            EventGuard::handler(QStringLiteral("gr_Mov_RowChange"), this, &NeedBox::lineChanged));
}

bool NeedBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_check && event->type() == QEvent::FocusOut)
        EventGuard::run(QStringLiteral("Check1_LostFocus"), [this] { writeNeed(); });
    // The filter only watches: the event still goes on to the check box.
    return QObject::eventFilter(watched, event);
}

void NeedBox::writeNeed()
{
    const int row = m_grid->currentRow();
    if (row >= 0)
        m_grid->setValue(row, Nec, m_check->isChecked() ? 1 : 0);
}

// Writes to whichever line is current at the call, so it must run before the grid moves to another
// line.
void NeedBox::writeNotes()
{
    const int row = m_grid->currentRow();
    if (row < 0 || m_notes->text() == m_shown)
        return;
    m_grid->setValue(row, Obs, m_notes->text());
    m_shown = m_notes->text();
}

void NeedBox::showCurrentLine()
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    m_notes->setText(Mod_Tools::ValorTexto(m_grid->value(row, Obs)));
    // Read back from the field, not the cell, so that a text the field shortened still counts as
    // unchanged.
    m_shown = m_notes->text();
    m_check->setChecked(Mod_Tools::ValorLong(m_grid->value(row, Nec)) == 1);
}

void NeedBox::clear()
{
    m_notes->setText(QString());
    // Emptied along with the field; otherwise the next writeNotes would see a difference and blank
    // the current line's notes.
    m_shown.clear();
    m_check->setChecked(false);
}

// previousRow counts from 1, with 0 for no line, while currentRow counts from 0: previousRow 3
// with currentRow 2 is the same line.
void NeedBox::lineChanged(int previousRow)
{
    // Only another line: a move within the line, or the first line made current, changes nothing.
    if (previousRow == 0 || previousRow - 1 == m_grid->currentRow())
        return;
    showCurrentLine();
}
