// The sales editor's lines grid: its columns, the VAT rate slots, the value of a line, the
// document's totals and the grid's own events (defaults, the article search, keys, moving
// between rows, removed rows, the line of an associated article).

#include "sales/VendasDinheiro.h"

#include "articles/cl_Pesquisa.h"
#include "core/mod_main.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/Colours.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Blanks.h"
#include "platform/values/Format.h"
#include "platform/values/ValueConversions.h"
#include "sales/LinhaMovimentos.h"
#include "sales/TotaisDocumento.h"

#include <QGroupBox>
#include <QLabel>

using namespace ColunasMovimentos;

namespace {

enum Marca { Nada = 0, Visivel = 1, SoLeitura = 2 };

struct DefinicaoColuna
{
    const char *chave;
    const char *titulo;
    FieldType tipo;
    int largura; // twips
    int edicao;  // characters
    const char *formato;
    int marcas;
};

const QString Numero = QStringLiteral("##,##0.00");

// Every column the editor's handlers read by key, in order; a column not marked visible is
// hidden, and the read-only ones are also out of the tab order.
// The texts of a stored line (description, discount, warehouse, series) fit as long as the ERP
// keeps them: a document is always shown whole.
const DefinicaoColuna Colunas[] = {
    {"Mov", "Tipo", FieldType::Text, 500, 3, "", Visivel},
    {"Artigo", "Artigo", FieldType::Text, 1500, 15, "", Visivel},
    // The article's name goes in whole: as long as the ERP's article names and line texts.
    {"Nome", "Designação", FieldType::Text, 5850, 80, "", Visivel},
    {"Qtd", "Qtd.", FieldType::Currency, 1000, 8, "##,##0.00", Visivel},
    {"PUnit", "Preço", FieldType::Currency, 1100, 8, "##,##0.00", Visivel},
    {"Desconto", "Desc.", FieldType::Text, 1000, 30, "", Visivel},
    {"IVA", "Iva", FieldType::Int16, 700, 8, "", Visivel},
    {"Tipo", "Tipo", FieldType::Int16, 700, 8, "", Nada},
    {"Estado", "Estado", FieldType::Bool, 700, 8, "", Nada},
    {"Alterado", "Alterado", FieldType::Bool, 700, 8, "", Nada},
    {"LinN", "LinN", FieldType::Int16, 700, 8, "", Nada},
    {"DComp", "DComp", FieldType::Currency, 700, 8, "", Nada},
    {"Stock", "Stock", FieldType::Currency, 1600, 9, "##,##0.00", SoLeitura},
    {"VlLinha", "Valor Linha", FieldType::Currency, 1400, 9, "##,##0.00", Visivel | SoLeitura},
    {"DataUVenda", "Data", FieldType::Text, 1600, 10, "", SoLeitura},
    {"Preco", "PreçoV", FieldType::Currency, 1600, 9, "##,##0.00", Nada},
    {"Compra", "Compra", FieldType::Currency, 1600, 9, "##,##0.00", Nada},
    {"DocOr", "DocOr", FieldType::Text, 1600, 9, "", Nada},
    {"DocAno", "DocAno", FieldType::Int16, 1600, 9, "", Nada},
    {"DocNum", "DocNum", FieldType::Int32, 1600, 9, "", Nada},
    {"DocSer", "DocSer", FieldType::Text, 1600, 10, "", Nada},
    {"DocLin", "DocLin", FieldType::Int16, 1600, 9, "", Nada},
    {"Arm", "Arm", FieldType::Text, 800, 6, "", Nada},
    {"Un", "Un", FieldType::Text, 800, 3, "", Nada},
    {"Associado", "Associado", FieldType::Text, 800, 3, "", Nada},
    {"ArtDes", "ArtDes", FieldType::Int16, 800, 3, "", Nada},
};

const int LinhasIniciais = 50;
// The kind of an article line ("M"), as the kind column holds it.
const QString LinhaArtigo = QStringLiteral("1");

// The header discount as the editor reads its field: empty counts as 0.
Currency moeda(const QVariant &valor)
{
    return Mod_Tools::ValorMoeda(valor);
}

} // namespace

// ---- Columns and start state -----------------------------------------------------------------

LinhaMovimentos VendasDinheiro::movimento(int Linha) const
{
    return LinhaMovimentos(*Movimentos, Linha);
}

void VendasDinheiro::Act_Movimentos()
{
    DataGrid &g = *Movimentos;
    g.setDataMode(DataGrid::DataMode::Values);
    g.clearColumns();
    g.setRowCount(0);
    for (const DefinicaoColuna &d : Colunas) {
        GridColumn &c = g.addColumn(QLatin1String(d.chave));
        c.setCaption(QString::fromUtf8(d.titulo));
        c.setType(d.tipo);
        c.setWidth(d.largura);
        c.setEditLength(d.edicao);
        c.setFormat(QString::fromLatin1(d.formato));
        c.setHidden(!(d.marcas & Visivel));
        if (d.marcas & SoLeitura) {
            c.setReadOnly(true);
            c.setFocusable(false);
        }
    }
    GridColumn &mov = g.column(QStringLiteral("Mov"));
    mov.setEditor(GridColumn::Editor::List);
    mov.setListValues(
        {{1, QStringLiteral("M")}, {2, QStringLiteral("D")}, {4, QStringLiteral("T")}});
    // The rates of the customer's regime as they are now: the grid is laid out again whenever a
    // customer's regime is read.
    GridColumn &iva = g.column(QStringLiteral("IVA"));
    iva.setEditor(GridColumn::Editor::List);
    QList<QPair<QVariant, QString>> taxas;
    for (int slot = 1; slot <= 4; ++slot)
        taxas.append({slot, Format::generalNumber(TaxasIva[slot])});
    iva.setListValues(taxas);
    g.column(QStringLiteral("Artigo")).setButton(true);
    g.column(QStringLiteral("Artigo")).setHoldsCodes(true);
    g.column(QStringLiteral("Estado")).setDefaultValue(true);
    g.column(QStringLiteral("Alterado")).setDefaultValue(false);

    g.setBackColor(Colours::windowBack());
    g.setFont(Fonts::font(QStringLiteral("Verdana"), 8));
    g.setAlternatingColours(Colours::rowFirst(), Colours::rowSecond());
    g.style(QStringLiteral("Heading")).setFont(Fonts::font(QStringLiteral("Verdana"), 8));
    g.setAllowEdit(true);
    g.setAllowDelete(true);
    g.setAllowAdd(false);
    g.setRowCount(LinhasIniciais);
    g.setCurrentCell(0, LinhaMovimentos::indice(Artigo));
}

// ---- VAT rates -------------------------------------------------------------------------------

void VendasDinheiro::LerIvas(const QString &RegimeIva)
{
    RecordsetPtr rs = mybd->AbreRecordset(
        QStringLiteral("SELECT TX1, TX2, TX3, TX4, Mercado FROM RGIVA WHERE Codigo = ?"),
        {RegimeIva});
    // A regime the ERP does not have gives no rates and no market.
    TaxasIva.fill(0);
    iMercado = 0;
    if (rs->RecordCount() == 0)
        return;
    for (int slot = 1; slot <= 4; ++slot)
        TaxasIva[slot] = Mod_Tools::ValorMoeda(rs->value(slot - 1)).toDouble();
    iMercado = qint16(Mod_Tools::ValorLong(rs->value(4)));
}

qint16 VendasDinheiro::ProcurarTaxaIVA(double dTaxa) const
{
    for (int slot = 1; slot <= 4; ++slot) {
        if (TaxasIva[slot] == dTaxa)
            return qint16(slot);
    }
    return 0;
}

// ---- Values ----------------------------------------------------------------------------------

Currency VendasDinheiro::CalculaLinha(Currency Qtd, Currency PUnitario, Currency Desconto) const
{
    return TotaisDocumento::ValorLinha(Qtd, PUnitario, Desconto, moeda(Campo[18]->text()));
}

void VendasDinheiro::CalculaTotais()
{
    if (Campo[18]->text().isEmpty())
        Campo[18]->setText(QStringLiteral("0"));
    TotaisDocumento totais(moeda(Campo[18]->text()));
    for (int r = 0; r < Movimentos->rowCount(); ++r) {
        const LinhaMovimentos linha = movimento(r);
        const qint32 slot = linha.inteiro(IVA);
        const double taxa = slot >= 0 && slot <= 4 ? TaxasIva[slot] : 0.0;
        totais.AdicionaLinha(linha.moeda(Qtd), linha.moeda(PUnit), linha.moeda(DComp),
                             linha.inteiro(Tipo), taxa);
    }
    totais.Fecha();
    Campo[11]->setText(Format::number(totais.Mercadoria(), QStringLiteral("###,###,##0.00")));
    Campo[12]->setText(Format::number(totais.Outros(), QStringLiteral("###,###,##0.00")));
    Campo[13]->setText(Format::number(totais.DescontoLinhas(), QStringLiteral("###,###,##0.#0")));
    Campo[14]->setText(
        Format::number(totais.DescontoCabecalho(), QStringLiteral("###,###,##0.#0")));
    Campo[15]->setText(Format::number(totais.Iva(), QStringLiteral("###,###,##0.#0")));
    Campo[16]->setText(Format::number(totais.Total(), QStringLiteral("###,###,##0.#0")));
}

int VendasDinheiro::LinhaAposUltima() const
{
    // Rows left empty between lines do not count: the line goes after the last one that holds
    // something, never over a filled row.
    int ultima = -1;
    for (int r = 0; r < Movimentos->rowCount(); ++r) {
        const LinhaMovimentos linha = movimento(r);
        if (!linha.texto(Artigo).isEmpty() || !linha.texto(Nome).isEmpty())
            ultima = r;
    }
    return ultima + 1;
}

void VendasDinheiro::MostraInfoLinha(int Linha)
{
    const LinhaMovimentos linha = movimento(Linha);
    Label2[31]->setText(Format::number(linha.moeda(Stock), Numero));
    Label2[0]->setText(linha.texto(DataUVenda));
    Label2[12]->setText(Format::number(linha.moeda(Preco), Numero));
    Label2[41]->setText(Format::number(PrecoCompraSemMargem(linha.moeda(Compra)), Numero));
}

Currency VendasDinheiro::PrecoCompraSemMargem(Currency Compra) const
{
    const double fator = 1.0 + MargemMinima.toDouble();
    return fator == 0 ? Currency() : (Compra / fator).rounded(2);
}

// ---- Grid events -----------------------------------------------------------------------------

void VendasDinheiro::Movimentos_EditStart(int Row, int Col)
{
    LinhaMovimentos linha = movimento(Row - 1);
    switch (Col) {
    case Arm:
        if (linha.texto(Arm).isEmpty())
            linha.poe(Arm, sArmazem);
        break;
    case Qtd:
        // The quantity before this edit, which the stock check takes off.
        linha.guardaValor(Qtd, linha.valor(Qtd));
        break;
    case Mov:
        if (linha.texto(Mov).isEmpty()) {
            linha.poe(Mov, LinhaArtigo);
            linha.poe(Tipo, 1);
        }
        break;
    default:
        break;
    }
}

void VendasDinheiro::PesquisaArtigo()
{
    cl_Pesquisa pesquisa;
    pesquisa.bd = mybd;
    pesquisa.ValorOriginal = Mod_Tools::ValorTexto(
        Movimentos->value(Movimentos->currentRow(), Movimentos->currentColumn()));
    const QString codigo = pesquisa.PedeCodigo();
    if (trimBlanks(codigo).isEmpty())
        return;
    // As if typed: the article check runs when the Tab sent leaves the cell.
    Movimentos->setCurrentCellText(codigo);
    bCampoAlterado = true;
    mod_main::EnviaTeclas(QStringLiteral("{TAB}"));
}

void VendasDinheiro::Movimentos_ButtonClick(int, int Col)
{
    if (Col == Artigo)
        PesquisaArtigo();
}

void VendasDinheiro::Movimentos_KeyDown(int &KeyCode, Qt::KeyboardModifiers Shift)
{
    bCampoAlterado = true;
    if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
        mod_main::EnviaTeclas(QStringLiteral("{TAB}"));
        KeyCode = 0;
        return;
    }
    switch (KeyCode) {
    case Qt::Key_Escape:
        bCampoAlterado = false;
        KeyCode = 0;
        break;
    case Qt::Key_Left:
        bCampoAlterado = false;
        break;
    case Qt::Key_L:
        if ((Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
                Qt::ControlModifier &&
            Movimentos->currentColumn() == LinhaMovimentos::indice(Artigo)) {
            bCampoAlterado = false;
            KeyCode = 0;
            PesquisaArtigo();
        }
        break;
    default:
        break;
    }
}

void VendasDinheiro::Movimentos_KeyPress(int &KeyAscii)
{
    bCampoAlterado = true;
    if (KeyAscii == 27) {
        bCampoAlterado = false;
        KeyAscii = 0;
    } else if (KeyAscii == 13) {
        mod_main::EnviaTeclas(QStringLiteral("{TAB}"));
        KeyAscii = 0;
    }
}

void VendasDinheiro::Movimentos_GotFocus()
{
    const int r = Movimentos->currentRow();
    if (r < 0)
        return;
    LinhaMovimentos linha = movimento(r);
    MostraInfoLinha(r);
    MostraInfoArtigo(linha.texto(Artigo), Campo[4]->text());
    // A row without a line becomes an article line; a loaded "D" or "T" line keeps its kind.
    if (linha.texto(Mov).isEmpty()) {
        linha.poe(Mov, LinhaArtigo);
        linha.poe(Tipo, 1);
    }
}

void VendasDinheiro::Movimentos_RowChange(int LastRow)
{
    DataGrid &g = *Movimentos;
    const int r = g.currentRow();
    if (r < 0)
        return;
    LinhaMovimentos linha = movimento(r);
    if (r == g.rowCount() - 1) {
        g.addRows(1);
        linha.poe(Estado, true);
        linha.poe(Alterado, false);
    }
    if (LastRow == 0 || LastRow == r + 1)
        return;
    MostraInfoLinha(r);
    const QString artigo = linha.texto(Artigo);
    MostraInfoArtigo(artigo, Campo[4]->text());
    ConsultaFonecedores_Mostra(artigo);
    GroupBox3->hide();
    Ultimas->hide();
    if (!artigo.isEmpty())
        UltimasVendasCompras(artigo, iTopVendas, iTopCompras);
}

void VendasDinheiro::Movimentos_BeforeRowDelete(int Row)
{
    // Only a line of the stored document has a line number the save may remove: imported,
    // consultation and origin text rows hold a position or a source line there.
    const LinhaMovimentos linha = movimento(Row - 1);
    const bool guardada = !linha.inteiro(Estado);
    LinhasApagadas.append(guardada ? linha.inteiro(LinN) : 0);
}

void VendasDinheiro::Movimentos_AfterDelete()
{
    CalculaTotais();
}

void VendasDinheiro::Movimentos_LineCommitted(int Row)
{
    DataGrid &g = *Movimentos;
    if (!sArtigoAssociado.isEmpty()) {
        const int destino = LinhaAposUltima();
        if (destino >= g.rowCount())
            g.addRows(destino - g.rowCount() + 1);
        // The associated article is taken in the quantity of the line that brought it.
        const QVariant quantidade = movimento(Row - 1).valor(Qtd);
        LinhaMovimentos nova = movimento(destino);
        const QVariant anterior = nova.valor(Artigo);
        nova.poe(Mov, LinhaArtigo);
        nova.poe(Tipo, 1);
        nova.poe(Artigo, sArtigoAssociado);
        nova.poe(Qtd, quantidade);
        // The article check fills the new line as if the operator had typed its code.
        bCampoAlterado = true;
        bool Cancel = false;
        ValidaCelulaMovimento(destino + 1, Artigo, anterior, Cancel);
        sArtigoAssociado.clear();
        g.setCurrentCell(destino, LinhaMovimentos::indice(Artigo));
    }
    // A document whose lines could not all be read is never offered for storing or printing.
    if (!(bDocExistente && iFlagTipoDoc == 1) && !bLeituraIncompleta) {
        btConf[0]->setEnabled(true);
        btConf[1]->setEnabled(true);
        btAnular->setEnabled(true);
    }
}

void VendasDinheiro::Movimentos_ValidateCell(int Row, int Col, const QVariant &,
                                             const QVariant &OldValue, bool &Cancel)
{
    ValidaCelulaMovimento(Row, Col, OldValue, Cancel);
}
