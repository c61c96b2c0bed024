#pragma once
// The desk's own tables (prefix kvr_), as a new shop database gets them, with their first rows.

#include "platform/data/AcessoDados.h"
#include "platform/data/TableSchema.h"

#include <QVector>

namespace DeskSchema {

QVector<TableDef> tables();
// Creates the tables and the two settings rows, in one transaction.
void create(AcessoDados &db);

} // namespace DeskSchema
