#pragma once
// The articles of a generated shop, as compact facts from which every text is derived: parts
// (one part, several brands of it), their makers' references, prices, notes, and which of them
// the shop keeps in stock. Also the equivalent codes of each part: each article's own reference
// as printed, and codes shared by every brand of the part (the vehicle maker's number and other
// makers' references), so that a code typed at the counter lands on one or several articles.

#include "tools/ShopVolume.h"

#include "platform/values/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <functional>

class ShopRandom;

class ShopCatalogue
{
public:
    struct Article
    {
        qint32 part = -1; // -1 for a service
        qint16 kind = 0;  // its kind, or its service
        quint8 maker = 0;
        quint8 vehicle = 0;
        quint8 note = 0; // 0 none, else an article note (1-based)
        bool inactive = false;
        bool longNote = false;
        quint16 supplier = 0;
        quint32 reference = 0; // the maker's reference number
        qint32 stockMin = 0;   // 0 when the shop does not keep it
        qint32 stockMax = 0;
        Currency cost;
        Currency prices[3];
        QDate lastPurchase; // before the generated year; null when never bought

        bool service() const { return part < 0; }
        bool stocked() const { return stockMax > 0; }
        // The last purchase price the article row starts with.
        Currency initialLastPrice() const { return lastPurchase.isValid() ? cost : Currency(); }
    };

    // The fixed first parts, the same for every seed and size, so that the README and the tests
    // can name them: an oil filter in three brands, brake pads in two, a timing kit in one.
    static constexpr int ShowcaseParts = 3;

    ShopCatalogue(const ShopVolume &volume, ShopRandom &random, const QDate &firstDay);

    qint32 size() const { return qint32(m_articles.size()); }
    const Article &article(qint32 i) const { return m_articles[i]; }
    qint32 partCount() const { return qint32(m_parts.size()); }
    // The first article of a part and how many it has.
    std::pair<qint32, int> part(qint32 p) const { return m_parts[p]; }

    QString code(qint32 i) const;
    QString name(qint32 i) const;
    QString abbreviation(qint32 i) const;
    QString unit(qint32 i) const;
    int vatSlot(qint32 i) const;
    QString group(qint32 i) const;
    QString family(qint32 i) const;
    QString subFamily(qint32 i) const;
    int maxQuantity(qint32 i) const;
    QString note(qint32 i) const;
    QString longNote(qint32 i) const;
    // The maker's reference as printed on the box (the article's own equivalent code).
    QString printedReference(qint32 i) const;
    // A service by its code ("MO", "JUROS"...).
    qint32 service(const char *code) const;

    // Active goods, the best sellers first; the first stockedCount() are kept in stock.
    const QVector<qint32> &byPopularity() const { return m_byPopularity; }
    qint32 stockedCount() const { return m_stocked; }

    // Every equivalence pair, part by part: give(article, code, first) with first true the first
    // time a code comes. Exactly the volume's number of pairs. Call once.
    void equivalences(ShopRandom &random,
                      const std::function<void(qint32, const QString &, bool)> &give);

private:
    quint32 nextReference(int maker);
    quint32 nextVehicleNumber(int vehicleMaker);
    void addPart(ShopRandom &random, int kind, int vehicle, const QVector<int> &makers);
    void price(ShopRandom &random, Article &a) const;

    ShopVolume m_volume;
    QDate m_firstDay;
    QVector<Article> m_articles;
    QVector<std::pair<qint32, int>> m_parts;
    QVector<qint32> m_byPopularity;
    qint32 m_stocked = 0;
    QVector<quint32> m_makerCounters;
    QVector<quint32> m_vehicleCounters;
};
