// Laying out and drawing a document's pages in millimetres, its texts in the printer's pixels.

#include "erp/DocumentPage.h"

#include "platform/values/Format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <numeric>

namespace {

// Room between two columns, and the narrowest a description gets before the font steps down.
constexpr double ColumnGap = 2;
constexpr double NarrowestDescription = 20;
// The least room of a column of the VAT summary, and of the totals' captions and figures.
constexpr double SummaryColumn = 22;
constexpr double TotalsCaption = 30;
constexpr double TotalsFigure = 25;
// The steps by which the lines' font gets smaller when the columns do not fit.
constexpr double PointStep = 0.5;

QString money(Currency c)
{
    return Format::number(c, QStringLiteral("###,###,##0.00"));
}

// A price, a quantity or a discount with the decimals it has, so that each line can be checked
// by hand.
QString price(Currency c)
{
    return Format::number(c, QStringLiteral("###,###,##0.00##"));
}

QString quantity(Currency c)
{
    return Format::number(c, QStringLiteral("###,##0.####"));
}

QString percent(double rate)
{
    return Format::number(rate, QStringLiteral("##0.####"));
}

// The one place that decides which field may take several lines. plan gives such a column a fixed
// minimum instead of its longest text, and run breaks its text to the width; both must agree, or
// text would run into the next column.
bool wraps(const QString &field)
{
    return field == QLatin1String("Descricao");
}

// plan measures the texts made here and run draws them, so a change of format changes the column
// widths along with the print.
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
        return price(l.unitPrice);
    // A zero discount prints as blank, not as 0.
    if (field == QLatin1String("TaxaDesconto"))
        return l.discountRate == Currency() ? QString() : quantity(l.discountRate);
    if (field == QLatin1String("taxaIva"))
        return percent(l.vatRate);
    if (field == QLatin1String("Valor"))
        return money(l.value);
    return QString();
}

QFont fontOf(const DocumentLayout &layout, double pointSize, bool bold = false)
{
    QFont f(layout.fontFamily);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

// The height of one line of text of a font size, in millimetres.
double lineHeight(double pointSize)
{
    // A point is about 0.353 mm, so 0.55 mm for each point leaves about half the text size as
    // space between lines: 9 points give 4.95 mm.
    return pointSize * 0.55;
}

// Texts measured on the printer, in millimetres.
class Measure
{
public:
    // The resolution is in dots per inch, so dividing by 25.4 gives pixels per millimetre, about
    // 23.6 at 600 dpi. It is read once here, so the printer's resolution must be set beforehand.
    explicit Measure(QPrinter &printer) : m_printer(printer), m_scale(printer.resolution() / 25.4)
    {
    }

    double scale() const { return m_scale; }

    double width(const QString &text, const QFont &font) const
    {
        // The metrics are taken for the printer and not the screen, so that widths agree with what
        // is drawn there.
        return QFontMetricsF(font, &m_printer).horizontalAdvance(text) / m_scale;
    }

    // The text in lines no wider than width: broken between words, and inside a word only when
    // the word alone is wider than a line.
    QStringList wrapped(const QString &text, const QFont &font, double width) const
    {
        QTextLayout layout(text, font, &m_printer);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width * m_scale);
            QString piece = text.mid(line.textStart(), line.textLength());
            // The spaces where a line was broken are dropped, or they would push right-aligned
            // text away from its edge.
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
        // Callers take the number of pieces as the height of the text, so there is at least one,
        // if only an empty one.
        if (lines.isEmpty())
            lines << QString();
        return lines;
    }

private:
    QPrinter &m_printer;
    double m_scale;
};

// Draws on the printer in millimetres through the painter's transform.
class PageWriter
{
public:
    // Keeps references to everything but the size and the copy's name, so the rest must outlive
    // the writer. The scaling below multiplies whatever transform the painter already has, so the
    // painter must come without a scale of its own.
    PageWriter(QPainter &painter, QPrinter &printer, const DocumentLayout &layout,
               const PrintData &data, double linesPointSize, const QVector<double> &widths,
               const QString &copyName)
        : m_painter(painter), m_printer(printer), m_measure(printer), m_layout(layout),
          m_data(data), m_linesPointSize(linesPointSize), m_widths(widths), m_copyName(copyName)
    {
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        m_width = page.width() / m_measure.scale();
        m_height = page.height() / m_measure.scale();
        m_painter.scale(m_measure.scale(), m_measure.scale());
    }

    // Draws one whole copy from top to bottom, with m_y as the place where the next thing goes.
    // pageTop and header return the new position and leave it to the caller to store, while
    // tableHeader, newPage and summaryAndTotals move m_y themselves.
    void run()
    {
        m_y = pageTop();
        m_y = header();
        tableHeader();
        const QFont f = linesFont();
        for (const LineData &l : m_data.doc.lines) {
            QVector<QStringList> cells;
            // The cell with the most pieces sets the height of the whole line; cells that do not
            // wrap count as one.
            qsizetype rows = 1;
            for (int i = 0; i < m_layout.columns.size(); ++i) {
                const QString text = cell(l, m_layout.columns[i].field);
                cells << (wraps(m_layout.columns[i].field)
                              ? m_measure.wrapped(text, f, m_widths[i] - ColumnGap)
                              : QStringList{text});
                rows = std::max(rows, cells.back().size());
            }
            const double height = rows * lineHeight(m_linesPointSize);
            // The height is known before anything is drawn, so a line that does not fit moves to
            // the next page whole. The captions are repeated there, since newPage does not draw
            // them.
            if (m_y + height > bottom()) {
                newPage();
                tableHeader();
            }
            double x = left();
            for (int i = 0; i < m_layout.columns.size(); ++i) {
                const Qt::Alignment a =
                    m_layout.columns[i].alignRight ? Qt::AlignRight : Qt::AlignLeft;
                double y = m_y;
                for (const QString &piece : std::as_const(cells[i])) {
                    // The gap is left out on the right of each cell, as it was when the text was
                    // wrapped, so a right-aligned figure does not touch the next column.
                    draw(QRectF(x, y, m_widths[i] - ColumnGap, lineHeight(m_linesPointSize)), piece,
                         a, f);
                    y += lineHeight(m_linesPointSize);
                }
                x += m_widths[i];
            }
            m_y += height;
        }
        rule(m_y + 1);
        m_y += 4;
        summaryAndTotals();
        footer();
    }

private:
    double left() const { return m_layout.marginMm; }
    double right() const { return m_width - m_layout.marginMm; }
    double row() const { return lineHeight(m_layout.pointSize); }
    // Two rows are kept free above the bottom margin. On a 297 mm page with a 15 mm margin and 9
    // points that is 297 - 15 - 9.9 = 272.1 mm; the page number is drawn lower, from 282 mm.
    double bottom() const { return m_height - m_layout.marginMm - row() * 2; }

    QFont font(double extra = 0, bool bold = false) const
    {
        // A reduced font still respects the smallest size: with a layout of 7 points, the footer's
        // font(-1) stays at 7 and not 6.
        return fontOf(
            m_layout,
            std::max<double>(DocumentLayout::SmallestPointSize, m_layout.pointSize + extra), bold);
    }
    QFont linesFont(bool bold = false) const { return fontOf(m_layout, m_linesPointSize, bold); }

    // One line of text, never cut: the room given is made to hold it.
    void draw(const QRectF &r, const QString &t, Qt::Alignment a, const QFont &f)
    {
        if (t.isEmpty())
            return;
        const double s = m_measure.scale();
        m_painter.setFont(f);
        // Text is laid out in device pixels: at a millimetre scale the font metrics round badly.
        m_painter.save();
        // Undoes the millimetre scale of the constructor, and the rectangle is multiplied by the
        // same factor, so it stays in place: 15 mm at 600 dpi becomes about 354 pixels. The pen is
        // not touched here, so text takes the colour the caller has set.
        m_painter.scale(1 / s, 1 / s);
        m_painter.drawText(QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s),
                           int(a | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, t);
        m_painter.restore();
    }

    // A text of as many lines as it needs within the width; the height it took.
    double paragraph(double x, double y, double width, const QString &t, Qt::Alignment a,
                     const QFont &f)
    {
        // An empty text takes no height, so callers can pass optional items without testing them
        // and no blank row appears.
        if (t.isEmpty())
            return 0;
        // The height follows the font given and not the layout's size: a title at 14 points takes
        // 7.7 mm a line, where 9-point text takes 4.95.
        const double h = lineHeight(f.pointSizeF());
        const QStringList lines = m_measure.wrapped(t, f, width);
        for (const QString &line : lines) {
            draw(QRectF(x, y, width, h), line, a, f);
            y += h;
        }
        return h * double(lines.size());
    }

    void rule(double y)
    {
        QPen pen(Qt::black);
        pen.setWidthF(0.2);
        m_painter.setPen(pen);
        m_painter.drawLine(QPointF(left(), y), QPointF(right(), y));
    }

    // What every page of the copy begins with: the copy's name, at the top right.
    double pageTop()
    {
        const double y = m_layout.marginMm;
        draw(QRectF(left(), y, right() - left(), row()), m_copyName, Qt::AlignRight, font(1, true));
        // The row is taken even when the copy has no name, so the content starts at the same
        // height on each copy.
        return y + row();
    }

    QString key() const
    {
        const ChaveDocumento &k = m_data.doc.header.key;
        // Type FT, series A and number 15 give "FT A/15".
        return QStringLiteral("%1 %2/%3").arg(k.TipoDocumento, k.Serie).arg(k.Numero);
    }

    // Draws two bands of two halves: the company beside the document's title and key, then the
    // other identifying data beside the party's box. Each half keeps its own height, and a band
    // ends at the taller one. Starts at m_y and returns where the table may begin.
    double header()
    {
        const HeaderData &h = m_data.doc.header;
        const PrintedCompany &c = m_data.company;
        const double half = (right() - left()) / 2;
        double y = m_y;
        y += paragraph(left(), y, half - 4, c.name, Qt::AlignLeft, font(3, true));
        // Missing items close up, since paragraph gives them no height. The postal code and
        // locality are trimmed because, with both empty, the space between them would otherwise
        // take a row.
        for (const QString &t :
             {c.address, QStringLiteral("%1 %2").arg(c.postalCode, c.locality).trimmed(),
              c.taxNumber.isEmpty() ? QString() : QStringLiteral("NIF: ") + c.taxNumber,
              c.phone.isEmpty() ? QString() : QStringLiteral("Tel.: ") + c.phone})
            y += paragraph(left(), y, half - 4, t, Qt::AlignLeft, font());

        const double rx = left() + half;
        double ry = m_y;
        ry += paragraph(rx, ry, half, m_data.title, Qt::AlignRight, font(5, true));
        ry += paragraph(rx, ry, half, key(), Qt::AlignRight, font(1, true));
        ry += paragraph(rx, ry, half,
                        QStringLiteral("Data: ") + h.date.toString(QStringLiteral("dd-MM-yyyy")),
                        Qt::AlignRight, font());
        if (h.copies == -1) {
            // draw uses the current pen, so the colour has to be set back to black afterwards, or
            // the party's texts below would be red as well.
            m_painter.setPen(Qt::red);
            ry += paragraph(rx, ry, half, QStringLiteral("ANULADO"), Qt::AlignRight, font(4, true));
            m_painter.setPen(Qt::black);
        }

        y = std::max(y, ry) + row();
        const PrintedParty &p = m_data.party;
        const double boxTop = y;
        const double boxLeft = left() + half;
        double by = boxTop + 1;
        // Kind 1 is a supplier; every other value is printed as a customer.
        const QString who =
            h.thirdPartyKind == 1 ? QStringLiteral("Fornecedor: ") : QStringLiteral("Cliente: ");
        // The tax number is the one stored in the document's header, not one from the party's
        // data. The postal name is preferred, and the locality stands in when it is empty.
        for (const QString &t :
             {who + p.code, p.name, p.address1, p.address2,
              QStringLiteral("%1 %2")
                  .arg(p.postalCode, p.postalName.isEmpty() ? p.locality : p.postalName)
                  .trimmed(),
              h.taxNumber.isEmpty() ? QString() : QStringLiteral("NIF: ") + h.taxNumber})
            by += paragraph(boxLeft + 2, by, half - 4, t, Qt::AlignLeft, font());
        QPen pen(Qt::black);
        pen.setWidthF(0.2);
        m_painter.setPen(pen);
        // The frame is drawn after its texts because their number of lines decides its height; it
        // leaves 1 mm above and below them.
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
        for (const auto &[label, value] : info)
            if (!value.isEmpty())
                iy += paragraph(left(), iy, half - 4, label + QStringLiteral(": ") + value,
                                Qt::AlignLeft, font());
        // by + 1 is the lower edge of the frame, so the table starts one row below the frame or
        // the left-hand data, whichever reaches further down.
        return std::max(by + 1, iy) + row();
    }

    // Uses the bold font of the lines, the same in which plan measured the captions, so they fit
    // the widths. Moves m_y below the rule, ready for the first line.
    void tableHeader()
    {
        double x = left();
        for (int i = 0; i < m_layout.columns.size(); ++i) {
            const LayoutColumn &c = m_layout.columns[i];
            draw(QRectF(x, m_y, m_widths[i] - ColumnGap, lineHeight(m_linesPointSize)), c.caption,
                 c.alignRight ? Qt::AlignRight : Qt::AlignLeft, linesFont(true));
            x += m_widths[i];
        }
        m_y += lineHeight(m_linesPointSize);
        rule(m_y);
        m_y += 0.5;
    }

    void newPage()
    {
        // The footer must come first: once the printer has gone to a new page nothing more can be
        // drawn on the old one, and m_page still holds the old number here.
        footer();
        m_printer.newPage();
        ++m_page;
        m_y = pageTop();
        // A later page says which document it continues.
        m_y += paragraph(left(), m_y, right() - left(),
                         QStringLiteral("%1 %2 (continuação)").arg(m_data.title, key()),
                         Qt::AlignRight, font(0, true));
        m_y += row();
    }

    void footer()
    {
        // m_footed holds the last page that got its number, so a second call on the same page
        // draws nothing. It starts at 0, which no page has.
        if (m_footed == m_page)
            return;
        m_footed = m_page;
        draw(QRectF(left(), m_height - m_layout.marginMm, right() - left(), row()),
             QStringLiteral("Página %1").arg(m_page), Qt::AlignRight, font(-1));
    }

    // The VAT summary on the left and the totals on the right, or the totals below the summary
    // when both do not fit side by side; kept together on one page.
    void summaryAndTotals()
    {
        const HeaderData &h = m_data.doc.header;
        const QFont plain = font();
        const QFont bold = font(0, true);
        const QFont big = font(2, true);

        const QStringList captions = {QStringLiteral("Taxa IVA"), QStringLiteral("Incidência"),
                                      QStringLiteral("IVA")};
        QVector<QStringList> summary;
        for (const VatRateTotals &r : m_data.vatRates)
            summary << QStringList{percent(r.rate) + QStringLiteral(" %"), money(r.base),
                                   money(r.vat)};
        QVector<double> summaryWidths;
        // Each column is as wide as its widest text plus 4 mm, and at least 22 mm, so large
        // amounts widen the table instead of overlapping.
        for (int c = 0; c < captions.size(); ++c) {
            double w = m_measure.width(captions[c], bold);
            for (const QStringList &r : std::as_const(summary))
                w = std::max(w, m_measure.width(r[c], plain));
            summaryWidths << std::max(SummaryColumn, w + 2 * ColumnGap);
        }
        // With the summary switched off its width and height are 0, and the totals alone decide
        // the layout and the height below.
        const double summaryWidth =
            m_layout.vatSummary ? std::accumulate(summaryWidths.cbegin(), summaryWidths.cend(), 0.0)
                                : 0.0;
        const double summaryHeight = m_layout.vatSummary ? row() * double(summary.size() + 1) : 0.0;

        const QList<std::pair<QString, Currency>> totals = {
            {QStringLiteral("Mercadoria"), h.merchandise},
            {QStringLiteral("Desc. Linhas"), h.lineDiscounts},
            {QStringLiteral("Desc. Cabeçalho"), h.headerDiscountAmount},
            {QStringLiteral("IVA"), h.vat}};
        double labelWidth = m_measure.width(QStringLiteral("Total"), big);
        double figureWidth = m_measure.width(money(h.total), big);
        for (const auto &[name, amount] : totals) {
            labelWidth = std::max(labelWidth, m_measure.width(name, plain));
            figureWidth = std::max(figureWidth, m_measure.width(money(amount), plain));
        }
        labelWidth = std::max(TotalsCaption, labelWidth + 2 * ColumnGap);
        figureWidth = std::max(TotalsFigure, figureWidth + 2 * ColumnGap);
        // One row for each amount and 1.4 rows for the larger grand total: four amounts at 9
        // points make 5.4 rows, or 26.73 mm. The factor must match the one used when the grand
        // total is drawn.
        const double totalsHeight = row() * (double(totals.size()) + 1.4);
        // With the least widths this needs 66 + 30 + 25 + 5 = 126 mm, which fits the 180 mm
        // between 15 mm margins on a 210 mm page. Wider amounts can push the totals below the
        // summary.
        const bool sideBySide = summaryWidth + labelWidth + figureWidth + 5 <= right() - left();
        const double height =
            sideBySide ? std::max(summaryHeight, totalsHeight) : summaryHeight + totalsHeight;
        // The room for the whole block is checked before any of it is drawn, which keeps it on one
        // page. newPage changes m_y, so the positions below are worked out only afterwards.
        if (m_y + height > bottom())
            newPage();

        if (m_layout.vatSummary) {
            double y = m_y;
            double x = left();
            for (int c = 0; c < captions.size(); ++c) {
                draw(QRectF(x, y, summaryWidths[c] - ColumnGap, row()), captions[c], Qt::AlignRight,
                     bold);
                x += summaryWidths[c];
            }
            for (const QStringList &r : std::as_const(summary)) {
                y += row();
                x = left();
                for (int c = 0; c < captions.size(); ++c) {
                    draw(QRectF(x, y, summaryWidths[c] - ColumnGap, row()), r[c], Qt::AlignRight,
                         plain);
                    x += summaryWidths[c];
                }
            }
        }
        double ty = sideBySide ? m_y : m_y + summaryHeight;
        // Counted back from the right margin, so the figures end there whether the totals stand
        // beside the summary or below it.
        const double labelX = right() - figureWidth - labelWidth;
        for (const auto &[name, amount] : totals) {
            draw(QRectF(labelX, ty, labelWidth - ColumnGap, row()), name, Qt::AlignRight, plain);
            draw(QRectF(labelX + labelWidth, ty, figureWidth, row()), money(amount), Qt::AlignRight,
                 plain);
            ty += row();
        }
        draw(QRectF(labelX, ty, labelWidth - ColumnGap, row() * 1.4), QStringLiteral("Total"),
             Qt::AlignRight, big);
        draw(QRectF(labelX + labelWidth, ty, figureWidth, row() * 1.4), money(h.total),
             Qt::AlignRight, big);
        m_y += height;
    }

    QPainter &m_painter;
    QPrinter &m_printer;
    Measure m_measure;
    const DocumentLayout &m_layout;
    const PrintData &m_data;
    double m_linesPointSize;
    // Refers to the widths of the DocumentPage being written, one for each layout column in the
    // same order.
    const QVector<double> &m_widths;
    QString m_copyName;
    double m_width = 210;
    double m_height = 297;
    double m_y = 0;
    int m_page = 1;
    int m_footed = 0;
};

} // namespace

// Tries the lines' font from the layout's size downwards and keeps the first size at which all
// columns fit; only the lines shrink, not the header or totals. From 9 points it tries 9, 8.5, 8,
// 7.5 and 7. The result is empty, with the reason, when even the smallest does not fit.
std::optional<DocumentPage> DocumentPage::plan(QPrinter &printer, const DocumentLayout &layout,
                                               const PrintData &data, QString *reason)
{
    const Measure measure(printer);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // The same width as right() - left() in PageWriter; the two must stay equal for the planned
    // columns to end at the margin.
    const double room = page.width() / measure.scale() - 2 * layout.marginMm;
    DocumentPage p(printer, layout, data);
    for (double size = layout.pointSize; size >= DocumentLayout::SmallestPointSize;
         size -= PointStep) {
        const QFont plain = fontOf(layout, size);
        const QFont bold = fontOf(layout, size, true);
        QVector<double> widths, least;
        for (const LayoutColumn &c : layout.columns) {
            double need = measure.width(c.caption, bold);
            // A wrapped column needs only its caption or 20 mm, because longer text goes on to
            // further lines. The others are drawn on one line, so their longest text in the whole
            // document counts.
            if (wraps(c.field))
                need = std::max(need, NarrowestDescription);
            else
                for (const LineData &l : data.doc.lines)
                    need = std::max(need, measure.width(cell(l, c.field), plain));
            least << need + ColumnGap;
            // The layout's width is a wish: a column starts wider when its content needs it.
            // "least" is the limit below which the next step may not shrink it.
            widths << std::max(c.widthMm, need + ColumnGap);
        }
        // What a column has beyond its need gives way, the description's first.
        double excess = std::accumulate(widths.cbegin(), widths.cend(), 0.0) - room;
        // The first pass shrinks the description, the second the others from left to right. With
        // widths 30, 100 and 60, least widths 25, 22 and 20, the description second and room for
        // 100, the excess is 90: the description gives 78, the first column 5 and the last 7,
        // leaving 25, 22 and 53.
        for (const bool description : {true, false})
            for (int i = 0; i < widths.size() && excess > 0; ++i) {
                if (wraps(layout.columns[i].field) != description)
                    continue;
                const double give = std::min(excess, widths[i] - least[i]);
                widths[i] -= give;
                excess -= give;
            }
        // The small tolerance keeps rounding in the sums from rejecting a size that fits exactly.
        if (excess <= 1e-6) {
            // Room left over goes to the description, so the lines span the page as the totals do.
            for (int i = 0; i < widths.size(); ++i)
                if (wraps(layout.columns[i].field)) {
                    // The excess is zero or negative here, so subtracting it widens the column:
                    // -15 adds 15 mm. Only the first description column grows; without one, the
                    // room stays free on the right.
                    widths[i] -= excess;
                    break;
                }
            p.m_linesPointSize = size;
            p.m_widths = widths;
            return p;
        }
    }
    if (reason)
        *reason = QStringLiteral("as colunas das linhas não cabem na página");
    return std::nullopt;
}

// Each call makes a new writer, so every copy counts its pages from 1. It starts drawing on the
// printer's current page, so moving to a fresh page between copies is up to the caller.
void DocumentPage::write(QPainter &painter, const QString &copyName) const
{
    PageWriter(painter, *m_printer, *m_layout, *m_data, m_linesPointSize, m_widths, copyName).run();
}
