#pragma once
// A fresh, empty shop database for one test, on the engine the test run names
// (TOVREL_TEST_ENGINE=sqlite|postgresql; PostgreSQL from TOVREL_TEST_PG_HOST/_PORT/_USER).
// Dropped again when the object goes.

#include "platform/data/AcessoDados.h"

#include <QTemporaryDir>

#include <memory>

class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    AcessoDados &db() { return *m_db; }
    const DadosLigacao &dados() const { return m_dados; }
    AcessoDados::Engine engine() const { return m_db->engine(); }
    // A second connection to the same database, as a second desk would have.
    std::unique_ptr<AcessoDados> openAnother() const;
    // A folder that lives as long as the database (for settings files and the like).
    QString folder() const { return m_dir.path(); }

    static bool isPostgres();

private:
    QTemporaryDir m_dir;
    DadosLigacao m_dados;
    std::unique_ptr<AcessoDados> m_db;
};
