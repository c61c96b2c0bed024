// The grid presets: the shared look of the grids and the column layout of each kind of list.

#include "core/Mod_Tools_Grelhas.h"

#include "platform/ui/Colours.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/values/AppError.h"

#include <optional>

namespace {

// Moeda serves prices, values and quantities alike; MoedaUltimas serves the Pr columns of the
// last-movement layouts, and Registo the hidden Id columns.
const QString Moeda = QStringLiteral("## ### ###.00");
const QString MoedaUltimas = QStringLiteral("##,##0.00");
const QString Registo = QStringLiteral("##,###.00");
const QString Data = QStringLiteral("dd-mm-yyyy");

// What a style preset sets beyond what every preset sets; an empty switch is left as the grid
// was designed.
struct Estilo
{
    // Each switch has three states: on, off, or empty for untouched. The presets fill them by
    // position, as in Estilo{false, true, true}, so changing the order of these fields would
    // silently change what the grids allow.
    std::optional<bool> adicionar;
    std::optional<bool> apagar;
    std::optional<bool> editar;
    int linhas = 0;
    int colunas = 3;
    bool estilosNomeados = true; // "GroupHeader" and "Pintar"
};

// The common part of the Estilo presets: switches, size, font and row colours, then the heading,
// then the named styles when asked for. GrelhaMatriculas shows the order it is meant for: style
// first, recordset next, columns last.
void aplicaEstilo(DataGrid &grelha, const Estilo &estilo)
{
    grelha.setDataMode(DataGrid::DataMode::Bound);
    if (estilo.adicionar)
        grelha.setAllowAdd(*estilo.adicionar);
    if (estilo.apagar)
        grelha.setAllowDelete(*estilo.apagar);
    if (estilo.editar)
        grelha.setAllowEdit(*estilo.editar);
    // The binding that follows sets both; a grid filled by its values keeps them.
    grelha.setRowCount(estilo.linhas);
    grelha.setColumnCount(estilo.colunas);
    grelha.setFont(Fonts::font(QStringLiteral("Verdana"), 8));
    grelha.setAlternatingColours(Colours::rowFirst(), Colours::rowSecond());

    GridStyle &heading = grelha.style(QStringLiteral("Heading"));
    heading.setAlignment(Qt::AlignCenter);
    heading.setFont(Fonts::font(QStringLiteral("Verdana"), 8));
    if (!estilo.estilosNomeados)
        return;
    GridStyle &groupHeader = grelha.style(QStringLiteral("GroupHeader"));
    // The grid's font is read here, so it has to be set first, as it is above.
    groupHeader.setFontSize(8, grelha.font());
    groupHeader.setBackColour(Colours::groupHeaderBack());
    // A grid that ran a preset before has "Pintar" already: it is left as it is.
    try {
        // For a name already there the exception also skips the two setters below, so whatever was
        // done to "Pintar" since the first run survives a second one.
        GridStyle &pintar = grelha.addStyle(QStringLiteral("Pintar"));
        pintar.setForeColour(QColor(0, 0, 0));
        pintar.setFont(Fonts::font(QStringLiteral("Verdana"), 8, true));
    } catch (const AppError &) {
    }
}

// All three switches are given as false; a plain Estilo{} would instead leave the grid's own
// editing settings standing.
Estilo semEdicao()
{
    return Estilo{false, false, false};
}

// The editing switches stay empty, so these grids keep the ones they were designed with, and
// without the named styles their "GroupHeader" is not touched either.
Estilo ultimas()
{
    Estilo estilo;
    estilo.linhas = 15;
    estilo.colunas = 4;
    estilo.estilosNomeados = false;
    return estilo;
}

// Codigos: the column holds codes (articles, documents, third parties), never shown cut.
enum Flags { Nenhum = 0, SoLeitura = 1, Editavel = 2, Oculta = 4, Codigos = 8 };

// One column of a layout: found by its key, then caption, type, picture, width, edit length
// (when given) and the flags named.
GridColumn &coluna(DataGrid &grelha, const QString &chave, const QString &titulo, FieldType tipo,
                   double largura, const QString &formato, int comprimento, int flags)
{
    // An empty picture, a length of 0 and a flag not named leave the column's setting as it is;
    // nothing is reset. A layout without Oculta therefore does not bring back a column hidden
    // earlier. The column is returned so that a caller can add what the parameters do not cover,
    // as is done for CB.
    GridColumn &c = grelha.column(chave);
    c.setCaption(titulo);
    c.setType(tipo);
    if (!formato.isEmpty())
        c.setFormat(formato);
    c.setWidth(largura);
    if (comprimento > 0)
        c.setEditLength(comprimento);
    // SoLeitura and Editavel both allow the focus and differ only in read-only; with both,
    // SoLeitura wins, and with neither, as for Obs, both settings stay untouched. Example:
    // SoLeitura | Codigos is 9, which sets read-only here, skips the Oculta test (9 & 4 is 0) and
    // marks the codes.
    if (flags & (SoLeitura | Editavel)) {
        c.setReadOnly(flags & SoLeitura);
        c.setFocusable(true);
    }
    if (flags & Oculta)
        c.setHidden(true);
    if (flags & Codigos)
        c.setHoldsCodes(true);
    return c;
}

// The grid as wide as its shown columns, and 400 twips more.
void ajustaLargura(DataGrid &grelha, const QStringList &chaves)
{
    // Asks each column for its width and whether it is hidden, so it must run after the columns
    // are laid out. For ColunasPendentes with all five shown: 2000 + 1300 + 1000 + 1200 + 1300 is
    // 6800, and the grid becomes 7200 wide. A shown column missing from chaves is not counted, so
    // a column added to a layout belongs in its list as well.
    double total = 0;
    for (const QString &chave : chaves) {
        const GridColumn &c = grelha.column(chave);
        if (!c.isHidden())
            total += qRound(c.width());
    }
    grelha.setWidthTwips(total + 400);
}

// The document-line layout in two forms. With vendas the discount and the value are still laid out
// in full, only hidden, so they stay reachable by key.
void colunasLinhas(DataGrid &grelha, bool vendas)
{
    const int valores = vendas ? SoLeitura | Oculta : SoLeitura;
    coluna(grelha, QStringLiteral("Artigo"), QStringLiteral("Artigo"), FieldType::Text, 2000, {},
           15, SoLeitura | Codigos);
    // Editavel frees this column only; the grid's own AllowEdit, which EstiloLinhasDoc turns off,
    // is a separate switch.
    coluna(grelha, QStringLiteral("Descr"), QStringLiteral("Descritivo"), FieldType::Text, 3000, {},
           10, Editavel);
    coluna(grelha, QStringLiteral("Quant"), QStringLiteral("Qtd."), FieldType::Currency, 1000,
           Moeda, 15, SoLeitura);
    coluna(grelha, QStringLiteral("PrUnit"), QStringLiteral("P.U."), FieldType::Currency, 1200,
           Moeda, 15, SoLeitura);
    coluna(grelha, QStringLiteral("Desc"), QStringLiteral("Desc."), FieldType::Currency, 1000,
           Moeda, 15, valores);
    coluna(grelha, QStringLiteral("Valor"), QStringLiteral("Valor"), FieldType::Currency, 1700,
           Moeda, 15, valores);
    // Hidden columns drop out of the width: the grid is 10300 wide with all six columns and 7600
    // with Desc and Valor hidden.
    ajustaLargura(grelha,
                  {QStringLiteral("Artigo"), QStringLiteral("Descr"), QStringLiteral("Quant"),
                   QStringLiteral("PrUnit"), QStringLiteral("Desc"), QStringLiteral("Valor")});
}

// One layout for two grids. With janelaPrincipal, UPC, PCM and Prazo are hidden and the shown
// columns add up to 1800 + 4050 + 1200 + 1200 = 8250; without it all seven show and need 15600.
// The grid's own width is not adjusted here.
void colunasPesquisa(DataGrid &grelha, bool janelaPrincipal)
{
    const int escondida = janelaPrincipal ? SoLeitura | Oculta : SoLeitura;
    coluna(grelha, QStringLiteral("Artigo"), QStringLiteral("Artigo"), FieldType::Text, 1800, {},
           15, SoLeitura | Codigos);
    coluna(grelha, QStringLiteral("NOME"), QStringLiteral("Designação Artigo"), FieldType::Text,
           janelaPrincipal ? 4050 : 6300, {}, 15, SoLeitura);
    coluna(grelha, QStringLiteral("UPC"), QStringLiteral("UPC"), FieldType::Currency,
           janelaPrincipal ? 1200 : 1500, Moeda, 15, escondida);
    coluna(grelha, QStringLiteral("PCM"), QStringLiteral("PCM"), FieldType::Currency, 1500, Moeda,
           15, escondida);
    coluna(grelha, QStringLiteral("Stock"), QStringLiteral("Stock"), FieldType::Currency,
           janelaPrincipal ? 1200 : 1500, Moeda, 15, SoLeitura);
    coluna(grelha, QStringLiteral("Prazo"), QStringLiteral("Stock Prazo"), FieldType::Currency,
           1500, Moeda, 15, escondida);
    coluna(grelha, QStringLiteral("PVP"), QStringLiteral("Preço Venda"), FieldType::Currency,
           janelaPrincipal ? 1200 : 1500, Moeda, 15, SoLeitura);
}

} // namespace

namespace Mod_Tools {

// Rows can be deleted and edited but not added. ColunasConsultasCliente makes every column it
// shows read-only, so editing matters only for a column such as CB, once something shows it.
void EstiloConsultasCliente(DataGrid &Grelha)
{
    aplicaEstilo(Grelha, Estilo{false, true, true});
}

void EstiloConsultasFornecedor(DataGrid &Grelha)
{
    aplicaEstilo(Grelha, semEdicao());
}

// EstiloPesquisa and EstiloPendentes call this preset, so a change here reaches the article search
// and the open items too.
void EstiloLinhasDoc(DataGrid &Grelha)
{
    aplicaEstilo(Grelha, semEdicao());
}

void EstiloPesquisa(DataGrid &Grelha)
{
    EstiloLinhasDoc(Grelha);
}

// The one preset that turns adding rows on; ColunaEquivalencia keeps its column writable to go
// with it.
void EstiloEquivalencias(DataGrid &Grelha)
{
    aplicaEstilo(Grelha, Estilo{true, true, true});
}

void EstiloPendentes(DataGrid &Grelha)
{
    EstiloLinhasDoc(Grelha);
}

void EstiloDocumentos(DataGrid &Grelha)
{
    aplicaEstilo(Grelha, semEdicao());
}

// EstiloUltimasOutros and EstiloUltimasCompras pass through here, so the three grids of last
// movements cannot drift apart in look.
void EstiloUltimas(DataGrid &Grelha)
{
    aplicaEstilo(Grelha, ultimas());
}

void EstiloUltimasOutros(DataGrid &Grelha)
{
    EstiloUltimas(Grelha);
}

void EstiloUltimasCompras(DataGrid &Grelha)
{
    EstiloUltimas(Grelha);
}

void ColunasConsultasCliente(DataGrid &Grelha)
{
    coluna(Grelha, QStringLiteral("Artigo"), QStringLiteral("Artigo"), FieldType::Text, 1800, {},
           15, SoLeitura | Codigos);
    coluna(Grelha, QStringLiteral("Nome"), QStringLiteral("Designação Artigo"), FieldType::Text,
           5100, {}, 15, SoLeitura);
    coluna(Grelha, QStringLiteral("Data"), QStringLiteral("Data"), FieldType::Date, 1200, Data, 10,
           SoLeitura);
    coluna(Grelha, QStringLiteral("UPC"), QStringLiteral("UPC"), FieldType::Currency, 1800, Moeda,
           15, SoLeitura | Oculta);
    coluna(Grelha, QStringLiteral("Preço"), QStringLiteral("Preço"), FieldType::Currency, 1300,
           Moeda, 15, SoLeitura);
    coluna(Grelha, QStringLiteral("Stock"), QStringLiteral("Stock"), FieldType::Currency, 1300,
           Moeda, 15, SoLeitura);
    coluna(Grelha, QStringLiteral("Id"), QStringLiteral("Id"), FieldType::Currency, 1500, Registo,
           10, Editavel | Oculta);
    // Neither SoLeitura nor Editavel is named, so read-only and focus stay as the grid has them;
    // up to 200 characters can be entered.
    coluna(Grelha, QStringLiteral("Obs"), QStringLiteral("Obs"), FieldType::Text, 1500, {}, 200,
           Oculta);
    coluna(Grelha, QStringLiteral("Util"), QStringLiteral("Util"), FieldType::Text, 800, {}, 10,
           SoLeitura);
    // With Nenhum and a length of 0, coluna sets just caption, type and width; the rest follows by
    // hand. The box is writable and starts unticked, but hidden, so a window that wants it only
    // has to show it.
    GridColumn &cb = coluna(Grelha, QStringLiteral("CB"), QStringLiteral("..."), FieldType::Bool,
                            700, {}, 0, Nenhum);
    cb.setEditor(GridColumn::Editor::CheckBox);
    cb.setDefaultValue(false);
    cb.setAlignment(Qt::AlignCenter);
    cb.setReadOnly(false);
    cb.setFocusable(true);
    cb.setHidden(true);
}

// Close to the customer layout, but the article's name comes under the key NomeArtigo instead of
// Nome, and there is a supplier reference and no UPC, Util or CB. The query bound to the grid has
// to use these names.
void ColunasConsultasFornecedor(DataGrid &Grelha)
{
    coluna(Grelha, QStringLiteral("Artigo"), QStringLiteral("Artigo"), FieldType::Text, 1800, {},
           15, SoLeitura | Codigos);
    coluna(Grelha, QStringLiteral("NomeArtigo"), QStringLiteral("Designação Artigo"),
           FieldType::Text, 5100, {}, 15, SoLeitura);
    coluna(Grelha, QStringLiteral("RefForn"), QStringLiteral("Ref.Fornecedor"), FieldType::Text,
           3000, {}, 15, SoLeitura | Oculta | Codigos);
    coluna(Grelha, QStringLiteral("Data"), QStringLiteral("Data"), FieldType::Date, 1200, Data, 10,
           SoLeitura);
    coluna(Grelha, QStringLiteral("Preço"), QStringLiteral("Preço"), FieldType::Currency, 1300,
           Moeda, 15, SoLeitura);
    coluna(Grelha, QStringLiteral("Stock"), QStringLiteral("Stock"), FieldType::Currency, 1300,
           Moeda, 15, SoLeitura);
    coluna(Grelha, QStringLiteral("Id"), QStringLiteral("Id"), FieldType::Currency, 1500, Registo,
           10, Editavel | Oculta);
    coluna(Grelha, QStringLiteral("Obs"), QStringLiteral("Obs"), FieldType::Text, 1500, {}, 200,
           Oculta);
}

void ColunasLinhasDoc(DataGrid &Grelha)
{
    colunasLinhas(Grelha, false);
}

void ColunasLinhasVD(DataGrid &Grelha)
{
    colunasLinhas(Grelha, true);
}

void ColunasPesquisaArtigos(DataGrid &Grelha)
{
    colunasPesquisa(Grelha, false);
}

void ColunasGrelhaEq(DataGrid &Grelha)
{
    colunasPesquisa(Grelha, true);
}

// Touches a single column and does not go through coluna, so its focus and edit length stay as
// they were.
void ColunaEquivalencia(DataGrid &Grelha)
{
    GridColumn &c = Grelha.column(QStringLiteral("ArtigoEquivalente"));
    c.setCaption(QStringLiteral("Equivalência"));
    c.setType(FieldType::Text);
    c.setWidth(2500);
    c.setReadOnly(false);
    c.setHoldsCodes(true);
}

void ColunasPendentes(DataGrid &Grelha)
{
    coluna(Grelha, QStringLiteral("Doc"), QStringLiteral("Doc."), FieldType::Text, 2000, {}, 15,
           SoLeitura | Codigos);
    // Both dates of this layout are writable as columns, while EstiloPendentes switches editing
    // off for the whole grid; the two settings are independent.
    coluna(Grelha, QStringLiteral("Data"), QStringLiteral("Data"), FieldType::Date, 1300, Data, 10,
           Editavel);
    coluna(Grelha, QStringLiteral("VLDOC"), QStringLiteral("Vlr Doc."), FieldType::Currency, 1000,
           Moeda, 15, SoLeitura);
    coluna(Grelha, QStringLiteral("VLPENDE"), QStringLiteral("Vlr Pend."), FieldType::Currency,
           1200, Moeda, 15, SoLeitura);
    coluna(Grelha, QStringLiteral("DATAVENC"), QStringLiteral("Data Vto."), FieldType::Date, 1300,
           Data, 10, Editavel);
    ajustaLargura(Grelha, {QStringLiteral("Doc"), QStringLiteral("Data"), QStringLiteral("VLDOC"),
                           QStringLiteral("VLPENDE"), QStringLiteral("DATAVENC")});
}

// Unlike ColunasPendentes, this leaves the grid's width alone; the three columns need 2100 + 1600
// + 1850 = 5550.
void ColunasDocumentos(DataGrid &Grelha)
{
    coluna(Grelha, QStringLiteral("Doc"), QStringLiteral("Documento"), FieldType::Text, 2100, {},
           15, SoLeitura | Codigos);
    coluna(Grelha, QStringLiteral("Data"), QStringLiteral("Data"), FieldType::Date, 1600, Data, 10,
           Editavel);
    coluna(Grelha, QStringLiteral("Total"), QStringLiteral("Total"), FieldType::Currency, 1850,
           Moeda, 15, SoLeitura);
}

void ColunasUltimas(DataGrid &Grelha)
{
    // The same layout serves the last sales (DATA, Pr, Nome) and the last workshop documents
    // (Cliente, DATA, Doc, Nome): the binding's captions tell which.
    const GridColumn *primeira = Grelha.columnAtPosition(1);
    // The captions tell the results apart, so the recordset must be bound before this runs. Sales
    // have DATA first, so this step is skipped; workshop documents have Cliente first. The caption
    // set here is the same word, so a second run decides alike.
    if (primeira && primeira->caption() == QLatin1String("Cliente"))
        coluna(Grelha, QStringLiteral("Cliente"), QStringLiteral("Cliente"), FieldType::Text, 800,
               {}, 15, SoLeitura | Codigos);
    // Laid out as text without a picture, so the Data format of the real date columns does not
    // apply.
    coluna(Grelha, QStringLiteral("DATA"), QStringLiteral("Data Doc."), FieldType::Text, 1150, {},
           10, SoLeitura);
    // Positions count from 1. In a sales result the third column is Nome, and in one with fewer
    // than three columns the pointer is null; both end in the price branch.
    const GridColumn *terceira = Grelha.columnAtPosition(3);
    if (terceira && terceira->caption() == QLatin1String("Doc"))
        coluna(Grelha, QStringLiteral("Doc"), QStringLiteral("Doc"), FieldType::Text, 800, {}, 15,
               SoLeitura | Codigos);
    else
        coluna(Grelha, QStringLiteral("Pr"), QStringLiteral("Preço"), FieldType::Currency, 800,
               MoedaUltimas, 15, SoLeitura);
    coluna(Grelha, QStringLiteral("Nome"), QStringLiteral("Nome."), FieldType::Text, 1000, {}, 10,
           SoLeitura | Oculta);
}

// Fits the VendasOutros result of PesquisaMovimentos: Cliente, DATA and Pr, with the hidden Nome
// beside them.
void ColunasUltimasOutros(DataGrid &Grelha)
{
    coluna(Grelha, QStringLiteral("Cliente"), QStringLiteral("Cliente"), FieldType::Text, 900, {},
           15, SoLeitura | Codigos);
    coluna(Grelha, QStringLiteral("DATA"), QStringLiteral("Data Doc."), FieldType::Text, 1200, {},
           10, SoLeitura);
    coluna(Grelha, QStringLiteral("Pr"), QStringLiteral("Preço"), FieldType::Currency, 800,
           MoedaUltimas, 15, SoLeitura);
    coluna(Grelha, QStringLiteral("Nome"), QStringLiteral("Nome Cliente"), FieldType::Text, 2000,
           {}, 10, SoLeitura | Oculta);
}

// Fits the Compras result of PesquisaMovimentos, where the third party's code comes under the
// alias Fornecedor instead of Cliente.
void ColunasUltimasCompras(DataGrid &Grelha)
{
    coluna(Grelha, QStringLiteral("Fornecedor"), QStringLiteral("Fornec."), FieldType::Text, 900,
           {}, 3, SoLeitura | Codigos);
    coluna(Grelha, QStringLiteral("DATA"), QStringLiteral("Data Doc."), FieldType::Text, 1250, {},
           10, SoLeitura);
    coluna(Grelha, QStringLiteral("Pr"), QStringLiteral("Preço"), FieldType::Currency, 800,
           MoedaUltimas, 15, SoLeitura);
    coluna(Grelha, QStringLiteral("Nome"), QStringLiteral("Nome Fornecedor"), FieldType::Text, 2000,
           {}, 10, SoLeitura | Oculta);
}

// Does in one call what other grids get from an Estilo and a Colunas preset with the binding
// between them. The columns are taken by position, so the query must give the code first and the
// name second; further columns keep what the binding gave them.
void GrelhaMatriculas(DataGrid &Grelha, RecordsetPtr rs)
{
    Estilo estilo = semEdicao();
    aplicaEstilo(Grelha, estilo);
    // The loop below has to follow the binding, since the positions it asks for are those of this
    // result.
    Grelha.setRecordset(std::move(rs));
    // The result's first two fields (Cliente and Nome), under the plate grid's own captions; the
    // code stays readable by its field's key.
    const struct
    {
        int posicao;
        const char *titulo;
        double largura;
    } colunas[] = {{1, "Código", 1800}, {2, "Nome", 5100}};
    for (const auto &c : colunas) {
        // A result with too few columns raises an AppError for the caller to handle; with only one
        // column, the first has been laid out by then.
        GridColumn *column = Grelha.columnAtPosition(c.posicao);
        if (!column)
            throw AppError(3265, QStringLiteral("A grelha não tem a coluna %1.").arg(c.posicao));
        // The titles are narrow literals holding UTF-8, and fromUtf8 keeps the accent of "Código"
        // intact.
        column->setCaption(QString::fromUtf8(c.titulo));
        column->setType(FieldType::Text);
        column->setWidth(c.largura);
        column->setEditLength(15);
        column->setReadOnly(true);
        column->setFocusable(true);
        column->setHoldsCodes(c.posicao == 1);
    }
}

} // namespace Mod_Tools
