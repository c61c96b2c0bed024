// The desk's four conversions of field values: nulls, texts under the regional settings,
// half-to-even rounding, serial days for dates, and which of them raise an error; and the one
// reading of values beneath them, with texts as the operator or as an engine writes them.

#include "platform/values/AppError.h"
#include "platform/values/RegionalSettings.h"
#include "platform/values/ValueConversions.h"
#include "platform/values/Values.h"
#include "tests/platform/values/CurrencyText.h"

#include <QLocale>
#include <QTest>

using namespace Mod_Tools;

// Feeds field values through two layers. The first table runs each value through ValorLong,
// ValorTexto, ValorMoeda and ValorNumerico, which fall back to a zero or empty result, except that
// ValorNumerico raises an error for text that is no number. The second table calls the Values
// readers below them, which return an empty optional or an invalid date when a text doesn't read.
// Both depend on the process-wide RegionalSettings, restored before each row.
class tst_ValueConversions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void convertsEveryKindOfValue_data();
    void convertsEveryKindOfValue();
    void followsADecimalPointSetting();
    void readsTextsInEitherForm_data();
    void readsTextsInEitherForm();
};

void tst_ValueConversions::initTestCase()
{
    // A machine locale unlike the desk's, so that anything reading it shows up.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_ValueConversions::init()
{
    RegionalSettings::setCurrent(RegionalSettings());
}

// A row gives one value and its four results. The expected currency is written in the plain form
// with a point, while the expected texts are in the regional form with a comma.
void tst_ValueConversions::convertsEveryKindOfValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint32>("valorLong");
    QTest::addColumn<QString>("valorTexto");
    QTest::addColumn<QString>("valorMoeda");
    // Empty when the conversion raises the type-mismatch error.
    QTest::addColumn<QString>("valorNumerico");

    auto row = [](const char *name, const QVariant &value, qint32 valorLong,
                  const QString &valorTexto, const char *valorMoeda, const QString &valorNumerico) {
        QTest::newRow(name) << value << valorLong << valorTexto << QString::fromLatin1(valorMoeda)
                            << valorNumerico;
    };
    const auto money = [](const char *plain) {
        return QVariant::fromValue(*Currency::fromPlainText(QString::fromLatin1(plain)));
    };
    // A null QString marks the rows that raise the error. It is not the same as an empty one, and
    // the test asks isNull(), so a "" in that column would mean an empty result.
    const QString mismatch;

    row("null", QVariant(), 0, "", "0", "0");
    row("null text column", QVariant(QMetaType::fromType<QString>()), 0, "", "0", "0");
    row("null date column", QVariant(QMetaType::fromType<QDate>()), 0, "", "0", "0");
    row("null currency column", QVariant(QMetaType::fromType<Currency>()), 0, "", "0", "0");
    // This variant does hold a QDate, but an invalid one, and it is expected to convert just like
    // a null.
    row("null date value", QVariant(QDate()), 0, "", "0", "0");

    // Empty text is not a null: ValorNumerico gives "0" for a null but raises the error here,
    // while the other three still give 0 or the text itself.
    row("empty text", QString(""), 0, "", "0", mismatch);
    row("blank text", QString("  "), 0, "  ", "0", mismatch);
    row("text 12", QString("12"), 12, "12", "12", "12");
    row("digits then letters", QString("12abc"), 0, "12abc", "0", mismatch);
    row("letters", QString("abc"), 0, "abc", "0", mismatch);
    row("decimal comma", QString("1,5"), 2, "1,5", "1.5", "1,5");
    row("text tie", QString("2,5"), 2, "2,5", "2.5", "2,5");
    // The whole number is rounded from the full 2.50001 and gives 3. Rounding the four-decimal
    // currency instead would start from 2.5 and tie down to 2.
    row("text just past the tie", QString("2,50001"), 3, "2,50001", "2.5", "2,50001");
    row("grouped text", QString("1.234"), 1234, "1.234", "1234", "1234");
    row("text with four decimals", QString("1234567,8912"), 1234568, "1234567,8912", "1234567.8912",
        "1234567,8912");
    // Out of range gives 0 and no error; the value is not cut to 32 bits.
    row("text beyond 32 bits", QString("3000000000"), 0, "3000000000", "3000000000", "3000000000");
    // 1e15 is more than Currency holds, so ValorMoeda falls back to 0, while ValorNumerico still
    // has the number and shows it in exponent form.
    row("text beyond currency", QString("1.000.000.000.000.000"), 0, "1.000.000.000.000.000", "0",
        "1E+15");

    row("2.5", 2.5, 2, "2,5", "2.5", "2,5");
    row("3.5", 3.5, 4, "3,5", "3.5", "3,5");
    row("-2.5", -2.5, -2, "-2,5", "-2.5", "-2,5");
    row("binary error", 0.1 + 0.2, 0, "0,3", "0.3", "0,3");
    // 12345.5 units tie to the even 12346, so currency shows 1.2346, while the texts keep all five
    // decimals.
    row("five decimals", 1.23455, 1, "1,23455", "1.2346", "1,23455");
    row("top of 32 bits", 2147483647.0, 2147483647, "2147483647", "2147483647", "2147483647");
    // The value itself is between two whole numbers, and the tie goes to the even 2147483648, one
    // past the top. The range has to be checked after rounding, and the result is then 0.
    row("tie over the top", 2147483647.5, 0, "2147483647,5", "2147483647.5", "2147483647,5");
    row("bottom of 32 bits", -2147483648.0, -2147483648, "-2147483648", "-2147483648",
        "-2147483648");
    row("double beyond currency", 1e20, 0, "1E+20", "0", "1E+20");

    row("int 10", 10, 10, "10", "10", "10");
    row("int64 beyond 32 bits", qint64(3000000000), 0, "3000000000", "3000000000", "3000000000");

    row("currency", money("12.5"), 12, "12,5", "12.5", "12,5");
    row("currency tie", money("2.5"), 2, "2,5", "2.5", "2,5");
    row("currency smallest step", money("-0.0001"), 0, "-0,0001", "-0.0001", "-0,0001");
    // Beyond 32 bits a currency gives 0, up to the very ends of its range, where rounding the
    // amount itself would leave the range.
    row("currency beyond 32 bits", money("2147483647.5"), 0, "2147483647,5", "2147483647.5",
        "2147483647,5");
    row("currency top", money("922337203685477.5807"), 0, "922337203685477,5807",
        "922337203685477.5807", "922337203685477,5807");
    row("currency bottom", money("-922337203685477.5808"), 0, "-922337203685477,5808",
        "-922337203685477.5808", "-922337203685477,5808");

    // True counts as -1 in the numeric conversions, but its text is the word.
    row("true", true, -1, "True", "-1", "-1");
    row("false", false, 0, "False", "0", "0");

    // Dates convert to a count of days in which 1 January 1900 is 2, so day 0 is 30 December 1899.
    row("date", QDate(1900, 1, 1), 2, "01-01-1900", "2", "2");
    row("recent date", QDate(2024, 12, 31), 45657, "31-12-2024", "45657", "45657");
    row("midnight", QDateTime(QDate(2024, 12, 31), QTime(0, 0)), 45657, "31-12-2024", "45657",
        "45657");
    // Noon is half a day, 45657.5, and the tie goes to the even 45658, the number of the following
    // day. The text shows the time because it isn't midnight.
    row("noon", QDateTime(QDate(2024, 12, 31), QTime(12, 0)), 45658, "31-12-2024 12:00:00",
        "45657.5", "45657,5");
    row("evening", QDateTime(QDate(2024, 12, 31), QTime(18, 0)), 45658, "31-12-2024 18:00:00",
        "45657.75", "45657,75");
    // Before day 0 the time of day is added away from zero: the date is -1 and six hours are a
    // quarter, giving -1.25. Simply adding the quarter would give -0.75, which belongs to another
    // moment.
    row("before the first serial day", QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1,
        "29-12-1899 06:00:00", "-1.25", "-1,25");
}

void tst_ValueConversions::convertsEveryKindOfValue()
{
    QFETCH(QVariant, value);
    QFETCH(qint32, valorLong);
    QFETCH(QString, valorTexto);
    QFETCH(QString, valorMoeda);
    QFETCH(QString, valorNumerico);

    QCOMPARE(ValorLong(value), valorLong);
    QCOMPARE(ValorTexto(value), valorTexto);
    QCOMPARE(ValorMoeda(value), *Currency::fromPlainText(valorMoeda));
    if (valorNumerico.isNull()) {
        try {
            ValorNumerico(value);
            // Reached only when the call before it returned normally, so a missing error fails the
            // row.
            QFAIL("ValorNumerico did not raise the type-mismatch error");
        } catch (const AppError &error) {
            QCOMPARE(error.number(), AppError::TypeMismatch);
            // The number is checked against the constant and the literal, so changing the
            // constant's value would be noticed too.
            QCOMPARE(error.number(), 13);
            QCOMPARE(error.description(), QStringLiteral("Type mismatch"));
        }
    } else {
        QCOMPARE(ValorNumerico(value), valorNumerico);
    }
}

// The separators swap roles, so texts that read one way in the table above read differently here.
void tst_ValueConversions::followsADecimalPointSetting()
{
    RegionalSettings settings;
    settings.setDecimalSeparator(u'.');
    settings.setGroupSeparator(u',');
    RegionalSettings::setCurrent(settings);

    QCOMPARE(ValorLong(QString("1,234")), 1234);
    QCOMPARE(ValorLong(QString("2.5")), 2);
    QCOMPARE(ValorMoeda(QString("1.5")), *Currency::fromPlainText("1.5"));
    QCOMPARE(ValorMoeda(QString("1,500")), Currency(1500));
    // A comma before a single digit isn't grouping, so the text is no number and ValorMoeda falls
    // back to 0.
    QCOMPARE(ValorMoeda(QString("1,5")), Currency());
    QCOMPARE(ValorTexto(2.5), QStringLiteral("2.5"));
    // The text isn't passed through as typed: it is read as a number and written again, which
    // drops the grouping comma.
    QCOMPARE(ValorNumerico(QString("1,234.5")), QStringLiteral("1234.5"));
}

// The plain column chooses between the form an engine writes and the regional one. Besides the
// invalid variants, an empty currency text and an invalid moment also mean that the text doesn't
// read as that kind.
void tst_ValueConversions::readsTextsInEitherForm_data()
{
    // An invalid QVariant where the text does not read as that kind of value.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QVariant>("whole");
    QTest::addColumn<QVariant>("truth");
    QTest::addColumn<QDateTime>("moment");
    const QVariant none;
    const QDateTime never;

    // The whole reading rounds 1234.5 half to even, down to 1234, and a number other than zero is
    // true.
    QTest::newRow("regional number") << "1.234,5" << false << QVariant(1234.5) << "1234.5"
                                     << QVariant(qint64(1234)) << QVariant(true) << never;
    QTest::newRow("regional number, plain form")
        << "1.234,5" << true << none << "" << none << none << never;
    QTest::newRow("plain number") << "1234.5" << true << QVariant(1234.5) << "1234.5"
                                  << QVariant(qint64(1234)) << QVariant(true) << never;
    // Under a decimal comma the point only groups digits in threes: "1234.5" is no number.
    QTest::newRow("plain number, regional form")
        << "1234.5" << false << none << "" << none << none << never;
    QTest::newRow("grouped number, regional form")
        << "1.234" << false << QVariant(1234.0) << "1234" << QVariant(qint64(1234))
        << QVariant(true) << never;
    // As currency this is half a unit and rounds to 0, yet it still counts as true: truth comes
    // from the number, not from the rounded amount.
    QTest::newRow("past four decimals") << "0,00005" << false << QVariant(0.00005) << "0"
                                        << QVariant(qint64(0)) << QVariant(true) << never;
    // This is one past 2 to the power 53, where doubles can hold even whole numbers only, so the
    // number reads as ...992. The whole reading keeps ...993 and so can't go through a double. It
    // is beyond Currency's range, which leaves that column empty.
    QTest::newRow("digits beyond a double")
        << "9007199254740993" << true << QVariant(9007199254740992.0) << ""
        << QVariant(qint64(9007199254740993)) << QVariant(true) << never;
    QTest::newRow("zero") << " 0 " << false << QVariant(0.0) << "0" << QVariant(qint64(0))
                          << QVariant(false) << never;
    // The words are read in any case shown and in both forms, but only as a truth value, never as
    // the numbers -1 or 0.
    QTest::newRow("true") << "TRUE" << true << none << "" << none << QVariant(true) << never;
    QTest::newRow("false") << "false" << false << none << "" << none << QVariant(false) << never;
    QTest::newRow("blank") << "  " << false << none << "" << none << none << never;
    // A date without a time becomes the start of that day. The regional form expects the short
    // date pattern, and the next row shows the plain form refusing the same text.
    QTest::newRow("short date") << "31-12-2024" << false << none << "" << none << none
                                << QDate(2024, 12, 31).startOfDay();
    QTest::newRow("short date, plain form")
        << "31-12-2024" << true << none << "" << none << none << never;
    QTest::newRow("engine date") << "2024-12-31" << true << none << "" << none << none
                                 << QDate(2024, 12, 31).startOfDay();
    // The fraction of a second is kept, as 250 milliseconds.
    QTest::newRow("engine time") << "2024-12-31T13:45:10.250" << true << none << "" << none << none
                                 << QDateTime(QDate(2024, 12, 31), QTime(13, 45, 10, 250));
    QTest::newRow("engine time with a blank")
        << "2024-12-31 13:45:10" << true << none << "" << none << none
        << QDateTime(QDate(2024, 12, 31), QTime(13, 45, 10));
}

// For each reader, whether a value came back is compared before the value itself, so no empty
// optional is dereferenced.
void tst_ValueConversions::readsTextsInEitherForm()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QFETCH(QVariant, number);
    QFETCH(QString, currency);
    QFETCH(QVariant, whole);
    QFETCH(QVariant, truth);
    QFETCH(QDateTime, moment);
    const Values::Text form = plain ? Values::Text::Plain : Values::Text::Regional;
    const QVariant value(text);

    const std::optional<double> n = Values::number(value, form);
    QCOMPARE(n.has_value(), number.isValid());
    if (n)
        QCOMPARE(*n, number.toDouble());
    const std::optional<Currency> c = Values::currency(value, form);
    QCOMPARE(c.has_value(), !currency.isEmpty());
    if (c)
        QCOMPARE(*c, *Currency::fromPlainText(currency));
    // The full qint64 limits are passed, so the bounds refuse nothing that the type itself can
    // hold.
    const std::optional<qint64> w = Values::whole(value, form, std::numeric_limits<qint64>::min(),
                                                  std::numeric_limits<qint64>::max());
    QCOMPARE(w.has_value(), whole.isValid());
    if (w)
        QCOMPARE(*w, whole.toLongLong());
    const std::optional<bool> t = Values::truth(value, form);
    QCOMPARE(t.has_value(), truth.isValid());
    if (t)
        QCOMPARE(*t, truth.toBool());
    // Needs no presence check: when the text isn't a date, both sides are invalid moments, which
    // compare as equal.
    QCOMPARE(Values::dateTime(value, form), moment);
}

QTEST_GUILESS_MAIN(tst_ValueConversions)
#include "tst_ValueConversions.moc"
