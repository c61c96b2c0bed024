// A shop brought up to date.

#include "tools/ShopUpgrade.h"

#include "core/TextSearch.h"
#include "erp/DocumentPlates.h"
#include "erp/ErpSchema.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/values/AppError.h"

namespace ShopUpgrade {

bool run(AcessoDados &db, const Progress &progress)
{
    const auto step = [&](const QString &what, qint64 done, qint64 total) {
        if (progress)
            progress(what, done, total);
    };
    db.IniciaTransacao(AcessoDados::TransactionFailure::UndoAll);
    try {
        // A desk storing a document meanwhile waits until the table is made and filled, so its
        // document is counted either way: in the filling, or by the desk once it finds the table.
        const QString lock = db.dialect().tableWriteLockStatement(QStringLiteral("DOCGCCAB"));
        if (!lock.isEmpty())
            db.Executa(lock);

        bool madePlates = false;
        if (!ErpSchema::keepsPlates(db)) {
            const QString what = QStringLiteral("Plates of the customers' documents");
            step(what, 0, 1);
            db.criaTabela(ErpSchema::plates());
            DocumentPlates::fill(db);
            for (const QString &statement :
                 db.dialect().fragmentIndexStatements(TextSearch::customerPlates()))
                db.Executa(statement);
            step(what, 1, 1);
            madePlates = true;
        }

        // The lines' own third party and kind, which the indexes below read.
        const QString marks = QStringLiteral("Document lines' third party and kind");
        step(marks, 0, 1);
        const bool madeMarks = ErpSchema::addLineMarks(db);
        step(marks, 1, 1);

        QVector<std::pair<QString, IndexDef>> indexes;
        for (const TableDef &t : ErpSchema::tables())
            for (const IndexDef &i : t.indexes)
                indexes.append({t.name, i});
        const QString what = QStringLiteral("Indexes");
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            step(what, i, indexes.size());
            db.Executa(
                db.dialect().createIndexStatement(indexes[i].first, indexes[i].second, true));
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
        db.ConfirmaTransacao();
        return madePlates || madeMarks;
    } catch (const AppError &) {
        db.AnulaTransacao();
        throw;
    }
}

void undo(AcessoDados &db)
{
    db.IniciaTransacao(AcessoDados::TransactionFailure::UndoAll);
    try {
        // The fragment index is a table of its own on the embedded engine, an index of the
        // plates' table (gone with it) on the server.
        db.Executa(
            QStringLiteral("DROP TABLE IF EXISTS %1").arg(TextSearch::customerPlates().name));
        db.Executa(QStringLiteral("DROP TABLE IF EXISTS MATRICULAS"));
        for (const char *index :
             {"ix_docgccab_matricul", "ix_docgccab_matriculreboq", "ix_docgccab_datas"})
            db.Executa(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(index)));
        db.ConfirmaTransacao();
    } catch (const AppError &) {
        db.AnulaTransacao();
        throw;
    }
}

} // namespace ShopUpgrade
