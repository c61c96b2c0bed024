// Drawing the inputs: reservoir samples over whole scans, so that every row had the same chance
// whatever its place in the key order, and top lists of the busiest articles and customers.

#include "bench/ShopSample.h"

#include "bench/BareEngine.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

namespace {

// Fills a ShopSample from one random generator seeded by the caller. Whole scans hand their rows
// either to reservoirs, which keep a bounded sample as the rows pass, or to hash counts, which top
// and drawn cut down once a scan has ended. Reservoirs, fragment and drawn all advance the same
// generator, so adding, removing or moving one draw changes the inputs drawn after it. A reservoir
// keeps only its count of offers and leaves the items in the caller's list, so each reservoir must
// serve a single list.
class Reservoir
{
public:
    Reservoir(QRandomGenerator &random, int size) : m_random(random), m_size(size) {}
    // The first m_size items go straight in; after that, item number m_seen replaces a random slot
    // with probability m_size / m_seen, which keeps the chance equal for early and late rows. With
    // size 3, the tenth item draws j from 0 to 9 and enters only for 0, 1 or 2.
    template <class T> void offer(QVector<T> &into, const T &item)
    {
        // Counted before the draw, so that the current item is part of the range and bounded never
        // gets 0.
        ++m_seen;
        if (into.size() < m_size)
            into << item;
        else if (const qint64 j = qint64(m_random.bounded(quint64(m_seen))); j < m_size)
            into[j] = item;
    }

private:
    QRandomGenerator &m_random;
    int m_size;
    // Items offered so far, the rejected ones included.
    qint64 m_seen = 0;
};

// The keys with the highest counts, highest first.
QStringList top(const QHash<QString, int> &counts, int n)
{
    // Counts are stored negated so that the ascending pair order puts the highest first and
    // settles ties by key: A 5, B 9, C 5 sort as (-9, B), (-5, A), (-5, C).
    QVector<QPair<int, QString>> all;
    all.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        all << qMakePair(-it.value(), it.key());
    // partial_sort may not be given a middle beyond the end, so n is cut to the number of keys.
    n = std::min<int>(n, all.size());
    std::partial_sort(all.begin(), all.begin() + n, all.end());
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << all[i].second;
    return out;
}

// A piece of min to max characters from anywhere in the text (the whole text when shorter).
QString fragment(QRandomGenerator &random, const QString &text, int min, int max)
{
    // bounded leaves out its upper limit, hence the + 1: min 3 and max 5 add 0 to 2, giving
    // lengths 3 to 5.
    const int length = std::min<int>(int(text.size()), min + int(random.bounded(max - min + 1)));
    // Seven characters and a length of 3 allow starts 0 to 4; when the piece is the whole text the
    // only start is 0.
    const int from = int(random.bounded(int(text.size()) - length + 1));
    return text.mid(from, length);
}

// Up to n of the items, drawn at random without repeating one.
QStringList drawn(QRandomGenerator &random, QStringList items, int n)
{
    // A Fisher-Yates shuffle from the back, on the function's own copy of the list; the front n
    // are then a random choice, or the whole list when it is shorter.
    for (qsizetype i = items.size() - 1; i > 0; --i)
        items.swapItemsAt(i, qsizetype(random.bounded(quint64(i + 1))));
    return items.mid(0, n);
}

} // namespace

ShopSample ShopSample::draw(BareEngine &bare, quint32 seed, int perKind)
{
    QRandomGenerator random(seed);
    ShopSample s;

    Reservoir own(random, perKind), stocked(random, perKind);
    bare.forEachRow(
        QStringLiteral("SELECT CODIGO, STDISP FROM ARTIGOS WHERE INACTIVO = 0 AND CODIGO > ''"),
        [&](const QStringList &r) {
            own.offer(s.ownCodes, r[0]);
            if (r[1].toDouble() > 0)
                stocked.offer(s.stockedArticles, r[0]);
        });

    Reservoir single(random, perKind), several(random, perKind);
    bare.forEachRow(QStringLiteral("SELECT ArtigoEquivalente, COUNT(*) FROM kvr_equivalencias "
                                   "GROUP BY ArtigoEquivalente"),
                    [&](const QStringList &r) {
                        // The query gives one row per equivalent code, so a count of 1 means a
                        // single article stands behind it.
                        if (r[1].toInt() == 1)
                            single.offer(s.singleParentCodes, r[0]);
                        else
                            several.offer(s.severalParentCodes, r[0]);
                    });

    Reservoir quick(random, perKind);
    bare.forEachRow(QStringLiteral("SELECT CodigoArtigo FROM kvr_AcessoRapido"),
                    [&](const QStringList &r) { quick.offer(s.quickCodes, r[0]); });

    // Sales lines as the movement queries count them: a customer's goods document.
    QHash<QString, int> soldLines;
    Reservoir sale(random, perKind);
    bare.forEachRow(
        QStringLiteral("SELECT l.ARTIGO, c.TERCEIRO FROM DOCGCLIN l JOIN DOCGCCAB c ON "
                       "c.NNUMDOC = l.NNUMDOC AND c.TPDOC = l.TPDOCUM AND c.SERIE = l.SERIE AND "
                       "c.ANO = l.ANO WHERE c.TPTERC = 2 AND c.AREAG = 4 AND l.ARTIGO <> ''"),
        [&](const QStringList &r) {
            ++soldLines[r[0]];
            // Offered once per sales line, so a pair with many lines is likelier to be drawn and
            // may appear more than once.
            sale.offer(s.sales, qMakePair(r[0], r[1]));
        });
    s.longHistory = top(soldLines, perKind);
    Reservoir rare(random, perKind);
    for (auto it = soldLines.cbegin(); it != soldLines.cend(); ++it)
        if (it.value() <= 2)
            rare.offer(s.shortHistory, it.key());

    QHash<QString, int> documents;
    bare.forEachRow(QStringLiteral("SELECT TERCEIRO, COUNT(*) FROM DOCGCCAB WHERE TPTERC = 2 "
                                   "GROUP BY TERCEIRO"),
                    [&](const QStringList &r) { documents.insert(r[0], r[1].toInt()); });
    s.busyCustomers = top(documents, perKind);

    Reservoir customer(random, perKind), name(random, perKind), phone(random, perKind),
        tax(random, perKind);
    bare.forEachRow(QStringLiteral("SELECT CODIGO, INACTIVO, NOME, TELEF, NCONTRIB FROM CLIENTES "
                                   "WHERE CODIGO > ''"),
                    [&](const QStringList &r) {
                        // Only this list leaves out inactive customers; the name, telephone and
                        // tax pieces below come from inactive ones too.
                        if (r[1].toInt() == 0)
                            customer.offer(s.customers, r[0]);
                        if (r[2].trimmed().size() >= 3)
                            name.offer(s.nameFragments, fragment(random, r[2].trimmed(), 3, 5));
                        // The size test guarantees a full four characters, since fragment would
                        // otherwise return a shorter text whole.
                        if (r[3].size() >= 4)
                            phone.offer(s.phoneFragments, fragment(random, r[3], 4, 4));
                        if (r[4].size() >= 4)
                            tax.offer(s.taxFragments, fragment(random, r[4], 4, 4));
                    });

    // The customer side: the busiest of each kind of record, and documents with plates.
    QHash<QString, int> workOrders, reservations;
    // How many live documents hold each piece of 2 to 4 characters of their plates, letter case
    // aside as the searches put it aside.
    QHash<QString, int> held[3];
    Reservoir document(random, perKind), plate(random, perKind), shortPlate(random, perKind);
    bare.forEachRow(
        QStringLiteral("SELECT TERCEIRO, TPDOC, AREAG, SERIE, ANO, NNUMDOC, MATRICUL, "
                       "MATRICULREBOQ FROM DOCGCCAB WHERE TPTERC = 2 AND NVIAS <> -1"),
        [&](const QStringList &r) {
            for (int length = 2; length <= 4; ++length) {
                // A set per document and length, so a piece repeated within a plate or found in
                // both plates counts the document once: "AA-AA" adds one each to "AA", "A-" and
                // "-A".
                QSet<QString> pieces;
                for (const QString &p : {r[6].toUpper(), r[7].toUpper()})
                    for (qsizetype from = 0; from + length <= p.size(); ++from)
                        pieces.insert(p.mid(from, length));
                for (const QString &piece : std::as_const(pieces))
                    ++held[length - 2][piece];
            }
            if (r[2].toInt() == 0 && r[1].compare(QLatin1String("DIN"), Qt::CaseInsensitive) == 0)
                ++workOrders[r[0]];
            if (r[2].toInt() == 0 && r[1].compare(QLatin1String("RES"), Qt::CaseInsensitive) == 0)
                ++reservations[r[0]];
            document.offer(s.documents, Document{r[1], r[3], r[4].toInt(), r[5].toInt()});
            if (r[6].trimmed().size() >= 3)
                plate.offer(s.plateFragments, fragment(random, r[6], 3, 4));
            if (r[6].trimmed().size() >= 2)
                shortPlate.offer(s.shortPlateFragments, fragment(random, r[6], 2, 2));
        });
    s.workOrderCustomers = top(workOrders, perKind);
    s.reservationCustomers = top(reservations, perKind);
    for (int k = 0; k < 3; ++k) {
        QVector<QPair<int, QString>> byCount;
        for (auto it = held[k].cbegin(); it != held[k].cend(); ++it)
            byCount << qMakePair(it.value(), it.key());
        std::sort(byCount.begin(), byCount.end());
        // At least one piece, however few there are: 47 pieces give 4, 5 pieces give 1. With none
        // at all, the std::min in the loop keeps it from running.
        const qsizetype tenth = std::max<qsizetype>(1, byCount.size() / 10);
        QStringList fewest, most;
        for (qsizetype i = 0; i < std::min(tenth, byCount.size()); ++i) {
            fewest << byCount[i].second;
            most << byCount[byCount.size() - 1 - i].second;
        }
        // Drawn from the whole tenth rather than taken from its end, so the inputs vary with the
        // seed instead of being just the most extreme pieces.
        s.rarePlatePieces[k] = drawn(random, fewest, perKind);
        s.commonPlatePieces[k] = drawn(random, most, perKind);
    }

    // Expects the key in the first column and its count in the second, one row per key, because
    // insert overwrites an earlier count.
    const auto busiest = [&](const QString &sql) {
        QHash<QString, int> counts;
        bare.forEachRow(sql, [&](const QStringList &r) { counts.insert(r[0], r[1].toInt()); });
        return top(counts, perKind);
    };
    s.pendingCustomers = busiest(QStringLiteral(
        "SELECT TERCEIRO, COUNT(*) FROM PENDENTE WHERE TPTERC = 2 GROUP BY TERCEIRO"));
    s.consultingCustomers = busiest(QStringLiteral(
        "SELECT Cliente, COUNT(*) FROM kvr_Precos_Clientes WHERE Cliente > '' GROUP BY Cliente"));
    s.quotingSuppliers = busiest(
        QStringLiteral("SELECT Fornecedor, COUNT(*) FROM kvr_Precos_Forn GROUP BY Fornecedor"));
    s.quotedArticles =
        busiest(QStringLiteral("SELECT Artigo, COUNT(*) FROM kvr_Precos_Forn GROUP BY Artigo"));

    // No code of the shop has a "#": these are typed codes that find nothing.
    for (int i = 0; i < perKind; ++i)
        s.unknownCodes << QStringLiteral("#%1").arg(random.bounded(100000000), 8, 10, QChar(u'0'));
    return s;
}
