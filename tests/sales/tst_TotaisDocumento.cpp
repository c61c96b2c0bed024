// The arithmetic of a sales document: the value of a line, and the totals with their roundings
// (halves to the even cent), from the figures the shop works with.

#include "sales/TotaisDocumento.h"

#include <QtTest>

namespace {

Currency m(const char *text)
{
    return Currency::fromPlainText(QString::fromLatin1(text)).value();
}

struct Linha
{
    Currency qtd, preco, desconto;
    qint32 tipo;
    double taxa;
};

} // namespace

Q_DECLARE_METATYPE(QVector<Linha>)

class tst_TotaisDocumento : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineValue_data()
    {
        QTest::addColumn<Currency>("qtd");
        QTest::addColumn<Currency>("preco");
        QTest::addColumn<Currency>("desconto");
        QTest::addColumn<Currency>("cabecalho");
        QTest::addColumn<Currency>("valor");

        QTest::newRow("plain") << m("2") << m("12.5") << m("0") << m("0") << m("25");
        QTest::newRow("both discounts") << m("1") << m("100") << m("14.5") << m("10") << m("76.95");
        QTest::newRow("half cent goes to the even cent, down")
            << m("1") << m("0.125") << m("0") << m("0") << m("0.12");
        QTest::newRow("half cent goes to the even cent, up")
            << m("1") << m("0.135") << m("0") << m("0") << m("0.14");
        QTest::newRow("fractional quantity")
            << m("0.5") << m("3.33") << m("0") << m("0") << m("1.66");
        QTest::newRow("whole discount") << m("3") << m("9.99") << m("100") << m("0") << m("0");
    }
    void lineValue()
    {
        QFETCH(Currency, qtd);
        QFETCH(Currency, preco);
        QFETCH(Currency, desconto);
        QFETCH(Currency, cabecalho);
        QFETCH(Currency, valor);
        QCOMPARE(TotaisDocumento::ValorLinha(qtd, preco, desconto, cabecalho), valor);
    }

    void totals_data()
    {
        QTest::addColumn<Currency>("cabecalho");
        QTest::addColumn<QVector<Linha>>("linhas");
        // Mercadoria, Outros, Desc. Linhas, Desc.Cabeçalho, Iva, Total.
        QTest::addColumn<QVector<Currency>>("totais");

        QTest::newRow("no lines") << m("0") << QVector<Linha>{}
                                  << QVector<Currency>{m("0"), m("0"), m("0"),
                                                       m("0"), m("0"), m("0")};
        QTest::newRow("empty rows count for nothing")
            << m("10")
            << QVector<Linha>{{m("0"), m("0"), m("0"), 0, 0}, {m("0"), m("0"), m("0"), 0, 23}}
            << QVector<Currency>{m("0"), m("0"), m("0"), m("0"), m("0"), m("0")};
        QTest::newRow("line and header discounts with VAT")
            << m("10") << QVector<Linha>{{m("1"), m("100"), m("14.5"), 1, 23}}
            << QVector<Currency>{m("100"), m("0"), m("14.50"), m("8.55"), m("17.70"), m("94.65")};
        QTest::newRow("merchandise rounds each line half to even")
            << m("0")
            << QVector<Linha>{{m("1"), m("0.125"), m("0"), 1, 0},
                              {m("1"), m("0.135"), m("0"), 1, 0}}
            << QVector<Currency>{m("0.26"), m("0"), m("0"), m("0"), m("0"), m("0.26")};
        QTest::newRow("any other kind goes to the other lines")
            << m("0")
            << QVector<Linha>{{m("1"), m("0.125"), m("0"), 2, 0}, {m("2"), m("5"), m("0"), 4, 13}}
            << QVector<Currency>{m("0"), m("10.12"), m("0"), m("0"), m("1.30"), m("11.42")};
        // The discount sums keep their four decimals until the end: three lines of 0.333 each
        // come to 1.00 together, not to 0.99.
        QTest::newRow("sums rounded once, after the last line")
            << m("0")
            << QVector<Linha>{{m("1"), m("3.33"), m("10"), 1, 0},
                              {m("1"), m("3.33"), m("10"), 1, 0},
                              {m("1"), m("3.33"), m("10"), 1, 0}}
            << QVector<Currency>{m("9.99"), m("0"), m("1.00"), m("0"), m("0"), m("8.99")};
    }
    void totals()
    {
        QFETCH(Currency, cabecalho);
        QFETCH(QVector<Linha>, linhas);
        QFETCH(QVector<Currency>, totais);
        TotaisDocumento t(cabecalho);
        for (const Linha &l : linhas)
            t.AdicionaLinha(l.qtd, l.preco, l.desconto, l.tipo, l.taxa);
        t.Fecha();
        const QVector<Currency> obtidos{t.Mercadoria(),        t.Outros(), t.DescontoLinhas(),
                                        t.DescontoCabecalho(), t.Iva(),    t.Total()};
        QCOMPARE(obtidos, totais);
    }
};

QTEST_APPLESS_MAIN(tst_TotaisDocumento)
#include "tst_TotaisDocumento.moc"
