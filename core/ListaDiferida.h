#pragma once
// The list read of the ERP readers for lists that may be long: the rows are fetched as the pick
// list shows them, so a list over the whole table opens at once. A failure is reported as every
// list read reports it (the reader's Erro event and the standard error box).

#include "core/LeitorErp.h"

RecordsetPtr abreListaDiferida(LeitorErp &leitor, const QString &sql, const QString &rotina);
