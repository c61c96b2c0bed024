#pragma once
// "Artigos Geral": an article's card and equivalent codes above its list prices, its last sales
// and purchases and its last workshop documents, for the third party being served. Only reads.

#include "platform/data/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/values/Currency.h"

class AcessoDados;
class Clientes;
class DataGrid;
class DatePicker;
class Fornecedor;
class MovementPanel;
class PushButton;
class QLabel;
class QTabWidget;
class cl_NewArtigos;
class kvr_input;

class frmArtigosGeral : public FormBase
{
    Q_OBJECT
public:
    explicit frmArtigosGeral(QWidget *parent = nullptr);
    ~frmArtigosGeral() override;

    AcessoDados *bd = nullptr;
    QString sArt;
    QString sTerceiro;
    qint16 iModo = 1;
    // The price of the opener's current row: kept, never shown.
    Currency cPreco;
    // Read back by the opener after mostra; the window never changes it.
    bool VoltaCarregar = false;

    // The loader: reads the card of sArt and the movements, then shows the window modeless
    // inside the main window Pai. An unresolved code is reported and keeps the focus in cmp.
    void mostra(QWidget *Pai);
    // The third party line, the prices and the grids; sCliente is not read.
    void ColocaInfo(const QString &sArtigo, const QString &sCliente, qint16 iModo);
    void UltimasVendasCompras(const QString &sArtigo, qint16 TopVendas, qint16 TopCompras,
                              const QString &sTerceiro);
    void LimpaForm();
    void CarregaFicha();
    void PreencheGrelha(const RecordsetPtr &rs);
    void Act_Grelha();
    void Act_Grelha_Campos();

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void cmp_Validate(bool &Cancel);
    void campo_GotFocus(int Index);
    void btSair_Click();

    kvr_input *cmp = nullptr;
    kvr_input *campo[11] = {};
    DatePicker *DtCampo = nullptr;
    QTabWidget *TabControl = nullptr;
    DataGrid *gr = nullptr;
    QLabel *Label2_1 = nullptr;
    MovementPanel *Painel = nullptr;
    PushButton *btSair = nullptr;

    cl_NewArtigos *Artigos = nullptr;
    Clientes *Cliente = nullptr;
    Fornecedor *Forn = nullptr;
    // Shown in campo(7) only once the operator goes there.
    Currency m_ultimoPrecoCompra;
};
