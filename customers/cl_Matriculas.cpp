// The plate search: the document lists of every customer narrowed by plate, and the customers
// behind a plate.

#include "customers/cl_Matriculas.h"

#include "core/TextSearch.h"
#include "core/mod_main.h"
#include "customers/DocumentLists.h"
#include "customers/PlateSearch.h"
#include "erp/ErpSchema.h"
#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/AppError.h"

RecordsetPtr cl_Matriculas::lista(const DocumentPlates::Kind &kind, const QString &Matricula)
{
    AcessoDados &db = *bdGlobal;
    if (ErpSchema::keepsPlates(db))
        return PlateSearch::documents(db, kind, Matricula);
    // A shop made before the table of the customers' plates reads the documents' own plates.
    QVariantList values;
    const QString plate = db.dialect().containsCondition(
        db, TextSearch::plates(), QStringLiteral("DOCGCCAB"), Matricula, values);
    return db.abreRecordsetDiferido(
        DocumentLists::statement(kind.condition + QStringLiteral(" AND ") + plate), values);
}

RecordsetPtr cl_Matriculas::ListaFolhasObra(const QString &Matricula)
{
    return lista(DocumentPlates::workOrders(), Matricula);
}

RecordsetPtr cl_Matriculas::ListaReservas(const QString &Matricula)
{
    return lista(DocumentPlates::reservations(), Matricula);
}

RecordsetPtr cl_Matriculas::ListaFac(const QString &Matricula)
{
    return lista(DocumentPlates::sales(), Matricula);
}

RecordsetPtr cl_Matriculas::PesquisaMatricula(const QString &Matricula)
{
    // Any live customer document counts, converted ones and those of series "0" too: the plate
    // was the customer's all the same. Ordered by code so that the list reads in pages.
    try {
        AcessoDados &db = *bdGlobal;
        return ErpSchema::keepsPlates(db) ? PlateSearch::customers(db, Matricula)
                                          : PlateSearch::customersInDocuments(db, Matricula);
    } catch (const AppError &e) {
        MostraErro(QStringLiteral("Na função PesquisaMatricula do cl_Matriculas"), e);
        return nullptr;
    }
}
