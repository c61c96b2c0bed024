#pragma once
// The plate searches of a shop that keeps the table of the customers' plates (MATRICULAS): the
// customers behind a piece of a plate and the documents of each plate list, with the rows and
// order the desk gave when it read every document for them, read only as far as the grid's
// pages go. A piece that many plates hold, and every piece of a short list, is read in the
// list's own order, whose first page it fills within its first rows; a rare one through the
// plates that hold it.

#include "erp/DocumentPlates.h"

#include "platform/data/Recordset.h"
#include "platform/data/SqlDialect.h"

#include <QString>

class AcessoDados;

namespace PlateSearch {

// How many of the table's rows holding a piece make it common: its customers are then read in
// the order of their codes, its documents in the list's order. About there a page costs as much
// read in order (a thousand plates of a list's kind are some two thousand of its documents, so a
// page is met within some seventy thousand documents read in order) as gathered from the plates
// found and sorted (a thousand plates, each looked up).
constexpr int CustomersInOrderFrom = 2000;
constexpr int DocumentsInOrderFrom = 1000;
// How many documents a list may show to be read whole in its own order for a piece of two
// characters on PostgreSQL: the plates holding so short a piece are found only by their
// characters' codes,
// thousands of them tested whatever their kind, and a short list (the work orders, the
// reservations) is read to its end sooner.
constexpr int WholeListUpTo = 20000;
// How many times the threshold the planner's estimate of a short piece's plates must reach for
// the piece to be read in the list's order without counting it.
constexpr int EstimateMargin = 10;

// The customers with a live document whose plate or trailer plate holds the piece as typed,
// each once, by code: columns Cliente and Nome. customersInDocuments reads them from the
// documents themselves, as a shop without the table does.
RecordsetPtr customersInDocuments(AcessoDados &db, const QString &piece);
RecordsetPtr customers(AcessoDados &db, const QString &piece,
                       int inOrderFrom = CustomersInOrderFrom);
// The list's documents (a document list: Doc, Data, Total) whose plate or trailer plate holds
// the piece as typed.
RecordsetPtr documents(AcessoDados &db, const DocumentPlates::Kind &kind, const QString &piece,
                       int inOrderFrom = DocumentsInOrderFrom, int wholeListUpTo = WholeListUpTo);
// How the list's documents holding the piece are read: in the list's own order (a common piece,
// a short list, a piece that is no plate), or through the plates found; and the statements asked
// to choose, in their order.
struct Reading
{
    bool inOrder = false;
    QVector<SqlDialect::Counting> asked;
};
Reading reading(AcessoDados &db, const DocumentPlates::Kind &kind, const QString &piece,
                int inOrderFrom = DocumentsInOrderFrom, int wholeListUpTo = WholeListUpTo);
// Whether the piece is short enough for its list's length to choose how it is read: of two
// characters (none: every plate holds it), where the fragment index finds it only by codes.
bool byListLength(AcessoDados &db, const QString &piece);
// The statement that counts the list's documents with a plate, as far as limit.
SqlDialect::Counting listCounting(const DocumentPlates::Kind &kind, int limit);

} // namespace PlateSearch
