// A grid cell's values, read through the desk's one reading of values.

#include "platform/ui/GridCellValues.h"

#include "platform/ui/GridColumn.h"
#include "platform/values/Format.h"
#include "platform/values/Values.h"

#include <limits>

namespace {

// Turns cell values into text, and text back into values, following a column's type, editor and
// picture. A shown cell goes through displayText; an edited one starts from editText and comes
// back through convert, which gives a value of the column's type or false. No state is kept
// between calls, and convert alone writes through a pointer. The Typed constant goes into every
// Values reading, so that display, ticks and conversion read a text in the same way.
constexpr Values::Text Typed = Values::Text::Regional;

} // namespace

namespace GridCellValues {

bool isNumericType(FieldType type)
{
    switch (type) {
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
    case FieldType::Currency:
    case FieldType::Double:
        return true;
    default:
        return false;
    }
}

// Only a text is tested for being empty, so the number 0 and false count as values.
bool isEmptyValue(const QVariant &value)
{
    return !value.isValid() || value.isNull() ||
           (value.metaType().id() == QMetaType::QString && value.toString().isEmpty());
}

bool isChecked(const QVariant &value)
{
    // A value that reads as neither true nor false counts as not ticked.
    return Values::truth(value, Typed).value_or(false);
}

QString displayText(const GridColumn &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (column.editor() == GridColumn::Editor::CheckBox)
        return QString();
    // This comes before the type is looked at, so a column of coded values never uses its picture,
    // even when its codes are numbers.
    if (column.editor() == GridColumn::Editor::List)
        return column.labelOf(value);
    const QString picture = column.format();
    if (isNumericType(column.type())) {
        // A Currency is formatted as it is, before the general reading below would turn it into a
        // double.
        if (value.metaType() == QMetaType::fromType<Currency>())
            return picture.isEmpty() ? Format::generalNumber(value.value<Currency>())
                                     : Format::number(value.value<Currency>(), picture);
        if (const std::optional<double> number = Values::number(value, Typed))
            return Format::number(*number, picture);
        // A value that does not read as a number is shown as it stands rather than hidden.
        return value.toString();
    }
    if (column.type() == FieldType::Date || column.type() == FieldType::DateTime) {
        if (value.metaType().id() == QMetaType::QDate)
            return picture.isEmpty() ? Format::shortDate(value.toDate())
                                     : Format::date(value.toDate(), picture);
        if (value.metaType().id() == QMetaType::QDateTime)
            return picture.isEmpty() ? Format::generalDate(value.toDateTime())
                                     : Format::date(value.toDateTime(), picture);
        return value.toString();
    }
    return Values::text(value, Typed);
}

QString editText(const GridColumn &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Currency and double values skip the column's picture, which may round or decorate them for
    // display. Dates keep it, and convert hands the same picture to the reading of the typed text.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return Format::generalNumber(value.value<Currency>());
    if (value.metaType().id() == QMetaType::Double)
        return Format::generalNumber(value.toDouble());
    if (value.metaType().id() == QMetaType::QDate)
        return column.format().isEmpty() ? Format::shortDate(value.toDate())
                                         : Format::date(value.toDate(), column.format());
    return Values::text(value, Typed);
}

// The result is written only on success; after false the caller's variable still holds what it
// had.
bool convert(const GridColumn &column, const QVariant &value, QVariant *out)
{
    // Clearing a cell is a successful conversion. An empty text stays an empty text in a Text
    // column but becomes null in an Int32 one, and a null stays null in both.
    if (isEmptyValue(value)) {
        *out = column.type() == FieldType::Text && value.isValid() && !value.isNull()
                   ? QVariant(QString())
                   : QVariant();
        return true;
    }
    switch (column.type()) {
    case FieldType::Text:
    case FieldType::Other:
        *out = value.metaType().id() == QMetaType::QString ? value
                                                           : QVariant(Values::text(value, Typed));
        return true;
    case FieldType::Currency: {
        const std::optional<Currency> c = Values::currency(value, Typed);
        if (!c)
            return false;
        *out = QVariant::fromValue(*c);
        return true;
    }
    case FieldType::Double: {
        const std::optional<double> d = Values::number(value, Typed);
        if (!d)
            return false;
        *out = *d;
        return true;
    }
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64: {
        // Rounded half to even; True is -1.
        const qint64 most = column.type() == FieldType::Int16 ? std::numeric_limits<qint16>::max()
                            : column.type() == FieldType::Int32
                                ? std::numeric_limits<qint32>::max()
                                : std::numeric_limits<qint64>::max();
        // The lower bound is worked out from the upper one: for Int16, most is 32767 and -32767 -
        // 1 gives -32768. The cast to int below relies on these bounds; only Int64 keeps the full
        // qint64.
        const std::optional<qint64> whole = Values::whole(value, Typed, -most - 1, most);
        if (!whole)
            return false;
        *out = column.type() == FieldType::Int64 ? QVariant(*whole) : QVariant(int(*whole));
        return true;
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        const QDateTime moment = Values::dateTime(value, Typed, column.format());
        // A Date column then keeps just the day of the moment read, while a DateTime column keeps
        // its time too.
        if (!moment.isValid())
            return false;
        *out = column.type() == FieldType::Date ? QVariant(moment.date()) : QVariant(moment);
        return true;
    }
    case FieldType::Bool: {
        const std::optional<bool> truth = Values::truth(value, Typed);
        if (!truth)
            return false;
        *out = *truth;
        return true;
    }
    }
    return false;
}

bool fits(const GridColumn &column, const QVariant &value)
{
    // The size is counted in UTF-16 units, so a character outside the basic plane counts as two.
    // With a limit of 10, a text of 10 fits and one of 11 does not.
    return column.editLength() <= 0 || value.metaType().id() != QMetaType::QString ||
           value.toString().size() <= column.editLength();
}

QString tooLongText(const QString &caption, int length, int maxLength)
{
    // Each arg call fills the lowest-numbered marker left, so the calls must keep this order:
    // length found, caption, limit.
    return QStringLiteral("O texto tem %1 caracteres e a coluna \"%2\" aceita no máximo %3; "
                          "a célula fica como estava.")
        .arg(length)
        .arg(caption)
        .arg(maxLength);
}

} // namespace GridCellValues
