#pragma once
// The print set-up of ERP documents: asks the operator for the report model and the number of
// copies in the print window, offering the models that the ERP's document-type table records for
// the document's type; also gives the program's current printer and can change it.

#include <QString>

class AcessoDados;

class Impressora
{
public:
    AcessoDados *bd = nullptr;

    // Shows the print window modal for the document type; out_Configuracao gets the chosen model
    // (empty after "&Sair", the close box, or with no model), out_numeroVias the copies (0 then).
    void EscolheImpressora(const QString &inTipoDoc, QString &out_Configuracao,
                           qint16 &out_numeroVias);
    // The program's current printer: the machine's default unless ImpressoraMudar changed it.
    QString ImpressoraCorrente() const;
    // Makes the installed printer of that name (or, for an empty name, the one current when
    // EscolheImpressora last ran) the program's current printer and the user's default; always
    // true.
    bool ImpressoraMudar(QString &sNovaImpressora);

private:
    QString m_impressoraEscolhida;
};
