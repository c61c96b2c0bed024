// The sales editor's controls, their places in twips and the connection of their events.

#include "sales/VendasDinheiro.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PropertyPanel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>

namespace {

// One header field: its index, caption (empty: none), tooltip, maximum length (0: its column's,
// given at load) and place.
struct DefinicaoCampo
{
    // The slot in Campo and lbCampo, from 0 to 31, and also the number that Campo_Validate,
    // Campo_KeyPress and the other field handlers switch on. Renumbering a row therefore changes
    // which check the field gets, and using an index twice would overwrite the pointer to the
    // first field.
    int indice;
    const char *titulo;
    const char *dica;
    int comprimento;
    TwipsRect lugar;
    // The caption's width in twips. It is read only when titulo is not empty, so rows without a
    // caption give 0.
    double larguraTitulo;
};

// The captions stand in a column to the left of their fields.
const double Rotulo = 120;

// A header field with its caption (when it has one) just left of it.
void criaCampo(const ControlBuilder &onde, const DefinicaoCampo &d,
               std::array<kvr_input *, 32> &campos, std::array<QLabel *, 32> &titulos)
{
    // The field goes straight into its slot of the editor's array, and its object name carries the
    // same index. The literals hold accented letters, hence fromUtf8 for each text.
    campos[d.indice] = onde.field(ControlBuilder::element(QStringLiteral("Campo"), d.indice),
                                  d.lugar, QString::fromUtf8(d.dica));
    campos[d.indice]->setMaxLength(d.comprimento);
    // The field is given the tooltip as its caption when it has no title of its own, as fields 2
    // and 17 do. Field 10 has neither, so its caption is empty.
    campos[d.indice]->setCaption(QString::fromUtf8(*d.titulo ? d.titulo : d.dica));
    // The label's left edge is worked back from the field with a gap of 60 twips: field 3 stands
    // at 6300 with a caption 760 wide, so the label starts at 6300 - 760 - 60 = 5480. Without a
    // title the slot in titulos is left as it was, and code that uses lbCampo has to allow for
    // that.
    if (*d.titulo)
        titulos[d.indice] =
            onde.caption(ControlBuilder::element(QStringLiteral("lbCampo"), d.indice),
                         QString::fromUtf8(d.titulo), d.lugar.left - d.larguraTitulo - 60,
                         d.lugar.top, d.larguraTitulo);
}

// A pick-list button: it never checks the field being left, and Tab never stops on it.
PushButton *botaoLista(const ControlBuilder &onde, int indice, const TwipsRect &lugar,
                       const char *dica)
{
    // The caller stores the result in btLista under the same index, which is what btLista_Click
    // receives. Slots that get no button are skipped when ligaCabecalho connects the clicks.
    PushButton *botao = onde.button(ControlBuilder::element(QStringLiteral("btLista"), indice),
                                    QStringLiteral("..."), lugar, QString::fromUtf8(dica));
    botao->setCausesValidation(false);
    botao->setFocusPolicy(Qt::ClickFocus);
    return botao;
}

} // namespace

// Builds the whole editor, then connects it. ligaEventos has to come last because it dereferences
// the controls the other steps create. The steps also run in the order the operator works: Qt's
// Tab order follows the creation of the widgets unless something sets it otherwise, so moving a
// step can move the focus path too. Call it once per window, since a second pass would connect
// every handler again.
void VendasDinheiro::criaControlos()
{
    setWorkingLook();
    criaCabecalho();
    criaTotais();
    criaLinhas();
    criaLateral();
    criaBotoes();
    ligaEventos();
}

// Builds the two top areas: the document row, placed directly on the window, and the customer's
// box. The totals beside the box come from criaTotais.
void VendasDinheiro::criaCabecalho()
{
    const ControlBuilder janela(this);

    // The document: date, type, sector, number, navigation and the imports.
    lbDTPicker1[0] =
        janela.caption(QStringLiteral("lbDTPicker1(0)"), QStringLiteral("Data"), Rotulo, 120, 540);
    // Slot 0 is the document's date. Its year is part of the document's key: AnoDocumento takes it
    // from here to load and print, and GravaTercVDI to find the row it updates.
    DTPicker1[0] = janela.add<DatePicker>(QStringLiteral("DTPicker1(0)"), {720, 120, 1400, 315});
    DTPicker1[0]->setPicture(QStringLiteral("dd-mm-yyyy"));
    lbCombo1 = janela.caption(QStringLiteral("lbCombo1"), QStringLiteral("Tipo"), 2240, 120, 480);
    Combo1 = janela.add<ComboBox>(QStringLiteral("Combo1"), {2760, 120, 1000, 315});
    lbCombo2 = janela.caption(QStringLiteral("lbCombo2"), QStringLiteral("Sector"), 3880, 120, 600);
    Combo2 = janela.add<ComboBox>(QStringLiteral("Combo2"), {4520, 120, 900, 315});
    // Editable, so the operator can type a sector as well as pick one from the list.
    Combo2->setEditable(true);
    criaCampo(janela, {3, "No.Doc.", "Número documento.", 10, {6300, 120, 1100, 315}, 760}, Campo,
              lbCampo);
    // The document number is read back with ValorLong wherever the document is loaded, printed or
    // updated, so the field takes whole numbers only.
    Campo[3]->setContent(kvr_input::Content::WholeNumber);
    btLista[3] = botaoLista(janela, 3, {7420, 120, 315, 315}, "Lista de Documentos");
    // These texts and the icons in setas are parallel to btNavega, and the position is the number
    // passed to btNavega_Click: 0 first, 1 previous, 2 next, 3 last. Keep all three in the same
    // order.
    const char *navegacao[] = {"1º Documento", "Documento anterior", "Documento seguinte.",
                               "Último Documento."};
    const QStyle::StandardPixmap setas[] = {
        QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaSkipForward};
    // The buttons stand 360 twips apart and are 345 wide, at 7860, 8220, 8580 and 8940. The last
    // ends at 9285, just before the import button at 9420.
    for (int i = 0; i < 4; ++i) {
        btNavega[i] =
            janela.button(ControlBuilder::element(QStringLiteral("btNavega"), i), QString(),
                          {7860 + i * 360.0, 120, 345, 315}, QString::fromUtf8(navegacao[i]));
        btNavega[i]->setIcon(style()->standardIcon(setas[i]));
        // A click steps at once, the number being left unchecked; reached by Tab after the
        // number, they come after its check (and the document it loads), pressed by Enter.
        btNavega[i]->setCausesValidation(false);
        FocusValidation::setKeyboardCausesValidation(btNavega[i], true);
    }
    btCarga = janela.button(QStringLiteral("btCarga"), QStringLiteral("Importar Documentos"),
                            {9420, 120, 2100, 315}, QStringLiteral("Importar Documentos"));
    btImpConsulta =
        janela.button(QStringLiteral("btImpConsulta"), QStringLiteral("Importar Consultas."),
                      {11640, 120, 2100, 315}, QStringLiteral("Importar Consultas."));

    // The customer.
    GroupBox2 = janela.frame(QStringLiteral("GroupBox2"), QString(), {120, 540, 9600, 2100});
    // A builder made on the box, so the places below count from the box's corner and not from the
    // window's.
    const ControlBuilder cliente(GroupBox2);
    // The rows follow the screen, not the index. Both 6 and 7 are address lines, filled from
    // MORADA and MORADA2.
    const DefinicaoCampo campos[] = {
        {4, "Cliente", "Código de Cliente.", 15, {1080, 240, 1500, 315}, 900},
        {18, "Desconto", "Desconto", 8, {3780, 240, 900, 315}, 800},
        {0, "Vendedor", "Vendedor.", 10, {5640, 240, 1000, 315}, 800},
        {5, "Nome", "Nome Cliente.", 0, {1080, 600, 5400, 315}, 900},
        {6, "Morada", "Morada do Cliente.", 0, {1080, 960, 5400, 315}, 900},
        {7, "Morada", "Morada.", 0, {1080, 1320, 5400, 315}, 900},
        {8, "Localidade", "Localidade.", 0, {1080, 1680, 2700, 315}, 900},
        {9, "Cód.Postal", "Código Postal.", 0, {4800, 1680, 1000, 315}, 900},
        {10, "", "", 35, {5820, 1680, 3660, 315}, 0},
    };
    for (const DefinicaoCampo &d : campos)
        criaCampo(cliente, d, Campo, lbCampo);
    // A list button normally shares the index of the field it serves: 4 for the customer, 0 for
    // the seller. Button 1, on the supplier page, is the exception.
    btLista[4] = botaoLista(cliente, 4, {2600, 240, 315, 315}, "Lista de Clientes");
    btLista[0] = botaoLista(cliente, 0, {6660, 240, 315, 315}, "Lista de vendedores.");
    // Both values are worked out and not typed: the postal code's description is looked up from
    // field 9, and the discount is computed from the customer's compound discount.
    for (int i : {10, 18})
        Campo[i]->setReadOnly(true);
    // The banner has the room beside the address, to the box's edge.
    Label3 = cliente.label(QStringLiteral("Label3"), QStringLiteral("Doc. Liquidado!"),
                           {6540, 540, 2940, 1080});
    Label3->setFont(Fonts::font(QStringLiteral("Verdana"), 24, true));
    // The label ends at 540 + 1080 = 1620, above the postal code row at 1680. Text too wide for it
    // wraps and so stays clear of the address fields on its left.
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    Label3->hide();
}

// Builds the six totals of the document, fields 11 to 16, as figures the operator can read but not
// change.
void VendasDinheiro::criaTotais()
{
    const ControlBuilder janela(this);
    GroupBox1 = janela.frame(QStringLiteral("GroupBox1"), QString(), {9840, 540, 3900, 2100});
    const ControlBuilder totais(GroupBox1);
    const char *titulos[] = {"Mercadoria",     "Outros", "Desc. Linhas",
                             "Desc.Cabeçalho", "Iva",    "Total"};
    for (int i = 0; i < 6; ++i) {
        // The captions map to consecutive slots: "Mercadoria" is field 11 and "Total" is field 16.
        // Inserting a caption in the middle would shift the later totals to other indices.
        const int indice = 11 + i;
        // Rows are 315 twips apart and the fields 300 high, which leaves a gap of 15. The sixth
        // row starts at 180 + 5 * 315 = 1755 and ends at 2055, inside the box's 2100.
        const double topo = 180 + i * 315.0;
        lbCampo[indice] = totais.caption(ControlBuilder::element(QStringLiteral("lbCampo"), indice),
                                         QString::fromUtf8(titulos[i]), 120, topo, 1500);
        Campo[indice] = totais.field(ControlBuilder::element(QStringLiteral("Campo"), indice),
                                     {1680, topo, 2100, 300}, QString::fromUtf8(titulos[i]));
        Campo[indice]->setMaxLength(20);
        Campo[indice]->setReadOnly(true);
        // With no focus policy neither Tab nor a click lands on a total, so the operator goes from
        // the header to the lines without stopping here.
        Campo[indice]->setFocusPolicy(Qt::NoFocus);
    }
    // A copy of the field's own font is changed and set back, so only the weight of the grand
    // total differs from the other five.
    QFont negrito = Campo[16]->font();
    negrito.setBold(true);
    Campo[16]->setFont(negrito);
}

// Builds the middle of the window: the tab with the document's lines, the tab with the tax number,
// references and transport data, and the strip of figures under them.
void VendasDinheiro::criaLinhas()
{
    const ControlBuilder janela(this);
    TabControl = janela.add<QTabWidget>(QStringLiteral("TabControl"), {120, 2760, 13620, 6180});

    // Made without a parent because addTab takes the page over; the tab widget then owns and
    // deletes it.
    auto *paginaLinhas = new QWidget;
    paginaLinhas->setObjectName(QStringLiteral("TabControl_Movimentos"));
    // The lines must stay the first page: PreencheCamposCliente and btCancelar_Click return to
    // them with setCurrentIndex(0).
    TabControl->addTab(paginaLinhas, QStringLiteral("Movimentos"));
    Movimentos = janela.inside(paginaLinhas)
                     .add<DataGrid>(QStringLiteral("Movimentos"), {0, 0, 13560, 5760});

    auto *paginaDiversos = new QWidget;
    paginaDiversos->setObjectName(QStringLiteral("TabControl_Diversos"));
    TabControl->addTab(paginaDiversos, QStringLiteral("Diversos"));
    gb_Terceiros = janela.inside(paginaDiversos)
                       .frame(QStringLiteral("gb_Terceiros"), QString(), {60, 60, 13440, 5640});
    const ControlBuilder diversos(gb_Terceiros);
    // Fields 2 and 17 have no title here because their captions are made separately below. Field
    // 21 is a second seller field: choosing a customer fills it together with field 0, and
    // ValidaVendedor checks either one.
    const DefinicaoCampo campos[] = {
        {19, "Contribuinte", "NIF.", 0, {1920, 240, 2000, 315}, 1740},
        {21, "Vendedor", "Vendedor.", 0, {1920, 600, 1200, 315}, 1740},
        {22, "Processo/Km", "Processo.", 0, {1920, 960, 3500, 315}, 1740},
        {23, "V/Número", "V/Número.", 0, {1920, 1320, 2500, 315}, 1740},
        {2, "", "Documento de retificação.", 0, {1920, 1680, 4800, 315}, 0},
        {17, "", "Motivo.", 0, {1920, 2040, 4800, 315}, 0},
        {20, "Gestor Conta", "Gestor de Conta", 10, {1920, 2400, 1200, 315}, 1740},
        {24, "Meio Transporte", "Meio de Transporte.", 0, {8880, 240, 2500, 315}, 1800},
        {25, "Matrícula", "Matrícula.", 0, {8880, 600, 1800, 315}, 1800},
        {1, "Matrícula Reboque", "Matrícula do reboque.", 0, {8880, 960, 2500, 315}, 1800},
        {26, "Local Carga", "Local de Carga.", 0, {8880, 1320, 4440, 315}, 1800},
        {27, "Local Descarga", "Local de Descarga.", 0, {8880, 1680, 4440, 315}, 1800},
    };
    for (const DefinicaoCampo &d : campos)
        criaCampo(diversos, d, Campo, lbCampo);
    // The captions of the credit notes' two fields are labels the editor shows and hides.
    Label2[53] = diversos.caption(QStringLiteral("Label2(53)"), QStringLiteral("Doc.Retificado"),
                                  120, 1680, 1740);
    Label2[54] = diversos.caption(QStringLiteral("Label2(54)"), QStringLiteral("Motivo Crédito"),
                                  120, 2040, 1740);
    // The same two labels are reachable through both arrays, so hiding one through Label2 also
    // hides what lbCampo holds. They are aliases, not copies: neither slot may be deleted or
    // replaced alone.
    lbCampo[2] = Label2[53];
    lbCampo[17] = Label2[54];
    btLista[21] = botaoLista(diversos, 21, {3140, 600, 315, 315}, "Lista de Vendedores.");
    btLista[20] = botaoLista(diversos, 20, {3140, 2400, 315, 315}, "Lista de Vendedores.");
    // The account manager is read with the customer but not shown.
    for (QWidget *w : std::initializer_list<QWidget *>{Campo[20], lbCampo[20], btLista[20]})
        w->hide();
    const char *datas[] = {"Data/Hora Carga", "Data/Hora Descarga"};
    // Starts at 1 because picker 0 is the document's date in the header. The captions count from
    // 0, hence i - 1: picker 1 is loading at 2040, picker 2 unloading at 2400.
    for (int i = 1; i <= 2; ++i) {
        const double topo = 2040 + (i - 1) * 360.0;
        lbDTPicker1[i] = diversos.caption(ControlBuilder::element(QStringLiteral("lbDTPicker1"), i),
                                          QString::fromUtf8(datas[i - 1]), 7020, topo, 1800);
        DTPicker1[i] = diversos.add<DatePicker>(
            ControlBuilder::element(QStringLiteral("DTPicker1"), i), {8880, topo, 2000, 315});
        DTPicker1[i]->setPicture(QStringLiteral("dd-MM-yyyy HH:mm"));
    }

    // The current line's figures under the lines.
    const struct
    {
        // The Label2 slot that will hold the figure.
        int indice;
        // The Label2 slot that keeps the caption when its text is set later, or 0 for a fixed
        // caption. 0 can mean "none" because slot 0 is itself a figure.
        int titulo;
        const char *texto;
        double esquerda;
    } info[] = {{31, 0, "Stock", 120},
                {0, 0, "Dt.Últ.Venda", 3480},
                {12, 43, "", 6840},
                {41, 0, "Preço Compra", 10200}};
    for (const auto &i : info) {
        // Figure 12 has a caption that starts empty and is kept in Label2[43] so that it can be
        // filled in later. The fixed captions are not kept, and are named lbLabel2 so that their
        // object names do not collide with those of the figures.
        QLabel *titulo =
            i.titulo ? janela.caption(ControlBuilder::element(QStringLiteral("Label2"), i.titulo),
                                      QString(), i.esquerda, 9030, 1380)
                     : janela.caption(ControlBuilder::element(QStringLiteral("lbLabel2"), i.indice),
                                      QString::fromUtf8(i.texto), i.esquerda, 9030, 1380);
        if (i.titulo)
            Label2[i.titulo] = titulo;
        // The figure starts 1440 to the right of its caption, which is 1380 wide plus a gap of 60.
        // For the third column that is 6840 + 1440 = 8280, ending at 9780, before the next column
        // at 10200.
        Label2[i.indice] = janela.label(ControlBuilder::element(QStringLiteral("Label2"), i.indice),
                                        QString(), {i.esquerda + 1440, 9030, 1500, 285});
        Label2[i.indice]->setFrameShape(QFrame::Panel);
        Label2[i.indice]->setFrameShadow(QFrame::Sunken);
        Label2[i.indice]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The date of the last sale is centred, unlike the amounts. This has to follow the loop, which
    // sets every figure to the right.
    Label2[0]->setAlignment(Qt::AlignCenter);
}

// Builds the right side of the window: a tab with the customer's lists and the article's figures,
// a tab with supplier prices, and below them an area shared by two views.
void VendasDinheiro::criaLateral()
{
    const ControlBuilder janela(this);
    Tabulador = janela.add<QTabWidget>(QStringLiteral("Tabulador"), {13920, 0, 10335, 5655});

    // The customer's documents and pending items, and the article's figures.
    fDocumentos = new QFrame;
    fDocumentos->setObjectName(QStringLiteral("fDocumentos"));
    Tabulador->addTab(fDocumentos, QStringLiteral("Documentos / Pendentes"));
    const ControlBuilder documentos(fDocumentos);
    QFont titulo = Fonts::font(QStringLiteral("Verdana"), 8.25, true);
    titulo.setItalic(true);
    const char *titulos[] = {"Documentos", "Pendentes"};
    // The headings start hidden, like the lists they belong to. ValidaCliente and btCancelar_Click
    // hide them again, so a heading never outlasts the customer it was shown for.
    for (int i = 0; i < 2; ++i) {
        tit[i] = documentos.label(ControlBuilder::element(QStringLiteral("tit"), i),
                                  QString::fromUtf8(titulos[i]), {120 + i * 1800.0, 60, 1680, 255});
        tit[i]->setFont(titulo);
        tit[i]->hide();
    }
    // The two lists share one place, wide enough for the pending items' five columns whole; the
    // article's figures take the rest beside them.
    gr_Doc = documentos.add<DataGrid>(QStringLiteral("gr_Doc"), {120, 360, 5400, 4800});
    // Takes exactly the rectangle of gr_Doc. Only one of the two can usefully be visible at a
    // time, so code that shows one has to hide the other.
    gr_Pend = documentos.add<DataGrid>(QStringLiteral("gr_Pend"), {120, 360, 5400, 4800});
    for (DataGrid *g : {gr_Doc, gr_Pend})
        g->hide();
    // Starts at 5640, which is 120 past the right edge of the lists (120 + 5400), and ends at
    // 10200, inside the tab's width of 10335.
    PropertyGrid =
        documentos.add<PropertyPanel>(QStringLiteral("PropertyGrid"), {5640, 60, 4560, 5100});

    // The supplier prices of the current line's article.
    fConFon = new QFrame;
    fConFon->setObjectName(QStringLiteral("fConFon"));
    Tabulador->addTab(fConFon, QStringLiteral("consulta Fornecedores"));
    const ControlBuilder fornecedores(fConFon);
    lbConFon = fornecedores.label(QStringLiteral("lbConFon"),
                                  QStringLiteral("Consultar fornecedores"), {120, 60, 3000, 255});
    QFont sublinhado = Fonts::font(QStringLiteral("Verdana"), 8.25, true);
    sublinhado.setUnderline(true);
    lbConFon->setFont(sublinhado);
    gConFon = fornecedores.add<DataGrid>(QStringLiteral("gConFon"), {120, 360, 10080, 2880});
    // Field 28 is checked each time it is left, edited or not, and an accepted code moves the
    // focus to field 29. The rows follow the order in which the operator fills them in, which puts
    // 31 before 30.
    const DefinicaoCampo campos[] = {
        {28, "Codigo", "Código de fornecedore", 0, {1260, 3360, 1300, 315}, 1080},
        {29, "Referência", "referência do fornecedor", 0, {1260, 3720, 2400, 315}, 1080},
        {31, "Preço", "Preço", 10, {4560, 3720, 1300, 315}, 780},
        {30, "Observações", "Observações", 200, {1260, 4080, 8940, 960}, 1080},
    };
    for (const DefinicaoCampo &d : campos)
        criaCampo(fornecedores, d, Campo, lbCampo);
    Campo[30]->setKind(kvr_input::Kind::MultiLine);
    // A price may have decimals, unlike the document number, which is limited to whole numbers.
    Campo[31]->setContent(kvr_input::Content::Number);
    // This button serves the supplier code, field 28, although its index is 1.
    btLista[1] = botaoLista(fornecedores, 1, {2580, 3360, 315, 315}, "Lista de Documentos");
    // Shows the name that ValidaFornecedor reads for an accepted code. That check leaves the label
    // untouched when the code is empty or refused.
    ldNomeFornecedor =
        fornecedores.label(QStringLiteral("ldNomeFornecedor"), QString(), {3000, 3390, 7200, 255});
    btAdicionar = fornecedores.button(QStringLiteral("btAdicionar"), QStringLiteral("&Adicionar"),
                                      {6000, 3720, 1335, 315},
                                      QStringLiteral("Adicionar a lista de preços fornecedor"));
    btRemover =
        fornecedores.button(QStringLiteral("btRemover"), QStringLiteral("Remover"),
                            {7440, 3720, 1335, 315}, QStringLiteral("Remover da lista de preços"));
    lbArtigo = fornecedores.label(QStringLiteral("lbArtigo"), QString(), {8880, 3720, 1300, 255});
    lbArtigo->hide();

    // Below the side tabs, in one place: the article's last sales and purchases, or the lines
    // of one of the customer's documents.
    GroupBox3 = janela.frame(QStringLiteral("GroupBox3"), QString(), {13920, 5760, 10335, 3600});
    const ControlBuilder ultimas(GroupBox3);
    Ultimas = ultimas.add<DataGrid>(QStringLiteral("Ultimas"), {120, 180, 10095, 3000});
    Label2[32] = ultimas.label(QStringLiteral("Label2(32)"), QString(), {120, 3240, 1500, 255});
    Label2[33] = ultimas.label(QStringLiteral("Label2(33)"), QString(), {1740, 3240, 8400, 255});
    // The two labels are hidden on their own as well as with their box. In Qt a child hidden
    // explicitly stays hidden when its parent is shown, so showing GroupBox3 alone does not bring
    // them up.
    for (QWidget *w : std::initializer_list<QWidget *>{Label2[32], Label2[33], GroupBox3})
        w->hide();
    // Lies over the same rectangle as GroupBox3 but is a child of the window, not of the box, so
    // each can be shown without the other. Whichever is shown needs the other hidden.
    gr_Det = janela.add<DataGrid>(QStringLiteral("gr_Det"), {13920, 5760, 10335, 3600});
    gr_Det->hide();
}

// Builds the bottom row. ActivaBotoes switches confirm, print and annul on and off as the
// document's state changes; cancel and leave are outside it, so the operator can still get out
// when the other three are disabled.
void VendasDinheiro::criaBotoes()
{
    const ControlBuilder janela(this);
    // The slot is the Index that btConf_Click receives: 0 stores the document, 1 stores it where
    // needed and prints it.
    btConf[0] = janela.button(QStringLiteral("btConf(0)"), QStringLiteral("&Confirmar"),
                              {120, 9600, 1335, 375}, QStringLiteral("Confirmar a operação."));
    btConf[1] = janela.button(QStringLiteral("btConf(1)"), QStringLiteral("&Imprimir"),
                              {1560, 9600, 1335, 375}, QStringLiteral("Imprimir."));
    btCancelar = janela.btCancelar({3000, 9600, 1335, 375});
    // Cancelling throws the document away: the field being left is not checked first.
    btCancelar->setCausesValidation(false);
    btAnular = janela.btAnular({4440, 9600, 1335, 375});
    btSair = janela.btSair({12405, 9600, 1335, 375});
}

// Connects the controls to their handlers. Each handler runs inside EventGuard under the name
// given here, so an error is dealt with at the event and does not escape into Qt's event loop.
void VendasDinheiro::ligaEventos()
{
    // Every slot is connected without a null check. This holds because the field tables and
    // criaTotais together fill all of 0 to 31; a field taken out of a table would leave a null
    // pointer here.
    for (int i = 0; i < int(Campo.size()); ++i)
        connect(Campo[i], &kvr_input::validate, this, [this, i](bool &Cancel) {
            // Cancel is a reference back to the control that sent the signal, and the handler
            // refuses the move by setting it. That needs a direct connection: a queued one would
            // answer after the control had already gone on.
            EventGuard::run(QStringLiteral("Campo_Validate"), [&] { Campo_Validate(i, Cancel); });
        });

    // The combos check and react in separate events: validate can hold the focus through its
    // reference, while lostFocus comes when the combo has lost it.
    liga(Combo1, &ComboBox::keyPress, QStringLiteral("Combo1_KeyPress"),
         &VendasDinheiro::Combo1_KeyPress);
    liga(Combo1, &ComboBox::validate, QStringLiteral("Combo1_Validate"),
         &VendasDinheiro::Combo1_Validate);
    liga(Combo1, &ComboBox::lostFocus, QStringLiteral("Combo1_LostFocus"),
         &VendasDinheiro::Combo1_LostFocus);
    liga(Combo2, &ComboBox::keyPress, QStringLiteral("Combo2_KeyPress"),
         &VendasDinheiro::Combo2_KeyPress);
    liga(Combo2, &ComboBox::validate, QStringLiteral("Combo2_Validate"),
         &VendasDinheiro::Combo2_Validate);
    liga(Combo2, &ComboBox::lostFocus, QStringLiteral("Combo2_LostFocus"),
         &VendasDinheiro::Combo2_LostFocus);

    for (int i = 0; i < int(DTPicker1.size()); ++i) {
        // One handler serves all the pickers and tells them apart by index. The index is captured
        // by value, since the loop variable is gone by the time a key is pressed.
        connect(DTPicker1[i], &DatePicker::keyDown, this,
                [this, i](int &KeyCode, Qt::KeyboardModifiers Shift) {
                    EventGuard::run(QStringLiteral("DTPicker1_KeyDown"),
                                    [&] { DTPicker1_KeyDown(i, KeyCode, Shift); });
                });
        connect(DTPicker1[i], &DatePicker::validate, this, [this, i](bool &Cancel) {
            EventGuard::run(QStringLiteral("DTPicker1_Validate"),
                            [&] { DTPicker1_Validate(i, Cancel); });
        });
    }

    for (int i = 0; i < int(btNavega.size()); ++i)
        connect(btNavega[i], &PushButton::clicked, this, [this, i] {
            EventGuard::run(QStringLiteral("btNavega_Click"), [&] { btNavega_Click(i); });
        });

    // The lines grid has the most events. The text in each call is the name handed on for the
    // guard and need not match the signal: rowsDeleted, for one, runs as Movimentos_AfterDelete.
    liga(Movimentos, &DataGrid::editStarting, QStringLiteral("Movimentos_EditStart"),
         &VendasDinheiro::Movimentos_EditStart);
    liga(Movimentos, &DataGrid::cellButtonClicked, QStringLiteral("Movimentos_ButtonClick"),
         &VendasDinheiro::Movimentos_ButtonClick);
    liga(Movimentos, &DataGrid::keyDown, QStringLiteral("Movimentos_KeyDown"),
         &VendasDinheiro::Movimentos_KeyDown);
    liga(Movimentos, &DataGrid::keyPress, QStringLiteral("Movimentos_KeyPress"),
         &VendasDinheiro::Movimentos_KeyPress);
    liga(Movimentos, &DataGrid::gotFocus, QStringLiteral("Movimentos_GotFocus"),
         &VendasDinheiro::Movimentos_GotFocus);
    liga(Movimentos, &DataGrid::rowChanged, QStringLiteral("Movimentos_RowChange"),
         &VendasDinheiro::Movimentos_RowChange);
    liga(Movimentos, &DataGrid::beforeRowDelete, QStringLiteral("Movimentos_BeforeRowDelete"),
         &VendasDinheiro::Movimentos_BeforeRowDelete);
    liga(Movimentos, &DataGrid::rowsDeleted, QStringLiteral("Movimentos_AfterDelete"),
         &VendasDinheiro::Movimentos_AfterDelete);
    liga(Movimentos, &DataGrid::lineCommitted, QStringLiteral("Movimentos_LineCommitted"),
         &VendasDinheiro::Movimentos_LineCommitted);
    liga(Movimentos, &DataGrid::validateCell, QStringLiteral("Movimentos_ValidateCell"),
         &VendasDinheiro::Movimentos_ValidateCell);

    // The remaining groups connect their own controls. ligaCabecalho adds the key and list events
    // of the same fields whose validate was connected above, and ligaBotoes uses a stricter
    // wrapper that disables confirm, print and annul after an error.
    ligaCabecalho();
    ligaPaineis();
    ligaBotoes();
    ligaImportacoes();
    ligaFornecedores();
}
