// The small shop of the sales and purchase-needs tests.

#include "SalesShop.h"

#include "DialogScript.h"

#include "core/Login.h"
#include "core/Mod_Tools.h"
#include "core/cl_Utilizadores.h"
#include "core/mod_main.h"
#include "equivalence_library/Ostrevan.h"
#include "erp/ErpSeed.h"
#include "erp/ErpUsers.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "tools/ShopDatabase.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Carries the Currency itself in the QVariant, so no amount passes through a double on its way to
// a bound parameter.
QVariant money(Currency value)
{
    return QVariant::fromValue(value);
}

// Writes the operator through cl_Utilizadores rather than plain SQL, so the stored password is in
// the form that class produces. A refused write throws, which ends the making of the shop.
void addOperator(AcessoDados &db, const QString &code, const QString &name, qint16 level)
{
    cl_Utilizadores op;
    op.setBd(&db);
    op.setCodigo(code);
    op.setDescrição(name);
    op.setPassword(SalesShop::operatorPassword());
    op.setNivel(level);
    if (!op.Escrever())
        throw AppError(AppError::Unspecified, QStringLiteral("operator %1 not written").arg(code));
}

// The users' rows as the first shop of the run stored them.
struct Tabela
{
    QString nome;
    QStringList colunas;
    QVector<QVariantList> linhas;
};

// One list for the whole process, made at the first call and shared by every shop. While it is
// empty, adicionaUtilizadores takes the slow path.
QVector<Tabela> &utilizadoresGuardados()
{
    static QVector<Tabela> tabelas;
    return tabelas;
}

// Tables that are copied out of the first shop and filled in later ones, in this order. A further
// table written while adding users must be named here, or later shops would lack its rows.
const QStringList TabelasUtilizadores = {QStringLiteral("UtilizadoresErp"),
                                         QStringLiteral("kvr_Utilizadores"),
                                         QStringLiteral("kvr_Utilizadores_Vintrosal")};

// The ERP user and the operators. Password hashes are slow on purpose: the first shop of a run
// stores them through the ERP's and the desk's own code, and later shops take the same rows.
void adicionaUtilizadores(AcessoDados &db)
{
    // A reference, so that what is appended below stays for the next shop.
    QVector<Tabela> &guardadas = utilizadoresGuardados();
    if (guardadas.isEmpty()) {
        ErpUsers::add(db, SalesShop::user(), QStringLiteral("Ana Reis"), SalesShop::password());
        addOperator(db, QStringLiteral("admin"), QStringLiteral("Administrador"), 2);
        addOperator(db, QStringLiteral("balcao"), QStringLiteral("Balcão"), 0);
        for (const QString &nome : TabelasUtilizadores) {
            RecordsetPtr rs = db.AbreRecordset(QStringLiteral("SELECT * FROM %1").arg(nome));
            // The column names are kept beside the rows because the values are stored by position,
            // and the later INSERT needs both in the same order.
            Tabela t{nome, {}, {}};
            for (const FieldInfo &f : rs->fieldInfos())
                t.colunas << f.name;
            for (; !rs->Eof(); rs->MoveNext()) {
                QVariantList linha;
                for (int c = 0; c < rs->FieldCount(); ++c)
                    linha << rs->value(c);
                t.linhas << linha;
            }
            guardadas << t;
        }
        // The first shop already has these rows from the calls above; going on would insert them
        // twice.
        return;
    }
    for (const Tabela &t : std::as_const(guardadas)) {
        // Builds one parameter per column: a table with columns a, b and c gives "INSERT INTO t
        // (a, b, c) VALUES (?, ?, ?)". Naming the columns ties each value to its own column.
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(t.nome, t.colunas.join(QLatin1String(", ")),
                     QStringList(t.colunas.size(), QStringLiteral("?")).join(QLatin1String(", ")));
        for (const QVariantList &linha : t.linhas)
            db.Executa(sql, linha);
    }
}

// Fills the prompt by object names: the code in text1(0), the password in text1(1), then clicks
// the named button. The results of findChild are used directly, so a renamed control in Login must
// be renamed here too.
void typeLogin(Login &login, const QString &code, const QString &password, const char *button)
{
    login.findChild<kvr_input *>(QStringLiteral("text1(0)"))->setText(code);
    login.findChild<kvr_input *>(QStringLiteral("text1(1)"))->setText(password);
    login.findChild<PushButton *>(QLatin1String(button))->click();
}

} // namespace

// The order matters: the tables come first, then the settings file, then the globals that point at
// both, and only then the rows. The users go through the desk's own classes, which therefore run
// with this shop already current.
SalesShop::SalesShop()
{
    AcessoDados &d = db();
    ShopDatabase::createSchema(d);
    // Kept in the test database's own temporary folder, so the file goes away with it.
    m_settingsFile = QDir(m_db.folder()).filePath(QStringLiteral("loja.kvr"));
    ShopDatabase::writeSettings(m_db.dados(), m_settingsFile);
    makeCurrent();

    adicionaUtilizadores(d);

    addArticle({.code = QStringLiteral("A1"),
                .name = QStringLiteral("Filtro de óleo"),
                .price = Currency(10),
                .lastPurchase = Currency(5),
                .stock = Currency(10)});
    // fromUnits counts ten-thousandths: 255000 units are 25.50.
    addArticle({.code = QStringLiteral("B2"),
                .name = QStringLiteral("Pastilhas de travão"),
                .price = Currency::fromUnits(255000),
                .lastPurchase = Currency(15),
                .stock = Currency(4),
                .associated = QStringLiteral("A1")});
    // No stock is given, so the article gets no ARTARM row and its STDISP is 0.
    addArticle({.code = QStringLiteral("C3"),
                .name = QStringLiteral("Correia de distribuição"),
                .vatSlot = 2,
                .price = Currency(40),
                .lastPurchase = Currency(7)});
    addArticle({.code = QStringLiteral("S1"),
                .name = QStringLiteral("Mão de obra"),
                .price = Currency(30),
                .nonStock = 1});

    addCustomer({.code = QStringLiteral("C1"),
                 .name = QStringLiteral("Oficina Silva"),
                 .taxNumber = QStringLiteral("501234567"),
                 .seller = QStringLiteral("1"),
                 .discount = QStringLiteral("10+5"),
                 .postalCode = QStringLiteral("4000-001")});
    addCustomer({.code = QStringLiteral("C2"),
                 .name = QStringLiteral("João Costa"),
                 .vatRegime = QStringLiteral("4")});
    addCustomer(
        {.code = QStringLiteral("C3"), .name = QStringLiteral("Auto Cortado"), .creditType = 3});

    addSupplier(QStringLiteral("F1"), QStringLiteral("Distribuidora Norte"));
    addSupplier(QStringLiteral("F2"), QStringLiteral("Peças Velhas"), false);

    // 95000 units are 9.50. The moment is fixed, so results do not depend on the day of the run.
    addConsultation(QStringLiteral("C1"), QStringLiteral("A1"), Currency::fromUnits(95000),
                    QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
}

SalesShop::~SalesShop()
{
    // Another shop may have become current since; its globals are then left alone.
    if (bdGlobal != &db())
        return;
    // This body runs before m_db is destroyed, so the settings recordset is released while its
    // database still exists.
    bdGlobal = nullptr;
    rsParametros.reset();
    FicheiroConfig.clear();
}

void SalesShop::makeCurrent()
{
    // All three globals change together; setting just one would leave the desk reading one shop's
    // settings with another's database.
    FicheiroConfig = m_settingsFile;
    bdGlobal = &db();
    // The settings record, as the main window opens it for every window.
    Mod_Tools::LerParametros(db(), 1, rsParametros);
}

void SalesShop::addArticle(const Article &a)
{
    // The three prices come from one: 10 is stored as 10, 9 and 8. A missing stock is written to
    // STDISP as 0.
    db().Executa(
        QStringLiteral(R"(INSERT INTO ARTIGOS (CODIGO, NOME, IVA, UnBase, PVPSIVA, PVALSIVA,
                  PVP3_SEM_IVA, STDISP, ULTPRCOM, ArtouDes, ArtAssoc, INACTIVO)
                  VALUES (?, ?, ?, 'UN', ?, ?, ?, ?, ?, ?, ?, 0))"),
        {a.code, a.name, a.vatSlot, money(a.price), money(a.price - Currency(1)),
         money(a.price - Currency(2)), money(a.stock.value_or(Currency())), money(a.lastPurchase),
         a.nonStock, a.associated});
    // Tests whether a stock was given, not its value: a stock of 0 still gets its warehouse row.
    if (a.stock)
        db().Executa(QStringLiteral("INSERT INTO ARTARM (Artigo, Armazem, Existenc, UltPrCli) "
                                    "VALUES (?, ?, ?, ?)"),
                     {a.code, QString::fromLatin1(ErpSeed::DefaultWarehouse), money(*a.stock),
                      money(a.lastPurchase)});
}

void SalesShop::addCustomer(const Customer &c)
{
    // Counts on across the shops of one process, so NUMERO does not restart: if the first shop
    // held three customers, C1 of the second gets 4. Tests should look customers up by code.
    static int numero = 0;
    db().Executa(
        QStringLiteral(R"(INSERT INTO CLIENTES (CODIGO, NUMERO, NOME, MORADA, LOCAL, CDPOSTAL,
                  NCONTRIB, REGIVA, VENDEDOR, TPPRECO, DESCCOMP, TPCRED, CTRLDT, INACTIVO, ALTMOR)
                  VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 0, 0, 0))"),
        {c.code, ++numero, c.name, QStringLiteral("Rua Direita 1"), QStringLiteral("Porto"),
         c.postalCode, c.taxNumber, c.vatRegime, c.seller, c.discount, c.creditType});
}

void SalesShop::addEquivalent(const QString &article, const QString &equivalent)
{
    auto library = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
    library->setBd(db());
    library->setCodigo(article);
    // The library is handed a copy of its own, so the caller's text stays as it was.
    QString code = equivalent;
    if (!library->Equivalencia_Escrever(code))
        throw AppError(AppError::Unspecified,
                       QStringLiteral("equivalent %1 of %2 not written").arg(equivalent, article));
}

void SalesShop::addSupplier(const QString &code, const QString &name, bool active)
{
    // INACTIVO is the reverse of the parameter: an active supplier stores 0.
    db().Executa(QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME, INACTIVO) VALUES (?, ?, ?)"),
                 {code, name, active ? 0 : 1});
}

qint32 SalesShop::addConsultation(const QString &customer, const QString &article, Currency price,
                                  const QDateTime &when)
{
    db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Clientes (Cliente, Artigo, Data, Preco) "
                                "VALUES (?, ?, ?, ?)"),
                 {customer, article, when, money(price)});
    // The highest Id_Preco is taken as the new row's, which holds while ids grow and no other
    // connection inserts in between.
    RecordsetPtr rs = db().AbreRecordset(
        QStringLiteral("SELECT MAX(Id_Preco) AS \"Id\" FROM kvr_Precos_Clientes"));
    return rs->value(0).toInt();
}

QVariant SalesShop::setSetting(const QString &column, const QVariant &value)
{
    // The column is named by the test itself; anything but a plain name is refused.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    // A column name cannot be a bound parameter and goes into the SQL text itself, hence the
    // check. Digits, underscores and an empty name are refused as well.
    if (!name.match(column).hasMatch())
        throw AppError(AppError::Unspecified, QStringLiteral("not a column: %1").arg(column));
    RecordsetPtr rs = db().AbreRecordset(
        QStringLiteral("SELECT %1 FROM kvr_Parametros WHERE Numero = 1").arg(column));
    // Read before the update, so that Setting can put it back. Without a row 1 the result is an
    // invalid QVariant, and the UPDATE changes nothing.
    const QVariant before = rs->RecordCount() ? rs->value(0) : QVariant();
    db().Executa(QStringLiteral("UPDATE kvr_Parametros SET %1 = ? WHERE Numero = 1").arg(column),
                 {value});
    return before;
}

std::unique_ptr<SessaoApi> SalesShop::connect()
{
    // The ERP's folder is worked out from the settings file's path, so the session opens on this
    // shop's own files.
    return ErpShop::connect(ShopDatabase::erpFolderFor(m_settingsFile),
                            QString::fromLatin1(ErpSeed::CompanyCode), m_settingsFile);
}

qint32 SalesShop::storeDocument(const QString &type, const QString &customer,
                                const QVector<TestLine> &lines, const QDate &date,
                                const QString &series)
{
    // Declared before the document, so it is destroyed after it. Each failure on the way, no
    // session or no document, comes out as 0.
    std::unique_ptr<SessaoApi> session = connect();
    if (!session)
        return 0;
    auto doc = ErpShop::newDocument(*session, type, customer, lines, date, series);
    return doc ? ErpShop::save(*session, *doc) : 0;
}

void SalesShop::answerLogin(DialogScript &dialogs)
{
    // Runs later, when the prompt opens. It captures nothing, since user() and password() are
    // static.
    dialogs.expect<Login>([](Login &login) { typeLogin(login, user(), password(), "btConf"); });
}

void SalesShop::answerLogin(DialogScript &dialogs, const QString &code, const QString &password)
{
    // Code and password are captured by value because the caller's strings may be gone when the
    // prompt opens.
    dialogs.expect<Login>(
        [code, password](Login &login) { typeLogin(login, code, password, "btConf"); });
}

void SalesShop::cancelLogin(DialogScript &dialogs)
{
    // The right user and password are typed here too, so it is the button alone that turns the
    // login down.
    dialogs.expect<Login>([](Login &login) { typeLogin(login, user(), password(), "btCancela"); });
}
