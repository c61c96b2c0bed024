#pragma once
// The engines a shop's database may live in, and what the catalogue tells of a table's column:
// the words the database object and its SQL dialects share.

#include "platform/data/FieldType.h"

#include <QString>

enum class Engine { SQLite, PostgreSQL };

struct ColumnInfo
{
    QString name;
    FieldType type = FieldType::Other;
    int length = 0;              // text: declared maximum characters; 0 unbounded
    bool lengthEnforced = false; // the engine refuses longer values
    bool notNull = false;
    int keyPosition = 0; // 1-based position in the primary key; 0 when not a key column
    bool identity = false;
};
