// The date picker: the empty value is the picker's minimum, shown as blank text.

#include "platform/ui/DatePicker.h"

#include "platform/ui/EventGuard.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace {

// One day before the earliest real date: the picker's way of holding nothing.
QDate nullDate()
{
    // With earliestDate() at 1 January 1753, this gives 31 December 1752.
    return DatePicker::earliestDate().addDays(-1);
}

// Rewrites the picture one run of equal characters at a time, because Qt reads M as month and m as
// minutes: "dd-mm-yyyy" becomes "dd-MM-yyyy" with hasTime false, and "hh:nn" becomes "HH:mm" with
// hasTime true.
QString qtPicture(const QString &picture, bool *hasTime)
{
    QString out;
    bool afterHour = false;
    *hasTime = false;
    for (int i = 0; i < picture.size();) {
        const QChar c = picture.at(i);
        int run = 1;
        while (i + run < picture.size() && picture.at(i + run) == c)
            ++run;
        const QString token(run, c);
        if (c == u'm' || c == u'M') {
            // "m" after an hour (or before seconds) is minutes; otherwise it is the month.
            const bool beforeSeconds = picture.indexOf(u's', i) > i;
            const bool minutes = c == u'm' && (afterHour || beforeSeconds);
            // Month runs stop at four letters, as MMMM is Qt's longest month form.
            out += minutes ? QString(run, u'm') : QString(qMin(run, 4), u'M');
            *hasTime = *hasTime || minutes;
            afterHour = false;
        } else if (c == u'n') {
            out += QString(run, u'm');
            *hasTime = true;
            afterHour = false;
        } else if (c == u'h' || c == u'H') {
            out += QString(run, u'H');
            *hasTime = true;
            afterHour = true;
        } else if (c == u's') {
            out += token;
            *hasTime = true;
        } else if (c == u'd' || c == u'y') {
            out += token;
            afterHour = false;
        } else {
            // Separators leave afterHour as it was, so the colon in "HH:mm" does not hide the hour
            // from the mm after it.
            out += c == u'\'' ? QStringLiteral("''") : QString(c).repeated(run);
        }
        i += run;
    }
    return out;
}

} // namespace

DatePicker::DatePicker(QWidget *parent) : QDateTimeEdit(parent)
{
    FocusValidation::install();
    setCalendarPopup(true);
    setMinimumDate(nullDate());
    // Qt shows this text only while the value equals the minimum, and an empty string would turn
    // that off, hence the space.
    setSpecialValueText(QStringLiteral(" "));
    setPicture(QStringLiteral("dd-mm-yyyy"));
    setValue(QVariant());
}

QDate DatePicker::earliestDate()
{
    return QDate(1753, 1, 1);
}

QString DatePicker::guardName(const char *event) const
{
    return objectName() + QLatin1Char('_') + QLatin1String(event);
}

void DatePicker::setPicture(const QString &picture)
{
    // Converting the picture also sets m_hasTime, which decides whether value() returns a
    // QDateTime or a QDate.
    setDisplayFormat(qtPicture(picture, &m_hasTime));
}

QVariant DatePicker::value() const
{
    if (isNull())
        return QVariant();
    return m_hasTime ? QVariant(dateTime()) : QVariant(date());
}

bool DatePicker::isNull() const
{
    // Only the date is compared, so a time of day on the null date still counts as empty.
    return date() == nullDate();
}

void DatePicker::setValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        // Midnight is needed: the blank text appears only when date and time both match the
        // minimum.
        setDateTime(nullDate().startOfDay());
        return;
    }
    if (value.metaType().id() == QMetaType::QDate)
        setDateTime(value.toDate().startOfDay());
    else
        setDateTime(value.toDateTime());
}

bool DatePicker::validateOnLeave()
{
    bool cancel = false;
    // With no slot connected cancel stays false and the focus may go; an error in a slot is shown
    // by the guard and leaves cancel as it stood.
    EventGuard::run(guardName("Validate"), [&] { Q_EMIT validate(cancel); });
    return !cancel;
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // Tab leaves the picker; it does not walk its parts.
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    // Slots get key by reference; setting it to 0 swallows the key, so neither keyPress nor the
    // editing below happens.
    EventGuard::run(guardName("KeyDown"), [&] { Q_EMIT keyDown(key, event->modifiers()); });
    if (key == 0)
        return;
    if (!event->text().isEmpty() && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        int ascii = event->text().at(0).unicode();
        EventGuard::run(guardName("KeyPress"), [&] { Q_EMIT keyPress(ascii); });
        if (ascii == 0)
            return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

void DatePicker::focusInEvent(QFocusEvent *event)
{
    QDateTimeEdit::focusInEvent(event);
    EventGuard::run(guardName("GotFocus"), [this] { Q_EMIT gotFocus(); });
}

void DatePicker::focusOutEvent(QFocusEvent *event)
{
    QDateTimeEdit::focusOutEvent(event);
    // Opening a popup, such as the calendar, takes the focus without the operator leaving the
    // picker, so it is not reported.
    if (event->reason() != Qt::PopupFocusReason)
        EventGuard::run(guardName("LostFocus"), [this] { Q_EMIT lostFocus(); });
}
