// Two desks on one shop, released together at a barrier for each round.

#include "tests/support/TwoDesks.h"

#include "tests/support/TestDatabase.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"

#include <algorithm>
#include <exception>

QString RaceTally::text() const
{
    // The arguments fill in rounds, faulty rounds, the fault's name and other ends, so 50 rounds
    // with 2 faults read "50 rounds: 2 <fault>, 0 other ends".
    return QStringLiteral("%1 rounds: %2 %3, %4 other ends")
        .arg(m_rounds)
        .arg(m_faulty)
        .arg(m_fault)
        .arg(m_other);
}

// With first {A, B} and second {C, D}, codes {A, C} mix and {A, B} do not; an empty list holds
// nothing, so it gives false.
bool RaceTally::mixes(const QStringList &codes, const QStringList &first, const QStringList &second)
{
    const auto holds = [&](const QStringList &list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const QString &code) { return codes.contains(code); });
    };
    return holds(first) && holds(second);
}

TwoDesks::TwoDesks(const TestDatabase &shop)
{
    // Set before the thread starts, so no box of the second desk goes unanswered. Both threads
    // enter here, hence the mutex.
    m_hook = std::make_unique<MessageBoxHookGuard>([this](const MessageBoxRequest &request) {
        const std::lock_guard lock(m_boxesMutex);
        (std::this_thread::get_id() == m_firstThread ? m_firstBoxes : m_secondBoxes)
            << request.text;
        return request.defaultButton;
    });
    // The connection belongs to the thread that opens it: the second desk opens its own.
    m_thread = std::thread([this, &shop] { run(shop); });
    m_meet.arrive_and_wait();
}

TwoDesks::~TwoDesks()
{
    // A plain bool is enough: it is written before the barrier and read by run() after it.
    m_stop = true;
    m_meet.arrive_and_wait();
    m_thread.join();
}

// Meets once after opening, then twice per round: to start and to end. The destructor's single
// meeting takes the place of a start.
void TwoDesks::run(const TestDatabase &shop)
{
    std::unique_ptr<AcessoDados> desk;
    try {
        desk = shop.openAnother();
    } catch (const AppError &e) {
        // The thread must still arrive at the barrier, or the constructor would wait forever; each
        // round then reports this text through secondError().
        m_openError = e.description();
    }
    m_meet.arrive_and_wait();
    for (;;) {
        m_meet.arrive_and_wait();
        if (m_stop)
            break;
        try {
            if (!desk)
                throw AppError(AppError::Unspecified, m_openError);
            m_second(*desk);
        } catch (const AppError &e) {
            m_secondError = QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
        } catch (const std::exception &e) {
            m_secondError = QString::fromLocal8Bit(e.what());
        }
        m_meet.arrive_and_wait();
    }
}

void TwoDesks::round(const std::function<void()> &first,
                     const std::function<void(AcessoDados &)> &second)
{
    {
        const std::lock_guard lock(m_boxesMutex);
        m_firstBoxes.clear();
        m_secondBoxes.clear();
    }
    // Needs no lock: between rounds the second thread waits at the barrier.
    m_secondError.clear();
    m_second = second;
    m_meet.arrive_and_wait();
    // The second desk's step must end before this round does, whatever the first one raises.
    try {
        first();
    } catch (...) {
        m_meet.arrive_and_wait();
        throw;
    }
    m_meet.arrive_and_wait();
}

QStringList TwoDesks::firstBoxes() const
{
    const std::lock_guard lock(m_boxesMutex);
    return m_firstBoxes;
}

QStringList TwoDesks::secondBoxes() const
{
    const std::lock_guard lock(m_boxesMutex);
    return m_secondBoxes;
}

QString TwoDesks::secondError() const
{
    return m_secondError;
}
