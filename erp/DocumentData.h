#pragma once
// A commercial document as the ERP stores it: typed header and lines, the form in which the
// document engine reads, checks, numbers and writes documents and the printer renders them.

#include "erp/ChaveDocumento.h"

#include "platform/values/Currency.h"
#include "platform/values/DocumentFigures.h"

#include <QDate>
#include <QString>
#include <QVector>

struct LineData
{
    qint16 number = 0; // NumLinha: stable within the document
    int lineKind = 1;  // TipoDeLinha: 1 goods, 2 other, 4 text
    QString article;
    QString description;
    QString warehouse;
    QString unit;
    QString discountText; // the cascading discount as typed, "10+5"
    Currency quantity;
    Currency unitPrice;
    Currency discountRate; // percent
    Currency value;        // computed by the ERP
    Currency originalQuantity;
    Currency enteredPrice;
    double vatRate = 0;
    double vatLines = 0;
    int vatSlot = 0;
    bool vatRateGiven = true; // false: the rate of the slot in the third party's VAT regime
    // The line of another document this line was taken from, if any.
    QString originType;
    qint16 originYear = 0;
    qint32 originNumber = 0;
    QString originSeries;
    qint16 originLine = 0;
    QDate stockDate;
    // What storing the line did to stock (quantity and value) and to the ordered quantities.
    Currency effectStock;
    Currency effectValue;
    Currency effectCustomerOrders;
    Currency effectSupplierOrders;

    bool hasOrigin() const { return !originType.isEmpty() && originNumber > 0; }
    ChaveDocumento originKey() const
    {
        return {originYear, originType, originSeries, originNumber};
    }
};

struct HeaderData
{
    ChaveDocumento key;
    QDate date;
    QString thirdParty;
    int thirdPartyKind = 2; // TPTERC
    // Classification, from the document type.
    int area = 4;
    int accounting = 0;
    int kind = 0;
    int operation = 2;
    int sign = 0;
    // State.
    int copies = 0;    // NVIAS; -1 annulled
    int converted = 0; // CONVERT; -1 converted into another document
    int settled = 0;   // Liquidado; -1 settled
    int finalised = 0; // FINALIZADO; -1 finalised
    // Totals.
    Currency total;
    Currency merchandise;
    Currency lineDiscounts;
    Currency headerDiscountAmount;
    Currency vat;
    // The members the desk sets.
    QString plate;
    QString trailerPlate;
    QString yourNumber;
    QString originalSeries;
    qint32 originalNumber = 0;
    QString sector;
    QString taxNumber;
    QString process;
    QString transport;
    QString loadingPlace;
    QString unloadingPlace;
    QString seller;
    Currency headerDiscount; // percent
    QDate loadingDate;
    QString loadingTime; // "hh:mm" or empty
    QDate unloadingDate;
    QString unloadingTime;
    QString reference;
    QString reason;
    int priceType = 0;
    int origin = 0;
};

struct DocumentData
{
    HeaderData header;
    QVector<LineData> lines;

    // The totals of the lines as they are, by the rule the desk's editor shows them by; every
    // line counts as merchandise.
    DocumentTotals totals() const
    {
        QVector<TotalsLine> figures;
        figures.reserve(lines.size());
        for (const LineData &l : lines)
            figures << TotalsLine{l.quantity, l.unitPrice, l.discountRate, l.vatRate};
        return DocumentTotals::compute(figures, header.headerDiscount);
    }
};
