// The needs review: the ERP login, the filters, the grid of open needs with its cell checks, and
// storing, deleting and ordering the ticked needs.

#include "purchase_needs/RupturaStocks.h"

#include "core/Fornecedor.h"
#include "core/LigacaoErp.h"
#include "core/Mod_Tools.h"
#include "core/cl_Artigos.h"
#include "core/mod_main.h"
#include "platform/ui/Colours.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/Clock.h"
#include "platform/values/NumberText.h"
#include "purchase_needs/CodePick.h"
#include "purchase_needs/PurchaseHelp.h"
#include "purchase_needs/PurchaseNeeds.h"

#include <QApplication>
#include <QLabel>
#include <QSet>

namespace {

// Runs a window whose grid is a working copy of the open needs: CarregaGrelha copies the query's
// rows into rsNecessidades, the cell checks guard and complete what the operator changes there,
// and the buttons read the rows back through linhasDaGrelha before they write to the tables.
// Ordering needs the ERP session held by m_ligacao, while needs and purchase help go through bd.
// Form_Load must run before the filters are used, since it creates the article and supplier
// readers. Hiding the grid does not empty it, so ordered or deleted rows are taken out explicitly.
const QString Marcar = QStringLiteral("&Marcar");
const QString Desmarcar = QStringLiteral("&Desmarcar");

// A grid cell as a text; an empty text for null.
QString texto(const QVariant &valor)
{
    return Mod_Tools::ValorTexto(valor);
}

} // namespace

RupturaStocks::RupturaStocks(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("RupturaStocks"));
    setWindowTitle(QStringLiteral("Encomendar a Fornecedores"));
    // A fixed dialog: neither minimised nor maximised.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // A failed or cancelled login closes the window before it is shown.
    m_ligacao = std::make_unique<LigacaoErp>(nullptr, this, [this] {
        // Only a window already on screen needs hiding; when the login fails during mostra it goes
        // straight to Unload.
        if (isVisible())
            hide();
        Unload();
    });
}

// Defaulted here and not in the header, because the unique_ptr members need the full types of
// LigacaoErp, cl_Artigos and Fornecedor to delete them, and the header only declares those.
RupturaStocks::~RupturaStocks() = default;

void RupturaStocks::criaControlos()
{
    setWorkingLook();
    setDesignSize(19875, 9150);
    setMinimumSize(designSize());

    const ControlBuilder janela(this);
    struct Filtro
    {
        const char *titulo;
        const char *dica;
        const char *dicaLista;
    };
    static const Filtro filtros[] = {
        {"1º Artigo", "Código de Artigo.", "Lista de Artigos."},
        {"Ult.Artigo", "Código de Artigo.", "Lista de Artigos."},
        {"1º Forn.", "Código do Fornecedor.", "Lista de Fornecedores."},
        {"Ult.Forn", "Código do Fornecedor.", "Lista de Fornecedores."},
    };
    for (int i = 0; i < 4; ++i) {
        // Each filter takes 3360 units: for i = 2 the caption starts at 6840, the field at 7860
        // and the list button at 9690, which ends at 10005, before the next caption at 10200. The
        // fourth filter ends at 13365, clear of btCarga at 13680.
        const double esquerda = 120 + i * 3360;
        Titulo[i] = janela.caption(ControlBuilder::element(QStringLiteral("Titulo"), i),
                                   QString::fromUtf8(filtros[i].titulo), esquerda, 150, 1020);
        Campo[i] =
            janela.field(ControlBuilder::element(QStringLiteral("Campo"), i),
                         {esquerda + 1020, 150, 1800, 315}, QString::fromUtf8(filtros[i].dica));
        // The same 15 characters that Artigo and Fornec have in rsNecessidades.
        Campo[i]->setMaxLength(15);
        btLista[i] = janela.button(ControlBuilder::element(QStringLiteral("btLista"), i),
                                   QStringLiteral("..."), {esquerda + 2850, 150, 315, 315},
                                   QString::fromUtf8(filtros[i].dicaLista));
        // Pressing the list button must not first check the field being left: an unknown code
        // there holds the focus and would keep the operator from the list that could replace it.
        btLista[i]->setCausesValidation(false);
        // Not a tab stop: Tab from a filter goes on to the next one, which checks it.
        btLista[i]->setFocusPolicy(Qt::ClickFocus);
    }
    btCarga = janela.button(QStringLiteral("btCarga"), QStringLiteral("&Carregar"),
                            {13680, 120, 1335, 375}, QStringLiteral("Carregar."));
    btMarcar = janela.button(QStringLiteral("btMarcar"), Marcar, {15120, 120, 1335, 375},
                             QStringLiteral("Marcar/Desmarcar"));
    btMarcar->setCausesValidation(false);

    Grelha = janela.add<DataGrid>(QStringLiteral("Grelha"), {120, 660, 19635, 7740});
    Grelha->hide();

    btConf = janela.btConf({120, 8610, 1335, 375});
    btCancelar = janela.btCancelar({1560, 8610, 1335, 375});
    btAnular = janela.button(QStringLiteral("btAnular"), QStringLiteral("&Anular"),
                             {3000, 8610, 1335, 375}, QStringLiteral("Anular."));
    btEncomendar =
        janela.button(QStringLiteral("btEncomendar"), QStringLiteral("&Encomendar"),
                      {4440, 8610, 1335, 375}, QStringLiteral("Encomendar ao Fornecedor."));
    btEncomendar->setCausesValidation(false);
    btSair = janela.btSair({18420, 8610, 1335, 375});

    EscapeRules::install(this, Campo[0], {Campo[1], Campo[2], Campo[3]});
    for (int i = 0; i < 4; ++i) {
        // The lambda copies i, which no longer exists when the signal arrives, and takes Cancel by
        // reference, which is how the verdict of Campo_Validate gets back to the field.
        connect(Campo[i], &kvr_input::validate, this, [this, i](bool &Cancel) {
            EventGuard::run(QStringLiteral("Campo_Validate"), [&] { Campo_Validate(i, Cancel); });
        });
        connect(Campo[i], &kvr_input::listRequested, this, [this, i] {
            EventGuard::run(QStringLiteral("Campo_PediuLista"), [&] { Campo_PediuLista(i); });
        });
        connect(btLista[i], &QPushButton::clicked, this, [this, i] {
            EventGuard::run(QStringLiteral("btLista_Click"), [&] { btLista_Click(i); });
        });
    }
    liga(btCarga, &QPushButton::clicked, QStringLiteral("btCarga_Click"),
         &RupturaStocks::btCarga_Click);
    liga(btMarcar, &QPushButton::clicked, QStringLiteral("btMarcar_Click"),
         &RupturaStocks::btMarcar_Click);
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"),
         &RupturaStocks::btConf_Click);
    liga(btCancelar, &QPushButton::clicked, QStringLiteral("btCancelar_Click"),
         &RupturaStocks::btCancelar_Click);
    liga(btAnular, &QPushButton::clicked, QStringLiteral("btAnular_Click"),
         &RupturaStocks::btAnular_Click);
    liga(btEncomendar, &QPushButton::clicked, QStringLiteral("btEncomendar_Click"),
         &RupturaStocks::btEncomendar_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"),
         &RupturaStocks::btSair_Click);
    liga(Grelha, &DataGrid::validateCell, QStringLiteral("Grelha_ValidateCell"),
         &RupturaStocks::Grelha_ValidateCell);
    liga(Grelha, &DataGrid::cellButtonClicked, QStringLiteral("Grelha_CellButtonClick"),
         &RupturaStocks::Grelha_CellButtonClick);
}

bool RupturaStocks::bFezLogin() const
{
    return m_ligacao->bFezLogin;
}

SessaoApi *RupturaStocks::LigNextVA() const
{
    return m_ligacao->LigNextVA();
}

void RupturaStocks::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    centreOnScreen();
    // The opener sets bd after the constructor has run, so the connection and the two readers can
    // only be given it here.
    m_ligacao->bd = bd;
    // Uses Grelha and the four Campo pointers without testing them, so criaControlos must have run
    // before this.
    LimparForm();
    oArtigos = std::make_unique<cl_Artigos>();
    oArtigos->bd = bd;
    oFornecedor = std::make_unique<Fornecedor>();
    oFornecedor->bd = bd;
}

void RupturaStocks::Form_Unload()
{
    // The connection lives as long as the window: every order of the session goes through it.
    m_ligacao->DesligarNext();
}

// ---- ERP login ------------------------------------------------------------------------------

void RupturaStocks::mostra()
{
    // Loading comes before the login so that the controls exist and m_ligacao has its bd when the
    // login starts.
    Load();
    repaint();
    FazerLogin();
}

bool RupturaStocks::FazerLogin()
{
    return m_ligacao->FazerLogin();
}

void RupturaStocks::PedeLoginApi()
{
    m_ligacao->PedeLoginApi();
}

bool RupturaStocks::LigarNext()
{
    return m_ligacao->LigarNext();
}

// ---- Filters --------------------------------------------------------------------------------

void RupturaStocks::Campo_Validate(int Index, bool &Cancel)
{
    const QString codigo = Campo[Index]->text();
    if (trimBlanks(codigo).isEmpty())
        return;
    // Kept in the field until the code is known, also when the reader failed (it told why).
    Cancel = true;
    RecordsetPtr rs;
    // Indexes 0 and 1 are the article bounds, 2 and 3 the supplier bounds. A bound has to be an
    // existing code, not merely a place in the sort order: "A" as first article is refused unless
    // an article has exactly that code.
    if (Index <= 1) {
        oArtigos->setsCodigo(codigo);
        rs = oArtigos->Ler();
    } else {
        rs = oFornecedor->Ler(codigo);
    }
    if (!rs)
        return;
    if (rs->Eof()) {
        Mod_Tools::Mensagem(QString(),
                            Index <= 1 ? QStringLiteral("Artigo inexistente!")
                                       : QStringLiteral("Fornecedor inexistente!"),
                            2);
        Campo[Index]->setFocus();
        return;
    }
    Cancel = false;
}

void RupturaStocks::Campo_PediuLista(int Index)
{
    btLista_Click(Index);
}

void RupturaStocks::btLista_Click(int Index)
{
    // The same index split as in Campo_Validate: the list offered has to match the reader that
    // will check the chosen code.
    const QString codigo =
        Index <= 1 ? CodePick::article(bd, *oArtigos) : CodePick::supplier(bd, *oFornecedor);
    CodePick::intoField(Campo[Index], codigo);
}

// ---- The grid -------------------------------------------------------------------------------

void RupturaStocks::CarregaGrelha(bool Default)
{
    PurchaseNeeds necessidades;
    necessidades.bd = bd;
    // A blank filter is no filter, as its check takes it.
    const auto limite = [this](int i) {
        // trimBlanks only decides whether there is a filter; the text itself is passed on as
        // typed.
        return trimBlanks(Campo[i]->text()).isEmpty() ? QString() : Campo[i]->text();
    };
    // The four values fill Ranges by position, so the order of the filters in criaControlos must
    // stay first article, last article, first supplier, last supplier.
    RecordsetPtr rs = necessidades.openNeeds({limite(0), limite(1), limite(2), limite(3)});
    if (rs->Eof()) {
        // The rows of an earlier load stay in the hidden grid.
        Grelha->hide();
        return;
    }

    // A copy in memory, since openNeeds returns a read-only set and the grid has to change
    // quantity, supplier, price and reference. Every field of that query must be listed here,
    // because the loop below copies by name. Inactivo is not in the query: it exists only in this
    // copy and carries the tick.
    rsNecessidades = Recordset::createInMemory({
        {QStringLiteral("Artigo"), FieldType::Text, 15},
        {QStringLiteral("NOME"), FieldType::Text, 80},
        {QStringLiteral("RefArt"), FieldType::Text, 30},
        {QStringLiteral("STDISP"), FieldType::Currency},
        {QStringLiteral("STMIN"), FieldType::Currency},
        {QStringLiteral("STMAX"), FieldType::Currency},
        {QStringLiteral("DataPedido"), FieldType::DateTime},
        {QStringLiteral("Qtd"), FieldType::Currency},
        {QStringLiteral("Fornec"), FieldType::Text, 15},
        {QStringLiteral("PrUnit"), FieldType::Currency},
        {QStringLiteral("Inactivo"), FieldType::Bool},
        {QStringLiteral("Id"), FieldType::Int32},
    });
    for (; !rs->Eof(); rs->MoveNext()) {
        rsNecessidades->AddNew();
        for (int i = 0; i < rs->FieldCount(); ++i)
            rsNecessidades->setValue(rs->fieldInfo(i).name, rs->value(i));
        // Every row starts with the same tick: false from btCarga, true or false from btMarcar.
        rsNecessidades->setValue(QStringLiteral("Inactivo"), Default);
        rsNecessidades->Update();
    }
    Act_Grelha();
    Grelha->setRecordset(rsNecessidades);
    // Looks its columns up by field name, so it follows setRecordset, which brings the fields.
    Act_Grelha_Campos();
    Grelha->show();
}

void RupturaStocks::Act_Grelha()
{
    Grelha->setDataMode(DataGrid::DataMode::Bound);
    // Adding and deleting are closed to the operator only; retiraDaGrelha still removes rows
    // through deleteRow.
    Grelha->setAllowAdd(false);
    Grelha->setAllowDelete(false);
    Grelha->setAllowEdit(true);
    Grelha->setFont(Fonts::font(QStringLiteral("Verdana"), 8));
    Grelha->setAlternatingColours(Colours::rowFirst(), Colours::rowSecond());
    GridStyle &heading = Grelha->style(QStringLiteral("Heading"));
    heading.setAlignment(Qt::AlignCenter);
    heading.setFont(Fonts::font(QStringLiteral("Verdana"), 8));
}

void RupturaStocks::Act_Grelha_Campos()
{
    struct Coluna
    {
        const char *chave;
        const char *titulo;
        FieldType tipo;
        double largura;
        const char *formato;
        int comprimento;
        bool editavel;
    };
    // Each chave must be a field name of rsNecessidades. The visible columns add up to 19350 of
    // the grid's 19635 units, so a wider column has to take its room from another. RefArt is
    // read-only for the operator although it can change: ValidaFornecedorGrelha fills it when the
    // supplier changes.
    static const Coluna colunas[] = {
        {"Artigo", "Artigo", FieldType::Text, 1500, "", 20, false},
        {"NOME", "Designação Artigo", FieldType::Text, 5300, "", 50, false},
        {"RefArt", "Ref.Forn.", FieldType::Text, 2000, "", 20, false},
        {"STDISP", "Stk. Exist.", FieldType::Currency, 1400, "##,###.00", 10, false},
        {"STMIN", "Stock Min.", FieldType::Currency, 1400, "##,###.00", 10, false},
        {"STMAX", "Stock Max.", FieldType::Currency, 1400, "##,###", 10, false},
        {"DataPedido", "Data", FieldType::DateTime, 1300, "dd-mm-yyyy", 15, false},
        {"Qtd", "Quant.", FieldType::Currency, 1400, "##,###.00", 10, true},
        {"Fornec", "Fornecedor", FieldType::Text, 1600, "", 15, true},
        {"PrUnit", "Preço", FieldType::Currency, 1400, "#,###.#0", 10, true},
        {"Inactivo", "...", FieldType::Bool, 650, "", 0, true},
        {"Id", "Id", FieldType::Int32, 1800, "", 15, false},
    };
    for (const Coluna &c : colunas) {
        GridColumn &coluna = Grelha->column(QLatin1String(c.chave));
        coluna.setCaption(QString::fromUtf8(c.titulo));
        coluna.setType(c.tipo);
        coluna.setWidth(c.largura);
        // An empty formato leaves the column's own format alone.
        if (*c.formato)
            coluna.setFormat(QLatin1String(c.formato));
        coluna.setEditLength(c.comprimento);
        coluna.setReadOnly(!c.editavel);
    }
    Grelha->column(QStringLiteral("Fornec")).setButton(true);
    for (const char *codigos : {"Artigo", "RefArt", "Fornec"})
        Grelha->column(QLatin1String(codigos)).setHoldsCodes(true);
    Grelha->column(QStringLiteral("Inactivo")).setEditor(GridColumn::Editor::CheckBox);
    // Hidden but still needed: linhasDaGrelha and retiraDaGrelha tell the needs apart by it.
    Grelha->column(QStringLiteral("Id")).setHidden(true);
}

void RupturaStocks::LerAjuda(RecordsetPtr &rs, const QString &Codigo, const QString &Forn)
{
    PurchaseHelp ajuda;
    ajuda.bd = bd;
    rs = ajuda.rows(Codigo, Forn);
}

void RupturaStocks::Grelha_ValidateCell(int Row, int Col, const QVariant &newValue,
                                        const QVariant &, bool &Cancel)
{
    // The event counts rows and columns from 1, the grid's own access from 0. Col 8 becomes index
    // 7, which is Qtd, and Row - 1 below does the same for the row.
    const QString chave = Grelha->column(Col - 1).key();
    if (chave == QLatin1String("Qtd") || chave == QLatin1String("PrUnit")) {
        // What the cell took as a number is one; a text it could not take, or nothing, is not.
        if (newValue.metaType() != QMetaType::fromType<Currency>() && !isNumeric(texto(newValue))) {
            Mod_Tools::Mensagem(QString(), QStringLiteral("Valor inválido!"), 2);
            Cancel = true;
        }
    } else if (chave == QLatin1String("Fornec")) {
        // Assigned in both directions, unlike the number check, which only ever sets it to true.
        // An accepted supplier also changes RefArt in the same row.
        Cancel = !ValidaFornecedorGrelha(Row - 1, texto(newValue));
    }
}

bool RupturaStocks::ValidaFornecedorGrelha(int linha, const QString &fornecedor)
{
    if (trimBlanks(fornecedor).isEmpty()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Campo obrigatório"), 2);
        return false;
    }
    // Nothing in the row has been touched up to here, so a supplier that cannot be read or does
    // not exist leaves its reference as it was.
    RecordsetPtr rs = oFornecedor->Ler(fornecedor);
    if (!rs)
        return false;
    if (rs->Eof()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Fornecedor não existente!"), 2);
        return false;
    }
    // The reference follows the supplier the row now holds.
    RecordsetPtr ajuda;
    // The supplier comes from the argument and not from the grid: while the cell is being checked,
    // the row's Fornec may still be the old one.
    LerAjuda(ajuda, texto(Grelha->value(linha, QStringLiteral("Artigo"))), fornecedor);
    // Without a help row for the pair the reference is emptied. Keeping it would send the previous
    // supplier's reference along with an order to the new one.
    Grelha->setValue(linha, QStringLiteral("RefArt"),
                     ajuda->Eof() ? QString() : texto(ajuda->value(QStringLiteral("RefArt"))));
    return true;
}

void RupturaStocks::Grelha_CellButtonClick(int, int)
{
    const QString codigo = CodePick::supplier(bd, *oFornecedor);
    // Before the test for an empty code, so that closing the list without a choice also leads back
    // to the grid.
    Grelha->setFocus();
    if (codigo.isEmpty())
        return;
    // The chosen code goes through the supplier check now, as if typed and left.
    Grelha->setCurrentCellText(codigo);
    // Leads to Grelha_ValidateCell, so a chosen supplier brings its reference into the row just as
    // a typed one does. The text must be in the cell first, as it is what gets checked.
    FocusValidation::validateNow(Grelha);
}

QVector<NeedLine> RupturaStocks::linhasDaGrelha() const
{
    QVector<NeedLine> linhas;
    // Every row is returned, ticked or not, so entry i of the result is grid row i.
    // GravaNecessidades relies on this to fetch the date of a line; leaving rows out here would
    // pair needs with the dates of others.
    for (int linha = 0; linha < Grelha->rowCount(); ++linha) {
        NeedLine n;
        n.artigo = texto(Grelha->value(linha, QStringLiteral("Artigo")));
        n.refArt = texto(Grelha->value(linha, QStringLiteral("RefArt")));
        // Quantity and price stay as the cell's raw value; GravaNecessidades converts them when it
        // builds the need.
        n.qtd = Grelha->value(linha, QStringLiteral("Qtd"));
        n.fornec = texto(Grelha->value(linha, QStringLiteral("Fornec")));
        n.prUnit = Grelha->value(linha, QStringLiteral("PrUnit"));
        n.ticked = Grelha->value(linha, QStringLiteral("Inactivo")).toBool();
        n.id = Mod_Tools::ValorLong(Grelha->value(linha, QStringLiteral("Id")));
        linhas << n;
    }
    return linhas;
}

void RupturaStocks::retiraDaGrelha(const QVector<qint32> &ids)
{
    const QSet<qint32> saem(ids.cbegin(), ids.cend());
    // From the bottom up, because deleting a row moves the ones below it. With rows 1 and 2 of
    // four to go, a downward loop would delete 1, find the old row 3 at position 2 and miss the
    // old row 2; upwards, 2 goes first and 1 keeps its place.
    for (int linha = Grelha->rowCount() - 1; linha >= 0; --linha) {
        if (saem.contains(Mod_Tools::ValorLong(Grelha->value(linha, QStringLiteral("Id")))))
            Grelha->deleteRow(linha);
    }
}

// ---- Buttons --------------------------------------------------------------------------------

void RupturaStocks::btCarga_Click()
{
    CarregaGrelha(false);
}

void RupturaStocks::btMarcar_Click()
{
    // The caption is the only record of the state: "&Marcar" means the next press ticks all,
    // "&Desmarcar" that it clears all. Each press loads the needs again, so where any are found,
    // edits not yet stored give way to the values in the table.
    if (btMarcar->text() == Marcar) {
        CarregaGrelha(true);
        btMarcar->setText(Desmarcar);
    } else {
        CarregaGrelha(false);
        btMarcar->setText(Marcar);
    }
}

void RupturaStocks::GravaNecessidades()
{
    const QVector<NeedLine> linhas = linhasDaGrelha();
    QVector<std::pair<qint32, PurchaseNeed>> marcadas;
    for (int i = 0; i < linhas.size(); ++i) {
        const NeedLine &linha = linhas[i];
        // Changes made in a row without a tick are not stored.
        if (!linha.ticked)
            continue;
        // NeedLine as filled by linhasDaGrelha has no date, so it is read from the grid by row
        // number. A need without a valid date gets the moment of saving.
        const QDateTime data = Grelha->value(i, QStringLiteral("DataPedido")).toDateTime();
        marcadas.append({linha.id, PurchaseNeed{linha.artigo, linha.refArt,
                                                data.isValid() ? data : Clock::now(),
                                                Mod_Tools::ValorMoeda(linha.qtd), linha.fornec,
                                                Mod_Tools::ValorMoeda(linha.prUnit)}});
    }
    PurchaseNeeds necessidades;
    necessidades.bd = bd;
    necessidades.rewriteOpen(marcadas);
}

void RupturaStocks::btConf_Click()
{
    // If storing throws, the next call is not reached, and the grid and the filters stay as they
    // are for another try.
    GravaNecessidades();
    btCancelar_Click();
}

void RupturaStocks::LimparForm()
{
    // The focus is left alone, as Form_Load comes through here too, before the window is shown;
    // btCancelar_Click adds that step.
    Grelha->hide();
    for (kvr_input *campo : Campo)
        campo->setText(QString());
}

void RupturaStocks::btCancelar_Click()
{
    LimparForm();
    Campo[0]->setFocus();
}

void RupturaStocks::btAnular_Click()
{
    // An answer other than 1 leaves both the needs and the grid as they were.
    if (Mod_Tools::Mensagem(QString(),
                            QStringLiteral("Vai anular as necessidades selecionadas!\n"
                                           "Pretende continuar?"),
                            3) != 1)
        return;
    QVector<qint32> ids;
    for (const NeedLine &linha : linhasDaGrelha()) {
        if (linha.ticked)
            ids << linha.id;
    }
    PurchaseNeeds necessidades;
    necessidades.bd = bd;
    // The table goes first: should this throw, the rows are still in the grid. A ticked need that
    // another desk has ordered meanwhile stays in the table, yet its row leaves the grid, because
    // ids holds what was ticked and not what was deleted.
    necessidades.removeOpen(ids);
    // Deleted needs leave the grid: no later press may act on them.
    retiraDaGrelha(ids);
    btCancelar_Click();
}

void RupturaStocks::btEncomendar_Click()
{
    const SupplierOrderSettings definicoes = SupplierOrderSettings::from(rsParametros);
    // The rows as they stand now: orders leave the grid as they are made, and the purchase help
    // takes every row of the press afterwards.
    const QVector<NeedLine> linhas = linhasDaGrelha();
    const QStringList fornecedores = SupplierOrdering::suppliers(linhas);
    if (fornecedores.isEmpty()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Não foram selecionadas necessidades"), 2);
        return;
    }

    // Checked before the loop, so without a session no order is made, no need is marked and no
    // proposal is recorded.
    SessaoApi *sessao = LigNextVA();
    if (!sessao)
        throw AppError(AppError::Unspecified, QStringLiteral("Não há ligação ao ERP."));
    SupplierOrdering encomendas(*sessao, definicoes);
    PurchaseNeeds necessidades;
    necessidades.bd = bd;
    ChaveDocumento chave;
    for (const QString &fornecedor : fornecedores) {
        const SupplierOrdering::Outcome encomenda = encomendas.order(fornecedor, linhas, chave);
        // One refused order does not stop the others. With suppliers F1 and F2 and F1 refused, its
        // message is shown, its rows stay in the grid and its needs stay unmarked, and F2 is still
        // tried.
        if (!encomenda.created) {
            Mod_Tools::Mensagem(QString(), encomenda.message, 2);
            continue;
        }
        // The order exists: its needs must never be ordered again from this grid, whatever
        // happens to their mark below.
        retiraDaGrelha(encomenda.ids);
        // The mark runs on the desk's connection, apart from the ERP's: a failure is told and
        // the other suppliers go on.
        try {
            necessidades.markOrdered(encomenda.ids);
        } catch (const AppError &erro) {
            Mod_Tools::Mensagem(QString(), erro.description(), 2);
        }
    }

    // Runs once, after the loop, and is handed the rows of refused suppliers too, since linhas was
    // not reduced along with the grid.
    SupplierOrdering::recordProposals(*bd, linhas);
    // Hides the rows of a refused supplier with the rest; as this press did not mark their needs,
    // a new load can list them again.
    btCancelar_Click();
}

void RupturaStocks::btSair_Click()
{
    Unload();
}
