#pragma once
// The price confirmation window "Confirma Preço": only an operator of level 2 accepts a sale
// price below the minimum margin. PrecoOk tells the opener, once the window has closed, whether
// one did.

#include "platform/ui/FormBase.h"

class AcessoDados;
class ConfirmaUtilizador;

class frmConfirma : public FormBase
{
    Q_OBJECT
public:
    explicit frmConfirma(QWidget *parent = nullptr);

    AcessoDados *bd = nullptr;
    bool PrecoOk = false;

    // The confirmation of the typed operator, level 2 required.
    bool ConfirmaUtilizador();

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void btConfUt_Click();
    void btSairUt_Click();
    void cmp_KeyPress(int &KeyAscii);

    ::ConfirmaUtilizador *GroupBox1 = nullptr;
};
