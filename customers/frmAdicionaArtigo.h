#pragma once
// "Adicionar Artigo": prices just quoted to a customer, or quoted by a supplier, for one or more
// articles. In customer mode each line becomes the customer's price consultation once an operator
// has confirmed with code and password; in supplier mode the lines become the supplier's prices
// at once. A ticked line also raises a purchase need. The main window keeps one of these windows
// and shows it again for each new article; after every save it reports with MeuVoltaCarregar.

#include "platform/ui/FormBase.h"
#include "platform/values/Currency.h"

class AcessoDados;
class Clientes;
class ConfirmaUtilizador;
class DataGrid;
class Fornecedor;
class NeedBox;
class PushButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class cl_Artigos;
class kvr_input;

class frmAdicionaArtigo : public FormBase
{
    Q_OBJECT
public:
    explicit frmAdicionaArtigo(QWidget *parent = nullptr);
    ~frmAdicionaArtigo() override;

    AcessoDados *bd = nullptr;
    // The customer (mode 1) or supplier (mode 2) whose prices the lines are.
    QString sTerceiro;
    qint16 iModo = 1;
    // The article of the first line.
    QString sArt;
    // True once a save has run; the opener reads it, also after the window was closed.
    bool VoltaCarregar = false;

    // Shows the window inside the main window Pai.
    void mostra(QWidget *Pai);
    // The headings and the first line: the article, its price as the opener shows it, and the
    // notes (and, for a supplier, the reference) stored for this third party and article.
    // sRefForn is not used: the reference comes from the stored record.
    void ColocaInfo(const QString &sArt, const QString &sTerceiro, qint16 iModo, Currency cPreco,
                    const QString &sRefForn);
    void Act_Grelha();
    // The seven columns of the lines for iModo.
    void Act_Grelha_Campos();
    // Whether the code and password typed in the confirmation box are a registered operator's.
    bool ConfirmaUtilizador();
    // Stores every line that has an article and its description, with the needs of the ticked
    // lines, all or nothing; then clears the window and sets VoltaCarregar. False when the save
    // failed: the error was shown, nothing was stored and the lines stay on screen.
    bool Grava();
    void LimparForm();

Q_SIGNALS:
    void MeuVoltaCarregar();

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void gr_Mov_ValidateCell(int Row, int Col, const QVariant &NewValue, const QVariant &OldValue,
                             bool &Cancel);
    void gr_Mov_CellEdited(int Row, int Col);
    void gr_Mov_CellButton(int Row, int Col);
    void gr_Mov_KeyDown(int &KeyCode, Qt::KeyboardModifiers Shift);
    void gr_Mov_KeyPress(int &KeyAscii);
    void btConf_Click();
    void btCancelar_Click();
    void btSair_Click();
    void btConfUt_Click();
    void btSairUt_Click();

    // The line's description and last purchase price from the article whose code is exactly
    // codigo; both emptied when no article has it, so that the line is not saved.
    void LeArtigo(int linha, const QString &codigo);

    Clientes *Cliente = nullptr;
    Fornecedor *Forn = nullptr;
    cl_Artigos *Artigo = nullptr;

    QLabel *Label2[2] = {};
    DataGrid *gr_Mov = nullptr;
    QGroupBox *gb_Terceiros = nullptr;
    QCheckBox *Check1 = nullptr;
    kvr_input *cmp3 = nullptr;
    ::ConfirmaUtilizador *GroupBox1 = nullptr;
    PushButton *btConf = nullptr;
    PushButton *btCancelar = nullptr;
    PushButton *btSair = nullptr;
    NeedBox *m_necessidade = nullptr;
};
