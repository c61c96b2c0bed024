// Each input runs once untimed through the desk's classes and through the bare engine (with the
// statements the classes sent), then timed through both: the timed runs meet the same warm
// caches. The first inputs only warm up.

#include "bench/BenchSuite.h"

#include "bench/BareEngine.h"
#include "bench/CaseRunner.h"
#include "bench/CustomerCases.h"
#include "bench/ShopSample.h"

#include "articles/Info_Artigos.h"
#include "articles/cl_NewArtigos.h"

#include "core/Clientes.h"
#include "core/Mod_Tools.h"
#include "core/UcInput.h"
#include "core/mod_main.h"
#include "equivalence_library/Ostrevan.h"
#include "erp/ConfigLigacao.h"
#include "erp/DocumentoComercial.h"
#include "erp/DocumentosGcLin.h"
#include "erp/ErpSchema.h"
#include "erp/ErpSeed.h"
#include "erp/SessaoApi.h"
#include "tools/ShopUpgrade.h"

#include "platform/config/ConfigBaseDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/objects/ClassFactory.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <array>

namespace {

// The limits are in microseconds, so 50000 is reported as 50 ms. A limit of zero is not judged:
// missed() and markdown() both pass over it.
constexpr BenchTarget SavedDocument{0, 50000, 0};
constexpr BenchTarget NoTarget{0, 0, 0};
constexpr int DropDownLines = 15; // the field's own number of lines

// Takes the first item of each list, then the second of each, and so on; a list that has run out
// is passed over. The lists (a1, a2, a3) and (b1) give a1, b1, a2, a3. A short stretch from the
// start thus already holds inputs of each list that has some.
template <class T> QVector<T> interleave(const QVector<QVector<T>> &lists)
{
    QVector<T> out;
    for (qsizetype i = 0;; ++i) {
        // Stays false only when i is beyond the end of every list, and that ends the loop. With no
        // lists, or only empty ones, this happens at once and the result is empty.
        bool any = false;
        for (const QVector<T> &l : lists)
            if (i < l.size()) {
                out << l[i];
                any = true;
            }
        if (!any)
            return out;
    }
}

// A limit from the settings row, falling back to 10 when there is no row or the value is not
// positive: 25 stays 25, while 0 becomes 10. It relies on LerParametros having filled
// rsParametros, which run() does at its start.
int topOf(const char *column)
{
    const int n = rsParametros && !rsParametros->Eof()
                      ? Mod_Tools::ValorLong(rsParametros->value(QLatin1String(column)))
                      : 0;
    return n > 0 ? n : 10;
}

// Whole microseconds, rounded: 1234.6 is shown as 1235.
QString micros(double v)
{
    return QString::number(v, 'f', 0);
}

// The two statements Info_Artigos::GetInfo sends for an article and a customer, with its values.
QVector<Statement> infoStatements(const Runner &runner, const QString &article,
                                  const QString &customer)
{
    // The texts come from the functions of Info_Artigos itself, so a change to its queries reaches
    // the bare engine without a second copy here. The form of the statement depends on the shop's
    // schema, so the database must already be open.
    const Info_Artigos::Instrucao info =
        Info_Artigos::Get_SqlInfo(article, customer, ErpSchema::linesCarryThirdParty(*bdGlobal));
    const Info_Artigos::Instrucao cotacao = Info_Artigos::Get_SqlUOCF(article);
    return {runner.statement(info.sql, info.parametros),
            runner.statement(cotacao.sql, cotacao.parametros)};
}

// Sales documents of twenty lines of articles in stock, for customers of the shop, built line by
// line as the sales window does and then saved through the ERP's programming interface.
QVector<BenchCase> documentCases(const BenchOptions &options, const ShopSample &sample,
                                 const std::function<void(const QString &)> &progress)
{
    // One round of work feeds two cases: building the document is timed apart from saving it.
    // Neither is run through the bare engine, so their ratio columns stay empty.
    BenchCase built{QStringLiteral("20-line sales document built (SugereValoresLin per line)"),
                    NoTarget,
                    {},
                    {},
                    0,
                    {},
                    {}};
    BenchCase saved{
        QStringLiteral("20-line sales document saved (PreparaDocumento + GravaDocumento)"),
        SavedDocument,
        {},
        {},
        0,
        {},
        {}};
    progress(saved.name);
    // Without these inputs the cases are still returned, with a note in place of times, so the
    // report says why they are blank. The tests on the lists also protect the random draws below,
    // which need at least one item to choose from.
    if (options.erpPassword.isEmpty() || sample.stockedArticles.isEmpty() ||
        sample.customers.isEmpty()) {
        built.note = saved.note =
            QStringLiteral("not run: no ERP password or no articles in stock");
        return {built, saved};
    }
    ConfigLigacao erp;
    erp.Carrega(options.settingsFile);
    SessaoApi session;
    // Ligar tells only whether it succeeded; the reason has to be fetched with UltimoResultado. A
    // failed login raises and so ends the whole run, not only these cases.
    if (!session.Ligar(erp.PastaErp(), erp.DadoLigacao2(), erp.DadoLigacao3(), options.erpUser,
                       options.erpPassword)) {
        qint32 ok = 0;
        QString why;
        session.UltimoResultado(ok, why);
        throw AppError(AppError::Unspecified, QStringLiteral("ERP login failed: %1").arg(why));
    }
    // Seeded from the options, so the same seed on the same sample chooses the same customers and
    // articles again.
    QRandomGenerator random(options.seed);
    // A tenth of the iterations, but at least three: 100 iterations give 10 documents and 20 give
    // 3.
    const int documents = qMax(3, options.iterations / 10);
    // Read once before the loop, so that a run that passes midnight keeps one date, with the year
    // and the date of the header in agreement.
    const QDate today = Clock::today();
    // Two extra rounds warm up first: for 10 counted documents the loop runs 12 times. The warm-up
    // documents are saved like the others, so all 12 remain in the shop.
    for (int k = 0; k < documents + 2; ++k) {
        Latency warm;
        const bool counted = k >= 2;
        std::shared_ptr<DocumentoComercial> doc;
        // Rounds that do not count write their time to the local warm, which is dropped at the end
        // of the pass. The pointer is declared outside because the save below needs the document
        // built here.
        timed(counted ? built.ours : warm, [&] {
            doc = std::dynamic_pointer_cast<DocumentoComercial>(
                session.CriaObjecto(QString::fromLatin1(ProgIdDocumentoComercial)));
            doc->Cab.Ano = today.year();
            doc->Cab.Data = today.toString(QStringLiteral("dd-MM-yyyy"));
            doc->Cab.AreaGestao = 4;
            doc->Cab.Sector = QStringLiteral("LOJ");
            doc->Cab.Serie = QString::fromLatin1(ErpSeed::DefaultSeries);
            doc->Cab.TipoDocumento = QStringLiteral("FAC");
            doc->Cab.TipoTerceiro = 2;
            // bounded(n) gives 0 to n - 1, so each draw is a valid index of the list.
            doc->Cab.Terceiro = sample.customers[random.bounded(int(sample.customers.size()))];
            doc->Cab.TipoPreco = 0;
            // Called when the type, series, date and customer are in place. The header discount
            // and the origin are set only afterwards; keep this order when adding header fields.
            doc->Validar();
            doc->Cab.DescontoCabecalho = 0;
            doc->Origem = doc->IsDocumentoCertificacao() ? 3 : 1;
            for (int line = 0; line < 20; ++line) {
                // A new object per line, created through the session like the document itself. The
                // creation is inside the timer and belongs to the cost of building.
                auto l = std::dynamic_pointer_cast<DocumentosGcLin>(
                    session.CriaObjecto(QString::fromLatin1(ProgIdDocumentosGcLin)));
                l->TipoDeLinha = 1;
                l->Artigo =
                    sample.stockedArticles[random.bounded(int(sample.stockedArticles.size()))];
                l->Armazem = QStringLiteral("1");
                // The article and the warehouse are set before this call, and the line is added
                // after it. One timing of the case therefore covers twenty such calls.
                doc->SugereValoresLin(*l, true, true, true, true, true, true, true);
                doc->AdicionaLinha(*l);
            }
            // The value means nothing; timed hands back what the work returns, so the lambda
            // returns something.
            return 0;
        });
        // Preparing and saving count as one time. Only the result of GravaDocumento is passed
        // back, and zero means that the document was saved.
        const int result = timed(counted ? saved.ours : warm, [&] {
            session.PreparaDocumento(1, *doc);
            return session.GravaDocumento(1, *doc);
        });
        // Checked in the warm-up rounds too, so a shop that refuses documents stops the run at the
        // first one. The session's reason is preferred, and the document's own last message stands
        // in when that is empty.
        if (result != 0) {
            qint32 ok = 0;
            QString why;
            session.UltimoResultado(ok, why);
            throw AppError(AppError::Unspecified,
                           QStringLiteral("The document was not saved: %1")
                               .arg(why.isEmpty() ? doc->UltimaMensagem() : why));
        }
    }
    session.Desligar();
    return {built, saved};
}

// The upgrade of a shop made before the table of the customers' plates, as its owner runs it
// (tovrel-admin upgrade, beside this program): the shop is first taken back to one without the
// table and its indexes, and the upgrade makes them again.
BenchCase upgradeCase(const BenchOptions &options, AcessoDados &db,
                      const std::function<void(const QString &)> &progress)
{
    BenchCase c{QStringLiteral("tovrel-admin upgrade of a shop made before the table of the "
                               "customers' plates"),
                NoTarget,
                {},
                {},
                0,
                {},
                {}};
    progress(c.name);
    // Looked for in the folder of the running program, not in the search path, so the upgrade
    // measured is the one installed beside it.
    const QString admin = QCoreApplication::applicationDirPath() + QStringLiteral("/tovrel-admin");
    // Tested before the shop is taken back: when the program is absent the table stays as it is
    // and the case returns with a note only.
    if (!QFileInfo::exists(admin)) {
        c.note = QStringLiteral("not run: no tovrel-admin beside tovrel-bench");
        return c;
    }
    // Outside the timer, and necessary on each run: on a shop that already has the table the
    // upgrade would not have this work to do.
    ShopUpgrade::undo(db);
    QProcess upgrade;
    upgrade.setProgram(admin);
    upgrade.setArguments(
        {QStringLiteral("upgrade"), QStringLiteral("--config"), options.settingsFile});
    // The time runs from the start of the process to its end, so starting the program is included.
    // The -1 waits without a limit, as a large shop may need longer than Qt's default of 30
    // seconds. There is a single run, so the median and the maximum are the same figure.
    const bool finished = timed(c.ours, [&] {
        upgrade.start();
        return upgrade.waitForFinished(-1);
    });
    // Three separate failures: the process did not start or finish, it crashed, or it ended with
    // an error code. The text it wrote to its error output becomes the message.
    if (!finished || upgrade.exitStatus() != QProcess::NormalExit || upgrade.exitCode() != 0)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("The upgrade failed: %1")
                           .arg(QString::fromUtf8(upgrade.readAllStandardError())));
    return c;
}

} // namespace

QStringList BenchCase::missed() const
{
    QStringList out;
    // A case that was not run has no times and so misses nothing; its note speaks for it.
    if (ours.isEmpty())
        return out;
    // Reaching a limit already counts as missing it. With a median limit of 50000, a median of
    // 49999 passes and 50000 is listed as "median ≥ 50 ms". The ratio further down is different: a
    // value equal to its target still passes.
    if (target.p99Micros > 0 && ours.p99() >= target.p99Micros)
        out << QStringLiteral("p99 ≥ %1 ms").arg(target.p99Micros / 1000);
    if (target.medianMicros > 0 && ours.median() >= target.medianMicros)
        out << QStringLiteral("median ≥ %1 ms").arg(target.medianMicros / 1000);
    if (target.maxMicros > 0 && ours.max() >= target.maxMicros)
        out << QStringLiteral("max ≥ %1 ms").arg(target.maxMicros / 1000);
    // Below a couple of milliseconds the driver's own cost of handing over each value outweighs
    // the statement, so the ratio says nothing there: such a read is judged by its times alone.
    if (target.ratio > 0 && !bare.isEmpty() && ours.median() >= RatioFloorMicros &&
        ratio() > target.ratio)
        out << QStringLiteral("ours/bare > %1").arg(target.ratio);
    return out;
}

QVector<BenchCase> BenchSuite::run(const std::function<void(const QString &)> &progress)
{
    // The desk's own start: the settings file names the shop, mod_main opens the one database
    // object and the settings row every window reads.
    FicheiroConfig = m_options.settingsFile;
    // Needs the settings file name set just above, and has to come before bdGlobal is dereferenced
    // on the next line.
    mod_main::AbrirBaseDados();
    AcessoDados &db = *bdGlobal;
    Mod_Tools::LerParametros(db, 1, rsParametros);

    // The settings are read a second time, into plain connection values, because the bare engine
    // opens its own connection and does not share the desk's.
    ConfigBaseDados config;
    if (!config.Carrega(m_options.settingsFile))
        throw AppError(AppError::Unspecified, config.UltimoErro());
    BareEngine bare(config.dados());

    // A quarter of the iterations, kept between 4 and 250: 100 iterations ask for 25 inputs of a
    // kind, 10 still ask for 4, and 2000 stop at 250.
    const int perKind = qBound(4, m_options.iterations / 4, 250);
    progress(QStringLiteral("Drawing inputs from the shop"));
    // Drawn through the bare engine, before the first case, and shared by the cases that follow.
    const ShopSample sample = ShopSample::draw(bare, m_options.seed, perKind);

    const int single = m_options.iterations;
    // The slower cases run a quarter as often, but at least once: 100 iterations become 25, and 3
    // become 1.
    const int heavier = qMax(1, m_options.iterations / 4);
    // The third argument caps the warm-up at 20 inputs, or fewer when fewer iterations are asked
    // for.
    Runner runner(db, bare, qMin(20, m_options.iterations), progress, m_options.only);
    QVector<BenchCase> cases;

    // The drop-down: what the operator has typed so far of codes the shop has.
    const QStringList typed = sample.ownCodes + sample.quickCodes;
    // One case per typed length. Only codes with at least that many characters are cut, so "AB12"
    // serves lengths 1 to 4 and is absent from 5 on; otherwise the longer cases would repeat
    // shorter prefixes under a wrong label.
    for (int length = 1; length <= 8; ++length) {
        QStringList prefixes;
        for (const QString &code : typed)
            if (code.trimmed().size() >= length)
                prefixes << code.left(length);
        cases << runner.measure(
            QStringLiteral("UcInput drop-down, %1 character%2")
                .arg(length)
                .arg(length > 1 ? "s" : ""),
            SingleLookUp, int(prefixes.size()), single, [&](int i, Latency &l) {
                const QString &text = prefixes[i];
                // Only the look-up itself is inside the timer; working out the statement for the
                // bare engine comes after it and costs the measurement nothing.
                const QStringList codes =
                    timed(l, [&] { return UcInput::codigosComecadosPor(db, text, DropDownLines); });
                // The typed text becomes a range with two bounds. The statement takes seven
                // values: the bounds and the limit for each of its two parts, then the limit once
                // more for the whole. They have to follow the order of the placeholders in
                // UcInput::instrucaoCodigos.
                const auto [lower, upper] = SqlDialect::prefixRange(text);
                return Outcome{int(codes.size()),
                               {runner.statement(UcInput::instrucaoCodigos(),
                                                 {lower, upper, DropDownLines, lower, upper,
                                                  DropDownLines, DropDownLines})}};
            });
    }

    // Resolution of a typed code: the article's own code first, then its equivalences.
    cl_NewArtigos resolucao;
    resolucao.setBd(&db);
    // Measures the same resolution for one kind of code at a time, because the kinds differ in the
    // number of statements sent and in the rows found.
    const auto validar = [&](const QString &kind, const QStringList &codes) {
        return runner.measure(
            QStringLiteral("cl_NewArtigos::ValidarArtigo, %1").arg(kind), SingleLookUp,
            int(codes.size()), single, [&](int i, Latency &l) {
                const QString &code = codes[i];
                QString final;
                RecordsetPtr pais;
                const bool found =
                    timed(l, [&] { return resolucao.ValidarArtigo(code, final, pais); });
                Outcome o;
                o.sent << runner.statement(
                    QStringLiteral("SELECT CODIGO FROM ARTIGOS WHERE CODIGO = ?"), {code});
                // The equivalences are asked only when the code is not an article's own. An own
                // code comes back unchanged and counts one statement, while an equivalent that
                // resolves to another code, or an unknown code, counts both.
                if (!found || final != code)
                    o.sent << runner.statement(
                        QStringLiteral("SELECT ArtigoEquivalente, ArtigoPai FROM "
                                       "kvr_equivalencias WHERE ArtigoEquivalente = ?"),
                        {code});
                // Nothing found is 0 rows and a single article is 1. When final holds the Plural
                // mark the code belongs to several articles, and pais holds them, so its count is
                // taken.
                o.rows = !found                                          ? 0
                         : final == QLatin1String(cl_NewArtigos::Plural) ? pais->RecordCount()
                                                                         : 1;
                return o;
            });
    };
    cases << validar(QStringLiteral("own codes"), sample.ownCodes)
          << validar(QStringLiteral("equivalents of one article"), sample.singleParentCodes)
          << validar(QStringLiteral("equivalents of several articles"), sample.severalParentCodes)
          << validar(QStringLiteral("unknown codes"), sample.unknownCodes);

    const std::unique_ptr<_Artigos> artigos =
        ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
    artigos->setBd(db);
    // The kinds are mixed here, so that one case meets own, equivalent and unknown codes in turn
    // instead of one long block of each.
    const QStringList anyCode =
        interleave<QString>({sample.ownCodes, sample.singleParentCodes, sample.severalParentCodes,
                             sample.unknownCodes});
    cases << runner.measure(QStringLiteral("Artigos::Pesquisar (own, equivalent, unknown codes)"),
                            SingleLookUp, int(anyCode.size()), single, [&](int i, Latency &l) {
                                // A copy of its own for each pass, so that the list of inputs
                                // stays as drawn whatever the search does with its argument.
                                QString code = anyCode[i];
                                const RecordsetPtr rs =
                                    timed(l, [&] { return artigos->Pesquisar(code); });
                                return Outcome{rs->RecordCount(), {runner.sentBy(rs)}};
                            });
    cases << runner.measure(QStringLiteral("Artigos::Ler"), SingleLookUp,
                            int(sample.ownCodes.size()), single, [&](int i, Latency &l) {
                                RecordsetPtr rs;
                                timed(l, [&] {
                                    // Setting the code is inside the timer because it belongs to
                                    // one reading: Ler takes no code as an argument and relies on
                                    // the one set before.
                                    artigos->setCodigo(sample.ownCodes[i]);
                                    return artigos->Ler(rs);
                                });
                                return Outcome{rs->RecordCount(), {runner.sentBy(rs)}};
                            });

    // The article's figures for the customer being served.
    const auto info = [&](const QString &kind, int count, int iterations,
                          const std::function<QString(int)> &article,
                          const std::function<QString(int)> &customer) {
        return runner.measure(QStringLiteral("Info_Artigos::GetInfo, %1").arg(kind), Heavier, count,
                              iterations, [&](int i, Latency &l) {
                                  // Both inputs are chosen before the timer starts, and a new
                                  // Info_Artigos is made for each pass, so no figures of the
                                  // previous article are at hand.
                                  const QString a = article(i), c = customer(i);
                                  Info_Artigos figures;
                                  timed(l, [&] { return figures.GetInfo(a, c); });
                                  // GetInfo tells no row counts: nothing to compare.
                                  return Outcome{-1, infoStatements(runner, a, c)};
                              });
    };
    // Wraps around when there are more articles than sales: with 3 sales, i = 4 takes sales[1].
    // Without sales the customer is empty, which also avoids a division by zero.
    const auto someCustomer = [&](int i) {
        return sample.sales.isEmpty() ? QString() : sample.sales[i % sample.sales.size()].second;
    };
    cases << info(
                 QStringLiteral("long sales history"), int(sample.longHistory.size()), heavier,
                 [&](int i) { return sample.longHistory[i]; }, someCustomer)
          << info(
                 QStringLiteral("short sales history"), int(sample.shortHistory.size()), heavier,
                 [&](int i) { return sample.shortHistory[i]; }, someCustomer);
    // The most sold article alone (the labour article of a shop: tens of thousands of lines a
    // year), for the customers with the most documents, who bought it most, and for others.
    const QStringList served = interleave<QString>({sample.busyCustomers, sample.customers});
    // Both tests are needed: first() on an empty list is not allowed, and without customers there
    // would be nobody to ask for. Only the customer changes from pass to pass here.
    if (!sample.longHistory.isEmpty() && !served.isEmpty())
        cases << info(
            QStringLiteral("the most sold article"), int(served.size()), single,
            [&](int) { return sample.longHistory.first(); }, [&](int i) { return served[i]; });

    // The movements of articles sold often and seldom; the customer's own sales need a customer
    // who bought the article.
    const QStringList histories = interleave<QString>({sample.longHistory, sample.shortHistory});
    // One case per kind of movement. The caller supplies count together with the two functions,
    // which must accept each index below it.
    const auto movements = [&](qint16 kind, int count, const std::function<QString(int)> &article,
                               const std::function<QString(int)> &third) {
        return runner.measure(QStringLiteral("Mod_Tools::PesquisaMovimentos kind %1").arg(kind),
                              Heavier, count, heavier, [&](int i, Latency &l) {
                                  RecordsetPtr rs;
                                  timed(l, [&] {
                                      // The row limits come from the shop's own settings, with 10
                                      // for a missing one, so the reads fetch as many rows as the
                                      // desk would with those settings.
                                      Mod_Tools::PesquisaMovimentos(
                                          db, article(i), third(i), rs, qint16(topOf("TopVendas")),
                                          qint16(topOf("TopCompras")), kind);
                                      return 0;
                                  });
                                  return Outcome{rs->RecordCount(), {runner.sentBy(rs)}};
                              });
    };
    // The article and the buyer are taken from the same sale, so the pair really occurred and the
    // customer's own history has something to find. The other kinds do not need such a pair and
    // run over the mixed histories.
    const auto soldArticle = [&](int i) { return sample.sales[i].first; };
    const auto buyer = [&](int i) { return sample.sales[i].second; };
    const auto history = [&](int i) { return histories[i]; };
    const auto otherBuyer = [&](int i) {
        return sample.sales.isEmpty() ? QString() : sample.sales[i % sample.sales.size()].second;
    };
    cases << movements(Mod_Tools::VendasCliente, int(sample.sales.size()), soldArticle, buyer);
    cases << movements(Mod_Tools::VendasOutros, int(histories.size()), history, otherBuyer);
    cases << movements(Mod_Tools::Compras, int(histories.size()), history, otherBuyer);
    cases << movements(Mod_Tools::FichaArtigo, int(histories.size()), history, otherBuyer);

    // The attendance sheet's three histories of the most sold article (the labour article: tens
    // of thousands of lines, none of them a purchase), as the sheet reads them beside a line: for
    // the walk-in customer, who has the most documents and never bought it, and for another.
    if (!sample.longHistory.isEmpty() && sample.busyCustomers.size() >= 2)
        for (const auto &[who, customer] :
             {std::pair{QStringLiteral("the walk-in customer"), sample.busyCustomers[0]},
              std::pair{QStringLiteral("another customer"), sample.busyCustomers[1]}})
            cases << runner.measure(
                QStringLiteral("Mod_Tools::PesquisaMovimentos kinds 1–3 (the attendance sheet's "
                               "histories), the most sold article, %1")
                    .arg(who),
                ArticleHistories, 1, heavier, [&](int, Latency &l) {
                    std::array<RecordsetPtr, 3> rs;
                    const std::array<qint16, 3> kinds{Mod_Tools::VendasCliente,
                                                      Mod_Tools::VendasOutros, Mod_Tools::Compras};
                    // The three reads are timed as one, since the operator waits for all of them
                    // when a line is shown. Each kind has its own recordset, which the comparison
                    // below needs.
                    timed(l, [&] {
                        for (std::size_t k = 0; k < kinds.size(); ++k)
                            Mod_Tools::PesquisaMovimentos(db, sample.longHistory.first(), customer,
                                                          rs[k], qint16(topOf("TopVendas")),
                                                          qint16(topOf("TopCompras")), kinds[k]);
                        return 0;
                    });
                    Outcome o{0, {}};
                    // Rows are added up over the three reads, and the statements are listed in the
                    // order they were sent, so the bare engine repeats the same work for the same
                    // total.
                    for (const RecordsetPtr &r : rs) {
                        o.rows += r->RecordCount();
                        o.sent << runner.sentBy(r);
                    }
                    return o;
                });

    // The customer as the counter loads one: the card, the credit check and the open items.
    Clientes clientes;
    clientes.bd = &db;
    cases << runner.measure(
        QStringLiteral("Clientes::Ler + ControlaCredito + CalculaPendentes"), Heavier,
        int(sample.busyCustomers.size()), heavier, [&](int i, Latency &l) {
            const QString &cliente = sample.busyCustomers[i];
            RecordsetPtr ficha;
            Currency pendente, vencido;
            // Ler comes first because ControlaCredito is given the record it returns. The results
            // of the credit check are local and dropped; only the time matters here.
            timed(l, [&] {
                ficha = clientes.Ler(cliente);
                bool permissao = false;
                QString mensagem;
                Mod_Tools::ControlaCredito(db, cliente, ficha, permissao, mensagem);
                Mod_Tools::CalculaPendentes(db, cliente, pendente, vencido);
                return permissao;
            });
            // The statements the three routines send, in their order; the oldest open debit
            // only for a customer whose credit is neither cut nor unlimited.
            Outcome o;
            o.sent << runner.sentBy(ficha)
                   << runner.statement(QStringLiteral("SELECT * FROM paramapl WHERE NumReg = 1"),
                                       {});
            // Decides which statements the bare engine has to repeat. The search for the oldest
            // open debit is added unless tpcred is 2 or 3; listing it for those too would charge
            // the bare side with work the desk did not do.
            const int tpcred = Mod_Tools::ValorLong(ficha->value(QStringLiteral("tpcred")));
            if (tpcred != 2 && tpcred != 3)
                o.sent << runner.statement(
                    QStringLiteral(
                        "SELECT TPTERC, TERCEIRO, VLDOC, VLPENDE, DATADOC, DATAVENC, "
                        "DATAPGT, DEBCRED FROM PENDENTE WHERE TERCEIRO = ? AND TPTERC = 2 "
                        "AND DEBCRED = 1 AND DATAPGT IS NOT NULL ORDER BY DATAPGT LIMIT 1"),
                    {cliente});
            // One text serves both sums. As it stands it gives the open amount, and with the
            // condition on DATAVENC only the part that fell due before today. The bare engine
            // needs today's date as a value, taken from the same clock as the rest of the suite.
            const QString soma =
                QStringLiteral("SELECT COALESCE(SUM(VLPENDE), 0) AS \"VlPendente\" FROM PENDENTE "
                               "WHERE TPTERC = 2 AND TERCEIRO = ? AND serie <> '0'");
            o.sent << runner.statement(soma, {cliente})
                   << runner.statement(soma + QStringLiteral(" AND DATAVENC < ?"),
                                       {cliente, Clock::today()});
            return o;
        });

    cases << CustomerCases::run(runner, db, sample, single, heavier);

    // These cases do not go through runner.measure, so the choice made in the options has to be
    // asked for here, by the start of the name.
    if (runner.runs(QStringLiteral("20-line sales document")))
        cases << documentCases(m_options, sample, progress);
    // Last: it remakes what the plate searches read.
    if (runner.runs(QStringLiteral("tovrel-admin upgrade")))
        cases << upgradeCase(m_options, db, progress);
    // A case not chosen still comes back as an entry carrying the LeftOut note; removing it here
    // keeps it out of the report. Cases with another note, such as "not run", stay.
    cases.removeIf([](const BenchCase &c) { return c.note == Runner::LeftOut; });
    return cases;
}

// Builds one table row per case, in the order given. Times are in microseconds, limits are shown
// in milliseconds, and a figure that was not measured is a dash instead of a misleading zero.
QString BenchSuite::markdown(const QVector<BenchCase> &cases)
{
    QString out = QStringLiteral(
        "| Look-up | runs | median µs | p99 µs | max µs | bare median µs | bare p99 µs | "
        "bare max µs | ours/bare | target | |\n"
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|---|\n");
    for (const BenchCase &c : cases) {
        QStringList target;
        // Only the limits that are set are listed, with the same tests as missed(), so the target
        // column and the verdict speak of the same limits.
        if (c.target.p99Micros > 0)
            target << QStringLiteral("p99 < %1 ms").arg(c.target.p99Micros / 1000);
        if (c.target.medianMicros > 0)
            target << QStringLiteral("median < %1 ms").arg(c.target.medianMicros / 1000);
        if (c.target.maxMicros > 0)
            target << QStringLiteral("max < %1 ms").arg(c.target.maxMicros / 1000);
        if (c.target.ratio > 0)
            target << QStringLiteral("≤ %1× bare").arg(c.target.ratio);
        const bool bare = !c.bare.isEmpty();
        QString verdict;
        // A note wins over a judgement, then comes the list of missed limits, and "met" is left
        // for a case that has a target. A case without note or target keeps an empty verdict.
        if (!c.note.isEmpty())
            verdict = c.note;
        else if (!c.missed().isEmpty())
            verdict = QStringLiteral("**missed**: ") + c.missed().join(QStringLiteral(", "));
        else if (!target.isEmpty())
            verdict = QStringLiteral("met");
        // Added to whatever the verdict is, because a differing row count means that the two sides
        // did not do the same work, which puts the ratio in doubt even when the target is met.
        if (c.disagreements > 0)
            verdict += QStringLiteral(" (bare rows differed %1 times)").arg(c.disagreements);
        const auto cell = [&](bool has, double v) { return has ? micros(v) : QStringLiteral("–"); };
        // The last nine texts go in with a single arg call, which fills %3 to %11 in one pass. A
        // percent sign in a verdict or target is therefore not taken for a further placeholder, as
        // it could be with one call after another.
        out += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 |\n")
                   .arg(c.name)
                   .arg(c.ours.count())
                   .arg(cell(!c.ours.isEmpty(), c.ours.median()),
                        cell(!c.ours.isEmpty(), c.ours.p99()),
                        cell(!c.ours.isEmpty(), c.ours.max()), cell(bare, c.bare.median()),
                        cell(bare, c.bare.p99()), cell(bare, c.bare.max()),
                        bare ? QString::number(c.ratio(), 'f', 2) : QStringLiteral("–"),
                        target.join(QStringLiteral(", ")), verdict);
    }
    return out;
}
