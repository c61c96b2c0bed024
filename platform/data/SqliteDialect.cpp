#include "platform/data/SqliteDialect.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

#include <QMap>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

FieldType SqliteDialect::typeOfDeclaration(const QString &declared, int *length)
{
    const QString t = declared.trimmed().toUpper();
    if (length)
        *length = 0;
    static const QRegularExpression sized(
        QStringLiteral("^(N?VARCHAR|N?CHAR|CHARACTER VARYING)\\s*\\((\\d+)\\)"));
    if (const auto m = sized.match(t); m.hasMatch()) {
        if (length)
            *length = m.captured(2).toInt();
        return FieldType::Text;
    }
    if (t.isEmpty())
        return FieldType::Other;
    if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("TEXT")) ||
        t.startsWith(QLatin1String("CHAR")) || t.startsWith(QLatin1String("NVARCHAR")))
        return FieldType::Text;
    if (t.startsWith(QLatin1String("SMALLINT")))
        return FieldType::Int16;
    if (t.startsWith(QLatin1String("BIGINT")))
        return FieldType::Int64;
    if (t.startsWith(QLatin1String("INT")))
        return FieldType::Int32;
    if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")))
        return FieldType::Currency;
    if (t.startsWith(QLatin1String("DOUBLE")) || t.startsWith(QLatin1String("REAL")) ||
        t.startsWith(QLatin1String("FLOAT")))
        return FieldType::Double;
    if (t == QLatin1String("DATE"))
        return FieldType::Date;
    if (t.startsWith(QLatin1String("TIMESTAMP")) || t.startsWith(QLatin1String("DATETIME")))
        return FieldType::DateTime;
    if (t.startsWith(QLatin1String("BOOL")))
        return FieldType::Bool;
    return FieldType::Other;
}

void SqliteDialect::configure(QSqlDatabase &db, const DadosLigacao &dados, bool createFile) const
{
    // Opening a file that is not there would make an empty one.
    if (!createFile && !QFileInfo::exists(dados.nomeBaseDados))
        throw AppError(AppError::Unspecified,
                       QStringLiteral("A base de dados %1 não existe.").arg(dados.nomeBaseDados));
    db.setDatabaseName(dados.nomeBaseDados);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
}

QStringList SqliteDialect::sessionStatements() const
{
    // Several desks may share one file on one machine: WAL lets readers go on while one writes;
    // FULL makes a commit survive a power cut. Reads go through the operating system's file
    // cache instead of a small private page cache: an article's history is read from many pages.
    return {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL"),
            QStringLiteral("PRAGMA mmap_size=268435456")};
}

QString SqliteDialect::describeConnection(const DadosLigacao &dados) const
{
    return QStringList{QStringLiteral("Motor=SQLite"),
                       QStringLiteral("Ficheiro=") + dados.nomeBaseDados,
                       QStringLiteral("Utilizador=") + dados.utilizador}
        .join(u';');
}

void SqliteDialect::createDatabase(const DadosLigacao &dados) const
{
    if (QFileInfo::exists(dados.nomeBaseDados))
        throw AppError(AppError::Unspecified,
                       QStringLiteral("O ficheiro %1 já existe.").arg(dados.nomeBaseDados));
    AcessoDados db;
    db.Abre(dados, true);
}

void SqliteDialect::dropDatabase(const DadosLigacao &dados) const
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(dados.nomeBaseDados + suffix);
}

ResultFields SqliteDialect::resultFields(const QSqlQuery &query) const
{
    // SQLite types values per row, not per column: a field's type and length come from the
    // declaration of the column it reads, which the engine follows through views and subqueries.
    const QSqlRecord record = query.record();
    sqlite3_stmt *stmt = nullptr;
    const QVariant handle = query.result()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        stmt = *static_cast<sqlite3_stmt *const *>(handle.constData());
    ResultFields result;
    result.fields.resize(record.count());
    for (int i = 0; i < record.count(); ++i) {
        FieldInfo &info = result.fields[i];
        info.name = record.fieldName(i);
        const char *declared = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
        info.type =
            typeOfDeclaration(QString::fromUtf8(declared ? declared : ""), &info.definedSize);
    }
    return result;
}

QString SqliteDialect::indexColumn(const QString &column) const
{
    // Where the direction already puts the nulls (first going up, last going down) the clause is
    // dropped; the other placement cannot be had from an index here and is left for the engine
    // to refuse.
    static const QRegularExpression nulls(
        QStringLiteral(R"(^(.*?)(\s+(ASC|DESC))?\s+NULLS\s+(FIRST|LAST)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = nulls.match(column);
    if (!m.hasMatch())
        return column;
    const bool descending = m.captured(3).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    const bool last = m.captured(4).compare(QLatin1String("LAST"), Qt::CaseInsensitive) == 0;
    return descending == last ? m.captured(1) + m.captured(2) : column;
}

QString SqliteDialect::columnDefinition(const QString &table, const ColumnDef &c) const
{
    // The engine ignores a declared length: a named check enforces it.
    QString def = SqlDialect::columnDefinition(table, c);
    if (c.type == FieldType::Text && c.length > 0)
        def += QStringLiteral(" CONSTRAINT %1 CHECK (LENGTH(%2) <= %3)")
                   .arg(lengthCheckName(c.name), c.name)
                   .arg(c.length);
    return def;
}

QString SqliteDialect::columnType(const ColumnDef &c) const
{
    const QString type = SqlDialect::columnType(c);
    return c.type == FieldType::Text ? type + QStringLiteral(" COLLATE NOCASE") : type;
}

QVector<ColumnInfo> SqliteDialect::columns(StatementRunner &db, const QString &table) const
{
    QVector<ColumnInfo> result;
    RecordsetPtr master = db.AbreRecordset(
        QStringLiteral(
            "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {table});
    if (master->RecordCount() == 0)
        return result;
    const QString createSql = master->value(0).toString();
    RecordsetPtr info = db.AbreRecordset(
        QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"), {table});
    int keyColumns = 0;
    for (info->MoveFirst(); !info->Eof(); info->MoveNext())
        keyColumns += info->value(3).toInt() > 0 ? 1 : 0;
    for (info->MoveFirst(); !info->Eof(); info->MoveNext()) {
        ColumnInfo c;
        c.name = info->value(0).toString();
        const QString declared = info->value(1).toString();
        c.type = typeOfDeclaration(declared, &c.length);
        c.notNull = info->value(2).toInt() != 0;
        c.keyPosition = info->value(3).toInt();
        c.identity = c.keyPosition == 1 && keyColumns == 1 &&
                     declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        if (c.identity)
            c.notNull = true;
        const QRegularExpression check(
            QStringLiteral("CONSTRAINT\\s+%1\\s+CHECK")
                .arg(QRegularExpression::escape(lengthCheckName(c.name))),
            QRegularExpression::CaseInsensitiveOption);
        c.lengthEnforced =
            c.type == FieldType::Text && c.length > 0 && check.match(createSql).hasMatch();
        result << c;
    }
    return result;
}

void SqliteDialect::changeColumns(StatementRunner &db, const QString &table,
                                  const QVector<ColumnDef> &changes) const
{
    // SQLite cannot alter a column: the table is rebuilt with the same columns in the same order,
    // its rows copied and its indexes recreated. The caller holds the transaction.
    const QVector<ColumnInfo> current = columns(db, table);
    if (current.isEmpty())
        throw AppError(AppError::TableMissing, QStringLiteral("no such table: %1").arg(table));
    RecordsetPtr defaults = db.AbreRecordset(
        QStringLiteral("SELECT name, dflt_value FROM pragma_table_info(?)"), {table});
    QHash<QString, QString> defaultOf;
    for (defaults->MoveFirst(); !defaults->Eof(); defaults->MoveNext())
        defaultOf.insert(defaults->value(0).toString().toLower(), defaults->value(1).toString());
    RecordsetPtr indexes = db.AbreRecordset(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                       "COLLATE NOCASE AND sql IS NOT NULL"),
        {table});

    TableDef rebuilt(QStringLiteral("kvr_reconstrucao"));
    QStringList names;
    QMap<int, QString> keyByPosition;
    for (const ColumnInfo &c : current) {
        ColumnDef def{c.name,
                      c.type,
                      c.lengthEnforced ? c.length : 0,
                      c.notNull,
                      defaultOf.value(c.name.toLower()),
                      c.identity};
        for (const ColumnDef &change : changes) {
            if (change.name.compare(c.name, Qt::CaseInsensitive) == 0) {
                def = change;
                def.name = c.name;
            }
        }
        if (c.keyPosition > 0 && !c.identity)
            keyByPosition.insert(c.keyPosition, c.name);
        rebuilt.columns << def;
        names << c.name;
    }
    rebuilt.primaryKey = keyByPosition.values();
    const QString columnList = names.join(QLatin1String(", "));
    for (const QString &statement : createTableStatements(rebuilt))
        db.Executa(statement);
    db.Executa(QStringLiteral("INSERT INTO kvr_reconstrucao (%1) SELECT %1 FROM %2")
                   .arg(columnList, table));
    db.Executa(QStringLiteral("DROP TABLE %1").arg(table));
    db.Executa(QStringLiteral("ALTER TABLE kvr_reconstrucao RENAME TO %1").arg(table));
    for (indexes->MoveFirst(); !indexes->Eof(); indexes->MoveNext())
        db.Executa(indexes->value(0).toString());
}

qint32 SqliteDialect::errorNumber(const QSqlError &error) const
{
    const int code = error.nativeErrorCode().toInt();
    const int primary = code & 0xff;
    const QString text = error.databaseText();
    if (primary == 19) { // SQLITE_CONSTRAINT
        if (text.contains(QLatin1String("constraint failed: kvr_len_"), Qt::CaseInsensitive))
            return AppError::ValueTooLong;
        return AppError::ConstraintViolation;
    }
    if (primary == 1) { // SQLITE_ERROR
        if (text.startsWith(QLatin1String("no such table"), Qt::CaseInsensitive))
            return AppError::TableMissing;
        return AppError::CommandError;
    }
    return AppError::Unspecified;
}

QVariant SqliteDialect::toEngine(const QVariant &value) const
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toDouble();
    return SqlDialect::toEngine(value);
}

namespace {

// An index that finds pieces of two characters holds the character codes of each text: its
// letters folded as LIKE folds them (ASCII only, as lower() does), then its UTF-8 bytes in
// hexadecimal, so that two characters are four codes, a trigram and more.
bool holdsCharacterCodes(const FragmentIndexDef &index)
{
    return index.shortestPiece < 3;
}

QString characterCodesOf(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return QString::fromLatin1(folded.toUtf8().toHex().toUpper());
}

} // namespace

QStringList SqliteDialect::fragmentIndexStatements(const FragmentIndexDef &index) const
{
    // The full-text table's rows carry the numbers of the table's rows (which the engine keeps,
    // a VACUUM included), so that a search reaches the rows it found directly.
    const QString columns = index.columns.join(QStringLiteral(", "));
    // What the full-text table holds of each column of a row (prefix: "new." in a trigger).
    const auto held = [&](const QString &prefix) {
        QStringList out;
        for (const QString &n : index.columns)
            out << (holdsCharacterCodes(index) ? QStringLiteral("hex(lower(%1))").arg(prefix + n)
                                               : prefix + n);
        return out.join(QStringLiteral(", "));
    };
    const QString add = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (new.rowid, %3);")
                            .arg(index.name, columns, held(QStringLiteral("new.")));
    const QString remove =
        QStringLiteral("DELETE FROM %1 WHERE rowid = old.rowid;").arg(index.name);
    return {QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, tokenize = 'trigram')")
                .arg(index.name, columns),
            QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %3 FROM %4")
                .arg(index.name, columns, held(QString()), index.table),
            QStringLiteral("CREATE TRIGGER %1_ai AFTER INSERT ON %2 BEGIN %3 END")
                .arg(index.name, index.table, add),
            QStringLiteral("CREATE TRIGGER %1_ad AFTER DELETE ON %2 BEGIN %3 END")
                .arg(index.name, index.table, remove),
            QStringLiteral("CREATE TRIGGER %1_au AFTER UPDATE OF %2 ON %3 BEGIN %4 %5 END")
                .arg(index.name, columns, index.table, remove, add)};
}

QStringList SqliteDialect::rowTriggerStatements(const RowTriggerDef &trigger) const
{
    return {QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3%4 BEGIN %5; END")
                .arg(trigger.name, triggerEvent(trigger), trigger.table,
                     trigger.when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + trigger.when,
                     trigger.statements.join(QStringLiteral("; ")))};
}

bool SqliteDialect::hasTrigger(StatementRunner &db, const QString &name) const
{
    return db.AbreRecordset(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' "
                                           "AND name = ? COLLATE NOCASE"),
                            {name})
               ->RecordCount() > 0;
}

QString SqliteDialect::matchOf(StatementRunner &db, const FragmentIndexDef &index,
                               const QString &text) const
{
    // The trigram index serves a text of three characters or more (two in an index of character
    // codes). It folds letter case further than LIKE does (beyond ASCII), and character codes
    // may be found across two characters, so it only narrows the rows: LIKE then decides, as
    // without it.
    if (!m_fragmentIndexes.contains(index.name) &&
        db.AbreRecordset(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                        "name = ?"),
                         {index.name})
                ->RecordCount() > 0)
        m_fragmentIndexes.insert(index.name);
    if (text.toUcs4().size() < index.shortestPiece || !m_fragmentIndexes.contains(index.name))
        return QString();
    QString phrase = holdsCharacterCodes(index) ? characterCodesOf(text) : text;
    phrase.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("{%1} : \"%2\"").arg(index.columns.join(u' '), phrase);
}

SqlDialect::Counting SqliteDialect::countHoldingStatement(StatementRunner &db,
                                                          const FragmentIndexDef &index,
                                                          const QString &alias,
                                                          const QString &condition,
                                                          const QString &text, int limit) const
{
    const QString match = matchOf(db, index, text);
    if (match.isEmpty())
        return SqlDialect::countHoldingStatement(db, index, alias, condition, text, limit);
    Counting c;
    c.values << match;
    const QString like = SqlDialect::likeCondition(index, alias, text, c.values);
    c.sql = QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 JOIN %2 %3 ON %3.rowid = "
                           "%1.rowid WHERE %1 MATCH ? AND %4%5 LIMIT ?) kvr_contagem")
                .arg(index.name, index.table, alias,
                     condition.isEmpty() ? QString() : condition + QStringLiteral(" AND "), like);
    c.values << limit;
    return c;
}

QString SqliteDialect::containsCondition(StatementRunner &db, const FragmentIndexDef &index,
                                         const QString &alias, const QString &text,
                                         QVariantList &values, int readInOrderFrom) const
{
    const QString match = matchOf(db, index, text);
    if (match.isEmpty())
        return SqlDialect::containsCondition(db, index, alias, text, values);
    // The planner cannot tell a common piece from a rare one: the index counts its rows, only
    // as far as the threshold (a count that stops there costs little), and a common piece is
    // read in the statement's order, which finds a page of it long before the index's rows
    // would all have been read and sorted.
    if (readInOrderFrom > 0 &&
        db.AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %1 MATCH ? "
                                        "LIMIT ?) kvr_trechos")
                             .arg(index.name),
                         {match, readInOrderFrom})
                ->valueAt(0, 0)
                .toInt() >= readInOrderFrom)
        return SqlDialect::containsCondition(db, index, alias, text, values);
    values << match;
    return QStringLiteral("(%1.rowid IN (SELECT rowid FROM %2 WHERE %2 MATCH ?) AND %3)")
        .arg(alias, index.name, SqlDialect::containsCondition(db, index, alias, text, values));
}
