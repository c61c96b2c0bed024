#pragma once
// The first rows of a new shop's ERP tables: the company parameters, the document types with
// their rules and report models, their series, sectors, VAT regimes, a seller, postal codes and
// the template customer that new potential customers are copied from.

#include "erp/DocumentTypeRule.h"

#include <QVector>

class AcessoDados;

namespace ErpSeed {

// The document types a new shop starts with (the rule table of the ERP, documented there).
QVector<DocumentTypeRule> documentTypes();
// The series every type starts with.
inline constexpr char DefaultSeries[] = "A";
// The company code the parameters row carries; the connection settings name it.
inline constexpr char CompanyCode[] = "1";
// The warehouse of a new shop.
inline constexpr char DefaultWarehouse[] = "1";

// Inserts the first rows; runs inside the caller's transaction.
void insertFirstRows(AcessoDados &db);

} // namespace ErpSeed
