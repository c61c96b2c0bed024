#pragma once
// Making a new shop database: the database itself, every table the desk and the ERP use, and the
// settings file that names it.

#include "platform/config/DadosLigacao.h"

#include <QString>

class AcessoDados;

namespace ShopDatabase {

// Creates the tables of a shop (the ERP's and the desk's, with their first rows) in an empty,
// open database.
void createSchema(AcessoDados &db);
// Creates the ERP's folder beside the settings file, the database with its tables, and the
// settings file (mode 0600) naming the database and the ERP connection. Raises AppError.
void create(const DadosLigacao &dados, const QString &settingsFile);
// The ERP's folder beside the settings file and the settings file naming the database and the
// ERP connection, for a database that exists. Raises AppError.
void writeSettings(const DadosLigacao &dados, const QString &settingsFile);
// The ERP's folder of a shop: "erp" in the settings file's folder.
QString erpFolderFor(const QString &settingsFile);
// The desk's default settings file: the user's configuration folder, Kavrin/, kvrParlatioVt.kvr.
QString defaultSettingsFile();

} // namespace ShopDatabase
