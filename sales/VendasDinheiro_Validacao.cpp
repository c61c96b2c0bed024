// The sales editor's check of a line's cell when the operator leaves it.

#include "sales/VendasDinheiro.h"

void VendasDinheiro::ValidaCelulaMovimento(int, int, const QVariant &, bool &)
{
}
