// A year of a generated shop's trade.

#include "tools/ShopTrade.h"

#include "tools/ShopCatalogue.h"
#include "tools/ShopCustomers.h"
#include "tools/ShopRandom.h"
#include "tools/ShopSuppliers.h"
#include "tools/ShopVocabulary.h"

#include "platform/values/AppError.h"

namespace {

// The number stored beside each held document in m_conversions. ByCustomer leaves the choice to
// conversions(): an invoice for a company and for three in ten other named customers, a cash sale
// for the walk-in customer. AlwaysInvoice is used for work sheets.
enum Target { ByCustomer = 0, AlwaysInvoice = 1 };

Currency cents(qint64 c)
{
    return Currency::fromUnits(c * (Currency::Scale / 100));
}

// The division drops any fraction of a cent, so cents(centsOf(x)) gives x back only when x is a
// whole number of cents.
qint64 centsOf(Currency c)
{
    return c.units() / (Currency::Scale / 100);
}

// The first arg() fills %1 and %2 in one pass and leaves %3 for the number: type FT, series A and
// number 12 give "FT A/12".
QString keyText(const ChaveDocumento &k)
{
    return QStringLiteral("%1 %2/%3").arg(k.TipoDocumento, k.Serie).arg(k.Numero);
}

// Looks at the next day that is not a Sunday. On Saturday 30 January the next day is Sunday the
// 31st, so Monday 1 February is compared and the Saturday counts as the last working day.
bool lastWorkingDayOfMonth(const QDate &d)
{
    QDate next = d.addDays(1);
    if (next.dayOfWeek() == 7)
        next = next.addDays(1);
    return next.month() != d.month();
}

} // namespace

// The catalogue, customers, suppliers, random source and writer are held by reference and must
// outlive the trade; the kinds are copied.
ShopTrade::ShopTrade(const ShopCatalogue &catalogue, const ShopCustomers &customers,
                     const ShopSuppliers &suppliers, ShopRandom &random, DocumentWriter &writer,
                     const Kinds &kinds, int paymentDays)
    : m_catalogue(catalogue), m_customers(customers), m_suppliers(suppliers), m_random(random),
      m_writer(writer), m_kinds(kinds), m_paymentDays(paymentDays)
{
    // Stock, orders and reorder flags are indexed by article number, so the catalogue must keep
    // its size during the run. Stock starts at zero and opening() buys the first goods.
    const qint32 n = catalogue.size();
    m_stock1.fill(0, n);
    m_stock2.fill(0, n);
    m_onOrder.fill(0, n);
    m_reorder.fill(false, n);
}

// Each working day first handles what was queued for it, then draws sales up to the day's goal,
// then orders what ran low. Stock, queues and counters are not reset here, so a second call would
// go on from the state of the first.
void ShopTrade::run(const QDate &firstDay, const QDate &today, qint64 lines,
                    const std::function<void(qint64)> &progress)
{
    m_today = today;
    m_target = lines;
    // The working days are counted beforehand because the daily goals and m_yearShare are
    // fractions of this total. Sundays do not count.
    int workdays = 0;
    for (QDate d = firstDay; d <= today; d = d.addDays(1))
        workdays += d.dayOfWeek() != 7 ? 1 : 0;
    // Without articles or customers the pickers would index empty lists, so nothing is written and
    // progress is not called.
    if (workdays == 0 || m_customers.size() == 0 || m_catalogue.byPopularity().isEmpty())
        return;

    int day = 0;
    // Opening purchases are left out of the daily spread. With 1000 opening lines, a target of
    // 10000 and 300 working days, day 150 aims at 1000 + 9000 * 150 / 300 = 5500 lines.
    qint64 opened = 0;
    for (m_day = firstDay; m_day <= today; m_day = m_day.addDays(1)) {
        if (m_day.dayOfWeek() == 7)
            continue;
        ++day;
        // The cast keeps this from being an integer division, which would give 0 until the last
        // day. purchasePrice() reads the result.
        m_yearShare = double(day) / workdays;
        // Must come before any sale, since saleLines() can sell goods only from stock.
        if (day == 1) {
            opening();
            opened = m_lines;
        }
        // Receipts go before conversions because a customer order whose goods arrive today may be
        // queued for sale today. conversions() takes each date once, so in the other order that
        // sale would never be made.
        receipts();
        conversions();
        // This runs before the day's own sales, so notes written later on the last working day
        // wait for the next month's invoice.
        if (lastWorkingDayOfMonth(m_day)) {
            invoiceDeliveries();
            chargeInterest();
        }
        // Wednesdays less than 112 days before today: 111 days still counts, 112 does not.
        if (m_day.dayOfWeek() == 3 && m_day.daysTo(today) < 16 * 7)
            regularInvoices();

        // The day's share of the year's lines; the last day takes exactly what is left.
        const qint64 goal =
            m_day == today ? m_target : opened + (m_target - opened) * day / workdays;
        // Each position is a case number below, the tenth falling to default. The weights add up
        // to the 93 passed to weighted(), so a change to one must change the other.
        static const int Weights[] = {34, 20, 10, 3, 9, 3, 4, 6, 3, 1};
        // Counted over the whole day and not reset by a success: the first 20 failed draws are
        // simply drawn again, and from the 21st each failure is replaced by a quote.
        int misses = 0;
        while (m_lines < goal && room() > 0) {
            qint64 written = 0;
            switch (m_random.weighted(Weights, 93)) {
            case 0:
                written = counterSale();
                break;
            case 1:
                written = delivery(false);
                break;
            case 2:
                written = invoice();
                break;
            case 3:
                written = delivery(true);
                break;
            case 4:
                written = quote();
                break;
            case 5:
                written = reservation();
                break;
            case 6:
                written = workSheet();
                break;
            case 7:
                written = customerOrder();
                break;
            case 8:
                written = creditNote();
                break;
            default:
                written = cashCredit();
                break;
            }
            // A quote needs no stock, so a day that cannot sell still ends on its lines.
            if (written == 0 && ++misses > 20)
                written = quote();
        }
        // On the last day the loop above has used up room(), so there is nothing left to order
        // with.
        if (m_day != today)
            replenish();
        if (progress)
            progress(m_lines);
    }
}

// Every document passes through here, which keeps m_lines, and so room(), in step with what was
// written. Annulled documents count as well.
ChaveDocumento ShopTrade::store(PlannedDocument &doc)
{
    const ChaveDocumento key = m_writer.store(doc);
    // Only a customer's first unpaid invoice is entered, and as days run forward it is the oldest.
    // Payment is decided when the invoice is stored, so an entry stays until the end of the run.
    if (doc.type == m_kinds.invoice.first && !doc.annul && !doc.settle &&
        !m_unpaidSince.contains(doc.party))
        m_unpaidSince.insert(doc.party, doc.date);
    m_lines += doc.lines.size();
    ++m_documents;
    return key;
}

// Fills what the documents have in common, dated m_day. party is a customer number, or a supplier
// number for purchases and supplier orders. workSheet() replaces the sector.
PlannedDocument ShopTrade::document(const std::pair<QString, QString> &kind, qint32 party) const
{
    PlannedDocument doc;
    doc.type = kind.first;
    doc.series = kind.second;
    doc.date = m_day;
    doc.party = party;
    doc.sector = QStringLiteral("LOJ");
    return doc;
}

QDate ShopTrade::later(int days) const
{
    // The shop is closed on Sundays: what would happen then happens on Monday.
    const QDate d = m_day.addDays(days);
    // run() skips Sundays and collects queued work by exact date, so an entry under a Sunday would
    // never be picked up. From a Friday, later(2) gives Monday.
    return d.dayOfWeek() == 7 ? d.addDays(1) : d;
}

bool ShopTrade::settles(qint32 customer) const
{
    // Paid so many days after it is due; still open when that day has not come.
    const ShopCustomers::Customer &c = m_customers.customer(customer);
    // A new delay is drawn at each call, so ask once per document and keep the answer. With 30
    // payment days and a delay of 10, the document is settled only if its date plus 40 days is
    // before today.
    const int delay = m_random.between(c.payMin, c.payMax);
    return m_day.addDays(m_paymentDays + delay) < m_today;
}

PlannedLine ShopTrade::line(qint32 customer, qint32 article, int quantity) const
{
    const ShopCustomers::Customer &c = m_customers.customer(customer);
    const ShopCatalogue::Article &a = m_catalogue.article(article);
    PlannedLine l;
    l.article = article;
    l.quantity = Currency(quantity);
    // Price lines count from 1 and the array from 0. Values out of range go to the nearest end: 0
    // uses prices[0], 5 uses prices[2]. The warehouse is left for take() or the caller to set.
    l.price = a.prices[qBound(1, c.priceLine, 3) - 1];
    l.discountText = c.discountText;
    l.discountRate = c.discountRate;
    return l;
}

// Takes the line's goods out of stock and writes the warehouse they came from into the line, which
// giveBack() needs to undo it. When it returns false nothing has changed.
bool ShopTrade::take(PlannedLine &l)
{
    // Services have no stock and can be sold at any time.
    if (m_catalogue.article(l.article).service()) {
        l.warehouse = QStringLiteral("1");
        return true;
    }
    const int q = int(l.quantity.units() / Currency::Scale);
    int &first = m_stock1[l.article];
    int &second = m_stock2[l.article];
    // A line is not split between warehouses: with 3 in the first and 4 in the second, a quantity
    // of 5 is refused although 7 are there.
    if (first >= q) {
        first -= q;
        l.warehouse = QStringLiteral("1");
    } else if (second >= q) {
        second -= q;
        l.warehouse = QStringLiteral("2");
    } else {
        return false;
    }
    const ShopCatalogue::Article &a = m_catalogue.article(l.article);
    // first and second are references, so they already hold the reduced stock. With a minimum of
    // 5, stock of 3 and 1 and nothing on order, 4 < 5 puts the article on the list. The flag keeps
    // it from being listed twice before replenish() has dealt with it.
    if (a.stocked() && !m_reorder[l.article] &&
        first + second + m_onOrder[l.article] < a.stockMin) {
        m_reorder[l.article] = true;
        m_reorderList << l.article;
    }
    return true;
}

// Besides undoing a take(), this is how bought goods enter stock in opening() and receipts(). It
// leaves the reorder list alone, as replenish() works out the shortage again.
void ShopTrade::giveBack(const PlannedLine &l)
{
    if (m_catalogue.article(l.article).service())
        return;
    const int q = int(l.quantity.units() / Currency::Scale);
    (l.warehouse == QLatin1String("2") ? m_stock2 : m_stock1)[l.article] += q;
}

// Relies on the stocked articles standing first in byPopularity(); customerOrder() uses the rest
// of the same list as the unstocked ones.
qint32 ShopTrade::stockedArticle()
{
    const qint32 stocked = m_catalogue.stockedCount();
    if (stocked == 0)
        return anyArticle();
    return m_catalogue.byPopularity()[qint32(m_random.skewed(quint32(stocked), 2))];
}

qint32 ShopTrade::anyArticle()
{
    const QVector<qint32> &all = m_catalogue.byPopularity();
    return all[qint32(m_random.skewed(quint32(all.size()), 2))];
}

// Falls back to a person, and from there to the walk-in customer, so callers that need a named
// customer must check the result as invoice() and workSheet() do.
qint32 ShopTrade::companyCustomer()
{
    const QVector<qint32> &c = m_customers.companies();
    if (c.isEmpty())
        return personCustomer();
    return c[qint32(m_random.skewed(quint32(c.size()), 2))];
}

qint32 ShopTrade::personCustomer()
{
    const QVector<qint32> &p = m_customers.people();
    if (p.isEmpty())
        return ShopCustomers::WalkInCustomer;
    return p[qint32(m_random.skewed(quint32(p.size()), 2))];
}

// A customer with known plates gets one of them in 70% of cases, a new random plate in 15% and
// none in 15%. Without known plates it is half a random plate, half none.
QString ShopTrade::plateOf(qint32 customer)
{
    const QStringList &plates = m_customers.customer(customer).plates;
    if (!plates.isEmpty() && m_random.chance(0.7))
        return plates[int(m_random.skewed(quint32(plates.size()), 2))];
    return m_random.chance(0.5) ? ShopCustomers::plate(m_random) : QString();
}

// The goods have already left stock when this returns, so the caller must store the lines or give
// them back. It may return fewer lines than asked, or none.
QVector<PlannedLine> ShopTrade::saleLines(qint32 customer, int count)
{
    QVector<PlannedLine> lines;
    // The limit on attempts ends the search when stock is low or articles repeat: for 2 lines, at
    // most 6 draws.
    for (int attempt = 0; lines.size() < count && attempt < count * 3; ++attempt) {
        const qint32 article = stockedArticle();
        bool again = false;
        for (const PlannedLine &l : std::as_const(lines))
            again = again || l.article == article;
        if (again)
            continue;
        const int quantity = 1 + int(m_random.skewed(quint32(m_catalogue.maxQuantity(article)), 3));
        PlannedLine l = line(customer, article, quantity);
        // Now and then the counter gives a round price of its own.
        if (m_random.chance(0.04))
            l.price = cents(centsOf(l.price) * 95 / 100);
        // The warehouse is set by take(), so the line is copied into the list only afterwards.
        if (take(l))
            lines << l;
    }
    return lines;
}

// Keeps the newest entries. One is added per call, so removing one is enough to stay within keep.
void ShopTrade::remember(QVector<Held> &list, const Held &held, int keep)
{
    list << held;
    if (list.size() > keep)
        list.removeFirst();
}

Currency ShopTrade::purchasePrice(qint32 article) const
{
    // Suppliers' prices rise a little over the year.
    const qint64 cost = centsOf(m_catalogue.article(article).cost);
    // The rise is in whole thousandths, up to 30 at the end of the year. Halfway it is 15, so a
    // cost of 2000 cents becomes 2030. The lower limit keeps the price at one cent or more.
    return cents(qMax<qint64>(1, cost + cost * qint64(30 * m_yearShare) / 1000));
}

qint64 ShopTrade::counterSale()
{
    const qint32 customer =
        m_random.chance(0.55) ? ShopCustomers::WalkInCustomer : personCustomer();
    const int count = 1 + int(m_random.skewed(3, 2));
    // Checked before saleLines() so that no stock is taken for a document that may not fit the
    // target.
    if (count > room())
        return 0;
    PlannedDocument doc = document(m_kinds.cashSale, customer);
    doc.lines = saleLines(customer, count);
    if (doc.lines.isEmpty())
        return 0;
    doc.plate = plateOf(customer);
    doc.annul = m_random.chance(0.015);
    const ChaveDocumento key = store(doc);
    // An annulled sale is still written, but its goods return to stock and it is not remembered,
    // so cashCredit() cannot pick it for a return.
    if (doc.annul) {
        for (const PlannedLine &l : std::as_const(doc.lines))
            giveBack(l);
    } else {
        remember(m_cashSales, {key, customer, doc.plate, doc.lines}, 40);
    }
    return doc.lines.size();
}

qint64 ShopTrade::delivery(bool transport)
{
    const qint32 customer = companyCustomer();
    const int count = 1 + int(m_random.skewed(transport ? 3 : 4, 2));
    if (count > room())
        return 0;
    PlannedDocument doc = document(transport ? m_kinds.transport : m_kinds.delivery, customer);
    doc.lines = saleLines(customer, count);
    if (doc.lines.isEmpty())
        return 0;
    doc.plate = plateOf(customer);
    if (transport) {
        doc.transport = QStringLiteral("Viatura própria");
        doc.loadingPlace = QStringLiteral("Braga");
        doc.unloadingPlace = m_customers.customer(customer).town.left(35);
        doc.loadingDate = m_day;
        // Quarter hours from 08:00 to 18:45, both parts padded to two digits: 9 and 1 * 15 give
        // "09:15".
        doc.loadingTime = QStringLiteral("%1:%2")
                              .arg(m_random.between(8, 18), 2, 10, QChar(u'0'))
                              .arg(m_random.between(0, 3) * 15, 2, 10, QChar(u'0'));
    }
    doc.annul = !transport && m_random.chance(0.015);
    const ChaveDocumento key = store(doc);
    if (doc.annul) {
        for (const PlannedLine &l : std::as_const(doc.lines))
            giveBack(l);
    } else {
        // Kept until invoiceDeliveries() bills it. The goods left with the note, so that invoice
        // does not take stock again.
        m_deliveries[customer] << Held{key, customer, doc.plate, doc.lines};
    }
    return doc.lines.size();
}

qint64 ShopTrade::invoice()
{
    const qint32 customer = m_random.chance(0.85) ? companyCustomer() : personCustomer();
    const int count = 1 + int(m_random.skewed(5, 2));
    // Without people on file personCustomer() gives the walk-in customer, who is not invoiced
    // here.
    if (count > room() || customer == ShopCustomers::WalkInCustomer)
        return 0;
    PlannedDocument doc = document(m_kinds.invoice, customer);
    doc.lines = saleLines(customer, count);
    if (doc.lines.isEmpty())
        return 0;
    doc.plate = plateOf(customer);
    doc.annul = m_random.chance(0.015);
    doc.settle = !doc.annul && settles(customer);
    const ChaveDocumento key = store(doc);
    if (doc.annul) {
        for (const PlannedLine &l : std::as_const(doc.lines))
            giveBack(l);
    } else {
        // Must be tested before m_invoices[customer] below, which creates the entry. This keeps
        // each customer once in m_invoiced, the list creditNote() draws from.
        if (!m_invoices.contains(customer))
            m_invoiced << customer;
        remember(m_invoices[customer], {key, customer, doc.plate, doc.lines}, 4);
    }
    return doc.lines.size();
}

qint64 ShopTrade::quote()
{
    const qint32 customer = m_random.chance(0.5) ? companyCustomer() : personCustomer();
    const int count = 1 + int(m_random.skewed(6, 2));
    if (count > room())
        return 0;
    PlannedDocument doc = document(m_kinds.quote, customer);
    // A repeated article is skipped and not drawn again, so the quote may be shorter than count.
    // The first line cannot be a repeat, so there is at least one.
    for (int i = 0; i < count; ++i) {
        const qint32 article = m_random.chance(0.8) ? stockedArticle() : anyArticle();
        bool again = false;
        for (const PlannedLine &l : std::as_const(doc.lines))
            again = again || l.article == article;
        if (!again)
            doc.lines << line(customer, article, 1 + int(m_random.skewed(2, 2)));
    }
    for (PlannedLine &l : doc.lines)
        l.warehouse = QStringLiteral("1");
    doc.plate = plateOf(customer);
    doc.annul = m_random.chance(0.015);
    const ChaveDocumento key = store(doc);
    // About a third of the valid quotes become sales. No stock is held meanwhile: convert() takes
    // it on the day, and the sale is dropped if goods are lacking.
    if (!doc.annul && m_random.chance(0.35))
        m_conversions[later(m_random.between(1, 10))].append(
            {Held{key, customer, doc.plate, doc.lines}, ByCustomer});
    return doc.lines.size();
}

qint64 ShopTrade::reservation()
{
    const qint32 customer = m_random.chance(0.5) ? companyCustomer() : personCustomer();
    const int count = 1 + int(m_random.skewed(3, 2));
    if (count > room())
        return 0;
    PlannedDocument doc = document(m_kinds.reservation, customer);
    for (int i = 0; i < count; ++i) {
        const qint32 article = stockedArticle();
        bool again = false;
        for (const PlannedLine &l : std::as_const(doc.lines))
            again = again || l.article == article;
        if (!again)
            doc.lines << line(customer, article, 1);
    }
    for (PlannedLine &l : doc.lines)
        l.warehouse = QStringLiteral("1");
    doc.plate = plateOf(customer);
    const ChaveDocumento key = store(doc);
    if (m_random.chance(0.4))
        m_conversions[later(m_random.between(1, 7))].append(
            {Held{key, customer, doc.plate, doc.lines}, ByCustomer});
    return doc.lines.size();
}

qint64 ShopTrade::workSheet()
{
    const qint32 customer = m_random.chance(0.4) ? companyCustomer() : personCustomer();
    const qint32 labour = m_catalogue.service("MO");
    const int parts = 1 + int(m_random.skewed(3, 2));
    // The extra line is the labour added after the parts. A negative number means the catalogue
    // has no such service.
    if (parts + 1 > room() || labour < 0 || customer == ShopCustomers::WalkInCustomer)
        return 0;
    PlannedDocument doc = document(m_kinds.workSheet, customer);
    doc.sector = QStringLiteral("OFI");
    for (int i = 0; i < parts; ++i) {
        const qint32 article = stockedArticle();
        bool again = false;
        for (const PlannedLine &l : std::as_const(doc.lines))
            again = again || l.article == article;
        if (!again)
            doc.lines << line(customer, article, 1);
    }
    doc.lines << line(customer, labour, m_random.between(1, 4));
    for (PlannedLine &l : doc.lines)
        l.warehouse = QStringLiteral("1");
    doc.plate = plateOf(customer);
    // plateOf() may return nothing, but a work sheet here always carries a plate.
    if (doc.plate.isEmpty())
        doc.plate = ShopCustomers::plate(m_random);
    const ChaveDocumento key = store(doc);
    if (m_random.chance(0.8))
        m_conversions[later(m_random.between(1, 5))].append(
            {Held{key, customer, doc.plate, doc.lines}, AlwaysInvoice});
    return doc.lines.size();
}

qint64 ShopTrade::customerOrder()
{
    // What the shop does not keep is ordered from the supplier for the customer.
    const QVector<qint32> &all = m_catalogue.byPopularity();
    const qint32 stocked = m_catalogue.stockedCount();
    if (all.size() <= stocked)
        return 0;
    // Draws from the part of the list behind the stocked articles; the check above ensures that
    // part is not empty.
    const auto unstocked = [&] {
        return all[stocked + qint32(m_random.skewed(quint32(all.size() - stocked), 2))];
    };
    const qint32 customer = m_random.chance(0.7) ? companyCustomer() : personCustomer();
    QVector<qint32> articles{unstocked()};
    const int supplier = m_catalogue.article(articles[0]).supplier;
    // In three cases out of ten a second article is sought, up to ten draws. It must share the
    // first one's supplier because a single supplier order covers the whole customer order.
    if (m_random.chance(0.3)) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            const qint32 other = unstocked();
            if (other != articles[0] && m_catalogue.article(other).supplier == supplier) {
                articles << other;
                break;
            }
        }
    }
    // Each article is written twice, on the customer's order and on the supplier's, so two
    // articles need room for 4 lines.
    if (2 * articles.size() > room())
        return 0;
    PlannedDocument order = document(m_kinds.customerOrder, customer);
    for (qint32 a : std::as_const(articles)) {
        PlannedLine l = line(customer, a, 1 + int(m_random.skewed(2, 2)));
        l.warehouse = QStringLiteral("1");
        order.lines << l;
    }
    order.plate = plateOf(customer);
    // Stored first because the supplier order quotes its key.
    const ChaveDocumento orderKey = store(order);

    PlannedDocument supply = document(m_kinds.supplierOrder, supplier);
    supply.process = QStringLiteral("Enc. cliente %1").arg(keyText(orderKey));
    supply.deliveryDate = m_day.addDays(m_suppliers.supplier(supplier).deliveryDays + 1);
    for (const PlannedLine &ordered : std::as_const(order.lines)) {
        PlannedLine l;
        l.article = ordered.article;
        l.quantity = ordered.quantity;
        l.price = purchasePrice(ordered.article);
        l.warehouse = QStringLiteral("1");
        supply.lines << l;
        // Counted as on order until receipts() subtracts the same quantity.
        m_onOrder[l.article] += int(l.quantity.units() / Currency::Scale);
    }
    const ChaveDocumento supplyKey = store(supply);
    // The arrival day is drawn separately from the delivery date on the order. The customer's
    // order travels along so that receipts() can queue its sale once the goods are in.
    m_receipts[later(m_random.between(2, 6))].append(
        {Held{supplyKey, supplier, QString(), supply.lines},
         Held{orderKey, customer, order.plate, order.lines}});
    return order.lines.size() + supply.lines.size();
}

qint64 ShopTrade::creditNote()
{
    if (m_invoiced.isEmpty() || room() < 1)
        return 0;
    const qint32 customer = m_invoiced[qint32(m_random.below(quint32(m_invoiced.size())))];
    const QVector<Held> &invoices = m_invoices[customer];
    const Held &source = invoices[int(m_random.below(quint32(invoices.size())))];
    const PlannedLine &sold = source.lines[int(m_random.below(quint32(source.lines.size())))];
    if (m_catalogue.article(sold.article).service())
        return 0;
    PlannedDocument doc = document(m_kinds.creditNote, customer);
    // The copy keeps the price and discount of the sale; one piece comes back, to the first
    // warehouse. The origin is cleared because a converted line still points at its quote or
    // delivery note, while the return names its invoice in doc.reference.
    PlannedLine back = sold;
    back.quantity = Currency(1);
    back.warehouse = QStringLiteral("1");
    back.origin = ChaveDocumento();
    back.originLine = 0;
    doc.lines << back;
    doc.plate = source.plate;
    doc.reference = keyText(source.key);
    doc.reason = QString::fromUtf8(ShopVocabulary::returnReasons()[int(
        m_random.below(quint32(ShopVocabulary::returnReasons().size())))]);
    doc.settle = settles(customer);
    store(doc);
    giveBack(back);
    return 1;
}

qint64 ShopTrade::cashCredit()
{
    if (m_cashSales.isEmpty() || room() < 1)
        return 0;
    const Held &source = m_cashSales[int(m_random.below(quint32(m_cashSales.size())))];
    const PlannedLine &sold = source.lines[int(m_random.below(quint32(source.lines.size())))];
    if (m_catalogue.article(sold.article).service())
        return 0;
    PlannedDocument doc = document(m_kinds.cashCredit, source.party);
    PlannedLine back = sold;
    back.quantity = Currency(1);
    back.warehouse = QStringLiteral("1");
    back.origin = ChaveDocumento();
    back.originLine = 0;
    doc.lines << back;
    doc.plate = source.plate;
    doc.reference = keyText(source.key);
    doc.reason = QStringLiteral("Devolução de material");
    store(doc);
    giveBack(back);
    return 1;
}

void ShopTrade::chargeInterest()
{
    // At the end of the month, interest on what is owed beyond the shop's overdue days.
    const qint32 interest = m_catalogue.service("JUROS");
    if (interest < 0)
        return;
    // store() does not add to this map during the loop, as each customer charged is already in it.
    for (auto it = m_unpaidSince.cbegin(); it != m_unpaidSince.cend(); ++it) {
        if (room() < 1)
            return;
        // With 30 payment days, an invoice must be more than 90 days old, and then half of these
        // customers are charged.
        if (it.value().addDays(m_paymentDays + 60) >= m_day || !m_random.chance(0.5))
            continue;
        PlannedDocument doc = document(m_kinds.debitNote, it.key());
        PlannedLine l;
        l.article = interest;
        l.quantity = Currency(1);
        // A random amount from 5.00 to 40.00, not worked out from the debt.
        l.price = cents(m_random.between(500, 4000));
        l.warehouse = QStringLiteral("1");
        doc.lines << l;
        doc.reason = QStringLiteral("Juros de mora");
        doc.settle = settles(it.key());
        store(doc);
    }
}

void ShopTrade::opening()
{
    // The stock the shop starts the year with, bought from each article's supplier.
    QMap<qint32, QVector<PlannedLine>> bySupplier;
    qint64 lines = 0;
    for (qint32 rank = 0; rank < m_catalogue.stockedCount(); ++rank) {
        const qint32 article = m_catalogue.byPopularity()[rank];
        const ShopCatalogue::Article &a = m_catalogue.article(article);
        // Three in ten articles with a maximum of at least 2 keep 70% in the shop, rounded up, and
        // the rest in the second warehouse. A maximum of 10 splits into 7 and 3; a maximum of 2
        // gives 2 and 0, and the empty line is skipped below.
        const int inShop =
            a.stockMax >= 2 && m_random.chance(0.3) ? (a.stockMax * 7 + 9) / 10 : a.stockMax;
        for (const auto &[warehouse, quantity] :
             {std::pair{QStringLiteral("1"), inShop},
              std::pair{QStringLiteral("2"), a.stockMax - inShop}}) {
            // These lines are not stored yet, so room() does not shrink during the loop and the
            // separate count must be compared with it.
            if (quantity <= 0 || lines >= room())
                continue;
            PlannedLine l;
            l.article = article;
            l.quantity = Currency(quantity);
            l.price = a.cost;
            l.warehouse = warehouse;
            bySupplier[a.supplier] << l;
            ++lines;
        }
    }
    for (auto it = bySupplier.cbegin(); it != bySupplier.cend(); ++it) {
        // At most 250 lines per purchase: 600 lines from one supplier make documents of 250, 250
        // and 100.
        for (qsizetype from = 0; from < it.value().size(); from += 250) {
            PlannedDocument doc = document(m_kinds.purchase, it.key());
            doc.yourNumber =
                QStringLiteral("FT %1/%2").arg(m_day.year()).arg(m_random.between(100, 9999));
            doc.process = QStringLiteral("Stock inicial");
            doc.lines = it.value().mid(from, 250);
            store(doc);
            for (const PlannedLine &l : std::as_const(doc.lines)) {
                giveBack(l);
                m_purchases[l.article] = {m_day, l.price, l.quantity, it.key()};
            }
        }
    }
}

void ShopTrade::receipts()
{
    const QVector<Receipt> due = m_receipts.take(m_day);
    for (const Receipt &r : due) {
        // take() has already removed the day's entries, so an order that does not fit is not
        // received on a later day.
        if (qint64(r.supplierOrder.lines.size()) > room())
            continue;
        PlannedDocument doc = document(m_kinds.purchase, r.supplierOrder.party);
        doc.yourNumber =
            QStringLiteral("FT %1/%2").arg(m_day.year()).arg(m_random.between(100, 9999));
        qint16 number = 0;
        for (const PlannedLine &ordered : r.supplierOrder.lines) {
            PlannedLine l = ordered;
            l.origin = r.supplierOrder.key;
            // Source lines are numbered from 1 in their stored order, so the order of the held
            // lines must not change.
            l.originLine = ++number;
            doc.lines << l;
        }
        store(doc);
        for (const PlannedLine &l : std::as_const(doc.lines)) {
            giveBack(l);
            m_onOrder[l.article] -= int(l.quantity.units() / Currency::Scale);
            m_purchases[l.article] = {m_day, l.price, l.quantity, r.supplierOrder.party};
        }
        // Queued only after the goods are in stock, so that convert() can take them. With 0 days
        // it falls on today and conversions() handles it next.
        if (r.customerOrder)
            m_conversions[later(m_random.between(0, 2))].append({*r.customerOrder, ByCustomer});
    }
}

void ShopTrade::conversions()
{
    const QVector<std::pair<Held, int>> due = m_conversions.take(m_day);
    for (const auto &[held, target] : due) {
        const bool company = m_customers.customer(held.party).company;
        const bool invoice =
            target == AlwaysInvoice ||
            (held.party != ShopCustomers::WalkInCustomer && (company || m_random.chance(0.3)));
        convert(held, invoice ? m_kinds.invoice : m_kinds.cashSale, true);
    }
}

void ShopTrade::convert(const Held &source, const std::pair<QString, QString> &kind,
                        bool takesStock)
{
    // The entry has already left the queue, so a document that does not fit is not sold later.
    if (qint64(source.lines.size()) > room())
        return;
    PlannedDocument doc = document(kind, source.party);
    doc.plate = source.plate;
    qint16 number = 0;
    for (const PlannedLine &from : source.lines) {
        PlannedLine l = from;
        l.origin = source.key;
        l.originLine = ++number;
        doc.lines << l;
    }
    if (takesStock) {
        // Goods not moved by the source leave now; without them in stock the sale is not made.
        for (int i = 0; i < doc.lines.size(); ++i) {
            if (!take(doc.lines[i])) {
                for (int j = 0; j < i; ++j)
                    giveBack(doc.lines[j]);
                return;
            }
        }
    }
    doc.settle = kind == m_kinds.invoice && settles(source.party);
    const ChaveDocumento key = store(doc);
    if (kind == m_kinds.invoice) {
        if (!m_invoices.contains(source.party))
            m_invoiced << source.party;
        remember(m_invoices[source.party], {key, source.party, doc.plate, doc.lines}, 4);
    }
}

void ShopTrade::invoiceDeliveries()
{
    // The month's delivery and transport notes of each customer become one invoice.
    const QList<qint32> customers = m_deliveries.keys();
    for (qint32 customer : customers) {
        // Removes the customer from the map, which is why the loop walks over a copy of the keys.
        QVector<Held> notes = m_deliveries.take(customer);
        while (!notes.isEmpty()) {
            PlannedDocument doc = document(m_kinds.invoice, customer);
            doc.plate = notes.first().plate;
            int taken = 0;
            for (const Held &note : std::as_const(notes)) {
                // Whole notes are gathered up to 200 lines: notes of 120, 60 and 40 lines give one
                // invoice of 180 and another of 40. The test on taken lets a single larger note
                // through, as otherwise nothing would be removed and the outer loop would not end.
                if (taken > 0 && doc.lines.size() + note.lines.size() > 200)
                    break;
                qint16 number = 0;
                for (const PlannedLine &from : note.lines) {
                    PlannedLine l = from;
                    l.origin = note.key;
                    l.originLine = ++number;
                    doc.lines << l;
                }
                ++taken;
            }
            if (qint64(doc.lines.size()) > room()) {
                // Not invoiced this month: the notes stay open.
                m_deliveries[customer] = notes;
                break;
            }
            doc.settle = settles(customer);
            const ChaveDocumento key = store(doc);
            if (!m_invoices.contains(customer))
                m_invoiced << customer;
            remember(m_invoices[customer], {key, customer, doc.plate, doc.lines}, 4);
            // Drops the notes just billed, so the next round starts at the first one left.
            notes.remove(0, taken);
        }
    }
}

void ShopTrade::regularInvoices()
{
    // In the last weeks the fixed customers buy every week, so that each shows its credit
    // situation whatever the size of the shop.
    for (qint32 customer = 1;
         customer < qMin<qint32>(ShopCustomers::FixedCustomers, m_customers.size()); ++customer) {
        const int count = 1 + int(m_random.below(2));
        if (count > room())
            return;
        PlannedDocument doc = document(m_kinds.invoice, customer);
        doc.lines = saleLines(customer, count);
        if (doc.lines.isEmpty())
            continue;
        doc.plate = plateOf(customer);
        doc.settle = settles(customer);
        const ChaveDocumento key = store(doc);
        if (!m_invoices.contains(customer))
            m_invoiced << customer;
        remember(m_invoices[customer], {key, customer, doc.plate, doc.lines}, 4);
    }
}

void ShopTrade::replenish()
{
    // What fell below its minimum is ordered up to its maximum, one order per supplier.
    QMap<qint32, QVector<PlannedLine>> bySupplier;
    QVector<qint32> postponed;
    qint64 lines = 0;
    for (qint32 article : std::as_const(m_reorderList)) {
        const ShopCatalogue::Article &a = m_catalogue.article(article);
        // Goods on the way count as present: a maximum of 10 with 3 and 1 in stock and 2 on order
        // leaves 4 to buy.
        const int missing = a.stockMax - m_stock1[article] - m_stock2[article] - m_onOrder[article];
        // Returns or arrivals since the article was listed have filled the gap. Clearing the flag
        // lets take() list it again.
        if (missing <= 0) {
            m_reorder[article] = false;
            continue;
        }
        if (lines >= room()) {
            // The flag stays set, so take() does not list the article a second time while it waits
            // for the next day.
            postponed << article;
            continue;
        }
        PlannedLine l;
        l.article = article;
        l.quantity = Currency(missing);
        l.price = purchasePrice(article);
        l.warehouse = QStringLiteral("1");
        bySupplier[a.supplier] << l;
        ++lines;
    }
    m_reorderList = postponed;
    for (auto it = bySupplier.cbegin(); it != bySupplier.cend(); ++it) {
        for (qsizetype from = 0; from < it.value().size(); from += 60) {
            PlannedDocument doc = document(m_kinds.supplierOrder, it.key());
            doc.process = QStringLiteral("Reposição de stock");
            doc.deliveryDate = m_day.addDays(m_suppliers.supplier(it.key()).deliveryDays);
            doc.lines = it.value().mid(from, 60);
            const ChaveDocumento key = store(doc);
            for (const PlannedLine &l : std::as_const(doc.lines)) {
                // The quantity goes on order before the flag is cleared, so the next take() counts
                // it and does not ask for the same goods again.
                m_onOrder[l.article] += int(l.quantity.units() / Currency::Scale);
                m_reorder[l.article] = false;
            }
            m_receipts[later(m_random.between(1, 3))].append(
                {Held{key, it.key(), QString(), doc.lines}, std::nullopt});
        }
    }
}
