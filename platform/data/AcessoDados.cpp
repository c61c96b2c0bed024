/*
 * Runs SQL over one named Qt connection, turning rows into recordsets and engine errors into
 * AppError, with the engines' differences left to the dialect that Abre chooses. A statement
 * passes its savepoint, then run(), which executes it directly or from the cache of prepared
 * statements, and then fetch() where rows are wanted. The transaction flags are shared by all of
 * these: they decide whether a savepoint is set, whether a failure dooms the transaction and
 * whether the next statement is refused. Abre has to come before any statement, and Fecha, which
 * the destructor also calls, undoes a transaction still open.
 */
#include "platform/data/AcessoDados.h"

#include "platform/data/FieldValue.h"
#include "platform/data/SqlDialect.h"
#include "platform/values/AppError.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

namespace {

// Qt registers connections by name for the whole process, and adding a name already in use
// replaces the older connection, so each object takes a number of its own: kvr_0, then kvr_1.
QAtomicInt connectionCounter;

// The table an updatable recordset writes back to: the one table after FROM.
QString tableOfSelect(const QString &sql)
{
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Without a match this is an empty string, which AbreRecordsetEditavel takes as rows that
    // cannot be written back. A quoted name after FROM does not match.
    return from.match(sql).captured(1);
}

} // namespace

struct AcessoDados::Instrucao
{
    explicit Instrucao(const QSqlDatabase &db) : query(db)
    {
        // Has to be set before the statement is prepared or executed; fetch() reads the rows once,
        // front to back, so nothing needs to be kept for going back.
        query.setForwardOnly(true);
        // Asks the driver for exact numerics as text, so that decimals do not lose digits by
        // passing through a double.
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    QSqlQuery query;
    // The result's fields, read once for a statement that is kept.
    QVector<FieldInfo> fields;
    // Set by fetch() only for a kept statement whose fields needed no further catalogue look-up.
    bool fieldsKnown = false;
    bool kept = false;
};

namespace {

// Enough for every look-up the desk repeats; past it the cache starts again.
constexpr std::size_t MaxInstrucoes = 256;

} // namespace

AcessoDados::AcessoDados()
    : m_connectionName(QStringLiteral("kvr_%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

AcessoDados::~AcessoDados()
{
    Fecha();
}

// Can be called again on an open object, which first closes the old connection. On failure the
// half-made connection is unregistered before the error is raised.
bool AcessoDados::Abre(const DadosLigacao &dados, bool criarFicheiro)
{
    Fecha();
    m_dialect = SqlDialect::forConnection(dados);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(m_dialect->driverName(), m_connectionName);
        try {
            m_dialect->configure(db, dados, criarFicheiro);
        } catch (const AppError &) {
            // The local handle is let go before Fecha, because removeDatabase expects that no
            // handle to the connection is still alive. The failed open below does the same, after
            // copying the error out.
            db = QSqlDatabase();
            Fecha();
            throw;
        }
        if (!db.open()) {
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            Fecha();
            throw AppError(AppError::Unspecified,
                           error.databaseText().isEmpty() ? error.text() : error.databaseText());
        }
        m_db = db;
    }
    // These go through Executa, so they need both the dialect and m_db already in place.
    for (const QString &statement : m_dialect->sessionStatements())
        Executa(statement);
    return true;
}

// The order matters: roll back while the connection still works, destroy the queries, drop m_db,
// and only then unregister the name. The dialect stays, so dialect() still answers after closing;
// isOpen() is what tells whether statements can run.
void AcessoDados::Fecha()
{
    if (m_inTransaction) {
        // An error here is dropped, since the destructor comes this way and must not throw, and
        // the connection is closed next in any case.
        try {
            AnulaTransacao();
        } catch (const AppError &) {
        }
    }
    esqueceCatalogo();
    esqueceInstrucoes();
    m_avulsa.reset();
    m_retiradas.clear();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool AcessoDados::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

// Destroys the kept statements, so a reference that run() returned for one of them must not be
// used afterwards.
void AcessoDados::esqueceInstrucoes()
{
    m_instrucoes.clear();
}

void AcessoDados::esqueceCatalogo()
{
    m_columnCache.clear();
    if (m_dialect)
        m_dialect->forgetCatalogue();
}

AcessoDados::Engine AcessoDados::engine() const
{
    return dialect().engine();
}

const SqlDialect &AcessoDados::dialect() const
{
    if (!m_dialect)
        throw AppError(AppError::Unspecified, QStringLiteral("A base de dados não está aberta."));
    return *m_dialect;
}

// Outside a transaction there is nothing for a savepoint to protect, and under UndoAll a failure
// gives up the whole transaction, so undoing one statement would serve nothing.
bool AcessoDados::statementSavepoints() const
{
    return m_inTransaction && m_onFailure == TransactionFailure::UndoStatement &&
           m_dialect->usesStatementSavepoints();
}

void AcessoDados::checkTransactionUsable() const
{
    if (m_inTransaction && m_transactionFailed)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("A transação falhou numa instrução anterior e tem de ser "
                                      "anulada."));
}

// The query must still exist here, because its error is read from it; run() therefore moves a
// failed statement to m_retiradas before calling this.
void AcessoDados::raise(const QSqlQuery &query)
{
    if (m_inTransaction && m_onFailure == TransactionFailure::UndoAll)
        m_transactionFailed = true;
    const QSqlError error = query.lastError();
    QString description = error.databaseText();
    if (description.isEmpty())
        description = error.text();
    throw AppError(m_dialect->errorNumber(error), description.trimmed());
}

// Without parameters the text is executed as it stands and held in m_avulsa until the next such
// statement. With parameters it is prepared once per distinct text and found again by that text.
// The reference returned is meant to be used up before another statement runs.
AcessoDados::Instrucao &AcessoDados::run(const QString &sql, const QVariantList &parametros)
{
    if (!isOpen())
        throw AppError(AppError::Unspecified, QStringLiteral("A base de dados não está aberta."));
    checkTransactionUsable();
    m_retiradas.clear();
    if (parametros.isEmpty()) {
        auto avulsa = std::make_unique<Instrucao>(m_db);
        m_avulsa.reset();
        std::swap(m_avulsa, avulsa);
        if (!m_avulsa->query.exec(sql))
            raise(m_avulsa->query);
        return *m_avulsa;
    }
    auto it = m_instrucoes.find(sql);
    if (it == m_instrucoes.end()) {
        // The cache is emptied as a whole, not entry by entry: with 256 texts held, the 257th
        // clears them all and is then stored alone.
        if (m_instrucoes.size() >= MaxInstrucoes)
            esqueceInstrucoes();
        auto nova = std::make_unique<Instrucao>(m_db);
        if (!nova->query.prepare(sql)) {
            m_retiradas.push_back(std::move(nova));
            raise(m_retiradas.back()->query);
        }
        nova->kept = true;
        it = m_instrucoes.emplace(sql, std::move(nova)).first;
    }
    Instrucao &instrucao = *it->second;
    for (int i = 0; i < parametros.size(); ++i)
        instrucao.query.bindValue(i, m_dialect->toEngine(parametros[i]));
    if (!instrucao.query.exec()) {
        // Released at the next statement: where statements run in savepoints, not before the
        // failure's savepoint has been rolled back.
        m_retiradas.push_back(std::move(it->second));
        // The pointer was moved out first, so this drops just an empty entry, and the next run of
        // the same text prepares it afresh.
        m_instrucoes.erase(it);
        raise(m_retiradas.back()->query);
    }
    return instrucao;
}

RecordsetPtr AcessoDados::fetch(Instrucao &instrucao)
{
    QSqlQuery &query = instrucao.query;
    ResultFields described;
    if (instrucao.fieldsKnown) {
        // A copy, because the fields are moved into the recordset at the end and the cached list
        // must survive for the next run.
        described.fields = instrucao.fields;
    } else {
        described = m_dialect->resultFields(query);
        instrucao.fields = described.fields;
        // Fields with lengths still pending are not remembered, so the look-up for them is made on
        // each run.
        instrucao.fieldsKnown = instrucao.kept && described.pending.isEmpty();
    }
    QVector<QVector<QVariant>> rows;
    const int n = described.fields.size();
    while (query.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = FieldValue::fromEngine(query.value(i), described.fields[i].type);
        rows.append(std::move(row));
    }
    // next() returns false both after the last row and on an error, and only lastError() tells the
    // two apart.
    if (query.lastError().isValid())
        raise(query);
    // A kept statement is reset at once: on the embedded engine an unfinished one holds its read
    // snapshot.
    query.finish();
    // Lengths from the catalogue come last: the look-up is a statement of its own, which may
    // also put this one out of the connection's cache.
    if (!described.pending.isEmpty())
        m_dialect->completeResultFields(*this, described);
    // Uses the local description and rows alone, since the statement itself may be gone after the
    // length look-up.
    return Recordset::fromRows(std::move(described.fields), std::move(rows));
}

namespace {

// Where any failed statement aborts the whole transaction (usesStatementSavepoints), a savepoint
// around each statement keeps it usable, as on the other engine, so an error trap can go on
// inside the transaction.
class StatementSavepoint
{
public:
    StatementSavepoint(const QSqlDatabase &db, bool active) : m_db(db), m_active(active)
    {
        if (m_active)
            exec(QStringLiteral("SAVEPOINT kvr_instrucao"));
    }
    void release()
    {
        if (m_active)
            exec(QStringLiteral("RELEASE SAVEPOINT kvr_instrucao"));
        m_active = false;
    }
    // Reached with m_active still set when an exception leaves the scope before release(), which
    // is how a failed statement is undone.
    ~StatementSavepoint()
    {
        if (m_active)
            exec(QStringLiteral("ROLLBACK TO SAVEPOINT kvr_instrucao"));
    }

private:
    // Uses a query of its own instead of run(), so the failed statement waiting in m_avulsa or
    // m_retiradas is not released before the rollback.
    void exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        q.exec(sql);
    }
    QSqlDatabase m_db;
    bool m_active;
};

} // namespace

RecordsetPtr AcessoDados::AbreRecordset(const QString &sql, const QVariantList &parametros)
{
    // Called for its check alone: it raises when no dialect has been chosen yet.
    dialect();
    StatementSavepoint savepoint(m_db, statementSavepoints());
    // The rows are read before the savepoint is released, so an error while reading is undone like
    // one while executing.
    RecordsetPtr rs = fetch(run(sql, parametros));
    savepoint.release();
    rs->setSource(sql, parametros);
    return rs;
}

QString AcessoDados::asSubquery(const QString &sql)
{
    return SqlDialect::asSubquery(sql);
}

RecordsetPtr AcessoDados::abreRecordsetDiferido(const QString &sql, const QVariantList &parametros)
{
    // The statement asked for no rows tells the fields, names and types, at no cost.
    RecordsetPtr rs = AbreRecordset(
        QStringLiteral("SELECT * FROM (%1) kvr_campos LIMIT 0").arg(asSubquery(sql)), parametros);
    // Replaces the LIMIT 0 text that AbreRecordset recorded, so that the rows come from the
    // caller's own statement.
    rs->setSource(sql, parametros);
    rs->data().deferredDb = this;
    return rs;
}

RecordsetPtr AcessoDados::AbreRecordsetEditavel(const QString &sql, const QVariantList &parametros)
{
    RecordsetPtr rs = AbreRecordset(sql, parametros);
    const QString table = tableOfSelect(sql);
    if (table.isEmpty())
        return rs;
    Recordset::WriteBack wb;
    wb.db = this;
    // A plain pointer to the dialect this object owns; the next Abre replaces it, so the recordset
    // must not write back after that.
    wb.dialect = m_dialect.get();
    wb.table = table;
    // Sorted by position, so key columns listed by the catalogue as 2 then 1 still come out in key
    // order.
    QMap<int, QString> keyByPosition;
    for (const ColumnInfo &c : colunas(table)) {
        if (c.keyPosition > 0)
            keyByPosition.insert(c.keyPosition, c.name);
        if (c.identity)
            wb.identityColumn = c.name;
        // Negative when the statement does not select the column; its part in the key is recorded
        // all the same.
        const int index = rs->fieldIndex(c.name);
        if (index >= 0 && c.type == FieldType::Text)
            rs->setDefinedSize(index, c.length);
    }
    wb.keyColumns = keyByPosition.values();
    rs->setWriteBack(wb);
    return rs;
}

bool AcessoDados::Executa(const QString &sql, const QVariantList &parametros)
{
    dialect();
    StatementSavepoint savepoint(m_db, statementSavepoints());
    QSqlQuery &query = run(sql, parametros).query;
    m_rowsAffected = query.numRowsAffected();
    query.finish();
    savepoint.release();
    // A change of the schema may change what the catalogue said of a table, and what a prepared
    // statement reads.
    if (sql.trimmed().startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive) ||
        sql.trimmed().startsWith(QLatin1String("DROP"), Qt::CaseInsensitive) ||
        sql.trimmed().startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)) {
        // Comes last because clearing the cache may destroy the statement that query refers to.
        esqueceCatalogo();
        esqueceInstrucoes();
    }
    return true;
}

std::unique_ptr<QSqlQuery> AcessoDados::prepare(const QString &sql)
{
    dialect();
    if (!isOpen())
        throw AppError(AppError::Unspecified, QStringLiteral("A base de dados não está aberta."));
    checkTransactionUsable();
    // Belongs to the caller, outside the cache. It is declared before the savepoint, so on a throw
    // the rollback runs first and the failed query is destroyed after it.
    auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connectionName, false));
    query->setForwardOnly(true);
    query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    // The statement is prepared inside a savepoint too, where there are any, so that a refused one
    // leaves the caller's transaction usable.
    StatementSavepoint savepoint(m_db, statementSavepoints());
    if (!query->prepare(sql))
        raise(*query);
    savepoint.release();
    return query;
}

// Returns the row count directly and leaves linhasAfectadas() as the last Executa set it.
int AcessoDados::executePrepared(QSqlQuery &query, const QVariantList &parametros)
{
    dialect();
    checkTransactionUsable();
    StatementSavepoint savepoint(m_db, statementSavepoints());
    for (int i = 0; i < parametros.size(); ++i)
        query.bindValue(i, m_dialect->toEngine(parametros[i]));
    if (!query.exec())
        raise(query);
    const int rows = query.numRowsAffected();
    savepoint.release();
    return rows;
}

void AcessoDados::lockKey(const QString &name, const QStringList &parts)
{
    if (!m_inTransaction)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("O bloqueio de uma chave precisa de uma transação aberta."));
    const QString statement = dialect().keyLockStatement();
    // An empty statement means the engine needs no lock of this kind, and nothing is run.
    if (!statement.isEmpty())
        AbreRecordset(statement, {SqlDialect::keyLockId(name, parts)});
}

void AcessoDados::IniciaTransacao(TransactionFailure onFailure)
{
    if (m_inTransaction)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("Já existe uma transação aberta nesta ligação."));
    // Runs before the flag is set, so it gets no savepoint, and if it raises, the object does not
    // believe a transaction is open.
    Executa(dialect().beginStatement());
    m_inTransaction = true;
    m_onFailure = onFailure;
    m_transactionFailed = false;
}

void AcessoDados::ConfirmaTransacao()
{
    if (!m_inTransaction)
        throw AppError(AppError::Unspecified, QStringLiteral("Não há nenhuma transação aberta."));
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // An engine whose failed statements abort the transaction answers COMMIT of an aborted one
    // with a silent rollback: ask first. A transaction that failed as a whole is never committed,
    // whatever the engine would do with it: the embedded one would keep what came before.
    const bool alive = !m_transactionFailed && (!m_dialect->usesStatementSavepoints() ||
                                                query.exec(QStringLiteral("SELECT 1")));
    if (alive && query.exec(QStringLiteral("COMMIT"))) {
        m_inTransaction = false;
        return;
    }
    const QString why = m_transactionFailed ? QStringLiteral("uma instrução anterior falhou.")
                                            : query.lastError().databaseText();
    // Kept before the rollback, which runs on a second query so that it cannot overwrite this
    // error.
    const QSqlError error = query.lastError();
    QSqlQuery rollback(QSqlDatabase::database(m_connectionName, false));
    rollback.exec(QStringLiteral("ROLLBACK"));
    m_inTransaction = false;
    // Tables and columns made inside the transaction are gone again, so what was cached of them no
    // longer holds.
    esqueceCatalogo();
    esqueceInstrucoes();
    throw AppError(m_dialect->errorNumber(error),
                   QStringLiteral("A transação não foi confirmada: %1").arg(why));
}

void AcessoDados::AnulaTransacao()
{
    if (!m_inTransaction)
        return;
    // Cleared before the ROLLBACK, so a failure of it is raised without marking a transaction as
    // failed, and Fecha does not try again.
    m_inTransaction = false;
    esqueceCatalogo();
    QSqlQuery query(m_db);
    const bool ok = query.exec(QStringLiteral("ROLLBACK"));
    // Statements prepared inside the transaction are prepared again.
    esqueceInstrucoes();
    if (!ok)
        raise(query);
}

bool AcessoDados::existeTabela(const QString &table)
{
    return !colunas(table).isEmpty();
}

QVector<ColumnInfo> AcessoDados::colunas(const QString &table)
{
    // Names differing only in case share one entry.
    const QString key = table.toLower();
    auto it = m_columnCache.constFind(key);
    if (it != m_columnCache.constEnd())
        return *it;
    QVector<ColumnInfo> result = dialect().columns(*this, table);
    // An empty answer is not cached, so a table created later is found at the next call.
    if (!result.isEmpty())
        m_columnCache.insert(key, result);
    return result;
}

// Opens no transaction itself: if a statement fails, those before it stay unless the caller's
// transaction is rolled back.
void AcessoDados::criaTabela(const TableDef &table)
{
    for (const QString &statement : dialect().prepareStatements(*this, table))
        Executa(statement);
    for (const QString &statement : dialect().createTableStatements(table))
        Executa(statement);
}

void AcessoDados::acrescentaColuna(const QString &table, const ColumnDef &column)
{
    // A definition holding just the new column, so that the dialect prepares what that column's
    // type needs and nothing more.
    TableDef needs(table);
    needs.columns << column;
    for (const QString &statement : dialect().prepareStatements(*this, needs))
        Executa(statement);
    Executa(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                .arg(table, dialect().columnDefinition(table, column)));
}

// Static, like apagaBaseDados: a temporary dialect does the work and no connection of this class
// is opened.
void AcessoDados::criaBaseDados(const DadosLigacao &dados)
{
    SqlDialect::forConnection(dados)->createDatabase(dados);
}

void AcessoDados::apagaBaseDados(const DadosLigacao &dados)
{
    SqlDialect::forConnection(dados)->dropDatabase(dados);
}
