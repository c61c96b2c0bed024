// The potential customer: the template customer's row copied into a new code and number.

#include "customers/PotentialCustomers.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"

#include <QStringList>
#include <QVariant>

#include <limits>

namespace {

// The columns a new customer takes from the template, in the ERP's order. Columns of CLIENTES
// outside this list get the table's defaults.
// clang-format off
constexpr const char *Colunas[] = {
    "CODIGO", "NUMERO", "NOME", "CONTACTO", "MORADA", "LOCAL", "CDPOSTAL", "TELEF", "FAX", "TELEX",
    "NIB", "BANCO", "BALCAO", "TPPRECO", "REGIVA", "DESCCAB", "REGVCT", "MODOPGT", "VENDEDOR",
    "EXPEDIR", "PLAFOND", "CNVENDAS", "BLNOTAS", "NCONTRIB", "MOEDA", "ZONAGEO", "OBSERV", "TIPOA",
    "TIPOB", "PAIS", "AJUSTPGT", "SUFCT", "PASSIVO", "DESCCOMP", "CONTGER", "CONTCOME", "CONTFIN",
    "IDIOMA", "CAE", "FACTORIN", "GESCNT", "DATACRI", "TPCRED", "INCIDENT", "INCRELEV", "VLDTINI",
    "VLDTFIM", "VLRESP", "ENTCONS", "LIVRE", "TELGER", "TELCOM", "TELFIN", "NDIAAVVE", "EMAIL",
    "FACTRES", "BASEM", "VLTOTREG", "TOTTEMPO", "AUTESP", "MAXDOC", "IMR", "DESCPGT", "EMITAV",
    "SUJPROV", "RAT", "CONS", "MEIOE", "MORENT", "MORDOC", "IMRTRF", "VTRTRF", "TOTENC",
    "TOTENCAP", "CTRLDT", "DIASTOL", "CTRLPLF", "TOTGR", "TOTPEND", "INACTIVO", "TOTFOLOB",
    "CODEDI", "ALTMOR", "MORDESC", "SITIO", "IVAINC", "TPPRE", "ALTORC", "ENVFELEC", "CODEAN",
    "CODGLN", "IDELECTR", "FETPREG", "MORADA2", "GRUPO_EMPRESA", "OBS2", "MORCOB",
    "CODIGO_INTERNO", "TIPO_SUJEITO", "TIPO_RELACAO", "NOME2", "FECOMPMAXNUMDOC", "ALTMORGT",
    "SUJEITO_FATURASIMPLIFICADA", "FACTURA_ELECTRONICA", "CLIENTE_GLOBAL", "REGIME_IVA_CAIXA",
    "IBAN", "BIC", "POTENCIAL_CLIENTE", "FORMA_ENVIO", "EMAIL_ENVIO_DOCUMENTOS", "ISENTOECOTAXAS",
    "ENVIOEMAIL", "NUMERO_AUTORIZACAO", "RGPD_CONSENTIMENTO_TRAT_DADOS", "ESQUECIMENTO",
    "CONSENTIMENTO_DATA_HORA", "CONSENTIMENTO_UTILIZADOR", "ESQUECIMENTO_DATA_HORA",
    "ESQUECIMENTO_UTILIZADOR", "RGPD_ESTADO", "ALTMORENC", "ALTMORGR", "EDI_NOMENCLATURA",
    "ENTIDADECIUSPT", "EMAIL_CC_ENVIO_DOCUMENTOS", "EMAIL_BCC_ENVIO_DOCUMENTOS"};
// clang-format on

} // namespace

QString PotentialCustomers::ProximoCodigo()
{
    // CODIGO holds at most 15 characters, so every all-digit code fits in 64 bits. The CASE
    // keeps the conversion away from codes that are not numbers, whatever order the engine
    // evaluates the condition in.
    const QString codigo = QStringLiteral("TRIM(CODIGO)");
    const QString numerico = m_bd.dialect().allDigits(codigo);
    RecordsetPtr rs = m_bd.AbreRecordset(
        QStringLiteral(R"(SELECT MAX(CASE WHEN %1 THEN CAST(%2 AS BIGINT) END) AS "Maior"
FROM CLIENTES WHERE %1)")
            .arg(numerico, codigo));
    const QVariant maior = rs->value(0);
    return QString::number(maior.isNull() ? qint64(1) : maior.toLongLong() + 1);
}

qint32 PotentialCustomers::ProximoNumero()
{
    RecordsetPtr rs =
        m_bd.AbreRecordset(QStringLiteral(R"(SELECT MAX(NUMERO) AS "Maior" FROM CLIENTES)"));
    const qint64 proximo = rs->value(0).toLongLong() + 1;
    if (proximo > std::numeric_limits<qint32>::max())
        throw AppError(AppError::Overflow, QStringLiteral("Overflow"));
    return qint32(proximo);
}

QString PotentialCustomers::create(const PotentialCustomer &c)
{
    if (!m_bd.emTransacao())
        throw AppError(AppError::Unspecified,
                       QStringLiteral("A criação de um cliente precisa de uma transação aberta."));
    // One fixed key for every new customer: a second desk waits here until this creation ends,
    // and then reads the code and number this one took.
    m_bd.lockKey(QStringLiteral("CLIENTES"), {QStringLiteral("novo cliente")});
    const QString codigo = ProximoCodigo();
    const qint32 numero = ProximoNumero();

    // The typed values and the new keys replace the template's; every other column is copied.
    const QHash<QString, QVariant> novos{{QStringLiteral("CODIGO"), codigo},
                                         {QStringLiteral("NUMERO"), numero},
                                         {QStringLiteral("NOME"), c.Nome},
                                         {QStringLiteral("CONTACTO"), c.Contacto},
                                         {QStringLiteral("TELEF"), c.Telefone},
                                         {QStringLiteral("TELEX"), c.Movel},
                                         {QStringLiteral("NCONTRIB"), c.Contribuinte},
                                         {QStringLiteral("DATACRI"), Clock::now()}};
    QStringList colunas;
    QStringList valores;
    QVariantList parametros;
    for (const char *nome : Colunas) {
        const QString coluna = QLatin1String(nome);
        colunas << coluna;
        if (coluna == QLatin1String("POTENCIAL_CLIENTE")) {
            valores << QStringLiteral("1");
        } else if (novos.contains(coluna)) {
            valores << QStringLiteral("?");
            parametros << novos.value(coluna);
        } else {
            valores << coluna;
        }
    }
    m_bd.Executa(
        QStringLiteral("INSERT INTO CLIENTES (%1) SELECT %2 FROM CLIENTES WHERE NUMERO = -1")
            .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
        parametros);
    if (m_bd.linhasAfectadas() == 0)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("Não existe o cliente modelo (NUMERO -1) de onde se copiam "
                                      "os novos clientes."));
    return codigo;
}
