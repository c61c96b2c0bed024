#pragma once
// The table of the customers' plates (MATRICULAS): one row for each customer and plate of its
// live documents, plate and trailer plate alike, counting those documents in all and by the kind
// each plate list shows. The ERP counts a document in and out in the transaction that stores,
// writes back, annuls or removes it; a shop made before the table, and a bulk load, have it
// filled from their documents.

#include "erp/DocumentData.h"

#include <QString>
#include <QVector>

class AcessoDados;

namespace DocumentPlates {

// A kind of document a plate list shows: the table's column counting it, and the condition that
// makes a document header one (on its own columns, without placeholders).
struct Kind
{
    QString column;
    QString condition;
};
Kind sales();
Kind workOrders();
Kind reservations();

// The condition on a document header that it carries a plate or a trailer plate (not empty):
// the only documents a piece of a plate is found in.
QString withPlate();

// The stored document's plates counted in for its customer, or out (taken away: before the
// document is annulled, written back or removed; a plate no document carries any more loses its
// row). Only a live customer document counts. Inside the caller's transaction; nothing on a shop
// without the table.
void add(AcessoDados &db, const HeaderData &stored);
void take(AcessoDados &db, const HeaderData &stored);
// Every document's plates counted into the table, which holds none yet.
void fill(AcessoDados &db);

} // namespace DocumentPlates
