#pragma once
// A cascading discount: successive percentages joined by "+" ("10+5"), each taken from what the
// ones before it left, as the one equivalent percentage (14.5). The counter and the document
// engine both read a customer's or a line's discount through this one rule.

#include "platform/values/Currency.h"

#include <QString>

#include <optional>

// The equivalent percentage, never negative; 0 for the empty text. Empty when the text is not
// percentages joined by "+": a character other than digits, ".", "," and "+" (blanks and signs
// included), an empty part, or a part that is no number. Under a decimal comma a point is read
// as the comma; each part is read under the regional settings, and each part's share of the
// remainder is rounded to four decimals, half to even, before the next part is taken.
std::optional<Currency> cascadingDiscount(const QString &text);
