#pragma once
// Reads one ERP article by code (sCodigo), and every article for the pick list.

#include "core/LeitorErp.h"

class cl_Artigos : public LeitorErp
{
    Q_OBJECT
public:
    using LeitorErp::LeitorErp;

    // A code no article has: callers holding an empty code read this and get no row.
    static constexpr char CodigoInexistente[] = "aaabbbcccdddeez";

    void setsCodigo(const QString &codigo) { m_codigo = codigo; }
    QString sCodigo() const { return m_codigo; }
    RecordsetPtr Ler();
    RecordsetPtr Lista();

private:
    QString m_codigo;
};
