// The scopes of the operator's keys.

#include "platform/ui/KeyScope.h"

#include <QToolBar>
#include <QWidget>

namespace KeyScope {

QWidget *childWindowOf(QWidget *widget)
{
    QWidget *window = widget ? widget->window() : nullptr;
    // The climb ends before the top-level window, so a null widget or one under no sub-window
    // gives null.
    for (QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (w->windowType() == Qt::SubWindow)
            return w;
    }
    return nullptr;
}

bool belongsTo(const QWidget *widget, const QWidget *scope)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == scope)
            return true;
        // Tested after the scope itself, so a scope that is a window still owns its contents,
        // while a window nested in it ends the climb.
        if (w->isWindow() || w->windowType() == Qt::SubWindow)
            return false;
    }
    return false;
}

QToolBar *barOf(const QWidget *widget, const QWidget *scope)
{
    for (const QWidget *w = widget; w && w != scope; w = w->parentWidget()) {
        if (auto *bar = qobject_cast<QToolBar *>(const_cast<QWidget *>(w)))
            return bar;
        // Checked after the cast, so a floating toolbar, itself a window, is still found.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace KeyScope
