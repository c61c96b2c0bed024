// Storing, writing back, finalising, annulling and removing commercial documents.

#include "erp/DocumentEngine.h"

#include "erp/ArticleRows.h"
#include "erp/DocumentEffects.h"
#include "erp/DocumentStore.h"
#include "erp/ErpTransaction.h"
#include "erp/NumberAllocator.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"
#include "platform/values/DocumentFigures.h"
#include "platform/values/Values.h"

#include <QHash>

namespace {

// A document's write is undone by any error on its way (the engine traps none to carry on), so
// its statements need no savepoint each: on a server engine that is most of a save's round trips.
constexpr auto AllOrNothing = AcessoDados::TransactionFailure::UndoAll;

// What documents and lines take from an article, in the order articleOf reads them.
const char ArticleColumns[] = "CODIGO, NOME, UnBase, IVA, PVPSIVA, PVALSIVA, PVP3_SEM_IVA";

// Reads the row by position, so the indexes here and the order of ArticleColumns must change
// together: 0 to 3 are code, name, unit and VAT slot, and 4 to 6 become prices[0] to prices[2].
// Both article() and prepare() build their articles through it.
ArticleInfo articleOf(const QVector<QVariant> &row)
{
    ArticleInfo a;
    a.code = row[0].toString();
    a.name = row[1].toString();
    a.unit = row[2].toString();
    a.vatSlot = row[3].toInt();
    for (int i = 0; i < 3; ++i)
        a.prices[i] = Values::currencyOrZero(row[4 + i], Values::Text::Plain);
    return a;
}

// Being noreturn, it lets callers dereference an optional right after the check that refuses an
// empty one. Thrown inside a transaction, it leaves the method before commit() is reached.
[[noreturn]] void refuse(const QString &reason)
{
    throw AppError(AppError::Unspecified, reason);
}

// Annulled and converted documents are closed for good; finalised and settled ones may not be
// changed either (a finalised document is only ever replaced, through a removal).
void checkOpen(const HeaderData &h, bool forWriteBack)
{
    // Replacing, annulling and checkRemovable pass forWriteBack as false, so for them a finalised
    // or settled document still counts as open; writeBack passes true and is stopped by all four
    // states.
    const QString doc = h.key.texto();
    if (h.copies == -1)
        refuse(QStringLiteral("O documento %1 está anulado.").arg(doc));
    if (h.converted == -1)
        refuse(QStringLiteral("O documento %1 foi convertido noutro documento.").arg(doc));
    if (forWriteBack && h.finalised == -1)
        refuse(QStringLiteral("O documento %1 está finalizado e não pode ser alterado.").arg(doc));
    if (forWriteBack && h.settled == -1)
        refuse(QStringLiteral("O documento %1 está liquidado e não pode ser alterado.").arg(doc));
}

} // namespace

std::optional<DocumentTypeRule> DocumentEngine::rule(const QString &type)
{
    return DocumentTypeRule::load(m_db, type);
}

// Entity 1 is looked up among the suppliers and any other value among the customers. The supplier
// query fills the seller, VAT regime and price type with constants, so both queries give the same
// six columns and one block can read either result by position.
std::optional<ThirdPartyInfo> DocumentEngine::thirdParty(int entity, const QString &code)
{
    RecordsetPtr rs =
        entity == 1
            ? m_db.AbreRecordset(QStringLiteral("SELECT CODIGO, NOME, NCONTRIB, '' AS VENDEDOR, "
                                                "'' AS REGIVA, 0 AS TPPRECO FROM FORNEC "
                                                "WHERE CODIGO = ?"),
                                 {code})
            : m_db.AbreRecordset(QStringLiteral("SELECT CODIGO, NOME, NCONTRIB, VENDEDOR, REGIVA, "
                                                "TPPRECO FROM CLIENTES WHERE CODIGO = ?"),
                                 {code});
    if (rs->RecordCount() == 0)
        return std::nullopt;
    ThirdPartyInfo t;
    t.code = rs->value(0).toString();
    t.name = rs->value(1).toString();
    t.taxNumber = rs->value(2).toString();
    t.seller = rs->value(3).toString();
    t.vatRegime = rs->value(4).toString();
    t.priceType = rs->value(5).toInt();
    return t;
}

// Copies the record into a plain vector because articleOf takes the same row form that ArticleRows
// hands to prepare(). An unknown code gives an empty optional, not an error.
std::optional<ArticleInfo> DocumentEngine::article(const QString &code)
{
    RecordsetPtr rs = m_db.AbreRecordset(QStringLiteral("SELECT %1 FROM ARTIGOS WHERE CODIGO = ?")
                                             .arg(QLatin1String(ArticleColumns)),
                                         {code});
    if (rs->RecordCount() == 0)
        return std::nullopt;
    QVector<QVariant> row(rs->FieldCount());
    for (int i = 0; i < row.size(); ++i)
        row[i] = rs->value(i);
    return articleOf(row);
}

double DocumentEngine::vatRate(const QString &regime, int slot)
{
    // The slot becomes part of a column name, which cannot be a bound parameter, so it is limited
    // to 1 to 4 before the text is built: slot 3 reads TX3. A slot outside the range gives 0, as
    // does a regime with no row.
    if (slot < 1 || slot > 4)
        return 0;
    RecordsetPtr rs = m_db.AbreRecordset(
        QStringLiteral("SELECT TX%1 FROM RGIVA WHERE Codigo = ?").arg(slot), {regime});
    return rs->RecordCount() ? rs->value(0).toDouble() : 0;
}

QString DocumentEngine::defaultWarehouse()
{
    // Without the parameters row the result is an empty code, and prepare() then leaves the
    // warehouse of such lines empty.
    RecordsetPtr rs =
        m_db.AbreRecordset(QStringLiteral("SELECT ARMAZEM FROM paramapl WHERE NumReg = 1"));
    return rs->RecordCount() ? rs->value(0).toString() : QString();
}

int DocumentEngine::paymentDays()
{
    // Without the parameters row this is 0, which makes an open item due on the document's own
    // date.
    RecordsetPtr rs =
        m_db.AbreRecordset(QStringLiteral("SELECT DIASVENC FROM paramapl WHERE NumReg = 1"));
    return rs->RecordCount() ? rs->value(0).toInt() : 0;
}

std::optional<DocumentData> DocumentEngine::load(const ChaveDocumento &key)
{
    return DocumentStore(m_db).document(key);
}

// Checks the document and completes it in place, writing nothing to the database. Both saveNew and
// writeBack call it before they touch stock or rows, because the later steps use what it fills in:
// the key's year, the articles' spelling, the line values and the total.
void DocumentEngine::prepare(DocumentData &doc, const DocumentTypeRule &rule)
{
    HeaderData &h = doc.header;
    if (!h.date.isValid())
        refuse(QStringLiteral("A data do documento é obrigatória."));
    // A year of 0 means not given and is taken from the date. A given year must match it: 2024
    // with a date of 02-01-2025 is refused. The number is later drawn for this year, so the two
    // may not drift apart.
    if (h.key.Ano == 0)
        h.key.Ano = qint16(h.date.year());
    if (h.key.Ano != h.date.year())
        refuse(QStringLiteral("O ano do documento (%1) não é o da sua data (%2).")
                   .arg(h.key.Ano)
                   .arg(h.date.toString(QStringLiteral("dd-MM-yyyy"))));
    RecordsetPtr series = m_db.AbreRecordset(
        QStringLiteral("SELECT Origem FROM NOMSERIE WHERE TIPODOC = ? AND SERIE = ?"),
        {h.key.TipoDocumento, h.key.Serie});
    if (series->RecordCount() == 0)
        refuse(QStringLiteral("A série \"%1\" não existe no tipo de documento %2.")
                   .arg(h.key.Serie, h.key.TipoDocumento));
    // The sector is optional; it is looked up when one is given.
    if (!h.sector.isEmpty() &&
        m_db.AbreRecordset(QStringLiteral("SELECT CODIGO FROM Sectores WHERE CODIGO = ?"),
                           {h.sector})
                ->RecordCount() == 0)
        refuse(QStringLiteral("O sector %1 não existe.").arg(h.sector));

    // The type decides what the document is; whatever the caller set is replaced.
    h.thirdPartyKind = rule.entity;
    h.area = rule.area;
    h.operation = rule.operation;
    h.accounting = rule.accounting;
    h.kind = rule.kind;
    h.sign = rule.sign;
    // A type settled at once is marked here, and addOpenItem creates no open item for it.
    h.settled = rule.settledAtOnce ? -1 : 0;
    const std::optional<ThirdPartyInfo> party = thirdParty(rule.entity, h.thirdParty);
    if (!party)
        refuse(rule.entity == 1 ? QStringLiteral("O fornecedor %1 não existe.").arg(h.thirdParty)
                                : QStringLiteral("O cliente %1 não existe.").arg(h.thirdParty));
    // Fills gaps only, so a tax number or seller typed for this document wins over the third
    // party's record. On a write-back, a value the caller cleared is filled in again here.
    if (h.taxNumber.isEmpty())
        h.taxNumber = party->taxNumber;
    if (h.seller.isEmpty())
        h.seller = party->seller;

    if (doc.lines.isEmpty())
        refuse(QStringLiteral("O documento não tem linhas."));
    // New numbers start above the highest one given anywhere in the document, so a line numbered
    // early cannot take a number that a later line already holds. Lines numbered 3, 0, 5, 0 become
    // 3, 6, 5, 7.
    qint16 highest = 0;
    for (const LineData &l : std::as_const(doc.lines))
        highest = std::max(highest, l.number);
    QSet<qint16> numbers;
    const QString warehouse = defaultWarehouse();
    // The lines mostly share a few rates: each slot's is read once.
    QHash<int, double> rates;
    const auto rateOf = [&](int slot) {
        auto it = rates.constFind(slot);
        if (it == rates.constEnd())
            it = rates.insert(slot, vatRate(party->vatRegime, slot));
        return *it;
    };
    QStringList codes;
    for (const LineData &l : std::as_const(doc.lines))
        codes << l.article;
    const ArticleRows articles(m_db, QLatin1String(ArticleColumns), codes);
    for (LineData &l : doc.lines) {
        if (l.number <= 0)
            l.number = ++highest;
        if (numbers.contains(l.number))
            refuse(QStringLiteral("O número de linha %1 está repetido.").arg(l.number));
        numbers.insert(l.number);
        if (!l.article.isEmpty()) {
            const QVector<QVariant> *row = articles.find(l.article);
            if (!row)
                refuse(QStringLiteral("O artigo %1 não existe.").arg(l.article));
            const ArticleInfo a = articleOf(*row);
            l.article = a.code; // as the articles table spells it
            // The line's own slot comes before the article's. With slot 0 on the line and 2 on the
            // article, the rate is TX2 of the third party's regime. The flag is then set, so the
            // rate counts as given from here on and another pass through prepare() keeps it.
            if (!l.vatRateGiven) {
                l.vatRate = rateOf(l.vatSlot > 0 ? l.vatSlot : a.vatSlot);
                l.vatLines = l.vatRate;
                l.vatRateGiven = true;
            }
        }
        if (l.warehouse.isEmpty())
            l.warehouse = warehouse;
        l.stockDate = h.date;
    }
    // The figures the desk's editor showed for these lines.
    DocumentTotals t;
    // The line values must be set before applyLines runs, since it works out the change in stock
    // value from them. An overflow in any figure is reported with a message the user can
    // understand; other errors pass through unchanged.
    try {
        for (LineData &l : doc.lines)
            l.value = lineValue(l.quantity, l.unitPrice, l.discountRate, h.headerDiscount);
        t = doc.totals();
    } catch (const AppError &e) {
        if (e.number() != AppError::Overflow)
            throw;
        throw AppError(AppError::Overflow, QStringLiteral("Valor fora dos limites."));
    }
    h.total = t.total;
    h.merchandise = t.merchandise;
    h.lineDiscounts = t.lineDiscounts;
    h.headerDiscountAmount = t.headerDiscount;
    h.vat = t.vat;
}

// Several lines taken from one document give its key several times; refreshConversions skips the
// repeats.
QVector<ChaveDocumento> DocumentEngine::sourcesOf(const QVector<LineData> &lines)
{
    QVector<ChaveDocumento> sources;
    for (const LineData &l : lines)
        if (l.hasOrigin())
            sources << l.originKey();
    return sources;
}

// Opens no transaction, so it must run inside the caller's. It needs the document as read from the
// store, because reverseLines undoes the effects recorded in those lines. The effects go before
// the rows that record them. The source documents' converted marks are left to the caller, who
// must refresh them once the rows are gone.
void DocumentEngine::removeStored(const DocumentData &stored)
{
    DocumentEffects effects(m_db);
    effects.reverseLines(stored.lines);
    effects.removeOpenItems(stored.header.key);
    DocumentStore(m_db).deleteDocument(stored.header.key);
}

// Stores a new document, and removes the ones it replaces, in one transaction. The document is
// taken by value: the caller's copy stays as it was, and the returned one carries the number, the
// totals and the effects recorded in its lines.
DocumentData DocumentEngine::saveNew(DocumentData doc, const QVector<ChaveDocumento> &removals,
                                     bool finalised)
{
    ErpTransaction transaction(m_db, AllOrNothing);
    DocumentStore store(m_db);
    DocumentEffects effects(m_db);
    const std::optional<DocumentTypeRule> r = rule(doc.header.key.TipoDocumento);
    if (!r)
        refuse(
            QStringLiteral("O tipo de documento %1 não existe.").arg(doc.header.key.TipoDocumento));
    prepare(doc, *r);

    // The documents to replace go first, so the new one finds their stock back in place.
    QVector<DocumentData> replaced;
    // Gathers the articles of the new document and of every replaced one, so that a single
    // lockArticles call takes all the locks in its sorted order. Locking document by document
    // would lose that order.
    QStringList articles;
    for (const LineData &l : std::as_const(doc.lines))
        articles << l.article;
    for (const ChaveDocumento &key : removals) {
        // The header is locked before the document is read, so the state checked here and the
        // effects reversed later are those of the same stored document.
        store.lockHeader(key);
        const std::optional<DocumentData> stored = store.document(key);
        if (!stored)
            refuse(QStringLiteral("O documento %1 a substituir já não existe.").arg(key.texto()));
        checkOpen(stored->header, false);
        for (const LineData &l : stored->lines)
            articles << l.article;
        replaced << *stored;
    }
    effects.lockArticles(articles);
    // The first replaced document with the same year, type and series passes its number on:
    // replacing number 15 within a series gives the new document 15 again, while moving to another
    // series draws a new number. Letter case is ignored, as in the database. A reused number is
    // free once removeStored has run, so the insert must come after the removals.
    std::optional<qint32> reused;
    for (const DocumentData &stored : std::as_const(replaced)) {
        const ChaveDocumento &k = stored.header.key;
        if (!reused && k.Ano == doc.header.key.Ano &&
            k.TipoDocumento.compare(doc.header.key.TipoDocumento, Qt::CaseInsensitive) == 0 &&
            k.Serie.compare(doc.header.key.Serie, Qt::CaseInsensitive) == 0)
            reused = k.Numero;
    }
    // The series' number is taken before a replaced document goes, as a plain save takes it
    // before its header counts its plates: two saves meet the counter and the plates' rows in
    // one order.
    HeaderData &h = doc.header;
    h.key.Numero =
        reused ? *reused : NumberAllocator(m_db).next(h.key.TipoDocumento, h.key.Serie, h.key.Ano);
    // The sources of the replaced documents are added to those of the new one. An order whose
    // lines were held by a replaced document alone must become open again if the new document does
    // not take from it.
    QVector<ChaveDocumento> sources = sourcesOf(doc.lines);
    for (const DocumentData &stored : std::as_const(replaced)) {
        removeStored(stored);
        sources << sourcesOf(stored.lines);
    }
    h.copies = 0;
    h.converted = 0;
    h.finalised = finalised ? -1 : 0;
    // Runs before insertLines because it records in each line what it did to stock and orders, and
    // a later reversal depends on those figures being stored.
    effects.applyLines(doc.lines, *r);
    store.insertHeader(h, m_user, Clock::now());
    store.insertLines(h, doc.lines);
    if (h.thirdPartyKind == 2)
        store.insertOneOffAddress(h.key, h.thirdParty);
    effects.addOpenItem(h, *r, paymentDays());
    // Comes last because it counts the lines that live documents hold from each source: the new
    // rows must be in and the replaced ones gone.
    effects.refreshConversions(sources);
    transaction.commit();
    return doc;
}

// Rewrites a stored document under its existing key. The old effects are undone and the new lines
// applied as if entered afresh, all in one transaction; the returned document is the stored header
// with the accepted changes and the new lines.
DocumentData DocumentEngine::writeBack(const DocumentData &doc, bool finalise)
{
    ErpTransaction transaction(m_db, AllOrNothing);
    DocumentStore store(m_db);
    DocumentEffects effects(m_db);
    store.lockHeader(doc.header.key);
    const std::optional<DocumentData> stored = store.document(doc.header.key);
    if (!stored)
        refuse(QStringLiteral("O documento %1 não existe.").arg(doc.header.key.texto()));
    checkOpen(stored->header, true);
    const std::optional<DocumentTypeRule> r = rule(stored->header.key.TipoDocumento);
    if (!r)
        refuse(QStringLiteral("O tipo de documento %1 não existe.")
                   .arg(stored->header.key.TipoDocumento));

    // Date, type, series, sector, third party and header discount stay as stored.
    DocumentData updated{stored->header, doc.lines};
    HeaderData &h = updated.header;
    const HeaderData &given = doc.header;
    h.taxNumber = given.taxNumber;
    h.seller = given.seller;
    h.process = given.process;
    h.yourNumber = given.yourNumber;
    h.transport = given.transport;
    h.plate = given.plate;
    h.trailerPlate = given.trailerPlate;
    h.reference = given.reference;
    h.reason = given.reason;
    h.loadingPlace = given.loadingPlace;
    h.unloadingPlace = given.unloadingPlace;
    h.loadingTime = given.loadingTime;
    h.unloadingTime = given.unloadingTime;
    h.loadingDate = given.loadingDate;
    h.unloadingDate = given.unloadingDate;
    // Checks the merged document, not the caller's, so the totals are worked out from the new
    // lines with the stored header discount.
    prepare(updated, *r);

    // Articles of both the old and the new lines are locked together, since one may appear in just
    // one of the two sets and still have its stock changed.
    QStringList articles;
    for (const LineData &l : stored->lines)
        articles << l.article;
    for (const LineData &l : std::as_const(updated.lines))
        articles << l.article;
    effects.lockArticles(articles);
    effects.reverseLines(stored->lines);
    effects.removeOpenItems(h.key);
    store.deleteLines(h.key);
    effects.applyLines(updated.lines, *r);
    store.insertLines(h, updated.lines);
    store.updateHeader(h);
    effects.addOpenItem(h, *r, paymentDays());
    // Takes the sources of old and new lines alike: one that was dropped may open again, and one
    // newly taken from becomes converted.
    effects.refreshConversions(sourcesOf(stored->lines) << sourcesOf(updated.lines));
    // updateHeader has already run, so the mark is written by markFinalised; setting the member
    // keeps the returned document in step with it.
    if (finalise) {
        h.finalised = -1;
        store.markFinalised(h.key, m_user, Clock::now());
    }
    transaction.commit();
    return updated;
}

void DocumentEngine::finalise(const ChaveDocumento &key)
{
    ErpTransaction transaction(m_db, AllOrNothing);
    DocumentStore store(m_db);
    store.lockHeader(key);
    const std::optional<HeaderData> h = store.header(key);
    if (!h)
        refuse(QStringLiteral("O documento %1 não existe.").arg(key.texto()));
    // Unlike checkOpen, this does not refuse a converted document: it can still be finalised.
    if (h->copies == -1)
        refuse(QStringLiteral("O documento %1 está anulado.").arg(key.texto()));
    // Finalising twice is not an error. Returning before markFinalised keeps the user and time of
    // the first call, and there is nothing to commit.
    if (h->finalised == -1)
        return;
    store.markFinalised(key, m_user, Clock::now());
    transaction.commit();
}

void DocumentEngine::annul(const ChaveDocumento &key)
{
    ErpTransaction transaction(m_db, AllOrNothing);
    DocumentStore store(m_db);
    store.lockHeader(key);
    const std::optional<DocumentData> stored = store.document(key);
    if (!stored)
        refuse(QStringLiteral("O documento %1 não existe.").arg(key.texto()));
    // Refusing an already annulled document also keeps its effects from being reversed twice, as
    // its lines stay stored with the figures they recorded.
    checkOpen(stored->header, false);
    DocumentEffects effects(m_db);
    effects.reverseLines(stored->lines);
    effects.removeOpenItems(key);
    // The rows stay, as the record of what was issued.
    store.markAnnulled(key, m_user, Clock::now());
    // Must follow markAnnulled: refreshConversions leaves out the lines of annulled documents, and
    // run earlier it would still count this one and keep its sources converted.
    effects.refreshConversions(sourcesOf(stored->lines));
    transaction.commit();
}

// Returns quietly when the document may be removed and throws the reason when not. It takes no
// lock, so the answer holds for the moment of the call; saveNew checks again under the header
// lock.
void DocumentEngine::checkRemovable(const ChaveDocumento &key)
{
    const std::optional<HeaderData> h = DocumentStore(m_db).header(key);
    if (!h)
        refuse(QStringLiteral("O documento %1 não existe.").arg(key.texto()));
    checkOpen(*h, false);
}
