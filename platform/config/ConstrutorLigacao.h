#pragma once
// Gathers the connection values that start-up hands to the data layer, and describes the
// connection in words for logs and messages (never with the password).

#include "platform/config/DadosLigacao.h"

#include <QString>

class ConstrutorLigacao
{
public:
    // Provider and Modo are kept for start-up's sequence of calls; the data layer needs neither.
    QString Provider() const { return m_provider; }
    void setProvider(const QString &provider) { m_provider = provider; }
    int Modo() const { return m_modo; }
    void setModo(int modo) { m_modo = modo; }

    QString Servidor() const { return m_dados.servidor; }
    void setServidor(const QString &servidor) { m_dados.servidor = servidor; }
    int Porta() const { return m_dados.porta; }
    void setPorta(int porta) { m_dados.porta = porta; }
    QString Utilizador() const { return m_dados.utilizador; }
    void setUtilizador(const QString &utilizador) { m_dados.utilizador = utilizador; }
    QString NomeBaseDados() const { return m_dados.nomeBaseDados; }
    void setNomeBaseDados(const QString &nome) { m_dados.nomeBaseDados = nome; }
    QString Password() const { return m_dados.password; }
    void setPassword(const QString &password) { m_dados.password = password; }

    // The engine, where the database is and the user, as its dialect describes them
    // ("Motor=…;…;Utilizador=…"): for reading only, never parsed back, never with the password.
    QString StringLigacao() const;
    DadosLigacao Dados() const { return m_dados; }

private:
    QString m_provider;
    int m_modo = 0;
    DadosLigacao m_dados;
};
