#pragma once
// The inputs the benchmarks draw from the shop itself, at random but the same for a seed: codes
// of every kind the counter types, articles with long and short sales histories, the customers
// with the most documents, and articles in stock for the documents that are saved.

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

    // Reads the shop once through whole scans (the desk's own paths are not what is measured
    // here); perKind inputs of each kind at most.
    static ShopSample draw(BareEngine &bare, quint32 seed, int perKind);
};
