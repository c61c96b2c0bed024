#pragma once
// Exact decimal products for the ERP's stock figures: what a movement does to the value of an
// article's stock, and ordered quantities. A document's line values and totals are not these:
// they follow the one rule of a document's figures (platform/values/DocumentFigures).

#include "platform/values/Currency.h"
#include "platform/values/ExactDecimal.h"

namespace LineValue {

// a x b, and a x b / c, to four decimals, halves to even, on exact decimals.
using ExactDecimal::product;
using ExactDecimal::ratio;

// What a movement of delta units does to the value of an article's stock (quantity stock, worth
// stockValue). Goods coming in count at the line's value when the type buys them at cost
// (atLineValue), otherwise at the average cost, or at the last purchase price when there is no
// stock to average. Goods leaving take their share of the value out and the last ones all of it,
// so the value never goes below zero through rounding or missing stock.
Currency stockValueChange(Currency delta, Currency lineValue, bool atLineValue, Currency stock,
                          Currency stockValue, Currency lastPurchase);

} // namespace LineValue
