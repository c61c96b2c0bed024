#pragma once
// "Pesquisar": the customer search an attendance window opens modal when the operator does not
// know the customer's code. A piece of text, taken literally, is looked for in the customers'
// code, name, telephone, fax, mobile and tax number, or, with "Matricula" ticked, in the plates
// of their documents. A double-click on a result hides the dialog with the code in Chave.

#include "platform/data/Recordset.h"
#include "platform/ui/FormBase.h"

class DataGrid;
class PushButton;
class QCheckBox;
class kvr_input;

class fPesquisaCliente : public FormBase
{
    Q_OBJECT
public:
    explicit fPesquisaCliente(QWidget *parent = nullptr);

    // The chosen customer's code; empty until a row is chosen.
    QString Chave;

    // The most customers the plate search lists.
    static constexpr int MaximoMatriculas = 20;
    // Customers holding a piece from which they are read in the order of their codes rather
    // than through the fragment index: about where reading a page's worth in order (a page
    // from every so many customers) and reading every holder to sort them cost alike.
    static constexpr int ClientesPorOrdemDesde = 2000;

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void PushButton_Click();
    void Grelha_RowActivate(int Row);

    void MostraResultados(RecordsetPtr rs);

    kvr_input *Campo = nullptr;
    QCheckBox *cbMatricula = nullptr;
    // The button named PushButton (the member may not take its class's name).
    PushButton *m_pushButton = nullptr;
    DataGrid *Grelha = nullptr;
};
