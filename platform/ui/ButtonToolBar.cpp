// The windows' own toolbar, buttons by key.

#include "platform/ui/ButtonToolBar.h"

#include "platform/ui/EventGuard.h"
#include "platform/ui/ToolbarKeys.h"

#include <QAction>

ButtonToolBar::ButtonToolBar(QWidget *parent) : QToolBar(parent)
{
    ToolbarKeys::install();
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

QAction *ButtonToolBar::addButton(const QString &key, const QString &caption, const QIcon &icon,
                                  const QString &toolTip)
{
    auto *action = new QAction(icon, caption, this);
    // The object name is what button() searches by, so it must stay equal to the key.
    action->setObjectName(key);
    action->setData(key);
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
    addAction(action);
    // The key is captured by value because the caller's string may be gone by the time of a click.
    // The toolbar's object name is read at the click, so it may be set after the buttons are
    // added.
    connect(action, &QAction::triggered, this, [this, key] {
        EventGuard::run(objectName() + QStringLiteral("_ButtonClick"),
                        [this, &key] { Q_EMIT buttonClicked(key); });
    });
    return action;
}

QAction *ButtonToolBar::button(const QString &key) const
{
    // Null when no button has the key.
    return findChild<QAction *>(key, Qt::FindDirectChildrenOnly);
}
