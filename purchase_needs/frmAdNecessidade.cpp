// The new-need window: the article's figures and purchase proposal, the supplier check, the pick
// lists, the operator's confirmation and the need stored open.

#include "purchase_needs/frmAdNecessidade.h"

#include "core/ConfirmaUtilizador.h"
#include "core/Fornecedor.h"
#include "core/Mod_Tools.h"
#include "core/cl_Artigos.h"
#include "platform/ui/Colours.h"
#include "platform/ui/ColumnFields.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Blanks.h"
#include "platform/values/Clock.h"
#include "platform/values/Format.h"
#include "purchase_needs/CodePick.h"
#include "purchase_needs/PurchaseHelp.h"
#include "purchase_needs/PurchaseNeeds.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace {

// Mask of the fields marked numero in the table of criaControlos.
const QString Valores = QStringLiteral("###,###,###.00");

} // namespace

frmAdNecessidade::frmAdNecessidade(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmAdNecessidade"));
    setWindowTitle(QStringLiteral("Nova Necessidade"));
    // A window to note a need in passing: it never grows past its design.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
}

// Defined here, where cl_Artigos and Fornecedor are complete types; the header only declares them,
// and the unique_ptr members need the full types to delete them.
frmAdNecessidade::~frmAdNecessidade() = default;

void frmAdNecessidade::criaControlos()
{
    setWorkingLook();
    // Sizes and positions are in twips, 15 to a pixel at 96 dpi: 7785 by 4815 is 519 by 321
    // pixels.
    setDesignSize(7785, 4815);

    const ControlBuilder janela(this);
    struct Campo
    {
        const char *titulo;
        double esquerda; // of the caption; the field stands 1560 twips to its right
        double topo;
        double largura;
        int comprimento;
        bool numero;
        bool editavel;
        const char *dica;
    };
    // A row's place in this table is its index in cmp and Titulo, and the handlers address the
    // fields by that number: 3 is the price, 4 the quantity, 5 to 8 the stock and order figures, 9
    // and 10 the last purchase. A row inserted in the middle would shift them all.
    static const Campo campos[] = {
        // The article and the supplier take their columns' lengths (Form_Load).
        {"Artigo", 120, 120, 1800, 0, false, true, "Artigo"},
        {"Fornecedor", 120, 540, 1800, 0, false, true, "Fornecedor"},
        {"Ref.Fornec.", 120, 960, 2700, 20, false, true, "Referência do Fornecedor"},
        {"Preço", 120, 1380, 1500, 15, true, true, "Preço"},
        {"Quantidade", 3840, 1380, 1500, 15, true, true, "Quantidade"},
        {"Stock Real", 120, 1860, 1500, 15, true, false, ""},
        {"Stock Prazo", 3840, 1860, 1500, 15, true, false, ""},
        {"Enc.Cliente", 120, 2280, 1500, 15, true, false, ""},
        {"Enc.Fornec.", 3840, 2280, 1500, 15, true, false, ""},
        {"Data Últ.Compra", 120, 2700, 1500, 15, false, false, ""},
        {"Qtd Últ.Compra", 3840, 2700, 1500, 15, true, false, ""},
    };
    // The 11 matches the rows of campos and the size of Titulo; the three must change together.
    // Elements 11 and 12 of cmp are filled further down.
    for (int i = 0; i < 11; ++i) {
        const Campo &c = campos[i];
        Titulo[i] = janela.caption(ControlBuilder::element(QStringLiteral("Titulo"), i),
                                   QString::fromUtf8(c.titulo), c.esquerda, c.topo, 1500);
        // A caption at 120 puts its field at 1680, and one at 3840 puts it at 5400, where a width
        // of 1500 ends at 6900, inside the window.
        cmp[i] =
            janela.field(ControlBuilder::element(QStringLiteral("cmp"), i),
                         {c.esquerda + 1560, c.topo, c.largura, 315}, QString::fromUtf8(c.dica));
        cmp[i]->setMaxLength(c.comprimento);
        if (c.numero)
            cmp[i]->setContent(kvr_input::Content::Number, Valores);
        // The figures are filled by ValidaArtigo only; neither Tab nor a click brings the operator
        // into them.
        if (!c.editavel) {
            cmp[i]->setReadOnly(true);
            cmp[i]->setFocusPolicy(Qt::NoFocus);
            cmp[i]->setBackColor(Colours::windowBack());
        }
    }

    const char *dicasLista[] = {"Lista de Artigos.", "Lista de Fornecedores."};
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the article and 1 the supplier, as in cmp and tit. Their fields end at 1680 +
        // 1800 = 3480, so the button at 3510 leaves a gap of 30.
        btLista[i] = janela.button(ControlBuilder::element(QStringLiteral("btLista"), i),
                                   QStringLiteral("..."), {3510, campos[i].topo, 315, 315},
                                   QString::fromUtf8(dicasLista[i]));
        // The list has to open even while the field holds a code that its check would refuse.
        btLista[i]->setCausesValidation(false);
        // Not a tab stop: Tab from the code goes on to the next field, which checks it.
        btLista[i]->setFocusPolicy(Qt::ClickFocus);
        tit[i] = janela.label(ControlBuilder::element(QStringLiteral("tit"), i), QString(),
                              {3960, campos[i].topo + 30, 3700, 255});
    }

    btConf = janela.btConf({120, 4335, 1335, 375});
    btCancelar = janela.btCancelar({1560, 4335, 1335, 375});
    // Cancelling must also work with a refused code in the field, so the click does not start the
    // check.
    btCancelar->setCausesValidation(false);
    btSair = janela.btSair({6330, 4335, 1335, 375});

    // The operator's confirmation, shown under the figures when the need is confirmed.
    GroupBox1 =
        janela.add<::ConfirmaUtilizador>(QStringLiteral("GroupBox1"), {3360, 3090, 4275, 1155});
    GroupBox1->setNomes(QStringLiteral("GroupBox1"), QStringLiteral("cmp(11)"),
                        QStringLiteral("cmp(12)"), QStringLiteral("btConfUt"),
                        QStringLiteral("btSairUt"));
    // The box's own fields are put in cmp as well, so that the loop in LimparForm empties them
    // with the rest.
    cmp[11] = GroupBox1->campoCodigo();
    cmp[12] = GroupBox1->campoSenha();

    // Only the article and the supplier are checked and have a list. The index is captured by
    // value because the handlers outlive this loop.
    for (int i : {0, 1}) {
        connect(cmp[i], &kvr_input::validate, this, [this, i](bool &Cancel) {
            EventGuard::run(QStringLiteral("cmp_Validate"), [&] { cmp_Validate(i, Cancel); });
        });
        connect(cmp[i], &kvr_input::listRequested, this, [this, i] {
            EventGuard::run(QStringLiteral("cmp_PediuLista"), [&] { cmp_PediuLista(i); });
        });
        connect(btLista[i], &QPushButton::clicked, this, [this, i] {
            EventGuard::run(QStringLiteral("btLista_Click"), [&] { btLista_Click(i); });
        });
    }
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"),
         &frmAdNecessidade::btConf_Click);
    liga(btCancelar, &QPushButton::clicked, QStringLiteral("btCancelar_Click"),
         &frmAdNecessidade::btCancelar_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"),
         &frmAdNecessidade::btSair_Click);
    liga(GroupBox1, &::ConfirmaUtilizador::confirmado, QStringLiteral("btConfUt_Click"),
         &frmAdNecessidade::btConfUt_Click);
    liga(GroupBox1, &::ConfirmaUtilizador::abandonado, QStringLiteral("btSairUt_Click"),
         &frmAdNecessidade::btSairUt_Click);
}

void frmAdNecessidade::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    // The readers are made here and not in the constructor because they need bd, which the opener
    // sets between construction and loading.
    oArtigos = std::make_unique<cl_Artigos>();
    oArtigos->bd = bd;
    oFornecedor = std::make_unique<Fornecedor>();
    oFornecedor->bd = bd;
    GroupBox1->setBd(bd);
    // Hidden until btConf_Click asks for the operator's confirmation.
    GroupBox1->hide();
    // The supplier's reference keeps its own shorter length.
    ColumnFields::bind(bd, QStringLiteral("kvr_Necessidades"),
                       {{cmp[0], "Artigo", QStringLiteral("Artigo")},
                        {cmp[1], "Fornec", QStringLiteral("Fornecedor")},
                        {cmp[2], "RefArt", QStringLiteral("Ref.Fornec.")}});
    LimparForm();
}

void frmAdNecessidade::mostra(QWidget *Pai)
{
    showEmbedded(Pai);
    cmp[0]->setFocus();
}

void frmAdNecessidade::LimparForm()
{
    // Runs over all 13 elements without a null test, so criaControlos must have set every one of
    // them first.
    for (kvr_input *campo : cmp)
        campo->setText(QString());
    tit[0]->clear();
    tit[1]->clear();
}

// ---- Article and supplier -------------------------------------------------------------------

void frmAdNecessidade::cmp_Validate(int Index, bool &Cancel)
{
    // Refused until the check has said otherwise: a failed read keeps the operator in the field.
    Cancel = true;
    if (Index == 0)
        Cancel = !ValidaArtigo();
    else if (Index == 1)
        Cancel = !ValidaFornecedor();
    else
        Cancel = false;
}

bool frmAdNecessidade::ValidaArtigo()
{
    const QString codigo = cmp[0]->text();
    // A blank article passes, so the operator can leave the field without choosing one;
    // btConf_Click is what stops a need without an article.
    if (trimBlanks(codigo).isEmpty())
        return true;
    // The code must be set before Ler, which takes no argument and reads the article set here. It
    // goes in as typed: the trimmed text serves the blank test only.
    oArtigos->setsCodigo(codigo);
    RecordsetPtr artigo = oArtigos->Ler();
    if (!artigo)
        return false; // the reader told the operator why
    if (artigo->Eof()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Artigo inexistente!"), 2);
        tit[0]->clear();
        cmp[0]->setFocus();
        return false;
    }

    PurchaseHelp ajuda;
    ajuda.bd = bd;
    // Read before the first field is changed: if this throws, the window still shows what it
    // showed before.
    const PurchaseProposal proposta = ajuda.newest(codigo);

    // Everything below is the article's: what was typed in these fields before gives way.
    const auto moeda = [&](const char *coluna) {
        return Mod_Tools::ValorMoeda(artigo->value(QLatin1String(coluna)));
    };
    tit[0]->setText(Mod_Tools::ValorTexto(artigo->value(QStringLiteral("NOME"))));
    cmp[5]->setText(Format::generalNumber(moeda("STDISP")));
    // Stock to come: what is there, less what customers have ordered, plus what suppliers still
    // owe. With 10 in stock, 4 ordered by customers and 6 from suppliers it shows 12.
    cmp[6]->setText(Format::generalNumber(moeda("STDISP") - moeda("TOTENCCL") + moeda("TOTENCFO")));
    cmp[7]->setText(Format::generalNumber(moeda("TOTENCCL")));
    cmp[8]->setText(Format::generalNumber(moeda("TOTENCFO")));
    // The price comes from the article's record, not from the proposal, which gives the supplier,
    // the reference and the last purchase. The quantity in cmp[4] is left as it is.
    cmp[3]->setText(Format::generalNumber(moeda("ULTPRCOM")));
    cmp[1]->setText(proposta.fornecedor);
    cmp[2]->setText(proposta.refArt);
    cmp[9]->setText(proposta.data);
    cmp[10]->setText(Format::generalNumber(proposta.qtd));
    // The proposed supplier is checked at once. Refused, the article still stands and the
    // operator goes on in the supplier's field, however field 0 was left: the move waits until
    // the focus has left field 0.
    if (cmp[1]->text().isEmpty()) {
        // Without a proposed supplier, the name shown for an earlier one must go.
        tit[1]->clear();
    } else if (!ValidaFornecedor()) {
        // The call runs later from the event loop, when the field may already be destroyed; the
        // QPointer is then null and nothing is done.
        const QPointer<kvr_input> fornecedor = cmp[1];
        QMetaObject::invokeMethod(
            this,
            [fornecedor] {
                if (fornecedor)
                    fornecedor->setFocus();
            },
            Qt::QueuedConnection);
    }
    return true;
}

bool frmAdNecessidade::ValidaFornecedor()
{
    const QString codigo = cmp[1]->text();
    // The supplier is optional: a blank one passes, and Grava stores the need with the field as it
    // stands.
    if (trimBlanks(codigo).isEmpty())
        return true;
    RecordsetPtr fornecedor = oFornecedor->Ler(codigo);
    if (!fornecedor)
        return false;
    if (fornecedor->Eof()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Fornecedor inexistente!"), 2);
        tit[1]->clear();
        // The focus is left to the caller: cmp_Validate keeps it in the field through Cancel, and
        // ValidaArtigo queues a move to it.
        return false;
    }
    tit[1]->setText(Mod_Tools::ValorTexto(fornecedor->value(QStringLiteral("NOME"))));
    return true;
}

void frmAdNecessidade::cmp_PediuLista(int Index)
{
    if (Index == 0 || Index == 1)
        btLista_Click(Index);
}

void frmAdNecessidade::btLista_Click(int Index)
{
    // Any index but 0 means the supplier, so callers must pass 0 or 1, as the connections and
    // cmp_PediuLista do.
    const QString codigo =
        Index == 0 ? CodePick::article(bd, *oArtigos) : CodePick::supplier(bd, *oFornecedor);
    CodePick::intoField(cmp[Index], codigo);
}

// ---- Confirming and storing -----------------------------------------------------------------

void frmAdNecessidade::btConf_Click()
{
    // A need without an article could never be listed, ordered or deleted: it would be lost.
    if (trimBlanks(cmp[0]->text()).isEmpty()) {
        Mod_Tools::Mensagem(QStringLiteral("Artigo"), QString(), 1);
        cmp[0]->setFocus();
        return;
    }
    // Nothing is stored yet. The box's confirmado signal leads to btConfUt_Click and from there to
    // Grava; abandonado leads to btSairUt_Click.
    GroupBox1->show();
    cmp[11]->setFocus();
}

bool frmAdNecessidade::ConfirmaUtilizador()
{
    return GroupBox1->Confirma();
}

void frmAdNecessidade::btConfUt_Click()
{
    // The box has confirmed the operator (its own button runs the check).
    GroupBox1->hide();
    // Grava reads the operator's code from the box, so the box may be emptied only afterwards.
    Grava();
    GroupBox1->Limpa();
}

void frmAdNecessidade::Grava()
{
    // Only an empty quantity becomes 1; a typed 0 is stored as 0.
    if (cmp[4]->text().isEmpty())
        cmp[4]->setText(QStringLiteral("1"));
    PurchaseNeed necessidade;
    necessidade.artigo = cmp[0]->text();
    // The time of storing, after the confirmation, not the time the window was opened.
    necessidade.dataPedido = Clock::now();
    necessidade.prUnit = Mod_Tools::ValorMoeda(cmp[3]->text());
    necessidade.fornec = cmp[1]->text();
    necessidade.refArt = cmp[2]->text();
    necessidade.qtd = Mod_Tools::ValorMoeda(cmp[4]->text());
    PurchaseNeeds necessidades;
    necessidades.bd = bd;
    // Must come before LimparForm, which empties the operator's code too. If add throws, the
    // clearing is not reached and the typed need stays in the fields.
    necessidades.add(necessidade, GroupBox1->Codigo());
    LimparForm();
    cmp[0]->setFocus();
}

void frmAdNecessidade::btSairUt_Click()
{
    GroupBox1->hide();
    // Only the operator's code and password are dropped; the need stays typed and can be confirmed
    // again.
    GroupBox1->Limpa();
    cmp[0]->setFocus();
}

void frmAdNecessidade::btCancelar_Click()
{
    // Unlike leaving the confirmation box, this throws away the whole typed need.
    LimparForm();
    cmp[0]->setFocus();
}

void frmAdNecessidade::btSair_Click()
{
    Unload();
}
