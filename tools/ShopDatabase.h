#pragma once
// Making a new shop database: the database itself, every table the desk and the ERP use, and the
// settings file that names it.

#include "platform/config/DadosLigacao.h"

#include <QString>

class AcessoDados;

namespace ShopDatabase {

// Creates the tables of a shop in an empty, open database.
void createSchema(AcessoDados &db);
// Creates the database, its tables and the settings file (mode 0600). Raises AppError.
void create(const DadosLigacao &dados, const QString &settingsFile);
// The desk's default settings file: the user's configuration folder, Kavrin/, kvrParlatioVt.kvr.
QString defaultSettingsFile();

} // namespace ShopDatabase
