// The kit's small services: twips, the free fonts that stand in for those the windows' designs
// name, colours written as one number, the clipboard, and the printers with their set-up dialog.

#include "platform/ui/Clipboard.h"
#include "platform/ui/Colours.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Printers.h"
#include "platform/ui/Twips.h"
#include "tests/support/DialogScript.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

// Checks each small service through its static functions, mostly by comparing a result with a
// value worked out by hand. The conversions and fonts are tested from tables of inputs. The
// printer tests first put an InstalledPrintersOverride in place, so that the names, the default
// and the absence of printers are the test's own and not the machine's. The set-up dialog is
// answered by a DialogScript, which must be registered before the dialog is opened.
class tst_KitServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twipsAreFifteenToAPixel_data();
    void twipsAreFifteenToAPixel();
    void systemFontsHaveTheirStandIns_data();
    void systemFontsHaveTheirStandIns();
    void coloursAsOneNumberHaveRedInTheLowByte();
    void clipboardHoldsTheText();
    void currentPrinterIsTheDefaultUnlessChanged();
    void withoutPrintersTheOutputIsPdf();
    void printerSetUpAnsweredByTheOperator_data();
    void printerSetUpAnsweredByTheOperator();
};

void tst_KitServices::twipsAreFifteenToAPixel_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    // 1440 / 15 is 96. The two rows near a half fix the rounding: 22.5 / 15 is 1.5 and gives 2,
    // while 22 / 15 is about 1.47 and gives 1.
    QTest::newRow("inch") << 1440.0 << 96;
    QTest::newRow("design width") << 7635.0 << 509;
    QTest::newRow("half rounds away") << 22.5 << 2;
    QTest::newRow("below half") << 22.0 << 1;
    QTest::newRow("zero") << 0.0 << 0;
}

void tst_KitServices::twipsAreFifteenToAPixel()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(Twips::toPixels(twips), pixels);
    QCOMPARE(Twips::fromPixels(96), 1440);
    // The four numbers are left, top, width and height, each divided by 15, and QRect takes them
    // in the same order.
    QCOMPARE(Twips::toPixels(120, 720, 9135, 2955), QRect(8, 48, 609, 197));
}

void tst_KitServices::systemFontsHaveTheirStandIns_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("family");
    QTest::newRow("Verdana") << "Verdana"
                             << "DejaVu Sans";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "DejaVu Sans";
    QTest::newRow("Source Sans Pro") << "Source Sans Pro"
                                     << "DejaVu Sans";
    QTest::newRow("Arial") << "Arial"
                           << "DejaVu Sans";
    QTest::newRow("Courier New") << "Courier New"
                                 << "DejaVu Sans Mono";
    QTest::newRow("any other as named") << "Noto Serif"
                                        << "Noto Serif";
}

void tst_KitServices::systemFontsHaveTheirStandIns()
{
    QFETCH(QString, system);
    QFETCH(QString, family);
    const QFont font = Fonts::font(system, 8.25, true);
    // QFont::family gives the family that was asked for, not the one found on the machine, so this
    // holds even where the font is not installed.
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSizeF(), 8.25);
    QVERIFY(font.bold());
}

void tst_KitServices::coloursAsOneNumberHaveRedInTheLowByte()
{
    // 15916757 is 0xF2DED5: the low byte D5 is red 213, DE is green 222 and F2 is blue 242. Read
    // the other way round, red and blue would change places.
    QCOMPARE(Colours::fromBgr(15916757), QColor(213, 222, 242));
    QCOMPARE(Colours::toBgr(Colours::groupHeaderBack()), 15916757u);
    // Written in hexadecimal, blue comes first: FA is 250, DA is green 218 and C4 is red 196.
    QCOMPARE(Colours::fromBgr(0x00FADAC4), Colours::windowBack());
}

void tst_KitServices::clipboardHoldsTheText()
{
    Clipboard::setText(QStringLiteral("ABC-123"));
    QCOMPARE(Clipboard::text(), QStringLiteral("ABC-123"));
}

void tst_KitServices::currentPrinterIsTheDefaultUnlessChanged()
{
    // The default is the second name in the list, so taking simply the first printer would fail
    // the next check.
    InstalledPrintersOverride printers({QStringLiteral("Balcao"), QStringLiteral("Armazem")},
                                       QStringLiteral("Armazem"));
    QCOMPARE(Printers::currentPrinterName(), QStringLiteral("Armazem"));
    QVERIFY(!Printers::printsToPdf());
    // A name that is not among the installed printers is refused with false; the listed one after
    // it is accepted.
    QVERIFY(!Printers::setCurrentPrinter(QStringLiteral("Escritorio")));
    QVERIFY(Printers::setCurrentPrinter(QStringLiteral("Balcao")));
    QCOMPARE(Printers::currentPrinterName(), QStringLiteral("Balcao"));
    Printers::setUserDefaultPrinter(QStringLiteral("Balcao"));
    // The override records the names passed as the user's default, so the call can be checked by
    // what it recorded.
    QCOMPARE(printers.userDefaultsSet(), QStringList{QStringLiteral("Balcao")});
}

void tst_KitServices::withoutPrintersTheOutputIsPdf()
{
    // With no names and no default, the current printer must be the PDF one.
    InstalledPrintersOverride printers({}, QString());
    QCOMPARE(Printers::currentPrinterName(), Printers::pdfPrinterName());
    QVERIFY(Printers::printsToPdf());
    // Only the printer's settings are examined. Nothing is painted on it, so the path merely has
    // to come back as given.
    const auto printer = Printers::createPrinter(QStringLiteral("/tmp/documento.pdf"));
    QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer->outputFileName(), QStringLiteral("/tmp/documento.pdf"));
}

void tst_KitServices::printerSetUpAnsweredByTheOperator_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void tst_KitServices::printerSetUpAnsweredByTheOperator()
{
    QFETCH(bool, accept);
    InstalledPrintersOverride printers({}, QString());
    DialogScript dialogs;
    // The expectation is set before showPrinterSetup, which returns only the operator's answer.
    // That answer must be true for accept and false for reject.
    dialogs.expect<QPrintDialog>([&](QPrintDialog &dialog) {
        QVERIFY(dialog.isVisible());
        accept ? dialog.accept() : dialog.reject();
    });
    QCOMPARE(Printers::showPrinterSetup(nullptr), accept);
}

QTEST_MAIN(tst_KitServices)
#include "tst_KitServices.moc"
