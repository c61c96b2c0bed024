// The quote generator: its lists, its lines and the reservation written through the ERP.

#include "attendance/fGeraOrcamento.h"

#include "articles/cl_NewArtigos.h"
#include "attendance/ArticleCheck.h"
#include "attendance/GridColumnSpec.h"
#include "core/Clientes.h"
#include "core/LigacaoErp.h"
#include "core/cl_Artigos.h"
#include "core/mod_main.h"
#include "customers/EditingGridLook.h"
#include "customers/PriceLines.h"
#include "erp/DocumentoComercial.h"
#include "erp/DocumentosGcLin.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/Colours.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/Clock.h"
#include "platform/values/ValueConversions.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Event columns, counted from 1 as the grid's events count them.
const int ColArtigo = 1;
// Third here and not fourth as in the attendance grid, because these lines have no date column.
const int ColPreco = 3;

// Field positions of the lines recordset.
enum Campo { Artigo, Nome, Preco, Qtd, Sel };

// Goes with error 91 wherever an ERP object is missing or is not of the class the code needs.
const char *const SemObjecto = "Object variable or With block variable not set";

// Each list item is a code and its description: the code is the text before the first " - ".
QString codigoEscolhido(const ComboBox &lista)
{
    // Stops the header from being filled without a sector or a series: pNxtCabAlocar catches the
    // error, shows it and reports failure.
    if (lista.listIndex() < 0)
        throw AppError(9, QStringLiteral("Subscript out of range"));
    // Only the first separator counts: "12 - North - East" gives "12". An item without a separator
    // is returned whole.
    return lista.text().section(QStringLiteral(" - "), 0, 0);
}

void enche(ComboBox &lista, const RecordsetPtr &rs)
{
    // Reads from the recordset's current position to its end, so it expects one just opened. The
    // queries must name their single column Expr1. The first item becomes the choice; an empty
    // result leaves none, which codigoEscolhido refuses.
    lista.clear();
    for (; !rs->Eof(); rs->MoveNext())
        lista.addItem(Mod_Tools::ValorTexto(rs->value(QStringLiteral("Expr1"))));
    if (lista.count() > 0)
        lista.setListIndex(0);
}

} // namespace

fGeraOrcamento::fGeraOrcamento(QWidget *parent)
    : FormBase(parent), m_ligacao(std::make_unique<LigacaoErp>(bdGlobal, this, [this] {
          // The callback is run by m_ligacao while btConf_Click is still waiting for the login, so
          // the window may be hidden and unloaded here but not destroyed: deleteLater leaves that
          // until control is back in the event loop.
          if (isVisible())
              hide();
          Unload();
          // Closed as by its close box: a window its opener let go of goes with it.
          if (testAttribute(Qt::WA_DeleteOnClose))
              deleteLater();
      }))
{
    setObjectName(QStringLiteral("fGeraOrcamento"));
    setWindowTitle(QStringLiteral("Gera Orçamento"));
    setDesignSize(12270, 7665);
}

fGeraOrcamento::~fGeraOrcamento() = default;

SessaoApi *fGeraOrcamento::LigNextVA() const
{
    return m_ligacao->LigNextVA();
}

void fGeraOrcamento::criaControlos()
{
    setWorkingLook(Look::Background);
    const ControlBuilder janela(this);
    Label[3] =
        janela.label(QStringLiteral("Label(3)"), QStringLiteral("Setores"), {240, 240, 1215, 255});
    ComboSetores = janela.add<ComboBox>(QStringLiteral("ComboSetores"), {1560, 240, 5775, 315});
    Label[0] = janela.label(QStringLiteral("Label(0)"), QStringLiteral("Tipo Doc."),
                            {240, 600, 1215, 255});
    ComboDoc = janela.add<ComboBox>(QStringLiteral("ComboDoc"), {1560, 600, 5775, 315});
    Label[1] =
        janela.label(QStringLiteral("Label(1)"), QStringLiteral("Serie"), {240, 1080, 1215, 255});
    ComboSerie = janela.add<ComboBox>(QStringLiteral("ComboSerie"), {1560, 960, 5775, 315});
    // This caption is temporary: Form_Load replaces it with the customer's code, and LerCliente
    // reads the code back from the label.
    Label[2] =
        janela.label(QStringLiteral("Label(2)"), QStringLiteral("Cliente"), {240, 1560, 1215, 255});
    Texto = janela.add<QLineEdit>(QStringLiteral("Texto"), {1560, 1560, 6975, 285});
    Texto->setFrame(false);
    Texto->setReadOnly(true);
    Grelha = janela.add<DataGrid>(QStringLiteral("Grelha"), {120, 1920, 12015, 5175});
    btConf = janela.button(QStringLiteral("btConf"), QStringLiteral("&Confirmar"),
                           {120, 7200, 1095, 360}, QStringLiteral("Confirmar a operação."));

    setTabChain({ComboSetores, ComboDoc, ComboSerie, Grelha, btConf});

    // currentIndexChanged also fires when code changes the choice, not only the user, which is why
    // CarregaTiposDoc blocks the signals while it fills the list.
    liga(ComboDoc, &QComboBox::currentIndexChanged, QStringLiteral("ComboDoc_Click"),
         &fGeraOrcamento::ComboDoc_Click);
    liga(Grelha, &DataGrid::validateCell, QStringLiteral("Grelha_ValidateCell"),
         &fGeraOrcamento::Grelha_ValidateCell);
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"),
         &fGeraOrcamento::btConf_Click);
}

// Needs bdGlobal open and Cliente set by the opener, as the lists and the customer's name are read
// at once. Errors from these queries are not caught here.
void fGeraOrcamento::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    m_artigo = std::make_unique<cl_Artigos>();
    m_newArtigos = std::make_unique<cl_NewArtigos>();
    m_ligacao->bd = bdGlobal;
    CarregaSectores();
    CarregaTiposDoc();
    // Must come before LerCliente, which looks the customer up by this label's text.
    Label[2]->setText(Cliente);
    LerCliente();
}

void fGeraOrcamento::CarregaSectores()
{
    // In SQL, joining a null to a text gives null, so without COALESCE an item with no description
    // would lose its code too. With it, code 5 becomes "5 - ", from which codigoEscolhido still
    // takes "5".
    enche(*ComboSetores, bdGlobal->AbreRecordset(QStringLiteral(
                             R"(SELECT CODIGO || ' - ' || COALESCE(DESCR, '') AS "Expr1"
FROM Sectores)")));
}

void fGeraOrcamento::CarregaTiposDoc()
{
    {
        // The series follow the type chosen once the list is filled, not every item added.
        const QSignalBlocker bloqueio(ComboDoc);
        enche(*ComboDoc, bdGlobal->AbreRecordset(QStringLiteral(
                             R"(SELECT CODIGO || ' - ' || COALESCE(DESCR, '') AS "Expr1"
FROM TPDOC
WHERE AREAG = 0 AND ENTIDADE = 2 AND TPOPER = 2)")));
    }
    // With the signals blocked ComboDoc_Click did not run, so the series of the type now selected
    // are read here, once. The blocker's own scope has ended, and later choices reach the handler
    // again.
    CarregaSeries();
}

void fGeraOrcamento::ComboDoc_Click(int)
{
    CarregaSeries();
}

// Refills the series for the type chosen in ComboDoc. Called once by CarregaTiposDoc and then at
// each change of type.
void fGeraOrcamento::CarregaSeries()
{
    // Neither list can be used while the series are read; both come back whatever happens.
    struct Reactiva
    {
        fGeraOrcamento *janela;
        // A destructor does this so that the lists are enabled again even when the query throws
        // and the function is left early.
        ~Reactiva()
        {
            janela->ComboSerie->setEnabled(true);
            janela->ComboDoc->setEnabled(true);
        }
    } reactiva{this};
    ComboDoc->setEnabled(false);
    // With no type chosen the query still runs, with an empty type code.
    const QString tipo = ComboDoc->listIndex() < 0
                             ? QString()
                             : ComboDoc->text().section(QStringLiteral(" - "), 0, 0);
    ComboSerie->setEnabled(false);
    // Emptied before the query and not only inside enche: if the read fails, no series of the
    // previous type remains to be chosen.
    ComboSerie->clear();
    enche(*ComboSerie,
          bdGlobal->AbreRecordset(QStringLiteral(
                                      R"(SELECT SERIE || ' - ' || COALESCE(DESCR, '') AS "Expr1"
FROM NOMSERIE
WHERE TIPODOC = ?)"),
                                  {tipo}));
}

void fGeraOrcamento::LerCliente()
{
    Clientes leitor;
    leitor.bd = bdGlobal;
    // An unknown customer gives no recordset or one already at its end; the name field is then
    // left as it was.
    const RecordsetPtr rs = leitor.Ler(Label[2]->text());
    if (rs && !rs->Eof())
        Texto->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("Nome"))));
}

// The opener's entry point, called after facRs and Cliente are set. It builds the lines, loads the
// form and then ties the two together, because the grid exists only after the load.
void fGeraOrcamento::PreparaEcran()
{
    CriaRsLinhas();
    Load();
    if (!isLoaded())
        return;
    EditingGridLook look;
    look.backColour = Colours::windowBack();
    look.apply(*Grelha);
    // The grid works on this same recordset, not on a copy: what is edited or deleted in it is
    // what LinhasValidas checks and pNxtOperacaoDocumento writes.
    Grelha->setRecordset(rsLinhasOrcamento);
    Grelha->setAllowAdd(false);
    Grelha->setAllowDelete(true);

    // The article's name comes with the article, never typed: names of any length fit.
    applyColumns(*Grelha,
                 {holdingCodes({"artigo", "Artigo", std::nullopt, 1800, 15}),
                  {"nome", "Descritivo", std::nullopt, 5500, 0, nullptr, std::nullopt, true},
                  {"preco", "Preço", FieldType::Currency, 1500, 15, "## ### ###.00"},
                  {"Qtd", "Qtd", FieldType::Int16, 1500, 15},
                  {"sel", "Sel", FieldType::Bool, 500, 0, nullptr, std::nullopt, false, false, true,
                   false, true}});
    Grelha->refresh();
}

void fGeraOrcamento::CriaRsLinhas()
{
    // The order of the fields must match the Campo enumeration, from artigo at 0 to sel at 4,
    // because the rows are written and read by position.
    rsLinhasOrcamento = Recordset::createInMemory({{QStringLiteral("artigo"), FieldType::Text, 15},
                                                   {QStringLiteral("nome"), FieldType::Text, 80},
                                                   {QStringLiteral("preco"), FieldType::Currency},
                                                   {QStringLiteral("Qtd"), FieldType::Currency},
                                                   {QStringLiteral("sel"), FieldType::Bool}});
    if (!facRs)
        return;
    // Starts from the first row explicitly, since the recordset received may stand on any row.
    for (facRs->MoveFirst(); !facRs->Eof(); facRs->MoveNext()) {
        const QString codigo = Mod_Tools::ValorTexto(facRs->value(QStringLiteral("Artigo")));
        // A line the grid added but nobody filled is no article to reserve.
        if (trimBlanks(codigo).isEmpty())
            continue;
        const auto moeda = [&](const char *campo) {
            // A null stays null and does not become 0, so an amount nobody entered shows as an
            // empty cell. LinhasValidas refuses a null quantity just as it refuses a zero.
            const QVariant v = facRs->value(QString::fromLatin1(campo));
            return v.isNull() ? QVariant() : QVariant::fromValue(Mod_Tools::ValorMoeda(v));
        };
        rsLinhasOrcamento->AddNew();
        rsLinhasOrcamento->setValue(Artigo, codigo);
        rsLinhasOrcamento->setValue(Nome, facRs->value(QStringLiteral("NOME")));
        rsLinhasOrcamento->setValue(Preco, moeda("Preco"));
        rsLinhasOrcamento->setValue(Qtd, moeda("Qtd"));
        // Every line starts selected; the user clears the ones that are not to be reserved.
        rsLinhasOrcamento->setValue(Sel, true);
        rsLinhasOrcamento->Update();
    }
    // The additions leave the recordset on the last row, so it is taken back to the first. An
    // empty one has no row to go to.
    if (rsLinhasOrcamento->RecordCount() > 0)
        rsLinhasOrcamento->MoveFirst();
}

void fGeraOrcamento::Grelha_ValidateCell(int Row, int Col, const QVariant &NewValue,
                                         const QVariant &, bool &Cancel)
{
    if (Col == ColPreco) {
        Cancel = PriceLines::refusesPrice(NewValue);
        return;
    }
    if (Col != ColArtigo)
        return;
    const QString digitado = Mod_Tools::ValorTexto(NewValue);
    if (trimBlanks(digitado).isEmpty())
        return;
    // A changed code is an article of the ERP, and the line then bears that article's name.
    ArticleCheck verificacao(*m_newArtigos, *m_artigo);
    const ArticleCheck::Result artigo = verificacao.check(bdGlobal, digitado, Cliente, this);
    if (!artigo.accepted) {
        Cancel = true;
        return;
    }
    // Just the code and the name are replaced. The result also carries a price, but the line keeps
    // the price and quantity it already had. Row counts from 1 and setValue from 0.
    Grelha->setValue(Row - 1, QStringLiteral("artigo"), artigo.code);
    Grelha->setValue(Row - 1, QStringLiteral("nome"),
                     Mod_Tools::ValorTexto(artigo.article->value(QStringLiteral("Nome"))));
}

// Checks only the selected lines, the others not being written to the document. A quantity must be
// above zero: 2 passes, while 0, -1 and an empty cell stop at that line, with a message and the
// cursor put on its Qtd cell. Later lines are not looked at until the next confirm.
bool fGeraOrcamento::LinhasValidas()
{
    for (int linha = 0; linha < rsLinhasOrcamento->RecordCount(); ++linha) {
        if (!rsLinhasOrcamento->valueAt(linha, Sel).toBool())
            continue;
        const QVariant quantidade = rsLinhasOrcamento->valueAt(linha, Qtd);
        if (!quantidade.isNull() && Mod_Tools::ValorMoeda(quantidade) > Currency())
            continue;
        Mod_Tools::Mensagem(QString(), QStringLiteral("Valor inválido!"), 2);
        Grelha->setFocus();
        Grelha->setCurrentCell(linha, Grelha->columnIndex(QStringLiteral("Qtd")));
        return false;
    }
    return true;
}

void fGeraOrcamento::btConf_Click()
{
    // The order matters: validateOnLeave settles the cell still being edited, and only then can
    // LinhasValidas read the quantities from the recordset. If the first refuses, the second is
    // not run.
    if (!Grelha->validateOnLeave() || !LinhasValidas())
        return;
    // A login that ends without a connection has closed the window.
    if (!FazerLogin())
        return;
    // GravarDoc shows its AppErrors and does not pass them on, so the connection is closed below
    // whether or not the document was saved.
    GravarDoc();
    m_ligacao->DesligarNext();
}

bool fGeraOrcamento::FazerLogin()
{
    return m_ligacao->FazerLogin();
}

bool fGeraOrcamento::LigarNext()
{
    return m_ligacao->LigarNext();
}

void fGeraOrcamento::GravarDoc()
{
    try {
        // Frees a document left by an earlier attempt. pNxtCabAlocar keeps one it finds, so
        // without this the new lines would be added to the old header and its lines.
        pNxtCabLibertar();
        if (!pNxtCabAlocar()) {
            // Without its whole header the document is not one to save.
            pNxtCabLibertar();
            return;
        }
        bool flag = false;
        QString message;
        // The two results are separate: flag says there is a message to show, gravou says the
        // document was saved.
        const bool gravou = pNxtOperacaoDocumento(flag, message);
        if (flag)
            Mod_Tools::Mensagem(QString(), message, 2);
        // The marks are cleared only after a save, so a second confirm does not reserve the same
        // lines again, while a failed one leaves them selected for another try.
        if (gravou)
            DesmarcaLinhas();
    } catch (const AppError &erro) {
        MostraErro(QStringLiteral("Na função GravarDoc do fGeraOrcamento"), erro);
    }
}

bool fGeraOrcamento::pNxtCabLibertar()
{
    try {
        return m_ligacao->LibertaDocumentoApi();
    } catch (const AppError &erro) {
        MostraErro(QStringLiteral("Na função pNxtCabLibertar do fGeraOrcamento"), erro);
        return false;
    }
}

// Creates the document and fills its header from the lists, returning false after showing the
// error. The object is stored before the fields are filled, so a failure halfway leaves an
// incomplete document that the caller has to free.
bool fGeraOrcamento::pNxtCabAlocar()
{
    try {
        if (m_ligacao->DocumentoApi)
            return true;
        m_ligacao->DocumentoApi =
            m_ligacao->SageCreateApiObject(QString::fromLatin1(ProgIdDocumentoComercial));
        // The cast gives null both when no object was created and when it is of another class, so
        // one test covers the two.
        auto *documento = dynamic_cast<DocumentoComercial *>(m_ligacao->DocumentoApi.get());
        if (!documento)
            throw AppError(91, QString::fromLatin1(SemObjecto));
        // The year and the date of one reading of the clock.
        const QDate hoje = Clock::today();
        documento->Cab.Ano = qint16(hoje.year());
        documento->Cab.Data = hoje;
        documento->Cab.AreaGestao = 0;
        documento->Cab.Sector = codigoEscolhido(*ComboSetores);
        documento->Cab.Serie = codigoEscolhido(*ComboSerie);
        // The type list only decides which series are offered: the document is a reservation.
        documento->Cab.TipoDocumento = QStringLiteral("Res");
        documento->Cab.TipoTerceiro = 2;
        documento->Cab.Terceiro = Cliente;
        documento->Cab.TipoPreco = 0;
        documento->Validar();
        // Emptied after Validar, so that nothing the call may have put in these two fields stays.
        documento->Cab.Reference = QString();
        documento->Cab.Reason = QString();
        documento->Origem = 3;
        return true;
    } catch (const AppError &erro) {
        MostraErro(QStringLiteral("Na função pNxtCabAlocar do fGeraOrcamento"), erro);
        return false;
    }
}

// Adds the selected lines to the header made by pNxtCabAlocar and saves the document. True means
// saved. An AppError is shown here and returns false with flag untouched, so GravarDoc does not
// show a second message for it.
bool fGeraOrcamento::pNxtOperacaoDocumento(bool &flag, QString &message)
{
    try {
        auto *documento = dynamic_cast<DocumentoComercial *>(m_ligacao->DocumentoApi.get());
        SessaoApi *sessao = m_ligacao->LigNextVA();
        if (!documento || !sessao)
            throw AppError(91, QString::fromLatin1(SemObjecto));
        const RecordsetPtr linhas = Grelha->recordset();
        for (int r = 0; r < linhas->RecordCount(); ++r) {
            if (!linhas->valueAt(r, Sel).toBool())
                continue;
            // Each row gets a line object of its own. The shared pointer must live until
            // AdicionaLinha has been called, because linha merely points into it.
            const std::shared_ptr<ErpObject> objecto =
                m_ligacao->SageCreateApiObject(QString::fromLatin1(ProgIdDocumentosGcLin));
            auto *linha = dynamic_cast<DocumentosGcLin *>(objecto.get());
            if (!linha)
                throw AppError(91, QString::fromLatin1(SemObjecto));
            linha->TipoDeLinha = 1;
            // Set before SugereValoresLin, which receives the line and needs to find its article
            // there.
            linha->Artigo = linhas->valueAt(r, Artigo);
            linha->Armazem = QStringLiteral("1");
            documento->SugereValoresLin(*linha, true, true, true, false, true, false, true);
            // The quoted name, quantity and price replace what the ERP suggested.
            linha->Descricao = linhas->valueAt(r, Nome);
            linha->Quantidade = linhas->valueAt(r, Qtd);
            linha->PrecoUnitario = linhas->valueAt(r, Preco);
            documento->AdicionaLinha(*linha);
        }
        sessao->PreparaDocumento(1, *documento);
        // Zero is success; for another value the reason is asked of the session.
        if (sessao->GravaDocumento(1, *documento) == 0)
            return true;
        qint32 ok = 0;
        sessao->UltimoResultado(ok, message);
        // A nonzero code or a text is enough to raise the flag: code 0 with a text sets it, and
        // code 0 without a text leaves it false, so no empty box appears.
        flag = ok != 0;
        if (!message.isEmpty() && !flag)
            flag = true;
        return false;
    } catch (const AppError &erro) {
        MostraErro(QStringLiteral("Na função pNxtOperacaoDocumento do fGeraOrcamento"), erro);
        return false;
    }
}

void fGeraOrcamento::DesmarcaLinhas()
{
    // Writes by row number straight into the recordset, not through the grid, hence the refresh at
    // the end.
    for (int linha = 0; linha < rsLinhasOrcamento->RecordCount(); ++linha)
        rsLinhasOrcamento->setValueAt(linha, Sel, false);
    Grelha->refresh();
}
