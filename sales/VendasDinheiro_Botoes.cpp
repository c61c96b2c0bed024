// The sales editor's bottom buttons: confirm and print (the document written through the ERP,
// printed, and the editor closed), annul, cancel and leave, with the ERP connection closed and
// the login asked again where the editor stays open for another document.

#include "sales/VendasDinheiro.h"

#include "core/Clientes.h"
#include "core/Impressora.h"
#include "core/Mod_Tools.h"
#include "erp/ApiValue.h"
#include "erp/DocumentoComercial.h"
#include "erp/SessaoApi.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "sales/LinhaMovimentos.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using namespace ColunasMovimentos;

namespace {

void informa(const QString &texto)
{
    Mod_Tools::Mensagem(QString(), texto, 2);
}

} // namespace

// ---- Helpers -------------------------------------------------------------------------------

void VendasDinheiro::ActivaBotoes(bool Confirmar, bool Imprimir, bool Anular)
{
    btConf[0]->setEnabled(Confirmar);
    btConf[1]->setEnabled(Imprimir);
    btAnular->setEnabled(Anular);
}

qint16 VendasDinheiro::AnoDocumento() const
{
    return qint16(DTPicker1[0]->value().toDate().year());
}

bool VendasDinheiro::LeDocumentoMostrado()
{
    bool erro = false;
    return Load(AnoDocumento(), sSerieDoc, Mod_Tools::ValorLong(Campo[3]->text()), sTipoDoc, erro);
}

bool VendasDinheiro::NovoLogin()
{
    DesligarNext();
    // A failed login has closed the window: nothing of it may be touched afterwards.
    if (!FazerLogin())
        return false;
    DTPicker1[0]->setFocus();
    return true;
}

void VendasDinheiro::Imprime()
{
    Impressora impressora;
    impressora.bd = mybd;
    QString modelo;
    qint16 vias = 0;
    impressora.EscolheImpressora(sTipoDoc, modelo, vias);
    if (modelo.isEmpty() || vias <= 0)
        return;
    DocumentoComercial &doc = DocumentoErp();
    // A print that failed is told: the operator would otherwise wait for paper that never comes.
    if (doc.ImprimirDocumentoComercial(AnoDocumento(), sTipoDoc, sSerieDoc,
                                       Mod_Tools::ValorLong(Campo[3]->text()), vias, modelo) != 0)
        informa(doc.UltimaMensagem());
}

bool VendasDinheiro::ClienteDoDocumento()
{
    oClientes->bd = mybd;
    const RecordsetPtr cliente = oClientes->Ler(Campo[4]->text());
    // A reader that failed has shown why.
    if (cliente && cliente->Eof())
        informa(QStringLiteral("Cliente não não existente !"));
    if (!cliente || cliente->Eof()) {
        Campo[4]->setFocus();
        return false;
    }
    if (bControlaCredito && !CreditoPermitido(cliente)) {
        Campo[4]->setFocus();
        return false;
    }
    return true;
}

// ---- Confirm and print ---------------------------------------------------------------------

void VendasDinheiro::btConf_Click(int Index)
{
    // A line with a quantity or a price.
    bool temLinhas = false;
    for (int r = 0; r < Movimentos->rowCount() && !temLinhas; ++r) {
        const LinhaMovimentos linha = movimento(r);
        temLinhas = linha.moeda(Qtd) > Currency() || linha.moeda(PUnit) > Currency();
    }
    if (!temLinhas) {
        informa(QStringLiteral("Documento inválido. Obrigatório ter linhas!"));
        return;
    }

    if (trimBlanks(Campo[19]->text()) != QLatin1String("Consumidor Final") && iMercado == 1) {
        qint16 resultado = 0;
        ValidaNIF(Campo[19]->text(), resultado);
        if (resultado == 1 &&
            Mod_Tools::Mensagem(QString(), QStringLiteral("Número Contribuinte inválido!"), 3) == 2)
            return;
        if (resultado == 2) {
            informa(QStringLiteral("Número Contribuinte obrigatório!"));
            return;
        }
    }

    // The customer is checked again as the document is made: a type without credit control may
    // have let a credit-cut customer in, and the type may have changed since.
    if (!bDocExistente && !ClienteDoDocumento())
        return;
    // A stored document whose object went with a failed save, or that lines were imported into,
    // is read again before anything acts on it.
    if (bDocExistente && (!oDocApi() || bImportou) && !LeDocumentoMostrado())
        return;

    // How the editor was, for a write that fails.
    const bool existente = bDocExistente;
    const bool regravado = bDocRegravado;
    const bool botoes[] = {btConf[0]->isEnabled(), btConf[1]->isEnabled(), btAnular->isEnabled()};

    ActivaBotoes(false, false, false);
    repaint();

    if (bDocExistente && iFlagTipoDoc == 1) {
        if (Index == 0) {
            // A finalised document is replaced: the ERP removes it when the new one is stored,
            // in the same transaction and under the same number.
            DocumentoErp().Remover();
            qint32 ok = 0;
            QString mensagem;
            SessaoErp().UltimoResultado(ok, mensagem);
            if (ok != -1) {
                informa(mensagem);
                return;
            }
            bDocExistente = false;
            bDocRegravado = true;
        } else {
            // A finalised document is printed as it stands.
            Imprime();
            LibertaDocumentoApi();
            LimparForm();
            if (NovoLogin())
                ActivaBotoes(false, false, false);
            return;
        }
    }

    bool falhou = false;
    QString mensagem;
    if (!bDocExistente) {
        LibertaDocumentoApi();
        CriaDocumentoApi();
        GravaDocumentoApi(1, falhou, mensagem);
        // The document is stored by now: a failure with its one-off address is shown, and the
        // click goes on as after the save.
        if (!falhou) {
            try {
                GravaTercVDI();
            } catch (const AppError &erro) {
                MostraErro(QStringLiteral("Na função GravaTercVDI do VendasDinheiro"), erro);
            }
        }
    } else if (!bDocFechado) {
        ActualizaCabecalhoApi();
        GravaDocumentoApi(2, falhou, mensagem);
    }

    if (falhou) {
        // Nothing the operator typed is lost: the message, a new connection (which drops a
        // removal still waiting), and the editor as it was before the click.
        informa(mensagem);
        LibertaDocumentoApi();
        if (!NovoLogin())
            return;
        bDocExistente = existente;
        bDocRegravado = regravado;
        ActivaBotoes(botoes[0], botoes[1], botoes[2]);
        return;
    }

    // The document printed is the one the ERP holds now, read back; a read that fails has said
    // why.
    if (Index == 1) {
        if (LeDocumentoMostrado())
            Imprime();
        LibertaDocumentoApi();
    }
    ActivaBotoes(false, false, false);
    LibertaDocumentoApi();
    Fecha();
}

// ---- Annul, cancel and leave ---------------------------------------------------------------

void VendasDinheiro::btAnular_Click()
{
    // Only the stored document on show is annulled: after an import the object held is the
    // document the lines came from, and a new document has nothing to annul.
    if (!bDocExistente || bImportou)
        return;
    if (!oDocApi() && !LeDocumentoMostrado())
        return;
    ActivaBotoes(false, false, false);

    const DocumentHeader &Cab = DocumentoErp().Cab;
    ChaveDocumento chave;
    chave.Ano = qint16(ApiValue::whole(Cab.Ano, "Ano"));
    chave.Serie = sSerieDoc == QLatin1String("0") ? sSerieDoc : ApiValue::text(Cab.Serie);
    chave.Numero = ApiValue::whole(Cab.NossoNoDocumento, "NossoNoDocumento");
    chave.TipoDocumento = ApiValue::text(Cab.TipoDocumento);
    LibertaDocumentoApi();

    SessaoApi &sessao = SessaoErp();
    QVariant saida;
    sessao.AnulaDocumento(iFlagTipoDoc != 0 ? 3 : 1, chave, saida);
    qint32 ok = 0;
    QString mensagem;
    sessao.UltimoResultado(ok, mensagem);
    if (ok != -1)
        informa(mensagem);

    ActivaBotoes(false, false, false);
    LimparForm();
    LibertaDocumentoApi();
    NovoLogin();
}

void VendasDinheiro::btCancelar_Click()
{
    LibertaDocumentoApi();
    LimparForm();
    DTPicker1[0]->setFocus();
    if (!NovoLogin())
        return;
    ActivaBotoes(false, false, false);
    TabControl->setCurrentIndex(0);
    for (QWidget *w :
         std::initializer_list<QWidget *>{gr_Doc, gr_Pend, gr_Det, tit[0], tit[1], GroupBox3})
        w->hide();
}

void VendasDinheiro::btSair_Click()
{
    LibertaDocumentoApi();
    Fecha();
}

void VendasDinheiro::ligaBotoes()
{
    // An error that escapes confirm, print or annul has been shown by the guard; the document
    // may be half way through the ERP, so none of the three is offered again until the editor
    // starts afresh ("Ca&ncelar"): a second click could write it twice.
    const auto guardado = [this](const QString &nome, const std::function<void()> &accao) {
        if (!EventGuard::run(nome, accao))
            ActivaBotoes(false, false, false);
    };
    for (int i = 0; i < int(btConf.size()); ++i)
        connect(btConf[i], &PushButton::clicked, this, [guardado, this, i] {
            guardado(QStringLiteral("btConf_Click"), [&] { btConf_Click(i); });
        });
    connect(btAnular, &PushButton::clicked, this, [guardado, this] {
        guardado(QStringLiteral("btAnular_Click"), [&] { btAnular_Click(); });
    });
    liga(btCancelar, &PushButton::clicked, QStringLiteral("btCancelar_Click"),
         &VendasDinheiro::btCancelar_Click);
    liga(btSair, &PushButton::clicked, QStringLiteral("btSair_Click"),
         &VendasDinheiro::btSair_Click);
}
