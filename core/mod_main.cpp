/*
 * Start-up runs as one chain. The settings path is fixed first, because opening the database and
 * naming it in an error text both read it from the same global. The opened database is then
 * published through a second global, which the two table upgrades dereference without a test, so
 * they can only follow a successful opening. Each upgrade looks at the table's columns first and
 * leaves at once when the table is up to date; otherwise it works inside one transaction. A
 * failing step throws, and the start-up routine turns that into one error box and an empty result.
 */
#include "core/mod_main.h"

#include "platform/config/ConfigBaseDados.h"
#include "platform/config/ConstrutorLigacao.h"
#include "platform/config/ControloPastas.h"
#include "platform/config/PastasSistema.h"
#include "platform/data/SqlDialect.h"
#include "platform/ui/KeySender.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/values/AppError.h"

#include <QCoreApplication>
#include <QDir>

QString FicheiroConfig;
AcessoDados *bdGlobal = nullptr;
RecordsetPtr rsParametros;
QString MesesPesquisaPrecos = QStringLiteral("6");

namespace {

// The database object lives as long as the process.
std::unique_ptr<AcessoDados> &baseDadosDoProcesso()
{
    // Owns the object, while bdGlobal only borrows it. Being local to the function, the pointer is
    // created at the first call and does not depend on the order in which globals are initialised.
    static std::unique_ptr<AcessoDados> db;
    return db;
}

// The eleven series columns, in the order they are changed.
const char *const ColunasSerie[] = {"SerieFac", "SerieVD",  "SerieGr",  "SerieGt",
                                    "SerieFO",  "SerieND",  "SerieOrc", "SerieNcc",
                                    "SerieENF", "SerieENC", "SerieNC"};

// Built as not null, the final state; ActualizaSeriesParametros clears that flag on a copy for its
// first pass.
ColumnDef colunaSerie(const QString &nome)
{
    return ColumnDef{nome, FieldType::Text, 10, true, QString(), false};
}

QString descricaoBaseDados()
{
    ConfigBaseDados config;
    config.Carrega(FicheiroConfig);
    return config.NomeBaseDados();
}

void falhaArranque(const QString &mensagem)
{
    MessageBoxRequest pedido;
    pedido.title = QStringLiteral("Parlatio");
    pedido.text = mensagem;
    pedido.icon = MessageBoxIcon::Critical;
    MessageBoxService::ask(pedido);
}

} // namespace

namespace mod_main {

// Without arguments, the default file name is put under the base folder's Kavrin folder, or under
// the program's folder when that one does not exist. Whether the file itself exists is not tested
// here; AbrirBaseDados meets that when it loads it.
QString EscolheFicheiroConfig(const QStringList &argumentos, const QString &pastaPrograma)
{
    // The whole command line is the path: Linux hands it over already split, so the pieces are
    // joined again with one blank.
    if (!argumentos.isEmpty())
        return argumentos.join(u' ');
    QString pasta = PastasSistema::PastaBase() + QStringLiteral("/Kavrin/");
    if (!ControloPastas::ExistePasta(pasta))
        pasta = pastaPrograma;
    // The Kavrin path already ends in a slash, the program's folder normally does not, so the
    // slash is added only where it is lacking.
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta + QLatin1String(NomeFicheiroConfig);
}

void AbrirBaseDados()
{
    ConfigBaseDados config;
    if (!config.Carrega(FicheiroConfig))
        throw AppError(AppError::Unspecified, config.UltimoErro());
    // One empty value among server, user and database name is enough to turn to the fallback file.
    // Port and password are not part of the test.
    if (config.Servidor().isEmpty() || config.Utilizador().isEmpty() ||
        config.NomeBaseDados().isEmpty()) {
        config.setFicheiro(QCoreApplication::applicationDirPath() + u'/' +
                           QLatin1String(FicheiroAlternativo));
        config.setModo(0);
        if (!config.Ler())
            throw AppError(AppError::Unspecified, config.UltimoErro());
    }

    ConstrutorLigacao construtor;
    construtor.setProvider(QStringLiteral("MSDataShape"));
    construtor.setModo(1);
    construtor.setServidor(config.Servidor());
    construtor.setPorta(config.Porta());
    construtor.setUtilizador(config.Utilizador());
    construtor.setNomeBaseDados(config.NomeBaseDados());
    construtor.setPassword(config.Password());

    // Held locally until the opening succeeds, so a failure destroys the new object and leaves
    // bdGlobal as it was.
    auto db = std::make_unique<AcessoDados>();
    try {
        db->Abre(construtor.Dados());
    } catch (const AppError &e) {
        // The original error number is kept for the caller. Both texts go into a single arg call,
        // so a "%2" inside the connection text would not be taken for a placeholder.
        throw AppError(e.number(), QStringLiteral("Não foi possível abrir a base de dados (%1).\n%2")
                                       .arg(construtor.StringLigacao(), e.description()));
    }
    // The owner takes the object before bdGlobal points to it. A second call would destroy the
    // earlier object, leaving pointers copied from bdGlobal dangling.
    baseDadosDoProcesso() = std::move(db);
    bdGlobal = baseDadosDoProcesso().get();
}

// An empty column list is read as a missing table and stops the start. ActualizaSeriesParametros
// differs: without its column it simply returns.
void ActualizaNecessidades()
{
    AcessoDados &bd = *bdGlobal;
    const QVector<ColumnInfo> colunas = bd.colunas(QStringLiteral("kvr_Necessidades"));
    if (colunas.isEmpty())
        throw AppError(AppError::TableMissing,
                       QStringLiteral("A tabela kvr_Necessidades não existe na base de dados %1.")
                           .arg(descricaoBaseDados()));
    for (const ColumnInfo &c : colunas)
        if (c.name.compare(QLatin1String("Utilizador"), Qt::CaseInsensitive) == 0)
            return;

    // The column and the empty operator code of the older needs come together or not at all.
    const ColumnDef utilizador{QStringLiteral("Utilizador"), FieldType::Text, 10, false, QString(), false};
    bd.IniciaTransacao();
    try {
        // The column is added as nullable, so the rows already there are accepted; the update then
        // gives them the empty code.
        bd.acrescentaColuna(QStringLiteral("kvr_Necessidades"), utilizador);
        bd.Executa(QStringLiteral("UPDATE kvr_Necessidades SET Utilizador = ''"));
        bd.ConfirmaTransacao();
    } catch (const AppError &e) {
        bd.AnulaTransacao();
        throw AppError(e.number(),
                       QStringLiteral("Não foi possível actualizar a tabela kvr_Necessidades.\n%1")
                           .arg(e.description()));
    }
}

void ActualizaSeriesParametros()
{
    AcessoDados &bd = *bdGlobal;
    const QVector<ColumnInfo> colunas = bd.colunas(QStringLiteral("kvr_Parametros"));
    // SerieFac stands for the eleven columns, which are changed together in one transaction.
    const auto serieFac = std::find_if(colunas.cbegin(), colunas.cend(), [](const ColumnInfo &c) {
        return c.name.compare(QLatin1String("SerieFac"), Qt::CaseInsensitive) == 0;
    });
    if (serieFac == colunas.cend())
        return;
    // Up to date: the desk's bounded text of ten characters, not null.
    if (serieFac->type == FieldType::Text && serieFac->length == 10 && serieFac->lengthEnforced &&
        serieFac->notNull)
        return;

    // Two definitions of the same columns, differing only in the not-null flag: texto for the
    // first pass, obrigatorio for the last.
    QVector<ColumnDef> texto, obrigatorio;
    for (const char *nome : ColunasSerie) {
        obrigatorio << colunaSerie(QLatin1String(nome));
        texto << obrigatorio.last();
        texto.last().notNull = false;
    }
    bd.IniciaTransacao();
    try {
        // First text, then a null series becomes an empty text, then not null: a null would
        // stop the last step, and an empty text does not fit a column of another type.
        bd.dialect().changeColumns(bd, QStringLiteral("kvr_Parametros"), texto);
        // A column name cannot be bound as a parameter, so it is written into the statement; it
        // comes from the fixed ColunasSerie list. One arg call fills both places of %1.
        for (const ColumnDef &c : std::as_const(obrigatorio))
            bd.Executa(QStringLiteral("UPDATE kvr_Parametros SET %1 = '' WHERE %1 IS NULL").arg(c.name));
        bd.dialect().changeColumns(bd, QStringLiteral("kvr_Parametros"), obrigatorio);
        bd.ConfirmaTransacao();
    } catch (const AppError &e) {
        bd.AnulaTransacao();
        throw AppError(e.number(),
                       QStringLiteral("Não foi possível actualizar a tabela kvr_Parametros.\n%1")
                           .arg(e.description()));
    }
}

std::unique_ptr<QWidget> Main(const QStringList &argumentos, const CriaJanelaPrincipal &criaJanela)
{
    FicheiroConfig = EscolheFicheiroConfig(argumentos, QCoreApplication::applicationDirPath());
    try {
        // The window is created last, so that its code finds the tables already upgraded.
        // criaJanela must return a window, since show is called on it without a test.
        AbrirBaseDados();
        ActualizaNecessidades();
        ActualizaSeriesParametros();
        std::unique_ptr<QWidget> janela = criaJanela();
        janela->show();
        return janela;
    } catch (const AppError &e) {
        falhaArranque(e.description());
    }
    return nullptr;
}

void EnviaTeclas(const QString &Teclas)
{
    KeySender::send(Teclas);
}

} // namespace mod_main
