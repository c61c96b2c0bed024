#pragma once
// The article-code prompt "Pesquisa de Artigos": a modal box in which the operator types or picks
// one article code; it neither resolves nor checks the code.

#include "platform/ui/FormBase.h"

class AcessoDados;
class PushButton;
class UcInput;
class cl_NewArtigos;

class frmPesquisa : public FormBase
{
    Q_OBJECT
public:
    explicit frmPesquisa(QWidget *parent = nullptr);
    ~frmPesquisa() override;

    AcessoDados *bd = nullptr;
    // The code taken when the box was confirmed.
    QString Selecionado;

    // Shows the box modal; returns when it closes.
    void mostra();

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    friend class cl_Pesquisa;

    void UcInput_CarregouNoEnter();
    void UcInput_CarregouNoEscape();
    void UcInput_PediuLista();
    void btLista_Click();
    void btConf_Click();
    void btSair_Click();

    // Takes the code and closes the box, keeping it loaded for its caller to read.
    void Confirma();
    // The main window, whose client area the box centres on.
    QWidget *janelaPrincipal() const;

    cl_NewArtigos *Artigos = nullptr;
    bool m_confirmado = false;

    UcInput *m_ucInput = nullptr;
    PushButton *btLista = nullptr;
    PushButton *btConf = nullptr;
    PushButton *btSair = nullptr;
};
