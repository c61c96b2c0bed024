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
#include "sales/LinhaMovimentos.h"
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
    LinhaMovimentos linha = movimento(Linha);
    const QString mov = linha.texto(Mov);
    if (!trimBlanks(mov).isEmpty()) {
        Cancel = false;
        bCampoAlterado = false;
        linha.poe(Alterado, true);
        linha.poe(Tipo, ValorLong(mov));
        return;
    }
    Mod_Tools::Mensagem(QStringLiteral("Tipo"), QString(), 1);
    Cancel = true;
    linha.poe(Mov, OldValue);
    bCampoAlterado = false;
    Movimentos->setFocus();
}

// ---- Article ---------------------------------------------------------------------------------

void VendasDinheiro::ValidaArtigo(int Linha, const QVariant &OldValue, bool &Cancel)
{
    LinhaMovimentos linha = movimento(Linha);
    const QString digitado = linha.texto(Artigo);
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
            linha.poe(Artigo, codigo);
        } else {
            frmSelecionaArtigo escolha(this);
            escolha.bd = mybd;
            escolha.rsPai = pais;
            escolha.showModal();
            escolha.Unload();
            if (!escolha.sArtigoSel.isEmpty()) {
                codigo = escolha.sArtigoSel;
                linha.poe(Artigo, codigo);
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
        linha.poe(Artigo, OldValue);
        return;
    }
    if (artigo->RecordCount() == 0) {
        if (!codigo.isEmpty()) {
            Mod_Tools::Mensagem(QString(), QStringLiteral("Artigo não existente!"), 2);
            Cancel = true;
            linha.poe(Artigo, OldValue);
            bCampoAlterado = false;
        }
        return;
    }
    PreencheLinha(Linha, codigo, *artigo, Cancel);
}

void VendasDinheiro::PreencheLinha(int Linha, const QString &sArtigo, const Recordset &rsArtigo,
                                   bool &Cancel)
{
    LinhaMovimentos linha = movimento(Linha);
    // A row reached by moving through the grid has no kind yet: an article makes it an article
    // line, as starting to edit its kind would have, so it is a line of the document.
    if (trimBlanks(linha.texto(Mov)).isEmpty()) {
        linha.poe(Mov, LinhaDeArtigo);
        linha.poe(Tipo, 1);
    }
    if (ValorLong(rsArtigo.value(QStringLiteral("ArtouDes"))) == 0) {
        // A stock article brings its associated article once per line: validating the line
        // again does not queue it a second time.
        linha.poe(ArtDes, 0);
        const QString associado = ValorTexto(rsArtigo.value(QStringLiteral("ArtAssoc")));
        if (linha.texto(Associado) == Marcado && !associado.isEmpty()) {
            sArtigoAssociado.clear();
        } else {
            sArtigoAssociado = associado;
            linha.poe(Associado, Marcado);
        }
        if (linha.inteiro(Tipo) >= 2) {
            linha.poe(Tipo, 1);
            linha.poe(Mov, LinhaDeArtigo);
        }
    } else {
        linha.poe(ArtDes, 1);
    }

    linha.poe(Nome, ValorTexto(rsArtigo.value(QStringLiteral("Nome"))));
    // The price floor: what the article cost plus the shop's minimum margin.
    const Currency compra =
        (ValorMoeda(rsArtigo.value(QStringLiteral("UltPrcom"))) * (1.0 + MargemMinima.toDouble()))
            .rounded(2);
    linha.poeMoeda(Compra, compra);
    linha.poe(Un, ValorTexto(rsArtigo.value(QStringLiteral("UnBase"))));
    Label2[41]->setText(Format::number(PrecoCompraSemMargem(compra), QStringLiteral("###,###.00")));

    MostraInfoArtigo(sArtigo, Campo[4]->text());
    ProcuraUltimoPrecoCliente(Linha, rsArtigo);
    ProcuraPrecoTabela(Linha, rsArtigo);
    linha.poe(IVA, ValorLong(rsArtigo.value(QStringLiteral("IVA"))));
    // A new line takes one; a line that had a quantity keeps it.
    if (linha.moeda(Qtd) == Currency())
        linha.poeMoeda(Qtd, Currency(1));
    linha.poe(Arm, sArmazem);

    const Currency stock = PrecosLinha(mybd).Existencia(sArtigo, sArmazem).value_or(Currency());
    linha.poeMoeda(Stock, stock);
    Label2[31]->setText(Format::number(stock, QStringLiteral("###,##0.00")));

    RecalculaLinha(Linha);
    Cancel = false;

    UltimasVendasCompras(sArtigo, iTopVendas, iTopCompras);
    Movimentos->setRowChangedFlag(true);
    Movimentos->setFocus();
}

void VendasDinheiro::ProcuraUltimoPrecoCliente(int Linha, const Recordset &rsArtigo)
{
    LinhaMovimentos linha = movimento(Linha);
    const std::optional<PrecosLinha::Preco> ultimo =
        PrecosLinha(mybd).UltimoPrecoCliente(Campo[4]->text(), linha.texto(Artigo));
    const QString data =
        ultimo ? Format::date(ultimo->Data, QStringLiteral("dd-mm-yyyy")) : QString();
    linha.poe(DataUVenda, data);
    Label2[0]->setText(data);
    const Currency preco = iModoPreco == 1 ? (ultimo ? ultimo->Valor : Currency())
                                           : ValorMoeda(rsArtigo.value(QStringLiteral("PVPSIVA")));
    linha.poeMoeda(PUnit, preco);
}

void VendasDinheiro::ProcuraPrecoTabela(int Linha, const Recordset &rsArtigo)
{
    LinhaMovimentos linha = movimento(Linha);
    const std::optional<Currency> tabela =
        PrecosLinha(mybd).PrecoTabela(linha.texto(Artigo), iLinhaPreco, Clock::today());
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
    linha.poeMoeda(Preco, preco);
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
    LinhaMovimentos linha = movimento(Linha);
    // The quantity before this edit, which every refusal puts back.
    const QVariant anterior = linha.valorGuardado(Qtd);
    const auto recusa = [&](const QString &mensagem) {
        if (!mensagem.isEmpty())
            Mod_Tools::Mensagem(QString(), mensagem, 2);
        Cancel = true;
        linha.poe(Qtd, anterior);
        Movimentos->setFocus();
        bCampoAlterado = false;
    };

    const std::optional<Currency> nova = numeroDigitado(linha.valor(Qtd));
    if (!nova || *nova < Currency()) {
        recusa(QString());
        return;
    }
    linha.poeMoeda(Qtd, *nova);
    const QString artigo = linha.texto(Artigo);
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
    for (int r = 0; r < Movimentos->rowCount(); ++r) {
        const LinhaMovimentos linha = movimento(r);
        // Codes compare as the database compares them, without regard to letter case.
        if (r != LinhaExcluida && LinhaDeStock(r) &&
            linha.texto(Artigo).compare(sArtigo, Qt::CaseInsensitive) == 0)
            soma += linha.moeda(Qtd);
    }
    return soma;
}

bool VendasDinheiro::LinhaDeStock(int Linha) const
{
    // A line of an article without a stock figure yet (as one taken from a consultation)
    // counts as a stock article.
    const LinhaMovimentos linha = movimento(Linha);
    return linha.inteiro(Tipo) == 1 && linha.inteiro(ArtDes) == 0 &&
           sTipoDoc.compare(sTipoDocSemStock, Qt::CaseInsensitive) != 0;
}

// ---- Price -----------------------------------------------------------------------------------

void VendasDinheiro::ValidaPUnit(int Linha, const QVariant &OldValue, bool &Cancel)
{
    LinhaMovimentos linha = movimento(Linha);
    const std::optional<Currency> preco = numeroDigitado(linha.valor(PUnit));
    if (!preco) {
        Cancel = true;
        linha.poe(PUnit, OldValue);
        Movimentos->setFocus();
        return;
    }
    linha.poeMoeda(PUnit, *preco);
    if (linha.texto(Artigo).isEmpty())
        LinhaSemArtigo(Linha);
    if (linha.inteiro(ArtDes) != 0 || *preco >= linha.moeda(Compra)) {
        RecalculaLinha(Linha);
        return;
    }

    // Below the floor: the operator says so, and in an internal series an administrator too.
    const qint32 resposta = Mod_Tools::Mensagem(
        QString(), QStringLiteral("Preço Venda inferior ao Preço de Compra + Margem Mínima!"), 3);
    // The keyboard stays in the lines, however the question and the confirmation end: the
    // window system gives the window back only after the cell's editor is gone.
    Movimentos->setFocus();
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
        Movimentos->setFocus();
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
    LinhaMovimentos linha = movimento(Linha);
    Currency percentagem;
    if (linha.inteiro(Mov) == 1)
        percentagem = Mod_Tools::CalculaDescontoComposto(linha.texto(Desconto));
    else
        // Only article lines take a discount; the figure behind it goes with the text.
        linha.poe(Desconto, QStringLiteral("0"));
    linha.poeMoeda(DComp, percentagem);
    RecalculaLinha(Linha);
}

// ---- Shared steps ----------------------------------------------------------------------------

void VendasDinheiro::LinhaSemArtigo(int Linha)
{
    LinhaMovimentos linha = movimento(Linha);
    linha.poe(Tipo, 4);
    linha.poe(Mov, LinhaDeTexto);
    linha.poe(IVA, int(TaxasIva[0]));
}

void VendasDinheiro::RecalculaLinha(int Linha)
{
    LinhaMovimentos linha = movimento(Linha);
    linha.poeMoeda(VlLinha, CalculaLinha(linha.moeda(Qtd), linha.moeda(PUnit), linha.moeda(DComp)));
    CalculaTotais();
    linha.poe(Alterado, true);
    bCampoAlterado = false;
}
