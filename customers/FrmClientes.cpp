// The customer card: the customer's block, the price history of an article, and a new price
// stored after the operator's confirmation.

#include "customers/FrmClientes.h"

#include "core/Clientes.h"
#include "core/ConfirmaUtilizador.h"
#include "core/Listas.h"
#include "core/cl_Artigos.h"
#include "core/mod_main.h"
#include "customers/EditingGridLook.h"
#include "customers/OperatorConfirmation.h"
#include "customers/PriceRecords.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/Colours.h"
#include "platform/ui/ColumnFields.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Blanks.h"
#include "platform/values/NumberText.h"
#include "platform/values/ValueConversions.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// The design size that the positions below are worked out from. With 12300, btSair starts at 10845
// and ends at 12180, leaving a margin of 120; btCancelar ends at 10725, another 120 before it.
const int Largura = 12300;
const int Altura = 7425;
const QString Preco = QStringLiteral("###,###,###.00");

QString campo(int index)
{
    return ControlBuilder::element(QStringLiteral("Campo"), index);
}

// The history of a customer and an article: article, customer, sale rows, customer, article.
QString sqlHistorico()
{
    // The sale prices are the newest ones: ordered before their limit, inside a derived table so
    // that the union can follow. The union drops identical rows (a price sold twice on one day).
    return QStringLiteral(R"(SELECT h.Data AS "Data", h.Pr AS "Pr", h.Tipo AS "Tipo" FROM (
SELECT v.Data, v.Pr, v.Tipo FROM (
    SELECT c.DATA AS Data, ROUND(l.VALOR * 1.0 / l.QUANT, 2) AS Pr, 'V' AS Tipo
    FROM DOCGCCAB c
    JOIN DOCGCLIN l ON l.NNUMDOC = c.NNUMDOC AND l.TPDOCUM = c.TPDOC AND l.SERIE = c.SERIE
        AND l.ANO = c.ANO
    WHERE c.TPTERC = 2 AND c.AREAG = 4 AND c.NATCONTA = 1 AND c.TPFSTC = 2 AND l.QUANT > 0
        AND l.ARTIGO = ? AND c.TERCEIRO = ? AND c.NVIAS <> -1
    ORDER BY c.DATA DESC, c.TPDOC, c.SERIE, c.NNUMDOC DESC, l.NumLinha
    LIMIT ?) v
UNION
SELECT p.Data, p.Preco, 'C' FROM kvr_Precos_Clientes p WHERE p.Cliente = ? AND p.Artigo = ?
) h ORDER BY h.Data DESC, h.Tipo, h.Pr)");
}

} // namespace

FrmClientes::FrmClientes(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("FrmClientes"));
    setWindowTitle(QStringLiteral("Ficha de Clientes"));
    setDesignSize(Largura, Altura);
}

FrmClientes::~FrmClientes() = default;

// Builds the controls and connects them, but reads no data. Each ControlBuilder places controls
// inside its own container, so the coordinates start again for the page, the frame and the price
// box. The Campo indexes are not in screen order: 7 sits beside 14, and 0 to 6, 8 and 9 are on the
// first tab.
void FrmClientes::criaControlos()
{
    setWorkingLook();

    const ControlBuilder janela(this);
    // The customer's block: code, names, tax number and telephones.
    janela.caption(QStringLiteral("Label(10)"), QStringLiteral("Código"), 120, 120, 1000);
    Campo[10] = janela.field(campo(10), {1200, 120, 1800, 315});
    btLista[1] = janela.button(QStringLiteral("btLista(1)"), QStringLiteral("..."),
                               {3015, 120, 315, 315}, QStringLiteral("Lista de Clientes."));
    janela.caption(QStringLiteral("Label(11)"), QStringLiteral("Nome"), 3600, 120, 800);
    Campo[11] = janela.field(campo(11), {4440, 120, 7740, 315});
    Campo[12] = janela.field(campo(12), {4440, 480, 7740, 315});
    janela.caption(QStringLiteral("Label(13)"), QStringLiteral("Contribuinte"), 120, 840, 1080);
    Campo[13] = janela.field(campo(13), {1200, 840, 1800, 315});
    janela.caption(QStringLiteral("Label(14)"), QStringLiteral("Telefone"), 3600, 840, 800);
    Campo[14] = janela.field(campo(14), {4440, 840, 2400, 315});
    janela.caption(QStringLiteral("Label(7)"), QStringLiteral("Telemóvel"), 7080, 840, 960);
    Campo[7] = janela.field(campo(7), {8100, 840, 2400, 315});

    TabControl =
        janela.add<QTabWidget>(QStringLiteral("TabControl"), {120, 1320, Largura - 240, 5460});

    // "Informação": the customer's address block.
    auto *paginaInfo = new QWidget;
    FrInfo = janela.inside(paginaInfo)
                 .frame(QStringLiteral("FrInfo"), QString(), {60, 60, Largura - 480, 4860});
    const ControlBuilder info(FrInfo);
    const struct
    {
        int index;
        const char *rotulo;
        double topo;
        double largura;
    } endereco[] = {
        {0, "Morada", 240, 8000},        {1, nullptr, 600, 8000},
        {2, "Localidade", 960, 5000},    {3, "Código Postal", 1320, 1500},
        {4, "Fax", 1680, 2400},          {5, "e-mail", 2040, 6000},
        {6, "e-mail envio", 2400, 6000}, {8, "Observações", 2760, 8000},
    };
    for (const auto &c : endereco) {
        // The second address line, index 1, has no label of its own.
        if (c.rotulo)
            info.caption(ControlBuilder::element(QStringLiteral("Label"), c.index),
                         QString::fromUtf8(c.rotulo), 120, c.topo, 1440);
        Campo[c.index] = info.field(campo(c.index), {1680, c.topo, c.largura, 315});
    }
    Campo[9] = info.field(campo(9), {1680, 3120, 8000, 1500});
    Campo[9]->setKind(kvr_input::Kind::MultiLine);
    TabControl->addTab(paginaInfo, QStringLiteral("Informação"));

    // "Movimentos": the article, its price history and the new price.
    auto *paginaMov = new QWidget;
    const ControlBuilder mov(paginaMov);
    mov.caption(QStringLiteral("Label(15)"), QStringLiteral("Artigo"), 240, 240, 700);
    cmp0 = mov.field(QStringLiteral("cmp(0)"), {1020, 240, 2000, 315});
    btLista[0] = mov.button(QStringLiteral("btLista(0)"), QStringLiteral("..."),
                            {3035, 240, 315, 315}, QStringLiteral("Lista de Artigos."));
    Titulo8 = mov.label(QStringLiteral("Titulo(8)"), QString(), {3600, 270, 8000, 255});
    // Starts hidden; PreencheGrelha shows it once there are rows, and hides it again when there
    // are none.
    gr_Mov = mov.add<DataGrid>(QStringLiteral("gr_Mov"), {240, 840, 5655, 3315});
    gr_Mov->setAllowEdit(false);
    gr_Mov->hide();

    gb_Terceiros = mov.frame(QStringLiteral("gb_Terceiros"), QStringLiteral(" Consulta de Preços "),
                             {6120, 840, 5640, 1095});
    const ControlBuilder consulta(gb_Terceiros);
    consulta.caption(QStringLiteral("Label(16)"), QStringLiteral("Preço"), 240, 420, 700);
    cmp1 = consulta.field(QStringLiteral("cmp(1)"), {1020, 420, 2000, 315});
    cmp1->setContent(kvr_input::Content::Number, Preco);
    cmp1->setMaxLength(15);
    cmp1->setCaption(QStringLiteral("Preço"));
    btConf = consulta.btConf({3240, 390, 1335, 375});
    GroupBox1 = OperatorConfirmation::embed(mov, {6120, 2100, 3495, 1695});
    TabControl->addTab(paginaMov, QStringLiteral("Movimentos"));

    btCancelar = janela.btCancelar({Largura - 2910, 6930, 1335, 375});
    btSair = janela.btSair({Largura - 1455, 6930, 1335, 375});

    // These fields only display the record. Campo[10] and Campo[11] are left out of the list and
    // stay open to typing.
    for (int i : {12, 13, 14, 7, 0, 1, 2, 3, 4, 5, 6, 8, 9})
        Campo[i]->setReadOnly(true);
    for (PushButton *lista : btLista) {
        // Pressing a list button must not validate the code being left; otherwise a wrong code
        // would keep the operator from opening the very list that helps to correct it.
        lista->setCausesValidation(false);
        // Not a tab stop: Tab from the code must reach a control that validates it.
        lista->setFocusPolicy(Qt::ClickFocus);
    }

    const QList<QWidget *> ordem = {Campo[10],
                                    Campo[11],
                                    Campo[12],
                                    Campo[13],
                                    Campo[14],
                                    Campo[7],
                                    TabControl,
                                    Campo[0],
                                    Campo[1],
                                    Campo[2],
                                    Campo[3],
                                    Campo[4],
                                    Campo[5],
                                    Campo[6],
                                    Campo[8],
                                    Campo[9],
                                    cmp0,
                                    gr_Mov,
                                    cmp1,
                                    btConf,
                                    GroupBox1->campoCodigo(),
                                    GroupBox1->campoSenha(),
                                    GroupBox1->botaoConfirmar(),
                                    GroupBox1->botaoSair(),
                                    btCancelar,
                                    btSair};
    // Each call places one control after the one before it, so the pairs have to be chained from
    // first to last. A control added to the window belongs in this list at its place on the
    // screen.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    QList<QWidget *> voltam;
    for (kvr_input *c : Campo) {
        if (c != Campo[10])
            voltam << c;
    }
    voltam << cmp0 << cmp1 << GroupBox1->campoCodigo() << GroupBox1->campoSenha();
    EscapeRules::install(this, Campo[10], voltam);

    // Neither reader gets its database here; the methods that use them set bd just before reading.
    Cliente = new Clientes(this);
    Artigo = new cl_Artigos(this);

    liga(Campo[10], &kvr_input::validate, QStringLiteral("Campo_Validate"),
         &FrmClientes::Campo_Validate);
    liga(cmp0, &kvr_input::validate, QStringLiteral("cmp_Validate"), &FrmClientes::cmp_Validate);
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value because the handler runs long after the loop has ended.
        // The button and the field's own list request share one handler, so both ways of opening
        // the list behave alike.
        const auto lista = [this, i] {
            EventGuard::run(QStringLiteral("btLista_Click"), [this, i] { btLista_Click(i); });
        };
        connect(btLista[i], &QPushButton::clicked, this, lista);
        connect(i == 0 ? cmp0 : Campo[10], &kvr_input::listRequested, this, lista);
    }
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"), &FrmClientes::btConf_Click);
    // The leading :: is needed: the window has a method called ConfirmaUtilizador, which hides the
    // class of the same name inside these methods.
    liga(GroupBox1, &::ConfirmaUtilizador::confirmado, QStringLiteral("btConfUt_Click"),
         &FrmClientes::btConfUt_Click);
    liga(GroupBox1, &::ConfirmaUtilizador::abandonado, QStringLiteral("btSairUt_Click"),
         &FrmClientes::btSairUt_Click);
    liga(btCancelar, &QPushButton::clicked, QStringLiteral("btCancelar_Click"),
         &FrmClientes::btCancelar_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"), &FrmClientes::btSair_Click);
}

void FrmClientes::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    ColumnFields::bind(bd, QStringLiteral("CLIENTES"),
                       {{Campo[10], "CODIGO", QStringLiteral("Código")},
                        {Campo[11], "NOME", QStringLiteral("Nome")}});
    ColumnFields::bind(bd, QStringLiteral("ARTIGOS"), {{cmp0, "CODIGO", QStringLiteral("Artigo")}});
    TabControl->setCurrentIndex(0);
    leTopVendas();
    LimpaForm();
}

// Stays 0 when the settings row is absent. The history's limit is then 0, so it shows no sales,
// just the price consultations.
void FrmClientes::leTopVendas()
{
    m_topVendas = 0;
    if (rsParametros && rsParametros->RecordCount() > 0)
        m_topVendas =
            qint16(Mod_Tools::ValorLong(rsParametros->value(QStringLiteral("TopVendas"))));
}

void FrmClientes::mostra(QWidget *Pai)
{
    // Asked before showing, since showing is what gives the card its sub-window. A card that is
    // already open is brought up without being centred again, so it stays where the operator moved
    // it.
    const bool abre = !subWindow();
    showEmbedded(Pai);
    if (abre)
        centreOn(Pai);
}

void FrmClientes::Mostra_old()
{
    LimpaForm();
    showEmbedded(nullptr);
}

void FrmClientes::LimpaForm()
{
    // The card can be cleared before it was ever shown, as Mostra_old does, so the controls must
    // be made to exist before they are touched.
    Load();
    for (kvr_input *c : Campo)
        c->setText(QString());
    cmp0->setText(QString());
    cmp1->setText(QString());
    leTopVendas();
    gr_Mov->hide();
    // A confirmation left half-way must not remain open over an emptied card.
    OperatorConfirmation::dismiss(*GroupBox1);
}

// rs must stand on a row; both callers test Eof first. The code is not among the columns copied,
// because the caller already has it.
void FrmClientes::preencheCliente(const RecordsetPtr &rs)
{
    const auto texto = [&rs](const char *coluna) {
        return Mod_Tools::ValorTexto(rs->value(QString::fromLatin1(coluna)));
    };
    // Pairs each field index with its column. The field labelled "Telemóvel" is filled from the
    // column Telex.
    const struct
    {
        int index;
        const char *coluna;
    } colunas[] = {{11, "Nome"},    {12, "Nome2"}, {13, "NContrib"}, {14, "Telef"},
                   {7, "Telex"},    {0, "Morada"}, {1, "Morada2"},   {2, "Local"},
                   {3, "CdPostal"}, {4, "Fax"},    {5, "email"},     {6, "email_envio_documentos"},
                   {8, "Observ"},   {9, "BlNotas"}};
    for (const auto &c : colunas)
        Campo[c.index]->setText(texto(c.coluna));
}

// For a window that opens the card on a given customer. sArt must be set before the call, because
// the history is read here for that article together with the customer.
void FrmClientes::CarregaCliente(const QString &codigo)
{
    Load();
    Cliente->bd = bd;
    const RecordsetPtr rs = Cliente->Ler(codigo);
    if (rs && !rs->Eof()) {
        Campo[10]->setText(codigo);
        preencheCliente(rs);
        m_cliente = codigo;
    }
    // The article is taken as the opener gives it; its name shows once the operator enters one.
    m_artigo = sArt;
    cmp0->setText(sArt);
    CarregaGrelha();
}

// A blank code passes, so the operator can leave the field without choosing a customer. Otherwise
// the code must be on file: setting Cancel keeps the focus in the field, both after a failed read
// and after an unknown code.
void FrmClientes::Campo_Validate(bool &Cancel)
{
    const QString codigo = Campo[10]->text();
    if (trimBlanks(codigo).isEmpty())
        return;
    Cliente->bd = bd;
    const RecordsetPtr rs = Cliente->Ler(codigo);
    if (!rs) {
        // The reader has shown the database error: nothing is taken.
        Cancel = true;
        return;
    }
    if (rs->Eof()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Cliente inexistente!"), 2);
        Campo[10]->setFocus();
        Cancel = true;
        return;
    }
    // From here the customer counts as accepted. m_cliente changes only after the code was found,
    // and the history and the save use it rather than the text of Campo[10], which may hold
    // something half typed.
    preencheCliente(rs);
    m_cliente = codigo;
    if (cmp0->text().isEmpty())
        return;
    // The customer stands; an article that does not is reported once the focus has moved on
    // from the customer's code, and the operator is taken to it.
    if (!validaArtigo())
        QMetaObject::invokeMethod(
            this, [this] { focaArtigo(); }, Qt::QueuedConnection);
}

// validaArtigo has already told the operator why it refused, so all that remains here is to hold
// the focus.
void FrmClientes::cmp_Validate(bool &Cancel)
{
    if (trimBlanks(cmp0->text()).isEmpty())
        return;
    if (!validaArtigo()) {
        cmp0->setFocus();
        Cancel = true;
    }
}

// Shared by the article's own validation and by a change of customer. True means that the article
// is on file and the history was read again; false means that a message was already shown, so
// callers must not add another.
bool FrmClientes::validaArtigo()
{
    const QString codigo = cmp0->text();
    Artigo->bd = bd;
    Artigo->setsCodigo(codigo);
    const RecordsetPtr rs = Artigo->Ler();
    if (!rs)
        return false; // the reader has shown the database error
    if (rs->Eof()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Artigo inexistente!"), 2);
        return false;
    }
    Titulo8->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("Nome"))));
    // Set before the history is loaded, because CarregaGrelha takes the article from this member
    // and not from the field.
    m_artigo = codigo;
    CarregaGrelha();
    return true;
}

void FrmClientes::focaArtigo()
{
    // Campo_Validate posts this call, so the window may have been unloaded by the time it runs.
    if (!isLoaded())
        return;
    // The article is on the second tab, "Movimentos". Its page has to be the current one first,
    // since a field on a hidden page cannot take the focus.
    TabControl->setCurrentIndex(1);
    cmp0->setFocus();
}

void FrmClientes::CarregaGrelha()
{
    gr_Mov->show();
    RecordsetPtr rs;
    // A failing read is told and leaves the history hidden; the card stays usable, and a save
    // that came before it stays saved and reported.
    try {
        // The values follow the placeholders, and the second half of the union wants customer
        // before article, the reverse of the first. A negative limit becomes 0. With a limit of 5,
        // the five newest sale lines are taken before the union removes duplicates, so two
        // identical ones leave four rows. A line worth 10 for a quantity of 3 shows 3.33; the
        // factor 1.0 in the query keeps the division from being done in whole numbers.
        rs = bd->AbreRecordset(
            sqlHistorico(),
            {m_artigo, m_cliente, int(qMax<qint16>(m_topVendas, 0)), m_cliente, m_artigo});
    } catch (const AppError &erro) {
        MostraErro(QStringLiteral("Na função CarregaGrelha do FrmClientes"), erro);
        gr_Mov->hide();
        return;
    }
    PreencheGrelha(rs);
}

void FrmClientes::PreencheGrelha(const RecordsetPtr &rs)
{
    if (!rs || rs->RecordCount() == 0) {
        gr_Mov->hide();
        return;
    }
    // The order matters: the look removes the columns, binding the rows comes next, and the
    // captions and formats are then set on the grid's columns. Applying the look last would wipe
    // that set-up.
    Act_Grelha();
    gr_Mov->setRecordset(rs);
    Act_Grelha_Campos();
    gr_Mov->refresh();
    gr_Mov->show();
}

void FrmClientes::Act_Grelha()
{
    EditingGridLook look;
    look.lines = 15;
    look.backColour = Colours::windowBack();
    // With HeadingOnly, apply returns before it touches "GroupHeader" and "Pintar", which this
    // plain list does not use.
    look.styles = EditingGridLook::Styles::HeadingOnly;
    look.apply(*gr_Mov);
}

void FrmClientes::Act_Grelha_Campos()
{
    // The keys must match the column aliases of sqlHistorico; renaming one there means renaming it
    // here. In Tipo, "V" marks a sale and "C" a price consultation.
    const struct
    {
        const char *chave;
        const char *titulo;
        FieldType tipo;
        const char *formato;
        double largura;
    } colunas[] = {
        {"Data", "Data", FieldType::Date, "dd-mm-yyyy", 1500},
        {"Pr", "Preço", FieldType::Currency, "###,###,###.00", 2300},
        {"Tipo", "Tipo", FieldType::Text, "", 1500},
    };
    for (const auto &c : colunas) {
        GridColumn &coluna = gr_Mov->column(QString::fromLatin1(c.chave));
        // Titles are read as UTF-8 because "Preço" has a letter outside ASCII; the keys and
        // formats are plain ASCII.
        coluna.setCaption(QString::fromUtf8(c.titulo));
        coluna.setType(c.tipo);
        coluna.setFormat(QString::fromLatin1(c.formato));
        coluna.setWidth(c.largura);
        coluna.setReadOnly(true);
    }
}

// Index 0 picks an article, the other button a customer. Only the code is written here; the rest
// of the card is filled by the validation that runs when the field loses the focus.
void FrmClientes::btLista_Click(int Index)
{
    Listas listas;
    listas.bd = bd;
    QString codigo;
    kvr_input *destino = nullptr;
    if (Index == 0) {
        Artigo->bd = bd;
        RecordsetPtr lista = Artigo->Lista();
        codigo = listas.Artigos(lista);
        destino = cmp0;
    } else {
        Cliente->bd = bd;
        RecordsetPtr lista = Cliente->Lista();
        codigo = listas.Clientes(lista);
        destino = Campo[10];
    }
    // Focus goes to the field even when nothing was picked, so the operator can go on typing. It
    // also has to be there before moveFocus, which works by leaving this field.
    destino->setFocus();
    if (codigo.isEmpty())
        return;
    destino->setText(codigo);
    // Leaving the field validates it. Moved now rather than by a posted Tab: while the list's
    // window gives the activation back, no widget may have the focus to take a keystroke.
    FocusValidation::moveFocus(destino, true);
}

// Empty when the text is not a valid amount. Nothing is cached: btConf_Click checks the text and
// Grava parses it again, so the price stored is the one in the field at the moment of saving.
std::optional<Currency> FrmClientes::precoNovo() const
{
    return parseCurrency(cmp1->text());
}

// Checks the price first, then the customer and the article, and stops at the first fault with the
// focus on what is to be corrected. Nothing is stored here; the save follows in btConfUt_Click,
// when the panel reports that the operator was confirmed.
void FrmClientes::btConf_Click()
{
    if (cmp1->text().isEmpty()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Deve preencher o campo Preço!"), 2);
        cmp1->setFocus();
        return;
    }
    if (!precoNovo()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Valor inválido!"), 2);
        cmp1->setFocus();
        return;
    }
    // A consultation belongs to a customer and an article: without either it would be stored
    // under an empty code, where nobody finds it.
    if (m_cliente.isEmpty()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Cliente inexistente!"), 2);
        Campo[10]->setFocus();
        return;
    }
    if (m_artigo.isEmpty()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Artigo inexistente!"), 2);
        focaArtigo();
        return;
    }
    OperatorConfirmation::ask(*GroupBox1, bd);
}

// The panel gets the database just before it checks the operator.
bool FrmClientes::ConfirmaUtilizador()
{
    GroupBox1->setBd(bd);
    return GroupBox1->Confirma();
}

// Stores the price under the accepted customer and article and the operator named in the panel, so
// the panel must still hold its code when this runs. False means that a message was shown and that
// the typed price is left in the field for another try.
bool FrmClientes::Grava()
{
    const std::optional<Currency> preco = precoNovo();
    if (!preco) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Valor inválido!"), 2);
        return false;
    }
    PriceConsultation consulta;
    consulta.Cliente = m_cliente;
    consulta.Artigo = m_artigo;
    consulta.Preco = *preco;
    consulta.Utilizador = GroupBox1->Codigo();
    // Begun outside the try: if the transaction cannot start, there is nothing to undo and the
    // error goes on to the caller.
    bd->IniciaTransacao();
    try {
        PriceRecords(*bd).writeConsultation(consulta);
        bd->ConfirmaTransacao();
    } catch (const AppError &erro) {
        // The error may come from a commit that has already ended the transaction, so it is undone
        // only while one is still open.
        if (bd->emTransacao())
            bd->AnulaTransacao();
        MostraErro(QStringLiteral("Na função Grava do FrmClientes"), erro);
        return false;
    }
    // Emptied only after the commit, so that pressing the button again asks for a price instead of
    // storing the same one twice. The history is then read again to include the new consultation.
    cmp1->setText(QString());
    CarregaGrelha();
    // Set only once the price is stored.
    VoltaCarregar = true;
    return true;
}

void FrmClientes::btConfUt_Click()
{
    GroupBox1->hide();
    const bool gravou = Grava();
    // Cleared after Grava, which takes the operator's code from the panel; clearing it earlier
    // would store the price without an operator. It is cleared after a failed save too, so the
    // next try asks for the operator again.
    GroupBox1->Limpa();
    // Announced last, when the price is committed and the panel is already hidden and empty, so a
    // receiver that reads the prices again finds the new one.
    if (gravou)
        Q_EMIT MeuVoltaCarregar();
}

// Giving up the confirmation stores nothing and leaves the typed price in its field.
void FrmClientes::btSairUt_Click()
{
    OperatorConfirmation::dismiss(*GroupBox1);
    focaArtigo();
}

void FrmClientes::btCancelar_Click()
{
    LimpaForm();
    // After clearing, work starts again from the customer's code, the field from which the rest of
    // the card is filled.
    Campo[10]->setFocus();
}

void FrmClientes::btSair_Click()
{
    Unload();
}
