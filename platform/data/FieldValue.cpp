// Field values through the one reading of values, in the plain form engines and code write.

#include "platform/data/FieldValue.h"

#include "platform/values/AppError.h"
#include "platform/values/Values.h"

#include <limits>

namespace {

enum class Failure { None, TypeMismatch, Overflow };

QVariant whole(const QVariant &value, qint64 min, qint64 max, Failure *failure)
{
    bool outside = false;
    const std::optional<qint64> n = Values::whole(value, Values::Text::Plain, min, max, &outside);
    if (!n) {
        *failure = outside ? Failure::Overflow : Failure::TypeMismatch;
        return QVariant();
    }
    return max > std::numeric_limits<qint32>::max() ? QVariant(*n) : QVariant(int(*n));
}

// The value as the type holds it; *failure says why when it does not convert.
QVariant convert(const QVariant &value, FieldType type, Failure *failure)
{
    using Values::Text;
    *failure = Failure::None;
    if (!value.isValid() || value.isNull())
        return QVariant();
    const auto orFail = [&](const auto &converted) {
        if (!converted) {
            *failure = Failure::TypeMismatch;
            return QVariant();
        }
        return QVariant::fromValue(*converted);
    };
    switch (type) {
    case FieldType::Text:
        return value.typeId() == QMetaType::QString ? value
                                                    : QVariant(Values::text(value, Text::Plain));
    case FieldType::Int16:
        return whole(value, -32768, 32767, failure);
    case FieldType::Int32:
        return whole(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                     failure);
    case FieldType::Int64:
        return whole(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                     failure);
    case FieldType::Currency:
        return orFail(Values::currency(value, Text::Plain));
    case FieldType::Double:
        return orFail(Values::number(value, Text::Plain));
    case FieldType::Bool:
        return orFail(Values::truth(value, Text::Plain));
    case FieldType::Date:
    case FieldType::DateTime: {
        const QDateTime moment = Values::dateTime(value, Text::Plain);
        if (!moment.isValid()) {
            *failure = Failure::TypeMismatch;
            return QVariant();
        }
        return type == FieldType::Date ? QVariant(moment.date()) : QVariant(moment);
    }
    case FieldType::Other:
        break;
    }
    return value;
}

} // namespace

namespace FieldValue {

QVariant assigned(const QVariant &value, FieldType type)
{
    Failure failure = Failure::None;
    QVariant converted = convert(value, type, &failure);
    if (failure == Failure::Overflow)
        throw AppError(AppError::Overflow, QStringLiteral("Overflow"));
    if (failure == Failure::TypeMismatch)
        throw AppError(AppError::TypeMismatch, QStringLiteral("Type mismatch"));
    return converted;
}

QVariant fromEngine(const QVariant &raw, FieldType type)
{
    // Texts are the most common value by far and need no conversion.
    if (type == FieldType::Text && raw.typeId() == QMetaType::QString)
        return raw.isNull() ? QVariant() : raw;
    Failure failure = Failure::None;
    QVariant converted = convert(raw, type, &failure);
    return failure == Failure::None ? converted : raw;
}

} // namespace FieldValue
