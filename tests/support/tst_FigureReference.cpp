// The exact reference of a document's figures gives the figures worked out by hand for every
// case, and they reconcile; the other tests then take the reference's figures as expected.

#include "FigureReference.h"

#include <QtTest>

class tst_FigureReference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void givesTheFiguresWorkedOutByHand_data() { DocumentFigureCases::addRows(); }
    void givesTheFiguresWorkedOutByHand()
    {
        QFETCH(FigureCase, figures);
        const ReferenceFigures r = referenceFigures(figures);
        QCOMPARE(r.overflows, figures.overflows());
        if (r.overflows)
            return;
        QCOMPARE(r.values, figures.values);
        QCOMPARE(r.totals, figures.totals);
        QVector<Currency> vatByRate;
        for (const RateFigures &rate : r.rates)
            vatByRate << rate.vat;
        QCOMPARE(vatByRate, figures.vatByRate.isEmpty() ? QVector<Currency>{figures.totals[4]}
                                                        : figures.vatByRate);
        const QString fault = reconciliationFault(figures, r.values, r.storedTotals(), r.rates);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_APPLESS_MAIN(tst_FigureReference)
#include "tst_FigureReference.moc"
