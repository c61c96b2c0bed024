#pragma once
// The desk's database object: one connection to the shop database, through which every
// statement runs with bound parameters. Errors are raised as AppError with the provider number.

#include "platform/config/DadosLigacao.h"
#include "platform/data/DialectTypes.h"
#include "platform/data/Recordset.h"
#include "platform/data/StatementRunner.h"
#include "platform/data/TableSchema.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <memory>
#include <unordered_map>
#include <vector>

class QSqlQuery;
class SqlDialect;

class AcessoDados : public StatementRunner
{
public:
    using Engine = ::Engine;

    AcessoDados();
    ~AcessoDados();
    AcessoDados(const AcessoDados &) = delete;
    AcessoDados &operator=(const AcessoDados &) = delete;

    // Opens the connection, on the engine the connection values name. A database file that does
    // not exist is not created unless asked: the desk only opens shops that tovrel-admin made.
    // Raises AppError when it cannot open.
    bool Abre(const DadosLigacao &dados, bool criarFicheiro = false);
    void Fecha();
    bool isOpen() const;
    Engine engine() const;
    const SqlDialect &dialect() const;

    // Read-only rows, all fetched: RecordCount is exact.
    RecordsetPtr AbreRecordset(const QString &sql, const QVariantList &parametros = {}) override;
    // Read-only rows fetched only when first used; RecordCount counts without fetching them and
    // the fields are known at once. For lists that may be long (the pick lists), which query
    // their own pages from the statement instead. The database object must outlive the rows' use.
    RecordsetPtr abreRecordsetDiferido(const QString &sql, const QVariantList &parametros = {});
    // Rows of one table that AddNew, field assignment and Update write back.
    RecordsetPtr AbreRecordsetEditavel(const QString &sql, const QVariantList &parametros = {});
    // A statement without rows; true when it ran. Raises on error.
    bool Executa(const QString &sql, const QVariantList &parametros = {}) override;
    // Rows changed by the last Executa.
    int linhasAfectadas() const override { return m_rowsAffected; }

    // What a failed statement does to the transaction it runs in. UndoStatement: only that
    // statement is undone and the transaction goes on, as error traps that carry on expect.
    // UndoAll: the transaction has failed as a whole; every later statement and the commit are
    // refused until it is rolled back. For writes that are undone on any error, where the engine
    // then runs each statement without the savepoint that undoing one statement needs.
    enum class TransactionFailure { UndoStatement, UndoAll };

    void IniciaTransacao(TransactionFailure onFailure = TransactionFailure::UndoStatement);
    void ConfirmaTransacao(); // raises when the commit did not happen
    void AnulaTransacao();
    bool emTransacao() const { return m_inTransaction; }

    // Holds a lock on one key (a name and its codes, see SqlDialect::keyLockId) until the current
    // transaction ends, so that two desks' read-then-write of the same key run one after the
    // other. Raises when no transaction is open.
    void lockKey(const QString &name, const QStringList &parts);

    // The open connection, for the pick-list dialog and the equivalence library.
    AcessoDados *DevolveLigacao() { return this; }

    // A statement as the body of a derived table: without the trailing semicolons.
    static QString asSubquery(const QString &sql);

    // Catalogue probes, through the dialect.
    bool existeTabela(const QString &table);
    QVector<ColumnInfo> colunas(const QString &table);
    // Creates a table (and what the engine needs for it) from its portable definition.
    void criaTabela(const TableDef &table);
    // Adds a column to an existing table (with what the engine needs for its type).
    void acrescentaColuna(const QString &table, const ColumnDef &column);

    // Creates an empty shop database (with what the desk relies on of its engine) and drops one;
    // used by tovrel-admin and the tests.
    static void criaBaseDados(const DadosLigacao &dados);
    static void apagaBaseDados(const DadosLigacao &dados);

private:
    friend class Recordset;
    friend class PreparedStatement;
    // A statement prepared on this connection, and one run of it with the rules of Executa; the
    // rows it changed.
    std::unique_ptr<QSqlQuery> prepare(const QString &sql);
    int executePrepared(QSqlQuery &query, const QVariantList &parametros);
    // Runs one statement under the engine's per-statement rules; raises AppError on failure. A
    // statement with parameters runs prepared, from the connection's cache of statements.
    struct Instrucao;
    Instrucao &run(const QString &sql, const QVariantList &parametros);
    RecordsetPtr fetch(Instrucao &instrucao);
    void esqueceInstrucoes();
    // What the catalogue said of the tables, forgotten when the schema may have changed.
    void esqueceCatalogo();
    // Whether a statement runs inside a savepoint of its own (see TransactionFailure).
    bool statementSavepoints() const;
    // Refuses a statement inside an all-or-nothing transaction that has already failed.
    void checkTransactionUsable() const;
    // Raises the engine's error of the query; inside an all-or-nothing transaction the
    // transaction has then failed.
    [[noreturn]] void raise(const QSqlQuery &query);
    QString connectionName() const { return m_connectionName; }

    QString m_connectionName;
    QSqlDatabase m_db;
    std::unique_ptr<SqlDialect> m_dialect;
    // Statements prepared on this connection, by their text: the desk runs the same few hundred
    // again and again, and preparing is most of a short look-up's cost.
    std::unordered_map<QString, std::unique_ptr<Instrucao>> m_instrucoes;
    // The last statement without parameters, and statements that failed: released at the next
    // statement, once the failure's savepoint has been rolled back.
    std::unique_ptr<Instrucao> m_avulsa;
    std::vector<std::unique_ptr<Instrucao>> m_retiradas;
    bool m_inTransaction = false;
    TransactionFailure m_onFailure = TransactionFailure::UndoStatement;
    bool m_transactionFailed = false;
    int m_rowsAffected = 0;
    QHash<QString, QVector<ColumnInfo>> m_columnCache;
};
