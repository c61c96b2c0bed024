// A whole shop, generated.

#include "tools/ShopGenerator.h"

#include "tools/BulkDocumentWriter.h"
#include "tools/BulkUpdate.h"
#include "tools/DeskSchema.h"
#include "tools/EngineDocumentWriter.h"
#include "tools/LoadTransaction.h"
#include "tools/RowInserter.h"
#include "tools/ShopAddresses.h"
#include "tools/ShopCatalogue.h"
#include "tools/ShopCustomers.h"
#include "tools/ShopRandom.h"
#include "tools/ShopSuppliers.h"
#include "tools/ShopTrade.h"
#include "tools/ShopVocabulary.h"
#include "tools/TaxNumber.h"

#include "equivalence_library/Ostrevan.h"
#include "erp/ErpSchema.h"
#include "erp/ErpSeed.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"

using namespace ShopVocabulary;

namespace {

// Rows between commits of a bulk load: about one commit a phase. On the embedded engine every
// commit is followed by a checkpoint that copies each page the transaction touched back into the
// file, so rows going to pages all over a large index cost far less in few large transactions.
constexpr qint64 RowsPerCommit = 5000000;

// Keeps the Currency itself inside the variant instead of turning it into a floating-point number
// first.
QVariant money(Currency c)
{
    return QVariant::fromValue(c);
}

// An invalid date, such as the last purchase of an article never bought, becomes an empty variant,
// so the row gets no date at all.
QVariant dateOrNull(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The articles in the order of their codes. Rows written in key order only ever extend the
// tables' B-trees, which keeps a bulk load from rereading pages all over a large file; the order
// changes nothing in what is written.
QVector<qint32> inCodeOrder(const ShopCatalogue &catalogue)
{
    QVector<std::pair<QString, qint32>> codes;
    codes.reserve(catalogue.size());
    // The codes are case-folded so that capitals and small letters do not split the order. The
    // index travels with its code and settles the order of two codes that fold to the same text.
    for (qint32 i = 0; i < catalogue.size(); ++i)
        codes.append({catalogue.code(i).toCaseFolded(), i});
    std::sort(codes.begin(), codes.end());
    QVector<qint32> order;
    order.reserve(codes.size());
    for (const auto &c : std::as_const(codes))
        order << c.second;
    return order;
}

// One generation of a shop, from the invented catalogue to the final statistics. All phases share
// one database and one random generator, so the order in which they draw is part of what a seed
// produces: moving a phase or adding a draw changes everything after it.
class Run
{
public:
    // The shop's year ends today and has both ends in it, hence the extra day after going back a
    // year. m_today must stay declared before m_firstDay, since members are initialised in the
    // order of their declaration and m_firstDay is computed from it.
    Run(AcessoDados &db, const QString &settingsFile, const ShopGenerator::Options &options)
        : m_db(db), m_settingsFile(settingsFile), m_options(options), m_volume(options.volume),
          m_random(options.volume.seed), m_today(Clock::today()),
          m_firstDay(m_today.addYears(-1).addDays(1))
    {
    }

    ShopGenerator::Summary go();

private:
    // The progress callback is optional. A total of 0 announces a phase whose size is not known
    // beforehand.
    void step(const QString &what, qint64 done, qint64 total)
    {
        if (m_options.progress)
            m_options.progress(what, done, total);
    }
    ShopTrade::Kinds kinds();
    void secondaryIndexes(bool create);
    void classification();
    void company();
    void suppliers(const ShopSuppliers &suppliers);
    void articles(const ShopCatalogue &catalogue, const QVector<qint32> &order);
    qint64 equivalences(ShopCatalogue &catalogue);
    void customers(const ShopCustomers &customers);
    void afterTrade(const ShopCatalogue &catalogue, const QVector<qint32> &order,
                    const ShopCustomers &customers, const ShopSuppliers &suppliers,
                    const ShopTrade &trade, const QVector<ShopAccounts::Account> &accounts);

    AcessoDados &m_db;
    QString m_settingsFile;
    // A reference, not a copy: the options must live as long as the Run, which they do within
    // fill().
    const ShopGenerator::Options &m_options;
    ShopVolume m_volume;
    ShopRandom m_random;
    QDate m_today;
    QDate m_firstDay;
};

// Runs the phases in the order their data needs: invent the shop in memory, read the settings,
// write the master records, trade through the year, then derive what depends on the trade. In bulk
// mode the secondary indexes are absent from before the master records until after the last
// derived rows.
ShopGenerator::Summary Run::go()
{
    ShopGenerator::Summary summary;
    step(QStringLiteral("Catalogue, customers and suppliers"), 0, 0);
    // These three constructors draw from the same generator one after the other, so their order
    // decides what a seed gives. They receive no database and write nothing to it.
    ShopCatalogue catalogue(m_volume, m_random, m_firstDay);
    ShopCustomers shopCustomers(m_volume, m_random, m_firstDay);
    ShopSuppliers shopSuppliers(m_volume, m_random);
    // Read before the first row is written, so that settings without a document type stop the run
    // while the database is still as it was.
    const ShopTrade::Kinds documentKinds = kinds();
    RecordsetPtr days =
        m_db.AbreRecordset(QStringLiteral("SELECT DIASVENC FROM paramapl WHERE NumReg = 1"));
    // Without a settings row the payment term is 0 days.
    const int paymentDays = days->RecordCount() ? days->value(0).toInt() : 0;

    // The accounts come before the documents because the writers need the first account's code,
    // and the engine's writer its ERP password as well.
    summary.accounts =
        ShopAccounts::create(m_db, m_options.operatorPassword, m_options.erpPassword);
    if (m_options.bulk)
        secondaryIndexes(false);
    classification();
    company();
    suppliers(shopSuppliers);
    // Sorted once and used twice, by articles() and by afterTrade(), which both write rows keyed
    // by the article's code.
    const QVector<qint32> order = inCodeOrder(catalogue);
    articles(catalogue, order);
    summary.equivalentCodes = equivalences(catalogue);
    customers(shopCustomers);

    const QString documents = QStringLiteral("Documents (lines)");
    step(documents, 0, m_volume.documentLines);
    const auto progress = [&](qint64 lines) { step(documents, lines, m_volume.documentLines); };
    const ShopAccounts::Account &clerk = summary.accounts.first();
    // Declared outside the branches because its counts and last purchases are read after the trade
    // is over. The writer it was given ends with its branch, so from then on only results may be
    // asked of the trade.
    std::unique_ptr<ShopTrade> trade;
    if (m_options.bulk) {
        // The transaction is declared before the writer that refers to it, and is therefore
        // destroyed after it.
        LoadTransaction transaction(m_db, RowsPerCommit);
        BulkDocumentWriter writer(m_db, transaction, clerk.code, catalogue, shopCustomers,
                                  shopSuppliers);
        trade = std::make_unique<ShopTrade>(catalogue, shopCustomers, shopSuppliers, m_random,
                                            writer, documentKinds, paymentDays);
        trade->run(m_firstDay, m_today, m_volume.documentLines, progress);
        // The writer must finish before the commit, so that whatever it still holds goes into the
        // same transaction.
        writer.finish();
        transaction.commit();
    } else {
        // This way the documents are written under the first account, with its own ERP password
        // and the shop's settings file, and no LoadTransaction is opened around them here.
        EngineDocumentWriter writer(m_db, m_settingsFile, clerk.code, clerk.erpPassword, catalogue,
                                    shopCustomers, shopSuppliers);
        trade = std::make_unique<ShopTrade>(catalogue, shopCustomers, shopSuppliers, m_random,
                                            writer, documentKinds, paymentDays);
        trade->run(m_firstDay, m_today, m_volume.documentLines, progress);
        writer.finish();
    }
    // Reports the lines really made, which need not equal the number asked for.
    step(documents, trade->lines(), m_volume.documentLines);

    // Needs the finished trade: it reads the last purchases from it, and its updates read the
    // stock columns of the articles.
    afterTrade(catalogue, order, shopCustomers, shopSuppliers, *trade, summary.accounts);
    if (m_options.bulk)
        secondaryIndexes(true);
    step(QStringLiteral("Statistics"), 0, 0);
    // Collects the statistics the query planner works with. It comes last so that they describe
    // the full tables and the rebuilt indexes.
    m_db.Executa(QStringLiteral("ANALYZE"));
    step(QStringLiteral("Statistics"), 1, 1);

    summary.articles = catalogue.size();
    summary.customers = shopCustomers.size();
    summary.suppliers = shopSuppliers.size();
    summary.documents = trade->documents();
    summary.documentLines = trade->lines();
    return summary;
}

// Turns the settings row into the type and series of each kind of document. A missing row or an
// empty name raises AppError.
ShopTrade::Kinds Run::kinds()
{
    // The kinds of documents are the ones the desk's settings name.
    RecordsetPtr rs =
        m_db.AbreRecordset(QStringLiteral("SELECT * FROM kvr_Parametros WHERE Numero = 1"));
    if (rs->RecordCount() == 0)
        throw AppError(AppError::Unspecified, QStringLiteral("The shop has no settings row 1."));
    // Reads a pair of columns by the name of the kind: "Fac" reads TpDocFac and SerieFac, which
    // nameErpTypesInSettings() fills with "FAC" and the default series in a new shop. Both must be
    // filled, as a document needs its type and its series.
    const auto kind = [&](const char *name) {
        const QString type =
            rs->value(QStringLiteral("TpDoc%1").arg(QLatin1String(name))).toString();
        const QString series =
            rs->value(QStringLiteral("Serie%1").arg(QLatin1String(name))).toString();
        if (type.isEmpty() || series.isEmpty())
            throw AppError(AppError::Unspecified,
                           QStringLiteral("The shop's settings name no document type for %1.")
                               .arg(QLatin1String(name)));
        return std::pair{type, series};
    };
    const QString series = QString::fromLatin1(ErpSeed::DefaultSeries);
    ShopTrade::Kinds k;
    k.invoice = kind("Fac");
    k.cashSale = kind("VD");
    k.delivery = kind("Gr");
    k.transport = kind("Gt");
    k.workSheet = kind("FO");
    k.debitNote = kind("ND");
    k.creditNote = kind("NC");
    k.quote = kind("Orc");
    k.cashCredit = kind("Ncc");
    k.supplierOrder = kind("ENF");
    k.customerOrder = kind("ENC");
    // Reservations are made by the quote generator with the type it names "Res"; purchases are
    // the ERP's own supplier invoices.
    k.reservation = {QStringLiteral("Res"), series};
    k.purchase = {QStringLiteral("VFA"), series};
    return k;
}

// Called in bulk mode only, first with false to drop the indexes and at the end with true to build
// them again. Both calls walk the same table definitions, so what is dropped is what comes back.
void Run::secondaryIndexes(bool create)
{
    // Built once after a bulk load instead of kept up to date row by row. The equivalence
    // library's tables keep theirs: their definition is the library's own.
    QVector<TableDef> tables = ErpSchema::tables();
    tables << DeskSchema::tables();
    const QString what = create ? QStringLiteral("Indexes") : QStringLiteral("Dropping indexes");
    // The indexes are counted beforehand so that the progress has a total. Inside the loop, step()
    // is told how many were finished before the current one; the call after the loop reports
    // completion.
    qint64 total = 0, done = 0;
    for (const TableDef &t : std::as_const(tables))
        total += t.indexes.size();
    for (const TableDef &t : std::as_const(tables)) {
        for (const IndexDef &i : t.indexes) {
            step(what, done++, total);
            if (create)
                m_db.Executa(m_db.dialect().createIndexStatement(t.name, i));
            else
                m_db.Executa(QStringLiteral("DROP INDEX %1").arg(i.name));
        }
    }
    step(what, total, total);
}

// Writes the lists that other records refer to: groups, families and subfamilies, from the widest
// to the narrowest, then postal codes and sellers, all in one LoadTransaction.
void Run::classification()
{
    LoadTransaction transaction(m_db, RowsPerCommit);
    for (const Group &g : groups())
        m_db.Executa(QStringLiteral("INSERT INTO GRUPOS (COD, DESCR) VALUES (?, ?)"),
                     {QString::fromLatin1(g.code), QString::fromUtf8(g.description)});
    for (const Family &f : families())
        m_db.Executa(QStringLiteral("INSERT INTO FAMILIA (GRUPO, COD, DESCR) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(f.group), QString::fromLatin1(f.code),
                      QString::fromUtf8(f.description)});
    for (const SubFamily &s : subFamilies())
        m_db.Executa(
            QStringLiteral("INSERT INTO SUBFAMIL (GRUPO, FAMILIA, COD, DESCR) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(s.group), QString::fromLatin1(s.family),
             QString::fromLatin1(s.code), QString::fromUtf8(s.description)});
    // Combines each town with each ending: prefix 4700 and ending 015 would give "4700-015". Where
    // towns share a prefix the same code comes again, and the conflict clause keeps the first
    // town's name instead of failing. The name is cut after the change to capitals, which can
    // lengthen a text.
    for (const Town &t : towns())
        for (const char *ending : postalEndings())
            m_db.Executa(QStringLiteral("INSERT INTO CODPOST (COD, DESCR) VALUES (?, ?) "
                                        "ON CONFLICT (COD) DO NOTHING"),
                         {QString::fromLatin1(t.postalPrefix) + u'-' + QLatin1String(ending),
                          QString::fromUtf8(t.name).toUpper().left(35)});
    // These codes must match the sellers ShopCustomers gives to companies, "2" and "3".
    m_db.Executa(QStringLiteral("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (?, ?), (?, ?)"),
                 {QStringLiteral("2"), QStringLiteral("Carlos Pinto"), QStringLiteral("3"),
                  QStringLiteral("Marta Sousa")});
    transaction.commit();
}

// Fills in rows that the schema has already made; these are updates, so they add nothing if row 1
// is absent. The stem of the shop's tax number begins with 50 and those of generated companies
// with 51, so the shop never shares its number with a customer.
void Run::company()
{
    m_db.Executa(QStringLiteral(R"(UPDATE paramapl SET NOMEEMP = ?, MORADAEMP = ?, LOCALEMP = ?,
                   CDPOSTALEMP = ?, NCONTRIBEMP = ?, TELEFEMP = ? WHERE NumReg = 1)"),
                 {QStringLiteral("Auto Peças do Cávado, Lda."), QStringLiteral("Rua do Raio, 120"),
                  QStringLiteral("Braga"), QStringLiteral("4700-015"),
                  TaxNumber::complete(QStringLiteral("50912345")), QStringLiteral("253 600 700")});
    // Prices below a 15% margin ask for an administrator's confirmation.
    m_db.Executa(QStringLiteral("UPDATE kvr_Parametros SET MrgMinima = ? WHERE Numero = ?"),
                 {money(Currency(15)), 1});
}

void Run::suppliers(const ShopSuppliers &s)
{
    LoadTransaction transaction(m_db, RowsPerCommit);
    RowInserter rows(m_db, QStringLiteral("FORNEC"),
                     {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("MORADA"),
                      QStringLiteral("LOCAL"), QStringLiteral("CDPOSTAL"),
                      QStringLiteral("NCONTRIB"), QStringLiteral("INACTIVO")},
                     &transaction);
    // The values follow the order of the columns named above; the last one marks every supplier as
    // active.
    for (qint32 i = 0; i < s.size(); ++i) {
        const ShopSuppliers::Supplier &x = s.supplier(i);
        rows.add({x.code, x.name, x.address, x.town, x.postalCode, x.taxNumber, 0});
    }
    // Rows still held by the inserter must go out before the commit to be part of it. The other
    // phases keep the same order of flush and commit.
    rows.flush();
    transaction.commit();
}

// Writes one ARTIGOS row and three Precos rows for each article, through two inserters that share
// one transaction. The purchase price and average cost written here are starting values, which
// afterTrade() brings up to date once the year's trade is known.
void Run::articles(const ShopCatalogue &catalogue, const QVector<qint32> &order)
{
    const QString what = QStringLiteral("Articles");
    LoadTransaction transaction(m_db, RowsPerCommit);
    RowInserter rows(
        m_db, QStringLiteral("ARTIGOS"),
        {QStringLiteral("CODIGO"),   QStringLiteral("NOME"),         QStringLiteral("ABREV"),
         QStringLiteral("GRUPO"),    QStringLiteral("FAMILIA"),      QStringLiteral("SUBFAMIL"),
         QStringLiteral("ULTPRCOM"), QStringLiteral("DTULTCP"),      QStringLiteral("PVPSIVA"),
         QStringLiteral("PVALSIVA"), QStringLiteral("PVP3_SEM_IVA"), QStringLiteral("ULTPMP"),
         QStringLiteral("OBSERV"),   QStringLiteral("BLNOTAS"),      QStringLiteral("INACTIVO"),
         QStringLiteral("ArtouDes"), QStringLiteral("IVA"),          QStringLiteral("UnBase"),
         QStringLiteral("STMIN"),    QStringLiteral("STMAX")},
        &transaction);
    RowInserter prices(m_db, QStringLiteral("Precos"),
                       {QStringLiteral("Artigo"), QStringLiteral("LinPrc"),
                        QStringLiteral("DatInic"), QStringLiteral("PVP")},
                       &transaction);
    // The price lines in force since the first of January of the year the shop's year begins.
    const QDate since(m_firstDay.year(), 1, 1);
    for (qint32 n = 0; n < order.size(); ++n) {
        const qint32 i = order[n];
        const ShopCatalogue::Article &a = catalogue.article(i);
        const QString code = catalogue.code(i);
        // The values must follow the order of the column list. The starting purchase price appears
        // twice, as ULTPRCOM and as ULTPMP, and is zero for an article without an earlier
        // purchase.
        rows.add({code,
                  catalogue.name(i),
                  catalogue.abbreviation(i),
                  catalogue.group(i),
                  catalogue.family(i),
                  catalogue.subFamily(i),
                  money(a.initialLastPrice()),
                  dateOrNull(a.lastPurchase),
                  money(a.prices[0]),
                  money(a.prices[1]),
                  money(a.prices[2]),
                  money(a.initialLastPrice()),
                  catalogue.note(i),
                  catalogue.longNote(i),
                  a.inactive ? 1 : 0,
                  a.service() ? 1 : 0,
                  catalogue.vatSlot(i),
                  catalogue.unit(i),
                  money(Currency(a.stockMin)),
                  money(Currency(a.stockMax))});
        // The lines are numbered from 0 in this table, whereas a customer's priceLine runs from 1
        // to 3. The amounts equal the three prices in the article's own row.
        for (int line = 0; line < 3; ++line)
            prices.add({code, line, since, money(a.prices[line])});
        if (n % 20000 == 0)
            step(what, n, catalogue.size());
    }
    rows.flush();
    prices.flush();
    transaction.commit();
    step(what, catalogue.size(), catalogue.size());
}

// Writes the equivalence pairs and the quick-access codes and returns how many pairs there were.
// The bulk way sorts them in memory and inserts rows directly; the other passes each pair to the
// equivalence library. The catalogue may produce its pairs only once, so exactly one branch asks
// for them.
qint64 Run::equivalences(ShopCatalogue &catalogue)
{
    const QString what = QStringLiteral("Equivalent codes");
    qint64 pairs = 0;
    const qint64 total = m_volume.equivalentCodes;
    // With the library each pair counts as two rows, so 5000 rows between commits are 2500 pairs.
    LoadTransaction transaction(m_db, m_options.bulk ? RowsPerCommit : 5000);
    if (m_options.bulk) {
        // Gathered first and written in the order of the codes (see inCodeOrder).
        struct Pair
        {
            // Room for 25 characters and the terminator. Held inside the struct, the text needs no
            // allocation of its own, which counts when all pairs are in memory at once.
            char code[26];
            qint32 parent;
        };
        std::vector<Pair> all;
        // A negative volume is taken as zero before the conversion to an unsigned size, which
        // would otherwise ask for an enormous amount of memory.
        all.reserve(size_t(qMax<qint64>(total, 0)));
        catalogue.equivalences(m_random, [&](qint32 article, const QString &code, bool) {
            Pair p{};
            // Kept in a variable so that the bytes still exist while they are copied. The copy
            // below always ends in a terminator and cuts a code longer than 25 characters.
            const QByteArray text = code.toLatin1();
            qstrncpy(p.code, text.constData(), sizeof(p.code));
            p.parent = article;
            all.push_back(p);
        });
        // Sorts by code without regard to case, then by article. Equal codes thus stand side by
        // side, which the search for repeated codes below depends on.
        std::sort(all.begin(), all.end(), [](const Pair &x, const Pair &y) {
            const int c = qstricmp(x.code, y.code);
            return c != 0 ? c < 0 : x.parent < y.parent;
        });
        RowInserter pairRows(m_db, QStringLiteral("kvr_equivalencias"),
                             {QStringLiteral("ArtigoPai"), QStringLiteral("ArtigoEquivalente")},
                             &transaction);
        RowInserter quickRows(m_db, QStringLiteral("kvr_AcessoRapido"),
                              {QStringLiteral("CodigoArtigo")}, &transaction);
        const char *previous = "";
        for (const Pair &p : all) {
            const QString code = QString::fromLatin1(p.code);
            pairRows.add({catalogue.code(p.parent), code});
            // Each code gets one quick-access row however many articles share it. The comparison
            // must ignore case just as the sort does: "AB1" for article 3, "ab1" for article 9 and
            // "AB2" give three pairs but two quick-access rows, the first spelled as article 3 has
            // it.
            if (qstricmp(previous, p.code) != 0)
                quickRows.add({code});
            // Points into the vector itself, which holds because nothing is added to it after the
            // sort.
            previous = p.code;
            if (++pairs % 50000 == 0)
                step(what, pairs, total);
        }
        pairRows.flush();
        quickRows.flush();
    } else {
        // Through the library, as the desk's article cards write them: the pair and its
        // quick-access code together.
        auto library = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
        library->setBd(m_db);
        QString failure;
        // Answers the message boxes raised during the loop with Ok, so the run does not wait for a
        // user, and keeps their text for the exception below. The guard must stay in scope as long
        // as the library is called.
        MessageBoxHookGuard boxes([&](const MessageBoxRequest &request) {
            failure = request.text;
            return MessageBoxButton::Ok;
        });
        catalogue.equivalences(m_random, [&](qint32 article, const QString &code, bool) {
            library->setCodigo(catalogue.code(article));
            QString equivalent = code;
            if (!library->Equivalencia_Escrever(equivalent))
                throw AppError(
                    AppError::Unspecified,
                    QStringLiteral("The equivalence %1 was not written: %2").arg(code, failure));
            // The library writes its rows itself, so the transaction has to be told of them: one
            // pair and one quick-access code.
            transaction.wrote(2);
            if (++pairs % 1000 == 0)
                step(what, pairs, total);
        });
    }
    transaction.commit();
    step(what, pairs, total);
    // The number of pairs really written, which go() puts into the summary.
    return pairs;
}

void Run::customers(const ShopCustomers &c)
{
    const QString what = QStringLiteral("Customers");
    LoadTransaction transaction(m_db, RowsPerCommit);
    RowInserter rows(m_db, QStringLiteral("CLIENTES"),
                     {QStringLiteral("CODIGO"),   QStringLiteral("NUMERO"),
                      QStringLiteral("NOME"),     QStringLiteral("CONTACTO"),
                      QStringLiteral("MORADA"),   QStringLiteral("MORADA2"),
                      QStringLiteral("LOCAL"),    QStringLiteral("CDPOSTAL"),
                      QStringLiteral("TELEF"),    QStringLiteral("FAX"),
                      QStringLiteral("TELEX"),    QStringLiteral("NCONTRIB"),
                      QStringLiteral("EMAIL"),    QStringLiteral("EMAIL_ENVIO_DOCUMENTOS"),
                      QStringLiteral("OBSERV"),   QStringLiteral("TPPRECO"),
                      QStringLiteral("REGIVA"),   QStringLiteral("VENDEDOR"),
                      QStringLiteral("DESCCOMP"), QStringLiteral("PLAFOND"),
                      QStringLiteral("MOEDA"),    QStringLiteral("PAIS"),
                      QStringLiteral("IDIOMA"),   QStringLiteral("DATACRI"),
                      QStringLiteral("TPCRED"),   QStringLiteral("CTRLDT"),
                      QStringLiteral("DIASTOL"),  QStringLiteral("ALTMOR"),
                      QStringLiteral("INACTIVO"), QStringLiteral("POTENCIAL_CLIENTE")},
                     &transaction);
    // Codes are text, so they sort as "1", "10", "100", "2", and rows are written in that order.
    // The index goes along because NUMERO and the walk-in test are taken from it, not from the
    // position in the sorted list.
    QVector<std::pair<QString, qint32>> order;
    for (qint32 i = 0; i < c.size(); ++i)
        order.append({c.customer(i).code, i});
    std::sort(order.begin(), order.end());
    for (qint32 n = 0; n < order.size(); ++n) {
        const qint32 i = order[n].second;
        const ShopCustomers::Customer &x = c.customer(i);
        // The order of the values decides their columns: the mobile number goes to TELEX, and
        // EMAIL_ENVIO_DOCUMENTOS is filled for companies alone. ALTMOR is 1 just for the walk-in
        // customer, whose documents carry their own name and address.
        rows.add({x.code,
                  i + 1,
                  x.name,
                  x.contact,
                  x.address,
                  x.address2,
                  x.town,
                  x.postalCode,
                  x.phone,
                  x.fax,
                  x.mobile,
                  x.taxNumber,
                  x.email,
                  x.company ? x.email : QString(),
                  x.note,
                  x.priceLine,
                  x.vatRegime,
                  x.seller,
                  x.discountText,
                  money(x.creditLimit),
                  QStringLiteral("EUR"),
                  QStringLiteral("PT"),
                  QStringLiteral("PT"),
                  x.created,
                  x.tpcred,
                  x.ctrldt,
                  x.tolerance,
                  i == ShopCustomers::WalkInCustomer ? 1 : 0,
                  x.inactive ? 1 : 0,
                  0});
        if (n % 20000 == 0)
            step(what, n, c.size());
    }
    rows.flush();
    transaction.commit();
    step(what, c.size(), c.size());
}

// Brings the articles' purchase prices and average costs up to date after the trade, then writes
// purchase help, price consultations, supplier offers and purchase needs. The updates come first
// and build on each other; everything goes through one LoadTransaction.
void Run::afterTrade(const ShopCatalogue &catalogue, const QVector<qint32> &order,
                     const ShopCustomers &customers, const ShopSuppliers &suppliers,
                     const ShopTrade &trade, const QVector<ShopAccounts::Account> &accounts)
{
    const QString what = QStringLiteral("Purchase help and price records");
    step(what, 0, 0);
    LoadTransaction transaction(m_db, RowsPerCommit);
    const QHash<qint32, ShopTrade::Purchase> &bought = trade.lastPurchases();
    {
        // A work table with the same key as ARTIGOS. The new values are gathered there by code and
        // then carried over together, instead of one update per article.
        TableDef work(QStringLiteral("kvr_carga_compras"));
        work.text(QStringLiteral("CODIGO"), 15, true)
            .column(QStringLiteral("ULTPRCOM"), FieldType::Currency)
            .column(QStringLiteral("DTULTCP"), FieldType::Date)
            .key({QStringLiteral("CODIGO")});
        BulkUpdate last(m_db, QStringLiteral("ARTIGOS"), work, &transaction);
        for (qint32 i : order) {
            const auto it = bought.constFind(i);
            // Articles not bought during the year are left out and keep the price and date that
            // articles() gave them.
            if (it != bought.cend())
                last.add({catalogue.code(i), money(it->price), it->date});
        }
        // Must come before the two updates below, since both read ULTPRCOM.
        last.apply();
    }
    // The average cost is the stock's value divided by its quantity: 100 over 3 gives 33.3333. The
    // factor 1.0 avoids a whole-number division. Without stock, or with a negative quantity, the
    // last purchase price is used, so there is no division by zero.
    m_db.Executa(QStringLiteral("UPDATE ARTIGOS SET ULTPMP = CASE WHEN STDISP > 0 THEN "
                                "ROUND(VLREXIST * 1.0 / STDISP, 4) ELSE ULTPRCOM END"));
    // Copies the article's last purchase price to its row in each warehouse, after the price has
    // been renewed above.
    m_db.Executa(QStringLiteral("UPDATE ARTARM SET UltPrCli = (SELECT a.ULTPRCOM FROM ARTIGOS a "
                                "WHERE a.CODIGO = ARTARM.Artigo)"));

    // Purchase help: each article's supplier, its reference there and the last purchase; a
    // second supplier's offer for some of the articles kept in stock.
    RowInserter help(m_db, QStringLiteral("AjudaCmp"),
                     {QStringLiteral("Artigo"), QStringLiteral("Forneced"),
                      QStringLiteral("RefArt"), QStringLiteral("Data"), QStringLiteral("Qtd"),
                      QStringLiteral("PrUltFor"), QStringLiteral("Moeda"),
                      QStringLiteral("DataPart"), QStringLiteral("PrProx"),
                      QStringLiteral("PrazoEnt")},
                     &transaction);
    for (qint32 i : order) {
        const ShopCatalogue::Article &a = catalogue.article(i);
        if (a.service())
            continue;
        const ShopSuppliers::Supplier &s = suppliers.supplier(a.supplier);
        const auto p = bought.constFind(i);
        const bool inYear = p != bought.cend();
        // Three cases: a purchase within the year gives its own date, quantity and price; an
        // earlier one gives its date, a quantity of 1 and the starting price; an article never
        // bought gets no date, and zero for both quantity and price.
        help.add({catalogue.code(i), s.code, catalogue.printedReference(i),
                  inYear ? QVariant(p->date) : dateOrNull(a.lastPurchase),
                  money(inYear                     ? p->quantity
                        : a.lastPurchase.isValid() ? Currency(1)
                                                   : Currency()),
                  money(inYear ? p->price : a.initialLastPrice()), QStringLiteral("EUR"),
                  QVariant(), money(Currency()), s.deliveryDays});
        // The second supplier is the next one, starting again after the last: with 5 suppliers,
        // number 4 is followed by 0. With a single supplier the remainder would lead back to the
        // same one, hence the test. The chance is drawn only when the other two conditions hold.
        if (a.stocked() && suppliers.size() > 1 && m_random.chance(0.1)) {
            const ShopSuppliers::Supplier &other =
                suppliers.supplier((a.supplier + 1) % suppliers.size());
            // An offer, not a purchase: the columns of the last purchase stay empty or zero, while
            // DataPart and PrProx hold a date in the last 90 days and the article's cost plus 5%.
            help.add({catalogue.code(i), other.code, catalogue.printedReference(i), QVariant(),
                      money(Currency()), money(Currency()), QStringLiteral("EUR"),
                      QDateTime(m_today.addDays(-m_random.between(1, 90)), QTime(11, 0)),
                      money(a.cost * 1.05), other.deliveryDays});
        }
    }
    help.flush();

    // The desk's own records of the last months: prices told to customers, prices offered by
    // suppliers, and purchase needs (open and processed).
    const QVector<qint32> &popular = catalogue.byPopularity();
    // Picks from the list of active goods, so services and inactive articles do not turn up in
    // these records.
    const auto article = [&] {
        return popular[qint32(m_random.skewed(quint32(popular.size()), 2))];
    };
    // Chooses the third or fourth account, or the last one when there are fewer. The list must
    // hold at least one.
    const auto clerk = [&] {
        return accounts[qMin(accounts.size() - 1, 2 + int(m_random.below(2)))].code;
    };
    // Within shop hours of one of the last days, never later than the shop's clock: a moment
    // of today that is still to come is taken as the day before's.
    const QDateTime now = Clock::now();
    const auto moment = [&](int daysBack) {
        const QDateTime when(m_today.addDays(-m_random.between(0, daysBack)),
                             QTime(m_random.between(9, 18), m_random.between(0, 59)));
        // One day back is enough, because only a moment of today can be later than now: at 11:00,
        // a draw of 15:30 today becomes 15:30 yesterday.
        return when > now ? when.addDays(-1) : when;
    };
    RowInserter consultations(
        m_db, QStringLiteral("kvr_Precos_Clientes"),
        {QStringLiteral("Cliente"), QStringLiteral("Artigo"), QStringLiteral("Data"),
         QStringLiteral("Preco"), QStringLiteral("Obs"), QStringLiteral("Utilizador"),
         QStringLiteral("Nif"), QStringLiteral("Telefone"), QStringLiteral("Movel"),
         QStringLiteral("Matricula"), QStringLiteral("Quantidade")},
        &transaction);
    // A tenth of the document lines but at least 20: 50,000 lines give 5,000 consultations. The
    // loop does not run in a shop without customers, as even an unknown caller is looked up as
    // customer 0.
    const qint64 consulted = qMax<qint64>(20, m_volume.documentLines / 10);
    for (qint64 n = 0; n < consulted && customers.size() > 0; ++n) {
        // Most who ask are known customers; the others only leave a telephone number.
        qint32 who = ShopCustomers::WalkInCustomer;
        if (m_random.chance(0.8)) {
            // With both lists filled, about 48% of the consultations come from companies, 32% from
            // private customers and 20% from people unknown to the shop. If there are no private
            // customers the companies take their part; if the chosen list is empty the caller
            // stays unknown.
            const QVector<qint32> &pool = m_random.chance(0.6) || customers.people().isEmpty()
                                              ? customers.companies()
                                              : customers.people();
            if (!pool.isEmpty())
                who = pool[qint32(m_random.skewed(quint32(pool.size()), 2))];
        }
        const bool known = who != ShopCustomers::WalkInCustomer;
        const ShopCustomers::Customer &c = customers.customer(who);
        const qint32 a = article();
        const Currency price = catalogue.article(a).prices[qBound(1, c.priceLine, 3) - 1];
        // The price with the customer's discount taken off, rounded to two decimals: 20.00 at 10%
        // becomes 18.00. An unknown caller has no discount and is told the full price.
        const Currency told = (price * (1 - c.discountRate.toDouble() / 100)).rounded(2);
        const QString note = QString::fromUtf8(
            consultationNotes()[int(m_random.below(quint32(consultationNotes().size())))]);
        // For an unknown caller the code, tax number and telephone are left empty, and a mobile
        // number and a plate are made up. A known customer is recorded with its first plate, or
        // with none if it has no vehicle.
        consultations.add({known ? c.code : QString(), catalogue.code(a), moment(182), money(told),
                           note, clerk(), known ? c.taxNumber : QString(),
                           known ? c.phone : QString(),
                           known ? c.mobile : ShopAddresses::mobile(m_random),
                           known ? c.plates.value(0) : ShopCustomers::plate(m_random),
                           money(Currency(1 + int(m_random.below(2))))});
    }
    consultations.flush();

    RowInserter offers(m_db, QStringLiteral("kvr_Precos_Forn"),
                       {QStringLiteral("Fornecedor"), QStringLiteral("Artigo"),
                        QStringLiteral("Data"), QStringLiteral("Preco"), QStringLiteral("RefForn"),
                        QStringLiteral("Obs")},
                       &transaction);
    static const char *const OfferNotes[] = {"", "Preço válido até ao fim do mês.",
                                             "Entrega em 48 horas.", "Promoção de campanha."};
    // One offer for every 40 document lines, but at least 10: 50,000 lines give 1,250.
    const qint64 offered = qMax<qint64>(10, m_volume.documentLines / 40);
    for (qint64 n = 0; n < offered; ++n) {
        const qint32 a = article();
        const ShopCatalogue::Article &x = catalogue.article(a);
        // In 70% of the cases the article's usual supplier makes the offer; otherwise one is drawn
        // from the whole list, which may turn out to be the same.
        const qint32 s =
            m_random.chance(0.7) ? x.supplier : qint32(m_random.below(quint32(suppliers.size())));
        // The offer lies between 5% below and 10% above the article's cost: a cost of 10.00 gives
        // 9.50 to 11.00. The reference is cut to 20 characters.
        offers.add({suppliers.supplier(s).code, catalogue.code(a), moment(120),
                    money((x.cost * (0.95 + 0.15 * m_random.unit())).rounded(2)),
                    catalogue.printedReference(a).left(20),
                    QString::fromUtf8(OfferNotes[m_random.below(4)])});
    }
    offers.flush();

    RowInserter needs(m_db, QStringLiteral("kvr_Necessidades"),
                      {QStringLiteral("Artigo"), QStringLiteral("RefArt"),
                       QStringLiteral("DataPedido"), QStringLiteral("Qtd"),
                       QStringLiteral("Fornec"), QStringLiteral("PrUnit"),
                       QStringLiteral("Processado"), QStringLiteral("Utilizador")},
                      &transaction);
    const qint64 needed = qMax<qint64>(5, m_volume.documentLines / 200);
    // The first half of the loop makes open needs and the second half as many processed ones:
    // 50,000 lines give 250 of each, and a very small shop 5 of each.
    for (qint64 n = 0; n < 2 * needed; ++n) {
        const bool open = n < needed;
        const qint32 a = article();
        const ShopCatalogue::Article &x = catalogue.article(a);
        // An open need is asked for within the last 20 days. A processed one is moved back a
        // further 20 days, so it is dated at least that long ago.
        needs.add({catalogue.code(a), catalogue.printedReference(a),
                   open ? moment(20) : moment(180).addDays(-20),
                   money(Currency(m_random.between(1, 3))), suppliers.supplier(x.supplier).code,
                   money(x.cost), open ? 0 : 1, clerk()});
    }
    needs.flush();
    transaction.commit();
    step(what, 1, 1);
}

} // namespace

// Fills a database that already has its tables and settings rows, as createSchema() makes them.
// The Run lives for this one call, so the options and the database need to outlast nothing more;
// errors reach the caller as exceptions.
ShopGenerator::Summary ShopGenerator::fill(AcessoDados &db, const QString &settingsFile,
                                           const Options &options)
{
    return Run(db, settingsFile, options).go();
}
