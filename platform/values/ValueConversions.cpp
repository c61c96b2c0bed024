// The system's conversions of field values, built on one reading of a value as a number.

#include "platform/values/ValueConversions.h"

#include "platform/values/AppError.h"
#include "platform/values/Format.h"
#include "platform/values/NumberText.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <limits>
#include <optional>

namespace {

bool holdsCurrency(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Currency>();
}

// A database null, or a date that holds none.
bool isNull(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isNull();
    case QMetaType::QDateTime:
        return value.toDateTime().isNull();
    default:
        return false;
    }
}

// Whole days since 30 December 1899 with the time of day as the fraction. Before that day the
// days count down while the time still counts forward, hence the sign of the fraction.
double serialDay(const QDateTime &moment)
{
    const double days = double(QDate(1899, 12, 30).daysTo(moment.date()));
    const double time = moment.time().msecsSinceStartOfDay() / 86400000.0;
    return days < 0 ? days - time : days + time;
}

// The value as the system's numeric conversions see it: texts under the regional settings,
// True as -1, dates as serial days. Empty for null and for whatever does not read as a number.
std::optional<double> numberOf(const QVariant &value)
{
    if (isNull(value))
        return std::nullopt;
    if (holdsCurrency(value))
        return value.value<Currency>().toDouble();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString:
        return parseNumber(value.toString());
    case QMetaType::QDate:
        return serialDay(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
        return serialDay(value.toDateTime());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        return number;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

namespace Mod_Tools {

qint32 ValorLong(const QVariant &value)
{
    const std::optional<double> number = numberOf(value);
    if (!number)
        return 0;
    const double whole = roundHalfEven(*number, 0);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(whole);
}

QString ValorTexto(const QVariant &value)
{
    if (isNull(value))
        return {};
    if (holdsCurrency(value))
        return Format::generalNumber(value.value<Currency>());
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
    case QMetaType::Double:
        return Format::generalNumber(value.toDouble());
    case QMetaType::QDate:
        return Format::shortDate(value.toDate());
    case QMetaType::QDateTime:
        return Format::generalDate(value.toDateTime());
    default:
        // Texts as they are; whole numbers in plain decimal digits.
        return value.toString();
    }
}

Currency ValorMoeda(const QVariant &value)
{
    if (holdsCurrency(value) && !isNull(value))
        return value.value<Currency>();
    // A text keeps every decimal it has up to the fourth, which a double would not.
    if (value.typeId() == QMetaType::QString)
        return parseCurrency(value.toString()).value_or(Currency());
    const std::optional<double> number = numberOf(value);
    if (!number)
        return Currency();
    return Currency::fromDouble(*number).value_or(Currency());
}

QString ValorNumerico(const QVariant &value)
{
    if (isNull(value))
        return QStringLiteral("0");
    const std::optional<double> number = numberOf(value);
    if (!number)
        throw AppError(AppError::TypeMismatch, QStringLiteral("Type mismatch"));
    return Format::generalNumber(*number);
}

} // namespace Mod_Tools
