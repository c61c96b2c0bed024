// One supplier order per supplier of the ticked needs, and the proposals left in the purchase
// help.

#include "purchase_needs/SupplierOrdering.h"

#include "erp/ErpTransaction.h"
#include "erp/SessaoApi.h"
#include "platform/data/AcessoDados.h"
#include "platform/values/Clock.h"
#include "platform/values/Format.h"
#include "platform/values/ValueConversions.h"
#include "purchase_needs/PurchaseHelp.h"

namespace {

// A quantity cell that holds something other than zero.
bool temQuantidade(const QVariant &qtd)
{
    if (!qtd.isValid() || qtd.isNull())
        return false;
    // An empty text counts as no quantity, like a null cell, and is answered here before any
    // conversion to money.
    if (qtd.typeId() == QMetaType::QString && qtd.toString().isEmpty())
        return false;
    // Only zero is ruled out: 0 gives false, while 3 and -2 both give true.
    return Mod_Tools::ValorMoeda(qtd) != Currency();
}

} // namespace

SupplierOrderSettings SupplierOrderSettings::from(const RecordsetPtr &parametros)
{
    const auto texto = [&](const char *coluna) {
        return Mod_Tools::ValorTexto(parametros->value(QLatin1String(coluna)));
    };
    // The values fill the struct by position, so they must follow its field order: tpDoc, serie,
    // sector, armazem. All four are texts, and a swapped pair would still compile.
    return {texto("TpDocENF"), texto("SerieENF"), texto("Sector"), texto("Armazem")};
}

// The session is held by reference and must outlive this object; the settings are its own.
SupplierOrdering::SupplierOrdering(SessaoApi &sessao, SupplierOrderSettings settings)
    : m_sessao(sessao), m_settings(std::move(settings))
{
}

bool SupplierOrdering::qualifies(const NeedLine &line)
{
    return line.ticked && temQuantidade(line.qtd) && !line.fornec.isEmpty();
}

QStringList SupplierOrdering::suppliers(const QVector<NeedLine> &lines)
{
    QStringList fornecedores;
    for (const NeedLine &line : lines) {
        // Lines of suppliers A, B, A give the list A, B.
        if (qualifies(line) && !fornecedores.contains(line.fornec, Qt::CaseSensitive))
            fornecedores << line.fornec;
    }
    return fornecedores;
}

SupplierOrdering::Outcome SupplierOrdering::order(const QString &fornecedor,
                                                  const QVector<NeedLine> &lines,
                                                  ChaveDocumento &chave)
{
    // Element 0 of every array carries no line: the ERP counts lines from 1.
    QStringList artigos{QString()};
    // The five arrays grow together, one element each per need, so that one index means the same
    // order line in all of them. Two needs give arrays of three elements.
    QStringList descricoes{QString()};
    QVector<double> quantidades{0};
    QVector<double> precos{0};
    QStringList unidades{QString()};
    Outcome outcome;
    for (const NeedLine &line : lines) {
        // This is the test suppliers() uses, with the same exact comparison of codes, so a
        // supplier from that list has at least one line here.
        if (!qualifies(line) || line.fornec != fornecedor)
            continue;
        artigos << line.artigo;
        descricoes << QString();
        quantidades << Mod_Tools::ValorMoeda(line.qtd).toDouble();
        // A need without a price is ordered at 0, for the buyer to settle with the supplier.
        precos << Mod_Tools::ValorMoeda(line.prUnit).toDouble();
        unidades << QString();
        outcome.ids << line.id;
    }

    m_sessao.OpcaoCriacao = true;
    m_sessao.CriaDocumento(1, 4, m_settings.tpDoc, m_settings.sector, m_settings.serie, fornecedor,
                           QString(), QString(),
                           Format::date(Clock::today(), QStringLiteral("dd-mm-yyyy")), QString(),
                           m_settings.armazem, 0, QString(), artigos, descricoes, quantidades,
                           precos, unidades, chave);
    // Starting from 0, the order counts as created only if the session reports -1. The result is
    // asked for straight after CriaDocumento, before another call on the session can replace it.
    qint32 ok = 0;
    m_sessao.UltimoResultado(ok, outcome.message);
    outcome.created = ok == -1;
    return outcome;
}

void SupplierOrdering::recordProposals(AcessoDados &bd, const QVector<NeedLine> &lines)
{
    PurchaseHelp ajuda;
    ajuda.bd = &bd;
    ErpTransaction transacao(bd);
    for (const NeedLine &line : lines) {
        // Neither the tick nor the supplier is tested, so a line without a supplier is recorded
        // with an empty code.
        if (line.artigo.isEmpty() || !temQuantidade(line.qtd))
            continue;
        ajuda.recordProposal(line.artigo, line.fornec, line.refArt,
                             Mod_Tools::ValorMoeda(line.prUnit));
    }
    // Reached only when every proposal was recorded: an exception in the loop leaves the function
    // before the commit.
    transacao.commit();
}
