// Code resolution, the article card and the article's equivalents, straight on the ERP's
// article tables and the desk's equivalence table.

#include "articles/cl_NewArtigos.h"

#include "core/LeitorErp.h"
#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/ValueConversions.h"

namespace {

const QString LocalValidar = QStringLiteral("Na função ValidarArtigo do cl_NewArtigos");

} // namespace

cl_NewArtigos::cl_NewArtigos(QObject *parent) : QObject(parent)
{
}

AcessoDados &cl_NewArtigos::db() const
{
    if (!m_bd)
        throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
    return *m_bd;
}

bool cl_NewArtigos::resolve(const QString &ArtigoDigitado, QString &ArtigoFInal,
                            RecordsetPtr &rsPai)
{
    // The code goes as typed: the engines compare codes without regard to case, and a code
    // found so comes back as the operator typed it. An article beats any equivalence.
    RecordsetPtr artigo = db().AbreRecordset(
        QStringLiteral("SELECT CODIGO FROM ARTIGOS WHERE CODIGO = ?"), {ArtigoDigitado});
    if (artigo->RecordCount() > 0) {
        ArtigoFInal = ArtigoDigitado;
        return true;
    }
    RecordsetPtr pais =
        db().AbreRecordset(QStringLiteral("SELECT ArtigoEquivalente, ArtigoPai FROM "
                                          "kvr_equivalencias WHERE ArtigoEquivalente = ?"),
                           {ArtigoDigitado});
    const int linhas = pais->RecordCount();
    if (linhas == 0) {
        ArtigoFInal.clear();
        return false;
    }
    if (linhas == 1) {
        ArtigoFInal = pais->value(QStringLiteral("ArtigoPai")).toString();
        return true;
    }
    // The rows were read for this call alone, so the caller's recordset shares them with no one.
    pais->MoveFirst();
    rsPai = pais;
    ArtigoFInal = QLatin1String(Plural);
    return true;
}

bool cl_NewArtigos::ValidarArtigo(const QString &ArtigoDigitado, QString &ArtigoFInal,
                                  RecordsetPtr &rsPai)
{
    QString artigo = ArtigoFInal;
    RecordsetPtr pais = rsPai;
    try {
        const bool encontrado = resolve(ArtigoDigitado, artigo, pais);
        ArtigoFInal = artigo;
        rsPai = pais;
        return encontrado;
    } catch (const AppError &e) {
        MostraErro(LocalValidar, e);
        return false;
    }
}

bool cl_NewArtigos::Ler_Ficha()
{
    RecordsetPtr pais;
    try {
        resolve(m_codigo, m_codigoNext, pais);
    } catch (const AppError &e) {
        MostraErro(LocalValidar, e);
        // Reading the previous article's card under this code would let a later save rewrite
        // that article's equivalents: the card is simply not found.
        m_codigoNext.clear();
        return false;
    }
    try {
        RecordsetPtr rs = db().AbreRecordset(QStringLiteral(R"(
SELECT ARTIGOS.CODIGO, ARTIGOS.NOME, ARTIGOS.ABREV AS "Abreviatura",
       ARTIGOS.GRUPO AS "Grupo_Codigo", GRUPOS.DESCR AS "Grupo_Descricao",
       ARTIGOS.FAMILIA AS "Familia_Codigo", FAMILIA.DESCR AS "Familia_Descricao",
       ARTIGOS.SUBFAMIL AS "SubFamilia_Codigo", SUBFAMIL.DESCR AS "SubFamilia_Descricao",
       ARTIGOS.STDISP AS "StockReal", ARTIGOS.DTULTCP AS "DataUltimaCompra",
       ARTIGOS.VLREXIST AS "ValorExistencia", ARTIGOS.ULTPRCOM AS "UltimoPrecoCompra",
       ARTIGOS.OBSERV AS "observacoes_1", ARTIGOS.BLNOTAS AS "Observacoes_2"
FROM ARTIGOS
LEFT JOIN SUBFAMIL ON ARTIGOS.FAMILIA = SUBFAMIL.FAMILIA AND ARTIGOS.SUBFAMIL = SUBFAMIL.COD
                  AND ARTIGOS.GRUPO = SUBFAMIL.GRUPO
LEFT JOIN FAMILIA ON ARTIGOS.GRUPO = FAMILIA.GRUPO AND ARTIGOS.FAMILIA = FAMILIA.COD
LEFT JOIN GRUPOS ON ARTIGOS.GRUPO = GRUPOS.COD
WHERE ARTIGOS.CODIGO = ?)"),
                                             {m_codigoNext});
        if (rs->RecordCount() == 0)
            return false;
        using Mod_Tools::ValorMoeda;
        using Mod_Tools::ValorTexto;
        m_descricao = ValorTexto(rs->value(QStringLiteral("NOME")));
        m_abreviatura = ValorTexto(rs->value(QStringLiteral("Abreviatura")));
        m_grupoCod = ValorTexto(rs->value(QStringLiteral("Grupo_Codigo")));
        m_grupoDescricao = ValorTexto(rs->value(QStringLiteral("Grupo_Descricao")));
        m_familiaCod = ValorTexto(rs->value(QStringLiteral("Familia_Codigo")));
        m_familiaDescricao = ValorTexto(rs->value(QStringLiteral("Familia_Descricao")));
        m_subFamiliaCod = ValorTexto(rs->value(QStringLiteral("SubFamilia_Codigo")));
        m_subFamiliaDescricao = ValorTexto(rs->value(QStringLiteral("SubFamilia_Descricao")));
        // Articles the ERP left without stock, value or price figures read as zero, so that
        // their card still opens.
        m_stockReal = ValorMoeda(rs->value(QStringLiteral("StockReal")));
        const Currency valor = ValorMoeda(rs->value(QStringLiteral("ValorExistencia")));
        m_custoMedio = m_stockReal == Currency() ? Currency() : valor / m_stockReal.toDouble();
        m_ultimoPrecoCompra = ValorMoeda(rs->value(QStringLiteral("UltimoPrecoCompra")));
        m_observacoes1 = ValorTexto(rs->value(QStringLiteral("observacoes_1")));
        m_observacoes2 = ValorTexto(rs->value(QStringLiteral("Observacoes_2")));
        // No purchase yet: no date, rather than the calendar's day zero.
        const QVariant data = rs->value(QStringLiteral("DataUltimaCompra"));
        if (!data.isValid())
            m_dataUltimaCompra = QDateTime();
        else if (data.typeId() == QMetaType::QDate)
            m_dataUltimaCompra = data.toDate().startOfDay();
        else
            m_dataUltimaCompra = data.toDateTime();
        return true;
    } catch (const AppError &e) {
        MostraErro(QStringLiteral("Na função Ler_Ficha do cl_NewArtigos"), e);
        return false;
    }
}

RecordsetPtr cl_NewArtigos::LerEquivalencias()
{
    try {
        return db().AbreRecordset(QStringLiteral("SELECT ArtigoEquivalente FROM kvr_equivalencias "
                                                 "WHERE ArtigoPai = ? ORDER BY ArtigoEquivalente"),
                                  {m_codigoNext});
    } catch (const AppError &e) {
        MostraErro(QStringLiteral("Na função LerEquivalencias do cl_NewArtigos"), e);
        return nullptr;
    }
}

void cl_NewArtigos::BloqueiaEquivalencias(AcessoDados &bd, const QString &artigo)
{
    bd.lockKey(QStringLiteral("kvr_equivalencias"), {artigo});
}

bool cl_NewArtigos::GravaEquivalencias(const QStringList &Lista)
{
    bool iniciada = false;
    try {
        AcessoDados &bd = db();
        bd.IniciaTransacao();
        iniciada = true;
        BloqueiaEquivalencias(bd, m_codigoNext);
        bd.Executa(QStringLiteral("DELETE FROM kvr_equivalencias WHERE ArtigoPai = ?"),
                   {m_codigoNext});
        // The engine decides what counts as the same code (letter case aside), so a code entered
        // twice in any case is stored once, as first written.
        const QString insere = SqlDialect::insertIfAbsent(QStringLiteral("kvr_equivalencias"),
                                                          {"ArtigoPai", "ArtigoEquivalente"});
        for (const QString &equivalente : Lista) {
            if (!trimBlanks(equivalente).isEmpty())
                bd.Executa(insere, {m_codigoNext, equivalente});
        }
        bd.ConfirmaTransacao();
        return true;
    } catch (const AppError &e) {
        // Undone before the box waits for the operator: the article keeps all its earlier
        // equivalents, and the shop's other desks are not held up meanwhile.
        if (iniciada && m_bd->emTransacao()) {
            try {
                m_bd->AnulaTransacao();
            } catch (const AppError &) {
                // A connection too broken to roll back has lost the transaction with it.
            }
        }
        MostraErro(QStringLiteral("Na função GravaEquivalencias do cl_NewArtigos"), e);
        return false;
    }
}

bool cl_NewArtigos::AnularEquivalencias()
{
    try {
        return db().Executa(QStringLiteral("DELETE FROM kvr_equivalencias WHERE ArtigoPai = ?"),
                            {m_codigoNext});
    } catch (const AppError &e) {
        MostraErro(QStringLiteral("Na função AnularEquivalencias do cl_NewArtigos"), e);
        return false;
    }
}

RecordsetPtr cl_NewArtigos::Lista()
{
    // The codes of the joined-codes view (active articles' codes and the quick-access codes),
    // written out as two arms so that each is read on its own key: the pick list's first page
    // and its "begins with" filters then cost the same at a million codes as at a hundred.
    // The quick-access arm leaves out what the articles' arm gives, as the view's union does;
    // such a code has no name of its own. The articles come last because the embedded engine takes
    // the column types of a union from its last arm, and the pick list filters text columns only.
    // Both arms give their columns the engine's plain text type (the two code columns are bounded
    // differently): a filter on the list then reaches each arm's index instead of reading every
    // code.
    const SqlDialect &d = db().dialect();
    const QString Instrucao =
        QStringLiteral("SELECT %1 AS \"Código\", %2 AS \"Descrição\" FROM kvr_AcessoRapido r "
                       "WHERE NOT EXISTS (SELECT 1 FROM ARTIGOS x WHERE x.CODIGO = r.CodigoArtigo "
                       "AND x.CODIGO > '' AND x.INACTIVO = 0) "
                       "UNION ALL "
                       "SELECT %3 AS \"Código\", %4 AS \"Descrição\" FROM ARTIGOS a "
                       "WHERE a.CODIGO > '' AND a.INACTIVO = 0")
            .arg(d.plainText(QStringLiteral("r.CodigoArtigo")), d.plainText(QStringLiteral("NULL")),
                 d.plainText(QStringLiteral("a.CODIGO")), d.plainText(QStringLiteral("a.NOME")));
    try {
        return db().abreRecordsetDiferido(Instrucao);
    } catch (const AppError &e) {
        Q_EMIT Erro(e.description() + QStringLiteral("\r\nNa função Lista de Artigos"),
                    NumeroEventoErro(e.number()));
        // No window handles the event: the box keeps a failure from passing for an empty list.
        MostraErro(QStringLiteral("Na função Lista de Artigos"), e);
        return nullptr;
    }
}
