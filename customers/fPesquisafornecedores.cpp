// The supplier price registration: one supplier's reference, notes and price for one article.

#include "customers/fPesquisafornecedores.h"

#include "core/Fornecedor.h"
#include "core/Listas.h"
#include "core/mod_main.h"
#include "customers/PriceRecords.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ColumnFields.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/NumberText.h"
#include "platform/values/ValueConversions.h"

#include <QApplication>
#include <QLabel>

// Builds a modal dialog that registers a supplier's price for the article in myArtigo. The
// supplier field drives the rest: leaving it runs Campo_Validate, which calls LerFornecedor to
// check the code and fill in the name and the other three fields. Picking from the list ends in
// that same validation. btConf_Click then parses the price, writes the record in a transaction,
// sets Gravou and hides the dialog. myArtigo has to be set before the supplier is validated,
// because both the read and the write use it.
fPesquisafornecedores::fPesquisafornecedores(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("fPesquisafornecedores"));
    setWindowTitle(QStringLiteral("Regista Preços"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// Both pointers are null until criaControlos has run, so 1 and 6 also give null before then.
QLabel *fPesquisafornecedores::Label(int Index) const
{
    return Index == 1 ? Titulo : Index == 6 ? NomeFornecedor : nullptr;
}

void fPesquisafornecedores::criaControlos()
{
    setDesignSize(11970, 3780);
    setFixedSize(Twips::toPixels(11970, 3780));

    const ControlBuilder janela(this);
    Titulo = janela.label(QStringLiteral("Label(1)"), QString(), {120, 120, 11730, 405});
    Titulo->setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 12, true));
    Titulo->setAlignment(Qt::AlignCenter);

    const char *rotulos[4] = {"Fornecedor", "Referencia", "Observações", "Preço"};
    // The captions skip number 1, which the title line has, so the second row's caption is 2
    // although its field is Campo 1.
    const int nomesRotulos[4] = {0, 2, 3, 4};
    const double larguras[4] = {1800, 4000, 10290, 1800};
    for (int i = 0; i < 4; ++i) {
        // Rows are 480 twips apart: i = 0 gives 720 and i = 3 gives 2160, whose field ends at
        // 2475, above the buttons at 3270.
        const double topo = 720 + 480 * i;
        janela.caption(ControlBuilder::element(QStringLiteral("Label"), nomesRotulos[i]),
                       QString::fromUtf8(rotulos[i]), 120, topo, 1380);
        Campo[i] = janela.field(ControlBuilder::element(QStringLiteral("Campo"), i),
                                {1560, topo, larguras[i], 315});
    }
    btLista = janela.button(QStringLiteral("btLista"), QStringLiteral("..."), {3420, 720, 375, 315},
                            QStringLiteral("Lista de Fornecedores."));
    // The list must open while the supplier field is empty or holds an unknown code, the very
    // cases in which Campo_Validate refuses to let the focus go.
    btLista->setCausesValidation(false);
    // Not a tab stop: Tab from the supplier must reach a control that validates it.
    btLista->setFocusPolicy(Qt::NoFocus);
    NomeFornecedor = janela.label(QStringLiteral("Label(6)"), QString(), {3915, 750, 7935, 285});

    btConf = janela.btConf({120, 3270, 1335, 375});
    btCancelar = janela.btCancelar({1560, 3270, 1335, 375});
    btSair = janela.btSair({10515, 3270, 1335, 375});

    for (int i = 0; i < 3; ++i)
        setTabOrder(Campo[i], Campo[i + 1]);
    setTabOrder(Campo[3], btConf);
    setTabOrder(btConf, btCancelar);
    setTabOrder(btCancelar, btSair);
    EscapeRules::install(this, Campo[0],
                         {Campo[1], Campo[2], Campo[3], btConf, btCancelar, btSair});

    for (int i = 0; i < 4; ++i) {
        // i is captured by value, so each field keeps its own index after the loop ends. Cancel
        // stays a reference, so that the refusal gets back to the field that raised the signal.
        connect(Campo[i], &kvr_input::validate, this, [this, i](bool &Cancel) {
            EventGuard::run(QStringLiteral("Campo_Validate"), [&] { Campo_Validate(i, Cancel); });
        });
    }
    liga(btLista, &QPushButton::clicked, QStringLiteral("btLista_Click"),
         &fPesquisafornecedores::btLista_Click);
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"),
         &fPesquisafornecedores::btConf_Click);
    liga(btCancelar, &QPushButton::clicked, QStringLiteral("btCancelar_Click"),
         &fPesquisafornecedores::btCancelar_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"),
         &fPesquisafornecedores::btSair_Click);
}

void fPesquisafornecedores::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    // From here on only a committed save in btConf_Click turns this true.
    Gravou = false;
    // The price field is not in this list: its text is checked by parseCurrency when the operator
    // confirms.
    ColumnFields::bind(bdGlobal, QStringLiteral("kvr_Precos_Forn"),
                       {{Campo[0], "Fornecedor", QStringLiteral("Fornecedor")},
                        {Campo[1], "RefForn", QStringLiteral("Referencia")},
                        {Campo[2], "Obs", QStringLiteral("Observações")}});
    centreOnScreen();
    Campo[0]->setFocus();
}

// Only the supplier, index 0, is checked; the other fields keep Cancel as it came. A blank
// supplier is refused silently, an unknown one with a message.
void fPesquisafornecedores::Campo_Validate(int Index, bool &Cancel)
{
    if (Index != 0)
        return;
    // Refused until the supplier is read: a failed read keeps the operator in the field too.
    Cancel = true;
    if (trimBlanks(Campo[0]->text()).isEmpty())
        return;
    // A price kept under a code that is no supplier could never be listed again.
    if (!LerFornecedor()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Fornecedor inexistente!"), 2);
        return;
    }
    Cancel = false;
}

bool fPesquisafornecedores::LerFornecedor()
{
    const QString fornecedor = Campo[0]->text();
    RecordsetPtr rs = bdGlobal->AbreRecordset(
        QStringLiteral(R"(SELECT CODIGO, NOME FROM FORNEC WHERE CODIGO = ?)"), {fornecedor});
    if (rs->RecordCount() == 0)
        return false;
    const QString nome = Mod_Tools::ValorTexto(rs->value(QStringLiteral("NOME")));
    // The row the confirmation would rewrite: the first of the pair.
    RecordsetPtr preco = bdGlobal->AbreRecordset(
        QStringLiteral(R"(SELECT RefForn AS "Referencia", Preco, Obs FROM kvr_Precos_Forn
WHERE Artigo = ? AND Fornecedor = ? ORDER BY Id_Preco LIMIT 1)"),
        {myArtigo, fornecedor});
    // The first change on screen comes after both queries, so a read that throws leaves the name
    // and the fields as they were.
    NomeFornecedor->setText(nome);
    if (preco->RecordCount() == 0) {
        // Emptied so that the previous supplier's reference, notes and price are not left to be
        // stored under this one. The supplier exists, so the result is still true.
        for (int i = 1; i < 4; ++i)
            Campo[i]->setText(QString());
        return true;
    }
    Campo[1]->setText(Mod_Tools::ValorTexto(preco->value(QStringLiteral("Referencia"))));
    Campo[2]->setText(Mod_Tools::ValorTexto(preco->value(QStringLiteral("Obs"))));
    Campo[3]->setText(Mod_Tools::ValorTexto(preco->value(QStringLiteral("Preco"))));
    return true;
}

void fPesquisafornecedores::btLista_Click()
{
    Fornecedor fornecedores;
    fornecedores.bd = bdGlobal;
    RecordsetPtr rs = fornecedores.Lista();
    Listas listas;
    listas.bd = bdGlobal;
    const QString codigo = listas.Fornecedores(rs);
    // The focus goes back to the supplier whether or not a code was picked; with none, the text
    // already typed there stays.
    Campo[0]->setFocus();
    if (codigo.isEmpty())
        return;
    Campo[0]->setText(codigo);
    // Leaving the field validates it, which reads the supplier. Moved now rather than by a
    // posted Tab: while the list's window gives the activation back, no widget has the focus
    // to take a keystroke.
    FocusValidation::moveFocus(Campo[0], true);
}

void fPesquisafornecedores::btConf_Click()
{
    // Parsed before the transaction opens, so a price that cannot be read costs no database work
    // and leaves the other fields as typed.
    const std::optional<Currency> preco = parseCurrency(Campo[3]->text());
    if (!preco) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Valor inválido!"), 2);
        Campo[3]->setFocus();
        return;
    }
    SupplierPrice registo;
    registo.Fornecedor = Campo[0]->text();
    registo.Artigo = myArtigo;
    registo.Preco = *preco;
    registo.RefForn = Campo[1]->text();
    registo.Obs = Campo[2]->text();
    // Outside the try: if the transaction cannot be opened there is nothing to roll back, and the
    // error leaves the handler directly.
    bdGlobal->IniciaTransacao();
    try {
        PriceRecords(*bdGlobal).writeSupplierPrice(registo, PriceRecords::Codes::Kept);
        bdGlobal->ConfirmaTransacao();
    } catch (const AppError &) {
        try {
            bdGlobal->AnulaTransacao();
        } catch (const AppError &) {
            // A connection too broken to roll back has lost the transaction with it.
        }
        // The inner handler has ended by now, so this rethrows the error of the write or the
        // commit, not one from the rollback. Gravou stays as it was and the dialog stays open with
        // the typed values.
        throw;
    }
    Gravou = true;
    hide();
}

void fPesquisafornecedores::btCancelar_Click()
{
    // Clears only the screen: the stored price is untouched, and so are myArtigo and Gravou.
    for (kvr_input *campo : Campo)
        campo->setText(QString());
    NomeFornecedor->clear();
    Campo[0]->setFocus();
}

void fPesquisafornecedores::btSair_Click()
{
    // Hidden, not destroyed, so the opener can still read Gravou.
    hide();
}
