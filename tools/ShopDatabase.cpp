#include "tools/ShopDatabase.h"

#include "tools/DeskSchema.h"

#include "platform/config/ConfigBaseDados.h"
#include "platform/config/PastasSistema.h"
#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"

#include <QDir>
#include <QFileInfo>

namespace ShopDatabase {

void createSchema(AcessoDados &db)
{
    DeskSchema::create(db);
}

void create(const DadosLigacao &dados, const QString &settingsFile)
{
    const QString folder = QFileInfo(settingsFile).absolutePath();
    if (!QDir().mkpath(folder))
        throw AppError(AppError::Unspecified,
                       QStringLiteral("Não foi possível criar a pasta %1.").arg(folder));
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
    ConfigBaseDados config;
    if (!config.Grava(settingsFile, dados))
        throw AppError(AppError::Unspecified, config.UltimoErro());
}

QString defaultSettingsFile()
{
    return PastasSistema::PastaBase() + QStringLiteral("/Kavrin/kvrParlatioVt.kvr");
}

} // namespace ShopDatabase
