// The attendance window: the customer's consultations and keyed lines, the article check, the
// information and history of the current line, the toolbar's dialogs and the ERP login.

#include "attendance/fAtendimento.h"

#include "articles/cl_NewArtigos.h"
#include "attendance/ArticleCheck.h"
#include "attendance/ArticleInfoFill.h"
#include "attendance/GridColumnSpec.h"
#include "attendance/fGeraOrcamento.h"
#include "attendance/servico_NewAtendimento.h"
#include "core/LigacaoErp.h"
#include "core/cl_Artigos.h"
#include "customers/EditingGridLook.h"
#include "customers/PriceLines.h"
#include "customers/fPesquisaCliente.h"
#include "customers/fPesquisafornecedores.h"
#include "customers/fPotencialCliente.h"
#include "equivalence_library/Ostrevan.h"
#include "platform/data/AcessoDados.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/ButtonToolBar.h"
#include "platform/ui/Colours.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PropertyPanel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/Clock.h"
#include "platform/values/ValueConversions.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace {

// The design size and the rectangles in criaControlos share one unit: bt_Sair ends at 20280 + 1095
// = 21375 across and 11040 + 360 = 11400 down, just inside 21480 by 11670.
const int Largura = 21480;
const int Altura = 11670;

// Event columns, counted from 1 as the grid's events count them.
const int ColArtigo = 1;
// Follows the column list in preencheGrelhaArtigos: Artigo 1, Data 2, NOME 3, Preco 4. Moving a
// column there means changing these numbers too, or Grelha_ValidateCell tests the wrong cell.
const int ColPreco = 4;

// One step of the toolbar: a step that fails is skipped and the next one runs.
void passo(const std::function<void()> &step)
{
    // Just AppError is absorbed; another exception still leaves the handler. What the step had
    // changed before it failed is not undone.
    try {
        step();
    } catch (const AppError &) {
    }
}

} // namespace

// The connection starts with a null database because the opener sets bd only after construction;
// Form_Load hands it over. The callback captures this, which holds because m_ligacao belongs to
// the window.
fAtendimento::fAtendimento(QWidget *parent)
    : FormBase(parent), m_ligacao(std::make_unique<LigacaoErp>(nullptr, this, [this] {
          // A login that ends without a connection closes the window, and the connection a
          // failed attempt left goes with it.
          Unload();
          DesligarNext();
      }))
{
    setObjectName(QStringLiteral("fAtendimento"));
    setWindowTitle(QStringLiteral("Atendimento"));
    setDesignSize(Largura, Altura);
}

// The ERP session, when one was opened, closes with the window's connection object.
fAtendimento::~fAtendimento() = default;

// The session is lent, not given: it closes with m_ligacao, so a caller must not keep the pointer
// longer than the window.
SessaoApi *fAtendimento::LigNextVA() const
{
    return m_ligacao->LigNextVA();
}

void fAtendimento::criaControlos()
{
    setWorkingLook(Look::Background);
    const ControlBuilder janela(this);

    Toolbar = janela.add<ButtonToolBar>(QStringLiteral("Toolbar"), {0, 0, Largura, 570});
    // The captions beside the picture: under it they would not fit the toolbar's height.
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar->setIconSize(QSize(16, 16));
    const QIcon imlToolbarIcons = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    // The first argument is the key that Toolbar_ButtonClick compares. The two must stay equal, as
    // a key unknown there does nothing.
    Toolbar->addButton(QStringLiteral("Find"), QStringLiteral("Procura Cliente"), imlToolbarIcons);
    Toolbar->addSeparator();
    Toolbar->addButton(QStringLiteral("OrcKey"), QStringLiteral("Gera Orçamento"));
    Toolbar->addSeparator();
    Toolbar->addButton(QStringLiteral("PC"), QStringLiteral("Potencial Cliente"));
    Toolbar->addSeparator();
    Toolbar->addButton(QStringLiteral("PF"), QStringLiteral("Pesquisa Fornecedores"));

    static const char *const rotulos[5] = {"Código de Cliente", "Matricula", "Telefone",
                                           "Telemovel", "eMail"};
    // The first field is narrower; the others stand 1920 apart, 1815 of width and 105 of gap, so
    // 2280 is followed by 4200, 6120 and 8040.
    static const double esquerda[5] = {120, 2280, 4200, 6120, 8040};
    const QFont negrito = Fonts::font(QStringLiteral("MS Sans Serif"), 8.25, true);
    for (int i = 0; i < 5; ++i) {
        const double largura = i == 0 ? 1695 : 1815;
        Label[i] = janela.label(ControlBuilder::element(QStringLiteral("Label"), i),
                                QString::fromUtf8(rotulos[i]), {esquerda[i], 1080, largura, 255});
        Label[i]->setFont(negrito);
        Label[i]->setAlignment(Qt::AlignCenter);
        Campo[i] = janela.field(ControlBuilder::element(QStringLiteral("Campo"), i),
                                {esquerda[i], 1440, largura, 375});
    }

    Grelha = janela.add<DataGrid>(QStringLiteral("Grelha"), {120, 1920, 10215, 6975});
    PropertyGrid =
        janela.add<PropertyPanel>(QStringLiteral("PropertyGrid"), {10440, 1920, 2655, 7935});

    // The pages stay empty and only lend their area: the four history grids are laid over it. The
    // order of the titles must match the array in TabControl_SelectedChanged.
    TabControl = janela.add<QTabWidget>(QStringLiteral("TabControl"), {13200, 1920, 8160, 8745});
    TabControl->tabBar()->setFont(Fonts::font(QStringLiteral("Arial"), 8.25, true));
    for (const char *titulo : {"Equivalências", "Últimas Vendas ao Cliente",
                               "Últimas Vendas a outros clientes", "Últimas Compras"})
        TabControl->addTab(new QWidget, QString::fromUtf8(titulo));
    // The page area is known once the tab control has laid out its pages.
    TabControl->currentWidget()->parentWidget()->installEventFilter(this);

    // No rectangle is given to these four, since posicionaGrelhas sets it from the page area.
    gr_Equivalencia = janela.add<DataGrid>(QStringLiteral("gr_Equivalencia"));
    gr_Ultimas = janela.add<DataGrid>(QStringLiteral("gr_Ultimas"));
    gr_UltimasOutros = janela.add<DataGrid>(QStringLiteral("gr_UltimasOutros"));
    Gr_UltimasCompras = janela.add<DataGrid>(QStringLiteral("Gr_UltimasCompras"));
    // The starting state is set by hand, all hidden and then the first one shown: the tab control
    // selected its first page when that page was added, before its signal was connected below.
    for (DataGrid *historico : {gr_Equivalencia, gr_Ultimas, gr_UltimasOutros, Gr_UltimasCompras}) {
        historico->setAllowEdit(false);
        historico->hide();
    }
    gr_Equivalencia->show();
    gr_Equivalencia->raise();

    txtObs = janela.field(QStringLiteral("txtObs"), {120, 9000, 10215, 855});
    // A larger view of the Obs cell of the current line, filled from obsDaLinha. It is read-only
    // because the notes are typed in the grid's own column.
    txtObs->setKind(kvr_input::Kind::MultiLine);
    txtObs->setReadOnly(true);
    gr_UPF = janela.add<DataGrid>(QStringLiteral("gr_UPF"), {120, 9960, 12930, 735});
    gr_UPF->setAllowEdit(false);

    bt_Conf = janela.button(QStringLiteral("bt_Conf"), QStringLiteral("&Confirmar"),
                            {120, 11040, 1095, 360});
    bt_Cancelar = janela.button(QStringLiteral("bt_Cancelar"), QStringLiteral("C&ancelar"),
                                {1320, 11040, 1095, 360});
    bt_Sair = janela.button(QStringLiteral("bt_Sair"), QStringLiteral("&Sair"),
                            {20280, 11040, 1095, 360});
    // Leaving through this button skips the validation of the control being left, so a value that
    // would be refused cannot hold the user in the window.
    bt_Sair->setCausesValidation(false);
    EscapeRules::setLeaveButton(bt_Sair);

    setTabChain({Campo[0], Campo[1], Campo[2], Campo[3], Campo[4], Grelha, txtObs, gr_UPF, bt_Conf,
                 bt_Cancelar, bt_Sair});

    liga(Grelha, &DataGrid::validateCell, QStringLiteral("Grelha_ValidateCell"),
         &fAtendimento::Grelha_ValidateCell);
    liga(Grelha, &DataGrid::cellEdited, QStringLiteral("Grelha_CellEdited"),
         &fAtendimento::Grelha_CellEdited);
    liga(Grelha, &DataGrid::cellButtonClicked, QStringLiteral("Grelha_CellButton"),
         &fAtendimento::Grelha_CellButton);
    liga(Grelha, &DataGrid::keyDown, QStringLiteral("Grelha_KeyDown"),
         &fAtendimento::Grelha_KeyDown);
    liga(Grelha, &DataGrid::keyPress, QStringLiteral("Grelha_KeyPress"),
         &fAtendimento::Grelha_KeyPress);
    liga(Grelha, &DataGrid::gotFocus, QStringLiteral("Grelha_GotFocus"),
         &fAtendimento::Grelha_GotFocus);
    liga(Grelha, &DataGrid::rowChanged, QStringLiteral("Grelha_RowChange"),
         &fAtendimento::Grelha_RowChange);
    liga(TabControl, &QTabWidget::currentChanged, QStringLiteral("TabControl_SelectedChanged"),
         &fAtendimento::TabControl_SelectedChanged);
    liga(Toolbar, &ButtonToolBar::buttonClicked, QStringLiteral("Toolbar_ButtonClick"),
         &fAtendimento::Toolbar_ButtonClick);
    liga(bt_Conf, &QPushButton::clicked, QStringLiteral("bt_Conf_Click"),
         &fAtendimento::bt_Conf_Click);
    liga(bt_Sair, &QPushButton::clicked, QStringLiteral("bt_Sair_Click"),
         &fAtendimento::bt_Sair_Click);
}

// Objects that need the database are made here and not in the constructor, because bd is known
// only by now. The grid is prepared after them, since PreparaGrelha works through m_servico.
void fAtendimento::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    m_servico = std::make_unique<servico_NewAtendimento>();
    m_servico->setBd(bd);
    m_artigo = std::make_unique<cl_Artigos>();
    m_newArtigos = std::make_unique<cl_NewArtigos>();
    Artigos = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
    // This object takes the database by reference, so the call is skipped when there is none;
    // m_servico and m_ligacao take the pointer itself, null included.
    if (bd)
        Artigos->setBd(*bd);
    m_ligacao->bd = bd;
    PreparaGrelha();
    posicionaGrelhas();
}

void fAtendimento::PreparaGrelha()
{
    iModo = 1;
    m_servico->preparaGrelha(*Grelha);
}

// The field, not sTerceiro, decides the customer from the first fill on. It is read again at each
// use, so a code typed over it already counts for the next article check even though the grid
// still lists the earlier customer's lines.
QString fAtendimento::codigoCliente() const
{
    return Campo[0]->text();
}

void fAtendimento::mostra(QWidget *Pai)
{
    showEmbedded(Pai);
    // The controls and m_servico exist only once the window has loaded, so nothing below may run
    // after a load that did not complete.
    if (!isLoaded())
        return;
    if (!sTerceiro.isEmpty()) {
        Campo[0]->setText(sTerceiro);
        preencheGrelhaArtigos();
    } else {
        ProcuraCliente();
    }
}

// Unlike MudaCliente, this takes the search's answer even when it is empty: a search left without
// a choice then gives an empty code, and the grid is filled with columns but no lines.
void fAtendimento::ProcuraCliente()
{
    fPesquisaCliente pesquisa(this);
    pesquisa.showModal();
    Campo[0]->setText(pesquisa.Chave);
    preencheGrelhaArtigos();
    pesquisa.Unload();
}

void fAtendimento::MudaCliente(const QString &Chave)
{
    // A search left without a choice, or a customer that could not be created, leaves the
    // window on the customer it had, with its lines.
    if (Chave.isEmpty())
        return;
    // The field comes first, because the fill reads the customer from it through codigoCliente.
    Campo[0]->setText(Chave);
    preencheGrelhaArtigos();
    // No note or figure of the previous customer is left beside his lines.
    txtObs->setText(obsDaLinha());
    if (!m_artigoMostrado.isEmpty())
        MostraInfoArtigo(m_artigoMostrado, Chave);
}

QString fAtendimento::obsDaLinha() const
{
    const int linha = Grelha->currentRow();
    // The column can be missing as well as the line: a fill that failed leaves the grid on a
    // recordset without fields.
    if (linha < 0 || !Grelha->hasColumn(QStringLiteral("Obs")))
        return QString();
    return Mod_Tools::ValorTexto(Grelha->value(linha, QStringLiteral("Obs")));
}

// Builds the new recordset completely before the grid is touched, then swaps it in and sets look
// and columns again. The swap drops the lines keyed since the last fill, so callers must expect to
// lose them.
void fAtendimento::preencheGrelhaArtigos()
{
    RecordsetPtr rs;
    try {
        // The query runs even for a blank customer: its fields are the pattern for the empty
        // recordset made below, which gives the grid its columns so that new lines can be keyed.
        rs = m_servico->ConsultaArtigos(codigoCliente());
        // Consultations stored without a customer are no one's: without a customer the grid
        // lists none.
        if (trimBlanks(codigoCliente()).isEmpty())
            rs = Recordset::createInMemory(rs->fieldInfos());
    } catch (const AppError &erro) {
        // Never a list read halfway: the grid is left without lines, and says why.
        rs = Recordset::createInMemory({});
        MostraErro(QStringLiteral("Na função preencheGrelhaArtigos do fAtendimento"), erro);
    }
    m_linhaVerificada = -1;

    EditingGridLook look;
    look.backColour = Colours::windowBack();
    // The same grid is filled many times, so the styles of the previous fill are removed before
    // the look is applied again.
    Grelha->clearStyles();
    look.apply(*Grelha);
    Grelha->setRecordset(rs);
    // Keyed lines are added after the last one; they live in the recordset until the next fill.
    Grelha->setAllowAdd(true);
    Grelha->setAllowDelete(false);
    // After a failed read there are no fields for the column list to attach to.
    if (rs->FieldCount() == 0)
        return;

    // The article's name is never typed: its column takes names of any length.
    applyColumns(
        *Grelha,
        {holdingCodes({"Artigo", "Artigo", FieldType::Text, 1800, 15, nullptr, std::nullopt, false,
                       false, true, true}),
         {"Data", "Data", FieldType::Date, 1500, 10, "dd/mm/yyyy", Qt::AlignCenter, true, false,
          false},
         {"NOME", "Descritivo", FieldType::Text, 5500, 0, nullptr, std::nullopt, true},
         {"Preco", "Preço", FieldType::Currency, 1500, 15, "## ### ###.00"},
         {"Qtd", "Qtd", FieldType::Int16, 1500, 15, nullptr, std::nullopt, false, true},
         {"Obs", "Obs", FieldType::Text, 1000, 2000, nullptr, std::nullopt, false, true},
         {"Id_Preco", "UPC", FieldType::Int32, 1500, 15, "########", std::nullopt, false, true}});
    Grelha->refresh();
}

void fAtendimento::ColocaInfo(const QString &, const QString &, qint16)
{
}

void fAtendimento::PreencheGrelha(const RecordsetPtr &)
{
}

void fAtendimento::ColocaInfoArtigo(const QString &sArtigo, const QString &sCliente)
{
    // Errors are not caught at this level: MostraInfoArtigo absorbs them, while VerificaArtigo
    // lets them go on to its own caller.
    ArticleInfoFill::MostraInfoArtigo(*PropertyGrid, sArtigo, sCliente,
                                      ArticleInfoFill::Categories::WithoutUpof);
}

void fAtendimento::MostraInfoArtigo(const QString &sArtigo, const QString &sCliente)
{
    // The panel is filled before the grids, and both share one try: if the panel fails the grids
    // are not attempted, and if a grid fails the panel already shows the new article.
    try {
        ColocaInfoArtigo(sArtigo, sCliente);
        m_servico->CarregaGrelhas(*gr_Equivalencia, *gr_Ultimas, *gr_UltimasOutros,
                                  *Gr_UltimasCompras, sArtigo, sCliente, *gr_UPF);
    } catch (const AppError &) {
        // An aid beside the line: what could not be shown keeps the previous article.
    }
}

// Turns a typed code into a complete line: ArticleCheck decides, and an accepted code brings its
// own spelling, name and price, with today as the date. A refusal returns before anything is
// written, leaving the line and the remembered check as they were. The line is counted from 0
// here, unlike in the grid's events.
void fAtendimento::VerificaArtigo(int linha, const QString &digitado, bool &Cancel)
{
    const QString cliente = codigoCliente();
    ArticleCheck verificacao(*m_newArtigos, *m_artigo);
    const ArticleCheck::Result artigo = verificacao.check(bd, digitado, cliente, this);
    if (!artigo.accepted) {
        Cancel = true;
        return;
    }
    // Remembered before the cells are written, so that a cellEdited coming during or after the
    // writing finds this line and code and does not repeat the check.
    m_linhaVerificada = linha;
    m_codigoVerificado = artigo.code;
    Grelha->setValue(linha, QStringLiteral("Artigo"), artigo.code);
    Grelha->setValue(linha, QStringLiteral("Data"), Clock::today());
    Grelha->setValue(linha, QStringLiteral("NOME"),
                     Mod_Tools::ValorTexto(artigo.article->value(QStringLiteral("Nome"))));
    Grelha->setValue(linha, QStringLiteral("Preco"), QVariant::fromValue(artigo.price));
    ColocaInfo(artigo.code, cliente, iModo);
    if (Artigos) {
        RecordsetPtr equivalentes;
        // The code must be set before Ler, which takes no article of its own. Its recordset is
        // used only when it returns true.
        Artigos->setCodigo(artigo.code);
        if (Artigos->Ler(equivalentes))
            PreencheGrelha(equivalentes);
    }
    Grelha->setFocus();
    // Placed last so that an error while reading the information finds the line already written.
    ColocaInfoArtigo(artigo.code, cliente);
}

void fAtendimento::Grelha_ValidateCell(int Row, int Col, const QVariant &NewValue, const QVariant &,
                                       bool &Cancel)
{
    // A blank code is let through without a check, so an article cell can be emptied. For the
    // price, refusesPrice gives the answer directly.
    if (Col == ColArtigo) {
        const QString digitado = Mod_Tools::ValorTexto(NewValue);
        if (!trimBlanks(digitado).isEmpty())
            VerificaArtigo(Row - 1, digitado, Cancel);
    } else if (Col == ColPreco) {
        Cancel = PriceLines::refusesPrice(NewValue);
    }
}

void fAtendimento::Grelha_CellEdited(int Row, int Col)
{
    if (Col != ColArtigo)
        return;
    // Events count from 1 and the grid's values from 0, so Row 3, Col 1 is value(2, 0). If the
    // check turned a typed "AB" into "X100" on that line, it remembered 2 and "X100", and the
    // comparison below ends the handler.
    const int linha = Row - 1;
    const QString texto = Mod_Tools::ValorTexto(Grelha->value(linha, Col - 1));
    // The edit just validated put its article in the cell: one question per edit.
    if (trimBlanks(texto).isEmpty() || (linha == m_linhaVerificada && texto == m_codigoVerificado))
        return;
    // The text is already in the cell and this event has no Cancel to answer with, so the flag
    // merely completes the call.
    bool recusado = false;
    VerificaArtigo(linha, texto, recusado);
}

void fAtendimento::Grelha_CellButton(int Row, int Col)
{
    if (Col == ColArtigo)
        PriceLines::pickArticle(*Grelha, Row - 1, bd, *m_artigo);
}

void fAtendimento::Grelha_KeyDown(int &KeyCode, Qt::KeyboardModifiers)
{
    // Esc neither undoes an edit nor leaves the grid.
    if (KeyCode == Qt::Key_Escape)
        KeyCode = 0;
}

void fAtendimento::Grelha_KeyPress(int &KeyAscii)
{
    // 27 is the Escape character. The key arrives both as a key and as a character, so
    // Grelha_KeyDown and this handler each have to clear it.
    if (KeyAscii == 27)
        KeyAscii = 0;
}

void fAtendimento::Grelha_GotFocus()
{
    // Coming back to the same line is no change of row, so the notes are refreshed here as well.
    // Without a current line the text is left alone.
    if (Grelha->currentRow() >= 0)
        txtObs->setText(obsDaLinha());
}

void fAtendimento::Grelha_RowChange(int LastRow)
{
    const int linha = Grelha->currentRow();
    // LastRow counts from 1 and currentRow from 0: LastRow 3 with current row 2 is the same line,
    // and nothing is reloaded. A LastRow of 0 is no earlier line and is ignored too.
    if (LastRow == 0 || linha < 0 || LastRow - 1 == linha ||
        !Grelha->hasColumn(QStringLiteral("Obs")))
        return;
    // The notes follow every line, even one without an article; the panel, the grids and the
    // remembered article change only when the line has a code.
    txtObs->setText(obsDaLinha());
    const QString artigo = Mod_Tools::ValorTexto(Grelha->value(linha, QStringLiteral("Artigo")));
    if (artigo.isEmpty())
        return;
    // Kept for later use away from this line: Toolbar_ButtonClick passes both to the supplier
    // window, and MudaCliente shows the article again for another customer.
    m_artigoMostrado = artigo;
    m_descricaoMostrada = Mod_Tools::ValorTexto(Grelha->value(linha, QStringLiteral("NOME")));
    MostraInfoArtigo(artigo, codigoCliente());
}

void fAtendimento::TabControl_SelectedChanged(int Index)
{
    // Same order as the tabs, so the tab index picks the grid. With an index outside 0 to 3, such
    // as the -1 of a tab control without a page, all four stay hidden.
    DataGrid *const grelhas[4] = {gr_Equivalencia, gr_Ultimas, gr_UltimasOutros, Gr_UltimasCompras};
    for (DataGrid *g : grelhas)
        g->hide();
    if (Index < 0 || Index > 3)
        return;
    grelhas[Index]->show();
    grelhas[Index]->raise();
}

void fAtendimento::posicionaGrelhas()
{
    // A resize can arrive before criaControlos has made the tab control.
    if (!TabControl || !TabControl->currentWidget())
        return;
    // The parent of a page is the area shared by all pages. Its origin is mapped to the window
    // because the grids are placed in window coordinates, and all four get the same rectangle
    // since one shows at a time.
    const QWidget *paginas = TabControl->currentWidget()->parentWidget();
    const QRect area(paginas->mapTo(this, QPoint(0, 0)), paginas->size());
    for (DataGrid *g : {gr_Equivalencia, gr_Ultimas, gr_UltimasOutros, Gr_UltimasCompras})
        g->setGeometry(area);
}

void fAtendimento::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, so that the page area is read after it.
    FormBase::resizeEvent(event);
    posicionaGrelhas();
}

bool fAtendimento::eventFilter(QObject *watched, QEvent *event)
{
    // The tab control may move or resize its page area after the window's own resize, so the grids
    // follow those events too. The event is then passed on, not consumed.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        posicionaGrelhas();
    return FormBase::eventFilter(watched, event);
}

void fAtendimento::Toolbar_ButtonClick(const QString &Key)
{
    if (Key == QLatin1String("Find")) {
        // The dialog is only hidden from view when showModal returns: its Chave is read next, and
        // Unload comes after that. Being separate steps, Unload runs even if the fill for the new
        // customer fails.
        auto pesquisa = std::make_unique<fPesquisaCliente>(this);
        passo([&] { pesquisa->showModal(); });
        passo([&] { MudaCliente(pesquisa->Chave); });
        passo([&] { pesquisa->Unload(); });
    } else if (Key == QLatin1String("PC")) {
        auto potencial = std::make_unique<fPotencialCliente>(this);
        passo([&] { potencial->showModal(); });
        passo([&] { MudaCliente(potencial->Chave); });
        passo([&] { potencial->Unload(); });
    } else if (Key == QLatin1String("PF")) {
        auto fornecedores = std::make_unique<fPesquisafornecedores>(this);
        // The explicit Load makes the dialog's controls exist before its label is written, ahead
        // of showModal.
        passo([&] {
            fornecedores->Load();
            fornecedores->Label(1)->setText(m_artigoMostrado + QStringLiteral(" - ") +
                                            m_descricaoMostrada);
        });
        passo([&] { fornecedores->myArtigo = m_artigoMostrado; });
        passo([&] { fornecedores->showModal(); });
        // Runs whether or not a price was stored, so lines keyed since the last fill are dropped
        // either way.
        passo([&] { preencheGrelhaArtigos(); });
        passo([&] {
            // The price just stored shows at once among the article's supplier quotes, and
            // wherever else the desk shows the article's figures.
            if (!fornecedores->Gravou)
                return;
            if (!m_artigoMostrado.isEmpty())
                MostraInfoArtigo(m_artigoMostrado, codigoCliente());
            // Still sent when the figures above could not be read, since MostraInfoArtigo absorbs
            // its AppErrors.
            Q_EMIT MeuPrecoFornecedor(fornecedores->myArtigo);
        });
        passo([&] { fornecedores->Unload(); });
    } else if (Key == QLatin1String("OrcKey")) {
        // A window of its own over the main window, that outlives this one; it goes when it
        // is closed.
        passo([&] {
            const RecordsetPtr linhas = Grelha->recordset();
            if (!linhas)
                return;
            auto gera = std::make_unique<fGeraOrcamento>(window());
            // The generator walks facRs to its end, so it gets a clone and not the recordset the
            // grid is showing. Both facRs and Cliente must be set before PreparaEcran, which
            // builds the lines and loads the form from them.
            gera->facRs = linhas->Clone();
            gera->Cliente = codigoCliente();
            gera->PreparaEcran();
            gera->setAttribute(Qt::WA_DeleteOnClose);
            gera->show();
            // Ownership is given up only after show: an error in an earlier step still destroys
            // the half-made window, and from here on closing it does.
            gera.release();
        });
    }
}

void fAtendimento::bt_Conf_Click()
{
    // Closes only with a connection made; the case without one is handled by the callback given to
    // m_ligacao in the constructor. Unloading does not end the session, so the opener can still
    // take it through LigNextVA.
    if (FazerLogin())
        Unload();
}

bool fAtendimento::FazerLogin()
{
    return m_ligacao->FazerLogin();
}

bool fAtendimento::LigarNext()
{
    return m_ligacao->LigarNext();
}

void fAtendimento::DesligarNext()
{
    m_ligacao->DesligarNext();
}

void fAtendimento::bt_Sair_Click()
{
    Unload();
}
