#pragma once
// The shop's database reached through the engine's own C API (sqlite3 or libpq), without the
// desk's data layer: the floor that the desk's look-ups are compared with. Statements are the
// desk's own texts with "?" placeholders; values are bound as the data layer binds them.

#include "platform/config/DadosLigacao.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

struct sqlite3;
struct pg_conn;

class BareEngine
{
public:
    // Opens its own connection to the database the values name; raises AppError.
    explicit BareEngine(const DadosLigacao &dados);
    ~BareEngine();
    BareEngine(const BareEngine &) = delete;
    BareEngine &operator=(const BareEngine &) = delete;

    // Prepares, binds, runs and reads every value of every row, as one look-up does; the number
    // of rows. values: as SqlDialect::toEngine gives them. Raises AppError.
    int run(const QString &sql, const QVariantList &values);
    // Each row as texts (null as an empty text), streamed: for drawing inputs from the whole shop.
    void forEachRow(const QString &sql, const std::function<void(const QStringList &)> &row);

private:
    void settle(const DadosLigacao &dados);
    const QByteArray &statement(const QString &sql);
    int runSqlite(const QByteArray &sql, const QVariantList &values,
                  const std::function<void(const QStringList &)> *row);
    int runPostgres(const QByteArray &sql, const QVariantList &values,
                    const std::function<void(const QStringList &)> *row);

    bool m_sqlite = false;
    sqlite3 *m_lite = nullptr;
    pg_conn *m_pg = nullptr;
    // The statements in the engine's own encoding and placeholders, made once: a program
    // written against the C API would hold them as constants.
    QHash<QString, QByteArray> m_statements;
};
