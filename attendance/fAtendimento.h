#pragma once
// "Atendimento": the telephone desk's bench for one customer. It lists every price the customer
// was quoted, takes new lines for any maker's code (resolved through its equivalents) priced at
// what the customer last paid for the article, and shows beside the current line the article's
// prices, stock, equivalents, sales, purchases and supplier quotes. Its toolbar finds or creates
// the customer, records a supplier's offer and hands the lines to the quote generator. The window
// stores nothing itself: keyed lines live only in the grid's recordset until the next fill.

#include "platform/data/Recordset.h"
#include "platform/ui/FormBase.h"

#include <memory>

class AcessoDados;
class ButtonToolBar;
class DataGrid;
class LigacaoErp;
class PropertyPanel;
class PushButton;
class QLabel;
class QTabWidget;
class SessaoApi;
class _Artigos;
class cl_Artigos;
class cl_NewArtigos;
class kvr_input;
class servico_NewAtendimento;

class fAtendimento : public FormBase
{
    Q_OBJECT
public:
    explicit fAtendimento(QWidget *parent = nullptr);
    ~fAtendimento() override;

    // Set before the window loads: the load hands it to the objects it creates.
    AcessoDados *bd = nullptr;
    // The customer the opener names (may be empty: the search then runs first).
    QString sTerceiro;
    qint16 iModo = 1;
    // The ERP connection of the last confirm; null before one.
    SessaoApi *LigNextVA() const;

    // Shows the window inside the main window Pai and fills it for sTerceiro, or for the customer
    // the search finds when sTerceiro is empty.
    void mostra(QWidget *Pai);
    // The consultations of the customer in the code field, replacing what the grid held.
    void preencheGrelhaArtigos();
    bool LigarNext();
    // Kept for the openers that call them; the window shows nothing more through them.
    void ColocaInfo(const QString &sArtigo, const QString &sCliente, qint16 iModo);
    void PreencheGrelha(const RecordsetPtr &rs);

Q_SIGNALS:
    // A supplier's price of the article was stored from the window ("Pesquisa Fornecedores"):
    // the figures other windows show for it are out of date.
    void MeuPrecoFornecedor(const QString &sArtigo);

protected:
    void criaControlos() override;
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PreparaGrelha();
    void ProcuraCliente();
    // The customer a dialog handed back (nothing when it names none): the grid is filled for
    // him, and the panel and history grids show the article last shown, now for him.
    void MudaCliente(const QString &Chave);
    // The observations of the grid's current line; empty without one.
    QString obsDaLinha() const;
    // The article information of the article for the customer, without the supplier quote.
    void ColocaInfoArtigo(const QString &sArtigo, const QString &sCliente);
    // The same, then the five history grids; any error ends it silently.
    void MostraInfoArtigo(const QString &sArtigo, const QString &sCliente);
    bool FazerLogin();
    void DesligarNext();
    // The check of a code typed in the line; Cancel refuses it.
    void VerificaArtigo(int linha, const QString &digitado, bool &Cancel);
    // The history grids over the tab control's page area.
    void posicionaGrelhas();
    QString codigoCliente() const;

    void Grelha_ValidateCell(int Row, int Col, const QVariant &NewValue, const QVariant &OldValue,
                             bool &Cancel);
    void Grelha_CellEdited(int Row, int Col);
    void Grelha_CellButton(int Row, int Col);
    void Grelha_KeyDown(int &KeyCode, Qt::KeyboardModifiers Shift);
    void Grelha_KeyPress(int &KeyAscii);
    void Grelha_GotFocus();
    void Grelha_RowChange(int LastRow);
    void TabControl_SelectedChanged(int Index);
    void Toolbar_ButtonClick(const QString &Key);
    void bt_Conf_Click();
    void bt_Sair_Click();

    std::unique_ptr<servico_NewAtendimento> m_servico;
    std::unique_ptr<cl_Artigos> m_artigo;
    std::unique_ptr<cl_NewArtigos> m_newArtigos;
    std::unique_ptr<_Artigos> Artigos;
    std::unique_ptr<LigacaoErp> m_ligacao;

    ButtonToolBar *Toolbar = nullptr;
    QLabel *Label[5] = {};
    kvr_input *Campo[5] = {};
    DataGrid *Grelha = nullptr;
    PropertyPanel *PropertyGrid = nullptr;
    QTabWidget *TabControl = nullptr;
    DataGrid *gr_Equivalencia = nullptr;
    DataGrid *gr_Ultimas = nullptr;
    DataGrid *gr_UltimasOutros = nullptr;
    DataGrid *Gr_UltimasCompras = nullptr;
    kvr_input *txtObs = nullptr;
    DataGrid *gr_UPF = nullptr;
    PushButton *bt_Conf = nullptr;
    PushButton *bt_Cancelar = nullptr;
    PushButton *bt_Sair = nullptr;

    // The article and description of the line whose information was shown last (for the
    // supplier prices).
    QString m_artigoMostrado;
    QString m_descricaoMostrada;
    // The line and code the last check accepted: the change the grid reports right after is
    // that same edit, not one to check again.
    int m_linhaVerificada = -1;
    QString m_codigoVerificado;
};
