#pragma once
// The installed printers and the program's current printer (the machine's default printer unless
// the program changed it). With no printer installed, the program prints to PDF files, and its
// current printer is the PDF output. The printer set-up dialog runs through the modal-dialog hook.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

class Printers
{
public:
    // The name the PDF output goes by where a printer's name is shown.
    static const QString &pdfPrinterName();

    static QStringList installedPrinterNames();
    static QString currentPrinterName();
    // Makes an installed printer the program's current printer; false for a name not installed.
    static bool setCurrentPrinter(const QString &name);
    static bool printsToPdf();

    // A printer for the current printer, or one that writes the PDF file when it prints to PDF.
    static std::unique_ptr<QPrinter> createPrinter(const QString &pdfFile);

    // The printer set-up dialog over the current printer; the printer chosen there becomes the
    // current one. False when the operator cancelled it.
    static bool showPrinterSetup(QWidget *parent);

    // Makes the printer the user's default printer on the machine (through CUPS); a failure there
    // is ignored.
    static void setUserDefaultPrinter(const QString &name);

private:
    friend class InstalledPrintersOverride;
    struct Override
    {
        QStringList installed;
        QString systemDefault;
        QStringList userDefaultsSet;
    };
    static std::optional<Override> & override();
    static std::optional<QString> &current();
};

// For tests: the printers installed and the machine's default, in place of the machine's, for a
// scope; the requests to change the user's default printer are recorded, not sent.
class InstalledPrintersOverride
{
public:
    InstalledPrintersOverride(const QStringList &installed, const QString &systemDefault);
    ~InstalledPrintersOverride();
    InstalledPrintersOverride(const InstalledPrintersOverride &) = delete;
    InstalledPrintersOverride &operator=(const InstalledPrintersOverride &) = delete;

    QStringList userDefaultsSet() const;
};
