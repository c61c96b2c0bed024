// The equivalence search window: a typed code searched through the equivalence library, the
// clicked article's notes kept aside, and the chosen article's code handed to the clipboard.

#include "articles/frmNewPesquisa.h"

#include "core/Mod_Tools_Grelhas.h"
#include "core/UcInput.h"
#include "equivalence_library/Ostrevan.h"
#include "platform/data/AcessoDados.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Colours.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/ValueConversions.h"

#include <QApplication>
#include <QGroupBox>

// A search starts from the button or from Enter in the code field, and both end in btPesq_Click,
// which asks Artigo for the matching rows and binds them to the grid. From there a click on a row
// reads that article's notes into a hidden field, while Enter on a row goes through EscolheArtigo,
// which copies the code and minimises the main window. The opener must set bd and then call
// mostra, since Artigo, which the search and the notes both use, is created only there.
frmNewPesquisa::frmNewPesquisa(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmNewPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa de Equivaléncias"));
}

frmNewPesquisa::~frmNewPesquisa() = default;

void frmNewPesquisa::criaControlos()
{
    setWorkingLook();

    const ControlBuilder janela(this);
    auto *Frame = janela.frame(QStringLiteral("Frame"), QStringLiteral("Equivalências"),
                               {60, 0, 16380, 6000});
    const ControlBuilder moldura = janela.inside(Frame);
    m_ucInput = moldura.add<UcInput>(QStringLiteral("UcInput"), {120, 240, 3735, 300});
    m_ucInput->setHeight(300);

    btPesq = moldura.button(QStringLiteral("btPesq"), QStringLiteral("&Pesquisar"),
                            {3960, 225, 1335, 345});

    Grelha = moldura.add<DataGrid>(QStringLiteral("Grelha"), {120, 720, 16095, 5055});
    // The code field's drop-down opens over the grid.
    Grelha->lower();

    btSair = janela.btSair({15105, 6150, 1335, 375});

    // Campo is never shown here and stays out of the tab chain; Grelha_Click writes the clicked
    // article's notes into it.
    Campo = janela.add<kvr_input>(QStringLiteral("Campo"));
    Campo->setKind(kvr_input::Kind::MultiLine);
    Campo->hide();

    setDesignSize(16500, 6750);

    setTabChain({m_ucInput, btPesq, Grelha, btSair});

    liga(btPesq, &QPushButton::clicked, QStringLiteral("btPesq_Click"),
         &frmNewPesquisa::btPesq_Click);
    liga(m_ucInput, &UcInput::CarregouNoEnter, QStringLiteral("UcInput_CarregouNoEnter"),
         &frmNewPesquisa::UcInput_CarregouNoEnter);
    liga(m_ucInput, &UcInput::LostFocus, QStringLiteral("UcInput_LostFocus"),
         &frmNewPesquisa::UcInput_LostFocus);
    liga(Grelha, &DataGrid::cellClicked, QStringLiteral("Grelha_Click"),
         &frmNewPesquisa::Grelha_Click);
    liga(Grelha, &DataGrid::keyDown, QStringLiteral("Grelha_KeyDown"),
         &frmNewPesquisa::Grelha_KeyDown);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"),
         &frmNewPesquisa::btSair_Click);
}

void frmNewPesquisa::Form_Load()
{
    m_ucInput->setBackColor(Colours::windowBack());
    setWindowIcon(QApplication::windowIcon());
    // The grid stays out of sight until a search has rows to show.
    Grelha->hide();
    m_ucInput->setText(QString());
}

// bd must be set before this call, because it is dereferenced here. Load comes first: m_ucInput is
// null until criaControlos has run. Calling it again replaces Artigo, and the unique_ptr frees the
// previous object.
void frmNewPesquisa::mostra(QWidget *Pai)
{
    Load();
    m_ucInput->bd = bd;
    Artigo = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
    Artigo->setBd(*bd);
    // Held in a QPointer, which turns null if the main window is destroyed, so EscolheArtigo can
    // test it before minimising.
    m_pai = Pai;
    showEmbedded(Pai);
}

void frmNewPesquisa::btPesq_Click()
{
    // One field line: hides the drop-down of matching codes.
    m_ucInput->setHeight(300);
    update();

    QString codigo = m_ucInput->Text();
    if (codigo.isEmpty()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Deve selecionar um Artigo!"), 2);
        Grelha->hide();
        m_ucInput->setFocus();
        return;
    }
    const RecordsetPtr artigos = Artigo->Pesquisar(codigo);
    // A null recordset means the search failed and an empty one means nothing matched. Both hide
    // the grid and return to the code field, but only the empty one shows the message below.
    if (artigos && artigos->RecordCount() > 0) {
        Mod_Tools::EstiloPesquisa(*Grelha);
        Grelha->setRecordset(artigos);
        Mod_Tools::ColunasPesquisaArtigos(*Grelha);
        Grelha->refresh();
        Grelha->show();
        return;
    }
    // A failed search was reported by the library; saying there are no equivalences as well
    // would tell the operator something nobody knows.
    if (artigos)
        Mod_Tools::Mensagem(QString(), QStringLiteral("Não existem Equivalências!"), 2);
    Grelha->hide();
    m_ucInput->setFocus();
}

void frmNewPesquisa::UcInput_CarregouNoEnter()
{
    m_ucInput->Terminar();
    // The focus goes to the button before the search runs, so that a search without rows can still
    // put it back in the code field.
    btPesq->setFocus();
    btPesq_Click();
}

void frmNewPesquisa::UcInput_LostFocus()
{
    m_ucInput->Terminar();
}

void frmNewPesquisa::Grelha_Click(int Row, int Col)
{
    Q_UNUSED(Col);
    // Row counts from 1 here while value() counts from 0: a click on Row 1 reads row 0, and with 5
    // rows Row 5 reads row 4. A Row of 0 or less is ignored.
    if (Row < 1 || Row > Grelha->rowCount())
        return;
    QString codigo = Mod_Tools::ValorTexto(Grelha->value(Row - 1, 0));
    Campo->setText(Artigo->Observacoes(codigo));
}

void frmNewPesquisa::Grelha_KeyDown(int &KeyCode, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Shift);
    // Qt tells the main Enter key (Key_Return) from the keypad's (Key_Enter); either one chooses
    // the row.
    if (KeyCode != Qt::Key_Return && KeyCode != Qt::Key_Enter)
        return;
    KeyCode = 0;
    EscolheArtigo(Grelha->currentRow());
}

void frmNewPesquisa::EscolheArtigo(int linha)
{
    // Unlike Row in Grelha_Click, linha counts from 0: with 5 rows, 0 to 4 pass and 5 is refused.
    if (linha < 0 || linha >= Grelha->rowCount())
        return;
    const QString codigo = Mod_Tools::ValorTexto(Grelha->value(linha, 0));
    MessageBoxRequest caixa;
    caixa.title = QGuiApplication::applicationDisplayName();
    caixa.text = codigo;
    caixa.icon = MessageBoxIcon::None;
    // The answer is not used: the code is copied however the box is closed.
    MessageBoxService::ask(caixa);
    Clipboard::setText(codigo);
    // The code is pasted into another program: the desk steps aside for it.
    if (m_pai)
        m_pai->window()->showMinimized();
}

void frmNewPesquisa::btSair_Click()
{
    Unload();
}
