// Printers through Qt PrintSupport; the user's default printer through CUPS' lpoptions.

#include "platform/ui/Printers.h"

#include "platform/ui/ModalDialogs.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

// Settles where the program prints and builds the QPrinter for it. Two function-held optionals
// carry the shared state: the printer the program chose and the printer list substituted by
// InstalledPrintersOverride. The names are looked up again at each call, so a printer that leaves
// the list turns the output to PDF without any notice to this class.
const QString &Printers::pdfPrinterName()
{
    static const QString name = QStringLiteral("PDF");
    return name;
}

std::optional<Printers::Override> &Printers::override()
{
    static std::optional<Override> value;
    return value;
}

std::optional<QString> &Printers::current()
{
    static std::optional<QString> name;
    return name;
}

QStringList Printers::installedPrinterNames()
{
    if (override())
        return override()->installed;
    return QPrinterInfo::availablePrinterNames();
}

// The chosen printer wins, then the system default, then the first installed, and last the PDF
// name: with A and B installed and neither chosen nor default, the answer is A.
QString Printers::currentPrinterName()
{
    if (current())
        return *current();
    const QString systemDefault =
        override() ? override()->systemDefault : QPrinterInfo::defaultPrinterName();
    if (!systemDefault.isEmpty())
        return systemDefault;
    const QStringList installed = installedPrinterNames();
    return installed.isEmpty() ? pdfPrinterName() : installed.first();
}

bool Printers::setCurrentPrinter(const QString &name)
{
    if (!installedPrinterNames().contains(name))
        return false;
    current() = name;
    return true;
}

bool Printers::printsToPdf()
{
    // Compares names rather than testing for an empty list, so a chosen or default printer missing
    // from the list also means PDF.
    return !installedPrinterNames().contains(currentPrinterName());
}

std::unique_ptr<QPrinter> Printers::createPrinter(const QString &pdfFile)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (printsToPdf()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile);
    } else {
        printer->setPrinterName(currentPrinterName());
    }
    return printer;
}

bool Printers::showPrinterSetup(QWidget *parent)
{
    const QString pdfFile = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                            QStringLiteral("/documento.pdf");
    std::unique_ptr<QPrinter> printer = createPrinter(pdfFile);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setObjectName(QStringLiteral("CommonDialog"));
    if (ModalDialogs::exec(dialog) != QDialog::Accepted)
        return false;
    // Only a native printer with a name becomes current; accepting PDF output leaves the current
    // one as it was and still returns true.
    if (printer->outputFormat() == QPrinter::NativeFormat && !printer->printerName().isEmpty())
        setCurrentPrinter(printer->printerName());
    return true;
}

void Printers::setUserDefaultPrinter(const QString &name)
{
    if (override()) {
        override()->userDefaultsSet.append(name);
        return;
    }
    // lpoptions -d sets the user's default destination; without CUPS it is simply not there.
    QProcess::execute(QStringLiteral("lpoptions"), {QStringLiteral("-d"), name});
}

InstalledPrintersOverride::InstalledPrintersOverride(const QStringList &installed,
                                                     const QString &systemDefault)
{
    Printers::override() = Printers::Override{installed, systemDefault, {}};
    // A printer chosen earlier would otherwise take precedence over the substituted default.
    Printers::current().reset();
}

InstalledPrintersOverride::~InstalledPrintersOverride()
{
    Printers::override().reset();
    // The choice made before the scope is not brought back: the next lookup starts from the
    // machine's default.
    Printers::current().reset();
}

QStringList InstalledPrintersOverride::userDefaultsSet() const
{
    return Printers::override() ? Printers::override()->userDefaultsSet : QStringList();
}
