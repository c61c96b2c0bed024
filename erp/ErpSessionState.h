#pragma once
// What a connected session shares with the objects it created: its own database connection, the
// user who logged in, the ERP's folder, the removals put off until the next save, and the result
// of the last operation. Objects hold it weakly: once the session is closed they can do nothing.

#include "erp/ChaveDocumento.h"

#include "platform/data/AcessoDados.h"

#include <QString>
#include <QVector>

#include <memory>

struct ErpSessionState
{
    std::unique_ptr<AcessoDados> db;
    QString user;
    QString pastaErp;
    QVector<ChaveDocumento> pendingRemovals;
    // UltimoResultado: -1 success, 0 failure with the message.
    qint32 ok = -1;
    QString message;

    void succeed()
    {
        ok = -1;
        message.clear();
    }
    void fail(const QString &why)
    {
        ok = 0;
        message = why;
    }
};
