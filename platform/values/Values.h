#pragma once
// The one reading of a value held in a QVariant as one of the desk's types. Values come from an
// engine, from a field the operator typed in, or from code; the data layer, the grid, the
// Mod_Tools conversions and the ERP all read them here. A text is read in one of two forms:
// as the operator writes it, under the regional settings, or as an engine or a program writes
// it, in the plain "C" form.

#include "platform/values/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace Values {

enum class Text {
    Regional, // the regional separators and short date: "1.234,5", "31-12-2024"
    Plain,    // as an engine gives it: "1234.5", "1e-05", "2024-12-31T13:45:10.250"
};

// A database null, or a date that holds none.
bool isNull(const QVariant &value);

// The value as a number: Currency and numbers as they are, True as -1, dates as serial days
// (days since 30 December 1899, the time of day as the fraction). Empty for null, for a text
// that is no number in the given form, for anything not finite and for other kinds of value.
std::optional<double> number(const QVariant &value, Text form);

// The value as an exact currency: Currency as it is, whole numbers exactly, texts exactly up to
// the fourth decimal (beyond it rounded half to even), other numbers rounded half to even to four
// decimals, True as -1. Empty for what does not read and for what lies beyond the range.
std::optional<Currency> currency(const QVariant &value, Text form);
// The same, 0 for null and for what does not read: a figure as a field gives it.
Currency currencyOrZero(const QVariant &value, Text form);

// The value rounded half to even to a whole number from min to max: whole numbers, Currency and
// texts of digits exactly, True as -1. Empty when it is not a number; then *outside (when given)
// says whether it was a number beyond the bounds.
std::optional<qint64> whole(const QVariant &value, Text form, qint64 min, qint64 max,
                            bool *outside = nullptr);

// The value as true or false: a Boolean as it is, the texts "True" and "False" in any letter
// case, any number not zero. Empty for null and for any other text.
std::optional<bool> truth(const QVariant &value, Text form);

// The value as a date and time: a QDateTime as it is, a QDate at midnight, a text in the given
// form. Plain texts are the ISO forms an engine gives (the time, its milliseconds and the "T" or
// blank before it optional); regional ones the picture when one is given ("dd-mm-yyyy", where
// "mm" is the month), the regional short date, "dd-MM-yyyy" and "yyyy-MM-dd". Invalid when it
// does not read.
QDateTime dateTime(const QVariant &value, Text form, const QString &picture = QString());

// The value as text. Regional: the general number, the short date (with the time when not
// midnight), "True"/"False". Plain: the plain number, the ISO date (with milliseconds for a date
// and time), "true"/"false". The empty text for null; texts as they are.
QString text(const QVariant &value, Text form);

} // namespace Values
