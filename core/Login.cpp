// The ERP login prompt: two fields and two buttons; the opener reads UserIdVA and UserPassVA.

#include "core/Login.h"

#include "core/cl_Utilizadores.h"

#include "platform/data/AcessoDados.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"

#include <QLabel>

namespace {

// Cuts only plain spaces at both ends; tabs and other white space stay, which QString::trimmed
// would also remove. A text of spaces alone lets inicio reach fim and gives an empty text.
QString semEspacos(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio] == u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1] == u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

} // namespace

Login::Login(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Login"));
    // The operator leaves only through one of the two buttons, so the opener always gets an answer.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setDesignSize(4380, 2160);
    setBackColor(Qt::white);
}

void Login::criaControlos()
{
    const ControlBuilder janela(this);
    Label1_0 =
        janela.label(QStringLiteral("Label1(0)"), QStringLiteral("Código"), {240, 300, 1000, 285});
    text1_0 = janela.field(QStringLiteral("text1(0)"), {1320, 270, 2760, 315});
    Label1_0->setBuddy(text1_0);

    Label1_1 =
        janela.label(QStringLiteral("Label1(1)"), QStringLiteral("Senha"), {240, 780, 1000, 285});
    text1_1 = janela.field(QStringLiteral("text1(1)"), {1320, 750, 2760, 315});
    text1_1->setKind(kvr_input::Kind::Password);
    Label1_1->setBuddy(text1_1);

    btConf = janela.button(QStringLiteral("btConf"), QStringLiteral("&Confirmar"),
                           {1320, 1380, 1300, 420});
    btCancela = janela.button(QStringLiteral("btCancela"), QStringLiteral("Ca&ncelar"),
                              {2780, 1380, 1300, 420});
    // Cancelling has to work whatever the fields hold, so this button does not set off validation.
    btCancela->setCausesValidation(false);
    EscapeRules::setLeaveButton(btCancela);

    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"), &Login::btConf_Click);
    liga(btCancela, &QPushButton::clicked, QStringLiteral("btCancela_Click"),
         &Login::btCancela_Click);
}

void Login::Form_Load()
{
    centreOnScreen();
    text1_0->setFocus();
}

// The values are copied out before Unload because the opener reads the public members, not the
// fields, once the modal call returns.
void Login::btConf_Click()
{
    UserIdVA = text1_0->text();
    UserPassVA = text1_1->text();
    Unload();
}

// Overwrites both values, so nothing typed survives a cancel. LigacaoErp::FazerLogin recognises
// the word in the user code and runs its close path without trying to connect.
void Login::btCancela_Click()
{
    UserIdVA = QStringLiteral("SAIR");
    UserPassVA = QStringLiteral("SAIR");
    Unload();
}

// Reads the fields themselves, not UserIdVA and UserPassVA, so it needs the window still loaded.
// The code is looked up first, then read back as stored for an exact comparison, and the password
// is checked last; every false but the one for an unloaded window comes with a box.
bool Login::ConfirmaUtilizador()
{
    if (!isLoaded())
        return false;
    const QString codigo = text1_0->text();
    const QString senha = text1_1->text();
    cl_Utilizadores utilizador;
    utilizador.setBd(bd);
    utilizador.setCodigo(codigo);
    // An unknown code empties both fields, whereas a mismatch further down leaves them as typed.
    if (!utilizador.Ler()) {
        text1_0->setText(QString());
        text1_1->setText(QString());
        Mod_Tools::Mensagem(QString(), QStringLiteral("Utilizador não existente!"), 2);
        return false;
    }
    // The look-up ignores letter case; the confirmation does not.
    QString guardado;
    try {
        RecordsetPtr rs = bd->AbreRecordset(
            QStringLiteral("SELECT codUtil AS \"Codigo\" FROM kvr_Utilizadores WHERE codUtil = ?"),
            {codigo});
        if (!rs->Eof())
            guardado = rs->value(QStringLiteral("Codigo")).toString();
    } catch (const AppError &e) {
        MostraErro(QStringLiteral("Na função ConfirmaUtilizador do Login"), e);
        return false;
    }
    // Only outer spaces are forgiven: a stored "ANA  " matches a typed "ANA" but not "ana", even
    // though the look-up found it. The password is tested only once the code matches, and both
    // failures give the same message.
    if (semEspacos(guardado) == semEspacos(codigo) &&
        cl_Utilizadores::PasswordConfere(utilizador.password(), senha))
        return true;
    Mod_Tools::Mensagem(QString(), QStringLiteral("Código ou Senha errada!"), 2);
    return false;
}
