#pragma once
// The plate searches of a shop that keeps the table of the customers' plates (MATRICULAS): the
// customers behind a piece of a plate and the documents of each plate list, with the rows and
// order the desk gave when it read every document for them, read only as far as the grid's
// pages go. A piece that many plates hold is read in the list's own order, whose first page it
// fills within its first rows; a rare one through the plates that hold it.

#include "erp/DocumentPlates.h"

#include "platform/data/Recordset.h"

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

// The customers with a live document whose plate or trailer plate holds the piece as typed,
// each once, by code: columns Cliente and Nome.
RecordsetPtr customers(AcessoDados &db, const QString &piece,
                       int inOrderFrom = CustomersInOrderFrom);
// The list's documents (a document list: Doc, Data, Total) whose plate or trailer plate holds
// the piece as typed.
RecordsetPtr documents(AcessoDados &db, const DocumentPlates::Kind &kind, const QString &piece,
                       int inOrderFrom = DocumentsInOrderFrom);

} // namespace PlateSearch
