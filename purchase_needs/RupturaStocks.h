#pragma once
// The needs review "Encomendar a Fornecedores": after its own ERP login the buyer lists the open
// purchase needs by article and supplier ranges, ticks them, settles quantity, supplier and
// price, stores or deletes them, and orders the ticked ones, one supplier order per supplier.

#include "platform/data/Recordset.h"
#include "platform/ui/FormBase.h"
#include "purchase_needs/SupplierOrdering.h"

#include <memory>

class AcessoDados;
class DataGrid;
class Fornecedor;
class LigacaoErp;
class PushButton;
class QLabel;
class SessaoApi;
class cl_Artigos;
class kvr_input;

class RupturaStocks : public FormBase
{
    Q_OBJECT
public:
    explicit RupturaStocks(QWidget *parent = nullptr);
    ~RupturaStocks() override;

    // Set by the opener before the window loads.
    AcessoDados *bd = nullptr;
    // The ERP login ended connected; read by the opener right after mostra.
    bool bFezLogin() const;
    // The window's ERP connection; none before the login and after the window unloads.
    SessaoApi *LigNextVA() const;
    // The open needs as last loaded, one record per grid row.
    RecordsetPtr rsNecessidades;

    // Asks for the ERP login; the opener shows the window modal only when it connected.
    void mostra();
    // The login prompt and the connection; false when the window closed itself.
    bool FazerLogin();
    void PedeLoginApi();
    bool LigarNext();

    // Loads the open needs within the filter ranges, every row ticked or not as Default.
    void CarregaGrelha(bool Default);
    void Act_Grelha();
    void Act_Grelha_Campos();
    // Stores the ticked rows back into their needs, while they are open.
    void GravaNecessidades();
    // Hides the grid (its rows stay in it) and empties the filters.
    void LimparForm();
    // The purchase-help rows of the article and supplier.
    void LerAjuda(RecordsetPtr &rs, const QString &Codigo, const QString &Forn);

protected:
    void criaControlos() override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void Campo_Validate(int Index, bool &Cancel);
    void Campo_PediuLista(int Index);
    void btLista_Click(int Index);
    void btCarga_Click();
    void btMarcar_Click();
    void btConf_Click();
    void btCancelar_Click();
    void btAnular_Click();
    void btEncomendar_Click();
    void btSair_Click();
    void Grelha_ValidateCell(int Row, int Col, const QVariant &newValue, const QVariant &oldValue,
                             bool &Cancel);
    void Grelha_CellButtonClick(int Row, int Col);

    // The grid's rows as the operator left them, top to bottom.
    QVector<NeedLine> linhasDaGrelha() const;
    // Takes the rows of these needs out of the grid: they are ordered or deleted.
    void retiraDaGrelha(const QVector<qint32> &ids);
    // The supplier check of a grid cell; false when refused (the operator was told).
    bool ValidaFornecedorGrelha(int linha, const QString &fornecedor);

    std::unique_ptr<LigacaoErp> m_ligacao;
    std::unique_ptr<cl_Artigos> oArtigos;
    std::unique_ptr<Fornecedor> oFornecedor;

    QLabel *Titulo[4] = {};
    kvr_input *Campo[4] = {};
    PushButton *btLista[4] = {};
    PushButton *btCarga = nullptr;
    PushButton *btMarcar = nullptr;
    PushButton *btConf = nullptr;
    PushButton *btCancelar = nullptr;
    PushButton *btAnular = nullptr;
    PushButton *btEncomendar = nullptr;
    PushButton *btSair = nullptr;
    DataGrid *Grelha = nullptr;
};
