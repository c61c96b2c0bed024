#pragma once
// The desk's module of shared routines: value conversions and message boxes come from the
// platform; the settings reader and the core's routines are declared here.

#include "core/Mod_Tools_Grelhas.h"
#include "platform/data/Recordset.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/Currency.h"
#include "platform/values/ValueConversions.h"

class AcessoDados;

namespace Mod_Tools {

// Opens the kvr_Parametros row numbered Linha, updatable, into rs; a missing row gives a
// recordset without rows.
void LerParametros(AcessoDados &bd, qint16 Linha, RecordsetPtr &rs);

// Whether the customer may buy on credit, from its credit type (tpcred), day-control mode
// (ctrldt) and the age of its oldest open debit. Permissao is always written; Mensagem only when
// the check names a reason. Errors go to the caller.
void ControlaCredito(AcessoDados &bd, const QString &Cliente, const RecordsetPtr &rsCliente,
                     bool &Permissao, QString &Mensagem);
// The customer's open items and the part of them past due. Errors go to the caller.
void CalculaPendentes(AcessoDados &bd, const QString &Cliente, Currency &Pendente, Currency &Vencido);

// The movement queries of the article windows.
enum TipoMovimento : qint16 {
    VendasCliente = 1,   // sales of the article to this customer
    VendasOutros = 2,    // sales to other customers (all of them in supplier mode)
    Compras = 3,         // purchases
    FichaArtigo = 4,     // the article's row
    FolhasObra = 5,      // workshop documents
};
// Opens the movements of kind Tipo into rs (a kind outside 1 to 5 leaves rs as it is).
// iModo: 1 customer, 2 supplier; only kind 2 reads it. Errors go to the caller.
void PesquisaMovimentos(AcessoDados &bd, const QString &Artigo, const QString &Terceiro, RecordsetPtr &rs,
                        qint16 TopVendas, qint16 TopCompras, qint16 Tipo, qint16 iModo = 1);

// A cascading discount ("10+5") as the one equivalent percentage (14.5); 0 for anything that is
// not percentages joined by "+", never negative.
Currency CalculaDescontoComposto(QString Desconto);

} // namespace Mod_Tools
