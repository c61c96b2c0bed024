// A line's value and a document's totals, term by term in currency amounts.

#include "platform/values/DocumentFigures.h"

#include <QMap>

Currency lineValue(Currency quantity, Currency unitPrice, Currency lineDiscount,
                   Currency headerDiscount)
{
    const Currency gross = quantity * unitPrice.toDouble();
    const Currency net = gross * (1.0 - lineDiscount.toDouble() / 100.0);
    return (net * (1.0 - headerDiscount.toDouble() / 100.0)).rounded(2);
}

DocumentTotals DocumentTotals::compute(const QVector<TotalsLine> &lines, Currency headerDiscount)
{
    DocumentTotals t;
    Currency lineDiscounts, headerDiscounts, vat;
    QMap<double, VatRateTotals> rates;
    for (const TotalsLine &l : lines) {
        const Currency gross = l.quantity * l.unitPrice.toDouble();
        (l.merchandise ? t.merchandise : t.other) += gross.rounded(2);

        const Currency lineDiscount = gross * l.lineDiscount.toDouble() / 100.0;
        lineDiscounts += lineDiscount;
        const Currency header = (gross - lineDiscount) * headerDiscount.toDouble() / 100.0;
        headerDiscounts += header;

        const Currency base = (gross - lineDiscount - header).rounded(2);
        const Currency lineVat = base * l.vatRate / 100.0;
        vat += lineVat;
        if (gross != Currency()) {
            VatRateTotals &r = rates[l.vatRate];
            r.rate = l.vatRate;
            r.base += base;
            r.vat += lineVat;
        }
    }
    t.lineDiscounts = lineDiscounts.rounded(2);
    t.headerDiscount = headerDiscounts.rounded(2);
    t.vat = vat.rounded(2);
    t.total = t.merchandise + t.other - t.headerDiscount - t.lineDiscounts + t.vat;
    for (VatRateTotals r : std::as_const(rates)) {
        r.vat = r.vat.rounded(2);
        t.byRate << r;
    }
    return t;
}
