// The attendance sheet's side panels.

#include "attendance/SheetSidePanels.h"

#include "articles/MovementPanel.h"
#include "attendance/ArticleInfoFill.h"
#include "core/Clientes.h"
#include "core/Mod_Tools.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PropertyPanel.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// The history panel as the sheet places it, under the article information and the equivalents.
MovementPanel::Layout historico()
{
    MovementPanel::Layout layout;
    layout.boxName = QStringLiteral("GroupBox2");
    layout.box = {9360, 4320, 11535, 5055};
    const double precos[] = {360, 3840, 8160};
    const double grelhas[] = {120, 3240, 7440};
    const double larguras[] = {2850, 3930, 3930};
    // Each pass places one of the three blocks, its price above its title and grid. For i = 1 the
    // caption starts at 3840 and the value at 3840 + 720 = 4560; the grid runs from 3240 to 3240 +
    // 3930 = 7170, short of the third at 7440.
    for (int i = 0; i < 3; ++i) {
        layout.priceCaptions[i] = {precos[i], 360, 660, 255};
        layout.priceValues[i] = {precos[i] + 720, 360, 1515, 300};
        layout.titles[i] = {grelhas[i], 1200, larguras[i], 255};
        layout.grids[i] = {grelhas[i], 1560, larguras[i], 2775};
    }
    layout.name = {120, 4560, 11175, 195};
    return layout;
}

} // namespace

// Creates the panels on the sheet itself. The equivalents grid, the third party's line and the
// history box start hidden; the article information panel does not.
SheetSidePanels::SheetSidePanels(QWidget *sheet) : QObject(sheet)
{
    const ControlBuilder janela(sheet);
    PropertyGrid = janela.add<PropertyPanel>(QStringLiteral("PropertyGrid"), {9240, 0, 2895, 3975});
    gr_equi = janela.add<DataGrid>(QStringLiteral("gr_equi"), {13440, 120, 7455, 3735});
    gr_equi->hide();
    Label2_1 = janela.label(QStringLiteral("Label2(1)"), QString(), {9360, 4080, 11325, 195});
    Label2_1->setFont(Fonts::font(QStringLiteral("Verdana"), 8.25, true));
    Label2_1->hide();
    Painel = new MovementPanel(sheet, historico());
    for (int titulo : {7, 8, 9})
        Painel->Label2(titulo)->setAlignment(Qt::AlignCenter);
    GroupBox2()->hide();
}

QGroupBox *SheetSidePanels::GroupBox2() const
{
    return Painel->gb_Terceiros;
}

// Passes no categories, so the fill uses its default, All, and "UPOF" is included.
void SheetSidePanels::MostraInfoArtigo(const QString &Artigo, const QString &Cliente)
{
    ArticleInfoFill::MostraInfoArtigo(*PropertyGrid, Artigo, Cliente);
}

void SheetSidePanels::PreencheGrelha(const RecordsetPtr &rs)
{
    Mod_Tools::EstiloEquivalencias(*gr_equi);
    gr_equi->setRecordset(rs);
    Mod_Tools::ColunaEquivalencia(*gr_equi);
    gr_equi->refresh();
    gr_equi->show();
}

// Clears the old article name, writes the third party's line, then fetches the row limits and
// fills the history. The third party is read through leitor, a customer reader, whatever iModo
// says; iModo is only passed on to the fill.
void SheetSidePanels::ColocaInfo(AcessoDados &bd, Clientes &leitor, const QString &sArtigo,
                                 const QString &sTerceiro, qint16 iModo)
{
    Painel->LimpaNome();
    // The reader needs its database before Ler is called on the next line.
    leitor.bd = &bd;
    MovementPanel::LinhaComNome(*Label2_1, sTerceiro, leitor.Ler(sTerceiro));
    Label2_1->show();
    qint16 TopVendas = 0;
    qint16 TopCompras = 0;
    // Takes both counts by reference and sets them for the call below.
    MovementPanel::LinhasDosParametros(TopVendas, TopCompras);
    UltimasVendasCompras(bd, sArtigo, TopVendas, TopCompras, sTerceiro, iModo);
}

void SheetSidePanels::UltimasVendasCompras(AcessoDados &bd, const QString &sArtigo,
                                           qint16 TopVendas, qint16 TopCompras,
                                           const QString &sTerceiro, qint16 iModo)
{
    // Preenche takes the third party before the two counts, while this method takes it after them.
    Painel->Preenche(bd, sArtigo, sTerceiro, TopVendas, TopCompras, iModo);
}

// Only hides: the contents stay as they were, and the article information panel remains visible.
void SheetSidePanels::Esconde()
{
    GroupBox2()->hide();
    gr_equi->hide();
    Label2_1->hide();
}
