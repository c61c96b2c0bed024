// The editor's arithmetic of a sales document: the value of each line and the totals, with their
// roundings (halves to the even cent), for every case of a document's figures against the rule's
// exact reference; and the rows of the grid that hold no line.

#include "FigureReference.h"

#include "sales/TotaisDocumento.h"

#include "platform/values/AppError.h"

#include <QtTest>

class tst_TotaisDocumento : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valuesAndTotalsAreTheDocumentsFigures_data() { DocumentFigureCases::addRows(); }
    void valuesAndTotalsAreTheDocumentsFigures()
    {
        QFETCH(FigureCase, figures);
        const ReferenceFigures expected = referenceFigures(figures);
        QVector<Currency> valores;
        TotaisDocumento t(figures.headerDiscount);
        try {
            for (const FigureLine &l : figures.lines) {
                valores << TotaisDocumento::ValorLinha(l.quantity, l.price, l.discount,
                                                       figures.headerDiscount);
                t.AdicionaLinha(l.quantity, l.price, l.discount, l.kind, l.vatRate);
            }
            t.Fecha();
        } catch (const AppError &e) {
            QVERIFY2(expected.overflows, qPrintable(e.description()));
            QCOMPARE(e.number(), AppError::Overflow);
            return;
        }
        QVERIFY2(!expected.overflows, "the figures should have left the money range");
        QCOMPARE(valores, expected.values);
        const QVector<Currency> totais{t.Mercadoria(),        t.Outros(), t.DescontoLinhas(),
                                       t.DescontoCabecalho(), t.Iva(),    t.Total()};
        QCOMPARE(totais, expected.totals);
    }

    // The grid's empty rows pass through the totals and add nothing.
    void rowsWithoutALineAddNothing_data()
    {
        QTest::addColumn<Currency>("cabecalho");
        QTest::addColumn<int>("linhas");
        QTest::newRow("no rows") << Currency() << 0;
        QTest::newRow("empty rows with a header discount") << Currency(10) << 50;
    }
    void rowsWithoutALineAddNothing()
    {
        QFETCH(Currency, cabecalho);
        QFETCH(int, linhas);
        TotaisDocumento t(cabecalho);
        for (int i = 0; i < linhas; ++i)
            t.AdicionaLinha(Currency(), Currency(), Currency(), 0, i % 2 ? 23 : 0);
        t.Fecha();
        const QVector<Currency> totais{t.Mercadoria(),        t.Outros(), t.DescontoLinhas(),
                                       t.DescontoCabecalho(), t.Iva(),    t.Total()};
        QCOMPARE(totais, QVector<Currency>(6));
    }
};

QTEST_APPLESS_MAIN(tst_TotaisDocumento)
#include "tst_TotaisDocumento.moc"
