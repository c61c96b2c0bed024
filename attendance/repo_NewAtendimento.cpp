// The attendance window's statements.

#include "attendance/repo_NewAtendimento.h"

#include "core/ArticleHistory.h"
#include "customers/PriceRecords.h"
#include "erp/ErpTransaction.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/ValueConversions.h"

namespace {

// The article's last lines of live documents of one kind (customer sales or supplier
// purchases), newest first, each with its document's key and the line's unit price. The key runs
// the number and the year together, as the desk has always shown it ("FA/A/15" then "2024").
RecordsetPtr historico(AcessoDados &bd, const QString &sArtigo, const QString &sTerceiro,
                       ArticleHistory::Party party, ArticleHistory::Lines lines)
{
    ArticleHistory::Query query;
    query.lines = lines;
    query.article = sArtigo;
    query.party = party;
    query.thirdParty = sTerceiro;
    query.rows = repo_NewAtendimento::LinhasHistorico;
    // The parts are joined as text, so type FA, series A, number 15 and year 2024 read
    // "FA/A/152024". With no separator before the year the key serves for showing and not for
    // taking apart again. In the price column below, the factor 1.0 forces a division with
    // decimals: a line of 10 for 4 units gives 2.5, where two whole numbers would give 2.
    query.columns = {{QStringLiteral("c.TPDOC || '/' || c.SERIE || '/' || "
                                     "SUBSTR(CAST(c.NNUMDOC AS VARCHAR(20)), 1, 8) || "
                                     "SUBSTR(CAST(c.ANO AS VARCHAR(20)), 1, 8)"),
                      QStringLiteral("Doc")},
                     {QStringLiteral("c.DATA"), QStringLiteral("DATA")},
                     {QStringLiteral("ROUND(l.VALOR * 1.0 / l.QUANT, 2)"), QStringLiteral("Pr")}};
    // With a given party each row belongs to the same customer, so its code would only repeat. The
    // other two kinds mix parties and need the column, captioned by the direction of the lines;
    // the grids bind to these captions as their keys.
    if (party != ArticleHistory::Party::Given)
        query.columns << ArticleHistory::Column{QStringLiteral("c.TERCEIRO"),
                                                lines == ArticleHistory::Lines::Purchases
                                                    ? QStringLiteral("Fornecedor")
                                                    : QStringLiteral("Cliente")};
    query.nameColumn = QStringLiteral("NOME");
    // The text and its values are composed together, so the values stand in the order of the
    // placeholders. They are passed on as a pair and must stay one.
    const ArticleHistory::Statement s = ArticleHistory::newest(bd, query);
    return bd.AbreRecordset(s.sql, s.values);
}

} // namespace

// The left join keeps a consultation whose article is missing from ARTIGOS. NULLS FIRST is spelled
// out because SQLite and PostgreSQL place nulls differently by default. Id_Preco must stay among
// the columns: consulta_Escrever tells the stored rows from the new ones by it.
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

// Walks dt from its first row and inserts the rows without an Id_Preco, inside one transaction.
// The cursor of dt is moved and ends past the last row, so a caller that cares about its position
// has to restore it.
bool repo_NewAtendimento::consulta_Escrever(AcessoDados &bd, const RecordsetPtr &dt,
                                            const QString &sCliente, const QString &sUser,
                                            const QString &sNif, const QString &sTelefone,
                                            const QString &sMovel, const QString &sMatricula)
{
    // Only AppError is turned into a message and false; an exception of another type passes
    // through to the caller.
    try {
        // One consultation is one record of the customer's visit: stored whole or not at all.
        ErpTransaction transacao(bd);
        PriceRecords precos(bd);
        for (dt->MoveFirst(); !dt->Eof(); dt->MoveNext()) {
            // A non-zero Id_Preco marks a row that is already in the table. For rows with 12, 0,
            // 15 and 0 only the second and the fourth are inserted; without the test, saving a
            // reloaded list would duplicate the old lines.
            if (Mod_Tools::ValorLong(dt->value(QStringLiteral("Id_Preco"))) != 0)
                continue;
            // A fresh object for each row, so that nothing of the previous line carries over. The
            // article, price, remark and quantity come from the row, while the customer's details
            // and the user are the same for the whole call.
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
        // Reached only when each insert went through. An error leaves the block before this line,
        // and the transaction object is already destroyed when the handler shows its message.
        transacao.commit();
        return true;
    } catch (const AppError &erro) {
        MostraErro(QStringLiteral("Na função consulta_Escrever do repo_NewAtendimento"), erro);
        return false;
    }
}

// The read starts from ARTIGOS, not from the equivalences, and that is what separates the two
// empty cases: a known article without equivalents keeps its own row with a null, while an unknown
// code matches nothing.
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
    return historico(bd, sArtigo, sTerceiro, ArticleHistory::Party::Given,
                     ArticleHistory::Lines::Sales);
}

RecordsetPtr repo_NewAtendimento::VendasOutrosClientes(AcessoDados &bd, const QString &sArtigo,
                                                       const QString &sTerceiro)
{
    return historico(bd, sArtigo, sTerceiro, ArticleHistory::Party::Others,
                     ArticleHistory::Lines::Sales);
}

RecordsetPtr repo_NewAtendimento::Compras(AcessoDados &bd, const QString &sArtigo)
{
    // No party is named for purchases: Party::Any goes with an empty third party, and historico
    // then adds the supplier's code as a column.
    return historico(bd, sArtigo, QString(), ArticleHistory::Party::Any,
                     ArticleHistory::Lines::Purchases);
}

RecordsetPtr repo_NewAtendimento::UltimoPrecoFornecedor(AcessoDados &bd, const QString &sArtigo)
{
    // NULLS LAST keeps undated quotes from taking the places of dated ones under the limit, since
    // PostgreSQL puts nulls first in a descending order. Of two quotes with one date the higher
    // Id_Preco comes first. The values follow the placeholders: the article, then the number of
    // rows.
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
