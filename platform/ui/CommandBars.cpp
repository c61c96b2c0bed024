// The command bars over QMenuBar, QToolBar and QAction, the id in each action's data.

#include "platform/ui/CommandBars.h"

#include "platform/ui/EventGuard.h"
#include "platform/ui/Mnemonics.h"
#include "platform/ui/ToolbarKeys.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// Menu items, buttons and combo boxes are all registered in m_actions under a command id, and
// working any of them ends in run(), which emits execute(id) inside EventGuard. A combo box is
// known by the action its toolbar wraps it in, so enabling treats it like a button, and m_combos
// keeps the widget itself. Icons may be given before or after the controls: newAction() looks in
// m_icons and setIcons() goes over the actions already made.
CommandBars::CommandBars(QMainWindow *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("CommandBars"));
    Mnemonics::install();
    ToolbarKeys::install();
}

QAction *CommandBars::newAction(int id, const QString &caption, const QString &hint)
{
    auto *action = new QAction(caption, m_window);
    action->setObjectName(QString::number(id));
    action->setData(id);
    // With no hint given, Qt makes the tooltip from the action's own text.
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    if (m_icons.contains(id))
        action->setIcon(m_icons.value(id));
    connect(action, &QAction::triggered, this, [this, id] { run(id); });
    m_actions.insert(id, action);
    return action;
}

void CommandBars::run(int id)
{
    EventGuard::run(QStringLiteral("CommandBars_Execute"), [this, id] { Q_EMIT execute(id); });
}

QMenu *CommandBars::addMenu(const QString &caption)
{
    // menuBar() creates the window's menu bar on first use, so no set-up is needed before the
    // first menu.
    return m_window->menuBar()->addMenu(caption);
}

QAction *CommandBars::addMenuItem(QMenu *menu, int id, const QString &caption)
{
    QAction *action = newAction(id, caption, QString());
    menu->addAction(action);
    return action;
}

QToolBar *CommandBars::addToolBar(const QString &title, int iconSize)
{
    auto *toolBar = new QToolBar(title, m_window);
    toolBar->setObjectName(title);
    toolBar->setIconSize(QSize(iconSize, iconSize));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setMovable(false);
    m_window->addToolBar(Qt::TopToolBarArea, toolBar);
    m_toolBars.append(toolBar);
    return toolBar;
}

QAction *CommandBars::addButton(QToolBar *toolBar, int id, const QString &caption,
                                const QString &hint, bool beginGroup)
{
    // A separator stands between groups, so the first control on a toolbar gets none even when it
    // begins a group.
    if (beginGroup && !toolBar->actions().isEmpty())
        toolBar->addSeparator();
    QAction *action = newAction(id, caption, hint);
    // Under the icon the caption keeps its mnemonic, as a button's does (by default a toolbar
    // shows the caption without it).
    action->setIconText(caption);
    toolBar->addAction(action);
    return action;
}

QComboBox *CommandBars::addComboBox(QToolBar *toolBar, int id, const QString &caption,
                                    const QString &hint, int width, const QStringList &items,
                                    bool beginGroup)
{
    if (beginGroup && !toolBar->actions().isEmpty())
        toolBar->addSeparator();
    auto *label = new QLabel(caption, toolBar);
    toolBar->addWidget(label);
    auto *combo = new QComboBox(toolBar);
    combo->setObjectName(QString::number(id));
    combo->addItems(items);
    combo->setFixedWidth(width);
    combo->setToolTip(hint);
    combo->setStatusTip(hint);
    combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
    // The toolbar returns an action that stands for the combo; disabling that action disables the
    // combo, which is how updateEnabling() reaches it.
    QAction *action = toolBar->addWidget(combo);
    action->setData(id);
    m_actions.insert(id, action);
    m_combos.insert(id, combo);
    // activated comes from the operator's choice only, so code that sets the index does not raise
    // execute. It also comes when the same entry is chosen again.
    connect(combo, &QComboBox::activated, this, [this, id] { run(id); });
    return combo;
}

void CommandBars::setIcons(const QHash<int, QIcon> &icons)
{
    m_icons = icons;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        // Combo boxes are in m_actions too but carry no image. For the others, an id absent from
        // the new set gets an empty icon, which removes the image it had.
        if (!m_combos.contains(it.key()))
            it.value()->setIcon(m_icons.value(it.key()));
    }
}

void CommandBars::setFont(const QFont &font)
{
    m_window->menuBar()->setFont(font);
    // Reaches the toolbars added so far; one added later needs another call.
    for (QToolBar *toolBar : std::as_const(m_toolBars))
        toolBar->setFont(font);
}

QAction *CommandBars::action(int id) const
{
    // An id that was never registered gives null.
    return m_actions.value(id);
}

QComboBox *CommandBars::comboBox(int id) const
{
    return m_combos.value(id);
}

void CommandBars::setEnablingRule(std::function<bool(int id)> rule)
{
    m_rule = std::move(rule);
    updateEnabling();
}

void CommandBars::updateEnabling()
{
    if (!m_rule)
        return;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        // Stays true if the guarded call ends without giving an answer, so the control remains
        // usable.
        bool enabled = true;
        EventGuard::run(QStringLiteral("CommandBars_Update"), [&] { enabled = m_rule(it.key()); });
        it.value()->setEnabled(enabled);
    }
}
