// Currency's exact arithmetic and half-to-even rounding, and its life inside a QVariant.

#include "platform/values/AppError.h"
#include "platform/values/Currency.h"
#include "tests/platform/values/CurrencyText.h"

#include <QTest>
#include <QVariant>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Operation = std::function<Currency()>;

// Amounts are whole counts of ten-thousandths in a qint64, so Max is 922337203685477.5807 and Min
// is -922337203685477.5808. The range is lopsided by one unit, which is why Min has no negation.
// Unit is the smallest step, 0.0001.
const Currency Max = Currency::fromUnits(std::numeric_limits<qint64>::max());
const Currency Min = Currency::fromUnits(std::numeric_limits<qint64>::min());
const Currency Unit = Currency::fromUnits(1);

} // namespace

// Makes the callable usable as a table column. The arithmetic then runs inside the test function's
// try block and not while the table is being built, where a raised error would escape.
Q_DECLARE_METATYPE(Operation)

class tst_Currency : public QObject
{
    Q_OBJECT

private slots:
    void fromDoubleRoundsTheWrittenValueHalfToEven_data();
    void fromDoubleRoundsTheWrittenValueHalfToEven();
    void fromDoubleRefusesWhatDoesNotFit_data();
    void fromDoubleRefusesWhatDoesNotFit();
    void roundedGoesHalfToEven_data();
    void roundedGoesHalfToEven();
    void fromPlainTextReadsExactly_data();
    void fromPlainTextReadsExactly();
    void toPlainTextDropsTrailingZeros_data();
    void toPlainTextDropsTrailingZeros();
    void arithmeticStaysOnTenThousandths();
    void operationsAtTheEdgeOfTheRange_data();
    void operationsAtTheEdgeOfTheRange();
    void roundHalfEvenTiesOnTheWrittenValue_data();
    void roundHalfEvenTiesOnTheWrittenValue();
    void variantHoldsComparesAndConverts();
};

// Ties are judged on the decimal text a double is written as, not on its binary value. 0.00015 is
// 1.5 units and goes to 2, and 0.00025 is 2.5 units and also goes to 2.
void tst_Currency::fromDoubleRoundsTheWrittenValueHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("units");
    QTest::newRow("tie below to even zero") << 0.00005 << qint64(0);
    QTest::newRow("tie up to even two") << 0.00015 << qint64(2);
    QTest::newRow("tie down to even two") << 0.00025 << qint64(2);
    QTest::newRow("negative tie") << -0.00015 << qint64(-2);
    QTest::newRow("past a half") << 1.23456 << qint64(12346);
    QTest::newRow("large value keeps its last decimal") << 123456.0001 << qint64(1234560001);
    // 123456789012.5 units, a tie whose even neighbour is below. The next row is 123456789013.5
    // units, whose even neighbour is above, so together they tell half-to-even from rounding
    // always up or always down.
    QTest::newRow("large tie to even") << 12345678.90125 << qint64(123456789012);
    QTest::newRow("large tie up") << 12345678.90135 << qint64(123456789014);
    // The sum is slightly more than 0.3 in binary, and the excess must vanish at four decimals.
    QTest::newRow("sum with binary error") << 0.1 + 0.2 << qint64(3000);
    // As units this is 9223372036854770000, just under the qint64 maximum of 9223372036854775807.
    QTest::newRow("largest whole") << 922337203685477.0 << qint64(9223372036854770000);
}

// The value is checked for presence first, because QVERIFY leaves the function on failure and so
// keeps an empty optional from being dereferenced.
void tst_Currency::fromDoubleRoundsTheWrittenValueHalfToEven()
{
    QFETCH(double, value);
    QFETCH(qint64, units);
    const std::optional<Currency> c = Currency::fromDouble(value);
    QVERIFY(c.has_value());
    QCOMPARE(c->units(), units);
}

void tst_Currency::fromDoubleRefusesWhatDoesNotFit_data()
{
    QTest::addColumn<double>("value");
    // 1e15 needs 1e19 units, while a qint64 ends near 9.22e18.
    QTest::newRow("beyond the top") << 1e15;
    QTest::newRow("beyond the bottom") << -1e15;
    QTest::newRow("huge") << 1e300;
    // Infinity and NaN are refused through the empty optional as well, with no error raised.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void tst_Currency::fromDoubleRefusesWhatDoesNotFit()
{
    QFETCH(double, value);
    QVERIFY(!Currency::fromDouble(value).has_value());
}

// Input and expectation are both in units, so no text or double conversion can hide a rounding
// slip. With 2 decimals the step is 100 units: 1250 is 12.5 steps and gives 12 steps, or 1200,
// while 1350 is 13.5 steps and gives 1400.
void tst_Currency::roundedGoesHalfToEven_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("0.125 to 0.12") << qint64(1250) << 2 << qint64(1200);
    QTest::newRow("0.135 to 0.14") << qint64(1350) << 2 << qint64(1400);
    QTest::newRow("10.005 to 10.00") << qint64(100050) << 2 << qint64(100000);
    QTest::newRow("10.015 to 10.02") << qint64(100150) << 2 << qint64(100200);
    QTest::newRow("-0.125 to -0.12") << qint64(-1250) << 2 << qint64(-1200);
    QTest::newRow("-0.135 to -0.14") << qint64(-1350) << 2 << qint64(-1400);
    // One unit past the tie is enough to go up: 1000.51 steps become 1001, where the exact tie at
    // 100050 went down to 1000.
    QTest::newRow("10.0051 past the half") << qint64(100051) << 2 << qint64(100100);
    QTest::newRow("2.5 to 2") << qint64(25000) << 0 << qint64(20000);
    QTest::newRow("3.5 to 4") << qint64(35000) << 0 << qint64(40000);
    // The step is 10 units, so 9999.9 steps become 10000 and the carry runs into the whole digits.
    QTest::newRow("9.9999 carries") << qint64(99999) << 3 << qint64(100000);
    QTest::newRow("four decimals unchanged") << qint64(12345) << 4 << qint64(12345);
}

void tst_Currency::roundedGoesHalfToEven()
{
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(qint64, expected);
    QCOMPARE(Currency::fromUnits(units).rounded(decimals).units(), expected);
}

// The plain form has a point for decimals and no grouping, whatever the regional settings. The
// units in refused rows are filler that the test doesn't compare.
void tst_Currency::fromPlainTextReadsExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("units");
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    QTest::newRow("decimals") << "12.5" << true << qint64(125000);
    QTest::newRow("negative") << "-12.5" << true << qint64(-125000);
    QTest::newRow("plus sign") << "+3" << true << qint64(30000);
    QTest::newRow("smallest step") << "0.0001" << true << qint64(1);
    QTest::newRow("no whole digits") << ".5" << true << qint64(5000);
    QTest::newRow("no decimals after the point") << "5." << true << qint64(50000);
    QTest::newRow("blanks around") << "  7  " << true << qint64(70000);
    // 12345.5 units tie to the even 12346, and 12344.5 in the next row tie to 12344. The row after
    // that, 12344.51 units, is no tie, so digits past the fifth have to be taken into account.
    QTest::newRow("fifth decimal tie to even up") << "1.23455" << true << qint64(12346);
    QTest::newRow("fifth decimal tie to even down") << "1.23445" << true << qint64(12344);
    QTest::newRow("fifth decimal past a half") << "1.234451" << true << qint64(12345);
    QTest::newRow("negative fifth decimal tie") << "-1.23455" << true << qint64(-12346);
    // Eighteen significant digits are more than a double holds, so a reading that went through a
    // double would change the last units.
    QTest::newRow("beyond a double's digits")
        << "92233720368547.7581" << true << qint64(922337203685477581);
    QTest::newRow("top of the range") << "922337203685477.5807" << true << max;
    // The bottom's magnitude is one more than the largest qint64, so the digits can't be gathered
    // as a positive qint64 and negated at the end.
    QTest::newRow("bottom of the range") << "-922337203685477.5808" << true << min;
    // The digits before the last one still fit. The tie at 9223372036854775807.5 units goes to the
    // even 9223372036854775808, one past the top, so the range has to be checked after rounding.
    QTest::newRow("rounds beyond the top") << "922337203685477.58075" << false << qint64(0);
    QTest::newRow("beyond the top") << "922337203685477.5808" << false << qint64(0);
    QTest::newRow("far beyond") << "99999999999999999999" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << qint64(0);
    QTest::newRow("point alone") << "." << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << false << qint64(0);
    QTest::newRow("decimal comma") << "1,5" << false << qint64(0);
    QTest::newRow("letters after digits") << "12abc" << false << qint64(0);
    // These are Arabic-Indic digits, which QChar::isDigit() accepts, so a check for digits has to
    // be limited to 0 to 9.
    QTest::newRow("non-latin digits") << QString::fromUtf8("\u0661\u0662") << false << qint64(0);
}

void tst_Currency::fromPlainTextReadsExactly()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, units);
    const std::optional<Currency> c = Currency::fromPlainText(text);
    QCOMPARE(c.has_value(), valid);
    if (valid)
        QCOMPARE(c->units(), units);
}

void tst_Currency::toPlainTextDropsTrailingZeros_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimals") << qint64(125000) << "12.5";
    QTest::newRow("negative") << qint64(-125000) << "-12.5";
    QTest::newRow("whole") << qint64(30000) << "3";
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("smallest step") << qint64(1) << "0.0001";
    QTest::newRow("negative below one") << qint64(-1) << "-0.0001";
    // The magnitude of this value doesn't fit a qint64, so the text can't be made by negating the
    // units first.
    QTest::newRow("bottom of the range")
        << std::numeric_limits<qint64>::min() << "-922337203685477.5808";
}

// Checks both directions: the text that comes out must read back to the same units. The optional
// is dereferenced unchecked, so a new row's text must be one that fromPlainText() accepts.
void tst_Currency::toPlainTextDropsTrailingZeros()
{
    QFETCH(qint64, units);
    QFETCH(QString, text);
    QCOMPARE(Currency::fromUnits(units).toPlainText(), text);
    QCOMPARE(Currency::fromPlainText(text)->units(), units);
}

void tst_Currency::arithmeticStaysOnTenThousandths()
{
    const Currency a = *Currency::fromPlainText("1.1");
    // Three times 11000 units is exactly 33000, where the same sum in doubles is slightly off 3.3.
    QCOMPARE(a + a + a, *Currency::fromPlainText("3.3"));
    QCOMPARE(a * 3, *Currency::fromPlainText("3.3"));
    // 100000 units divided by 3 is 33333.33 and goes down; 20000 divided by 3 is 6666.67 and goes
    // up.
    QCOMPARE(Currency(10) / 3, *Currency::fromPlainText("3.3333"));
    QCOMPARE(Currency(2) / 3, *Currency::fromPlainText("0.6667"));
    // Products round half to even as well: half a unit goes to 0, and one and a half units go to
    // 2.
    QCOMPARE(Currency::fromUnits(1) * 0.5, Currency());
    QCOMPARE(Currency::fromUnits(3) * 0.5, Currency::fromUnits(2));
    QCOMPARE(Currency(5) - a, *Currency::fromPlainText("3.9"));
    QCOMPARE(-a, *Currency::fromPlainText("-1.1"));
    Currency total;
    total += a;
    total -= Currency(2);
    QCOMPARE(total, *Currency::fromPlainText("-0.9"));
    QVERIFY(total < Currency() && Currency() < a);
}

// Each row holds an operation with either the error number it raises, 6 for overflow and 11 for
// division by zero, or the units it gives. The first group leaves the range or divides by zero,
// and the second lands on the edge or just within it.
void tst_Currency::operationsAtTheEdgeOfTheRange_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("error");       // 0 when the result fits
    QTest::addColumn<qint64>("expected"); // its units then

    const qint64 top = std::numeric_limits<qint64>::max();
    const qint64 bottom = std::numeric_limits<qint64>::min();
    QTest::newRow("top + 1 unit") << Operation([] { return Max + Unit; }) << 6 << qint64(0);
    QTest::newRow("top + top") << Operation([] { return Max + Max; }) << 6 << qint64(0);
    QTest::newRow("bottom - 1 unit") << Operation([] { return Min - Unit; }) << 6 << qint64(0);
    QTest::newRow("top - bottom") << Operation([] { return Max - Min; }) << 6 << qint64(0);
    QTest::newRow("bottom negated") << Operation([] { return -Min; }) << 6 << qint64(0);
    // Max is const, so the compound operators work on a local copy. The lambda's deduced return
    // type is a Currency by value, so the result outlives that copy.
    QTest::newRow("top += 1 unit") << Operation([] {
        Currency c = Max;
        return c += Unit;
    }) << 6 << qint64(0);
    QTest::newRow("bottom -= 1 unit") << Operation([] {
        Currency c = Min;
        return c -= Unit;
    }) << 6 << qint64(0);
    // The fraction .5807 rounds up to 922337203685478, which needs 9223372036854780000 units and
    // no longer fits.
    QTest::newRow("top rounded to whole units")
        << Operation([] { return Max.rounded(0); }) << 6 << qint64(0);
    // .5808 rounds to .6, which is 192 units below the bottom, so rounding can overflow on the
    // negative side too.
    QTest::newRow("bottom rounded to one decimal")
        << Operation([] { return Min.rounded(1); }) << 6 << qint64(0);
    QTest::newRow("a product beyond the top")
        << Operation([] { return Currency(500000000) * 2000000.0; }) << 6 << qint64(0);
    // The quotient, -1e300, is still a finite double, so the range has to be checked on the amount
    // and not just for infinity.
    QTest::newRow("a quotient beyond the bottom")
        << Operation([] { return Currency(-1) / 1e-300; }) << 6 << qint64(0);
    QTest::newRow("times infinity")
        << Operation([] { return Unit * std::numeric_limits<double>::infinity(); }) << 6
        << qint64(0);
    QTest::newRow("divided by zero")
        << Operation([] { return Currency(5) / 0.0; }) << 11 << qint64(0);
    // In doubles 0 / 0 is NaN, yet the expected error is still 11 and not 6: a zero divisor is
    // reported as such, whatever is divided.
    QTest::newRow("zero divided by zero")
        << Operation([] { return Currency() / 0.0; }) << 11 << qint64(0);
    QTest::newRow("whole units beyond the top")
        << Operation([] { return Currency::fromWhole(922337203685478); }) << 6 << qint64(0);

    // At the edge, but inside the range.
    QTest::newRow("top - 1 unit + 1 unit")
        << Operation([] { return Max - Unit + Unit; }) << 0 << top;
    QTest::newRow("bottom + top") << Operation([] { return Min + Max; }) << 0 << qint64(-1);
    QTest::newRow("top negated") << Operation([] { return -Max; }) << 0 << -top;
    QTest::newRow("bottom + 1 unit, negated")
        << Operation([] { return -(Min + Unit); }) << 0 << top;
    // The last four digits, 5807, become 5800, so the result is 7 units below the top. The bottom
    // ends in 5808 and moves 8 units up in the next row.
    QTest::newRow("top rounded to two decimals")
        << Operation([] { return Max.rounded(2); }) << 0 << top - 7;
    QTest::newRow("bottom rounded to two decimals")
        << Operation([] { return Min.rounded(2); }) << 0 << bottom + 8;
    QTest::newRow("largest whole units")
        << Operation([] { return Currency::fromWhole(-922337203685477); }) << 0
        << qint64(-9223372036854770000);
}

// An error that isn't raised leaves raised at 0, so a row expecting 6 or 11 fails at the number
// check. The result is compared for rows without an error only, since otherwise it is still the
// default amount.
void tst_Currency::operationsAtTheEdgeOfTheRange()
{
    QFETCH(Operation, operation);
    QFETCH(int, error);
    QFETCH(qint64, expected);
    int raised = 0;
    Currency result;
    try {
        result = operation();
    } catch (const AppError &e) {
        raised = e.number();
        QCOMPARE(e.description(),
                 error == 11 ? QStringLiteral("Division by zero") : QStringLiteral("Overflow"));
    }
    QCOMPARE(raised, error);
    if (error == 0)
        QCOMPARE(result.units(), expected);
}

// The same rule on plain doubles. 2.675 is stored slightly below the tie, but its written form is
// 267.5 hundredths, which goes to the even 268; 12.345 is 1234.5 and goes down to 1234.
void tst_Currency::roundHalfEvenTiesOnTheWrittenValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    QTest::newRow("2.5") << 2.5 << 0 << 2.0;
    QTest::newRow("3.5") << 3.5 << 0 << 4.0;
    QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
    QTest::newRow("0.125") << 0.125 << 2 << 0.12;
    QTest::newRow("0.135") << 0.135 << 2 << 0.14;
    QTest::newRow("10.005") << 10.005 << 2 << 10.0;
    QTest::newRow("10.015") << 10.015 << 2 << 10.02;
    QTest::newRow("12.345") << 12.345 << 2 << 12.34;
    QTest::newRow("2.675") << 2.675 << 2 << 2.68;
    QTest::newRow("past a half") << 1234.5678 << 2 << 1234.57;
    // Being large must not make a value pass for a tie: .1 goes down here and .7 goes up in the
    // next row.
    QTest::newRow("large, not a tie") << 600000000.1 << 0 << 600000000.0;
    QTest::newRow("large, past a half") << 600000001.7 << 0 << 600000002.0;
    QTest::newRow("carry through nines") << 99.995 << 2 << 100.0;
}

void tst_Currency::roundHalfEvenTiesOnTheWrittenValue()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    // QCOMPARE compares doubles with a small relative tolerance, so a difference in the last bits
    // doesn't fail a row.
    QCOMPARE(roundHalfEven(value, decimals), expected);
}

void tst_Currency::variantHoldsComparesAndConverts()
{
    const Currency price = *Currency::fromPlainText("12.5");
    const QVariant v = QVariant::fromValue(price);
    QCOMPARE(v.value<Currency>(), price);
    // Equality goes by the amount, not by the text it was read from: both are 125000 units.
    QVERIFY(v == QVariant::fromValue(*Currency::fromPlainText("12.50")));
    QVERIFY(v != QVariant::fromValue(Currency(12)));
    // QVariant can order the values only because the type has comparison operators that QMetaType
    // can pick up; without them the result would be unordered.
    QCOMPARE(QVariant::compare(QVariant::fromValue(Currency(12)), v), QPartialOrdering::Less);
    QVERIFY(v.canConvert<double>());
    QCOMPARE(v.toDouble(), 12.5);
    QCOMPARE(v.toString(), QStringLiteral("12.5"));
    // A lookup by name finds a type only once it is registered under that name.
    QCOMPARE(QMetaType::fromName("Currency"), QMetaType::fromType<Currency>());
}

QTEST_GUILESS_MAIN(tst_Currency)
#include "tst_Currency.moc"
