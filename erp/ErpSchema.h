#pragma once
// The ERP's tables in the shop database, with the keys and indexes that keep the desk's queries
// fast on a large shop (a million articles, millions of document lines). First rows: ErpSeed.

#include "platform/data/AcessoDados.h"
#include "platform/data/TableSchema.h"

#include <QVector>

#include <functional>

namespace ErpSchema {

QVector<TableDef> tables();
// Whether the document lines carry their header's third party: a shop made before they did has
// no such column, and its lines are judged by their headers.
bool linesCarryThirdParty(AcessoDados &db);
// The same for the header's kind (TPFSTC), which the lines carry since a later shop.
bool linesCarryKind(AcessoDados &db);
// The table of the customers' plates (DocumentPlates), and whether the shop has it: one made
// before it has not, and its plates are found in the documents themselves.
TableDef plates();
bool keepsPlates(AcessoDados &db);
// Creates every ERP table and the first rows a new shop needs, in one transaction.
void create(AcessoDados &db);
// Makes the lines of a shop made before they carried their header's third party and kind carry
// them: the columns and their indexes, and each line's values from its header where the line's
// stock date is its header's date (a line of another date, or of none, stays as its writer left
// it, judged by its header). Each step is a short transaction of its own, so that desks go on
// storing documents and reading histories meanwhile; the lines go a batch at a time (progress:
// how far through the lines' numbers, of how many). Run outside a transaction. True when a
// column was added or a line marked: nothing changes on a shop whose lines carry both.
bool addLineMarks(AcessoDados &db, const std::function<void(qint64, qint64)> &progress = {});

} // namespace ErpSchema
