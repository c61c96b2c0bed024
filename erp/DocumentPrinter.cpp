// Rendering a stored document with QPainter, page by page, on a printer or into a PDF file.

#include "erp/DocumentPrinter.h"

#include "erp/DocumentData.h"
#include "erp/DocumentLayout.h"
#include "erp/DocumentStore.h"
#include "erp/DocumentTypeRule.h"
#include "erp/ErpFolder.h"

#include "platform/data/AcessoDados.h"
#include "platform/ui/Printers.h"
#include "platform/values/AppError.h"
#include "platform/values/Format.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <optional>

namespace {

bool &pdfForced()
{
    static bool forced = false;
    return forced;
}

struct Party
{
    QString code, name, address1, address2, locality, postalCode, postalName;
};

struct Company
{
    QString name, address, locality, postalCode, taxNumber, phone;
};

struct PrintData
{
    DocumentData doc;
    QVector<VatRateTotals> vatRates; // base and VAT by rate, by the rule that gave the VAT
    QString title;
    Company company;
    Party party;
};

QString money(Currency c)
{
    return Format::number(c, QStringLiteral("###,###,##0.00"));
}

QString quantity(Currency c)
{
    return Format::number(c, QStringLiteral("###,##0.##"));
}

QString percent(double rate)
{
    return Format::number(rate, QStringLiteral("##0.##"));
}

// The columns that show a figure of the line, which is never cut.
bool isFigure(const QString &field)
{
    static const QStringList figures = {
        QStringLiteral("Quantidade"), QStringLiteral("PrecoUnitario"),
        QStringLiteral("TaxaDesconto"), QStringLiteral("taxaIva"), QStringLiteral("Valor")};
    return figures.contains(field);
}

QString cell(const LineData &l, const QString &field)
{
    if (field == QLatin1String("NumeroDaLinha"))
        return QString::number(l.number);
    if (field == QLatin1String("Artigo"))
        return l.article;
    if (field == QLatin1String("Descricao"))
        return l.description;
    if (field == QLatin1String("Unidade"))
        return l.unit;
    if (field == QLatin1String("Armazem"))
        return l.warehouse;
    if (field == QLatin1String("Desconto"))
        return l.discountText;
    // A text line shows its description only.
    if (l.lineKind == 4)
        return QString();
    if (field == QLatin1String("Quantidade"))
        return quantity(l.quantity);
    if (field == QLatin1String("PrecoUnitario"))
        return money(l.unitPrice);
    if (field == QLatin1String("TaxaDesconto"))
        return l.discountRate == Currency() ? QString() : quantity(l.discountRate);
    if (field == QLatin1String("taxaIva"))
        return percent(l.vatRate);
    if (field == QLatin1String("Valor"))
        return money(l.value);
    return QString();
}

PrintData gather(AcessoDados &db, const DocumentData &doc, const DocumentLayout &layout)
{
    PrintData p;
    p.doc = doc;
    const HeaderData &h = doc.header;
    p.vatRates = doc.totals().byRate;
    const std::optional<DocumentTypeRule> rule = DocumentTypeRule::load(db, h.key.TipoDocumento);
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

// Draws on any paint device measured in millimetres through the painter's transform.
class PageWriter
{
public:
    PageWriter(QPainter &painter, QPrinter &printer, const DocumentLayout &layout,
               const PrintData &data)
        : m_painter(painter), m_printer(printer), m_layout(layout), m_data(data)
    {
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        m_scale = printer.resolution() / 25.4;
        m_width = page.width() / m_scale;
        m_height = page.height() / m_scale;
        m_painter.scale(m_scale, m_scale);
    }

    void run()
    {
        const double left = m_layout.marginMm;
        m_y = header();
        tableHeader();
        for (const LineData &l : m_data.doc.lines) {
            if (m_y + row() > bottom()) {
                newPage();
                tableHeader();
            }
            double x = left;
            for (const LayoutColumn &c : m_layout.columns) {
                const QRectF r(x, m_y, c.widthMm - 1, row());
                const Qt::Alignment a = c.alignRight ? Qt::AlignRight : Qt::AlignLeft;
                if (isFigure(c.field))
                    figure(r, cell(l, c.field), a);
                else
                    text(r, cell(l, c.field), a);
                x += c.widthMm;
            }
            m_y += row();
        }
        line(m_y + 1);
        m_y += 4;
        // The summary and totals stay together.
        const int rates = int(m_data.vatRates.size());
        if (m_y + row() * std::max(6, rates + 2) > bottom())
            newPage();
        summaryAndTotals();
        footer();
    }

private:
    double row() const { return m_layout.pointSize * 0.55; }
    double bottom() const { return m_height - m_layout.marginMm - row() * 2; }

    QFont font(double extra = 0, bool bold = false) const
    {
        QFont f(m_layout.fontFamily);
        f.setPointSizeF(m_layout.pointSize + extra);
        f.setBold(bold);
        return f;
    }

    void text(const QRectF &r, const QString &t, Qt::Alignment a = Qt::AlignLeft,
              const std::optional<QFont> &f = std::nullopt)
    {
        m_painter.setFont(f ? *f : font());
        // Text is laid out in device pixels: at a millimetre scale the font metrics round badly.
        m_painter.save();
        m_painter.scale(1 / m_scale, 1 / m_scale);
        const QRectF device(r.x() * m_scale, r.y() * m_scale, r.width() * m_scale,
                            r.height() * m_scale);
        m_painter.drawText(
            device, int(a | Qt::AlignVCenter) | Qt::TextSingleLine,
            m_painter.fontMetrics().elidedText(t, Qt::ElideRight, int(device.width())));
        m_painter.restore();
    }

    // A figure is never cut: one wider than its room is drawn in a font small enough to fit.
    void figure(const QRectF &r, const QString &t, Qt::Alignment a = Qt::AlignRight,
                const std::optional<QFont> &f = std::nullopt)
    {
        QFont fitted = f ? *f : font();
        const int room = int(r.width() * m_scale);
        for (int tries = 0; tries < 8; ++tries) {
            const int wide = QFontMetrics(fitted, &m_printer).horizontalAdvance(t);
            if (wide <= room)
                break;
            fitted.setPointSizeF(fitted.pointSizeF() * room / wide * 0.98);
        }
        text(r, t, a, fitted);
    }

    void line(double y)
    {
        QPen pen(Qt::black);
        pen.setWidthF(0.2);
        m_painter.setPen(pen);
        m_painter.drawLine(QPointF(m_layout.marginMm, y), QPointF(m_width - m_layout.marginMm, y));
    }

    double header()
    {
        const HeaderData &h = m_data.doc.header;
        const Company &c = m_data.company;
        const double left = m_layout.marginMm;
        const double half = (m_width - 2 * left) / 2;
        double y = left;
        text(QRectF(left, y, half, row() * 1.6), c.name, Qt::AlignLeft, font(3, true));
        y += row() * 1.6;
        for (const QString &t :
             {c.address, QStringLiteral("%1 %2").arg(c.postalCode, c.locality).trimmed(),
              c.taxNumber.isEmpty() ? QString() : QStringLiteral("NIF: ") + c.taxNumber,
              c.phone.isEmpty() ? QString() : QStringLiteral("Tel.: ") + c.phone}) {
            if (t.isEmpty())
                continue;
            text(QRectF(left, y, half, row()), t);
            y += row();
        }

        double ry = left;
        const double rx = left + half;
        text(QRectF(rx, ry, half, row() * 1.8), m_data.title, Qt::AlignRight, font(5, true));
        ry += row() * 1.8;
        text(QRectF(rx, ry, half, row()),
             QStringLiteral("%1 %2/%3").arg(h.key.TipoDocumento, h.key.Serie).arg(h.key.Numero),
             Qt::AlignRight, font(1, true));
        ry += row();
        text(QRectF(rx, ry, half, row()),
             QStringLiteral("Data: ") + h.date.toString(QStringLiteral("dd-MM-yyyy")),
             Qt::AlignRight);
        ry += row();
        if (h.copies == -1) {
            m_painter.setPen(Qt::red);
            text(QRectF(rx, ry, half, row() * 1.5), QStringLiteral("ANULADO"), Qt::AlignRight,
                 font(4, true));
            m_painter.setPen(Qt::black);
            ry += row() * 1.5;
        }

        y = std::max(y, ry) + row();
        const Party &p = m_data.party;
        const double boxTop = y;
        const double boxLeft = left + half;
        double by = boxTop + 1;
        const QString who =
            h.thirdPartyKind == 1 ? QStringLiteral("Fornecedor: ") : QStringLiteral("Cliente: ");
        for (const QString &t :
             {who + p.code, p.name, p.address1, p.address2,
              QStringLiteral("%1 %2")
                  .arg(p.postalCode, p.postalName.isEmpty() ? p.locality : p.postalName)
                  .trimmed(),
              h.taxNumber.isEmpty() ? QString() : QStringLiteral("NIF: ") + h.taxNumber}) {
            if (t.isEmpty())
                continue;
            text(QRectF(boxLeft + 2, by, half - 4, row()), t);
            by += row();
        }
        QPen pen(Qt::black);
        pen.setWidthF(0.2);
        m_painter.setPen(pen);
        m_painter.drawRect(QRectF(boxLeft, boxTop, half, by - boxTop + 1));

        // What else identifies the document for the customer.
        double iy = boxTop;
        const QList<std::pair<QString, QString>> info = {
            {QStringLiteral("Vendedor"), h.seller},
            {QStringLiteral("V/ Número"), h.yourNumber},
            {QStringLiteral("Processo"), h.process},
            {QStringLiteral("Matrícula"), h.plate},
            {QStringLiteral("Doc. Retificado"), h.reference},
            {QStringLiteral("Motivo"), h.reason}};
        for (const auto &[label, value] : info) {
            if (value.isEmpty())
                continue;
            text(QRectF(left, iy, half - 4, row()), label + QStringLiteral(": ") + value);
            iy += row();
        }
        return std::max(by + 1, iy) + row();
    }

    void tableHeader()
    {
        double x = m_layout.marginMm;
        for (const LayoutColumn &c : m_layout.columns) {
            text(QRectF(x, m_y, c.widthMm - 1, row()), c.caption,
                 c.alignRight ? Qt::AlignRight : Qt::AlignLeft, font(0, true));
            x += c.widthMm;
        }
        m_y += row();
        line(m_y);
        m_y += 0.5;
    }

    void newPage()
    {
        footer();
        m_printer.newPage();
        ++m_page;
        m_y = m_layout.marginMm;
        // A later page says which document it continues.
        const ChaveDocumento &k = m_data.doc.header.key;
        text(QRectF(m_layout.marginMm, m_y, m_width - 2 * m_layout.marginMm, row()),
             QStringLiteral("%1 %2 %3/%4 (continuação)")
                 .arg(m_data.title, k.TipoDocumento, k.Serie)
                 .arg(k.Numero),
             Qt::AlignRight, font(0, true));
        m_y += row() * 2;
    }

    void footer()
    {
        if (m_footed == m_page)
            return;
        m_footed = m_page;
        text(QRectF(m_layout.marginMm, m_height - m_layout.marginMm,
                    m_width - 2 * m_layout.marginMm, row()),
             QStringLiteral("Página %1").arg(m_page), Qt::AlignRight, font(-1));
    }

    void summaryAndTotals()
    {
        const HeaderData &h = m_data.doc.header;
        const double left = m_layout.marginMm;
        const double half = (m_width - 2 * left) / 2;
        double y = m_y;
        if (m_layout.vatSummary) {
            const double w = half / 3;
            text(QRectF(left, y, w, row()), QStringLiteral("Taxa IVA"), Qt::AlignRight,
                 font(0, true));
            text(QRectF(left + w, y, w, row()), QStringLiteral("Incidência"), Qt::AlignRight,
                 font(0, true));
            text(QRectF(left + 2 * w, y, w, row()), QStringLiteral("IVA"), Qt::AlignRight,
                 font(0, true));
            y += row();
            for (const VatRateTotals &r : m_data.vatRates) {
                figure(QRectF(left, y, w, row()), percent(r.rate) + QStringLiteral(" %"));
                figure(QRectF(left + w, y, w, row()), money(r.base));
                figure(QRectF(left + 2 * w, y, w, row()), money(r.vat));
                y += row();
            }
        }
        double ty = m_y;
        const double label = half * 0.6;
        const QList<std::pair<QString, Currency>> totals = {
            {QStringLiteral("Mercadoria"), h.merchandise},
            {QStringLiteral("Desc. Linhas"), h.lineDiscounts},
            {QStringLiteral("Desc. Cabeçalho"), h.headerDiscountAmount},
            {QStringLiteral("IVA"), h.vat}};
        for (const auto &[name, amount] : totals) {
            text(QRectF(left + half, ty, label, row()), name, Qt::AlignRight);
            figure(QRectF(left + half + label, ty, half - label, row()), money(amount));
            ty += row();
        }
        text(QRectF(left + half, ty, label, row() * 1.4), QStringLiteral("Total"), Qt::AlignRight,
             font(2, true));
        figure(QRectF(left + half + label, ty, half - label, row() * 1.4), money(h.total),
               Qt::AlignRight, font(2, true));
        m_y = std::max(y, ty + row() * 1.4);
    }

    QPainter &m_painter;
    QPrinter &m_printer;
    const DocumentLayout &m_layout;
    const PrintData &m_data;
    double m_scale = 1;
    double m_width = 210;
    double m_height = 297;
    double m_y = 0;
    int m_page = 1;
    int m_footed = 0;
};

// A file name from the document's key; characters a file name should not hold become "_".
QString pdfName(const ChaveDocumento &key)
{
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
    // A printer that makes copies itself gets the count; a PDF file, or a printer that cannot,
    // gets the document written once for each copy.
    const bool printerCopies = !printerName.isEmpty() && printer.supportsMultipleCopies();
    printer.setCopyCount(printerCopies ? copies : 1);
    QPainter painter;
    if (!painter.begin(&printer)) {
        result.message =
            printerName.isEmpty()
                ? QStringLiteral("Não foi possível escrever o ficheiro %1.").arg(result.file)
                : QStringLiteral("Não foi possível imprimir em %1.").arg(printerName);
        result.file.clear();
        return result;
    }
    for (int copy = 0; copy < (printerCopies ? 1 : copies); ++copy) {
        // Each copy starts on a page of its own, numbered from 1, as a printer prints it.
        if (copy > 0)
            printer.newPage();
        painter.save();
        PageWriter(painter, printer, *layout, data).run();
        painter.restore();
    }
    painter.end();
    result.ok = true;
    return result;
}
