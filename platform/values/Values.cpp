// Reading values as numbers, currency, whole numbers, truth, dates and texts.

#include "platform/values/Values.h"

#include "platform/values/Format.h"
#include "platform/values/NumberText.h"
#include "platform/values/RegionalSettings.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// Currency is a type of the program's own whose id is given at run time, so it cannot be a case
// label; the functions below test for it before they switch on the type.
bool holdsCurrency(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Currency>();
}

// long and long long have separate type ids even where both are 64 bits wide, so each needs its
// case; a type left out would read as no number at all.
bool isSignedWhole(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

bool isUnsignedWhole(int type)
{
    switch (type) {
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A whole number held as such, when it fits 64 bits.
std::optional<qint64> heldWhole(const QVariant &value)
{
    if (isSignedWhole(value.typeId()))
        return value.toLongLong();
    if (isUnsignedWhole(value.typeId())) {
        // An unsigned value of 9223372036854775808 or more would turn negative in the cast, so it
        // gives nothing instead.
        const qulonglong n = value.toULongLong();
        if (n > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(n);
    }
    return std::nullopt;
}

// Whole days since 30 December 1899 with the time of day as the fraction. Before that day the
// days count down while the time still counts forward, hence the sign of the fraction.
double serialDay(const QDateTime &moment)
{
    // Noon on 31 December 1899 is 1 + 0.5 = 1.5, and noon on 29 December 1899 is -1 - 0.5 = -1.5;
    // adding the fraction there would give -0.5.
    const double days = double(QDate(1899, 12, 30).daysTo(moment.date()));
    const double time = moment.time().msecsSinceStartOfDay() / 86400000.0;
    return days < 0 ? days - time : days + time;
}

// Keeps NaN and infinities from the callers: a NaN would fail both bound comparisons in whole()
// and reach the cast to an integer.
std::optional<double> finiteNumber(double number)
{
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::optional<double> numberOfText(const QString &text, Values::Text form)
{
    if (form == Values::Text::Regional)
        return parseNumber(text);
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? finiteNumber(number) : std::nullopt;
}

QDateTime plainDateTime(const QString &text)
{
    for (const Qt::DateFormat format : {Qt::ISODateWithMs, Qt::ISODate}) {
        QDateTime moment = QDateTime::fromString(text, format);
        if (!moment.isValid())
            moment = QDateTime::fromString(QString(text).replace(u' ', u'T'), format);
        if (moment.isValid())
            return moment;
    }
    // Reached only when no attempt at a date with time succeeded; a text that is no ISO date
    // either gives an invalid QDateTime.
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? date.startOfDay() : QDateTime();
}

QDateTime regionalDateTime(const QString &text, const QString &picture)
{
    QStringList patterns;
    // In Qt's patterns "mm" means minutes, so "dd-mm-yyyy" has to become "dd-MM-yyyy" before it
    // can read a month.
    if (!picture.isEmpty())
        patterns << QString(picture).replace(QLatin1String("mm"), QLatin1String("MM"));
    patterns << RegionalSettings::current().shortDatePattern() << QStringLiteral("dd-MM-yyyy")
             << QStringLiteral("yyyy-MM-dd");
    // The first pattern that reads the whole text wins, so the order decides ambiguous dates: with
    // the picture "mm-dd-yyyy", "03-04-2024" is 4 March, while "dd-MM-yyyy" alone would make it 3
    // April.
    for (const QString &pattern : std::as_const(patterns)) {
        const QDate date = QDate::fromString(text.trimmed(), pattern);
        if (date.isValid())
            return date.startOfDay();
    }
    return QDateTime();
}

} // namespace

namespace Values {

bool isNull(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    // In Qt 6 a QVariant holding a null QDate or QDateTime does not itself report null, so the
    // date is asked. An empty text is not null here; number() finds no number in it.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isNull();
    case QMetaType::QDateTime:
        return value.toDateTime().isNull();
    default:
        return false;
    }
}

std::optional<double> number(const QVariant &value, Text form)
{
    if (isNull(value))
        return std::nullopt;
    if (holdsCurrency(value))
        return value.value<Currency>().toDouble();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString:
        return numberOfText(value.toString(), form);
    case QMetaType::QDate:
        return serialDay(value.toDate().startOfDay());
    case QMetaType::QDateTime:
        return serialDay(value.toDateTime());
    case QMetaType::Float:
    case QMetaType::Double:
        return finiteNumber(value.toDouble());
    default:
        // A double holds whole numbers exactly only up to 53 bits, which is why currency() and
        // whole() take integers through heldWhole() and not from here.
        if (isSignedWhole(value.typeId()) || isUnsignedWhole(value.typeId()))
            return value.toDouble();
        return std::nullopt;
    }
}

std::optional<Currency> currency(const QVariant &value, Text form)
{
    if (isNull(value))
        return std::nullopt;
    if (holdsCurrency(value))
        return value.value<Currency>();
    // Texts go straight to the decimal readers, since a detour through number() would bring in
    // binary rounding.
    if (value.typeId() == QMetaType::QString)
        return form == Text::Regional ? parseCurrency(value.toString())
                                      : Currency::fromPlainText(value.toString());
    if (isSignedWhole(value.typeId()) || isUnsignedWhole(value.typeId())) {
        // Empty when the integer exceeds 64 signed bits or when scaling it to currency units
        // overflows; the builtin reports the overflow instead of wrapping.
        const std::optional<qint64> n = heldWhole(value);
        qint64 units = 0;
        if (!n || __builtin_mul_overflow(*n, Currency::Scale, &units))
            return std::nullopt;
        return Currency::fromUnits(units);
    }
    // Booleans, dates and floating-point values are left, and these have no closer source than
    // their double.
    const std::optional<double> n = number(value, form);
    return n ? Currency::fromDouble(*n) : std::nullopt;
}

// Null, unreadable and out of range all end as the same 0; a caller that must tell them apart
// needs currency().
Currency currencyOrZero(const QVariant &value, Text form)
{
    return currency(value, form).value_or(Currency());
}

std::optional<qint64> whole(const QVariant &value, Text form, qint64 min, qint64 max, bool *outside)
{
    // Cleared before any return, so null or unreadable input leaves it false and no earlier answer
    // of the caller's survives.
    if (outside)
        *outside = false;
    const auto bounded = [&](qint64 n) -> std::optional<qint64> {
        if (n >= min && n <= max)
            return n;
        if (outside)
            *outside = true;
        return std::nullopt;
    };
    if (isNull(value))
        return std::nullopt;
    if (holdsCurrency(value))
        return bounded(value.value<Currency>().roundedWhole());
    if (isSignedWhole(value.typeId()) || isUnsignedWhole(value.typeId())) {
        if (const std::optional<qint64> n = heldWhole(value))
            return bounded(*n);
        // heldWhole() fails here only for an unsigned value above the largest qint64, which lies
        // beyond whatever max the caller gave.
        if (outside)
            *outside = true;
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QString) {
        // Digits alone are read exactly, beyond the 53 bits a double holds.
        bool ok = false;
        // "9007199254740993" stays exact here, where a double would give 9007199254740992. A text
        // such as "1.250" or "2,5", or one with too many digits, fails this step and goes on to
        // number().
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return bounded(n);
    }
    const std::optional<double> n = number(value, form);
    if (!n)
        return std::nullopt;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The bounds apply to the
    // rounded value, so with a max of 10, 10.4 is accepted as 10.
    const double rounded = roundHalfEven(*n, 0);
    // Compared as doubles first: converting one beyond 64 bits is undefined.
    if (rounded < double(min) || rounded > double(max)) {
        if (outside)
            *outside = true;
        return std::nullopt;
    }
    return bounded(qint64(rounded));
}

std::optional<bool> truth(const QVariant &value, Text form)
{
    if (isNull(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Only the two words are settled here; other texts fall through to the number reading, so "0"
    // is false, "-1" is true and "yes" gives nothing.
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    if (holdsCurrency(value))
        return value.value<Currency>() != Currency();
    const std::optional<double> n = number(value, form);
    return n ? std::optional<bool>(*n != 0) : std::nullopt;
}

// Numbers are not taken as serial days: they, null and other kinds of value come back as an
// invalid QDateTime. The picture matters only for regional texts.
QDateTime dateTime(const QVariant &value, Text form, const QString &picture)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString:
        return form == Text::Plain ? plainDateTime(value.toString())
                                   : regionalDateTime(value.toString(), picture);
    default:
        return QDateTime();
    }
}

QString text(const QVariant &value, Text form)
{
    if (isNull(value))
        return QString();
    if (holdsCurrency(value))
        return form == Text::Regional ? Format::generalNumber(value.value<Currency>())
                                      : value.value<Currency>().toPlainText();
    switch (value.typeId()) {
    case QMetaType::Bool:
        if (form == Text::Regional)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        // Plain Booleans and, below, plain floating-point values leave the switch for QVariant's
        // own toString, which ignores the regional settings.
        break;
    case QMetaType::Float:
    case QMetaType::Double:
        if (form == Text::Regional)
            return Format::generalNumber(value.toDouble());
        break;
    case QMetaType::QDate:
        return form == Text::Regional ? Format::shortDate(value.toDate())
                                      : value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return form == Text::Regional ? Format::generalDate(value.toDateTime())
                                      : value.toDateTime().toString(Qt::ISODateWithMs);
    default:
        break;
    }
    // Texts as they are; whole numbers in plain decimal digits.
    return value.toString();
}

} // namespace Values
