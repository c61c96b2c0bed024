// Exact decimal products on 128-bit integers.

#include "erp/LineValue.h"

#include "platform/values/AppError.h"

namespace {

using Wide = __int128;

constexpr Wide Units = Currency::Scale; // one currency unit

[[noreturn]] void overflow()
{
    throw AppError(AppError::Overflow, QStringLiteral("Valor fora dos limites."));
}

Wide mul(Wide a, Wide b)
{
    Wide r;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

// num / den rounded half to even; den > 0.
Wide divideHalfEven(Wide num, Wide den)
{
    Wide q = num / den;
    Wide r = num % den;
    const Wide twice = 2 * (r < 0 ? -r : r);
    if (twice > den || (twice == den && (q % 2) != 0))
        q += num < 0 ? -1 : 1;
    return q;
}

Currency fromWide(Wide units)
{
    if (units > Wide(std::numeric_limits<qint64>::max()) ||
        units < Wide(std::numeric_limits<qint64>::min()))
        overflow();
    return Currency::fromUnits(qint64(units));
}

} // namespace

namespace LineValue {

Currency product(Currency a, Currency b)
{
    return fromWide(divideHalfEven(mul(a.units(), b.units()), Units));
}

Currency stockValueChange(Currency delta, Currency lineValue, bool atLineValue, Currency stock,
                          Currency stockValue, Currency lastPurchase)
{
    if (delta > Currency()) {
        if (atLineValue)
            return lineValue;
        if (stock > Currency())
            return ratio(stockValue, delta, stock);
        return product(lastPurchase, delta);
    }
    const Currency out = -delta;
    if (stock <= Currency())
        return Currency();
    if (out >= stock)
        return -stockValue;
    return -ratio(stockValue, out, stock);
}

Currency ratio(Currency a, Currency b, Currency c)
{
    if (c.units() == 0)
        overflow();
    Wide den = c.units();
    Wide num = mul(a.units(), b.units());
    if (den < 0) {
        den = -den;
        num = -num;
    }
    return fromWide(divideHalfEven(num, den));
}

} // namespace LineValue
