#pragma once
// The desk's conversions of field values (Mod_Tools::Valor...), which may be database nulls, into
// numbers and texts: the regional reading of Values, with 0, "0" or the empty text for what does
// not convert. Texts are read and written under the regional settings; dates count as serial days;
// a Currency or a number is taken as it is.

#include "platform/values/Currency.h"

#include <QString>
#include <QVariant>

namespace Mod_Tools {

// A whole number, rounded half to even; 0 for null and for anything that does not convert or
// lies outside 32 bits. True is -1.
qint32 ValorLong(const QVariant &value);
// The value's text: the general number, the short date (with the time when not midnight),
// "True"/"False"; the empty text for null.
QString ValorTexto(const QVariant &value);
// Currency rounded to four decimals half to even; texts are read exactly. 0 for null and for
// anything that does not convert or lies outside the currency range.
Currency ValorMoeda(const QVariant &value);
// The value written as the general number (a Currency with every decimal it has, anything else
// as a double); "0" for null. A value that does not convert raises AppError TypeMismatch (13) to
// the caller.
QString ValorNumerico(const QVariant &value);

} // namespace Mod_Tools
