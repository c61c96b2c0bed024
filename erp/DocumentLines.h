#pragma once
// The lines (Linhas) of a commercial document object, in stored order: Count and Linhas(k) for k
// from 1, by position after any removal.

#include "erp/DocumentosGcLin.h"

#include <QVector>

class DocumentLines
{
public:
    int Count() const { return int(m_lines.size()); }
    // The k-th line, k from 1; raises AppError 9 (subscript out of range) outside 1..Count.
    DocumentosGcLin &operator()(int k);
    const DocumentosGcLin &operator()(int k) const;

    void append(const DocumentosGcLin &line) { m_lines.append(line); }
    // Removes the line with that number; false when there is none.
    bool removeNumber(qint32 number);
    void clear() { m_lines.clear(); }
    const QVector<DocumentosGcLin> &items() const { return m_lines; }
    QVector<DocumentosGcLin> &items() { return m_lines; }

private:
    QVector<DocumentosGcLin> m_lines;
};
