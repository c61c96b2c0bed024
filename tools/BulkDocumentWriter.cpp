// Documents written straight into the ERP's tables with the ERP's rules.

#include "tools/BulkDocumentWriter.h"

#include "tools/BulkUpdate.h"
#include "tools/LoadTransaction.h"
#include "tools/RowInserter.h"
#include "tools/ShopCatalogue.h"
#include "tools/ShopCustomers.h"
#include "tools/ShopSuppliers.h"

#include "erp/LineValue.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"
#include "platform/values/DocumentFigures.h"

namespace {

// Turns planned documents into rows of the ERP's tables, keeping in memory the running figures the
// ERP would otherwise update document by document. store() numbers one document, works out the
// effects of its lines and hands its header, lines and open item to the row inserters; stock,
// orders, warehouses, conversions and last numbers are only gathered. finish() then flushes the
// rows and writes the gathered figures, so it has to follow the last store(). The order of the
// store() calls matters: numbers and stock values build on earlier documents, and a source must be
// stored before what is taken from it.
QVariant money(Currency c)
{
    return QVariant::fromValue(c);
}

// An invalid date becomes an empty QVariant, so the row carries no value there instead of an
// invalid QDate.
QVariant dateOrNull(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// Reads the VAT rates and the parameters once, so a later change to those tables is not seen by
// this writer. There is one Figures entry per article, found by the article's index in the
// catalogue, so the catalogue must be complete by now. The inserters are handed the same load
// transaction that finish() uses for its updates.
BulkDocumentWriter::BulkDocumentWriter(AcessoDados &db, LoadTransaction &transaction,
                                       const QString &user, const ShopCatalogue &catalogue,
                                       const ShopCustomers &customers,
                                       const ShopSuppliers &suppliers)
    : m_db(db), m_transaction(transaction), m_user(user), m_catalogue(catalogue),
      m_customers(customers), m_suppliers(suppliers), m_rules(db), m_figures(catalogue.size())
{
    // TX1 to TX4 land at positions 0 to 3 of the regime's entry. The code is case-folded here and
    // again in vatRate(), so a customer's regime is found whatever its case.
    RecordsetPtr rates =
        m_db.AbreRecordset(QStringLiteral("SELECT Codigo, TX1, TX2, TX3, TX4 FROM RGIVA"));
    for (rates->MoveFirst(); !rates->Eof(); rates->MoveNext())
        m_vatRates.insert(rates->value(0).toString().toCaseFolded(),
                          {rates->value(1).toDouble(), rates->value(2).toDouble(),
                           rates->value(3).toDouble(), rates->value(4).toDouble()});
    RecordsetPtr parameters = m_db.AbreRecordset(
        QStringLiteral("SELECT DIASVENC, ARMAZEM FROM paramapl WHERE NumReg = 1"));
    // Without the parameter row, both fields keep the values they had before this point.
    if (parameters->RecordCount()) {
        m_paymentDays = parameters->value(0).toInt();
        m_defaultWarehouse = parameters->value(1).toString();
    }
    // store() fills these columns by position, not by name: a column added, removed or moved here
    // needs the same change in the header's QVariantList, or values end up in the wrong columns.
    m_headers = std::make_unique<RowInserter>(m_db, QStringLiteral("DOCGCCAB"),
                                              QStringList{QStringLiteral("TPDOC"),
                                                          QStringLiteral("SERIE"),
                                                          QStringLiteral("ANO"),
                                                          QStringLiteral("NNUMDOC"),
                                                          QStringLiteral("DATA"),
                                                          QStringLiteral("TERCEIRO"),
                                                          QStringLiteral("TPTERC"),
                                                          QStringLiteral("AREAG"),
                                                          QStringLiteral("NATCONTA"),
                                                          QStringLiteral("TPFSTC"),
                                                          QStringLiteral("TPOPER"),
                                                          QStringLiteral("SINALCT"),
                                                          QStringLiteral("NVIAS"),
                                                          QStringLiteral("CONVERT"),
                                                          QStringLiteral("TOTDOCMB"),
                                                          QStringLiteral("TotDoc"),
                                                          QStringLiteral("TOTMERC"),
                                                          QStringLiteral("TOTDESCLIN"),
                                                          QStringLiteral("TOTDESCCAB"),
                                                          QStringLiteral("TOTIVA"),
                                                          QStringLiteral("MATRICUL"),
                                                          QStringLiteral("MATRICULREBOQ"),
                                                          QStringLiteral("VNUMDOC"),
                                                          QStringLiteral("Serie_Original"),
                                                          QStringLiteral("Numero_Original"),
                                                          QStringLiteral("Sector"),
                                                          QStringLiteral("NumeroContribuinte"),
                                                          QStringLiteral("Processo"),
                                                          QStringLiteral("MeiodeTransporte"),
                                                          QStringLiteral("LocalCarga"),
                                                          QStringLiteral("LocalDescarga"),
                                                          QStringLiteral("Vendedor"),
                                                          QStringLiteral("DescontoCabecalho"),
                                                          QStringLiteral("DataCarga"),
                                                          QStringLiteral("HoraCarga"),
                                                          QStringLiteral("DataDescarga"),
                                                          QStringLiteral("HoraDescarga"),
                                                          QStringLiteral("Liquidado"),
                                                          QStringLiteral("Reference"),
                                                          QStringLiteral("Reason"),
                                                          QStringLiteral("TipoPreco"),
                                                          QStringLiteral("Origem"),
                                                          QStringLiteral("FINALIZADO"),
                                                          QStringLiteral("UTILCRIA"),
                                                          QStringLiteral("DTCRIA"),
                                                          QStringLiteral("UTILFINAL"),
                                                          QStringLiteral("DTFINAL"),
                                                          QStringLiteral("UTILANUL"),
                                                          QStringLiteral("DTANUL")},
                                              &m_transaction);
    // Matched by position with the list built for each line in store(). The last two columns
    // repeat the header's third party and kind on the line.
    m_lines = std::make_unique<RowInserter>(m_db, QStringLiteral("DOCGCLIN"),
                                            QStringList{QStringLiteral("TPDOCUM"),
                                                        QStringLiteral("SERIE"),
                                                        QStringLiteral("ANO"),
                                                        QStringLiteral("NNUMDOC"),
                                                        QStringLiteral("NumLinha"),
                                                        QStringLiteral("ARTIGO"),
                                                        QStringLiteral("Descr"),
                                                        QStringLiteral("QUANT"),
                                                        QStringLiteral("PRUNIT"),
                                                        QStringLiteral("VALOR"),
                                                        QStringLiteral("TxDesc"),
                                                        QStringLiteral("TipoDeLinha"),
                                                        QStringLiteral("Armazem"),
                                                        QStringLiteral("Unidade"),
                                                        QStringLiteral("taxaIva"),
                                                        QStringLiteral("IvaLinhas"),
                                                        QStringLiteral("tipoiva"),
                                                        QStringLiteral("Desconto"),
                                                        QStringLiteral("QuantidadeOrigem"),
                                                        QStringLiteral("PrecoUnitarioIntroduzido"),
                                                        QStringLiteral("OrDoc"),
                                                        QStringLiteral("Orano"),
                                                        QStringLiteral("OrNum"),
                                                        QStringLiteral("Orserie"),
                                                        QStringLiteral("LinhaOriginal"),
                                                        QStringLiteral("DataMvStock"),
                                                        QStringLiteral("EfStock"),
                                                        QStringLiteral("EfValor"),
                                                        QStringLiteral("EfEncCli"),
                                                        QStringLiteral("EfEncFor"),
                                                        QStringLiteral("TERCEIRO"),
                                                        QStringLiteral("TPFSTC")},
                                            &m_transaction);
    m_openItems = std::make_unique<RowInserter>(
        m_db, QStringLiteral("PENDENTE"),
        QStringList{QStringLiteral("TPTERC"), QStringLiteral("TERCEIRO"), QStringLiteral("DEBCRED"),
                    QStringLiteral("DATAPGT"), QStringLiteral("VLDOC"), QStringLiteral("VLPENDE"),
                    QStringLiteral("DATADOC"), QStringLiteral("DATAVENC"), QStringLiteral("serie"),
                    QStringLiteral("TpDoc"), QStringLiteral("Nnumdoc"), QStringLiteral("Ano")},
        &m_transaction);
}

// Defined here, where RowInserter is a complete type, as the unique_ptr members need in order to
// delete it. It does not call finish(): figures still in memory at this point are dropped.
BulkDocumentWriter::~BulkDocumentWriter() = default;

// Slots count from 1, so slot 2 reads position 1, which came from TX2. A slot outside 1 to 4 or a
// regime that is not in the table gives 0 and not an error.
double BulkDocumentWriter::vatRate(const QString &regime, int slot) const
{
    if (slot < 1 || slot > 4)
        return 0;
    const auto it = m_vatRates.constFind(regime.toCaseFolded());
    return it == m_vatRates.cend() ? 0 : (*it)[slot - 1];
}

// The text under which a document is found again in m_sources and m_converted. Type and series are
// case-folded, so a line may name its origin in another case: type FAC, series A, year 2024,
// number 7 gives "fac|a|2024|7".
QString BulkDocumentWriter::keyOf(const ChaveDocumento &k)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(k.TipoDocumento.toCaseFolded(), k.Serie.toCaseFolded())
        .arg(k.Ano)
        .arg(k.Numero);
}

// Works in a fixed order: refuse, number, work out the lines, apply or undo their effects, then
// hand over the rows. The key it returns can serve as the origin of a line in a later document.
// The caller must finish with finish(), as the figures of articles and warehouses are not in the
// database before that.
ChaveDocumento BulkDocumentWriter::store(const PlannedDocument &p)
{
    const DocumentTypeRule &r = m_rules.of(p.type);
    const bool supplier = r.entity == 1;
    // Supplier orders come from CriaDocumento in the ERP; everything else from a document object.
    const bool created = supplier && r.orders == 2;
    // Decides the finalising fields of the header: a certified document gets Origem 3, FINALIZADO
    // -1 and the user and time of finalising, while the others get Origem 1, 0 and no such user or
    // time. Supplier orders are never certified here, whatever their rule says.
    const bool certified = !created && r.isCertified();
    // The annulling branch below undoes the document's own effects but does nothing about its
    // sources, so an annulled document with an origin is refused. This comes before a number is
    // taken, so a refusal changes no counter or figure.
    if (p.annul) {
        for (const PlannedLine &l : p.lines)
            if (l.origin.Numero > 0)
                throw AppError(AppError::Unspecified,
                               QStringLiteral("Annulling a document taken from another is not "
                                              "generated."));
    }

    ChaveDocumento key{qint16(p.date.year()), p.type, p.series, 0};
    // One counter per type, series and year, with case ignored. A new counter starts from 0, so
    // the first document gets 1 whatever the database holds; the series are therefore expected to
    // have no documents yet.
    const QString counter =
        QStringLiteral("%1|%2|%3").arg(p.type.toCaseFolded(), p.series.toCaseFolded()).arg(key.Ano);
    key.Numero = ++m_numbers[counter];
    // Keeps the first key of each counter with its spelling, because the counter's text is
    // case-folded. finish() takes type, series and year from it and the last number from
    // m_numbers.
    if (!m_numbering.contains(counter))
        m_numbering.insert(counter, key);

    // p.party is an index into the suppliers or into the customers, depending on the type's rule.
    // Seller and regime stay empty for a supplier.
    QString party, taxNumber, seller, regime;
    if (supplier) {
        party = m_suppliers.supplier(p.party).code;
        taxNumber = m_suppliers.supplier(p.party).taxNumber;
    } else {
        const ShopCustomers::Customer &c = m_customers.customer(p.party);
        party = c.code;
        taxNumber = c.taxNumber;
        seller = c.seller;
        regime = c.vatRegime;
    }

    // Lines: values, VAT, and what each does to stock and orders (DocumentEffects' rule).
    QVector<TotalsLine> totals;
    // Gets one entry per line, services included, so that a later document can find the effect of
    // line n at position n - 1.
    QVector<LineEffect> effects;
    // Sums the stock moved per article and warehouse for this document alone, so that annulling it
    // can take out exactly what was added.
    QHash<std::pair<qint32, QString>, Currency> byWarehouse;
    QVector<QVariantList> lineRows;
    QVector<ChaveDocumento> sources;
    qint16 number = 0;
    for (const PlannedLine &l : p.lines) {
        const ShopCatalogue::Article &a = m_catalogue.article(l.article);
        const int slot = m_catalogue.vatSlot(l.article);
        const double rate = vatRate(regime, slot);
        const Currency value = lineValue(l.quantity, l.price, l.discountRate, Currency());
        // A line without a warehouse moves stock in the default one, and the row carries that name
        // too.
        const QString warehouse = l.warehouse.isEmpty() ? m_defaultWarehouse : l.warehouse;
        totals << TotalsLine{l.quantity, l.price, l.discountRate, rate};

        LineEffect e;
        e.article = l.article;
        Currency valueEffect;
        // Services touch neither stock nor orders; their effect stays zero, but their line row is
        // still written.
        if (!a.service()) {
            // A reference to the running figures, so a second line with the same article is valued
            // on the stock the first line left.
            Figures &f = m_figures[l.article];
            // The rule's sign turns the quantity into a movement: for a quantity of 3, a negative
            // rule gives -3, a positive one 3, and zero moves nothing.
            const Currency delta = r.stock < 0   ? -l.quantity
                                   : r.stock > 0 ? l.quantity
                                                 : Currency();
            // Keeps goods from moving twice. If the source line already took 5 out (-5) and this
            // line would take 5 out as well, the signs agree and stock is left alone. With
            // opposite signs, as when goods come back, the movement counts. A source that was not
            // kept, or a line number outside it, also counts as not moved.
            bool moved = false;
            if (delta != Currency() && l.origin.Numero > 0) {
                const auto source = m_sources.constFind(keyOf(l.origin));
                if (source != m_sources.cend() && l.originLine >= 1 &&
                    l.originLine <= source->size()) {
                    const Currency before = (*source)[l.originLine - 1].stock;
                    moved = (before > Currency() && delta > Currency()) ||
                            (before < Currency() && delta < Currency());
                }
            }
            if (delta != Currency() && !moved) {
                // Has to run before the additions below, since it is given the stock and value as
                // they were before this line.
                valueEffect =
                    LineValue::stockValueChange(delta, value, r.stock > 0 && r.stockValue == 1,
                                                f.stock, f.value, a.initialLastPrice());
                e.stock = delta;
                e.value = valueEffect;
                f.stock += delta;
                f.value += valueEffect;
                f.changed = true;
                byWarehouse[{l.article, warehouse}] += delta;
            }
            // Orders are added whether or not stock moved. The amount stays outstanding until a
            // document taken from this one is stored, which subtracts it again through the effects
            // kept in m_sources.
            if (r.orders == 1) {
                e.customerOrders = l.quantity;
                f.customerOrders += l.quantity;
                f.changed = true;
            } else if (r.orders == 2) {
                e.supplierOrders = l.quantity;
                f.supplierOrders += l.quantity;
                f.changed = true;
            }
        }
        effects << e;
        // Adds one entry per line, so a source with three lines taken appears three times; the
        // check on m_converted further down makes it count once.
        if (l.origin.Numero > 0)
            sources << l.origin;
        const bool origin = l.origin.Numero > 0;
        // Rows wait here because the header is added first and its totals need all the lines. The
        // Ef columns hold what this line itself changed, so a line whose goods had already moved
        // shows 0 in EfStock and EfValor. Lines without an origin get empty texts and zeros in the
        // origin columns.
        lineRows << QVariantList{p.type,
                                 p.series,
                                 key.Ano,
                                 key.Numero,
                                 ++number,
                                 m_catalogue.code(l.article),
                                 m_catalogue.name(l.article),
                                 money(l.quantity),
                                 money(l.price),
                                 money(value),
                                 money(l.discountRate),
                                 1,
                                 warehouse,
                                 m_catalogue.unit(l.article),
                                 rate,
                                 rate,
                                 slot,
                                 l.discountText,
                                 money(l.quantity),
                                 money(l.price),
                                 origin ? l.origin.TipoDocumento : QString(),
                                 origin ? int(l.origin.Ano) : 0,
                                 origin ? l.origin.Numero : 0,
                                 origin ? l.origin.Serie : QString(),
                                 origin ? int(l.originLine) : 0,
                                 p.date,
                                 money(e.stock),
                                 money(valueEffect),
                                 money(e.customerOrders),
                                 money(e.supplierOrders),
                                 party,
                                 r.kind};
    }
    // A warehouse a document changed keeps its row, even when the document is annulled.
    for (auto it = byWarehouse.cbegin(); it != byWarehouse.cend(); ++it)
        if (it.value() != Currency())
            m_warehouses[it.key()] += it.value();

    if (p.annul) {
        // Annulled at once: every effect undone, the rows kept.
        for (int i = 0; i < effects.size(); ++i) {
            const LineEffect &e = effects[i];
            // The article stays marked as changed, so finish() writes its figures even if they are
            // back where they started.
            Figures &f = m_figures[e.article];
            f.stock -= e.stock;
            f.value -= e.value;
            f.customerOrders -= e.customerOrders;
            f.supplierOrders -= e.supplierOrders;
        }
        // Brings the figure back without removing the entry. If this document was the first to use
        // the warehouse and took 3 out, the entry goes from -3 to 0 and finish() still writes a
        // row with 0.
        for (auto it = byWarehouse.cbegin(); it != byWarehouse.cend(); ++it)
            m_warehouses[it.key()] -= it.value();
    } else {
        // What this document was taken from is converted now, and its orders are served.
        for (const ChaveDocumento &source : std::as_const(sources)) {
            // A source is converted once, by the first document taken from it; further lines or
            // later documents from the same source find its key and change nothing more.
            const QString k = keyOf(source);
            if (m_converted.contains(k))
                continue;
            m_converted.insert(k);
            m_convertedKeys << source;
            // Takes off the source's orders in full, even if this document takes part of them: an
            // order for 10 of which 4 are delivered leaves 0 outstanding. A source that was not
            // kept gives an empty list, so it is marked as converted and no orders change.
            for (const LineEffect &e : m_sources.value(k)) {
                Figures &f = m_figures[e.article];
                f.customerOrders -= e.customerOrders;
                f.supplierOrders -= e.supplierOrders;
            }
        }
        // Documents are taken from the ones that are not accounted for themselves (delivery
        // notes, orders, quotes, reservations, work sheets); only those are kept.
        if (r.accounting == 0 && r.openItem == 0 && !r.settledAtOnce)
            m_sources.insert(keyOf(key), effects);
    }

    const DocumentTotals t = DocumentTotals::compute(totals, Currency());
    // Read once, so the times of creation, finalising and annulling in one header are the same.
    const QDateTime now = Clock::now();
    // Settled by its type or by the plan; either way the header gets -1 in Liquidado and no open
    // item is made below.
    const bool settled = r.settledAtOnce || p.settle;
    // Supplier orders leave out the plate, the transport and the loading details, even if the plan
    // has them. They carry the delivery date in DataDescarga instead, which stays empty for the
    // other documents.
    const QString transport = created ? QString() : p.transport;
    // The values follow the column order given in the constructor. NVIAS is -1 for an annulled
    // document and 0 otherwise. CONVERT starts at 0, because a conversion is only known once a
    // later document is stored; finish() sets it then. Annulled documents keep their totals.
    m_headers->add(QVariantList{p.type,
                                p.series,
                                key.Ano,
                                key.Numero,
                                p.date,
                                party,
                                r.entity,
                                r.area,
                                r.accounting,
                                r.kind,
                                r.operation,
                                r.sign,
                                p.annul ? -1 : 0,
                                0,
                                money(t.total),
                                money(t.total),
                                money(t.merchandise),
                                money(t.lineDiscounts),
                                money(t.headerDiscount),
                                money(t.vat),
                                created ? QString() : p.plate,
                                QString(),
                                p.yourNumber,
                                QString(),
                                0,
                                p.sector,
                                taxNumber,
                                p.process,
                                transport,
                                created ? QString() : p.loadingPlace,
                                created ? QString() : p.unloadingPlace,
                                seller,
                                money(Currency()),
                                created ? QVariant() : dateOrNull(p.loadingDate),
                                created ? QString() : p.loadingTime,
                                created ? dateOrNull(p.deliveryDate) : QVariant(),
                                QString(),
                                settled ? -1 : 0,
                                created ? QString() : p.reference,
                                created ? QString() : p.reason,
                                0,
                                created     ? 1
                                : certified ? 3
                                            : 1,
                                certified ? -1 : 0,
                                m_user,
                                now,
                                certified ? m_user : QString(),
                                certified ? QVariant(now) : QVariant(),
                                p.annul ? m_user : QString(),
                                p.annul ? QVariant(now) : QVariant()});
    for (const QVariantList &row : std::as_const(lineRows))
        m_lines->add(row);
    // An open item needs a type that makes one and a total other than zero; a document that is
    // settled or annulled leaves nothing to pay.
    if (r.openItem != 0 && !r.settledAtOnce && t.total != Currency() && !p.annul && !p.settle) {
        // Kind 2 is stored with the sign turned, so a total of 123 becomes -123. The same amount
        // goes into VLDOC and VLPENDE, as nothing has been paid yet.
        const Currency amount = r.openItem == 2 ? -t.total : t.total;
        // With 30 payment days, a document of 10 January 2024 falls due on 9 February 2024. The
        // date fills both DATAPGT and DATAVENC.
        const QDate due = p.date.addDays(m_paymentDays);
        m_openItems->add(QVariantList{r.entity, party, r.openItem, due, money(amount),
                                      money(amount), p.date, due, p.series, p.type, key.Numero,
                                      key.Ano});
    }
    return key;
}

// Call it once, after the last store(): the gathered figures are not cleared, so a second call
// would insert the warehouse and numbering rows again.
void BulkDocumentWriter::finish()
{
    // The headers must have left the buffer before the update of CONVERT below, which would
    // otherwise miss those still waiting.
    m_headers->flush();
    m_lines->flush();
    m_openItems->flush();

    {
        TableDef work(QStringLiteral("kvr_carga_convertidos"));
        work.text(QStringLiteral("TPDOC"), 3, true)
            .text(QStringLiteral("SERIE"), 10, true)
            .column(QStringLiteral("ANO"), FieldType::Int16, true)
            .column(QStringLiteral("NNUMDOC"), FieldType::Int32, true)
            .column(QStringLiteral("CONVERT"), FieldType::Int16, true)
            .key({QStringLiteral("TPDOC"), QStringLiteral("SERIE"), QStringLiteral("ANO"),
                  QStringLiteral("NNUMDOC")});
        // The first four columns identify the header and the last one carries the new value.
        // m_convertedKeys has no repeated document, which the key of the work table needs.
        BulkUpdate converted(m_db, QStringLiteral("DOCGCCAB"), work, &m_transaction);
        for (const ChaveDocumento &k : std::as_const(m_convertedKeys))
            converted.add({k.TipoDocumento, k.Serie, k.Ano, k.Numero, -1});
        converted.apply();
    }
    {
        TableDef work(QStringLiteral("kvr_carga_artigos"));
        work.text(QStringLiteral("CODIGO"), 15, true)
            .column(QStringLiteral("STDISP"), FieldType::Currency)
            .column(QStringLiteral("VLREXIST"), FieldType::Currency)
            .column(QStringLiteral("TOTENCCL"), FieldType::Currency)
            .column(QStringLiteral("TOTENCFO"), FieldType::Currency)
            .key({QStringLiteral("CODIGO")});
        // Figures holds running totals gathered since the writer was made, not the change of one
        // document, so one row per article is enough however many documents used it.
        BulkUpdate figures(m_db, QStringLiteral("ARTIGOS"), work, &m_transaction);
        // In the order of the codes, for the same reason as the rows (ShopGenerator).
        QVector<std::pair<QString, qint32>> order;
        // Articles that no document touched are left out. The folded code serves for sorting only,
        // with the index settling ties; the row gets the code as the catalogue spells it.
        for (qint32 i = 0; i < m_figures.size(); ++i)
            if (m_figures[i].changed)
                order.append({m_catalogue.code(i).toCaseFolded(), i});
        std::sort(order.begin(), order.end());
        for (const auto &[code, i] : std::as_const(order)) {
            const Figures &f = m_figures[i];
            figures.add({m_catalogue.code(i), money(f.stock), money(f.value),
                         money(f.customerOrders), money(f.supplierOrders)});
        }
        figures.apply();
    }
    {
        // These are inserts, not updates, so ARTARM must not yet have rows for the same article
        // and warehouse. UltPrCli starts at zero.
        RowInserter warehouses(m_db, QStringLiteral("ARTARM"),
                               {QStringLiteral("Artigo"), QStringLiteral("Armazem"),
                                QStringLiteral("Existenc"), QStringLiteral("UltPrCli")},
                               &m_transaction);
        QVector<std::pair<std::pair<QString, QString>, Currency>> rows;
        for (auto it = m_warehouses.cbegin(); it != m_warehouses.cend(); ++it)
            rows.append({{m_catalogue.code(it.key().first), it.key().second}, it.value()});
        // Articles are compared without case, as for ARTIGOS above, then warehouses as they are
        // written. Sorting also frees the order of the rows from that of m_warehouses.
        std::sort(rows.begin(), rows.end(), [](const auto &x, const auto &y) {
            return std::pair(x.first.first.toCaseFolded(), x.first.second) <
                   std::pair(y.first.first.toCaseFolded(), y.first.second);
        });
        for (const auto &[key, stock] : std::as_const(rows))
            warehouses.add({key.first, key.second, money(stock), money(Currency())});
        warehouses.flush();
    }
    {
        RowInserter numbering(m_db, QStringLiteral("NUMERACAO"),
                              {QStringLiteral("TIPODOC"), QStringLiteral("SERIE"),
                               QStringLiteral("ANO"), QStringLiteral("ULTIMO")},
                              &m_transaction);
        // ULTIMO gets the last number given out, not the next one: 60 documents of one type,
        // series and year leave 60. Annulled documents count too, as they keep their numbers.
        for (auto it = m_numbering.cbegin(); it != m_numbering.cend(); ++it)
            numbering.add({it->TipoDocumento, it->Serie, it->Ano, m_numbers.value(it.key())});
        numbering.flush();
    }
    // Every customer's document carries the name and address the customer had when it was made.
    m_db.Executa(QStringLiteral(R"(INSERT INTO TercVDI (Tpdoc, Serie, Ano, Numdoc, Nome, Morada,
                   Morada2, Localida, CodPost)
                   SELECT h.TPDOC, h.SERIE, h.ANO, h.NNUMDOC, c.NOME, c.MORADA, c.MORADA2,
                          c.LOCAL, c.CDPOSTAL
                     FROM DOCGCCAB h JOIN CLIENTES c ON c.CODIGO = h.TERCEIRO
                    WHERE h.TPTERC = 2)"));
}
