// The settings window: both rows of kvr_Parametros, shown and written back.

#include "core/Parametros.h"

#include "core/Mod_Tools.h"
#include "core/mod_main.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ColumnFields.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/NumberText.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <cmath>
#include <limits>

namespace {

// The window also has a member called Tipo. In its methods Tipo::Texto still finds this enum,
// because C++ ignores variables when it looks up a name before "::", while a bare Tipo there means
// the member.
enum class Tipo { Texto, Inteiro, Numero };

// One field of the window and the column it is stored in. The labels hold accented letters, so the
// code reads them through QString::fromUtf8.
struct Campo
{
    const char *coluna; // of row 1; the months (field 28) are row 2's Armazem
    const char *rotulo;
    int tamanho; // 0: a text field takes its column's length
    Tipo tipo;
};

// Indexed by field. The columns are written by name: their order in the table is no concern.
const Campo Campos[Parametros::NumeroCampos] = {
    {"Armazem", "Armazém", 6, Tipo::Texto},
    {"Sector", "Sector", 0, Tipo::Texto},
    {"Moeda", "Moeda", 0, Tipo::Texto},
    {"TpDocFac", "Tipo Doc.", 0, Tipo::Texto},
    {"SerieFac", "Série", 0, Tipo::Texto},
    {"TpDocVD", "Tipo Doc.", 0, Tipo::Texto},
    {"SerieVD", "Série", 0, Tipo::Texto},
    {"TpDocGr", "Tipo Doc.", 0, Tipo::Texto},
    {"SerieGr", "Série", 0, Tipo::Texto},
    {"TpDocGt", "Tipo Doc.", 0, Tipo::Texto},
    {"SerieGt", "Série", 0, Tipo::Texto},
    {"TpDocFO", "Tipo Doc.", 0, Tipo::Texto},
    {"SerieFO", "Série", 0, Tipo::Texto},
    {"TpDocND", "Tipo Doc.", 0, Tipo::Texto},
    {"SerieND", "Série", 0, Tipo::Texto},
    {"TpDocNC", "Tipo Doc.", 0, Tipo::Texto},
    {"SerieNC", "Série", 0, Tipo::Texto},
    {"TpDocOrc", "Tipo Doc.", 0, Tipo::Texto},
    {"SerieOrc", "Série", 0, Tipo::Texto},
    {"TpDocNcc", "Tipo Doc.", 0, Tipo::Texto},
    {"SerieNcc", "Série", 0, Tipo::Texto},
    {"TopVendas", "Últimas Vendas", 3, Tipo::Inteiro},
    {"TopCompras", "Últimas Compras", 3, Tipo::Inteiro},
    {"MrgMinima", "Margem Mínima", 6, Tipo::Numero},
    {"TpDocENF", "Tipo Doc.", 0, Tipo::Texto},
    {"SerieENF", "Série", 0, Tipo::Texto},
    {"TpDocENC", "Tipo Doc.", 0, Tipo::Texto},
    {"SerieENC", "Série", 0, Tipo::Texto},
    {"Armazem", "Meses", 10, Tipo::Inteiro},
};
// Fields 0 and 28 both name the column Armazem, in different rows. Loops that read or write row 1
// must skip this index, or the months would overwrite the warehouse.
constexpr int CampoMeses = 28;

// One frame of the window: its title and the indices into Campos of the fields it holds, from top
// to bottom.
struct Moldura
{
    const char *titulo;
    QList<int> campos; // -1 is Combo1
};

// Each index from 0 to 28 must stand here exactly once. One left out would leave a null pointer in
// kvr_input1, which the loading and saving loops dereference; one repeated would replace the
// pointer to its first input.
const QList<Moldura> &Molduras()
{
    static const QList<Moldura> molduras = {
        {"Dados Gerais ", {0, 1, 2, -1, 21, 22, 23}},
        {"Factura ", {3, 4}},
        {"Venda a Dinheiro ", {5, 6}},
        {"Guia Remessa ", {7, 8}},
        {"Guia Transporte ", {9, 10}},
        {"Folha Obra", {11, 12}},
        {"Nota Débito ", {13, 14}},
        {"Nota Crédito ", {15, 16}},
        {"Orçamento", {17, 18}},
        {"Nota Crédito VD", {19, 20}},
        {"Enc. Fornecedor ", {24, 25}},
        {"Enc. Cliente", {26, 27}},
        {"Pesquisa de Precos", {28}},
    };
    return molduras;
}

// The value of a number field for its column; empty counts as 0, and nothing when the text is
// not a number the column can hold.
std::optional<QVariant> valorNumerico(const QString &texto, Tipo tipo)
{
    // Blanks alone count as empty too. The zero has the type its column is written with: Currency
    // for a Numero, int for an Inteiro.
    if (texto.trimmed().isEmpty())
        return tipo == Tipo::Numero ? QVariant::fromValue(Currency()) : QVariant(0);
    // A Numero only has to parse as Currency; the whole-number and range checks below are for
    // Inteiro.
    if (tipo == Tipo::Numero) {
        const std::optional<Currency> valor = parseCurrency(texto);
        if (!valor)
            return std::nullopt;
        return QVariant::fromValue(*valor);
    }
    // Read as a double first, so that fractions and large values can be refused before the cast to
    // int. 12.5 differs from its floor 12 and is refused, as are -1 and 32768; 0 and 32767 pass.
    const std::optional<double> valor = parseNumber(texto);
    if (!valor || *valor != std::floor(*valor) || *valor < 0 ||
        *valor > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return QVariant(int(*valor));
}

} // namespace

// Sets up the bare window only; the controls are made in criaControlos, so their pointers are
// still null here.
Parametros::Parametros(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("Parametros"));
    setWindowTitle(QStringLiteral("Parâmetros"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// Builds the window from Molduras and Campos: one group box for each frame, with a label and an
// input on each of its rows. A field added to both tables, with NumeroCampos raised, gets its
// place without a change here.
void Parametros::criaControlos()
{
    const ControlBuilder janela(this);
    auto *grelha = new QGridLayout(this);
    const QList<Moldura> &molduras = Molduras();
    // Frame 0 spans rows 0 to 3 of column 0. Frame m after it goes to row (m - 1) / 3 and column 1
    // + (m - 1) % 3, so frame 5 lands in row 1, column 2, and frame 12 in row 3, column 3.
    for (int m = 0; m < molduras.size(); ++m) {
        auto *frame = janela.add<QGroupBox>(ControlBuilder::element(QStringLiteral("Frame"), m));
        frame->setTitle(QString::fromUtf8(molduras[m].titulo));
        const ControlBuilder moldura = janela.inside(frame);
        auto *dentro = new QGridLayout(frame);
        int linha = 0;
        for (int indice : molduras[m].campos) {
            QWidget *controlo = nullptr;
            QString rotulo;
            if (indice < 0) {
                Combo1 = moldura.add<ComboBox>(QStringLiteral("Combo1"));
                Combo1->setEditable(true);
                Combo1->setToolTip(QStringLiteral("Tipo de Documento."));
                controlo = Combo1;
                rotulo = QStringLiteral("Tipo Preço");
            } else {
                const Campo &campo = Campos[indice];
                auto *input = moldura.add<kvr_input>(
                    ControlBuilder::element(QStringLiteral("kvr_input1"), indice));
                input->setMaxLength(campo.tamanho);
                if (indice == 21 || indice == 22)
                    input->setContent(kvr_input::Content::WholeNumber);
                else if (indice == 23)
                    input->setContent(kvr_input::Content::Number);
                // Kept under the field's index in Campos, not its place in the frame, so the other
                // methods can walk both arrays with one counter.
                kvr_input1[indice] = input;
                controlo = input;
                rotulo = QString::fromUtf8(campo.rotulo);
            }
            controlo->setMinimumWidth(Twips::toPixels(1200));
            auto *label = new QLabel(rotulo, frame);
            label->setBuddy(controlo);
            dentro->addWidget(label, linha, 0);
            dentro->addWidget(controlo, linha, 1);
            ++linha;
        }
        // The empty row after the last field takes the spare height, which keeps the fields
        // together at the top when a neighbouring frame is taller.
        dentro->setRowStretch(linha, 1);
        // "Dados Gerais " takes the first column whole; the others fill three columns.
        if (m == 0)
            grelha->addWidget(frame, 0, 0, 4, 1);
        else
            grelha->addWidget(frame, (m - 1) / 3, 1 + (m - 1) % 3);
    }

    btConf = janela.button(QStringLiteral("btConf"), QStringLiteral("&Confirmar"),
                           QStringLiteral("Confirmar a operação."));
    btCancelar = janela.button(QStringLiteral("btCancelar"), QStringLiteral("Ca&ncelar"),
                               QStringLiteral("Cancelar."));
    btSair = janela.button(QStringLiteral("btSair"), QStringLiteral("&Sair"),
                           QStringLiteral("Abandonar a opção."));
    // Leaving through this button must not first make the focused field validate.
    btSair->setCausesValidation(false);
    EscapeRules::setLeaveButton(btSair);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (PushButton *b : {btConf, btCancelar, btSair}) {
        b->setFixedSize(Twips::toPixels(1335, 375));
        botoes->addWidget(b);
    }
    // Row 5 lies below the frames, which end at row 3, and the buttons span all four columns.
    grelha->addLayout(botoes, 5, 0, 1, 4);

    // Needs the inputs made in the loop above, since it is given their pointers.
    EscapeRules::install(this, kvr_input1[0], {std::begin(kvr_input1) + 1, std::end(kvr_input1)});
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"), &Parametros::btConf_Click);
    liga(btCancelar, &QPushButton::clicked, QStringLiteral("btCancelar_Click"),
         &Parametros::btCancelar_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"), &Parametros::btSair_Click);
}

// Needs mybd set beforehand. The combo is filled before CarregarConfig, which checks the stored
// price type against the number of entries.
void Parametros::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    Combo1->clear();
    Combo1->addItem(QStringLiteral("Pço Venda"));
    Combo1->addItem(QStringLiteral("Pço Cliente"));
    Combo1->setListIndex(0);
    // Text fields take their columns' lengths ("Armazém" keeps its shorter one).
    QList<ColumnFields::Field> textos;
    // The months are an Inteiro and so stay out of this list; the length of Armazem is applied to
    // field 0 alone.
    for (int i = 0; i < NumeroCampos; ++i)
        if (Campos[i].tipo == Tipo::Texto)
            textos.append({kvr_input1[i], Campos[i].coluna, QString::fromUtf8(Campos[i].rotulo)});
    ColumnFields::bind(mybd, QStringLiteral("kvr_Parametros"), textos);
    CarregarConfig();
    // The size is worked out once the fields are filled, then fixed, and only then is the window
    // centred, as its place depends on its final size.
    adjustSize();
    setFixedSize(size());
    centreOnScreen();
    kvr_input1[0]->setFocus();
}

// Reads row 1 into the shared rsParametros and from there into the fields, then the months from
// row 2 through a recordset of its own. It also serves to throw away edits when the operator
// cancels.
void Parametros::CarregarConfig()
{
    Mod_Tools::LerParametros(*mybd, 1, rsParametros);
    // Without a row 1 the fields stay as they are and row 2 is not read.
    if (rsParametros->Eof())
        return;
    for (int i = 0; i < NumeroCampos; ++i) {
        if (i != CampoMeses)
            kvr_input1[i]->setText(
                Mod_Tools::ValorTexto(rsParametros->value(QString::fromUtf8(Campos[i].coluna))));
    }
    // A price type that names no entry leaves none chosen.
    const QVariant tipoPreco = rsParametros->value(QStringLiteral("TipoPreco"));
    // The stored number is a position in Combo1. With its two entries 0 and 1 are accepted; 5, a
    // negative number or no value gives -1.
    const int indice = tipoPreco.isValid() ? Mod_Tools::ValorLong(tipoPreco) : -1;
    Combo1->setListIndex(indice >= 0 && indice < Combo1->count() ? indice : -1);

    RecordsetPtr linha2;
    Mod_Tools::LerParametros(*mybd, 2, linha2);
    // A missing row 2 and a row without a value both end as an invalid variant, which is shown as
    // 6 below.
    const QVariant meses = linha2->Eof() ? QVariant() : linha2->value(QStringLiteral("Armazem"));
    // No months stored reads as the look-up's own default.
    kvr_input1[CampoMeses]->setText(meses.isValid() ? Mod_Tools::ValorTexto(meses)
                                                    : QStringLiteral("6"));
}

// Works in two passes: the texts are first turned into column values in valores, then both rows
// are written in one transaction.
bool Parametros::GravarConfig()
{
    // Every number is checked before anything is written, so a refusal leaves both rows as
    // they were.
    QVariant valores[NumeroCampos];
    for (int i = 0; i < NumeroCampos; ++i) {
        if (Campos[i].tipo == Tipo::Texto) {
            valores[i] = kvr_input1[i]->text();
            continue;
        }
        // The months pass through this check as well, although their result is replaced by the
        // typed text further down.
        const std::optional<QVariant> valor = valorNumerico(kvr_input1[i]->text(), Campos[i].tipo);
        if (!valor) {
            Mod_Tools::Mensagem(QString::fromUtf8(Campos[i].rotulo), QString(), 1);
            kvr_input1[i]->setFocus();
            return false;
        }
        valores[i] = *valor;
    }
    // The months go to row 2's text column as typed (checked to be a number above).
    if (!kvr_input1[CampoMeses]->text().trimmed().isEmpty())
        valores[CampoMeses] = kvr_input1[CampoMeses]->text();
    else
        valores[CampoMeses] = QStringLiteral("0");

    // Rows 1 and 2 are saved together: if either write raises an AppError, both are undone and the
    // error goes on to the caller.
    mybd->IniciaTransacao();
    try {
        RecordsetPtr linha1 = mybd->AbreRecordsetEditavel(
            QStringLiteral("SELECT * FROM kvr_Parametros WHERE Numero = ?"), {1});
        // On a table without row 1 the same save creates it; Numero is set only then, as it is the
        // key the row is found by.
        if (linha1->Eof()) {
            linha1->AddNew();
            linha1->setValue(QStringLiteral("Numero"), 1);
        }
        for (int i = 0; i < NumeroCampos; ++i) {
            if (i != CampoMeses)
                linha1->setValue(QString::fromUtf8(Campos[i].coluna), valores[i]);
        }
        // Stored by position, so the order of the entries added in Form_Load must not change.
        linha1->setValue(QStringLiteral("TipoPreco"), Combo1->listIndex());
        linha1->Update();

        RecordsetPtr linha2;
        Mod_Tools::LerParametros(*mybd, 2, linha2);
        if (linha2->Eof()) {
            // Only the months mean anything in row 2.
            linha2->AddNew();
            linha2->setValue(QStringLiteral("Numero"), 2);
            // A new row 2 gets a neutral value in the other columns: empty text, a zero Currency
            // or 0, according to the field's type. A row already there keeps what it has.
            for (int i = 0; i < NumeroCampos; ++i) {
                if (i == CampoMeses)
                    continue;
                linha2->setValue(QString::fromUtf8(Campos[i].coluna),
                                 Campos[i].tipo == Tipo::Texto    ? QVariant(QString())
                                 : Campos[i].tipo == Tipo::Numero ? QVariant::fromValue(Currency())
                                                                  : QVariant(0));
            }
            linha2->setValue(QStringLiteral("TipoPreco"), 0);
        }
        // Done for a new and an existing row alike.
        linha2->setValue(QStringLiteral("Armazem"), valores[CampoMeses]);
        linha2->Update();
        mybd->ConfirmaTransacao();
    } catch (const AppError &) {
        mybd->AnulaTransacao();
        throw;
    }

    // Readers see the new values at once.
    Mod_Tools::LerParametros(*mybd, 1, rsParametros);
    return true;
}

// Closes only after a successful save; after a refusal the window stays open with the focus in the
// field to correct.
void Parametros::btConf_Click()
{
    if (GravarConfig())
        Unload();
}

// The stored values are read again before Tipo is looked at, so rsParametros is refreshed even
// when the window then closes.
void Parametros::btCancelar_Click()
{
    CarregarConfig();
    if (Tipo == -1) {
        Unload();
        return;
    }
    kvr_input1[0]->setFocus();
}

// Leaves without saving; edits not confirmed are dropped.
void Parametros::btSair_Click()
{
    Unload();
}
