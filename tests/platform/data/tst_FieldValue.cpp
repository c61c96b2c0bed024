// Field values: what an assignment converts or refuses (type mismatch 13, overflow 6), and what
// an engine returns, converted where it converts and kept as it came otherwise.

#include "platform/data/FieldValue.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"

#include <QtTest>

// Runs tables of values through FieldValue::assigned and FieldValue::fromEngine and compares each
// outcome with the expected QVariant. The two differ on a value that does not fit the field type:
// assigned throws an AppError whose number tells the reason, while fromEngine hands the value back
// unchanged. Each _data slot fills the rows, and the slot of the same name then runs once per row.
// FieldType is declared as a metatype so that rows can carry it as a column.
Q_DECLARE_METATYPE(FieldType)

namespace {

// The parse result is dereferenced unchecked, so pass only text that fromPlainText accepts, with a
// dot as the decimal mark.
QVariant money(const char *plain)
{
    return QVariant::fromValue(*Currency::fromPlainText(QString::fromLatin1(plain)));
}

} // namespace

// QtTest finds tests through the private slots and pairs them by the _data suffix, so rename both
// slots of a pair together.
class tst_FieldValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void assignmentConvertsOrRefuses_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<FieldType>("type");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<int>("error"); // 0 when the value converts

        // The QVariant parameters let rows pass bare literals; streamed directly, an int or QDate
        // would not match the QVariant column type.
        const auto ok = [](const char *name, const QVariant &value, FieldType type,
                           const QVariant &expected) {
            QTest::newRow(name) << value << type << expected << 0;
        };
        const auto refused = [](const char *name, const QVariant &value, FieldType type,
                                int error) {
            // The empty expected value is never reached: if the conversion succeeds, the
            // comparison of error with 0 fails first.
            QTest::newRow(name) << value << type << QVariant() << error;
        };
        ok("null stays null", QVariant(), FieldType::Currency, QVariant());
        ok("plain text to currency", QString("1.5"), FieldType::Currency, money("1.5"));
        ok("whole number to currency", qint64(3000000000), FieldType::Currency,
           money("3000000000"));
        // True counts as -1, not 1, for currency and whole numbers alike.
        ok("true to currency", true, FieldType::Currency, money("-1"));
        refused("letters to currency", QString("abc"), FieldType::Currency, AppError::TypeMismatch);
        refused("regional text to currency", QString("1,5"), FieldType::Currency,
                AppError::TypeMismatch);
        // Ties go to the even neighbour: 2.5 gives 2 here and 3.5 gives 4 in the next row.
        // Rounding half up would give 3 for the first.
        ok("text tie to whole", QString("2.5"), FieldType::Int32, 2);
        ok("currency tie to whole", money("3.5"), FieldType::Int32, 4);
        ok("true to whole", true, FieldType::Int16, -1);
        // This is 2^53 + 1. Parsing through a double would yield 9007199254740992, so the text has
        // to be read as an integer.
        ok("digits beyond a double", QString("9007199254740993"), FieldType::Int64,
           qint64(9007199254740993));
        // A readable number outside the range is an overflow, not a mismatch: 40000 exceeds 32767.
        refused("beyond 16 bits", 40000, FieldType::Int16, AppError::Overflow);
        refused("text beyond 32 bits", QString("3000000000"), FieldType::Int32, AppError::Overflow);
        refused("letters to whole", QString("x1"), FieldType::Int32, AppError::TypeMismatch);
        ok("currency to double", money("0.1"), FieldType::Double, 0.1);
        ok("engine date", QString("2024-05-06"), FieldType::Date, QDate(2024, 5, 6));
        ok("date and time to date", QDateTime(QDate(2024, 5, 6), QTime(10, 0)), FieldType::Date,
           QDate(2024, 5, 6));
        // The expected time is the first moment of that day in local time.
        ok("date to date and time", QDate(2024, 5, 6), FieldType::DateTime,
           QDate(2024, 5, 6).startOfDay());
        refused("short date to date", QString("06-05-2024"), FieldType::Date,
                AppError::TypeMismatch);
        // Surrounding spaces and letter case do not matter in the text.
        ok("text true", QString(" True "), FieldType::Bool, true);
        ok("zero", 0, FieldType::Bool, false);
        refused("letters to yes or no", QString("sim"), FieldType::Bool, AppError::TypeMismatch);
        ok("date to text", QDate(2024, 5, 6), FieldType::Text, QString("2024-05-06"));
        ok("currency to text", money("-12.5"), FieldType::Text, QString("-12.5"));
    }
    void assignmentConvertsOrRefuses()
    {
        QFETCH(QVariant, value);
        QFETCH(FieldType, type);
        QFETCH(QVariant, expected);
        QFETCH(int, error);
        try {
            // A refused row that converts fails on the next line, since its error is not 0. A
            // convertible row that throws fails in the catch block, where its number is compared
            // with 0.
            const QVariant converted = FieldValue::assigned(value, type);
            QCOMPARE(error, 0);
            QCOMPARE(converted, expected);
        } catch (const AppError &e) {
            QCOMPARE(e.number(), error);
        }
    }

    void engineValuesConvertOrStayAsTheyCame_data()
    {
        QTest::addColumn<QVariant>("raw");
        QTest::addColumn<FieldType>("type");
        QTest::addColumn<QVariant>("expected");
        // A null that still carries the string type must come back as an invalid QVariant; the two
        // do not compare equal.
        QTest::newRow("null text")
            << QVariant(QMetaType::fromType<QString>()) << FieldType::Text << QVariant();
        QTest::newRow("exact numeric")
            << QVariant(QString("12.3400")) << FieldType::Currency << money("12.34");
        // The double sum is 0.30000000000000004, and conversion to currency must drop that tail.
        QTest::newRow("sum as a double")
            << QVariant(0.1 + 0.2) << FieldType::Currency << money("0.3");
        QTest::newRow("stored date text")
            << QVariant(QString("2024-02-29")) << FieldType::Date << QVariant(QDate(2024, 2, 29));
        QTest::newRow("stored time text")
            << QVariant(QString("2024-03-01T13:45:10.250")) << FieldType::DateTime
            << QVariant(QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10, 250)));
        QTest::newRow("whole money") << QVariant(qint64(42)) << FieldType::Currency << money("42");
        QTest::newRow("money as a double")
            << QVariant(-1234.5678) << FieldType::Currency << money("-1234.5678");
        // Currency keeps four decimals here: 2.00005 lies between 2.0000 and 2.0001 and must come
        // out as 2.0000.
        QTest::newRow("money as a double past a ten-thousandth")
            << QVariant(2.00005) << FieldType::Currency << money("2");
        QTest::newRow("large money as a double")
            << QVariant(123456789012.25) << FieldType::Currency << money("123456789012.25");
        QTest::newRow("stored date text for a time")
            << QVariant(QString("2024-02-29")) << FieldType::DateTime
            << QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        // The time part is dropped without complaint, while the row for a date without a time
        // fills in midnight.
        QTest::newRow("stored time text for a date")
            << QVariant(QString("2024-03-01T13:45:10.250")) << FieldType::Date
            << QVariant(QDate(2024, 3, 1));
        QTest::newRow("time text without milliseconds")
            << QVariant(QString("2024-03-01 13:45:10")) << FieldType::DateTime
            << QVariant(QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10)));
        // 2024 is a leap year, so February ends on the 29th. The text must survive as text rather
        // than become an invalid or shifted date.
        QTest::newRow("a day no calendar has") << QVariant(QString("2024-02-30")) << FieldType::Date
                                               << QVariant(QString("2024-02-30"));
        QTest::newRow("flag") << QVariant(-1) << FieldType::Bool << QVariant(true);
        // A value the engine keeps in a column it does not type strictly comes back as it is.
        QTest::newRow("letters in a numeric column")
            << QVariant(QString("n/d")) << FieldType::Currency << QVariant(QString("n/d"));
        QTest::newRow("least short")
            << QVariant(qint64(-32768)) << FieldType::Int16 << QVariant(int(-32768));
        // Out of range for 16 bits, yet kept whole instead of wrapping to -25536; assigned throws
        // an overflow for the same number.
        QTest::newRow("whole beyond a short")
            << QVariant(qint64(40000)) << FieldType::Int16 << QVariant(qint64(40000));
        QTest::newRow("whole beyond the column")
            << QVariant(qint64(5000000000)) << FieldType::Int32 << QVariant(qint64(5000000000));
    }
    void engineValuesConvertOrStayAsTheyCame()
    {
        QFETCH(QVariant, raw);
        QFETCH(FieldType, type);
        QFETCH(QVariant, expected);
        // There is no try block, because no row expects an error; an exception here would fail the
        // test. QVariant compares numeric types by value, so this does not prove which integer
        // width came back.
        QCOMPARE(FieldValue::fromEngine(raw, type), expected);
    }
};

// Builds a main without a GUI application, so the tests need no display. The moc include after it
// is required because the Q_OBJECT class lives in a source file.
QTEST_GUILESS_MAIN(tst_FieldValue)
#include "tst_FieldValue.moc"
