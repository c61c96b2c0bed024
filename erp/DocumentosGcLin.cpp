// A document line object: its members only.

#include "erp/DocumentosGcLin.h"
