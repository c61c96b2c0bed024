#pragma once
// The new-need window "Nova Necessidade": the operator notes an article to order with its
// supplier, reference, price and quantity, helped by the article's stock figures and the
// proposal of its purchase history, and stores it as an open need under an operator's code.

#include "platform/ui/FormBase.h"

#include <memory>

class AcessoDados;
class ConfirmaUtilizador;
class Fornecedor;
class PushButton;
class QLabel;
class cl_Artigos;
class kvr_input;

class frmAdNecessidade : public FormBase
{
    Q_OBJECT
public:
    explicit frmAdNecessidade(QWidget *parent = nullptr);
    ~frmAdNecessidade() override;

    // Set by the opener before the window loads.
    AcessoDados *bd = nullptr;

    // Shows the window inside the main window Pai, modeless.
    void mostra(QWidget *Pai);
    // Stores the need held in the fields under the confirmed operator's code, then clears.
    void Grava();
    // Empties every field, the operator's code and password included, and both names.
    void LimparForm();
    // The operator's code and password in the box against the desk's operators.
    bool ConfirmaUtilizador();

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void cmp_Validate(int Index, bool &Cancel);
    void cmp_PediuLista(int Index);
    void btLista_Click(int Index);
    void btConf_Click();
    void btConfUt_Click();
    void btSairUt_Click();
    void btCancelar_Click();
    void btSair_Click();

    // The article and supplier checks; false when the code was refused (the operator was told).
    bool ValidaArtigo();
    bool ValidaFornecedor();

    std::unique_ptr<cl_Artigos> oArtigos;
    std::unique_ptr<Fornecedor> oFornecedor;

    // Fields 0 to 10 of the window; 11 and 12 are the code and password of GroupBox1.
    kvr_input *cmp[13] = {};
    QLabel *Titulo[11] = {};
    QLabel *tit[2] = {};
    PushButton *btLista[2] = {};
    PushButton *btConf = nullptr;
    PushButton *btCancelar = nullptr;
    PushButton *btSair = nullptr;
    ::ConfirmaUtilizador *GroupBox1 = nullptr;
};
