// Field values through the one reading of values, in the plain form engines and code write.

#include "platform/data/FieldValue.h"

#include "platform/values/AppError.h"
#include "platform/values/Currency.h"
#include "platform/values/Values.h"

#include <QDateTime>

#include <cmath>
#include <limits>
#include <optional>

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

// The engines' own forms of the values the desk reads most, turned into the field's type without
// going through text: whole numbers, a whole or fractional number for money, and the one text form
// dates are stored in (yyyy-MM-dd, yyyy-MM-ddTHH:mm:ss.zzz). Anything else takes the general
// conversion. A double is taken as money when the four-decimal value u/10000 is the decimal it was
// stored from: below 1e11 two such values never share a double, so it is the one the text of the
// double would give.
std::optional<QVariant> fromEngineForm(const QVariant &raw, FieldType type)
{
    const bool whole = raw.typeId() == QMetaType::LongLong || raw.typeId() == QMetaType::Int;
    switch (type) {
    case FieldType::Int16:
    case FieldType::Int32: {
        const qint64 n = raw.toLongLong();
        const qint64 limit = type == FieldType::Int16 ? 32767 : std::numeric_limits<qint32>::max();
        if (whole && n >= -limit - 1 && n <= limit)
            return QVariant(int(n));
        return std::nullopt;
    }
    case FieldType::Int64:
        return whole ? std::optional<QVariant>(QVariant(raw.toLongLong())) : std::nullopt;
    case FieldType::Currency:
        if (whole || raw.typeId() == QMetaType::Int) {
            const qint64 whole = raw.toLongLong();
            if (whole > -900'000'000'000'000 && whole < 900'000'000'000'000)
                return QVariant::fromValue(Currency::fromUnits(whole * Currency::Scale));
        } else if (raw.typeId() == QMetaType::Double) {
            const double value = raw.toDouble();
            if (std::isfinite(value) && std::fabs(value) < 1e11) {
                const qint64 units = std::llround(value * double(Currency::Scale));
                if (double(units) / double(Currency::Scale) == value)
                    return QVariant::fromValue(Currency::fromUnits(units));
            }
        }
        return std::nullopt;
    case FieldType::Date:
    case FieldType::DateTime: {
        if (raw.typeId() != QMetaType::QString)
            return std::nullopt;
        const QString text = raw.toString();
        const qsizetype size = text.size();
        if (size != 10 && size != 23)
            return std::nullopt;
        const auto number = [&](int from, int digits) {
            int n = 0;
            for (int i = from; i < from + digits; ++i) {
                const char16_t c = text[i].unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                n = n * 10 + (c - u'0');
            }
            return n;
        };
        if (text[4] != u'-' || text[7] != u'-')
            return std::nullopt;
        const QDate date(number(0, 4), number(5, 2), number(8, 2));
        if (!date.isValid())
            return std::nullopt;
        if (size == 10)
            return type == FieldType::Date ? QVariant(date) : QVariant(date.startOfDay());
        if (text[10] != u'T' || text[13] != u':' || text[16] != u':' || text[19] != u'.')
            return std::nullopt;
        const QTime time(number(11, 2), number(14, 2), number(17, 2), number(20, 3));
        if (!time.isValid())
            return std::nullopt;
        return type == FieldType::Date ? QVariant(date) : QVariant(QDateTime(date, time));
    }
    default:
        return std::nullopt;
    }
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
    if (raw.isNull())
        return QVariant();
    if (std::optional<QVariant> quick = fromEngineForm(raw, type))
        return *std::move(quick);
    Failure failure = Failure::None;
    QVariant converted = convert(raw, type, &failure);
    return failure == Failure::None ? converted : raw;
}

} // namespace FieldValue
