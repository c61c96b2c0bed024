#pragma once
// One copy of a printed commercial document, drawn page by page: the shop, the customer and the
// document's key with the copy's name, the lines in columns fitted to what they hold, and the VAT
// summary with the totals on the last page. Nothing printed is cut: a figure or a code keeps its
// column's room, a description or a name goes on to further lines, and no text is drawn below
// the smallest legible size.

#include "erp/DocumentData.h"
#include "erp/DocumentLayout.h"

#include <QString>
#include <QVector>

#include <optional>

class QPainter;
class QPrinter;

struct PrintedCompany
{
    QString name, address, locality, postalCode, taxNumber, phone;
};

struct PrintedParty
{
    QString code, name, address1, address2, locality, postalCode, postalName;
};

struct PrintData
{
    DocumentData doc;
    QVector<VatRateTotals> vatRates; // base and VAT by rate, by the rule that gave the VAT
    QString title;
    PrintedCompany company;
    PrintedParty party;
};

class DocumentPage
{
public:
    // The lines' font size and column widths (millimetres) for this document on this printer:
    // every column at least as wide as its caption and its widest cell, the description giving
    // way first, the font stepped down no further than the smallest legible size. Empty, with
    // the reason, when the columns cannot fit the page even so.
    static std::optional<DocumentPage> plan(QPrinter &printer, const DocumentLayout &layout,
                                            const PrintData &data, QString *reason);

    // Draws one copy on the painter, which is open on the printer, from a new page's top.
    void write(QPainter &painter, const QString &copyName) const;

private:
    DocumentPage(QPrinter &printer, const DocumentLayout &layout, const PrintData &data)
        : m_printer(&printer), m_layout(&layout), m_data(&data)
    {
    }

    QPrinter *m_printer;
    const DocumentLayout *m_layout;
    const PrintData *m_data;
    double m_linesPointSize = 9;
    QVector<double> m_widths;
};
