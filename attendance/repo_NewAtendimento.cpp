// The attendance window's statements.

#include "attendance/repo_NewAtendimento.h"

#include "customers/PriceRecords.h"
#include "erp/ErpSchema.h"
#include "erp/ErpTransaction.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/ValueConversions.h"

namespace {

enum class Terceiro { Este, Outros, Nenhum };

// The article's last lines of live documents of one kind (customer sales or supplier
// purchases), newest first, each with its document's key and the line's unit price. The key runs
// the number and the year together, as the desk has always shown it ("FA/A/15" then "2024").
QString historicoSql(const QString &colunas, bool compras, const QString &filtro)
{
    return QStringLiteral(R"(SELECT %1, t.NOME AS "NOME"
FROM DOCGCCAB c
JOIN DOCGCLIN l ON l.NNUMDOC = c.NNUMDOC AND l.TPDOCUM = c.TPDOC AND l.SERIE = c.SERIE
    AND l.ANO = c.ANO
JOIN %2 t ON t.CODIGO = c.TERCEIRO
WHERE c.TPTERC = %3 AND c.AREAG = 4 AND c.NATCONTA = 1 AND c.TPFSTC = %3 AND l.QUANT > 0
    AND l.ARTIGO = ?%4 AND c.NVIAS <> -1 AND l.ARTIGO > '' AND c.SERIE <> '0'
ORDER BY c.DATA DESC, c.NNUMDOC DESC
LIMIT ?)")
        .arg(colunas, compras ? QStringLiteral("FORNEC") : QStringLiteral("CLIENTES"),
             compras ? QStringLiteral("1") : QStringLiteral("2"), filtro);
}

RecordsetPtr historico(AcessoDados &bd, const QString &sArtigo, const QString &sTerceiro,
                       Terceiro terceiro, bool compras)
{
    QString colunas = QStringLiteral(
        R"(c.TPDOC || '/' || c.SERIE || '/' || SUBSTR(CAST(c.NNUMDOC AS VARCHAR(20)), 1, 8) ||
    SUBSTR(CAST(c.ANO AS VARCHAR(20)), 1, 8) AS "Doc",
    c.DATA AS "DATA", ROUND(l.VALOR * 1.0 / l.QUANT, 2) AS "Pr")");
    const int limite = repo_NewAtendimento::LinhasHistorico;
    if (terceiro == Terceiro::Este && ErpSchema::linesCarryThirdParty(bd)) {
        // The customer's own lines of the article, read through the lines' (article, third
        // party) index instead of every line of the article: those the ERP wrote with the
        // customer, and those written without a third party, judged by their header. Each read
        // gives its newest, the two together the newest of both.
        const QString linhas = colunas + QStringLiteral(R"(, c.NNUMDOC AS "Numero")");
        return bd.AbreRecordset(
            QStringLiteral(R"(SELECT "Doc", "DATA", "Pr", "NOME" FROM (
SELECT * FROM (%1) proprias
UNION ALL
SELECT * FROM (%2) sem_terceiro) u
ORDER BY "DATA" DESC, "Numero" DESC
LIMIT ?)")
                .arg(historicoSql(linhas, compras,
                                  QStringLiteral(" AND l.TERCEIRO = ? AND c.TERCEIRO = ?")),
                     historicoSql(linhas, compras,
                                  QStringLiteral(" AND l.TERCEIRO IS NULL AND c.TERCEIRO = ?"))),
            {sArtigo, sTerceiro, sTerceiro, limite, sArtigo, sTerceiro, limite, limite});
    }
    if (terceiro != Terceiro::Este)
        colunas += compras ? QStringLiteral(R"(, c.TERCEIRO AS "Fornecedor")")
                           : QStringLiteral(R"(, c.TERCEIRO AS "Cliente")");
    QVariantList parametros{sArtigo};
    QString filtro;
    if (terceiro != Terceiro::Nenhum) {
        filtro = terceiro == Terceiro::Este ? QStringLiteral(" AND c.TERCEIRO = ?")
                                            : QStringLiteral(" AND c.TERCEIRO <> ?");
        parametros << sTerceiro;
    }
    parametros << limite;
    return bd.AbreRecordset(historicoSql(colunas, compras, filtro), parametros);
}

} // namespace

RecordsetPtr repo_NewAtendimento::Artigos_Ler(AcessoDados &bd, const QString &sCliente)
{
    // Id_Preco last: two consultations of one article at one moment keep the order they were
    // stored in.
    return bd.AbreRecordset(
        QStringLiteral(R"(SELECT p.Artigo AS "Artigo", p.Data AS "Data", a.NOME AS "NOME",
    p.Preco AS "Preco", COALESCE(p.Quantidade, 0) AS "Qtd", a.STDISP AS "Stock", p.Obs AS "Obs",
    p.Id_Preco AS "Id_Preco", 1 AS "Sel"
FROM kvr_Precos_Clientes p
LEFT JOIN ARTIGOS a ON a.CODIGO = p.Artigo
WHERE p.Cliente = ?
ORDER BY p.Data NULLS FIRST, p.Artigo, p.Id_Preco)"),
        {sCliente});
}

bool repo_NewAtendimento::consulta_Escrever(AcessoDados &bd, const RecordsetPtr &dt,
                                            const QString &sCliente, const QString &sUser,
                                            const QString &sNif, const QString &sTelefone,
                                            const QString &sMovel, const QString &sMatricula)
{
    try {
        // One consultation is one record of the customer's visit: stored whole or not at all.
        ErpTransaction transacao(bd);
        PriceRecords precos(bd);
        for (dt->MoveFirst(); !dt->Eof(); dt->MoveNext()) {
            if (Mod_Tools::ValorLong(dt->value(QStringLiteral("Id_Preco"))) != 0)
                continue;
            PriceConsultation linha;
            linha.Cliente = sCliente;
            linha.Artigo = Mod_Tools::ValorTexto(dt->value(QStringLiteral("Artigo")));
            linha.Preco = Mod_Tools::ValorMoeda(dt->value(QStringLiteral("Preco")));
            linha.Obs = Mod_Tools::ValorTexto(dt->value(QStringLiteral("Obs")));
            linha.Utilizador = sUser;
            linha.Nif = sNif;
            linha.Telefone = sTelefone;
            linha.Movel = sMovel;
            linha.Matricula = sMatricula;
            linha.Quantidade = Mod_Tools::ValorMoeda(dt->value(QStringLiteral("Qtd")));
            precos.insertConsultation(linha);
        }
        transacao.commit();
        return true;
    } catch (const AppError &erro) {
        MostraErro(QStringLiteral("Na função consulta_Escrever do repo_NewAtendimento"), erro);
        return false;
    }
}

RecordsetPtr repo_NewAtendimento::Equivalencias__Ler(AcessoDados &bd, const QString &sArtigo)
{
    return bd.AbreRecordset(QStringLiteral(R"(SELECT e.ArtigoEquivalente AS "ArtigoEquivalente"
FROM ARTIGOS a
LEFT JOIN kvr_equivalencias e ON e.ArtigoPai = a.CODIGO
WHERE a.CODIGO = ?
ORDER BY e.ArtigoEquivalente)"),
                            {sArtigo});
}

RecordsetPtr repo_NewAtendimento::UltimasVendasCliente(AcessoDados &bd, const QString &sArtigo,
                                                       const QString &sTerceiro)
{
    return historico(bd, sArtigo, sTerceiro, Terceiro::Este, false);
}

RecordsetPtr repo_NewAtendimento::VendasOutrosClientes(AcessoDados &bd, const QString &sArtigo,
                                                       const QString &sTerceiro)
{
    return historico(bd, sArtigo, sTerceiro, Terceiro::Outros, false);
}

RecordsetPtr repo_NewAtendimento::Compras(AcessoDados &bd, const QString &sArtigo)
{
    return historico(bd, sArtigo, QString(), Terceiro::Nenhum, true);
}

RecordsetPtr repo_NewAtendimento::UltimoPrecoFornecedor(AcessoDados &bd, const QString &sArtigo)
{
    return bd.AbreRecordset(
        QStringLiteral(R"(SELECT p.Artigo AS "Artigo", p.Data AS "Data", p.Fornecedor AS "Código",
    f.NOME AS "Nome", p.RefForn AS "Referencia", p.Preco AS "Preco", p.Obs AS "Obs",
    p.Id_Preco AS "Id_Preco"
FROM kvr_Precos_Forn p
LEFT JOIN FORNEC f ON f.CODIGO = p.Fornecedor
WHERE p.Artigo = ?
ORDER BY p.Data DESC NULLS LAST, p.Id_Preco DESC
LIMIT ?)"),
        {sArtigo, LinhasCotacoes});
}
