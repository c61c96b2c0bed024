#pragma once
// A number held as its decimal digits, so that rounding and pictures work on the value as it is
// written (12.345 is a tie at two decimals) rather than on its nearest binary neighbour.

#include "platform/values/Currency.h"

#include <string>
#include <string_view>

class DecimalText
{
public:
    DecimalText() = default;
    // The shortest decimal text that reads back as the same double. Not-finite values give zero.
    static DecimalText fromDouble(double value);
    static DecimalText fromCurrency(Currency value);

    bool isNegative() const { return m_negative; }
    bool isZero() const { return m_whole.empty() && m_fraction.empty(); }
    // Digits before the point without leading zeros (empty below 1).
    const std::string &whole() const { return m_whole; }
    // Digits after the point without trailing zeros.
    const std::string &fraction() const { return m_fraction; }

    // Rounded to the given number of decimals, half to even. A zero result carries no sign.
    DecimalText rounded(int decimals) const;
    // The plain "C" form: "-12.5", "0.001", "0".
    std::string toPlainText() const;

private:
    static DecimalText fromPlain(std::string_view text);
    void normalise();

    bool m_negative = false;
    std::string m_whole;
    std::string m_fraction;
};
