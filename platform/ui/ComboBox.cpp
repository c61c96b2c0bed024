// The windows' combo box.

#include "platform/ui/ComboBox.h"

#include "platform/ui/EventGuard.h"

#include <QKeyEvent>
#include <QLineEdit>

// Adds to Qt's combo box a flag, m_typedOver, that tells a chosen entry from a text typed over the
// list. Typing sets it; choosing an entry, setListIndex() and setEditable() clear it, and
// listIndex() answers -1 while it is set. Keys, focus changes and validation go out as signals run
// inside EventGuard, and their handlers answer through reference arguments.
ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    FocusValidation::install();
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this] { m_typedOver = false; });
}

QString ComboBox::guardName(const char *event) const
{
    return objectName() + QLatin1Char('_') + QLatin1String(event);
}

void ComboBox::setEditable(bool editable)
{
    QComboBox::setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    if (editable && lineEdit())
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_typedOver = true; });
    m_typedOver = false;
}

int ComboBox::listIndex() const
{
    return m_typedOver ? -1 : currentIndex();
}

void ComboBox::setListIndex(int index)
{
    m_typedOver = false;
    setCurrentIndex(index);
}

void ComboBox::setText(const QString &text)
{
    // A text found in the list counts as a chosen entry; in a list that cannot be edited an
    // unknown text gives -1, which leaves none chosen.
    const int index = findText(text, Qt::MatchExactly);
    if (index >= 0 || !isEditable()) {
        setListIndex(index);
        return;
    }
    // Comes before the text: clearing the index also clears the line edit.
    setCurrentIndex(-1);
    setEditText(text);
    // Qt emits textEdited only for the operator's typing, so the flag is set here by hand.
    m_typedOver = true;
}

bool ComboBox::validateOnLeave()
{
    bool cancel = false;
    EventGuard::run(guardName("Validate"), [&] { Q_EMIT validate(cancel); });
    return !cancel;
}

void ComboBox::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    EventGuard::run(guardName("KeyDown"), [&] { Q_EMIT keyDown(key, event->modifiers()); });
    // A handler that sets the key to 0 swallows it: neither keyPress nor Qt's own handling
    // follows.
    if (key == 0)
        return;
    if (!event->text().isEmpty()) {
        int ascii = event->text().at(0).unicode();
        EventGuard::run(guardName("KeyPress"), [&] { Q_EMIT keyPress(ascii); });
        if (ascii == 0)
            return;
    }
    if (isEditable() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Enter does not turn a typed text into the entry that reads the same: a text typed over
        // the list chooses no entry.
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    EventGuard::run(guardName("GotFocus"), [this] { Q_EMIT gotFocus(); });
}

void ComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Opening the combo's own list takes the focus too, but the operator has not left the control.
    if (event->reason() != Qt::PopupFocusReason)
        EventGuard::run(guardName("LostFocus"), [this] { Q_EMIT lostFocus(); });
}
