#pragma once
// "Ficha de Clientes": one customer, and for one article the prices this customer was given (the
// newest sale prices of the article in the customer's documents, and every price consultation
// stored for the pair). A new price is stored as the customer's consultation once an operator has
// confirmed with code and password. Several cards may be open at once; each reports a save with
// MeuVoltaCarregar, so that the main window's consultation grid follows.

#include "platform/data/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/values/Currency.h"

#include <optional>

class AcessoDados;
class Clientes;
class ConfirmaUtilizador;
class DataGrid;
class PushButton;
class QGroupBox;
class QLabel;
class QTabWidget;
class cl_Artigos;
class kvr_input;

class FrmClientes : public FormBase
{
    Q_OBJECT
public:
    explicit FrmClientes(QWidget *parent = nullptr);
    ~FrmClientes() override;

    AcessoDados *bd = nullptr;
    // The customer and the article the opener starts the card with.
    QString sCli;
    QString sArt;
    // Set by every save; the opener reads it.
    bool VoltaCarregar = false;

    // Shows the card inside the main window Pai.
    void mostra(QWidget *Pai);
    // The customer's block when a customer has that code (otherwise it stays as it was), then
    // the article sArt, taken as it is, and its history.
    void CarregaCliente(const QString &sCli);
    // Empties the fields, hides the history and the confirmation box; the card's customer and
    // article stay.
    void LimpaForm();
    // Clears and shows the card as a window of its own; nothing uses it.
    void Mostra_old();
    // Whether the code and password typed in the confirmation box are a registered operator's.
    bool ConfirmaUtilizador();
    // Stores the new price as the customer's consultation of the article; false when the save
    // failed (shown, nothing stored, the price still on screen).
    bool Grava();
    // The history of the card's customer and article, shown in the grid.
    void CarregaGrelha();
    void PreencheGrelha(const RecordsetPtr &rs);
    void Act_Grelha();
    void Act_Grelha_Campos();

Q_SIGNALS:
    void MeuVoltaCarregar();

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void Campo_Validate(bool &Cancel);
    void cmp_Validate(bool &Cancel);
    void btLista_Click(int Index);
    void btConf_Click();
    void btConfUt_Click();
    void btSairUt_Click();
    void btCancelar_Click();
    void btSair_Click();

    void preencheCliente(const RecordsetPtr &rs);
    // Validates the article field's code; false (told, focus back) when no article has it.
    bool validaArtigo();
    // The Movimentos tab with the focus in the article field.
    void focaArtigo();
    void leTopVendas();
    std::optional<Currency> precoNovo() const;

    Clientes *Cliente = nullptr;
    cl_Artigos *Artigo = nullptr;
    // The customer and the article whose history the card shows and whose price it saves.
    QString m_cliente;
    QString m_artigo;
    qint16 m_topVendas = 0;

    kvr_input *Campo[15] = {};
    PushButton *btLista[2] = {};
    QTabWidget *TabControl = nullptr;
    QGroupBox *FrInfo = nullptr;
    kvr_input *cmp0 = nullptr;
    kvr_input *cmp1 = nullptr;
    QLabel *Titulo8 = nullptr;
    DataGrid *gr_Mov = nullptr;
    QGroupBox *gb_Terceiros = nullptr;
    PushButton *btConf = nullptr;
    ::ConfirmaUtilizador *GroupBox1 = nullptr;
    PushButton *btCancelar = nullptr;
    PushButton *btSair = nullptr;
};
