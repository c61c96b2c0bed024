#pragma once
// A point typed into a number that is edited without grouping, where the region's decimal
// separator is another character: it can only mean the decimals (the numeric keypad's key
// included), so "12.50" is 12,50 and never 1250 with the point dropped or read as grouping.

#include <QKeyEvent>

class QLineEdit;

namespace DecimalKey {

// Whether the key is such a point and the line has no decimal separator yet outside the text
// the key replaces (a number has one; a second point is left to the line's own rules).
bool pointAsDecimal(const QLineEdit &line, const QKeyEvent &event);

// The same key carrying the region's decimal separator.
QKeyEvent asDecimal(const QKeyEvent &event);

} // namespace DecimalKey
