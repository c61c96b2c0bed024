// The desk's clock: the machine's local time unless a test has fixed it.

#include "platform/values/Clock.h"

std::optional<QDateTime> &Clock::fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}

QDateTime Clock::now()
{
    const std::optional<QDateTime> &fixed = fixedMoment();
    return fixed ? *fixed : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

void Clock::setFixed(const QDateTime &moment)
{
    fixedMoment() = moment;
}

void Clock::reset()
{
    fixedMoment().reset();
}
