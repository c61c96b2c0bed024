#pragma once
// The one way the kit runs a dialog modally (windows shown modal, pick lists, the printer set-up).
// Tests answer dialogs through the process-wide dialog hook: the dialog is shown, the hook drives
// its real controls and closes it, and the result is what the dialog ended with.

#include <functional>

class QDialog;

using ModalDialogHook = std::function<void(QDialog &dialog)>;

namespace ModalDialogs {

// QDialog::exec(), or the hook when one is installed. A dialog the hook leaves open is closed
// as by its close box.
int exec(QDialog &dialog);

} // namespace ModalDialogs

// Installs a dialog hook for its lifetime and restores the one it replaced.
class ModalDialogHookGuard
{
public:
    explicit ModalDialogHookGuard(ModalDialogHook hook);
    ~ModalDialogHookGuard();

    ModalDialogHookGuard(const ModalDialogHookGuard &) = delete;
    ModalDialogHookGuard &operator=(const ModalDialogHookGuard &) = delete;

private:
    ModalDialogHook m_previous;
};
