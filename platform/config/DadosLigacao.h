#pragma once
// The values the data layer opens a database connection from, as a settings file holds them.

#include <QString>

struct DadosLigacao
{
    // PostgreSQL host, address or socket folder; "sqlite" for the embedded engine.
    QString servidor;
    // 0 leaves the port to the driver.
    int porta = 0;
    // Database name, or the SQLite file's path.
    QString nomeBaseDados;
    QString utilizador;
    QString password;

    bool isSqlite() const
    {
        return servidor.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0;
    }
};
