#pragma once
// The desk's main window "Parlatio": menus and toolbar with the command table that opens every
// working window inside it, the third party and article panels with the grids below them, the
// mode (customers or suppliers), the current selection, clearing, the layout and closing.

#include "platform/data/Recordset.h"
#include "platform/values/Currency.h"

#include <QMainWindow>

#include <memory>

class _Artigos;
class frmAdicionaArtigo;
class Clientes;
class CommandBars;
class DataGrid;
class Fornecedor;
class Info_Artigos;
class PushButton;
class QGroupBox;
class QLabel;
class QTabWidget;
class TwipsPlacement;
class UcInput;
class WorkArea;
class frmAtendimento;
class kvr_input;

class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    // The window's initialisation and load run here, in that order; a database error of either
    // reaches the caller (start-up reports it and ends).
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The window's shared state, read and set by its panels and passed to the windows it opens.
    // Third party mode: 1 customers, 2 suppliers; set by the toolbar's combo.
    qint16 iModo = 1;
    // The current selection: the row last chosen in the equivalence or consultation grid.
    QString sArt;
    qint32 lIdPreco = 0;
    Currency cPreco;
    QString sRefForn;
    // The equivalence library's articles object, on the desk's database object.
    std::unique_ptr<_Artigos> oArtigos;
    // The customer's documents are loaded in the documents grid.
    bool bDocsCarregados = false;
    // The customer's documents and pending items as last loaded; clearing keeps them.
    RecordsetPtr rsDocs;
    RecordsetPtr rsPendentes;
    // The back colour taken from the command bars (red in the low byte).
    quint32 lCorFundo = 0;
    std::unique_ptr<Clientes> oCliente;
    std::unique_ptr<Fornecedor> oFornecedor;
    // The price entry window: one for as long as the desk runs, shown again for each article
    // (also after the operator closed it); its saves reload the consultation grid.
    std::unique_ptr<frmAdicionaArtigo> mFormAddArtigo;
    // The one attendance sheet, made at its first opening and kept while the desk runs.
    std::unique_ptr<frmAtendimento> mFormAtendimento;

    // Hides every grid of the window and the documents tabs.
    void EscondeGrelhas();
    // Empties the third party fields and totals, the article code and the current selection.
    void LimpaForm();

    // The article panel. The equivalence search of the code in the article field.
    void Pesquisar();
    // Copies every row of rs into the in-memory consultations rsPrecosCliente, unticked.
    void BuildRs(RecordsetPtr &rs, RecordsetPtr &rsPrecosCliente);
    // Deletes the price record of the current mode (a customer's consultation or a supplier's
    // price) whose Id_Preco is lIdent, in a transaction of its own; on a failure the standard
    // error box is shown and the result is false.
    bool RemoveArtigo(qint32 lIdent);
    // Lists the consultations of the customer in the code field (customer mode) or the prices
    // of the supplier (supplier mode) in the consultation grid, shown only when there are rows.
    void CarregaPrecos();

    // "Versão: " and the major, minor and revision numbers of a version text: "26.01.0004"
    // gives "Versão: 26.1.4".
    static QString TextoVersao(const QString &versao);
    // The program's version: the application's, or the build's when none is set.
    static QString VersaoPrograma();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void criaControlos();
    void criaTerceiros();
    void criaMatricula();
    void criaArtigo();
    void criaGrelhas();
    void ColocaControlos();
    // The tabs' page area, in the window's twips.
    QRectF areaPaginas() const;
    void Form_Initialize();
    void Form_Load();
    void Form_Resize();
    void CriaBarras();
    void AplicaCores();

    // The command table: one routine per row.
    void CommandBars_Execute(int id);
    bool CommandBars_Update(int id) const;
    void AbreParametros();
    void AbreUtilizadores();
    void FichaArtigo(const QString &artigo);
    void FichaEquivalente(const QString &artigo);
    void PesquisaEquivalencias(const QString &artigo);
    void Informacao();
    void FichaCliente();
    void AdicionaConsulta();
    void Documentos();
    void Encomendas();
    void Necessidades();
    void Atendimento();
    void mFormAtendimento_MeuVoltaCarregar();
    void fAtendimento_MeuPrecoFornecedor(const QString &sArtigo);
    void MudaTerceiro();
    void LimpaEcran();

    void btCancelar_Click();
    void PushButton1_Click();

    // The third party panel: look-up, credit and totals, documents and their lines, plates.
    void ligaTerceiros();
    void Campo_Validate(bool &Cancel);
    void CarregaTerceiro();
    void CarregaDocumentos();
    void CarregaPendentes();
    void bt_Terceiros_Click();
    void btDocs_Click();
    void TabControl_SelectedChanged(int Index);
    void Documento_RowActivate(DataGrid *grelha);
    void gr_Det_LostFocus();
    void btPesquisaMatricula_Click();
    void gMatriculas_RowActivate(int Row);
    void btDocMatricula_Click();
    // Moves the focus on from the code field as a typed Tab does, so that its validation
    // looks up the code just put there.
    void validaCodigo();

    // The article panel: search, the twelve figures, the consultation grid and its removals.
    void ligaArtigo();
    void UcInput_CarregouNoEnter();
    void UcInput_LostFocus();
    void btPesq_Click();
    void btEsconder_Click();
    void GrelhaEq_RowChange(int LastRow);
    void gr_Base_RowChange(int LastRow);
    // A double-click on the equivalence or the consultation grid.
    void Grelha_RowActivate(int Row);
    void gr_Base_BeforeDelete(int Row, bool &Cancel);
    void Remover();
    RecordsetPtr CriaRsConsultas();
    // What the twelve figures were read for: the article, and the third party and mode. The
    // current selection (sArt) moves with the consultation grid too; the figures do not.
    struct Figuras
    {
        QString artigo;
        QString terceiro;
        qint16 modo = 0;
    };
    // Reads the twelve figures of an article for a third party into the labels (emptied when
    // the article is not found, and then hidden); hides them all when asked, and warns of a
    // price below the minimum margin when asked.
    void ColocaFiguras(const Figuras &figuras, bool esconde, bool comAviso);
    // After a look-up: figures read for another third party are read again for this one.
    void FigurasDoTerceiro();
    // The screen cleared: the article's own figures stay, the third party's is emptied, and
    // none is read again for the next third party (the article is no longer on screen).
    void EsqueceFiguras();
    void PreencheInfo(const Info_Artigos &info);
    void EsvaziaInfo();

    // The text of the code field, where the third party's code stands.
    QString codigo() const;

    WorkArea *Area = nullptr;
    CommandBars *Barras = nullptr;
    std::unique_ptr<TwipsPlacement> m_twips;

    QGroupBox *gb_Terceiros = nullptr;
    QLabel *Titulo0 = nullptr;
    kvr_input *Campo = nullptr;
    PushButton *btDocs = nullptr;
    QLabel *lb_Nome = nullptr;
    QLabel *lb_Morada = nullptr;
    QLabel *lb_Localidade = nullptr;
    QLabel *lb_locPostal = nullptr;
    QLabel *lb_NIF = nullptr;
    QLabel *lb_credito = nullptr;
    QLabel *lb_TotPen[2] = {};
    QLabel *lb_TotPenVto[2] = {};
    PushButton *bt_Terceiros = nullptr;

    QGroupBox *gbMatricula = nullptr;
    QLabel *Titulo2 = nullptr;
    kvr_input *tb_Matricula = nullptr;
    PushButton *btPesquisaMatricula = nullptr;
    PushButton *btDocMatricula = nullptr;
    DataGrid *gMatriculas = nullptr;

    QGroupBox *GroupBox1 = nullptr;
    QLabel *Titulo1 = nullptr;
    UcInput *m_UcInput = nullptr;
    PushButton *btPesq = nullptr;
    DataGrid *GrelhaEq = nullptr;
    PushButton *btEsconder = nullptr;
    // The twelve price and stock figures of the article chosen in GrelhaEq.
    QLabel *Info[12] = {};
    Figuras m_figuras;

    DataGrid *gr_Base = nullptr;
    QTabWidget *TabControl = nullptr;
    DataGrid *gr_Pend = nullptr;
    DataGrid *gr_Doc = nullptr;
    DataGrid *gFolhasObra = nullptr;
    DataGrid *gReservas = nullptr;
    DataGrid *gr_Det = nullptr;
    // The customer's consultations as the grid shows them: a copy in memory.
    RecordsetPtr rsPrecosCliente;
    // While a row of gr_Base is being deleted: the row the grid moves to shows no note.
    bool m_apagandoLinha = false;

    QLabel *cmp_Ver = nullptr;

    PushButton *btCancelar = nullptr;
    PushButton *PushButton1 = nullptr;
    PushButton *PushButton2 = nullptr;
    PushButton *PushButton3 = nullptr;
};
