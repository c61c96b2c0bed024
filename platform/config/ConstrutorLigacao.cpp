// Gathers the connection values that start-up hands to the data layer, and describes the
// connection in words for logs and messages (never with the password).

#include "platform/config/ConstrutorLigacao.h"

#include <QStringList>

QString ConstrutorLigacao::StringLigacao() const
{
    QStringList partes;
    if (m_dados.isSqlite()) {
        partes << QStringLiteral("Motor=SQLite")
               << QStringLiteral("Ficheiro=") + m_dados.nomeBaseDados;
    } else {
        partes << QStringLiteral("Motor=PostgreSQL")
               << QStringLiteral("Servidor=") + m_dados.servidor;
        if (m_dados.porta != 0)
            partes << QStringLiteral("Porta=") + QString::number(m_dados.porta);
        partes << QStringLiteral("BaseDados=") + m_dados.nomeBaseDados;
    }
    partes << QStringLiteral("Utilizador=") + m_dados.utilizador;
    return partes.join(QLatin1Char(';'));
}
