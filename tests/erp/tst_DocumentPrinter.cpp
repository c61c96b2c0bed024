// Printing stored documents through report models: what the PDF shows (read back as text), and
// which model names and layouts are refused.

#include "ErpShop.h"
#include "ShownFigures.h"

#include "erp/DocumentPrinter.h"
#include "erp/ErpFolder.h"
#include "platform/ui/Printers.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

// Stores invoices and quotes through an ERP session, prints them through a report model and reads
// the resulting PDF back as text to compare it with expected strings and figures. init() builds a
// shop, a session and one stored invoice per test function, so the data rows of a function work on
// the same invoice, and cases that need other content store a quote of their own in that shop. The
// document and session are released before the shop they came from. PDF output is forced by an
// override held for the run, which the printer selection test lifts and puts back. Refusals are
// recognised by a result other than 0, a message and an empty printed file name.
class tst_DocumentPrinter : public QObject
{
    Q_OBJECT

private:
    // Declared before the session and the document made from it: members are destroyed in reverse
    // order, so even without cleanupTestCase() the shop goes last.
    std::unique_ptr<ErpShop> m_shop;
    std::unique_ptr<SessaoApi> m_session;
    // While this object exists, printing goes to PDF files whatever printers the machine has. It
    // is null during printsOnTheProgramsCurrentPrinter(), where the choice itself is under test.
    std::unique_ptr<PdfOutputOverride> m_pdf;
    std::shared_ptr<DocumentoComercial> m_doc;
    // Name of the test function the present shop was built for. init() compares it with the
    // running function to tell a further data row from a new test.
    QByteArray m_function;

    // Asks for three copies of invoice FAC A/number of 2024 and hands back the call's own result,
    // 0 for success. The default number 1 relies on init() having checked that its invoice was
    // stored under that number.
    int print(const QString &model, qint32 number = 1)
    {
        return m_doc->ImprimirDocumentoComercial(2024, QStringLiteral("FAC"), QStringLiteral("A"),
                                                 number, 3, model);
    }

    // Stores the document (a quote) and prints one copy: the PDF written, or empty when either
    // failed.
    QString storedAndPrinted(DocumentoComercial &doc)
    {
        // save() gives the number the document was stored under; zero or less counts as a failure
        // here. The year, type and series below are fixed, so a document passed in must be a 2024
        // quote in series A, or the print would look for another key.
        const qint32 number = ErpShop::save(*m_session, doc);
        // The order of the two conditions matters: when storing failed, the || stops before a
        // print is attempted with a number that names no document.
        if (number <= 0 ||
            doc.ImprimirDocumentoComercial(2024, QStringLiteral("ORC"), QStringLiteral("A"), number,
                                           1, QStringLiteral("Factura.rpt")) != 0)
            return QString();
        return doc.printedFile();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Skipping in initTestCase() skips the test functions too, so a machine without the tool
        // reports a skip instead of a failure for each PDF that cannot be read back.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        m_pdf = std::make_unique<PdfOutputOverride>();
    }

    // A fresh shop with one stored invoice for each test; the rows of a table of cases share it.
    void init()
    {
        // Qt Test calls init() before each data row, not just once per function. The test on m_doc
        // makes the next row build the shop again when an earlier attempt stopped before the
        // document was made.
        if (m_function == QTest::currentTestFunction() && m_doc)
            return;
        m_function = QTest::currentTestFunction();
        // The old document and session must go first: the assignment to m_shop below destroys the
        // shop they were made from.
        m_doc.reset();
        m_session.reset();
        m_shop = std::make_unique<ErpShop>();
        m_session = m_shop->connect();
        // QVERIFY returns from init() when it fails, so the session is not dereferenced while
        // null, and Qt Test then leaves out the test function for that row.
        QVERIFY(m_session);
        // The printed amounts expected further down follow from these lines: 2 x 10 and 1 x 25.50
        // give 45.50 of goods, the 10 % on the second line takes off 2.55, and 42.95 remains as
        // the VAT base. Changing a quantity, price or discount means changing those strings too.
        m_doc = ErpShop::newDocument(
            *m_session, QStringLiteral("FAC"), QStringLiteral("C1"),
            {{QStringLiteral("A1"), 2, 10}, {QStringLiteral("B2"), 1, money("25.5"), 10}});
        QVERIFY(m_doc);
        // Set before the save so that it is stored with the header; the printed page is expected
        // to show it.
        m_doc->Cab.Matricula = QStringLiteral("12-AB-34");
        // The first invoice of a new shop must get number 1. print(), the annulment key and the
        // expected file names are written with that number.
        QCOMPARE(ErpShop::save(*m_session, *m_doc), 1);
    }
    void cleanupTestCase()
    {
        m_doc.reset();
        m_session.reset();
        m_shop.reset();
        m_pdf.reset();
    }

    void printedPdfShowsTheDocumentItsLinesAndTotals()
    {
        QCOMPARE(print(QStringLiteral("Factura.rpt")), 0);
        const QString file = m_doc->printedFile();
        // For a file, absolutePath() is the folder that holds it. The documents folder is passed
        // through QFileInfo as well, so that two absolute paths are compared.
        QCOMPARE(QFileInfo(file).absolutePath(),
                 QFileInfo(ErpFolder::documentsFolder(m_shop->erpFolder())).absoluteFilePath());
        QVERIFY(QFileInfo(file).size() > 0);
        const QString text = pdfText(file);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        // 20.00 and 22.95 (25.50 less 10 %) at 23 %: VAT 9.88, total 52.83.
        for (const QString &expected : {QStringLiteral("Loja de Peças Auto"),
                                        QStringLiteral("Factura"),
                                        QStringLiteral("FAC A/1"),
                                        QStringLiteral("Data: 15-03-2024"),
                                        QStringLiteral("Cliente: C1"),
                                        QStringLiteral("Oficina Silva"),
                                        QStringLiteral("Rua Direita 1"),
                                        QStringLiteral("4000-001 PORTO"),
                                        QStringLiteral("NIF: 501234567"),
                                        QStringLiteral("Matrícula: 12-AB-34"),
                                        QStringLiteral("Filtro de óleo"),
                                        QStringLiteral("Pastilhas de travão"),
                                        QStringLiteral("20,00"),
                                        QStringLiteral("22,95"),
                                        QStringLiteral("Mercadoria"),
                                        QStringLiteral("45,50"),
                                        QStringLiteral("2,55"),
                                        QStringLiteral("9,88"),
                                        QStringLiteral("52,83"),
                                        QStringLiteral("Página 1")})
            QVERIFY2(text.contains(expected),
                     qPrintable(expected + QStringLiteral(" not in:\n") + text));
        // The VAT summary gives the rate with its base.
        QVERIFY(QRegularExpression(QStringLiteral("23 %\\s+42,95\\s+9,88")).match(text).hasMatch());
        // The counterpart of annulledDocumentPrintsMarkedAsSuch(): without this check a mark
        // printed on every document would pass both tests.
        QVERIFY(!text.contains(QStringLiteral("ANULADO")));
    }

    // The printed line values, VAT summary and totals are the rule's exact reference's, case by
    // case, and every one reconciles with the others on the page.
    void printsTheFiguresOfEveryCase_data()
    {
        // Cases whose figures overflow are left out because each remaining row has to be stored
        // and printed: an empty file name fails the test.
        DocumentFigureCases::addRows([](const FigureCase &c) { return !c.overflows(); });
    }
    void printsTheFiguresOfEveryCase()
    {
        QFETCH(FigureCase, figures);
        // The expected figures are worked out from the case alone, not from the stored document,
        // so an error made while storing shows up as a difference instead of appearing on both
        // sides.
        const ReferenceFigures expected = referenceFigures(figures);
        auto doc = ErpShop::figuresDocument(*m_session, figures);
        QVERIFY(doc);
        const QString file = storedAndPrinted(*doc);
        QVERIFY(!file.isEmpty());
        const QString text = pdfText(file);
        QString reason;
        // The reader is told which article code to expect for each line, here A1 as many times as
        // the case has lines. It returns no value when the page cannot be read as figures, and the
        // reason then goes into the failure message with the page's text.
        const std::optional<ShownFigures> printed =
            printedFigures(text, QStringList(figures.lines.size(), QStringLiteral("A1")), &reason);
        QVERIFY2(printed, qPrintable(reason + QStringLiteral(" in:\n") + text));
        QCOMPARE(printed->values, expected.values);
        QCOMPARE(printed->totals, expected.storedTotals());
        QCOMPARE(printed->summary, expected.rates);
        // This takes the printed figures, not the expected ones, and checks that they agree among
        // themselves. An empty string means that nothing disagrees.
        const QString fault =
            reconciliationFault(figures, printed->values, printed->totals, printed->summary);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(" in:\n") + text));
    }

    void annulledDocumentPrintsMarkedAsSuch()
    {
        ChaveDocumento key{2024, QStringLiteral("FAC"), QStringLiteral("A"), 1};
        QVariant out;
        // The annulment goes through the session by key and m_doc is not reloaded afterwards, so
        // the mark below shows that printing notices a change made after this object was saved.
        QCOMPARE(m_session->AnulaDocumento(1, key, out), 0);
        QCOMPARE(print(QStringLiteral("Documento.rpt")), 0);
        const QString text = pdfText(m_doc->printedFile());
        QVERIFY(text.contains(QStringLiteral("ANULADO")));
        QVERIFY(text.contains(QStringLiteral("Factura"))); // the type's description as the title
    }

    // A PDF holds each copy asked for as a printer prints it: the whole document again, from a
    // page of its own numbered 1, in the one file named after the document; every page says
    // which copy it belongs to, and a long document goes on to further pages, its lines all
    // there and its totals on its last page.
    void aPdfHoldsEveryCopyEachNamed_data()
    {
        QTest::addColumn<int>("lines"); // 0: the shop's two-line invoice
        QTest::addColumn<QStringList>("names");
        // Copy names in printing order. A row takes the first n with mid(0, n), so the size of its
        // list is also the number of copies to ask for; from the fourth on, the name carries the
        // copy's number.
        const QStringList five{QStringLiteral("Original"), QStringLiteral("Duplicado"),
                               QStringLiteral("Triplicado"), QStringLiteral("Via 4"),
                               QStringLiteral("Via 5")};
        QTest::newRow("one copy") << 0 << five.mid(0, 1);
        QTest::newRow("three copies") << 0 << five.mid(0, 3);
        QTest::newRow("five copies") << 0 << five;
        // Seventy lines are meant to overflow one page; the check on copy.size() below fails if
        // they ever fit, since the continuation rules would then go untested.
        QTest::newRow("a long document in two copies") << 70 << five.mid(0, 2);
    }
    void aPdfHoldsEveryCopyEachNamed()
    {
        QFETCH(int, lines);
        QFETCH(QStringList, names);
        ChaveDocumento key{2024, QStringLiteral("FAC"), QStringLiteral("A"), 1};
        // Starts as the shared invoice. The long row points this local variable at a quote of its
        // own and leaves m_doc alone, so the order of the rows does not matter.
        std::shared_ptr<DocumentoComercial> doc = m_doc;
        if (lines > 0) {
            doc = ErpShop::newDocument(*m_session, QStringLiteral("ORC"), QStringLiteral("C1"),
                                       QVector<TestLine>(lines, {QStringLiteral("A1"), 1, 10}));
            QVERIFY(doc);
            key = {2024, QStringLiteral("ORC"), QStringLiteral("A"),
                   ErpShop::save(*m_session, *doc)};
            QVERIFY(key.Numero > 0);
        }
        QCOMPARE(doc->ImprimirDocumentoComercial(key.Ano, key.TipoDocumento, key.Serie, key.Numero,
                                                 qint16(names.size()),
                                                 QStringLiteral("Factura.rpt")),
                 0);
        // The name is made of type, series, number and year, as in FAC_A_1_2024.pdf, and does not
        // depend on how many copies were asked for.
        QCOMPARE(QFileInfo(doc->printedFile()).fileName(),
                 QStringLiteral("%1_A_%2_2024.pdf").arg(key.TipoDocumento).arg(key.Numero));
        // pdftotext ends each page with a form feed; a copy starts at a page numbered 1.
        QStringList pages = pdfText(doc->printedFile()).split(u'\f');
        // Because the last page ends with a form feed too, split() leaves an empty piece after it.
        // Taking that piece off keeps it from being counted as a page; anything but blanks in it
        // is a failure.
        QCOMPARE(pages.takeLast().trimmed(), QString());
        QVector<QStringList> copies;
        for (const QString &page : std::as_const(pages)) {
            // The line break in the pattern keeps page 10 or 12 from being taken for page 1. Two
            // copies of two pages read 1, 2, 1, 2 and become two lists of two. The isEmpty() test
            // makes sure back() has a list to append to even if the first page lacks its number.
            if (page.contains(QStringLiteral("Página 1\n")) || copies.isEmpty())
                copies.append(QStringList());
            copies.back() << page;
        }
        QCOMPARE(copies.size(), names.size());
        // Matches a document line by its article code at the start of a text line; without the
        // multiline option ^ would match just at the start of the page. The blank required after
        // A1 rules out longer codes.
        const QRegularExpression line(QStringLiteral("^\\s*A1\\s"),
                                      QRegularExpression::MultilineOption);
        for (int c = 0; c < copies.size(); ++c) {
            const QStringList &copy = copies[c];
            QVERIFY(copy.size() > (lines > 0 ? 1 : 0));
            qsizetype printedLines = 0;
            for (int p = 0; p < copy.size(); ++p) {
                const QString &page = copy[p];
                const auto where = [&](const QString &what) {
                    return qPrintable(QStringLiteral("%1 on page %2 of the copy \"%3\":\n%4")
                                          .arg(what)
                                          .arg(p + 1)
                                          .arg(names[c], page));
                };
                // A page must carry its own copy's name exactly once and none of the others, so a
                // page that listed all the names would fail.
                for (const QString &name : std::as_const(names))
                    QVERIFY2(page.count(name) == (name == names[c] ? 1 : 0), where(name));
                QVERIFY2(page.contains(QStringLiteral("Página %1\n").arg(p + 1)), where("number"));
                QVERIFY2(
                    page.contains(QStringLiteral("%1 A/%2").arg(key.TipoDocumento).arg(key.Numero)),
                    where("key"));
                // The first page of a copy must not have the continuation mark and later pages
                // must, which the comparison with p > 0 checks in both directions.
                QVERIFY2(page.contains(QStringLiteral("(continuação)")) == (p > 0),
                         where("continuation"));
                const bool last = p == copy.size() - 1;
                // The digit after the word separates the amount from a bare heading. Comparing
                // with last also catches a total printed too early, on a page that the lines still
                // run past.
                QVERIFY2(page.contains(QRegularExpression(QStringLiteral("Total\\s+\\d"))) == last,
                         where("total"));
                printedLines += page.count(line);
            }
            // Counting over the whole copy shows that no line was lost or repeated at a page
            // break: 70 in each copy. For the short invoice, each text must occur exactly once per
            // copy, so two copies run together on the same pages would give 2.
            if (lines > 0) {
                QCOMPARE(printedLines, qsizetype(lines));
            } else {
                for (const QString &expected :
                     {QStringLiteral("Oficina Silva"), QStringLiteral("Filtro de óleo"),
                      QStringLiteral("52,83")})
                    QVERIFY2(copy.join(QString()).count(expected) == 1, qPrintable(expected));
            }
        }
    }

    // Nothing of a line is cut: a code keeps its column's whole room however wide its letters, a
    // description goes on to further lines (inside a word only when the word alone is wider than
    // the column), and a quantity, price or discount prints with the decimals it has.
    void aLineIsPrintedWhole_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<Currency>("quantity");
        QTest::addColumn<Currency>("price");
        QTest::addColumn<Currency>("discount");
        QTest::addColumn<QStringList>("figures"); // as the line prints them
        const QString eighty = QStringLiteral("Filtro de óleo CASTELO Citroën Berlingo 1.6 HDi "
                                              "75cv desde 2008 com junta anilha");
        // With a quantity of 1 the price and the line value are both 9,95, so one entry covers the
        // two.
        QTest::newRow("a 15-character code and an 80-character description")
            << "VLT0386044MWQ15" << eighty << money("1") << money("9.95") << Currency()
            << QStringList{"9,95"};
        // A price of 1.5 is expected as 1,50: figures are filled up to two decimals, while the
        // last row shows that further decimals are kept.
        QTest::newRow("a code of the widest letters")
            << "WWWWWWWWWWWWWWW"
            << "Junta" << money("2") << money("1.5") << Currency() << QStringList{"1,50", "3,00"};
        // Eighty letters with no blank leave no place to break between words, so this row forces
        // the break inside a word.
        QTest::newRow("a description without a blank")
            << "MM12" << QString(80, u'M') << money("1") << money("1") << Currency()
            << QStringList{"1,00"};
        // 1.375 x 6.6955 is 9.20631..., 9.2063; less 33.3333 % 6.13755..., 6.1375, 6.14.
        QTest::newRow("figures with the decimals they have")
            << "VLT0386044" << eighty << money("1.375") << money("6.6955") << money("33.3333")
            << QStringList{"1,375", "6,6955", "33,3333", "6,14"};
    }
    void aLineIsPrintedWhole()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(Currency, quantity);
        QFETCH(Currency, price);
        QFETCH(Currency, discount);
        QFETCH(QStringList, figures);
        // The rows share one shop, so each brings an article code of its own. The description is
        // given to the article alone; the document line has to fetch it from there.
        m_shop->db().Executa(
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, IVA, UnBase, PVPSIVA, ArtouDes) "
                           "VALUES (?, ?, 1, 'UN', ?, 1)"),
            {code, description, QVariant::fromValue(price)});
        auto doc = ErpShop::newDocument(*m_session, QStringLiteral("ORC"), QStringLiteral("C1"),
                                        {{code, quantity, price, discount}});
        QVERIFY(doc);
        // Checked before printing, so that a description shortened on its way into the document is
        // not mistaken for one cut on the page.
        QCOMPARE(doc->Linhas(1).Descricao.toString(), description);
        const QString file = storedAndPrinted(*doc);
        QVERIFY(!file.isEmpty());
        const QString text = pdfText(file);
        QVERIFY2(!text.contains(u'…'), qPrintable(text));
        // The blank after the code requires it to stand clear of the next column. The rest of the
        // text line is captured with it, so the figures are looked for in this row and cannot be
        // found by chance among the totals.
        const QRegularExpression row(
            QStringLiteral("^\\s*%1\\s.*$").arg(QRegularExpression::escape(code)),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = row.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(code + QStringLiteral(" not whole in:\n") + text));
        for (const QString &f : std::as_const(figures))
            QVERIFY2(m.captured(0).contains(f),
                     qPrintable(f + QStringLiteral(" not in ") + m.captured(0)));
        // The description's lines come one after the other in the order they were drawn.
        QString drawn = pdfText(file, PdfText::AsDrawn);
        QString whole = description;
        // Wrapping puts line breaks where the description had blanks, or inside a long word. With
        // all white space removed from both texts, what is compared is the letters and their
        // order, wherever the breaks fell.
        drawn.remove(QRegularExpression(QStringLiteral("\\s")));
        whole.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(drawn.contains(whole),
                 qPrintable(description + QStringLiteral(" not whole in:\n") + text));
    }

    // Printing follows the program's current printer, which the print window's printer set-up
    // changes; PDF files are the output when no printer is installed or PDF output is forced.
    void printsOnTheProgramsCurrentPrinter_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("systemDefault");
        QTest::addColumn<QString>("chosen"); // in the set-up; empty: none chosen
        QTest::addColumn<bool>("pdfForced");
        QTest::addColumn<QString>("printer"); // empty: a PDF file
        const QStringList two{QStringLiteral("Armazem"), QStringLiteral("Balcao")};
        QTest::newRow("the machine's default") << two << "Armazem"
                                               << "" << false << "Armazem";
        QTest::newRow("the one chosen in the set-up") << two << "Armazem"
                                                      << "Balcao" << false << "Balcao";
        QTest::newRow("no printer installed") << QStringList() << ""
                                              << "" << false << "";
        // A printer is both the default and chosen here, yet the expected name is empty: forced
        // PDF output wins over either.
        QTest::newRow("PDF output forced") << two << "Armazem"
                                           << "Balcao" << true << "";
    }
    void printsOnTheProgramsCurrentPrinter()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, systemDefault);
        QFETCH(QString, chosen);
        QFETCH(bool, pdfForced);
        QFETCH(QString, printer);
        const InstalledPrintersOverride printers(installed, systemDefault);
        if (!chosen.isEmpty())
            QVERIFY(Printers::setCurrentPrinter(chosen));
        // The rest of the test case prints to PDF files whatever the machine has; here the
        // output is decided as in the desk.
        m_pdf.reset();
        // A failing check returns from the function early; the guard still restores the override
        // for later tests. It is declared before forced, so forced is destroyed first and the two
        // overrides do not overlap.
        const auto restore = qScopeGuard([this] { m_pdf = std::make_unique<PdfOutputOverride>(); });
        // Declared outside the if so that the forced output lasts until the end of the function
        // and covers the print below.
        std::unique_ptr<PdfOutputOverride> forced;
        if (pdfForced)
            forced = std::make_unique<PdfOutputOverride>();
        QCOMPARE(DocumentPrinter::currentPrinter(), printer);
        // Only the PDF output is tried here: the printers above exist in name only.
        if (printer.isEmpty()) {
            QCOMPARE(print(QStringLiteral("Factura.rpt")), 0);
            QCOMPARE(QFileInfo(m_doc->printedFile()).fileName(),
                     QStringLiteral("FAC_A_1_2024.pdf"));
            QVERIFY(QFileInfo(m_doc->printedFile()).size() > 0);
        }
    }

    void modelNameMustBeABareFileInTheReportsFolder_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as stored") << "Factura.rpt" << true;
        QTest::newRow("another letter case") << "factura.RPT" << true;
        QTest::newRow("parent folder") << "../Factura.rpt" << false;
        QTest::newRow("dots") << ".." << false;
        // This name has no folder part, but two dots in a row are refused wherever they stand in
        // it.
        QTest::newRow("dots inside") << "a..rpt" << false;
        QTest::newRow("subfolder") << "relatorios/Factura.rpt" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("backslash") << "..\\Factura.rpt" << false;
        QTest::newRow("hidden file") << ".Factura.rpt" << false;
        QTest::newRow("missing") << "Nada.rpt" << false;
        QTest::newRow("empty") << "" << false;
    }
    void modelNameMustBeABareFileInTheReportsFolder()
    {
        QFETCH(QString, model);
        QFETCH(bool, accepted);
        // A file beside the reports folder that an escaping name would reach.
        QFile outside(QDir(m_shop->erpFolder()).filePath(QStringLiteral("Factura.rpt")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        // A valid layout is written, so a name that did reach this file would print and break the
        // row's expectation; the refusal has to come from the name, not from bad content.
        outside.write(ErpFolder::defaultLayout(QStringLiteral("Fora")).toUtf8());
        outside.close();
        // Rows share the shop, and PDFs left by an earlier accepted row would upset the file count
        // at the end.
        QDir documents(ErpFolder::documentsFolder(m_shop->erpFolder()));
        for (const QString &f : documents.entryList(QDir::Files))
            documents.remove(f);
        QCOMPARE(print(model) == 0, accepted);
        // The accepted rows run first on the same document object, so for the later ones this also
        // checks that a refusal clears the file name left by the last successful print.
        QCOMPARE(m_doc->printedFile().isEmpty(), !accepted);
        QCOMPARE(m_doc->UltimaMensagem().isEmpty(), accepted);
        QCOMPARE(documents.entryList(QDir::Files).size(), accepted ? 1 : 0);
    }

    void refusesBrokenLayoutsUnknownDocumentsAndNoCopies_data()
    {
        QTest::addColumn<QString>("layout"); // written as Mau.rpt; empty: use Factura.rpt
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("message");
        // In a column entry the second part is the field and the third the width: Custo is refused
        // as a field here, and x as a width further down.
        QTest::newRow("unknown field") << "[Linhas]\n1=Preço|Custo|20|D\n"
                                       << 1 << 1 << "campo desconhecido";
        QTest::newRow("unknown section") << "[Cabecalho]\n" << 1 << 1 << "secção";
        QTest::newRow("no columns") << "[Pagina]\nTitulo=X\n" << 1 << 1 << "colunas";
        QTest::newRow("bad width") << "[Linhas]\n1=A|Artigo|x|E\n" << 1 << 1 << "largura";
        QTest::newRow("a font below the smallest legible size")
            << "[Pagina]\nTamanho=6\n[Linhas]\n1=A|Artigo|20|E\n"
            << 1 << 1 << "Tamanho";
        // Six columns of width 20 make 120 beside a margin of 50. The refusal concerns their sum
        // with the margin, not any single entry.
        QTest::newRow("columns the page cannot hold")
            << "[Pagina]\nMargem=50\n[Linhas]\n1=D|Descricao|20|E\n2=D|Descricao|20|E\n"
               "3=D|Descricao|20|E\n4=D|Descricao|20|E\n5=D|Descricao|20|E\n"
               "6=D|Descricao|20|E\n"
            << 1 << 1 << "não cabem";
        QTest::newRow("unknown document") << "" << 9 << 1 << "não existe";
        QTest::newRow("no copies") << "" << 1 << 0 << "vias";
    }
    void refusesBrokenLayoutsUnknownDocumentsAndNoCopies()
    {
        QFETCH(QString, layout);
        QFETCH(int, number);
        QFETCH(int, copies);
        QFETCH(QString, message);
        QString model = QStringLiteral("Factura.rpt");
        if (!layout.isEmpty()) {
            model = QStringLiteral("Mau.rpt");
            // The file object lives in this block, so it is closed and its content flushed before
            // the print call reads the layout. Opening for writing also empties what the previous
            // row left in Mau.rpt.
            QFile f(QDir(ErpFolder::reportsFolder(m_shop->erpFolder())).filePath(model));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(layout.toUtf8());
        }
        QCOMPARE(m_doc->ImprimirDocumentoComercial(2024, QStringLiteral("FAC"), QStringLiteral("A"),
                                                   number, qint16(copies), model),
                 1);
        // Matching a fragment of the message ties the refusal to the row's own cause; the result 1
        // is the same for all of them.
        QVERIFY2(m_doc->UltimaMensagem().contains(message), qPrintable(m_doc->UltimaMensagem()));
        QVERIFY(m_doc->printedFile().isEmpty());
    }
};

QTEST_MAIN(tst_DocumentPrinter)
#include "tst_DocumentPrinter.moc"
