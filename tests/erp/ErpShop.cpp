// The ERP tests' small shop.

#include "ErpShop.h"

#include "DocumentFigureCases.h"

#include "erp/ConfigLigacao.h"
#include "erp/DocumentosGcLin.h"
#include "erp/ErpFolder.h"
#include "erp/ErpSchema.h"
#include "erp/ErpUsers.h"

#include "platform/config/ConfigBaseDados.h"
#include "platform/values/AppError.h"

#include <QDir>
#include <QtTest>

// Amounts are written as text and converted directly, so a price such as 25.5 never passes through
// a double.
Currency money(const char *text)
{
    return Currency::fromPlainText(QString::fromLatin1(text)).value();
}

namespace {

// Hashing is slow on purpose; one hash serves every shop of the run.
const QString &passwordHash()
{
    static const QString hash = ErpUsers::hashPassword(ErpShop::password());
    return hash;
}

// Wraps the amount so that it is bound as a Currency and not as text.
QVariant cur(const char *text)
{
    return QVariant::fromValue(money(text));
}

} // namespace

// The steps build on each other: tables, ERP folder, settings file, then the rows. A settings file
// that cannot be written throws, so a test never works with a half-made shop.
ErpShop::ErpShop()
{
    AcessoDados &d = db();
    ErpSchema::create(d);
    m_erpFolder = QDir(m_db.folder()).filePath(QStringLiteral("erp"));
    ErpFolder::create(m_erpFolder);
    m_settingsFile = QDir(m_db.folder()).filePath(QStringLiteral("loja.kvr"));
    ConfigBaseDados config;
    if (!config.Grava(m_settingsFile, m_db.dados()))
        throw AppError(AppError::Unspecified, config.UltimoErro());
    QString error;
    // This writes to the same file as config.Grava() above. The three values after the file name
    // are those connect() later hands to Ligar(), in the same order, which is why the file's own
    // path appears twice.
    if (!ConfigLigacao::Grava(m_settingsFile, m_erpFolder, QStringLiteral("1"), m_settingsFile,
                              &error))
        throw AppError(AppError::Unspecified, error);

    // The user is stored with a hash of the password connect() signs in with; the two must go on
    // matching or no session opens.
    d.Executa(QStringLiteral("INSERT INTO UtilizadoresErp (Codigo, Nome, Hash, Inactivo) VALUES "
                             "(?, ?, ?, 0)"),
              {user(), QStringLiteral("Ana Reis"), passwordHash()});
    // PVALSIVA is set to the price less 1, so that the two prices of an article can be told apart:
    // 10 and 9 for A1.
    const auto article = [&](const char *code, const char *name, int slot, const char *price,
                             const char *stock, const char *value, const char *lastPurchase,
                             int nonStock) {
        d.Executa(
            QStringLiteral(R"(INSERT INTO ARTIGOS (CODIGO, NOME, IVA, UnBase, PVPSIVA, PVALSIVA,
                      STDISP, VLREXIST, ULTPRCOM, ArtouDes) VALUES (?, ?, ?, 'UN', ?, ?, ?, ?, ?, ?))"),
            {QLatin1String(code), QString::fromUtf8(name), slot, cur(price),
             QVariant::fromValue(money(price) - Currency(1)), cur(stock), cur(value),
             cur(lastPurchase), nonStock});
        // An article without stock gets no warehouse row, so C3 and S1 start with none. For the
        // others, warehouse '1' holds the whole stock and agrees with STDISP.
        if (money(stock) != Currency())
            d.Executa(QStringLiteral("INSERT INTO ARTARM (Artigo, Armazem, Existenc, UltPrCli) "
                                     "VALUES (?, '1', ?, ?)"),
                      {QLatin1String(code), cur(stock), cur(lastPurchase)});
    };
    // Stock, value and last purchase price fit together: 10 × 5 = 50 for A1 and 4 × 15 = 60 for
    // B2. Change one and the others must follow. C3 has a purchase price but no stock, and S1 is
    // marked as an article without stock keeping.
    article("A1", "Filtro de óleo", 1, "10", "10", "50", "5", 0);
    article("B2", "Pastilhas de travão", 1, "25.5", "4", "60", "15", 0);
    article("C3", "Correia de distribuição", 2, "40", "0", "0", "7", 0);
    article("S1", "Mão de obra", 1, "30", "0", "0", "0", 1);
    // C1 carries the compound discount '10+5'; newDocument() sets the header discount to 0 all the
    // same.
    d.Executa(QStringLiteral(R"(INSERT INTO CLIENTES (CODIGO, NUMERO, NOME, MORADA, LOCAL, CDPOSTAL,
                  NCONTRIB, REGIVA, VENDEDOR, TPPRECO, DESCCOMP) VALUES
                  ('C1', 1, 'Oficina Silva', 'Rua Direita 1', 'Porto', '4000-001', '501234567',
                   '1', '1', 1, '10+5'))"));
    // C2 has no address, tax number, seller or discount, and its TPPRECO is 2 where C1 has 1.
    d.Executa(QStringLiteral(R"(INSERT INTO CLIENTES (CODIGO, NUMERO, NOME, REGIVA, TPPRECO)
                  VALUES ('C2', 2, 'João Costa', '1', 2))"));
    d.Executa(QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME, NCONTRIB) VALUES "
                             "('F1', 'Distribuidora Norte', '509999990')"));
}

std::unique_ptr<SessaoApi> ErpShop::connect()
{
    return connect(m_erpFolder, QStringLiteral("1"), m_settingsFile);
}

std::unique_ptr<SessaoApi> ErpShop::connect(const QString &erpFolder, const QString &company,
                                            const QString &settingsFile)
{
    auto session = std::make_unique<SessaoApi>();
    session->ModoLigacao = 4;
    // A failed sign-in is logged and gives a null pointer, so the caller has to check the result
    // before using the session.
    if (!session->Ligar(erpFolder, company, settingsFile, user(), password())) {
        qWarning() << "Ligar failed:" << lastMessage(*session);
        return nullptr;
    }
    return session;
}

std::shared_ptr<DocumentoComercial> ErpShop::newDocument(SessaoApi &session, const QString &type,
                                                         const QString &customer,
                                                         const QVector<TestLine> &lines,
                                                         const QDate &date, const QString &series)
{
    auto doc = std::dynamic_pointer_cast<DocumentoComercial>(
        session.CriaObjecto(QStringLiteral("SageApiNextPlus.DocumentoComercial")));
    if (!doc)
        return nullptr;
    // Year and date come from the same value, so they cannot disagree.
    doc->Cab.Ano = date.year();
    doc->Cab.Data = date.toString(QStringLiteral("dd-MM-yyyy"));
    doc->Cab.AreaGestao = 4;
    doc->Cab.Sector = QStringLiteral("LOJ");
    doc->Cab.Serie = series;
    doc->Cab.TipoDocumento = type;
    doc->Cab.TipoTerceiro = 2;
    doc->Cab.Terceiro = customer;
    doc->Cab.TipoPreco = 0;
    doc->Validar();
    // Set after Validar(), so that 0 stands whatever that call left in the field. A test that
    // wants a header discount sets it on the returned document, as figuresDocument() does.
    doc->Cab.DescontoCabecalho = 0;
    // The answer depends on the document, so it is asked once the type is set and validated.
    doc->Origem = doc->IsDocumentoCertificacao() ? 3 : 1;
    for (const TestLine &l : lines)
        addLine(session, *doc, l);
    return doc;
}

void ErpShop::addLine(SessaoApi &session, DocumentoComercial &doc, const TestLine &line)
{
    auto l = std::dynamic_pointer_cast<DocumentosGcLin>(
        session.CriaObjecto(QStringLiteral("SageApiNextPlus.DocumentosGcLin")));
    // The line is left out without a message, and the document then has fewer lines than the test
    // asked for.
    if (!l)
        return;
    l->TipoDeLinha = line.kind;
    l->Artigo = line.article;
    l->Armazem = QStringLiteral("1");
    // The suggestion needs the article and warehouse set above. It comes before quantity, price
    // and discount, so the test's figures replace what was suggested and the remaining fields keep
    // it.
    doc.SugereValoresLin(*l, true, true, true, false, true, false, true);
    l->Quantidade = QVariant::fromValue(line.quantity);
    l->PrecoUnitario = QVariant::fromValue(line.price);
    l->TaxaDesconto = QVariant::fromValue(line.discount);
    // Both rate fields are changed together. Without a rate in the test line, the suggested one
    // stays.
    if (line.vatRate) {
        l->taxaIva = *line.vatRate;
        l->IvaLinhas = *line.vatRate;
    }
    doc.AdicionaLinha(*l);
}

std::shared_ptr<DocumentoComercial> ErpShop::stored(SessaoApi &session, const QString &type,
                                                    qint32 number, const QString &series, int year)
{
    auto doc = std::dynamic_pointer_cast<DocumentoComercial>(
        session.CriaObjecto(QStringLiteral("SageApiNextPlus.DocumentoComercial")));
    // Null stands for an object that could not be created as well as for a document that could not
    // be read.
    if (!doc || doc->Ler(type, number, series, qint16(year)) != 0)
        return nullptr;
    return doc;
}

std::shared_ptr<DocumentoComercial> ErpShop::figuresDocument(SessaoApi &session,
                                                             const FigureCase &figures)
{
    QVector<TestLine> lines;
    // Every line uses article A1, since the cases are about figures. The values are filled in by
    // position, so their order must match the members of TestLine.
    for (const FigureLine &f : figures.lines)
        lines << TestLine{QStringLiteral("A1"), f.quantity, f.price, f.discount, f.vatRate, f.kind};
    auto doc = newDocument(session, QStringLiteral("ORC"), QStringLiteral("C1"), lines);
    // This has to follow newDocument(), which sets the header discount to 0.
    if (doc)
        doc->Cab.DescontoCabecalho = QVariant::fromValue(figures.headerDiscount);
    return doc;
}

qint32 ErpShop::save(SessaoApi &session, DocumentoComercial &doc, int state)
{
    // Preparation comes before storing. The number is read from the header afterwards, and 0 is
    // returned for failure, with the reason in the log.
    session.PreparaDocumento(1, doc);
    if (session.GravaDocumento(state, doc) != 0) {
        qWarning() << "GravaDocumento failed:" << lastMessage(session);
        return 0;
    }
    return doc.Cab.NossoNoDocumento.toInt();
}

QString ErpShop::lastMessage(const SessaoApi &session)
{
    qint32 ok = 0;
    QString message;
    session.UltimoResultado(ok, message);
    return message;
}

// Gives the first column of the first row. Without a row the result is an invalid QVariant, which
// count() turns into 0 and moneyOf() into a zero amount.
QVariant ErpShop::value(const QString &sql, const QVariantList &parameters)
{
    RecordsetPtr rs = db().AbreRecordset(sql, parameters);
    return rs->RecordCount() ? rs->value(0) : QVariant();
}

int ErpShop::count(const QString &sql, const QVariantList &parameters)
{
    return value(sql, parameters).toInt();
}

// Sums and plain columns may arrive in different types. A Currency is taken as it is, an invalid
// value counts as zero, and other numbers go through a double.
Currency ErpShop::moneyOf(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return v.isValid() ? Currency::fromDouble(v.toDouble()).value() : Currency();
}

// An unknown article code also gives zero, so a mistyped code looks like an article without stock.
Currency ErpShop::stock(const QString &article)
{
    return moneyOf(value(QStringLiteral("SELECT STDISP FROM ARTIGOS WHERE CODIGO = ?"), {article}));
}

Currency ErpShop::stockValue(const QString &article)
{
    return moneyOf(
        value(QStringLiteral("SELECT VLREXIST FROM ARTIGOS WHERE CODIGO = ?"), {article}));
}

// Zero may also mean that the article has no row for this warehouse, as with C3 in a new shop.
Currency ErpShop::warehouseStock(const QString &article, const QString &warehouse)
{
    return moneyOf(
        value(QStringLiteral("SELECT Existenc FROM ARTARM WHERE Artigo = ? AND Armazem = ?"),
              {article, warehouse}));
}

Currency ErpShop::customerOrders(const QString &article)
{
    return moneyOf(
        value(QStringLiteral("SELECT TOTENCCL FROM ARTIGOS WHERE CODIGO = ?"), {article}));
}

Currency ErpShop::supplierOrders(const QString &article)
{
    return moneyOf(
        value(QStringLiteral("SELECT TOTENCFO FROM ARTIGOS WHERE CODIGO = ?"), {article}));
}

// COALESCE is there because a sum over no rows is NULL; a customer without pending entries gets 0.
Currency ErpShop::openAmount(const QString &customer)
{
    // The desk's pending total: VLPENDE summed as stored, series "0" left out.
    return moneyOf(value(QStringLiteral("SELECT COALESCE(SUM(VLPENDE), 0) FROM PENDENTE WHERE "
                                        "TPTERC = 2 AND TERCEIRO = ? AND serie <> '0'"),
                         {customer}));
}
