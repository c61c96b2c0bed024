// The last sales and purchases window of one article for the customer or supplier being served.

#include "articles/frmInformar.h"

#include "articles/MovementPanel.h"
#include "core/Clientes.h"
#include "core/Fornecedor.h"
#include "core/Mod_Tools.h"
#include "core/cl_Artigos.h"
#include "core/mod_main.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>

namespace {

// The content is Largura - 240 = 11505 twips wide, which leaves 120 on each side. The exit button
// keeps the same margin: it starts at 11745 - 1455 = 10290 and, being 1335 wide, ends at 11625.
const int Largura = 11745;
const int Altura = 6300;

} // namespace

frmInformar::frmInformar(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmInformar"));
    setWindowTitle(QStringLiteral("Últimas Vendas/Compras"));
    setDesignSize(Largura, Altura);
}

frmInformar::~frmInformar() = default;

void frmInformar::criaControlos()
{
    setWorkingLook();
    const QFont negrito = Fonts::font(QStringLiteral("Verdana"), 8.25, true);

    const ControlBuilder janela(this);
    Label2_0 = janela.label(QStringLiteral("Label2(0)"), QString(), {120, 60, Largura - 240, 285});
    Label2_0->setFont(negrito);
    Label2_1 = janela.label(QStringLiteral("Label2(1)"), QString(), {120, 360, Largura - 240, 285});
    Label2_1->setFont(negrito);

    Painel = new MovementPanel(this, 120, 660, Largura - 240, false);

    btSair = janela.btSair({Largura - 1455, 660 + MovementPanel::AlturaTwips + 120, 1335, 375});
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"), &frmInformar::btSair_Click);
}

// Creates the three readers that ColocaInfo uses without a null check; it can do so because it
// calls Load first. They get their database object there, not here.
void frmInformar::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    Artigo = new cl_Artigos(this);
    Cliente = new Clientes(this);
    Forn = new Fornecedor(this);
    Label2_1->setText(QString());
}

// The article line comes from the member sArt and the third party from the member sTerceiro, so
// both must be set before the call; sArtigo is used only for the movements.
void frmInformar::ColocaInfo(const QString &sArtigo, const QString &, qint16 iModo)
{
    Load();
    Painel->TitulosDoModo(iModo);
    Painel->LimpaNome();

    Artigo->setsCodigo(sArt);
    Artigo->bd = bd;
    MovementPanel::LinhaComNome(*Label2_0, sArt, Artigo->Ler());

    RecordsetPtr rs;
    // Mode 1 means a customer, any other value a supplier.
    if (iModo == 1) {
        Cliente->bd = bd;
        rs = Cliente->Ler(sTerceiro);
    } else {
        Forn->bd = bd;
        rs = Forn->Ler(sTerceiro);
    }
    MovementPanel::LinhaComNome(*Label2_1, sTerceiro, rs);

    // The limits stay 0 without a parameters row.
    qint16 TopVendas = 0;
    qint16 TopCompras = 0;
    if (rsParametros && rsParametros->RecordCount() > 0) {
        TopVendas = qint16(Mod_Tools::ValorLong(rsParametros->value(QStringLiteral("TopVendas"))));
        TopCompras =
            qint16(Mod_Tools::ValorLong(rsParametros->value(QStringLiteral("TopCompras"))));
    }
    UltimasVendasCompras(sArtigo, TopVendas, TopCompras, sTerceiro);
}

void frmInformar::UltimasVendasCompras(const QString &sArtigo, qint16 TopVendas, qint16 TopCompras,
                                       const QString &sTerceiro)
{
    Load();
    // A failing query is reported and leaves its grid and those after it hidden: the window still
    // opens with what was read, rather than staying loaded and never shown.
    EventGuard::run(QStringLiteral("UltimasVendasCompras"), [&] {
        // The panel gets the member iModo, not the parameter ColocaInfo received, so the opener
        // has to keep the two equal.
        Painel->Preenche(*bd, sArtigo, sTerceiro, TopVendas, TopCompras, iModo);
    });
}

// Reads nothing: the window shows what ColocaInfo has put in it, so the opener calls that first.
void frmInformar::mostra(QWidget *Pai)
{
    showEmbedded(Pai);
}

void frmInformar::btSair_Click()
{
    Unload();
}
