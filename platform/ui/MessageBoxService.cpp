// The desk's one way of showing a modal message box, over QMessageBox or through the test hook.

#include "platform/ui/MessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

// The one message-box hook of the process.
MessageBoxHook &installedHook()
{
    static MessageBoxHook hook;
    return hook;
}

// QMessageBox always finds some button for Esc and the close button (the No of a Yes/No box).
// A box that must be answered with its buttons refuses both instead.
class ButtonsOnlyMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    void setEscapeAllowed(bool allowed) { m_escapeAllowed = allowed; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!m_escapeAllowed && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (!m_escapeAllowed) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool m_escapeAllowed = true;
};

QMessageBox::StandardButton standardButton(MessageBoxButton button)
{
    switch (button) {
    case MessageBoxButton::Ok:
        return QMessageBox::Ok;
    case MessageBoxButton::Cancel:
        return QMessageBox::Cancel;
    case MessageBoxButton::Yes:
        return QMessageBox::Yes;
    case MessageBoxButton::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

std::optional<MessageBoxButton> fromStandardButton(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageBoxButton::Ok;
    case QMessageBox::Cancel:
        return MessageBoxButton::Cancel;
    case QMessageBox::Yes:
        return MessageBoxButton::Yes;
    case QMessageBox::No:
        return MessageBoxButton::No;
    default:
        return std::nullopt;
    }
}

QMessageBox::Icon messageBoxIcon(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::None:
        return QMessageBox::NoIcon;
    case MessageBoxIcon::Information:
        return QMessageBox::Information;
    case MessageBoxIcon::Warning:
        return QMessageBox::Warning;
    case MessageBoxIcon::Critical:
        return QMessageBox::Critical;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MessageBoxButton showModal(const MessageBoxRequest &request)
{
    ButtonsOnlyMessageBox box(messageBoxIcon(request.icon), request.title, request.text,
                              QMessageBox::NoButton, QApplication::activeWindow());
    for (MessageBoxButton button : request.buttons)
        box.addButton(standardButton(button));
    box.setDefaultButton(standardButton(request.defaultButton));
    box.setEscapeAllowed(request.escapeButton.has_value());
    if (request.escapeButton)
        box.setEscapeButton(box.button(standardButton(*request.escapeButton)));

    box.exec();

    if (const auto answer = fromStandardButton(box.standardButton(box.clickedButton())))
        return *answer;
    // The box went away without an answer (its window was destroyed under it).
    return request.escapeButton.value_or(request.defaultButton);
}

} // namespace

MessageBoxButton MessageBoxService::ask(const MessageBoxRequest &request)
{
    // A copy, so that a hook may install or remove hooks while it answers.
    if (const MessageBoxHook hook = installedHook())
        return hook(request);
    return showModal(request);
}

MessageBoxHookGuard::MessageBoxHookGuard(MessageBoxHook hook)
    : m_previous(std::exchange(installedHook(), std::move(hook)))
{
}

MessageBoxHookGuard::~MessageBoxHookGuard()
{
    installedHook() = std::move(m_previous);
}
