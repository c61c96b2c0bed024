// Esc in a window's fields: close from the first, back one control from the others; and Esc
// elsewhere, as the nearest leave button.

#include "platform/ui/EscapeRules.h"

#include "platform/ui/EventGuard.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/KeyScope.h"
#include "platform/ui/KeySender.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>

namespace {

const char LeaveProperty[] = "kvrLeavesOnEscape";

int boxesAround(const QWidget *button, const QWidget *scope)
{
    int boxes = 0;
    for (const QWidget *w = button->parentWidget(); w && w != scope; w = w->parentWidget())
        boxes += qobject_cast<const QGroupBox *>(w) ? 1 : 0;
    return boxes;
}

// The scope's own shown leave button; of several, the one in the fewest boxes: a window's
// "&Sair" before the "&Sair" of a box shown in it.
QAbstractButton *leaveButtonOf(QWidget *scope)
{
    QAbstractButton *found = nullptr;
    const QList<QAbstractButton *> buttons = scope->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (!button->property(LeaveProperty).toBool() || !button->isVisible() ||
            !button->isEnabled() || !KeyScope::belongsTo(button, scope))
            continue;
        if (!found || boxesAround(button, scope) < boxesAround(found, scope))
            found = button;
    }
    return found;
}

} // namespace

EscapeRules::EscapeRules(FormBase *window, QWidget *first)
    : QObject(window), m_window(window), m_first(first)
{
}

void EscapeRules::install(FormBase *window, QWidget *first, const QList<QWidget *> &others)
{
    auto *rules = new EscapeRules(window, first);
    first->installEventFilter(rules);
    for (QWidget *control : others)
        control->installEventFilter(rules);
}

bool EscapeRules::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    const QString handler = watched->objectName() + QStringLiteral("_KeyPress");
    if (watched == m_first)
        EventGuard::run(handler, [this] { m_window->Unload(); });
    else
        KeySender::send(QStringLiteral("+{TAB}"));
    return true;
}

void EscapeRules::setLeaveButton(QAbstractButton *button)
{
    button->setProperty(LeaveProperty, true);
}

bool EscapeRules::leave(QWidget *focus, QWidget *window)
{
    QAbstractButton *button = nullptr;
    for (QWidget *w = focus; w && w != window && !button; w = w->parentWidget()) {
        if (qobject_cast<QGroupBox *>(w))
            button = leaveButtonOf(w);
    }
    if (!button)
        button = leaveButtonOf(window);
    if (!button)
        return false;
    // As its click: "&Sair" leaves the field as it is; a button that checks it does so first.
    if (FocusValidation::allowFocusTo(button))
        button->click();
    return true;
}
