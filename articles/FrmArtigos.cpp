// The article card: a typed code resolved to its ERP article, the article shown read-only, and
// its equivalent codes edited in a grid and rewritten all at once.

#include "articles/FrmArtigos.h"

#include "articles/CodigoEDescricao.h"
#include "articles/EquivalentsGrid.h"
#include "articles/cl_NewArtigos.h"
#include "core/Listas.h"
#include "core/UcInput.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/Colours.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Blanks.h"
#include "platform/values/Format.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace {

constexpr int DesignWidth = 12450;
constexpr int DesignHeight = 6045;

// The width of kvr_equivalencias.ArtigoEquivalente.
constexpr int ComprimentoEquivalente = 25;

const QString MascaraValores = QStringLiteral("###,##0.00");

} // namespace

FrmArtigos::FrmArtigos(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("FrmArtigos"));
    setWindowTitle(QStringLiteral("Ficha de Artigos"));
}

FrmArtigos::~FrmArtigos() = default;

void FrmArtigos::criaControlos()
{
    setWorkingLook();

    const ControlBuilder janela(this);
    const auto titulo = [this](const ControlBuilder &onde, int indice, const char *texto,
                               double esquerda, double topo, double largura) {
        Titulo[indice] = onde.caption(ControlBuilder::element(QStringLiteral("Titulo"), indice),
                                      QString::fromUtf8(texto), esquerda, topo, largura);
    };
    const auto campo = [this](const ControlBuilder &onde, int indice, const TwipsRect &lugar) {
        Campo[indice] = onde.field(ControlBuilder::element(QStringLiteral("Campo"), indice), lugar);
    };

    titulo(janela, 0, "Código", 120, 150, 900);
    titulo(janela, 11, "Código Artigo ERP", 4200, 150, 1700);
    campo(janela, 10, {5950, 150, 1800, 315});
    Campo[10]->setToolTip(QStringLiteral("Artigo ERP."));

    TabControl = janela.add<QTabWidget>(QStringLiteral("TabControl"), {120, 600, 12210, 4800});

    auto *paginaInfo = new QWidget;
    FrInfo = janela.inside(paginaInfo)
                 .frame(QStringLiteral("FrInfo"), QStringLiteral("Informação Artigo"),
                        {60, 60, 11970, 4260});
    TabControl->addTab(paginaInfo, QStringLiteral("Informação"));
    const ControlBuilder info(FrInfo);

    const struct
    {
        int titulo;
        const char *texto;
        double esquerda;
        double largura;
        int campo;
        TwipsRect lugar;
    } cartao[] = {
        {1, "Descrição", 180, 1500, 0, {1800, 300, 6000, 315}},
        {2, "Abreviatura", 180, 1500, 1, {1800, 680, 4000, 315}},
        {3, "Grupo", 180, 1500, 2, {1800, 1060, 5000, 315}},
        {4, "Familia", 180, 1500, 3, {1800, 1440, 5000, 315}},
        {5, "Sub-Familia", 180, 1500, 4, {1800, 1820, 5000, 315}},
        {6, "Stock", 8100, 1800, 5, {10000, 300, 1500, 315}},
        {7, "Custo Médio", 8100, 1800, 6, {10000, 680, 1500, 315}},
        {8, "Últ.Preço Compra", 8100, 1800, 7, {10000, 1060, 1500, 315}},
        {10, "Observações", 180, 1500, 8, {1800, 2300, 9700, 315}},
    };
    for (const auto &c : cartao) {
        titulo(info, c.titulo, c.texto, c.esquerda, c.lugar.top, c.largura);
        campo(info, c.campo, c.lugar);
    }
    titulo(info, 9, "Data Última Compra", 8100, 1440, 1800);
    DtCampo = info.add<DatePicker>(QStringLiteral("DtCampo"), {10000, 1440, 1500, 315});
    // A card to look at: nothing here saves a date.
    DtCampo->setReadOnly(true);
    campo(info, 9, {1800, 2680, 9700, 1400});
    Campo[9]->setKind(kvr_input::Kind::MultiLine);
    for (int i : {5, 6, 7})
        Campo[i]->setContent(kvr_input::Content::Number, MascaraValores);
    // The average cost is read with the card but is not for the counter's eyes.
    Titulo[7]->hide();
    Campo[6]->hide();

    auto *paginaEquivalencias = new QWidget;
    Frame1 = janela.inside(paginaEquivalencias)
                 .frame(QStringLiteral("Frame1"), QString(), {60, 60, 11970, 4260});
    TabControl->addTab(paginaEquivalencias, QStringLiteral("Equivalências"));
    gr = janela.inside(Frame1).add<DataGrid>(QStringLiteral("gr"), {120, 240, 11730, 3900});
    gr->hide();

    btConf = janela.btConf({120, 5520, 1335, 375});
    btCancelar = janela.btCancelar({1520, 5520, 1335, 375});
    btAnular = janela.btAnular({2920, 5520, 1335, 375});
    btSair = janela.btSair({10995, 5520, 1335, 375});

    btLista = janela.button(QStringLiteral("btLista"), QString(), {3480, 150, 315, 300},
                            QStringLiteral("Lista de Artigos."));
    btLista->setCausesValidation(false);
    // Not a tab stop: Tab from the code must reach a control that validates it. It takes the
    // focus on a click, so that the click lands on it and not on the child window around.
    btLista->setFocusPolicy(Qt::ClickFocus);

    // Made last so that its drop-down opens over the controls below it.
    ucInput = janela.add<UcInput>(QStringLiteral("UcInput"), {1080, 150, 2355, 300});
    ucInput->setToolTip(QStringLiteral("Artigo."));

    // The fields in reading order (the left column, then the right, then the notes), the grid
    // of the other page, then the buttons.
    setTabChain({ucInput, Campo[10], TabControl, Campo[0], Campo[1], Campo[2], Campo[3], Campo[4],
                 Campo[5], Campo[7], DtCampo, Campo[8], Campo[9], gr, btConf, btCancelar, btAnular,
                 btSair});

    setDesignSize(DesignWidth, DesignHeight);

    liga(ucInput, &UcInput::validate, QStringLiteral("UcInput_Validate"),
         &FrmArtigos::UcInput_Validate);
    liga(ucInput, &UcInput::CarregouNoEnter, QStringLiteral("UcInput_CarregouNoEnter"),
         &FrmArtigos::UcInput_CarregouNoEnter);
    liga(ucInput, &UcInput::CarregouNoEscape, QStringLiteral("UcInput_CarregouNoEscape"),
         &FrmArtigos::UcInput_CarregouNoEscape);
    liga(ucInput, &UcInput::LostFocus, QStringLiteral("UcInput_LostFocus"),
         &FrmArtigos::UcInput_LostFocus);
    liga(ucInput, &UcInput::PediuLista, QStringLiteral("UcInput_PediuLista"),
         &FrmArtigos::UcInput_PediuLista);
    liga(btLista, &QPushButton::clicked, QStringLiteral("btLista_Click"),
         &FrmArtigos::btLista_Click);
    liga(Campo[7], &kvr_input::gotFocus, QStringLiteral("Campo_GotFocus"),
         &FrmArtigos::Campo7_GotFocus);
    liga(Campo[7], &kvr_input::lostFocus, QStringLiteral("Campo_LostFocus"),
         &FrmArtigos::Campo7_LostFocus);
    liga(gr, &DataGrid::rowChanged, QStringLiteral("gr_RowChange"), &FrmArtigos::gr_RowChange);
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"), &FrmArtigos::btConf_Click);
    liga(btCancelar, &QPushButton::clicked, QStringLiteral("btCancelar_Click"),
         &FrmArtigos::btCancelar_Click);
    liga(btAnular, &QPushButton::clicked, QStringLiteral("btAnular_Click"),
         &FrmArtigos::btAnular_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"), &FrmArtigos::btSair_Click);
}

void FrmArtigos::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    ucInput->setBackColor(Colours::windowBack());
    ucInput->bd = bd;
    TabControl->setCurrentIndex(0);
}

void FrmArtigos::mostra(QWidget *Pai)
{
    if (!Artigo)
        Artigo = new cl_NewArtigos(this);
    Artigo->setBd(bd);
    Load();
    LimpaForm();
    ucInput->setText(sArt);
    // Only typing in the box should open its drop-down.
    ucInput->Terminar();
    bool recusado = false;
    if (!sArt.isEmpty())
        UcInput_Validate(recusado);
    showEmbedded(Pai);
    // The operator starts in the code box; a code that was refused is waiting there too.
    ucInput->setFocus();
}

void FrmArtigos::LimpaForm()
{
    for (kvr_input *campo : Campo) {
        campo->setText(QString());
        campo->setReadOnly(true);
    }
    ucInput->setText(QString());
}

void FrmArtigos::CarregaFicha()
{
    Campo[0]->setText(Artigo->Descricao());
    Campo[1]->setText(Artigo->Abreviatura());
    Campo[2]->setText(codigoEDescricao(Artigo->Grupo_cod(), Artigo->Grupo_Descricao()));
    Campo[3]->setText(codigoEDescricao(Artigo->Familia_Cod(), Artigo->Familia_Descricao()));
    Campo[4]->setText(codigoEDescricao(Artigo->SubFamilia_Cod(), Artigo->SubFamilia_Descricao()));
    Campo[5]->setText(Format::generalNumber(Artigo->StockReal()));
    Campo[6]->setText(Format::generalNumber(Artigo->CustoMedio()));
    m_ultimoPrecoCompra = Artigo->UltimoPreçoCompra();
    const QDateTime data = Artigo->DataUltimaCompra();
    DtCampo->setValue(data.isValid() ? QVariant(data.date()) : QVariant());
    Campo[8]->setText(Artigo->Observacoes_1());
    Campo[9]->setText(Artigo->Observacoes_2());
    Campo[10]->setText(Artigo->CodigoNext());
    PreencheGrelha(Artigo->LerEquivalencias());
}

void FrmArtigos::PreencheGrelha(RecordsetPtr rs)
{
    Act_Grelha();
    m_equivalenciasLidas = rs != nullptr;
    if (!rs) {
        // The equivalents could not be read (the error was shown). Neither the previous
        // article's codes nor an empty list may stand for them: a save would write the one under
        // this article or delete its codes.
        gr->setRecordset(Recordset::createInMemory({FieldInfo{
            QStringLiteral("ArtigoEquivalente"), FieldType::Text, ComprimentoEquivalente}}));
        gr->hide();
        return;
    }
    gr->setRecordset(rs);
    Act_Grelha_Campos();
    gr->refresh();
    gr->show();
    acrescentaLinhaLivre();
}

void FrmArtigos::Act_Grelha()
{
    EquivalentsGrid::applyStyle(*gr);
}

void FrmArtigos::Act_Grelha_Campos()
{
    // Whatever the engine tells of the column's width, a longer code cannot be typed: it could
    // only make the whole save fail.
    EquivalentsGrid::applyColumn(*gr).setEditLength(ComprimentoEquivalente);
}

void FrmArtigos::acrescentaLinhaLivre()
{
    if (gr->currentRow() + 1 < gr->rowCount())
        return;
    gr->model()->insertRows(gr->rowCount(), 1);
}

void FrmArtigos::gr_RowChange(int LastRow)
{
    Q_UNUSED(LastRow);
    acrescentaLinhaLivre();
}

void FrmArtigos::UcInput_Validate(bool &Cancel)
{
    Artigo->setCodigo(ucInput->Text());
    if (Artigo->Ler_Ficha()) {
        CarregaFicha();
        return;
    }
    Mod_Tools::Mensagem(QString(), QStringLiteral("Artigo não existente!"), 2);
    Cancel = true;
}

void FrmArtigos::UcInput_CarregouNoEnter()
{
    ucInput->Terminar();
}

void FrmArtigos::UcInput_LostFocus()
{
    ucInput->Terminar();
}

void FrmArtigos::UcInput_CarregouNoEscape()
{
    Unload();
}

void FrmArtigos::UcInput_PediuLista()
{
    btLista_Click();
}

void FrmArtigos::btLista_Click()
{
    Listas listas;
    listas.bd = bd;
    Artigo->setBd(bd);
    RecordsetPtr lista = Artigo->Lista();
    const QString codigo = listas.Artigos(lista);
    ucInput->setFocus();
    if (codigo.isEmpty())
        return;
    ucInput->setText(codigo);
    ucInput->Terminar();
    // The code is checked and the focus moved on now, as a Tab out of the box would do, rather
    // than by a posted Tab: while the list's window gives the activation back, no widget has the
    // focus to take a keystroke, and the box may not be the control due for validation.
    if (!FocusValidation::validateNow(ucInput))
        return;
    if (QWidget *seguinte = FocusValidation::tabTarget(ucInput, true))
        seguinte->setFocus(Qt::TabFocusReason);
}

void FrmArtigos::Campo7_GotFocus()
{
    Campo[7]->setText(Format::generalNumber(m_ultimoPrecoCompra));
}

void FrmArtigos::Campo7_LostFocus()
{
    Campo[7]->setText(QString());
}

bool FrmArtigos::GravaFicha()
{
    if (!m_equivalenciasLidas)
        return false;
    const int linhas = gr->rowCount();
    QStringList lista(linhas + 1);
    for (int linha = 0; linha < linhas; ++linha) {
        const QVariant valor = gr->value(linha, QStringLiteral("ArtigoEquivalente"));
        if (valor.isValid() && !valor.isNull() && !trimBlanks(valor.toString()).isEmpty())
            lista[linha] = valor.toString();
    }
    Artigo->setCodigo(ucInput->Text());
    return Artigo->GravaEquivalencias(lista);
}

void FrmArtigos::btConf_Click()
{
    if (!GravaFicha())
        return;
    LimpaForm();
    ucInput->setFocus();
}

void FrmArtigos::btCancelar_Click()
{
    LimpaForm();
    ucInput->setFocus();
}

void FrmArtigos::btAnular_Click()
{
    if (!ConfirmaAnulacao(QStringLiteral("Confirma a anulação das equivalências deste artigo?")))
        return;
    Artigo->AnularEquivalencias();
}

void FrmArtigos::btSair_Click()
{
    Unload();
}
