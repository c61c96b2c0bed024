#pragma once
// Where the year of documents of a generated shop goes: through the ERP's programming interface
// (the demo) or straight into the ERP's tables with the ERP's own rules (the large shop). The
// trade plans each document; a writer stores it, annuls it and records its receipt as told.

#include "erp/ChaveDocumento.h"

#include "platform/values/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

struct PlannedLine
{
    qint32 article = 0; // in the catalogue
    Currency quantity;
    Currency price;
    QString discountText; // the cascading discount as typed, "10+5"
    Currency discountRate;
    QString warehouse;
    // The line of another document this one is taken from (Numero 0: none).
    ChaveDocumento origin;
    qint16 originLine = 0;
};

struct PlannedDocument
{
    QString type;
    QString series;
    QDate date;
    qint32 party = 0; // a customer, or a supplier for the suppliers' types
    QString sector;
    QString plate;
    QString yourNumber;
    QString process;
    QString reference;
    QString reason;
    // Transport notes: how and when the goods leave.
    QString transport;
    QString loadingPlace;
    QString unloadingPlace;
    QString loadingTime;
    QDate loadingDate;
    // Supplier orders: when the goods are expected.
    QDate deliveryDate;
    QVector<PlannedLine> lines;
    // Annulled right after it is stored (a mistake at the counter).
    bool annul = false;
    // Paid by the shop's customer: its open item is gone and the document marked settled.
    bool settle = false;
};

class DocumentWriter
{
public:
    virtual ~DocumentWriter() = default;
    // Stores the document with the next number of its type, series and year; raises AppError.
    virtual ChaveDocumento store(const PlannedDocument &document) = 0;
    // After the last document: whatever the writer kept for the end.
    virtual void finish() = 0;
};
