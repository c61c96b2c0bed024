// The sales editor's document through the ERP: a new document object built from the header, the
// header members written back on a stored document, and the lines handed over with the write
// itself (stored, written back, finalised). The editor never writes an ERP document by SQL.

#include "sales/VendasDinheiro.h"

#include "core/Mod_Tools.h"
#include "erp/ApiValue.h"
#include "erp/DocumentoComercial.h"
#include "erp/DocumentosGcLin.h"
#include "erp/SessaoApi.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/Format.h"
#include "sales/LinhaMovimentos.h"

#include <QGuiApplication>

using namespace ColunasMovimentos;

namespace {

const QString SemLinhas = QStringLiteral("Documento inválido. Obrigatório ter linhas.");

// A date picker's value in the ERP header's own forms.
QString dataDe(const QVariant &valor)
{
    return valor.metaType().id() == QMetaType::QDate
               ? Format::date(valor.toDate(), QStringLiteral("dd-mm-yyyy"))
               : Format::date(valor.toDateTime(), QStringLiteral("dd-mm-yyyy"));
}

// "hh:mm": characters 12 to 16 of the date and time as "dd-mm-yyyy hh:mm".
QString horaDe(const QVariant &valor)
{
    return Format::date(valor.toDateTime(), QStringLiteral("dd-mm-yyyy hh:mm")).mid(11, 5);
}

// The session's PermiteAlterar, true for as long as a stored document is written back or a new
// one finalised, and false again however that ends.
class PermissaoAlterar
{
public:
    explicit PermissaoAlterar(SessaoApi &sessao) : m_sessao(sessao)
    {
        m_sessao.PermiteAlterar = true;
    }
    ~PermissaoAlterar() { m_sessao.PermiteAlterar = false; }
    PermissaoAlterar(const PermissaoAlterar &) = delete;
    PermissaoAlterar &operator=(const PermissaoAlterar &) = delete;

private:
    SessaoApi &m_sessao;
};

// The plain box of the ERP's own refusals: OK only, the program's title.
void caixaSimples(const QString &texto)
{
    MessageBoxRequest caixa;
    caixa.title = QGuiApplication::applicationDisplayName();
    caixa.text = texto;
    MessageBoxService::ask(caixa);
}

// What a row gives both a new line and a stored one it changes: description, quantity, unit,
// price, VAT, discount and the line of another document it came from.
void poeValoresLinha(DocumentosGcLin &linha, const LinhaMovimentos &celulas, double taxaIva)
{
    linha.Descricao = celulas.valor(Nome);
    linha.Quantidade = celulas.valor(Qtd);
    linha.Unidade = celulas.valor(Un);
    linha.PrecoUnitario = celulas.valor(PUnit);
    linha.PrecoUnitarioIntroduzido = celulas.valor(PUnit);
    linha.taxaIva = taxaIva;
    linha.IvaLinhas = taxaIva;
    linha.tipoiva = celulas.valor(IVA);
    linha.Desconto = celulas.valor(Desconto);
    linha.TaxaDesconto = celulas.valor(DComp);
    linha.OrDoc = celulas.valor(DocOr);
    linha.Orano = celulas.valor(DocAno);
    linha.OrNum = celulas.valor(DocNum);
    linha.Orserie = celulas.valor(DocSer);
    linha.LinhaOriginal = celulas.valor(DocLin);
}

} // namespace

DocumentoComercial &VendasDinheiro::DocumentoErp() const
{
    DocumentoComercial *doc = oDocApi();
    if (!doc)
        throw AppError(AppError::Unspecified, QStringLiteral("Não há documento do ERP."));
    return *doc;
}

SessaoApi &VendasDinheiro::SessaoErp() const
{
    SessaoApi *sessao = LigNextVA();
    if (!sessao || !sessao->ligado())
        throw AppError(AppError::Unspecified, QStringLiteral("Não há ligação ao ERP."));
    return *sessao;
}

bool VendasDinheiro::CriaDocumentoApi()
{
    if (oDocApi())
        return true;
    std::shared_ptr<ErpObject> objecto =
        SageCreateApiObject(QString::fromLatin1(ProgIdDocumentoComercial));
    if (!objecto) {
        qint32 ok = 0;
        QString mensagem;
        SessaoErp().UltimoResultado(ok, mensagem);
        throw AppError(AppError::Unspecified, mensagem);
    }
    m_ligacao->DocumentoApi = objecto;
    DocumentoComercial &doc = DocumentoErp();
    DocumentHeader &Cab = doc.Cab;

    // In this order: Validar needs the type and the customer, and fills in what they give.
    const QVariant data = DTPicker1[0]->value();
    Cab.Ano = data.toDate().year();
    Cab.Data = dataDe(data);
    Cab.AreaGestao = 4;
    Cab.Sector = sSector;
    // A stored document written again goes into the series its type has now.
    Cab.Serie = bDocRegravado ? TiposDoc[Combo1->listIndex() + 1].Serie : sSerieDoc;
    Cab.TipoDocumento = sTipoDoc;
    Cab.TipoTerceiro = 2;
    Cab.Terceiro = Campo[4]->text();
    Cab.TipoPreco = 0;
    doc.Validar();
    Cab.NumeroContribuinte = Campo[19]->text();
    Cab.DescontoCabecalho = Campo[18]->text().isEmpty() ? QVariant(0) : Campo[18]->text();
    Cab.Processo = Campo[22]->text();
    Cab.VossoNoDocumento = Campo[23]->text();
    Cab.MeiodeTransporte = Campo[24]->text();
    Cab.Matricula = Campo[25]->text();
    Cab.MatriculaReboque = Campo[1]->text();
    Cab.Reference = bNotaCredito ? Campo[2]->text() : QString();
    Cab.Reason = bNotaCredito ? Campo[17]->text() : QString();
    Cab.LocalCarga = Campo[26]->text();
    Cab.LocalDescarga = Campo[27]->text();
    Cab.SerieOriginal = sSerieOriginal;
    Cab.NumeroOriginal = lNumeroOriginal;
    Cab.HoraCarga = horaDe(DTPicker1[1]->value());
    Cab.HoraDescarga = horaDe(DTPicker1[2]->value());
    Cab.DataCarga = dataDe(DTPicker1[1]->value());
    Cab.DataDescarga = dataDe(DTPicker1[2]->value());
    doc.Origem = doc.IsDocumentoCertificacao() ? 3 : 1;
    return true;
}

void VendasDinheiro::ActualizaCabecalhoApi()
{
    // Date, type, series, sector, customer and header discount of a stored document stay as
    // the ERP holds them.
    DocumentHeader &Cab = DocumentoErp().Cab;
    Cab.NumeroContribuinte = Campo[19]->text();
    Cab.Vendedor = Campo[21]->text();
    Cab.Processo = Campo[22]->text();
    Cab.VossoNoDocumento = Campo[23]->text();
    Cab.MeiodeTransporte = Campo[24]->text();
    Cab.Matricula = Campo[25]->text();
    Cab.MatriculaReboque = Campo[1]->text();
    Cab.Reference = bNotaCredito ? Campo[2]->text() : QString();
    Cab.Reason = bNotaCredito ? Campo[17]->text() : QString();
    Cab.LocalCarga = Campo[26]->text();
    Cab.LocalDescarga = Campo[27]->text();
    Cab.HoraCarga = horaDe(DTPicker1[1]->value());
    Cab.HoraDescarga = horaDe(DTPicker1[2]->value());
    Cab.DataCarga = dataDe(DTPicker1[1]->value());
    Cab.DataDescarga = dataDe(DTPicker1[2]->value());
}

bool VendasDinheiro::GravaDocumentoApi(qint16 Modo, bool &Falhou, QString &Mensagem)
{
    Falhou = false;
    Mensagem.clear();
    DataGrid &g = *Movimentos;
    // The line numbers the rows got from a write that then failed are put back: the grid stays
    // as the operator left it for the next attempt.
    QVector<std::pair<int, QVariant>> numerosAnteriores;
    const auto falha = [&](const QString &porque) {
        Falhou = true;
        Mensagem = porque;
        for (const auto &[linha, numero] : std::as_const(numerosAnteriores))
            movimento(linha).poe(LinN, numero);
        return false;
    };

    int resultado = 0;
    try {
        DocumentoComercial &doc = DocumentoErp();
        SessaoApi &sessao = SessaoErp();

        // Stored lines the operator removed; rows never stored left a 0.
        for (int i = 0; i < LinhasApagadas.size(); ++i) {
            if (LinhasApagadas[i] != 0)
                doc.RetiraLinha(LinhasApagadas[i]);
        }

        // The grid keeps the stored lines first, in the document's order, and new rows after
        // them: the k-th counted row is the document's k-th line.
        int k = 0;
        for (int r = 0; r < g.rowCount(); ++r) {
            LinhaMovimentos celulas = movimento(r);
            if (celulas.inteiro(Tipo) == 0)
                continue;
            const bool nova = bDocRegravado || celulas.inteiro(Estado) != 0;
            // A new row with nothing in it (the row the cursor last stood on) is no line.
            if (nova && celulas.texto(Artigo).isEmpty() &&
                trimBlanks(celulas.texto(Nome)).isEmpty() && celulas.moeda(Qtd) == Currency() &&
                celulas.moeda(PUnit) == Currency())
                continue;
            ++k;
            const qint32 slot = celulas.inteiro(IVA);
            const double taxa = slot >= 0 && slot <= 4 ? TaxasIva[slot] : 0.0;
            if (nova) {
                std::shared_ptr<ErpObject> objecto =
                    SageCreateApiObject(QString::fromLatin1(ProgIdDocumentosGcLin));
                auto *linha = dynamic_cast<DocumentosGcLin *>(objecto.get());
                if (!linha)
                    throw AppError(AppError::Unspecified,
                                   QStringLiteral("Não foi possível criar a linha do documento."));
                linha->TipoDeLinha = celulas.valor(Mov);
                linha->Artigo = celulas.valor(Artigo);
                linha->Armazem = sArmazem;
                doc.SugereValoresLin(*linha, true, true, true, false, true, false, true);
                poeValoresLinha(*linha, celulas, taxa);
                linha->QuantidadeOrigem = celulas.valor(Qtd);
                doc.AdicionaLinha(*linha);
                numerosAnteriores.append({r, celulas.valor(LinN)});
                celulas.poe(LinN, linha->NumeroDaLinha);
            } else {
                DocumentosGcLin &linha = doc.Linhas(k);
                linha.Artigo = celulas.valor(Artigo);
                linha.Armazem = sArmazem;
                poeValoresLinha(linha, celulas, taxa);
                linha.TipoDeLinha = celulas.valor(Mov);
                linha.NumeroDaLinha = celulas.valor(LinN);
            }
        }
        if (k == 0)
            return falha(SemLinhas);

        // The write by mode (1 new, 2 stored) and the series' origin: a new document of an
        // internal series is finalised right after it is stored; one picked from the finalised
        // documents of a series with an origin is stored finalised.
        const int estado = bDocFinalizado ? -1 : 0;
        if (Modo == 1) {
            resultado = iFlagTipoDoc == 0   ? sessao.GravaDocumento(1, doc)
                        : iFlagTipoDoc == 1 ? sessao.GravaDocumento(3, doc)
                                            : sessao.GravaDocumento(estado, doc);
        } else {
            const PermissaoAlterar permissao(sessao);
            resultado = iFlagTipoDoc == 0   ? sessao.ActualizaDocumento(1, doc)
                        : iFlagTipoDoc == 1 ? sessao.GravaDocumento(3, doc)
                                            : sessao.GravaDocumento(estado, doc);
        }
    } catch (const AppError &erro) {
        return falha(erro.description());
    }

    if (resultado != 0) {
        qint32 ok = 0;
        QString porque;
        SessaoErp().UltimoResultado(ok, porque);
        return falha(porque);
    }

    // The document is in the ERP: nothing after this may make the save count as failed, or a
    // second attempt would store it twice.
    if (Modo == 1) {
        try {
            DocumentoComercial &doc = DocumentoErp();
            if (iFlagTipoDoc == 1) {
                SessaoApi &sessao = SessaoErp();
                const PermissaoAlterar permissao(sessao);
                DocumentService &servico = sessao.ServicoDocumentos();
                if (servico.Finalizar(
                        qint16(ApiValue::whole(doc.Cab.Ano, "Ano")),
                        ApiValue::text(doc.Cab.TipoDocumento), ApiValue::text(doc.Cab.Serie),
                        ApiValue::whole(doc.Cab.NossoNoDocumento, "NossoNoDocumento")) != 0)
                    caixaSimples(servico.UltimaMensagem());
            }
            Campo[3]->setText(
                QString::number(ApiValue::whole(doc.Cab.NossoNoDocumento, "NossoNoDocumento")));
        } catch (const AppError &erro) {
            MostraErro(QStringLiteral("Na função GravaDocumentoApi do VendasDinheiro"), erro);
        }
    }
    return true;
}
