// The desk's one way of showing a modal message box, over QMessageBox or through the test hook.

#include "platform/ui/MessageBoxService.h"

#include "platform/ui/FocusReturn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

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

// The window system writes a box's title in its title bar, beside the window's icon and its
// buttons: a short message makes a box too narrow for it, and the title is shown cut
// ("In…ão"). The box is kept at least that wide.
void makeRoomForTitle(QMessageBox &box, const QString &title)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid || title.isEmpty())
        return;
    QFont font = box.font();
    font.setBold(true);
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int width = QFontMetrics(font).horizontalAdvance(title) + 5 * bar;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

std::unique_ptr<ButtonsOnlyMessageBox> makeBox(const MessageBoxRequest &request, QWidget *parent)
{
    auto box = std::make_unique<ButtonsOnlyMessageBox>(messageBoxIcon(request.icon), request.title,
                                                       request.text, QMessageBox::NoButton, parent);
    for (MessageBoxButton button : request.buttons)
        box->addButton(standardButton(button));
    box->setDefaultButton(standardButton(request.defaultButton));
    box->setEscapeAllowed(request.escapeButton.has_value());
    if (request.escapeButton)
        box->setEscapeButton(box->button(standardButton(*request.escapeButton)));
    makeRoomForTitle(*box, request.title);
    return box;
}

MessageBoxButton showModal(const MessageBoxRequest &request)
{
    std::unique_ptr<ButtonsOnlyMessageBox> box = makeBox(request, QApplication::activeWindow());
    const QPointer<QMessageBox> shown = box.get();
    const FocusReturn focus;

    box->exec();
    // The keys typed next go where they went before the box, not nowhere.
    focus.giveBackIfLost();

    if (!shown) {
        // Its window went, and took the box with it.
        (void)box.release();
        return request.escapeButton.value_or(request.defaultButton);
    }
    if (const auto answer = fromStandardButton(box->standardButton(box->clickedButton())))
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

std::unique_ptr<QMessageBox> MessageBoxService::build(const MessageBoxRequest &request,
                                                      QWidget *parent)
{
    return makeBox(request, parent);
}

MessageBoxHookGuard::MessageBoxHookGuard(MessageBoxHook hook)
    : m_previous(std::exchange(installedHook(), std::move(hook)))
{
}

MessageBoxHookGuard::~MessageBoxHookGuard()
{
    installedHook() = std::move(m_previous);
}
