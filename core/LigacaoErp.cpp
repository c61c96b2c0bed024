// A window's ERP connection: login prompt, judgement, connection and the objects made through it.

#include "core/LigacaoErp.h"

#include "core/Login.h"
#include "core/mod_main.h"

#include "erp/ConfigLigacao.h"

#include "platform/ui/MessageBoxService.h"
#include "platform/values/AppError.h"

#include <QApplication>
#include <QGuiApplication>

LigacaoErp::LigacaoErp(AcessoDados *bd, QWidget *pai, std::function<void()> fechaJanela)
    : bd(bd), m_pai(pai), m_fechaJanela(std::move(fechaJanela))
{
}

LigacaoErp::~LigacaoErp()
{
    // Nothing may escape a destructor; the session closes itself with its object anyway.
    try {
        if (m_ligNextVA)
            m_ligNextVA->Desligar();
    } catch (const AppError &) {
    }
}

void LigacaoErp::PedeLoginApi()
{
    Login login(paiDosDialogos());
    login.bd = bd;
    login.showModal();
    m_utilizador = login.UserIdVA;
    m_password = login.UserPassVA;
}

QWidget *LigacaoErp::paiDosDialogos() const
{
    // A window asks for the login before it is shown: a prompt over it then would make it a
    // window of the screen's own, which it stays once it is placed inside the main window, where
    // it then paints badly. Until it is shown, the prompts belong to the window the operator is in.
    if (m_pai && m_pai->isVisible())
        return m_pai;
    return QApplication::activeWindow();
}

bool LigacaoErp::FazerLogin()
{
    bFezLogin = false;
    PedeLoginApi();
    // Cancel puts "SAIR" in both values; a code typed as "SAIR" means the same, but only in
    // capitals: "sair" is tried as a user.
    if (!m_utilizador.isEmpty() && !m_password.isEmpty() && m_utilizador != QLatin1String("SAIR")) {
        bFezLogin = true;
        DesligarNext();
        if (LigarNext())
            return true;
    }

    bFezLogin = false;
    m_password.clear();
    // The close path may destroy the window and this object with it: nothing of ours is touched
    // after it.
    const std::function<void()> fecha = m_fechaJanela;
    if (fecha)
        fecha();
    return false;
}

bool LigacaoErp::LigarNext()
{
    bool ligado = false;
    try {
        ligado = ligar();
    } catch (const AppError &) {
        // A settings file or ERP that fails reads to the operator as a connection that failed.
        ligado = false;
    }
    // The typed password served this connection only.
    m_password.clear();
    if (!ligado)
        falhouLigacao();
    return ligado;
}

bool LigacaoErp::ligar()
{
    QString pastaErp, dadoLigacao2, dadoLigacao3, utilizador, password;
    {
        // Read afresh for every connection and not kept.
        ConfigLigacao config;
        config.Carrega(FicheiroConfig);
        pastaErp = config.PastaErp();
        dadoLigacao2 = config.DadoLigacao2();
        dadoLigacao3 = config.DadoLigacao3();
        utilizador = m_utilizador;
        password = m_password;
        if (pastaErp.isEmpty() || dadoLigacao3.isEmpty() || utilizador.isEmpty() ||
            password.isEmpty()) {
            // Whatever the dialog gives is used, its user and password included.
            config.PedeDados(paiDosDialogos());
            pastaErp = config.PastaErp();
            dadoLigacao2 = config.DadoLigacao2();
            dadoLigacao3 = config.DadoLigacao3();
            utilizador = config.Utilizador();
            password = config.Password();
        }
    }
    // One connection per window: whatever was there goes before the new one is made.
    DesligarNext();
    m_ligNextVA = std::make_unique<SessaoApi>();
    m_ligNextVA->ModoLigacao = 4;
    return m_ligNextVA->Ligar(pastaErp, dadoLigacao2, dadoLigacao3, utilizador, password);
}

void LigacaoErp::falhouLigacao()
{
    MessageBoxRequest request;
    request.title = QGuiApplication::applicationDisplayName();
    request.text = QStringLiteral("Não foi possivel ligar ao Sage 100c (2022S)");
    MessageBoxService::ask(request);
}

void LigacaoErp::DesligarNext()
{
    if (!m_ligNextVA)
        return;
    // The session goes whatever Desligar says, so a window never keeps a half-closed one.
    const std::unique_ptr<SessaoApi> sessao = std::move(m_ligNextVA);
    try {
        sessao->Desligar();
    } catch (const AppError &) {
        falhouLigacao();
    }
}

std::shared_ptr<ErpObject> LigacaoErp::SageCreateApiObject(const QString &ProgID)
{
    if (!m_ligNextVA)
        return nullptr;
    return m_ligNextVA->CriaObjecto(ProgID);
}

bool LigacaoErp::LibertaDocumentoApi()
{
    DocumentoApi.reset();
    return true;
}
