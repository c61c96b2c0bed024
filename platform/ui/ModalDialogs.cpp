// Modal dialogs through exec() or the test hook.

#include "platform/ui/ModalDialogs.h"

#include "platform/ui/FocusReturn.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

#include <utility>

namespace {

ModalDialogHook &installedHook()
{
    static ModalDialogHook hook;
    return hook;
}

// The window the operator was in before the dialog takes the keyboard back as soon as the dialog
// closes, not when the window system gets round to it: a handler that sends a keystroke after a
// dialog ("{TAB}" after a pick) must find the focus where it left it, and finds it there even
// when the control's window had lost track of it.
class Reactivation
{
public:
    Reactivation() : m_window(QApplication::activeWindow()) {}
    ~Reactivation()
    {
        if (m_window && m_window->isVisible() && !m_window->isActiveWindow())
            QApplication::setActiveWindow(m_window);
        m_focus.giveBackIfLost();
    }
    Reactivation(const Reactivation &) = delete;
    Reactivation &operator=(const Reactivation &) = delete;

private:
    QPointer<QWidget> m_window;
    FocusReturn m_focus;
};

} // namespace

namespace ModalDialogs {

int exec(QDialog &dialog)
{
    const Reactivation reactivation;
    // A copy, so that the hook may install or remove hooks while it answers.
    const ModalDialogHook hook = installedHook();
    if (!hook)
        return dialog.exec();
    QPointer<QDialog> guard(&dialog);
    dialog.setResult(0);
    dialog.show();
    // The hook drives the dialog as the operator would: it must be the active window, as a
    // modal dialog is, before keys reach it.
    dialog.raise();
    dialog.activateWindow();
    for (int pass = 0; pass < 100 && !dialog.isActiveWindow(); ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    hook(dialog);
    if (guard && guard->isVisible())
        guard->close();
    return guard ? guard->result() : 0;
}

} // namespace ModalDialogs

ModalDialogHookGuard::ModalDialogHookGuard(ModalDialogHook hook)
    : m_previous(std::exchange(installedHook(), std::move(hook)))
{
}

ModalDialogHookGuard::~ModalDialogHookGuard()
{
    installedHook() = std::move(m_previous);
}
