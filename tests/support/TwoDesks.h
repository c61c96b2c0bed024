#pragma once
// Two desks on one shop at the same moment: the test's own thread is the first desk, a thread of
// its own with its own connection is the second. For each round both are released together at a
// barrier, so that their statements meet; the test then checks what the round left in the shop.
// The message boxes that either desk shows meanwhile are answered with their default button and
// kept, each with the desk that showed it.

#include "platform/ui/MessageBoxService.h"

#include <QStringList>

#include <barrier>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class AcessoDados;
class TestDatabase;

// What the rounds of a race ended in: rounds that showed the fault the test guards against,
// and rounds that ended in any other way than expected. Its text is the test's failure message.
class RaceTally
{
public:
    explicit RaceTally(QString fault) : m_fault(std::move(fault)) {}
    void add(bool faulty, bool expected)
    {
        ++m_rounds;
        m_faulty += faulty ? 1 : 0;
        m_other += !faulty && !expected ? 1 : 0;
    }
    bool clean() const { return m_faulty == 0 && m_other == 0; }
    QString text() const;

    // Whether a list of codes holds codes of both of two lists.
    static bool mixes(const QStringList &codes, const QStringList &first,
                      const QStringList &second);

private:
    QString m_fault;
    int m_rounds = 0;
    int m_faulty = 0;
    int m_other = 0;
};

class TwoDesks
{
public:
    // Opens the second desk's connection on its own thread.
    explicit TwoDesks(const TestDatabase &shop);
    ~TwoDesks();
    TwoDesks(const TwoDesks &) = delete;
    TwoDesks &operator=(const TwoDesks &) = delete;

    // Runs first on this thread and second on the second desk, starting together; returns when
    // both have finished. What escapes the second step is kept in secondError().
    void round(const std::function<void()> &first,
               const std::function<void(AcessoDados &)> &second);

    // Of the last round: the texts of the boxes each desk showed, and the error that escaped the
    // second desk's step (empty when none).
    QStringList firstBoxes() const;
    QStringList secondBoxes() const;
    QString secondError() const;

private:
    void run(const TestDatabase &shop);

    std::barrier<> m_meet{2};
    std::function<void(AcessoDados &)> m_second;
    bool m_stop = false;
    QString m_openError;
    QString m_secondError;
    mutable std::mutex m_boxesMutex;
    QStringList m_firstBoxes;
    QStringList m_secondBoxes;
    std::thread::id m_firstThread = std::this_thread::get_id();
    std::unique_ptr<MessageBoxHookGuard> m_hook;
    std::thread m_thread;
};
