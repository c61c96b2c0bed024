#pragma once
// A shop made by tovrel-admin, run as a user runs it: a new database on the run's engine beside
// a test database, and a settings file naming it in that database's private folder. The shop's
// database is dropped again when the object goes.

#include "TestDatabase.h"

#include <QProcessEnvironment>
#include <QStringList>

#include <memory>

class AdminShop
{
public:
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    explicit AdminShop(const TestDatabase &server);
    ~AdminShop();
    AdminShop(const AdminShop &) = delete;
    AdminShop &operator=(const AdminShop &) = delete;

    // The options naming the new shop and its settings file.
    QStringList target() const;
    const DadosLigacao &dados() const { return m_dados; }
    QString config() const { return m_config; }
    void setConfig(const QString &config) { m_config = config; }

    // The shop the settings file names, opened; nothing when there is no settings file.
    std::unique_ptr<AcessoDados> open() const;

    // Runs the program (tovrel-admin) with the arguments, standard input closed.
    static Run run(const QString &program, const QStringList &arguments,
                   const QProcessEnvironment &environment);
    // The environment without any password tovrel-admin would take from it.
    static QProcessEnvironment withoutPasswords();

    // A shop small enough to make in seconds.
    static const QStringList Tiny;

private:
    DadosLigacao m_dados;
    QString m_config;
};
