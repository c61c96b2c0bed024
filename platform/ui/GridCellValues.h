#pragma once
// A grid cell's values: what a cell shows for its value, what its editor starts with, how a
// typed text or a value set by code becomes a value of the column's type, and whether a text
// fits the column. Numbers, dates and truth are read as everywhere else in the desk.

#include "platform/data/FieldType.h"

#include <QString>
#include <QVariant>

class GridColumn;

namespace GridCellValues {

bool isNumericType(FieldType type);
// Null, or the empty text.
bool isEmptyValue(const QVariant &value);
// Whether a check-box cell is ticked: true, a number not zero, the text "True".
bool isChecked(const QVariant &value);

// What a cell shows: the value through the column's picture, a coded value's label, nothing
// for a check box or null.
QString displayText(const GridColumn &column, const QVariant &value);
// What a cell's editor starts with.
QString editText(const GridColumn &column, const QVariant &value);

// The value as the column's type holds it; false when it does not read as one (a text that is
// no number in a number column, no date in a date column, a number beyond the whole type).
// Empty values become null (the empty text in a text column).
bool convert(const GridColumn &column, const QVariant &value, QVariant *out);

// Whether a text is no longer than the column's edit length (anything else always fits).
bool fits(const GridColumn &column, const QVariant &value);
// Why a text was refused for its length.
QString tooLongText(const QString &caption, int length, int maxLength);

} // namespace GridCellValues
