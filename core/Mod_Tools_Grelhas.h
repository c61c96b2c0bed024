#pragma once
// The grid presets of Mod_Tools: one look for the desk's data grids (style presets, applied
// before a grid is bound) and one column layout for each kind of list (applied after the
// binding, columns found by the recordset's field names). They keep nothing; a key the grid
// does not have raises the grid's error to the window.

#include "platform/data/Recordset.h"

class DataGrid;

namespace Mod_Tools {

// Style presets.
void EstiloConsultasCliente(DataGrid &Grelha);
void EstiloConsultasFornecedor(DataGrid &Grelha);
void EstiloLinhasDoc(DataGrid &Grelha);
void EstiloPesquisa(DataGrid &Grelha);
void EstiloEquivalencias(DataGrid &Grelha);
void EstiloPendentes(DataGrid &Grelha);
void EstiloDocumentos(DataGrid &Grelha);
void EstiloUltimas(DataGrid &Grelha);
void EstiloUltimasOutros(DataGrid &Grelha);
void EstiloUltimasCompras(DataGrid &Grelha);

// Column layouts.
void ColunasConsultasCliente(DataGrid &Grelha);
void ColunasConsultasFornecedor(DataGrid &Grelha);
void ColunasLinhasDoc(DataGrid &Grelha);
void ColunasLinhasVD(DataGrid &Grelha);
void ColunasPesquisaArtigos(DataGrid &Grelha);
void ColunasGrelhaEq(DataGrid &Grelha);
void ColunaEquivalencia(DataGrid &Grelha);
void ColunasPendentes(DataGrid &Grelha);
void ColunasDocumentos(DataGrid &Grelha);
void ColunasUltimas(DataGrid &Grelha);
void ColunasUltimasOutros(DataGrid &Grelha);
void ColunasUltimasCompras(DataGrid &Grelha);

// The vehicle-plate results: style, binding to the search result (customer code and name), and
// its two columns, the code shown as "Código" and still read through the key Cliente.
void GrelhaMatriculas(DataGrid &Grelha, RecordsetPtr rs);

} // namespace Mod_Tools
