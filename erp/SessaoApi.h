#pragma once
// A connection to the ERP (one per desk window that works on ERP documents): logs an ERP user in
// for real, creates the ERP's objects by ProgID, and stores, writes back, finalises, annuls and
// creates documents through the document engine, each as one transaction on the session's own
// database connection. Results are 0 for done; UltimoResultado then gives -1, else 0 and why.

#include "erp/ChaveDocumento.h"
#include "erp/DocumentService.h"
#include "erp/ErpObject.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class DocumentoComercial;
struct ErpSessionState;

class SessaoApi
{
public:
    SessaoApi();
    ~SessaoApi();
    SessaoApi(const SessaoApi &) = delete;
    SessaoApi &operator=(const SessaoApi &) = delete;

    // How the desk connects; kept, and not otherwise used: there is one way to connect.
    int ModoLigacao = 0;
    // Stored documents are written back and finalised only while this is true.
    bool PermiteAlterar = false;
    // True: CriaDocumento stores the document; false: it only checks it.
    bool OpcaoCriacao = false;

    // PastaErp: the ERP's folder. DadoLigacao2: the company code (empty: the database's
    // company). DadoLigacao3: the settings file whose [BaseDados] section names the database.
    // False for anything that does not connect, an unknown user or a wrong password included;
    // the password is never kept, logged or shown.
    bool Ligar(const QString &PastaErp, const QString &DadoLigacao2, const QString &DadoLigacao3,
               const QString &Utilizador, const QString &Password);
    // Closes the connection; removals still waiting are dropped, so their documents stay as
    // they were. Objects created through the session can do nothing afterwards. Safe to repeat.
    void Desligar();
    bool ligado() const;

    // "SageApiNextPlus.DocumentoComercial" or "SageApiNextPlus.DocumentosGcLin" (without regard
    // to case); nothing for any other ProgID or while not connected.
    std::shared_ptr<ErpObject> CriaObjecto(const QString &ProgId);

    // Works out the line values of a document about to be stored; nothing is written.
    int PreparaDocumento(int Estado, DocumentoComercial &Documento);
    // A new document is stored with the next number of its type, series and year (Cab then holds
    // the key); a document read from the database (or already stored) is written back in place,
    // which needs PermiteAlterar. States: 1 and 3 store the document open (3: about to be
    // finalised), 0 the same, -1 stores it finalised (a new one, or one written back).
    int GravaDocumento(int Estado, DocumentoComercial &Documento);
    // Writes back a stored document (state 1); needs PermiteAlterar.
    int ActualizaDocumento(int Estado, DocumentoComercial &Documento);
    DocumentService &ServicoDocumentos() { return *m_service; }
    void UltimoResultado(qint32 &Ok, QString &Mensagem) const;

    // Annuls a stored document (mode 1, or 3 for a document of a series with an origin): its
    // effects are undone, its open items cancelled, its rows kept with NVIAS -1. Saida gets -1
    // when annulled, else 0.
    int AnulaDocumento(int Modo, ChaveDocumento &Chave, QVariant &Saida);

    // Creates a supplier order (or any document of a type of suppliers) from parallel arrays
    // whose element 0 carries no line. Modo must be 1 (create); AreaGestao is decided by the
    // type. VossoNoDocumento: the supplier's reference; Processo: a note; Data: "dd-mm-yyyy";
    // DataEntrega: the expected delivery date, "dd-mm-yyyy" or empty; TipoPreco: stored as given;
    // Moeda: empty or "EUR". Descricoes and Unidades: per line, empty for the article's own.
    // The key of the new document goes into Chave. Outcome through UltimoResultado.
    int CriaDocumento(int Modo, int AreaGestao, const QString &TipoDocumento, const QString &Sector,
                      const QString &Serie, const QString &Terceiro,
                      const QString &VossoNoDocumento, const QString &Processo, const QString &Data,
                      const QString &DataEntrega, const QString &Armazem, int TipoPreco,
                      const QString &Moeda, const QStringList &Artigos,
                      const QStringList &Descricoes, const QVector<double> &Quantidades,
                      const QVector<double> &Precos, const QStringList &Unidades,
                      ChaveDocumento &Chave);

private:
    friend class DocumentService;
    ErpSessionState *state() const { return m_state.get(); }
    // Checks the session and that the document is one of its own; sets the failure.
    bool usable(DocumentoComercial &doc);
    int store(int estado, DocumentoComercial &doc, bool writeBackOnly);
    int fail(const QString &why);

    std::shared_ptr<ErpSessionState> m_state;
    std::unique_ptr<DocumentService> m_service;
};
