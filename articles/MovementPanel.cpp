// The shared movement panel of the article information windows: prices, last sales and
// purchases, last workshop documents and the name line.

#include "articles/MovementPanel.h"

#include "core/Mod_Tools.h"
#include "core/Mod_Tools_Grelhas.h"
#include "core/mod_main.h"
#include "platform/ui/CodeAndName.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Fonts.h"
#include "platform/values/Format.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using Rotina = void (*)(DataGrid &);

// The panel only shows what was done: nothing in its grids is edited, added or deleted.
DataGrid *grelha(const ControlBuilder &painel, const QString &nome, const TwipsRect &lugar)
{
    // The grid starts hidden and stays so until preencheGrelha gets rows for it, so a panel that
    // has not been filled shows captions alone.
    auto *grid = painel.add<DataGrid>(nome, lugar);
    grid->setAllowAdd(false);
    grid->setAllowDelete(false);
    grid->setAllowEdit(false);
    grid->hide();
    return grid;
}

// A grid shows its rows under its preset look and columns; without rows it is hidden and only
// its caption stays.
void preencheGrelha(DataGrid &grelha, const RecordsetPtr &rs, Rotina estilo, Rotina colunas)
{
    // A null recordset counts as an empty one. The grid is then only hidden: its look, columns and
    // rows are left as they were.
    if (!rs || rs->RecordCount() < 1) {
        grelha.hide();
        return;
    }
    estilo(grelha);
    grelha.setRecordset(rs);
    colunas(grelha);
    grelha.refresh();
    // Reading the rows again leaves no current row; the first one is current, as after binding,
    // so that entering the grid names its customer or supplier.
    if (grelha.currentRow() < 0)
        grelha.setCurrentCell(0, 0);
    grelha.show();
}

} // namespace

MovementPanel::Layout MovementPanel::layoutForWidth(int leftTwips, int topTwips, int widthTwips,
                                                    bool folhasObra)
{
    Layout layout;
    layout.box = {double(leftTwips), double(topTwips), double(widthTwips), double(AlturaTwips)};
    // Each price takes a caption 600 wide and a value box 660 to the right of the caption's left
    // edge, which leaves 60 between them. The first box runs from 780 to 2280, so the second
    // caption at 2520 clears it by 240.
    const double esquerdasPrecos[] = {120, 2520, 4920};
    for (int i = 0; i < 3; ++i) {
        layout.priceCaptions[i] = {esquerdasPrecos[i], 270, 600, 255};
        layout.priceValues[i] = {esquerdasPrecos[i] + 660, 240, 1500, 315};
    }

    // Side by side, left to right, each under its caption.
    const double topoTitulos = 720;
    const double topoGrelhas = 990;
    const double alturaGrelhas = 3420;
    const double margem = 120;
    // Each width holds its grid and the gap after it; the last grid ends at the right margin.
    // The first grid holds its date and price whole.
    const QList<double> larguras = folhasObra ? QList<double>{2400, 3250, 3300, widthTwips - 9090.0}
                                              : QList<double>{2900, 4150, widthTwips - 7190.0};
    // The constants 9090 and 7190 above are the fixed widths plus 140: the two margins of 120 less
    // the gap of 100 that the last grid gives up. With the workshop grid, x reaches 120 + 2400 +
    // 3250 + 3300 = 9070, and the last grid ends at 9070 + (widthTwips - 9090) - 100 = widthTwips
    // - 120. Change a fixed width and its constant must change by as much. The last grid has a
    // positive width only when widthTwips is above 9190, or above 7290 without the workshop grid.
    double x = margem;
    for (int i = 0; i < larguras.size(); ++i) {
        const TwipsRect titulo{x, topoTitulos, larguras[i] - 100, 255};
        const TwipsRect grelha{x, topoGrelhas, larguras[i] - 100, alturaGrelhas};
        if (i < 3) {
            layout.titles[i] = titulo;
            layout.grids[i] = grelha;
        } else {
            // Only the four-width list gets here. Assigning workshopGrid is also what tells the
            // constructor to build the workshop caption and grid.
            layout.workshopTitle = titulo;
            layout.workshopGrid = grelha;
        }
        x += larguras[i];
    }
    // The line starts at 990 + 3420 + 120 = 4530 and ends at 4815, inside the 4900 of AlturaTwips.
    // Taller grids would need a larger AlturaTwips too.
    layout.name = {margem, topoGrelhas + alturaGrelhas + 120, widthTwips - 2 * margem, 285};
    return layout;
}

MovementPanel::MovementPanel(QWidget *window, int leftTwips, int topTwips, int widthTwips,
                             bool folhasObra)
    : MovementPanel(window, layoutForWidth(leftTwips, topTwips, widthTwips, folhasObra))
{
}

// The base starts without a parent because the box that will own the panel does not exist until
// the body has built it.
MovementPanel::MovementPanel(QWidget *window, const Layout &layout) : QObject(nullptr)
{
    gb_Terceiros = ControlBuilder(window).frame(layout.boxName, QString(), layout.box);
    gb_Terceiros->setFont(Fonts::font(QStringLiteral("Verdana"), 8.25));
    // The panel lives and dies with its controls.
    setParent(gb_Terceiros);
    // This builder works inside the group box, so the places it receives are measured from the box
    // and not from the window.
    const ControlBuilder painel(gb_Terceiros);
    const auto rotulo = [&painel, this](int index, const QString &texto, const TwipsRect &lugar) {
        m_label[index] =
            painel.label(ControlBuilder::element(QStringLiteral("Label2"), index), texto, lugar);
    };

    const QFont negrito = Fonts::font(QStringLiteral("Verdana"), 8.25, true);
    // The label numbers are not in a regular order: for PVP3 the caption is 13 and the value 12,
    // the reverse of the other two pairs. mostraPrecos writes to the value numbers given here, so
    // both places must agree.
    const struct
    {
        int titulo;
        int valor;
        const char *texto;
    } precos[] = {{5, 6, "PVP1"}, {10, 11, "PVP2"}, {13, 12, "PVP3"}};
    for (int i = 0; i < 3; ++i) {
        rotulo(precos[i].titulo, QString::fromUtf8(precos[i].texto), layout.priceCaptions[i]);
        rotulo(precos[i].valor, QString(), layout.priceValues[i]);
        QLabel *valor = m_label[precos[i].valor];
        valor->setFrameShape(QFrame::Box);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setFont(negrito);
    }

    rotulo(7, QStringLiteral("Últimas Vendas ao Cliente"), layout.titles[0]);
    Ultimas = grelha(painel, QStringLiteral("Ultimas"), layout.grids[0]);
    rotulo(8, QStringLiteral("Últimas Vendas a outros clientes"), layout.titles[1]);
    UltimasOutros = grelha(painel, QStringLiteral("UltimasOutros"), layout.grids[1]);
    rotulo(9, QStringLiteral("Últimas Compras"), layout.titles[2]);
    UltimasCompras = grelha(painel, QStringLiteral("UltimasCompras"), layout.grids[2]);
    // Without a workshop place, grFolhasObra and m_label[0] stay null. Preenche tests the grid
    // pointer before it runs the workshop query.
    if (layout.workshopGrid) {
        rotulo(0, QStringLiteral("Últimas Folhas de Obra"), layout.workshopTitle);
        grFolhasObra = grelha(painel, QStringLiteral("grFolhasObra"), *layout.workshopGrid);
    }
    rotulo(14, QString(), layout.name);
    m_label[14]->setAlignment(Qt::AlignCenter);

    // The connections come after label 14 is built, because the handlers write to it without a
    // null test. The workshop grid is not connected, so moving through its rows leaves the name
    // line alone.
    const auto liga = [this](DataGrid *grid, const QString &nome, void (MovementPanel::*focus)(),
                             void (MovementPanel::*linha)(int)) {
        connect(grid, &DataGrid::gotFocus, this,
                EventGuard::handler(nome + QStringLiteral("_GotFocus"), this, focus));
        connect(grid, &DataGrid::rowChanged, this,
                EventGuard::handler(nome + QStringLiteral("_RowChange"), this, linha));
    };
    liga(Ultimas, QStringLiteral("Ultimas"), &MovementPanel::Ultimas_GotFocus,
         &MovementPanel::Ultimas_RowChange);
    liga(UltimasOutros, QStringLiteral("UltimasOutros"), &MovementPanel::UltimasOutros_GotFocus,
         &MovementPanel::UltimasOutros_RowChange);
    liga(UltimasCompras, QStringLiteral("UltimasCompras"), &MovementPanel::UltimasCompras_GotFocus,
         &MovementPanel::UltimasCompras_RowChange);
}

QLabel *MovementPanel::Label2(int index) const
{
    // Numbers 1 to 4 lie in range but have no label, so they give null just as a number outside 0
    // to 14 does. Callers must be ready for null.
    return index >= 0 && index < 15 ? m_label[index] : nullptr;
}

void MovementPanel::TitulosDoModo(qint16 iModo)
{
    // The change goes one way: other modes leave the captions as they stand, and nothing here puts
    // the customer captions back after mode 2.
    if (iModo == 2) {
        m_label[7]->setText(QString());
        m_label[8]->setText(QStringLiteral("Últimas Vendas"));
    }
}

void MovementPanel::LimpaNome()
{
    m_label[14]->setText(QString());
}

void MovementPanel::Preenche(AcessoDados &bd, const QString &sArtigo, const QString &sTerceiro,
                             qint16 TopVendas, qint16 TopCompras, qint16 iModo)
{
    // One recordset variable serves the queries in turn, and the constant passed before iModo
    // picks what each one reads. If a query throws, the grids filled before it keep the new
    // article's rows and the later ones are not touched.
    RecordsetPtr rs;
    if (iModo == 1) {
        Mod_Tools::PesquisaMovimentos(bd, sArtigo, sTerceiro, rs, TopVendas, TopCompras,
                                      Mod_Tools::VendasCliente, iModo);
        preencheGrelha(*Ultimas, rs, Mod_Tools::EstiloUltimas, Mod_Tools::ColunasUltimas);
    } else {
        // An earlier fill in mode 1 may have left this grid showing, so it has to be hidden here.
        Ultimas->hide();
    }

    // Each further query starts from a null pointer. Should it leave rs unset, its grid is hidden
    // instead of showing the rows of the query before.
    rs.reset();
    Mod_Tools::PesquisaMovimentos(bd, sArtigo, sTerceiro, rs, TopVendas, TopCompras,
                                  Mod_Tools::VendasOutros, iModo);
    preencheGrelha(*UltimasOutros, rs, Mod_Tools::EstiloUltimasOutros,
                   Mod_Tools::ColunasUltimasOutros);

    rs.reset();
    Mod_Tools::PesquisaMovimentos(bd, sArtigo, sTerceiro, rs, TopVendas, TopCompras,
                                  Mod_Tools::Compras, iModo);
    preencheGrelha(*UltimasCompras, rs, Mod_Tools::EstiloUltimasCompras,
                   Mod_Tools::ColunasUltimasCompras);

    rs.reset();
    Mod_Tools::PesquisaMovimentos(bd, sArtigo, sTerceiro, rs, TopVendas, TopCompras,
                                  Mod_Tools::FichaArtigo, iModo);
    mostraPrecos(rs);

    if (grFolhasObra) {
        rs.reset();
        Mod_Tools::PesquisaMovimentos(bd, sArtigo, sTerceiro, rs, TopVendas, TopCompras,
                                      Mod_Tools::FolhasObra, iModo);
        // The workshop grid has no presets of its own: it takes the look of UltimasOutros and the
        // columns of Ultimas, so a change to either preset shows here as well.
        preencheGrelha(*grFolhasObra, rs, Mod_Tools::EstiloUltimasOutros,
                       Mod_Tools::ColunasUltimas);
    }
}

void MovementPanel::mostraPrecos(const RecordsetPtr &rs)
{
    if (rs && rs->RecordCount() > 0) {
        const QString picture = QStringLiteral("#,###,##0.00");
        m_label[6]->setText(
            Format::number(Mod_Tools::ValorMoeda(rs->value(QStringLiteral("PVPSIVA"))), picture));
        m_label[11]->setText(
            Format::number(Mod_Tools::ValorMoeda(rs->value(QStringLiteral("PVALSIVA"))), picture));
        m_label[12]->setText(Format::number(
            Mod_Tools::ValorMoeda(rs->value(QStringLiteral("PVP3_SEM_IVA"))), picture));
        return;
    }
    // Without an article record the prices are set to zero, so those of the article shown before
    // do not stay on the panel.
    const QString zero = Format::number(Currency(), QStringLiteral("###,##0.00"));
    for (int i : {6, 11, 12})
        m_label[i]->setText(zero);
}

void MovementPanel::LinhasDosParametros(qint16 &TopVendas, qint16 &TopCompras)
{
    // Both counts are set before the settings record is looked at, so the caller gets 0 and not
    // its own earlier values when there is no record.
    TopVendas = 0;
    TopCompras = 0;
    if (rsParametros && rsParametros->RecordCount() > 0) {
        TopVendas = qint16(Mod_Tools::ValorLong(rsParametros->value(QStringLiteral("TopVendas"))));
        TopCompras =
            qint16(Mod_Tools::ValorLong(rsParametros->value(QStringLiteral("TopCompras"))));
    }
}

void MovementPanel::LinhaComNome(QLabel &rotulo, const QString &codigo, const RecordsetPtr &rs)
{
    if (!rs || rs->RecordCount() < 1) {
        rotulo.clear();
        // The tooltip is cleared with the text; otherwise one left from an earlier code would
        // still appear over an empty label.
        rotulo.setToolTip(QString());
        return;
    }
    CodeAndName::show(rotulo, codigo, Mod_Tools::ValorTexto(rs->value(QStringLiteral("Nome"))));
}

// The customer of the this-customer grid is the one on the third party line already.
void MovementPanel::Ultimas_GotFocus()
{
    LimpaNome();
}

void MovementPanel::Ultimas_RowChange(int)
{
    LimpaNome();
}

void MovementPanel::UltimasOutros_GotFocus()
{
    // Entering the grid need not change its row, so the name is shown here without the checks on
    // LastRow that a row change goes through.
    mostraNomeActual(*UltimasOutros);
}

void MovementPanel::UltimasOutros_RowChange(int LastRow)
{
    mostraNomeSeMudou(*UltimasOutros, LastRow);
}

void MovementPanel::UltimasCompras_GotFocus()
{
    mostraNomeActual(*UltimasCompras);
}

void MovementPanel::UltimasCompras_RowChange(int LastRow)
{
    mostraNomeSeMudou(*UltimasCompras, LastRow);
}

void MovementPanel::mostraNomeActual(const DataGrid &grelha)
{
    const int linha = grelha.currentRow();
    // With no current row or no Nome column the line keeps its text; it is not cleared.
    if (linha < 0 || !grelha.hasColumn(QStringLiteral("Nome")))
        return;
    m_label[14]->setText(Mod_Tools::ValorTexto(grelha.value(linha, QStringLiteral("Nome"))));
}

// Only a real move to a row that names someone changes the line; binding the rows (no row left)
// leaves it as it is.
void MovementPanel::mostraNomeSeMudou(const DataGrid &grelha, int LastRow)
{
    const int linha = grelha.currentRow();
    // LastRow counts from 1 and currentRow from 0, hence the + 1. Going from the first row to the
    // third gives LastRow 1 and linha 2; 1 differs from 3, so the name is updated. LastRow 3 with
    // linha 2 is the same row and is ignored, and a LastRow below 1 means there was no row to
    // leave.
    if (LastRow < 1 || linha < 0 || LastRow == linha + 1)
        return;
    // The row is judged by its first column, while the text shown comes from Nome, so a preset
    // that changes which column comes first also changes which rows are skipped.
    if (Mod_Tools::ValorTexto(grelha.value(linha, 0)).isEmpty())
        return;
    mostraNomeActual(grelha);
}
