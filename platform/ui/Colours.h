#pragma once
// The colours the desk's windows share, and the desk's way of writing a colour as one number.

#include <QColor>

namespace Colours {

// A colour as one number: red in the low byte, blue in the high byte.
QColor fromBgr(quint32 bgr);
quint32 toBgr(const QColor &colour);

// The working windows' background, RGB(196, 218, 250).
QColor windowBack();
// The two alternating row colours of the data grids.
QColor rowFirst();
QColor rowSecond();
// The back colour of the grids' "GroupHeader" style.
QColor groupHeaderBack();
// The orange of the main window's price labels.
QColor priceLabel();
// The command bars' theme colour that the main window takes as its background.
QColor commandBarsBack();

} // namespace Colours
