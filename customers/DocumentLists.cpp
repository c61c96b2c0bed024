#include "customers/DocumentLists.h"

namespace DocumentLists {

QString chaveDocTexto(const QString &tipo, const QString &serie, const QString &numero)
{
    return QStringLiteral("CAST(%1 AS VARCHAR(3)) || '/' || %2 || '/' || CAST(%3 AS VARCHAR(10))")
        .arg(tipo, serie, numero);
}

QString statement(const QString &condition)
{
    // Grouped as the ERP's own lists are: one row per type, number, date, series and total. The
    // grouped columns after the date make the order total, so a list read a page at a time
    // neither skips nor repeats a document.
    return QStringLiteral(R"(SELECT %1 AS "Doc", DATA AS "Data", TOTDOCMB AS "Total"
FROM DOCGCCAB
WHERE NVIAS <> -1 AND CONVERT <> -1 AND TPTERC = 2 AND TPOPER = 2 AND SERIE <> '0' AND %2
GROUP BY TPDOC, NNUMDOC, DATA, SERIE, TOTDOCMB
ORDER BY DATA DESC NULLS LAST, TPDOC, SERIE, NNUMDOC, TOTDOCMB)")
        .arg(chaveDocTexto(QStringLiteral("TPDOC"), QStringLiteral("SERIE"),
                           QStringLiteral("NNUMDOC")),
             condition);
}

} // namespace DocumentLists
