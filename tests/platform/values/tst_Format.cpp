// Number and date pictures and the general texts, under the desk's regional settings.

#include "platform/values/Format.h"
#include "platform/values/RegionalSettings.h"

#include <QLocale>
#include <QTest>

// Renders numbers, currency amounts and dates through Format and compares the exact texts. The
// expectations depend on two pieces of shared state: the default QLocale, set once to one that
// must not matter, and the current RegionalSettings, put back to the defaults before each test.
// Most tests are tables of pictures and values, and the last one swaps the separators to show that
// the output follows them.
class tst_Format : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void numberPictures_data();
    void numberPictures();
    void generalNumber_data();
    void generalNumber();
    void generalNumberOfCurrencyKeepsEveryDecimal_data();
    void generalNumberOfCurrencyKeepsEveryDecimal();
    void datePictures_data();
    void datePictures();
    void defaultDateTexts_data();
    void defaultDateTexts();
    void honoursOtherRegionalSettings();
};

void tst_Format::initTestCase()
{
    // A machine locale unlike the desk's, so that anything reading it shows up.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The settings are process-wide, and honoursOtherRegionalSettings() replaces them. The defaults
// these texts rely on are a decimal comma, grouping points, date hyphens and time colons.
void tst_Format::init()
{
    RegionalSettings::setCurrent(RegionalSettings());
}

// In a picture the comma always stands for grouping and the point for decimals, and the output
// uses the regional characters instead. A 0 always shows a digit, while a # shows one only where
// the number has it. Rounding is half to even on the written value.
void tst_Format::numberPictures_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // Names each row after its picture and value. Seventeen digits tell any two doubles apart, so
    // a failing row can be found from its name.
    auto row = [](const char *picture, double value, const char *text) {
        QTest::addRow("%s %s", picture, QByteArray::number(value, 'g', 17).constData())
            << QString::fromLatin1(picture) << value << QString::fromLatin1(text);
    };
    // No required whole digit: nothing shows before the comma below 1.
    row("###,###.00", 0, ",00");
    row("###,###.00", 0.5, ",50");
    row("###,###.00", 1234.5, "1.234,50");
    row("###,###.00", -3, "-3,00");
    row("###,###.00", 0.125, ",12");
    row("###,###.00", 0.135, ",14");
    // The number has more whole digits than the picture has places. None are dropped, and grouping
    // goes on to the left.
    row("###,###.00", 123456789.5, "123.456.789,50");
    // Rounds to zero, and the minus sign goes with it. The sign therefore has to be decided after
    // rounding.
    row("###,###.00", -0.004, ",00");
    row("###,###,###.00", 0, ",00");
    row("###,###,###.00", 1000000, "1.000.000,00");
    // 99999.5 hundredths go to the even 100000, so rounding brings in a fourth whole digit and
    // with it a group separator. Grouping has to come after rounding.
    row("##,###.00", 999.995, "1.000,00");
    row("##,###.00", -12345.675, "-12.345,68");
    // Whole numbers.
    row("#,###", 12.6, "13");
    // With no 0 in the picture, zero has no digit to show and the text is empty.
    row("#,###", 0, "");
    row("#,###", 1234, "1.234");
    row("#,###", 2.5, "2");
    row("#,###", 3.5, "4");
    row("#,###", 1234567, "1.234.567");
    row("#,###", -1234.5, "-1.234");
    row("#,###", -0.4, "");
    row("##,###", 999.5, "1.000");
    row("##,###", 998.5, "998");
    row("########", 0, "");
    // A tie down to the even 12345678; the next row ties up to 12345680.
    row("########", 12345678.5, "12345678");
    row("########", 12345679.5, "12345680");
    row("########", -7, "-7");
    // A required digit before the point.
    row("#,###,##0.00", 0, "0,00");
    row("#,###,##0.00", 1234567.891, "1.234.567,89");
    row("#,###,##0.00", -0.5, "-0,50");
    // Half a hundredth goes to 0, and one and a half hundredths in the next row go to 2.
    row("###,##0.00", 0.005, "0,00");
    row("###,##0.00", 0.015, "0,02");
    row("##,##0.00", 12345.678, "12.345,68");
    row("###,###,##0.00", 10.005, "10,00");
    row("###,###,##0.00", 10.015, "10,02");
    // Literal blanks between the groups appear only where a digit to their left does.
    row("## ### ###.00", 1234567.5, "1 234 567,50");
    // With just two digits, the blanks and the places to their left leave nothing behind, not even
    // leading spaces.
    row("## ### ###.00", 12, "12,00");
    row("## ### ###.00", 1234, "1 234,00");
    row("## ### ###.00", -1234, "-1 234,00");
    row("## ### ###.00", 0, ",00");
    row("## ### ###.00", 123456789, "123 456 789,00");
    row("# ### ##0.00", 0, "0,00");
    row("# ### ##0.00", 5, "5,00");
    row("# ### ##0.00", 1234567.5, "1 234 567,50");
    // "#0" after the point: both decimals are shown.
    row("###,###,##0.#0", 14.5, "14,50");
    row("###,###,##0.#0", 0, "0,00");
    row("##.#0", 14.5, "14,50");
    // The # after the point is followed by a 0, so it shows its digit even for zero, whereas the #
    // places before the point stay empty.
    row("##.#0", 0, ",00");
    row("#,###.#0", 1234.5, "1.234,50");
    // Optional decimals: a whole value has no decimal separator.
    row("###,###.##", 12, "12");
    row("###,###.##", 12.5, "12,5");
    row("###,###.##", 12.345, "12,34");
    row("###,###.##", 12.355, "12,36");
    // 123400.5 hundredths go to the even 123400. No decimals are left, so the separator is dropped
    // as well.
    row("###,###.##", 1234.005, "1.234");
    row("###,###.##", 0.05, ",05");
    row("###,###.##", 0, "");
}

// Each row goes through both overloads. The double is converted with an unchecked fromDouble(), so
// a new row's value must be within Currency's range, and it should have at most four decimals so
// that the conversion loses nothing.
void tst_Format::numberPictures()
{
    QFETCH(QString, picture);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Format::number(value, picture), text);
    // The same value held exactly as currency renders alike.
    QCOMPARE(Format::number(*Currency::fromDouble(value), picture), text);
}

void tst_Format::generalNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 10.0 << "10";
    QTest::newRow("decimals") << 1.5 << "1,5";
    // Fifteen significant digits hide the binary excess of the sum, which would show at seventeen.
    QTest::newRow("binary error") << 0.1 + 0.2 << "0,3";
    QTest::newRow("negative") << -2.25 << "-2,25";
    QTest::newRow("zero") << 0.0 << "0";
    // A negative zero is shown without its sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("no grouping") << 1234567.125 << "1234567,125";
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("rounded to fifteen digits") << 123456789012345.6 << "123456789012346";
    QTest::newRow("small") << 0.0001 << "0,0001";
    // 1e15 has sixteen whole digits, one more than is shown plainly, so the text changes to
    // exponent form.
    QTest::newRow("beyond fifteen digits") << 1e15 << "1E+15";
}

// An empty picture must give the same text as generalNumber().
void tst_Format::generalNumber()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Format::generalNumber(value), text);
    QCOMPARE(Format::number(value, QString()), text);
}

// Currency isn't held to a double's fifteen digits: the last row needs all nineteen, so it can't
// be rendered by way of a double.
void tst_Format::generalNumberOfCurrencyKeepsEveryDecimal_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimals") << "12.5"
                              << "12,5";
    QTest::newRow("whole") << "3"
                           << "3";
    QTest::newRow("smallest step") << "-0.0001"
                                   << "-0,0001";
    QTest::newRow("nineteen digits") << "922337203685477.5807"
                                     << "922337203685477,5807";
}

void tst_Format::generalNumberOfCurrencyKeepsEveryDecimal()
{
    QFETCH(QString, plain);
    QFETCH(QString, text);
    QCOMPARE(Format::generalNumber(*Currency::fromPlainText(plain)), text);
}

// The letter m is the month, unless it follows an hour, when it is the minutes; n is the minutes
// in either place. A slash gives the regional date separator, and a null moment gives an empty
// text.
void tst_Format::datePictures_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");
    const QDateTime eve(QDate(2024, 12, 31), QTime(9, 5, 7));
    const QDateTime march(QDate(2024, 3, 5), QTime(21, 4, 0));
    QTest::newRow("day month year") << "dd-mm-yyyy" << eve << "31-12-2024";
    // The same picture has mm twice: the first gives month 12, and the second, after hh, gives
    // minute 05.
    QTest::newRow("minutes after hours") << "dd-mm-yyyy hh:mm" << eve << "31-12-2024 09:05";
    QTest::newRow("year first") << "yyyy-mm-dd" << eve << "2024-12-31";
    QTest::newRow("slash is the date separator") << "dd/mm/yyyy" << eve << "31-12-2024";
    QTest::newRow("picker style") << "dd-MM-yyyy HH:mm" << eve << "31-12-2024 09:05";
    QTest::newRow("short parts") << "d-m-yy" << march << "5-3-24";
    QTest::newRow("padded parts") << "dd-mm-yy" << march << "05-03-24";
    QTest::newRow("time with n") << "hh:nn:ss" << eve << "09:05:07";
    QTest::newRow("minutes before seconds") << "h m:s" << eve << "9 5:7";
    QTest::newRow("afternoon") << "HH:mm" << march << "21:04";
    QTest::newRow("literal characters") << "dd.mm.yyyy" << eve << "31.12.2024";
    QTest::newRow("null") << "dd-mm-yyyy" << QDateTime() << "";
}

void tst_Format::datePictures()
{
    QFETCH(QString, picture);
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    QCOMPARE(Format::date(moment, picture), text);
    // The date-only overload has no time to show, so it is compared just for pictures without an
    // hour. The date picture on a null moment also covers a null QDate.
    if (!picture.contains(u'h') && !picture.contains(u'H'))
        QCOMPARE(Format::date(moment.date(), picture), text);
}

// The general text leaves out the time at exactly midnight, and a single second past it brings
// back the whole time.
void tst_Format::defaultDateTexts_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("general");
    const QDate eve(2024, 12, 31);
    QTest::newRow("midnight") << QDateTime(eve, QTime(0, 0)) << "31-12-2024"
                              << "31-12-2024";
    QTest::newRow("with time") << QDateTime(eve, QTime(9, 5, 7)) << "31-12-2024"
                               << "31-12-2024 09:05:07";
    QTest::newRow("a second past midnight") << QDateTime(eve, QTime(0, 0, 1)) << "31-12-2024"
                                            << "31-12-2024 00:00:01";
    QTest::newRow("null") << QDateTime() << ""
                          << "";
}

void tst_Format::defaultDateTexts()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, shortDate);
    QFETCH(QString, general);
    QCOMPARE(Format::shortDate(moment.date()), shortDate);
    QCOMPARE(Format::generalDate(moment), general);
}

void tst_Format::honoursOtherRegionalSettings()
{
    RegionalSettings settings;
    settings.setDecimalSeparator(u'.');
    settings.setGroupSeparator(u',');
    settings.setDateSeparator(u'/');
    // The time separator is made a point too, so the colon in a picture has to be replaced like
    // the slash and can't pass through as a literal.
    settings.setTimeSeparator(u'.');
    RegionalSettings::setCurrent(settings);

    QCOMPARE(Format::number(1234.5, "###,###.00"), QStringLiteral("1,234.50"));
    // Blanks in a picture are literal characters, so they stay although the group separator is now
    // a comma.
    QCOMPARE(Format::number(1234567.5, "## ### ###.00"), QStringLiteral("1 234 567.50"));
    QCOMPARE(Format::generalNumber(1.5), QStringLiteral("1.5"));
    const QDateTime eve(QDate(2024, 12, 31), QTime(9, 5, 7));
    QCOMPARE(Format::date(eve, "dd/mm/yyyy hh:mm"), QStringLiteral("31/12/2024 09.05"));
    QCOMPARE(Format::generalDate(eve), QStringLiteral("31/12/2024 09.05.07"));
}

QTEST_GUILESS_MAIN(tst_Format)
#include "tst_Format.moc"
