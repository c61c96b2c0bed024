// The sales document editor: its life (start-up, the ERP login, embedding, closing), the reset to
// a new document, the document types with their series, the sector list and the date fields.

#include "sales/VendasDinheiro.h"

#include "articles/cl_NewArtigos.h"
#include "core/Clientes.h"
#include "core/Mod_Tools.h"
#include "core/cl_Artigos.h"
#include "core/mod_main.h"
#include "customers/ConForn.h"
#include "erp/DocumentoComercial.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ColumnFields.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/Clock.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

namespace {

const int Altura = 10185;
// Designed 24330 twips wide; the start-up widens it so the side panels show whole.
const int LarguraDesenho = 24330;
const int Largura = 25000;

const QString SemTipo = QStringLiteral("Deve seleccionar um tipo de documento da lista!");

} // namespace

VendasDinheiro::VendasDinheiro(QWidget *parent)
    : FormBase(parent), m_ligacao(std::make_unique<LigacaoErp>(nullptr, this, [this] { Fecha(); }))
{
    setObjectName(QStringLiteral("VendasDinheiro"));
    setWindowTitle(QStringLiteral("Documentos Comerciais"));
    setDesignSize(LarguraDesenho, Altura);
}

VendasDinheiro::~VendasDinheiro() = default;

// ---- Life ----------------------------------------------------------------------------------

void VendasDinheiro::Form_Load()
{
    setDesignSize(Largura, Altura);
    oClientes = std::make_unique<Clientes>();
    oArtigos = std::make_unique<cl_Artigos>();
    oNewArtigos = std::make_unique<cl_NewArtigos>();
    oConForn = std::make_unique<ConForn>();
    oConForn->bd = mybd;
    m_ligacao->bd = mybd;
    // The fields stored into a column take its length; the notes keep their shorter one.
    ColumnFields::bind(mybd, QStringLiteral("TercVDI"),
                       {{Campo[5], "Nome", {}},
                        {Campo[6], "Morada", {}},
                        {Campo[7], "Morada2", {}},
                        {Campo[8], "Localida", {}},
                        {Campo[9], "CodPost", {}}});
    ColumnFields::bind(mybd, QStringLiteral("DOCGCCAB"),
                       {{Campo[19], "NumeroContribuinte", {}},
                        {Campo[21], "Vendedor", {}},
                        {Campo[22], "Processo", {}},
                        {Campo[23], "VNUMDOC", {}},
                        {Campo[2], "Reference", {}},
                        {Campo[17], "Reason", {}},
                        {Campo[24], "MeiodeTransporte", {}},
                        {Campo[25], "MATRICUL", {}},
                        {Campo[1], "MATRICULREBOQ", {}},
                        {Campo[26], "LocalCarga", {}},
                        {Campo[27], "LocalDescarga", {}}});
    ColumnFields::bind(
        mybd, QStringLiteral("kvr_Precos_Forn"),
        {{Campo[28], "Fornecedor", {}}, {Campo[29], "RefForn", {}}, {Campo[30], "Obs", {}}});

    // A start-up that fails would leave an editor without types, series origins or a new
    // document: the operator is told why and the window closes instead of opening half-made.
    if (!EventGuard::run(QStringLiteral("Form_Load"), [this] { Arranque(); }))
        Unload();
}

void VendasDinheiro::Arranque()
{
    if (!mybd)
        throw AppError(AppError::Unspecified, QStringLiteral("Falta a base de dados."));
    RecordsetPtr rs;
    Mod_Tools::LerParametros(*mybd, 1, rs);
    if (!rs || rs->RecordCount() == 0)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("Faltam os parâmetros (linha 1 de kvr_Parametros)."));
    setWindowIcon(QApplication::windowIcon());

    sArmazem = Mod_Tools::ValorTexto(rs->value(QStringLiteral("Armazem")));
    sSectorParametros = Mod_Tools::ValorTexto(rs->value(QStringLiteral("Sector")));
    iTopVendas = qint16(Mod_Tools::ValorLong(rs->value(QStringLiteral("TopVendas"))));
    iTopCompras = qint16(Mod_Tools::ValorLong(rs->value(QStringLiteral("TopCompras"))));
    MargemMinima = Mod_Tools::ValorMoeda(rs->value(QStringLiteral("MrgMinima"))) / 100.0;

    TiposDoc.LerParametros(*rs);
    sTipoDocSemStock = Mod_Tools::ValorTexto(rs->value(QStringLiteral("TpDocNC")));

    // A price type without value counts as 1, the customer's last price.
    const QVariant tipoPreco = rs->value(QStringLiteral("TipoPreco"));
    if (tipoPreco.isValid() && !tipoPreco.isNull() && Mod_Tools::ValorLong(tipoPreco) != 1) {
        Label2[43]->setText(QStringLiteral("Preço Cliente"));
        iModoPreco = 0;
    } else {
        Label2[43]->setText(QStringLiteral("Preço Venda"));
        iModoPreco = 1;
    }

    CarregaSectores();
    TiposDoc.CalculaOrigens(*mybd);
    LimparForm();
}

void VendasDinheiro::CarregaSectores()
{
    ListaSectores = QStringList{QString()};
    RecordsetPtr rs =
        mybd->AbreRecordset(QStringLiteral("SELECT CODIGO FROM Sectores ORDER BY CODIGO"));
    // "ZZZ" is the ERP's own sector, never one for the counter.
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString codigo = Mod_Tools::ValorTexto(rs->value(0));
        if (codigo.toUpper() != QLatin1String("ZZZ"))
            ListaSectores << codigo;
    }
}

void VendasDinheiro::mostra()
{
    // A start-up that failed has closed the window already: no login is asked.
    if (!isLoaded())
        return;
    if (!FazerLogin())
        return;
    // The window is connected and opens whatever its side lists say; an error here is shown.
    EventGuard::run(QStringLiteral("mostra"), [this] {
        Campo[4]->setText(sCliente);
        bCampoAlterado = true;
        bool Cancel = false;
        Campo_Validate(4, Cancel);

        // The lists handed in are those of the main window's last customer, which clearing its
        // screen keeps: they are shown for the customer in the header, never for none.
        if (trimBlanks(Campo[4]->text()).isEmpty())
            return;
        m_clienteDosPaineis = Campo[4]->text();
        LigaDocumentos();
        // The pending items wait behind their title until the operator asks for them.
        if (LigaPendentes())
            gr_Pend->hide();
    });
}

void VendasDinheiro::MostraFilha(QWidget *Pai)
{
    showEmbedded(Pai);
}

void VendasDinheiro::Fecha()
{
    if (isVisible())
        hide();
    Unload();
}

void VendasDinheiro::Form_Unload()
{
    LibertaDocumentoApi();
    DesligarNext();
}

// ---- ERP connection ------------------------------------------------------------------------

bool VendasDinheiro::FazerLogin()
{
    m_ligacao->bd = mybd;
    return m_ligacao->FazerLogin();
}

void VendasDinheiro::DesligarNext()
{
    m_ligacao->DesligarNext();
}

std::shared_ptr<ErpObject> VendasDinheiro::SageCreateApiObject(const QString &ProgID)
{
    return m_ligacao->SageCreateApiObject(ProgID);
}

bool VendasDinheiro::LibertaDocumentoApi()
{
    return m_ligacao->LibertaDocumentoApi();
}

DocumentoComercial *VendasDinheiro::oDocApi() const
{
    return dynamic_cast<DocumentoComercial *>(m_ligacao->DocumentoApi.get());
}

// ---- A new document ------------------------------------------------------------------------

void VendasDinheiro::LimparForm()
{
    LinhasApagadas.clear();

    Campo[0]->setText(QString());
    for (int i = 3; i <= 16; ++i)
        Campo[i]->setText(QString());
    Campo[1]->setText(QString());
    for (int i = 18; i <= 27; ++i)
        Campo[i]->setText(QString());

    DTPicker1[0]->setValue(Clock::today());
    DTPicker1[1]->setValue(Clock::now());
    DTPicker1[2]->setValue(Clock::now());

    Label3->hide();
    btConf[0]->setEnabled(false);
    btConf[1]->setEnabled(false);
    btAnular->setEnabled(false);
    Campo[4]->setEnabled(true);
    btLista[4]->setEnabled(true);
    Activa();

    Combo1->clear();
    Combo1->addItems(TiposDoc.Codigos());
    Combo1->setListIndex(TiposDocumento::EntradaNova - 1);
    bImportando = false;
    bImportou = false;
    bDocRegravado = false;
    bLeituraIncompleta = false;
    TiraTipoDoc(TiposDocumento::EntradaNova);

    Combo2->clear();
    Combo2->addItems(ListaSectores.mid(1));
    // Codes compare as the database compares them, without regard to letter case.
    int sector = ListaSectores.size() > 1 ? 1 : 0;
    for (int i = 1; i < ListaSectores.size(); ++i) {
        if (ListaSectores[i].compare(sSectorParametros, Qt::CaseInsensitive) == 0) {
            sector = i;
            break;
        }
    }
    Combo2->setListIndex(sector - 1);
    sSector = ListaSectores.value(sector);

    bDocExistente = false;
    Movimentos->setRedraw(false);
    Act_Movimentos();
    Movimentos->setRedraw(true);

    bDocFechado = false;
    sClienteMostrado.clear();
    PaineisDoCliente();
    for (int i : {31, 12, 41})
        Label2[i]->clear();
    LibertaDocumentoApi();

    bNotaCredito = sTipoDoc == TiposDoc[9].Codigo || sTipoDoc == TiposDoc[7].Codigo;
    CamposNotaCredito();

    TabControl->setCurrentIndex(0);
    Tabulador->setCurrentIndex(0);
    DocsImportados.clear();

    // A new document carries no origin of a document loaded before it.
    sSerieOriginal.clear();
    lNumeroOriginal = 0;
}

void VendasDinheiro::TiraTipoDoc(int Indice)
{
    const TipoDocumento &tipo = TiposDoc[Indice];
    sTipoDoc = tipo.Codigo;
    sSerieDoc = tipo.Serie;
    bControlaCredito = tipo.ControlaCredito;
    iFlagTipoDoc = tipo.OrigemSerie;
}

void VendasDinheiro::CamposNotaCredito()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label2[53], Label2[54], Campo[2], Campo[17]})
        w->setVisible(bNotaCredito);
}

void VendasDinheiro::TestaSerie(qint16 TipoSerie, bool &Continuar)
{
    switch (TipoSerie) {
    case 2:
        Continuar = Mod_Tools::Mensagem(
                        QString(),
                        QStringLiteral("A série seleccionada tem como objectivo o lançamento de "
                                       "documentos\ncuja finalidade seja a reposição de documentos "
                                       "perdidos ou gerados\npor outro sistema.\n\nDeseja "
                                       "continuar?"),
                        3) != 2;
        break;
    case 3:
        Mod_Tools::Mensagem(QString(),
                            QStringLiteral("A série seleccionada é de origem externa.Não pode ser "
                                           "introduzir\nmanualmente documentos com esta série."),
                            2);
        break;
    default:
        break;
    }
}

// ---- Document type and sector --------------------------------------------------------------

void VendasDinheiro::Combo1_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13) {
        mod_main::EnviaTeclas(QStringLiteral("{TAB}"));
        KeyAscii = 0;
    } else if (KeyAscii == 27) {
        mod_main::EnviaTeclas(QStringLiteral("+{TAB}"));
        KeyAscii = 0;
    }
}

void VendasDinheiro::Combo1_Validate(bool &Cancel)
{
    TiraTipoDoc(Combo1->listIndex() + 1);
    if (sTipoDoc.isEmpty()) {
        Mod_Tools::Mensagem(QString(), SemTipo, 2);
        Cancel = true;
        return;
    }
    if (iFlagTipoDoc > 1) {
        bool Continuar = false;
        TestaSerie(iFlagTipoDoc, Continuar);
        // Refused or not confirmed: the editor starts again with the default type.
        if (!Continuar)
            LimparForm();
    }
    bNotaCredito = sTipoDoc == TiposDoc[9].Codigo || sTipoDoc == TiposDoc[7].Codigo;
    CamposNotaCredito();
}

void VendasDinheiro::Combo1_LostFocus()
{
    // Only a move to another control of the editor leaves the list: closing the window or
    // turning to another window chooses nothing.
    QWidget *agora = QApplication::focusWidget();
    if (!isLoaded() || !agora || !isAncestorOf(agora))
        return;
    TiraTipoDoc(Combo1->listIndex() + 1);
    if (sTipoDoc.isEmpty()) {
        Mod_Tools::Mensagem(QString(), SemTipo, 2);
        Combo1->setFocus();
    }
}

void VendasDinheiro::Combo2_KeyPress(int &KeyAscii)
{
    Combo1_KeyPress(KeyAscii);
}

void VendasDinheiro::Combo2_Validate(bool &)
{
    Combo2_LostFocus();
}

void VendasDinheiro::Combo2_LostFocus()
{
    // A sector typed as it is listed counts as chosen; any other text is no sector.
    int posicao = Combo2->listIndex();
    if (posicao < 0)
        posicao = Combo2->findText(Combo2->text(), Qt::MatchFixedString);
    sSector = ListaSectores.value(posicao + 1);
}

// ---- Dates ---------------------------------------------------------------------------------

void VendasDinheiro::DTPicker1_KeyDown(int, int &KeyCode, Qt::KeyboardModifiers)
{
    bCampoAlterado = true;
    if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
        mod_main::EnviaTeclas(QStringLiteral("{TAB}"));
        KeyCode = 0;
    } else if (KeyCode == Qt::Key_Escape) {
        // Esc in a date closes the editor. The step back that Esc means elsewhere is not sent:
        // the window is gone by then and the keystroke would land in the main window.
        KeyCode = 0;
        bCampoAlterado = false;
        LibertaDocumentoApi();
        Fecha();
    }
}

void VendasDinheiro::DTPicker1_Validate(int, bool &)
{
    bCampoAlterado = false;
}
