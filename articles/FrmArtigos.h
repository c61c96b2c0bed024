#pragma once
// The article card "Ficha de Artigos": the operator looks up one ERP article by any of its codes,
// sees its card read-only and keeps the list of its equivalent codes.

#include "platform/data/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/values/Currency.h"

class AcessoDados;
class DataGrid;
class DatePicker;
class PushButton;
class QGroupBox;
class QLabel;
class QTabWidget;
class UcInput;
class cl_NewArtigos;
class kvr_input;

class FrmArtigos : public FormBase
{
    Q_OBJECT
public:
    explicit FrmArtigos(QWidget *parent = nullptr);
    ~FrmArtigos() override;

    // Set by the opener before mostra.
    AcessoDados *bd = nullptr;
    // The code to show at once; empty for none.
    QString sArt;

    // Shows the window inside the main window Pai, with the card of sArt when there is one.
    void mostra(QWidget *Pai);
    // Empties the card's fields (read-only) and the code box; the date and the grid stay.
    void LimpaForm();
    // Shows the card that the article object holds and lists its equivalents.
    void CarregaFicha();
    void PreencheGrelha(RecordsetPtr rs);
    void Act_Grelha();
    void Act_Grelha_Campos();

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void UcInput_Validate(bool &Cancel);
    void UcInput_CarregouNoEnter();
    void UcInput_CarregouNoEscape();
    void UcInput_LostFocus();
    void UcInput_PediuLista();
    void btLista_Click();
    void Campo7_GotFocus();
    void Campo7_LostFocus();
    void gr_RowChange(int LastRow);
    void btConf_Click();
    void btCancelar_Click();
    void btAnular_Click();
    void btSair_Click();

    bool GravaFicha();
    // Keeps one empty row under the last code once the operator is on the last row.
    void acrescentaLinhaLivre();

    cl_NewArtigos *Artigo = nullptr;
    // The card's last purchase price, revealed only while its field has the focus.
    Currency m_ultimoPrecoCompra;
    // Whether the grid holds the equivalents of the card shown, read from the database.
    bool m_equivalenciasLidas = false;

    QLabel *Titulo[12] = {};
    UcInput *ucInput = nullptr;
    PushButton *btLista = nullptr;
    kvr_input *Campo[11] = {};
    DatePicker *DtCampo = nullptr;
    QTabWidget *TabControl = nullptr;
    QGroupBox *FrInfo = nullptr;
    QGroupBox *Frame1 = nullptr;
    DataGrid *gr = nullptr;
    PushButton *btConf = nullptr;
    PushButton *btCancelar = nullptr;
    PushButton *btAnular = nullptr;
    PushButton *btSair = nullptr;
};
