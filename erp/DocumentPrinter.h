#pragma once
// Printing a stored commercial document through a report model's layout: the shop's header, the
// customer (with the document's own name and address), the lines, the VAT summary by rate, the
// totals, the document's key and date. To the current printer, or to a PDF file in the ERP's
// documents folder when no printer is installed.

#include "erp/ChaveDocumento.h"

#include <QString>

class AcessoDados;

class DocumentPrinter
{
public:
    struct Result
    {
        bool ok = false;
        QString message; // why it failed
        QString file;    // the PDF written; empty when a printer printed it
    };

    static Result print(AcessoDados &db, const QString &pastaErp, const ChaveDocumento &key,
                        int copies, const QString &model);

    // The machine's default printer; empty when none is installed (or while PDF output is forced).
    static QString currentPrinter();
};

// Sends every print to a PDF file while it lives, whatever printers the machine has (tests).
class PdfOutputOverride
{
public:
    PdfOutputOverride();
    ~PdfOutputOverride();
    PdfOutputOverride(const PdfOutputOverride &) = delete;
    PdfOutputOverride &operator=(const PdfOutputOverride &) = delete;

private:
    bool m_previous;
};
