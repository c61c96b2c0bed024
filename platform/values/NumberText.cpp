// Reading numbers from texts under the regional separators.

#include "platform/values/NumberText.h"

#include "platform/values/RegionalSettings.h"

#include <charconv>
#include <cmath>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whether the grouping separator at i stands where grouping puts one: after one to three
// digits at the start of the whole part or exactly three after the previous separator, and
// before exactly three digits.
bool groupedHere(const QString &t, qsizetype i)
{
    const QChar group = RegionalSettings::current().groupSeparator();
    qsizetype before = 0;
    qsizetype j = i - 1;
    for (; j >= 0 && isAsciiDigit(t[j]); --j)
        ++before;
    const bool afterGroup = j >= 0 && t[j] == group;
    if (before == 0 || before > 3 || (afterGroup && before != 3))
        return false;
    qsizetype after = 0;
    for (j = i + 1; j < t.size() && isAsciiDigit(t[j]); ++j)
        ++after;
    return after == 3;
}

// The text rewritten as a plain "C" number ("-1234.5"), or empty when it breaks the rule.
std::optional<QString> plainNumber(const QString &text)
{
    const RegionalSettings &settings = RegionalSettings::current();
    const QString t = text.trimmed();
    QString plain;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            plain += u'-';
        ++i;
    }
    bool anyDigit = false;
    bool inFraction = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            plain += c;
            anyDigit = true;
        } else if (c == settings.decimalSeparator() && !inFraction) {
            plain += u'.';
            inFraction = true;
        } else if (c == settings.groupSeparator() && !inFraction && groupedHere(t, i)) {
            // Grouping only where it groups: "1.250" is 1250, while "12.50" is no number at
            // all rather than a price a hundred times too high.
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    return plain;
}

} // namespace

std::optional<double> parseNumber(const QString &text)
{
    const std::optional<QString> plain = plainNumber(text);
    if (!plain)
        return std::nullopt;
    const QByteArray latin = plain->toLatin1();
    double value = 0;
    const auto result = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumeric(const QString &text)
{
    return parseNumber(text).has_value();
}

std::optional<Currency> parseCurrency(const QString &text)
{
    const std::optional<QString> plain = plainNumber(text);
    if (!plain)
        return std::nullopt;
    return Currency::fromPlainText(*plain);
}
