#pragma once
// Money, prices and quantities: a 64-bit count of ten-thousandths. Conversions from floating
// point and every rounding go half to even, so that sums of rounded figures do not drift. An
// operation whose result does not fit raises AppError 6 (overflow), a division by zero AppError
// 11, instead of giving a wrong amount that would be shown and stored as if right.

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    constexpr Currency(int whole) : m_units(qint64(whole) * Scale) {}

    static constexpr Currency fromUnits(qint64 units)
    {
        Currency c;
        c.m_units = units;
        return c;
    }
    // A whole number of currency units; raises the overflow error beyond the range.
    static Currency fromWhole(qint64 whole);
    // Rounds to four decimals, half to even. Empty when the value is not finite or beyond range.
    static std::optional<Currency> fromDouble(double value);
    // Reads a plain "C" text: optional sign, digits, optional "." and decimals (rounded half to
    // even beyond four). Empty for anything else. Used for engine texts of exact numerics.
    static std::optional<Currency> fromPlainText(const QString &text);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / double(Scale); }
    // Plain text without grouping: "-12.5", "3", "0.0001" (decimal point).
    QString toPlainText() const;

    // Rounded to the given number of decimals (0 to 4), half to even.
    Currency rounded(int decimals) const;
    // The nearest whole number of currency units, half to even. Never fails: the whole part of
    // any amount fits, where rounded(0) of an amount at the edge of the range leaves the range.
    qint64 roundedWhole() const;

    constexpr Currency operator-() const { return fromUnits(difference(0, m_units)); }
    constexpr Currency operator+(Currency o) const { return fromUnits(sum(m_units, o.m_units)); }
    constexpr Currency operator-(Currency o) const
    {
        return fromUnits(difference(m_units, o.m_units));
    }
    constexpr Currency &operator+=(Currency o)
    {
        m_units = sum(m_units, o.m_units);
        return *this;
    }
    constexpr Currency &operator-=(Currency o)
    {
        m_units = difference(m_units, o.m_units);
        return *this;
    }
    // Products and quotients by a double are computed in double precision and rounded back to
    // four decimals, half to even (exact decimal products of two amounts are LineValue's).
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const;

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool operator==(const Currency &) const = default;

    // Raise AppError 6 ("Overflow") and 11 ("Division by zero").
    [[noreturn]] static void overflow();
    [[noreturn]] static void divisionByZero();

private:
    // The units divided by step (a power of ten), rounded half to even.
    qint64 quotientHalfEven(qint64 step) const;

    static constexpr qint64 sum(qint64 a, qint64 b)
    {
        qint64 r = 0;
        if (__builtin_add_overflow(a, b, &r))
            overflow();
        return r;
    }
    static constexpr qint64 difference(qint64 a, qint64 b)
    {
        qint64 r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            overflow();
        return r;
    }

    qint64 m_units = 0;
};

Q_DECLARE_METATYPE(Currency)

// Rounds a double to the given number of decimals, half to even, on the double's decimal text:
// a value written as a half (2.675) is a tie although its binary neighbour lies just off it.
double roundHalfEven(double value, int decimals);
