// The operators' window: read, save and delete an operator and its level.

#include "core/frmUtilizador.h"

#include "core/Listas.h"

#include "core/ConfirmaUtilizador.h"
#include "core/cl_Utilizadores.h"
#include "core/mod_main.h"
#include "platform/ui/ColumnFields.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

frmUtilizador::frmUtilizador(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmUtilizador"));
    setWindowTitle(QStringLiteral("Utilizadores"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

frmUtilizador::~frmUtilizador() = default;

void frmUtilizador::criaControlos()
{
    const ControlBuilder janela(this);
    auto *Frame1 = janela.frame(QStringLiteral("Frame1"), QString(), {120, 60, 5535, 615});
    auto *Frame2 = janela.frame(QStringLiteral("Frame2"), QString(), {120, 735, 5535, 1455});

    // One row for each text field: its frame, label, tooltip, maximum length and top in twips
    // within that frame. The row's index is also the field's index in Campo, which the rest of the
    // window relies on: 0 code, 1 name, 2 password.
    struct Definicao
    {
        QWidget *frame;
        const char *rotulo;
        const char *dica;
        int tamanho;
        int topo;
    };
    const Definicao campos[3] = {
        // The code and the name take their columns' lengths (Form_Load).
        {Frame1, "Código", "Código de Utilizador", 0, 180},
        {Frame2, "Nome", "Nome do utilizador", 0, 180},
        {Frame2, "Password", "Password do utilizador", ConfirmaUtilizador::ComprimentoSenha, 580},
    };
    for (int i = 0; i < 3; ++i) {
        const ControlBuilder moldura = janela.inside(campos[i].frame);
        moldura.caption(ControlBuilder::element(QStringLiteral("Label"), i),
                        QString::fromUtf8(campos[i].rotulo), 120, campos[i].topo, 1000);
        Campo[i] = moldura.field(ControlBuilder::element(QStringLiteral("Campo"), i),
                                 {1200, double(campos[i].topo), i == 1 ? 4200.0 : 1500.0, 315},
                                 QString::fromUtf8(campos[i].dica));
        Campo[i]->setMaxLength(campos[i].tamanho);
        if (i == 0) {
            // Made in the first pass only, because it sits beside the code field in the same
            // frame: the field ends at 1200 + 1500 = 2700 and the button starts at 2760.
            btLista =
                moldura.button(QStringLiteral("btLista(0)"), QStringLiteral("..."),
                               {2760, 180, 375, 315}, QStringLiteral("Lista de Utilizadores."));
            // The list must open while the code is still blank; validating then would set Cancel
            // and hold the operator in the field.
            btLista->setCausesValidation(false);
            // Not a tab stop: Tab from the code must reach a control that validates it.
            btLista->setFocusPolicy(Qt::NoFocus);
        }
    }
    Campo[2]->setKind(kvr_input::Kind::Password);

    janela.inside(Frame2).caption(QStringLiteral("Label(3)"), QStringLiteral("Nível"), 120, 980,
                                  1000);
    Cb = janela.inside(Frame2).add<ComboBox>(QStringLiteral("Cb"), {1200, 980, 2000, 315});
    Cb->setEditable(true);
    Cb->setToolTip(QStringLiteral("Nível de acesso do utilizador"));

    btConf = janela.btConf({120, 2280, 1335, 375});
    btCancelar = janela.btCancelar({1520, 2280, 1335, 375});
    btAnular = janela.btAnular({2920, 2280, 1335, 375});
    btSair = janela.btSair({4320, 2280, 1335, 375});
    // The last button ends at 4320 + 1335 = 5655 across and 2280 + 375 = 2655 down, which leaves a
    // margin of 120 twips on both sides.
    setFixedSize(Twips::toPixels(5775, 2775));

    setTabOrder(Campo[0], Campo[1]);
    setTabOrder(Campo[1], Campo[2]);
    setTabOrder(Campo[2], Cb);
    setTabOrder(Cb, btConf);
    setTabOrder(btConf, btCancelar);
    setTabOrder(btCancelar, btAnular);
    setTabOrder(btAnular, btSair);

    EscapeRules::install(this, Campo[0],
                         {Campo[1], Campo[2], Cb, btConf, btCancelar, btAnular, btSair});
    for (int i = 0; i < 3; ++i) {
        // Connected by hand because the handler also needs the field's index. The index is
        // captured by value, since the loop variable is gone when the signal fires; the references
        // inside the inner lambda are used only while the guard runs it.
        connect(Campo[i], &kvr_input::validate, this, [this, i](bool &Cancel) {
            EventGuard::run(QStringLiteral("Campo_Validate"), [&] { Campo_Validate(i, Cancel); });
        });
    }
    liga(Campo[0], &kvr_input::listRequested, QStringLiteral("Campo_PediuLista"),
         &frmUtilizador::Campo_PediuLista);
    liga(btLista, &QPushButton::clicked, QStringLiteral("btLista_Click"),
         &frmUtilizador::btLista_Click);
    liga(Cb, &ComboBox::keyPress, QStringLiteral("Cb_KeyPress"), &frmUtilizador::Cb_KeyPress);
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"),
         &frmUtilizador::btConf_Click);
    liga(btCancelar, &QPushButton::clicked, QStringLiteral("btCancelar_Click"),
         &frmUtilizador::btCancelar_Click);
    liga(btAnular, &QPushButton::clicked, QStringLiteral("btAnular_Click"),
         &frmUtilizador::btAnular_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"),
         &frmUtilizador::btSair_Click);
}

void frmUtilizador::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    // Binding needs the database, so it waits for the load instead of being done where the fields
    // are created.
    ColumnFields::bind(bd, QStringLiteral("kvr_Utilizadores"),
                       {{Campo[0], "codUtil", QStringLiteral("Código")},
                        {Campo[1], "Nome", QStringLiteral("Nome")}});
    // The password is stored as its hash: the field keeps the confirmation box's length.
    Campo[2]->setCaption(QStringLiteral("Password"));
    centreOnScreen();
}

// Opens the window ready for a new entry. The caller must have set bd. The operator record is
// created once, as a child of the window, and reused, but gets the current database each time.
// Load comes before LimpaForm and setFocus because both work on controls that must exist by then,
// and showModal comes last so that the window appears already cleared.
void frmUtilizador::mostra()
{
    if (!Utilizador)
        Utilizador = new cl_Utilizadores(this);
    Utilizador->setBd(bd);
    Load();
    LimpaForm();
    Campo[0]->setFocus();
    showModal();
}

void frmUtilizador::LimpaForm()
{
    for (kvr_input *campo : Campo)
        campo->setText(QString());
    // The position of an entry is the level that is stored: 0 Operador, 1 Gestor, 2 Administrador.
    // Gravar saves the index and LerFicha selects by it, so reordering or inserting entries would
    // change what existing operators may do.
    Cb->clear();
    Cb->addItem(QStringLiteral("Operador"));
    Cb->addItem(QStringLiteral("Gestor"));
    Cb->addItem(QStringLiteral("Administrador"));
    Cb->setListIndex(0);
}

void frmUtilizador::LerFicha()
{
    Campo[1]->setText(Utilizador->Descrição());
    // The stored password is never shown. Left empty, the field makes Escrever keep the password
    // already on record.
    Campo[2]->setText(QString());
    const int nivel = Utilizador->Nivel();
    // A level of 1 selects Gestor; one outside 0 to 2, such as 5, selects nothing.
    Cb->setListIndex(nivel >= 0 && nivel <= 2 ? nivel : -1);
}

// Copies the fields into the record and writes it. The code must be set again here because Ler
// empties it when it finds no operator: for a new code, validation leaves the record without one,
// and this call restores it so that Escrever can add the rows.
bool frmUtilizador::Gravar()
{
    // The write itself refuses to take level 2 from the last administrator.
    Utilizador->setCodigo(Campo[0]->text());
    Utilizador->setDescrição(Campo[1]->text());
    Utilizador->setPassword(Campo[2]->text());
    Utilizador->setNivel(qint16(Cb->listIndex()));
    return Utilizador->Escrever();
}

void frmUtilizador::Campo_Validate(int Index, bool &Cancel)
{
    // The name and the password are accepted as typed; only the code triggers a lookup.
    if (Index != 0)
        return;
    if (Campo[0]->text().trimmed().isEmpty()) {
        // A code of nothing but spaces counts as blank and keeps the focus here.
        Cancel = true;
        return;
    }
    Utilizador->setCodigo(Campo[0]->text());
    // When no operator is read, the other fields keep their contents, so a new operator can be
    // typed in under this code.
    if (Utilizador->Ler())
        LerFicha();
}

void frmUtilizador::Cb_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13) {
        // Enter moves on like Tab; the key is zeroed so that it is not handled a second time as
        // Enter.
        KeyAscii = 0;
        mod_main::EnviaTeclas(QStringLiteral("{TAB}"));
    }
}

// Shows the operators in the pick list and returns the chosen code; the caller takes an empty
// result as no choice.
QString frmUtilizador::escolheUtilizador()
{
    RecordsetPtr lista = Utilizador->Lista();
    Listas listas;
    listas.bd = bd;
    return listas.Utilizadores(lista);
}

void frmUtilizador::btLista_Click()
{
    const QString codigo = escolheUtilizador();
    // Done before the test, so that leaving the list without a choice also returns to the code,
    // and so that the move below starts from this field.
    Campo[0]->setFocus();
    if (codigo.isEmpty())
        return;
    Campo[0]->setText(codigo);
    // Leaving the field validates it, which loads the operator. Moved now rather than by a
    // posted Tab: while the list's window gives the activation back, no widget has the focus
    // to take a keystroke.
    FocusValidation::moveFocus(Campo[0], true);
}

void frmUtilizador::Campo_PediuLista()
{
    btLista_Click();
}

void frmUtilizador::btConf_Click()
{
    // Success clears the window for the next operator. On failure Escrever has already shown its
    // message and rolled back, so the typed values stay for another attempt.
    if (Gravar()) {
        LimpaForm();
        Campo[0]->setFocus();
    } else {
        Campo[1]->setFocus();
    }
}

void frmUtilizador::btCancelar_Click()
{
    // Only the screen is reset; nothing is written to the database.
    LimpaForm();
    Campo[0]->setFocus();
}

void frmUtilizador::btAnular_Click()
{
    // Asked before anything is touched, so a refusal leaves both the screen and the stored
    // operator as they were. Apagar works on the code the record holds from the last validation or
    // save, and when it fails the fields stay filled.
    if (!ConfirmaAnulacao(QStringLiteral("Confirma a anulação do utilizador ?")))
        return;
    // The deletion itself refuses to remove the last administrator.
    if (Utilizador->Apagar()) {
        LimpaForm();
        Campo[0]->setFocus();
    }
}

void frmUtilizador::btSair_Click()
{
    Unload();
}
