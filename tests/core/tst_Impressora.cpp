// The print set-up of ERP documents on the engine of the run: the report models offered for a
// document type, what the print window returns by how it was closed, the copies box, the printer
// set-up (cancelling it shows the error box), and the program's current printer.

#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "TestDatabase.h"

#include "core/Impressao.h"
#include "core/Impressora.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Printers.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "tests/support/Controls.h"

#include <QLabel>
#include <QPrintDialog>
#include "erp/ErpSchema.h"

#include <QtTest>

namespace {

// The ERP's document-type table, as the shop has it.
TableDef documentTypes()
{
    for (const TableDef &t : ErpSchema::tables())
        if (t.name == QLatin1String("TPDOC"))
            return t;
    // Reached when the schema has no such table; a definition with just the name keeps the
    // function returning a value on every path.
    return TableDef(QStringLiteral("TPDOC"));
}

// Receives what EscolheImpressora writes back through its second and third arguments.
struct Choice
{
    QString model;
    // Starts at a number that no case expects, so a result of 0 proves that the routine wrote it
    // and did not just leave it alone.
    qint16 copies = -1;
};

// Reads the list in its own order and keeps repeated entries, which the duplicate-model case
// depends on.
QStringList entries(const ComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// Each test starts with two pretend printers and a fresh database holding one document type, FAC.
// The tests script what the operator does before making the call that opens the window, because
// that call returns only after the window has closed. They then compare what came back through the
// arguments.
class tst_Impressora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Balcao is the default of the two, so the window's printer label and the current printer
        // start from a known name on whatever machine runs the test.
        m_printers = std::make_unique<InstalledPrintersOverride>(
            QStringList{QStringLiteral("Balcao"), QStringLiteral("Armazem")},
            QStringLiteral("Balcao"));
        m_shop = std::make_unique<TestDatabase>();
        m_shop->db().criaTabela(documentTypes());
        // The gap in the second column is deliberate: the window lists A.RPT and B.RPT, so entry 1
        // is B.RPT although it sits in the third column.
        addType(QStringLiteral("FAC"),
                {QStringLiteral("A.RPT"), QVariant(), QStringLiteral("B.RPT")});
    }
    void cleanup()
    {
        m_shop.reset();
        m_printers.reset();
    }

    void modelsOfferedAreTheTypesReportFiles_data();
    void modelsOfferedAreTheTypesReportFiles();
    void howTheWindowClosesDecidesWhatComesBack_data();
    void howTheWindowClosesDecidesWhatComesBack();
    void printerSetUp_data();
    void printerSetUp();
    void currentPrinterAndChangingIt();
    void unreadableDocumentTypesGiveNoModel();

private:
    void addType(const QString &code, QVariantList models)
    {
        // Brings the list to exactly four values, padding with invalid variants, because the
        // statement has five placeholders: the code and four models. Without it a short list such
        // as the one for FAC would leave placeholders unfilled.
        models.resize(4);
        m_shop->db().Executa(
            QStringLiteral("INSERT INTO TPDOC (CODIGO, EMISSAO1, EMISSAO2, EMISSAO3, "
                           "EMISSAO4) VALUES (?, ?, ?, ?, ?)"),
            QVariantList{code} + models);
    }

    // Opens the print window for a type and returns what came back. The script is set up first;
    // operatorDoes then runs while the window is open, inside EscolheImpressora, and has to close
    // it for the call to return.
    Choice choose(const QString &type, const std::function<void(Impressao &)> &operatorDoes)
    {
        DialogScript dialogs;
        dialogs.expect<Impressao>(operatorDoes);
        Impressora impressora;
        impressora.bd = &m_shop->db();
        Choice choice;
        impressora.EscolheImpressora(type, choice.model, choice.copies);
        return choice;
    }

    std::unique_ptr<InstalledPrintersOverride> m_printers;
    std::unique_ptr<TestDatabase> m_shop;
};

void tst_Impressora::modelsOfferedAreTheTypesReportFiles_data()
{
    QTest::addColumn<QVariantList>("columns");
    QTest::addColumn<QStringList>("offered");

    // Together with A.RPT and Ult.Rpt in the next rows, this shows that the extension is
    // recognised in any mix of cases and the name is offered as stored.
    QTest::newRow("lower-case extension, as stored")
        << QVariantList{QStringLiteral("fac.rpt")} << QStringList{"fac.rpt"};
    // The empty second column is skipped without leaving a blank entry, and the repeated B.RPT is
    // not merged: four columns give three entries.
    QTest::newRow("the same model in two columns is offered twice")
        << QVariantList{QStringLiteral("A.RPT"), QVariant(), QStringLiteral("B.RPT"),
                        QStringLiteral("B.RPT")}
        << QStringList{"A.RPT", "B.RPT", "B.RPT"};
    QTest::newRow("a model only in the fourth column")
        << QVariantList{QVariant(), QVariant(), QVariant(), QStringLiteral("Ult.Rpt")}
        << QStringList{"Ult.Rpt"};
    // A text without the extension and an empty text are dropped, while a name with a folder in
    // front is kept whole.
    QTest::newRow("texts that name no report file are not models")
        << QVariantList{QStringLiteral("modelo"), QString(""), QStringLiteral("rel\\Guia.rpt")}
        << QStringList{"rel\\Guia.rpt"};
    QTest::newRow("no model at all") << QVariantList{} << QStringList{};
}

// Adds a second type, T1, beside FAC, so the offered list also proves that models are taken from
// the row asked for and not from the whole table.
void tst_Impressora::modelsOfferedAreTheTypesReportFiles()
{
    QFETCH(QVariantList, columns);
    QFETCH(QStringList, offered);
    addType(QStringLiteral("T1"), columns);
    // Filled while the window is open and compared after the call, when the window's controls can
    // no longer be asked.
    QStringList shown;
    const Choice choice = choose(QStringLiteral("T1"), [&](Impressao &janela) {
        QCOMPARE(janela.windowTitle(), QStringLiteral("Modelos de Impressão"));
        auto *models = Controls::find<ComboBox>(&janela, QStringLiteral("cbDocs"));
        QVERIFY(!models->isEditable());
        shown = entries(models);
        // The first model is chosen from the start; with nothing to offer, no entry is chosen.
        QCOMPARE(models->listIndex(), offered.isEmpty() ? -1 : 0);
        // The copies box opens at 3. Nobody changes it in this test, which is why 3 copies come
        // back at the end.
        QCOMPARE(Controls::find<kvr_input>(&janela, QStringLiteral("Text"))->text(),
                 QStringLiteral("3"));
        QCOMPARE(Controls::find<QLabel>(&janela, QStringLiteral("Label(2)"))->text(),
                 QStringLiteral("Balcao"));
        Controls::click(Controls::find(&janela, QStringLiteral("btImprimir")));
    });
    QCOMPARE(shown, offered);
    // On an empty list value(0) gives an empty string, so the row without models expects an empty
    // name.
    QCOMPARE(choice.model, offered.value(0));
    QCOMPARE(choice.copies, qint16(3));
}

void tst_Impressora::howTheWindowClosesDecidesWhatComesBack_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("model");     // the entry chosen
    QTest::addColumn<QString>("typed"); // into the copies box, after emptying it; "\b" Backspace
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("modelBack");
    QTest::addColumn<int>("copiesBack");

    QTest::newRow("Imprimir with the second model") << "FAC" << 1 << "3"
                                                    << "btImprimir"
                                                    << "B.RPT" << 3;
    // Leaving by Sair drops the choice and the typed 5, and writes an empty model and zero copies
    // over the caller's values.
    QTest::newRow("Sair whatever was chosen") << "FAC" << 1 << "5"
                                              << "btSair"
                                              << "" << 0;
    QTest::newRow("the close box is Sair") << "FAC" << 0 << "5"
                                           << "close"
                                           << "" << 0;
    QTest::newRow("no copies") << "FAC" << 0 << "0"
                               << "btImprimir"
                               << "A.RPT" << 0;
    // The letter and the point are dropped, leaving 1234, and Backspace then removes the 4, so 123
    // copies come back.
    QTest::newRow("letters and points are ignored, Backspace works") << "FAC" << 0 << "1a2.34\b"
                                                                     << "btImprimir"
                                                                     << "A.RPT" << 123;
    QTest::newRow("an empty box is no copies") << "FAC" << 0 << ""
                                               << "btImprimir"
                                               << "A.RPT" << 0;
    // The copies go back as a qint16, so 999999 is held at its top value, 32767, and does not wrap
    // round.
    QTest::newRow("more copies than a whole number holds") << "FAC" << 0 << "999999"
                                                           << "btImprimir"
                                                           << "A.RPT" << 32767;
    QTest::newRow("Enter in the copies box goes to Imprimir") << "FAC" << 0 << "2\r"
                                                              << "focused"
                                                              << "A.RPT" << 2;
    QTest::newRow("a type without a row: no model") << "XYZ" << -1 << "3"
                                                    << "btImprimir"
                                                    << "" << 3;
}

void tst_Impressora::howTheWindowClosesDecidesWhatComesBack()
{
    QFETCH(QString, type);
    QFETCH(int, model);
    QFETCH(QString, typed);
    QFETCH(QString, closing);
    QFETCH(QString, modelBack);
    QFETCH(int, copiesBack);

    const Choice choice = choose(type, [&](Impressao &janela) {
        // A negative entry means the list is not touched, as for the type without a row, which has
        // nothing to choose.
        if (model >= 0)
            Controls::find<ComboBox>(&janela, QStringLiteral("cbDocs"))->setListIndex(model);
        auto *copies = Controls::find<kvr_input>(&janela, QStringLiteral("Text"));
        copies->setFocus();
        // Takes out the 3 the box opens with, so that only the typed characters count.
        copies->setText(QString());
        // Sends real key presses one at a time, so that the box can accept or refuse each of them
        // as it would for an operator.
        for (QChar c : typed) {
            if (c == u'\b')
                Controls::press(Qt::Key_Backspace);
            else if (c == u'\r')
                Controls::press(Qt::Key_Return);
            else
                Controls::type(QString(c));
        }
        if (closing == QLatin1String("close")) {
            janela.close();
        } else if (closing == QLatin1String("focused")) {
            // Enter has just moved the focus and has not printed: the window is still open here,
            // and Space is needed to press the focused button.
            QCOMPARE(QApplication::focusWidget(),
                     Controls::find(&janela, QStringLiteral("btImprimir")));
            Controls::press(Qt::Key_Space);
        } else {
            // For the remaining rows the closing text is itself the name of the button to click.
            Controls::click(Controls::find(&janela, closing));
        }
    });
    QCOMPARE(choice.model, modelBack);
    QCOMPARE(choice.copies, qint16(copiesBack));
}

void tst_Impressora::printerSetUp_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("cancelled: the error box, and the window stays") << false;
    QTest::newRow("confirmed: the current printer is shown") << true;
}

void tst_Impressora::printerSetUp()
{
    QFETCH(bool, confirmed);
    // Replaces the printers from init with none at all, so the window falls back to the PDF
    // printer's name. The new override is built before the assignment destroys the old one, so the
    // two exist together for a moment.
    m_printers = std::make_unique<InstalledPrintersOverride>(QStringList{}, QString());
    // The box is scripted just for the cancelled row; the confirmed row expects none.
    MessageBoxScript boxes;
    if (!confirmed)
        boxes.expect(QStringLiteral("tst_Impressora - Versão %1.%2.%3")
                         .arg(TOVREL_VERSION_MAJOR)
                         .arg(TOVREL_VERSION_MINOR)
                         .arg(TOVREL_VERSION_PATCH),
                     QStringLiteral("Erro 32755\r\n(Cancel was selected.)\r\nNa função "
                                    "btConfigurar_Click do Impressão"),
                     MessageBoxButton::Ok);
    DialogScript dialogs;
    // The two dialogs are scripted in the order they open. The printer dialog appears during the
    // click on btConfigurar, so its answer runs nested inside this one, and the lines after the
    // click see the result.
    dialogs.expect<Impressao>([&](Impressao &janela) {
        auto *printer = Controls::find<QLabel>(&janela, QStringLiteral("Label(2)"));
        QCOMPARE(printer->text(), Printers::pdfPrinterName());
        Controls::click(Controls::find(&janela, QStringLiteral("btConfigurar")));
        QVERIFY(janela.isVisible());
        // With no printer installed the name is the same after cancelling and after confirming.
        QCOMPARE(printer->text(), Printers::pdfPrinterName());
        Controls::click(Controls::find(&janela, QStringLiteral("btImprimir")));
    });
    dialogs.expect<QPrintDialog>(
        [&](QPrintDialog &dialog) { confirmed ? dialog.accept() : dialog.reject(); });
    Impressora impressora;
    impressora.bd = &m_shop->db();
    Choice choice;
    impressora.EscolheImpressora(QStringLiteral("FAC"), choice.model, choice.copies);
    // The first model was chosen from the start, and neither answer to the printer dialog disturbs
    // that choice.
    QCOMPARE(choice.model, QStringLiteral("A.RPT"));
    if (!confirmed)
        QCOMPARE(boxes.shown().constFirst().icon, MessageBoxIcon::Critical);
}

void tst_Impressora::currentPrinterAndChangingIt()
{
    Impressora impressora;
    impressora.bd = &m_shop->db();
    QCOMPARE(impressora.ImpressoraCorrente(), QStringLiteral("Balcao"));

    QString printer = QStringLiteral("Armazem");
    QVERIFY(impressora.ImpressoraMudar(printer));
    QCOMPARE(impressora.ImpressoraCorrente(), QStringLiteral("Armazem"));
    // The change also reached the user's default printer, and just once.
    QCOMPARE(m_printers->userDefaultsSet(), QStringList{QStringLiteral("Armazem")});

    // A name that is no installed printer (names compare exactly) changes nothing, and is still
    // no failure; nor is an empty name before the models were ever chosen.
    QString unknown = QStringLiteral("balcao");
    QVERIFY(impressora.ImpressoraMudar(unknown));
    QString empty;
    QVERIFY(impressora.ImpressoraMudar(empty));
    QCOMPARE(empty, QString());
    QCOMPARE(impressora.ImpressoraCorrente(), QStringLiteral("Armazem"));

    // An empty name means the printer that was current when the models were last chosen.
    DialogScript dialogs;
    // Merely opening the window is enough to remember the current printer, Armazem; it is closed
    // here without printing.
    dialogs.expect<Impressao>([](Impressao &janela) { janela.close(); });
    Choice ignored;
    impressora.EscolheImpressora(QStringLiteral("FAC"), ignored.model, ignored.copies);
    // Moves to the other printer first, so that going back to the remembered one is a visible
    // change.
    QString other = QStringLiteral("Balcao");
    impressora.ImpressoraMudar(other);
    QCOMPARE(impressora.ImpressoraCorrente(), QStringLiteral("Balcao"));
    QString remembered;
    QVERIFY(impressora.ImpressoraMudar(remembered));
    // The argument is written too: the caller's empty name now holds the printer that was actually
    // chosen.
    QCOMPARE(remembered, QStringLiteral("Armazem"));
    QCOMPARE(impressora.ImpressoraCorrente(), QStringLiteral("Armazem"));
}

void tst_Impressora::unreadableDocumentTypesGiveNoModel()
{
    // With the table gone the search for models fails, which differs from a type without a row:
    // that case opens the window with an empty list.
    m_shop->db().Executa(QStringLiteral("DROP TABLE TPDOC"));
    MessageBoxScript boxes;
    // Answers the box without stating its text, since the wording is checked line by line further
    // down.
    boxes.answer(MessageBoxButton::Ok);
    DialogScript dialogs; // the window is not shown
    Impressora impressora;
    impressora.bd = &m_shop->db();
    Choice choice;
    impressora.EscolheImpressora(QStringLiteral("FAC"), choice.model, choice.copies);
    QCOMPARE(choice.model, QString());
    // The copies started at -1, so zero shows that the arguments are reset even when the call
    // fails.
    QCOMPARE(choice.copies, qint16(0));
    // The first line carries the error number and the last names the routine; whatever description
    // stands between them is not compared.
    const QStringList lines = boxes.shown().constFirst().text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.first(), QStringLiteral("Erro %1").arg(AppError::TableMissing));
    QCOMPARE(lines.last(), QStringLiteral("Na função EscolheImpressora do Impressora"));
}

QTEST_MAIN(tst_Impressora)
#include "tst_Impressora.moc"
