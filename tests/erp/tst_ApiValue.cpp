// The interface objects' member values read strictly: numbers beyond the range raise the overflow
// error, values that are no number the type error, each naming the member.

#include "erp/ApiValue.h"
#include "platform/values/AppError.h"

#include <QTest>

#include <limits>

// Reads one value per row through ApiValue, as a whole number or as money, and compares both the
// error number raised and the text read. A row expects either error 0 with a text, or error 6
// (beyond the range) or 13 (no number) with an empty text. The rows sit on both sides of each
// limit, so a change of rounding or range shows at once.
class tst_ApiValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbersThatDoNotFitRaise_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("whole"); // read as a whole number, else as money
        QTest::addColumn<int>("error");  // 0 when it reads
        QTest::addColumn<QString>("read");

        QTest::newRow("largest whole units")
            << QVariant(qint64(922337203685477)) << false << 0 << "922337203685477";
        QTest::newRow("whole units beyond the range")
            << QVariant(qint64(922337203685478)) << false << 6 << "";
        QTest::newRow("the largest 64-bit number")
            << QVariant(std::numeric_limits<qint64>::max()) << false << 6 << "";
        QTest::newRow("a double beyond the range") << QVariant(1e15) << false << 6 << "";
        QTest::newRow("not a number")
            << QVariant(std::numeric_limits<double>::quiet_NaN()) << false << 13 << "";
        QTest::newRow("a text beyond the range")
            << QVariant("1000000000000000") << false << 6 << "";
        QTest::newRow("a text that is no number") << QVariant("12x") << false << 13 << "";
        QTest::newRow("largest 32-bit whole")
            << QVariant("2147483647") << true << 0 << "2147483647";
        // 2.5 tells this rounding from one that takes halves away from zero, which would give 3;
        // -3.5 tells it from plain truncation, which would give -3.
        QTest::newRow("a half to the even whole, down") << QVariant(2.5) << true << 0 << "2";
        QTest::newRow("a half to the even whole, up") << QVariant(-3.5) << true << 0 << "-4";
        QTest::newRow("a whole beyond 32 bits") << QVariant(3000000000.0) << true << 6 << "";
        // This amount fits the money range but its whole part is far above 2147483647, so the
        // 32-bit check has to work on the rounded number.
        QTest::newRow("a whole that rounds beyond the range")
            << QVariant::fromValue(Currency::fromUnits(std::numeric_limits<qint64>::max())) << true
            << 6 << "";
    }
    void numbersThatDoNotFitRaise()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, whole);
        QFETCH(int, error);
        QFETCH(QString, read);
        int raised = 0;
        QString result;
        try {
            result = whole ? QString::number(ApiValue::whole(value, "Quantidade"))
                           : ApiValue::money(value, "Quantidade").toPlainText();
        } catch (const AppError &e) {
            // The exception leaves before the assignment, so result is still empty, as the failing
            // rows expect.
            raised = e.number();
            QVERIFY2(e.description().contains(QLatin1String("Quantidade")),
                     qPrintable(e.description()));
        }
        QCOMPARE(raised, error);
        QCOMPARE(result, read);
    }
};

QTEST_GUILESS_MAIN(tst_ApiValue)
#include "tst_ApiValue.moc"
