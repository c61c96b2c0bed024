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
        } else if (c == settings.groupSeparator() && !inFraction && i > 0 &&
                   isAsciiDigit(t[i - 1]) && i + 1 < t.size() && isAsciiDigit(t[i + 1])) {
            // A grouping separator only ever stands between two digits of the whole part.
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
