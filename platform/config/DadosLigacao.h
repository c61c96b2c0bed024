#pragma once
// The values the data layer opens a database connection from, as a settings file holds them.

#include <QString>

struct DadosLigacao
{
    // The database server's host, address or socket folder; for the embedded engine the name
    // SqlDialect::embeddedServer() gives.
    QString servidor;
    // 0 leaves the port to the driver.
    int porta = 0;
    // Database name, or the embedded engine's file path.
    QString nomeBaseDados;
    QString utilizador;
    QString password;
};
