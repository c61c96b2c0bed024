// The application-wide filter behind validation on leaving a control.

#include "platform/ui/FocusValidation.h"

#include "platform/ui/EventGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QWindow>

namespace {

const char CausesValidationProperty[] = "causesValidation";
const char KeyboardCausesValidationProperty[] = "kvrKeyboardCausesValidation";

QWidget *deepestFocusProxy(QWidget *widget)
{
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// The window or embedded child window a widget belongs to: validation never runs across them.
QWidget *formOf(QWidget *widget)
{
    while (widget && !widget->isWindow() && widget->windowType() != Qt::SubWindow)
        widget = widget->parentWidget();
    return widget;
}

QWidget *widgetOf(ValidatingControl *control)
{
    return dynamic_cast<QWidget *>(control);
}

bool inside(QWidget *widget, QWidget *container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

class Validator : public QObject
{
public:
    explicit Validator(QObject *parent) : QObject(parent) {}

    bool validateNow(ValidatingControl *control)
    {
        if (!control)
            return true;
        const bool wasValidating = m_validating;
        m_validating = true;
        bool accepted = true;
        EventGuard::run(QStringLiteral("Validate"), [&] { accepted = control->validateOnLeave(); });
        m_validating = wasValidating;
        return accepted;
    }

    // Runs the due validation before the focus goes to the target; false when it refused, and
    // the focus is then back in the control that refused.
    bool allowFocusTo(QWidget *target, bool byKeyboard = false)
    {
        if (m_validating || !target)
            return true;
        QWidget *due = m_due;
        if (!due || !due->isVisible() || !due->isEnabled()) {
            m_due = nullptr;
            return true;
        }
        target = deepestFocusProxy(target);
        if (inside(target, due) || formOf(target) != formOf(due))
            return true;
        if (!FocusValidation::causesValidation(target) &&
            !(byKeyboard && target->property(KeyboardCausesValidationProperty).toBool()))
            return true;
        const bool accepted = validateNow(FocusValidation::controlOf(due));
        if (accepted) {
            if (m_due == due)
                m_due = nullptr;
            return true;
        }
        keepFocusIn(due);
        return false;
    }

    bool moveFocus(QWidget *from, bool next)
    {
        QWidget *target = FocusValidation::tabTarget(from, next);
        if (!target)
            return true;
        if (!allowFocusTo(target, true))
            return false;
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (object->isWindowType())
                return onWindowPress(static_cast<QWindow *>(object),
                                     static_cast<QMouseEvent *>(event));
            if (object->isWidgetType())
                return onWidgetPress(static_cast<QWidget *>(object));
            break;
        case QEvent::Wheel:
            // A wheel turned over a combo box gives it the focus first; when that was refused,
            // the wheel must not change the combo's entry either.
            if (object->isWidgetType() && m_refusedTarget &&
                (object == m_refusedTarget ||
                 m_refusedTarget->isAncestorOf(static_cast<QWidget *>(object))))
                return true;
            break;
        case QEvent::KeyPress:
            if (object->isWidgetType())
                return onKey(static_cast<QWidget *>(object), static_cast<QKeyEvent *>(event));
            break;
        case QEvent::Shortcut:
            if (object->isWidgetType())
                return !allowFocusTo(shortcutTarget(static_cast<QWidget *>(object)));
            break;
        case QEvent::FocusIn:
            if (object->isWidgetType())
                return onFocusIn(static_cast<QWidget *>(object), static_cast<QFocusEvent *>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A press seen on its way into a window, before the application gives the focus to what was
    // clicked: the validation runs before anything moves.
    bool onWindowPress(QWindow *window, QMouseEvent *event)
    {
        if (QApplication::activePopupWidget())
            return false;
        QWidget *top = nullptr;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *candidate : windows) {
            if (candidate->windowHandle() == window) {
                top = candidate;
                break;
            }
        }
        if (!top)
            return false;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != top && !modal->isAncestorOf(top))
            return false; // the press goes nowhere: the window is blocked by a modal one
        QWidget *receiver = top->childAt(event->position().toPoint());
        return !allowFocusTo(clickTarget(receiver ? receiver : top));
    }

    // A press delivered straight to a widget (not through its window): the focus may have moved
    // already, and was then validated when it arrived.
    bool onWidgetPress(QWidget *receiver)
    {
        QWidget *target = deepestFocusProxy(clickTarget(receiver));
        if (target && target == m_refusedTarget) {
            m_refusedTarget = nullptr;
            return true;
        }
        return !allowFocusTo(target);
    }

    bool onKey(QWidget *receiver, QKeyEvent *event)
    {
        if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
            return false;
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        // A key that the focused widget ignored travels up to its parents: decide once.
        QWidget *focused = QApplication::focusWidget();
        if (receiver != focused)
            return false;
        if (ValidatingControl *control = FocusValidation::controlOf(focused);
            control && !control->tabLeavesControl())
            return false;
        const bool next = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        return !allowFocusTo(FocusValidation::tabTarget(focused, next), true);
    }

    bool onFocusIn(QWidget *widget, QFocusEvent *event)
    {
        // Code that moves the focus (setFocus) validates as the operator's move would. Moves the
        // filter saw coming (clicks into a window, Tab, mnemonics) were validated before they
        // happened and left nothing due; a click sent straight to a widget is caught here.
        // A child window that takes the focus on a click only hands it on to the control of its
        // window that had it: nothing is left yet.
        if (widget->windowType() == Qt::SubWindow)
            return false;
        const Qt::FocusReason reason = event->reason();
        if ((reason == Qt::OtherFocusReason || reason == Qt::MouseFocusReason) && !m_validating &&
            widget == QApplication::focusWidget() && !allowFocusTo(widget)) {
            // A press or a wheel that gave the focus comes next: it must not happen either.
            m_refusedTarget = reason == Qt::MouseFocusReason ? widget : nullptr;
            return true;
        }
        m_refusedTarget = nullptr;
        if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason)
            return false;
        if (ValidatingControl *control = FocusValidation::controlOf(widget))
            m_due = widgetOf(control);
        return false;
    }

    void keepFocusIn(QWidget *control)
    {
        if (inside(QApplication::focusWidget(), control))
            return;
        const bool wasValidating = m_validating;
        m_validating = true;
        control->setFocus(Qt::OtherFocusReason);
        m_validating = wasValidating;
    }

    // The widget a mouse press gives the focus to, as the application decides it; none when the
    // press does not move the focus (a label, a toolbar button). A tab bar counts as taking the
    // focus: choosing a tab changes what is shown, as leaving the field would.
    static QWidget *clickTarget(QWidget *receiver)
    {
        // A click that reaches the window (or the child window holding an embedded one) without
        // meeting a control that takes the focus leaves the focus where it is: the child window
        // hands it back to the control that had it.
        for (QWidget *w = receiver; w; w = w->parentWidget()) {
            if (w->isWindow() || w->windowType() == Qt::SubWindow)
                break;
            if (qobject_cast<QTabBar *>(w))
                return w->isEnabled() ? w : nullptr;
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
                return w;
        }
        return nullptr;
    }

    static QWidget *shortcutTarget(QWidget *receiver)
    {
        if (auto *label = qobject_cast<QLabel *>(receiver))
            return label->buddy();
        if (qobject_cast<QAbstractButton *>(receiver))
            return receiver;
        return nullptr;
    }

    QPointer<QWidget> m_due;
    QPointer<QWidget> m_refusedTarget;
    bool m_validating = false;
};

QPointer<Validator> &validator()
{
    static QPointer<Validator> instance;
    return instance;
}

} // namespace

namespace FocusValidation {

void install()
{
    if (validator() || !QCoreApplication::instance())
        return;
    validator() = new Validator(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(validator());
}

void setCausesValidation(QWidget *widget, bool causes)
{
    widget->setProperty(CausesValidationProperty, causes);
}

void setKeyboardCausesValidation(QWidget *widget, bool causes)
{
    widget->setProperty(KeyboardCausesValidationProperty, causes);
}

bool causesValidation(const QWidget *widget)
{
    if (!widget)
        return false;
    // A tab bar speaks for its tab widget, which is what the window flags.
    if (qobject_cast<const QTabBar *>(widget) && widget->parentWidget() &&
        widget->parentWidget()->property(CausesValidationProperty).isValid())
        return widget->parentWidget()->property(CausesValidationProperty).toBool();
    const QVariant value = widget->property(CausesValidationProperty);
    return !value.isValid() || value.toBool();
}

ValidatingControl *controlOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *control = dynamic_cast<ValidatingControl *>(w))
            return control;
        if (w->isWindow() || w->windowType() == Qt::SubWindow)
            break;
    }
    return nullptr;
}

bool validateNow(QWidget *widget)
{
    install();
    return validator()->validateNow(controlOf(widget));
}

bool allowFocusTo(QWidget *target)
{
    install();
    return validator()->allowFocusTo(target);
}

bool moveFocus(QWidget *from, bool next)
{
    install();
    return validator()->moveFocus(from, next);
}

QWidget *tabTarget(QWidget *from, bool next)
{
    if (!from)
        return nullptr;
    from = deepestFocusProxy(from);
    // The focus chain stays inside the window or the embedded child window, as Tab does.
    QWidget *scope = formOf(from);
    QWidget *found = nullptr;
    QWidget *test = from;
    for (int guard = 0; guard < 100000; ++guard) {
        test = next ? test->nextInFocusChain() : test->previousInFocusChain();
        if (!test || test == from)
            break;
        QWidget *proxy = deepestFocusProxy(test);
        const bool composite =
            proxy != test && (next ? proxy->isAncestorOf(test) : test->isAncestorOf(proxy));
        const bool takesTab = proxy->isEnabled() && (proxy->focusPolicy() & Qt::TabFocus);
        if (takesTab && !composite && test->isEnabled() && test->isVisibleTo(scope) &&
            formOf(test) == scope && proxy != from) {
            found = proxy;
            break;
        }
    }
    return found;
}

} // namespace FocusValidation
