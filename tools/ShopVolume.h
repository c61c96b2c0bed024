#pragma once
// How much a generated shop holds. The demo and the large shop for benchmarks come from the same
// generating code; only these figures (and the way rows are written) differ.

#include <QtGlobal>

struct ShopVolume
{
    qint64 articles = 3000;
    qint64 equivalentCodes = 12000; // pairs of an article and another code for it
    qint64 customers = 300;
    qint64 documentLines = 10000; // a year of them
    int suppliers = 12;
    quint32 seed = 20240601;

    // A small shop that a newcomer can try every road on.
    static ShopVolume demo() { return ShopVolume(); }
    // As large as the big shops, for benchmarks.
    static ShopVolume large()
    {
        ShopVolume v;
        v.articles = 1000000;
        v.equivalentCodes = 5000000;
        v.customers = 100000;
        v.documentLines = 2000000;
        v.suppliers = 200;
        return v;
    }
};
