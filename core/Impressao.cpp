// The print window: models, copies, the current printer and its set-up.

#include "core/Impressao.h"

#include "platform/ui/Colours.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/Printers.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>

namespace {

// The error the printer set-up dialog gives when the operator cancels it.
constexpr qint32 CancelSelected = 32755;

// Titles the error box of the printer set-up. completeBaseName drops only the last extension, so a
// program file "a.b.exe" gives "a.b", followed by the version, as in "a.b - Versão 2.0.5".
QString tituloDoPrograma()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
           QStringLiteral(" - Versão %1.%2.%3")
               .arg(TOVREL_VERSION_MAJOR)
               .arg(TOVREL_VERSION_MINOR)
               .arg(TOVREL_VERSION_PATCH);
}

} // namespace

// Sets only the window's own properties; the control pointers stay null until criaControlos has
// run, which is why EscolheImpressora calls Load before it touches cbDocs.
Impressao::Impressao(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("Impressão"));
    setWindowTitle(QStringLiteral("Modelos de Impressão"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void Impressao::criaControlos()
{
    setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 8.25));
    const ControlBuilder janela(this);
    Frame = janela.frame(QStringLiteral("Frame"), QString(), {120, 60, 4815, 1335});
    // Controls made through moldura are placed relative to the frame, those made through janela
    // relative to the window. The frame ends at 60 + 1335 = 1395, so the printer's name and
    // picture, at 1500 and 1440, sit below it.
    const ControlBuilder moldura = janela.inside(Frame);
    Label[0] = moldura.label(QStringLiteral("Label(0)"), QStringLiteral("Modelo de Impressão"),
                             {120, 240, 1800, 255});
    Label[1] = moldura.label(QStringLiteral("Label(1)"), QStringLiteral("Número de Vias"),
                             {120, 780, 1800, 255});
    Label[2] = janela.label(QStringLiteral("Label(2)"), QString(), {840, 1500, 4095, 255});

    cbDocs = moldura.add<ComboBox>(QStringLiteral("cbDocs"), {1980, 180, 2655, 315});

    Text = moldura.field(QStringLiteral("Text"), {1980, 720, 735, 315});
    // Text_KeyPress handles Enter itself and sends the focus to "&Imprimir", so the field's own
    // move is switched off.
    Text->setEnterMovesNext(false);
    Text->setText(QStringLiteral("3"));

    Picture = janela.label(QStringLiteral("Picture"), QString(), {120, 1440, 615, 495});
    Picture->setPixmap(QIcon::fromTheme(QStringLiteral("printer")).pixmap(32, 32));

    btImprimir = janela.button(QStringLiteral("btImprimir"), QStringLiteral("&Imprimir"),
                               {120, 2040, 1455, 375}, QStringLiteral("Confirmar a operação."));
    btConfigurar = janela.button(QStringLiteral("btConfigurar"), QStringLiteral("&Configurar"),
                                 {1800, 2040, 1455, 375});
    btSair = janela.btSair({3480, 2040, 1455, 375});

    // The size is in twips, like the positions above: the buttons end at 3480 + 1455 = 4935 across
    // and 2040 + 375 = 2415 down, which leaves a small margin on both sides.
    setFixedSize(Twips::toPixels(5070, 2535));
    setTabChain({cbDocs, Text, btImprimir, btConfigurar, btSair});

    liga(Text, &kvr_input::keyPress, QStringLiteral("Text_KeyPress"), &Impressao::Text_KeyPress);
    liga(btImprimir, &QPushButton::clicked, QStringLiteral("btImprimir_Click"),
         &Impressao::btImprimir_Click);
    liga(btConfigurar, &QPushButton::clicked, QStringLiteral("btConfigurar_Click"),
         &Impressao::btConfigurar_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"), &Impressao::btSair_Click);
}

void Impressao::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    centreOnScreen();
    Label[2]->setText(Printers::currentPrinterName());
}

// KeyAscii is passed by reference, and setting it to 0 discards the key.
void Impressao::Text_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13) {
        btImprimir->setFocus();
        KeyAscii = 0;
        return;
    }
    // Codes up to 31 pass so that editing keys such as Backspace (8) still work. Of the rest, "7"
    // (55) is kept and "a" (97) is dropped.
    if (KeyAscii > 31 && (KeyAscii < '0' || KeyAscii > '9'))
        KeyAscii = 0;
}

void Impressao::btImprimir_Click()
{
    // Resultado is set before hide, because hiding ends the modal show and the caller reads it
    // next. The window is only hidden, so the chosen model and the copies can still be read from
    // its controls.
    Resultado = 1;
    hide();
}

void Impressao::btSair_Click()
{
    // On -1 EscolheImpressora skips the controls, and its outputs keep the empty model and 0
    // copies they started with.
    Resultado = -1;
    hide();
}

void Impressao::btConfigurar_Click()
{
    try {
        // Cancelling the set-up counts as a failure: the window's error box tells it.
        if (!Printers::showPrinterSetup(this))
            throw AppError(CancelSelected, QStringLiteral("Cancel was selected."));
        Label[2]->setText(Printers::currentPrinterName());
        // Handles waiting events at once, so other handlers of this window may run before update
        // is reached.
        QCoreApplication::processEvents();
        update();
    } catch (const AppError &erro) {
        // A cancelled set-up reads "Erro 32755", then "(Cancel was selected.)", then the
        // function's name, each on its own line. The printer's label keeps its earlier text, since
        // the throw skips the line that refreshes it.
        MessageBoxRequest caixa;
        caixa.title = tituloDoPrograma();
        caixa.icon = MessageBoxIcon::Critical;
        caixa.text = QStringLiteral("Erro ") + QString::number(erro.number()) +
                     QStringLiteral("\r\n(") + erro.description() +
                     QStringLiteral(")\r\nNa função btConfigurar_Click do Impressão");
        MessageBoxService::ask(caixa);
    }
}

void Impressao::closeEvent(QCloseEvent *event)
{
    // The close box counts as "&Sair": it ends the modal show without a choice.
    Resultado = -1;
    // Ignoring the event stops Qt from closing the window itself; hide ends the modal show
    // instead, just as the button does.
    event->ignore();
    hide();
}
