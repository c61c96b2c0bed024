// Reads the database connection values from the desk's settings file (section [BaseDados]) and
// writes them for the administration tool, keeping a file that holds a password private.

#include "platform/config/ConfigBaseDados.h"

#include "platform/config/SettingsFileWriter.h"
#include "platform/config/SettingsText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <sys/stat.h>

namespace {

const QString Grupo = QStringLiteral("BaseDados");

// The path as the operator can paste it after "chmod 600".
QString paraShell(const QString &caminho)
{
    static const QRegularExpression seguro(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    if (seguro.match(caminho).hasMatch())
        return caminho;
    QString citado = caminho;
    citado.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + citado + QLatin1Char('\'');
}

} // namespace

bool ConfigBaseDados::Carrega(const QString &caminho)
{
    setFicheiro(caminho);
    return Ler();
}

bool ConfigBaseDados::falha(const QString &mensagem)
{
    m_dados = DadosLigacao();
    m_ultimoErro = mensagem;
    return false;
}

bool ConfigBaseDados::Ler()
{
    m_dados = DadosLigacao();
    m_ultimoErro.clear();
    const QString caminho = m_ficheiro;

    // QSettings reads a missing or unreadable file as an empty one, which would pass for a file
    // without values; both are told apart here.
    const QFileInfo info(caminho);
    if (caminho.isEmpty() || !info.exists())
        return falha(QStringLiteral("O ficheiro de configuração %1 não existe.").arg(caminho));
    if (!info.isFile())
        return falha(
            QStringLiteral("O ficheiro de configuração %1 não é um ficheiro.").arg(caminho));
    QFile ficheiro(caminho);
    if (!ficheiro.open(QIODevice::ReadOnly))
        return falha(
            QStringLiteral("O ficheiro de configuração %1 não pode ser lido.").arg(caminho));
    struct stat estado = {};
    if (::fstat(ficheiro.handle(), &estado) != 0)
        return falha(
            QStringLiteral("O ficheiro de configuração %1 não pode ser lido.").arg(caminho));
    ficheiro.close();

    DadosLigacao lidos;
    QString porta;
    {
        QSettings settings(caminho, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            return falha(QStringLiteral("O ficheiro de configuração %1 tem um formato inválido.")
                             .arg(caminho));
        settings.beginGroup(Grupo);
        lidos.servidor = settingsText(settings, QStringLiteral("Servidor"));
        porta = settingsText(settings, QStringLiteral("Porta")).trimmed();
        lidos.nomeBaseDados = settingsText(settings, QStringLiteral("NomeBaseDados"));
        lidos.utilizador = settingsText(settings, QStringLiteral("Utilizador"));
        lidos.password = settingsText(settings, QStringLiteral("Password"));
    }

    // As with a database server's password file: a password that others may read is no secret, and
    // the desk would rather not start than go on using it.
    if (!lidos.password.isEmpty() && (estado.st_mode & 077) != 0)
        return falha(QStringLiteral("O ficheiro de configuração %1 contém uma palavra-passe e pode "
                                    "ser lido por outros utilizadores. Corrija com: chmod 600 %2")
                         .arg(caminho, paraShell(caminho)));

    if (!porta.isEmpty()) {
        bool ok = false;
        lidos.porta = porta.toInt(&ok);
        if (!ok || lidos.porta < 0 || lidos.porta > 65535)
            return falha(QStringLiteral("O ficheiro de configuração %1 tem um valor inválido em "
                                        "Porta: %2.")
                             .arg(caminho, porta));
    }

    m_dados = lidos;
    return true;
}

bool ConfigBaseDados::Grava(const QString &caminho, const DadosLigacao &dados)
{
    m_ultimoErro.clear();
    const auto erro = [&](const QString &motivo) {
        m_ultimoErro = QStringLiteral("Não foi possível gravar o ficheiro de configuração %1: %2.")
                           .arg(caminho, motivo);
        return false;
    };
    // Only what Ler accepts is written.
    if (dados.porta < 0 || dados.porta > 65535)
        return erro(QStringLiteral("a porta %1 não é válida (de 1 a 65535, ou 0 para a porta "
                                   "habitual)")
                        .arg(dados.porta));

    SettingsFileWriter ficheiro(caminho, Grupo);
    ficheiro.setValue(QStringLiteral("Servidor"), dados.servidor);
    if (dados.porta != 0)
        ficheiro.setValue(QStringLiteral("Porta"), QString::number(dados.porta));
    else
        ficheiro.remove(QStringLiteral("Porta"));
    ficheiro.setValue(QStringLiteral("NomeBaseDados"), dados.nomeBaseDados);
    ficheiro.setValue(QStringLiteral("Utilizador"), dados.utilizador);
    ficheiro.setValue(QStringLiteral("Password"), dados.password);
    if (!ficheiro.write())
        return erro(ficheiro.reason());
    return true;
}
