#pragma once
// The ERP connection values of the desk's settings file (section [ERP]): the ERP's folder, the
// company code and the settings file that names the database the ERP works on. The file holds
// no ERP user or password; those come only from the reader's own dialog, and stay in memory.

#include <QString>

class QWidget;

class ConfigLigacao
{
public:
    // Reads the [ERP] section of the settings file; false (every value empty) when the file
    // cannot be read.
    bool Carrega(const QString &caminho);

    QString PastaErp() const { return m_pastaErp; }
    QString DadoLigacao2() const { return m_dadoLigacao2; }
    QString DadoLigacao3() const { return m_dadoLigacao3; }
    QString Utilizador() const { return m_utilizador; }
    QString Password() const { return m_password; }

    // Asks for the values in a modal dialog, starting from those read; confirming keeps what was
    // typed in this reader only (nothing is written to any file). 1 confirmed, 0 cancelled.
    int PedeDados(QWidget *pai = nullptr);

    // Writes the three connection values into the [ERP] section of a settings file, keeping its
    // other lines; the file is replaced whole, readable by its owner only, or left as it was and
    // false returned with the reason.
    static bool Grava(const QString &caminho, const QString &pastaErp, const QString &dadoLigacao2,
                      const QString &dadoLigacao3, QString *erro);

private:
    QString m_pastaErp;
    QString m_dadoLigacao2;
    QString m_dadoLigacao3;
    QString m_utilizador;
    QString m_password;
};
