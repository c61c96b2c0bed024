#pragma once
// The value of a document line and the totals of a document, computed exactly as the desk's
// sales editor shows them, so that a stored document reads back with the figures the operator
// saw. The editor can call these same functions.

#include "platform/values/Currency.h"

#include <QVector>

namespace LineValue {

// (1 - header discount / 100) x (1 - line discount / 100) x (quantity x unit price), with the
// product of quantity and price taken to four decimals first, then rounded half to even to two
// decimals. Computed on exact decimals; raises AppError (overflow) beyond the currency range.
Currency compute(Currency quantity, Currency unitPrice, Currency lineDiscount,
                 Currency headerDiscount);

// a x b, and a x b / c, to four decimals, halves to even, on exact decimals.
Currency product(Currency a, Currency b);
Currency ratio(Currency a, Currency b, Currency c);

// What a movement of delta units does to the value of an article's stock (quantity stock, worth
// stockValue). Goods coming in count at the line's value when the type buys them at cost
// (atLineValue), otherwise at the average cost, or at the last purchase price when there is no
// stock to average. Goods leaving take their share of the value out and the last ones all of it,
// so the value never goes below zero through rounding or missing stock.
Currency stockValueChange(Currency delta, Currency lineValue, bool atLineValue, Currency stock,
                          Currency stockValue, Currency lastPurchase);

} // namespace LineValue

struct TotalsLine
{
    Currency quantity;
    Currency unitPrice;
    Currency lineDiscount; // percent
    double vatRate = 0;    // percent
};

struct DocumentTotals
{
    Currency merchandise; // quantity x price of every line, each rounded to two decimals
    Currency lineDiscounts;
    Currency headerDiscount; // the header discount's amount
    Currency vat;
    Currency total;

    // Every intermediate term is a currency value (four decimals, halves to even); the line and
    // header discounts and the VAT are rounded to two decimals once summed.
    static DocumentTotals compute(const QVector<TotalsLine> &lines, Currency headerDiscount);
};
