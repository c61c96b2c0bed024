#pragma once
// Reads the database connection values from the desk's settings file (section [BaseDados]) and
// writes them for the administration tool, keeping a file that holds a password private.

#include "platform/config/DadosLigacao.h"

#include <QString>

class ConfigBaseDados
{
public:
    // Points the reader at a file and reads it.
    bool Carrega(const QString &caminho);
    // Reads Ficheiro(); on failure every value is empty and UltimoErro() says why.
    bool Ler();

    QString Servidor() const { return m_dados.servidor; }
    int Porta() const { return m_dados.porta; }
    QString Utilizador() const { return m_dados.utilizador; }
    QString NomeBaseDados() const { return m_dados.nomeBaseDados; }
    QString Password() const { return m_dados.password; }
    DadosLigacao dados() const { return m_dados; }

    QString Ficheiro() const { return m_ficheiro; }
    void setFicheiro(const QString &ficheiro) { m_ficheiro = ficheiro; }
    int Modo() const { return m_modo; }
    void setModo(int modo) { m_modo = modo; }

    QString UltimoErro() const { return m_ultimoErro; }

    // Writes the [BaseDados] keys into caminho, keeping the file's other lines; the file is
    // replaced whole, with mode 0600, or left as it was with UltimoErro() saying why. Does not
    // change the values this reader holds.
    bool Grava(const QString &caminho, const DadosLigacao &dados);

private:
    bool falha(const QString &mensagem);

    QString m_ficheiro;
    int m_modo = 0;
    DadosLigacao m_dados;
    QString m_ultimoErro;
};
