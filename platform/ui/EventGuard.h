#pragma once
// Every event handler of a window runs under this guard: an error that escapes the handler is
// shown in the standard error box with the handler's name as the place, the handler ends there,
// and nothing crosses the Qt event loop.

#include <QString>

#include <functional>
#include <utility>

namespace EventGuard {

// Runs the handler; false when an error escaped it (it has been shown).
bool run(const QString &handlerName, const std::function<void()> &handler);

// A callable for QObject::connect that runs the receiver's method under the guard.
template <typename Receiver, typename... Args>
auto handler(const QString &handlerName, Receiver *receiver, void (Receiver::*method)(Args...))
{
    return [handlerName, receiver, method](Args... args) {
        run(handlerName, [&] { (receiver->*method)(std::forward<Args>(args)...); });
    };
}

} // namespace EventGuard
