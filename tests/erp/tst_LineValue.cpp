// Line values and document totals as the sales editor computes them: exact decimals, halves to
// even, the header discount after the line discount.

#include "erp/LineValue.h"

#include "platform/values/AppError.h"

#include <QtTest>

namespace {

Currency c(const char *text)
{
    return Currency::fromPlainText(QString::fromLatin1(text)).value();
}

} // namespace

class tst_LineValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineValue_data()
    {
        QTest::addColumn<Currency>("quantity");
        QTest::addColumn<Currency>("price");
        QTest::addColumn<Currency>("lineDiscount");
        QTest::addColumn<Currency>("headerDiscount");
        QTest::addColumn<Currency>("value");
        QTest::newRow("plain") << c("2") << c("10") << c("0") << c("0") << c("20");
        QTest::newRow("half goes down to even")
            << c("1") << c("0.125") << c("0") << c("0") << c("0.12");
        QTest::newRow("half goes up to even")
            << c("1") << c("0.135") << c("0") << c("0") << c("0.14");
        QTest::newRow("cascade 10+5 and header 10")
            << c("1") << c("100") << c("14.5") << c("10") << c("76.95");
        QTest::newRow("discounted to a tie, down")
            << c("1") << c("2.01") << c("50") << c("0") << c("1");
        QTest::newRow("discounted to a tie, up")
            << c("1") << c("2.03") << c("0") << c("50") << c("1.02");
        QTest::newRow("quantity times price kept to four decimals first")
            << c("1.0001") << c("0.125") << c("0") << c("0") << c("0.12");
        QTest::newRow("negative quantity")
            << c("-1") << c("0.125") << c("0") << c("0") << c("-0.12");
        QTest::newRow("full discount") << c("4") << c("9.99") << c("100") << c("0") << c("0");
        QTest::newRow("large figures")
            << c("99999") << c("99999.9999") << c("33.3333") << c("12.5") << c("5833277910.8");
    }
    void lineValue()
    {
        QFETCH(Currency, quantity);
        QFETCH(Currency, price);
        QFETCH(Currency, lineDiscount);
        QFETCH(Currency, headerDiscount);
        QFETCH(Currency, value);
        QCOMPARE(LineValue::compute(quantity, price, lineDiscount, headerDiscount), value);
    }

    // Stock of 3 worth 10 (average 3.3333...), last purchase 2.5.
    void stockValueFollowsTheMovement_data()
    {
        QTest::addColumn<Currency>("delta");
        QTest::addColumn<bool>("atLineValue");
        QTest::addColumn<Currency>("stock");
        QTest::addColumn<Currency>("change");
        QTest::newRow("bought at cost") << c("2") << true << c("3") << c("7.77");
        QTest::newRow("back at the average") << c("2") << false << c("3") << c("6.6667");
        QTest::newRow("in with nothing to average") << c("2") << false << c("0") << c("5");
        QTest::newRow("out takes its share") << c("-1") << false << c("3") << c("-3.3333");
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

    void totalsAreTheEditorsTotals_data()
    {
        QTest::addColumn<QVector<TotalsLine>>("lines");
        QTest::addColumn<Currency>("headerDiscount");
        QTest::addColumn<QStringList>(
            "expected"); // merchandise, line disc., header disc., VAT, total
        QTest::newRow("no lines") << QVector<TotalsLine>{} << c("0")
                                  << QStringList{"0", "0", "0", "0", "0"};
        QTest::newRow("cascade and header discount")
            << QVector<TotalsLine>{{c("1"), c("100"), c("14.5"), 23}} << c("10")
            << QStringList{"100", "14.5", "8.55", "17.7", "94.65"};
        QTest::newRow("two rates, VAT rounded once")
            << QVector<TotalsLine>{{c("2"), c("10"), c("0"), 23},
                                   {c("1"), c("25.5"), c("10"), 23},
                                   {c("1"), c("0.135"), c("0"), 6}}
            << c("0") << QStringList{"45.64", "2.55", "0", "9.89", "52.98"};
    }
    void totalsAreTheEditorsTotals()
    {
        QFETCH(QVector<TotalsLine>, lines);
        QFETCH(Currency, headerDiscount);
        QFETCH(QStringList, expected);
        const DocumentTotals t = DocumentTotals::compute(lines, headerDiscount);
        QCOMPARE(t.merchandise, c(qPrintable(expected[0])));
        QCOMPARE(t.lineDiscounts, c(qPrintable(expected[1])));
        QCOMPARE(t.headerDiscount, c(qPrintable(expected[2])));
        QCOMPARE(t.vat, c(qPrintable(expected[3])));
        QCOMPARE(t.total, c(qPrintable(expected[4])));
    }

    void figuresBeyondTheCurrencyRangeRaise()
    {
        const Currency huge = Currency::fromUnits(std::numeric_limits<qint64>::max());
        bool raised = false;
        try {
            LineValue::compute(huge, huge, Currency(), Currency());
        } catch (const AppError &e) {
            raised = e.number() == AppError::Overflow;
        }
        QVERIFY(raised);
    }
};

QTEST_GUILESS_MAIN(tst_LineValue)
#include "tst_LineValue.moc"
