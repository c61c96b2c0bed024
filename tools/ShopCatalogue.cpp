// The articles of a generated shop and their equivalent codes.

#include "tools/ShopCatalogue.h"

#include "tools/ShopRandom.h"
#include "tools/ShopVocabulary.h"

#include "platform/values/AppError.h"

#include <algorithm>

using namespace ShopVocabulary;

namespace {

// Generates a shop's articles up to the number asked for: services, then three fixed parts, then
// random parts in one to three brands. An article holds indexes and numbers, and code(), name()
// and the other readers build the texts from the vocabulary when asked. The articles of one part
// are neighbours, which equivalences() relies on. Each maker has a reference counter that goes on
// from the articles to their equivalent codes, so a maker's reference is not given out twice.
// Popularity and stock levels are settled last, once all articles exist.
quint64 powerOfTen(int digits)
{
    quint64 p = 1;
    for (int i = 0; i < digits; ++i)
        p *= 10;
    return p;
}

// An affine permutation of [0, capacity): consecutive counters give references that look
// scattered, and never the same reference twice (the factor shares none with a power of ten).
quint64 scramble(quint64 counter, quint64 offset, quint64 capacity)
{
    // The callers keep the counter below 10^9, so the product stays under 2.7 * 10^18 and fits 64
    // bits; wrapping round would break the permutation. With capacity 1000 and offset 0, counters
    // 0, 1 and 2 give 0, 761 and 522.
    return (counter * 2654435761u + offset) % capacity;
}

// Like the three lookups after it, this compares bytes, so the name must be spelled exactly as in
// the vocabulary, accents included. An unknown name gives index 0, not an error.
int kindNamed(const char *name)
{
    const QVector<Kind> &k = kinds();
    for (int i = 0; i < k.size(); ++i)
        if (qstrcmp(k[i].name, name) == 0)
            return i;
    return 0;
}

int vehicleNamed(const char *model)
{
    const QVector<Vehicle> &v = vehicles();
    for (int i = 0; i < v.size(); ++i)
        if (qstrcmp(v[i].model, model) == 0)
            return i;
    return 0;
}

int makerNamed(const char *name)
{
    const QVector<Maker> &m = makers();
    for (int i = 0; i < m.size(); ++i)
        if (qstrcmp(m[i].name, name) == 0)
            return i;
    return 0;
}

int groupIndex(const char *code)
{
    const QVector<Group> &g = groups();
    for (int i = 0; i < g.size(); ++i)
        if (qstrcmp(g[i].code, code) == 0)
            return i;
    return 0;
}

// The makers of each group, by group index.
const QVector<QVector<int>> &makersByGroup()
{
    // Built on first use. A maker's groups are codes parted by blanks, and the maker is filed
    // under each of them.
    static const QVector<QVector<int>> byGroup = [] {
        QVector<QVector<int>> result(groups().size());
        for (int m = 0; m < makers().size(); ++m)
            for (const QString &g : QString::fromLatin1(makers()[m].groups).split(u' '))
                result[groupIndex(g.toLatin1().constData())] << m;
        return result;
    }();
    return byGroup;
}

// Cents to a rounded shelf price: to five cents, less one cent.
qint64 shelfPrice(qint64 cents)
{
    // 1231 becomes 1233 / 5 * 5 - 1 = 1229, and 1234 stays 1234. The floor of 9 cents keeps a tiny
    // amount from ending at -1.
    return qMax<qint64>(9, (cents + 2) / 5 * 5 - 1);
}

Currency cents(qint64 c)
{
    return Currency::fromUnits(c * (Currency::Scale / 100));
}

} // namespace

ShopCatalogue::ShopCatalogue(const ShopVolume &volume, ShopRandom &random, const QDate &firstDay)
    : m_volume(volume), m_firstDay(firstDay), m_makerCounters(makers().size(), 0),
      m_vehicleCounters(vehicleMakers().size(), 0)
{
    // A negative number of articles counts as none.
    const qint32 total = qint32(qMax<qint64>(volume.articles, 0));
    m_articles.reserve(total);
    // Services must stay at the front without a gap, because service() stops searching at the
    // first article that is a part. A small total may leave some of them out.
    for (int s = 0; s < services().size() && m_articles.size() < total; ++s) {
        Article a;
        a.kind = qint16(s);
        a.prices[0] = a.prices[1] = a.prices[2] = cents(services()[s].priceCents);
        m_articles << a;
    }
    // The fixed parts come before the random ones because a part number below ShowcaseParts marks
    // the showcase, which is kept active and ranked first.
    addPart(random, kindNamed("Filtro de óleo"), vehicleNamed("Renault Clio IV 1.5 dCi"),
            {makerNamed("Fildex"), makerNamed("Norvik"), makerNamed("Castelo")});
    addPart(random, kindNamed("Jogo de pastilhas de travão dianteiras"),
            vehicleNamed("Peugeot 208 1.2 PureTech"), {makerNamed("Brakor"), makerNamed("Ferolo")});
    addPart(random, kindNamed("Kit de distribuição"), vehicleNamed("VW Golf VII 1.6 TDI"),
            {makerNamed("Motrix")});

    QVector<int> kindWeights;
    int kindTotal = 0;
    for (const Kind &k : kinds()) {
        kindWeights << k.weight;
        kindTotal += k.weight;
    }
    QVector<int> makerWeights;
    int makerTotal = 0;
    for (const VehicleMaker &m : vehicleMakers()) {
        makerWeights << m.weight;
        makerTotal += m.weight;
    }
    while (m_articles.size() < total) {
        const int kind = random.weighted(kindWeights, kindTotal);
        const int vehicleMaker = random.weighted(makerWeights, makerTotal);
        // The vehicle's maker is drawn by weight, then one of its models with equal chance. A
        // maker that can be drawn therefore needs at least one model in the vocabulary.
        QVector<int> models;
        for (int v = 0; v < vehicles().size(); ++v)
            if (vehicles()[v].maker == vehicleMaker)
                models << v;
        const int vehicle = models[int(random.below(quint32(models.size())))];
        // Most parts are kept in one brand; some in two or three, which is what makes an
        // equivalent code lead to several articles.
        const double r = random.unit();
        // That is 78 % in one brand, 16 % in two and 6 % in three.
        const int brands = r < 0.78 ? 1 : r < 0.94 ? 2 : 3;
        QVector<int> candidates = makersByGroup()[groupIndex(kinds()[kind].group)];
        QVector<int> chosen;
        // Taking the maker out of the candidates keeps a part from having the same brand twice. A
        // group with too few makers gives fewer brands; with none, addPart() adds nothing and the
        // loop draws again.
        while (chosen.size() < brands && !candidates.isEmpty())
            chosen << candidates.takeAt(int(random.below(quint32(candidates.size()))));
        addPart(random, kind, vehicle, chosen);
    }

    // The best sellers: the showcase first, then by the kind's weight and chance.
    QVector<std::pair<double, qint32>> scored;
    for (qint32 i = 0; i < m_articles.size(); ++i) {
        const Article &a = m_articles[i];
        if (a.service() || a.inactive)
            continue;
        const bool showcase = a.part < ShowcaseParts;
        // The score 1e9 - i puts the showcase above the others in article order, as long as the
        // kinds' weights stay far below that. Services and inactive articles get no rank and so no
        // stock levels.
        scored.append({showcase ? 1e9 - i : kinds()[a.kind].weight * random.unit(), i});
    }
    // Stable, so that equal scores keep the order of the articles.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto &x, const auto &y) { return x.first > y.first; });
    for (const auto &s : std::as_const(scored))
        m_byPopularity << s.second;

    // A shop keeps its best sellers; how many follows from how much it sells.
    m_stocked = qint32(qMin<qint64>(m_byPopularity.size() * 35 / 100, volume.documentLines / 10));
    // At least six articles are stocked, or all there are if fewer. With 10000 ranked articles and
    // 20000 document lines it is the smaller of 3500 and 2000; with 10 ranked articles, 35 % gives
    // 3, which is raised to 6.
    m_stocked = qMin<qint32>(qMax<qint32>(m_stocked, qMin<qint32>(6, m_byPopularity.size())),
                             m_byPopularity.size());
    for (qint32 rank = 0; rank < m_stocked; ++rank) {
        Article &a = m_articles[m_byPopularity[rank]];
        // Half the largest quantity of a line, but at least one: 4 gives 2, and 1 gives 1.
        const int packs = qMax(1, kinds()[a.kind].maxQuantity / 2);
        // With 2000 stocked articles, ranks 0 to 99 get the deepest stock, 100 to 499 the middle
        // one and the rest the smallest. The qMax gives the very first article the deepest stock
        // even when fewer than 20 are stocked.
        if (rank < qMax(1, m_stocked / 20)) {
            a.stockMax = random.between(12, 30) * packs;
            a.stockMin = a.stockMax / 3;
        } else if (rank < qMax(1, m_stocked / 4)) {
            a.stockMax = random.between(4, 10) * packs;
            a.stockMin = 2;
        } else {
            a.stockMax = random.between(1, 3) * packs;
            a.stockMin = 1;
        }
    }
}

// Adds one article per maker, side by side, and records them as first index and count. The part
// number is the index its entry in m_parts will get; a part left without articles is not recorded,
// so the number stays free for the next.
void ShopCatalogue::addPart(ShopRandom &random, int kind, int vehicle,
                            const QVector<int> &makerList)
{
    const qint32 total = qint32(m_volume.articles);
    const qint32 first = qint32(m_articles.size());
    const int part = int(m_parts.size());
    int count = 0;
    for (int maker : makerList) {
        // The total may be reached in the middle of a part, which then keeps fewer brands than
        // were chosen.
        if (m_articles.size() >= total)
            break;
        Article a;
        a.part = part;
        a.kind = qint16(kind);
        // Maker and vehicle are held in 8 bits, so neither vocabulary list may grow past 256
        // entries.
        a.maker = quint8(maker);
        a.vehicle = quint8(vehicle);
        a.reference = nextReference(maker);
        const bool showcase = part < ShowcaseParts;
        a.inactive = !showcase && random.chance(0.01);
        // Zero means no note; other values are the note's index plus one, which note() takes off
        // again.
        a.note = random.chance(0.08) ? quint8(1 + random.below(quint32(articleNotes().size()))) : 0;
        a.longNote = random.chance(0.03);
        // Depends on maker and group alone, so a maker's articles of one group share a supplier.
        // Maker 4 and group 2 with 20 suppliers give (20 + 6) % 20 = 6. The qMax avoids dividing
        // by zero when there are no suppliers.
        a.supplier = quint16((maker * 5 + groupIndex(kinds()[kind].group) * 3) %
                             qMax(1, m_volume.suppliers));
        price(random, a);
        // Other articles have a 15 % chance of keeping no date of a last purchase.
        if (showcase || random.chance(0.85))
            a.lastPurchase = m_firstDay.addDays(-random.between(1, 900));
        m_articles << a;
        ++count;
    }
    if (count > 0)
        m_parts.append({first, count});
}

// The list price is 155 to 210 % of the cost, and the other two follow from the list price. A cost
// of 1000 cents at 180 % gives 1799, then 1584 and 1404. The lower bounds of cost plus 10 or 5
// cents keep rounding from bringing a price down to the cost.
void ShopCatalogue::price(ShopRandom &random, Article &a) const
{
    const Kind &k = kinds()[a.kind];
    const qint64 cost = random.between(k.costMin, k.costMax);
    const qint64 list = qMax(cost + 10, shelfPrice(cost * random.between(155, 210) / 100));
    a.cost = cents(cost);
    a.prices[0] = cents(list);
    a.prices[1] = cents(qMax(cost + 5, shelfPrice(list * 88 / 100)));
    a.prices[2] = cents(qMax(cost + 5, shelfPrice(list * 78 / 100)));
}

quint32 ShopCatalogue::nextReference(int maker)
{
    // References stay below 10^9 so that they fit the article's 32 bits.
    const int digits = patternCapacityDigits(makers()[maker].pattern);
    const quint64 capacity = qMin<quint64>(powerOfTen(digits), 1000000000);
    // Shared by the articles' own references and those made up in equivalences(), which is what
    // keeps the two apart.
    const quint64 counter = m_makerCounters[maker]++;
    if (counter >= capacity)
        throw AppError(AppError::Unspecified, QStringLiteral("Too many references for maker %1.")
                                                  .arg(QString::fromUtf8(makers()[maker].name)));
    // The offset moves each maker's sequence, so that makers with equal patterns do not all begin
    // at 0.
    return quint32(scramble(counter, 104729u * quint64(maker + 1), capacity));
}

// The scheme of nextReference() with counters and offsets of its own, for the vehicle makers' part
// numbers that equivalences() gives out.
quint32 ShopCatalogue::nextVehicleNumber(int vehicleMaker)
{
    const int digits = patternCapacityDigits(vehicleMakers()[vehicleMaker].pattern);
    const quint64 capacity = qMin<quint64>(powerOfTen(digits), 1000000000);
    const quint64 counter = m_vehicleCounters[vehicleMaker]++;
    if (counter >= capacity)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("Too many part numbers for %1.")
                           .arg(QString::fromUtf8(vehicleMakers()[vehicleMaker].name)));
    return quint32(scramble(counter, 15485863u * quint64(vehicleMaker + 1), capacity));
}

QString ShopCatalogue::code(qint32 i) const
{
    // For a service, kind is a row of services(); for a part, a row of kinds(). The readers that
    // look up kind must therefore ask service() first, or they would read the wrong table.
    const Article &a = m_articles[i];
    if (a.service())
        return QString::fromLatin1(services()[a.kind].code);
    const Maker &m = makers()[a.maker];
    return QString::fromLatin1(m.codePrefix) + patternDigits(m.pattern, a.reference);
}

QString ShopCatalogue::name(qint32 i) const
{
    const Article &a = m_articles[i];
    if (a.service())
        return QString::fromUtf8(services()[a.kind].name);
    const Kind &k = kinds()[a.kind];
    const QString maker = QString::fromUtf8(makers()[a.maker].name).toUpper();
    const QString fits =
        k.fitted ? u' ' + QString::fromUtf8(vehicles()[a.vehicle].model) : QString();
    QString n = QString::fromUtf8(k.name) + u' ' + maker + fits;
    // A name over 80 characters is built again with the kind's short name, and cut only if that is
    // still too long.
    if (n.size() > 80)
        n = QString::fromUtf8(k.shortName) + u' ' + maker + fits;
    return n.left(80);
}

// Leaves the vehicle out, so articles of one kind and maker can share an abbreviation.
QString ShopCatalogue::abbreviation(qint32 i) const
{
    const Article &a = m_articles[i];
    if (a.service())
        return QString::fromUtf8(services()[a.kind].name).left(40);
    return (QString::fromUtf8(kinds()[a.kind].shortName) + u' ' +
            QString::fromUtf8(makers()[a.maker].name).toUpper())
        .left(40);
}

QString ShopCatalogue::unit(qint32 i) const
{
    const Article &a = m_articles[i];
    return QString::fromLatin1(a.service() ? services()[a.kind].unit : kinds()[a.kind].unit);
}

int ShopCatalogue::vatSlot(qint32 i) const
{
    const Article &a = m_articles[i];
    return a.service() ? 1 : kinds()[a.kind].vatSlot;
}

QString ShopCatalogue::group(qint32 i) const
{
    const Article &a = m_articles[i];
    // Services have no row in kinds(), so their group and, below, both family codes are fixed.
    return QString::fromLatin1(a.service() ? "SRV" : kinds()[a.kind].group);
}

QString ShopCatalogue::family(qint32 i) const
{
    const Article &a = m_articles[i];
    return QString::fromLatin1(a.service() ? "01" : kinds()[a.kind].family);
}

QString ShopCatalogue::subFamily(qint32 i) const
{
    const Article &a = m_articles[i];
    return QString::fromLatin1(a.service() ? "01" : kinds()[a.kind].subFamily);
}

int ShopCatalogue::maxQuantity(qint32 i) const
{
    const Article &a = m_articles[i];
    return a.service() ? 1 : kinds()[a.kind].maxQuantity;
}

QString ShopCatalogue::note(qint32 i) const
{
    const Article &a = m_articles[i];
    return a.note ? QString::fromUtf8(articleNotes()[a.note - 1]) : QString();
}

QString ShopCatalogue::longNote(qint32 i) const
{
    const Article &a = m_articles[i];
    if (!a.longNote)
        return QString();
    return QStringLiteral("Referência do fabricante: %1.\nArtigo de %2, comprado a %3.")
        .arg(printedReference(i), QString::fromUtf8(makers()[a.maker].name))
        .arg(QString::fromUtf8(kinds()[a.kind].name).toLower());
}

// The same number as in code(), but laid out by the maker's pattern and without the code prefix.
QString ShopCatalogue::printedReference(qint32 i) const
{
    const Article &a = m_articles[i];
    if (a.service())
        return code(i);
    return fillPattern(makers()[a.maker].pattern, a.reference);
}

// Gives -1 for an unknown code and also for a service that a small total left out.
qint32 ShopCatalogue::service(const char *code) const
{
    for (qint32 i = 0; i < m_articles.size() && m_articles[i].service(); ++i)
        if (qstrcmp(services()[m_articles[i].kind].code, code) == 0)
            return i;
    return -1;
}

// Hands each pair of article and code to the callback; the flag is true for the first article a
// code is given to. It moves the reference counters on, so a second call would make up different
// codes.
void ShopCatalogue::equivalences(ShopRandom &random,
                                 const std::function<void(qint32, const QString &, bool)> &give)
{
    // Each article gets an even share of the pairs asked for; a part spends its articles'
    // shares on one own code per article first, then on codes all of its articles share.
    const qint64 pairs = qMax<qint64>(m_volume.equivalentCodes, 0);
    qint64 goods = 0;
    for (const Article &a : std::as_const(m_articles))
        goods += a.service() ? 0 : 1;
    if (goods == 0)
        return;
    qint64 coded = 0;
    const auto quota = [&]() {
        // The difference of two rounded running totals, so the shares add up to exactly the pairs
        // asked for: 10 pairs over 4 articles give 2, 3, 2 and 3.
        const qint64 q = (coded + 1) * pairs / goods - coded * pairs / goods;
        ++coded;
        return q;
    };
    for (const auto &[first, count] : std::as_const(m_parts)) {
        qint64 share = 0;
        for (int k = 0; k < count; ++k)
            share += quota();
        // Too few pairs for a code each: the first articles of the part get their own and the
        // others none.
        if (share < count) {
            for (int k = 0; k < share; ++k)
                give(first + k, printedReference(first + k), true);
            continue;
        }
        // A shared code costs one pair per article. A share of 11 for 3 articles leaves 8 after
        // the own codes: 2 shared codes and 2 extra ones, and 3 + 2 + 2 * 3 = 11 again.
        const qint64 rest = share - count;
        const qint64 shared = rest / count;
        const qint64 extra = rest % count;
        for (int k = 0; k < count; ++k) {
            give(first + k, printedReference(first + k), true);
            if (k < extra) {
                // An older reference of the same maker, still printed on boxes in the shelves.
                const Article &a = m_articles[first + k];
                give(first + k, fillPattern(makers()[a.maker].pattern, nextReference(a.maker)),
                     true);
            }
        }
        // The articles of a part differ in maker but not in kind or vehicle, so the first can
        // speak for all.
        const Article &head = m_articles[first];
        const Kind &kind = kinds()[head.kind];
        // How many shared codes are the vehicle maker's own numbers: 3 shared codes give 1 of
        // them, 5 give 2. Parts not made for a particular vehicle have none.
        const qint64 original = kind.fitted ? qMin<qint64>(shared, shared >= 4 ? 2 : 1) : 0;
        // Makers of the same group in whose brand the shop does not keep this part; their
        // references serve as the remaining shared codes.
        QVector<int> others;
        for (int m : makersByGroup()[groupIndex(kind.group)]) {
            bool mine = false;
            for (int k = 0; k < count; ++k)
                mine = mine || m_articles[first + k].maker == m;
            if (!mine)
                others << m;
        }
        for (qint64 s = 0; s < shared; ++s) {
            QString code;
            if (s < original) {
                const int vm = vehicles()[head.vehicle].maker;
                code = fillPattern(vehicleMakers()[vm].pattern, nextVehicleNumber(vm));
            } else {
                // If the part is already kept in the brand of each maker in the group, the code
                // comes from a maker of any group.
                const int m = others.isEmpty() ? int(random.below(quint32(makers().size())))
                                               : others[int(random.below(quint32(others.size())))];
                code = fillPattern(makers()[m].pattern, nextReference(m));
            }
            for (int k = 0; k < count; ++k)
                give(first + k, code, k == 0);
        }
    }
}
