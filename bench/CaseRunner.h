#pragma once
// Runs one benchmark case: each input once untimed through the desk's classes and through the
// bare engine (with the statements the classes sent), then timed through both, so that the timed
// runs meet the same warm caches. The first inputs only warm up.

#include "bench/BareEngine.h"
#include "bench/BenchSuite.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"

#include <functional>

constexpr BenchTarget SingleLookUp{5000, 0, 1.5};
constexpr BenchTarget Heavier{20000, 0, 0};
// A screen of figures, and a search for a piece of text anywhere in a column.
constexpr BenchTarget ScreenOfFigures{20000, 0, 1.5};
constexpr BenchTarget FragmentSearch{50000, 0, 1.5};
// An article's histories on the attendance windows, whatever the article: every run counts.
constexpr BenchTarget ArticleHistories{0, 0, 1.5, 50000};

struct Statement
{
    QString sql;
    QVariantList values; // as bound to the engine
};

// What one run through the desk's classes gave: the rows to compare with the bare run (-1: not
// compared) and the statements it sent, for the bare run.
struct Outcome
{
    int rows = -1;
    QVector<Statement> sent;
};

class Runner
{
public:
    // only: when not empty, the cases whose names do not hold it are left out unrun.
    Runner(AcessoDados &db, BareEngine &bare, int warmUp,
           const std::function<void(const QString &)> &progress, QString only = QString())
        : m_db(db), m_bare(bare), m_warmUp(warmUp), m_progress(progress), m_only(std::move(only))
    {
    }
    // Whether a case of that name is run.
    bool runs(const QString &name) const { return name.contains(m_only, Qt::CaseInsensitive); }

    Statement statement(const QString &sql, const QVariantList &parametros) const
    {
        Statement s{sql, {}};
        for (const QVariant &p : parametros)
            s.values << m_db.dialect().toEngine(p);
        return s;
    }
    // The statement that gave the rows: the first page's, for a recordset opened a page at a time.
    Statement sentBy(const RecordsetPtr &rs) const;
    // A grid's first page of a recordset whose rows are read as the view scrolls to them, as the
    // data grid reads it (unless the opening read it); the page's rows.
    static int readFirstPage(const RecordsetPtr &rs);
    // The statements readFirstPage and the deferred opening sent.
    QVector<Statement> sentByPaged(const RecordsetPtr &rs) const;

    // ours(i, latency) runs input i, timing what the operator waits for into latency. A case
    // left out comes back with the note LeftOut.
    static inline const QString LeftOut = QStringLiteral("left out");
    BenchCase measure(const QString &name, const BenchTarget &target, int inputs, int iterations,
                      const std::function<Outcome(int, Latency &)> &ours)
    {
        BenchCase c{name, target, {}, {}, 0, {}, {}};
        if (!runs(name)) {
            c.note = LeftOut;
            return c;
        }
        m_progress(name);
        if (inputs == 0) {
            c.note = QStringLiteral("no such input in this shop");
            return c;
        }
        for (int k = 0; k < m_warmUp + iterations; ++k) {
            // Each side reads the input once untimed first, so that both timed runs find its
            // pages in their own caches; and each timed run follows a run of the other side, so
            // that neither finds its connection's server process fresh from work and the other not.
            const bool counted = k >= m_warmUp;
            Latency untimed;
            const Outcome o = ours(k % inputs, untimed);
            const auto runBare = [&](Latency &into) {
                return timed(into, [&] {
                    int n = 0;
                    for (const Statement &s : o.sent)
                        n += m_bare.run(s.sql, s.values);
                    return n;
                });
            };
            if (!o.sent.isEmpty())
                runBare(untimed);
            ours(k % inputs, counted ? c.ours : untimed);
            if (o.sent.isEmpty())
                continue;
            for (const Statement &s : o.sent)
                if (!c.bareStatements.contains(s.sql))
                    c.bareStatements << s.sql;
            if (runBare(counted ? c.bare : untimed) != o.rows && o.rows >= 0)
                ++c.disagreements;
        }
        return c;
    }

private:
    AcessoDados &m_db;
    BareEngine &m_bare;
    int m_warmUp;
    const std::function<void(const QString &)> &m_progress;
    QString m_only;
};
