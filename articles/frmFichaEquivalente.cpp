// The equivalence entry card: an article's equivalents read, rewritten all at once, or deleted.

#include "articles/frmFichaEquivalente.h"

#include "articles/cl_NewArtigos.h"
#include "core/Listas.h"
#include "core/Mod_Tools_Grelhas.h"
#include "core/cl_Artigos.h"
#include "core/mod_main.h"
#include "equivalence_library/Ostrevan.h"
#include "platform/data/AcessoDados.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/Colours.h"
#include "platform/ui/ColumnFields.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/ValueConversions.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

// Edits the list of equivalent codes of one ERP article. A code reaches Campo from the opener, the
// keyboard or the pick list, and its validation looks the article up and binds its equivalents to
// the grid. Confirming replaces the stored list with the grid's rows in one transaction, and
// annulling deletes the list after a question. Both then empty the card for the next article. The
// opener must set bd before calling mostra, which uses it straight away.
frmFichaEquivalente::frmFichaEquivalente(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmFichaEquivalente"));
    setWindowTitle(QStringLiteral("Introdução de Equivalências"));
}

frmFichaEquivalente::~frmFichaEquivalente() = default;

void frmFichaEquivalente::criaControlos()
{
    setWorkingLook();

    const ControlBuilder janela(this);
    auto *Frame =
        janela.frame(QStringLiteral("Frame"), QStringLiteral("Artigo ERP"), {60, 0, 7515, 1245});
    const ControlBuilder moldura = janela.inside(Frame);
    moldura.label(QStringLiteral("Titulo(0)"), QStringLiteral("Código"), {120, 300, 800, 255});

    Campo = moldura.field(QStringLiteral("Campo"), {960, 270, 2000, 315},
                          QStringLiteral("Código Artigo."));

    btLista = moldura.button(QStringLiteral("btLista"), QString(), {2970, 270, 315, 315});
    // Clicking the list button must not validate Campo: a blank code is refused there, and the
    // operator could then not reach the list to pick one.
    btLista->setCausesValidation(false);
    // Not a tab stop: Tab from the code must reach a control that validates it. It takes the
    // focus on a click, so that the click is its own and not the child window's (which would
    // validate the code field).
    btLista->setFocusPolicy(Qt::ClickFocus);

    LbDesc = moldura.label(QStringLiteral("LbDesc"), QString(), {960, 660, 6255, 495});
    // A QLabel does not paint its palette's window colour unless this is on, and LimpaForm sets
    // that colour.
    LbDesc->setAutoFillBackground(true);

    gr_equi = janela.add<DataGrid>(QStringLiteral("gr_equi"), {90, 1320, 7455, 4455});
    // Shown by PreencheGrelha once an article has been found.
    gr_equi->hide();

    btConf = janela.button(QStringLiteral("btConf"), QStringLiteral("&Confirmar"),
                           {90, 5925, 1335, 375});
    btCancelar = janela.button(QStringLiteral("btCancelar"), QStringLiteral("Ca&ncelar"),
                               {1500, 5925, 1335, 375});
    btAnular = janela.button(QStringLiteral("btAnular"), QStringLiteral("&Anular"),
                             {2910, 5925, 1335, 375});
    btSair = janela.btSair({6210, 5925, 1335, 375});
    setDesignSize(7635, 6675);

    setTabChain({Campo, gr_equi, btConf, btCancelar, btAnular, btSair});

    liga(Campo, &kvr_input::validate, QStringLiteral("Campo_Validate"),
         &frmFichaEquivalente::Campo_Validate);
    liga(btLista, &QPushButton::clicked, QStringLiteral("btLista_Click"),
         &frmFichaEquivalente::btLista_Click);
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"),
         &frmFichaEquivalente::btConf_Click);
    liga(btCancelar, &QPushButton::clicked, QStringLiteral("btCancelar_Click"),
         &frmFichaEquivalente::btCancelar_Click);
    liga(btAnular, &QPushButton::clicked, QStringLiteral("btAnular_Click"),
         &frmFichaEquivalente::btAnular_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"),
         &frmFichaEquivalente::btSair_Click);
}

void frmFichaEquivalente::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    // Created once and kept if the form is loaded again; the database object is handed over on
    // each load.
    if (!ArtigoErp)
        ArtigoErp = new cl_Artigos(this);
    ArtigoErp->bd = bd;
    ColumnFields::bind(bd, QStringLiteral("ARTIGOS"),
                       {{Campo, "CODIGO", QStringLiteral("Código")}});
}

// Artigo is created before anything can validate Campo, because Campo_Validate calls it. LimpaForm
// comes before the text is set, since it empties Campo. With no sArt the validation is skipped, as
// a blank code would be refused.
void frmFichaEquivalente::mostra(QWidget *Pai)
{
    Artigo = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
    Artigo->setBd(*bd);
    Load();
    LimpaForm();
    Campo->setText(sArt);
    if (!sArt.isEmpty())
        Campo->validateOnLeave();
    showEmbedded(Pai);
}

void frmFichaEquivalente::LimpaForm()
{
    Campo->setText(QString());
    LbDesc->setText(QString());
    QPalette p = LbDesc->palette();
    p.setColor(QPalette::Window, Colours::windowBack());
    LbDesc->setPalette(p);
    gr_equi->hide();
}

void frmFichaEquivalente::PreencheGrelha(RecordsetPtr rs)
{
    Mod_Tools::EstiloEquivalencias(*gr_equi);
    gr_equi->setRecordset(rs);
    Mod_Tools::ColunaEquivalencia(*gr_equi);
    gr_equi->refresh();
    gr_equi->show();
}

// Needs two answers: the article must exist in the ERP, which gives its name, and the equivalence
// library must read its list. If either fails, the same message is shown and the focus stays in
// Campo. A blank code, such as three spaces, is refused without a message.
void frmFichaEquivalente::Campo_Validate(bool &Cancel)
{
    const QString codigo = Campo->text();
    if (trimBlanks(codigo).isEmpty()) {
        Cancel = true;
        return;
    }
    ArtigoErp->bd = bd;
    ArtigoErp->setsCodigo(codigo);
    const RecordsetPtr artigo = ArtigoErp->Ler();
    if (artigo && !artigo->Eof()) {
        LbDesc->setText(Mod_Tools::ValorTexto(artigo->value(QStringLiteral("Nome"))));
        // The library reads the list of the code set last, so this has to come before Ler.
        Artigo->setCodigo(codigo);
        RecordsetPtr equivalencias;
        if (Artigo->Ler(equivalencias)) {
            PreencheGrelha(equivalencias);
            return;
        }
    }
    Mod_Tools::Mensagem(QString(), QStringLiteral("O artigo não existente!"), 2);
    Cancel = true;
    Campo->setFocus();
}

void frmFichaEquivalente::btLista_Click()
{
    ArtigoErp->bd = bd;
    RecordsetPtr lista = ArtigoErp->Lista();
    Listas listas;
    listas.bd = bd;
    const QString codigo = listas.Artigos(lista);
    // The focus returns to Campo whether or not a code was picked; an empty answer leaves the text
    // as it was.
    Campo->setFocus();
    if (codigo.isEmpty())
        return;
    Campo->setText(codigo);
    // Leaving the field validates it, which loads the article. Moved now rather than by a
    // posted Tab: while the list's window gives the activation back, no widget has the focus
    // to take a keystroke.
    FocusValidation::moveFocus(Campo, true);
}

bool frmFichaEquivalente::Grava()
{
    // All or nothing: the article's old list is deleted first, so keeping part of the new one
    // would lose equivalents the operator never removed.
    bd->IniciaTransacao();
    try {
        // Taken inside the transaction, which is what holds it, and before the delete, so that
        // another desk's rewrite of the same list waits until this one is confirmed or undone.
        cl_NewArtigos::BloqueiaEquivalencias(*bd, Campo->text());
        Artigo->setCodigo(Campo->text());
        bool ok = Artigo->Apagar();
        // Stops at the first refusal. With five rows and the third refused, the fourth and fifth
        // are not tried, and the delete and the first two writes are undone below.
        for (int linha = 0; ok && linha < gr_equi->rowCount(); ++linha) {
            QString codigo =
                Mod_Tools::ValorTexto(gr_equi->value(linha, QStringLiteral("ArtigoEquivalente")));
            // Blank rows are skipped without counting as a refusal. Trimming is only for this
            // test: the code is written as it stands in the grid.
            if (!trimBlanks(codigo).isEmpty())
                ok = Artigo->Equivalencia_Escrever(codigo);
        }
        // A refusal arrives as false, a database error as an exception; each path undoes the
        // transaction, and the exception goes on to the caller.
        if (!ok) {
            bd->AnulaTransacao();
            return false;
        }
        bd->ConfirmaTransacao();
        return true;
    } catch (const AppError &) {
        // The transaction may already have ended when the error arrives, so it is undone only if
        // still open.
        if (bd->emTransacao())
            bd->AnulaTransacao();
        throw;
    }
}

void frmFichaEquivalente::btConf_Click()
{
    // A refused save keeps the grid as the operator left it, to be corrected and saved again.
    if (!Grava())
        return;
    LimpaForm();
    Campo->setFocus();
}

void frmFichaEquivalente::btCancelar_Click()
{
    LimpaForm();
    Campo->setFocus();
    // The key goes to the widget that has the focus, so Campo must receive it first.
    mod_main::EnviaTeclas(QStringLiteral("{TAB}"));
}

void frmFichaEquivalente::btAnular_Click()
{
    // Nothing is touched until the operator agrees. The code is then set again from Campo, because
    // Apagar works on the code the library object holds.
    if (!ConfirmaAnulacao(QStringLiteral("Confirma a anulação de todas as equivalências ?")))
        return;
    Artigo->setCodigo(Campo->text());
    Artigo->Apagar();
    LimpaForm();
    Campo->setFocus();
}

void frmFichaEquivalente::btSair_Click()
{
    Unload();
}
