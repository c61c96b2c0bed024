#include "customers/DocumentLists.h"

namespace DocumentLists {

QString chaveDocTexto(const QString &tipo, const QString &serie, const QString &numero)
{
    return QStringLiteral("CAST(%1 AS VARCHAR(3)) || '/' || %2 || '/' || CAST(%3 AS VARCHAR(10))")
        .arg(tipo, serie, numero);
}

QString statement(const QString &condition, const QString &documents)
{
    // Grouped as the ERP's own lists are: one row per type, number, date, series and total. The
    // grouped columns are the order's, in its sequence, so that both engines group the rows as
    // they come from an index in that order and stop at the page's last; and they make the order
    // total, so a list read a page at a time neither skips nor repeats a document.
    return QStringLiteral(R"(SELECT %1 AS "Doc", DATA AS "Data", TOTDOCMB AS "Total"
FROM %2
WHERE NVIAS <> -1 AND CONVERT <> -1 AND TPTERC = 2 AND TPOPER = 2 AND SERIE <> '0' AND %3
GROUP BY DATA, TPDOC, SERIE, NNUMDOC, TOTDOCMB
ORDER BY DATA DESC NULLS LAST, TPDOC, SERIE, NNUMDOC, TOTDOCMB)")
        .arg(chaveDocTexto(QStringLiteral("TPDOC"), QStringLiteral("SERIE"),
                           QStringLiteral("NNUMDOC")),
             documents, condition);
}

QString pageStatement(const QString &condition, const QString &documents)
{
    return statement(condition, documents) + QStringLiteral("\nLIMIT ? OFFSET ?");
}

QStringList columns()
{
    return {QStringLiteral("TPDOC"),   QStringLiteral("SERIE"),    QStringLiteral("NNUMDOC"),
            QStringLiteral("DATA"),    QStringLiteral("TOTDOCMB"), QStringLiteral("NVIAS"),
            QStringLiteral("CONVERT"), QStringLiteral("TPTERC"),   QStringLiteral("TPOPER"),
            QStringLiteral("AREAG")};
}

} // namespace DocumentLists
