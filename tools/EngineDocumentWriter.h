#pragma once
// The demo's documents, stored through the ERP's programming interface as the desk's windows
// store them (document object, Validar, suggested line values, PreparaDocumento, GravaDocumento;
// CriaDocumento for supplier orders; AnulaDocumento), so that numbering, stock, orders, open
// items and conversions are the ERP's own. Receipts are not the ERP's: a paid document's open
// item is removed and the document marked settled, as the shop's accounts would.

#include "tools/DocumentTypeRules.h"
#include "tools/DocumentWriter.h"

#include "erp/SessaoApi.h"

class AcessoDados;
class ShopCatalogue;
class ShopCustomers;
class ShopSuppliers;

class EngineDocumentWriter : public DocumentWriter
{
public:
    // Logs in to the ERP named by the settings file; raises AppError when it cannot.
    EngineDocumentWriter(AcessoDados &db, const QString &settingsFile, const QString &user,
                         const QString &password, const ShopCatalogue &catalogue,
                         const ShopCustomers &customers, const ShopSuppliers &suppliers);
    ~EngineDocumentWriter() override;

    ChaveDocumento store(const PlannedDocument &document) override;
    void finish() override;

private:
    ChaveDocumento storeSupplierOrder(const PlannedDocument &document);
    [[noreturn]] void fail(const PlannedDocument &document, const QString &why) const;
    void settle(const ChaveDocumento &key);

    AcessoDados &m_db;
    SessaoApi m_session;
    const ShopCatalogue &m_catalogue;
    const ShopCustomers &m_customers;
    const ShopSuppliers &m_suppliers;
    DocumentTypeRules m_rules;
};
