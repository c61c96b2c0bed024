#pragma once
// Where a key typed by the operator is answered: the working window the focus is in (a window
// shown inside the main window, or a modal box) before the window around it. Shared by the
// mnemonics and the toolbars' keys.

#include <QCoreApplication>
#include <QPointer>

class QToolBar;
class QWidget;

namespace KeyScope {

// The child window of the main window that holds the widget; none when it lies outside them.
QWidget *childWindowOf(QWidget *widget);
// Whether the widget is the scope's own: inside it, and not inside another window shown in it.
bool belongsTo(const QWidget *widget, const QWidget *scope);
// The toolbar the widget lies on, below the scope; none when it lies on none.
QToolBar *barOf(const QWidget *widget, const QWidget *scope = nullptr);

// Makes the one application-wide filter of its kind, the first time only, and installs it.
template <typename Filter> void installOnce()
{
    static QPointer<Filter> filter;
    QCoreApplication *application = QCoreApplication::instance();
    if (filter || !application)
        return;
    filter = new Filter(application);
    application->installEventFilter(filter);
}

} // namespace KeyScope
