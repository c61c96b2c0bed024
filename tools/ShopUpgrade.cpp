// A shop brought up to date, step by step beside the desks that work on it.

#include "tools/ShopUpgrade.h"

#include "core/TextSearch.h"
#include "erp/DocumentPlates.h"
#include "erp/ErpSchema.h"
#include "erp/ErpTransaction.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/values/AppError.h"

namespace ShopUpgrade {

namespace {

// The table of the plates, its triggers and its fragment index, made and filled whole or not at
// all. Documents are held off only while the table is filled: one stored before is in the
// filling, one stored after is counted by the triggers. The lock is the transaction's first, so
// it meets a desk's save only at the header, after the save's other locks.
bool plates(AcessoDados &db)
{
    const bool table = ErpSchema::keepsPlates(db);
    if (table && DocumentPlates::kept(db))
        return false;
    ErpTransaction transaction(db, AcessoDados::TransactionFailure::UndoAll);
    const QString lock = db.dialect().tableWriteLockStatement(QStringLiteral("DOCGCCAB"));
    if (!lock.isEmpty())
        db.Executa(lock);
    if (table) {
        // Made by a tovrel-admin whose ERP counted the plates itself: counted again, by the rule
        // the triggers keep.
        db.Executa(QStringLiteral("DELETE FROM MATRICULAS"));
    } else {
        db.criaTabela(ErpSchema::plates());
    }
    for (const QString &statement : DocumentPlates::keepingStatements(db.dialect()))
        db.Executa(statement);
    DocumentPlates::fill(db);
    // The fragment index made on the filled table reads its plates at once, rather than one
    // row at a time as it keeps them from now on.
    if (!table)
        for (const QString &statement :
             db.dialect().fragmentIndexStatements(TextSearch::customerPlates()))
            db.Executa(statement);
    transaction.commit();
    return true;
}

// The functions of the fragment indexes that a shop made before them lacks.
bool fragmentIndexFunctions(AcessoDados &db)
{
    QStringList statements;
    for (const FragmentIndexDef &index : TextSearch::all())
        statements << db.dialect().missingFragmentIndexFunctions(db, index);
    if (statements.isEmpty())
        return false;
    ErpTransaction transaction(db);
    for (const QString &statement : std::as_const(statements))
        db.Executa(statement);
    transaction.commit();
    return true;
}

} // namespace

bool run(AcessoDados &db, const Progress &progress)
{
    const auto step = [&](const QString &what, qint64 done, qint64 total) {
        if (progress)
            progress(what, done, total);
    };
    const QString platesStep = QStringLiteral("Plates of the customers' documents");
    bool madePlates = false;
    if (!ErpSchema::keepsPlates(db) || !DocumentPlates::kept(db)) {
        step(platesStep, 0, 1);
        madePlates = plates(db);
        step(platesStep, 1, 1);
    }
    const bool madeFunctions = fragmentIndexFunctions(db);

    // The lines' own third party and kind, which the indexes below read.
    const QString marks = QStringLiteral("Document lines' third party and kind");
    const bool madeMarks =
        ErpSchema::addLineMarks(db, [&](qint64 done, qint64 total) { step(marks, done, total); });

    QVector<std::pair<QString, IndexDef>> indexes;
    for (const TableDef &t : ErpSchema::tables())
        for (const IndexDef &i : t.indexes)
            indexes.append({t.name, i});
    const QString what = QStringLiteral("Indexes");
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        step(what, i, indexes.size());
        db.Executa(db.dialect().createIndexStatement(indexes[i].first, indexes[i].second, true));
    }
    step(what, indexes.size(), indexes.size());

    if (madePlates || madeMarks) {
        // The planner learns the new tables, columns and indexes before the desks read them.
        const QString statistics = QStringLiteral("Statistics");
        step(statistics, 0, 1);
        db.Executa(QStringLiteral("ANALYZE MATRICULAS"));
        db.Executa(QStringLiteral("ANALYZE DOCGCCAB"));
        if (madeMarks)
            db.Executa(QStringLiteral("ANALYZE DOCGCLIN"));
        step(statistics, 1, 1);
    }
    return madePlates || madeFunctions || madeMarks;
}

void undo(AcessoDados &db)
{
    ErpTransaction transaction(db, AcessoDados::TransactionFailure::UndoAll);
    // The fragment index is a table of its own on the embedded engine, an index of the plates'
    // table (gone with it) on the server; the triggers go with the table they write.
    db.Executa(QStringLiteral("DROP TABLE IF EXISTS %1").arg(TextSearch::customerPlates().name));
    db.Executa(QStringLiteral("DROP TABLE IF EXISTS MATRICULAS"));
    for (const char *trigger : {"kvr_matriculas_ai", "kvr_matriculas_au", "kvr_matriculas_ad"})
        for (const QString &statement :
             db.dialect().dropTriggerStatements(QLatin1String(trigger), QStringLiteral("DOCGCCAB")))
            db.Executa(statement);
    for (const char *index :
         {"ix_docgccab_matricul", "ix_docgccab_matriculreboq", "ix_docgccab_datas"})
        db.Executa(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(index)));
    transaction.commit();
}

} // namespace ShopUpgrade
