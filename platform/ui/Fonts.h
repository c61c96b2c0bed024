#pragma once
// The fonts the windows' designs name, mapped to the free fonts installed with the desk. The
// windows ask for a font by its design name; only this file knows what stands in for it.

#include <QFont>
#include <QString>

namespace Fonts {

// "Verdana", "MS Sans Serif", "Source Sans Pro" and "Arial" are shown in DejaVu Sans,
// "Courier New" in DejaVu Sans Mono; any other name is taken as it is.
QFont font(const QString &systemName, qreal pointSize, bool bold = false);
QString familyFor(const QString &systemName);

// The font, a point smaller at a time (down to the smallest size given), until the text laid out
// with the flags fits the room whole: for a banner whose words are wider than its place, or a
// code in a label that has no room to grow.
QFont fitting(QFont font, const QString &text, const QRect &room, int flags, qreal smallest = 8);

} // namespace Fonts
