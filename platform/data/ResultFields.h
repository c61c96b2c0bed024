#pragma once
// The fields of a statement's result as the engine describes them before its rows are read.
// Where the engine tells a text field's stored length only through its catalogue, the stored
// column the field reads is noted, and the length is looked up once the rows have been read
// (the connection takes no other statement while a result is being read).

#include "platform/data/Recordset.h"

#include <QVector>

struct ResultFields
{
    // A field whose length waits for the catalogue, and the stored column it reads, as the
    // engine numbers tables and their columns.
    struct StoredColumn
    {
        int field = 0;
        qint64 table = 0;
        int column = 0;
    };

    QVector<FieldInfo> fields;
    QVector<StoredColumn> pending;
};
