// Plain money texts, from the value layer's exact decimal text.

#include "PlainMoney.h"

#include "platform/values/DecimalText.h"

QString plainMoney(Currency value)
{
    const DecimalText cents = DecimalText::fromCurrency(value).rounded(2);
    std::string text = cents.isNegative() ? "-" : "";
    text += cents.whole().empty() ? "0" : cents.whole();
    std::string fraction = cents.fraction();
    fraction.resize(2, '0');
    return QString::fromStdString(text + '.' + fraction);
}
