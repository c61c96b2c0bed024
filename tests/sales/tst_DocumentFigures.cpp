// A document's figures are the rule's wherever they are shown: for lines drawn at random, the line
// values and totals the editor shows, the ones the ERP stores and the ones its printed document
// carries are those of the rule's exact reference, to the cent, and the printed ones reconcile.

#include "ErpShop.h"
#include "FigureReference.h"
#include "ShownFigures.h"

#include "erp/DocumentPrinter.h"
#include "platform/values/CascadingDiscount.h"
#include "sales/TotaisDocumento.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Fixed, so that a failure comes back on every run; the failure message names it.
constexpr quint32 Seed = 20240315;
// Should stay a multiple of LinesPerDocument, because the integer division drops a remainder:
// 10000 / 50 gives 200 full documents.
constexpr int Lines = 10000;
constexpr int LinesPerDocument = 50;
// One document in this many is printed and read back from its PDF.
constexpr int PrintedEvery = 20;

// VAT rates in per cent. The draw picks by index with bounded(4), so that bound must change along
// with the number of entries.
const double Rates[] = {23, 13, 6, 0};

// Draws all come from one generator in call order. Adding, removing or reordering a draw shifts
// everything after it, so the same seed then gives other documents.
class LineDraw
{
public:
    explicit LineDraw(quint32 seed) : m_random(seed) {}

    // A cascading discount as an operator types it: none, or one to three parts of up to two
    // decimals ("10+5", "7,5", "12,25+3").
    QString discountText()
    {
        // The bound is exclusive: 0 to 3 parts, and 0 leaves the text empty, which stands for no
        // discount.
        const int parts = int(m_random.bounded(4));
        QStringList texts;
        for (int i = 0; i < parts; ++i) {
            const int hundredths = int(m_random.bounded(5001)); // 0 to 50 %
            // Whole percentages are written without decimals, the others padded to two digits:
            // 1200 gives "12", 1225 gives "12,25" and 705 gives "7,05", which unpadded would read
            // as "7,5".
            texts << (hundredths % 100 == 0 ? QString::number(hundredths / 100)
                                            : QStringLiteral("%1,%2")
                                                  .arg(hundredths / 100)
                                                  .arg(hundredths % 100, 2, 10, QLatin1Char('0')));
        }
        return texts.join(u'+');
    }
    Currency discount()
    {
        const QString text = discountText();
        return cascadingDiscount(text).value();
    }

    FigureLine line()
    {
        // A Currency unit is a ten-thousandth, hence the factors: a price draw of 1 cent times 100
        // is 100 units, or 0,01, and a quantity draw of 1000 thousandths times 10 is 10000 units,
        // or 1.
        FigureLine l;
        // 0,01 to 9.999,99
        l.price = Currency::fromUnits(qint64(1 + m_random.bounded(999999)) * 100);
        // 1 to 999 with up to three decimals
        l.quantity = Currency::fromUnits(qint64(1000 + m_random.bounded(998001)) * 10);
        l.discount = discount();
        l.vatRate = Rates[m_random.bounded(4)];
        // About one line in ten is of kind 2, so a document of fifty usually mixes both kinds.
        l.kind = m_random.bounded(10) == 0 ? 2 : 1;
        return l;
    }

private:
    QRandomGenerator m_random;
};

// The editor's figures of the lines: each line's value and the document's totals.
ReferenceFigures editorsFigures(const FigureCase &c)
{
    ReferenceFigures shown;
    TotaisDocumento t(c.headerDiscount);
    for (const FigureLine &l : std::as_const(c.lines)) {
        // The header discount is passed for each line here, while the totals object received it
        // once when constructed.
        shown.values << TotaisDocumento::ValorLinha(l.quantity, l.price, l.discount,
                                                    c.headerDiscount);
        t.AdicionaLinha(l.quantity, l.price, l.discount, l.kind, l.vatRate);
    }
    // Closes the document after its last line and before any total is read.
    t.Fecha();
    // The totals are compared by position, so this order must be that of the reference's totals.
    shown.totals = {t.Mercadoria(),        t.Outros(), t.DescontoLinhas(),
                    t.DescontoCabecalho(), t.Iva(),    t.Total()};
    return shown;
}

QString describe(const FigureCase &c)
{
    QStringList lines;
    for (const FigureLine &l : c.lines)
        lines << QStringLiteral("%1 x %2 less %3 %, VAT %4 %, kind %5")
                     .arg(l.quantity.toPlainText(), l.price.toPlainText(), l.discount.toPlainText())
                     .arg(l.vatRate)
                     .arg(l.kind);
    return QStringLiteral("header discount %1 %; lines:\n  %2")
        .arg(c.headerDiscount.toPlainText(), lines.join(QStringLiteral("\n  ")));
}

} // namespace

// Each document is checked in the editor, then as stored, then for some as printed. A failed check
// returns from the test at once, so the first mismatch ends the run and later documents are not
// tried.
class tst_DocumentFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editorStoredAndPrintedFiguresAreTheRules()
    {
        // Without the tool only the printed part is skipped; the editor and stored figures are
        // still checked for every document.
        const bool printing =
            !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
        if (!printing)
            qWarning("pdftotext (poppler-utils) is not installed: no PDF is read back");
        const PdfOutputOverride pdf;
        // Declared before the session so that it is destroyed after it.
        ErpShop shop;
        std::unique_ptr<SessaoApi> session = shop.connect();
        QVERIFY(session);

        LineDraw draw(Seed);
        for (int d = 0; d < Lines / LinesPerDocument; ++d) {
            FigureCase c;
            c.headerDiscount = draw.discount();
            for (int i = 0; i < LinesPerDocument; ++i)
                c.lines << draw.line();
            const ReferenceFigures expected = referenceFigures(c);
            // The drawn ranges keep well inside Currency: a line is at most 999 x 9.999,99 =
            // 9.989.990,01, and fifty of them stay under 500 million before VAT.
            QVERIFY(!expected.overflows);
            // Returns the bytes by value; the temporary lives until the end of the full
            // expression, long enough for the constData() pointer given to QVERIFY2. Documents are
            // counted from 1 in the message.
            const auto fail = [&](const QString &what, const QVector<Currency> &shown,
                                  const QVector<Currency> &rule) {
                return QStringLiteral("seed %1, document %2: %3 %4 where the rule gives %5\n%6")
                    .arg(Seed)
                    .arg(d + 1)
                    .arg(what, figureList(shown), figureList(rule), describe(c))
                    .toLocal8Bit();
            };

            const ReferenceFigures editor = editorsFigures(c);
            QVERIFY2(
                editor.values == expected.values,
                fail(QStringLiteral("the editor shows the values"), editor.values, expected.values)
                    .constData());
            QVERIFY2(
                editor.totals == expected.totals,
                fail(QStringLiteral("the editor shows the totals"), editor.totals, expected.totals)
                    .constData());

            auto doc = ErpShop::figuresDocument(*session, c);
            QVERIFY(doc);
            const qint32 number = ErpShop::save(*session, *doc);
            QVERIFY2(number > 0, fail(QStringLiteral("not stored"), {}, {}).constData());
            const ChaveDocumento key{2024, QStringLiteral("ORC"), QStringLiteral("A"), number};
            // Stored and printed totals are compared with this list, not with the totals the
            // editor is checked against.
            const QVector<Currency> totals = expected.storedTotals();
            const ShownFigures stored = storedFigures(shop, key);
            QVERIFY2(stored.values == expected.values,
                     fail(QStringLiteral("stored the values"), stored.values, expected.values)
                         .constData());
            QVERIFY2(stored.totals == totals,
                     fail(QStringLiteral("stored the totals"), stored.totals, totals).constData());

            // Prints documents 0, 20, 40 and so on up to 180 by index, ten of the 200.
            if (!printing || d % PrintedEvery != 0)
                continue;
            QCOMPARE(doc->ImprimirDocumentoComercial(2024, QStringLiteral("ORC"),
                                                     QStringLiteral("A"), number, 1,
                                                     QStringLiteral("Factura.rpt")),
                     0);
            const QString text = pdfText(doc->printedFile());
            QString reason;
            // The reader is given the article code expected on each line, A1 fifty times, and its
            // reason becomes the failure message when it returns nothing.
            const std::optional<ShownFigures> printed =
                printedFigures(text, QStringList(LinesPerDocument, QStringLiteral("A1")), &reason);
            QVERIFY2(printed, fail(reason, {}, {}).constData());
            QVERIFY2(printed->values == expected.values,
                     fail(QStringLiteral("printed the values"), printed->values, expected.values)
                         .constData());
            QVERIFY2(
                printed->totals == totals,
                fail(QStringLiteral("printed the totals"), printed->totals, totals).constData());
            QVERIFY2(printed->summary == expected.rates,
                     fail(QStringLiteral("printed another VAT summary:"), {}, {}).constData());
            // Takes the printed figures and the drawn case but not the expected results, so it
            // tests whether the paper agrees with itself. An empty text means that it does.
            const QString fault =
                reconciliationFault(c, printed->values, printed->totals, printed->summary);
            QVERIFY2(fault.isEmpty(), fail(fault, {}, {}).constData());
        }
    }
};

QTEST_MAIN(tst_DocumentFigures)
#include "tst_DocumentFigures.moc"
