#pragma once
// Printing a stored commercial document through a report model's layout: the shop's header, the
// customer (with the document's own name and address), the lines, the VAT summary by rate, the
// totals, the document's key and date; each copy asked for in turn, named "Original",
// "Duplicado", "Triplicado", "Via 4"... To the program's current printer, or to a PDF file in the
// ERP's documents folder when that is the PDF output (no printer installed).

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

    // The program's current printer (the machine's default unless the printer set-up changed it);
    // empty when printing goes to PDF files: no printer installed, or PDF output forced.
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
