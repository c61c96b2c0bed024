// The main window: its controls, initialisation and load, the command table and its enabling,
// clearing, the layout on resize and closing.

#include "main_window/frmMain.h"

#include "articles/FrmArtigos.h"
#include "articles/frmFichaEquivalente.h"
#include "articles/frmInformar.h"
#include "articles/frmNewPesquisa.h"
#include "attendance/fAtendimento.h"
#include "attendance/frmAtendimento.h"
#include "core/Clientes.h"
#include "core/ConfirmaAdministrador.h"
#include "core/Fornecedor.h"
#include "core/Mod_Tools.h"
#include "core/Parametros.h"
#include "core/UcInput.h"
#include "core/frmUtilizador.h"
#include "core/mod_main.h"
#include "customers/FrmClientes.h"
#include "customers/frmAdicionaArtigo.h"
#include "equivalence_library/Ostrevan.h"
#include "main_window/ToolbarIcons.h"
#include "main_window/TwipsPlacement.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/Colours.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/ValueConversions.h"
#include "purchase_needs/RupturaStocks.h"
#include "purchase_needs/frmAdNecessidade.h"
#include "sales/VendasDinheiro.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVersionNumber>

#include <functional>

namespace {

// The buttons that open lists and panels without validating the field being left when clicked.
// They are tab stops after the field they serve, and the Tab that leaves the field validates it
// all the same: the code field's lookup runs on that Tab, whatever control comes next.
void semValidacao(std::initializer_list<PushButton *> botoes)
{
    for (PushButton *botao : botoes) {
        FocusValidation::setCausesValidation(botao, false);
        FocusValidation::setKeyboardCausesValidation(botao, true);
    }
}

// Command ids of the menus and the toolbar.
namespace Id {
enum : int {
    Parametros = 114,
    Utilizadores = 115,
    Sair = 116,
    FichaArtigoMenu = 130,
    EquivalenciasMenu = 131,
    PesquisaMenu = 132,
    Pesquisar = 5002,
    Info = 5004,
    Documentos = 5005,
    Cliente = 5009,
    Terceiro = 5014,
    Artigo = 5020,
    Equivalencia = 5021,
    Adicionar = 5030,
    Remover = 5031,
    NovoAtendimento = 5040,
    Atendimento = 5990,
    Encomendas = 5996,
    Necessidades = 5997,
    LimpaEcran = 5998,
    SairBarra = 5999,
};
} // namespace Id

// The grids stay hidden until the window has rows for them.
DataGrid *grelha(const ControlBuilder &onde, const QString &nome)
{
    auto *grid = onde.add<DataGrid>(nome);
    grid->hide();
    return grid;
}

// A failing step of the layout leaves its control where it was; the next step still runs.
void passo(const std::function<void()> &passo)
{
    try {
        passo();
    } catch (const AppError &) {
    }
}

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Parlatio"));
    // The windows take the application's icon as their own when they load.
    QApplication::setWindowIcon(ToolbarIcons::deskIcon());
    setWindowIcon(QApplication::windowIcon());
    criaControlos();
    Form_Initialize();
    Form_Load();
    Area->panelSurface()->installEventFilter(this);
    setWindowState(windowState() | Qt::WindowMaximized);
}

frmMain::~frmMain()
{
    // However the main window goes, no working window outlives it without its unload.
    FormRegistry::unloadAll();
    // The layout's helpers go before the surface does.
    Area->panelSurface()->removeEventFilter(this);
}

QString frmMain::TextoVersao(const QString &versao)
{
    const QVersionNumber numero = QVersionNumber::fromString(versao);
    return QStringLiteral("Versão: %1.%2.%3")
        .arg(numero.majorVersion())
        .arg(numero.minorVersion())
        .arg(numero.microVersion());
}

QString frmMain::VersaoPrograma()
{
    const QString versao = QCoreApplication::applicationVersion();
    if (!versao.isEmpty())
        return versao;
    return QStringLiteral("%1.%2.%3")
        .arg(TOVREL_VERSION_MAJOR)
        .arg(TOVREL_VERSION_MINOR)
        .arg(TOVREL_VERSION_PATCH);
}

QString frmMain::codigo() const
{
    return Campo->text();
}

// ---- Controls -------------------------------------------------------------------------------

void frmMain::criaControlos()
{
    Area = new WorkArea(this);
    Area->setObjectName(QStringLiteral("Area"));
    setCentralWidget(Area);
    // The command bars' band: the panels' top of 1110 twips leaves under it the 120 twips that
    // the panels keep from the window's left edge.
    m_twips = std::make_unique<TwipsPlacement>(Area->panelSurface(), 990);

    criaTerceiros();
    criaMatricula();
    criaArtigo();
    criaGrelhas();
    // Where the keyboard goes when the control that had it before a window opened is gone.
    FocusReturn::setFirstField(this, Campo);

    const ControlBuilder superficie(Area->panelSurface());
    cmp_Ver = superficie.label(QStringLiteral("cmp_Ver"));
    cmp_Ver->setFont(Fonts::font(QStringLiteral("Verdana"), 6));

    // Never shown: the operator cannot reach them; the window runs the clear routine through
    // btCancelar's click.
    auto botaoEscondido = [&superficie](const QString &nome, const QString &texto) {
        PushButton *botao = superficie.button(nome, texto);
        botao->hide();
        return botao;
    };
    btCancelar = botaoEscondido(QStringLiteral("btCancelar"), QStringLiteral("Ca&ncelar"));
    PushButton1 = botaoEscondido(QStringLiteral("PushButton1"), QStringLiteral("Necessidades"));
    PushButton2 = botaoEscondido(QStringLiteral("PushButton2"), QStringLiteral("Encomendar"));
    PushButton3 = botaoEscondido(QStringLiteral("PushButton3"), QStringLiteral("Atendimento"));
    connect(
        btCancelar, &QPushButton::clicked, this,
        EventGuard::handler(QStringLiteral("btCancelar_Click"), this, &frmMain::btCancelar_Click));
    connect(PushButton1, &QPushButton::clicked, this,
            EventGuard::handler(QStringLiteral("PushButton1_Click"), this,
                                &frmMain::PushButton1_Click));
    connect(PushButton2, &QPushButton::clicked, this,
            EventGuard::handler(QStringLiteral("PushButton2_Click"), this, &frmMain::Encomendas));
    connect(PushButton3, &QPushButton::clicked, this,
            EventGuard::handler(QStringLiteral("PushButton3_Click"), this, &frmMain::Atendimento));
}

void frmMain::criaTerceiros()
{
    gb_Terceiros =
        ControlBuilder(Area->panelSurface()).add<QGroupBox>(QStringLiteral("gb_Terceiros"));
    gb_Terceiros->setAutoFillBackground(true);
    const ControlBuilder terceiros(gb_Terceiros);
    Titulo0 = terceiros.label(QStringLiteral("Titulo(0)"), QStringLiteral("Código/NIF"));
    Campo = terceiros.add<kvr_input>(QStringLiteral("Campo"));
    bt_Terceiros = terceiros.button(QStringLiteral("bt_Terceiros"), QString(),
                                    QStringLiteral("Lista de Terceiros."));
    btDocs = terceiros.button(QStringLiteral("btDocs"), QStringLiteral("Ver Docs"),
                              QStringLiteral("Ver/Ocultar Documentos"));
    semValidacao({bt_Terceiros, btDocs});

    const QFont texto = Fonts::font(QStringLiteral("Verdana"), 8.25);
    lb_Nome = terceiros.label(QStringLiteral("lb_Nome"));
    lb_Morada = terceiros.label(QStringLiteral("lb_Morada"));
    lb_Localidade = terceiros.label(QStringLiteral("lb_Localidade"));
    lb_locPostal = terceiros.label(QStringLiteral("lb_locPostal"));
    lb_NIF = terceiros.label(QStringLiteral("lb_NIF"));
    for (QLabel *l : {lb_Nome, lb_Morada, lb_Localidade, lb_locPostal, lb_NIF})
        l->setFont(texto);
    lb_credito = terceiros.label(QStringLiteral("lb_credito"));
    lb_credito->setFont(Fonts::font(QStringLiteral("Verdana"), 8.25, true));
    // The credit verdict is read whole: a long one goes on to a second line.
    lb_credito->setWordWrap(true);
    lb_credito->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QFont totais = Fonts::font(QStringLiteral("Verdana"), 8.25, true);
    for (int i = 0; i < 2; ++i) {
        lb_TotPen[i] = terceiros.label(ControlBuilder::element(QStringLiteral("lb_TotPen"), i));
        lb_TotPenVto[i] =
            terceiros.label(ControlBuilder::element(QStringLiteral("lb_TotPenVto"), i));
        lb_TotPen[i]->setFont(totais);
        lb_TotPenVto[i]->setFont(totais);
    }
    lb_TotPen[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lb_TotPenVto[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void frmMain::criaMatricula()
{
    gbMatricula =
        ControlBuilder(Area->panelSurface()).add<QGroupBox>(QStringLiteral("gbMatricula"));
    const ControlBuilder matricula(gbMatricula);
    Titulo2 = matricula.label(QStringLiteral("Titulo(2)"), QStringLiteral("Matricula"));
    tb_Matricula = matricula.add<kvr_input>(QStringLiteral("tb_Matricula"));
    btPesquisaMatricula = matricula.button(QStringLiteral("btPesquisaMatricula"), QString(),
                                           QStringLiteral("Lista de Terceiros."));
    btDocMatricula = matricula.button(QStringLiteral("btDocMatricula"), QStringLiteral("Ver Docs"),
                                      QStringLiteral("Ver/Ocultar Documentos"));
    semValidacao({btPesquisaMatricula, btDocMatricula});
    gMatriculas = grelha(matricula, QStringLiteral("gMatriculas"));
}

void frmMain::criaArtigo()
{
    GroupBox1 = ControlBuilder(Area->panelSurface()).add<QGroupBox>(QStringLiteral("GroupBox1"));
    const ControlBuilder artigo(GroupBox1);
    Titulo1 = artigo.label(QStringLiteral("Titulo(1)"), QStringLiteral("Artigo"));
    m_UcInput = artigo.add<UcInput>(QStringLiteral("UcInput"));
    btPesq = artigo.button(QStringLiteral("btPesq"), QStringLiteral("&Pesquisar"),
                           QStringLiteral("Abandonar a opção."));
    GrelhaEq = grelha(artigo, QStringLiteral("GrelhaEq"));
    btEsconder =
        artigo.button(QStringLiteral("btEsconder"), QString(), QStringLiteral("Cancelar."));
    const QFont negrito = Fonts::font(QStringLiteral("MS Sans Serif"), 8.25, true);
    for (int i = 0; i < 12; ++i) {
        Info[i] = artigo.label(ControlBuilder::element(QStringLiteral("Info"), i));
        Info[i]->setFont(negrito);
        QPalette laranja = Info[i]->palette();
        laranja.setColor(QPalette::WindowText, QColor(255, 128, 0));
        Info[i]->setPalette(laranja);
        Info[i]->hide();
    }
    // Its drop-down of codes opens over the grid below it.
    m_UcInput->raise();
}

void frmMain::criaGrelhas()
{
    const ControlBuilder superficie(Area->panelSurface());
    gr_Base = grelha(superficie, QStringLiteral("gr_Base"));
    TabControl = superficie.add<QTabWidget>(QStringLiteral("TabControl"));
    const QString separadores[] = {QStringLiteral("Documentos"), QStringLiteral("Pendentes"),
                                   QStringLiteral("Folhas de Obra"), QStringLiteral("Reservas")};
    for (const QString &separador : separadores)
        TabControl->addTab(new QWidget, separador);
    TabControl->hide();
    gr_Pend = grelha(superficie.inside(TabControl->widget(1)), QStringLiteral("gr_Pend"));
    // The document grids lie over the tabs' pages, not on them: choosing a tab shows one of
    // them in the page's place.
    gr_Doc = grelha(superficie, QStringLiteral("gr_Doc"));
    gFolhasObra = grelha(superficie, QStringLiteral("gFolhasObra"));
    gReservas = grelha(superficie, QStringLiteral("gReservas"));
    gr_Det = grelha(superficie, QStringLiteral("gr_Det"));
}

// The design places. The panels' rows of fields are laid out here too; the layout on resize
// then moves the panels and the grids.
void frmMain::ColocaControlos()
{
    TwipsPlacement &t = *m_twips;
    t.place(gb_Terceiros, 480, 720, 7695, 2535);
    t.place(Titulo0, 120, 300, 1200, 255);
    t.place(Campo, 1320, 240, 2400, 315);
    t.place(bt_Terceiros, 3750, 240, 315, 315);
    // Wide enough for "Ocultar Docs" in the desk's font, ending where the design's button ends.
    t.place(btDocs, 6240, 240, 1335, 375);
    t.place(lb_Nome, 120, 720, 7440, 255);
    t.place(lb_Morada, 120, 1020, 7440, 255);
    t.place(lb_Localidade, 120, 1320, 3600, 255);
    t.place(lb_locPostal, 3840, 1320, 3720, 255);
    t.place(lb_NIF, 120, 1620, 3600, 255);
    // Two lines high, down to the totals.
    t.place(lb_credito, 3840, 1620, 3720, 405);
    t.place(lb_TotPen[0], 120, 2040, 1800, 255);
    t.place(lb_TotPen[1], 1920, 2040, 1560, 255);
    t.place(lb_TotPenVto[0], 3840, 2040, 1800, 255);
    t.place(lb_TotPenVto[1], 5640, 2040, 1560, 255);

    t.place(gbMatricula, 8520, 720, 5295, 2535);
    t.place(Titulo2, 120, 300, 1080, 255);
    t.place(tb_Matricula, 1200, 240, 1800, 315);
    t.place(btPesquisaMatricula, 3030, 240, 315, 315);
    t.place(btDocMatricula, 3480, 210, 1095, 375);
    t.place(gMatriculas, 120, 720, 5055, 1695);

    t.place(GroupBox1, 13560, 240, 8895, 5415);
    t.place(Titulo1, 240, 240, 900, 255);
    t.place(m_UcInput, 1200, 240, 3735, 300);
    t.place(btPesq, 4980, 240, 1095, 360);
    t.place(GrelhaEq, 120, 720, 8715, 2895);
    t.place(btEsconder, 7680, 3720, 1095, 375);
    static const QPoint lugares[12] = {{120, 4320},  {120, 4680},  {120, 5040},  {4800, 3960},
                                       {1920, 4320}, {120, 3960},  {4800, 4320}, {4800, 4680},
                                       {4800, 5040}, {1920, 5040}, {1920, 4680}, {6600, 5040}};
    // The labels with nothing to their right are as wide as the document's, so that the
    // larger stocks and prices read whole.
    for (int i = 0; i < 12; ++i)
        t.place(Info[i], lugares[i].x(), lugares[i].y(),
                i == 9 || i == 3 || i == 6 || i == 7 ? 2715 : 1755, 255);

    t.place(gr_Base, 600, 3360, 10575, 3375);
    t.place(TabControl, 600, 6840, 6255, 3165);
    t.place(gr_Pend, 0, 0, 7200, 2565);
    const QRectF paginas = areaPaginas();
    for (DataGrid *g : {gr_Doc, gFolhasObra, gReservas})
        t.place(g, paginas.left(), paginas.top(), paginas.width() / 4, paginas.height());
    t.place(gr_Det, 6960, 6840, 11100, 3165);
    t.place(cmp_Ver, 120, 12120, 3495, 255);
}

QRectF frmMain::areaPaginas() const
{
    const QRectF tab = m_twips->geometry(TabControl);
    const double moldura = ::Twips::fromPixels(
        TabControl->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, TabControl));
    const double barra = ::Twips::fromPixels(TabControl->tabBar()->sizeHint().height());
    return QRectF(tab.left() + moldura, tab.top() + barra + moldura, tab.width() - 2 * moldura,
                  tab.height() - barra - 2 * moldura);
}

// ---- Initialisation and load ----------------------------------------------------------------

void frmMain::Form_Initialize()
{
    TabControl->setCurrentIndex(0);
    gr_Doc->hide();
    gr_Det->hide();

    iModo = 1;
    LimpaForm();

    RecordsetPtr linha2;
    Mod_Tools::LerParametros(*bdGlobal, 2, linha2);
    if (linha2->RecordCount() == 0)
        MesesPesquisaPrecos = QStringLiteral("6");
    else
        MesesPesquisaPrecos = Mod_Tools::ValorTexto(linha2->value(QStringLiteral("Armazem")));
    Mod_Tools::LerParametros(*bdGlobal, 1, rsParametros);

    m_UcInput->bd = bdGlobal;

    oArtigos = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
    oArtigos->setBd(*bdGlobal);

    cmp_Ver->setText(TextoVersao(VersaoPrograma()));
}

void frmMain::Form_Load()
{
    Barras = new CommandBars(this);
    QMenu *ficheiros = Barras->addMenu(QStringLiteral("&Ficheiros"));
    Barras->addMenuItem(ficheiros, Id::Parametros, QStringLiteral("&Parâmetros"));
    Barras->addMenuItem(ficheiros, Id::Utilizadores, QStringLiteral("&Utilizadores"));
    Barras->addMenuItem(ficheiros, Id::Sair, QStringLiteral("&Sair"));
    QMenu *artigos = Barras->addMenu(QStringLiteral("&Artigos"));
    Barras->addMenuItem(artigos, Id::FichaArtigoMenu, QStringLiteral("&Ficha Artigo"));
    Barras->addMenuItem(artigos, Id::EquivalenciasMenu, QStringLiteral("&Equivalências"));
    Barras->addMenuItem(artigos, Id::PesquisaMenu, QStringLiteral("&Pesquisa Equivalências"));

    CriaBarras();
    AplicaCores();

    oCliente = std::make_unique<Clientes>();
    oCliente->bd = bdGlobal;
    oFornecedor = std::make_unique<Fornecedor>();
    oFornecedor->bd = bdGlobal;

    connect(Barras, &CommandBars::execute, this, [this](int id) { CommandBars_Execute(id); });
    // There is no idle update: the rule is asked again whenever what it reads changes.
    Barras->setEnablingRule([this](int id) { return CommandBars_Update(id); });
    connect(Campo, &kvr_input::changed, Barras, &CommandBars::updateEnabling);
    QAbstractItemModel *linhas = gr_Base->model();
    connect(linhas, &QAbstractItemModel::modelReset, Barras, &CommandBars::updateEnabling);
    connect(linhas, &QAbstractItemModel::rowsInserted, Barras, &CommandBars::updateEnabling);
    connect(linhas, &QAbstractItemModel::rowsRemoved, Barras, &CommandBars::updateEnabling);
    connect(linhas, &QAbstractItemModel::layoutChanged, Barras, &CommandBars::updateEnabling);
    ligaTerceiros();
    ligaArtigo();

    ColocaControlos();
}

void frmMain::CriaBarras()
{
    Barras->setIcons(ToolbarIcons::imlToolbarIcons());
    lCorFundo = Colours::toBgr(Colours::commandBarsBack());
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Colours::fromBgr(lCorFundo));
    setPalette(fundo);
    Area->panelSurface()->setPalette(fundo);
    Area->panelSurface()->setAutoFillBackground(true);

    QToolBar *barra = Barras->addToolBar(QStringLiteral("Standard"), 32);
    Barras->addComboBox(barra, Id::Terceiro, QStringLiteral("Terceiro"),
                        QStringLiteral("Entidade a tratar"), 90,
                        {QStringLiteral("Clientes"), QStringLiteral("Fornecedores")}, true);
    struct Botao
    {
        int id;
        const char *caption;
        const char *hint;
        bool grupo;
    };
    static const Botao botoes[] = {
        {Id::Cliente, "&Cliente", "Ver ficha de cliente", true},
        {Id::Artigo, "&Artigo", "Ficha de Artigo", true},
        {Id::Equivalencia, "&Equivalência", "Equivalências de Artigos", false},
        {Id::Pesquisar, "&Pesquisar", "Pesquisar Equivalências", false},
        {Id::Info, "&Info", "Informação", false},
        {Id::Adicionar, "&Adicionar", "Adicionar Consulta", true},
        {Id::Remover, "&Remover", "Remover Consulta", false},
        {Id::Encomendas, "&Encomendas", "Encomendas", true},
        {Id::Necessidades, "&Necessidades", "Necessidades de encomenda", true},
        {Id::Documentos, "&Documentos", "Criar Documentos Sage", true},
        {Id::Atendimento, "&Atendimento", "Atendimento", true},
        {Id::LimpaEcran, "&Limpa ecran", "Cancelar", true},
        {Id::SairBarra, "&Sair", "Sair", true},
        {Id::NovoAtendimento, "Novo Atendimento", "Atendimento", true},
    };
    for (const Botao &b : botoes)
        Barras->addButton(barra, b.id, QString::fromUtf8(b.caption), QString::fromUtf8(b.hint),
                          b.grupo);
    // After the controls exist, so that the font reaches all of them.
    Barras->setFont(Fonts::font(QStringLiteral("Source Sans Pro"), 8));
}

void frmMain::AplicaCores()
{
    QPalette fundo = gb_Terceiros->palette();
    fundo.setColor(QPalette::Window, Colours::fromBgr(lCorFundo));
    gb_Terceiros->setPalette(fundo);
    for (QLabel *titulo : {Titulo0, Titulo1, Titulo2})
        titulo->setFrameShape(QFrame::NoFrame);
}

// ---- Command table --------------------------------------------------------------------------

void frmMain::CommandBars_Execute(int id)
{
    switch (id) {
    case Id::Parametros:
        AbreParametros();
        break;
    case Id::Utilizadores:
        AbreUtilizadores();
        break;
    case Id::Sair:
    case Id::SairBarra:
        close();
        break;
    case Id::FichaArtigoMenu:
        FichaArtigo(QString());
        break;
    case Id::EquivalenciasMenu:
        FichaEquivalente(QString());
        break;
    case Id::PesquisaMenu:
        PesquisaEquivalencias(QString());
        break;
    case Id::Artigo:
        FichaArtigo(sArt);
        break;
    case Id::Equivalencia:
        FichaEquivalente(sArt);
        break;
    case Id::Pesquisar:
        PesquisaEquivalencias(sArt);
        break;
    case Id::Info:
        Informacao();
        break;
    case Id::Cliente:
        FichaCliente();
        break;
    case Id::Adicionar:
        AdicionaConsulta();
        break;
    case Id::Documentos:
        // Sales documents are a customer's: in supplier mode the command does nothing.
        if (iModo == 1)
            Documentos();
        break;
    case Id::Terceiro:
        MudaTerceiro();
        break;
    case Id::Remover:
        Remover();
        break;
    case Id::Encomendas:
        Encomendas();
        break;
    case Id::Necessidades:
        Necessidades();
        break;
    case Id::Atendimento:
        Atendimento();
        break;
    case Id::LimpaEcran:
        LimpaEcran();
        break;
    case Id::NovoAtendimento:
        // Customers only: a new attendance window each time, for the customer in the code field
        // (the customer search first when it is empty). The window goes when it is closed.
        if (iModo == 1) {
            auto *janela = new fAtendimento;
            janela->bd = bdGlobal;
            janela->Load();
            janela->iModo = 1;
            janela->sTerceiro = codigo();
            connect(janela, &fAtendimento::MeuPrecoFornecedor, this,
                    EventGuard::handler(QStringLiteral("fAtendimento_MeuPrecoFornecedor"), this,
                                        &frmMain::fAtendimento_MeuPrecoFornecedor));
            janela->mostra(this);
        }
        break;
    default:
        break;
    }
}

bool frmMain::CommandBars_Update(int id) const
{
    switch (id) {
    case Id::Documentos:
        return gr_Base->rowCount() >= 1;
    case Id::Cliente:
        // A customer's card: a supplier's code is not a customer's.
        return iModo == 1 && !trimBlanks(codigo()).isEmpty();
    default:
        return true;
    }
}

void frmMain::AbreParametros()
{
    // Settings change what every desk does: only an administrator opens them.
    if (!ConfirmaAdministrador(*bdGlobal, this))
        return;
    ::Parametros janela(this);
    janela.mybd = bdGlobal;
    janela.showModal();
    janela.Unload();
}

void frmMain::AbreUtilizadores()
{
    // Operators and their levels are an administrator's to change.
    if (!ConfirmaAdministrador(*bdGlobal, this))
        return;
    frmUtilizador janela(this);
    janela.bd = bdGlobal;
    janela.mostra();
    janela.Unload();
}

// The article windows open here, each new and embedded, with the current article where the
// command passes one; until they are part of the desk these commands do nothing.
// The working windows opened by the command table: a new window each time, shown inside this
// one; each deletes itself when it is unloaded.
void frmMain::FichaArtigo(const QString &artigo)
{
    auto *janela = new FrmArtigos;
    janela->bd = bdGlobal;
    janela->sArt = artigo;
    janela->mostra(this);
}

void frmMain::FichaEquivalente(const QString &artigo)
{
    auto *janela = new frmFichaEquivalente;
    janela->bd = bdGlobal;
    janela->sArt = artigo;
    janela->mostra(this);
}

void frmMain::PesquisaEquivalencias(const QString &artigo)
{
    auto *janela = new frmNewPesquisa;
    janela->bd = bdGlobal;
    janela->sArt = artigo;
    janela->mostra(this);
}

void frmMain::Informacao()
{
    auto *janela = new frmInformar;
    janela->bd = bdGlobal;
    janela->Load();
    janela->sArt = sArt;
    janela->sTerceiro = codigo();
    janela->iModo = iModo;
    janela->ColocaInfo(sArt, codigo(), iModo);
    janela->mostra(this);
}

void frmMain::FichaCliente()
{
    auto *janela = new FrmClientes;
    janela->bd = bdGlobal;
    janela->Load();
    janela->sCli = codigo();
    janela->sArt = sArt;
    janela->VoltaCarregar = false;
    // The card stays open for more prices: each save reloads the grid, not only one made
    // before it is shown.
    connect(janela, &FrmClientes::MeuVoltaCarregar, this,
            EventGuard::handler(QStringLiteral("FrmClientes_MeuVoltaCarregar"), this,
                                &frmMain::CarregaPrecos));
    janela->CarregaCliente(janela->sCli);
    janela->mostra(this);
    if (janela->VoltaCarregar)
        CarregaPrecos();
}

void frmMain::AdicionaConsulta()
{
    // Blanks are no code: prices stored under them would belong to nobody.
    if (trimBlanks(codigo()).isEmpty()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Falta o Terceiro!"), 2);
        // The operator types the missing code next.
        Campo->setFocus();
        return;
    }
    if (!mFormAddArtigo) {
        mFormAddArtigo = std::make_unique<frmAdicionaArtigo>();
        mFormAddArtigo->setKeptAfterUnload(true);
        connect(mFormAddArtigo.get(), &frmAdicionaArtigo::MeuVoltaCarregar, this, [this] {
            EventGuard::run(QStringLiteral("mFormAddArtigo_MeuVoltaCarregar"), [this] {
                if (mFormAddArtigo->VoltaCarregar)
                    CarregaPrecos();
            });
        });
    }
    frmAdicionaArtigo &janela = *mFormAddArtigo;
    janela.bd = bdGlobal;
    janela.iModo = iModo;
    janela.Load();
    janela.sArt = sArt;
    janela.sTerceiro = codigo();
    janela.VoltaCarregar = false;
    janela.ColocaInfo(sArt, codigo(), iModo, cPreco, sRefForn);
    janela.mostra(this);
}

void frmMain::Documentos()
{
    auto janela = std::make_unique<VendasDinheiro>();
    janela->mybd = bdGlobal;
    janela->sCliente = codigo();
    janela->rsDocs = rsDocs;
    janela->rsPendentes = rsPendentes;
    janela->Load();
    janela->mostra();
    janela->JanelaPai = this;
    // Without a login the editor has closed and is not shown; shown, it is the working area's.
    if (janela->bFezLogin())
        janela.release()->MostraFilha(this);
}

// The needs review asks for its ERP login first and is shown modal only when it connected; its
// unload, whichever way it ends, closes that connection.
void frmMain::Encomendas()
{
    RupturaStocks janela(this);
    janela.bd = bdGlobal;
    janela.Load();
    janela.mostra();
    if (janela.bFezLogin())
        janela.showModal();
    janela.Unload();
}

void frmMain::Necessidades()
{
    auto *janela = new frmAdNecessidade;
    janela->bd = bdGlobal;
    janela->Load();
    janela->mostra(this);
}

// The new-need window as command 5997 opens it, but modal.
void frmMain::PushButton1_Click()
{
    frmAdNecessidade janela(this);
    janela.bd = bdGlobal;
    janela.Load();
    janela.showModal();
    janela.Unload();
}

// The attendance sheet serves customers: the one sheet, made once, opened for the customer in the
// code field. It reports each save, and the consultation grid then shows what it stored.
void frmMain::Atendimento()
{
    if (iModo != 1) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Opção não permitida!"), 2);
        return;
    }
    if (codigo().isEmpty()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Falta o cliente!"), 2);
        // The operator types the missing code next.
        Campo->setFocus();
        return;
    }
    if (!mFormAtendimento) {
        mFormAtendimento = std::make_unique<frmAtendimento>();
        mFormAtendimento->setKeptAfterUnload(true);
        connect(mFormAtendimento.get(), &frmAtendimento::MeuVoltaCarregar, this,
                EventGuard::handler(QStringLiteral("mFormAtendimento_MeuVoltaCarregar"), this,
                                    &frmMain::mFormAtendimento_MeuVoltaCarregar));
    }
    mFormAtendimento->bd = bdGlobal;
    mFormAtendimento->iModo = 1;
    mFormAtendimento->sTerceiro = codigo();
    mFormAtendimento->VoltaCarregar = false;
    mFormAtendimento->mostra(this);
}

void frmMain::mFormAtendimento_MeuVoltaCarregar()
{
    if (mFormAtendimento->VoltaCarregar)
        CarregaPrecos();
}

void frmMain::MudaTerceiro()
{
    QComboBox *combo = Barras->comboBox(Id::Terceiro);
    iModo = qint16(combo->currentIndex() + 1);
    btCancelar_Click();
    // What the buttons allow depends on the mode too.
    Barras->updateEnabling();
}

// ---- Clearing -------------------------------------------------------------------------------

void frmMain::EscondeGrelhas()
{
    for (QWidget *g : std::initializer_list<QWidget *>{gr_Base, gr_Doc, gr_Pend, gReservas,
                                                       gFolhasObra, gr_Det, GrelhaEq, TabControl})
        g->hide();
}

void frmMain::LimpaForm()
{
    Campo->setText(QString());
    for (QLabel *l : {lb_Nome, lb_Morada, lb_Localidade, lb_locPostal, lb_NIF, lb_credito,
                      lb_TotPen[0], lb_TotPen[1], lb_TotPenVto[0], lb_TotPenVto[1]})
        l->clear();
    sArt.clear();
    sRefForn.clear();
    cPreco = Currency();
    lIdPreco = 0;
    bDocsCarregados = false;
    m_UcInput->setText(QString());
    lb_TotPen[1]->hide();
    lb_TotPenVto[1]->hide();
    // The twelve figures stay as they are, but for the third party's own, which is no one's now.
    EsqueceFiguras();
}

void frmMain::btCancelar_Click()
{
    EscondeGrelhas();
    LimpaForm();
    Campo->setFocus();
    btDocs->setText(QStringLiteral("Ver Docs"));
    // Documents are a customer's: supplier mode has none to show.
    btDocs->setVisible(iModo == 1);
}

void frmMain::LimpaEcran()
{
    tb_Matricula->setText(QString());
    gMatriculas->hide();
    EscondeGrelhas();
    LimpaForm();
    Campo->setFocus();
    btDocs->setText(QStringLiteral("Ver Docs"));
}

// ---- Layout and closing ---------------------------------------------------------------------

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The rules measure the panel surface, which has its new size only once the window's own
    // layout has passed it down: its resize is the window's resize here.
    if (watched == Area->panelSurface() && event->type() == QEvent::Resize)
        EventGuard::run(QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::Form_Resize()
{
    TwipsPlacement &t = *m_twips;
    const double W0 = t.windowWidth();
    const double H0 = t.windowHeight();
    auto fundo = [](const QRectF &r) { return r.top() + r.height(); };

    passo([&] { t.move(gb_Terceiros, 120, 1110); });
    passo([&] { t.move(GroupBox1, t.geometry(GroupBox1).left(), 1110); });
    passo([&] {
        const QRectF terceiros = t.geometry(gb_Terceiros);
        t.move(gbMatricula, terceiros.left() + terceiros.width() + 240, 1110);
    });
    const double H = roundHalfEven((H0 - (fundo(t.geometry(gb_Terceiros)) + 360)) / 2, 0);
    const double W = roundHalfEven((W0 - 240) / 2, 0);
    passo([&] { t.place(gr_Base, 120, fundo(t.geometry(gb_Terceiros)) + 60, 11800, H); });
    passo([&] { t.place(TabControl, 120, fundo(t.geometry(gr_Base)) + 120, W, H); });
    for (DataGrid *g : {gr_Doc, gFolhasObra, gReservas})
        passo([&] {
            const QRectF paginas = areaPaginas();
            t.place(g, paginas.left(), paginas.top(), paginas.width() / 4, paginas.height());
        });
    passo([&] { t.move(gr_Det, W + 240, t.geometry(TabControl).top()); });
    for (DataGrid *g : {gr_Pend, gr_Doc, gFolhasObra, gReservas})
        passo([&] {
            const QRectF r = t.geometry(g);
            t.place(g, r.left(), r.top(), r.width(), t.geometry(TabControl).height() - 600);
        });
    passo([&] { t.move(cmp_Ver, t.geometry(cmp_Ver).left(), H0 - 200); });
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Each window runs its own unload (the ERP windows close their connection there) before
    // the main window goes, whichever way it is closed.
    FormRegistry::unloadAll();
    event->accept();
}
