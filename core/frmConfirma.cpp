// The price confirmation window: the operator confirmation box, level 2 required.

#include "core/frmConfirma.h"

#include "core/ConfirmaUtilizador.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"

#include <QApplication>

frmConfirma::frmConfirma(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmConfirma"));
    setWindowTitle(QStringLiteral("Confirma Preço"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void frmConfirma::criaControlos()
{
    // The leading :: is needed because inside this class the plain name ConfirmaUtilizador means
    // the member function, not the type of the box.
    GroupBox1 = ControlBuilder(this).add<::ConfirmaUtilizador>(QStringLiteral("GroupBox1"),
                                                               {120, 60, 4275, 1155});
    GroupBox1->setNomes(QStringLiteral("GroupBox1"), QStringLiteral("cmp(8)"),
                        QStringLiteral("cmp(9)"), QStringLiteral("btConfUt"),
                        QStringLiteral("btSairUt"));
    GroupBox1->setNivelRequerido(true);
    // The box ends at 120 + 4275 = 4395 across and 60 + 1155 = 1215 down, so this size leaves 120
    // twips free on the right and below.
    setFixedSize(Twips::toPixels(4515, 1335));

    liga(GroupBox1, &::ConfirmaUtilizador::confirmado, QStringLiteral("btConfUt_Click"),
         &frmConfirma::btConfUt_Click);
    // Both fields share one handler, so Esc leaves the window from either of them.
    liga(GroupBox1->campoCodigo(), &kvr_input::keyPress, QStringLiteral("cmp_KeyPress"),
         &frmConfirma::cmp_KeyPress);
    liga(GroupBox1->campoSenha(), &kvr_input::keyPress, QStringLiteral("cmp_KeyPress"),
         &frmConfirma::cmp_KeyPress);
    liga(GroupBox1, &::ConfirmaUtilizador::abandonado, QStringLiteral("btSairUt_Click"),
         &frmConfirma::btSairUt_Click);
}

void frmConfirma::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    centreOnScreen();
    // Starting from false covers a close from the title bar, where neither button handler sets the
    // result.
    PrecoOk = false;
    GroupBox1->setBd(bd);
    GroupBox1->Limpa();
    GroupBox1->campoCodigo()->setFocus();
}

bool frmConfirma::ConfirmaUtilizador()
{
    // Passed on again so that a database set on the window after it loaded is the one used.
    GroupBox1->setBd(bd);
    return GroupBox1->Confirma();
}

void frmConfirma::btConfUt_Click()
{
    // The box has confirmed the operator, level included.
    PrecoOk = true;
    Unload();
}

void frmConfirma::cmp_KeyPress(int &KeyAscii)
{
    // Esc leaves as "&Sair" does: nothing confirmed.
    if (KeyAscii == 27) {
        // The key arrives by reference; zero marks it as dealt with before the window unloads.
        KeyAscii = 0;
        btSairUt_Click();
    }
}

void frmConfirma::btSairUt_Click()
{
    PrecoOk = false;
    Unload();
}
