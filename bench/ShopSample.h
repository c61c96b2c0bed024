#pragma once
// The inputs the benchmarks draw from the shop itself, at random but the same for a seed: codes
// of every kind the counter types, articles with long and short sales histories, the customers
// with the most documents, and articles in stock for the documents that are saved; for the
// customer side, the customers and suppliers with the most of each kind of record, documents to
// read the lines of, and pieces of plates, names, telephones and tax numbers as an operator
// types them.

#include <QPair>
#include <QStringList>
#include <QVector>

class BareEngine;

struct ShopSample
{
    QStringList ownCodes;                   // active articles' codes
    QStringList singleParentCodes;          // equivalent codes of one article
    QStringList severalParentCodes;         // equivalent codes of several articles
    QStringList unknownCodes;               // codes nobody has
    QStringList quickCodes;                 // quick-access codes
    QStringList longHistory;                // articles sold most often
    QStringList shortHistory;               // articles sold once or twice
    QVector<QPair<QString, QString>> sales; // an article and a customer who bought it
    QStringList busyCustomers;              // customers with the most documents
    QStringList stockedArticles;            // active articles with stock
    QStringList customers;                  // active customers
    QStringList workOrderCustomers;         // customers with the most work orders
    QStringList reservationCustomers;       // customers with the most reservations
    QStringList pendingCustomers;           // customers with the most pending items
    QStringList consultingCustomers;        // customers with the most price consultations
    QStringList quotingSuppliers;           // suppliers with the most recorded prices
    QStringList quotedArticles;             // articles with the most supplier prices
    struct Document
    {
        QString type, series;
        int year = 0, number = 0;
    };
    QVector<Document> documents; // customers' documents, for their lines
    // Pieces of 3 or 4 characters and of 2 characters from anywhere in real plates; of 3 to 5
    // characters of customers' names; of 4 digits of their telephones and of their tax numbers.
    QStringList plateFragments;
    QStringList shortPlateFragments;
    // Pieces of 2, 3 and 4 characters of the plates (index: the length less 2), of those that
    // the most documents hold (the tenth of the pieces of that length held most) and of those
    // that the fewest hold (the tenth held least).
    QStringList commonPlatePieces[3];
    QStringList rarePlatePieces[3];
    QStringList nameFragments;
    QStringList phoneFragments;
    QStringList taxFragments;

    // Reads the shop once through whole scans (the desk's own paths are not what is measured
    // here); perKind inputs of each kind at most.
    static ShopSample draw(BareEngine &bare, quint32 seed, int perKind);
};
