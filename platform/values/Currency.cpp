// Currency: reading, writing and rounding of ten-thousandths, and its place in QVariant.

#include "platform/values/Currency.h"

#include "platform/values/AppError.h"
#include "platform/values/DecimalText.h"

#include <QVariant>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Accepts only "0" to "9"; QChar::isDigit would let digits of other scripts through as well.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Registered by name too, and with converters so that a Currency held in a QVariant reads as a
// number or a plain text.
const bool registered = [] {
    qRegisterMetaType<Currency>();
    QMetaType::registerConverter<Currency, double>(&Currency::toDouble);
    QMetaType::registerConverter<Currency, QString>(&Currency::toPlainText);
    return true;
}();

} // namespace

// Rounding works on the decimal text of the double (here and in fromDouble), so that a value
// written as a half (0.125, 10.005) is a tie although its binary neighbour lies just off it.
double roundHalfEven(double value, int decimals)
{
    // Returned as it came, because DecimalText turns a value that is not finite into zero.
    if (!std::isfinite(value))
        return value;
    const std::string text = DecimalText::fromDouble(value).rounded(decimals).toPlainText();
    // from_chars ignores the locale, so the "." written by toPlainText is read correctly under a
    // decimal comma too.
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

void Currency::overflow()
{
    throw AppError(AppError::Overflow, QStringLiteral("Overflow"));
}

void Currency::divisionByZero()
{
    throw AppError(AppError::DivisionByZero, QStringLiteral("Division by zero"));
}

Currency Currency::fromWhole(qint64 whole)
{
    qint64 units = 0;
    // Whole amounts beyond 922337203685477 either way do not fit once they are multiplied by
    // Scale.
    if (__builtin_mul_overflow(whole, Scale, &units))
        overflow();
    return fromUnits(units);
}

std::optional<Currency> Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The detour through text makes 0.00015 an exact tie between 1 and 2 units, which goes to 2.
    return fromPlainText(QString::fromStdString(DecimalText::fromDouble(value).toPlainText()));
}

// Collects the whole part and four decimals as integers, and keeps the fifth decimal and whether
// anything follows it for the rounding. "-1.23455" gives 12345 units with a next digit of 5 and
// nothing after; 12345 is odd, so it becomes 12346, read as -1.2346.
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
    constexpr quint64 maxUnits = quint64(std::numeric_limits<qint64>::max());
    quint64 whole = 0;
    int wholeDigits = 0;
    for (; i < t.size() && isAsciiDigit(t[i]); ++i, ++wholeDigits) {
        whole = whole * 10 + quint64(t[i].digitValue());
        // Tested after each digit, so that the next multiplication by ten cannot wrap however long
        // the text is.
        if (whole > maxUnits / Scale)
            return std::nullopt;
    }
    quint64 frac = 0;
    int fracDigits = 0;
    int nextDigit = -1;
    bool restNonZero = false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        for (; i < t.size() && isAsciiDigit(t[i]); ++i) {
            if (fracDigits < 4) {
                frac = frac * 10 + quint64(t[i].digitValue());
                ++fracDigits;
            } else if (nextDigit < 0) {
                nextDigit = t[i].digitValue();
            } else if (t[i] != u'0') {
                restNonZero = true;
            }
        }
        // "5." and ".5" are both numbers; a point with no digit on either side is not.
        if (wholeDigits == 0 && fracDigits == 0)
            return std::nullopt;
    } else if (wholeDigits == 0) {
        return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    // Brings the decimals to ten-thousandths: "0.5" has read 5 with one digit, which becomes 5000.
    frac *= quint64(pow10(4 - fracDigits));
    quint64 units = whole * Scale + frac;
    if (nextDigit > 5 || (nextDigit == 5 && (restNonZero || (units % 2) != 0)))
        ++units;
    // The negative range reaches one unit further than the positive one.
    if (units > maxUnits + (negative ? 1 : 0))
        return std::nullopt;
    // Negated while still unsigned, because the lowest amount has no positive counterpart in
    // qint64.
    return fromUnits(negative ? qint64(0 - units) : qint64(units));
}

QString Currency::toPlainText() const
{
    const bool negative = m_units < 0;
    // Unsigned arithmetic again, so that the lowest amount has a magnitude that can be written
    // out.
    const quint64 abs = negative ? quint64(0) - quint64(m_units) : quint64(m_units);
    QString s = QString::number(abs / Scale);
    quint64 frac = abs % Scale;
    if (frac != 0) {
        // The zeros on the left are part of the value: 50 units are "0050", trimmed to "005" and
        // shown as 0.005.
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
    // For two decimals the step is 100 units: 1.2350 is 12350 units, a tie at 123, which goes to
    // 124 and back to 12400.
    const qint64 step = pow10(4 - decimals);
    // Rounding away from zero at the edge of the range can leave it.
    qint64 units = 0;
    if (__builtin_mul_overflow(quotientHalfEven(step), step, &units))
        overflow();
    return fromUnits(units);
}

qint64 Currency::roundedWhole() const
{
    return quotientHalfEven(Scale);
}

// Division truncates toward zero and the remainder takes the sign of the units, so the correction
// moves away from zero. By 10000, -25000 stays at -2, which is even, while -35000 goes from -3 to
// -4.
qint64 Currency::quotientHalfEven(qint64 step) const
{
    qint64 q = m_units / step;
    const qint64 r = m_units % step;
    const qint64 twice = 2 * (r < 0 ? -r : r);
    if (twice > step || (twice == step && (q % 2) != 0))
        q += (m_units < 0 ? -1 : 1);
    return q;
}

Currency Currency::operator*(double factor) const
{
    // An empty result also covers a product that is NaN or infinite, so a bad factor raises the
    // overflow error instead of yielding an amount.
    if (auto c = fromDouble(toDouble() * factor))
        return *c;
    overflow();
}

Currency Currency::operator/(double divisor) const
{
    // Must come before the division, which would give an infinity or NaN and be reported as an
    // overflow.
    if (divisor == 0)
        divisionByZero();
    if (auto c = fromDouble(toDouble() / divisor))
        return *c;
    overflow();
}
