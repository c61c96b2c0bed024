// The rule of a document's figures, step by step in its own words, on exact rationals.

#include "FigureReference.h"

#include <gmpxx.h>

#include <QMap>

#include <algorithm>
#include <limits>

namespace {

struct OutOfRange
{
};

const mpz_class Scale(static_cast<long>(Currency::Scale));

mpq_class exact(Currency c)
{
    mpq_class q(mpz_class(static_cast<long>(c.units())), Scale);
    q.canonicalize();
    return q;
}

// A VAT rate as the decimal it is written as.
mpq_class exact(double rate)
{
    const Currency c = Currency::fromPlainText(QString::number(rate, 'f', 4)).value();
    return exact(c);
}

mpz_class power10(int n)
{
    mpz_class p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Every amount is money: four decimals within a 64-bit count of ten-thousandths.
const mpq_class &checked(const mpq_class &x)
{
    const mpz_class units(x * Scale);
    if (units > mpz_class(std::numeric_limits<long>::max()) ||
        units < mpz_class(std::numeric_limits<long>::min()))
        throw OutOfRange();
    return x;
}

// x to the given decimals, a half to the even digit.
mpq_class rounded(const mpq_class &x, int decimals)
{
    const mpz_class scale = power10(decimals);
    const mpq_class scaled = x * scale;
    mpz_class whole;
    mpz_fdiv_q(whole.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    const mpq_class rest = scaled - whole;
    const int half = cmp(rest, mpq_class(1, 2));
    if (half > 0 || (half == 0 && mpz_odd_p(whole.get_mpz_t())))
        ++whole;
    mpq_class r(whole, scale);
    r.canonicalize();
    return checked(r);
}

// A product is an amount of four decimals.
mpq_class term(const mpq_class &x)
{
    return rounded(x, 4);
}

mpq_class cents(const mpq_class &x)
{
    return rounded(x, 2);
}

Currency money(const mpq_class &x)
{
    const mpz_class units(checked(x) * Scale);
    return Currency::fromUnits(units.get_si());
}

// A running sum stays money too.
void add(mpq_class &sum, const mpq_class &x)
{
    sum += x;
    checked(sum);
}

} // namespace

ReferenceFigures referenceFigures(const FigureCase &c)
{
    ReferenceFigures r;
    try {
        const mpq_class h = exact(c.headerDiscount);
        mpq_class merchandise, other, lineDiscounts, headerDiscounts, values;
        QMap<double, mpq_class> bases;
        for (const FigureLine &l : c.lines) {
            // The line's value: (1 - h/100) x ((1 - d/100) x (q x p)), each product of four
            // decimals, the value rounded to cents.
            const mpq_class qp = term(exact(l.quantity) * exact(l.price));
            const mpq_class lessLine = term((1 - exact(l.discount) / 100) * qp);
            const mpq_class lessHeader = term((1 - h / 100) * lessLine);
            // Its steps in cents: q x p, less the line discount, less the header discount.
            const mpq_class amount = cents(qp);
            const mpq_class afterLine = cents(lessLine);
            const mpq_class value = cents(lessHeader);
            r.values << money(value);
            add(l.kind == 1 ? merchandise : other, amount);
            add(lineDiscounts, amount - afterLine);
            add(headerDiscounts, afterLine - value);
            add(values, value);
            // A rate's base: the values of its lines that have a quantity and a price.
            if (l.quantity != Currency() && l.price != Currency())
                add(bases[l.vatRate], value);
        }
        // Each rate's VAT is its base times the rate, a term rounded to cents; the VAT is their
        // sum, and the total the line values with the VAT.
        mpq_class vat;
        for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
            const mpq_class rateVat = cents(term(it.value() * exact(it.key()) / 100));
            add(vat, rateVat);
            r.rates << RateFigures{it.key(), money(it.value()), money(rateVat)};
        }
        mpq_class total = values;
        add(total, vat);
        r.totals = {money(merchandise),     money(other), money(lineDiscounts),
                    money(headerDiscounts), money(vat),   money(total)};
    } catch (const OutOfRange &) {
        r = ReferenceFigures();
        r.overflows = true;
    }
    return r;
}

QString reconciliationFault(const FigureCase &c, const QVector<Currency> &values,
                            const QVector<Currency> &totals, const QVector<RateFigures> &rates)
{
    if (values.size() != c.lines.size() || totals.size() != 5)
        return QStringLiteral("%1 values and %2 totals for %3 lines")
            .arg(values.size())
            .arg(totals.size())
            .arg(c.lines.size());
    QStringList faults;
    Currency sum;
    QMap<double, Currency> bases;
    for (int i = 0; i < values.size(); ++i) {
        sum += values[i];
        bases[c.lines[i].vatRate] += values[i];
    }
    if (totals[0] - totals[1] - totals[2] != sum)
        faults << QStringLiteral("merchandise %1 less discounts %2 and %3 is not the lines' %4")
                      .arg(totals[0].toPlainText(), totals[1].toPlainText(),
                           totals[2].toPlainText(), sum.toPlainText());
    if (sum + totals[3] != totals[4])
        faults << QStringLiteral("the lines' %1 and VAT %2 are not the total %3")
                      .arg(sum.toPlainText(), totals[3].toPlainText(), totals[4].toPlainText());
    if (!rates.isEmpty()) {
        Currency vat;
        for (const RateFigures &r : rates) {
            vat += r.vat;
            if (bases.value(r.rate) != r.base)
                faults << QStringLiteral("the base at %1 % is %2, its lines' values %3")
                              .arg(r.rate)
                              .arg(r.base.toPlainText(), bases.value(r.rate).toPlainText());
        }
        for (auto it = bases.cbegin(); it != bases.cend(); ++it)
            if (it.value() != Currency() &&
                std::none_of(rates.cbegin(), rates.cend(),
                             [&](const RateFigures &r) { return r.rate == it.key(); }))
                faults << QStringLiteral("no base at %1 %").arg(it.key());
        if (vat != totals[3])
            faults << QStringLiteral("the rates' VAT comes to %1, the VAT is %2")
                          .arg(vat.toPlainText(), totals[3].toPlainText());
    }
    return faults.join(QStringLiteral("; "));
}

char *toString(const RateFigures &r)
{
    return qstrdup(QStringLiteral("%1 %: base %2, VAT %3")
                       .arg(r.rate)
                       .arg(r.base.toPlainText(), r.vat.toPlainText())
                       .toUtf8()
                       .constData());
}

QString figureList(const QVector<Currency> &figures)
{
    QStringList texts;
    for (Currency f : figures)
        texts << f.toPlainText();
    return texts.join(QStringLiteral(", "));
}
