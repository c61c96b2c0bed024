#pragma once
// Document numbers: the next number of a type, series and year, taken inside the transaction
// that stores the document. The counter row is locked until that transaction ends, so two
// sessions never get the same number, and a save that fails gives its number back.

#include <QString>

class AcessoDados;

class NumberAllocator
{
public:
    explicit NumberAllocator(AcessoDados &db) : m_db(db) {}

    // Runs inside the caller's transaction. Numbers start at 1 (0 is never a document's), and
    // after the highest number already stored when a series gets its counter.
    qint32 next(const QString &type, const QString &series, qint16 year);

private:
    AcessoDados &m_db;
};
