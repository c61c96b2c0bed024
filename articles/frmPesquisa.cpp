// The article-code prompt's box: a code typed or picked from the list of the desk's codes.

#include "articles/frmPesquisa.h"

#include "articles/cl_NewArtigos.h"
#include "core/Listas.h"
#include "core/UcInput.h"
#include "platform/ui/Colours.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WorkArea.h"

#include <QApplication>

frmPesquisa::frmPesquisa(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa de Artigos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

frmPesquisa::~frmPesquisa() = default;

void frmPesquisa::criaControlos()
{
    setWorkingLook();

    const ControlBuilder janela(this);
    // At the top, so that its drop-down of matching codes opens in the space below.
    m_ucInput = janela.add<UcInput>(QStringLiteral("UcInput"), {120, 120, 4695, 300});
    m_ucInput->setHeight(300);

    btLista = janela.button(QStringLiteral("btLista"), QString(), {4875, 120, 375, 315},
                            QStringLiteral("Lista de Artigos."));
    btLista->setCausesValidation(false);
    // A click takes the focus, so that it is the button's own; Tab never stops here.
    btLista->setFocusPolicy(Qt::ClickFocus);

    btConf = janela.btConf({120, 4380, 1335, 375});
    btSair = janela.btSair({3915, 4380, 1335, 375});

    setFixedSize(Twips::toPixels(5430, 4965));
    setTabChain({m_ucInput, btConf, btSair});

    liga(m_ucInput, &UcInput::CarregouNoEnter, QStringLiteral("UcInput_CarregouNoEnter"),
         &frmPesquisa::UcInput_CarregouNoEnter);
    liga(m_ucInput, &UcInput::CarregouNoEscape, QStringLiteral("UcInput_CarregouNoEscape"),
         &frmPesquisa::UcInput_CarregouNoEscape);
    liga(m_ucInput, &UcInput::PediuLista, QStringLiteral("UcInput_PediuLista"),
         &frmPesquisa::UcInput_PediuLista);
    liga(btLista, &QPushButton::clicked, QStringLiteral("btLista_Click"),
         &frmPesquisa::btLista_Click);
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"), &frmPesquisa::btConf_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"), &frmPesquisa::btSair_Click);
}

QWidget *frmPesquisa::janelaPrincipal() const
{
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (janela != this && janela->isVisible() && janela->findChild<WorkArea *>())
            return janela;
    }
    return QApplication::activeWindow();
}

void frmPesquisa::Form_Load()
{
    m_confirmado = false;
    if (QWidget *principal = janelaPrincipal()) {
        const QPoint origem = principal->mapToGlobal(QPoint(0, 0));
        move(origem.x() + (principal->width() - width()) / 2,
             origem.y() + (principal->height() - height()) / 2);
    } else {
        centreOnScreen();
    }
    m_ucInput->setBackColor(Colours::windowBack());
    m_ucInput->bd = bd;
    m_ucInput->setText(QString());
}

void frmPesquisa::mostra()
{
    if (!Artigos)
        Artigos = new cl_NewArtigos(this);
    Artigos->setBd(bd);
    m_ucInput->setFocus();
    showModal();
}

void frmPesquisa::Confirma()
{
    Selecionado = m_ucInput->Text();
    m_confirmado = true;
    hide();
}

void frmPesquisa::UcInput_CarregouNoEnter()
{
    Confirma();
}

void frmPesquisa::btConf_Click()
{
    Confirma();
}

void frmPesquisa::UcInput_CarregouNoEscape()
{
    m_ucInput->setText(QString());
    Unload();
}

void frmPesquisa::btSair_Click()
{
    Unload();
}

void frmPesquisa::btLista_Click()
{
    RecordsetPtr lista = Artigos->Lista();
    Listas listas;
    listas.bd = bd;
    const QString codigo = listas.Artigos(lista);
    m_ucInput->setFocus();
    if (codigo.isEmpty())
        return;
    m_ucInput->setText(codigo);
    // On to the next control, as a Tab would; moved now rather than by a posted Tab, since
    // while the list's window gives the activation back no widget has the focus to take it.
    FocusValidation::moveFocus(m_ucInput->focusProxy(), true);
}

void frmPesquisa::UcInput_PediuLista()
{
    btLista_Click();
}
