// An article's last lines of one kind, read newest first and stopped at the rows asked for.

#include "core/ArticleHistory.h"

#include "erp/ErpSchema.h"
#include "platform/data/AcessoDados.h"

#include <QStringList>

namespace ArticleHistory {

namespace {

struct Kind
{
    const char *filter;
    int mark;          // the header's kind (TPFSTC) that the filter asks for
    const char *names; // the third parties' table
};

const Kind &kindOf(Lines lines)
{
    static const Kind Sales{"c.TPTERC = 2 AND c.AREAG = 4 AND c.NATCONTA = 1 AND c.TPFSTC = 2 "
                            "AND l.QUANT > 0 AND c.NVIAS <> -1 AND l.ARTIGO <> '' "
                            "AND c.SERIE <> '0'",
                            2, "CLIENTES"};
    static const Kind Purchases{"c.TPTERC = 1 AND c.AREAG = 4 AND c.NATCONTA = 1 AND c.TPFSTC = 1 "
                                "AND l.QUANT > 0 AND c.NVIAS <> -1 AND l.ARTIGO <> '' "
                                "AND c.SERIE <> '0'",
                                1, "FORNEC"};
    static const Kind WorkSheets{"c.TPTERC = 2 AND c.AREAG = 0 AND c.NATCONTA = 0 AND c.TPFSTC = 0 "
                                 "AND l.QUANT > 0 AND c.SERIE <> '0' AND c.NVIAS > -1 "
                                 "AND l.ARTIGO <> ''",
                                 0, "CLIENTES"};
    switch (lines) {
    case Lines::Purchases:
        return Purchases;
    case Lines::WorkSheets:
        return WorkSheets;
    case Lines::Sales:
        break;
    }
    return Sales;
}

// One part of the statement: the lines of the article that a condition of their own picks, in
// an order an index gives, or by their header's date.
struct Part
{
    QString condition;
    bool marked; // the condition takes the mark's value
    bool byLine; // ordered by the line's stock date
};

} // namespace

Statement newest(AcessoDados &db, const Query &query)
{
    // The ERP writes each line with its header's date as its stock date, and with its header's
    // third party and kind: an article's lines of one third party, or of one kind, are then read
    // newest first from an index and the read stops at the rows asked for. Lines that do not
    // carry the mark (written by other means) are judged by their headers and ordered by their
    // headers' dates, apart. A shop whose lines have no such column reads the article's lines by
    // their stock dates, and those without one by their headers' dates.
    const Kind &kind = kindOf(query.lines);
    QString mark;
    QVariant markValue;
    if (query.party == Party::Given && ErpSchema::linesCarryThirdParty(db)) {
        mark = QStringLiteral("l.TERCEIRO");
        markValue = query.thirdParty;
    } else if (ErpSchema::linesCarryKind(db)) {
        mark = QStringLiteral("l.TPFSTC");
        markValue = kind.mark;
    }
    const QVector<Part> parts =
        mark.isEmpty()
            ? QVector<Part>{{QStringLiteral(" AND l.DataMvStock IS NOT NULL"), false, true},
                            {QStringLiteral(" AND l.DataMvStock IS NULL"), false, false}}
            : QVector<Part>{{QStringLiteral(" AND %1 = ?").arg(mark), true, true},
                            {QStringLiteral(" AND %1 IS NULL").arg(mark), false, false}};

    const QString party = query.party == Party::Given    ? QStringLiteral(" AND c.TERCEIRO = ?")
                          : query.party == Party::Others ? QStringLiteral(" AND c.TERCEIRO <> ?")
                                                         : QString();
    QStringList selected, names;
    for (const Column &c : query.columns) {
        selected << QStringLiteral("%1 AS \"%2\"").arg(c.expression, c.name);
        names << QStringLiteral("h.\"%1\"").arg(c.name);
    }
    selected << QStringLiteral("c.TERCEIRO AS \"kvr_terceiro\"")
             << QStringLiteral("c.DATA AS \"kvr_data\"")
             << QStringLiteral("c.NNUMDOC AS \"kvr_numero\"");
    names << QStringLiteral("t.NOME AS \"%1\"").arg(query.nameColumn);
    const int rows = qMax(query.rows, 0);

    // Each part reads the lines and their headers alone (CROSS JOIN keeps the embedded engine
    // from starting at the headers); a line of a third party no longer on file does not count,
    // as under the names' join, and is left out before the limit. That check is a count per
    // line: as a join, or a semi-join, the planner may start from the third parties and read
    // their headers. The names of the few lines taken are joined last.
    Statement s;
    QStringList reads;
    for (const Part &p : std::as_const(parts)) {
        reads << QStringLiteral(R"(SELECT * FROM (SELECT %1
FROM DOCGCLIN l
CROSS JOIN DOCGCCAB c
WHERE l.ARTIGO = ?%3 AND c.NNUMDOC = l.NNUMDOC AND c.TPDOC = l.TPDOCUM AND c.SERIE = l.SERIE
    AND c.ANO = l.ANO AND %4%5
    AND (SELECT COUNT(*) FROM %2 e WHERE e.CODIGO = c.TERCEIRO) > 0
ORDER BY %6
LIMIT ?) p%7)")
                     .arg(selected.join(QStringLiteral(", ")), QLatin1String(kind.names),
                          p.condition, QLatin1String(kind.filter), party,
                          p.byLine ? QStringLiteral("l.DataMvStock DESC, l.NNUMDOC DESC")
                                   : QStringLiteral("c.DATA DESC, c.NNUMDOC DESC"),
                          QString::number(reads.size()));
        s.values << query.article;
        if (p.marked)
            s.values << markValue;
        if (!party.isEmpty())
            s.values << query.thirdParty;
        s.values << rows;
    }
    s.sql = QStringLiteral(R"(SELECT %1 FROM (
%2
) h
JOIN %3 t ON t.CODIGO = h."kvr_terceiro"
ORDER BY h."kvr_data" DESC, h."kvr_numero" DESC
LIMIT ?)")
                .arg(names.join(QStringLiteral(", ")), reads.join(QStringLiteral("\nUNION ALL\n")),
                     QLatin1String(kind.names));
    s.values << rows;
    return s;
}

} // namespace ArticleHistory
