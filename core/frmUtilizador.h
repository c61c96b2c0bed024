#pragma once
// The operators' window "Utilizadores": an operator's code, name, password and level, read,
// saved and deleted. The shop always keeps at least one operator of level 2.

#include "platform/ui/FormBase.h"

class AcessoDados;
class ComboBox;
class PushButton;
class cl_Utilizadores;
class kvr_input;

class frmUtilizador : public FormBase
{
    Q_OBJECT
public:
    explicit frmUtilizador(QWidget *parent = nullptr);
    ~frmUtilizador() override;

    AcessoDados *bd = nullptr;

    void Anular() {}
    bool Gravar();
    void LerFicha();
    // Shows the window modal, empty.
    void mostra();
    void LimpaForm();

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void Campo_Validate(int Index, bool &Cancel);
    void Campo_PediuLista();
    void btLista_Click();
    void Cb_KeyPress(int &KeyAscii);
    void btConf_Click();
    void btCancelar_Click();
    void btAnular_Click();
    void btSair_Click();

    // The operators' pick list; the chosen code, or "" when none was chosen.
    QString escolheUtilizador();

    cl_Utilizadores *Utilizador = nullptr;
    kvr_input *Campo[3] = {};
    PushButton *btLista = nullptr;
    ComboBox *Cb = nullptr;
    PushButton *btConf = nullptr;
    PushButton *btCancelar = nullptr;
    PushButton *btAnular = nullptr;
    PushButton *btSair = nullptr;
};
