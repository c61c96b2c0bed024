// The sales editor's reads for a line of an article: last sale, last consultation, list price
// and stock. Each is one statement whose rows come newest first, so only the first is read.

#include "sales/PrecosLinha.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/ValueConversions.h"

namespace {

// A date as the choice between a sale and a consultation compares them: the calendar day as
// text, empty for none.
QString dia(const QDate &data)
{
    return data.toString(QStringLiteral("yyyy-MM-dd"));
}

// The date and price of a read's first row; none when it has no rows.
std::optional<PrecosLinha::Preco> primeiro(const Recordset &rs, const QString &data,
                                           const QString &preco)
{
    if (rs.RecordCount() == 0)
        return std::nullopt;
    return PrecosLinha::Preco{rs.value(data).toDate(), Mod_Tools::ValorMoeda(rs.value(preco))};
}

} // namespace

std::optional<PrecosLinha::Preco> PrecosLinha::UltimaVendaCliente(const QString &Cliente,
                                                                  const QString &sArtigo,
                                                                  Variante variante) const
{
    // Undated headers sort last on both engines, as they did on the ERP's. The filter is one of
    // two fixed texts; the values are bound.
    static const QString Sql = QStringLiteral(R"(
SELECT c.TPDOC, c.NNUMDOC, c.VNUMDOC, c.DATA, c.SERIE, c.TERCEIRO, l.ARTIGO, l.PRUNIT
FROM DOCGCCAB c
JOIN DOCGCLIN l ON l.NNUMDOC = c.NNUMDOC AND l.TPDOCUM = c.TPDOC AND l.SERIE = c.SERIE
               AND l.ANO = c.ANO
WHERE c.TERCEIRO = ? AND l.ARTIGO = ?%1
ORDER BY c.DATA DESC NULLS LAST, c.NNUMDOC DESC
LIMIT 1)");
    static const QString SoDocumentosVivos =
        QStringLiteral(" AND c.NVIAS <> -1 AND c.SERIE <> '0'");
    RecordsetPtr rs =
        bd->AbreRecordset(Sql.arg(variante == Variante::Validacao ? SoDocumentosVivos : QString()),
                          {Cliente, sArtigo});
    return primeiro(*rs, QStringLiteral("DATA"), QStringLiteral("PRUNIT"));
}

std::optional<PrecosLinha::Preco> PrecosLinha::UltimaConsulta(const QString &Cliente,
                                                              const QString &sArtigo) const
{
    RecordsetPtr rs = bd->AbreRecordset(QStringLiteral(R"(
SELECT Cliente, Artigo, Data, Preco, Id_Preco, Obs
FROM kvr_Precos_Clientes
WHERE Cliente = ? AND Artigo = ?
ORDER BY Data DESC NULLS LAST, Id_Preco DESC
LIMIT 1)"),
                                        {Cliente, sArtigo});
    return primeiro(*rs, QStringLiteral("Data"), QStringLiteral("Preco"));
}

std::optional<PrecosLinha::Preco> PrecosLinha::UltimoPrecoCliente(const QString &Cliente,
                                                                  const QString &sArtigo) const
{
    const std::optional<Preco> venda = UltimaVendaCliente(Cliente, sArtigo, Variante::Validacao);
    const std::optional<Preco> consulta = UltimaConsulta(Cliente, sArtigo);
    if (venda && consulta)
        return dia(venda->Data) > dia(consulta->Data) ? venda : consulta;
    return venda ? venda : consulta;
}

std::optional<Currency> PrecosLinha::PrecoTabela(const QString &sArtigo, qint16 Linha,
                                                 const QDate &Dia) const
{
    RecordsetPtr rs = bd->AbreRecordset(
        QStringLiteral("SELECT PVP FROM Precos WHERE Artigo = ? AND LinPrc = ? AND DatInic <= ? "
                       "ORDER BY DatInic DESC LIMIT 1"),
        {sArtigo, Linha, Dia});
    if (rs->RecordCount() == 0)
        return std::nullopt;
    return Mod_Tools::ValorMoeda(rs->value(0));
}

std::optional<Currency> PrecosLinha::Existencia(const QString &sArtigo,
                                                const QString &Armazem) const
{
    RecordsetPtr rs = bd->AbreRecordset(
        QStringLiteral("SELECT Existenc FROM ARTARM WHERE Artigo = ? AND Armazem = ?"),
        {sArtigo, Armazem});
    if (rs->RecordCount() == 0)
        return std::nullopt;
    return Mod_Tools::ValorMoeda(rs->value(0));
}
