#pragma once
// Checks for the library's tables and view and creates the missing ones.

#include "equivalence_library/LiveObjects.h"
#include "equivalence_library/Ostrevan.h"

#include "platform/data/TableSchema.h"

class BaseDados : public _BaseDados
{
public:
    void setBd(AcessoDados &bd) override { m_bd = &bd; }
    AcessoDados *Bd() const override { return m_bd; }
    // Creates what is missing of the two tables and the view, in one transaction; true when all
    // three exist afterwards. Errors go to the caller.
    bool CriarTabelas() override;
    // True when the equivalence table was missing and the creation ran.
    bool VerificaBaseDeDados() override;

    static TableDef tabelaAcessoRapido();
    static TableDef tabelaEquivalencias();

private:
    AcessoDados &bd();
    bool existeVista();

    AcessoDados *m_bd = nullptr;
    LiveObjects m_live;
};
