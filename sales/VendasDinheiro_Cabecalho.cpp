// The sales editor's header: the check of a field when the operator leaves it, and the locking
// of the customer's fields.

#include "sales/VendasDinheiro.h"

#include "platform/ui/kvr_input.h"

void VendasDinheiro::Campo_Validate(int Index, bool &Cancel)
{
    if (Index == 3 && bCampoAlterado)
        ValidaNumeroDocumento(Cancel);
    bCampoAlterado = false;
}

void VendasDinheiro::Activa()
{
    for (int i = 5; i <= 9; ++i)
        Campo[i]->setEnabled(true);
}
