// The sales editor's check of a line's cell when the operator leaves it: the line kind, the
// article (turned into the shop's article and completed with its name, proposed price, VAT and
// stock), the quantity against the stock, the price against its floor, and the discount.

#include "sales/VendasDinheiro.h"

#include "articles/cl_NewArtigos.h"
#include "articles/frmSelecionaArtigo.h"
#include "core/Mod_Tools.h"
#include "core/cl_Artigos.h"
#include "core/frmConfirma.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Blanks.h"
#include "platform/values/Clock.h"
#include "platform/values/Format.h"
#include "platform/values/NumberText.h"
#include "sales/ColunasMovimentos.h"
#include "sales/PrecosLinha.h"

#include <QLabel>

using namespace ColunasMovimentos;
using Mod_Tools::ValorLong;
using Mod_Tools::ValorMoeda;
using Mod_Tools::ValorTexto;

namespace {

const QString SemQuantidade = QStringLiteral("Não existe quantidade suficiente!");
const QString LinhaDeTexto = QStringLiteral("4");
const QString LinhaDeArtigo = QStringLiteral("1");
const QString Marcado = QStringLiteral("S");

// A number the operator typed in a cell, read under the regional settings; an empty cell is 0.
// None when the text is not a number.
std::optional<Currency> numeroDigitado(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return Currency();
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return valor.value<Currency>();
    const QString texto = trimBlanks(ValorTexto(valor));
    if (texto.isEmpty())
        return Currency();
    return parseCurrency(texto);
}

QVariant emCelula(Currency valor)
{
    return QVariant::fromValue(valor);
}

} // namespace

void VendasDinheiro::ValidaCelulaMovimento(int Row, int ColIndex, const QVariant &OldValue,
                                           bool &Cancel)
{
    // An error that stops a check half way refuses the cell: the window's guard shows it, and
    // the cell gets back its value rather than passing for checked with its line half filled.
    try {
        ValidaColuna(Row - 1, ColIndex, OldValue, Cancel);
    } catch (...) {
        Cancel = true;
        bCampoAlterado = false;
        throw;
    }
    bCampoAlterado = false;
}

void VendasDinheiro::ValidaColuna(int Linha, int ColIndex, const QVariant &OldValue, bool &Cancel)
{
    switch (ColIndex) {
    case Mov:
        ValidaMov(Linha, OldValue, Cancel);
        break;
    case Artigo:
        if (bCampoAlterado)
            ValidaArtigo(Linha, OldValue, Cancel);
        break;
    case Qtd:
        if (bCampoAlterado)
            ValidaQtd(Linha, Cancel);
        break;
    case PUnit:
        if (bCampoAlterado)
            ValidaPUnit(Linha, OldValue, Cancel);
        break;
    case Desconto:
        ValidaDesconto(Linha);
        break;
    case IVA:
        CalculaTotais();
        break;
    default:
        break;
    }
}

// ---- Line kind -------------------------------------------------------------------------------

void VendasDinheiro::ValidaMov(int Linha, const QVariant &OldValue, bool &Cancel)
{
    DataGrid &g = *Movimentos;
    const QString mov = ValorTexto(g.value(Linha, Mov - 1));
    if (!trimBlanks(mov).isEmpty()) {
        Cancel = false;
        bCampoAlterado = false;
        g.setValue(Linha, Alterado - 1, true);
        g.setValue(Linha, Tipo - 1, ValorLong(mov));
        return;
    }
    Mod_Tools::Mensagem(QStringLiteral("Tipo"), QString(), 1);
    Cancel = true;
    g.setValue(Linha, Mov - 1, OldValue);
    bCampoAlterado = false;
    g.setFocus();
}

// ---- Article ---------------------------------------------------------------------------------

void VendasDinheiro::ValidaArtigo(int Linha, const QVariant &OldValue, bool &Cancel)
{
    DataGrid &g = *Movimentos;
    const QString digitado = ValorTexto(g.value(Linha, Artigo - 1));
    if (trimBlanks(digitado).isEmpty()) {
        LinhaSemArtigo(Linha);
        return;
    }

    // The code typed may be the article's own, an equivalent of one article, or an equivalent
    // of several, among which the operator chooses. A code not resolved is read as typed.
    QString codigo = digitado;
    QString resolvido;
    RecordsetPtr pais;
    oNewArtigos->setBd(mybd);
    if (oNewArtigos->ValidarArtigo(digitado, resolvido, pais)) {
        if (resolvido != QLatin1String(cl_NewArtigos::Plural)) {
            codigo = resolvido;
            g.setValue(Linha, Artigo - 1, codigo);
        } else {
            frmSelecionaArtigo escolha(this);
            escolha.bd = mybd;
            escolha.rsPai = pais;
            escolha.showModal();
            escolha.Unload();
            if (!escolha.sArtigoSel.isEmpty()) {
                codigo = escolha.sArtigoSel;
                g.setValue(Linha, Artigo - 1, codigo);
            }
        }
    }

    oArtigos->bd = mybd;
    oArtigos->setsCodigo(codigo.isEmpty() ? QString::fromLatin1(cl_Artigos::CodigoInexistente)
                                          : codigo);
    RecordsetPtr artigo = oArtigos->Ler();
    if (!artigo) {
        // The reader has shown why it could not read: the line keeps what it had.
        Cancel = true;
        g.setValue(Linha, Artigo - 1, OldValue);
        return;
    }
    if (artigo->RecordCount() == 0) {
        if (!codigo.isEmpty()) {
            Mod_Tools::Mensagem(QString(), QStringLiteral("Artigo não existente!"), 2);
            Cancel = true;
            g.setValue(Linha, Artigo - 1, OldValue);
            bCampoAlterado = false;
        }
        return;
    }
    PreencheLinha(Linha, codigo, *artigo, Cancel);
}

void VendasDinheiro::PreencheLinha(int Linha, const QString &sArtigo, const Recordset &rsArtigo,
                                   bool &Cancel)
{
    DataGrid &g = *Movimentos;
    // A row reached by moving through the grid has no kind yet: an article makes it an article
    // line, as starting to edit its kind would have, so it is a line of the document.
    if (trimBlanks(ValorTexto(g.value(Linha, Mov - 1))).isEmpty()) {
        g.setValue(Linha, Mov - 1, LinhaDeArtigo);
        g.setValue(Linha, Tipo - 1, 1);
    }
    if (ValorLong(rsArtigo.value(QStringLiteral("ArtouDes"))) == 0) {
        // A stock article brings its associated article once per line: validating the line
        // again does not queue it a second time.
        g.setValue(Linha, ArtDes - 1, 0);
        const QString associado = ValorTexto(rsArtigo.value(QStringLiteral("ArtAssoc")));
        if (ValorTexto(g.value(Linha, Associado - 1)) == Marcado && !associado.isEmpty()) {
            sArtigoAssociado.clear();
        } else {
            sArtigoAssociado = associado;
            g.setValue(Linha, Associado - 1, Marcado);
        }
        if (ValorLong(g.value(Linha, Tipo - 1)) >= 2) {
            g.setValue(Linha, Tipo - 1, 1);
            g.setValue(Linha, Mov - 1, LinhaDeArtigo);
        }
    } else {
        g.setValue(Linha, ArtDes - 1, 1);
    }

    g.setValue(Linha, Nome - 1, ValorTexto(rsArtigo.value(QStringLiteral("Nome"))));
    // The price floor: what the article cost plus the shop's minimum margin.
    const Currency compra =
        (ValorMoeda(rsArtigo.value(QStringLiteral("UltPrcom"))) * (1.0 + MargemMinima.toDouble()))
            .rounded(2);
    g.setValue(Linha, Compra - 1, emCelula(compra));
    g.setValue(Linha, Un - 1, ValorTexto(rsArtigo.value(QStringLiteral("UnBase"))));
    Label2[41]->setText(Format::number(PrecoCompraSemMargem(compra), QStringLiteral("###,###.00")));

    MostraInfoArtigo(sArtigo, Campo[4]->text());
    ProcuraUltimoPrecoCliente(Linha, rsArtigo);
    ProcuraPrecoTabela(Linha, rsArtigo);
    g.setValue(Linha, IVA - 1, ValorLong(rsArtigo.value(QStringLiteral("IVA"))));
    // A new line takes one; a line that had a quantity keeps it.
    if (ValorMoeda(g.value(Linha, Qtd - 1)) == Currency())
        g.setValue(Linha, Qtd - 1, emCelula(Currency(1)));
    g.setValue(Linha, Arm - 1, sArmazem);

    const Currency stock = PrecosLinha(mybd).Existencia(sArtigo, sArmazem).value_or(Currency());
    g.setValue(Linha, Stock - 1, emCelula(stock));
    Label2[31]->setText(Format::number(stock, QStringLiteral("###,##0.00")));

    RecalculaLinha(Linha);
    Cancel = false;

    UltimasVendasCompras(sArtigo, iTopVendas, iTopCompras);
    g.setRowChangedFlag(true);
    g.setFocus();
}

void VendasDinheiro::ProcuraUltimoPrecoCliente(int Linha, const Recordset &rsArtigo)
{
    DataGrid &g = *Movimentos;
    const std::optional<PrecosLinha::Preco> ultimo = PrecosLinha(mybd).UltimoPrecoCliente(
        Campo[4]->text(), ValorTexto(g.value(Linha, Artigo - 1)));
    const QString data =
        ultimo ? Format::date(ultimo->Data, QStringLiteral("dd-mm-yyyy")) : QString();
    g.setValue(Linha, DataUVenda - 1, data);
    Label2[0]->setText(data);
    const Currency preco = iModoPreco == 1 ? (ultimo ? ultimo->Valor : Currency())
                                           : ValorMoeda(rsArtigo.value(QStringLiteral("PVPSIVA")));
    g.setValue(Linha, PUnit - 1, emCelula(preco));
}

void VendasDinheiro::ProcuraPrecoTabela(int Linha, const Recordset &rsArtigo)
{
    DataGrid &g = *Movimentos;
    const std::optional<Currency> tabela = PrecosLinha(mybd).PrecoTabela(
        ValorTexto(g.value(Linha, Artigo - 1)), iLinhaPreco, Clock::today());
    Currency preco;
    if (tabela) {
        preco = *tabela;
    } else {
        switch (iTipoPreco) {
        case 0:
            preco = ValorMoeda(rsArtigo.value(QStringLiteral("PVPSIVA")));
            break;
        case 1:
            preco = ValorMoeda(rsArtigo.value(QStringLiteral("PVALSIVA")));
            break;
        case 2:
            preco = ValorMoeda(rsArtigo.value(QStringLiteral("PVP3_SEM_IVA")));
            break;
        default:
            break;
        }
    }
    g.setValue(Linha, Preco - 1, emCelula(preco));
    Label2[12]->setText(Format::number(preco, QStringLiteral("###,###.00")));
}

void VendasDinheiro::DataUltimaVenda(const QString &sArtigo, QString &sData)
{
    const std::optional<PrecosLinha::Preco> venda = PrecosLinha(mybd).UltimaVendaCliente(
        Campo[4]->text(), sArtigo, PrecosLinha::Variante::Base);
    sData = venda ? Format::date(venda->Data, QStringLiteral("dd-mm-yyyy")) : QString();
}

// ---- Quantity --------------------------------------------------------------------------------

void VendasDinheiro::ValidaQtd(int Linha, bool &Cancel)
{
    DataGrid &g = *Movimentos;
    // The quantity before this edit, which every refusal puts back.
    const QVariant anterior = g.savedValue(Linha, Qtd - 1);
    const auto recusa = [&](const QString &mensagem) {
        if (!mensagem.isEmpty())
            Mod_Tools::Mensagem(QString(), mensagem, 2);
        Cancel = true;
        g.setValue(Linha, Qtd - 1, anterior);
        g.setFocus();
        bCampoAlterado = false;
    };

    const std::optional<Currency> nova = numeroDigitado(g.value(Linha, Qtd - 1));
    if (!nova || *nova < Currency()) {
        recusa(QString());
        return;
    }
    g.setValue(Linha, Qtd - 1, emCelula(*nova));
    const QString artigo = ValorTexto(g.value(Linha, Artigo - 1));
    if (artigo.isEmpty())
        LinhaSemArtigo(Linha);
    if (!LinhaDeStock(Linha)) {
        RecalculaLinha(Linha);
        return;
    }

    const std::optional<Currency> existencia = PrecosLinha(mybd).Existencia(artigo, sArmazem);
    if (!existencia) {
        recusa(SemQuantidade);
        return;
    }
    // A series without origin does no stock work.
    if (iFlagTipoDoc <= 0) {
        RecalculaLinha(Linha);
        return;
    }
    if (*nova == Currency()) {
        recusa(QStringLiteral("Neste tipo de documento não pode introduzir 0!"));
        return;
    }
    // What the other lines of the document take of the article, and this one.
    if (*existencia >= QuantidadesArtigo(artigo, Linha) + *nova) {
        RecalculaLinha(Linha);
        return;
    }
    recusa(SemQuantidade);
}

Currency VendasDinheiro::QuantidadesArtigo(const QString &sArtigo, int LinhaExcluida) const
{
    Currency soma;
    const DataGrid &g = *Movimentos;
    for (int r = 0; r < g.rowCount(); ++r) {
        // Codes compare as the database compares them, without regard to letter case.
        if (r != LinhaExcluida && LinhaDeStock(r) &&
            ValorTexto(g.value(r, Artigo - 1)).compare(sArtigo, Qt::CaseInsensitive) == 0)
            soma += ValorMoeda(g.value(r, Qtd - 1));
    }
    return soma;
}

bool VendasDinheiro::LinhaDeStock(int Linha) const
{
    // A line of an article without a stock figure yet (as one taken from a consultation)
    // counts as a stock article.
    const DataGrid &g = *Movimentos;
    return ValorLong(g.value(Linha, Tipo - 1)) == 1 && ValorLong(g.value(Linha, ArtDes - 1)) == 0 &&
           sTipoDoc.compare(sTipoDocSemStock, Qt::CaseInsensitive) != 0;
}

// ---- Price -----------------------------------------------------------------------------------

void VendasDinheiro::ValidaPUnit(int Linha, const QVariant &OldValue, bool &Cancel)
{
    DataGrid &g = *Movimentos;
    const std::optional<Currency> preco = numeroDigitado(g.value(Linha, PUnit - 1));
    if (!preco) {
        Cancel = true;
        g.setValue(Linha, PUnit - 1, OldValue);
        g.setFocus();
        return;
    }
    g.setValue(Linha, PUnit - 1, emCelula(*preco));
    if (ValorTexto(g.value(Linha, Artigo - 1)).isEmpty())
        LinhaSemArtigo(Linha);
    if (ValorLong(g.value(Linha, ArtDes - 1)) != 0 ||
        *preco >= ValorMoeda(g.value(Linha, Compra - 1))) {
        RecalculaLinha(Linha);
        return;
    }

    // Below the floor: the operator says so, and in an internal series an administrator too.
    const qint32 resposta = Mod_Tools::Mensagem(
        QString(), QStringLiteral("Preço Venda inferior ao Preço de Compra + Margem Mínima!"), 3);
    // The keyboard stays in the lines, however the question and the confirmation end: the
    // window system gives the window back only after the cell's editor is gone.
    g.setFocus();
    if (resposta != 1) {
        Cancel = true;
        bCampoAlterado = false;
        return;
    }
    if (iFlagTipoDoc == 1) {
        frmConfirma confirma(this);
        confirma.bd = mybd;
        confirma.showModal();
        confirma.Unload();
        g.setFocus();
        bCampoAlterado = false;
        if (!confirma.PrecoOk) {
            Cancel = true;
            return;
        }
    }
    // The price stands: the line and the totals follow it.
    RecalculaLinha(Linha);
}

// ---- Discount --------------------------------------------------------------------------------

void VendasDinheiro::ValidaDesconto(int Linha)
{
    DataGrid &g = *Movimentos;
    Currency percentagem;
    if (ValorLong(g.value(Linha, Mov - 1)) == 1)
        percentagem = Mod_Tools::CalculaDescontoComposto(ValorTexto(g.value(Linha, Desconto - 1)));
    else
        // Only article lines take a discount; the figure behind it goes with the text.
        g.setValue(Linha, Desconto - 1, QStringLiteral("0"));
    g.setValue(Linha, DComp - 1, emCelula(percentagem));
    RecalculaLinha(Linha);
}

// ---- Shared steps ----------------------------------------------------------------------------

void VendasDinheiro::LinhaSemArtigo(int Linha)
{
    DataGrid &g = *Movimentos;
    g.setValue(Linha, Tipo - 1, 4);
    g.setValue(Linha, Mov - 1, LinhaDeTexto);
    g.setValue(Linha, IVA - 1, int(TaxasIva[0]));
}

void VendasDinheiro::RecalculaLinha(int Linha)
{
    DataGrid &g = *Movimentos;
    g.setValue(Linha, VlLinha - 1,
               emCelula(CalculaLinha(ValorMoeda(g.value(Linha, Qtd - 1)),
                                     ValorMoeda(g.value(Linha, PUnit - 1)),
                                     ValorMoeda(g.value(Linha, DComp - 1)))));
    CalculaTotais();
    g.setValue(Linha, Alterado - 1, true);
    bCampoAlterado = false;
}
