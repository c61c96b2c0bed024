// Drains the event queue for tests that check what happens after a handler returns.

#include "tests/support/PostedEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTest>

#include <algorithm>

namespace {

// Seen by the application object, so it counts every event delivered to any object.
class EventCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++count;
        return false;
    }
};

} // namespace

void waitForPostedEvents()
{
    EventCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    // Bounded, so that a widget that keeps repainting cannot hold the test forever.
    for (int pass = 0; pass < 100; ++pass) {
        counter.count = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (counter.count == 0)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
}

bool waitForButtonsUp(int timeoutMs)
{
    const bool up = QTest::qWaitFor(
        [] {
            const QWidgetList widgets = QApplication::allWidgets();
            return std::none_of(widgets.cbegin(), widgets.cend(), [](QWidget *w) {
                auto *button = qobject_cast<QAbstractButton *>(w);
                return button && button->isDown();
            });
        },
        timeoutMs);
    waitForPostedEvents();
    return up;
}
