// The application-wide handling of the keys that reach and work the windows' toolbars.

#include "platform/ui/ToolbarKeys.h"

#include "platform/ui/FocusReturn.h"
#include "platform/ui/KeyScope.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QToolBar>

#include <utility>

namespace {

// The controls of a toolbar the keyboard stops at, in their order on it.
QList<QWidget *> stops(QToolBar *bar)
{
    QList<QWidget *> found;
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        QWidget *control = bar->widgetForAction(action);
        if (control && control->isVisible() && control->isEnabled() &&
            !qobject_cast<QLabel *>(control))
            found << control;
    }
    return found;
}

// The first toolbar with a control to stop at: the focused working window's own first, then
// those of the window around it.
QToolBar *barFor(QWidget *focus)
{
    QWidget *window = focus ? focus->window() : QApplication::activeWindow();
    if (!window)
        return nullptr;
    for (QWidget *scope : {KeyScope::childWindowOf(focus), window}) {
        if (!scope)
            continue;
        const QList<QToolBar *> bars = scope->findChildren<QToolBar *>();
        for (QToolBar *bar : bars) {
            if (bar->isVisible() && bar->isEnabled() && KeyScope::belongsTo(bar, scope) &&
                !stops(bar).isEmpty())
                return bar;
        }
    }
    return nullptr;
}

void show(QWidget *control)
{
    control->setFocus(Qt::ShortcutFocusReason);
    // The focus frame is drawn only once the window knows the keyboard moved it.
    control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    control->update();
}

class Router : public QObject
{
public:
    explicit Router(QObject *parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &Router::focusChanged);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Alt alone is the toolbar's here: a menu bar that would take it for its own (as some
            // styles let it) never learns that it went down.
            return static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return key(object, static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonPress:
        case QEvent::ApplicationDeactivate:
        case QEvent::WindowDeactivate:
            m_altAlone = false;
            return false;
        default:
            return false;
        }
    }

private:
    // The keyboard came onto a toolbar from elsewhere: that is where it goes back to.
    void focusChanged(QWidget *old, QWidget *now)
    {
        if (now && KeyScope::barOf(now) && !(old && KeyScope::barOf(old)))
            m_origin.remember(old, now);
    }

    bool key(QObject *object, QKeyEvent *event)
    {
        // A key the focused control ignored travels up to its parents: it is seen once, on
        // its way to the control; and the keys of an open menu or list are its own.
        QWidget *focus = QApplication::focusWidget();
        if (!object->isWidgetType() || QApplication::activePopupWidget())
            return false;
        if (focus ? object != focus : !static_cast<QWidget *>(object)->isWindow())
            return false;
        const bool press = event->type() == QEvent::KeyPress;
        if (event->key() == Qt::Key_Alt) {
            if (press && !event->isAutoRepeat()) {
                m_altAlone = !(event->modifiers() &
                               (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier));
                return false;
            }
            if (press || !std::exchange(m_altAlone, false))
                return false;
            toggle(focus);
            return true;
        }
        if (!press)
            return false;
        m_altAlone = false;
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (event->key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
            toggle(focus);
            return true;
        }
        QToolBar *bar = focus ? KeyScope::barOf(focus) : nullptr;
        if (!bar || modifiers != Qt::NoModifier)
            return false;
        return onBar(bar, focus, event);
    }

    void toggle(QWidget *focus)
    {
        if (focus && KeyScope::barOf(focus)) {
            leave();
            return;
        }
        if (QToolBar *bar = barFor(focus))
            show(stops(bar).constFirst());
    }

    void leave()
    {
        if (!m_origin.giveBack())
            if (QWidget *focus = QApplication::focusWidget())
                focus->clearFocus();
    }

    bool onBar(QToolBar *bar, QWidget *focus, QKeyEvent *event)
    {
        const QList<QWidget *> controls = stops(bar);
        const qsizetype at = controls.indexOf(focus);
        auto *button = qobject_cast<QAbstractButton *>(focus);
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (at >= 0) {
                const qsizetype step = event->key() == Qt::Key_Right ? 1 : -1;
                show(controls[(at + step + controls.size()) % controls.size()]);
            }
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            if (!controls.isEmpty())
                show(event->key() == Qt::Key_Home ? controls.constFirst() : controls.constLast());
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // A combo box keeps Space for its list; Enter there is done with the toolbar.
            if (!button && event->key() == Qt::Key_Space)
                return false;
            if (event->isAutoRepeat())
                return true;
            leave();
            if (button)
                button->animateClick();
            return true;
        case Qt::Key_Escape:
            leave();
            return true;
        default:
            return false;
        }
    }

    FocusReturn m_origin;
    bool m_altAlone = false;
};

} // namespace

namespace ToolbarKeys {

void install()
{
    KeyScope::installOnce<Router>();
}

} // namespace ToolbarKeys
