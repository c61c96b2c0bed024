#pragma once
// The desk's one clock: every "now" and "today" in the desk comes from here, so that tests can
// fix the moment. Local time.

#include <QDate>
#include <QDateTime>

#include <optional>

class Clock
{
public:
    static QDateTime now();
    static QDate today();

    // Stops the clock at the given moment until reset().
    static void setFixed(const QDateTime &moment);
    static void reset();

private:
    friend class ClockOverride;
    static std::optional<QDateTime> &fixedMoment();
};

// Fixes the clock for a scope and puts back what was there before, fixed or running.
class ClockOverride
{
public:
    explicit ClockOverride(const QDateTime &moment) : m_previous(Clock::fixedMoment())
    {
        Clock::setFixed(moment);
    }
    ~ClockOverride() { Clock::fixedMoment() = m_previous; }
    ClockOverride(const ClockOverride &) = delete;
    ClockOverride &operator=(const ClockOverride &) = delete;

private:
    std::optional<QDateTime> m_previous;
};
