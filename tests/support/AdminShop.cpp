/*
 * The constructor settles names only: it copies the server's connection details, gives them
 * another database name and picks a settings path, creating neither. target() turns these into
 * options for a test to pass to run(), whose program makes the shop. open() then connects with
 * what the settings file says, not with the details held here, so it depends on that file having
 * been written. The destructor drops the database by the held details, whatever setConfig() has
 * changed.
 */
#include "AdminShop.h"

#include "platform/config/ConfigBaseDados.h"
#include "platform/values/AppError.h"

#include <QDir>
#include <QProcess>

const QStringList AdminShop::Tiny{QStringLiteral("--articles"),  QStringLiteral("20"),
                                  QStringLiteral("--codes"),     QStringLiteral("60"),
                                  QStringLiteral("--customers"), QStringLiteral("8"),
                                  QStringLiteral("--lines"),     QStringLiteral("60"),
                                  QStringLiteral("--suppliers"), QStringLiteral("2")};

AdminShop::AdminShop(const TestDatabase &server)
    : m_dados(server.dados()),
      m_config(QDir(server.folder()).filePath(QStringLiteral("demo/kvrParlatioVt.kvr")))
{
    // PostgreSQL needs a name distinct from the test database on the same server; for SQLite the
    // name is a file path.
    if (TestDatabase::isPostgres())
        m_dados.nomeBaseDados += QStringLiteral("_tool");
    else
        m_dados.nomeBaseDados = QDir(server.folder()).filePath(QStringLiteral("demo/loja.db"));
}

AdminShop::~AdminShop()
{
    // An exception leaving a destructor would end the test process, so a drop that fails with
    // AppError is passed over.
    try {
        AcessoDados::apagaBaseDados(m_dados);
    } catch (const AppError &) {
    }
}

QStringList AdminShop::target() const
{
    if (TestDatabase::isPostgres())
        return {QStringLiteral("--postgresql"),
                QStringLiteral("--host"),
                m_dados.servidor,
                QStringLiteral("--port"),
                QString::number(m_dados.porta),
                QStringLiteral("--user"),
                m_dados.utilizador,
                QStringLiteral("--database"),
                m_dados.nomeBaseDados,
                QStringLiteral("--config"),
                m_config};
    return {QStringLiteral("--sqlite"), m_dados.nomeBaseDados, QStringLiteral("--config"),
            m_config};
}

std::unique_ptr<AcessoDados> AdminShop::open() const
{
    ConfigBaseDados settings;
    // Null covers only settings that do not load; an exception from Abre reaches the caller.
    if (!settings.Carrega(m_config))
        return nullptr;
    auto db = std::make_unique<AcessoDados>();
    db->Abre(settings.dados());
    return db;
}

AdminShop::Run AdminShop::run(const QString &program, const QStringList &arguments,
                              const QProcessEnvironment &environment)
{
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(program, arguments);
    // A program that reads its input meets the end of it at once instead of waiting out the 120000
    // ms below.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QProcessEnvironment AdminShop::withoutPasswords()
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("TOVREL_OPERATOR_PASSWORD"));
    e.remove(QStringLiteral("TOVREL_ERP_PASSWORD"));
    e.remove(QStringLiteral("TOVREL_DB_PASSWORD"));
    return e;
}
