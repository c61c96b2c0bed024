#include "platform/data/Recordset.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace {

constexpr qint32 ItemNotFound = 3265;
constexpr qint32 NoCurrentRecord = 3021;
constexpr qint32 RowNotLocated = qint32(0x80040E38);

[[noreturn]] void typeMismatch()
{
    throw AppError(AppError::TypeMismatch, QStringLiteral("Type mismatch"));
}

qint64 toWhole(const QVariant &value, qint64 min, qint64 max)
{
    bool ok = false;
    double d = 0;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::QString: {
        const QString s = value.toString().trimmed();
        const qint64 i = s.toLongLong(&ok);
        if (ok && i >= min && i <= max)
            return i;
        d = s.toDouble(&ok);
        break;
    }
    default:
        if (value.metaType() == QMetaType::fromType<Currency>())
            d = value.value<Currency>().toDouble(), ok = true;
        else if (value.metaType().id() == QMetaType::LongLong || value.metaType().id() == QMetaType::Int) {
            const qint64 i = value.toLongLong();
            if (i < min || i > max)
                throw AppError(AppError::Overflow, QStringLiteral("Overflow"));
            return i;
        } else
            d = value.toDouble(&ok);
    }
    if (!ok)
        typeMismatch();
    d = roundHalfEven(d, 0);
    if (d < double(min) || d > double(max))
        throw AppError(AppError::Overflow, QStringLiteral("Overflow"));
    return qint64(d);
}

QDateTime parseDateTime(const QString &text)
{
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    if (!dt.isValid())
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid())
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt;
}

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
    if (d.deferredDb) {
        // The first use of the rows fetches them all, with the statement they were asked for.
        RecordsetPtr all = d.deferredDb->AbreRecordset(d.sql, d.parameters);
        d.rows = std::move(all->data().rows);
        d.deferredDb = nullptr;
    }
    return d;
}

bool Recordset::isDeferred() const
{
    return m_data && m_data->deferredDb;
}

int Recordset::RecordCount() const
{
    const Data &d = data();
    if (d.deferredDb) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM (%1) kvr_contagem")
                                .arg(AcessoDados::asSubquery(d.sql));
        RecordsetPtr count = d.deferredDb->AbreRecordset(sql, d.parameters);
        return count->valueAt(0, 0).toInt();
    }
    return d.rows.size();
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
    const Data &d = rowData();
    fieldInfo(column);
    if (row < 0 || row >= d.rows.size())
        throw AppError(NoCurrentRecord, QStringLiteral("No current record."));
    return d.rows[row].values.value(column);
}

void Recordset::setValueAt(int row, int column, const QVariant &value)
{
    Data &d = rowData();
    const FieldInfo &info = fieldInfo(column);
    if (row < 0 || row >= d.rows.size())
        throw AppError(NoCurrentRecord, QStringLiteral("No current record."));
    QVariant v = coerce(value, info.type);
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
    Data &d = rowData();
    if (row >= 0 && row < d.rows.size())
        d.rows.removeAt(row);
}

Recordset::RowState Recordset::rowState(int row) const
{
    return rowData().rows.value(row).state;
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
                wb.db->AbreRecordset(sql + QStringLiteral(" RETURNING ") + wb.identityColumn, params);
            if (back->RecordCount() > 0)
                row.values[identity] = coerce(back->value(0), d.fields[identity].type);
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

QVariant Recordset::coerce(const QVariant &value, FieldType type)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const QMetaType mt = value.metaType();
    bool ok = true;
    switch (type) {
    case FieldType::Text:
        if (mt.id() == QMetaType::QString)
            return value;
        if (mt.id() == QMetaType::QDate)
            return value.toDate().toString(Qt::ISODate);
        if (mt.id() == QMetaType::QDateTime)
            return value.toDateTime().toString(Qt::ISODateWithMs);
        return value.toString();
    case FieldType::Int16:
        return int(toWhole(value, -32768, 32767));
    case FieldType::Int32:
        return int(toWhole(value, std::numeric_limits<qint32>::min(),
                           std::numeric_limits<qint32>::max()));
    case FieldType::Int64:
        return toWhole(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    case FieldType::Currency: {
        if (mt == QMetaType::fromType<Currency>())
            return value;
        std::optional<Currency> c;
        if (mt.id() == QMetaType::QString)
            c = Currency::fromPlainText(value.toString());
        else if (mt.id() == QMetaType::Int || mt.id() == QMetaType::LongLong ||
                 mt.id() == QMetaType::UInt || mt.id() == QMetaType::ULongLong)
            c = Currency::fromWhole(value.toLongLong());
        else if (mt.id() == QMetaType::Bool)
            c = Currency(value.toBool() ? -1 : 0);
        else {
            const double d = value.toDouble(&ok);
            if (ok)
                c = Currency::fromDouble(d);
        }
        if (!c)
            typeMismatch();
        return QVariant::fromValue(*c);
    }
    case FieldType::Double: {
        const double d = mt == QMetaType::fromType<Currency>() ? value.value<Currency>().toDouble()
                                                                 : value.toDouble(&ok);
        if (!ok)
            typeMismatch();
        return d;
    }
    case FieldType::Date: {
        if (mt.id() == QMetaType::QDate)
            return value;
        if (mt.id() == QMetaType::QDateTime)
            return value.toDateTime().date();
        const QDateTime dt = parseDateTime(value.toString());
        if (!dt.isValid())
            typeMismatch();
        return dt.date();
    }
    case FieldType::DateTime: {
        if (mt.id() == QMetaType::QDateTime)
            return value;
        if (mt.id() == QMetaType::QDate)
            return value.toDate().startOfDay();
        const QDateTime dt = parseDateTime(value.toString());
        if (!dt.isValid())
            typeMismatch();
        return dt;
    }
    case FieldType::Bool:
        if (mt.id() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return false;
            const double d = s.toDouble(&ok);
            if (!ok)
                typeMismatch();
            return d != 0;
        }
        return value.toDouble() != 0 || value.toBool();
    case FieldType::Other:
        return value;
    }
    return value;
}
