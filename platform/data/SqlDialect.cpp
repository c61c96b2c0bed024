#include "platform/data/SqlDialect.h"

#include "platform/data/PostgresDialect.h"
#include "platform/data/SqliteDialect.h"
#include "platform/values/Currency.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>

std::unique_ptr<SqlDialect> SqlDialect::create(Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

QString SqlDialect::embeddedServer()
{
    return QStringLiteral("sqlite");
}

Engine SqlDialect::engineOf(const DadosLigacao &dados)
{
    return dados.servidor.compare(embeddedServer(), Qt::CaseInsensitive) == 0 ? Engine::SQLite
                                                                              : Engine::PostgreSQL;
}

std::unique_ptr<SqlDialect> SqlDialect::forConnection(const DadosLigacao &dados)
{
    return create(engineOf(dados));
}

QStringList SqlDialect::createTableStatements(const TableDef &table) const
{
    QStringList parts;
    bool hasIdentity = false;
    for (const ColumnDef &c : table.columns) {
        parts << columnDefinition(table.name, c);
        hasIdentity = hasIdentity || c.identity;
    }
    // A generated key is the table's key already.
    if (!table.primaryKey.isEmpty() && !hasIdentity)
        parts << QStringLiteral("CONSTRAINT pk_%1 PRIMARY KEY (%2)")
                     .arg(table.name, table.primaryKey.join(QLatin1String(", ")));
    QStringList statements;
    statements
        << QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(QLatin1String(", ")));
    for (const IndexDef &i : table.indexes)
        statements << createIndexStatement(table.name, i);
    return statements;
}

QString SqlDialect::createIndexStatement(const QString &table, const IndexDef &index,
                                         bool ifMissing) const
{
    QStringList columns;
    for (const QString &c : index.columns)
        columns << indexColumn(c);
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)%6")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
             ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString(), index.name, table,
             columns.join(QLatin1String(", ")),
             index.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + index.where);
}

QString SqlDialect::columnDefinition(const QString &, const ColumnDef &c) const
{
    if (c.identity)
        return c.name + u' ' + identityColumn();
    QString def = c.name + u' ' + columnType(c);
    if (c.notNull)
        def += QStringLiteral(" NOT NULL");
    if (!c.defaultSql.isEmpty())
        def += QStringLiteral(" DEFAULT ") + c.defaultSql;
    return def;
}

QString SqlDialect::columnType(const ColumnDef &c) const
{
    switch (c.type) {
    case FieldType::Text:
        return c.length > 0 ? QStringLiteral("VARCHAR(%1)").arg(c.length) : QStringLiteral("TEXT");
    case FieldType::Int16:
    case FieldType::Bool:
        return QStringLiteral("SMALLINT");
    case FieldType::Int32:
        return QStringLiteral("INTEGER");
    case FieldType::Int64:
        return QStringLiteral("BIGINT");
    case FieldType::Currency:
        return QStringLiteral("NUMERIC(19,4)");
    case FieldType::Double:
        return QStringLiteral("DOUBLE PRECISION");
    case FieldType::Date:
        return QStringLiteral("DATE");
    case FieldType::DateTime:
        return QStringLiteral("TIMESTAMP");
    case FieldType::Other:
        break;
    }
    return QStringLiteral("TEXT");
}

QStringList SqlDialect::prepareStatements(StatementRunner &, const TableDef &) const
{
    return {};
}

void SqlDialect::completeResultFields(StatementRunner &, ResultFields &result) const
{
    result.pending.clear();
}

QString SqlDialect::insertReturning(const QString &insert, const QString &identityColumn) const
{
    return insert + QStringLiteral(" RETURNING ") + identityColumn;
}

QString SqlDialect::asSubquery(const QString &sql)
{
    QString body = sql.trimmed();
    while (body.endsWith(u';'))
        body = body.chopped(1).trimmed();
    return body;
}

QVariant SqlDialect::toEngine(const QVariant &value) const
{
    // A text is never null: only an empty QVariant is. A default-constructed QString is the
    // empty text, as callers mean it.
    if (value.metaType().id() == QMetaType::QString)
        return value.toString().isNull() ? QVariant(QStringLiteral("")) : value;
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        // One text form on both engines; SQLite compares dates as text.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        break;
    }
    return value;
}

std::pair<QString, QString> SqlDialect::prefixRange(const QString &prefix)
{
    // Both engines compare text by folding ASCII capitals to small letters, so the range is
    // computed on the folded prefix. Capitals never occur in folded text: the successor of '@' is
    // '['.
    QString lower;
    lower.reserve(prefix.size());
    for (QChar c : prefix)
        lower.append(c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c);
    QString upper = lower;
    while (!upper.isEmpty()) {
        const char16_t last = upper.back().unicode();
        if (last == 0xFFFF) {
            upper.chop(1);
            continue;
        }
        const char16_t next = last == u'@' ? u'[' : char16_t(last + 1);
        upper.back() = QChar(next);
        break;
    }
    return {lower, upper};
}

QString SqlDialect::containsCondition(StatementRunner &, const FragmentIndexDef &index,
                                      const QString &alias, const QString &text,
                                      QVariantList &values, int) const
{
    return SqlDialect::likeCondition(index, alias, text, values);
}

QString SqlDialect::likeCondition(const FragmentIndexDef &index, const QString &alias,
                                  const QString &text, QVariantList &values) const
{
    return anyColumnLike(index, alias, text, QStringLiteral("%1 LIKE ? ESCAPE '\\'"), values);
}

SqlDialect::Counting SqlDialect::countHoldingStatement(StatementRunner &db,
                                                       const FragmentIndexDef &index,
                                                       const QString &alias,
                                                       const QString &condition,
                                                       const QString &text, int limit) const
{
    Counting c;
    const QString holding = containsCondition(db, index, alias, text, c.values);
    c.sql =
        QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 %2 WHERE %3%4 LIMIT ?) "
                       "kvr_contagem")
            .arg(index.table, alias,
                 condition.isEmpty() ? QString() : condition + QStringLiteral(" AND "), holding);
    c.values << limit;
    return c;
}

int SqlDialect::countHolding(StatementRunner &db, const FragmentIndexDef &index,
                             const QString &alias, const QString &condition, const QString &text,
                             int limit) const
{
    const Counting c = countHoldingStatement(db, index, alias, condition, text, limit);
    return db.AbreRecordset(c.sql, c.values)->valueAt(0, 0).toInt();
}

QString SqlDialect::anyColumnLike(const FragmentIndexDef &index, const QString &alias,
                                  const QString &text, const QString &test, QVariantList &values)
{
    const QString pattern = u'%' + escapeLike(text) + u'%';
    QStringList any;
    for (const QString &column : index.columns) {
        any << test.arg(alias + u'.' + column);
        values << pattern;
    }
    return u'(' + any.join(QStringLiteral(" OR ")) + u')';
}

QString SqlDialect::triggerEvent(const RowTriggerDef &trigger)
{
    switch (trigger.event) {
    case RowTriggerDef::Event::Insert:
        return QStringLiteral("INSERT");
    case RowTriggerDef::Event::Delete:
        return QStringLiteral("DELETE");
    case RowTriggerDef::Event::Update:
        break;
    }
    return QStringLiteral("UPDATE OF ") + trigger.columns.join(QStringLiteral(", "));
}

QString SqlDialect::escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out.append(u'\\');
        out.append(c);
    }
    return out;
}

QString SqlDialect::insertIfAbsent(const QString &table, const QStringList &columns)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING")
        .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
}

QString SqlDialect::addingUpsert(const QString &table, const QStringList &keyColumns,
                                 const QStringList &addedColumns, const QString &select)
{
    QStringList sums;
    for (const QString &c : addedColumns)
        sums << QStringLiteral("%1 = %2.%1 + excluded.%1").arg(c, table);
    return QStringLiteral("INSERT INTO %1 (%2) %3 ON CONFLICT (%4) DO UPDATE SET %5")
        .arg(table, (keyColumns + addedColumns).join(QLatin1String(", ")), select,
             keyColumns.join(QLatin1String(", ")), sums.join(QLatin1String(", ")));
}

qint64 SqlDialect::keyLockId(const QString &name, const QStringList &parts)
{
    // The unit separator cannot be typed into a code, so ("AB", "C") and ("A", "BC") differ.
    QString text = name.toCaseFolded();
    for (const QString &part : parts)
        text += QChar(0x1f) + part.toCaseFolded();
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    quint64 id = 0;
    for (int i = 0; i < 8; ++i)
        id = (id << 8) | quint8(digest[i]);
    return qint64(id);
}

QString SqlDialect::lengthCheckName(const QString &column)
{
    return QStringLiteral("kvr_len_") + column;
}
