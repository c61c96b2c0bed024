// The desk's conversions of field values: the regional reading of Values, with 0, "0" or the
// empty text for what does not convert.

#include "platform/values/ValueConversions.h"

#include "platform/values/AppError.h"
#include "platform/values/Format.h"
#include "platform/values/Values.h"

#include <limits>

namespace Mod_Tools {

qint32 ValorLong(const QVariant &value)
{
    return qint32(Values::whole(value, Values::Text::Regional, std::numeric_limits<qint32>::min(),
                                std::numeric_limits<qint32>::max())
                      .value_or(0));
}

QString ValorTexto(const QVariant &value)
{
    return Values::text(value, Values::Text::Regional);
}

Currency ValorMoeda(const QVariant &value)
{
    return Values::currencyOrZero(value, Values::Text::Regional);
}

QString ValorNumerico(const QVariant &value)
{
    if (Values::isNull(value))
        return QStringLiteral("0");
    // A currency keeps every decimal it has; anything else is written as the double it reads as.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return Format::generalNumber(value.value<Currency>());
    const std::optional<double> number = Values::number(value, Values::Text::Regional);
    if (!number)
        throw AppError(AppError::TypeMismatch, QStringLiteral("Type mismatch"));
    return Format::generalNumber(*number);
}

} // namespace Mod_Tools
