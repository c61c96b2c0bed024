#pragma once
// The key of a stored commercial document: year, type, series and number, as the ERP's
// programming interface passes it (annulment, supplier orders) and as the ERP keys its tables.

#include <QString>

struct ChaveDocumento
{
    qint16 Ano = 0;
    QString TipoDocumento;
    QString Serie;
    qint32 Numero = 0;

    // "FAC/A/12/2024": how messages name a document.
    QString texto() const
    {
        return QStringLiteral("%1/%2/%3/%4").arg(TipoDocumento, Serie).arg(Numero).arg(Ano);
    }
    // Codes compare without regard to case, as the database compares them.
    bool mesmoDocumento(const ChaveDocumento &o) const
    {
        return Ano == o.Ano && Numero == o.Numero &&
               TipoDocumento.compare(o.TipoDocumento, Qt::CaseInsensitive) == 0 &&
               Serie.compare(o.Serie, Qt::CaseInsensitive) == 0;
    }
};
