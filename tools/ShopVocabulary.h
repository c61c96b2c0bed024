#pragma once
// The words a generated shop is made of: an auto-parts retailer in the north of Portugal, its
// article classes, the makers it buys from, the vehicles the parts fit, and the names, streets
// and towns of its customers. Makers are fictional; their references and the vehicle makers'
// original-equipment numbers follow patterns ('#' a digit, '@' a letter) that keep every
// generated code distinct.

#include <QString>
#include <QVector>

namespace ShopVocabulary {

struct Group
{
    const char *code;
    const char *description;
};

struct Family
{
    const char *group;
    const char *code;
    const char *description;
};

struct SubFamily
{
    const char *group;
    const char *family;
    const char *code;
    const char *description;
};

// One sort of article: where it is classed, what it is called, how it is sold and costs.
struct Kind
{
    const char *group;
    const char *family;
    const char *subFamily;
    const char *name;      // as the article's name starts
    const char *shortName; // for the abbreviation and for long names
    const char *unit;
    int vatSlot;
    int costMin; // cents
    int costMax;
    bool fitted; // made for given vehicles (named after them), else universal
    int weight;  // how often the shop sells it, relatively
    int maxQuantity;
};

struct Maker
{
    const char *name;
    const char *codePrefix; // article codes: prefix and the reference's digits
    const char *pattern;    // the reference as printed, and as typed at the counter
    const char *groups;     // the groups it makes, separated by blanks
};

// A vehicle maker (or a group sharing one numbering) and the pattern of its own part numbers.
struct VehicleMaker
{
    const char *name;
    const char *pattern;
    int weight;
};

struct Vehicle
{
    int maker;
    const char *model;
};

struct Town
{
    const char *name;
    const char *postalPrefix;
    const char *areaCode;
    const char *vatRegime;
    int weight;
};

struct Service
{
    const char *code;
    const char *name;
    const char *unit;
    int priceCents;
};

const QVector<Group> &groups();
const QVector<Family> &families();
const QVector<SubFamily> &subFamilies();
const QVector<Kind> &kinds();
const QVector<Maker> &makers();
const QVector<VehicleMaker> &vehicleMakers();
const QVector<Vehicle> &vehicles();
const QVector<Town> &towns();
const QVector<Service> &services();

const QVector<const char *> &firstNames();
const QVector<const char *> &surnames();
const QVector<const char *> &companyPatterns(); // "%1" a surname, "%2" a town
const QVector<const char *> &streets();
const QVector<const char *> &supplierNames();
const QVector<const char *> &articleNotes();
const QVector<const char *> &customerNotes();
const QVector<const char *> &consultationNotes();
const QVector<const char *> &returnReasons();

// The postal-code endings used in every town, so that CODPOST stays small.
const QVector<const char *> &postalEndings();

// Fills a pattern with a number: each '#' takes a digit of the number (the last '#' the units),
// each '@' a letter derived from it; other characters are kept. Different numbers below
// 10^(count of '#') give different texts.
QString fillPattern(const char *pattern, quint64 number);
// The digits of a pattern's number (the '#' positions only), as article codes use them.
QString patternDigits(const char *pattern, quint64 number);
// How many '#' a pattern has.
int patternCapacityDigits(const char *pattern);

} // namespace ShopVocabulary
