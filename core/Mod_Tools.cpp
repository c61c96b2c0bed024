/*
 * Finds out from the database whether a customer may buy on credit, what it owes and how an
 * article has moved, and also opens settings rows and reduces cascading discounts. The routines
 * keep no results between calls: those that query take the database object from the caller and
 * answer through reference parameters. Article movements are described as an
 * ArticleHistory::Query, which becomes SQL text and values there and is run here. No AppError is
 * caught on the way.
 */
#include "core/Mod_Tools.h"

#include "core/ArticleHistory.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/CascadingDiscount.h"
#include "platform/values/Clock.h"

namespace Mod_Tools {

void LerParametros(AcessoDados &bd, qint16 Linha, RecordsetPtr &rs)
{
    rs = bd.AbreRecordsetEditavel(QStringLiteral("SELECT * FROM kvr_Parametros WHERE Numero = ?"),
                                  {int(Linha)});
}

// The credit type decides first: 3 refuses and 2 grants, whatever the debits. Any other type, or a
// null one, goes on to the day control: ctrldt 0 uses the limit in paramapl, 2 the customer's own
// DiasTOL, and any other value or null grants. A plain grant leaves the caller's old Mensagem in
// place.
void ControlaCredito(AcessoDados &bd, const QString &Cliente, const RecordsetPtr &rsCliente,
                     bool &Permissao, QString &Mensagem)
{
    RecordsetPtr parametros =
        bd.AbreRecordset(QStringLiteral("SELECT * FROM paramapl WHERE NumReg = 1"));
    // A missing row or a null limit counts as 0 days.
    const qint32 limite =
        parametros->Eof() ? 0 : ValorLong(parametros->value(QStringLiteral("DIASATR")));

    const QVariant tpcred = rsCliente->value(QStringLiteral("tpcred"));
    if (tpcred.isValid() && ValorLong(tpcred) == 3) {
        Permissao = false;
        Mensagem = QStringLiteral("Cliente com Crédito cortado!");
        return;
    }
    if (tpcred.isValid() && ValorLong(tpcred) == 2) {
        Permissao = true;
        Mensagem = QStringLiteral("Cliente com Crédito Ilimitado!");
        return;
    }

    // The oldest open debit; one without a payment date has no age and is left out.
    RecordsetPtr debito = bd.AbreRecordset(
        QStringLiteral(
            "SELECT TPTERC, TERCEIRO, VLDOC, VLPENDE, DATADOC, DATAVENC, DATAPGT, DEBCRED "
            "FROM PENDENTE WHERE TERCEIRO = ? AND TPTERC = 2 AND DEBCRED = 1 AND DATAPGT IS NOT "
            "NULL "
            "ORDER BY DATAPGT LIMIT 1"),
        {Cliente});
    // Without an open debit the age stays 0. A DATAPGT of 1 March seen on 31 March gives 30, which
    // a limit of 30 still allows, since both tests below ask for more; a future date gives a
    // negative age.
    qint64 dias = 0;
    if (!debito->Eof())
        dias = debito->value(QStringLiteral("DATAPGT")).toDate().daysTo(Clock::today());

    const QVariant ctrldt = rsCliente->value(QStringLiteral("ctrldt"));
    Permissao = true;
    if (!ctrldt.isValid())
        return;
    switch (ValorLong(ctrldt)) {
    case 0:
        if (dias > limite) {
            Permissao = false;
            Mensagem = QStringLiteral("Pendentes com mais de %1 dias de atraso!").arg(limite);
        }
        break;
    case 2: {
        // A null DiasTOL sets no limit at all, while a null DIASATR counts as 0 days.
        const QVariant tolerancia = rsCliente->value(QStringLiteral("DiasTOL"));
        if (tolerancia.isValid() && dias > ValorLong(tolerancia)) {
            Permissao = false;
            Mensagem = QStringLiteral("Pendentes com mais de %1 dias de atraso!")
                           .arg(ValorTexto(tolerancia));
        }
        break;
    }
    default:
        break;
    }
}

void CalculaPendentes(AcessoDados &bd, const QString &Cliente, Currency &Pendente,
                      Currency &Vencido)
{
    // Cleared before the queries, so a failure does not leave another customer's figures in the
    // caller's variables.
    Pendente = Currency();
    Vencido = Currency();
    // COALESCE over a sum gives exactly one row, 0 when nothing is open, so value(0) is read
    // without an Eof test. Rows with a null serie fail the <> test and are left out.
    static const QString Soma =
        QStringLiteral("SELECT COALESCE(SUM(VLPENDE), 0) AS \"VlPendente\" FROM PENDENTE "
                       "WHERE TPTERC = 2 AND TERCEIRO = ? AND serie <> '0'");
    Pendente = ValorMoeda(bd.AbreRecordset(Soma, {Cliente})->value(0));
    // Due today is not yet overdue.
    Vencido = ValorMoeda(
        bd.AbreRecordset(Soma + QStringLiteral(" AND DATAVENC < ?"), {Cliente, Clock::today()})
            ->value(0));
}

void PesquisaMovimentos(AcessoDados &bd, const QString &Artigo, const QString &Terceiro,
                        RecordsetPtr &rs, qint16 TopVendas, qint16 TopCompras, qint16 Tipo,
                        qint16 iModo)
{
    using ArticleHistory::Column;
    using ArticleHistory::Lines;
    using ArticleHistory::Party;
    // The aliases here and below are the keys by which the Colunas presets of Mod_Tools_Grelhas
    // find their columns, so a name changes in both places or in neither.
    const Column data{QStringLiteral("c.DATA"), QStringLiteral("DATA")};
    // The factor 1.0 keeps the division out of whole numbers: 25 for 4 units is 6.25, not 6.
    const Column preco{QStringLiteral("ROUND(l.VALOR * 1.0 / l.QUANT, 2)"), QStringLiteral("Pr")};
    const Column cliente{QStringLiteral("c.TERCEIRO"), QStringLiteral("Cliente")};
    ArticleHistory::Query query;
    query.article = Artigo;
    query.nameColumn = QStringLiteral("Nome");
    query.thirdParty = Terceiro;
    switch (Tipo) {
    case VendasCliente:
        query.party = Party::Given;
        query.rows = TopVendas;
        query.columns = {data, preco};
        break;
    case VendasOutros:
        query.party = iModo == 1 ? Party::Others : Party::Any;
        query.rows = TopVendas;
        query.columns = {cliente, data, preco};
        break;
    case Compras:
        query.lines = Lines::Purchases;
        query.rows = TopCompras;
        query.columns = {{QStringLiteral("c.TERCEIRO"), QStringLiteral("Fornecedor")}, data, preco};
        break;
    case FichaArtigo:
        rs = bd.AbreRecordset(
            QStringLiteral("SELECT * FROM ARTIGOS WHERE CODIGO = ? AND CODIGO <> ''"), {Artigo});
        return;
    case FolhasObra:
        query.lines = Lines::WorkSheets;
        query.rows = 4;
        // ColunasUltimas recognises this result by Cliente in first place and Doc in third, so the
        // order matters.
        query.columns = {cliente,
                         data,
                         {QStringLiteral("c.TPDOC || '/' || c.SERIE || '/' || "
                                         "SUBSTR(CAST(c.NNUMDOC AS VARCHAR(20)), 1, 8)"),
                          QStringLiteral("Doc")}};
        break;
    default:
        return;
    }
    const ArticleHistory::Statement s = ArticleHistory::newest(bd, query);
    rs = bd.AbreRecordset(s.sql, s.values);
}

// Text that is no valid discount comes back without a value and becomes 0, which the caller cannot
// tell from a real discount of 0.
Currency CalculaDescontoComposto(QString Desconto)
{
    return cascadingDiscount(Desconto).value_or(Currency());
}

} // namespace Mod_Tools
