// The potential-customer dialog: five typed fields become a new customer of the ERP.

#include "customers/fPotencialCliente.h"

#include "core/mod_main.h"
#include "customers/PotentialCustomers.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ColumnFields.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"

#include <QApplication>
#include <QGuiApplication>

// Collects five fields and turns them into a stored customer. btConf_Click insists on a name and
// passes the texts to DuplicaCliente, which creates the customer in a transaction and sets Chave
// after the commit. Both buttons hide the dialog, so the opener tells the outcome by whether Chave
// is empty.
fPotencialCliente::fPotencialCliente(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("fPotencialCliente"));
    setWindowTitle(QStringLiteral("Cliente Potencial"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void fPotencialCliente::criaControlos()
{
    setDesignSize(6390, 2715);
    setFixedSize(Twips::toPixels(6390, 2715));

    const ControlBuilder janela(this);
    const char *rotulos[5] = {"Nome", "contacto", "Contribuinte", "Telefone", "Movel"};
    const double larguras[5] = {4650, 4650, 2000, 2000, 2000};
    // The index ties caption, field and column together: 0 name, 1 contact, 2 tax number, 3
    // telephone, 4 mobile. Form_Load and btConf_Click rely on the same order. Rows are 405 twips
    // apart, so the last starts at 1770 and ends at 2085, above the buttons at 2220.
    for (int i = 0; i < 5; ++i) {
        const double topo = 150 + 405 * i;
        janela.caption(ControlBuilder::element(QStringLiteral("Label"), i),
                       QString::fromUtf8(rotulos[i]), 120, topo, 1350);
        Campo[i] = janela.field(ControlBuilder::element(QStringLiteral("Campo"), i),
                                {1560, topo, larguras[i], 315});
    }
    btConf = janela.btConf({120, 2220, 1335, 375});
    btSairUt = janela.button(QStringLiteral("btSairUt"), QStringLiteral("&Sair"),
                             {4935, 2220, 1335, 375}, QStringLiteral("Abandonar a opção."));
    // Leaving the dialog must not depend on what the focused field holds.
    btSairUt->setCausesValidation(false);

    for (int i = 0; i < 4; ++i)
        setTabOrder(Campo[i], Campo[i + 1]);
    setTabOrder(Campo[4], btConf);
    setTabOrder(btConf, btSairUt);
    EscapeRules::install(this, Campo[0],
                         {Campo[1], Campo[2], Campo[3], Campo[4], btConf, btSairUt});

    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"),
         &fPotencialCliente::btConf_Click);
    liga(btSairUt, &QPushButton::clicked, QStringLiteral("btSairUt_Click"),
         &fPotencialCliente::btSairUt_Click);
}

void fPotencialCliente::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    // The mobile number goes to the telex column.
    ColumnFields::bind(bdGlobal, QStringLiteral("CLIENTES"),
                       {{Campo[0], "NOME", QStringLiteral("Nome")},
                        {Campo[1], "CONTACTO", QStringLiteral("contacto")},
                        {Campo[2], "NCONTRIB", QStringLiteral("Contribuinte")},
                        {Campo[3], "TELEF", QStringLiteral("Telefone")},
                        {Campo[4], "TELEX", QStringLiteral("Movel")}});
    centreOnScreen();
    Campo[0]->setFocus();
}

void fPotencialCliente::btConf_Click()
{
    // A customer without a name could not be found again: the operator is kept at the name.
    if (trimBlanks(Campo[0]->text()).isEmpty()) {
        Mod_Tools::Mensagem(QStringLiteral("Nome"), QString(), 1);
        Campo[0]->setFocus();
        return;
    }
    // The name is the only field required here; the other four are passed on as typed, even when
    // empty.
    DuplicaCliente(Campo[0]->text(), Campo[1]->text(), Campo[2]->text(), Campo[3]->text(),
                   Campo[4]->text());
    // Reached after a failed creation too: DuplicaCliente has then shown the error and left Chave
    // empty.
    hide();
}

void fPotencialCliente::btSairUt_Click()
{
    // Drops a code left by an earlier confirmation, so that leaving this way reports no customer.
    Chave.clear();
    hide();
}

void fPotencialCliente::DuplicaCliente(const QString &nome, const QString &contacto,
                                       const QString &nif, const QString &telefone,
                                       const QString &movel)
{
    // Cleared before any work, so that a failure cannot hand back the code of an earlier creation.
    Chave.clear();
    QString codigo;
    try {
        // Inside the try, so that a failure to open the transaction is also shown to the operator
        // instead of leaving the method. The rollback then attempted may fail in turn, and that
        // error is swallowed.
        bdGlobal->IniciaTransacao();
        codigo = PotentialCustomers(*bdGlobal).create({nome, contacto, nif, telefone, movel});
        bdGlobal->ConfirmaTransacao();
    } catch (const AppError &erro) {
        // Undone before the box waits for the operator, so that other desks creating a
        // customer are not held up meanwhile.
        try {
            bdGlobal->AnulaTransacao();
        } catch (const AppError &) {
            // A connection too broken to roll back has lost the transaction with it.
        }
        // Reports the first error, the one that stopped the creation; the return after it skips
        // the success message.
        MostraErro(QStringLiteral("Na função DuplicaCliente do fPotencialCliente"), erro);
        return;
    }
    // Only a customer that is stored is handed back.
    Chave = codigo;
    // Shown after the commit, so no transaction of this method is open while the operator reads
    // the new code.
    MessageBoxRequest caixa;
    caixa.title = QGuiApplication::applicationDisplayName();
    caixa.text = QStringLiteral("Criado potencial cliente com o código ") + Chave;
    MessageBoxService::ask(caixa);
}
