// Numbers read from texts under the desk's regional settings, never the machine's locale.

#include "platform/values/DefinicoesRegionais.h"
#include "platform/values/NumberText.h"
#include "platform/values/RegionalSettings.h"
#include "tests/platform/values/CurrencyText.h"

#include <QLocale>
#include <QTest>

// Parses operator texts with isNumeric(), parseNumber() and parseCurrency() and checks that the
// three agree. All of them depend on the current RegionalSettings, which are process-wide: init()
// restores the defaults before each test and each data row, and tests that need a decimal point
// install their own settings afterwards. Currency has a table of its own, because its exact digits
// and range differ from a double's.
class tst_NumberText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaultsAreTheDesksOwn();
    void readsNumbersUnderTheRegionalSeparators_data();
    void readsNumbersUnderTheRegionalSeparators();
    void readsCurrencyExactly_data();
    void readsCurrencyExactly();
};

void tst_NumberText::initTestCase()
{
    // A machine locale unlike the desk's, so that anything reading it shows up.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_NumberText::init()
{
    RegionalSettings::setCurrent(RegionalSettings());
}

// Checks the defaults first, then that a change reaches code that asks afterwards.
void tst_NumberText::defaultsAreTheDesksOwn()
{
    const RegionalSettings &settings = RegionalSettings::current();
    QCOMPARE(settings.decimalSeparator(), QChar(u','));
    QCOMPARE(settings.groupSeparator(), QChar(u'.'));
    QCOMPARE(settings.dateSeparator(), QChar(u'-'));
    QCOMPARE(settings.timeSeparator(), QChar(u':'));
    QCOMPARE(settings.shortDatePattern(), QStringLiteral("dd-MM-yyyy"));
    QCOMPARE(DefinicoesRegionais::SeparadorDecimal(), QStringLiteral(","));

    RegionalSettings other;
    other.setDecimalSeparator(u'.');
    other.setDateSeparator(u'/');
    RegionalSettings::setCurrent(other);
    // The same call gave a comma above, so the separator is looked up on each call and not kept
    // from the first one.
    QCOMPARE(DefinicoesRegionais::SeparadorDecimal(), QStringLiteral("."));
    // No pattern was set: it is put together from the date separator.
    QCOMPARE(RegionalSettings::current().shortDatePattern(), QStringLiteral("dd/MM/yyyy"));
}

// Rows with decimalPoint false use the defaults, a decimal comma and grouping points; the others
// swap the two. Refused rows carry 0.0 as a filler that isn't compared.
void tst_NumberText::readsNumbersUnderTheRegionalSeparators_data()
{
    QTest::addColumn<bool>("decimalPoint");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << false << "12" << true << 12.0;
    QTest::newRow("blanks around") << false << "  12\t" << true << 12.0;
    QTest::newRow("minus") << false << "-12" << true << -12.0;
    QTest::newRow("plus") << false << "+12" << true << 12.0;
    QTest::newRow("decimal comma") << false << "1,5" << true << 1.5;
    QTest::newRow("grouped") << false << "1.234" << true << 1234.0;
    // Grouping points are dropped and the comma starts the decimals, giving -1234567.25.
    QTest::newRow("grouped with decimals") << false << "-1.234.567,25" << true << -1234567.25;
    QTest::newRow("grouped in threes") << false << "12.345.678" << true << 12345678.0;
    // A point where grouping puts none is no number: never a price a hundred times too high.
    QTest::newRow("grouping not in threes") << false << "1.5" << false << 0.0;
    QTest::newRow("a price with a point") << false << "12.50" << false << 0.0;
    // Once a group separator appears, at most three digits may stand before the first one, and
    // exactly three must follow each.
    QTest::newRow("four digits before a group") << false << "1234.567" << false << 0.0;
    QTest::newRow("a short group inside") << false << "1.23.456" << false << 0.0;
    QTest::newRow("a long group") << false << "1.2345" << false << 0.0;
    QTest::newRow("no whole digits") << false << ",5" << true << 0.5;
    QTest::newRow("no digits after the comma") << false << "12," << true << 12.0;
    QTest::newRow("empty") << false << "" << false << 0.0;
    QTest::newRow("blanks only") << false << "   " << false << 0.0;
    QTest::newRow("letters after digits") << false << "12abc" << false << 0.0;
    QTest::newRow("letters") << false << "abc" << false << 0.0;
    QTest::newRow("exponent") << false << "1e3" << false << 0.0;
    QTest::newRow("two decimal separators") << false << "1,2,3" << false << 0.0;
    QTest::newRow("grouping first") << false << ".5" << false << 0.0;
    QTest::newRow("grouping after the sign") << false << "-.5" << false << 0.0;
    QTest::newRow("grouping doubled") << false << "1..234" << false << 0.0;
    QTest::newRow("grouping last") << false << "1234." << false << 0.0;
    QTest::newRow("grouping in the decimals") << false << "1,234.5" << false << 0.0;
    QTest::newRow("blank after the sign") << false << "- 5" << false << 0.0;
    QTest::newRow("two signs") << false << "+-5" << false << 0.0;
    QTest::newRow("sign alone") << false << "-" << false << 0.0;
    QTest::newRow("blank inside") << false << "12 345" << false << 0.0;
    // Four hundred nines are well formed but exceed the largest double, about 1.8e308. The text
    // must be refused and not read as infinity.
    QTest::newRow("beyond a double") << false << QString(400, u'9') << false << 0.0;
    QTest::newRow("point: decimals") << true << "1,234.5" << true << 1234.5;
    QTest::newRow("point: plain decimals") << true << "1.5" << true << 1.5;
    // Under a decimal point the comma groups, so this is fifteen hundred; the next row has one
    // digit after the comma and is refused.
    QTest::newRow("point: comma groups") << true << "1,500" << true << 1500.0;
    QTest::newRow("point: comma not grouping") << true << "1,5" << false << 0.0;
    QTest::newRow("point: two points") << true << "1.2.3" << false << 0.0;
}

void tst_NumberText::readsNumbersUnderTheRegionalSeparators()
{
    QFETCH(bool, decimalPoint);
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);
    // The replacement lasts for this row only, since init() runs again before the next one.
    if (decimalPoint) {
        RegionalSettings settings;
        settings.setDecimalSeparator(u'.');
        settings.setGroupSeparator(u',');
        RegionalSettings::setCurrent(settings);
    }
    QCOMPARE(isNumeric(text), numeric);
    const std::optional<double> parsed = parseNumber(text);
    QCOMPARE(parsed.has_value(), numeric);
    if (numeric)
        QCOMPARE(*parsed, value);
    // Currency must accept the same texts as the double reading. A number too large for Currency
    // would therefore fail here and belongs in readsCurrencyExactly().
    QCOMPARE(parseCurrency(text).has_value(), numeric);
}

void tst_NumberText::readsCurrencyExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("units");
    QTest::newRow("four decimals") << "1234567,8912" << true << qint64(12345678912);
    // Eighteen significant digits, too many for a double, so the currency reading has to work from
    // the text itself.
    QTest::newRow("beyond a double's digits")
        << "92.233.720.368.547,7581" << true << qint64(922337203685477581);
    QTest::newRow("top of the range")
        << "922.337.203.685.477,5807" << true << std::numeric_limits<qint64>::max();
    // Half a unit goes to the even 0, with nothing left of the sign. The next row, one and a half
    // units, goes to 2.
    QTest::newRow("fifth decimal tie to even") << "-0,00005" << true << qint64(0);
    QTest::newRow("fifth decimal tie up") << "0,00015" << true << qint64(2);
    // A valid number, but one whole unit past the largest amount that fits, so the result is empty
    // and not cut to the limit.
    QTest::newRow("beyond the range") << "922337203685478" << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
}

// Compares whole amounts, so a failure prints both through the toString() in CurrencyText.h.
void tst_NumberText::readsCurrencyExactly()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, units);
    const std::optional<Currency> c = parseCurrency(text);
    QCOMPARE(c.has_value(), valid);
    if (valid)
        QCOMPARE(*c, Currency::fromUnits(units));
}

QTEST_GUILESS_MAIN(tst_NumberText)
#include "tst_NumberText.moc"
