// The windows' push button.

#include "platform/ui/PushButton.h"

#include "platform/ui/FocusValidation.h"
#include "platform/ui/Mnemonics.h"

#include <QKeyEvent>

PushButton::PushButton(QWidget *parent) : PushButton(QString(), parent)
{
}

PushButton::PushButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    FocusValidation::install();
    Mnemonics::install();
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The button was reached (and the field before it validated) when it took the focus.
        event->accept();
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
