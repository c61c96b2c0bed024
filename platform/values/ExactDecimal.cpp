// Exact decimal products on 128-bit integers.

#include "platform/values/ExactDecimal.h"

#include <limits>

namespace {

using Wide = __int128;

// Two 64-bit counts multiply to at most 2^126, which Wide holds; the check guards wider operands.
Wide mul(Wide a, Wide b)
{
    Wide r;
    if (__builtin_mul_overflow(a, b, &r))
        Currency::overflow();
    return r;
}

// num / den rounded half to even; den > 0.
Wide divideHalfEven(Wide num, Wide den)
{
    Wide q = num / den;
    const Wide r = num % den;
    const Wide twice = 2 * (r < 0 ? -r : r);
    if (twice > den || (twice == den && (q % 2) != 0))
        q += num < 0 ? -1 : 1;
    return q;
}

Currency fromWide(Wide units)
{
    if (units > Wide(std::numeric_limits<qint64>::max()) ||
        units < Wide(std::numeric_limits<qint64>::min()))
        Currency::overflow();
    return Currency::fromUnits(qint64(units));
}

} // namespace

namespace ExactDecimal {

Currency product(Currency a, Currency b)
{
    // Each count carries one Scale, so one is divided out: 1.5 x 2.25 is 15000 x 22500 / 10000, or
    // 33750 units, 3.375.
    return fromWide(divideHalfEven(mul(a.units(), b.units()), Currency::Scale));
}

Currency ratio(Currency a, Currency b, Currency c)
{
    if (c.units() == 0)
        Currency::divisionByZero();
    Wide den = c.units();
    Wide num = mul(a.units(), b.units());
    // divideHalfEven needs a positive divisor; flipping both signs leaves the ratio unchanged.
    if (den < 0) {
        den = -den;
        num = -num;
    }
    // No Scale appears because the one in c cancels one of the two in the product.
    return fromWide(divideHalfEven(num, den));
}

} // namespace ExactDecimal
