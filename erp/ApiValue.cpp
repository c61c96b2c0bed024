// Strict reading of the interface objects' member values.

#include "erp/ApiValue.h"

#include "platform/values/AppError.h"
#include "platform/values/Format.h"
#include "platform/values/Values.h"

#include <QDateTime>
#include <QRegularExpression>

#include <limits>

namespace {

// How the objects take and give dates as text.
const QString DatePicture = QStringLiteral("dd-mm-yyyy");

[[noreturn]] void invalid(const char *member, const QVariant &value)
{
    throw AppError(AppError::TypeMismatch, QStringLiteral("Valor inválido em %1: \"%2\".")
                                               .arg(QLatin1String(member), value.toString()));
}

// A number that does not fit raises the overflow error, as Currency's own operations do.
[[noreturn]] void outOfRange(const char *member, const QVariant &value)
{
    throw AppError(AppError::Overflow, QStringLiteral("Valor fora dos limites em %1: \"%2\".")
                                           .arg(QLatin1String(member), value.toString()));
}

// Null, or a text of blanks alone.
bool isBlank(const QVariant &value)
{
    return Values::isNull(value) ||
           (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

// A date is no figure, although the desk's conversions read one as its serial day.
bool isDate(const QVariant &value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

} // namespace

namespace ApiValue {

QString text(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return dateText(value.toDate());
    return Values::isNull(value) ? QString() : value.toString();
}

Currency money(const QVariant &value, const char *member)
{
    if (isDate(value))
        invalid(member, value);
    if (isBlank(value))
        return Currency();
    // Texts as the operator typed them, under the desk's regional separators.
    if (const std::optional<Currency> c = Values::currency(value, Values::Text::Regional))
        return *c;
    // What does not read is a number beyond the currency's range, or no number at all.
    if (Values::number(value, Values::Text::Regional))
        outOfRange(member, value);
    invalid(member, value);
}

qint32 whole(const QVariant &value, const char *member)
{
    const qint64 n = money(value, member).roundedWhole();
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        outOfRange(member, value);
    return qint32(n);
}

double real(const QVariant &value, const char *member)
{
    if (isDate(value))
        invalid(member, value);
    if (isBlank(value))
        return 0;
    if (const std::optional<double> d = Values::number(value, Values::Text::Regional))
        return *d;
    invalid(member, value);
}

QDate date(const QVariant &value, const char *member)
{
    if (isBlank(value))
        return QDate();
    const QDateTime d = Values::dateTime(value, Values::Text::Regional, DatePicture);
    if (!d.isValid())
        invalid(member, value);
    return d.date();
}

QString time(const QVariant &value, const char *member)
{
    if (isBlank(value))
        return QString();
    if (value.metaType().id() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm"));
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().time().toString(QStringLiteral("HH:mm"));
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const auto m = pattern.match(value.toString().trimmed());
    if (m.hasMatch()) {
        const QTime t(m.captured(1).toInt(), m.captured(2).toInt());
        if (t.isValid())
            return t.toString(QStringLiteral("HH:mm"));
    }
    invalid(member, value);
}

QString dateText(const QDate &date)
{
    return Format::date(date, DatePicture);
}

} // namespace ApiValue
