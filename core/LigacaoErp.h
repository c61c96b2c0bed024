#pragma once
// A desk window's own connection to the ERP: the login prompt, the judgement of what was typed,
// the connection itself and the ERP objects made through it. The window owns one of these; it
// never holds two connections, and its connection goes at the latest when the window object does.

#include "erp/ErpObject.h"
#include "erp/SessaoApi.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class AcessoDados;
class QWidget;

class LigacaoErp
{
public:
    // bd: the database object handed to the login prompt. pai: the window the prompts belong to.
    // fechaJanela: the window's own close path (hide when visible, then unload), run when a
    // login ends without a connection.
    LigacaoErp(AcessoDados *bd, QWidget *pai, std::function<void()> fechaJanela);
    ~LigacaoErp();
    LigacaoErp(const LigacaoErp &) = delete;
    LigacaoErp &operator=(const LigacaoErp &) = delete;

    AcessoDados *bd = nullptr;
    // True while the last FazerLogin ended connected.
    bool bFezLogin = false;
    // The window's current ERP document, released by LibertaDocumentoApi.
    std::shared_ptr<ErpObject> DocumentoApi;

    // The connection of the last login, also an unconnected one left by a failed attempt (it
    // stays until DesligarNext, the next FazerLogin or this object's end); null when none.
    SessaoApi *LigNextVA() const { return m_ligNextVA.get(); }

    // Shows the login prompt and keeps what it returned as the user code and password.
    void PedeLoginApi();
    // Prompt, judgement and connection. False: no connection, and the close path has run (the
    // window may be gone: the caller does nothing more with it).
    bool FazerLogin();
    // Connects with the values of the settings file and the typed user code and password.
    bool LigarNext();
    void DesligarNext();
    // An ERP object by ProgID through the connection; null when there is none or it is not
    // connected.
    std::shared_ptr<ErpObject> SageCreateApiObject(const QString &ProgID);
    bool LibertaDocumentoApi();

private:
    // The window the login and connection dialogs are shown over.
    QWidget *paiDosDialogos() const;
    bool ligar();
    void falhouLigacao();

    QPointer<QWidget> m_pai;
    std::function<void()> m_fechaJanela;
    QString m_utilizador;
    QString m_password;
    std::unique_ptr<SessaoApi> m_ligNextVA;
};
