// The ERP's tables: articles and stock, customers and suppliers, the coded lists, document types
// and series, document headers and lines, open items, purchase help, parameters and ERP users.

#include "erp/ErpSchema.h"

#include "erp/DocumentPlates.h"
#include "erp/ErpSeed.h"
#include "erp/ErpTransaction.h"

#include "platform/data/SqlDialect.h"

#include <algorithm>

namespace {

const QString Empty = QStringLiteral("''");
const QString Zero = QStringLiteral("0");

// A column list written as a table: most ERP tables are wide and their types follow a few
// patterns, so a text length of 0 means the column is not text.
struct Col
{
    const char *name;
    FieldType type;
    int length = 0;
};

constexpr FieldType T = FieldType::Text;
constexpr FieldType I16 = FieldType::Int16;
constexpr FieldType I32 = FieldType::Int32;
constexpr FieldType Cur = FieldType::Currency;
constexpr FieldType Dbl = FieldType::Double;
constexpr FieldType Dt = FieldType::Date;
constexpr FieldType Ts = FieldType::DateTime;

// Keys are NOT NULL; every other column may be null. Texts and numbers default to empty and 0 so
// that rows added by the desk with a few columns read back without nulls; dates stay null.
void add(TableDef &t, std::initializer_list<Col> cols, const QStringList &keyColumns = {})
{
    for (const Col &c : cols) {
        const QString name = QLatin1String(c.name);
        const bool key = keyColumns.contains(name);
        const QString def = c.type == T ? Empty : (c.type == Dt || c.type == Ts) ? QString() : Zero;
        if (c.type == T)
            t.text(name, c.length, key, def);
        else
            t.column(name, c.type, key, def);
    }
    if (!keyColumns.isEmpty())
        t.key(keyColumns);
}

TableDef artigos()
{
    TableDef t(QStringLiteral("ARTIGOS"));
    add(t, {{"CODIGO", T, 15},   {"NOME", T, 80},     {"ABREV", T, 40},      {"GRUPO", T, 10},
            {"FAMILIA", T, 10},  {"SUBFAMIL", T, 10}, {"STDISP", Cur},       {"VLREXIST", Cur},
            {"ULTPRCOM", Cur},   {"DTULTCP", Dt},     {"TOTENCFO", Cur},     {"TOTENCCL", Cur},
            {"PVPSIVA", Cur},    {"PVALSIVA", Cur},   {"PVP3_SEM_IVA", Cur}, {"ULTPMP", Cur},
            {"OBSERV", T, 255},  {"BLNOTAS", T},      {"INACTIVO", I16},     {"ArtouDes", I16},
            {"ArtAssoc", T, 15}, {"IVA", I16},        {"UnBase", T, 3},      {"STMIN", Cur},
            {"STMAX", Cur}},
        {QStringLiteral("CODIGO")});
    // The key serves reads by code and "begins with" ranges on the code (case folded on both
    // engines); names are searched by the pick lists through their own filters.
    return t;
}

TableDef artarm()
{
    TableDef t(QStringLiteral("ARTARM"));
    add(t, {{"Artigo", T, 15}, {"Armazem", T, 6}, {"Existenc", Cur}, {"UltPrCli", Cur}},
        {QStringLiteral("Artigo"), QStringLiteral("Armazem")});
    return t;
}

TableDef precos()
{
    TableDef t(QStringLiteral("Precos"));
    add(t, {{"Artigo", T, 15}, {"LinPrc", I16}, {"DatInic", Dt}, {"PVP", Cur}},
        {QStringLiteral("Artigo"), QStringLiteral("LinPrc"), QStringLiteral("DatInic")});
    return t;
}

TableDef grupos()
{
    TableDef t(QStringLiteral("GRUPOS"));
    add(t, {{"COD", T, 10}, {"DESCR", T, 50}}, {QStringLiteral("COD")});
    return t;
}

TableDef familia()
{
    TableDef t(QStringLiteral("FAMILIA"));
    add(t, {{"GRUPO", T, 10}, {"COD", T, 10}, {"DESCR", T, 50}},
        {QStringLiteral("GRUPO"), QStringLiteral("COD")});
    return t;
}

TableDef subfamil()
{
    TableDef t(QStringLiteral("SUBFAMIL"));
    add(t, {{"GRUPO", T, 10}, {"FAMILIA", T, 10}, {"COD", T, 10}, {"DESCR", T, 50}},
        {QStringLiteral("GRUPO"), QStringLiteral("FAMILIA"), QStringLiteral("COD")});
    return t;
}

TableDef clientes()
{
    // The 128 columns that a new potential customer copies from the template row, in that
    // order; types of the columns the desk never reads are the ERP's own choice.
    TableDef t(QStringLiteral("CLIENTES"));
    add(t,
        {{"CODIGO", T, 15},
         {"NUMERO", I32},
         {"NOME", T, 80},
         {"CONTACTO", T, 50},
         {"MORADA", T, 80},
         {"LOCAL", T, 40},
         {"CDPOSTAL", T, 8},
         {"TELEF", T, 20},
         {"FAX", T, 20},
         {"TELEX", T, 20},
         {"NIB", T, 25},
         {"BANCO", T, 10},
         {"BALCAO", T, 10},
         {"TPPRECO", I16},
         {"REGIVA", T, 10},
         {"DESCCAB", Cur},
         {"REGVCT", T, 10},
         {"MODOPGT", T, 10},
         {"VENDEDOR", T, 10},
         {"EXPEDIR", T, 10},
         {"PLAFOND", Cur},
         {"CNVENDAS", T, 10},
         {"BLNOTAS", T},
         {"NCONTRIB", T, 20},
         {"MOEDA", T, 3},
         {"ZONAGEO", T, 10},
         {"OBSERV", T, 255},
         {"TIPOA", T, 10},
         {"TIPOB", T, 10},
         {"PAIS", T, 3},
         {"AJUSTPGT", I16},
         {"SUFCT", T, 10},
         {"PASSIVO", I16},
         {"DESCCOMP", T, 20},
         {"CONTGER", T, 20},
         {"CONTCOME", T, 20},
         {"CONTFIN", T, 20},
         {"IDIOMA", T, 3},
         {"CAE", T, 10},
         {"FACTORIN", I16},
         {"GESCNT", T, 10},
         {"DATACRI", Ts},
         {"TPCRED", I16},
         {"INCIDENT", I16},
         {"INCRELEV", I16},
         {"VLDTINI", Dt},
         {"VLDTFIM", Dt},
         {"VLRESP", Cur},
         {"ENTCONS", I16},
         {"LIVRE", T, 50},
         {"TELGER", T, 20},
         {"TELCOM", T, 20},
         {"TELFIN", T, 20},
         {"NDIAAVVE", I16},
         {"EMAIL", T, 100},
         {"FACTRES", I16},
         {"BASEM", I16},
         {"VLTOTREG", Cur},
         {"TOTTEMPO", Cur},
         {"AUTESP", I16},
         {"MAXDOC", I32},
         {"IMR", I16},
         {"DESCPGT", Cur},
         {"EMITAV", I16},
         {"SUJPROV", I16},
         {"RAT", I16},
         {"CONS", I16},
         {"MEIOE", I16},
         {"MORENT", I16},
         {"MORDOC", I16},
         {"IMRTRF", I16},
         {"VTRTRF", I16},
         {"TOTENC", Cur},
         {"TOTENCAP", Cur},
         {"CTRLDT", I16},
         {"DIASTOL", I16},
         {"CTRLPLF", I16},
         {"TOTGR", Cur},
         {"TOTPEND", Cur},
         {"INACTIVO", I16},
         {"TOTFOLOB", Cur},
         {"CODEDI", T, 20},
         {"ALTMOR", I16},
         {"MORDESC", T, 80},
         {"SITIO", T, 100},
         {"IVAINC", I16},
         {"TPPRE", I16},
         {"ALTORC", I16},
         {"ENVFELEC", I16},
         {"CODEAN", T, 20},
         {"CODGLN", T, 20},
         {"IDELECTR", T, 50},
         {"FETPREG", I16},
         {"MORADA2", T, 80},
         {"GRUPO_EMPRESA", T, 20},
         {"OBS2", T, 255},
         {"MORCOB", T, 80},
         {"CODIGO_INTERNO", T, 20},
         {"TIPO_SUJEITO", I16},
         {"TIPO_RELACAO", I16},
         {"NOME2", T, 80},
         {"FECOMPMAXNUMDOC", I32},
         {"ALTMORGT", I16},
         {"SUJEITO_FATURASIMPLIFICADA", I16},
         {"FACTURA_ELECTRONICA", I16},
         {"CLIENTE_GLOBAL", I16},
         {"REGIME_IVA_CAIXA", I16},
         {"IBAN", T, 34},
         {"BIC", T, 11},
         {"POTENCIAL_CLIENTE", I16},
         {"FORMA_ENVIO", I16},
         {"EMAIL_ENVIO_DOCUMENTOS", T, 255},
         {"ISENTOECOTAXAS", I16},
         {"ENVIOEMAIL", I16},
         {"NUMERO_AUTORIZACAO", T, 30},
         {"RGPD_CONSENTIMENTO_TRAT_DADOS", I16},
         {"ESQUECIMENTO", I16},
         {"CONSENTIMENTO_DATA_HORA", Ts},
         {"CONSENTIMENTO_UTILIZADOR", T, 20},
         {"ESQUECIMENTO_DATA_HORA", Ts},
         {"ESQUECIMENTO_UTILIZADOR", T, 20},
         {"RGPD_ESTADO", I16},
         {"ALTMORENC", I16},
         {"ALTMORGR", I16},
         {"EDI_NOMENCLATURA", T, 20},
         {"ENTIDADECIUSPT", T, 20},
         {"EMAIL_CC_ENVIO_DOCUMENTOS", T, 255},
         {"EMAIL_BCC_ENVIO_DOCUMENTOS", T, 255}},
        {QStringLiteral("CODIGO")});
    t.index(QStringLiteral("ix_clientes_numero"), {QStringLiteral("NUMERO")}, true)
        .index(QStringLiteral("ix_clientes_ncontrib"), {QStringLiteral("NCONTRIB")});
    return t;
}

TableDef fornec()
{
    TableDef t(QStringLiteral("FORNEC"));
    add(t,
        {{"CODIGO", T, 15},
         {"NOME", T, 80},
         {"MORADA", T, 80},
         {"LOCAL", T, 40},
         {"CDPOSTAL", T, 8},
         {"NCONTRIB", T, 20},
         {"INACTIVO", I16}},
        {QStringLiteral("CODIGO")});
    t.index(QStringLiteral("ix_fornec_ncontrib"), {QStringLiteral("NCONTRIB")});
    return t;
}

TableDef vendedor()
{
    TableDef t(QStringLiteral("VENDEDOR"));
    add(t, {{"CODIGO", T, 10}, {"NOME", T, 80}}, {QStringLiteral("CODIGO")});
    return t;
}

TableDef codpost()
{
    TableDef t(QStringLiteral("CODPOST"));
    add(t, {{"COD", T, 8}, {"DESCR", T, 35}}, {QStringLiteral("COD")});
    return t;
}

TableDef rgiva()
{
    TableDef t(QStringLiteral("RGIVA"));
    add(t,
        {{"Codigo", T, 10},
         {"DESCR", T, 50},
         {"TX1", Dbl},
         {"TX2", Dbl},
         {"TX3", Dbl},
         {"TX4", Dbl},
         {"Mercado", I16}},
        {QStringLiteral("Codigo")});
    return t;
}

TableDef tpdoc()
{
    // Besides the columns the desk reads, each type carries its rule: how its documents are
    // classed and what they do to stock, orders and open items (DocumentTypeRule).
    TableDef t(QStringLiteral("TPDOC"));
    add(t,
        {{"CODIGO", T, 3},
         {"DESCR", T, 50},
         {"EMISSAO1", T, 60},
         {"EMISSAO2", T, 60},
         {"EMISSAO3", T, 60},
         {"EMISSAO4", T, 60},
         {"AREAG", I16},
         {"ENTIDADE", I16},
         {"TPOPER", I16},
         {"NATCONTA", I16},
         {"TPFSTC", I16},
         {"SINALCT", I16},
         {"MOVSTOCK", I16},
         {"CUSTOENT", I16},
         {"MOVENC", I16},
         {"MOVPEND", I16},
         {"LIQIMED", I16}},
        {QStringLiteral("CODIGO")});
    // Null is a certification class of its own (certified), so no default here.
    t.columns.append({QStringLiteral("TPDSAFT"), FieldType::Int16, 0, false, QString(), false});
    // The report models are null where a type has none.
    for (ColumnDef &c : t.columns)
        if (c.name.startsWith(QLatin1String("EMISSAO")))
            c.defaultSql.clear();
    return t;
}

TableDef nomserie()
{
    TableDef t(QStringLiteral("NOMSERIE"));
    add(t, {{"TIPODOC", T, 3}, {"SERIE", T, 10}, {"DESCR", T, 50}, {"Origem", I16}},
        {QStringLiteral("TIPODOC"), QStringLiteral("SERIE")});
    return t;
}

TableDef numeracao()
{
    // The last number given per type, series and year; taken and raised inside the transaction
    // that stores the document, so numbers are unique and leave no gaps.
    TableDef t(QStringLiteral("NUMERACAO"));
    add(t, {{"TIPODOC", T, 3}, {"SERIE", T, 10}, {"ANO", I16}, {"ULTIMO", I32}},
        {QStringLiteral("TIPODOC"), QStringLiteral("SERIE"), QStringLiteral("ANO")});
    return t;
}

TableDef sectores()
{
    TableDef t(QStringLiteral("Sectores"));
    add(t, {{"CODIGO", T, 3}, {"DESCR", T, 50}}, {QStringLiteral("CODIGO")});
    return t;
}

TableDef docgccab()
{
    TableDef t(QStringLiteral("DOCGCCAB"));
    add(t,
        {{"TPDOC", T, 3},
         {"SERIE", T, 10},
         {"ANO", I16},
         {"NNUMDOC", I32},
         {"DATA", Dt},
         {"TERCEIRO", T, 15},
         {"TPTERC", I16},
         {"AREAG", I16},
         {"NATCONTA", I16},
         {"TPFSTC", I16},
         {"TPOPER", I16},
         {"SINALCT", I16},
         {"NVIAS", I16},
         {"CONVERT", I16},
         {"TOTDOCMB", Cur},
         {"TotDoc", Cur},
         {"TOTMERC", Cur},
         {"TOTDESCLIN", Cur},
         {"TOTDESCCAB", Cur},
         {"TOTIVA", Cur},
         {"MATRICUL", T, 15},
         {"MATRICULREBOQ", T, 20},
         {"VNUMDOC", T, 20},
         {"Serie_Original", T, 10},
         {"Numero_Original", I32},
         {"Sector", T, 3},
         {"NumeroContribuinte", T, 20},
         {"Processo", T, 30},
         {"MeiodeTransporte", T, 20},
         {"LocalCarga", T, 35},
         {"LocalDescarga", T, 35},
         {"Vendedor", T, 10},
         {"DescontoCabecalho", Cur},
         {"DataCarga", Dt},
         {"HoraCarga", T, 5},
         {"DataDescarga", Dt},
         {"HoraDescarga", T, 5},
         {"Liquidado", I16},
         {"Reference", T, 60},
         {"Reason", T, 50},
         {"TipoPreco", I16},
         {"Origem", I16},
         {"FINALIZADO", I16},
         {"UTILCRIA", T, 20},
         {"DTCRIA", Ts},
         {"UTILFINAL", T, 20},
         {"DTFINAL", Ts},
         {"UTILANUL", T, 20},
         {"DTANUL", Ts}},
        {QStringLiteral("TPDOC"), QStringLiteral("SERIE"), QStringLiteral("ANO"),
         QStringLiteral("NNUMDOC")});
    // A third party's documents of one area and operation, newest first: the document lists,
    // work orders, reservations and the last price of a customer all start here.
    t.index(QStringLiteral("ix_docgccab_terceiro"),
            {QStringLiteral("TERCEIRO"), QStringLiteral("TPTERC"), QStringLiteral("AREAG"),
             QStringLiteral("TPOPER"), QStringLiteral("DATA")});
    // A customer's document lists in their own order, newest first, with every column they show
    // and test: their first page is read from the start of this index and nothing else, however
    // many documents the customer has.
    t.index(QStringLiteral("ix_docgccab_listas"),
            {QStringLiteral("TERCEIRO"), QStringLiteral("TPTERC"), QStringLiteral("TPOPER"),
             QStringLiteral("AREAG"), QStringLiteral("DATA DESC NULLS LAST"),
             QStringLiteral("TPDOC"), QStringLiteral("SERIE"), QStringLiteral("NNUMDOC"),
             QStringLiteral("TOTDOCMB"), QStringLiteral("NVIAS"), QStringLiteral("CONVERT")});
    // The documents of a plate, and of a trailer plate, with every column the plate lists show
    // and test: a plate's documents are read from these and nothing else.
    const QStringList listed{QStringLiteral("TPTERC"),  QStringLiteral("TPOPER"),
                             QStringLiteral("AREAG"),   QStringLiteral("DATA"),
                             QStringLiteral("TPDOC"),   QStringLiteral("SERIE"),
                             QStringLiteral("NNUMDOC"), QStringLiteral("TOTDOCMB"),
                             QStringLiteral("NVIAS"),   QStringLiteral("CONVERT")};
    t.index(QStringLiteral("ix_docgccab_matricul"),
            QStringList{QStringLiteral("MATRICUL")} + listed)
        .index(QStringLiteral("ix_docgccab_matriculreboq"),
               QStringList{QStringLiteral("MATRICULREBOQ")} + listed);
    // Every customer's documents with a plate, of an area, in the plate lists' order, newest
    // first, with the plates: a piece that many plates hold fills the lists' first page within
    // the first documents read in this order. A customer's own lists, which name no plate, keep
    // to their own index.
    t.partialIndex(QStringLiteral("ix_docgccab_datas"),
                   {QStringLiteral("TPTERC"), QStringLiteral("TPOPER"), QStringLiteral("AREAG"),
                    QStringLiteral("DATA DESC NULLS LAST"), QStringLiteral("TPDOC"),
                    QStringLiteral("SERIE"), QStringLiteral("NNUMDOC"), QStringLiteral("TOTDOCMB"),
                    QStringLiteral("NVIAS"), QStringLiteral("CONVERT"), QStringLiteral("MATRICUL"),
                    QStringLiteral("MATRICULREBOQ")},
                   DocumentPlates::withPlate());
    return t;
}

TableDef matriculas()
{
    // The plates of each customer's live documents, plate and trailer plate alike, with how many
    // documents carry each and how many of those each plate list shows: the plate searches read
    // this instead of every document. Triggers on the headers keep it, whatever writes them
    // (DocumentPlates).
    TableDef t(QStringLiteral("MATRICULAS"));
    t.text(QStringLiteral("TERCEIRO"), 15, true)
        .text(QStringLiteral("MATRICULA"), 20, true)
        .column(QStringLiteral("DOCUMENTOS"), FieldType::Int32, true, Zero)
        .column(QStringLiteral("VENDAS"), FieldType::Int32, true, Zero)
        .column(QStringLiteral("FOLHASOBRA"), FieldType::Int32, true, Zero)
        .column(QStringLiteral("RESERVAS"), FieldType::Int32, true, Zero)
        .key({QStringLiteral("TERCEIRO"), QStringLiteral("MATRICULA")});
    return t;
}

TableDef docgclin()
{
    TableDef t(QStringLiteral("DOCGCLIN"));
    add(t,
        {{"TPDOCUM", T, 3},
         {"SERIE", T, 10},
         {"ANO", I16},
         {"NNUMDOC", I32},
         {"NumLinha", I16},
         {"ARTIGO", T, 15},
         {"Descr", T, 80},
         {"QUANT", Cur},
         {"PRUNIT", Cur},
         {"VALOR", Cur},
         {"TxDesc", Cur},
         {"TipoDeLinha", I16},
         {"Armazem", T, 6},
         {"Unidade", T, 3},
         {"taxaIva", Dbl},
         {"IvaLinhas", Dbl},
         {"tipoiva", I16},
         {"Desconto", T, 30},
         {"QuantidadeOrigem", Cur},
         {"PrecoUnitarioIntroduzido", Cur},
         {"OrDoc", T, 3},
         {"Orano", I16},
         {"OrNum", I32},
         {"Orserie", T, 10},
         {"LinhaOriginal", I16},
         {"DataMvStock", Dt},
         // What storing the line did to stock and orders, so that annulling, removing or
         // writing the document back undoes exactly that, whatever happened since.
         {"EfStock", Cur},
         {"EfValor", Cur},
         {"EfEncCli", Cur},
         {"EfEncFor", Cur}},
        {QStringLiteral("TPDOCUM"), QStringLiteral("SERIE"), QStringLiteral("ANO"),
         QStringLiteral("NNUMDOC"), QStringLiteral("NumLinha")});
    // The header's third party, written with every line in the transaction that writes the
    // header, so that a customer's history of an article reads that pair's lines alone. No
    // default: a line written by other means leaves it null, and its header then tells.
    t.text(QStringLiteral("TERCEIRO"), 15);
    // The header's kind for the history queries (TPFSTC: 2 a sale, 1 a purchase, 0 neither),
    // written the same way. A line that carries its header's third party and kind carries its
    // header's date as its stock date, as the ERP writes every line (a document has a date): the
    // histories read such lines in the order of their stock dates.
    t.column(QStringLiteral("TPFSTC"), FieldType::Int16);
    // An article's lines by date, carrying the header's key for the join: its last prices start
    // here, and its histories on a shop whose lines do not carry their header's kind.
    t.index(QStringLiteral("ix_docgclin_artigo"),
            {QStringLiteral("ARTIGO"), QStringLiteral("DataMvStock"), QStringLiteral("TPDOCUM"),
             QStringLiteral("SERIE"), QStringLiteral("ANO"), QStringLiteral("NNUMDOC")});
    // An article's lines from the lowest price up: the lowest recent sale price stops at the
    // first sale of its window instead of reading every line of it.
    t.index(QStringLiteral("ix_docgclin_preco"),
            {QStringLiteral("ARTIGO"), QStringLiteral("PRUNIT"), QStringLiteral("DataMvStock"),
             QStringLiteral("TPDOCUM"), QStringLiteral("SERIE"), QStringLiteral("ANO"),
             QStringLiteral("NNUMDOC")});
    // An article's lines of one third party by date: the customer's last price of an article
    // reads the customer's few lines instead of every line of the article's window.
    t.index(QStringLiteral("ix_docgclin_terceiro"),
            {QStringLiteral("ARTIGO"), QStringLiteral("TERCEIRO"), QStringLiteral("DataMvStock"),
             QStringLiteral("TPDOCUM"), QStringLiteral("SERIE"), QStringLiteral("ANO"),
             QStringLiteral("NNUMDOC")});
    // An article's lines of one kind newest first, the newer number first on one day: the last
    // sales to other customers and the last purchases stop after the rows they show, however
    // long the article's history and whatever else the article is on.
    t.index(QStringLiteral("ix_docgclin_historico"),
            {QStringLiteral("ARTIGO"), QStringLiteral("TPFSTC"), QStringLiteral("DataMvStock"),
             QStringLiteral("NNUMDOC"), QStringLiteral("TPDOCUM"), QStringLiteral("SERIE"),
             QStringLiteral("ANO")});
    // Lines taken from another document: whether that document is still converted.
    t.index(QStringLiteral("ix_docgclin_origem"),
            {QStringLiteral("OrDoc"), QStringLiteral("Orserie"), QStringLiteral("Orano"),
             QStringLiteral("OrNum")});
    return t;
}

TableDef pendente()
{
    TableDef t(QStringLiteral("PENDENTE"));
    t.identity(QStringLiteral("NumPend"));
    add(t, {{"TPTERC", I16},
            {"TERCEIRO", T, 15},
            {"DEBCRED", I16},
            {"DATAPGT", Dt},
            {"VLDOC", Cur},
            {"VLPENDE", Cur},
            {"DATADOC", Dt},
            {"DATAVENC", Dt},
            {"serie", T, 10},
            {"TpDoc", T, 3},
            {"Nnumdoc", I32},
            {"Ano", I16}});
    t.index(QStringLiteral("ix_pendente_terceiro"),
            {QStringLiteral("TERCEIRO"), QStringLiteral("TPTERC"), QStringLiteral("DEBCRED"),
             QStringLiteral("DATAPGT")})
        .index(QStringLiteral("ix_pendente_documento"),
               {QStringLiteral("TpDoc"), QStringLiteral("serie"), QStringLiteral("Ano"),
                QStringLiteral("Nnumdoc")});
    return t;
}

TableDef ajudaCmp()
{
    TableDef t(QStringLiteral("AjudaCmp"));
    add(t,
        {{"Artigo", T, 15},
         {"Forneced", T, 15},
         {"RefArt", T, 30},
         {"Data", Dt},
         {"Qtd", Cur},
         {"PrUltFor", Cur},
         {"EncUltCp", Cur},
         {"Desconto", Cur},
         {"Moeda", T, 3},
         {"DataPart", Ts},
         {"PrProx", Cur},
         {"DescProx", T, 20},
         {"CustAd1", T, 20},
         {"CustAd2", T, 20},
         {"CustAd3", T, 20},
         {"CustAd4", T, 20},
         {"CustAd5", T, 20},
         {"PrazoEnt", I16},
         {"Descr", T, 80}},
        {QStringLiteral("Artigo"), QStringLiteral("Forneced")});
    t.index(QStringLiteral("ix_ajudacmp_data"), {QStringLiteral("Artigo"), QStringLiteral("Data")});
    return t;
}

TableDef paramapl()
{
    // Row 1: the overdue-days limit the desk reads, and the ERP's own company data, default
    // warehouse and payment term.
    TableDef t(QStringLiteral("paramapl"));
    add(t,
        {{"NumReg", I16},
         {"DIASATR", I16},
         {"CODEMP", T, 10},
         {"NOMEEMP", T, 80},
         {"MORADAEMP", T, 80},
         {"LOCALEMP", T, 40},
         {"CDPOSTALEMP", T, 8},
         {"NCONTRIBEMP", T, 20},
         {"TELEFEMP", T, 20},
         {"ARMAZEM", T, 6},
         {"DIASVENC", I16}},
        {QStringLiteral("NumReg")});
    return t;
}

TableDef tercVdi()
{
    TableDef t(QStringLiteral("TercVDI"));
    add(t,
        {{"Ano", I16},
         {"Tpdoc", T, 3},
         {"Serie", T, 10},
         {"Numdoc", I32},
         {"Nome", T, 80},
         {"Morada", T, 80},
         {"Morada2", T, 80},
         {"Localida", T, 40},
         {"CodPost", T, 8}},
        {QStringLiteral("Tpdoc"), QStringLiteral("Serie"), QStringLiteral("Ano"),
         QStringLiteral("Numdoc")});
    return t;
}

TableDef utilizadoresErp()
{
    TableDef t(QStringLiteral("UtilizadoresErp"));
    add(t,
        {{"Codigo", T, 20},
         {"Nome", T, 80},
         // libsodium's argon2id string: algorithm, parameters, salt and hash in one text.
         {"Hash", T, 255},
         {"Inactivo", I16},
         {"DataPassword", Ts}},
        {QStringLiteral("Codigo")});
    return t;
}

} // namespace

namespace ErpSchema {

QVector<TableDef> tables()
{
    return {artigos(),  artarm(),    precos(),   grupos(),          familia(),   subfamil(),
            clientes(), fornec(),    vendedor(), codpost(),         rgiva(),     tpdoc(),
            nomserie(), numeracao(), sectores(), docgccab(),        docgclin(),  pendente(),
            ajudaCmp(), paramapl(),  tercVdi(),  utilizadoresErp(), matriculas()};
}

TableDef plates()
{
    return matriculas();
}

bool keepsPlates(AcessoDados &db)
{
    // Only a table found is remembered: one that tovrel-admin makes while the desk runs is
    // found at the desk's next document.
    return db.existeTabela(QStringLiteral("MATRICULAS"));
}

namespace {

bool linesHave(AcessoDados &db, QLatin1String column)
{
    // The connection keeps what the catalogue said until the schema changes: one probe.
    const QVector<ColumnInfo> columns = db.colunas(QStringLiteral("DOCGCLIN"));
    return std::any_of(columns.cbegin(), columns.cend(), [&](const ColumnInfo &c) {
        return c.name.compare(column, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

bool linesCarryThirdParty(AcessoDados &db)
{
    return linesHave(db, QLatin1String("TERCEIRO"));
}

bool linesCarryKind(AcessoDados &db)
{
    return linesHave(db, QLatin1String("TPFSTC"));
}

bool addLineMarks(AcessoDados &db, const std::function<void(qint64, qint64)> &progress)
{
    const TableDef lines = docgclin();
    bool made = false;
    // Each column in a transaction of its own, added so that no row is rewritten: the lines'
    // table is held only for that moment.
    for (const QLatin1String column : {QLatin1String("TERCEIRO"), QLatin1String("TPFSTC")}) {
        if (linesHave(db, column))
            continue;
        ErpTransaction transaction(db);
        for (const ColumnDef &c : lines.columns)
            if (c.name == column)
                for (const QString &statement : db.dialect().addColumnStatements(lines.name, c))
                    db.Executa(statement);
        transaction.commit();
        made = true;
    }
    // The lines a batch at a time in the order of their key, each batch its own short write:
    // desks store documents in between, and read the lines not yet marked by their headers, as
    // any line without marks.
    const QString key = QStringLiteral("(TPDOCUM, SERIE, ANO, NNUMDOC, NumLinha)");
    const qint64 total = db.AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM DOCGCLIN"))
                             ->valueAt(0, 0)
                             .toLongLong();
    constexpr qint64 Batch = 20000;
    QVariantList from{QString(), QString(), -1, -1, -1};
    for (qint64 done = 0; done < total; done += Batch) {
        if (progress)
            progress(done, total);
        // The key the next batch starts from, if any.
        RecordsetPtr next = db.AbreRecordset(
            QStringLiteral("SELECT TPDOCUM, SERIE, ANO, NNUMDOC, NumLinha FROM DOCGCLIN WHERE %1 "
                           ">= (?, ?, ?, ?, ?) ORDER BY TPDOCUM, SERIE, ANO, NNUMDOC, NumLinha "
                           "LIMIT 1 OFFSET ?")
                .arg(key),
            QVariantList(from) << Batch);
        QVariantList to;
        for (int i = 0; next->RecordCount() > 0 && i < 5; ++i)
            to << next->value(i);
        ErpTransaction transaction(db);
        db.Executa(
            QStringLiteral(R"(UPDATE DOCGCLIN SET
    TERCEIRO = (SELECT c.TERCEIRO FROM DOCGCCAB c WHERE %1),
    TPFSTC = (SELECT c.TPFSTC FROM DOCGCCAB c WHERE %1)
WHERE %2 >= (?, ?, ?, ?, ?)%3 AND (TERCEIRO IS NULL OR TPFSTC IS NULL)
    AND EXISTS (SELECT 1 FROM DOCGCCAB c WHERE %1))")
                .arg(QLatin1String("c.TPDOC = DOCGCLIN.TPDOCUM AND c.SERIE = DOCGCLIN.SERIE AND "
                                   "c.ANO = DOCGCLIN.ANO AND c.NNUMDOC = DOCGCLIN.NNUMDOC AND "
                                   "c.DATA = DOCGCLIN.DataMvStock"),
                     key,
                     to.isEmpty() ? QString()
                                  : QStringLiteral(" AND %1 < (?, ?, ?, ?, ?)").arg(key)),
            QVariantList(from) << to);
        made = made || db.linhasAfectadas() > 0;
        transaction.commit();
        if (to.isEmpty())
            break;
        from = to;
    }
    // The indexes that read the marks, each on its own: readers go on while it is built.
    for (const IndexDef &i : lines.indexes)
        if (i.columns.contains(QLatin1String("TERCEIRO")) ||
            i.columns.contains(QLatin1String("TPFSTC")))
            db.Executa(db.dialect().createIndexStatement(lines.name, i, true));
    if (progress)
        progress(total, total);
    return made;
}

void create(AcessoDados &db)
{
    ErpTransaction transaction(db);
    for (const TableDef &t : tables())
        db.criaTabela(t);
    for (const QString &statement : DocumentPlates::keepingStatements(db.dialect()))
        db.Executa(statement);
    ErpSeed::insertFirstRows(db);
    transaction.commit();
}

} // namespace ErpSchema
