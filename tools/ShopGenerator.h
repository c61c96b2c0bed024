#pragma once
// Fills a new, empty shop database (as ShopDatabase makes it) with a whole shop: classification,
// articles with prices and notes, equivalent codes, suppliers, customers, a year of documents up
// to today, purchase help, price consultations, supplier prices, open purchase needs, operators
// and ERP users. The demo and the large shop for benchmarks are the same code with other volumes:
// the demo writes equivalences through the equivalence library and documents through the ERP's
// programming interface; the large shop writes rows in bulk with the ERP's own rules, builds the
// secondary indexes after the load and refreshes the statistics.

#include "tools/ShopAccounts.h"
#include "tools/ShopVolume.h"

#include <QString>
#include <QVector>

#include <functional>

class AcessoDados;

class ShopGenerator
{
public:
    struct Options
    {
        ShopVolume volume;
        bool bulk = false;
        // Empty: each person gets a generated password.
        QString operatorPassword;
        QString erpPassword;
        // What is being done, how far, of how much (0 when not known).
        std::function<void(const QString &, qint64, qint64)> progress;
    };

    struct Summary
    {
        QVector<ShopAccounts::Account> accounts;
        qint64 articles = 0;
        qint64 equivalentCodes = 0;
        qint64 customers = 0;
        qint64 suppliers = 0;
        qint64 documents = 0;
        qint64 documentLines = 0;
    };

    // settingsFile: the shop's settings file, through which the demo logs in to the ERP.
    // Dates are relative to Clock::today(). Raises AppError; the shop is then half made.
    static Summary fill(AcessoDados &db, const QString &settingsFile, const Options &options);
};
