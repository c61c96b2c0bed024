// The sales editor's header: the check of a field when the operator leaves it (seller, customer,
// postal code, tax number, the supplier of the supplier price panel), the fields' keys, the
// customer's fields filled from its record, and the one-off name and address of a saved document.

#include "sales/VendasDinheiro.h"

#include "core/Clientes.h"
#include "core/Mod_Tools.h"
#include "core/mod_main.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Blanks.h"
#include "platform/values/Format.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTabWidget>

namespace {

const QString Obrigatorio = QStringLiteral("Campo obrigatório!");
const QString ConsumidorFinal = QStringLiteral("Consumidor Final");

// The messages of the header checks: information boxes without a field name.
void informa(const QString &texto)
{
    Mod_Tools::Mensagem(QString(), texto, 2);
}

// The postal code's row: true with its description when there is one.
bool lerCodigoPostal(AcessoDados &bd, const QString &codigo, QString &descricao)
{
    const RecordsetPtr rs =
        bd.AbreRecordset(QStringLiteral("SELECT DESCR FROM CODPOST WHERE COD = ?"), {codigo});
    if (rs->Eof()) {
        descricao.clear();
        return false;
    }
    descricao = Mod_Tools::ValorTexto(rs->value(0));
    return true;
}

} // namespace

// ---- The check of a field when it is left --------------------------------------------------

void VendasDinheiro::Campo_Validate(int Index, bool &Cancel)
{
    // Only an edited field is checked again, except the supplier code, which must name an active
    // supplier whenever the operator leaves it.
    switch (Index) {
    case 0:
    case 21:
        if (bCampoAlterado)
            ValidaVendedor(Index, Cancel);
        break;
    case 3:
        if (bCampoAlterado)
            ValidaNumeroDocumento(Cancel);
        break;
    case 4:
        // An empty or refused customer keeps the field due, so every attempt to leave it checks
        // it again.
        if (bCampoAlterado && !ValidaCliente(Cancel))
            return;
        break;
    case 9:
        if (bCampoAlterado)
            ValidaCodigoPostal(Cancel);
        break;
    case 19:
        if (bCampoAlterado)
            ValidaContribuinte(Cancel);
        break;
    case 28:
        ValidaFornecedor(Cancel);
        break;
    default:
        break;
    }
    bCampoAlterado = false;
}

void VendasDinheiro::ValidaVendedor(int Index, bool &Cancel)
{
    const QString texto = Campo[Index]->text();
    if (trimBlanks(texto).isEmpty())
        return;
    const RecordsetPtr rs = mybd->AbreRecordset(
        QStringLiteral("SELECT CODIGO FROM VENDEDOR WHERE CODIGO = ?"), {texto});
    if (rs->Eof()) {
        informa(QStringLiteral("Vendedor inexistente/interdito!"));
        Campo[Index]->setFocus();
        Cancel = true;
        return;
    }
    Cancel = false;
}

bool VendasDinheiro::CreditoPermitido(const RecordsetPtr &Cliente)
{
    bool permitido = false;
    QString mensagem;
    Mod_Tools::ControlaCredito(*mybd, Campo[4]->text(), Cliente, permitido, mensagem);
    if (!permitido)
        informa(mensagem);
    return permitido;
}

bool VendasDinheiro::ValidaCliente(bool &Cancel)
{
    const QString texto = Campo[4]->text();
    if (trimBlanks(texto).isEmpty()) {
        Cancel = true;
        return false;
    }

    // A code, or else the customer's tax number. A reader that failed has shown why and counts
    // as finding nothing.
    oClientes->bd = mybd;
    RecordsetPtr cliente = oClientes->Ler(texto);
    if (!cliente || cliente->Eof())
        cliente = oClientes->LerNIF(texto);
    if (!cliente || cliente->Eof()) {
        informa(QStringLiteral("Cliente não não existente !"));
        Cancel = true;
        Campo[4]->setFocus();
        return true;
    }
    const auto coluna = [&cliente](const char *nome) {
        return Mod_Tools::ValorTexto(cliente->value(QLatin1String(nome)));
    };
    // From here on the field holds the customer's code, also when the tax number found it.
    Campo[4]->setText(coluna("CODIGO"));

    // Refused: the header keeps showing the customer it showed.
    if (bControlaCredito && !CreditoPermitido(cliente)) {
        Cancel = true;
        return false;
    }

    for (const char *nota : {"BLNOTAS", "OBSERV"}) {
        if (!trimBlanks(coluna(nota)).isEmpty())
            informa(coluna(nota));
    }
    Cancel = false;

    LerIvas(coluna("REGIVA"));
    Movimentos->setRedraw(false);
    Act_Movimentos();
    Movimentos->setRedraw(true);
    PreencheCamposCliente(cliente);
    sClienteMostrado = Campo[4]->text();

    for (QWidget *w : std::initializer_list<QWidget *>{tit[0], tit[1], gr_Doc, gr_Pend, gr_Det})
        w->hide();
    CarregaDocumentosCliente();
    CarregaPendentesCliente();
    return true;
}

void VendasDinheiro::ValidaCodigoPostal(bool &Cancel)
{
    const QString texto = Campo[9]->text();
    if (trimBlanks(texto).isEmpty()) {
        informa(Obrigatorio);
        Campo[9]->setFocus();
        Cancel = true;
        return;
    }
    QString descricao;
    if (!lerCodigoPostal(*mybd, texto, descricao)) {
        informa(QStringLiteral("Código Postal inexistente!"));
        Campo[9]->setFocus();
        Cancel = true;
        return;
    }
    Cancel = false;
    Campo[10]->setText(descricao);
}

void VendasDinheiro::ValidaContribuinte(bool &Cancel)
{
    const QString texto = Campo[19]->text();
    if (trimBlanks(texto).isEmpty()) {
        informa(Obrigatorio);
        Campo[19]->setFocus();
        Cancel = true;
        return;
    }
    if (trimBlanks(texto).compare(ConsumidorFinal, Qt::CaseInsensitive) == 0) {
        Campo[19]->setText(ConsumidorFinal);
        return;
    }
    // Only numbers of the home market have a check digit the desk knows.
    qint16 resultado = 1;
    if (iMercado == 1)
        ValidaNIF(texto, resultado);
    if (resultado != 0) {
        informa(QStringLiteral("NIF inválido!"));
        Campo[19]->setFocus();
        Cancel = true;
        return;
    }
    Cancel = false;
}

void VendasDinheiro::ValidaFornecedor(bool &Cancel)
{
    const QString texto = Campo[28]->text();
    if (trimBlanks(texto).isEmpty()) {
        Cancel = false;
        return;
    }
    const RecordsetPtr rs = mybd->AbreRecordset(
        QStringLiteral("SELECT NOME FROM FORNEC WHERE INACTIVO = 0 AND CODIGO = ?"), {texto});
    if (rs->Eof()) {
        MessageBoxRequest caixa;
        caixa.title = QGuiApplication::applicationDisplayName();
        caixa.text = QStringLiteral("Fornecedor indicado não existe !");
        MessageBoxService::ask(caixa);
        Cancel = true;
        return;
    }
    Cancel = false;
    ldNomeFornecedor->setText(Mod_Tools::ValorTexto(rs->value(0)));
    // The operator goes on with the supplier's reference. The focus moves once the move that
    // left the field is over: moved now, a Tab would carry it on past the reference.
    QMetaObject::invokeMethod(
        this, [this] { Campo[29]->setFocus(); }, Qt::QueuedConnection);
}

// ---- Keys ----------------------------------------------------------------------------------

void VendasDinheiro::Campo_KeyPress(int Index, int &KeyAscii)
{
    // Enter moves on as Tab does: it is no edit of the field.
    if (KeyAscii == 13)
        return;
    bCampoAlterado = true;
    if (KeyAscii != 27)
        return;
    // Esc steps back without checking the field. The customer field first gets back the code of
    // the customer the header shows, so that it never names a customer the check refused, or
    // another one than the name, address, tax number and rates on show.
    if (Index == 4)
        Campo[4]->setText(sClienteMostrado);
    mod_main::EnviaTeclas(QStringLiteral("+{TAB}"));
    KeyAscii = 0;
    bCampoAlterado = false;
}

void VendasDinheiro::Campo_KeyDown(int, int &KeyCode, Qt::KeyboardModifiers)
{
    // Delete types no character but changes the text as any other key does.
    if (KeyCode == Qt::Key_Delete)
        bCampoAlterado = true;
}

// ---- The customer's fields -----------------------------------------------------------------

void VendasDinheiro::PreencheCamposCliente(const RecordsetPtr &Cliente)
{
    const auto texto = [&Cliente](const char *coluna) {
        return Mod_Tools::ValorTexto(Cliente->value(QLatin1String(coluna)));
    };
    Campo[5]->setText(texto("NOME"));
    Campo[6]->setText(texto("MORADA"));
    Campo[7]->setText(texto("MORADA2"));
    Campo[8]->setText(texto("LOCAL"));
    Campo[9]->setText(texto("CDPOSTAL"));
    Campo[10]->setText(texto("DESCR"));
    Campo[18]->setText(Format::number(Mod_Tools::CalculaDescontoComposto(texto("DESCCOMP")),
                                      QStringLiteral("##.#0")));
    Campo[19]->setText(texto("NCONTRIB"));
    Campo[20]->setText(texto("GESCNT"));
    Campo[21]->setText(texto("VENDEDOR"));
    Campo[0]->setText(texto("VENDEDOR"));
    QString descricao;
    CodigoPostal(Campo[9]->text(), descricao);
    Campo[10]->setText(descricao);
    TabControl->setCurrentIndex(0);
}

void VendasDinheiro::CodigoPostal(const QString &Codigo, QString &Descricao)
{
    lerCodigoPostal(*mybd, Codigo, Descricao);
}

void VendasDinheiro::ValidaNIF(const QString &Numero, qint16 &Resultado)
{
    if (Numero.isEmpty()) {
        Resultado = 2;
        return;
    }
    Resultado = 1;
    if (Numero.size() != 9)
        return;
    int soma = 0;
    for (int i = 0; i < 9; ++i) {
        if (Numero[i] < u'0' || Numero[i] > u'9')
            return;
        if (i < 8)
            soma += (Numero[i].unicode() - u'0') * (9 - i);
    }
    const int resto = soma % 11;
    const int controlo = resto < 2 ? 0 : 11 - resto;
    if (Numero[8].unicode() - u'0' == controlo)
        Resultado = 0;
}

void VendasDinheiro::GravaTercVDI()
{
    // Only the row the ERP made with the document is written; none is ever added.
    mybd->Executa(QStringLiteral(R"(UPDATE TercVDI SET Nome = ?, Morada = ?, Localida = ?,
  CodPost = ?, Morada2 = ?
WHERE Ano = ? AND Tpdoc = ? AND Numdoc = ? AND Serie = ?)"),
                  {Campo[5]->text(), Campo[6]->text(), Campo[8]->text(), Campo[9]->text(),
                   Campo[7]->text(), DTPicker1[0]->value().toDate().year(), sTipoDoc,
                   Mod_Tools::ValorLong(Campo[3]->text()), sSerieDoc});
}

void VendasDinheiro::Activa()
{
    for (int i = 5; i <= 9; ++i)
        Campo[i]->setEnabled(true);
}

// ---- Events --------------------------------------------------------------------------------

void VendasDinheiro::ligaCabecalho()
{
    for (int i = 0; i < int(Campo.size()); ++i) {
        connect(Campo[i], &kvr_input::keyPress, this, [this, i](int &KeyAscii) {
            EventGuard::run(QStringLiteral("Campo_KeyPress"), [&] { Campo_KeyPress(i, KeyAscii); });
        });
        connect(Campo[i], &kvr_input::keyDown, this,
                [this, i](int &KeyCode, Qt::KeyboardModifiers Shift) {
                    EventGuard::run(QStringLiteral("Campo_KeyDown"),
                                    [&] { Campo_KeyDown(i, KeyCode, Shift); });
                });
        connect(Campo[i], &kvr_input::listRequested, this, [this, i] {
            EventGuard::run(QStringLiteral("Campo_PediuLista"), [&] { Campo_PediuLista(i); });
        });
    }
    for (int i = 0; i < int(btLista.size()); ++i) {
        if (!btLista[i])
            continue;
        connect(btLista[i], &PushButton::clicked, this, [this, i] {
            EventGuard::run(QStringLiteral("btLista_Click"), [&] { btLista_Click(i); });
        });
    }
}
