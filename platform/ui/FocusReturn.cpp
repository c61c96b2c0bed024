// The focus given back when a window or a box closes.

#include "platform/ui/FocusReturn.h"

#include "platform/ui/FocusValidation.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

const char FirstFieldName[] = "kvrFirstField";

// Held by a window for as long as its controls live: the field its focus falls back to.
class FirstField : public QObject
{
public:
    using QObject::QObject;
    QPointer<QWidget> field;
};

// The window a control belongs to: the working window shown inside a child window, or the
// control's own window.
QWidget *windowOf(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (w->isWindow())
            return w;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()); sub && sub->widget() == w)
            return w;
    }
    return nullptr;
}

bool canTakeFocus(const QWidget *control)
{
    return control && control->isVisible() && control->isEnabled() &&
           control->window()->isVisible();
}

} // namespace

QWidget *FocusReturn::firstField(QWidget *window)
{
    if (!window || !window->isVisible())
        return nullptr;
    if (auto *holder = window->findChild<FirstField *>(QLatin1String(FirstFieldName),
                                                       Qt::FindDirectChildrenOnly);
        holder && canTakeFocus(holder->field))
        return holder->field;
    return FocusValidation::tabTarget(window, true);
}

void FocusReturn::remember()
{
    remember(QApplication::focusWidget());
}

void FocusReturn::remember(QWidget *control, QWidget *fallback)
{
    m_control = control;
    m_window = windowOf(control ? control : fallback);
}

bool FocusReturn::giveBack() const
{
    QWidget *target = canTakeFocus(m_control) ? m_control.data() : firstField(m_window);
    if (!target)
        return false;
    // A working window in front again first: the focus of a child window behind another one
    // would not reach the operator's keys.
    for (QWidget *w = target; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (QMdiArea *area = sub->mdiArea(); area && area->activeSubWindow() != sub)
                area->setActiveSubWindow(sub);
            break;
        }
    }
    // As when its window is activated: no validation is owed for the control it comes back to.
    target->setFocus(Qt::ActiveWindowFocusReason);
    return true;
}

bool FocusReturn::giveBackIfLost() const
{
    const QWidget *now = QApplication::focusWidget();
    if (now && now->isVisible())
        return false;
    return giveBack();
}

void FocusReturn::setFirstField(QWidget *window, QWidget *field)
{
    auto *holder =
        window->findChild<FirstField *>(QLatin1String(FirstFieldName), Qt::FindDirectChildrenOnly);
    if (!holder) {
        holder = new FirstField(window);
        holder->setObjectName(QLatin1String(FirstFieldName));
    }
    holder->field = field;
}
