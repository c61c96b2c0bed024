// The windows' push button.

#include "platform/ui/PushButton.h"

#include "platform/ui/FocusValidation.h"

PushButton::PushButton(QWidget *parent) : PushButton(QString(), parent)
{
}

PushButton::PushButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    FocusValidation::install();
    setAutoDefault(false);
    setDefault(false);
}
