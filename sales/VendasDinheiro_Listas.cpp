// The sales editor's pick lists: the buttons beside the header fields and the fields' own list
// request (F4) open the sellers, the suppliers or the customers, and put the code chosen in the
// field it belongs to.

#include "sales/VendasDinheiro.h"

#include "core/Clientes.h"
#include "core/Listas.h"
#include "core/mod_main.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/kvr_input.h"

#include <QFrame>
#include <QTabWidget>

void VendasDinheiro::Campo_PediuLista(int Index)
{
    // A field asks for the list of the button with its own index: the trailer plate's request
    // opens the suppliers of the supplier price panel; fields without a button have none.
    btLista_Click(Index);
}

void VendasDinheiro::btLista_Click(int Index)
{
    Listas lista;
    lista.bd = mybd;
    RecordsetPtr rs;
    switch (Index) {
    case 0:
    case 21:
        rs = mybd->AbreRecordset(QStringLiteral(
            R"(SELECT CODIGO AS "Código", NOME AS "Nome" FROM VENDEDOR ORDER BY NOME)"));
        // A listed seller exists: leaving the field needs no check.
        PoeEscolhido(Index, lista.Vendedores(rs));
        break;
    case 1:
        rs = mybd->AbreRecordset(QStringLiteral(
            R"(SELECT CODIGO AS "Código", NOME AS "Nome" FROM FORNEC WHERE INACTIVO = 0)"));
        // The trailer plate's request fills the supplier price panel's field: its tab comes to
        // the front, so that the field can take the focus and check the supplier as it is left.
        Tabulador->setCurrentWidget(fConFon);
        PoeEscolhido(28, lista.Fornecedores(rs));
        break;
    case 3:
        ListaDocumentos();
        break;
    case 4:
        oClientes->bd = mybd;
        rs = oClientes->Lista();
        // The chosen customer is read as the field is left.
        if (PoeEscolhido(4, lista.Clientes(rs)))
            bCampoAlterado = true;
        break;
    default:
        break;
    }
}

bool VendasDinheiro::PoeEscolhido(int Destino, const QString &Codigo)
{
    kvr_input *campo = Campo[Destino];
    if (Codigo.isEmpty()) {
        campo->setFocus();
        return false;
    }
    campo->setText(Codigo);
    campo->setFocus();
    mod_main::EnviaTeclas(QStringLiteral("{TAB}"));
    return true;
}
