// The tests' plain money texts: two decimals, halves to the even cent, no grouping.

#include "PlainMoney.h"

#include <QtTest>

class tst_PlainMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainMoney_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("text");
        auto row = [](const char *name, const char *plain, const char *text) {
            QTest::newRow(name) << QString::fromLatin1(plain) << QString::fromLatin1(text);
        };
        row("whole", "5", "5.00");
        row("zero", "0", "0.00");
        row("below one", "0.3", "0.30");
        row("no grouping", "1234.5", "1234.50");
        row("negative", "-3.1", "-3.10");
        // Ties as written, not as their binary neighbours: 10.015 lies just below the half as a
        // double, and 0.125 exactly on it.
        row("tie to even up", "10.015", "10.02");
        row("tie to even down", "0.125", "0.12");
        row("past the half", "0.1251", "0.13");
        row("a negative that rounds to zero", "-0.004", "0.00");
        row("largest", "922337203685477.5807", "922337203685477.58");
    }
    void plainMoney()
    {
        QFETCH(QString, plain);
        QFETCH(QString, text);
        QCOMPARE(::plainMoney(*Currency::fromPlainText(plain)), text);
    }
};

QTEST_APPLESS_MAIN(tst_PlainMoney)
#include "tst_PlainMoney.moc"
