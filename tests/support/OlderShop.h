#pragma once
// A shop as made before the document lines carried their header's third party and kind: the
// two columns and the indexes that read them dropped, for the tests of what reads or upgrades
// such a shop.

#include "platform/data/AcessoDados.h"

#include <QLatin1String>

inline void dropLineMarks(AcessoDados &db)
{
    for (const char *sql :
         {"DROP INDEX ix_docgclin_historico", "DROP INDEX ix_docgclin_terceiro",
          "ALTER TABLE DOCGCLIN DROP COLUMN TPFSTC", "ALTER TABLE DOCGCLIN DROP COLUMN TERCEIRO"})
        db.Executa(QLatin1String(sql));
}
