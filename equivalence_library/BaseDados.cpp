/*
 * Sets up the two equivalence tables and the view that joins quick-access codes with active
 * article codes. VerificaBaseDeDados probes for the pair table and calls CriarTabelas when the
 * database reports it missing; CriarTabelas then adds whatever is absent. setBd has to come first,
 * since both go through bd().
 */
#include "equivalence_library/BaseDados.h"

#include "equivalence_library/CaixaErro.h"

#include "platform/data/AcessoDados.h"

namespace {

const QString Vista = QStringLiteral("kvr_view_JuntaCodigoArtigos");

} // namespace

TableDef BaseDados::tabelaAcessoRapido()
{
    TableDef t(QStringLiteral("kvr_AcessoRapido"));
    t.text(QStringLiteral("CodigoArtigo"), 25, true).key({QStringLiteral("CodigoArtigo")});
    return t;
}

// An article can have many equivalents and a code can belong to several articles, but the
// two-column key admits each pair once.
TableDef BaseDados::tabelaEquivalencias()
{
    TableDef t(QStringLiteral("kvr_equivalencias"));
    t.text(QStringLiteral("ArtigoPai"), 15, true)
        .text(QStringLiteral("ArtigoEquivalente"), 25, true)
        .key({QStringLiteral("ArtigoPai"), QStringLiteral("ArtigoEquivalente")})
        // The look-up by equivalent code (typed-code resolution, search) at millions of pairs.
        .index(QStringLiteral("ix_kvr_equivalencias_equivalente"),
               {QStringLiteral("ArtigoEquivalente"), QStringLiteral("ArtigoPai")});
    return t;
}

AcessoDados &BaseDados::bd()
{
    if (!m_bd)
        throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
    return *m_bd;
}

// The query returns no rows; it only shows whether the view's name resolves. Other errors are
// rethrown, so that they are not taken for a missing view.
bool BaseDados::existeVista()
{
    try {
        bd().AbreRecordset(QStringLiteral("SELECT Codigo FROM %1 WHERE 1 = 0").arg(Vista));
        return true;
    } catch (const AppError &e) {
        if (e.number() == AppError::TableMissing)
            return false;
        throw;
    }
}

bool BaseDados::CriarTabelas()
{
    AcessoDados &db = bd();
    // Inside a caller's transaction the caller decides; otherwise all or nothing here.
    const bool propria = !db.emTransacao();
    if (propria)
        db.IniciaTransacao();
    try {
        for (const TableDef &t : {tabelaAcessoRapido(), tabelaEquivalencias()})
            if (!db.existeTabela(t.name))
                db.criaTabela(t);
        // Comes after the tables, because the view selects from kvr_AcessoRapido. UNION leaves one
        // row for a code found in both sources.
        if (!existeVista())
            db.Executa(QStringLiteral("CREATE VIEW %1 AS SELECT CodigoArtigo AS Codigo FROM kvr_AcessoRapido "
                                      "UNION SELECT CODIGO FROM ARTIGOS WHERE CODIGO > '' AND INACTIVO = 0")
                           .arg(Vista));
        if (propria)
            db.ConfirmaTransacao();
    } catch (const AppError &) {
        // A caller's own transaction stays open here; the rethrown error lets the caller undo it.
        if (propria)
            db.AnulaTransacao();
        throw;
    }
    return db.existeTabela(QStringLiteral("kvr_AcessoRapido")) &&
           db.existeTabela(QStringLiteral("kvr_equivalencias")) && existeVista();
}

bool BaseDados::VerificaBaseDeDados()
{
    try {
        bd().AbreRecordset(QStringLiteral("SELECT ArtigoPai, ArtigoEquivalente FROM kvr_equivalencias "
                                          "WHERE ArtigoPai = ? AND ArtigoEquivalente = ?"),
                           {QStringLiteral("kavrin"), QStringLiteral("sage")});
        return false;
    } catch (const AppError &e) {
        // Only a missing table leads on to the creation. CriarTabelas runs outside this try, so
        // its errors reach the caller without a box.
        if (e.number() != AppError::TableMissing) {
            MostraErroOstrevan(e, QStringLiteral("Na função VerificaBaseDeDados do Módulo de classe BaseDados"));
            return false;
        }
    }
    CriarTabelas();
    return true;
}
