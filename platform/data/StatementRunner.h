#pragma once
// What the catalogue probes, schema changes and deferred or updatable recordsets need of a
// database connection: statements run with bound values, under the connection's rules for errors
// (AppError with the provider number) and transactions. The database object is one.

#include "platform/data/Recordset.h"

#include <QString>
#include <QVariantList>

class StatementRunner
{
public:
    // Read-only rows, all fetched.
    virtual RecordsetPtr AbreRecordset(const QString &sql, const QVariantList &parametros = {}) = 0;
    // A statement without rows; true when it ran.
    virtual bool Executa(const QString &sql, const QVariantList &parametros = {}) = 0;
    // Rows changed by the last Executa.
    virtual int linhasAfectadas() const = 0;

protected:
    ~StatementRunner() = default;
};
