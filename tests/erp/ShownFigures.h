#pragma once
// A document's figures as they come back from the ERP: read from its stored rows as the desk
// reads them, and read from its printed PDF as the customer gets them.

#include "FigureReference.h"

#include "erp/ChaveDocumento.h"

#include "platform/values/Currency.h"

#include <QStringList>
#include <QVector>

#include <optional>

class ErpShop;

struct ShownFigures
{
    QVector<Currency> values; // line by line, in the document's order
    // Merchandise (every line), line discounts, header discount, VAT, total.
    QVector<Currency> totals;
    QVector<RateFigures> summary; // printed: the rate, base and VAT of each row of the summary
};

// The lines' VALOR by line number and the header's totals.
ShownFigures storedFigures(ErpShop &shop, const ChaveDocumento &key);

// The PDF's text as pdftotext gives it, laid out as on the page or in the order it was drawn;
// empty when it cannot be read.
enum class PdfText { Laid, AsDrawn };
QString pdfText(const QString &file, PdfText how = PdfText::Laid);
// The figures printed: each row of the lines is the one that begins with the next of the lines'
// articles, its value the row's last figure; the totals follow their captions, and the summary's
// rows begin with a rate and "%", followed by the base and the VAT. Empty, with the reason, when a
// figure is missing.
std::optional<ShownFigures> printedFigures(const QString &text, const QStringList &articles,
                                           QString *reason);
