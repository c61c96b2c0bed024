#include "platform/data/Recordset.h"

#include "platform/data/FieldValue.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/StatementRunner.h"
#include "platform/values/AppError.h"

#include <limits>

namespace {

constexpr qint32 ItemNotFound = 3265;
constexpr qint32 NoCurrentRecord = 3021;
constexpr qint32 RowNotLocated = qint32(0x80040E38);

} // namespace

// Field

QString Field::Name() const
{
    return m_rs->fieldInfo(m_index).name;
}

int Field::DefinedSize() const
{
    return m_rs->fieldInfo(m_index).definedSize;
}

FieldType Field::Type() const
{
    return m_rs->fieldInfo(m_index).type;
}

QVariant Field::Value() const
{
    return m_rs->value(m_index);
}

void Field::setValue(const QVariant &value)
{
    m_rs->setValue(m_index, value);
}

// Recordset

RecordsetPtr Recordset::createInMemory(const QVector<FieldInfo> &fields)
{
    return fromRows(fields, {});
}

RecordsetPtr Recordset::fromRows(QVector<FieldInfo> fields, QVector<QVector<QVariant>> rows)
{
    RecordsetPtr rs(new Recordset);
    rs->m_data = std::make_shared<Data>();
    Data &d = *rs->m_data;
    d.fields = std::move(fields);
    for (int i = 0; i < d.fields.size(); ++i)
        if (!d.index.contains(d.fields[i].name.toLower())) // the first of two equal names, as joins give
            d.index.insert(d.fields[i].name.toLower(), i);
    d.rows.reserve(rows.size());
    for (auto &values : rows) {
        Row row;
        row.values = std::move(values);
        d.rows.append(std::move(row));
    }
    return rs;
}

Recordset::Data &Recordset::data()
{
    if (!m_data)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("Operation is not allowed when the object is closed."));
    return *m_data;
}

const Recordset::Data &Recordset::data() const
{
    return const_cast<Recordset *>(this)->data();
}

const Recordset::Data &Recordset::rowData() const
{
    return const_cast<Recordset *>(this)->rowData();
}

Recordset::Data &Recordset::rowData()
{
    Data &d = data();
    if (d.deferredDb && !d.pageSql.isEmpty()) {
        // After pages, the rest in the pages' order: the source's own order may differ.
        fetchPage(d.pageSql, std::numeric_limits<int>::max());
    } else if (d.deferredDb) {
        // The first use of the rows fetches them all, with the statement they were asked for.
        RecordsetPtr all = d.deferredDb->AbreRecordset(d.sql, d.parameters);
        d.rows = std::move(all->data().rows);
        d.deferredDb = nullptr;
    }
    return d;
}

Recordset::Data &Recordset::rowDataFor(int row)
{
    // A row of a page already read is there without reading the rest.
    Data &d = data();
    return row >= 0 && row < d.rows.size() ? d : rowData();
}

const Recordset::Data &Recordset::rowDataFor(int row) const
{
    return const_cast<Recordset *>(this)->rowDataFor(row);
}

bool Recordset::isDeferred() const
{
    return m_data && m_data->deferredDb;
}

void Recordset::fetchPage(const QString &pageSql, int rows)
{
    Data &d = data();
    if (!d.deferredDb || rows <= 0)
        return;
    // The offset counts the source's rows read, not the rows held: rows removed or added in
    // memory since do not shift the next page.
    RecordsetPtr page = d.deferredDb->AbreRecordset(pageSql, QVariantList(d.parameters)
                                                                 << rows << d.readFromSource);
    Data &read = page->data();
    d.pageSql = pageSql;
    d.readFromSource += read.rows.size();
    if (read.rows.size() < rows)
        d.deferredDb = nullptr;
    d.rows.append(std::move(read.rows));
}

int Recordset::fetchedCount() const
{
    return data().rows.size();
}

QString Recordset::pageStatement() const
{
    return data().pageSql;
}

RecordsetPtr Recordset::openPaged(StatementRunner &db, const QString &sql,
                                  const QVariantList &parameters, const QString &pageSql, int rows)
{
    // The first page is the opening: one statement tells the fields and gives the rows.
    RecordsetPtr rs = db.AbreRecordset(pageSql, QVariantList(parameters) << rows << 0);
    rs->setSource(sql, parameters);
    Data &d = rs->data();
    d.pageSql = pageSql;
    d.readFromSource = d.rows.size();
    if (d.rows.size() >= rows)
        d.deferredDb = &db;
    return rs;
}

int Recordset::RecordCount() const
{
    const Data &d = data();
    if (d.deferredDb) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM (%1) kvr_contagem")
                                .arg(SqlDialect::asSubquery(d.sql));
        RecordsetPtr count = d.deferredDb->AbreRecordset(sql, d.parameters);
        return count->valueAt(0, 0).toInt();
    }
    return d.rows.size();
}

bool Recordset::isEmpty() const
{
    const Data &d = data();
    if (!d.rows.isEmpty() || !d.deferredDb)
        return d.rows.isEmpty();
    const QString sql =
        QStringLiteral("SELECT 1 FROM (%1) kvr_linhas LIMIT 1").arg(SqlDialect::asSubquery(d.sql));
    return d.deferredDb->AbreRecordset(sql, d.parameters)->data().rows.isEmpty();
}

bool Recordset::Bof() const
{
    return rowData().rows.isEmpty() || m_pos < 0;
}

bool Recordset::Eof() const
{
    return rowData().rows.isEmpty() || m_pos >= rowData().rows.size();
}

void Recordset::MoveFirst()
{
    data();
    m_pos = 0;
}

void Recordset::MoveNext()
{
    if (Eof())
        throw AppError(NoCurrentRecord,
                       QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                      "deleted. Requested operation requires a current record."));
    ++m_pos;
}

void Recordset::MovePrevious()
{
    if (Bof())
        throw AppError(NoCurrentRecord,
                       QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                      "deleted. Requested operation requires a current record."));
    --m_pos;
}

void Recordset::MoveLast()
{
    m_pos = rowData().rows.size() - 1;
    if (m_pos < 0)
        m_pos = 0;
}

void Recordset::setAbsolutePosition(int row)
{
    m_pos = qBound(-1, row, rowData().rows.size());
}

int Recordset::FieldCount() const
{
    return data().fields.size();
}

int Recordset::fieldIndex(const QString &name) const
{
    return data().index.value(name.toLower(), -1);
}

const FieldInfo &Recordset::fieldInfo(int index) const
{
    const Data &d = data();
    if (index < 0 || index >= d.fields.size())
        throw AppError(ItemNotFound,
                       QStringLiteral("Item cannot be found in the collection corresponding to "
                                      "the requested name or ordinal."));
    return d.fields[index];
}

const QVector<FieldInfo> &Recordset::fieldInfos() const
{
    return data().fields;
}

Field Recordset::Fields(int index)
{
    fieldInfo(index);
    return Field(this, index);
}

Field Recordset::Fields(const QString &name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw AppError(ItemNotFound,
                       QStringLiteral("Item cannot be found in the collection corresponding to "
                                      "the requested name or ordinal: %1")
                           .arg(name));
    return Field(this, index);
}

void Recordset::checkCurrent() const
{
    if (Bof() || Eof())
        throw AppError(NoCurrentRecord,
                       QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                      "deleted. Requested operation requires a current record."));
}

QVariant Recordset::value(const QString &name) const
{
    return const_cast<Recordset *>(this)->Fields(name).Value();
}

QVariant Recordset::value(int index) const
{
    checkCurrent();
    return valueAt(m_pos, index);
}

void Recordset::setValue(const QString &name, const QVariant &value)
{
    Fields(name).setValue(value);
}

void Recordset::setValue(int index, const QVariant &value)
{
    checkCurrent();
    setValueAt(m_pos, index, value);
}

QVariant Recordset::valueAt(int row, int column) const
{
    const Data &d = rowDataFor(row);
    fieldInfo(column);
    if (row < 0 || row >= d.rows.size())
        throw AppError(NoCurrentRecord, QStringLiteral("No current record."));
    return d.rows[row].values.value(column);
}

void Recordset::setValueAt(int row, int column, const QVariant &value)
{
    Data &d = rowDataFor(row);
    const FieldInfo &info = fieldInfo(column);
    if (row < 0 || row >= d.rows.size())
        throw AppError(NoCurrentRecord, QStringLiteral("No current record."));
    QVariant v = FieldValue::assigned(value, info.type);
    if (info.type == FieldType::Text && info.definedSize > 0 && v.isValid() &&
        v.toString().size() > info.definedSize)
        throw AppError(AppError::ValueTooLong,
                       QStringLiteral("The value of field %1 is longer than %2 characters.")
                           .arg(info.name)
                           .arg(info.definedSize));
    Row &r = d.rows[row];
    if (r.values.size() < d.fields.size())
        r.values.resize(d.fields.size());
    if (r.state == RowState::Unchanged) {
        r.original = r.values;
        r.state = RowState::Modified;
    }
    if (r.changed.size() < d.fields.size())
        r.changed.resize(d.fields.size());
    r.changed[column] = true;
    r.values[column] = v;
}

void Recordset::insertRowAt(int row)
{
    Data &d = rowData();
    Row r;
    r.values.resize(d.fields.size());
    r.changed.resize(d.fields.size());
    r.state = RowState::New;
    d.rows.insert(qBound(0, row, d.rows.size()), std::move(r));
}

void Recordset::removeRowAt(int row)
{
    Data &d = rowDataFor(row);
    if (row >= 0 && row < d.rows.size())
        d.rows.removeAt(row);
}

Recordset::RowState Recordset::rowState(int row) const
{
    const Data &d = rowDataFor(row);
    return d.rows.value(row).state;
}

void Recordset::AddNew()
{
    Data &d = rowData();
    insertRowAt(d.rows.size());
    m_pos = d.rows.size() - 1;
}

void Recordset::Update()
{
    checkCurrent();
    Row &row = rowData().rows[m_pos];
    if (row.state == RowState::Unchanged)
        return;
    if (isUpdatable())
        writeBackRow(row);
    row.state = RowState::Unchanged;
    row.original.clear();
    row.changed.fill(false);
}

bool Recordset::isUpdatable() const
{
    return m_data && m_data->writeBack.db != nullptr;
}

void Recordset::writeBackRow(Row &row)
{
    Data &d = data();
    const WriteBack &wb = d.writeBack;
    QVariantList params;
    QString sql;
    if (row.state == RowState::New) {
        QStringList columns, marks;
        for (int i = 0; i < d.fields.size(); ++i) {
            if (!row.changed.value(i) || !row.values[i].isValid())
                continue;
            columns << d.fields[i].name;
            marks << QStringLiteral("?");
            params << row.values[i];
        }
        sql = columns.isEmpty()
                  ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(wb.table)
                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(wb.table, columns.join(QLatin1String(", ")),
                             marks.join(QLatin1String(", ")));
        const int identity = wb.identityColumn.isEmpty() ? -1 : fieldIndex(wb.identityColumn);
        if (identity >= 0 && !row.values[identity].isValid()) {
            RecordsetPtr back =
                wb.db->AbreRecordset(wb.dialect->insertReturning(sql, wb.identityColumn), params);
            if (back->RecordCount() > 0)
                row.values[identity] =
                    FieldValue::assigned(back->value(0), d.fields[identity].type);
        } else {
            wb.db->Executa(sql, params);
        }
        return;
    }

    QStringList sets;
    for (int i = 0; i < d.fields.size(); ++i) {
        if (!row.changed.value(i))
            continue;
        sets << QStringLiteral("%1 = ?").arg(d.fields[i].name);
        params << row.values[i];
    }
    if (sets.isEmpty())
        return;
    QStringList where;
    QStringList keyColumns = wb.keyColumns;
    for (const QString &k : std::as_const(keyColumns)) {
        if (fieldIndex(k) < 0) {
            keyColumns.clear(); // the key was not selected: identify the row by all it showed
            break;
        }
    }
    const auto condition = [&](int i) {
        const QVariant &original = row.original.value(i);
        if (!original.isValid()) {
            where << QStringLiteral("%1 IS NULL").arg(d.fields[i].name);
        } else {
            where << QStringLiteral("%1 = ?").arg(d.fields[i].name);
            params << original;
        }
    };
    if (!keyColumns.isEmpty()) {
        for (const QString &k : std::as_const(keyColumns))
            condition(fieldIndex(k));
    } else {
        for (int i = 0; i < d.fields.size(); ++i)
            condition(i);
    }
    sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
              .arg(wb.table, sets.join(QLatin1String(", ")), where.join(QLatin1String(" AND ")));
    wb.db->Executa(sql, params);
    if (wb.db->linhasAfectadas() < 1)
        throw AppError(RowNotLocated,
                       QStringLiteral("Row cannot be located for updating. Some values may have "
                                      "been changed since it was last read."));
}

RecordsetPtr Recordset::Clone() const
{
    RecordsetPtr rs(new Recordset);
    rs->m_data = m_data;
    rs->m_pos = 0;
    data();
    return rs;
}

void Recordset::Close()
{
    m_data.reset();
    m_pos = 0;
}

QString Recordset::sourceSql() const
{
    return data().sql;
}

QVariantList Recordset::sourceParameters() const
{
    return data().parameters;
}

void Recordset::setSource(const QString &sql, const QVariantList &parameters)
{
    data().sql = sql;
    data().parameters = parameters;
}

void Recordset::setWriteBack(const WriteBack &writeBack)
{
    data().writeBack = writeBack;
}

void Recordset::setDefinedSize(int index, int size)
{
    fieldInfo(index);
    data().fields[index].definedSize = size;
}
