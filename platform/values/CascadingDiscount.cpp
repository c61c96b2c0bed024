// The cascading discount, part by part on a remainder of 100.

#include "platform/values/CascadingDiscount.h"

#include "platform/values/NumberText.h"

#include <QStringList>

#include "platform/values/DefinicoesRegionais.h"
#include <algorithm>

namespace {

// a - b, empty when it leaves the range of Currency.
std::optional<Currency> difference(Currency a, Currency b)
{
    qint64 units = 0;
    if (__builtin_sub_overflow(a.units(), b.units(), &units))
        return std::nullopt;
    return Currency::fromUnits(units);
}

} // namespace

// Works on what is left of 100: "10+5" takes 10 from 100, then 5% of 90, which is 4.5, leaving
// 85.5 and so 14.5.
std::optional<Currency> cascadingDiscount(const QString &text)
{
    if (text.isEmpty())
        return Currency();
    // The whole text is checked before it is split, so a sign or a blank ends here whatever
    // parseCurrency would accept.
    for (QChar c : text)
        if (!QStringLiteral("0123456789.,+").contains(c))
            return std::nullopt;
    QString parts = text;
    if (DefinicoesRegionais::SeparadorDecimal() == QLatin1String(","))
        parts.replace(u'.', u',');
    Currency remainder(100);
    // split keeps empty parts, so "10++5" hands parseCurrency an empty text instead of silently
    // passing as "10+5".
    for (const QString &part : parts.split(u'+')) {
        const std::optional<Currency> percentage = parseCurrency(part);
        if (!percentage)
            return std::nullopt;
        const std::optional<Currency> share =
            Currency::fromDouble(percentage->toDouble() / 100.0 * remainder.toDouble());
        if (!share)
            return std::nullopt;
        const std::optional<Currency> left = difference(remainder, *share);
        if (!left)
            return std::nullopt;
        remainder = *left;
    }
    const std::optional<Currency> total = difference(Currency(100), remainder);
    if (!total)
        return std::nullopt;
    // A part above 100 makes the remainder negative, and a later one can push it past 100:
    // "200+300" leaves -100, then 200, and the total of -100 becomes 0.
    return std::max(*total, Currency());
}
