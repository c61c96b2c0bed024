// The commercial document object: its members, defaults, lines, reading and printing.

#include "erp/DocumentoComercial.h"

#include "erp/ApiValue.h"
#include "erp/DocumentEngine.h"
#include "erp/DocumentPrinter.h"
#include "erp/ErpSessionState.h"

#include "platform/values/AppError.h"
#include "platform/values/CascadingDiscount.h"
#include "platform/values/DocumentFigures.h"

namespace {

// Holds a commercial document as loosely typed members and converts it to and from the
// DocumentData the engine works on. Validar, SugereValoresLin and Ler open an engine on the
// session's connection and turn an AppError into a result of 1 with the reason in m_message. Ler
// replaces the members through fromData, which also records the stored key that Remover needs.
// Remover deletes nothing itself but queues that key in the shared session state. toData and
// computeValues have no handler, so a value that does not convert raises through to their caller.
const QString NotConnected = QStringLiteral("Não há ligação ao ERP.");

// Takes one argument, so in toData, where ApiValue's names are visible too, a call with a value
// and a member name still picks ApiValue::money.
QVariant money(Currency c)
{
    return QVariant::fromValue(c);
}

} // namespace

std::shared_ptr<ErpSessionState> DocumentoComercial::session()
{
    // The object does not keep its session alive. Null comes back both when the session is gone
    // and when it has no connection, so callers test once. They hold the returned pointer in a
    // local, which keeps the state alive until the method ends.
    std::shared_ptr<ErpSessionState> s = m_session.lock();
    return s && s->db ? s : nullptr;
}

// Returns the failure result itself, so a caller can record the reason and leave in one statement.
int DocumentoComercial::fail(const QString &why)
{
    m_message = why;
    return 1;
}

int DocumentoComercial::Validar()
{
    m_message.clear();
    auto s = session();
    if (!s)
        return fail(NotConnected);
    try {
        DocumentEngine engine(*s->db, s->user);
        const QString type = ApiValue::text(Cab.TipoDocumento);
        // The type is resolved first because its entity decides whether the third party is looked
        // up as a customer or as a supplier.
        const std::optional<DocumentTypeRule> rule = engine.rule(type);
        if (!rule)
            return fail(QStringLiteral("O tipo de documento %1 não existe.").arg(type));
        m_certified = rule->isCertified();
        const QString code = ApiValue::text(Cab.Terceiro);
        const std::optional<ThirdPartyInfo> party = engine.thirdParty(rule->entity, code);
        if (!party)
            return fail(rule->entity == 1 ? QStringLiteral("O fornecedor %1 não existe.").arg(code)
                                          : QStringLiteral("O cliente %1 não existe.").arg(code));
        // Only blanks are filled, so a tax number or seller set beforehand stays even where it
        // differs from the third party's record.
        if (ApiValue::text(Cab.NumeroContribuinte).isEmpty())
            Cab.NumeroContribuinte = party->taxNumber;
        if (ApiValue::text(Cab.Vendedor).isEmpty())
            Cab.Vendedor = party->seller;
        return 0;
    } catch (const AppError &e) {
        return fail(e.description());
    }
}

bool DocumentoComercial::IsDocumentoCertificacao()
{
    // The answer is kept after the first lookup, and Validar and Ler set it too. With no session
    // or an unknown type the result is false but nothing is kept, so a later call asks again.
    if (!m_certified) {
        auto s = session();
        if (!s)
            return false;
        const std::optional<DocumentTypeRule> rule =
            DocumentEngine(*s->db, s->user).rule(ApiValue::text(Cab.TipoDocumento));
        if (!rule)
            return false;
        m_certified = rule->isCertified();
    }
    return *m_certified;
}

int DocumentoComercial::SugereValoresLin(DocumentosGcLin &Linha, bool Descricao, bool Unidade,
                                         bool Preco, bool Desconto, bool Iva, bool Quantidade,
                                         bool Armazem)
{
    m_message.clear();
    auto s = session();
    if (!s)
        return fail(NotConnected);
    try {
        DocumentEngine engine(*s->db, s->user);
        // Warehouse and quantity are settled before the article is looked at, so a text line, or
        // one whose article does not exist, gets them too.
        if (Armazem && ApiValue::text(Linha.Armazem).isEmpty())
            Linha.Armazem = engine.defaultWarehouse();
        // A quantity of zero counts as none and becomes 1.
        if (Quantidade && ApiValue::money(Linha.Quantidade, "Quantidade") == Currency())
            Linha.Quantidade = money(Currency(1));
        const QString code = ApiValue::text(Linha.Artigo);
        if (code.isEmpty())
            return 0; // a text line has nothing to suggest
        const std::optional<ArticleInfo> article = engine.article(code);
        if (!article)
            return fail(QStringLiteral("O artigo %1 não existe.").arg(code));
        const std::optional<DocumentTypeRule> rule = engine.rule(ApiValue::text(Cab.TipoDocumento));
        // With an unknown document type the third party is looked up as a customer. A third party
        // that is not found is no error here: the steps below work without one or are skipped.
        const int entity = rule ? rule->entity : 2;
        const std::optional<ThirdPartyInfo> party =
            engine.thirdParty(entity, ApiValue::text(Cab.Terceiro));
        if (Descricao)
            Linha.Descricao = article->name;
        if (Unidade)
            Linha.Unidade = article->unit;
        if (Preco) {
            // Price columns 1 to 3; suppliers' documents and customers without one take the first.
            const int column =
                party && party->priceType >= 1 && party->priceType <= 3 ? party->priceType - 1 : 0;
            // For entity 1 the price is a default Currency whichever column was picked. Otherwise
            // price type 2 reads prices[1], while 0 or 4 is out of range and reads prices[0].
            const Currency price = entity == 1 ? Currency() : article->prices[column];
            Linha.PrecoUnitario = money(price);
            Linha.PrecoUnitarioIntroduzido = money(price);
        }
        // The discount is read from CLIENTES, so it is suggested only for a customer that was
        // found.
        if (Desconto && party && entity == 2) {
            RecordsetPtr rs = s->db->AbreRecordset(
                QStringLiteral("SELECT DESCCOMP FROM CLIENTES WHERE CODIGO = ?"), {party->code});
            const QString text = rs->RecordCount() ? rs->value(0).toString() : QString();
            // A text that is no cascading discount leaves the line's discount as it was.
            if (const std::optional<Currency> rate = cascadingDiscount(text)) {
                // The text and its rate are set together, so the line never pairs a new text with
                // an old rate.
                Linha.Desconto = text;
                Linha.TaxaDesconto = money(*rate);
            }
        }
        if (Iva) {
            // Without a third party the rate is asked for with an empty regime. The slot comes
            // from the article alone.
            const double rate =
                engine.vatRate(party ? party->vatRegime : QString(), article->vatSlot);
            Linha.tipoiva = article->vatSlot;
            Linha.taxaIva = rate;
            Linha.IvaLinhas = rate;
        }
        return 0;
    } catch (const AppError &e) {
        return fail(e.description());
    }
}

int DocumentoComercial::AdicionaLinha(DocumentosGcLin &Linha)
{
    m_message.clear();
    // Linhas is public, so lines can carry numbers this method did not give. Taking the highest of
    // both sources avoids a clash: with m_highestLine at 3 and a line numbered 7, the new line
    // gets 8.
    qint32 highest = m_highestLine;
    for (const DocumentosGcLin &l : Linhas.items())
        highest = std::max(highest, qint32(l.NumeroDaLinha.toInt()));
    // Line numbers must fit the qint16 that toData narrows them to, so once 32767 is taken no
    // further line is accepted.
    if (highest >= std::numeric_limits<qint16>::max())
        return fail(QStringLiteral("O documento não pode ter mais linhas."));
    m_highestLine = highest + 1;
    // Set before the copy is made, so the caller's line and the stored one share the number. Later
    // changes to the caller's line do not reach the copy.
    Linha.NumeroDaLinha = m_highestLine;
    DocumentosGcLin copy = Linha;
    copy.TipoDocumento = Cab.TipoDocumento;
    copy.Serie = Cab.Serie;
    copy.Ano = Cab.Ano;
    copy.NumeroDocumento = Cab.NossoNoDocumento;
    Linhas.append(copy);
    return 0;
}

void DocumentoComercial::RetiraLinha(qint32 NumeroDaLinha)
{
    // A removed line's number stays taken, so a line added later never reuses it; a number the
    // document does not have is ignored.
    if (Linhas.removeNumber(NumeroDaLinha))
        m_highestLine = std::max(m_highestLine, NumeroDaLinha);
}

int DocumentoComercial::Remover()
{
    m_message.clear();
    auto s = session();
    if (!s)
        return fail(NotConnected);
    // Only a document that was read or saved has a key to remove. From here on each outcome is
    // recorded in the session as well as returned.
    if (!m_stored) {
        s->fail(QStringLiteral("O documento não está gravado."));
        return fail(s->message);
    }
    try {
        // Checked now so that a refusal reaches the caller at once and the key is not queued.
        DocumentEngine(*s->db, s->user).checkRemovable(*m_stored);
    } catch (const AppError &e) {
        s->fail(e.description());
        return fail(s->message);
    }
    // Asking twice for the same document succeeds both times but queues it once.
    const bool already =
        std::any_of(s->pendingRemovals.cbegin(), s->pendingRemovals.cend(),
                    [&](const ChaveDocumento &k) { return k.mesmoDocumento(*m_stored); });
    if (!already)
        s->pendingRemovals << *m_stored;
    s->succeed();
    return 0;
}

int DocumentoComercial::Ler(const QString &TipoDocumento, qint32 Numero, const QString &Serie,
                            qint16 Ano)
{
    m_message.clear();
    auto s = session();
    if (!s)
        return fail(NotConnected);
    const ChaveDocumento key{Ano, TipoDocumento, Serie, Numero};
    // Answered without a query, since no stored document has number 0.
    if (Numero == 0)
        return fail(QStringLiteral("O documento %1 não existe.").arg(key.texto()));
    try {
        DocumentEngine engine(*s->db, s->user);
        const std::optional<DocumentData> doc = engine.load(key);
        if (!doc)
            return fail(QStringLiteral("O documento %1 não existe.").arg(key.texto()));
        // The members are replaced only once the load has succeeded, so a document that is not
        // found leaves the object as it was.
        fromData(*doc);
        // Uses the type as the stored header holds it, not as the caller wrote it.
        if (const std::optional<DocumentTypeRule> rule = engine.rule(doc->header.key.TipoDocumento))
            m_certified = rule->isCertified();
        return 0;
    } catch (const AppError &e) {
        return fail(e.description());
    }
}

int DocumentoComercial::ImprimirDocumentoComercial(qint16 Ano, const QString &TipoDocumento,
                                                   const QString &Serie, qint32 Numero, qint16 Vias,
                                                   const QString &Modelo)
{
    m_message.clear();
    // Cleared before anything can fail, so that after a failed print printedFile() does not name
    // the file of an earlier one.
    m_printedFile.clear();
    auto s = session();
    if (!s)
        return fail(NotConnected);
    // Prints the document named by the arguments. The one held in this object is neither used nor
    // changed.
    const DocumentPrinter::Result r = DocumentPrinter::print(
        *s->db, s->pastaErp, {Ano, TipoDocumento, Serie, Numero}, Vias, Modelo);
    if (!r.ok)
        return fail(r.message);
    m_printedFile = r.file;
    return 0;
}

DocumentData DocumentoComercial::toData() const
{
    using namespace ApiValue;
    // Some members that fromData fills are not read here, such as AreaGestao, Liquidado and a
    // line's Valor. They keep DocumentData's defaults, so changing them on the object does not
    // reach the engine.
    DocumentData doc;
    HeaderData &h = doc.header;
    h.key.TipoDocumento = text(Cab.TipoDocumento);
    h.key.Serie = text(Cab.Serie);
    h.key.Ano = qint16(whole(Cab.Ano, "Ano"));
    h.key.Numero = whole(Cab.NossoNoDocumento, "NossoNoDocumento");
    h.date = date(Cab.Data, "Data");
    h.thirdParty = text(Cab.Terceiro);
    h.sector = text(Cab.Sector);
    h.taxNumber = text(Cab.NumeroContribuinte);
    h.headerDiscount = money(Cab.DescontoCabecalho, "DescontoCabecalho");
    h.process = text(Cab.Processo);
    h.yourNumber = text(Cab.VossoNoDocumento);
    h.transport = text(Cab.MeiodeTransporte);
    h.plate = text(Cab.Matricula);
    h.trailerPlate = text(Cab.MatriculaReboque);
    h.reference = text(Cab.Reference);
    h.reason = text(Cab.Reason);
    h.loadingPlace = text(Cab.LocalCarga);
    h.unloadingPlace = text(Cab.LocalDescarga);
    h.originalSeries = text(Cab.SerieOriginal);
    h.originalNumber = whole(Cab.NumeroOriginal, "NumeroOriginal");
    h.loadingTime = time(Cab.HoraCarga, "HoraCarga");
    h.unloadingTime = time(Cab.HoraDescarga, "HoraDescarga");
    h.loadingDate = date(Cab.DataCarga, "DataCarga");
    h.unloadingDate = date(Cab.DataDescarga, "DataDescarga");
    h.seller = text(Cab.Vendedor);
    h.priceType = whole(Cab.TipoPreco, "TipoPreco");
    h.origin = Origem;
    for (const DocumentosGcLin &o : Linhas.items()) {
        LineData l;
        l.number = qint16(whole(o.NumeroDaLinha, "NumeroDaLinha"));
        // A line whose kind is unset or null is taken as kind 1.
        l.lineKind = o.TipoDeLinha.isValid() && !o.TipoDeLinha.isNull()
                         ? whole(o.TipoDeLinha, "TipoDeLinha")
                         : 1;
        l.article = text(o.Artigo);
        l.description = text(o.Descricao);
        l.warehouse = text(o.Armazem);
        l.unit = text(o.Unidade);
        l.discountText = text(o.Desconto);
        l.quantity = money(o.Quantidade, "Quantidade");
        l.unitPrice = money(o.PrecoUnitario, "PrecoUnitario");
        l.discountRate = money(o.TaxaDesconto, "TaxaDesconto");
        // Falls back on the quantity converted just above, so the order matters: a line with
        // quantity 5 and no original quantity gets 5 for both. The entered price follows the unit
        // price in the same way.
        l.originalQuantity = o.QuantidadeOrigem.isValid()
                                 ? money(o.QuantidadeOrigem, "QuantidadeOrigem")
                                 : l.quantity;
        l.enteredPrice = o.PrecoUnitarioIntroduzido.isValid()
                             ? money(o.PrecoUnitarioIntroduzido, "PrecoUnitarioIntroduzido")
                             : l.unitPrice;
        // Kept apart from the rate itself, so that a rate of 0 given on purpose can be told from
        // no rate at all.
        l.vatRateGiven = o.taxaIva.isValid() && !o.taxaIva.isNull();
        l.vatRate = real(o.taxaIva, "taxaIva");
        // Without a line rate of its own, the line takes the VAT rate read just before.
        l.vatLines = o.IvaLinhas.isValid() ? real(o.IvaLinhas, "IvaLinhas") : l.vatRate;
        l.vatSlot = whole(o.tipoiva, "tipoiva");
        l.originType = text(o.OrDoc);
        l.originYear = qint16(whole(o.Orano, "Orano"));
        l.originNumber = whole(o.OrNum, "OrNum");
        l.originSeries = text(o.Orserie);
        l.originLine = qint16(whole(o.LinhaOriginal, "LinhaOriginal"));
        doc.lines << l;
    }
    return doc;
}

void DocumentoComercial::fromData(const DocumentData &doc)
{
    using ApiValue::dateText;
    const HeaderData &h = doc.header;
    // Starts from a fresh header, so that a member not assigned below keeps nothing from the
    // document held before.
    Cab = DocumentHeader();
    Cab.Ano = int(h.key.Ano);
    Cab.TipoDocumento = h.key.TipoDocumento;
    Cab.Serie = h.key.Serie;
    Cab.NossoNoDocumento = h.key.Numero;
    Cab.Data = dateText(h.date);
    Cab.AreaGestao = h.area;
    Cab.Sector = h.sector;
    Cab.TipoTerceiro = h.thirdPartyKind;
    Cab.Terceiro = h.thirdParty;
    Cab.TipoPreco = h.priceType;
    Cab.NumeroContribuinte = h.taxNumber;
    Cab.DescontoCabecalho = money(h.headerDiscount);
    Cab.Processo = h.process;
    Cab.VossoNoDocumento = h.yourNumber;
    Cab.MeiodeTransporte = h.transport;
    Cab.Matricula = h.plate;
    Cab.MatriculaReboque = h.trailerPlate;
    Cab.Reference = h.reference;
    Cab.Reason = h.reason;
    Cab.LocalCarga = h.loadingPlace;
    Cab.LocalDescarga = h.unloadingPlace;
    Cab.SerieOriginal = h.originalSeries;
    Cab.NumeroOriginal = h.originalNumber;
    Cab.HoraCarga = h.loadingTime;
    Cab.HoraDescarga = h.unloadingTime;
    Cab.DataCarga = dateText(h.loadingDate);
    Cab.DataDescarga = dateText(h.unloadingDate);
    Cab.Vendedor = h.seller;
    Cab.NumeroViasemitidas = h.copies;
    Cab.Liquidado = h.settled;
    Cab.Convertido = h.converted;
    Origem = h.origin;

    Linhas.clear();
    m_highestLine = 0;
    for (const LineData &l : doc.lines) {
        DocumentosGcLin o;
        o.TipoDeLinha = l.lineKind;
        o.Artigo = l.article;
        o.Armazem = l.warehouse;
        o.Descricao = l.description;
        o.Quantidade = money(l.quantity);
        o.QuantidadeOrigem = money(l.originalQuantity);
        o.Unidade = l.unit;
        o.PrecoUnitario = money(l.unitPrice);
        o.PrecoUnitarioIntroduzido = money(l.enteredPrice);
        o.taxaIva = l.vatRate;
        o.IvaLinhas = l.vatLines;
        o.tipoiva = l.vatSlot;
        o.Desconto = l.discountText;
        o.TaxaDesconto = money(l.discountRate);
        o.OrDoc = l.originType;
        o.Orano = int(l.originYear);
        o.OrNum = l.originNumber;
        o.Orserie = l.originSeries;
        o.LinhaOriginal = int(l.originLine);
        o.NumeroDaLinha = int(l.number);
        o.Valor = money(l.value);
        o.TipoDocumento = h.key.TipoDocumento;
        o.Ano = int(h.key.Ano);
        o.NumeroDocumento = h.key.Numero;
        o.Serie = h.key.Serie;
        o.DataMvStock = dateText(l.stockDate);
        Linhas.append(o);
        m_highestLine = std::max(m_highestLine, qint32(l.number));
    }
    // The key is remembered apart from Cab, so later edits to the header's type, series, year or
    // number do not change which document Remover queues.
    m_stored = h.key;
}

void DocumentoComercial::computeValues()
{
    // The header's discount enters the value of each line, so the values are out of date once it
    // changes, until this runs again.
    const Currency headerDiscount = ApiValue::money(Cab.DescontoCabecalho, "DescontoCabecalho");
    for (DocumentosGcLin &l : Linhas.items()) {
        l.Valor = money(lineValue(ApiValue::money(l.Quantidade, "Quantidade"),
                                  ApiValue::money(l.PrecoUnitario, "PrecoUnitario"),
                                  ApiValue::money(l.TaxaDesconto, "TaxaDesconto"), headerDiscount));
        // AdicionaLinha copied the key as it was at that moment. It is written again here so that
        // the lines follow a header changed since.
        l.TipoDocumento = Cab.TipoDocumento;
        l.Serie = Cab.Serie;
        l.Ano = Cab.Ano;
        l.NumeroDocumento = Cab.NossoNoDocumento;
    }
}
