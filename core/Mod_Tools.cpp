#include "core/Mod_Tools.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/CascadingDiscount.h"
#include "platform/values/Clock.h"

namespace Mod_Tools {

void LerParametros(AcessoDados &bd, qint16 Linha, RecordsetPtr &rs)
{
    rs = bd.AbreRecordsetEditavel(QStringLiteral("SELECT * FROM kvr_Parametros WHERE Numero = ?"),
                                  {int(Linha)});
}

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
    Pendente = Currency();
    Vencido = Currency();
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
    static const QString Linhas = QStringLiteral(
        " FROM DOCGCLIN l JOIN DOCGCCAB c ON c.NNUMDOC = l.NNUMDOC AND c.TPDOC = l.TPDOCUM "
        "AND c.SERIE = l.SERIE AND c.ANO = l.ANO ");
    static const QString Preco = QStringLiteral("ROUND(l.VALOR * 1.0 / l.QUANT, 2) AS \"Pr\"");
    static const QString FiltroVendas =
        QStringLiteral("c.TPTERC = 2 AND c.AREAG = 4 AND c.NATCONTA = 1 AND c.TPFSTC = 2 AND "
                       "l.QUANT > 0 AND c.NVIAS <> -1 "
                       "AND l.ARTIGO <> '' AND c.SERIE <> '0'");
    static const QString FiltroCompras =
        QStringLiteral("c.TPTERC = 1 AND c.AREAG = 4 AND c.NATCONTA = 1 AND c.TPFSTC = 1 AND "
                       "l.QUANT > 0 AND c.NVIAS <> -1 "
                       "AND l.ARTIGO <> '' AND c.SERIE <> '0'");
    static const QString FiltroFolhasObra =
        QStringLiteral("c.TPTERC = 2 AND c.AREAG = 0 AND c.NATCONTA = 0 AND c.TPFSTC = 0 AND "
                       "l.QUANT > 0 AND c.SERIE <> '0' "
                       "AND c.NVIAS > -1 AND l.ARTIGO <> ''");
    // The article's newest lines are taken first, through the lines' (article, stock date)
    // index read newest first, and only those few are joined to the names: a line's stock date is
    // its header's date as the ERP writes every document, so the read stops after the rows asked
    // for however long the article's history. Lines written without a stock date are ordered by
    // their header's date apart and merged in. A line whose third party is gone still does not
    // count, as under the name join, and is left out before the limit so the same rows come out;
    // that check is a count per line because a semi-join would let the planner start from the
    // names and the third party's headers again.
    static const QString Recentes = QStringLiteral(
        "SELECT %1, t.NOME AS \"Nome\" FROM ("
        "SELECT * FROM (SELECT c.TERCEIRO AS \"Terceiro\", c.DATA AS \"DATA\", %2%3"
        "WHERE %4 AND l.ARTIGO = ?%5 AND l.DataMvStock IS NOT NULL "
        "AND (SELECT COUNT(*) FROM %6 e WHERE e.CODIGO = c.TERCEIRO) > 0 "
        "ORDER BY l.DataMvStock DESC LIMIT %7) d "
        "UNION ALL "
        "SELECT * FROM (SELECT c.TERCEIRO AS \"Terceiro\", c.DATA AS \"DATA\", %2%3"
        "WHERE %4 AND l.ARTIGO = ?%5 AND l.DataMvStock IS NULL "
        "AND (SELECT COUNT(*) FROM %6 e WHERE e.CODIGO = c.TERCEIRO) > 0 "
        "ORDER BY c.DATA DESC LIMIT %7) n"
        ") m JOIN %6 t ON t.CODIGO = m.\"Terceiro\" ORDER BY m.\"DATA\" DESC LIMIT %7");
    static const QString Clientes = QStringLiteral("CLIENTES");
    // Each part of the statement takes the same values.
    const auto partes = [](const QVariantList &parte, const QVariantList &limite) {
        return parte + limite + parte + limite + limite;
    };
    switch (Tipo) {
    case VendasCliente: {
        const int limite = int(qMax<qint16>(TopVendas, 0));
        // A customer of few documents is read from its own headers (an article sold every day
        // would otherwise be read line by line back to the customer's last purchase of it); a
        // customer who buys every day, from the article's newest lines. The cross join keeps the
        // embedded engine's planner from reordering the headers-first read.
        constexpr int PoucosDocumentos = 500;
        const int documentos =
            bd.AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM DOCGCCAB WHERE "
                                            "TERCEIRO = ? AND TPTERC = 2 AND AREAG = 4 LIMIT ?) x"),
                             {Terceiro, PoucosDocumentos})
                ->value(0)
                .toInt();
        if (documentos < PoucosDocumentos) {
            rs = bd.AbreRecordset(
                QStringLiteral("SELECT c.DATA AS \"DATA\", %1, t.NOME AS \"Nome\" FROM DOCGCCAB c "
                               "CROSS JOIN DOCGCLIN l JOIN CLIENTES t ON t.CODIGO = c.TERCEIRO "
                               "WHERE l.NNUMDOC = c.NNUMDOC AND l.TPDOCUM = c.TPDOC AND "
                               "l.SERIE = c.SERIE AND l.ANO = c.ANO AND %2 AND c.TERCEIRO = ? "
                               "AND l.ARTIGO = ? ORDER BY c.DATA DESC LIMIT ?")
                    .arg(Preco, FiltroVendas),
                {Terceiro, Artigo, limite});
        } else {
            rs = bd.AbreRecordset(
                Recentes.arg(QStringLiteral("m.\"DATA\" AS \"DATA\", m.\"Pr\" AS \"Pr\""), Preco,
                             Linhas, FiltroVendas, QStringLiteral(" AND c.TERCEIRO = ?"), Clientes,
                             QStringLiteral("?")),
                partes({Artigo, Terceiro}, {limite}));
        }
        break;
    }
    case VendasOutros: {
        QVariantList parte{Artigo};
        QString outros;
        if (iModo == 1) {
            outros = QStringLiteral(" AND c.TERCEIRO <> ?");
            parte << Terceiro;
        }
        rs = bd.AbreRecordset(
            Recentes.arg(QStringLiteral("m.\"Terceiro\" AS \"Cliente\", m.\"DATA\" AS \"DATA\", "
                                        "m.\"Pr\" AS \"Pr\""),
                         Preco, Linhas, FiltroVendas, outros, Clientes, QStringLiteral("?")),
            partes(parte, {int(qMax<qint16>(TopVendas, 0))}));
        break;
    }
    case Compras:
        rs = bd.AbreRecordset(
            Recentes.arg(QStringLiteral("m.\"Terceiro\" AS \"Fornecedor\", m.\"DATA\" AS \"DATA\", "
                                        "m.\"Pr\" AS \"Pr\""),
                         Preco, Linhas, FiltroCompras, QString(), QStringLiteral("FORNEC"),
                         QStringLiteral("?")),
            partes({Artigo}, {int(qMax<qint16>(TopCompras, 0))}));
        break;
    case FichaArtigo:
        rs = bd.AbreRecordset(
            QStringLiteral("SELECT * FROM ARTIGOS WHERE CODIGO = ? AND CODIGO <> ''"), {Artigo});
        break;
    case FolhasObra:
        rs = bd.AbreRecordset(
            Recentes.arg(QStringLiteral("m.\"Terceiro\" AS \"Cliente\", m.\"DATA\" AS \"DATA\", "
                                        "m.\"Doc\" AS \"Doc\""),
                         QStringLiteral("c.TPDOC || '/' || c.SERIE || '/' || "
                                        "SUBSTR(CAST(c.NNUMDOC AS VARCHAR(20)), 1, 8) AS \"Doc\""),
                         Linhas, FiltroFolhasObra, QString(), Clientes, QStringLiteral("4")),
            partes({Artigo}, {}));
        break;
    default:
        break;
    }
}

Currency CalculaDescontoComposto(QString Desconto)
{
    return cascadingDiscount(Desconto).value_or(Currency());
}

} // namespace Mod_Tools
