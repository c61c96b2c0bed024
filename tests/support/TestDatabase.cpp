/*
 * Makes a database under a name of its own, opens the connection that the test uses, and drops the
 * database at the end. The environment picks the engine; both branches just fill m_dados, and
 * creating, opening, reopening and dropping all work from it.
 */
#include "TestDatabase.h"

#include "platform/values/AppError.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <atomic>
#include <stdexcept>

namespace {
// With the process id it keeps names apart: the second PostgreSQL database of process 4321 is
// tovrel_t_4321_1.
std::atomic<int> counter{0};
}

// Unset, or any other value, means SQLite.
bool TestDatabase::isPostgres()
{
    return qEnvironmentVariable("TOVREL_TEST_ENGINE") == QLatin1String("postgresql");
}

TestDatabase::TestDatabase()
{
    if (isPostgres()) {
        m_dados.servidor = qEnvironmentVariable("TOVREL_TEST_PG_HOST");
        if (m_dados.servidor.isEmpty())
            throw std::runtime_error("PostgreSQL tests need a server: run them through "
                                     "scripts/with-postgres.sh or set TOVREL_TEST_PG_HOST");
        m_dados.porta = qEnvironmentVariableIntValue("TOVREL_TEST_PG_PORT");
        m_dados.utilizador = qEnvironmentVariable("TOVREL_TEST_PG_USER", QStringLiteral("postgres"));
        m_dados.nomeBaseDados = QStringLiteral("tovrel_t_%1_%2")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(counter.fetch_add(1));
    } else {
        m_dados.servidor = QStringLiteral("sqlite");
        m_dados.utilizador = QStringLiteral("teste");
        m_dados.nomeBaseDados = m_dir.filePath(QStringLiteral("loja.db"));
    }
    try {
        // Clears a leftover of the same name first, so the test starts empty.
        AcessoDados::apagaBaseDados(m_dados);
        AcessoDados::criaBaseDados(m_dados);
        m_db = std::make_unique<AcessoDados>();
        m_db->Abre(m_dados);
    } catch (const AppError &e) {
        throw std::runtime_error(("Test database could not be made: " + e.description()).toStdString());
    }
}

TestDatabase::~TestDatabase()
{
    // Closed first, because PostgreSQL refuses to drop a database that is in use.
    m_db.reset();
    try {
        // An exception leaving a destructor would end the program, so a failed drop is ignored.
        AcessoDados::apagaBaseDados(m_dados);
    } catch (const AppError &) {
    }
}

std::unique_ptr<AcessoDados> TestDatabase::openAnother() const
{
    auto db = std::make_unique<AcessoDados>();
    db->Abre(m_dados);
    return db;
}
