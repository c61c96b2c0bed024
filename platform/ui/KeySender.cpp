// Keystrokes posted to the event queue and typed into the focused widget when they come out.

#include "platform/ui/KeySender.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

class PostedKeystroke : public QEvent
{
public:
    static QEvent::Type eventType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    PostedKeystroke(int key, Qt::KeyboardModifiers modifiers, QString text)
        : QEvent(eventType()), key(key), modifiers(modifiers), text(std::move(text))
    {
    }

    const int key;
    const Qt::KeyboardModifiers modifiers;
    const QString text;
};

// Types each keystroke that comes out of the queue into the widget that has the focus then, so
// that the field being left runs its validation exactly as after a typed key.
class KeystrokeDispatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() != PostedKeystroke::eventType())
            return;
        const auto *keystroke = static_cast<const PostedKeystroke *>(event);
        // The release goes wherever the press left the focus, as it does for a typed key.
        type(QEvent::KeyPress, *keystroke);
        type(QEvent::KeyRelease, *keystroke);
    }

private:
    static void type(QEvent::Type type, const PostedKeystroke &keystroke)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return;
        QKeyEvent keyEvent(type, keystroke.key, keystroke.modifiers, keystroke.text);
        QCoreApplication::sendEvent(target, &keyEvent);
    }
};

KeystrokeDispatcher *dispatcher()
{
    // Owned by the application, so that keystrokes still queued when it ends go with it.
    static QPointer<KeystrokeDispatcher> instance;
    if (!instance)
        instance = new KeystrokeDispatcher(QCoreApplication::instance());
    return instance;
}

} // namespace

void KeySender::send(const QString &keys)
{
    if (!QCoreApplication::instance())
        return;
    if (keys == QLatin1String("{TAB}")) {
        QCoreApplication::postEvent(
            dispatcher(), new PostedKeystroke(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
    } else if (keys == QLatin1String("+{TAB}")) {
        // Shift+Tab reaches widgets as Backtab with Shift held, as the platform delivers it.
        QCoreApplication::postEvent(dispatcher(),
                                    new PostedKeystroke(Qt::Key_Backtab, Qt::ShiftModifier, {}));
    }
}
