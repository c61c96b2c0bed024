#pragma once
// A document's figures worked out from the words of its rule in exact rational arithmetic (GMP),
// apart from the desk's own arithmetic: the figures the tests expect of the editor, the stored
// documents and the printed ones. And the check that a document's figures reconcile.

#include "DocumentFigureCases.h"

#include <QString>
#include <QVector>

struct RateFigures
{
    double rate = 0;
    Currency base;
    Currency vat;

    bool operator==(const RateFigures &) const = default;
};

// How QCOMPARE shows one.
char *toString(const RateFigures &r);

struct ReferenceFigures
{
    bool overflows = false; // a term, figure or running sum left the money range
    QVector<Currency> values;
    // Merchandise, other lines, line discounts, header discount, VAT, total.
    QVector<Currency> totals;
    QVector<RateFigures> rates; // lowest rate first

    // The totals as the ERP keeps them, every line counted as merchandise: merchandise, line
    // discounts, header discount, VAT, total.
    QVector<Currency> storedTotals() const
    {
        return {totals[0] + totals[1], totals[2], totals[3], totals[4], totals[5]};
    }
};

ReferenceFigures referenceFigures(const FigureCase &c);

// Why the figures shown of the case's lines do not add up, or empty when they do: the line values
// make the merchandise less the discounts, and the total with the VAT; with rates (when the VAT
// summary is shown), each rate's base is the sum of the values of its lines and the rates' VAT
// make the VAT. totals: merchandise (with the other lines), line discounts, header discount, VAT,
// total.
QString reconciliationFault(const FigureCase &c, const QVector<Currency> &values,
                            const QVector<Currency> &totals,
                            const QVector<RateFigures> &rates = {});

// Figures as text for failure messages: "0.26, 3.16".
QString figureList(const QVector<Currency> &figures);
