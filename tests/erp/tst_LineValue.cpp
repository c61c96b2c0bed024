// The ERP's stock figures on exact decimals: what a movement does to the value of an article's
// stock.

#include "erp/LineValue.h"

#include "platform/values/AppError.h"

#include <QtTest>

namespace {

// Builds an exact decimal from text, so figures such as 3.3333 never pass through a double.
Currency c(const char *text)
{
    return Currency::fromPlainText(QString::fromLatin1(text)).value();
}

} // namespace

class tst_LineValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Stock of 3 worth 10 (average 3.3333...), last purchase 2.5.
    void stockValueFollowsTheMovement_data()
    {
        QTest::addColumn<Currency>("delta");
        QTest::addColumn<bool>("atLineValue");
        QTest::addColumn<Currency>("stock");
        QTest::addColumn<Currency>("change");
        // The movement carries its own value of 7.77, so neither the average nor the last purchase
        // counts.
        QTest::newRow("bought at cost") << c("2") << true << c("3") << c("7.77");
        // 10 × 2 / 3 = 6.6667; rounding the average to 3.3333 first would give 6.6666.
        QTest::newRow("back at the average") << c("2") << false << c("3") << c("6.6667");
        // Without stock there is no average, so the last purchase price steps in: 2 × 2.5 = 5.
        QTest::newRow("in with nothing to average") << c("2") << false << c("0") << c("5");
        QTest::newRow("out takes its share") << c("-1") << false << c("3") << c("-3.3333");
        // The whole 10 leaves, not 3 × 3.3333 = 9.9999, so an empty stock keeps no leftover value.
        QTest::newRow("the last out take all") << c("-3") << false << c("3") << c("-10");
        QTest::newRow("out of missing stock") << c("-1") << false << c("0") << c("0");
    }
    void stockValueFollowsTheMovement()
    {
        QFETCH(Currency, delta);
        QFETCH(bool, atLineValue);
        QFETCH(Currency, stock);
        QFETCH(Currency, change);
        const Currency value = stock > Currency() ? c("10") : Currency();
        QCOMPARE(LineValue::stockValueChange(delta, c("7.77"), atLineValue, stock, value, c("2.5")),
                 change);
    }

    void productsBeyondTheCurrencyRangeRaise()
    {
        const Currency huge = Currency::fromUnits(std::numeric_limits<qint64>::max());
        bool raised = false;
        try {
            LineValue::product(huge, huge);
        } catch (const AppError &e) {
            // An AppError with another number leaves the flag false and fails the test.
            raised = e.number() == AppError::Overflow;
        }
        QVERIFY(raised);
    }
};

QTEST_GUILESS_MAIN(tst_LineValue)
#include "tst_LineValue.moc"
