// The price entry window: its lines, the need box, the operator's confirmation and the save.

#include "customers/frmAdicionaArtigo.h"

#include "core/Clientes.h"
#include "core/ConfirmaUtilizador.h"
#include "core/Fornecedor.h"
#include "core/cl_Artigos.h"
#include "customers/EditingGridLook.h"
#include "customers/NeedBox.h"
#include "customers/NeedRecords.h"
#include "customers/OperatorConfirmation.h"
#include "customers/PriceLines.h"
#include "customers/PriceRecords.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/CodeAndName.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Blanks.h"
#include "platform/values/ValueConversions.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace {

const int Largura = 9330;
const int Altura = 8040;
const int Linhas = 4;

// Event columns, counted from 1 as the grid's events count them.
const int ColArtigo = 1;
const int ColPreco = 3;

// A heading line: the code and the name read for it; empty when nothing was read.
void comNome(QLabel &rotulo, const QString &codigo, const RecordsetPtr &rs)
{
    if (!rs || rs->Eof()) {
        rotulo.clear();
        rotulo.setToolTip(QString());
        return;
    }
    CodeAndName::show(rotulo, codigo, Mod_Tools::ValorTexto(rs->value(QStringLiteral("Nome"))));
}

} // namespace

frmAdicionaArtigo::frmAdicionaArtigo(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmAdicionaArtigo"));
    setWindowTitle(QStringLiteral("Adicionar Artigo"));
    setDesignSize(Largura, Altura);
}

frmAdicionaArtigo::~frmAdicionaArtigo() = default;

void frmAdicionaArtigo::criaControlos()
{
    setWorkingLook();

    const ControlBuilder janela(this);
    for (int i = 0; i < 2; ++i) {
        Label2[i] = janela.label(ControlBuilder::element(QStringLiteral("Label2"), i), QString(),
                                 {120, 120 + 300.0 * i, Largura - 240, 255});
        Label2[i]->setFont(Fonts::font(QStringLiteral("Verdana"), 8.25, true));
    }

    gr_Mov = janela.add<DataGrid>(QStringLiteral("gr_Mov"), {120, 720, 9135, 2955});
    gr_Mov->setDataMode(DataGrid::DataMode::Values);
    // Four lines and no more: the operator fills them, nothing adds or removes one.
    gr_Mov->setAllowAdd(false);
    gr_Mov->setAllowDelete(false);

    const PriceLines::NotesBox notas = PriceLines::addNotesBox(janela, {{120, 3840, 9135, 2475},
                                                                        {240, 300, 4500, 255},
                                                                        {240, 660, 900, 255},
                                                                        {240, 900, 8325, 1335}});
    gb_Terceiros = notas.gb_Terceiros;
    Check1 = notas.Check1;
    cmp3 = notas.cmp3;

    btConf = janela.btConf({120, 7440, 1335, 375});
    btCancelar = janela.btCancelar({1560, 7440, 1335, 375});
    btSair = janela.btSair({Largura - 1455, 7440, 1335, 375});

    // Over the notes, above everything else while it is shown.
    GroupBox1 = OperatorConfirmation::embed(janela, {2880, 5640, 3495, 1695});

    PriceLines::setTabOrder(gr_Mov, notas, {btConf, btCancelar, btSair}, GroupBox1);

    m_necessidade = new NeedBox(gr_Mov, Check1, cmp3);

    Cliente = new Clientes(this);
    Forn = new Fornecedor(this);
    Artigo = new cl_Artigos(this);

    connect(
        gr_Mov, &DataGrid::validateCell, this,
        [this](int Row, int Col, const QVariant &NewValue, const QVariant &OldValue, bool &Cancel) {
            EventGuard::run(QStringLiteral("gr_Mov_ValidateCell"),
                            [&] { gr_Mov_ValidateCell(Row, Col, NewValue, OldValue, Cancel); });
        });
    liga(gr_Mov, &DataGrid::cellEdited, QStringLiteral("gr_Mov_CellEdited"),
         &frmAdicionaArtigo::gr_Mov_CellEdited);
    liga(gr_Mov, &DataGrid::cellButtonClicked, QStringLiteral("gr_Mov_CellButton"),
         &frmAdicionaArtigo::gr_Mov_CellButton);
    connect(gr_Mov, &DataGrid::keyDown, this, [this](int &KeyCode, Qt::KeyboardModifiers Shift) {
        EventGuard::run(QStringLiteral("gr_Mov_KeyDown"), [&] { gr_Mov_KeyDown(KeyCode, Shift); });
    });
    liga(gr_Mov, &DataGrid::keyPress, QStringLiteral("gr_Mov_KeyPress"),
         &frmAdicionaArtigo::gr_Mov_KeyPress);
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"),
         &frmAdicionaArtigo::btConf_Click);
    liga(btCancelar, &QPushButton::clicked, QStringLiteral("btCancelar_Click"),
         &frmAdicionaArtigo::btCancelar_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"),
         &frmAdicionaArtigo::btSair_Click);
    liga(GroupBox1, &::ConfirmaUtilizador::confirmado, QStringLiteral("btConfUt_Click"),
         &frmAdicionaArtigo::btConfUt_Click);
    liga(GroupBox1, &::ConfirmaUtilizador::abandonado, QStringLiteral("btSairUt_Click"),
         &frmAdicionaArtigo::btSairUt_Click);
}

void frmAdicionaArtigo::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    LimparForm();
}

void frmAdicionaArtigo::mostra(QWidget *Pai)
{
    // Centred when it opens; a window already open stays where the operator put it.
    const bool abre = !subWindow();
    showEmbedded(Pai);
    if (abre)
        centreOn(Pai);
    gr_Mov->setFocus();
}

void frmAdicionaArtigo::ColocaInfo(const QString &sArtigo, const QString &sCodigo,
                                   qint16 iModoTerceiro, Currency cPreco, const QString &)
{
    Load();
    Artigo->bd = bd;
    Artigo->setsCodigo(sArtigo);
    comNome(*Label2[0], sArtigo, Artigo->Ler());

    RecordsetPtr terceiro;
    if (iModoTerceiro == 1) {
        Cliente->bd = bd;
        terceiro = Cliente->Ler(sCodigo);
    } else {
        Forn->bd = bd;
        terceiro = Forn->Ler(sCodigo);
    }
    comNome(*Label2[1], sCodigo, terceiro);

    Act_Grelha();
    Act_Grelha_Campos();
    // The lines they showed are gone: the box and the notes must not offer them to the new ones.
    m_necessidade->clear();
    if (sArtigo.isEmpty())
        return;

    gr_Mov->setValue(0, QStringLiteral("Artigo"), sArtigo);
    LeArtigo(0, sArtigo);
    gr_Mov->setValue(0, QStringLiteral("Preco"), QVariant::fromValue(cPreco));

    // The notes (and a supplier's reference) of the record this line would rewrite: the same
    // first row of the pair that the save finds.
    const RecordsetPtr guardado = bd->AbreRecordset(
        iModoTerceiro == 1
            ? QStringLiteral("SELECT Obs AS \"Obs\" FROM kvr_Precos_Clientes WHERE Cliente = ? AND "
                             "Artigo = ? ORDER BY Id_Preco LIMIT 1")
            : QStringLiteral("SELECT Obs AS \"Obs\", RefForn AS \"RefForn\" FROM kvr_Precos_Forn "
                             "WHERE Fornecedor = ? AND Artigo = ? ORDER BY Id_Preco LIMIT 1"),
        {sCodigo, sArtigo});
    if (!guardado->Eof()) {
        gr_Mov->setValue(0, QStringLiteral("Obs"),
                         Mod_Tools::ValorTexto(guardado->value(QStringLiteral("Obs"))));
        if (iModoTerceiro != 1)
            gr_Mov->setValue(0, QStringLiteral("Ref"),
                             Mod_Tools::ValorTexto(guardado->value(QStringLiteral("RefForn"))));
    }
    gr_Mov->setCurrentCell(0, 0);
    // The first line's notes in the field too.
    m_necessidade->showCurrentLine();
}

void frmAdicionaArtigo::Act_Grelha()
{
    EditingGridLook look;
    look.lines = Linhas;
    look.apply(*gr_Mov);
}

void frmAdicionaArtigo::Act_Grelha_Campos()
{
    PriceLines::addColumns(*gr_Mov, iModo);
}

void frmAdicionaArtigo::LeArtigo(int linha, const QString &codigo)
{
    // The code as it will be stored: one that names no article, blanks around it included,
    // leaves its line without a description and so out of the save.
    RecordsetPtr rs;
    if (!trimBlanks(codigo).isEmpty()) {
        Artigo->bd = bd;
        Artigo->setsCodigo(codigo);
        rs = Artigo->Ler();
    }
    const bool existe = rs && !rs->Eof();
    gr_Mov->setValue(linha, QStringLiteral("Descr"),
                     existe ? Mod_Tools::ValorTexto(rs->value(QStringLiteral("Nome"))) : QString());
    const QVariant upc = existe ? rs->value(QStringLiteral("UltPrCom")) : QVariant();
    gr_Mov->setValue(linha, QStringLiteral("UPC"),
                     upc.isNull() ? QVariant() : QVariant::fromValue(Mod_Tools::ValorMoeda(upc)));
}

void frmAdicionaArtigo::gr_Mov_ValidateCell(int Row, int Col, const QVariant &NewValue,
                                            const QVariant &, bool &Cancel)
{
    if (Col == ColArtigo) {
        LeArtigo(Row - 1, Mod_Tools::ValorTexto(NewValue));
    } else if (Col == ColPreco) {
        Cancel = PriceLines::refusesPrice(NewValue);
    }
}

void frmAdicionaArtigo::gr_Mov_CellEdited(int Row, int Col)
{
    if (Col == ColArtigo)
        LeArtigo(Row - 1, Mod_Tools::ValorTexto(gr_Mov->value(Row - 1, Col - 1)));
}

void frmAdicionaArtigo::gr_Mov_CellButton(int Row, int Col)
{
    if (Col == ColArtigo)
        PriceLines::pickArticle(*gr_Mov, Row - 1, bd, *Artigo);
}

void frmAdicionaArtigo::gr_Mov_KeyDown(int &KeyCode, Qt::KeyboardModifiers)
{
    // Esc neither undoes an edit nor leaves the grid.
    if (KeyCode == Qt::Key_Escape)
        KeyCode = 0;
}

void frmAdicionaArtigo::gr_Mov_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 27)
        KeyAscii = 0;
}

bool frmAdicionaArtigo::ConfirmaUtilizador()
{
    GroupBox1->setBd(bd);
    return GroupBox1->Confirma();
}

bool frmAdicionaArtigo::Grava()
{
    // The operator as typed in the box: the box is emptied only after the save.
    const QString utilizador = GroupBox1->Codigo();
    PriceRecords precos(*bd);
    NeedRecords necessidades(*bd);
    // All or nothing: a line that fails must not leave the lines before it, or their needs,
    // stored without the rest.
    bd->IniciaTransacao();
    try {
        for (int linha = 0; linha < gr_Mov->rowCount(); ++linha) {
            const auto celula = [&](const char *chave) {
                return gr_Mov->value(linha, QString::fromLatin1(chave));
            };
            const QString artigo = Mod_Tools::ValorTexto(celula("Artigo"));
            if (artigo.isEmpty() || Mod_Tools::ValorTexto(celula("Descr")).isEmpty())
                continue;
            const Currency preco = Mod_Tools::ValorMoeda(celula("Preco"));
            const QString obs = Mod_Tools::ValorTexto(celula("Obs"));
            const QString ref = Mod_Tools::ValorTexto(celula("Ref"));
            if (iModo == 1) {
                PriceConsultation consulta;
                consulta.Cliente = sTerceiro;
                consulta.Artigo = artigo;
                consulta.Preco = preco;
                consulta.Obs = obs;
                consulta.Utilizador = utilizador;
                precos.writeConsultation(consulta);
            } else {
                SupplierPrice oferta;
                oferta.Fornecedor = sTerceiro;
                oferta.Artigo = artigo;
                oferta.Preco = preco;
                oferta.RefForn = ref;
                oferta.Obs = obs;
                precos.writeSupplierPrice(oferta, PriceRecords::Codes::Rewritten);
            }
            if (Mod_Tools::ValorLong(celula("Nec")) == 1)
                necessidades.addOpenNeed(artigo, ref, Mod_Tools::ValorMoeda(celula("UPC")));
        }
        bd->ConfirmaTransacao();
    } catch (const AppError &erro) {
        if (bd->emTransacao())
            bd->AnulaTransacao();
        MostraErro(QStringLiteral("Na função Grava do frmAdicionaArtigo"), erro);
        return false;
    }
    btCancelar_Click();
    VoltaCarregar = true;
    return true;
}

void frmAdicionaArtigo::LimparForm()
{
    m_necessidade->clear();
    // Emptied as well as hidden: a code and password left in the box would let the next
    // operator confirm under someone else's name.
    OperatorConfirmation::dismiss(*GroupBox1);
    Act_Grelha();
    Act_Grelha_Campos();
}

void frmAdicionaArtigo::btConf_Click()
{
    if (iModo == 1) {
        OperatorConfirmation::ask(*GroupBox1, bd);
        return;
    }
    // A supplier's prices need no operator.
    if (Grava())
        Q_EMIT MeuVoltaCarregar();
}

void frmAdicionaArtigo::btConfUt_Click()
{
    GroupBox1->hide();
    const bool gravou = Grava();
    GroupBox1->Limpa();
    if (gravou)
        Q_EMIT MeuVoltaCarregar();
}

void frmAdicionaArtigo::btSairUt_Click()
{
    OperatorConfirmation::dismiss(*GroupBox1);
    gr_Mov->setFocus();
}

void frmAdicionaArtigo::btCancelar_Click()
{
    LimparForm();
    gr_Mov->setFocus();
}

void frmAdicionaArtigo::btSair_Click()
{
    Unload();
}
