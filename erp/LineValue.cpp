// Exact line values and document totals on 128-bit integers.

#include "erp/LineValue.h"

#include "platform/values/AppError.h"

namespace {

using Wide = __int128;

constexpr Wide Units = Currency::Scale;         // one currency unit
constexpr Wide Percent = 100 * Currency::Scale; // 100 % in currency units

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

// a x b as a currency value: four decimals, halves to even.
Currency exactProduct(Currency a, Currency b)
{
    return fromWide(divideHalfEven(mul(a.units(), b.units()), Units));
}

// a x p / 100 as a currency value.
Currency percentOf(Currency a, Currency p)
{
    return fromWide(divideHalfEven(mul(a.units(), p.units()), Percent));
}

Currency rateAsCurrency(double rate)
{
    if (auto c = Currency::fromDouble(rate))
        return *c;
    overflow();
}

} // namespace

namespace LineValue {

Currency product(Currency a, Currency b)
{
    return exactProduct(a, b);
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

Currency compute(Currency quantity, Currency unitPrice, Currency lineDiscount,
                 Currency headerDiscount)
{
    const Currency gross = exactProduct(quantity, unitPrice);
    // gross x (100 - d) x (100 - h), in units of 10^-4 x 10^-6 x 10^-6 currency.
    const Wide n =
        mul(mul(gross.units(), Percent - lineDiscount.units()), Percent - headerDiscount.units());
    // n counts 10^-16 of a currency unit (10^-4 x 10^-6 x 10^-6): hundredths are n / 10^14.
    const Wide cents = divideHalfEven(n, Units * Percent * Percent / 100);
    return fromWide(mul(cents, 100));
}

} // namespace LineValue

DocumentTotals DocumentTotals::compute(const QVector<TotalsLine> &lines, Currency headerDiscount)
{
    DocumentTotals t;
    Currency lineDiscounts, headerDiscounts, vat;
    for (const TotalsLine &l : lines) {
        const Currency gross = exactProduct(l.quantity, l.unitPrice);
        t.merchandise += gross.rounded(2);
        const Currency m = percentOf(gross, l.lineDiscount);
        lineDiscounts += m;
        const Currency v = percentOf(gross - m, headerDiscount);
        headerDiscounts += v;
        const Currency net = (gross - m - v).rounded(2);
        vat += percentOf(net, rateAsCurrency(l.vatRate));
    }
    t.lineDiscounts = lineDiscounts.rounded(2);
    t.headerDiscount = headerDiscounts.rounded(2);
    t.vat = vat.rounded(2);
    t.total = t.merchandise - t.headerDiscount - t.lineDiscounts + t.vat;
    return t;
}
