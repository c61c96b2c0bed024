// Decimal digits of doubles and currencies, and half-to-even rounding on those digits.

#include "platform/values/DecimalText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

DecimalText DecimalText::fromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    // Plain notation without a precision is the shortest text that round-trips; the smallest
    // subnormal needs some 330 characters.
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return fromPlain(std::string_view(buffer.data(), result.ptr - buffer.data()));
}

DecimalText DecimalText::fromCurrency(Currency value)
{
    return fromPlain(value.toPlainText().toStdString());
}

// Does not check the characters: both callers pass an optional minus, digits and at most one
// point. Without a point, find gives npos and the whole text goes to m_whole.
DecimalText DecimalText::fromPlain(std::string_view text)
{
    DecimalText d;
    if (!text.empty() && text.front() == '-') {
        d.m_negative = true;
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    d.m_whole = std::string(text.substr(0, point));
    if (point != std::string_view::npos)
        d.m_fraction = std::string(text.substr(point + 1));
    d.normalise();
    return d;
}

void DecimalText::normalise()
{
    // When there are only zeros the search gives npos, and the min turns that into erasing all of
    // them; "0.5" therefore has an empty whole part.
    m_whole.erase(0, std::min(m_whole.find_first_not_of('0'), m_whole.size()));
    const auto lastDigit = m_fraction.find_last_not_of('0');
    m_fraction.resize(lastDigit == std::string::npos ? 0 : lastDigit + 1);
    // Runs after the zeros are gone, since isZero only looks for empty parts; "-0.00" ends up
    // unsigned.
    if (isZero())
        m_negative = false;
}

DecimalText DecimalText::rounded(int decimals) const
{
    decimals = std::max(decimals, 0);
    const std::size_t kept = std::size_t(decimals);
    if (m_fraction.size() <= kept)
        return *this;

    // Whole and kept decimals are joined so that a carry can cross the point. 9.995 at two
    // decimals gives "999" and a next digit of 5; the last 9 is odd, so it rounds up to "1000",
    // split again as 10.00.
    std::string digits = m_whole + m_fraction.substr(0, kept);
    const char next = m_fraction[kept];
    // Trailing zeros are never kept, so any digit after the next one makes it more than a half.
    const bool beyondHalf = m_fraction.size() > kept + 1;
    const bool lastOdd = !digits.empty() && (digits.back() - '0') % 2 != 0;
    if (next > '5' || (next == '5' && (beyondHalf || lastOdd))) {
        auto it = digits.rbegin();
        for (; it != digits.rend() && *it == '9'; ++it)
            *it = '0';
        // Reached when every digit was a 9, and also when there are none, as for 0.6 at zero
        // decimals.
        if (it == digits.rend())
            digits.insert(digits.begin(), '1');
        else
            ++*it;
    }

    DecimalText r;
    r.m_negative = m_negative;
    // Split by counting from the right, because a carry may have made the whole part one digit
    // longer.
    r.m_whole = digits.substr(0, digits.size() - kept);
    r.m_fraction = digits.substr(digits.size() - kept);
    r.normalise();
    return r;
}

std::string DecimalText::toPlainText() const
{
    std::string s = m_negative ? "-" : "";
    s += m_whole.empty() ? "0" : m_whole;
    if (!m_fraction.empty())
        s += '.' + m_fraction;
    return s;
}
