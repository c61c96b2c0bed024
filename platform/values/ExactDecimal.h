#pragma once
// Products and ratios of amounts on their exact decimals: the whole product is kept (128 bits)
// and rounded once to four decimals, halves to even, where Currency's own operators by a double
// go through double precision. A result beyond the currency range raises AppError 6 (overflow).

#include "platform/values/Currency.h"

namespace ExactDecimal {

// a x b.
Currency product(Currency a, Currency b);
// a x b / c; a c of 0 raises AppError 11 (division by zero).
Currency ratio(Currency a, Currency b, Currency c);

} // namespace ExactDecimal
