// The customers of a generated shop.

#include "tools/ShopCustomers.h"

#include "tools/ShopAddresses.h"
#include "tools/ShopRandom.h"
#include "tools/ShopVocabulary.h"
#include "tools/TaxNumber.h"

#include "platform/values/AppError.h"
#include "platform/values/CascadingDiscount.h"

using namespace ShopVocabulary;

namespace {

// Every call takes one draw from the shared generator, so an added or removed call shifts all that
// is drawn after it. The list must not be empty, because the draw is used directly as an index.
QString pick(ShopRandom &random, const QVector<const char *> &words)
{
    return QString::fromUtf8(words[int(random.below(quint32(words.size())))]);
}

// Distinct eight-digit stems for distinct customers: an affine permutation of the numbers.
QString stem(const char *prefix, qint64 index, qint64 capacity)
{
    // The number fills up to eight digits: "51" leaves six and "2" leaves seven. The capacity
    // passed must be ten to that power, as it is in both calls.
    const int width = 8 - int(qstrlen(prefix));
    // The multiplier ends in 1, so it shares no factor with a power of ten, and indexes below the
    // capacity never give the same number. Index 1 with capacity 1,000,000 gives 2655670328, whose
    // last six digits make the stem "51670328".
    return QString::fromLatin1(prefix) +
           QStringLiteral("%1").arg((index * 2654435761LL + 1234567) % capacity, width, 10,
                                    QChar(u'0'));
}

// One row for each customer whose name and credit are set by hand; its position in the array is
// the customer's index.
struct Fixed
{
    const char *name;
    ShopCustomers::Credit credit;
};

} // namespace

QString ShopCustomers::plate(ShopRandom &random)
{
    // Holds 23 letters, without K, W and Y. The draws below use 23 as their bound, so the two must
    // change together.
    static const char Letters[] = "ABCDEFGHIJLMNOPQRSTUVXZ";
    const auto letters = [&] {
        return QString(QChar::fromLatin1(Letters[random.below(23)])) +
               QChar::fromLatin1(Letters[random.below(23)]);
    };
    const auto digits = [&] {
        return QStringLiteral("%1").arg(random.between(0, 99), 2, 10, QChar(u'0'));
    };
    // One draw chooses the format. The limits are cumulative: 8% start with the letters, 30% end
    // with them, 47% have them in the middle and the last 15% have letters at both ends.
    const double era = random.unit();
    if (era < 0.08)
        return letters() + u'-' + digits() + u'-' + digits();
    if (era < 0.38)
        return digits() + u'-' + digits() + u'-' + letters();
    if (era < 0.85)
        return digits() + u'-' + letters() + u'-' + digits();
    return letters() + u'-' + digits() + u'-' + letters();
}

ShopCustomers::ShopCustomers(const ShopVolume &volume, ShopRandom &random, const QDate &firstDay)
{
    // A company's stem has only six free digits, so beyond a million indexes the stems would begin
    // to repeat and two customers could share a tax number.
    if (volume.customers > 1000000)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("At most 1,000,000 customers can be generated."));
    // The order matters: row 0 must be the walk-in customer, as WalkInCustomer is 0, and customer
    // 1 gets its own discount and plate further down.
    static const Fixed fixed[FixedCustomers] = {
        {"Consumidor Final", Credit::WalkIn},
        {"Oficina Auto Ferreira, Lda.", Credit::Normal},
        {"Garagem Sousa & Filhos, Lda.", Credit::Cut},
        {"Transportes Rocha, Lda.", Credit::Unlimited},
        {"Mecânica Pinto, Unipessoal Lda.", Credit::OverdueGeneral},
        {"Auto Reparadora Neves, Lda.", Credit::OverdueOwn},
    };
    // Eight entries, matching the bound of the draw below. "10" stands twice so that it comes up
    // twice as often as the others.
    static const char *const Discounts[] = {"", "5", "10", "10", "10+5", "15", "15+5", "20"};
    static const char *const Floors[] = {"1.º Esq.", "2.º Dto.", "R/C", "3.º Frente", "4.º B"};

    const qint64 count = qMax<qint64>(volume.customers, 0);
    m_customers.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        Customer c;
        c.code = QString::number(i + 1);
        const bool isFixed = i < FixedCustomers;
        // The first six are fixed; then credit situations come in a fixed rhythm, so that every
        // one of them is present in any shop of a few dozen customers.
        const int rhythm = int((i * 7919) % 100);
        // Since 7919 has no factor in common with 100, any hundred consecutive indexes meet each
        // remainder once: 3 Cut, 2 Unlimited, 5 OverdueGeneral, 4 OverdueOwn, 4 NoDayControl and
        // 82 Normal. Index 6 gives 47514, remainder 14, hence NoDayControl.
        c.credit = isFixed       ? fixed[i].credit
                   : rhythm < 3  ? Credit::Cut
                   : rhythm < 5  ? Credit::Unlimited
                   : rhythm < 10 ? Credit::OverdueGeneral
                   : rhythm < 14 ? Credit::OverdueOwn
                   : rhythm < 18 ? Credit::NoDayControl
                                 : Credit::Normal;
        c.company = isFixed ? i > 0 : random.chance(0.55);
        c.inactive = !isFixed && random.chance(0.02);
        // The same town index later gives the postal code, the landlines and the VAT regime, so
        // that a customer's details agree with each other.
        const int town = i == 0 ? 0 : ShopAddresses::town(random);
        const QString townName = QString::fromUtf8(towns()[town].name);
        const QString first = pick(random, firstNames());
        const QString surname = pick(random, surnames());
        if (isFixed) {
            c.name = QString::fromUtf8(fixed[i].name);
        } else if (c.company) {
            c.name = pick(random, companyPatterns())
                         .replace(QStringLiteral("%1"), surname)
                         .replace(QStringLiteral("%2"), townName)
                         .left(80);
        } else {
            c.name = (first + u' ' + pick(random, surnames()) + u' ' + surname).left(80);
        }
        if (i == WalkInCustomer) {
            // Cash sales to whoever walks in; the documents carry their own name and address.
            c.taxNumber = QStringLiteral("999999990");
            c.vatRegime = QStringLiteral("1");
            c.seller = QStringLiteral("1");
            c.created = QDateTime(firstDay.addYears(-8), QTime(9, 0));
            c.payMin = c.payMax = 0;
            m_customers << c;
            continue;
        }
        // The different first digits keep companies and private customers apart, although both
        // stems are computed from the same run of indexes.
        c.taxNumber = c.company ? TaxNumber::complete(stem("51", i, 1000000))
                                : TaxNumber::complete(stem("2", i, 10000000));
        c.town = townName;
        c.postalCode = ShopAddresses::postalCode(random, town);
        c.address = ShopAddresses::street(random);
        if (!c.company && random.chance(0.4))
            c.address +=
                u' ' + pick(random, QVector<const char *>(std::begin(Floors), std::end(Floors)));
        if (c.company && random.chance(0.3))
            c.address2 = QStringLiteral("Zona Industrial de ") + townName;
        c.phone = ShopAddresses::landline(random, town);
        c.mobile = ShopAddresses::mobile(random);
        if (c.company && random.chance(0.3))
            c.fax = ShopAddresses::landline(random, town);
        // The first arg() fills %1 and %2 together and the second fills %3. The customer's number
        // keeps private addresses distinct when two people have the same names.
        c.email = c.company
                      ? QStringLiteral("geral@%1-%2.example")
                            .arg(ShopAddresses::plain(surname), ShopAddresses::plain(townName))
                      : QStringLiteral("%1.%2%3@example.com")
                            .arg(ShopAddresses::plain(first), ShopAddresses::plain(surname))
                            .arg(i + 1);
        if (c.company)
            c.contact =
                (random.chance(0.5) ? QStringLiteral("Sr. ") : QStringLiteral("D. ")) + first;
        c.vatRegime = QString::fromLatin1(towns()[town].vatRegime);
        // Sellers 2 and 3 are the ones Run::classification() inserts; private customers go to
        // seller 1, like the walk-in customer.
        c.seller = c.company ? (random.chance(0.6) ? QStringLiteral("2") : QStringLiteral("3"))
                             : QStringLiteral("1");
        c.priceLine = c.company ? (random.chance(0.7) ? 2 : 3) : 1;
        c.discountText = c.company ? QString::fromLatin1(Discounts[random.below(8)]) : QString();
        // Replaces the discount after the draw above, so the sequence of draws stays the same. It
        // must come before the rate is worked out, or text and rate would disagree.
        if (i == 1)
            c.discountText = QStringLiteral("10+5");
        c.discountRate = cascadingDiscount(c.discountText).value_or(Currency());
        c.creditLimit = c.company ? Currency(500 * random.between(2, 20)) : Currency();
        c.note = random.chance(0.05) ? pick(random, customerNotes()) : QString();
        c.created = QDateTime(firstDay.addDays(-random.between(30, 3650)),
                              QTime(random.between(9, 18), random.between(0, 59)));
        // A starting value by type of customer; the switch replaces it for Cut and Unlimited, and
        // the other situations keep it.
        c.tpcred = c.company ? 1 : 0;
        // Besides the credit fields, each case sets the range of days after the due date in which
        // invoices are paid. OverdueGeneral differs from Normal in that range alone.
        switch (c.credit) {
        case Credit::Normal:
            c.payMin = 0;
            c.payMax = 15;
            break;
        case Credit::NoDayControl:
            c.ctrldt = 1;
            c.payMin = 0;
            c.payMax = 20;
            break;
        case Credit::Cut:
            c.tpcred = 3;
            c.payMin = 60;
            c.payMax = 200;
            break;
        case Credit::Unlimited:
            c.tpcred = 2;
            c.payMin = 30;
            c.payMax = 150;
            break;
        case Credit::OverdueGeneral:
            c.payMin = 90;
            c.payMax = 200;
            break;
        case Credit::OverdueOwn:
            // Never so late that the shop's own limit would stop it: only its tolerance does.
            c.ctrldt = 2;
            // The tolerance is at most 20 days and payment comes 25 days late or more, so an
            // invoice of such a customer outlasts its tolerance before it is paid.
            c.tolerance = isFixed ? 10 : 10 + 5 * random.between(0, 2);
            c.payMin = 25;
            c.payMax = 55;
            break;
        case Credit::WalkIn:
            break;
        }
        const int plates = c.company ? random.between(3, 15) : random.between(1, 2);
        for (int p = 0; p < plates; ++p)
            c.plates << plate(random);
        // Put first because the price consultations written by Run::afterTrade() take the first
        // plate of a customer.
        if (i == 1)
            c.plates.prepend(QStringLiteral("34-QX-17"));
        m_customers << c;
    }

    // The busiest customers first: the fixed ones, then the others in the order they came.
    for (qint32 i = 1; i < m_customers.size(); ++i) {
        // Inactive customers stay in m_customers and still get their row in the database, but
        // stand in neither list, so a draw from the lists cannot choose them. The walk-in customer
        // is left out by starting at 1.
        if (m_customers[i].inactive)
            continue;
        (m_customers[i].company ? m_companies : m_people) << i;
    }
}
