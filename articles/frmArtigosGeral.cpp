// The general article window: the card and equivalents of the article the opener names, with
// its prices and movements for the customer or supplier being served.

#include "articles/frmArtigosGeral.h"

#include "articles/CodigoEDescricao.h"
#include "articles/EquivalentsGrid.h"
#include "articles/MovementPanel.h"
#include "articles/cl_NewArtigos.h"
#include "core/Clientes.h"
#include "core/Fornecedor.h"
#include "core/Mod_Tools.h"
#include "core/mod_main.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Format.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// The design's 12,495 twips, and the room the work sheets' list needs for the longest document
// keys (the type, a series of ten and eight figures of the number), which are never cut.
const int Largura = 12495 + 1200;
// Heights and tops here are in twips, measured from the window's upper edge.
const int Altura = 11385;
// The tab control ends at 540 + 4560 = 5100. The third party line starts at 5580 - 360 = 5220 and
// ends at 5505, so 75 twips stay free above the movement panel. Moving this value moves the line,
// the panel and the exit button together, but not the tabs.
const int TopoPainel = 5580;

} // namespace

// Makes no control: cmp, the campo slots, Painel and the rest stay null until the window is
// loaded, which is why the public methods that touch them directly call Load first.
frmArtigosGeral::frmArtigosGeral(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmArtigosGeral"));
    setWindowTitle(QStringLiteral("Artigos Geral"));
    setDesignSize(Largura, Altura);
}

frmArtigosGeral::~frmArtigosGeral() = default;

// Builds the controls and wires their events. The campo array has eleven slots but slot 6 gets no
// field, so code that walks the array has to skip a null entry.
void frmArtigosGeral::criaControlos()
{
    setWorkingLook();

    const ControlBuilder janela(this);
    const auto titulo = [](int index) {
        return ControlBuilder::element(QStringLiteral("Titulo"), index);
    };
    janela.caption(titulo(0), QStringLiteral("Código"), 120, 120, 700);
    cmp = janela.field(QStringLiteral("cmp"), {840, 120, 2000, 315});
    cmp->setMaxLength(15);
    janela.caption(titulo(11), QStringLiteral("Código Artigo ERP"), 3120, 120, 1600);
    campo[10] = janela.field(QStringLiteral("campo(10)"), {4740, 120, 2000, 315},
                             QStringLiteral("Artigo ERP."));

    TabControl =
        janela.add<QTabWidget>(QStringLiteral("TabControl"), {120, 540, Largura - 240, 4560});

    auto *paginaInfo = new QWidget;
    auto *FrInfo = janela.inside(paginaInfo)
                       .frame(QStringLiteral("FrInfo"), QStringLiteral("Informação Artigo"),
                              {60, 60, Largura - 480, 3960});
    const ControlBuilder info(FrInfo);
    // One row for each single-line field of the card. The caption and field numbers are separate
    // because they drift apart: caption 6 names field 5, caption 8 names field 7 and caption 10
    // names field 8.
    const struct
    {
        int titulo;
        int campo;
        const char *texto;
        double esquerda;
        double topo;
        double largura;
    } cartao[] = {
        {1, 0, "Descrição", 120, 300, 7000},
        {2, 1, "Abreviatura", 120, 700, 4000},
        {3, 2, "Grupo", 120, 1100, 5000},
        {4, 3, "Familia", 120, 1500, 5000},
        {5, 4, "Sub-Familia", 120, 1900, 5000},
        {6, 5, "Stock", 7320, 1100, 1500},
        {8, 7, "Últ.Preço Compra", 7320, 1500, 1500},
        {10, 8, "Observações", 120, 2300, 9840},
    };
    // Each field starts 1740 twips after its caption, which is 1700 wide, leaving a gap of 40.
    // Stock, for instance, has its caption at 7320 and its field at 9060, the same left edge
    // DtCampo is given below.
    for (const auto &c : cartao) {
        info.caption(titulo(c.titulo), QString::fromUtf8(c.texto), c.esquerda, c.topo, 1700);
        campo[c.campo] = info.field(ControlBuilder::element(QStringLiteral("campo"), c.campo),
                                    {c.esquerda + 1740, c.topo, c.largura, 315});
    }
    for (int i : {5, 7})
        campo[i]->setContent(kvr_input::Content::Number, QStringLiteral("###,##0.00"));
    info.caption(titulo(9), QStringLiteral("Data Última Compra"), 7320, 1900, 1700);
    DtCampo = info.add<DatePicker>(QStringLiteral("DtCampo"), {9060, 1900, 1500, 315});
    // Starts with no date, and is made read-only here because LimpaForm's loop only reaches the
    // kvr_input fields.
    DtCampo->setValue(QVariant());
    DtCampo->setReadOnly(true);
    campo[9] = info.field(QStringLiteral("campo(9)"), {1860, 2700, 9840, 1080});
    campo[9]->setKind(kvr_input::Kind::MultiLine);
    TabControl->addTab(paginaInfo, QStringLiteral("Informação"));

    auto *paginaEquivalencias = new QWidget;
    gr = janela.inside(paginaEquivalencias)
             .add<DataGrid>(QStringLiteral("gr"), {120, 120, Largura - 600, 3840});
    // Stays hidden until PreencheGrelha has a recordset to show in it.
    gr->hide();
    TabControl->addTab(paginaEquivalencias, QStringLiteral("Equivalências"));

    Label2_1 = janela.label(QStringLiteral("Label2(1)"), QString(),
                            {120, TopoPainel - 360, Largura - 240, 285});
    Label2_1->setFont(Fonts::font(QStringLiteral("Verdana"), 8.25, true));

    Painel = new MovementPanel(this, 120, TopoPainel, Largura - 240, true);

    btSair =
        janela.btSair({Largura - 1455, TopoPainel + MovementPanel::AlturaTwips + 140, 1335, 375});

    // The fields in reading order (the left column, then the right, then the notes), the grid
    // of the other page, the movement grids, then the exit.
    setTabChain({cmp, campo[10], TabControl, campo[0], campo[1], campo[2], campo[3], campo[4],
                 campo[5], campo[7], DtCampo, campo[8], campo[9], gr, Painel->Ultimas,
                 Painel->UltimasOutros, Painel->UltimasCompras, Painel->grFolhasObra, btSair});

    liga(cmp, &kvr_input::validate, QStringLiteral("cmp_Validate"), &frmArtigosGeral::cmp_Validate);
    // Connected by hand because the handler takes the field's index, which the signal does not
    // carry. The guard runs it under the handler's name.
    connect(campo[7], &kvr_input::gotFocus, this, [this] {
        EventGuard::run(QStringLiteral("campo_GotFocus"), [this] { campo_GotFocus(7); });
    });
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"),
         &frmArtigosGeral::btSair_Click);
}

void frmArtigosGeral::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    TabControl->setCurrentIndex(0);
}

// The order matters. Artigos has to exist before the code is validated, since cmp_Validate works
// through it, and LimpaForm loads the window, without which cmp would still be null. The three
// readers are children of the window, so Qt deletes them with it.
void frmArtigosGeral::mostra(QWidget *Pai)
{
    Artigos = new cl_NewArtigos(this);
    Artigos->setBd(bd);
    Cliente = new Clientes(this);
    Forn = new Fornecedor(this);

    LimpaForm();
    cmp->setText(sArt);
    bool recusado = false;
    if (!sArt.isEmpty()) {
        // Validates the opening code at once, through cmp_Validate, so the card is filled before
        // the window appears. A refused code does not stop the opening: the third party line and
        // the movements are still read, and the refusal is remembered to put the focus in cmp
        // after showing.
        recusado = !cmp->validateOnLeave();
        ColocaInfo(sArt, sTerceiro, iModo);
    }
    showEmbedded(Pai);
    if (recusado)
        cmp->setFocus();
}

void frmArtigosGeral::LimpaForm()
{
    Load();
    // Besides emptying the fields this locks them, cmp included further down: the window only
    // displays, and its texts come from the code.
    for (kvr_input *c : campo) {
        if (!c)
            continue;
        c->setText(QString());
        c->setReadOnly(true);
    }
    cmp->setReadOnly(true);
    Label2_1->setText(QString());
}

// The iModo parameter hides the member of the same name. The titles and the choice of reader below
// follow the parameter, while UltimasVendasCompras hands the member to the panel, so a caller must
// give both the same value, as mostra does by passing the member itself.
void frmArtigosGeral::ColocaInfo(const QString &sArtigo, const QString &, qint16 iModo)
{
    Load();
    Painel->TitulosDoModo(iModo);
    Painel->LimpaNome();

    RecordsetPtr rs;
    // Mode 1 reads sTerceiro as a customer; any other value reads it as a supplier. The reader is
    // created here if needed, because this method is public and may be called before mostra has
    // made one.
    if (iModo == 1) {
        if (!Cliente)
            Cliente = new Clientes(this);
        Cliente->bd = bd;
        rs = Cliente->Ler(sTerceiro);
    } else {
        if (!Forn)
            Forn = new Fornecedor(this);
        Forn->bd = bd;
        rs = Forn->Ler(sTerceiro);
    }
    MovementPanel::LinhaComNome(*Label2_1, sTerceiro, rs);

    // Both limits stay 0 when there is no parameters recordset or it has no rows; the count is
    // checked before a value is read.
    qint16 TopVendas = 0;
    qint16 TopCompras = 0;
    if (rsParametros && rsParametros->RecordCount() > 0) {
        TopVendas = qint16(Mod_Tools::ValorLong(rsParametros->value(QStringLiteral("TopVendas"))));
        TopCompras =
            qint16(Mod_Tools::ValorLong(rsParametros->value(QStringLiteral("TopCompras"))));
    }
    UltimasVendasCompras(sArtigo, TopVendas, TopCompras, sTerceiro);
}

void frmArtigosGeral::UltimasVendasCompras(const QString &sArtigo, qint16 TopVendas,
                                           qint16 TopCompras, const QString &sTerceiro)
{
    Load();
    // A failing query is reported and leaves its grid and those after it hidden: the window still
    // opens with its card and what was read.
    EventGuard::run(QStringLiteral("UltimasVendasCompras"), [&] {
        Painel->Preenche(*bd, sArtigo, sTerceiro, TopVendas, TopCompras, iModo);
    });
}

// Resolves the typed code and fills the card. A code that is only an equivalent brings up its
// parent article, so campo(10) may then show a different code from cmp. On failure the card is
// left untouched and Cancel refuses the leave.
void frmArtigosGeral::cmp_Validate(bool &Cancel)
{
    Artigos->setCodigo(cmp->text());
    if (Artigos->Ler_Ficha()) {
        CarregaFicha();
        return;
    }
    Mod_Tools::Mensagem(QString(), QStringLiteral("Artigo não existente!"), 2);
    Cancel = true;
}

// Copies the card from Artigos, so it is valid only after a successful Ler_Ficha.
void frmArtigosGeral::CarregaFicha()
{
    campo[0]->setText(Artigos->Descricao());
    campo[1]->setText(Artigos->Abreviatura());
    campo[2]->setText(codigoEDescricao(Artigos->Grupo_cod(), Artigos->Grupo_Descricao()));
    campo[3]->setText(codigoEDescricao(Artigos->Familia_Cod(), Artigos->Familia_Descricao()));
    campo[4]->setText(codigoEDescricao(Artigos->SubFamilia_Cod(), Artigos->SubFamilia_Descricao()));
    campo[5]->setText(Format::generalNumber(Artigos->StockReal()));
    const QDateTime data = Artigos->DataUltimaCompra();
    // An article with no purchase has an invalid date, which is shown as an empty box.
    DtCampo->setValue(data.isValid() ? QVariant(data.date()) : QVariant());
    campo[8]->setText(Artigos->Observacoes_1());
    campo[9]->setText(Artigos->Observacoes_2());
    campo[10]->setText(Artigos->CodigoNext());
    // Kept aside instead of being written to campo(7); campo_GotFocus puts it there.
    m_ultimoPrecoCompra = Artigos->UltimoPreçoCompra();
    // Reads the equivalents of CodigoNext, which Ler_Ficha has just set, so it cannot come before
    // the resolving.
    PreencheGrelha(Artigos->LerEquivalencias());
}

// Styles the grid, binds the rows, then sets up the column, in that order. A null recordset
// changes nothing, while one without rows is still bound and shown as an empty list.
void frmArtigosGeral::PreencheGrelha(const RecordsetPtr &rs)
{
    // A failed read was reported by the reader; the grid stays as it was.
    if (!rs)
        return;
    Act_Grelha();
    gr->setRecordset(rs);
    Act_Grelha_Campos();
    gr->refresh();
    gr->show();
}

void frmArtigosGeral::Act_Grelha()
{
    EquivalentsGrid::applyStyle(*gr);
}

void frmArtigosGeral::Act_Grelha_Campos()
{
    EquivalentsGrid::applyColumn(*gr);
}

// The last purchase price is for the operator who asks for it, not for the customer at the
// counter: it appears only once the field is entered, and then stays.
void frmArtigosGeral::campo_GotFocus(int Index)
{
    if (Index == 7)
        campo[7]->setText(Format::generalNumber(m_ultimoPrecoCompra));
}

void frmArtigosGeral::btSair_Click()
{
    Unload();
}
