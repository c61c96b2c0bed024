// Documents through the ERP's programming interface.

#include "tools/EngineDocumentWriter.h"

#include "tools/ShopCatalogue.h"
#include "tools/ShopCustomers.h"
#include "tools/ShopSuppliers.h"

#include "erp/ConfigLigacao.h"
#include "erp/DocumentoComercial.h"
#include "erp/DocumentosGcLin.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"

namespace {

// Turns each planned document into calls on one ERP session, which the constructor opens and
// finish() closes, so all storing has to come before finish(). Supplier orders go out in a single
// call with parallel arrays. Other documents are built as an object: header, validation, lines,
// preparation, storing, then annulment or settlement if planned. A non-zero result on the way
// becomes an AppError with the last message of the session or the document. Settlement goes round
// the session and changes the tables through the database connection.
QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// The callers already know that a call failed, so the result code is dropped and the text alone is
// kept.
QString lastMessage(const SessaoApi &session)
{
    qint32 ok = 0;
    QString message;
    session.UltimoResultado(ok, message);
    return message;
}

} // namespace

// Either the session is logged in when this returns, or an AppError is raised and no writer
// exists.
EngineDocumentWriter::EngineDocumentWriter(AcessoDados &db, const QString &settingsFile,
                                           const QString &user, const QString &password,
                                           const ShopCatalogue &catalogue,
                                           const ShopCustomers &customers,
                                           const ShopSuppliers &suppliers)
    : m_db(db), m_catalogue(catalogue), m_customers(customers), m_suppliers(suppliers), m_rules(db)
{
    ConfigLigacao config;
    if (!config.Carrega(settingsFile))
        throw AppError(AppError::Unspecified,
                       QStringLiteral("The settings file %1 could not be read.").arg(settingsFile));
    m_session.ModoLigacao = 4;
    if (!m_session.Ligar(config.PastaErp(), config.DadoLigacao2(), config.DadoLigacao3(), user,
                         password))
        throw AppError(AppError::Unspecified,
                       QStringLiteral("The ERP login failed: %1").arg(lastMessage(m_session)));
    m_session.OpcaoCriacao = true;
}

EngineDocumentWriter::~EngineDocumentWriter() = default;

// This writer keeps nothing back for the end, so finishing means closing the session.
void EngineDocumentWriter::finish()
{
    m_session.Desligar();
}

// Names the document by type and ISO date. It always throws, so the code after a call to it runs
// only when the step succeeded.
void EngineDocumentWriter::fail(const PlannedDocument &document, const QString &why) const
{
    throw AppError(AppError::Unspecified,
                   QStringLiteral("A %1 document of %2 was not stored: %3")
                       .arg(document.type, document.date.toString(Qt::ISODate), why));
}

// The five arrays must grow together: an order of two lines passes three elements in each, with
// the first line at index 1. Descriptions and units go out empty, and a line's discount and origin
// are not passed.
ChaveDocumento EngineDocumentWriter::storeSupplierOrder(const PlannedDocument &p)
{
    // As the needs review orders from a supplier: parallel arrays whose element 0 is no line.
    QStringList articles{QString()}, descriptions{QString()}, units{QString()};
    QVector<double> quantities{0}, prices{0};
    for (const PlannedLine &l : p.lines) {
        articles << m_catalogue.code(l.article);
        descriptions << QString();
        units << QString();
        quantities << l.quantity.toDouble();
        prices << l.price.toDouble();
    }
    ChaveDocumento key;
    const DocumentTypeRule &r = m_rules.of(p.type);
    // The call takes one warehouse for the whole order, that of the first line; an order without
    // lines passes an empty one.
    if (m_session.CriaDocumento(
            1, r.area, p.type, p.sector, p.series, m_suppliers.supplier(p.party).code, p.yourNumber,
            p.process, dateText(p.date), dateText(p.deliveryDate),
            p.lines.isEmpty() ? QString() : p.lines.first().warehouse, 0, QStringLiteral("EUR"),
            articles, descriptions, quantities, prices, units, key) != 0)
        fail(p, lastMessage(m_session));
    return key;
}

ChaveDocumento EngineDocumentWriter::store(const PlannedDocument &p)
{
    const DocumentTypeRule &r = m_rules.of(p.type);
    // Entity 1 stands for suppliers, as the choice of the party's code below shows. Supplier types
    // whose orders value is not 2 go on as ordinary documents.
    if (r.entity == 1 && r.orders == 2)
        return storeSupplierOrder(p);

    // The cast gives null both when no object was created and when it is of another class, so one
    // test covers the two.
    auto doc = std::dynamic_pointer_cast<DocumentoComercial>(
        m_session.CriaObjecto(QString::fromLatin1(ProgIdDocumentoComercial)));
    if (!doc)
        fail(p, lastMessage(m_session));
    DocumentHeader &cab = doc->Cab;
    cab.Ano = p.date.year();
    cab.Data = dateText(p.date);
    cab.AreaGestao = r.area;
    cab.Sector = p.sector;
    cab.Serie = p.series;
    cab.TipoDocumento = p.type;
    cab.TipoTerceiro = r.entity;
    // The same party number means different parties in the two lists, so the type's entity has to
    // choose the list.
    cab.Terceiro =
        r.entity == 1 ? m_suppliers.supplier(p.party).code : m_customers.customer(p.party).code;
    cab.TipoPreco = 0;
    cab.Matricula = p.plate;
    cab.VossoNoDocumento = p.yourNumber;
    cab.Processo = p.process;
    cab.Reference = p.reference;
    cab.Reason = p.reason;
    cab.MeiodeTransporte = p.transport;
    cab.LocalCarga = p.loadingPlace;
    cab.LocalDescarga = p.unloadingPlace;
    // Documents without a loading date pass an empty text, since dateText() turns an invalid date
    // into one.
    cab.DataCarga = dateText(p.loadingDate);
    cab.HoraCarga = p.loadingTime;
    if (doc->Validar() != 0)
        fail(p, doc->UltimaMensagem());
    // Set after Validar, so the header discount is zero when the lines are added, whatever
    // validation put there. Planned discounts belong to the lines.
    cab.DescontoCabecalho = 0;
    // Asked once and used for three choices: origin 3 or 1 here, -1 or 1 for GravaDocumento and 3
    // or 1 for AnulaDocumento.
    const bool certified = doc->IsDocumentoCertificacao();
    doc->Origem = certified ? 3 : 1;

    for (const PlannedLine &l : p.lines) {
        auto line = std::dynamic_pointer_cast<DocumentosGcLin>(
            m_session.CriaObjecto(QString::fromLatin1(ProgIdDocumentosGcLin)));
        if (!line)
            fail(p, lastMessage(m_session));
        line->TipoDeLinha = 1;
        line->Artigo = m_catalogue.code(l.article);
        line->Armazem = l.warehouse;
        // Description, unit and VAT as the ERP suggests them; quantity, price and discount as
        // the counter gave them.
        if (doc->SugereValoresLin(*line, true, true, false, false, true, false, true) != 0)
            fail(p, doc->UltimaMensagem());
        // These follow SugereValoresLin so that a suggested value cannot replace a planned one.
        line->Quantidade = QVariant::fromValue(l.quantity);
        line->PrecoUnitario = QVariant::fromValue(l.price);
        line->PrecoUnitarioIntroduzido = QVariant::fromValue(l.price);
        line->TaxaDesconto = QVariant::fromValue(l.discountRate);
        line->Desconto = l.discountText;
        // The five fields together name one line of an earlier document; with Numero 0 they stay
        // untouched.
        if (l.origin.Numero > 0) {
            line->OrDoc = l.origin.TipoDocumento;
            line->Orano = int(l.origin.Ano);
            line->OrNum = l.origin.Numero;
            line->Orserie = l.origin.Serie;
            line->LinhaOriginal = int(l.originLine);
        }
        if (doc->AdicionaLinha(*line) != 0)
            fail(p, doc->UltimaMensagem());
    }
    // Documents of the certified types are finalised as they are stored, as the desk does.
    if (m_session.PreparaDocumento(1, *doc) != 0 ||
        m_session.GravaDocumento(certified ? -1 : 1, *doc) != 0)
        fail(p, lastMessage(m_session));
    // The document number is never set here, so it has to be read from the header after storing.
    // Built any earlier, the key could not name the stored document.
    ChaveDocumento key{qint16(cab.Ano.toInt()), cab.TipoDocumento.toString(), cab.Serie.toString(),
                       cab.NossoNoDocumento.toInt()};
    // Annulment wins: a plan marked both annul and settle is annulled and its open item is not
    // touched here.
    if (p.annul) {
        QVariant done;
        if (m_session.AnulaDocumento(certified ? 3 : 1, key, done) != 0)
            fail(p, lastMessage(m_session));
    } else if (p.settle) {
        settle(key);
    }
    return key;
}

// Removes the open item and marks the document in one transaction, so that a failure cannot leave
// one change without the other. The error is passed on after the rollback.
void EngineDocumentWriter::settle(const ChaveDocumento &key)
{
    // The customer paid: what the ERP's receipts would do, which the ERP here does not have.
    m_db.IniciaTransacao();
    try {
        // Both statements bind this one list, so their conditions must keep the order type,
        // series, year, number.
        const QVariantList k{key.TipoDocumento, key.Serie, key.Ano, key.Numero};
        m_db.Executa(QStringLiteral("DELETE FROM PENDENTE WHERE TpDoc = ? AND serie = ? AND "
                                    "Ano = ? AND Nnumdoc = ?"),
                     k);
        m_db.Executa(QStringLiteral("UPDATE DOCGCCAB SET Liquidado = -1 WHERE TPDOC = ? AND "
                                    "SERIE = ? AND ANO = ? AND NNUMDOC = ?"),
                     k);
        m_db.ConfirmaTransacao();
    } catch (const AppError &) {
        m_db.AnulaTransacao();
        throw;
    }
}
