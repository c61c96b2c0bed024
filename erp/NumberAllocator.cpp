// The numbering counter of each type, series and year.

#include "erp/NumberAllocator.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"

qint32 NumberAllocator::next(const QString &type, const QString &series, qint16 year)
{
    const QVariantList key{type, series, year};
    // The update takes the row's lock: a second session waits here until the first commits
    // or rolls back, then counts on from the counter as it left it.
    const auto advance = [&] {
        return m_db.AbreRecordset(QStringLiteral("UPDATE NUMERACAO SET ULTIMO = ULTIMO + 1 WHERE "
                                                 "TIPODOC = ? AND SERIE = ? AND ANO = ? "
                                                 "RETURNING ULTIMO"),
                                  key);
    };
    RecordsetPtr rs = advance();
    if (rs->RecordCount() == 0) {
        // A series' first number of a year follows whatever documents it already has (documents
        // loaded from elsewhere). When two sessions make the counter at once, the second waits
        // for the first and then leaves its row alone.
        m_db.Executa(QStringLiteral(R"(INSERT INTO NUMERACAO (TIPODOC, SERIE, ANO, ULTIMO)
                       SELECT ?, ?, CAST(? AS SMALLINT), COALESCE(MAX(NNUMDOC), 0) FROM DOCGCCAB
                        WHERE TPDOC = ? AND SERIE = ? AND ANO = ?
                       ON CONFLICT (TIPODOC, SERIE, ANO) DO NOTHING)"),
                     {type, series, year, type, series, year});
        rs = advance();
    }
    if (rs->RecordCount() != 1)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("A numeração de %1/%2/%3 não pôde ser obtida.")
                           .arg(type, series)
                           .arg(year));
    qint32 number = rs->value(0).toInt();
    // A document stored past the counter (loaded from elsewhere) is never overwritten: the
    // series goes on after it.
    RecordsetPtr highest = m_db.AbreRecordset(
        QStringLiteral(
            "SELECT MAX(NNUMDOC) FROM DOCGCCAB WHERE TPDOC = ? AND SERIE = ? AND ANO = ?"),
        key);
    const qint32 stored = highest->value(0).toInt();
    if (stored >= number) {
        number = stored + 1;
        m_db.Executa(
            QStringLiteral(
                "UPDATE NUMERACAO SET ULTIMO = ? WHERE TIPODOC = ? AND SERIE = ? AND ANO = ?"),
            QVariantList{number} << key);
    }
    return number;
}
