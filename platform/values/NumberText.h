#pragma once
// Numbers typed by the operator or kept as text, read under the regional settings: blanks
// around, an optional sign, digits with grouping separators between them, at most one decimal
// separator followed by digits. Nothing else (no letters, no exponent) reads as a number.

#include "platform/values/Currency.h"

#include <QString>

#include <optional>

// Empty when the text is not a number (the empty text included) or beyond the range of a double.
std::optional<double> parseNumber(const QString &text);
bool isNumeric(const QString &text);
// The exact value, without passing through a double; beyond four decimals rounded half to even.
// Empty when the text is not a number or beyond the range of Currency.
std::optional<Currency> parseCurrency(const QString &text);
