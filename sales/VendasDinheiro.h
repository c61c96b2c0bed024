#pragma once
// "Documentos Comerciais": the sales document editor. The operator builds an ERP sales document
// for the customer chosen in the main window (or opens a stored one), with its header, its lines
// and their totals, and confirms, annuls or prints it through the window's own ERP connection.
// The main window opens it (mostra, then MostraFilha when the ERP login succeeded); the editor's
// state lives here, by the names every handler of the editor reads.

#include "sales/TiposDocumento.h"

#include "core/LigacaoErp.h"
#include "erp/ChaveDocumento.h"
#include "platform/data/Recordset.h"
#include "platform/ui/FormBase.h"
#include "platform/values/Currency.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>

class AcessoDados;
class Clientes;
class ComboBox;
class ConForn;
class DataGrid;
class DatePicker;
class DocumentHeader;
class DocumentoComercial;
class LinhaMovimentos;
class PropertyPanel;
class PushButton;
class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;
class cl_Artigos;
class cl_NewArtigos;
class kvr_input;

class VendasDinheiro : public FormBase
{
    Q_OBJECT
public:
    explicit VendasDinheiro(QWidget *parent = nullptr);
    ~VendasDinheiro() override;

    // Set by the opener before the window is loaded.
    AcessoDados *mybd = nullptr;
    QString sCliente;
    RecordsetPtr rsDocs;
    RecordsetPtr rsPendentes;
    // The main window, set by the opener after mostra and kept.
    QPointer<QWidget> JanelaPai;
    // Whether the ERP login of mostra (or the last one) ended connected.
    bool bFezLogin() const { return m_ligacao->bFezLogin; }

    // The ERP login, then the customer into the header and the documents and pending items the
    // opener handed in. A failed login (or a failed start-up) has closed the window: bFezLogin
    // is False and the window must not be shown.
    void mostra();
    // Shows the window inside the main window Pai.
    void MostraFilha(QWidget *Pai);
    // A new, empty document of the default type.
    void LimparForm();
    // Warns about a recovery series (Continuar set by the answer) or refuses an external one.
    void TestaSerie(qint16 TipoSerie, bool &Continuar);

    // The header's customer fields.
    void Activa();
    // Locks the customer's code, name and address once a stored document is shown.
    void Desactiva();
    // The customer of a stored document: name, address and VAT regime, or the document's own
    // one-off name and address for a customer that has one.
    void LerTerceiro(const QString &Codigo);

    // A stored document: read through the ERP into oDocApi (true when read; bErro when the
    // ERP's reason was shown), its lines into the grid, and the number of the first (0),
    // previous (1), next (2) or last (3) stored document of the type, series and year.
    using FormBase::Load;
    bool Load(qint16 iAno, const QString &sSerie, qint32 lNumDoc, const QString &sTpDoc,
              bool &bErro);
    void Ler(ChaveDocumento &utkeyDoc);
    void Navega(qint16 opcao, qint32 &NoDoc);
    // Another document of the customer into this one: its header data, and its lines after the
    // lines on screen, each keeping the line it came from. Run by the import with bImportando and
    // bImportou set; the key's parts as the import's list gives them.
    void LerDocImp(QString &tpDoc, QString &NumDoc, QString &SerImp, QString &AnoImp);
    // One of the customer's price consultations as a new line after the lines on screen, at the
    // price the customer was told. A failure is shown; the cells written so far stay.
    void ColocaPrecoConsulta(qint32 &IdConsulta);
    // The header fields that a stored or imported document gives: customer, tax number, sector,
    // transport, sellers, discount, loading and unloading. An unloading moment left empty in Cab
    // becomes the loading one there too. An import (bImportacao) keeps the editor's moments where
    // the document has none.
    void MostraCabecalho(DocumentHeader &Cab, bool bImportacao);
    // Fills the header from a customer record (CLIENTES with its postal code's Descr).
    void PreencheCamposCliente(const RecordsetPtr &Cliente);
    // The postal code's description; empty when the code has no row.
    void CodigoPostal(const QString &Codigo, QString &Descricao);
    // A tax number's check digit: 0 valid, 1 invalid, 2 empty.
    static void ValidaNIF(const QString &Numero, qint16 &Resultado);
    // The header's name and address into the TercVDI row of the document just saved (the ERP
    // made it with the document); a document without that row gets nothing.
    void GravaTercVDI();

    // The lines grid, the VAT rate slots, the value of a line and the document's totals.
    void Act_Movimentos();
    void LerIvas(const QString &RegimeIva);
    qint16 ProcurarTaxaIVA(double dTaxa) const;
    Currency CalculaLinha(Currency Qtd, Currency PUnitario, Currency Desconto) const;
    void CalculaTotais();
    // The row (from 0) after the last row whose Artigo or Nome holds something: where a line
    // that the editor adds by itself goes.
    int LinhaAposUltima() const;
    // Row Linha (from 0) of the lines grid, its cells by column key.
    LinhaMovimentos movimento(int Linha) const;

    // The cell validation of the lines; a cell is refused with Cancel.
    void ValidaCelulaMovimento(int Row, int ColIndex, const QVariant &OldValue, bool &Cancel);
    // The quantity of the article that the document's stock lines take, leaving out row
    // LinhaExcluida (from 0): the sum of their quantities, read from the grid whenever it is
    // asked, so it follows every change, removal and import of lines. 0 in a document of the
    // type that does no stock work.
    Currency QuantidadesArtigo(const QString &sArtigo, int LinhaExcluida = -1) const;
    // The date of the customer's last sale of the article, "dd-mm-yyyy", any document counted;
    // empty when there is none.
    void DataUltimaVenda(const QString &sArtigo, QString &sData);
    // The side panels of the current line.
    void MostraInfoArtigo(const QString &Artigo, const QString &Cliente);
    void UltimasVendasCompras(const QString &sArtigo, qint16 TopVendas, qint16 TopCompras);
    void ConsultaFonecedores_Mostra(const QString &sArtigo);
    // A supplier's quote of the panel's article from the panel's fields, stored with the key of
    // the document being edited; then the list read again.
    void GravaPrecoFornecedor();
    void LimpaPrecoFornecedor();
    // The last sales and purchases grid laid out anew: 15 empty rows.
    void Act_Ultimas();
    // The documents and pending items of the customer in the customer field.
    void CarregaDocumentosCliente();
    void CarregaPendentesCliente();

    // The window's ERP connection, its document object and the ERP objects made through it.
    bool FazerLogin();
    void DesligarNext();
    std::shared_ptr<ErpObject> SageCreateApiObject(const QString &ProgID);
    bool LibertaDocumentoApi();
    SessaoApi *LigNextVA() const { return m_ligacao->LigNextVA(); }
    DocumentoComercial *oDocApi() const;

    // Saving through the ERP. CriaDocumentoApi builds a new document object from the header
    // (nothing when one is held); ActualizaCabecalhoApi puts the header members that may change
    // into the stored document held; GravaDocumentoApi hands over the lines and writes: Modo 1 a
    // new document, 2 the stored one written back. A refusal or an error comes back in Falhou
    // and Mensagem; the grid is then as it was.
    bool CriaDocumentoApi();
    void ActualizaCabecalhoApi();
    bool GravaDocumentoApi(qint16 Modo, bool &Falhou, QString &Mensagem);

    // ---- The editor's state, read and written by name by every handler of the editor.
    // Settings row 1, read at start-up.
    QString sArmazem;
    QString sSectorParametros;
    qint16 iTopVendas = 0;
    qint16 iTopCompras = 0;
    Currency MargemMinima;
    QString sTipoDocSemStock;
    qint16 iModoPreco = 0;
    TiposDocumento TiposDoc;
    // The list price's column and line; nothing changes them.
    qint16 iTipoPreco = 0;
    qint16 iLinhaPreco = 0;

    // The selected document type.
    QString sTipoDoc;
    QString sSerieDoc;
    bool bControlaCredito = false;
    qint16 iFlagTipoDoc = 0;
    bool bNotaCredito = false;
    QString sSector;
    // The sector codes of the sector list from position 1; position 0 is the empty code.
    QStringList ListaSectores;

    // Flags.
    bool bCampoAlterado = false;
    bool bDocExistente = false;
    bool bDocFechado = false;
    bool bDocFinalizado = false;
    bool bDocRegravado = false;
    bool bImportando = false;
    bool bImportou = false;
    // The lines of the last document read stopped on an error: confirm, print and annul stay
    // off until a document is read whole or a new one starts.
    bool bLeituraIncompleta = false;

    // Working stores.
    // Line numbers (LinN) of stored lines removed from the grid; 0 for rows never stored.
    QVector<qint32> LinhasApagadas;
    // An associated article waiting for a line of its own.
    QString sArtigoAssociado;
    // Keys of the documents imported into this document.
    QStringList DocsImportados;
    // The Id_Preco of the supplier's quote that Remover removes; 0 for none.
    qint32 lIdPrecoFornecedor = 0;
    // VAT rates of the customer's regime: slot 0 is always 0, slots 1 to 4 TX1 to TX4.
    std::array<double, 5> TaxasIva{};
    qint16 iMercado = 0;
    // The code of the customer whose name, address, tax number and VAT rates the header shows:
    // the one the customer check last accepted, or the customer of a shown or imported
    // document; empty when none. Esc in the customer field gives it back to the field.
    QString sClienteMostrado;
    // The customer whose documents and pending items the side lists hold.
    QString m_clienteDosPaineis;
    // Series and number of origin of the loaded document.
    QString sSerieOriginal;
    qint32 lNumeroOriginal = 0;

    // Readers created at start-up and kept.
    std::unique_ptr<Clientes> oClientes;
    std::unique_ptr<cl_Artigos> oArtigos;
    std::unique_ptr<cl_NewArtigos> oNewArtigos;
    std::unique_ptr<ConForn> oConForn;

protected:
    void criaControlos() override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void criaCabecalho();
    void criaTotais();
    void criaLinhas();
    void criaLateral();
    void criaBotoes();
    void ligaEventos();

    // Start-up steps 3 to 10; any error ends it and reaches the caller.
    void Arranque();
    void CarregaSectores();
    // The members of the selected type from entry Indice of TiposDoc.
    void TiraTipoDoc(int Indice);
    // Shows or hides the credit notes' fields by bNotaCredito.
    void CamposNotaCredito();
    // The information labels below the grid, from row Linha (from 0).
    void MostraInfoLinha(int Linha);
    // The purchase price of a price floor: the floor without the minimum margin, in cents; 0
    // when the margin leaves nothing to divide by.
    Currency PrecoCompraSemMargem(Currency Compra) const;
    // The article search of the Artigo cell.
    void PesquisaArtigo();
    // Hide when visible, then unload.
    void Fecha();
    // The document object held and the connection, or an error saying there is none.
    DocumentoComercial &DocumentoErp() const;
    SessaoApi &SessaoErp() const;

    void Campo_Validate(int Index, bool &Cancel);
    // The document number's check and pick list, and the navigation buttons.
    void ValidaNumeroDocumento(bool &Cancel);
    void ListaDocumentos();
    void btNavega_Click(int Index);
    void Campo_KeyPress(int Index, int &KeyAscii);
    void Campo_KeyDown(int Index, int &KeyCode, Qt::KeyboardModifiers Shift);
    void Campo_PediuLista(int Index);
    void btLista_Click(int Index);
    // The checks of the header fields, each ending as Campo_Validate says.
    void ValidaVendedor(int Index, bool &Cancel);
    // False when the field stays due: empty, or a customer the credit check refused.
    bool ValidaCliente(bool &Cancel);
    // The credit control's answer for the customer in the customer field; a refusal is shown.
    bool CreditoPermitido(const RecordsetPtr &Cliente);
    void ValidaCodigoPostal(bool &Cancel);
    void ValidaContribuinte(bool &Cancel);
    void ValidaFornecedor(bool &Cancel);
    // A code chosen in a pick list into field Destino, and the focus moved on from it.
    bool PoeEscolhido(int Destino, const QString &Codigo);
    void ligaCabecalho();

    void ligaPaineis();

    // The bottom buttons: confirm (0) and print (1), annul, cancel and leave.
    void btConf_Click(int Index);
    void btAnular_Click();
    void btCancelar_Click();
    void btSair_Click();
    void ligaBotoes();
    void ActivaBotoes(bool Confirmar, bool Imprimir, bool Anular);
    // The document's year: that of the document date.
    qint16 AnoDocumento() const;
    // The stored document on show read again into oDocApi (its type, series, number and year).
    bool LeDocumentoMostrado();
    // The connection closed and the login asked again; false when it failed (the window is
    // closed then).
    bool NovoLogin();
    // The print window, then the document of the number field printed as chosen there.
    void Imprime();
    // The customer of a new document as it is confirmed: it exists, and its credit allows it
    // under a type with credit control; false (focus in the customer field) otherwise.
    bool ClienteDoDocumento();

    // The imports of another document and of a price consultation.
    void ligaImportacoes();
    void btCarga_Click();
    void btImpConsulta_Click();
    // The customer's documents that may still be imported: key "Teste", "No.Doc", "Data" and
    // "Total Doc.", newest first; those already imported into this document are left out.
    RecordsetPtr DocumentosImportaveis();
    // The article's stock in the editor's warehouse and its price floor (the last price paid
    // with the minimum margin); both 0 when the warehouse has no row for it.
    void StockECompra(const QString &sArtigo, Currency &Existencia, Currency &Compra);

    // The supplier price panel.
    void ligaFornecedores();
    void btAdicionar_Click();
    void btRemover_Click();
    void gConFon_RowChange(int LastRow);
    // The current row's quote armed for removal; none (and Remover off) without a current row.
    void ArmaPrecoFornecedor();

    void Tabulador_Click(int Index);
    void tit_DblClick(int Index);
    void gr_Doc_RowActivate(int Row);
    void Ultimas_GotFocus();
    void Ultimas_RowChange(int LastRow);
    // Ultimas' current row's third party into Label2(32) and Label2(33).
    void MostraTerceiroUltimas();
    // rsDocs (rsPendentes) into its grid with its title shown; false, with nothing done, when it
    // has no rows.
    bool LigaDocumentos();
    bool LigaPendentes();
    // The documents and pending lists, and the article figures read for a customer, follow
    // the customer the header shows (sClienteMostrado): a document of another customer loaded,
    // or the form cleared, never leaves them showing the customer before.
    void PaineisDoCliente();
    void Combo1_KeyPress(int &KeyAscii);
    void Combo1_Validate(bool &Cancel);
    void Combo1_LostFocus();
    void Combo2_KeyPress(int &KeyAscii);
    void Combo2_Validate(bool &Cancel);
    void Combo2_LostFocus();
    void DTPicker1_KeyDown(int Index, int &KeyCode, Qt::KeyboardModifiers Shift);
    void DTPicker1_Validate(int Index, bool &Cancel);

    void Movimentos_EditStart(int Row, int Col);
    void Movimentos_ButtonClick(int Row, int Col);
    void Movimentos_KeyDown(int &KeyCode, Qt::KeyboardModifiers Shift);
    void Movimentos_KeyPress(int &KeyAscii);
    void Movimentos_GotFocus();
    void Movimentos_RowChange(int LastRow);
    void Movimentos_BeforeRowDelete(int Row);
    void Movimentos_AfterDelete();
    void Movimentos_LineCommitted(int Row);
    void Movimentos_ValidateCell(int Row, int Col, const QVariant &NewValue,
                                 const QVariant &OldValue, bool &Cancel);

    // The checks of ValidaCelulaMovimento by column; rows from 0.
    void ValidaColuna(int Linha, int ColIndex, const QVariant &OldValue, bool &Cancel);
    void ValidaMov(int Linha, const QVariant &OldValue, bool &Cancel);
    void ValidaArtigo(int Linha, const QVariant &OldValue, bool &Cancel);
    void PreencheLinha(int Linha, const QString &sArtigo, const Recordset &rsArtigo, bool &Cancel);
    void ProcuraUltimoPrecoCliente(int Linha, const Recordset &rsArtigo);
    void ProcuraPrecoTabela(int Linha, const Recordset &rsArtigo);
    void ValidaQtd(int Linha, bool &Cancel);
    void ValidaPUnit(int Linha, const QVariant &OldValue, bool &Cancel);
    void ValidaDesconto(int Linha);
    // A row left without an article becomes a text line.
    void LinhaSemArtigo(int Linha);
    // Whether the row is a line whose quantity the shop's stock must cover.
    bool LinhaDeStock(int Linha) const;
    // The line's value from its quantity, price and discount, the totals, and the line marked
    // changed.
    void RecalculaLinha(int Linha);

    std::unique_ptr<LigacaoErp> m_ligacao;

    // Controls, by the names the editor's handlers use.
    std::array<kvr_input *, 32> Campo{};
    std::array<QLabel *, 32> lbCampo{};
    std::array<PushButton *, 22> btLista{};
    std::array<DatePicker *, 3> DTPicker1{};
    std::array<QLabel *, 3> lbDTPicker1{};
    ComboBox *Combo1 = nullptr;
    ComboBox *Combo2 = nullptr;
    QLabel *lbCombo1 = nullptr;
    QLabel *lbCombo2 = nullptr;
    PushButton *btCarga = nullptr;
    PushButton *btImpConsulta = nullptr;
    std::array<PushButton *, 2> btConf{};
    PushButton *btAnular = nullptr;
    PushButton *btCancelar = nullptr;
    PushButton *btSair = nullptr;
    std::array<PushButton *, 4> btNavega{};
    PushButton *btAdicionar = nullptr;
    PushButton *btRemover = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QGroupBox *gb_Terceiros = nullptr;
    QTabWidget *TabControl = nullptr;
    QTabWidget *Tabulador = nullptr;
    QFrame *fDocumentos = nullptr;
    QFrame *fConFon = nullptr;
    DataGrid *Movimentos = nullptr;
    DataGrid *gr_Doc = nullptr;
    DataGrid *gr_Pend = nullptr;
    DataGrid *gr_Det = nullptr;
    DataGrid *Ultimas = nullptr;
    DataGrid *gConFon = nullptr;
    PropertyPanel *PropertyGrid = nullptr;
    QLabel *Label3 = nullptr;
    std::array<QLabel *, 2> tit{};
    QMap<int, QLabel *> Label2;
    QLabel *lbConFon = nullptr;
    QLabel *ldNomeFornecedor = nullptr;
    QLabel *lbArtigo = nullptr;
};
