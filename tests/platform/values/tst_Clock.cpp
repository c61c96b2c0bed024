// The desk's clock: fixed by tests, put back afterwards, running otherwise.

#include "platform/values/Clock.h"

#include <QTest>

// Clock's state is process-wide, set by setFixed() or by a ClockOverride's scope and cleared by
// reset(), so these tests compare what now() and today() give before and after each change.
class tst_Clock : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void fixedClockGivesTheMomentAndItsDay();
    void overridesNestAndPutBackWhatWasThere();
};

// QTest runs this after each test function, even one a failed check ended early.
void tst_Clock::cleanup()
{
    Clock::reset();
}

void tst_Clock::fixedClockGivesTheMomentAndItsDay()
{
    const QDateTime moment(QDate(2024, 12, 31), QTime(23, 59, 59));
    Clock::setFixed(moment);
    QCOMPARE(Clock::now(), moment);
    QCOMPARE(Clock::today(), QDate(2024, 12, 31));

    Clock::reset();
    // Two direct readings bracket the running clock, since its exact moment can't be predicted.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = Clock::now();
    QVERIFY(now >= before && now <= QDateTime::currentDateTime());
}

void tst_Clock::overridesNestAndPutBackWhatWasThere()
{
    const QDateTime outer(QDate(2024, 1, 2), QTime(8, 0));
    const QDateTime inner(QDate(2023, 6, 7), QTime(17, 30));
    const QDateTime before = QDateTime::currentDateTime();
    {
        ClockOverride first(outer);
        {
            ClockOverride second(inner);
            QCOMPARE(Clock::now(), inner);
        }
        QCOMPARE(Clock::now(), outer);
    }
    QVERIFY(Clock::now() >= before);
}

QTEST_GUILESS_MAIN(tst_Clock)
#include "tst_Clock.moc"
