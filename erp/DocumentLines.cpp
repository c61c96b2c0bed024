// The line collection of a commercial document object.

#include "erp/DocumentLines.h"

#include "platform/values/AppError.h"

namespace {

[[noreturn]] void outOfRange(int k)
{
    throw AppError(9, QStringLiteral("O documento não tem a linha %1.").arg(k));
}

} // namespace

DocumentosGcLin &DocumentLines::operator()(int k)
{
    if (k < 1 || k > m_lines.size())
        outOfRange(k);
    return m_lines[k - 1];
}

const DocumentosGcLin &DocumentLines::operator()(int k) const
{
    if (k < 1 || k > m_lines.size())
        outOfRange(k);
    return m_lines[k - 1];
}

// Removes the first match only; the lines after it move down one position, so an index k held by a
// caller may then mean another line.
bool DocumentLines::removeNumber(qint32 number)
{
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].NumeroDaLinha.isValid() && m_lines[i].NumeroDaLinha.toInt() == number) {
            m_lines.removeAt(i);
            return true;
        }
    return false;
}
