#pragma once
// The desk's one way of showing a modal message box. Tests answer boxes through the process-wide
// message-box hook instead of a widget, so that code under test never blocks on a real dialog.

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

// The standard buttons, valued as the box results that callers compare with.
enum class MessageBoxButton : qint32 { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

enum class MessageBoxIcon { None, Information, Warning, Critical, Question };

struct MessageBoxRequest
{
    QString title;
    QString text;
    MessageBoxIcon icon = MessageBoxIcon::None;
    QList<MessageBoxButton> buttons{MessageBoxButton::Ok};
    MessageBoxButton defaultButton = MessageBoxButton::Ok;
    // The answer that Esc and the window's close give; empty when only the buttons may answer.
    std::optional<MessageBoxButton> escapeButton = MessageBoxButton::Ok;
};

using MessageBoxHook = std::function<MessageBoxButton(const MessageBoxRequest &)>;

class MessageBoxService
{
public:
    // Shows the box modally over the active window and returns the button that answered it; with
    // a hook installed, the hook answers and nothing is shown.
    static MessageBoxButton ask(const MessageBoxRequest &request);
    // The box that ask() shows for a request, made but not shown (tests look at it).
    static std::unique_ptr<QMessageBox> build(const MessageBoxRequest &request,
                                              QWidget *parent = nullptr);
};

// Installs a message-box hook for its lifetime and restores the one it replaced.
class MessageBoxHookGuard
{
public:
    explicit MessageBoxHookGuard(MessageBoxHook hook);
    ~MessageBoxHookGuard();

    MessageBoxHookGuard(const MessageBoxHookGuard &) = delete;
    MessageBoxHookGuard &operator=(const MessageBoxHookGuard &) = delete;

private:
    MessageBoxHook m_previous;
};
