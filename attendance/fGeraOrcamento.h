#pragma once
// The quote generator: the attendance window's lines, ticked, changed or unticked by the operator,
// written as a reservation in the ERP for the customer, through the ERP's programming interface
// and under the ERP user who logs in at each confirm. A window of its own, not inside the main
// window, that stays open after each confirm and after the attendance window has closed.

#include "platform/data/Recordset.h"
#include "platform/ui/FormBase.h"

#include <memory>

class ComboBox;
class DataGrid;
class LigacaoErp;
class PushButton;
class QLabel;
class QLineEdit;
class SessaoApi;
class cl_Artigos;
class cl_NewArtigos;

class fGeraOrcamento : public FormBase
{
    Q_OBJECT
public:
    explicit fGeraOrcamento(QWidget *parent = nullptr);
    ~fGeraOrcamento() override;

    // The lines to quote (Artigo, NOME, Preco, Qtd), a clone of the attendance grid's recordset.
    RecordsetPtr facRs;
    // The customer: the document's third party.
    QString Cliente;
    // The ERP connection while a confirm runs; null otherwise.
    SessaoApi *LigNextVA() const;

    // Builds the lines from facRs, every one ticked, loads the window and sets up its grid. Run
    // once by the opener, after facRs and Cliente are set.
    void PreparaEcran();
    bool FazerLogin();
    bool LigarNext();

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void CriaRsLinhas();
    void CarregaSectores();
    void CarregaTiposDoc();
    void CarregaSeries();
    void LerCliente();
    // A ticked line without a quantity, or whose quantity is not above 0, is refused before the
    // login, with the operator put in its cell.
    bool LinhasValidas();
    void GravarDoc();
    bool pNxtCabLibertar();
    bool pNxtCabAlocar();
    bool pNxtOperacaoDocumento(bool &flag, QString &message);
    // The ticked lines were written: they are unticked, so that a second confirm does not write
    // them again.
    void DesmarcaLinhas();

    void ComboDoc_Click(int Index);
    void Grelha_ValidateCell(int Row, int Col, const QVariant &NewValue, const QVariant &OldValue,
                             bool &Cancel);
    void btConf_Click();

    RecordsetPtr rsLinhasOrcamento;
    std::unique_ptr<LigacaoErp> m_ligacao;
    std::unique_ptr<cl_Artigos> m_artigo;
    std::unique_ptr<cl_NewArtigos> m_newArtigos;

    QLabel *Label[4] = {};
    ComboBox *ComboSetores = nullptr;
    ComboBox *ComboDoc = nullptr;
    ComboBox *ComboSerie = nullptr;
    QLineEdit *Texto = nullptr;
    DataGrid *Grelha = nullptr;
    PushButton *btConf = nullptr;
};
