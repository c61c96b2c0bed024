#pragma once
// A commercial document object ("SageApiNextPlus.DocumentoComercial"), created through a
// session's CriaObjecto: a new document built member by member, or a stored one read with Ler,
// which the session then stores, writes back or replaces. Results are 0 for done; otherwise
// UltimaMensagem (or, for Remover, the session's UltimoResultado) says why.

#include "erp/ChaveDocumento.h"
#include "erp/DocumentData.h"
#include "erp/DocumentHeader.h"
#include "erp/DocumentLines.h"
#include "erp/ErpObject.h"

#include <memory>
#include <optional>

struct ErpSessionState;
class DocumentEngine;

class DocumentoComercial : public ErpObject
{
public:
    QString progId() const override { return QString::fromLatin1(ProgIdDocumentoComercial); }

    DocumentHeader Cab;
    DocumentLines Linhas;
    // 3 for a certified document, else 1; as the desk sets it.
    int Origem = 0;

    // Fills the third party's defaults (tax number, seller) where the header has none, and the
    // certification of the document's type. 0 when the type and third party exist.
    int Validar();
    bool IsDocumentoCertificacao();

    // Fills a new line from its article (Artigo set before): each flag asks for one thing, in
    // this order: description, unit, price (the third party's price column), discount (the
    // third party's cascading discount), VAT (slot of the article, rate of the third party's
    // regime), quantity (1 when none), warehouse (the ERP's default when none).
    int SugereValoresLin(DocumentosGcLin &Linha, bool Descricao, bool Unidade, bool Preco,
                         bool Desconto, bool Iva, bool Quantidade, bool Armazem);
    // Adds a copy of the line with the next line number, which NumeroDaLinha of the given line
    // then holds too.
    int AdicionaLinha(DocumentosGcLin &Linha);
    // Removes the line with that number; a number the document does not have is ignored.
    void RetiraLinha(qint32 NumeroDaLinha);
    // Marks the stored document this object holds for removal. The removal is done by the next
    // successful save of a new document in the same session, in the same transaction, so the
    // stored document is never lost: if that save fails, or the session closes first, it stays as
    // it was. The outcome is in the session's UltimoResultado.
    int Remover();
    // Reads a stored document (header and lines in line order). Number 0 never exists.
    int Ler(const QString &TipoDocumento, qint32 Numero, const QString &Serie, qint16 Ano);
    // Prints a stored document with a report model (a bare file name in the ERP's reports
    // folder): to the current printer, or to a PDF file in the ERP's documents folder when no
    // printer is installed (printedFile() then names it).
    int ImprimirDocumentoComercial(qint16 Ano, const QString &TipoDocumento, const QString &Serie,
                                   qint32 Numero, qint16 Vias, const QString &Modelo);
    QString UltimaMensagem() const { return m_message; }

    QString printedFile() const { return m_printedFile; }
    // The key of the stored document the object holds (after Ler or a save).
    std::optional<ChaveDocumento> storedKey() const { return m_stored; }

private:
    friend class SessaoApi;

    // The members as the engine takes them; raises AppError 13 for a value that does not convert.
    DocumentData toData() const;
    // The members from a stored document.
    void fromData(const DocumentData &doc);
    // Line values and the key on the lines, without storing (PreparaDocumento).
    void computeValues();
    int fail(const QString &why);
    std::shared_ptr<ErpSessionState> session();

    std::weak_ptr<ErpSessionState> m_session;
    std::optional<ChaveDocumento> m_stored;
    qint32 m_highestLine = 0;
    std::optional<bool> m_certified;
    QString m_message;
    QString m_printedFile;
};
