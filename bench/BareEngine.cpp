// Look-ups through sqlite3 and libpq directly: prepare, bind, step through every row, read every
// value, finalise; on PostgreSQL one PQexecParams round trip with the values as text.

#include "bench/BareEngine.h"
#include "platform/data/SqlDialect.h"

#include "platform/values/AppError.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

// "?" placeholders as PostgreSQL's numbered ones, outside quoted texts and names.
QByteArray numberedPlaceholders(const QByteArray &sql)
{
    // The text is copied byte by byte, with the open quote remembered. For example, a = ? AND b =
    // '?' AND c = ? becomes a = $1 AND b = '?' AND c = $2.
    QByteArray out;
    char quote = 0;
    int n = 0;
    for (char c : sql) {
        if (quote) {
            // A doubled quote inside a text closes it and opens it again at the next character, so
            // 'it''s ?' still counts as quoted to its end and its question mark stays.
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            // Counted up before use, because PostgreSQL numbers its parameters from 1. The
            // continue keeps the question mark itself out of the result.
            out += '$' + QByteArray::number(++n);
            continue;
        }
        out += c;
    }
    return out;
}

QByteArray valueText(const QVariant &v)
{
    return v.toString().toUtf8();
}

} // namespace

BareEngine::BareEngine(const DadosLigacao &dados)
    : m_sqlite(SqlDialect::engineOf(dados) == Engine::SQLite)
{
    if (m_sqlite) {
        // Opened without the create flag, so a wrong path fails here instead of leaving a new
        // empty database behind.
        if (sqlite3_open_v2(dados.nomeBaseDados.toUtf8().constData(), &m_lite,
                            SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // The text is copied before the close because it belongs to the handle. SQLite can
            // hand out a handle even when opening fails, and the destructor does not run for a
            // constructor that throws, so it is closed here.
            const QString why = QString::fromUtf8(sqlite3_errmsg(m_lite));
            sqlite3_close(m_lite);
            m_lite = nullptr;
            throw AppError(AppError::Unspecified, why);
        }
        // A locked database is retried for up to 10 seconds before a statement fails as busy.
        sqlite3_busy_timeout(m_lite, 10000);
        settle(dados);
        return;
    }
    // Named variables rather than temporaries: the arrays below hold bare pointers into them,
    // which must stay valid until the connection call returns.
    const QByteArray host = dados.servidor.toUtf8(), port = QByteArray::number(dados.porta),
                     name = dados.nomeBaseDados.toUtf8(), user = dados.utilizador.toUtf8(),
                     password = dados.password.toUtf8();
    // The two arrays run in parallel and end at the null key. A port of zero or less is passed as
    // a null value, which leaves the choice to libpq's own default.
    const char *keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char *values[] = {host.constData(),     dados.porta > 0 ? port.constData() : nullptr,
                            name.constData(),     user.constData(),
                            password.constData(), nullptr};
    m_pg = PQconnectdbParams(keys, values, 0);
    if (PQstatus(m_pg) != CONNECTION_OK) {
        // As with SQLite, the message is copied first and the failed connection object still has
        // to be released.
        const QString why = QString::fromUtf8(PQerrorMessage(m_pg)).trimmed();
        PQfinish(m_pg);
        m_pg = nullptr;
        throw AppError(AppError::Unspecified, why);
    }
    settle(dados);
}

void BareEngine::settle(const DadosLigacao &dados)
{
    // The session as the desk's data layer sets it up: the same settings for the same statements.
    for (const QString &statement : SqlDialect::forConnection(dados)->sessionStatements())
        run(statement, {});
}

BareEngine::~BareEngine()
{
    if (m_lite)
        sqlite3_close(m_lite);
    if (m_pg)
        PQfinish(m_pg);
}

// Converts a text at its first use and serves the stored bytes afterwards, so repeated runs do not
// pay for the conversion. The reference points into the hash and holds only until the next
// insertion, so it is for immediate use.
const QByteArray &BareEngine::statement(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.insert(sql, m_sqlite ? sql.toUtf8() : numberedPlaceholders(sql.toUtf8()));
    return *it;
}

int BareEngine::run(const QString &sql, const QVariantList &values)
{
    const QByteArray &text = statement(sql);
    return m_sqlite ? runSqlite(text, values, nullptr) : runPostgres(text, values, nullptr);
}

void BareEngine::forEachRow(const QString &sql, const std::function<void(const QStringList &)> &row)
{
    const QByteArray &text = statement(sql);
    m_sqlite ? runSqlite(text, {}, &row) : runPostgres(text, {}, &row);
}

int BareEngine::runSqlite(const QByteArray &sql, const QVariantList &values,
                          const std::function<void(const QStringList &)> *row)
{
    sqlite3_stmt *stmt = nullptr;
    // The message is copied before the statement is finalised, as later calls on the handle may
    // replace it. Finalising a null statement is harmless, so this also serves a failed prepare.
    const auto fail = [&] {
        const QString why = QString::fromUtf8(sqlite3_errmsg(m_lite));
        sqlite3_finalize(stmt);
        throw AppError(AppError::CommandError, why);
    };
    if (sqlite3_prepare_v2(m_lite, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        fail();
    // SQLite numbers parameters from 1, hence i + 1: values[0] goes to the first placeholder.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        int rc;
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
            break;
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        default: {
            const QByteArray text = valueText(v);
            // SQLITE_TRANSIENT makes SQLite take its own copy; the local text is gone at the end
            // of this block, well before the first step.
            rc = sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
        }
        }
        if (rc != SQLITE_OK)
            fail();
    }
    int rows = 0;
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++rows;
        QStringList texts;
        for (int c = 0; c < columns; ++c) {
            // The values are fetched even when nobody wants them, because reading them is part of
            // the cost being measured. Each is read in the type it is stored in, so no conversion
            // is added.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                sqlite3_column_double(stmt, c);
                break;
            default:
                sqlite3_column_text(stmt, c);
                sqlite3_column_bytes(stmt, c);
            }
            if (row)
                texts << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
        }
        if (row)
            (*row)(texts);
    }
    // The loop also ends on an error such as a lock that was not released in time; only
    // SQLITE_DONE means that the rows are complete.
    if (rc != SQLITE_DONE)
        fail();
    sqlite3_finalize(stmt);
    return rows;
}

int BareEngine::runPostgres(const QByteArray &sql, const QVariantList &values,
                            const std::function<void(const QStringList &)> *row)
{
    std::vector<QByteArray> texts;
    std::vector<const char *> params;
    // Room for one text per value, so the vector does not grow while params holds pointers into
    // its texts.
    texts.reserve(values.size());
    for (const QVariant &v : values) {
        // A null travels as a null pointer and adds no text. The texts can therefore be fewer than
        // the parameters, which is why the pointer is taken from the last text and not by index.
        if (!v.isValid() || v.isNull()) {
            params.push_back(nullptr);
            continue;
        }
        texts.push_back(valueText(v));
        params.push_back(texts.back().constData());
    }
    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
    const auto fail = [&](const PGresult *r) {
        throw AppError(
            AppError::CommandError,
            QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(m_pg)).trimmed());
    };
    if (!row) {
        Result r(PQexecParams(m_pg, sql.constData(), int(params.size()), nullptr, params.data(),
                              nullptr, nullptr, 0),
                 &PQclear);
        // A query answers with PGRES_TUPLES_OK, and a statement that returns no rows, such as a
        // session setting, with PGRES_COMMAND_OK.
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK &&
            PQresultStatus(r.get()) != PGRES_COMMAND_OK)
            fail(r.get());
        const int rows = PQntuples(r.get()), columns = PQnfields(r.get());
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < columns; ++c)
                if (!PQgetisnull(r.get(), i, c))
                    PQgetlength(r.get(), i, c), PQgetvalue(r.get(), i, c);
        return rows;
    }
    // Row by row, so that a scan of millions of rows is never held whole.
    if (!PQsendQueryParams(m_pg, sql.constData(), int(params.size()), nullptr, params.data(),
                           nullptr, nullptr, 0) ||
        !PQsetSingleRowMode(m_pg))
        fail(nullptr);
    int rows = 0;
    QString error;
    // libpq takes no new statement until PQgetResult has returned null. An error is therefore kept
    // and raised after the loop, which leaves the connection ready for the next run.
    for (;;) {
        Result r(PQgetResult(m_pg), &PQclear);
        if (!r)
            break;
        const ExecStatusType status = PQresultStatus(r.get());
        // In this mode a result carries a single row, so its cells are at row 0. A final
        // PGRES_TUPLES_OK result without rows closes the set and is not counted.
        if (status == PGRES_SINGLE_TUPLE) {
            ++rows;
            QStringList cells;
            for (int c = 0; c < PQnfields(r.get()); ++c)
                cells << QString::fromUtf8(PQgetvalue(r.get(), 0, c));
            (*row)(cells);
        } else if (status != PGRES_TUPLES_OK && error.isEmpty()) {
            error = QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed();
        }
    }
    if (!error.isEmpty())
        throw AppError(AppError::CommandError, error);
    return rows;
}
