#pragma once
// A sales document's figures: the value of each line and the document's totals. The counter's
// editor shows them, the ERP stores them and the printed document carries them by this one rule,
// so that what the operator confirms is what the customer gets, and every figure of a document
// reconciles with every other: the VAT of each rate is taken on the line values at that rate,
// the total is the line values plus the VAT, and the discounts are the differences between each
// line's own rounded steps. Every product is a currency amount of four decimals, taken on the
// exact decimals and rounded once, halves to even; the figures are then rounded to cents, halves
// to even. A term, figure or running sum beyond the currency range raises AppError 6 (overflow).

#include "platform/values/Currency.h"

#include <QVector>

// The steps of one line, each rounded to cents: q x p; less the line discount (q x p x (1 -
// d/100)); less the header discount ((1 - h/100) x that): the line's value. d and h are in percent.
struct LineFigures
{
    Currency amount;            // what the line adds to the merchandise or to the other lines
    Currency afterLineDiscount; // the amount less the line discount
    Currency value;             // the line's value

    Currency lineDiscount() const { return amount - afterLineDiscount; }
    Currency headerDiscount() const { return afterLineDiscount - value; }

    static LineFigures of(Currency quantity, Currency unitPrice, Currency lineDiscount,
                          Currency headerDiscount);
};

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

// The VAT of one rate: the sum of the line values at that rate, and the VAT on it.
struct VatRateTotals
{
    double rate = 0;
    Currency base;
    Currency vat;
};

struct DocumentTotals
{
    Currency merchandise; // the amount of each merchandise line
    Currency other;       // the same for the other lines
    Currency lineDiscounts;
    Currency headerDiscount; // the header discount's amount
    Currency vat;            // the sum of the rates' VAT
    Currency total;          // the line values and the VAT
    // By rate, lowest first; a rate appears once a line at it has a quantity and a price.
    QVector<VatRateTotals> byRate;

    static DocumentTotals compute(const QVector<TotalsLine> &lines, Currency headerDiscount);
};
