#pragma once
// The ERP's tables in the shop database, with the keys and indexes that keep the desk's queries
// fast on a large shop (a million articles, millions of document lines). First rows: ErpSeed.

#include "platform/data/AcessoDados.h"
#include "platform/data/TableSchema.h"

#include <QVector>

namespace ErpSchema {

QVector<TableDef> tables();
// Whether the document lines carry their header's third party: a shop made before they did has
// no such column, and its lines are judged by their headers.
bool linesCarryThirdParty(AcessoDados &db);
// The table of the customers' plates (DocumentPlates), and whether the shop has it: one made
// before it has not, and its plates are found in the documents themselves.
TableDef plates();
bool keepsPlates(AcessoDados &db);
// Creates every ERP table and the first rows a new shop needs, in one transaction.
void create(AcessoDados &db);

} // namespace ErpSchema
