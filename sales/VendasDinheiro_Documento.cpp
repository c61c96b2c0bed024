// The sales editor's stored documents: reading one through the ERP, showing its header, customer
// and lines, the list of the type's documents and the navigation through them.

#include "sales/VendasDinheiro.h"

#include "core/Listas.h"
#include "core/Mod_Tools.h"
#include "core/mod_main.h"
#include "erp/ApiValue.h"
#include "erp/DocumentoComercial.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"
#include "platform/values/Clock.h"
#include "platform/values/Format.h"
#include "sales/LinhaMovimentos.h"

#include <QLabel>
#include <QTabWidget>

#include <optional>

using namespace ColunasMovimentos;

namespace {

// The document number as the ERP keys it: a 32-bit whole number, an optional sign and digits
// only. Anything else (a lone sign, a number too large) is no number.
std::optional<qint32> numeroDocumento(const QString &texto)
{
    const QString t = trimBlanks(texto);
    qsizetype inicio = t.startsWith(u'-') || t.startsWith(u'+') ? 1 : 0;
    if (inicio == t.size())
        return std::nullopt;
    for (qsizetype i = inicio; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint32 numero = t.toInt(&ok);
    return ok ? std::optional<qint32>(numero) : std::nullopt;
}

// Documents are numbered per year of the document date.
qint16 anoDocumento(const DatePicker &data)
{
    return qint16(data.value().toDate().year());
}

// A loading or unloading moment of the header; none when it has neither date nor time. A time
// without a date falls on the desk's day zero, 30 December 1899, as the date field reads it.
std::optional<QDateTime> momento(const QVariant &Data, const char *membroData, const QVariant &Hora,
                                 const char *membroHora)
{
    const QDate dia = ApiValue::date(Data, membroData);
    const QString hora = ApiValue::time(Hora, membroHora);
    if (!dia.isValid() && hora.isEmpty())
        return std::nullopt;
    const QTime tempo =
        hora.isEmpty() ? QTime(0, 0) : QTime::fromString(hora, QStringLiteral("hh:mm"));
    return QDateTime(dia.isValid() ? dia : DatePicker::earliestDate(), tempo);
}

bool vazio(const QVariant &valor)
{
    return ApiValue::text(valor).isEmpty();
}

} // namespace

// ---- Reading a stored document ---------------------------------------------------------------

bool VendasDinheiro::Load(qint16 iAno, const QString &sSerie, qint32 lNumDoc, const QString &sTpDoc,
                          bool &bErro)
{
    bErro = false;
    LibertaDocumentoApi();
    m_ligacao->DocumentoApi =
        SageCreateApiObject(QStringLiteral("SageApiNextPlus.DocumentoComercial"));
    DocumentoComercial *doc = oDocApi();
    if (!doc)
        return false;

    if (doc->Ler(sTpDoc, lNumDoc, sSerie, iAno) != 0) {
        // Number 0 is what an empty field or a navigation that found nothing asks for: no
        // document, and nothing to tell the operator.
        if (lNumDoc != 0) {
            Mod_Tools::Mensagem(QString(), doc->UltimaMensagem(), 2);
            bErro = true;
        }
        return false;
    }

    // The series and number the document came from, which a document written again from it
    // carries on; lines imported into the document make it a document of its own.
    RecordsetPtr rs =
        mybd->AbreRecordset(QStringLiteral(R"(SELECT Serie_Original, Numero_Original FROM DOCGCCAB
                          WHERE TPDOC = ? AND NNUMDOC = ? AND SERIE = ? AND ANO = ?)"),
                            {sTpDoc, lNumDoc, sSerie, iAno});
    if (rs->RecordCount() == 0 || bImportou) {
        sSerieOriginal = QStringLiteral("0");
        lNumeroOriginal = 0;
    } else {
        sSerieOriginal = Mod_Tools::ValorTexto(rs->value(QStringLiteral("Serie_Original")));
        lNumeroOriginal = Mod_Tools::ValorLong(rs->value(QStringLiteral("Numero_Original")));
    }
    return true;
}

void VendasDinheiro::Ler(ChaveDocumento &)
{
    DataGrid &g = *Movimentos;
    g.setRedraw(false);
    // A line that cannot be read leaves a document that is not the stored one: the operator
    // is told, and nothing that would store or print it is offered.
    const bool lido = EventGuard::run(QStringLiteral("Na função Ler do VendasDinheiro"), [&] {
        if (!oDocApi())
            throw AppError(91, QStringLiteral("Não há documento lido."));
        DocumentoComercial &doc = *oDocApi();
        // Rows the operator filled stay: the lines go after the last row holding something.
        int contador = LinhaAposUltima();
        const auto garanteLinha = [&g](int r) {
            if (r >= g.rowCount())
                g.addRows(r - g.rowCount() + 1);
        };
        const int total = qint16(doc.Linhas.Count());
        for (int i = 1; i <= total; ++i) {
            const DocumentosGcLin &l = doc.Linhas(i);
            if (i == 1 && bImportando) {
                ++contador;
                const int r = contador - 1;
                garanteLinha(r);
                LinhaMovimentos linha = movimento(r);
                // The text line naming the document the following lines come from.
                linha.poe(Mov, QStringLiteral("4"));
                linha.poe(Artigo, QString());
                linha.poe(Nome, ApiValue::text(l.TipoDocumento) + u'/' +
                                    ApiValue::text(l.NumeroDocumento) + u'/' +
                                    ApiValue::text(l.Serie) + QStringLiteral("    de ") +
                                    ApiValue::text(l.DataMvStock));
                for (Coluna zero :
                     {Qtd, PUnit, Desconto, IVA, DComp, VlLinha, Stock, Compra, Preco})
                    linha.poe(zero, 0);
                linha.poe(Tipo, 1);
                linha.poe(Estado, true);
                linha.poe(Alterado, false);
                linha.poe(LinN, r + 1);
                for (Coluna texto : {DataUVenda, DocOr, Arm})
                    linha.poe(texto, QString());
                for (Coluna zero : {DocAno, DocNum, DocSer, DocLin})
                    linha.poe(zero, 0);
            }

            ++contador;
            const int r = contador - 1;
            garanteLinha(r);
            LinhaMovimentos linha = movimento(r);
            const QString artigo = ApiValue::text(l.Artigo);
            linha.poe(Arm, ApiValue::text(l.Armazem));
            linha.poe(Artigo, artigo);
            linha.poe(Nome, ApiValue::text(l.Descricao));
            linha.poeMoeda(Qtd, ApiValue::money(l.Quantidade, "Quantidade"));
            linha.poeMoeda(PUnit, ApiValue::money(l.PrecoUnitario, "PrecoUnitario"));
            linha.poe(Desconto, ApiValue::text(l.Desconto));
            linha.poe(IVA, ProcurarTaxaIVA(ApiValue::real(l.taxaIva, "taxaIva")));
            linha.poe(Mov, ApiValue::text(l.TipoDeLinha));
            linha.poe(Un, ApiValue::text(l.Unidade));

            // One read of the article gives its kind, its associated article and its list price.
            RecordsetPtr art = mybd->AbreRecordset(
                QStringLiteral("SELECT ArtouDes, ArtAssoc, PVPSIVA FROM ARTIGOS WHERE CODIGO = ?"),
                {artigo});
            Currency preco;
            if (art->RecordCount() == 0) {
                linha.poe(Tipo, 3);
                linha.poe(ArtDes, 1);
            } else {
                preco = Mod_Tools::ValorMoeda(art->value(QStringLiteral("PVPSIVA")));
                if (Mod_Tools::ValorLong(art->value(QStringLiteral("ArtouDes"))) == 0) {
                    linha.poe(ArtDes, 0);
                    linha.poe(Tipo, 1);
                    if (!Mod_Tools::ValorTexto(art->value(QStringLiteral("ArtAssoc"))).isEmpty())
                        linha.poe(Associado, QStringLiteral("S"));
                } else {
                    linha.poe(Tipo, 2);
                    linha.poe(ArtDes, 1);
                }
            }

            linha.poe(Estado, bImportando);
            linha.poe(Alterado, false);
            linha.poe(LinN, ApiValue::whole(l.NumeroDaLinha, "NumeroDaLinha"));
            linha.poeMoeda(DComp, ApiValue::money(l.TaxaDesconto, "TaxaDesconto"));
            linha.poeMoeda(VlLinha, ApiValue::money(l.Valor, "Valor"));

            Currency existencia;
            Currency compra;
            StockECompra(artigo, existencia, compra);
            linha.poeMoeda(Stock, existencia);
            linha.poeMoeda(Compra, compra);

            // The customer of the header's last sale of the article, in any document.
            QString dataVenda;
            DataUltimaVenda(artigo, dataVenda);
            linha.poe(DataUVenda, dataVenda);
            linha.poeMoeda(Preco, preco);

            // The line of the document it was imported from; a document's own lines carry none.
            if (bImportou) {
                linha.poe(DocOr, ApiValue::text(l.TipoDocumento));
                linha.poe(DocAno, ApiValue::whole(l.Ano, "Ano"));
                linha.poe(DocNum, ApiValue::whole(l.NumeroDocumento, "NumeroDocumento"));
                linha.poe(DocSer, ApiValue::text(l.Serie));
                linha.poe(DocLin, ApiValue::whole(l.NumeroDaLinha, "NumeroDaLinha"));
            } else {
                linha.poe(DocOr, QString());
                linha.poe(DocAno, 0);
                linha.poe(DocNum, 0);
                linha.poe(DocSer, QStringLiteral("0"));
                linha.poe(DocLin, 0);
            }

            // An empty row always follows the last line.
            if (r >= g.rowCount() - 1)
                g.addRows(1);
        }
    });
    g.setRedraw(true);
    CalculaTotais();

    bLeituraIncompleta = !lido;
    if (bLeituraIncompleta) {
        btConf[0]->setEnabled(false);
        btConf[1]->setEnabled(false);
        btAnular->setEnabled(false);
        return;
    }
    // Over a stored document of an internal series only printing is offered; so it is once one
    // was picked from the list of finalised ones, whose confirm that pick turned off. A document
    // of a recovery series picked there is confirmed to be written back finalised.
    if (iFlagTipoDoc == 1 && (bDocExistente || bDocFinalizado)) {
        btConf[1]->setEnabled(true);
    } else {
        btConf[0]->setEnabled(true);
        btConf[1]->setEnabled(true);
        btAnular->setEnabled(true);
    }
}

void VendasDinheiro::StockECompra(const QString &sArtigo, Currency &Existencia, Currency &Compra)
{
    RecordsetPtr stock = mybd->AbreRecordset(
        QStringLiteral("SELECT Existenc, UltPrCli FROM ARTARM WHERE Artigo = ? AND Armazem = ?"),
        {sArtigo, sArmazem});
    Existencia = Currency();
    Compra = Currency();
    if (stock->RecordCount() == 0)
        return;
    Existencia = Mod_Tools::ValorMoeda(stock->value(QStringLiteral("Existenc")));
    Compra = (Mod_Tools::ValorMoeda(stock->value(QStringLiteral("UltPrCli"))) *
              (1.0 + MargemMinima.toDouble()))
                 .rounded(2);
}

void VendasDinheiro::MostraCabecalho(DocumentHeader &Cab, bool bImportacao)
{
    Campo[4]->setText(ApiValue::text(Cab.Terceiro));
    Campo[19]->setText(ApiValue::text(Cab.NumeroContribuinte));
    // Every listed sector equal to the document's is chosen in turn: the last one stays.
    const QString sector = ApiValue::text(Cab.Sector);
    for (int i = 1; i < ListaSectores.size(); ++i) {
        if (ListaSectores[i].compare(sector, Qt::CaseInsensitive) == 0) {
            Combo2->setListIndex(i - 1);
            sSector = ListaSectores[i];
        }
    }
    Campo[22]->setText(ApiValue::text(Cab.Processo));
    Campo[23]->setText(ApiValue::text(Cab.VossoNoDocumento));
    Campo[24]->setText(ApiValue::text(Cab.MeiodeTransporte));
    Campo[25]->setText(ApiValue::text(Cab.Matricula));
    Campo[1]->setText(ApiValue::text(Cab.MatriculaReboque));
    Campo[26]->setText(ApiValue::text(Cab.LocalCarga));
    Campo[27]->setText(ApiValue::text(Cab.LocalDescarga));
    Campo[0]->setText(ApiValue::text(Cab.Vendedor));
    Campo[21]->setText(ApiValue::text(Cab.Vendedor));
    Campo[18]->setText(Format::number(ApiValue::money(Cab.DescontoCabecalho, "DescontoCabecalho"),
                                      QStringLiteral("##.#0")));

    // A stored document without a moment shows now; an imported one leaves the editor's.
    const auto mostraMomento = [&](DatePicker &campo, const std::optional<QDateTime> &quando) {
        if (quando)
            campo.setValue(*quando);
        else if (!bImportacao)
            campo.setValue(Clock::now());
    };
    mostraMomento(*DTPicker1[1], momento(Cab.DataCarga, "DataCarga", Cab.HoraCarga, "HoraCarga"));
    // A document without unloading moment is unloaded where it was loaded, in the ERP's header
    // too, so that writing it back stores the same moment the operator sees.
    if (vazio(Cab.DataDescarga))
        Cab.DataDescarga = Cab.DataCarga;
    if (vazio(Cab.HoraDescarga))
        Cab.HoraDescarga = Cab.HoraCarga;
    mostraMomento(*DTPicker1[2],
                  momento(Cab.DataDescarga, "DataDescarga", Cab.HoraDescarga, "HoraDescarga"));
}

// ---- Navigation ------------------------------------------------------------------------------

void VendasDinheiro::Navega(qint16 opcao, qint32 &NoDoc)
{
    // Every stored document of the type, series and year counts, whatever its customer or state.
    static const char *const Pesquisas[] = {
        "SELECT NNUMDOC FROM DOCGCCAB WHERE TPDOC = ? AND ANO = ? AND SERIE = ? "
        "AND NNUMDOC > 0 ORDER BY NNUMDOC LIMIT 1",
        "SELECT NNUMDOC FROM DOCGCCAB WHERE TPDOC = ? AND ANO = ? AND SERIE = ? "
        "AND NNUMDOC < ? ORDER BY NNUMDOC DESC LIMIT 1",
        "SELECT NNUMDOC FROM DOCGCCAB WHERE TPDOC = ? AND ANO = ? AND SERIE = ? "
        "AND NNUMDOC > ? ORDER BY NNUMDOC LIMIT 1",
        "SELECT NNUMDOC FROM DOCGCCAB WHERE TPDOC = ? AND ANO = ? AND SERIE = ? "
        "ORDER BY NNUMDOC DESC LIMIT 1",
    };
    if (opcao < 0 || opcao > 3)
        return;
    QVariantList parametros{sTipoDoc, anoDocumento(*DTPicker1[0]), sSerieDoc};
    if (opcao == 1 || opcao == 2)
        parametros << NoDoc;
    RecordsetPtr rs = mybd->AbreRecordset(QString::fromLatin1(Pesquisas[opcao]), parametros);
    if (rs->RecordCount() > 0)
        NoDoc = Mod_Tools::ValorLong(rs->value(0));
}

void VendasDinheiro::btNavega_Click(int Index)
{
    if (trimBlanks(Campo[3]->text()).isEmpty())
        Campo[3]->setText(QStringLiteral("0"));
    // A text that is no document number starts the search from nothing.
    qint32 NoDoc = numeroDocumento(Campo[3]->text()).value_or(0);
    Navega(qint16(Index), NoDoc);
    Campo[3]->setText(QString::number(NoDoc));
    Campo[3]->setFocus();
    bCampoAlterado = true;
    bool Cancel = false;
    Campo_Validate(3, Cancel);
}

// ---- The document number ---------------------------------------------------------------------

void VendasDinheiro::ValidaNumeroDocumento(bool &Cancel)
{
    // An empty number is a new document.
    if (trimBlanks(Campo[3]->text()).isEmpty())
        return;
    const std::optional<qint32> numero = numeroDocumento(Campo[3]->text());
    if (!numero) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Valor inválido!"), 2);
        Campo[3]->setText(QString());
        Campo[3]->setFocus();
        Cancel = true;
        return;
    }

    const qint16 ano = anoDocumento(*DTPicker1[0]);
    bool bErro = false;
    if (!Load(ano, sSerieDoc, *numero, sTipoDoc, bErro) || bErro) {
        Campo[3]->setFocus();
        Cancel = true;
        LibertaDocumentoApi();
        Campo[3]->setText(QString());
        return;
    }

    DocumentoComercial &doc = *oDocApi();
    DocumentHeader &Cab = doc.Cab;
    if (iFlagTipoDoc == 1)
        btConf[0]->setEnabled(false);
    Movimentos->setRedraw(false);
    Act_Movimentos();
    Movimentos->setRedraw(true);
    Label3->hide();
    btAnular->setEnabled(true);

    DTPicker1[0]->setValue(ApiValue::date(Cab.Data, "Data"));
    MostraCabecalho(Cab, false);

    LerTerceiro(ApiValue::text(Cab.Terceiro));
    PaineisDoCliente();
    ChaveDocumento chave{ano, sTipoDoc, sSerieDoc, *numero};
    Ler(chave);

    bDocExistente = true;
    Desactiva();
    TabControl->setCurrentIndex(0);

    const bool anulado = Mod_Tools::ValorLong(Cab.NumeroViasemitidas) == -1;
    const bool liquidado = Mod_Tools::ValorLong(Cab.Liquidado) == -1;
    const bool convertido = Mod_Tools::ValorLong(Cab.Convertido) == -1;
    if (anulado || liquidado || convertido) {
        btConf[0]->setEnabled(false);
        btAnular->setEnabled(false);
        Label3->setText(anulado     ? QStringLiteral("Doc. Anulado!")
                        : liquidado ? QStringLiteral("Doc. Liquidado!")
                                    : QStringLiteral("Doc. Convertido!"));
        // Read whole: a word wider than the banner's place takes a smaller size.
        Label3->setFont(Fonts::fitting(Fonts::font(QStringLiteral("Verdana"), 24, true),
                                       Label3->text(), Label3->contentsRect(),
                                       int(Label3->alignment()) | Qt::TextWordWrap));
        Label3->show();
        bDocFechado = true;
    }
}

// ---- The customer of a stored document -------------------------------------------------------

void VendasDinheiro::LerTerceiro(const QString &Codigo)
{
    RecordsetPtr rs = mybd->AbreRecordset(
        QStringLiteral(R"(SELECT NOME, MORADA, MORADA2, LOCAL, CDPOSTAL, REGIVA, ALTMOR
                          FROM CLIENTES WHERE CODIGO = ?)"),
        {Codigo});
    // The postal code's description follows the code shown.
    const auto mostraCodigoPostal = [this] {
        QString descricao;
        CodigoPostal(Campo[9]->text(), descricao);
        Campo[10]->setText(descricao);
    };
    if (rs->RecordCount() == 0) {
        // A customer no longer in the ERP: its document shows no other customer's name.
        for (int i = 5; i <= 10; ++i)
            Campo[i]->setText(QString());
        return;
    }
    LerIvas(Mod_Tools::ValorTexto(rs->value(QStringLiteral("REGIVA"))));
    Movimentos->setRedraw(false);
    Act_Movimentos();
    Movimentos->setRedraw(true);

    Campo[5]->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("NOME"))));
    Campo[6]->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("MORADA"))));
    Campo[7]->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("MORADA2"))));
    Campo[8]->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("LOCAL"))));
    Campo[9]->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("CDPOSTAL"))));
    mostraCodigoPostal();
    sClienteMostrado = Codigo;

    if (Mod_Tools::ValorLong(rs->value(QStringLiteral("ALTMOR"))) == 0)
        return;
    // A customer whose documents carry their own name and address: this document's.
    RecordsetPtr terc = mybd->AbreRecordset(
        QStringLiteral(R"(SELECT Nome, Morada, Morada2, Localida, CodPost FROM TercVDI
                          WHERE Tpdoc = ? AND Ano = ? AND Serie = ? AND Numdoc = ?)"),
        {sTipoDoc, anoDocumento(*DTPicker1[0]), sSerieDoc,
         numeroDocumento(Campo[3]->text()).value_or(0)});
    if (terc->RecordCount() == 0)
        return;
    Campo[5]->setText(Mod_Tools::ValorTexto(terc->value(QStringLiteral("Nome"))));
    Campo[6]->setText(Mod_Tools::ValorTexto(terc->value(QStringLiteral("Morada"))));
    Campo[7]->setText(Mod_Tools::ValorTexto(terc->value(QStringLiteral("Morada2"))));
    Campo[8]->setText(Mod_Tools::ValorTexto(terc->value(QStringLiteral("Localida"))));
    Campo[9]->setText(Mod_Tools::ValorTexto(terc->value(QStringLiteral("CodPost"))));
    mostraCodigoPostal();
}

void VendasDinheiro::Desactiva()
{
    for (int i = 4; i <= 9; ++i)
        Campo[i]->setEnabled(false);
    btLista[4]->setEnabled(false);
}

// ---- The list of the type's documents --------------------------------------------------------

void VendasDinheiro::ListaDocumentos()
{
    Listas lista;
    lista.bd = mybd;
    // The type's documents of the year, newest first; only the customer's once one is chosen.
    QString sql = iFlagTipoDoc == 0
                      ? QStringLiteral(R"(SELECT c.NNUMDOC AS "No.Doc", c.DATA AS "Data",
                                 c.TERCEIRO AS "Cliente", t.NOME AS "Nome Cliente")")
                      : QStringLiteral(R"(SELECT CAST(c.NNUMDOC AS VARCHAR(11)) || '*Finalizado*' ||
                                 c.SERIE AS "Teste", c.NNUMDOC AS "No.Doc", c.DATA AS "Data",
                                 c.TERCEIRO AS "Cliente", t.NOME AS "Nome Cliente",
                                 'Finalizado' AS "Preparar")");
    sql += QStringLiteral(R"( FROM DOCGCCAB c INNER JOIN CLIENTES t ON t.CODIGO = c.TERCEIRO
                             WHERE c.TPDOC = ? AND c.SERIE = ? AND c.ANO = ? AND c.TPTERC = 2)");
    QVariantList parametros{sTipoDoc, sSerieDoc, anoDocumento(*DTPicker1[0])};
    if (!trimBlanks(Campo[4]->text()).isEmpty()) {
        sql += QStringLiteral(" AND c.TERCEIRO = ?");
        parametros << Campo[4]->text();
    }
    sql += QStringLiteral(" ORDER BY c.DATA DESC, c.NNUMDOC DESC");
    RecordsetPtr rs = mybd->AbreRecordset(sql, parametros);

    if (iFlagTipoDoc == 0) {
        const QString numero = lista.DocumentosTipo0(rs);
        Campo[3]->setFocus();
        if (numero.isEmpty())
            return;
        Campo[3]->setText(numero);
        mod_main::EnviaTeclas(QStringLiteral("{TAB}"));
        bCampoAlterado = true;
        return;
    }

    const QString chave = lista.DocumentosTipo1(rs);
    if (chave.isEmpty()) {
        Campo[3]->setFocus();
        return;
    }
    Campo[3]->setText(chave.section(u'*', 0, 0));
    // Every document of this list is finalised: it is never confirmed again.
    bDocFinalizado = true;
    btConf[0]->setEnabled(false);
    Campo[3]->setSelection(0, int(Campo[3]->text().size()));
    Campo[3]->setFocus();
    bool Cancel = false;
    Campo_Validate(3, Cancel);
    mod_main::EnviaTeclas(QStringLiteral("{TAB}"));
    bCampoAlterado = true;
}
