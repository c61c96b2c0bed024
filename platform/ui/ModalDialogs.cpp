// Modal dialogs through exec() or the test hook.

#include "platform/ui/ModalDialogs.h"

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

} // namespace

namespace ModalDialogs {

int exec(QDialog &dialog)
{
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
