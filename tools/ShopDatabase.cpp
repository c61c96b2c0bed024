#include "tools/ShopDatabase.h"

#include "core/TextSearch.h"

#include "tools/DeskSchema.h"

#include "equivalence_library/Ostrevan.h"
#include "erp/ConfigLigacao.h"
#include "erp/ErpFolder.h"
#include "erp/ErpSchema.h"
#include "erp/ErpSeed.h"

#include "platform/config/ConfigBaseDados.h"
#include "platform/config/PastasSistema.h"
#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/objects/ClassFactory.h"
#include "platform/values/AppError.h"

#include <QDir>
#include <QFileInfo>

namespace ShopDatabase {

namespace {

// The desk's settings row names the ERP's document types and series by kind; a new shop starts
// with those the ERP made for it, so the sales editor and the supplier orders work at once.
void nameErpTypesInSettings(AcessoDados &db)
{
    const QString series = QString::fromLatin1(ErpSeed::DefaultSeries);
    const QList<std::pair<const char *, const char *>> kinds = {
        {"Fac", "FAC"}, {"VD", "VD"},   {"Gr", "GR"},   {"Gt", "GT"},   {"FO", "DIN"}, {"ND", "ND"},
        {"NC", "NC"},   {"Orc", "ORC"}, {"Ncc", "NCC"}, {"ENF", "ENF"}, {"ENC", "ENC"}};
    QStringList assignments{QStringLiteral("Armazem = ?"), QStringLiteral("Sector = ?"),
                            QStringLiteral("Moeda = ?")};
    QVariantList values{QString::fromLatin1(ErpSeed::DefaultWarehouse), QStringLiteral("LOJ"),
                        QStringLiteral("EUR")};
    for (const auto &[kind, type] : kinds) {
        assignments << QStringLiteral("TpDoc%1 = ?").arg(QLatin1String(kind))
                    << QStringLiteral("Serie%1 = ?").arg(QLatin1String(kind));
        values << QString::fromLatin1(type) << series;
    }
    db.Executa(QStringLiteral("UPDATE kvr_Parametros SET %1 WHERE Numero = ?")
                   .arg(assignments.join(QStringLiteral(", "))),
               values << 1);
}

} // namespace

void createSchema(AcessoDados &db)
{
    ErpSchema::create(db);
    DeskSchema::create(db);
    nameErpTypesInSettings(db);
    // The equivalence tables and view have one source: the library's own database check.
    auto base = ClassFactory::create<_BaseDados>(Ostrevan::CLSID_BaseDados);
    base->setBd(db);
    if (!base->CriarTabelas())
        throw AppError(AppError::Unspecified,
                       QStringLiteral("As tabelas de equivalências não foram criadas."));
    // The indexes of the searches by a piece of text, made whole or not at all.
    db.IniciaTransacao();
    try {
        for (const FragmentIndexDef &index : TextSearch::all())
            for (const QString &statement : db.dialect().fragmentIndexStatements(index))
                db.Executa(statement);
        db.ConfirmaTransacao();
    } catch (const AppError &) {
        db.AnulaTransacao();
        throw;
    }
}

QString erpFolderFor(const QString &settingsFile)
{
    return QDir(QFileInfo(settingsFile).absolutePath()).filePath(QStringLiteral("erp"));
}

void create(const DadosLigacao &dados, const QString &settingsFile)
{
    const QString folder = QFileInfo(settingsFile).absolutePath();
    if (!QDir().mkpath(folder))
        throw AppError(AppError::Unspecified,
                       QStringLiteral("Não foi possível criar a pasta %1.").arg(folder));
    ErpFolder::create(erpFolderFor(settingsFile));
    AcessoDados::criaBaseDados(dados);
    try {
        AcessoDados db;
        db.Abre(dados);
        createSchema(db);
    } catch (const AppError &) {
        // A half-made shop is worse than none: the next attempt starts clean.
        try {
            AcessoDados::apagaBaseDados(dados);
        } catch (const AppError &) {
        }
        throw;
    }
    writeSettings(dados, settingsFile);
}

void writeSettings(const DadosLigacao &dados, const QString &settingsFile)
{
    const QString erpFolder = erpFolderFor(settingsFile);
    ErpFolder::create(erpFolder);
    ConfigBaseDados config;
    if (!config.Grava(settingsFile, dados))
        throw AppError(AppError::Unspecified, config.UltimoErro());
    // The ERP works on the database this same file names; its users log in by their own
    // passwords, so the file holds no ERP user.
    QString error;
    if (!ConfigLigacao::Grava(settingsFile, erpFolder, QString::fromLatin1(ErpSeed::CompanyCode),
                              QFileInfo(settingsFile).absoluteFilePath(), &error))
        throw AppError(AppError::Unspecified, error);
}

QString defaultSettingsFile()
{
    return PastasSistema::PastaBase() + QStringLiteral("/Kavrin/kvrParlatioVt.kvr");
}

} // namespace ShopDatabase
