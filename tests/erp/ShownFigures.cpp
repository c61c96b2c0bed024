// Reading a document's figures back from its rows and from its printed text.

#include "ShownFigures.h"

#include "ErpShop.h"

#include "platform/values/RegionalSettings.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// A printed figure under the current regional settings: "-1.234,56".
QString figurePattern()
{
    // The pattern holds exactly one capture group, and callers number their own groups by that.
    // With "." between groups and "," for decimals it takes "0,50" and "-1.234,56".
    const RegionalSettings &r = RegionalSettings::current();
    return QStringLiteral("(-?[\\d%1]*\\d%2\\d\\d)")
        .arg(QRegularExpression::escape(r.groupSeparator()),
             QRegularExpression::escape(r.decimalSeparator()));
}

Currency figureOf(QString text)
{
    const RegionalSettings &r = RegionalSettings::current();
    // Group separators go first: "1.234,56" becomes "1234,56" and then "1234.56". The other way
    // round, the new decimal point would be removed with the group points, leaving "123456".
    text.remove(r.groupSeparator());
    text.replace(r.decimalSeparator(), u'.');
    return Currency::fromPlainText(text).value_or(Currency());
}

} // namespace

// Both queries bind the same four key values in the same order, though the type's column is
// TPDOCUM in the lines and TPDOC in the header. Without a header row the totals stay empty.
ShownFigures storedFigures(ErpShop &shop, const ChaveDocumento &key)
{
    ShownFigures f;
    const QVariantList k{key.TipoDocumento, key.Serie, key.Ano, key.Numero};
    RecordsetPtr lines = shop.db().AbreRecordset(
        QStringLiteral("SELECT VALOR FROM DOCGCLIN WHERE TPDOCUM = ? AND SERIE = ? AND ANO = ? "
                       "AND NNUMDOC = ? ORDER BY NumLinha"),
        k);
    for (int r = 0; r < lines->RecordCount(); ++r)
        f.values << ErpShop::moneyOf(lines->valueAt(r, 0));
    RecordsetPtr h = shop.db().AbreRecordset(
        QStringLiteral("SELECT TOTMERC, TOTDESCLIN, TOTDESCCAB, TOTIVA, TOTDOCMB FROM DOCGCCAB "
                       "WHERE TPDOC = ? AND SERIE = ? AND ANO = ? AND NNUMDOC = ?"),
        k);
    if (h->RecordCount())
        for (int i = 0; i < 5; ++i)
            f.totals << ErpShop::moneyOf(h->value(i));
    return f;
}

QString pdfText(const QString &file, PdfText how)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {how == PdfText::Laid ? QStringLiteral("-layout") : QStringLiteral("-raw"), file,
             QStringLiteral("-")});
    // A program that cannot start, runs past 30 seconds or reports an error gives the same empty
    // text.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    // Typeset ligatures ("ﬁ") read back as the letters they join.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

std::optional<ShownFigures> printedFigures(const QString &text, const QStringList &articles,
                                           QString *reason)
{
    const QString figure = figurePattern();
    const QRegularExpression last(figure + QStringLiteral("\\s*$"));
    ShownFigures f;
    const QStringList rows = text.split(u'\n');
    qsizetype row = 0;
    for (const QString &article : articles) {
        const QRegularExpression starts(
            QStringLiteral("^\\s*%1\\s").arg(QRegularExpression::escape(article)));
        // The search never goes back, so the articles must come in the printed order. Rows between
        // them, such as headings, are skipped.
        while (row < rows.size() && !starts.match(rows[row]).hasMatch())
            ++row;
        // When the rows run out, the default match has no match, so a missing row and a row
        // without a figure fail the same way.
        const QRegularExpressionMatch value =
            row < rows.size() ? last.match(rows[row]) : QRegularExpressionMatch();
        if (!value.hasMatch()) {
            if (reason)
                *reason = QStringLiteral("no value printed for line %1 (%2)")
                              .arg(f.values.size() + 1)
                              .arg(article);
            return std::nullopt;
        }
        f.values << figureOf(value.captured(1));
        // Stepping past the row lets two lines of one article take two different rows.
        ++row;
    }
    for (const char *caption :
         {"Mercadoria", "Desc\\. Linhas", "Desc\\. Cabeçalho", "IVA", "Total"}) {
        // The captions are pattern text, hence their escaped dots, and they stand in the order of
        // the totals that storedFigures gives, so both lists compare index by index.
        const QRegularExpression total(
            QStringLiteral("%1\\s+%2\\s*$").arg(QString::fromUtf8(caption), figure),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = total.match(text);
        if (!m.hasMatch()) {
            if (reason)
                *reason = QStringLiteral("no figure printed after %1").arg(caption);
            return std::nullopt;
        }
        f.totals << figureOf(m.captured(1));
    }
    // With "," for decimals, "23,00 %  20,00  4,60" gives rate 23, base 20.00 and VAT 4.60. A text
    // without such rows leaves the summary empty and is no failure.
    const QRegularExpression summary(QStringLiteral("^\\s*([\\d,.]+) ?%\\s+%1\\s+%1").arg(figure),
                                     QRegularExpression::MultilineOption);
    for (auto it = summary.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        f.summary << RateFigures{figureOf(m.captured(1)).toDouble(), figureOf(m.captured(2)),
                                 figureOf(m.captured(3))};
    }
    return f;
}
