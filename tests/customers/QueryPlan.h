#pragma once
// The plan an engine chooses for a statement, with the statement's values written in as literals
// (PostgreSQL does not prepare EXPLAIN), and whether it reads a table through a given index.

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

namespace QueryPlan {

inline QString withLiterals(const AcessoDados &db, QString sql, const QVariantList &values)
{
    for (const QVariant &value : values) {
        const QVariant bound = db.dialect().toEngine(value);
        const QString literal =
            bound.metaType().id() == QMetaType::QString
                ? u'\'' + bound.toString().replace(u'\'', QLatin1String("''")) + u'\''
                : bound.toString();
        sql.replace(sql.indexOf(u'?'), 1, literal);
    }
    return sql;
}

// The plan's lines. On PostgreSQL whole-table reads are switched off for the connection first:
// the tests' tables are tiny, and the question is whether an index can serve the statement;
// bitmap reads too unless asked (an index read through a bitmap is not in the index's order).
inline QString of(AcessoDados &db, const QString &sql, const QVariantList &values,
                  bool bitmapScans = false)
{
    const QString literal = withLiterals(db, sql, values);
    QStringList plan;
    if (db.engine() == AcessoDados::Engine::PostgreSQL) {
        db.Executa(QStringLiteral("SET enable_seqscan = off"));
        db.Executa(bitmapScans ? QStringLiteral("SET enable_bitmapscan = on")
                               : QStringLiteral("SET enable_bitmapscan = off"));
        RecordsetPtr rs = db.AbreRecordset(QStringLiteral("EXPLAIN ") + literal);
        for (int row = 0; row < rs->RecordCount(); ++row)
            plan << rs->valueAt(row, 0).toString();
    } else {
        RecordsetPtr rs = db.AbreRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + literal);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            plan << rs->value(QStringLiteral("detail")).toString();
    }
    return plan.join(u'\n');
}

// Whether the plan reads the table (by its alias, or by its name when it has none) through the
// index named.
inline bool usesIndex(const AcessoDados &db, const QString &plan, const QString &table,
                      const QString &index)
{
    const QString pattern =
        db.engine() == AcessoDados::Engine::PostgreSQL
            ? QStringLiteral("Index (Only )?Scan( Backward)? using %1 on (\\w+ )?%2\\b")
            : QStringLiteral("SEARCH %2 USING (COVERING )?INDEX %1 ");
    return QRegularExpression(
               pattern.arg(QRegularExpression::escape(index), QRegularExpression::escape(table)),
               QRegularExpression::CaseInsensitiveOption)
        .match(plan)
        .hasMatch();
}

} // namespace QueryPlan
