#pragma once
// The settings window "Parâmetros": the document types and series the desk uses, the ERP
// warehouse and sector, price type, grid sizes, minimum margin (row 1 of kvr_Parametros) and
// the months of the lowest-price look-up (row 2).

#include "platform/ui/FormBase.h"

class AcessoDados;
class ComboBox;
class PushButton;
class kvr_input;

class Parametros : public FormBase
{
    Q_OBJECT
public:
    explicit Parametros(QWidget *parent = nullptr);

    AcessoDados *mybd = nullptr;
    // -1: "Ca&ncelar" also closes the window.
    qint16 Tipo = 0;

    // Fills the fields from the table.
    void CarregarConfig();
    // Writes the fields to the table; false, with the operator told and the focus in the field,
    // when a number field does not hold a number (nothing is written then).
    bool GravarConfig();

    static constexpr int NumeroCampos = 29;

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void btConf_Click();
    void btCancelar_Click();
    void btSair_Click();

    kvr_input *kvr_input1[NumeroCampos] = {};
    ComboBox *Combo1 = nullptr;
    PushButton *btConf = nullptr;
    PushButton *btCancelar = nullptr;
    PushButton *btSair = nullptr;
};
