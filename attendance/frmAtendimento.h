#pragma once
// "Ficha Atendimento": the sheet on which the operator serves one customer. It lists every
// article the customer asked about before, takes new lines for any code (resolved through its
// equivalents) priced at what the customer last paid for the article, and shows beside the
// current line the article's prices, stock, equivalent codes and history. Once an operator has
// confirmed, the new lines become the customer's consultations and the ticked lines purchase
// needs, all in one save. The main window keeps one sheet and reports each save through
// MeuVoltaCarregar.

#include "platform/data/Recordset.h"
#include "platform/ui/FormBase.h"

#include <memory>

class AcessoDados;
class Clientes;
class ConfirmaUtilizador;
class DataGrid;
class NeedBox;
class PushButton;
class QCheckBox;
class QGroupBox;
class SheetSidePanels;
class _Artigos;
class cl_Artigos;
class cl_NewArtigos;
class kvr_input;

class frmAtendimento : public FormBase
{
    Q_OBJECT
public:
    explicit frmAtendimento(QWidget *parent = nullptr);
    ~frmAtendimento() override;

    AcessoDados *bd = nullptr;
    // The customer being served.
    QString sTerceiro;
    // Always 1: the sheet serves customers only.
    qint16 iModo = 1;
    // True once a confirmed save has run; the opener sets it back before each opening.
    bool VoltaCarregar = false;

    // The free lines the grid starts with, and by which it grows when the operator reaches its
    // last line.
    static constexpr int LinhasLivres = 17;

    // Shows the sheet inside the main window Pai. A sheet still loaded for another customer is
    // cleared and loaded for sTerceiro.
    void mostra(QWidget *Pai);
    // Empties the need box and the notes, hides the confirmation box and the side panels, and
    // loads the customer's stored consultations into the grid.
    void LimparForm();
    void Act_Grelha();
    // The seven columns, then the customer's stored consultations, oldest first, each a line
    // that raises no need until the operator ticks it, and the free lines under them. A load
    // that fails is shown and leaves only free lines, never part of the customer's list.
    void Act_Grelha_Campos();
    // Whether the code and password typed in the confirmation box are a registered operator's.
    bool ConfirmaUtilizador();
    // Stores, in one transaction, a consultation for each line with an article that the
    // customer has none of yet (stored ones are left as they are) and a need for each ticked
    // line; then clears the sheet and sets VoltaCarregar. False when the save failed: the error
    // was shown, nothing was stored and the lines stay.
    bool Grava();

    // The side panels (the sheet's own customer and mode are the ones used).
    void PreencheGrelha(const RecordsetPtr &rs);
    void ColocaInfo(const QString &sArtigo, const QString &sCliente, qint16 iModo);
    void UltimasVendasCompras(const QString &sArtigo, qint16 TopVendas, qint16 TopCompras,
                              const QString &sTerceiro);

Q_SIGNALS:
    void MeuVoltaCarregar();

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void MostraInfoArtigo(const QString &sArtigo, const QString &sCliente);
    // The customer's stored consultations into the grid, under the free lines.
    void CarregaLinhas();
    // The article check of a line's code; Cancel refuses it.
    void VerificaArtigo(int linha, const QString &digitado, bool &Cancel);
    // The side panels for the article of the line (the equivalents only when it has some).
    void MostraEquivalencias(const QString &artigo);

    void gr_Mov_ValidateCell(int Row, int Col, const QVariant &NewValue, const QVariant &OldValue,
                             bool &Cancel);
    void gr_Mov_CellEdited(int Row, int Col);
    void gr_Mov_CellButton(int Row, int Col);
    void gr_Mov_RowChange(int LastRow);
    void gr_Mov_KeyDown(int &KeyCode, Qt::KeyboardModifiers Shift);
    void gr_Mov_KeyPress(int &KeyAscii);
    void cmp_KeyPress(int &KeyAscii);
    void cmp_Validate(bool &Cancel);
    void btConf_Click();
    void btCancelar_Click();
    void btSair_Click();
    void btConfUt_Click();
    void btSairUt_Click();

    Clientes *Cliente = nullptr;
    cl_Artigos *Artigo = nullptr;
    cl_NewArtigos *NewArtigos = nullptr;
    std::unique_ptr<_Artigos> Artigos;

    DataGrid *gr_Mov = nullptr;
    QGroupBox *gb_Terceiros = nullptr;
    QCheckBox *Check1 = nullptr;
    kvr_input *cmp3 = nullptr;
    ::ConfirmaUtilizador *GroupBox1 = nullptr;
    PushButton *btConf = nullptr;
    PushButton *btCancelar = nullptr;
    PushButton *btSair = nullptr;
    NeedBox *m_necessidade = nullptr;
    SheetSidePanels *m_paineis = nullptr;

    // Set by what the operator types in the grid and the fields: only a code typed (or chosen
    // from the pick list) is checked when its cell is left.
    bool m_editando = false;
    // The customer whose lines the grid holds.
    QString m_clienteCarregado;
};
