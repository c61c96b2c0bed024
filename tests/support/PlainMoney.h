#pragma once
// Sums of money as the tests write them in SQL texts and compare them with figures read back:
// the plain "C" form, whatever the regional settings.

#include "platform/values/Currency.h"

#include <QString>

// With its two decimals: "-1234.50", "0.00". Rounded half to even, as every figure the desk shows.
QString plainMoney(Currency value);
