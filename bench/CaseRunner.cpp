/*
 * Rebuilds, from a recordset the desk's classes gave back, the statements and values behind its
 * rows, so that Runner::measure can send the same to the bare engine.
 */
#include "bench/CaseRunner.h"

#include "platform/ui/PickListModel.h"

Statement Runner::sentBy(const RecordsetPtr &rs) const
{
    if (rs->pageStatement().isEmpty())
        return statement(rs->sourceSql(), rs->sourceParameters());
    // The page size and offset 0 are bound last, after the source's own values.
    return statement(rs->pageStatement(), QVariantList(rs->sourceParameters())
                                              << PickListModel::PageSize << 0);
}

int Runner::readFirstPage(const RecordsetPtr &rs)
{
    // Skipped once rows are fetched, so a page the opening read is not read twice.
    if (rs->isDeferred() && rs->fetchedCount() == 0)
        rs->fetchPage(
            PickListModel::pageStatement(rs->sourceSql(), QString(), PickListModel::Filter::None),
            PickListModel::PageSize);
    return rs->fetchedCount();
}

QVector<Statement> Runner::sentByPaged(const RecordsetPtr &rs) const
{
    const QVariantList values = rs->sourceParameters();
    // LIMIT 0 yields no rows, so the bare total measure compares is the first page's alone.
    return {statement(QStringLiteral("SELECT * FROM (%1) kvr_campos LIMIT 0")
                          .arg(AcessoDados::asSubquery(rs->sourceSql())),
                      values),
            statement(PickListModel::pageStatement(rs->sourceSql(), QString(),
                                                   PickListModel::Filter::None),
                      QVariantList(values) << PickListModel::PageSize << 0)};
}
