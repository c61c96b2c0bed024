#pragma once
// The windows' date (and time) picker: a date that may be empty (a null value shows nothing),
// its display written through the desk's date pictures ("dd-mm-yyyy", "dd-MM-yyyy HH:mm"),
// a calendar to pick from, validation when left, and keys reported to the window. Tab leaves the
// picker, as from any field; the arrow keys move between its parts.

#include "platform/ui/FocusValidation.h"

#include <QDateTimeEdit>
#include <QVariant>

class DatePicker : public QDateTimeEdit, public ValidatingControl
{
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

    // A QDate or QDateTime (by the picture), or an invalid QVariant for an empty picker.
    QVariant value() const;
    void setValue(const QVariant &value);
    bool isNull() const;

    // A date picture: d, dd, m/mm (month, or minutes after hours), M, MM, yy, yyyy,
    // h, hh, H, HH, n, nn (minutes), s, ss.
    void setPicture(const QString &picture);

    bool validateOnLeave() override;

    // The earliest date a picker holds; the desk's day zero of serial dates, 30 December 1899,
    // is a date.
    static QDate earliestDate();

Q_SIGNALS:
    void validate(bool &cancel);
    void keyDown(int &key, Qt::KeyboardModifiers modifiers);
    void keyPress(int &keyAscii);
    void gotFocus();
    void lostFocus();

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString guardName(const char *event) const;
    bool m_hasTime = false;
};
