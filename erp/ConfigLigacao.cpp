// The ERP connection values of the settings file, and their dialog.

#include "erp/ConfigLigacao.h"

#include "erp/ErpConnectionDialog.h"

#include "platform/config/SettingsFileWriter.h"
#include "platform/config/SettingsText.h"
#include "platform/ui/ModalDialogs.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString Grupo = QStringLiteral("ERP");

} // namespace

// The old values are dropped before the file is looked at, so a failed load leaves the defaults
// and not the previous connection.
bool ConfigLigacao::Carrega(const QString &caminho)
{
    *this = ConfigLigacao();
    const QFileInfo info(caminho);
    // QSettings reports no error for a file that does not exist and would just read empty values,
    // hence the check beforehand.
    if (caminho.isEmpty() || !info.isFile() || !info.isReadable())
        return false;
    QSettings settings(caminho, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    settings.beginGroup(Grupo);
    m_pastaErp = settingsText(settings, QStringLiteral("PastaErp"));
    m_dadoLigacao2 = settingsText(settings, QStringLiteral("DadoLigacao2"));
    m_dadoLigacao3 = settingsText(settings, QStringLiteral("DadoLigacao3"));
    return true;
}

// Returns 1 when the dialog was accepted and 0 otherwise, with the members then unchanged. The
// stored password is not passed to the dialog. Accepted values stay in memory; writing them is
// left to Grava.
int ConfigLigacao::PedeDados(QWidget *pai)
{
    ErpConnectionDialog dialog(pai);
    dialog.setValues(m_pastaErp, m_dadoLigacao2, m_dadoLigacao3, m_utilizador);
    if (ModalDialogs::exec(dialog) != QDialog::Accepted)
        return 0;
    m_pastaErp = dialog.pastaErp();
    m_dadoLigacao2 = dialog.dadoLigacao2();
    m_dadoLigacao3 = dialog.dadoLigacao3();
    m_utilizador = dialog.utilizador();
    m_password = dialog.password();
    return 1;
}

// Writes the values passed in, not the members, and has no parameter for user or password. erro
// may be null and is filled only on failure.
bool ConfigLigacao::Grava(const QString &caminho, const QString &pastaErp,
                          const QString &dadoLigacao2, const QString &dadoLigacao3, QString *erro)
{
    // The file also holds the database password: it is replaced whole and stays private.
    SettingsFileWriter ficheiro(caminho, Grupo);
    // The group and these three keys must match those that Carrega reads.
    ficheiro.setValue(QStringLiteral("PastaErp"), pastaErp);
    ficheiro.setValue(QStringLiteral("DadoLigacao2"), dadoLigacao2);
    ficheiro.setValue(QStringLiteral("DadoLigacao3"), dadoLigacao3);
    if (ficheiro.write())
        return true;
    if (erro)
        *erro = QStringLiteral("Não foi possível gravar o ficheiro de configuração %1: %2.")
                    .arg(caminho, ficheiro.reason());
    return false;
}
