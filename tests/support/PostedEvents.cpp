// Drains the event queue for tests that check what happens after a handler returns.

#include "tests/support/PostedEvents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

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
