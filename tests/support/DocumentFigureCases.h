#pragma once
// The cases of a sales document's figures: lines and a header discount, with the line values and
// totals they come to, worked out by hand. The editor's totals, the ERP's stored documents and the
// printed documents each run every case against the figures of the rule's exact reference
// (FigureReference), which gives these; so what the counter shows, stores and prints is one set
// of figures, and that set is the rule's.

#include "platform/values/Currency.h"

#include <QMetaType>
#include <QString>
#include <QVector>
#include <QtTest>

struct FigureLine
{
    Currency quantity;
    Currency price;
    Currency discount;  // percent, the cascading discount as one rate
    double vatRate = 0; // percent
    int kind = 1;       // 1 merchandise; 2 counts among the other lines
};

struct FigureCase
{
    Currency headerDiscount; // percent
    QVector<FigureLine> lines;
    // The figures worked out by hand: each line's value, empty when the figures leave the money
    // range; merchandise, other lines, line discounts, header discount, VAT, total; and, for a
    // document of several rates, the VAT of each rate, lowest rate first.
    QVector<Currency> values;
    QVector<Currency> totals;
    QVector<Currency> vatByRate;

    bool overflows() const { return values.isEmpty(); }
};

Q_DECLARE_METATYPE(FigureCase)

namespace DocumentFigureCases {

inline Currency m(const char *text)
{
    return Currency::fromPlainText(QString::fromLatin1(text)).value();
}

inline QVector<Currency> ms(std::initializer_list<const char *> texts)
{
    QVector<Currency> r;
    for (const char *t : texts)
        r << m(t);
    return r;
}

// A column "figures" and one row a case; rows for which keep() is false are left out.
template <typename Keep> void addRows(Keep keep)
{
    QTest::addColumn<FigureCase>("figures");
    const auto row = [&](const char *name, const char *header, QVector<FigureLine> lines,
                         QVector<Currency> values, QVector<Currency> totals,
                         QVector<Currency> vatByRate = {}) {
        const FigureCase c{m(header), std::move(lines), std::move(values), std::move(totals),
                           std::move(vatByRate)};
        if (keep(c))
            QTest::newRow(name) << c;
    };
    const Currency zero;
    const auto overflow = QVector<Currency>();

    // 0.31 x 0.855 is 0.26505: four decimals keep 0.2650 (half to even), which is 0.26; the
    // header discount is what it took off the line, 0.05.
    row("1 x 0.31 with a 10+5 header discount", "14.5", {{m("1"), m("0.31"), zero, 23}},
        ms({"0.26"}), ms({"0.31", "0", "0", "0.05", "0.06", "0.32"}));
    // 3.69 x 0.855 is 3.15495: four decimals keep 3.1550, which is 3.16. Its VAT is 0.7268, 0.73,
    // and 3.69 - 0.53 = 3.16, 3.16 + 0.73 = 3.89.
    row("1 x 3.69 with a 10+5 header discount", "14.5", {{m("1"), m("3.69"), zero, 23}},
        ms({"3.16"}), ms({"3.69", "0", "0", "0.53", "0.73", "3.89"}));
    row("1 x 0.31 and 1 x 3.69 with a 10+5 header discount", "14.5",
        {{m("1"), m("0.31"), zero, 23}, {m("1"), m("3.69"), zero, 23}}, ms({"0.26", "3.16"}),
        ms({"4.00", "0", "0", "0.58", "0.79", "4.21"}));
    // 2.82 less 5 % is 2.679, 2.68 in cents; less 5 % again 2.54505, whose four decimals 2.5450
    // give 2.54. The VAT is taken on 2.54: 0.5842, 0.58.
    row("1 x 2.82 with 5 % on the line and 5 % on the header", "5",
        {{m("1"), m("2.82"), m("5"), 23}}, ms({"2.54"}),
        ms({"2.82", "0", "0.14", "0.14", "0.58", "3.12"}));
    row("both discounts and VAT", "10", {{m("1"), m("100"), m("14.5"), 23}}, ms({"76.95"}),
        ms({"100", "0", "14.50", "8.55", "17.70", "94.65"}));

    row("a half cent goes to the even cent, down", "0", {{m("1"), m("0.125"), zero, 23}},
        ms({"0.12"}), ms({"0.12", "0", "0", "0", "0.03", "0.15"}));
    row("a half cent goes to the even cent, up", "0", {{m("1"), m("0.135"), zero, 23}},
        ms({"0.14"}), ms({"0.14", "0", "0", "0", "0.03", "0.17"}));
    // 0.5 x 2.0101 is 1.00505: four decimals keep 1.0050, which is 1.00.
    row("a half at the fourth decimal goes to the even digit", "0",
        {{m("0.5"), m("2.0101"), zero, 23}}, ms({"1.00"}),
        ms({"1.00", "0", "0", "0", "0.23", "1.23"}));
    // 0.5 x 2.0299 is 1.01495: four decimals keep 1.0150, a half cent, which is 1.02.
    row("a half at the fourth decimal that makes a half cent", "0",
        {{m("0.5"), m("2.0299"), zero, 23}}, ms({"1.02"}),
        ms({"1.02", "0", "0", "0", "0.23", "1.25"}));
    // 3.33 less 10 % is 2.997, 3.00: each line's discount is 0.33, and the three 0.99.
    row("each line's discount is the difference of its own rounded steps", "0",
        {{m("1"), m("3.33"), m("10"), 0},
         {m("1"), m("3.33"), m("10"), 0},
         {m("1"), m("3.33"), m("10"), 0}},
        ms({"3.00", "3.00", "3.00"}), ms({"9.99", "0", "0.99", "0", "0", "9.00"}));
    // Three values of 0.12 make 0.36, although 3 x 0.125 is 0.375; the VAT is 0.0828, 0.08.
    row("the total is the sum of the rounded line values", "0",
        {{m("1"), m("0.125"), zero, 23},
         {m("1"), m("0.125"), zero, 23},
         {m("1"), m("0.125"), zero, 23}},
        ms({"0.12", "0.12", "0.12"}), ms({"0.36", "0", "0", "0", "0.08", "0.44"}));
    // 1.23 less 10 % is 1.107, the value 1.11: its VAT is 0.2553, 0.26, where 1.107 would give
    // 0.25461, 0.25.
    row("the VAT is taken on the line's value, not on its unrounded amount", "0",
        {{m("1"), m("1.23"), m("10"), 23}}, ms({"1.11"}),
        ms({"1.23", "0", "0.12", "0", "0.26", "1.37"}));

    row("no discount", "0", {{m("3"), m("9.99"), zero, 23}}, ms({"29.97"}),
        ms({"29.97", "0", "0", "0", "6.89", "36.86"}));
    row("the whole line discounted", "0", {{m("3"), m("9.99"), m("100"), 23}}, ms({"0"}),
        ms({"29.97", "0", "29.97", "0", "0", "0"}));
    row("the whole header discounted", "100", {{m("3"), m("9.99"), zero, 23}}, ms({"0"}),
        ms({"29.97", "0", "0", "29.97", "0", "0"}));

    // 2.01 less 50 % is 1.005, 1.00 in cents: the discount is 1.01.
    row("a line discount that leaves a half cent", "0", {{m("1"), m("2.01"), m("50"), 23}},
        ms({"1.00"}), ms({"2.01", "0", "1.01", "0", "0.23", "1.23"}));
    row("a header discount that leaves a half cent", "50", {{m("1"), m("2.03"), zero, 23}},
        ms({"1.02"}), ms({"2.03", "0", "0", "1.01", "0.23", "1.25"}));
    // 1.0001 x 0.125 is 0.1250 in four decimals before it is rounded to cents.
    row("quantity x price kept to four decimals first", "0", {{m("1.0001"), m("0.125"), zero, 23}},
        ms({"0.12"}), ms({"0.12", "0", "0", "0", "0.03", "0.15"}));
    // 3 x 6.695 is 20.085, 20.08 in cents; less 14.5 % 17.172675, 17.1727, 17.17.
    row("a price of three decimals", "0", {{m("3"), m("6.695"), m("14.5"), 23}}, ms({"17.17"}),
        ms({"20.08", "0", "2.91", "0", "3.95", "21.12"}));
    // 2 x 1.2345 is 2.469, 2.47; less 14.5 % 2.110995, 2.1110, 2.11.
    row("a price of four decimals", "14.5", {{m("2"), m("1.2345"), zero, 23}}, ms({"2.11"}),
        ms({"2.47", "0", "0", "0.36", "0.49", "2.60"}));

    // 1 x 0.135 less 10 % is 0.1215, 0.12; off the 0.14 that q x p shows it would be 0.126, 0.13.
    row("the line discount comes off q x p before it is rounded to cents", "0",
        {{m("1"), m("0.135"), m("10"), 23}}, ms({"0.12"}),
        ms({"0.14", "0", "0.02", "0", "0.03", "0.15"}));

    // 10.02 at 23 % is 2.3046, 2.30, and at 13 % 1.3026, 1.30: the VAT is 3.60, not the 3.6072
    // of both taken together rounded to 3.61.
    row("two rates, each VAT rounded on its own", "0",
        {{m("1"), m("10.02"), zero, 23}, {m("1"), m("10.02"), zero, 13}}, ms({"10.02", "10.02"}),
        ms({"20.04", "0", "0", "0", "3.60", "23.64"}), ms({"1.30", "2.30"}));
    row("three rates", "0",
        {{m("1"), m("10.02"), zero, 23},
         {m("1"), m("10.02"), zero, 13},
         {m("1"), m("10.02"), zero, 6}},
        ms({"10.02", "10.02", "10.02"}), ms({"30.06", "0", "0", "0", "4.20", "34.26"}),
        ms({"0.60", "1.30", "2.30"}));
    row("quantities with decimals at three rates", "0",
        {{m("1.375"), m("12.34"), zero, 23},
         {m("0.333"), m("3"), zero, 13},
         {m("0.5"), m("3.33"), zero, 6}},
        ms({"16.97", "1.00", "1.66"}), ms({"19.63", "0", "0", "0", "4.13", "23.76"}),
        ms({"0.10", "0.13", "3.90"}));
    // 3 x 6.695 = 20.085 (20.08), less 5 % 19.0808 (19.08), less 14.5 % 16.3141 (16.31);
    // 12.5 less 11.8 % 11.025 (11.02), less 14.5 % 9.4264 (9.43); 2 x 0.99 = 1.98, 1.6929 (1.69);
    // 7.35 less 10 % 6.615 (6.62), less 14.5 % 5.6558 (5.66). At 23 % 16.31 + 1.69 = 18.00.
    row("line discounts under a header discount at three rates", "14.5",
        {{m("3"), m("6.695"), m("5"), 23},
         {m("1"), m("12.5"), m("11.8"), 13},
         {m("2"), m("0.99"), zero, 23},
         {m("1"), m("7.35"), m("10"), 6, 2}},
        ms({"16.31", "9.43", "1.69", "5.66"}),
        ms({"34.56", "7.35", "3.21", "5.61", "5.71", "38.80"}), ms({"0.34", "1.23", "4.14"}));
    row("large figures with both discounts", "12.5",
        {{m("99999"), m("99999.9999"), m("33.3333"), 23}}, ms({"5833277910.80"}),
        ms({"9999899990", "0", "3333296663.37", "833325415.83", "1341653919.48", "7174931830.28"}));
    row("other lines are counted apart", "0",
        {{m("1"), m("0.125"), zero, 0, 2}, {m("2"), m("5"), zero, 13, 2}}, ms({"0.12", "10.00"}),
        ms({"0", "10.12", "0", "0", "1.30", "11.42"}), ms({"0", "1.30"}));

    row("a return: negative quantities", "0",
        {{m("-1"), m("0.125"), zero, 23}, {m("-2"), m("0.125"), zero, 23}}, ms({"-0.12", "-0.25"}),
        ms({"-0.37", "0", "0", "0", "-0.09", "-0.46"}));
    row("a return with both discounts", "5", {{m("-1"), m("2.82"), m("5"), 23}}, ms({"-2.54"}),
        ms({"-2.82", "0", "-0.14", "-0.14", "-0.58", "-3.12"}));

    // Money holds 922,337,203,685,477.5807: at 23 % a base of 749,867,645,272,746 reaches it
    // (x 1.23 = 922,337,203,685,477.58) and one more leaves it. The base that fits is taken in
    // hundreds, whose figures a shop on SQLite (money in doubles) keeps exactly at that size.
    row("the largest amount without VAT", "0", {{m("1"), m("922337203685477"), zero, 0}},
        ms({"922337203685477"}), ms({"922337203685477", "0", "0", "0", "0", "922337203685477"}));
    row("a base near the top of the range at 23 % VAT", "0",
        {{m("1"), m("749867645272700"), zero, 23}}, ms({"749867645272700"}),
        ms({"749867645272700", "0", "0", "0", "172469558412721", "922337203685421"}));
    row("beyond the range: a line", "0", {{m("2"), m("500000000000000"), zero, 0}}, overflow, {});
    row("beyond the range: the total of one more at 23 % VAT", "0",
        {{m("1"), m("749867645272747"), zero, 23}}, overflow, {});
    row("beyond the range: the sum of the lines", "0",
        {{m("1"), m("500000000000000"), zero, 0}, {m("1"), m("500000000000000"), zero, 0}},
        overflow, {});
}

inline void addRows()
{
    addRows([](const FigureCase &) { return true; });
}

} // namespace DocumentFigureCases
