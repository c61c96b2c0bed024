// Reads the database connection values from the desk's settings file (section [BaseDados]) and
// writes them for the administration tool, keeping a file that holds a password private.

#include "platform/config/ConfigBaseDados.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>

namespace {

const QString Grupo = QStringLiteral("BaseDados");

// An unquoted value with a comma comes back from QSettings as a list; a password or a path may
// well hold a comma, so the list is put back together.
QString valorTexto(const QSettings &settings, const QString &chave)
{
    const QVariant valor = settings.value(chave);
    if (valor.metaType().id() == QMetaType::QStringList)
        return valor.toStringList().join(QLatin1Char(','));
    return valor.toString();
}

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
        lidos.servidor = valorTexto(settings, QStringLiteral("Servidor"));
        porta = valorTexto(settings, QStringLiteral("Porta")).trimmed();
        lidos.nomeBaseDados = valorTexto(settings, QStringLiteral("NomeBaseDados"));
        lidos.utilizador = valorTexto(settings, QStringLiteral("Utilizador"));
        lidos.password = valorTexto(settings, QStringLiteral("Password"));
    }

    // As with PostgreSQL's password file: a password that others may read is no secret, and the
    // desk would rather not start than go on using it.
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

    const QFileInfo info(caminho);
    const QString destino = info.absoluteFilePath();
    const QString pasta = info.absolutePath();
    if (!QFileInfo(pasta).isDir())
        return erro(QStringLiteral("a pasta %1 não existe").arg(pasta));

    QByteArray existente;
    if (info.exists()) {
        QFile antigo(destino);
        if (!info.isFile() || !antigo.open(QIODevice::ReadOnly))
            return erro(QStringLiteral("o ficheiro existente não pode ser lido"));
        existente = antigo.readAll();
    }

    // The new text is built in a file created 0600 beside the old one and renamed over it, so the
    // password is never in a file others can read, and a failure leaves the old file whole.
    QTemporaryFile novo(pasta + QLatin1String("/.") + info.fileName() + QLatin1String(".XXXXXX"));
    if (!novo.open())
        return erro(QStringLiteral("não é possível criar um ficheiro na pasta %1").arg(pasta));
    if (novo.write(existente) != existente.size() || !novo.flush())
        return erro(QStringLiteral("falta de espaço ou erro de escrita"));
    novo.close();

    {
        QSettings settings(novo.fileName(), QSettings::IniFormat);
        settings.beginGroup(Grupo);
        settings.setValue(QStringLiteral("Servidor"), dados.servidor);
        if (dados.porta != 0)
            settings.setValue(QStringLiteral("Porta"), dados.porta);
        else
            settings.remove(QStringLiteral("Porta"));
        settings.setValue(QStringLiteral("NomeBaseDados"), dados.nomeBaseDados);
        settings.setValue(QStringLiteral("Utilizador"), dados.utilizador);
        settings.setValue(QStringLiteral("Password"), dados.password);
        settings.endGroup();
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return erro(QStringLiteral("falta de espaço ou erro de escrita"));
    }

    // QSettings writes by replacing the file; the mode is set once more so that the file put in
    // place is private whatever QSettings did.
    if (::chmod(QFile::encodeName(novo.fileName()).constData(), S_IRUSR | S_IWUSR) != 0 ||
        std::rename(QFile::encodeName(novo.fileName()).constData(),
                    QFile::encodeName(destino).constData()) != 0)
        return erro(QStringLiteral("não é possível substituir o ficheiro"));
    novo.setAutoRemove(false);
    return true;
}
