// Rendering a stored document with QPainter, page by page, on a printer or into a PDF file.

#include "erp/DocumentPrinter.h"

#include "erp/DocumentData.h"
#include "erp/DocumentLayout.h"
#include "erp/DocumentPage.h"
#include "erp/DocumentStore.h"
#include "erp/DocumentTypeRule.h"
#include "erp/ErpFolder.h"

#include "platform/data/AcessoDados.h"
#include "platform/ui/Printers.h"
#include "platform/values/AppError.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <optional>

namespace {

// Turns a stored document into paper or a PDF. The print method first refuses what it can without
// a printer: no graphical application, no copies asked for, an unusable model, a document that
// does not exist. It then gathers the data once, has DocumentPage::plan fit the columns to the
// chosen output, and draws each copy from that one plan. An empty name from currentPrinter means a
// PDF file, and PdfOutputOverride forces that through the single process-wide flag held here. A
// refusal comes back as a message in Result with ok left false.
bool &pdfForced()
{
    static bool forced = false;
    return forced;
}

// Collects what the page shows beside the layout, so that drawing needs no database. A company
// row, third party or postal code that is not found leaves its fields empty and does not stop the
// print.
PrintData gather(AcessoDados &db, const DocumentData &doc, const DocumentLayout &layout)
{
    PrintData p;
    p.doc = doc;
    const HeaderData &h = doc.header;
    p.vatRates = doc.totals().byRate;
    const std::optional<DocumentTypeRule> rule = DocumentTypeRule::load(db, h.key.TipoDocumento);
    // The model's own title wins, then the description of the document type, and a type without a
    // rule shows its bare code.
    p.title = !layout.title.isEmpty() ? layout.title
              : rule                  ? rule->description
                                      : h.key.TipoDocumento;

    RecordsetPtr c = db.AbreRecordset(QStringLiteral(
        "SELECT NOMEEMP, MORADAEMP, LOCALEMP, CDPOSTALEMP, NCONTRIBEMP, TELEFEMP FROM paramapl "
        "WHERE NumReg = 1"));
    if (c->RecordCount())
        p.company = {c->value(0).toString(), c->value(1).toString(), c->value(2).toString(),
                     c->value(3).toString(), c->value(4).toString(), c->value(5).toString()};

    // The document's own name and address when it has them, else the third party's.
    p.party.code = h.thirdParty;
    RecordsetPtr own = db.AbreRecordset(
        QStringLiteral("SELECT Nome, Morada, Morada2, Localida, CodPost FROM TercVDI "
                       "WHERE Tpdoc = ? AND Serie = ? AND Ano = ? AND Numdoc = ?"),
        {h.key.TipoDocumento, h.key.Serie, h.key.Ano, h.key.Numero});
    // The row is read below by position, so the three sources must give the same five columns in
    // the same order; FORNEC gives no second address, and an empty text holds its place. Kind 1
    // looks in FORNEC, any other kind in CLIENTES.
    RecordsetPtr party =
        own->RecordCount() ? own
        : h.thirdPartyKind == 1
            ? db.AbreRecordset(QStringLiteral("SELECT NOME, MORADA, '' AS MORADA2, LOCAL, "
                                              "CDPOSTAL FROM FORNEC WHERE CODIGO = ?"),
                               {h.thirdParty})
            : db.AbreRecordset(QStringLiteral("SELECT NOME, MORADA, MORADA2, LOCAL, CDPOSTAL "
                                              "FROM CLIENTES WHERE CODIGO = ?"),
                               {h.thirdParty});
    if (party->RecordCount()) {
        p.party.name = party->value(0).toString();
        p.party.address1 = party->value(1).toString();
        p.party.address2 = party->value(2).toString();
        p.party.locality = party->value(3).toString();
        p.party.postalCode = party->value(4).toString();
        RecordsetPtr postal = db.AbreRecordset(
            QStringLiteral("SELECT DESCR FROM CODPOST WHERE COD = ?"), {p.party.postalCode});
        if (postal->RecordCount())
            p.party.postalName = postal->value(0).toString();
    }
    return p;
}

// What each copy says it is: the original, the duplicate, the triplicate, and from the fourth on
// its number.
QString copyName(int copy)
{
    switch (copy) {
    case 1:
        return QStringLiteral("Original");
    case 2:
        return QStringLiteral("Duplicado");
    case 3:
        return QStringLiteral("Triplicado");
    default:
        return QStringLiteral("Via %1").arg(copy);
    }
}

// A file name from the document's key; characters a file name should not hold become "_".
QString pdfName(const ChaveDocumento &key)
{
    // The number comes before the year: type FT, series A/1, number 12 of 2024 gives
    // FT_A_1_12_2024.pdf once the slash is replaced.
    QString name = QStringLiteral("%1_%2_%3_%4.pdf")
                       .arg(key.TipoDocumento, key.Serie)
                       .arg(key.Numero)
                       .arg(key.Ano);
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    return name.replace(unsafe, QStringLiteral("_"));
}

} // namespace

PdfOutputOverride::PdfOutputOverride() : m_previous(pdfForced())
{
    pdfForced() = true;
}

PdfOutputOverride::~PdfOutputOverride()
{
    // Putting back the earlier value, and not simply false, lets overrides nest: when the inner
    // one ends, the outer one still holds.
    pdfForced() = m_previous;
}

QString DocumentPrinter::currentPrinter()
{
    if (pdfForced() || Printers::printsToPdf())
        return QString();
    return Printers::currentPrinterName();
}

DocumentPrinter::Result DocumentPrinter::print(AcessoDados &db, const QString &pastaErp,
                                               const ChaveDocumento &key, int copies,
                                               const QString &model)
{
    Result result;
    // Text drawing in Qt needs a QGuiApplication. With a plain QCoreApplication, or no application
    // object, the cast gives null and the print ends here.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        result.message = QStringLiteral("Não é possível imprimir sem interface gráfica.");
        return result;
    }
    if (copies < 1) {
        result.message = QStringLiteral("O número de vias tem de ser pelo menos 1.");
        return result;
    }
    QString reason;
    const QString file = ErpFolder::modelFile(pastaErp, model, &reason);
    if (file.isEmpty()) {
        result.message = reason;
        return result;
    }
    const std::optional<DocumentLayout> layout = DocumentLayout::read(file, &reason);
    if (!layout) {
        result.message =
            QStringLiteral("O modelo de impressão %1 é inválido: %2.").arg(model, reason);
        return result;
    }
    std::optional<DocumentData> doc;
    PrintData data;
    try {
        doc = DocumentStore(db).document(key);
        if (!doc) {
            result.message = QStringLiteral("O documento %1 não existe.").arg(key.texto());
            return result;
        }
        data = gather(db, *doc, *layout);
    } catch (const AppError &e) {
        result.message = e.description();
        return result;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // With full page and zero margins the painter's origin is the corner of the paper, so the
    // drawing itself must keep the margins.
    printer.setFullPage(true);
    printer.setDocName(key.texto());
    const QString printerName = currentPrinter();
    if (printerName.isEmpty()) {
        const QString folder = ErpFolder::documentsFolder(pastaErp);
        if (!QDir().mkpath(folder)) {
            result.message = QStringLiteral("Não foi possível criar a pasta %1.").arg(folder);
            return result;
        }
        result.file = QDir(folder).filePath(pdfName(key));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(result.file);
    } else {
        printer.setPrinterName(printerName);
    }
    // Each copy is drawn on its own, from a page of its own numbered 1, so that each can say which
    // copy it is.
    printer.setCopyCount(1);
    // Planned only now because the widths are measured on this printer, whose output has just been
    // settled. The page holds pointers to the printer, the layout and the data, so all three must
    // outlive it, as these locals do.
    const std::optional<DocumentPage> page = DocumentPage::plan(printer, *layout, data, &reason);
    if (!page) {
        result.message = QStringLiteral("O modelo de impressão %1 não comporta o documento %2: %3.")
                             .arg(model, key.texto(), reason);
        // Nothing has been drawn yet, so the result must not name a PDF.
        result.file.clear();
        return result;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        result.message =
            printerName.isEmpty()
                ? QStringLiteral("Não foi possível escrever o ficheiro %1.").arg(result.file)
                : QStringLiteral("Não foi possível imprimir em %1.").arg(printerName);
        result.file.clear();
        return result;
    }
    // Starting the painter already opens the first page, so a new one is asked for only between
    // copies: 3 copies make 2 calls here, besides the pages a long document adds.
    for (int copy = 1; copy <= copies; ++copy) {
        if (copy > 1)
            printer.newPage();
        // Each copy starts from the same painter state, whatever font or pen the one before it
        // left set.
        painter.save();
        page->write(painter, copyName(copy));
        painter.restore();
    }
    painter.end();
    result.ok = true;
    return result;
}
