// Strict reading of the interface objects' member values.

#include "erp/ApiValue.h"

#include "platform/values/AppError.h"
#include "platform/values/NumberText.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace {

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

bool isBlank(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty();
}

} // namespace

namespace ApiValue {

QString text(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType().id() == QMetaType::QDate)
        return dateText(value.toDate());
    return value.toString();
}

Currency money(const QVariant &value, const char *member)
{
    if (isBlank(value))
        return Currency();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        try {
            return Currency::fromWhole(value.toLongLong());
        } catch (const AppError &) {
            outOfRange(member, value);
        }
    case QMetaType::Double:
    case QMetaType::Float:
        if (auto c = Currency::fromDouble(value.toDouble()))
            return *c;
        if (std::isfinite(value.toDouble()))
            outOfRange(member, value);
        invalid(member, value);
    case QMetaType::Bool:
        return value.toBool() ? Currency(-1) : Currency();
    case QMetaType::QString:
        // A text as the operator typed it, under the desk's regional separators.
        if (auto c = parseCurrency(value.toString()))
            return *c;
        if (parseNumber(value.toString()))
            outOfRange(member, value);
        invalid(member, value);
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    invalid(member, value);
}

qint32 whole(const QVariant &value, const char *member)
{
    if (isBlank(value))
        return 0;
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    const Currency c = money(value, member);
    qint64 n = 0;
    try {
        n = c.rounded(0).units() / Currency::Scale;
    } catch (const AppError &) {
        outOfRange(member, value);
    }
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        outOfRange(member, value);
    return qint32(n);
}

double real(const QVariant &value, const char *member)
{
    if (isBlank(value))
        return 0;
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            invalid(member, value);
        return d;
    }
    if (value.metaType().id() == QMetaType::QString) {
        if (auto d = parseNumber(value.toString()))
            return *d;
        invalid(member, value);
    }
    return money(value, member).toDouble();
}

QDate date(const QVariant &value, const char *member)
{
    if (isBlank(value))
        return QDate();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QString) {
        static const QRegularExpression pattern(
            QStringLiteral("^(\\d{1,2})[-/](\\d{1,2})[-/](\\d{4})$"));
        const auto m = pattern.match(value.toString().trimmed());
        if (m.hasMatch()) {
            const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
            if (d.isValid())
                return d;
        }
    }
    invalid(member, value);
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
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

} // namespace ApiValue
