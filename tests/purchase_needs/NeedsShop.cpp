// The purchase-needs tests' small shop.

#include "NeedsShop.h"

#include "core/Mod_Tools.h"
#include "core/cl_Utilizadores.h"
#include "core/mod_main.h"
#include "erp/ConfigLigacao.h"
#include "erp/ErpUsers.h"
#include "platform/values/AppError.h"
#include "platform/values/ValueConversions.h"
#include "tools/ShopDatabase.h"

#include <QDir>

Currency money(const char *text)
{
    return Currency::fromPlainText(QString::fromLatin1(text)).value();
}

namespace {

QVariant cur(const char *text)
{
    return QVariant::fromValue(money(text));
}

} // namespace

NeedsShop::NeedsShop()
{
    AcessoDados &d = db();
    ShopDatabase::createSchema(d);
    FicheiroConfig = QDir(m_db.folder()).filePath(QStringLiteral("loja.kvr"));
    ShopDatabase::writeSettings(m_db.dados(), FicheiroConfig);
    ErpUsers::add(d, erpUser(), QStringLiteral("Ana Reis"), erpPassword());

    cl_Utilizadores operador;
    operador.setBd(&d);
    operador.setCodigo(operatorCode());
    operador.setDescrição(QStringLiteral("Balcão"));
    operador.setPassword(operatorPassword());
    if (!operador.Escrever())
        throw AppError(AppError::Unspecified, QStringLiteral("operator not written"));

    const auto artigo = [&](const char *codigo, const char *nome, const char *stock,
                            const char *encCliente, const char *encFornecedor, const char *compra) {
        d.Executa(
            QStringLiteral(R"(INSERT INTO ARTIGOS (CODIGO, NOME, IVA, UnBase, STDISP, TOTENCCL,
    TOTENCFO, ULTPRCOM, STMIN, STMAX, INACTIVO) VALUES (?, ?, 1, 'UN', ?, ?, ?, ?, 2, 20, 0))"),
            {QLatin1String(codigo), QString::fromUtf8(nome), cur(stock), cur(encCliente),
             cur(encFornecedor), cur(compra)});
    };
    artigo("A1", "Filtro de óleo", "10", "4", "3", "5.5");
    artigo("B2", "Pastilhas de travão", "4", "0", "0", "15");
    d.Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('C3', 'Correia')"));

    const auto fornecedor = [&](const char *codigo, const char *nome, int inactivo) {
        d.Executa(QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME, NCONTRIB, INACTIVO) "
                                 "VALUES (?, ?, '', ?)"),
                  {QLatin1String(codigo), QString::fromUtf8(nome), inactivo});
    };
    fornecedor("1", "Auto Peças Um", 0);
    fornecedor("11", "Distribuidora Onze", 0);
    fornecedor("F1", "Fornecedor Norte", 0);
    fornecedor("F9", "Fornecedor Antigo", 1);

    Mod_Tools::LerParametros(d, 1, rsParametros);
}

NeedsShop::~NeedsShop()
{
    rsParametros.reset();
}

std::unique_ptr<SessaoApi> NeedsShop::connectErp()
{
    ConfigLigacao config;
    config.Carrega(FicheiroConfig);
    auto sessao = std::make_unique<SessaoApi>();
    sessao->ModoLigacao = 4;
    if (!sessao->Ligar(config.PastaErp(), config.DadoLigacao2(), config.DadoLigacao3(), erpUser(),
                       erpPassword()))
        return nullptr;
    return sessao;
}

qint32 NeedsShop::addNeed(const QString &artigo, const QString &fornec, const char *qtd,
                          const char *prUnit, const QString &refArt, int processado)
{
    db().Executa(QStringLiteral(R"(INSERT INTO kvr_Necessidades
    (Artigo, RefArt, DataPedido, Qtd, Fornec, PrUnit, Processado, Utilizador)
VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
                 {artigo, refArt, QDateTime(QDate(2024, 2, 1), QTime(9, 30)), cur(qtd), fornec,
                  cur(prUnit), processado, operatorCode()});
    return Mod_Tools::ValorLong(value(QStringLiteral("SELECT MAX(Id) FROM kvr_Necessidades")));
}

void NeedsShop::addHelp(const QString &artigo, const QString &fornec, const QString &refArt,
                        const QDate &data, const char *qtd)
{
    db().Executa(QStringLiteral(R"(INSERT INTO AjudaCmp (Artigo, Forneced, RefArt, Data, Qtd,
    PrUltFor, EncUltCp, Desconto, Moeda, PrProx, DescProx, PrazoEnt, Descr)
VALUES (?, ?, ?, ?, ?, 0, 0, 0, 'EUR', 0, '', 0, ''))"),
                 {artigo, fornec, refArt, data.isValid() ? QVariant(data) : QVariant(), cur(qtd)});
}

QVariant NeedsShop::value(const QString &sql, const QVariantList &parameters)
{
    RecordsetPtr rs = db().AbreRecordset(sql, parameters);
    return rs->Eof() ? QVariant() : rs->value(0);
}

int NeedsShop::count(const QString &sql, const QVariantList &parameters)
{
    return Mod_Tools::ValorLong(value(sql, parameters));
}

Currency NeedsShop::money(const QString &sql, const QVariantList &parameters)
{
    return Mod_Tools::ValorMoeda(value(sql, parameters));
}
