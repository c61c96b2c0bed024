#pragma once
// The ERP login prompt of the windows that work on ERP documents: it only collects a user code
// and a password; the window that opened it judges them and connects.

#include "platform/ui/FormBase.h"

#include <QString>

class AcessoDados;
class PushButton;
class QLabel;
class kvr_input;

class Login : public FormBase
{
    Q_OBJECT
public:
    explicit Login(QWidget *parent = nullptr);

    // The opener's database object; only ConfirmaUtilizador reads it.
    AcessoDados *bd = nullptr;
    // As typed (not trimmed) after "&Confirmar"; "SAIR" in both after "Ca&ncelar"; empty until a
    // button is pressed.
    QString UserIdVA;
    QString UserPassVA;

    // Whether the typed code and password are those of one of the desk's operators, compared as
    // the operator confirmation compares them (no level test).
    bool ConfirmaUtilizador();

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void btConf_Click();
    void btCancela_Click();

    kvr_input *text1_0 = nullptr;
    kvr_input *text1_1 = nullptr;
    QLabel *Label1_0 = nullptr;
    QLabel *Label1_1 = nullptr;
    PushButton *btConf = nullptr;
    PushButton *btCancela = nullptr;
};
