#include "platform/values/Currency.h"

#include <QVariant>

#include <cmath>
#include <limits>

namespace {

// Half to even on a value already scaled to whole units. The small tolerance keeps values that
// are a half in decimal (0.125 scaled to 12.5) from missing the tie because of binary error.
double roundScaledHalfEven(double scaled)
{
    const double floorPart = std::floor(scaled);
    const double diff = scaled - floorPart;
    const double eps = 1e-9 * std::max(1.0, std::fabs(scaled));
    if (std::fabs(diff - 0.5) <= eps)
        return std::fmod(floorPart, 2.0) == 0.0 ? floorPart : floorPart + 1.0;
    return std::round(scaled);
}

qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Converters so that a Currency held in a QVariant reads as a number or a plain text.
const bool registered = [] {
    QMetaType::registerConverter<Currency, double>(&Currency::toDouble);
    QMetaType::registerConverter<Currency, QString>(&Currency::toPlainText);
    return true;
}();

} // namespace

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double factor = std::pow(10.0, decimals);
    return roundScaledHalfEven(value * factor) / factor;
}

std::optional<Currency> Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double scaled = roundScaledHalfEven(value * double(Scale));
    if (scaled >= 9.2233720368547e18 || scaled <= -9.2233720368547e18)
        return std::nullopt;
    return fromUnits(qint64(scaled));
}

std::optional<Currency> Currency::fromPlainText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    qint64 whole = 0;
    int wholeDigits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++wholeDigits) {
        if (whole > (std::numeric_limits<qint64>::max() / Scale - 9) / 10)
            return std::nullopt;
        whole = whole * 10 + t[i].digitValue();
    }
    qint64 frac = 0;
    int fracDigits = 0;
    int nextDigit = -1;
    bool restNonZero = false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        for (; i < t.size() && t[i].isDigit(); ++i) {
            if (fracDigits < 4) {
                frac = frac * 10 + t[i].digitValue();
                ++fracDigits;
            } else if (nextDigit < 0) {
                nextDigit = t[i].digitValue();
            } else if (t[i] != u'0') {
                restNonZero = true;
            }
        }
        if (wholeDigits == 0 && fracDigits == 0)
            return std::nullopt;
    } else if (wholeDigits == 0) {
        return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    frac *= pow10(4 - fracDigits);
    qint64 units = whole * Scale + frac;
    if (nextDigit > 5 || (nextDigit == 5 && (restNonZero || (units % 2) != 0)))
        ++units;
    return fromUnits(negative ? -units : units);
}

QString Currency::toPlainText() const
{
    const bool negative = m_units < 0;
    const quint64 abs = negative ? quint64(0) - quint64(m_units) : quint64(m_units);
    QString s = QString::number(abs / Scale);
    quint64 frac = abs % Scale;
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        s += u'.' + f;
    }
    return negative ? u'-' + s : s;
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    decimals = std::max(decimals, 0);
    const qint64 step = pow10(4 - decimals);
    qint64 q = m_units / step;
    qint64 r = m_units % step;
    const qint64 twice = 2 * (r < 0 ? -r : r);
    if (twice > step || (twice == step && (q % 2) != 0))
        q += (m_units < 0 ? -1 : 1);
    return fromUnits(q * step);
}

Currency Currency::operator*(double factor) const
{
    return fromDouble(toDouble() * factor).value_or(Currency());
}

Currency Currency::operator/(double divisor) const
{
    return fromDouble(toDouble() / divisor).value_or(Currency());
}
