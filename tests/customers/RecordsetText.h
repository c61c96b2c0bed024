#pragma once
// A recordset's rows as the tests compare them: fields joined by "|", money in plain digits,
// dates and times in ISO form, a database null as "null".

#include "platform/data/Recordset.h"
#include "platform/values/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace RecordsetText {

inline QString text(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("null");
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toPlainText();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODate);
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// The named columns of every row, or all of them when none are named.
inline QStringList rows(const RecordsetPtr &rs, const QStringList &columns = {})
{
    QStringList out;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QStringList fields;
        if (columns.isEmpty())
            for (int i = 0; i < rs->FieldCount(); ++i)
                fields << text(rs->value(i));
        for (const QString &column : columns)
            fields << text(rs->value(column));
        out << fields.join(u'|');
    }
    return out;
}

inline QStringList fieldNames(const RecordsetPtr &rs)
{
    QStringList out;
    for (int i = 0; i < rs->FieldCount(); ++i)
        out << rs->fieldInfo(i).name;
    return out;
}

// A document list's rows as "Doc|date|Total".
inline QStringList documents(const RecordsetPtr &rs)
{
    return rows(rs, {QStringLiteral("Doc"), QStringLiteral("Data"), QStringLiteral("Total")});
}

} // namespace RecordsetText
