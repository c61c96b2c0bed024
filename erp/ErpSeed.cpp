// The first rows of a new shop's ERP tables, with the document types' rule table.

#include "erp/ErpSeed.h"

#include "platform/data/AcessoDados.h"

namespace {

struct TypeRow
{
    const char *code;
    const char *description;
    const char *model;
    int area, entity, operation, accounting, kind, sign;
    int stock, stockValue, orders, openItem;
    bool settledAtOnce;
    int certificationClass;
};

// The rule table. The desk finds documents by their classification, so each type sets all of
// it consistently: a document counts as a sale in every history query (AREAG 4, NATCONTA 1,
// TPFSTC 2, SINALCT 1) or in none, so a delivery note later invoiced is never counted twice and
// a credit note never gives a "last sale price". Every customer type of area 4 has TPOPER 2, so
// it shows in the customer's document lists. Work sheets ("DIN") and reservations ("RES") are
// area 0 with TPOPER 2: the desk's work-order and reservation lists, and the quote generator's
// choice of series, look for exactly that.
//
// code  what                       area ent op nat fstc sign | stock cost orders open settled
// FAC   invoice                     4    2   2  1   2    1   |  -1    avg  -      debit  no
// VD    cash sale                   4    2   2  1   2    1   |  -1    avg  -      -      yes
// GR    delivery note               4    2   2  0   0    0   |  -1    avg  -      -      no
// GT    transport note              4    2   2  0   0    0   |  -1    avg  -      -      no
// DIN   work sheet                  0    2   2  0   0    0   |   -          -      -      no
// ND    debit note                  4    2   2  1   2    1   |  -1    avg  -      debit  no
// NC    credit note                 4    2   2  1   0   -1   |  +1    avg  -      credit no
// ORC   quote                       4    2   2  0   0    0   |   -          -      -      no
// NCC   credit note of a cash sale  4    2   2  1   0   -1   |  +1    avg  -      -      yes
// ENC   customer order              4    2   2  0   0    0   |   -          cust.  -      no
// ENF   supplier order              4    1   1  0   0    0   |   -          supp.  -      no
// RES   reservation                 0    2   2  0   0    0   |   -          -      -      no
// VFA   supplier invoice            4    1   1  1   1    1   |  +1  value  -      -      no
//
// Goods leaving take their value out at the article's average cost; goods coming back from a
// customer go in at the average cost too (the last purchase price when there is no stock);
// goods bought go in at the line's value. Only the sales documents with a receivable (invoices,
// debit notes) and the credit note leave an open item; cash documents are settled when issued.
// A line taken from a document whose line already moved the goods the same way (an invoice made
// from a delivery note) moves nothing again; the document taken from is converted while the
// taking one lives, and what it had on order stops counting (DocumentEffects).
// The certified types (certification class 1) get an internal series, whose documents the desk
// finalises once stored; the others (0, 14, 99) a series without origin, written back in place.
const TypeRow Types[] = {
    {"FAC", "Factura", "Factura.rpt", 4, 2, 2, 1, 2, 1, -1, 0, 0, 1, false, 1},
    {"VD", "Venda a Dinheiro", "VendaDinheiro.rpt", 4, 2, 2, 1, 2, 1, -1, 0, 0, 0, true, 1},
    {"GR", "Guia de Remessa", "Guia.rpt", 4, 2, 2, 0, 0, 0, -1, 0, 0, 0, false, 14},
    {"GT", "Guia de Transporte", "Guia.rpt", 4, 2, 2, 0, 0, 0, -1, 0, 0, 0, false, 14},
    {"DIN", "Folha de Obra", "FolhaObra.rpt", 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, false, 0},
    {"ND", "Nota de Débito", "NotaDebito.rpt", 4, 2, 2, 1, 2, 1, -1, 0, 0, 1, false, 1},
    {"NC", "Nota de Crédito", "NotaCredito.rpt", 4, 2, 2, 1, 0, -1, 1, 0, 0, 2, false, 1},
    {"ORC", "Orçamento", "Orcamento.rpt", 4, 2, 2, 0, 0, 0, 0, 0, 0, 0, false, 0},
    {"NCC", "Nota de Crédito a Dinheiro", "NotaCredito.rpt", 4, 2, 2, 1, 0, -1, 1, 0, 0, 0, true,
     1},
    {"ENC", "Encomenda de Cliente", "Encomenda.rpt", 4, 2, 2, 0, 0, 0, 0, 0, 1, 0, false, 0},
    {"ENF", "Encomenda a Fornecedor", "EncomendaFornecedor.rpt", 4, 1, 1, 0, 0, 0, 0, 0, 2, 0,
     false, 0},
    {"RES", "Reserva", "Reserva.rpt", 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, false, 0},
    {"VFA", "Factura de Fornecedor", "Documento.rpt", 4, 1, 1, 1, 1, 1, 1, 1, 0, 0, false, 99},
};

// Every type can also print on the plain layout, offered second.
const char GeneralModel[] = "Documento.rpt";

} // namespace

namespace ErpSeed {

QVector<DocumentTypeRule> documentTypes()
{
    QVector<DocumentTypeRule> result;
    for (const TypeRow &row : Types) {
        DocumentTypeRule r;
        r.code = QString::fromUtf8(row.code);
        r.description = QString::fromUtf8(row.description);
        r.models << QString::fromUtf8(row.model);
        if (qstrcmp(row.model, GeneralModel) != 0)
            r.models << QString::fromUtf8(GeneralModel);
        r.area = row.area;
        r.entity = row.entity;
        r.operation = row.operation;
        r.accounting = row.accounting;
        r.kind = row.kind;
        r.sign = row.sign;
        r.stock = row.stock;
        r.stockValue = row.stockValue;
        r.orders = row.orders;
        r.openItem = row.openItem;
        r.settledAtOnce = row.settledAtOnce;
        r.certificationClass = row.certificationClass;
        result << r;
    }
    return result;
}

void insertFirstRows(AcessoDados &db)
{
    db.Executa(QStringLiteral(R"(INSERT INTO paramapl (NumReg, DIASATR, CODEMP, NOMEEMP, MORADAEMP,
                   LOCALEMP, CDPOSTALEMP, NCONTRIBEMP, TELEFEMP, ARMAZEM, DIASVENC)
                   VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
               {1, 60, QString::fromLatin1(CompanyCode), QStringLiteral("Loja de Peças Auto"),
                QString(), QString(), QString(), QString(), QString(),
                QString::fromLatin1(DefaultWarehouse), 30});

    for (const DocumentTypeRule &r : documentTypes()) {
        QVariantList models;
        for (int i = 0; i < 4; ++i)
            models << (i < r.models.size() ? QVariant(r.models[i]) : QVariant());
        db.Executa(QStringLiteral(R"(INSERT INTO TPDOC (CODIGO, DESCR, EMISSAO1, EMISSAO2, EMISSAO3,
                       EMISSAO4, AREAG, ENTIDADE, TPOPER, NATCONTA, TPFSTC, SINALCT, MOVSTOCK,
                       CUSTOENT, MOVENC, MOVPEND, LIQIMED, TPDSAFT)
                       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                   QVariantList{r.code, r.description}
                       << models
                       << QVariantList{r.area, r.entity, r.operation, r.accounting, r.kind, r.sign,
                                       r.stock, r.stockValue, r.orders, r.openItem,
                                       r.settledAtOnce ? -1 : 0, *r.certificationClass});
        // Certified types number their documents in an internal series; the others in a
        // series without origin.
        db.Executa(QStringLiteral(
                       "INSERT INTO NOMSERIE (TIPODOC, SERIE, DESCR, Origem) VALUES (?, ?, ?, ?)"),
                   {r.code, QString::fromLatin1(DefaultSeries), QStringLiteral("Série A"),
                    r.isCertified() ? 1 : 0});
    }
    // The invoice also has a recovery series (documents lost or made elsewhere, typed again)
    // and an external one (documents made by another system, never typed at the desk).
    db.Executa(
        QStringLiteral("INSERT INTO NOMSERIE (TIPODOC, SERIE, DESCR, Origem) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("FAC"), QStringLiteral("R"), QStringLiteral("Recuperação"), 2});
    db.Executa(
        QStringLiteral("INSERT INTO NOMSERIE (TIPODOC, SERIE, DESCR, Origem) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("FAC"), QStringLiteral("E"), QStringLiteral("Externa"), 3});

    const QList<std::pair<const char *, const char *>> sectors = {
        {"LOJ", "Loja"}, {"OFI", "Oficina"}, {"ZZZ", "Interno"}};
    for (const auto &[code, description] : sectors)
        db.Executa(QStringLiteral("INSERT INTO Sectores (CODIGO, DESCR) VALUES (?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(description)});

    // Slot rates in percent; market 1 is the home market, whose tax numbers the desk checks.
    struct Regime
    {
        const char *code, *description;
        double tx1, tx2, tx3, tx4;
        int market;
    };
    const Regime regimes[] = {{"1", "Continente", 23, 13, 6, 0, 1},
                              {"2", "Açores", 16, 9, 4, 0, 1},
                              {"3", "Madeira", 22, 12, 5, 0, 1},
                              {"4", "Intracomunitário", 0, 0, 0, 0, 2},
                              {"5", "Exportação", 0, 0, 0, 0, 3}};
    for (const Regime &r : regimes)
        db.Executa(QStringLiteral("INSERT INTO RGIVA (Codigo, DESCR, TX1, TX2, TX3, TX4, Mercado) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(r.code), QString::fromUtf8(r.description), r.tx1, r.tx2,
                    r.tx3, r.tx4, r.market});

    db.Executa(QStringLiteral("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (?, ?)"),
               {QStringLiteral("1"), QStringLiteral("Balcão")});

    const QList<std::pair<const char *, const char *>> postalCodes = {{"1000-001", "LISBOA"},
                                                                      {"4000-001", "PORTO"},
                                                                      {"3000-001", "COIMBRA"},
                                                                      {"8000-001", "FARO"},
                                                                      {"4700-001", "BRAGA"}};
    for (const auto &[code, description] : postalCodes)
        db.Executa(QStringLiteral("INSERT INTO CODPOST (COD, DESCR) VALUES (?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(description)});

    // The template of new potential customers: the desk copies this row's columns into each one,
    // so it holds the defaults a new customer should start with (active, home VAT regime, first
    // price, general overdue control).
    db.Executa(QStringLiteral(R"(INSERT INTO CLIENTES (CODIGO, NUMERO, NOME, REGIVA, TPPRECO, MOEDA,
                   PAIS, IDIOMA, TPCRED, CTRLDT, INACTIVO, POTENCIAL_CLIENTE, ALTMOR)
                   VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
               {QStringLiteral("MODELO"), -1, QStringLiteral("Modelo de novos clientes"),
                QStringLiteral("1"), 1, QStringLiteral("EUR"), QStringLiteral("PT"),
                QStringLiteral("PT"), 0, 0, 0, 0, 0});
}

} // namespace ErpSeed
