// The customer side's cases. Each reads through the desk's own classes and windows; the
// statements they sent go to the bare engine beside them.

#include "bench/CustomerCases.h"

#include "bench/CaseRunner.h"
#include "bench/ShopSample.h"

#include "articles/cl_NewArtigos.h"
#include "attendance/servico_NewAtendimento.h"
#include "core/Clientes.h"
#include "core/TextSearch.h"
#include "core/cl_Artigos.h"
#include "customers/ConForn.h"
#include "customers/Consultas.h"
#include "customers/PlateSearch.h"
#include "customers/cl_Matriculas.h"
#include "customers/fPesquisaCliente.h"
#include "erp/ErpSchema.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/PickListModel.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"

#include <QCheckBox>
#include <QPushButton>

#include <functional>
#include <optional>

namespace {

// A recordset the desk's class gave back, or the error it showed.
RecordsetPtr given(const RecordsetPtr &rs, const QString &what)
{
    if (!rs)
        throw AppError(AppError::Unspecified, what + QStringLiteral(" gave no rows"));
    return rs;
}

// The customer readers of Consultas, each for the customers with the most of what it reads.
QVector<BenchCase> customerReaders(Runner &runner, AcessoDados &db, const ShopSample &sample,
                                   int heavier)
{
    using Reader = RecordsetPtr (Consultas::*)();
    const auto reader = [&](const QString &name, Reader read, qint16 kind,
                            const QStringList &thirds) {
        return runner.measure(QStringLiteral("Consultas::%1").arg(name), ScreenOfFigures,
                              int(thirds.size()), heavier, [&](int i, Latency &l) {
                                  Consultas consultas;
                                  consultas.bd = &db;
                                  consultas.iTipoTerceiro = kind;
                                  consultas.sCodigoTerceiro = thirds[i];
                                  const RecordsetPtr rs =
                                      timed(l, [&] { return (consultas.*read)(); });
                                  given(rs, name);
                                  // A list read a page at a time holds the grid's first page.
                                  return Outcome{rs->fetchedCount(), {runner.sentBy(rs)}};
                              });
    };
    QVector<BenchCase> cases;
    cases << reader(QStringLiteral("LerDocumentosCliente"), &Consultas::LerDocumentosCliente, 2,
                    sample.busyCustomers)
          << reader(QStringLiteral("LerFolhasObra"), &Consultas::LerFolhasObra, 2,
                    sample.workOrderCustomers)
          << reader(QStringLiteral("LerReservas"), &Consultas::LerReservas, 2,
                    sample.reservationCustomers)
          << reader(QStringLiteral("LerPendentes"), &Consultas::LerPendentes, 2,
                    sample.pendingCustomers)
          << reader(QStringLiteral("LerPrecosCliente"), &Consultas::LerPrecosCliente, 2,
                    sample.consultingCustomers)
          << reader(QStringLiteral("LerPrecosFornecedor"), &Consultas::LerPrecosFornecedor, 1,
                    sample.quotingSuppliers);
    cases << runner.measure(QStringLiteral("Consultas::LerDocumentoDetalhe"), SingleLookUp,
                            int(sample.documents.size()), heavier, [&](int i, Latency &l) {
                                const ShopSample::Document &d = sample.documents[i];
                                Consultas consultas;
                                consultas.bd = &db;
                                consultas.sTpDoc = d.type;
                                consultas.sSerie = d.series;
                                consultas.iAno = qint16(d.year);
                                consultas.lNumero = d.number;
                                const RecordsetPtr rs =
                                    timed(l, [&] { return consultas.LerDocumentoDetalhe(); });
                                given(rs, QStringLiteral("LerDocumentoDetalhe"));
                                return Outcome{rs->RecordCount(), {runner.sentBy(rs)}};
                            });
    return cases;
}

// The plate lists and the customers behind a plate, for pieces of real plates, as their grids
// show them: the first page. Pieces drawn from documents at random, which are mostly common,
// and pieces of each length that the most documents hold and that the fewest hold.
QVector<BenchCase> plateSearches(Runner &runner, AcessoDados &db, const ShopSample &sample,
                                 int heavier)
{
    struct Read
    {
        QString name;
        std::function<RecordsetPtr(cl_Matriculas &, const QString &)> run;
        // The table's rows that count for the read when it tells a common piece from a rare
        // one, and how many make it common (PlateSearch's, copied).
        QString counted;
        int inOrderFrom;
        // A document list's kind: PlateSearch::reading tells the statements it asks to choose
        // how the list is read (the customers' read counts as above).
        std::optional<DocumentPlates::Kind> list;
    };
    const auto kind = [](const DocumentPlates::Kind &k) {
        return QStringLiteral("m.%1 > 0").arg(k.column);
    };
    const QVector<Read> reads{
        {QStringLiteral("PesquisaMatricula"),
         [](cl_Matriculas &m, const QString &t) { return m.PesquisaMatricula(t); }, QString(),
         PlateSearch::CustomersInOrderFrom, std::nullopt},
        {QStringLiteral("ListaFac"),
         [](cl_Matriculas &m, const QString &t) { return m.ListaFac(t); },
         kind(DocumentPlates::sales()), PlateSearch::DocumentsInOrderFrom, DocumentPlates::sales()},
        {QStringLiteral("ListaFolhasObra"),
         [](cl_Matriculas &m, const QString &t) { return m.ListaFolhasObra(t); },
         kind(DocumentPlates::workOrders()), PlateSearch::DocumentsInOrderFrom,
         DocumentPlates::workOrders()},
        {QStringLiteral("ListaReservas"),
         [](cl_Matriculas &m, const QString &t) { return m.ListaReservas(t); },
         kind(DocumentPlates::reservations()), PlateSearch::DocumentsInOrderFrom,
         DocumentPlates::reservations()}};
    const bool table = ErpSchema::keepsPlates(db);
    // The statements that told a common piece from a rare one, a row each.
    const auto asked = [&](const Read &read, const QString &piece) {
        QVector<SqlDialect::Counting> out;
        if (read.list)
            out = PlateSearch::reading(db, *read.list, piece).asked;
        else if (!piece.isEmpty())
            out << db.dialect().countHoldingStatement(db, TextSearch::customerPlates(),
                                                      QStringLiteral("m"), read.counted, piece,
                                                      read.inOrderFrom);
        return out;
    };
    const auto search = [&](const Read &read, const QStringList &pieces, const QString &kind) {
        return runner.measure(QStringLiteral("cl_Matriculas::%1 (%2)").arg(read.name, kind),
                              FragmentSearch, int(pieces.size()), heavier, [&](int i, Latency &l) {
                                  cl_Matriculas matriculas;
                                  RecordsetPtr rs;
                                  const int rows = timed(l, [&] {
                                      rs = given(read.run(matriculas, pieces[i]), read.name);
                                      return Runner::readFirstPage(rs);
                                  });
                                  if (!table)
                                      return Outcome{rows, runner.sentByPaged(rs)};
                                  // The statements that chose how to read, then the first page.
                                  Outcome o{rows, {}};
                                  for (const SqlDialect::Counting &c : asked(read, pieces[i])) {
                                      o.sent << runner.statement(c.sql, c.values);
                                      ++o.rows;
                                  }
                                  o.sent << runner.sentBy(rs);
                                  return o;
                              });
    };
    QVector<BenchCase> cases;
    for (const Read &read : reads)
        cases << search(read, sample.plateFragments, QStringLiteral("3–4 characters of a plate"));
    for (const Read &read : reads)
        cases << search(read, sample.shortPlateFragments,
                        QStringLiteral("2 characters of a plate"));
    for (int length = 2; length <= 4; ++length)
        for (const bool common : {true, false})
            for (const Read &read : reads)
                cases << search(
                    read,
                    common ? sample.commonPlatePieces[length - 2]
                           : sample.rarePlatePieces[length - 2],
                    QStringLiteral("%1 characters of a plate, %2")
                        .arg(length)
                        .arg(common ? QStringLiteral("common") : QStringLiteral("rare")));
    return cases;
}

// The customer search window, as the operator uses it: a piece of text, then "Pesquisar".
QVector<BenchCase> customerSearches(Runner &runner, const ShopSample &sample, int heavier)
{
    fPesquisaCliente janela;
    janela.Load();
    auto *campo = janela.findChild<kvr_input *>(QStringLiteral("Campo"));
    auto *matricula = janela.findChild<QCheckBox *>(QStringLiteral("cbMatricula"));
    auto *pesquisar = janela.findChild<QPushButton *>(QStringLiteral("PushButton"));
    auto *grelha = janela.findChild<DataGrid *>(QStringLiteral("Grelha"));
    if (!campo || !matricula || !pesquisar || !grelha)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("the customer search lacks its field, box or grid"));
    matricula->setChecked(false);
    const auto search = [&](const QString &kind, const QStringList &pieces) {
        return runner.measure(QStringLiteral("fPesquisaCliente, %1").arg(kind), FragmentSearch,
                              int(pieces.size()), heavier, [&](int i, Latency &l) {
                                  campo->setText(pieces[i]);
                                  const RecordsetPtr rs = timed(l, [&] {
                                      pesquisar->click();
                                      return grelha->recordset();
                                  });
                                  given(rs, QStringLiteral("fPesquisaCliente"));
                                  // The grid read the first page as the window showed the list,
                                  // the whole list when it fits in one.
                                  return Outcome{rs->fetchedCount(), runner.sentByPaged(rs)};
                              });
    };
    QVector<BenchCase> cases{
        search(QStringLiteral("3–5 characters of a name"), sample.nameFragments),
        search(QStringLiteral("4 digits of a telephone"), sample.phoneFragments),
        search(QStringLiteral("4 digits of a tax number"), sample.taxFragments)};
    janela.Unload();
    return cases;
}

// The supplier prices of an article: the sales editor's panel and the attendance window's.
QVector<BenchCase> supplierPrices(Runner &runner, AcessoDados &db, const ShopSample &sample,
                                  int single)
{
    const QStringList &articles = sample.quotedArticles;
    BenchCase conForn = runner.measure(
        QStringLiteral("ConForn::ConsultaPorArtigo_Get"), SingleLookUp, int(articles.size()),
        single, [&](int i, Latency &l) {
            ConForn precos;
            precos.bd = &db;
            const RecordsetPtr rs = timed(l, [&] {
                return precos.ConsultaPorArtigo_Get(articles[i], QStringLiteral("FAC"),
                                                    QStringLiteral("A"), 2024, QStringLiteral("1"));
            });
            return Outcome{rs->RecordCount(), {runner.sentBy(rs)}};
        });
    servico_NewAtendimento servico;
    servico.setBd(&db);
    BenchCase ultimo =
        runner.measure(QStringLiteral("repo_NewAtendimento::UltimoPrecoFornecedor"), SingleLookUp,
                       int(articles.size()), single, [&](int i, Latency &l) {
                           const RecordsetPtr rs =
                               timed(l, [&] { return servico.UPF(articles[i]); });
                           given(rs, QStringLiteral("UltimoPrecoFornecedor"));
                           return Outcome{rs->RecordCount(), {runner.sentBy(rs)}};
                       });
    return {conForn, ultimo};
}

// The attendance sheet: a customer's consultations when it opens, and an article's five grids
// when the operator moves to its line.
QVector<BenchCase> attendance(Runner &runner, AcessoDados &db, const ShopSample &sample,
                              int heavier)
{
    servico_NewAtendimento servico;
    servico.setBd(&db);
    const QStringList &customers = sample.consultingCustomers;
    BenchCase consultations =
        runner.measure(QStringLiteral("servico_NewAtendimento::ConsultaArtigos (the sheet's load)"),
                       ScreenOfFigures, int(customers.size()), heavier, [&](int i, Latency &l) {
                           const RecordsetPtr rs =
                               timed(l, [&] { return servico.ConsultaArtigos(customers[i]); });
                           given(rs, QStringLiteral("ConsultaArtigos"));
                           return Outcome{rs->RecordCount(), {runner.sentBy(rs)}};
                       });
    DataGrid equivalentes, vendas, outros, compras, cotacoes;
    using Inputs = QVector<QPair<QString, QString>>; // an article and a customer
    const auto grids = [&](const QString &name, const BenchTarget &target, const Inputs &inputs) {
        return runner.measure(
            QStringLiteral("servico_NewAtendimento::CarregaGrelhas (%1)").arg(name), target,
            int(inputs.size()), heavier, [&](int i, Latency &l) {
                timed(l, [&] {
                    servico.CarregaGrelhas(equivalentes, vendas, outros, compras, inputs[i].first,
                                           inputs[i].second, cotacoes);
                    return 0;
                });
                Outcome o{0, {}};
                for (DataGrid *g : {&equivalentes, &vendas, &outros, &compras, &cotacoes}) {
                    const RecordsetPtr rs = given(g->recordset(), QStringLiteral("CarregaGrelhas"));
                    o.rows += rs->RecordCount();
                    o.sent << runner.sentBy(rs);
                }
                return o;
            });
    };
    QVector<BenchCase> cases{consultations, grids(QStringLiteral("an article's five grids"),
                                                  ScreenOfFigures, sample.sales)};
    // The most sold article (the labour article: tens of thousands of lines, none of them a
    // purchase) for the walk-in customer, who has the most documents and never bought it, and
    // for another customer.
    if (!sample.longHistory.isEmpty() && sample.busyCustomers.size() >= 2)
        for (const auto &[who, customer] :
             {std::pair{QStringLiteral("the walk-in customer"), sample.busyCustomers[0]},
              std::pair{QStringLiteral("another customer"), sample.busyCustomers[1]}})
            cases << grids(QStringLiteral("the most sold article, %1").arg(who), ArticleHistories,
                           {{sample.longHistory.first(), customer}});
    return cases;
}

// The first page of a pick list, unfiltered and filtered by the first characters of a code, as
// the pick-list dialog reads it: it opens on the unfiltered page, and a filter reads its own.
BenchCase pickList(Runner &runner, AcessoDados &db, const QString &name, const RecordsetPtr &source,
                   const QStringList &prefixes, int single)
{
    const QVector<FieldInfo> fields = source->fieldInfos();
    const auto page = [&](const QString &prefix) {
        const PickListModel::Page p =
            PickListModel::page(source->sourceSql(), source->sourceParameters(), int(fields.size()),
                                fields.value(0).name, 0, prefix, PickListModel::PageSize, 0);
        return runner.statement(p.sql, p.values);
    };
    return runner.measure(name, SingleLookUp, int(prefixes.size()), single, [&](int i, Latency &l) {
        const QString &prefix = prefixes[i];
        const int rows = timed(l, [&] {
            PickListModel model(&db, source->sourceSql(), source->sourceParameters(), fields);
            if (!prefix.isEmpty())
                model.setFilter(0, prefix);
            return model.rowCount();
        });
        if (prefix.isEmpty())
            return Outcome{rows, {page(prefix)}};
        // The model counts the filtered page's rows only.
        return Outcome{-1, {page(QString()), page(prefix)}};
    });
}

QVector<BenchCase> pickLists(Runner &runner, AcessoDados &db, const ShopSample &sample, int single)
{
    // The first characters of codes; a code shorter than that is typed whole.
    const auto prefixesOf = [](const QStringList &codes, int length) {
        QStringList out;
        for (const QString &code : codes)
            if (!code.trimmed().isEmpty())
                out << code.left(length);
        return out;
    };
    cl_NewArtigos novos;
    novos.setBd(&db);
    cl_Artigos artigos;
    artigos.bd = &db;
    Clientes clientes;
    clientes.bd = &db;
    const QStringList articleCodes = sample.ownCodes + sample.quickCodes;
    QVector<BenchCase> cases;
    for (const int length : {0, 1, 8}) {
        const QString typed = length == 0   ? QStringLiteral("no filter")
                              : length == 1 ? QStringLiteral("1 character")
                                            : QStringLiteral("up to %1 characters").arg(length);
        cases << pickList(runner, db,
                          QStringLiteral("Pick list of cl_NewArtigos::Lista, %1").arg(typed),
                          given(novos.Lista(), QStringLiteral("cl_NewArtigos::Lista")),
                          prefixesOf(articleCodes, length), single)
              << pickList(runner, db,
                          QStringLiteral("Pick list of cl_Artigos::Lista, %1").arg(typed),
                          given(artigos.Lista(), QStringLiteral("cl_Artigos::Lista")),
                          prefixesOf(sample.ownCodes, length), single)
              << pickList(runner, db, QStringLiteral("Pick list of Clientes::Lista, %1").arg(typed),
                          given(clientes.Lista(), QStringLiteral("Clientes::Lista")),
                          prefixesOf(sample.customers, length), single);
    }
    return cases;
}

} // namespace

namespace CustomerCases {

QVector<BenchCase> run(Runner &runner, AcessoDados &db, const ShopSample &sample, int single,
                       int heavier)
{
    QVector<BenchCase> cases;
    cases << pickLists(runner, db, sample, single);
    cases << customerReaders(runner, db, sample, heavier);
    cases << plateSearches(runner, db, sample, heavier);
    cases << customerSearches(runner, sample, heavier);
    cases << supplierPrices(runner, db, sample, single);
    cases << attendance(runner, db, sample, heavier);
    return cases;
}

} // namespace CustomerCases
