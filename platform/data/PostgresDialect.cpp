#include "platform/data/PostgresDialect.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"

#include <QRegularExpression>
#include <QSqlDatabase>

#include <QMap>
#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <libpq-fe.h>

namespace {

// Type numbers the driver reports for result columns, where its own type does not tell enough.
constexpr int PgInt2 = 21;
constexpr int PgNumeric = 1700;
// Tables numbered below this are the server's own catalogue: they hold no text of the shop.
constexpr qint64 FirstUserObject = 16384;

// Database names cannot be bound as parameters: only plain identifiers are accepted.
void checkDatabaseName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw AppError(
            AppError::Unspecified,
            QStringLiteral("Nome de base de dados inválido: %1 (use letras, algarismos e _).")
                .arg(name));
}

// The server's own database, through which databases are created and dropped.
DadosLigacao maintenanceDatabase(const DadosLigacao &dados)
{
    DadosLigacao admin = dados;
    admin.nomeBaseDados = QStringLiteral("postgres");
    return admin;
}

// The length a kvr_textoN domain bounds its texts to; 0 for any other type.
int lengthOfDomain(const QString &domain)
{
    return domain.startsWith(QLatin1String("kvr_texto")) ? domain.mid(9).toInt() : 0;
}

FieldType typeOfCatalogue(const QString &dataType, const QString &udt, const QString &domain,
                          int *length, bool *enforced)
{
    *length = 0;
    *enforced = false;
    if (domain.startsWith(QLatin1String("kvr_texto"))) {
        *length = lengthOfDomain(domain);
        *enforced = *length > 0;
        return FieldType::Text;
    }
    if (udt == QLatin1String("citext") || dataType == QLatin1String("text"))
        return FieldType::Text;
    if (dataType == QLatin1String("character varying") || dataType == QLatin1String("character"))
        return FieldType::Text;
    if (dataType == QLatin1String("smallint"))
        return FieldType::Int16;
    if (dataType == QLatin1String("integer"))
        return FieldType::Int32;
    if (dataType == QLatin1String("bigint"))
        return FieldType::Int64;
    if (dataType == QLatin1String("numeric"))
        return FieldType::Currency;
    if (dataType == QLatin1String("double precision") || dataType == QLatin1String("real"))
        return FieldType::Double;
    if (dataType == QLatin1String("date"))
        return FieldType::Date;
    if (dataType.startsWith(QLatin1String("timestamp")))
        return FieldType::DateTime;
    if (dataType == QLatin1String("boolean"))
        return FieldType::Bool;
    return FieldType::Other;
}

} // namespace

void PostgresDialect::configure(QSqlDatabase &db, const DadosLigacao &dados, bool) const
{
    db.setHostName(dados.servidor);
    if (dados.porta > 0)
        db.setPort(dados.porta);
    db.setDatabaseName(dados.nomeBaseDados);
    db.setUserName(dados.utilizador);
    db.setPassword(dados.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=15"));
}

QStringList PostgresDialect::sessionStatements() const
{
    // The desk's look-ups are short: starting parallel workers costs more than they save, and so
    // does compiling a statement to machine code (a plan whose estimate passes the threshold
    // waits some 10 ms for it, however few rows it then reads). Kept statements are planned for
    // the values of each run: a plan made once for any customer and article reads a busy
    // customer's whole history for a rare article. The server's notices (an index that is there
    // already, left as it is) would only reach the user's terminal as noise: warnings and errors
    // still come.
    return {QStringLiteral("SET max_parallel_workers_per_gather = 0"),
            QStringLiteral("SET jit = off"),
            QStringLiteral("SET plan_cache_mode = force_custom_plan"),
            QStringLiteral("SET client_min_messages = warning")};
}

QString PostgresDialect::describeConnection(const DadosLigacao &dados) const
{
    QStringList parts{QStringLiteral("Motor=PostgreSQL"),
                      QStringLiteral("Servidor=") + dados.servidor};
    if (dados.porta != 0)
        parts << QStringLiteral("Porta=") + QString::number(dados.porta);
    parts << QStringLiteral("BaseDados=") + dados.nomeBaseDados
          << QStringLiteral("Utilizador=") + dados.utilizador;
    return parts.join(u';');
}

void PostgresDialect::createDatabase(const DadosLigacao &dados) const
{
    checkDatabaseName(dados.nomeBaseDados);
    AcessoDados admin;
    admin.Abre(maintenanceDatabase(dados));
    // The C collation makes ordering and "begins with" ranges the same as on the embedded engine.
    admin.Executa(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                 "LC_COLLATE 'C' LC_CTYPE 'C'")
                      .arg(dados.nomeBaseDados));
}

void PostgresDialect::dropDatabase(const DadosLigacao &dados) const
{
    checkDatabaseName(dados.nomeBaseDados);
    AcessoDados admin;
    admin.Abre(maintenanceDatabase(dados));
    admin.Executa(
        QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(dados.nomeBaseDados));
}

QString PostgresDialect::textDomain(int length)
{
    return QStringLiteral("kvr_texto%1").arg(length);
}

QString PostgresDialect::columnType(const ColumnDef &c) const
{
    switch (c.type) {
    case FieldType::Text:
        return c.length > 0 ? textDomain(c.length) : QStringLiteral("CITEXT");
    case FieldType::DateTime:
        // The milliseconds the desk binds, and no more.
        return QStringLiteral("TIMESTAMP(3)");
    case FieldType::Other:
        return QStringLiteral("CITEXT");
    default:
        return SqlDialect::columnType(c);
    }
}

QStringList PostgresDialect::addColumnStatements(const QString &table,
                                                 const ColumnDef &column) const
{
    if (column.type != FieldType::Text || column.length <= 0)
        return SqlDialect::addColumnStatements(table, column);
    ColumnDef plain = column;
    plain.length = 0;
    return {
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, columnDefinition(table, plain)),
        QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (length(CAST(%3 AS text)) <= "
                       "%4) NOT VALID")
            .arg(table, lengthCheckName(column.name), column.name)
            .arg(column.length)};
}

QStringList PostgresDialect::prepareStatements(StatementRunner &db, const TableDef &table) const
{
    // Text columns need citext and one domain per length; both are created once per database.
    QStringList statements;
    if (!db.AbreRecordset(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'citext'"))
             ->RecordCount())
        statements << QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext");
    QSet<int> lengths;
    for (const ColumnDef &c : table.columns)
        if (c.type == FieldType::Text && c.length > 0)
            lengths.insert(c.length);
    for (int length : std::as_const(lengths)) {
        const QString domain = textDomain(length);
        if (db.AbreRecordset(QStringLiteral("SELECT 1 FROM pg_type WHERE typname = ?"), {domain})
                ->RecordCount())
            continue;
        statements << QStringLiteral("CREATE DOMAIN %1 AS CITEXT CHECK (CHAR_LENGTH(VALUE) <= %2)")
                          .arg(domain)
                          .arg(length);
    }
    return statements;
}

QVector<ColumnInfo> PostgresDialect::columns(StatementRunner &db, const QString &table) const
{
    QVector<ColumnInfo> result;
    RecordsetPtr cols = db.AbreRecordset(
        QStringLiteral(
            "SELECT column_name, data_type, udt_name, COALESCE(domain_name, ''), is_nullable, "
            "is_identity, COALESCE(column_default, '') FROM information_schema.columns "
            "WHERE table_schema = current_schema() AND table_name = ? ORDER BY ordinal_position"),
        {table.toLower()});
    RecordsetPtr keys = db.AbreRecordset(
        QStringLiteral(
            "SELECT k.column_name, k.ordinal_position FROM information_schema.table_constraints t "
            "JOIN information_schema.key_column_usage k ON k.constraint_name = t.constraint_name "
            "AND k.table_schema = t.table_schema AND k.table_name = t.table_name "
            "WHERE t.constraint_type = 'PRIMARY KEY' AND t.table_schema = current_schema() "
            "AND t.table_name = ?"),
        {table.toLower()});
    QHash<QString, int> keyPosition;
    for (keys->MoveFirst(); !keys->Eof(); keys->MoveNext())
        keyPosition.insert(keys->value(0).toString(), keys->value(1).toInt());
    for (cols->MoveFirst(); !cols->Eof(); cols->MoveNext()) {
        ColumnInfo c;
        c.name = cols->value(0).toString();
        c.type = typeOfCatalogue(cols->value(1).toString(), cols->value(2).toString(),
                                 cols->value(3).toString(), &c.length, &c.lengthEnforced);
        c.notNull = cols->value(4).toString() == QLatin1String("NO");
        c.identity = cols->value(5).toString() == QLatin1String("YES") ||
                     cols->value(6).toString().startsWith(QLatin1String("nextval("));
        c.keyPosition = keyPosition.value(c.name);
        result << c;
    }
    return result;
}

ResultFields PostgresDialect::resultFields(const QSqlQuery &query) const
{
    const QSqlRecord record = query.record();
    const PGresult *pg = nullptr;
    const QVariant handle = query.result()->handle();
    // The driver names the handle's type after libpq's structure ("pg_result*").
    if (handle.isValid() && (qstrcmp(handle.typeName(), "pg_result*") == 0 ||
                             qstrcmp(handle.typeName(), "PGresult*") == 0))
        pg = *static_cast<PGresult *const *>(handle.constData());
    ResultFields result;
    result.fields.resize(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        FieldInfo &info = result.fields[i];
        info.name = f.name();
        switch (f.metaType().id()) {
        case QMetaType::QString:
            info.type = FieldType::Text;
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
            info.type = f.typeID() == PgInt2 ? FieldType::Int16 : FieldType::Int32;
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            info.type = FieldType::Int64;
            break;
        case QMetaType::Double:
            info.type = f.typeID() == PgNumeric ? FieldType::Currency : FieldType::Double;
            break;
        case QMetaType::QDate:
            info.type = FieldType::Date;
            break;
        case QMetaType::QDateTime:
            info.type = FieldType::DateTime;
            break;
        case QMetaType::Bool:
            info.type = FieldType::Bool;
            break;
        default:
            info.type = FieldType::Other;
        }
        // A text field that reads a stored column has that column's length; the result names
        // the column (through views and subqueries), the catalogue its domain or type modifier.
        if (info.type != FieldType::Text || !pg)
            continue;
        const qint64 table = PQftable(pg, i);
        const int column = PQftablecol(pg, i);
        if (table < FirstUserObject || column <= 0)
            continue;
        const auto known = m_storedLengths.constFind(table);
        if (known != m_storedLengths.constEnd())
            info.definedSize = known->value(column);
        else
            result.pending.append({i, table, column});
    }
    return result;
}

void PostgresDialect::completeResultFields(StatementRunner &db, ResultFields &result) const
{
    for (const ResultFields::StoredColumn &stored : std::as_const(result.pending)) {
        auto known = m_storedLengths.find(stored.table);
        if (known == m_storedLengths.end()) {
            QHash<int, int> lengths;
            RecordsetPtr cols = db.AbreRecordset(
                QStringLiteral("SELECT a.attnum, CAST(t.typname AS TEXT), a.atttypmod "
                               "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                               "WHERE a.attrelid = ? AND a.attnum > 0"),
                {stored.table});
            for (cols->MoveFirst(); !cols->Eof(); cols->MoveNext()) {
                const QString type = cols->value(1).toString();
                const int modifier = cols->value(2).toInt();
                int length = lengthOfDomain(type);
                // VARCHAR(n) and CHAR(n) keep n plus the four bytes of a length header.
                if (length == 0 && modifier > 4 &&
                    (type == QLatin1String("varchar") || type == QLatin1String("bpchar")))
                    length = modifier - 4;
                if (length > 0)
                    lengths.insert(cols->value(0).toInt(), length);
            }
            known = m_storedLengths.insert(stored.table, lengths);
        }
        result.fields[stored.field].definedSize = known->value(stored.column);
    }
    result.pending.clear();
}

void PostgresDialect::changeColumns(StatementRunner &db, const QString &table,
                                    const QVector<ColumnDef> &changes) const
{
    TableDef needs(table);
    needs.columns = changes;
    for (const QString &statement : prepareStatements(db, needs))
        db.Executa(statement);
    for (const ColumnDef &c : changes) {
        const QString type = columnType(c);
        const QString cast = c.type == FieldType::Text
                                 ? QStringLiteral("CAST(CAST(%1 AS TEXT) AS %2)").arg(c.name, type)
                                 : QStringLiteral("CAST(%1 AS %2)").arg(c.name, type);
        QStringList actions;
        actions << QStringLiteral("ALTER COLUMN %1 TYPE %2 USING %3").arg(c.name, type, cast);
        actions << QStringLiteral("ALTER COLUMN %1 %2 NOT NULL")
                       .arg(c.name, c.notNull ? QStringLiteral("SET") : QStringLiteral("DROP"));
        actions
            << (c.defaultSql.isEmpty()
                    ? QStringLiteral("ALTER COLUMN %1 DROP DEFAULT").arg(c.name)
                    : QStringLiteral("ALTER COLUMN %1 SET DEFAULT %2").arg(c.name, c.defaultSql));
        db.Executa(
            QStringLiteral("ALTER TABLE %1 %2").arg(table, actions.join(QLatin1String(", "))));
    }
}

qint32 PostgresDialect::errorNumber(const QSqlError &error) const
{
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("42P01"))
        return AppError::TableMissing;
    if (state.startsWith(QLatin1String("42")))
        return AppError::CommandError;
    if (state == QLatin1String("22001"))
        return AppError::ValueTooLong;
    if (state == QLatin1String("23514") &&
        (error.databaseText().contains(QLatin1String("domain kvr_texto")) ||
         error.databaseText().contains(lengthCheckName(QString()), Qt::CaseInsensitive)))
        return AppError::ValueTooLong;
    if (state.startsWith(QLatin1String("23")))
        return AppError::ConstraintViolation;
    return AppError::Unspecified;
}

QVariant PostgresDialect::toEngine(const QVariant &value) const
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toPlainText();
    return SqlDialect::toEngine(value);
}

namespace {

// The text of a column as the character-code indexes hold it: its letters folded as ILIKE folds
// them (lower(), in the database's collation), then its UTF-8 bytes in hexadecimal. Trigrams of
// those codes keep punctuation and blanks, which pg_trgm leaves out of words.
const QString CharacterCodes = QStringLiteral("kvr_trechos");

QString characterCodesOf(const QString &expression)
{
    return QStringLiteral("%1(CAST(%2 AS text))").arg(CharacterCodes, expression);
}

// The function that asks the planner how many of the table's rows hold a piece.
QString estimateFunction(const FragmentIndexDef &index)
{
    return index.name + QStringLiteral("_linhas");
}

} // namespace

QStringList PostgresDialect::rowTriggerStatements(const RowTriggerDef &trigger) const
{
    // The function's body is checked for its syntax when made, and planned when first run.
    return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                           "$kvr$ BEGIN %2; RETURN NULL; END $kvr$")
                .arg(trigger.name, trigger.statements.join(QStringLiteral("; "))),
            QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW%4 EXECUTE FUNCTION %1()")
                .arg(trigger.name, triggerEvent(trigger), trigger.table,
                     trigger.when.isEmpty() ? QString()
                                            : QStringLiteral(" WHEN (%1)").arg(trigger.when))};
}

bool PostgresDialect::hasTrigger(StatementRunner &db, const QString &name) const
{
    return db.AbreRecordset(
                 QStringLiteral(
                     "SELECT 1 FROM pg_trigger WHERE tgname = lower(?) AND NOT tgisinternal"),
                 {name})
               ->RecordCount() > 0;
}

QStringList PostgresDialect::fragmentIndexStatements(const FragmentIndexDef &index) const
{
    QStringList statements{QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm")};
    if (index.acrossPunctuation)
        statements << QStringLiteral("CREATE OR REPLACE FUNCTION %1(texto text) RETURNS text "
                                     "LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE "
                                     "RETURN encode(convert_to(lower(texto), 'UTF8'), 'hex')")
                          .arg(CharacterCodes);
    for (const QString &column : index.columns)
        statements << QStringLiteral("CREATE INDEX %1_%2 ON %3 USING gin (%4 gin_trgm_ops)")
                          .arg(index.name, column.toLower(), index.table,
                               index.acrossPunctuation
                                   ? characterCodesOf(column)
                                   : QStringLiteral("CAST(%1 AS text)").arg(column));
    return statements << estimateFunctionStatement(index);
}

QString PostgresDialect::estimateFunctionStatement(const FragmentIndexDef &index)
{
    // The planner's own estimate of a piece's rows, from the statistics of the indexes' texts,
    // for the piece's pattern ($1) and text ($2) bound as values: EXPLAIN takes none from a
    // client, and a function may run it on its own statement.
    return QStringLiteral(R"(CREATE OR REPLACE FUNCTION %1(padrao text, texto text)
RETURNS double precision LANGUAGE plpgsql VOLATILE AS $f$
DECLARE plano json;
BEGIN
    EXECUTE $q$EXPLAIN (FORMAT JSON) SELECT 1 FROM %2 kvr_t WHERE %3$q$
        INTO plano USING padrao, texto;
    RETURN (plano -> 0 -> 'Plan' ->> 'Plan Rows')::double precision;
END
$f$)")
        .arg(estimateFunction(index), index.table,
             indexedTest(index, QStringLiteral("kvr_t"), index.acrossPunctuation,
                         QStringLiteral("$1"), QStringLiteral("$2")));
}

std::optional<SqlDialect::Counting>
PostgresDialect::estimateHoldingStatement(StatementRunner &db, const FragmentIndexDef &index,
                                          const QString &text) const
{
    const QString estimate = estimateFunction(index);
    if (!m_estimates.contains(index.name) && present(db, estimate))
        m_estimates.insert(index.name);
    if (!m_estimates.contains(index.name))
        return std::nullopt;
    return Counting{QStringLiteral("SELECT %1(?, ?)").arg(estimate),
                    {u'%' + escapeLike(text) + u'%', text}};
}

QStringList PostgresDialect::missingFragmentIndexFunctions(StatementRunner &db,
                                                           const FragmentIndexDef &index) const
{
    // Only for an index the shop has, on the texts its searches test (the character codes,
    // where it keeps every character).
    const bool indexed =
        db.AbreRecordset(QStringLiteral("SELECT 1 FROM pg_class WHERE relname = lower(?)"),
                         {QStringLiteral("%1_%2").arg(index.name, index.columns.first())})
            ->RecordCount() > 0;
    if (!indexed || present(db, estimateFunction(index)) ||
        (index.acrossPunctuation && !present(db, CharacterCodes)))
        return {};
    return {estimateFunctionStatement(index)};
}

QString PostgresDialect::likeCondition(const FragmentIndexDef &index, const QString &alias,
                                       const QString &text, QVariantList &values) const
{
    return anyColumnLike(index, alias, text, QStringLiteral("CAST(%1 AS text) ILIKE ? ESCAPE '\\'"),
                         values);
}

QString PostgresDialect::indexedTest(const FragmentIndexDef &index, const QString &alias,
                                     bool codes, const QString &pattern, const QString &text)
{
    // ILIKE on the plain text is citext's LIKE (both fold letters as lower() does in the
    // database's collation), and the trigram indexes serve it.
    // The codes of the piece found in a column's codes narrow the rows to those holding the
    // piece and the few where its codes straddle two characters; the piece found in the folded
    // text then decides (what ILIKE finds: lower() is how it folds). Written so, the planner
    // takes the second test for a loose one and trusts the index's statistics for how many
    // rows hold the piece.
    QStringList any;
    for (const QString &column : index.columns) {
        const QString field = alias + u'.' + column;
        any << (codes
                    ? QStringLiteral("(position(lower(CAST(%1 AS text)) IN lower(CAST(%2 AS "
                                     "text))) > 0 AND %3 LIKE '%' || %4(%1) || '%')")
                          .arg(text, field, characterCodesOf(field), CharacterCodes)
                    : QStringLiteral("CAST(%1 AS text) ILIKE %2 ESCAPE '\\'").arg(field, pattern));
    }
    return u'(' + any.join(QStringLiteral(" OR ")) + u')';
}

QString PostgresDialect::indexedContains(StatementRunner &db, const FragmentIndexDef &index,
                                         const QString &alias, const QString &text,
                                         QVariantList &values) const
{
    if (index.acrossPunctuation && !m_characterCodes)
        m_characterCodes = present(db, CharacterCodes);
    const bool codes = index.acrossPunctuation && m_characterCodes.value_or(false);
    // Each column's test takes the piece's text twice, or its pattern once.
    const QString pattern = u'%' + escapeLike(text) + u'%';
    for (qsizetype i = 0; i < index.columns.size(); ++i) {
        if (codes)
            values << text << text;
        else
            values << pattern;
    }
    const QString placeholder = QStringLiteral("?");
    return indexedTest(index, alias, codes, placeholder, placeholder);
}

bool PostgresDialect::present(StatementRunner &db, const QString &function)
{
    return db.AbreRecordset(QStringLiteral("SELECT 1 FROM pg_proc WHERE proname = ?"), {function})
               ->RecordCount() > 0;
}

QString PostgresDialect::containsCondition(StatementRunner &db, const FragmentIndexDef &index,
                                           const QString &alias, const QString &text,
                                           QVariantList &values, int readInOrderFrom) const
{
    // A text shorter than a trigram is found by reading the rows; in an index of character
    // codes, two characters are trigrams already.
    if (text.toUcs4().size() < (index.acrossPunctuation ? index.shortestPiece : 3))
        return likeCondition(index, alias, text, values);
    if (readInOrderFrom <= 0)
        return indexedContains(db, index, alias, text, values);
    // In a list read in an order of its own, the planner's guess of how many rows hold a piece
    // decides between the index and the order, and a wrong choice of its own reads every row in
    // that order: its estimate of the piece's rows is asked instead (a shop made before the
    // estimating function counts them in the index, only as far as the threshold), and a common
    // piece is read in the list's order (citext's LIKE, which no fragment index serves), a rare
    // one only through the index, by the rows' places in the table.
    double rows = 0;
    if (const std::optional<Counting> estimate = estimateHoldingStatement(db, index, text)) {
        rows = db.AbreRecordset(estimate->sql, estimate->values)->valueAt(0, 0).toDouble();
    } else {
        QVariantList counted;
        const QString probe = indexedContains(db, index, QStringLiteral("kvr_t"), text, counted);
        rows = db.AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 kvr_t "
                                               "WHERE %2 LIMIT ?) kvr_trechos")
                                    .arg(index.table, probe),
                                counted << readInOrderFrom)
                   ->valueAt(0, 0)
                   .toDouble();
    }
    if (rows >= readInOrderFrom)
        return SqlDialect::containsCondition(db, index, alias, text, values);
    return QStringLiteral("%1.ctid = ANY (ARRAY(SELECT kvr_t.ctid FROM %2 kvr_t WHERE %3))")
        .arg(alias, index.table, indexedContains(db, index, QStringLiteral("kvr_t"), text, values));
}
