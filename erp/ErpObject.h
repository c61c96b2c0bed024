#pragma once
// The common base of the ERP objects a session creates by ProgID (CriaObjecto): the commercial
// document and the document line. The desk keeps them as ErpObject and casts to the kind it asked
// for by name.

#include <QString>

inline constexpr char ProgIdDocumentoComercial[] = "SageApiNextPlus.DocumentoComercial";
inline constexpr char ProgIdDocumentosGcLin[] = "SageApiNextPlus.DocumentosGcLin";

class ErpObject
{
public:
    virtual ~ErpObject() = default;
    virtual QString progId() const = 0;
};
