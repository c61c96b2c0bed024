#pragma once
// Portuguese tax numbers (NIF): nine digits, the last a check digit over the first eight, so that
// the demo's customers and suppliers carry numbers the desk and the ERP accept as valid.

#include <QString>

namespace TaxNumber {

// The check digit of eight digits: 11 minus the sum of the digits weighted 9 down to 2, modulo
// 11; 0 when that is 10 or 11. -1 when the text is not eight digits.
int checkDigit(const QString &eightDigits);
// Eight digits followed by their check digit.
QString complete(const QString &eightDigits);
bool isValid(const QString &taxNumber);

} // namespace TaxNumber
