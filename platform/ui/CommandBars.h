#pragma once
// The main window's command bars: a menu bar and toolbars whose controls carry command ids, with
// captions, hints (tooltip and description), groups, icons by id and combo boxes. Every control
// raises execute(id). Enabling follows a rule the window gives, asked again for every control
// when the window says that what the rule depends on has changed (there is no idle event).
// Captions keep their mnemonics, underlined, on the toolbar too; the toolbar is reached and
// worked by keyboard as ToolbarKeys says.

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QComboBox;
class QMainWindow;
class QMenu;
class QToolBar;

class CommandBars : public QObject
{
    Q_OBJECT
public:
    explicit CommandBars(QMainWindow *window);

    QMenu *addMenu(const QString &caption);
    QAction *addMenuItem(QMenu *menu, int id, const QString &caption);

    // A toolbar docked at the top, its buttons showing their icon over their caption.
    QToolBar *addToolBar(const QString &title, int iconSize = 32);
    QAction *addButton(QToolBar *toolBar, int id, const QString &caption, const QString &hint,
                       bool beginGroup);
    // A combo box with a caption before it; choosing an entry raises execute(id).
    QComboBox *addComboBox(QToolBar *toolBar, int id, const QString &caption, const QString &hint,
                           int width, const QStringList &items, bool beginGroup);

    // The images by command id; a control whose id has none shows no image.
    void setIcons(const QHash<int, QIcon> &icons);
    void setFont(const QFont &font);

    QAction *action(int id) const;
    QComboBox *comboBox(int id) const;

    // Whether the control with the id is enabled; controls the rule does not know stay enabled.
    void setEnablingRule(std::function<bool(int id)> rule);
    void updateEnabling();

Q_SIGNALS:
    void execute(int id);

private:
    QAction *newAction(int id, const QString &caption, const QString &hint);
    void run(int id);

    QMainWindow *m_window;
    QHash<int, QAction *> m_actions;
    QHash<int, QPointer<QComboBox>> m_combos;
    QHash<int, QIcon> m_icons;
    QList<QToolBar *> m_toolBars;
    std::function<bool(int)> m_rule;
};
