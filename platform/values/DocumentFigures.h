#pragma once
// A sales document's figures: the value of each line and the document's totals. The counter's
// editor shows them, the ERP stores them and the printed document carries them by this one rule,
// so that what the operator confirms is what the customer gets. Every term is a currency amount
// of four decimals: each product and percentage is taken in double precision and rounded back to
// four decimals, halves to even (Currency's own arithmetic); the figures are then rounded to
// cents, halves to even. A figure beyond the currency range raises AppError 6 (overflow).

#include "platform/values/Currency.h"

#include <QVector>

// (1 - h / 100) x ((1 - d / 100) x (q x p)), rounded to cents: d the line's discount and h the
// header's, both in percent.
Currency lineValue(Currency quantity, Currency unitPrice, Currency lineDiscount,
                   Currency headerDiscount);

struct TotalsLine
{
    Currency quantity;
    Currency unitPrice;
    Currency lineDiscount;   // percent
    double vatRate = 0;      // percent
    bool merchandise = true; // false: the line counts among the other lines
};

// The VAT of one rate: the lines' net amounts after both discounts and the VAT on them.
struct VatRateTotals
{
    double rate = 0;
    Currency base;
    Currency vat;
};

struct DocumentTotals
{
    Currency merchandise; // q x p of each merchandise line, each rounded to cents
    Currency other;       // the same for the other lines
    Currency lineDiscounts;
    Currency headerDiscount; // the header discount's amount
    Currency vat;
    Currency total;
    // By rate, lowest first; a rate appears once a line at it has a quantity and a price.
    QVector<VatRateTotals> byRate;

    // Line by line: the line discount comes off q x p, the header discount off what is left,
    // and the VAT is taken on the rest rounded to cents. The discount and VAT sums keep their
    // four decimals until the last line and are rounded to cents once.
    static DocumentTotals compute(const QVector<TotalsLine> &lines, Currency headerDiscount);
};
