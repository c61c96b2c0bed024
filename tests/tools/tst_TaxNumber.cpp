// Portuguese tax numbers: the check digit the generated customers and suppliers carry.

#include "tools/TaxNumber.h"

#include <QtTest>

// Checks TaxNumber from both sides: a table of whole numbers goes through isValid(), and a run of
// eight-digit stems goes through complete(), whose results must pass isValid() in turn.
class tst_TaxNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validatesTheCheckDigit_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::newRow("final consumer") << "999999990" << true;
        QTest::newRow("company") << "501964843" << true;
        QTest::newRow("private person") << "123456789" << true;
        // Weights 9 down to 2 give 5 x 9 = 45, and 45 mod 11 is 1; 11 - 1 would need two digits,
        // so the check digit is 0.
        QTest::newRow("remainder 1 gives 0") << "500000000" << true;
        QTest::newRow("remainder 0 gives 0") << "200000020" << true;
        QTest::newRow("wrong check digit") << "501964842" << false;
        QTest::newRow("eight digits") << "50196484" << false;
        QTest::newRow("ten digits") << "5019648430" << false;
        QTest::newRow("letters") << "50196484A" << false;
        QTest::newRow("blanks") << "501 964 843" << false;
    }
    void validatesTheCheckDigit()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(TaxNumber::isValid(number), valid);
    }

    void completesEveryStemWithAValidNumber()
    {
        // Every remainder of the weighted sum, the two that give 0 included.
        QSet<int> checks;
        for (int stem = 50000000; stem < 50000200; ++stem) {
            const QString n = TaxNumber::complete(QString::number(stem));
            QVERIFY2(TaxNumber::isValid(n), qPrintable(n));
            checks.insert(n.back().digitValue());
        }
        QCOMPARE(checks.size(), 10);
        // A stem needs eight digits; seven give -1, which cannot be mistaken for a check digit.
        QCOMPARE(TaxNumber::checkDigit(QStringLiteral("1234567")), -1);
    }
};

QTEST_GUILESS_MAIN(tst_TaxNumber)
#include "tst_TaxNumber.moc"
