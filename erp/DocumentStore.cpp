// Reading and writing the rows of a commercial document.

#include "erp/DocumentStore.h"

#include "erp/ErpSchema.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/Values.h"

namespace {

// Reads and writes the rows of a document in three tables: DOCGCCAB for the header, DOCGCLIN for
// the lines and TercVDI for a name and address of its own. Each statement binds the key as type,
// series, year, number, the order given here, so its key columns must be listed in that order too.
// The other header columns are paired with their values by position alone, through one list of
// names and one of values that insertHeader and updateHeader share. No method opens a transaction
// or catches a failure: the caller decides which writes stand or fall together.
QVariantList keyOf(const ChaveDocumento &k)
{
    return {k.TipoDocumento, k.Serie, k.Ano, k.Numero};
}

// An invalid date is bound as an empty QVariant, which the database stores as NULL; dateOf turns a
// NULL back into an invalid date, so an unset date survives a write and a read.
QVariant dateOrNull(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The amount travels in the QVariant as a Currency, without passing through a double on the way.
QVariant money(Currency c)
{
    return QVariant::fromValue(c);
}

Currency moneyOf(const RecordsetPtr &rs, const char *column)
{
    return Values::currencyOrZero(rs->value(QLatin1String(column)), Values::Text::Plain);
}

QString textOf(const RecordsetPtr &rs, const char *column)
{
    return rs->value(QLatin1String(column)).toString();
}

int intOf(const RecordsetPtr &rs, const char *column)
{
    return rs->value(QLatin1String(column)).toInt();
}

QDate dateOf(const RecordsetPtr &rs, const char *column)
{
    return rs->value(QLatin1String(column)).toDate();
}

// The header's columns other than its key, in the order both statements below bind them.
QVariantList headerValues(const HeaderData &h)
{
    // These 39 values answer the 39 names of HeaderColumns one for one, so a column added, removed
    // or moved there needs the same change here. The total appears twice on purpose, for TOTDOCMB
    // and then TotDoc; reading takes it from TOTDOCMB alone.
    return {dateOrNull(h.date),
            h.thirdParty,
            h.thirdPartyKind,
            h.area,
            h.accounting,
            h.kind,
            h.operation,
            h.sign,
            h.copies,
            h.converted,
            money(h.total),
            money(h.total),
            money(h.merchandise),
            money(h.lineDiscounts),
            money(h.headerDiscountAmount),
            money(h.vat),
            h.plate,
            h.trailerPlate,
            h.yourNumber,
            h.originalSeries,
            h.originalNumber,
            h.sector,
            h.taxNumber,
            h.process,
            h.transport,
            h.loadingPlace,
            h.unloadingPlace,
            h.seller,
            money(h.headerDiscount),
            dateOrNull(h.loadingDate),
            h.loadingTime,
            dateOrNull(h.unloadingDate),
            h.unloadingTime,
            h.settled,
            h.reference,
            h.reason,
            h.priceType,
            h.origin,
            h.finalised};
}

// updateHeader splits this text at each comma followed by a blank, so every name but the last
// needs exactly that after it, also where one literal ends and the next begins. A comma without
// its blank would leave two names in one piece, with a single placeholder between them.
const char HeaderColumns[] =
    "DATA, TERCEIRO, TPTERC, AREAG, NATCONTA, TPFSTC, TPOPER, SINALCT, NVIAS, CONVERT, TOTDOCMB, "
    "TotDoc, TOTMERC, TOTDESCLIN, TOTDESCCAB, TOTIVA, MATRICUL, MATRICULREBOQ, VNUMDOC, "
    "Serie_Original, Numero_Original, Sector, NumeroContribuinte, Processo, MeiodeTransporte, "
    "LocalCarga, LocalDescarga, Vendedor, DescontoCabecalho, DataCarga, HoraCarga, DataDescarga, "
    "HoraDescarga, Liquidado, Reference, Reason, TipoPreco, Origem, FINALIZADO";

} // namespace

// Takes the database's write lock on the header by an update that changes nothing, and tells
// whether the header exists. The lock lasts as long as the transaction, so the caller must have
// one open for it to protect what follows. Setting NVIAS to itself also leaves the plate counts
// alone, since their trigger acts only when a counted column really differs.
bool DocumentStore::lockHeader(const ChaveDocumento &key)
{
    m_db.Executa(
        QStringLiteral("UPDATE DOCGCCAB SET NVIAS = NVIAS WHERE TPDOC = ? AND SERIE = ? AND "
                       "ANO = ? AND NNUMDOC = ?"),
        keyOf(key));
    // The condition names the whole key, so no affected row means there is no such document.
    return m_db.linhasAfectadas() > 0;
}

// Gives the header whether or not the document is annulled: an annulled one is still a row, with
// -1 in copies. The creation, finalising and annulling stamps are not carried in HeaderData.
std::optional<HeaderData> DocumentStore::header(const ChaveDocumento &key)
{
    RecordsetPtr rs = m_db.AbreRecordset(
        QStringLiteral("SELECT * FROM DOCGCCAB WHERE TPDOC = ? AND SERIE = ? AND ANO = ? AND "
                       "NNUMDOC = ?"),
        keyOf(key));
    if (rs->RecordCount() == 0)
        return std::nullopt;
    HeaderData h;
    // ChaveDocumento takes the year first, unlike the order in which keyOf binds it. The key is
    // filled from the row and not from the argument, so it has the spelling the database stores.
    h.key = {qint16(intOf(rs, "ANO")), textOf(rs, "TPDOC"), textOf(rs, "SERIE"),
             intOf(rs, "NNUMDOC")};
    h.date = dateOf(rs, "DATA");
    h.thirdParty = textOf(rs, "TERCEIRO");
    h.thirdPartyKind = intOf(rs, "TPTERC");
    h.area = intOf(rs, "AREAG");
    h.accounting = intOf(rs, "NATCONTA");
    h.kind = intOf(rs, "TPFSTC");
    h.operation = intOf(rs, "TPOPER");
    h.sign = intOf(rs, "SINALCT");
    h.copies = intOf(rs, "NVIAS");
    h.converted = intOf(rs, "CONVERT");
    h.settled = intOf(rs, "Liquidado");
    h.finalised = intOf(rs, "FINALIZADO");
    h.total = moneyOf(rs, "TOTDOCMB");
    h.merchandise = moneyOf(rs, "TOTMERC");
    h.lineDiscounts = moneyOf(rs, "TOTDESCLIN");
    h.headerDiscountAmount = moneyOf(rs, "TOTDESCCAB");
    h.vat = moneyOf(rs, "TOTIVA");
    h.plate = textOf(rs, "MATRICUL");
    h.trailerPlate = textOf(rs, "MATRICULREBOQ");
    h.yourNumber = textOf(rs, "VNUMDOC");
    h.originalSeries = textOf(rs, "Serie_Original");
    h.originalNumber = intOf(rs, "Numero_Original");
    h.sector = textOf(rs, "Sector");
    h.taxNumber = textOf(rs, "NumeroContribuinte");
    h.process = textOf(rs, "Processo");
    h.transport = textOf(rs, "MeiodeTransporte");
    h.loadingPlace = textOf(rs, "LocalCarga");
    h.unloadingPlace = textOf(rs, "LocalDescarga");
    h.seller = textOf(rs, "Vendedor");
    h.headerDiscount = moneyOf(rs, "DescontoCabecalho");
    h.loadingDate = dateOf(rs, "DataCarga");
    h.loadingTime = textOf(rs, "HoraCarga");
    h.unloadingDate = dateOf(rs, "DataDescarga");
    h.unloadingTime = textOf(rs, "HoraDescarga");
    h.reference = textOf(rs, "Reference");
    h.reason = textOf(rs, "Reason");
    h.priceType = intOf(rs, "TipoPreco");
    h.origin = intOf(rs, "Origem");
    return h;
}

// A document without lines and a key without a document both give an empty vector; only the header
// tells them apart.
QVector<LineData> DocumentStore::lines(const ChaveDocumento &key)
{
    // The columns read are named: one that tovrel-admin adds to the lines while the desk runs
    // changes nothing of what this prepared statement gives (with "*" the server refuses to run
    // it again).
    RecordsetPtr rs = m_db.AbreRecordset(
        QStringLiteral("SELECT NumLinha, TipoDeLinha, ARTIGO, Descr, Armazem, Unidade, Desconto, "
                       "QUANT, PRUNIT, TxDesc, VALOR, QuantidadeOrigem, PrecoUnitarioIntroduzido, "
                       "taxaIva, IvaLinhas, tipoiva, OrDoc, Orano, OrNum, Orserie, LinhaOriginal, "
                       "DataMvStock, EfStock, EfValor, EfEncCli, EfEncFor FROM DOCGCLIN WHERE "
                       "TPDOCUM = ? AND SERIE = ? AND ANO = ? AND NNUMDOC = ? ORDER BY NumLinha"),
        keyOf(key));
    QVector<LineData> result;
    result.reserve(rs->RecordCount());
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        LineData l;
        l.number = qint16(intOf(rs, "NumLinha"));
        l.lineKind = intOf(rs, "TipoDeLinha");
        l.article = textOf(rs, "ARTIGO");
        l.description = textOf(rs, "Descr");
        l.warehouse = textOf(rs, "Armazem");
        l.unit = textOf(rs, "Unidade");
        l.discountText = textOf(rs, "Desconto");
        l.quantity = moneyOf(rs, "QUANT");
        l.unitPrice = moneyOf(rs, "PRUNIT");
        l.discountRate = moneyOf(rs, "TxDesc");
        l.value = moneyOf(rs, "VALOR");
        l.originalQuantity = moneyOf(rs, "QuantidadeOrigem");
        l.enteredPrice = moneyOf(rs, "PrecoUnitarioIntroduzido");
        // The two VAT figures are plain doubles, unlike the prices and quantities around them, and
        // insertLines binds them back the same way, without money().
        l.vatRate = rs->value(QStringLiteral("taxaIva")).toDouble();
        l.vatLines = rs->value(QStringLiteral("IvaLinhas")).toDouble();
        l.vatSlot = intOf(rs, "tipoiva");
        l.originType = textOf(rs, "OrDoc");
        l.originYear = qint16(intOf(rs, "Orano"));
        l.originNumber = intOf(rs, "OrNum");
        l.originSeries = textOf(rs, "Orserie");
        l.originLine = qint16(intOf(rs, "LinhaOriginal"));
        l.stockDate = dateOf(rs, "DataMvStock");
        l.effectStock = moneyOf(rs, "EfStock");
        l.effectValue = moneyOf(rs, "EfValor");
        l.effectCustomerOrders = moneyOf(rs, "EfEncCli");
        l.effectSupplierOrders = moneyOf(rs, "EfEncFor");
        result << l;
    }
    return result;
}

// The header decides whether the document exists, so the lines are not read when it is absent.
// These are two separate reads, and a caller that needs them to agree while others write must hold
// the document, as lockHeader allows.
std::optional<DocumentData> DocumentStore::document(const ChaveDocumento &key)
{
    std::optional<HeaderData> h = header(key);
    if (!h)
        return std::nullopt;
    return DocumentData{*h, lines(key)};
}

void DocumentStore::insertHeader(const HeaderData &h, const QString &user, const QDateTime &now)
{
    // A document stored finalised records its finalising with its creation; any other leaves
    // those columns to their defaults.
    const bool finalised = h.finalised == -1;
    // The order follows the column list below: the 4 key values, the 39 header values, then the
    // creating user and time, 45 in all. A finalised document adds its user and time again and
    // binds 47.
    QVariantList values = keyOf(h.key) << headerValues(h) << user << now;
    if (finalised)
        values << user << now;
    // The placeholders are made from the number of values, so they follow the two optional columns
    // by themselves; the column names must still be extended under the same condition as the
    // values.
    m_db.Executa(QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, SERIE, ANO, NNUMDOC, %1, UTILCRIA, "
                                "DTCRIA%2) VALUES (%3)")
                     .arg(QLatin1String(HeaderColumns),
                          finalised ? QStringLiteral(", UTILFINAL, DTFINAL") : QString(),
                          QStringList(values.size(), QStringLiteral("?")).join(u',')),
                 values);
}

// Rewrites every column of HeaderColumns from h, so the caller must pass a complete header,
// normally one read by header() and then changed: a field left at its default overwrites what was
// stored. The creation stamps are not touched.
void DocumentStore::updateHeader(const HeaderData &h)
{
    QStringList assignments;
    for (const QString &c : QString::fromLatin1(HeaderColumns).split(QStringLiteral(", ")))
        assignments << c + QStringLiteral(" = ?");
    // The assignments come before the condition in the statement, so here the key is bound last,
    // after the 39 values, where insertHeader binds it first.
    m_db.Executa(QStringLiteral("UPDATE DOCGCCAB SET %1 WHERE TPDOC = ? AND SERIE = ? AND ANO = ? "
                                "AND NNUMDOC = ?")
                     .arg(assignments.join(QStringLiteral(", "))),
                 headerValues(h) << keyOf(h.key));
}

// Changes only the flag and its two stamps. It does not look at the state the document is in, so
// that check belongs to the caller.
void DocumentStore::markFinalised(const ChaveDocumento &key, const QString &user,
                                  const QDateTime &when)
{
    m_db.Executa(QStringLiteral("UPDATE DOCGCCAB SET FINALIZADO = -1, UTILFINAL = ?, DTFINAL = ? "
                                "WHERE TPDOC = ? AND SERIE = ? AND ANO = ? AND NNUMDOC = ?"),
                 QVariantList{user, when} << keyOf(key));
}

// Annulling keeps the header and its lines and marks the header with -1 in NVIAS. The plate
// triggers watch that column and count only headers above -1: a customer document going from 1 to
// -1 is taken off its plates' counts by this same statement.
void DocumentStore::markAnnulled(const ChaveDocumento &key, const QString &user,
                                 const QDateTime &when)
{
    m_db.Executa(QStringLiteral("UPDATE DOCGCCAB SET NVIAS = -1, UTILANUL = ?, DTANUL = ? "
                                "WHERE TPDOC = ? AND SERIE = ? AND ANO = ? AND NNUMDOC = ?"),
                 QVariantList{user, when} << keyOf(key));
}

// The key comes from the header for every line, since LineData carries only its own number. An
// empty list writes nothing, and lines already stored are not removed first, so a rewrite calls
// deleteLines before this.
void DocumentStore::insertLines(const HeaderData &h, const QVector<LineData> &lines)
{
    // Each line carries its header's third party and kind where the shop's lines have the
    // columns.
    QString columns, marks;
    QVariantList header;
    // Names, marks and values must grow together and in this order. With both columns present the
    // statement gets ", TERCEIRO, TPFSTC" and two more marks, 32 values instead of the fixed 30.
    if (ErpSchema::linesCarryThirdParty(m_db)) {
        columns += QStringLiteral(", TERCEIRO");
        header << h.thirdParty;
    }
    if (ErpSchema::linesCarryKind(m_db)) {
        columns += QStringLiteral(", TPFSTC");
        // This is the kind of the document from its header; the line's own kind goes to
        // TipoDeLinha.
        header << h.kind;
    }
    for (qsizetype i = 0; i < header.size(); ++i)
        marks += QStringLiteral(", ?");
    const QString sql =
        QStringLiteral(R"(INSERT INTO DOCGCLIN (TPDOCUM, SERIE, ANO, NNUMDOC, NumLinha, ARTIGO,
                   Descr, QUANT, PRUNIT, VALOR, TxDesc, TipoDeLinha, Armazem, Unidade, taxaIva,
                   IvaLinhas, tipoiva, Desconto, QuantidadeOrigem, PrecoUnitarioIntroduzido, OrDoc,
                   Orano, OrNum, Orserie, LinhaOriginal, DataMvStock, EfStock, EfValor, EfEncCli,
                   EfEncFor%1)
                   VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,
                           ?, ?, ?, ?, ?%2))")
            .arg(columns, marks);
    // The statement is the same for each line, and only the values change: 4 of the key, 26 of the
    // line, then the header's extras. Appending one list to another joins their elements, so the
    // result stays a flat list in the order of the columns.
    for (const LineData &l : lines)
        m_db.Executa(sql, keyOf(h.key) << QVariantList{l.number,
                                                       l.article,
                                                       l.description,
                                                       money(l.quantity),
                                                       money(l.unitPrice),
                                                       money(l.value),
                                                       money(l.discountRate),
                                                       l.lineKind,
                                                       l.warehouse,
                                                       l.unit,
                                                       l.vatRate,
                                                       l.vatLines,
                                                       l.vatSlot,
                                                       l.discountText,
                                                       money(l.originalQuantity),
                                                       money(l.enteredPrice),
                                                       l.originType,
                                                       l.originYear,
                                                       l.originNumber,
                                                       l.originSeries,
                                                       l.originLine,
                                                       dateOrNull(l.stockDate),
                                                       money(l.effectStock),
                                                       money(l.effectValue),
                                                       money(l.effectCustomerOrders),
                                                       money(l.effectSupplierOrders)}
                                       << header);
}

void DocumentStore::deleteLines(const ChaveDocumento &key)
{
    m_db.Executa(QStringLiteral("DELETE FROM DOCGCLIN WHERE TPDOCUM = ? AND SERIE = ? AND ANO = ? "
                                "AND NNUMDOC = ?"),
                 keyOf(key));
}

// Removes the document from all three tables, the rows that depend on the header before the header
// itself. With no transaction opened here, a failure at the second or third statement leaves the
// earlier deletions standing unless the caller has one to undo. Deleting the header also makes its
// trigger take the document off the plate counts.
void DocumentStore::deleteDocument(const ChaveDocumento &key)
{
    deleteLines(key);
    m_db.Executa(QStringLiteral("DELETE FROM TercVDI WHERE Tpdoc = ? AND Serie = ? AND Ano = ? AND "
                                "Numdoc = ?"),
                 keyOf(key));
    m_db.Executa(QStringLiteral("DELETE FROM DOCGCCAB WHERE TPDOC = ? AND SERIE = ? AND ANO = ? "
                                "AND NNUMDOC = ?"),
                 keyOf(key));
}

// Copies the customer's name and address as they are now into the document's own row, which
// printing prefers to the customer's record, so later changes to the customer do not alter it. A
// code that is not in CLIENTES selects nothing and inserts no row, without an error.
void DocumentStore::insertOneOffAddress(const ChaveDocumento &key, const QString &customer)
{
    // The casts give the year and the number their types, which a bare placeholder in a select
    // list does not state.
    m_db.Executa(QStringLiteral(R"(INSERT INTO TercVDI (Tpdoc, Serie, Ano, Numdoc, Nome, Morada,
                   Morada2, Localida, CodPost)
                   SELECT ?, ?, CAST(? AS SMALLINT), CAST(? AS INTEGER), NOME, MORADA, MORADA2,
                          LOCAL, CDPOSTAL
                     FROM CLIENTES WHERE CODIGO = ?)"),
                 keyOf(key) << customer);
}
