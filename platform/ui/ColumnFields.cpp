// Field lengths from the catalogue's declared column lengths.

#include "platform/ui/ColumnFields.h"

#include "platform/data/AcessoDados.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"

namespace ColumnFields {

void bind(AcessoDados *db, const QString &table, const QList<Field> &fields)
{
    QVector<ColumnInfo> columns;
    if (db) {
        try {
            columns = db->colunas(table);
        } catch (const AppError &) {
            // A catalogue that cannot be read bounds nothing: the database still refuses
            // what does not fit when it is stored.
        }
    }
    for (const Field &f : fields) {
        if (!f.caption.isEmpty())
            f.field->setCaption(f.caption);
        for (const ColumnInfo &c : std::as_const(columns)) {
            if (c.name.compare(QLatin1String(f.column), Qt::CaseInsensitive) != 0)
                continue;
            if (c.type == FieldType::Text && c.length > 0 &&
                (f.field->maxLength() == 0 || c.length < f.field->maxLength()))
                f.field->setMaxLength(c.length);
            break;
        }
    }
}

} // namespace ColumnFields
