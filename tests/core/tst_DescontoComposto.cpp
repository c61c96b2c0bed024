// Cascading discounts as one percentage.

#include "core/Mod_Tools.h"
#include "platform/values/RegionalSettings.h"

#include <QtTest>


class tst_DescontoComposto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void equivalentPercentage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units"); // ten-thousandths
        QTest::newRow("10+5") << "10+5" << qint64(145000);
        QTest::newRow("50+50") << "50+50" << qint64(750000);
        QTest::newRow("10+10+10") << "10+10+10" << qint64(271000);
        QTest::newRow("100+10") << "100+10" << qint64(1000000);
        QTest::newRow("single part above 100 is not capped") << "150" << qint64(1500000);
        QTest::newRow("decimal point read as comma") << "10.5" << qint64(105000);
        QTest::newRow("decimal comma") << "10,5" << qint64(105000);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("hundred") << "100" << qint64(1000000);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("trailing blank") << "10 " << qint64(0);
        QTest::newRow("percent sign") << "10%" << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("trailing plus") << "10+" << qint64(0);
        QTest::newRow("leading plus") << "+10" << qint64(0);
        QTest::newRow("doubled plus") << "10++5" << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << qint64(0);
        QTest::newRow("rounded product") << "33.333+33.333" << qint64(555551);
    }
    void equivalentPercentage()
    {
        QFETCH(QString, text);
        QFETCH(qint64, units);
        RegionalSettings::setCurrent(RegionalSettings());
        const QString before = text;
        QCOMPARE(Mod_Tools::CalculaDescontoComposto(text).units(), units);
        QCOMPARE(text, before);
    }
};

QTEST_GUILESS_MAIN(tst_DescontoComposto)
#include "tst_DescontoComposto.moc"
