#pragma once
// The fields a window stores into the columns of a table: each takes the length its column is
// declared with in the shop's database, so that typing stops there and a longer text is refused
// at the field, named by its caption, rather than by the database when it is stored.

#include <QList>
#include <QString>

class AcessoDados;
class kvr_input;

namespace ColumnFields {

struct Field
{
    kvr_input *field;
    const char *column;
    QString caption; // empty: the field keeps the caption it has
};

// The table's columns are read once, through the database object's catalogue. A field keeps a
// shorter length of its own; a column without a declared length, or a table the catalogue does
// not know, leaves the field's length as it was. Without a database only the captions are set.
void bind(AcessoDados *db, const QString &table, const QList<Field> &fields);

} // namespace ColumnFields
