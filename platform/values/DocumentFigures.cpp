// A line's steps and a document's totals, term by term in exact currency amounts.

#include "platform/values/DocumentFigures.h"

#include "platform/values/ExactDecimal.h"

#include <QMap>

namespace {

const Currency Hundred(100);

// The share of an amount left after a discount of the given percent.
Currency lessPercent(Currency amount, Currency percent)
{
    // ratio multiplies before it divides, so the amount is rounded once, to four decimals;
    // dividing the percentage first would add a second rounding.
    return ExactDecimal::ratio(amount, Hundred - percent, Hundred);
}

// The rate itself is first brought to four decimals; a rate that is not finite or does not fit
// raises the overflow error.
Currency vatOn(Currency base, double rate)
{
    const std::optional<Currency> r = Currency::fromDouble(rate);
    if (!r)
        Currency::overflow();
    return ExactDecimal::ratio(base, *r, Hundred).rounded(2);
}

} // namespace

LineFigures LineFigures::of(Currency quantity, Currency unitPrice, Currency lineDiscount,
                            Currency headerDiscount)
{
    const Currency gross = ExactDecimal::product(quantity, unitPrice);
    // The header discount is taken on this four-decimal net, not on its cents. 3 x 1.115 is 3.345,
    // shown as 3.34; less 10% it is 3.0105, shown as 3.01; less a further 5% it is 2.86.
    const Currency net = lessPercent(gross, lineDiscount);
    return {gross.rounded(2), net.rounded(2), lessPercent(net, headerDiscount).rounded(2)};
}

Currency lineValue(Currency quantity, Currency unitPrice, Currency lineDiscount,
                   Currency headerDiscount)
{
    return LineFigures::of(quantity, unitPrice, lineDiscount, headerDiscount).value;
}

DocumentTotals DocumentTotals::compute(const QVector<TotalsLine> &lines, Currency headerDiscount)
{
    DocumentTotals t;
    Currency values;
    // QMap keeps its keys sorted, which is what puts byRate in ascending order.
    QMap<double, VatRateTotals> rates;
    for (const TotalsLine &l : lines) {
        const LineFigures f = LineFigures::of(l.quantity, l.unitPrice, l.lineDiscount,
                                              headerDiscount);
        (l.merchandise ? t.merchandise : t.other) += f.amount;
        t.lineDiscounts += f.lineDiscount();
        t.headerDiscount += f.headerDiscount();
        values += f.value;
        if (l.quantity != Currency() && l.unitPrice != Currency()) {
            VatRateTotals &r = rates[l.vatRate];
            r.rate = l.vatRate;
            r.base += f.value;
        }
    }
    for (VatRateTotals r : std::as_const(rates)) {
        // Taken once on the summed base: two lines of 0.10 at 23% give 0.05 on 0.20, where
        // rounding each line would give 0.04.
        r.vat = vatOn(r.base, r.rate);
        t.vat += r.vat;
        t.byRate << r;
    }
    t.total = values + t.vat;
    return t;
}
