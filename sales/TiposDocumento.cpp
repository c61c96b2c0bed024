// The document-type table of the sales editor and the rule of its series origins.

#include "sales/TiposDocumento.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/ValueConversions.h"

namespace {

struct Colunas
{
    const char *tipo;
    const char *serie;
    bool controlaCredito;
};

// Entries 1 to 10 in order; the pair TpDocENF/SerieENF (supplier orders) is not the editor's.
const Colunas Tabela[TiposDocumento::Entradas] = {
    {"TpDocFac", "SerieFac", true},  {"TpDocVD", "SerieVD", true},
    {"TpDocGr", "SerieGr", true},    {"TpDocGt", "SerieGt", false},
    {"TpDocFO", "SerieFO", false},   {"TpDocND", "SerieND", true},
    {"TpDocNC", "SerieNC", false},   {"TpDocOrc", "SerieOrc", false},
    {"TpDocNcc", "SerieNcc", false}, {"TpDocENC", "SerieENC", false}};

// Classes of the ERP's types whose documents are not certified.
bool certificado(const QVariant &tpdsaft)
{
    if (!tpdsaft.isValid() || tpdsaft.isNull())
        return true;
    switch (Mod_Tools::ValorLong(tpdsaft)) {
    case 0:
    case 14:
    case 21:
    case 99:
        return false;
    default:
        return true;
    }
}

} // namespace

const TipoDocumento &TiposDocumento::operator[](int indice) const
{
    static const TipoDocumento nenhum;
    return indice >= 1 && indice <= Entradas ? m_entradas[indice] : nenhum;
}

void TiposDocumento::LerParametros(const Recordset &rs)
{
    for (int i = 1; i <= Entradas; ++i) {
        const Colunas &c = Tabela[i - 1];
        m_entradas[i].Codigo = Mod_Tools::ValorTexto(rs.value(QLatin1String(c.tipo)));
        m_entradas[i].ControlaCredito = c.controlaCredito;
        m_entradas[i].OrigemSerie = 0;
    }
    for (int i = 1; i <= Entradas; ++i)
        m_entradas[i].Serie = Mod_Tools::ValorTexto(rs.value(QLatin1String(Tabela[i - 1].serie)));
}

void TiposDocumento::CalculaOrigens(AcessoDados &bd)
{
    // Customer orders are never typed in a series of another origin: entry 10 keeps 0.
    for (int i = 1; i < Entradas; ++i)
        m_entradas[i].OrigemSerie = OrigemSerie(bd, m_entradas[i].Codigo, m_entradas[i].Serie);
}

qint16 TiposDocumento::OrigemSerie(AcessoDados &bd, const QString &Tipo, const QString &Serie)
{
    // An entry the settings leave without a type has no series to check.
    if (Tipo.isEmpty())
        return 0;
    RecordsetPtr tipo =
        bd.AbreRecordset(QStringLiteral("SELECT TPDSAFT FROM TPDOC WHERE CODIGO = ?"), {Tipo});
    if (tipo->RecordCount() == 0)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("O tipo de documento \"%1\" dos parâmetros não existe no "
                                      "ERP.")
                           .arg(Tipo));
    const bool certificado = ::certificado(tipo->value(0));

    RecordsetPtr serie = bd.AbreRecordset(
        QStringLiteral("SELECT Origem FROM NOMSERIE WHERE TIPODOC = ? AND SERIE = ?"),
        {Tipo, Serie});
    if (serie->RecordCount() == 0)
        return 0;
    const QVariant origem = serie->value(0);
    const bool temOrigem = origem.isValid() && !origem.isNull();
    if (temOrigem && Mod_Tools::ValorLong(origem) == 1)
        return 1;
    if (!certificado)
        return 0;
    return temOrigem && Mod_Tools::ValorLong(origem) == 2 ? 2 : 3;
}

QStringList TiposDocumento::Codigos() const
{
    QStringList codigos;
    for (int i = 1; i <= Entradas; ++i)
        codigos << m_entradas[i].Codigo;
    return codigos;
}
