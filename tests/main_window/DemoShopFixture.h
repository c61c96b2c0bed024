#pragma once
// The demo shop as tovrel-admin makes it, on the test's engine and with passwords the tests know:
// the shop's settings file, which also names the ERP's folder, beside its database.

#include "TestDatabase.h"

#include "tools/ShopDatabase.h"
#include "tools/ShopGenerator.h"

#include <QDir>
#include <QString>

namespace DemoShopFixture {

// Fills the test's database with the demo shop; returns the settings file's path.
inline QString fill(TestDatabase &shop, const QString &operatorPassword, const QString &erpPassword)
{
    ShopDatabase::createSchema(shop.db());
    const QString settings = QDir(shop.folder()).filePath(QStringLiteral("demo.kvr"));
    ShopDatabase::writeSettings(shop.dados(), settings);
    ShopGenerator::Options options;
    options.volume = ShopVolume::demo();
    options.operatorPassword = operatorPassword;
    options.erpPassword = erpPassword;
    ShopGenerator::fill(shop.db(), settings, options);
    return settings;
}

} // namespace DemoShopFixture
