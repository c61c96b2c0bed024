#pragma once
// Number and date pictures as the desk's grids, reports and fields write them ("###,###.00",
// "dd-mm-yyyy hh:mm"), rendered under the regional settings, and the general texts of values.

#include "platform/values/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class Format
{
public:
    // Numeric pictures: "#" optional digit, "0" required digit, "," grouping (the regional
    // grouping separator), "." the decimal point (the regional decimal separator); any other
    // character is literal and, between digits, shown only where a digit to its left is shown.
    // Rounded half to even at the picture's decimals; a negative value gets a leading "-".
    // An empty picture gives the general number.
    static QString number(double value, const QString &picture);
    static QString number(Currency value, const QString &picture);

    // The regional general number: no grouping, at most 15 significant digits, no trailing zeros.
    static QString generalNumber(double value);
    // Every decimal of the currency, without trailing zeros.
    static QString generalNumber(Currency value);

    // Date pictures: d dd, m mm (month; minutes right after an hour or before seconds), M MM,
    // yy yyyy, h hh H HH, n nn (minutes), s ss; "/" is the regional date separator and ":" the
    // time separator; other characters are literal. A null date gives the empty text.
    static QString date(const QDateTime &value, const QString &picture);
    static QString date(const QDate &value, const QString &picture);

    // The regional short date.
    static QString shortDate(const QDate &value);
    // The short date, followed by a blank and "hh:mm:ss" when the time is not midnight.
    static QString generalDate(const QDateTime &value);
};
