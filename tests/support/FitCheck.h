#pragma once
// Whether a window shows every text whole: each visible label, button and grid cell (the
// grids' captions included) measured with its widget's own font metrics against the room it is
// drawn in, what the window's other controls and its edges leave of it counted. A long text in
// a grid cell may end in "…" when its tooltip holds it whole; a number, an amount or a date never
// may, nor a code (one the caller names, wherever it is shown, or any in a column of codes), and
// a column the grid must be scrolled to cuts whatever it holds. A message box is
// checked against its title, which the window system draws in the title bar beside the bar's
// buttons (the tests' platform draws no title bar).

#include "platform/ui/MessageBoxService.h"

#include <QStringList>

class QWidget;

namespace FitCheck {

// One line for each text under root (root included) that is not shown whole; empty when all are.
// codes: texts that are codes wherever they are shown (an article's code, a document's key).
QStringList cuts(QWidget *root, const QStringList &codes = {});

// The same for a message box as the desk shows it, its width against its title's.
QStringList cuts(const MessageBoxRequest &box);

} // namespace FitCheck
