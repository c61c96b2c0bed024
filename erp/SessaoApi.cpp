// The ERP session: login, objects by ProgID, and the document operations.

#include "erp/SessaoApi.h"

#include "erp/ApiValue.h"
#include "erp/DocumentEngine.h"
#include "erp/DocumentoComercial.h"
#include "erp/DocumentosGcLin.h"
#include "erp/ErpSessionState.h"
#include "erp/ErpUsers.h"

#include "platform/config/ConfigBaseDados.h"
#include "platform/values/AppError.h"

#include <QFileInfo>

namespace {

// Wording shared by the calls that need a connection; it goes through fail, so UltimoResultado
// returns it.
const QString NotConnected = QStringLiteral("Não há ligação ao ERP.");

} // namespace

// The state exists before any login, with no database in it, so fail and UltimoResultado can use
// m_state without a null check.
SessaoApi::SessaoApi()
    : m_state(std::make_shared<ErpSessionState>()),
      m_service(std::make_unique<DocumentService>(*this))
{
}

SessaoApi::~SessaoApi()
{
    Desligar();
}

// The 1 lets an int method write "return fail(...)" in one step; Ligar discards it with a comma
// and returns false.
int SessaoApi::fail(const QString &why)
{
    m_state->fail(why);
    return 1;
}

bool SessaoApi::ligado() const
{
    // Ligar hands the database over as its last step, so a connection here means that the login
    // went through.
    return m_state->db != nullptr;
}

bool SessaoApi::Ligar(const QString &PastaErp, const QString &DadoLigacao2,
                      const QString &DadoLigacao3, const QString &Utilizador,
                      const QString &Password)
{
    // The old connection goes first, so a failed attempt leaves the session disconnected instead
    // of still working on the previous database.
    Desligar();
    m_state->succeed();
    if (!QFileInfo(PastaErp).isDir())
        return fail(QStringLiteral("A pasta do ERP \"%1\" não existe.").arg(PastaErp)), false;
    ConfigBaseDados config;
    if (!config.Carrega(DadoLigacao3))
        return fail(config.UltimoErro()), false;
    // Kept local until the user is verified: an early return destroys it, and ligado stays false.
    auto db = std::make_unique<AcessoDados>();
    try {
        db->Abre(config.dados());
        RecordsetPtr company =
            db->AbreRecordset(QStringLiteral("SELECT CODEMP FROM paramapl WHERE NumReg = 1"));
        if (company->RecordCount() == 0)
            return fail(QStringLiteral("A base de dados não tem os parâmetros do ERP.")), false;
        // An empty company code accepts the company found; otherwise case is ignored, so "abc"
        // matches "ABC".
        if (!DadoLigacao2.isEmpty() &&
            company->value(0).toString().compare(DadoLigacao2, Qt::CaseInsensitive) != 0)
            return fail(QStringLiteral("A empresa %1 não existe nesta base de dados.")
                            .arg(DadoLigacao2)),
                   false;
        // One message covers an unknown user and a wrong password, so the answer does not tell
        // which it was.
        if (!ErpUsers::verify(*db, Utilizador, Password))
            return fail(QStringLiteral("Utilizador ou palavra-passe inválidos.")), false;
    } catch (const AppError &e) {
        return fail(e.description()), false;
    }
    m_state->db = std::move(db);
    m_state->user = Utilizador;
    m_state->pastaErp = PastaErp;
    return true;
}

// The last result goes with the old state too, so a message still wanted must be read before
// disconnecting.
void SessaoApi::Desligar()
{
    // A fresh state: objects made through the old one see it gone, and removals waiting for a
    // save are dropped with it.
    m_state = std::make_shared<ErpSessionState>();
}

std::shared_ptr<ErpObject> SessaoApi::CriaObjecto(const QString &ProgId)
{
    m_state->succeed();
    if (!ligado()) {
        fail(NotConnected);
        return nullptr;
    }
    if (ProgId.compare(QLatin1String(ProgIdDocumentoComercial), Qt::CaseInsensitive) == 0) {
        auto doc = std::make_shared<DocumentoComercial>();
        // The document does not keep the session alive; usable later compares this reference with
        // the current state.
        doc->m_session = m_state;
        return doc;
    }
    if (ProgId.compare(QLatin1String(ProgIdDocumentosGcLin), Qt::CaseInsensitive) == 0)
        return std::make_shared<DocumentosGcLin>();
    fail(QStringLiteral("O objecto %1 não existe.").arg(ProgId));
    return nullptr;
}

bool SessaoApi::usable(DocumentoComercial &doc)
{
    // Clears the previous call's failure, so that a success is not reported with an old message.
    m_state->succeed();
    if (!ligado()) {
        fail(NotConnected);
        return false;
    }
    // Reconnecting makes another state, so a document created before it is refused here even
    // though the session is connected again.
    if (doc.m_session.lock() != m_state) {
        fail(QStringLiteral("O documento não foi criado nesta ligação."));
        return false;
    }
    return true;
}

void SessaoApi::UltimoResultado(qint32 &Ok, QString &Mensagem) const
{
    Ok = m_state->ok;
    Mensagem = m_state->message;
}

int SessaoApi::PreparaDocumento(int, DocumentoComercial &Documento)
{
    // usable has already recorded why; another fail here would replace that reason.
    if (!usable(Documento))
        return 1;
    try {
        Documento.computeValues();
    } catch (const AppError &e) {
        return fail(e.description());
    }
    return 0;
}

int SessaoApi::GravaDocumento(int Estado, DocumentoComercial &Documento)
{
    return store(Estado, Documento, false);
}

int SessaoApi::ActualizaDocumento(int Estado, DocumentoComercial &Documento)
{
    return store(Estado, Documento, true);
}

int SessaoApi::store(int estado, DocumentoComercial &doc, bool writeBackOnly)
{
    if (!usable(doc))
        return 1;
    // Past this check only -1 makes a difference, as the finalise flag; 0, 1 and 3 take the same
    // path.
    if (estado != 1 && estado != 3 && estado != 0 && estado != -1)
        return fail(QStringLiteral("Estado de gravação inválido: %1.").arg(estado));
    // Whether the document carries a stored key decides between inserting and writing back; estado
    // plays no part in it.
    const bool writeBack = doc.m_stored.has_value();
    if (writeBackOnly && !writeBack)
        return fail(QStringLiteral("O documento não está gravado."));
    // Concerns stored documents only: a new one is saved even while PermiteAlterar is false.
    if (writeBack && !PermiteAlterar)
        return fail(QStringLiteral("Não é permitido alterar documentos nesta ligação."));
    try {
        // The engine works on this copy. The caller's document is refreshed from the engine's
        // result, so when the engine throws it keeps what it had.
        DocumentData data = doc.toData();
        DocumentEngine engine(*m_state->db, m_state->user);
        if (writeBack) {
            // The key the document was stored under replaces whatever the header holds now, so an
            // edited type, series or number cannot send the write to another document.
            data.header.key = *doc.m_stored;
            doc.fromData(engine.writeBack(data, estado == -1));
        } else {
            doc.fromData(engine.saveNew(data, m_state->pendingRemovals, estado == -1));
            // Reached only when the save succeeded; after an exception the removals stay waiting
            // for the next new document.
            m_state->pendingRemovals.clear();
        }
    } catch (const AppError &e) {
        return fail(e.description());
    }
    return 0;
}

int SessaoApi::AnulaDocumento(int Modo, ChaveDocumento &Chave, QVariant &Saida)
{
    m_state->succeed();
    // Set before the checks, so each failing return leaves 0 behind; -1 follows only a completed
    // annulment.
    Saida = 0;
    if (!ligado())
        return fail(NotConnected);
    if (Modo != 1 && Modo != 3)
        return fail(QStringLiteral("Modo de anulação inválido: %1.").arg(Modo));
    try {
        DocumentEngine(*m_state->db, m_state->user).annul(Chave);
    } catch (const AppError &e) {
        return fail(e.description());
    }
    // An annulled document must not stay in the waiting list, or the next new document saved would
    // hand its key to the engine for removal.
    m_state->pendingRemovals.removeIf(
        [&](const ChaveDocumento &k) { return k.mesmoDocumento(Chave); });
    Saida = -1;
    return 0;
}

int SessaoApi::CriaDocumento(int Modo, int, const QString &TipoDocumento, const QString &Sector,
                             const QString &Serie, const QString &Terceiro,
                             const QString &VossoNoDocumento, const QString &Processo,
                             const QString &Data, const QString &DataEntrega,
                             const QString &Armazem, int TipoPreco, const QString &Moeda,
                             const QStringList &Artigos, const QStringList &Descricoes,
                             const QVector<double> &Quantidades, const QVector<double> &Precos,
                             const QStringList &Unidades, ChaveDocumento &Chave)
{
    m_state->succeed();
    if (!ligado())
        return fail(NotConnected);
    if (Modo != 1)
        return fail(QStringLiteral("Modo de criação inválido: %1.").arg(Modo));
    // Empty is taken as EUR. The currency is checked here and not copied into the document.
    if (!Moeda.isEmpty() && Moeda.compare(QLatin1String("EUR"), Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("A moeda %1 não é aceite.").arg(Moeda));
    // The count includes the unused element 0. Equal lengths let the loop below read the five
    // lists with one index.
    const qsizetype n = Artigos.size();
    if (Descricoes.size() != n || Quantidades.size() != n || Precos.size() != n ||
        Unidades.size() != n)
        return fail(QStringLiteral("As listas de linhas não têm todas o mesmo tamanho."));
    try {
        DocumentEngine engine(*m_state->db, m_state->user);
        const std::optional<DocumentTypeRule> rule = engine.rule(TipoDocumento);
        if (!rule)
            return fail(QStringLiteral("O tipo de documento %1 não existe.").arg(TipoDocumento));
        if (rule->entity != 1)
            return fail(
                QStringLiteral("O tipo de documento %1 não é de fornecedores.").arg(TipoDocumento));
        if (!engine.thirdParty(1, Terceiro))
            return fail(QStringLiteral("O fornecedor %1 não existe.").arg(Terceiro));
        DocumentData doc;
        HeaderData &h = doc.header;
        h.key.TipoDocumento = TipoDocumento;
        h.key.Serie = Serie;
        h.date = ApiValue::date(Data, "Data");
        // The year comes from the document's date, not from today's, and is part of the key with
        // type and series.
        h.key.Ano = qint16(h.date.year());
        h.sector = Sector;
        h.thirdParty = Terceiro;
        h.yourNumber = VossoNoDocumento;
        h.process = Processo;
        h.unloadingDate = ApiValue::date(DataEntrega, "DataEntrega");
        h.priceType = TipoPreco;
        h.origin = 1;
        // Element 0 of every array carries no line.
        for (qsizetype i = 1; i < n; ++i) {
            const std::optional<ArticleInfo> article = engine.article(Artigos[i]);
            if (!article)
                return fail(QStringLiteral("O artigo %1 não existe.").arg(Artigos[i]));
            LineData l;
            l.number = qint16(i);
            // The code as the article's record has it, not as the caller typed it.
            l.article = article->code;
            l.description = Descricoes[i].isEmpty() ? article->name : Descricoes[i];
            l.unit = Unidades[i].isEmpty() ? article->unit : Unidades[i];
            l.warehouse = Armazem;
            const std::optional<Currency> quantity = Currency::fromDouble(Quantidades[i]);
            const std::optional<Currency> price = Currency::fromDouble(Precos[i]);
            if (!quantity || !price)
                return fail(
                    QStringLiteral("A quantidade ou o preço da linha %1 é inválido.").arg(i));
            // Both quantities, and both prices below, start out equal on a new line.
            l.quantity = l.originalQuantity = *quantity;
            l.unitPrice = l.enteredPrice = *price;
            l.vatSlot = article->vatSlot;
            l.vatRateGiven = false;
            doc.lines << l;
        }
        // A check-only call stops after the same validation as a real one, returning 0 and leaving
        // Chave untouched.
        if (!OpcaoCriacao)
            return 0;
        // Passes no removals and does not finalise: those waiting in the session stay there for
        // GravaDocumento.
        const DocumentData stored = engine.saveNew(doc, {}, false);
        Chave = stored.header.key;
    } catch (const AppError &e) {
        return fail(e.description());
    }
    return 0;
}
