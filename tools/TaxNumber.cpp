// The check digit of Portuguese tax numbers.

#include "tools/TaxNumber.h"

namespace TaxNumber {

// Weights the eight digits from 9 down to 2 to get the ninth, which complete appends and isValid
// compares.
int checkDigit(const QString &eightDigits)
{
    if (eightDigits.size() != 8)
        return -1;
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        const QChar c = eightDigits[i];
        if (c < u'0' || c > u'9')
            return -1;
        sum += (c.unicode() - u'0') * (9 - i);
    }
    // 12345678 sums to 156, remainder 2, so the digit is 9; remainders 0 and 1 would give 11 and
    // 10.
    const int check = 11 - sum % 11;
    return check >= 10 ? 0 : check;
}

QString complete(const QString &eightDigits)
{
    return eightDigits + QString::number(checkDigit(eightDigits));
}

bool isValid(const QString &taxNumber)
{
    if (taxNumber.size() != 9)
        return false;
    const int check = checkDigit(taxNumber.left(8));
    return check >= 0 && taxNumber[8] == QChar(u'0' + check);
}

} // namespace TaxNumber
