// An article's price information: one statement for the article's figures (its history read
// through the article's lines by date and by price), one for the supplier quote.

#include "articles/Info_Artigos.h"

#include "core/mod_main.h"
#include "erp/ErpSchema.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/Clock.h"
#include "platform/values/Format.h"
#include "platform/values/ValueConversions.h"

#include <QRegularExpression>

namespace {

// The first moment of the calendar month that lies the given number of months before the current
// one: a date on or after it is at most that many month boundaries before today (documents dated
// later, in the future included, count too).
QDate inicioMesAnterior(int meses)
{
    const QDate hoje = Clock::today();
    // Beyond any date the shop can hold either way; keeps the bound a valid date.
    meses = qBound(-12000, meses, 12000);
    return QDate(hoje.year(), hoje.month(), 1).addMonths(-meses);
}

// The months window of the lowest sale price: a whole number, blanks around it allowed.
int mesesPesquisa()
{
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    const QString texto = trimBlanks(MesesPesquisaPrecos);
    if (!inteiro.match(texto).hasMatch())
        throw AppError(AppError::TypeMismatch, QStringLiteral("Type mismatch"));
    return texto.toInt();
}

// The minimum margin of the settings record, in percent.
double margemMinima()
{
    if (!rsParametros)
        throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
    const QVariant margem = rsParametros->value(QStringLiteral("MrgMinima"));
    if (!margem.isValid())
        throw AppError(94, QStringLiteral("Invalid use of Null"));
    if (margem.metaType() == QMetaType::fromType<Currency>())
        return margem.value<Currency>().toDouble();
    bool ok = false;
    const double valor = margem.toDouble(&ok);
    if (!ok)
        throw AppError(AppError::TypeMismatch, QStringLiteral("Type mismatch"));
    return valor;
}

} // namespace

Info_Artigos::Instrucao Info_Artigos::Get_SqlInfo(const QString &Artigo, const QString &Cliente,
                                                  bool LinhasComTerceiro)
{
    // The last sale is the newest line read newest first through the lines' (article, stock
    // date) index, a line's stock date being its header's date as the ERP writes every document.
    // The customer's last price reads the customer's own lines of the article through the lines'
    // (article, third party, stock date) index, the ERP writing each line with its header's third
    // party; lines without it (written by other means, or every line of a shop made before the
    // lines carried it) are judged by their header's third party. The lowest price walks the
    // lines' (article, price) index from the lowest price up and stops at the first sale of its
    // window, instead of reading every line of the window: the busiest article has tens of
    // thousands. Both windows are read from the earliest of them on by stock date; lines without
    // a stock date are judged by their header's date alone. Sales proper are area 4, operation 2,
    // sign 1; the customer's last price also takes area 0 of any operation. Headers without a
    // date come last among the newest, as they would under the ERP's engine.
    static const QString Sql = QStringLiteral(R"(
SELECT a.PVPSIVA AS "PVP1", a.PVALSIVA AS "PVP2", a.PVP3_SEM_IVA AS "PVP3", a.ULTPRCOM AS "UPC",
  (SELECT u.PRUNIT FROM (
     SELECT * FROM (
       SELECT l.PRUNIT, c.DATA FROM DOCGCLIN l
       JOIN DOCGCCAB c ON c.NNUMDOC = l.NNUMDOC AND c.TPDOC = l.TPDOCUM AND c.SERIE = l.SERIE
                      AND c.ANO = l.ANO
       WHERE l.ARTIGO = ? AND l.DataMvStock IS NOT NULL AND c.NVIAS > -1 AND c.TPTERC = 2
         AND c.AREAG = 4 AND c.TPOPER = 2 AND c.SINALCT = 1
       ORDER BY l.DataMvStock DESC LIMIT 1) d
     UNION ALL
     SELECT * FROM (
       SELECT l.PRUNIT, c.DATA FROM DOCGCLIN l
       JOIN DOCGCCAB c ON c.NNUMDOC = l.NNUMDOC AND c.TPDOC = l.TPDOCUM AND c.SERIE = l.SERIE
                      AND c.ANO = l.ANO
       WHERE l.ARTIGO = ? AND l.DataMvStock IS NULL AND c.NVIAS > -1 AND c.TPTERC = 2
         AND c.AREAG = 4 AND c.TPOPER = 2 AND c.SINALCT = 1
       ORDER BY c.DATA DESC NULLS LAST LIMIT 1) n) u
   ORDER BY u.DATA DESC NULLS LAST LIMIT 1) AS "UPV",
  (SELECT v.PRUNIT FROM (%1) v ORDER BY v.DATA DESC LIMIT 1) AS "UPVC",
  a.STDISP AS "StockDisponivel", a.STDISP + a.TOTENCFO - a.TOTENCCL AS "StockAPrazo", a.ULTPMP,
  m.PRUNIT AS "MenorPreco", m.documento AS "DocumentoVenda"
FROM ARTIGOS a
LEFT JOIN (
  SELECT l.PRUNIT, c.TPDOC || '-' || c.SERIE || '-' || CAST(c.NNUMDOC AS VARCHAR(10)) || '-'
                   || CAST(c.ANO AS VARCHAR(4)) AS documento
  FROM DOCGCLIN l
  JOIN DOCGCCAB c ON c.NNUMDOC = l.NNUMDOC AND c.TPDOC = l.TPDOCUM AND c.SERIE = l.SERIE
                 AND c.ANO = l.ANO
  WHERE l.ARTIGO = ? AND l.PRUNIT <> 0 AND (l.DataMvStock >= ? OR l.DataMvStock IS NULL)
    AND c.DATA >= ? AND c.NVIAS > -1 AND c.TPTERC = 2 AND c.AREAG = 4 AND c.TPOPER = 2
    AND c.SINALCT = 1
  ORDER BY l.PRUNIT LIMIT 1) m ON 1 = 1
WHERE a.CODIGO = ?)");
    // The customer's lines of the article in its window, one read for each kind of line (with
    // and without a stock date; carrying the third party or not), each served by an index.
    static const QString LinhasCliente = QStringLiteral(R"(
     SELECT l.PRUNIT, c.DATA FROM DOCGCLIN l
     JOIN DOCGCCAB c ON c.NNUMDOC = l.NNUMDOC AND c.TPDOC = l.TPDOCUM AND c.SERIE = l.SERIE
                    AND c.ANO = l.ANO
     WHERE l.ARTIGO = ? AND %1 AND l.PRUNIT <> 0 AND c.TERCEIRO = ?
       AND c.DATA >= ? AND c.NVIAS > -1 AND c.TPTERC = 2 AND (c.AREAG = 4 OR c.AREAG = 0))");
    const auto linhas = [](std::initializer_list<const char *> condicoes) {
        QStringList leituras;
        for (const char *condicao : condicoes)
            leituras << LinhasCliente.arg(QLatin1String(condicao));
        return leituras.join(QStringLiteral(" UNION ALL"));
    };
    static const QString Todas = Sql.arg(linhas({"l.DataMvStock >= ?", "l.DataMvStock IS NULL"}));
    static const QString PorTerceiro = Sql.arg(
        linhas({"l.TERCEIRO = ? AND l.DataMvStock >= ?", "l.TERCEIRO = ? AND l.DataMvStock IS NULL",
                "l.TERCEIRO IS NULL AND l.DataMvStock >= ?",
                "l.TERCEIRO IS NULL AND l.DataMvStock IS NULL"}));
    // The customer's last price: the current and the six previous calendar months.
    const QDate desdeCliente = inicioMesAnterior(6);
    const QDate desdeMenor = inicioMesAnterior(mesesPesquisa());
    const QDate desde = qMin(desdeCliente, desdeMenor);
    QVariantList parametros{Artigo, Artigo};
    if (LinhasComTerceiro)
        parametros << Artigo << Cliente << desde << Cliente << desdeCliente //
                   << Artigo << Cliente << Cliente << desdeCliente          //
                   << Artigo << desde << Cliente << desdeCliente            //
                   << Artigo << Cliente << desdeCliente;
    else
        parametros << Artigo << desde << Cliente << desdeCliente //
                   << Artigo << Cliente << desdeCliente;
    parametros << Artigo << desde << desdeMenor << Artigo;
    return {LinhasComTerceiro ? PorTerceiro : Todas, parametros};
}

Info_Artigos::Instrucao Info_Artigos::Get_SqlUOCF(const QString &Artigo)
{
    // Six calendar months back from this very moment: the time of day counts.
    return {QStringLiteral("SELECT Preco FROM kvr_Precos_Forn WHERE Artigo = ? AND Data >= ? "
                           "ORDER BY Data DESC LIMIT 1"),
            {Artigo, Clock::now().addMonths(-6)}};
}

void Info_Artigos::limpa()
{
    m_pvp1 = m_pvp2 = m_pvp3 = m_upc = m_upv = m_upvCliente = Currency();
    m_stockDisponivel = m_stockPrazo = m_upmp = m_menorPrecoVenda = Currency();
    m_documentoVenda.clear();
}

bool Info_Artigos::GetInfo(const QString &Artigo, const QString &Cliente)
{
    using Mod_Tools::ValorMoeda;
    m_alerta = false;
    m_alertaMensagem.clear();
    try {
        if (!bdGlobal)
            throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
        const Instrucao info =
            Get_SqlInfo(Artigo, Cliente, ErpSchema::linesCarryThirdParty(*bdGlobal));
        RecordsetPtr rs = bdGlobal->AbreRecordset(info.sql, info.parametros);
        if (rs->RecordCount() == 0) {
            limpa();
            return false;
        }
        m_pvp1 = ValorMoeda(rs->value(QStringLiteral("PVP1")));
        m_pvp2 = ValorMoeda(rs->value(QStringLiteral("PVP2")));
        m_pvp3 = ValorMoeda(rs->value(QStringLiteral("PVP3")));
        m_upc = ValorMoeda(rs->value(QStringLiteral("UPC")));
        m_upv = ValorMoeda(rs->value(QStringLiteral("UPV")));
        m_upvCliente = ValorMoeda(rs->value(QStringLiteral("UPVC")));
        m_stockDisponivel = ValorMoeda(rs->value(QStringLiteral("StockDisponivel")));
        m_stockPrazo = ValorMoeda(rs->value(QStringLiteral("StockAPrazo")));
        m_upmp = ValorMoeda(rs->value(QStringLiteral("ULTPMP")));
        // The price and its document come as values of their own: no text under the locale in
        // between that could misread a decimal point.
        m_menorPrecoVenda = ValorMoeda(rs->value(QStringLiteral("MenorPreco")));
        m_documentoVenda = Mod_Tools::ValorTexto(rs->value(QStringLiteral("DocumentoVenda")));

        const Currency minimo = m_upc * (1 + margemMinima() / 100);

        const Instrucao cotacao = Get_SqlUOCF(Artigo);
        RecordsetPtr rsCotacao = bdGlobal->AbreRecordset(cotacao.sql, cotacao.parametros);
        m_upof = rsCotacao->RecordCount() > 0 ? ValorMoeda(rsCotacao->value(0)) : Currency();
        rsCotacao->Close();

        const QString minimoTexto = Format::generalNumber(minimo) + QStringLiteral("\r\n");
        const auto verifica = [&](bool condicao, const QString &texto) {
            if (!condicao)
                return;
            m_alerta = true;
            m_alertaMensagem += texto + minimoTexto;
        };
        const Currency zero;
        verifica(m_pvp1 > zero && m_pvp1 <= minimo, QStringLiteral(" Atenção PVP1 menor que "));
        verifica(m_pvp2 > zero && m_pvp2 <= minimo, QStringLiteral(" Atenção PVP2 menor que "));
        verifica(m_pvp3 > zero && m_pvp3 <= minimo, QStringLiteral(" Atenção PVP3 menor que "));
        verifica(m_upv > zero && m_upv <= minimo,
                 QStringLiteral(" Atenção ultimo preço de venda menor que "));
        // A negative last price of the customer warns too.
        verifica(m_upvCliente != zero && m_upvCliente <= minimo,
                 QStringLiteral(" Atenção ultimo preço de venda do cliente menor que "));
        return true;
    } catch (const AppError &e) {
        MostraErro(QStringLiteral("Na função GetInfo do Info_Artigos"), e);
        limpa();
        m_alerta = false;
        m_alertaMensagem.clear();
        return false;
    }
}
