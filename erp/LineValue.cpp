// What a movement does to the value of an article's stock.

#include "erp/LineValue.h"

namespace LineValue {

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

} // namespace LineValue
