#include "equivalence_library/Artigos.h"

#include "equivalence_library/CaixaErro.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/ui/JanelaLista.h"
#include "platform/values/Blanks.h"

namespace {

const QString LinhaApagar = QStringLiteral("Na função Apagar do Módulo de classe Artigos");
const QString LinhaEscrever = QStringLiteral("Na função Equivalencia_Escrever do Módulo de classe Artigos");
const QString LinhaLer = QStringLiteral("Na função Ler do Módulo de classe Artigos Equivalentes");
const QString LinhaObservacoes = QStringLiteral("Na função Observacoes do Módulo de classe Artigos");
const QString LinhaPesquisar = QStringLiteral("Na função Pesquisar do Módulo de classe Artigos");

} // namespace

AcessoDados &Artigos::bd()
{
    if (!m_bd)
        throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
    return *m_bd;
}

bool Artigos::Apagar()
{
    try {
        return bd().Executa(QStringLiteral("DELETE FROM kvr_equivalencias WHERE ArtigoPai = ?"), {m_codigo});
    } catch (const AppError &e) {
        MostraErroOstrevan(e, LinhaApagar);
        return false;
    }
}

bool Artigos::Equivalencia_Escrever(QString &Equivalente)
{
    // The pair, then its code as a quick-access code; no transaction of its own, so that the
    // caller's covers both. Each is added only when absent, in one statement: a pair or code that
    // another desk stored meanwhile is there already, as when it was found.
    QString instrucao = SqlDialect::insertIfAbsent(QStringLiteral("kvr_equivalencias"),
                                                   {"ArtigoPai", "ArtigoEquivalente"});
    try {
        AcessoDados &db = bd();
        db.Executa(instrucao, {m_codigo, Equivalente});
        if (db.linhasAfectadas() == 0)
            return true;
        instrucao =
            SqlDialect::insertIfAbsent(QStringLiteral("kvr_AcessoRapido"), {"CodigoArtigo"});
        db.Executa(instrucao, {Equivalente});
        return true;
    } catch (const AppError &e) {
        MostraErroOstrevan(e, LinhaEscrever + QStringLiteral("\r\n") + instrucao);
        return false;
    }
}

bool Artigos::Ler(RecordsetPtr &out_Equivalencias)
{
    m_descricao.clear();
    try {
        // The outer join gives an existing article one row even without equivalents.
        out_Equivalencias = bd().AbreRecordset(
            QStringLiteral("SELECT e.ArtigoEquivalente AS \"ArtigoEquivalente\" FROM ARTIGOS a "
                           "LEFT JOIN kvr_equivalencias e ON a.CODIGO = e.ArtigoPai WHERE a.CODIGO = ?"),
            {m_codigo});
        return out_Equivalencias->RecordCount() > 0;
    } catch (const AppError &e) {
        MostraErroOstrevan(e, LinhaLer);
        return false;
    }
}

QString Artigos::Observacoes(QString &Chave)
{
    try {
        RecordsetPtr rs = bd().AbreRecordset(
            QStringLiteral("SELECT OBSERV, BLNOTAS FROM ARTIGOS WHERE CODIGO = ?"), {Chave});
        if (rs->Eof())
            return QString();
        return trimBlanks(rs->value(0).toString()) + QStringLiteral("\r\n") +
               trimBlanks(rs->value(1).toString());
    } catch (const AppError &e) {
        MostraErroOstrevan(e, LinhaObservacoes);
        return QString();
    }
}

RecordsetPtr Artigos::Pesquisar(QString &Codigo)
{
    // The articles a code designates: the article with that code, and the parents of the code as
    // an equivalent. Two index look-ups joined by UNION, which also leaves one row per article.
    static const QString Colunas = QStringLiteral(
        "a.CODIGO AS \"Artigo\", a.NOME AS \"NOME\", a.ULTPRCOM AS \"UPC\", "
        "CASE WHEN a.STDISP = 0 THEN 0 ELSE a.VLREXIST * 1.0 / a.STDISP END AS \"PCM\", "
        "a.STDISP AS \"Stock\", a.STDISP + a.TOTENCFO - a.TOTENCCL AS \"Prazo\", a.PVPSIVA AS \"PVP\"");
    try {
        return bd().AbreRecordset(
            QStringLiteral("SELECT %1 FROM ARTIGOS a WHERE a.CODIGO = ? AND a.CODIGO > '' "
                           "UNION SELECT %1 FROM kvr_equivalencias e JOIN ARTIGOS a ON a.CODIGO = e.ArtigoPai "
                           "WHERE e.ArtigoEquivalente = ? AND a.CODIGO > ''")
                .arg(Colunas),
            {Codigo, Codigo});
    } catch (const AppError &e) {
        MostraErroOstrevan(e, LinhaPesquisar);
        return nullptr;
    }
}

QString Artigos::MostraLista()
{
    // Traps nothing: errors go to the caller.
    JanelaLista lista;
    lista.Ligacao = bd().DevolveLigacao();
    lista.Titulo = QStringLiteral("Lista de Artigos");
    lista.Sql = QStringLiteral(
        "SELECT CODIGO AS \"Código\", NOME AS \"Descrição\" FROM ARTIGOS WHERE CODIGO <> ''");
    return lista.MostraSql();
}
