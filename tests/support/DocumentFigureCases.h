#pragma once
// The cases of a sales document's figures: lines and a header discount, with the line values and
// totals they come to. The editor's totals, the ERP's stored documents and the printed documents
// each run every case, so that what the counter shows, stores and prints is one set of figures.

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
    QVector<Currency> values; // each line's value; empty when the figures leave the money range
    // Merchandise, other lines, line discounts, header discount, VAT, total.
    QVector<Currency> totals;

    bool overflows() const { return values.isEmpty(); }
    Currency merchandiseAndOther() const { return totals[0] + totals[1]; }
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
                         QVector<Currency> values, QVector<Currency> totals) {
        const FigureCase c{m(header), std::move(lines), std::move(values), std::move(totals)};
        if (keep(c))
            QTest::newRow(name) << c;
    };
    const Currency zero;
    const auto overflow = QVector<Currency>();

    // 0.31 x 0.855 is 0.26505: four decimals keep 0.2650 (half to even), which is 0.26.
    row("1 x 0.31 with a 10+5 header discount", "14.5", {{m("1"), m("0.31"), zero, 23}},
        ms({"0.26"}), ms({"0.31", "0", "0", "0.04", "0.06", "0.33"}));
    // 3.69 x 0.855 is 3.15495: four decimals keep 3.1550, which is 3.16.
    row("1 x 0.31 and 1 x 3.69 with a 10+5 header discount", "14.5",
        {{m("1"), m("0.31"), zero, 23}, {m("1"), m("3.69"), zero, 23}}, ms({"0.26", "3.16"}),
        ms({"4.00", "0", "0", "0.58", "0.79", "4.21"}));
    // The header discount's term, 2.679 x 5 / 100, is 0.1339 in four decimals: the net amount
    // 2.5451 rounds to 2.55, whose VAT is 0.59.
    row("1 x 2.82 with 5 % on the line and 5 % on the header", "5",
        {{m("1"), m("2.82"), m("5"), 23}}, ms({"2.54"}),
        ms({"2.82", "0", "0.14", "0.13", "0.59", "3.14"}));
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
    // Three line discounts of 0.333 come to 1.00 together, not to 0.99.
    row("the sums are rounded once, after the last line", "0",
        {{m("1"), m("3.33"), m("10"), 0},
         {m("1"), m("3.33"), m("10"), 0},
         {m("1"), m("3.33"), m("10"), 0}},
        ms({"3.00", "3.00", "3.00"}), ms({"9.99", "0", "1.00", "0", "0", "8.99"}));

    row("no discount", "0", {{m("3"), m("9.99"), zero, 23}}, ms({"29.97"}),
        ms({"29.97", "0", "0", "0", "6.89", "36.86"}));
    row("the whole line discounted", "0", {{m("3"), m("9.99"), m("100"), 23}}, ms({"0"}),
        ms({"29.97", "0", "29.97", "0", "0", "0"}));
    row("the whole header discounted", "100", {{m("3"), m("9.99"), zero, 23}}, ms({"0"}),
        ms({"29.97", "0", "0", "29.97", "0", "0"}));

    row("a line discount that leaves a half cent", "0", {{m("1"), m("2.01"), m("50"), 23}},
        ms({"1.00"}), ms({"2.01", "0", "1.00", "0", "0.23", "1.24"}));
    row("a header discount that leaves a half cent", "50", {{m("1"), m("2.03"), zero, 23}},
        ms({"1.02"}), ms({"2.03", "0", "0", "1.02", "0.23", "1.24"}));
    // 1.0001 x 0.125 is 0.1250 in four decimals before it is rounded to cents.
    row("quantity x price kept to four decimals first", "0", {{m("1.0001"), m("0.125"), zero, 23}},
        ms({"0.12"}), ms({"0.12", "0", "0", "0", "0.03", "0.15"}));

    row("quantities with decimals", "0",
        {{m("1.375"), m("12.34"), zero, 23},
         {m("0.333"), m("3"), zero, 13},
         {m("0.5"), m("3.33"), zero, 6}},
        ms({"16.97", "1.00", "1.66"}), ms({"19.63", "0", "0", "0", "4.13", "23.76"}));
    row("large figures with both discounts", "12.5",
        {{m("99999"), m("99999.9999"), m("33.3333"), 23}}, ms({"5833277910.80"}),
        ms({"9999899990", "0", "3333296663.37", "833325415.83", "1341653919.48", "7174931830.28"}));
    row("other lines are counted apart", "0",
        {{m("1"), m("0.125"), zero, 0, 2}, {m("2"), m("5"), zero, 13, 2}}, ms({"0.12", "10.00"}),
        ms({"0", "10.12", "0", "0", "1.30", "11.42"}));

    row("a return: negative quantities", "0",
        {{m("-1"), m("0.125"), zero, 23}, {m("-2"), m("0.125"), zero, 23}}, ms({"-0.12", "-0.25"}),
        ms({"-0.37", "0", "0", "0", "-0.09", "-0.46"}));
    row("a return with both discounts", "5", {{m("-1"), m("2.82"), m("5"), 23}}, ms({"-2.54"}),
        ms({"-2.82", "0", "-0.14", "-0.13", "-0.59", "-3.14"}));

    // Money holds 922,337,203,685,477.5807. The VAT's term is base x rate before the division by
    // 100, so at 23 % the largest base is 40,101,617,551,542.
    row("the largest amount without VAT", "0", {{m("1"), m("922337203685477"), zero, 0}},
        ms({"922337203685477"}), ms({"922337203685477", "0", "0", "0", "0", "922337203685477"}));
    row("the largest base at 23 % VAT", "0", {{m("1"), m("40101617551542"), zero, 23}},
        ms({"40101617551542"}),
        ms({"40101617551542", "0", "0", "0", "9223372036854.66", "49324989588396.66"}));
    row("beyond the range: a line", "0", {{m("2"), m("500000000000000"), zero, 0}}, overflow, {});
    row("beyond the range: the VAT of one more", "0", {{m("1"), m("40101617551543"), zero, 23}},
        overflow, {});
    row("beyond the range: the sum of the lines", "0",
        {{m("1"), m("500000000000000"), zero, 0}, {m("1"), m("500000000000000"), zero, 0}},
        overflow, {});
}

inline void addRows()
{
    addRows([](const FigureCase &) { return true; });
}

} // namespace DocumentFigureCases
