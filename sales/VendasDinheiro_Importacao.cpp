// The sales editor's imports: another document of the customer (its header data and its lines,
// each keeping the line it came from) and one of the customer's price consultations as a line.

#include "sales/VendasDinheiro.h"

#include "core/Listas.h"
#include "core/Mod_Tools.h"
#include "erp/DocumentoComercial.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"
#include "sales/LinhaMovimentos.h"
#include "sales/PrecosLinha.h"

#include <QScopeGuard>

using namespace ColunasMovimentos;

namespace {

// The entries of the type table whose documents may be imported: delivery and transport notes,
// work orders, debit notes, quotes, cash-sale credit notes and customer orders.
const int EntradasImportaveis[] = {3, 4, 5, 6, 8, 9, 10};

const QString Finalizado = QStringLiteral("O documento está finalizado");

// A document's key as the import's list gives it and DocsImportados keeps it.
QString chaveDocumento(const QString &tipo, const QString &numero, const QString &serie,
                       const QString &ano)
{
    return tipo + u'*' + numero + u'*' + serie + u'*' + ano;
}

} // namespace

void VendasDinheiro::ligaImportacoes()
{
    liga(btCarga, &QPushButton::clicked, QStringLiteral("btCarga_Click"),
         &VendasDinheiro::btCarga_Click);
    liga(btImpConsulta, &QPushButton::clicked, QStringLiteral("btImpConsulta_Click"),
         &VendasDinheiro::btImpConsulta_Click);
}

// ---- Another document ------------------------------------------------------------------------

RecordsetPtr VendasDinheiro::DocumentosImportaveis()
{
    QStringList tipos;
    for (int entrada : EntradasImportaveis) {
        const QString &codigo = TiposDoc[entrada].Codigo;
        if (!codigo.isEmpty() && !tipos.contains(codigo, Qt::CaseInsensitive))
            tipos << codigo;
    }
    QVector<QVector<QVariant>> linhas;
    if (!tipos.isEmpty()) {
        QStringList marcas;
        for (qsizetype i = 0; i < tipos.size(); ++i)
            marcas << QStringLiteral("?");
        QVariantList parametros{Campo[4]->text()};
        for (const QString &tipo : tipos)
            parametros << tipo;
        // Neither converted into another document nor annulled.
        const RecordsetPtr rs = mybd->AbreRecordset(
            QStringLiteral(R"(SELECT TPDOC, NNUMDOC, SERIE, DATA, TotDoc FROM DOCGCCAB
                             WHERE TERCEIRO = ? AND CONVERT <> -1 AND NVIAS <> -1
                               AND TPDOC IN (%1)
                             ORDER BY DATA DESC, TPDOC, NNUMDOC)")
                .arg(marcas.join(QStringLiteral(", "))),
            parametros);
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString tipo = Mod_Tools::ValorTexto(rs->value(0));
            const QString numero = QString::number(Mod_Tools::ValorLong(rs->value(1)));
            const QString serie = Mod_Tools::ValorTexto(rs->value(2));
            const QDate data = rs->value(3).toDate();
            // The year of the document's date names the document, as the ERP numbers per year.
            const QString ano =
                QStringLiteral("%1").arg(data.isValid() ? data.year() : 0, 4, 10, QLatin1Char('0'));
            const QString chave = chaveDocumento(tipo, numero, serie, ano);
            // A document imported once is not offered again in this edit.
            if (DocsImportados.contains(chave, Qt::CaseInsensitive))
                continue;
            linhas.append({chave, tipo + u'/' + numero + u'/' + serie, rs->value(3), rs->value(4)});
        }
    }
    return Recordset::fromRows({{QStringLiteral("Teste"), FieldType::Text},
                                {QStringLiteral("No.Doc"), FieldType::Text},
                                {QStringLiteral("Data"), FieldType::Date},
                                {QStringLiteral("Total Doc."), FieldType::Currency}},
                               linhas);
}

void VendasDinheiro::btCarga_Click()
{
    Listas lista;
    lista.bd = mybd;
    if (bDocExistente && iFlagTipoDoc == 1) {
        Mod_Tools::Mensagem(QString(), Finalizado, 2);
        return;
    }
    RecordsetPtr rs = DocumentosImportaveis();
    const QString escolhido = lista.Documentos(rs);
    if (escolhido.isEmpty()) {
        Campo[3]->setFocus();
        return;
    }
    // Type, number, series and year: the type and number hold no "*", and the year is last, so a
    // series holding one still comes whole.
    const QStringList partes = escolhido.split(u'*');
    if (partes.size() < 4)
        return;
    QString tipo = partes.first();
    QString numero = partes[1];
    QString serie = partes.mid(2, partes.size() - 3).join(u'*');
    QString ano = partes.last();

    bCampoAlterado = true;
    bImportando = true;
    bImportou = true;
    // The import ends however its reading ends.
    const auto fim = qScopeGuard([this] { bImportando = false; });
    // Kept before the reading, so a document that cannot be read is not offered again either.
    DocsImportados << chaveDocumento(tipo, numero, serie, ano);
    LerDocImp(tipo, numero, serie, ano);
}

void VendasDinheiro::LerDocImp(QString &tpDoc, QString &NumDoc, QString &SerImp, QString &AnoImp)
{
    const qint16 ano = qint16(Mod_Tools::ValorLong(AnoImp));
    const qint32 numero = Mod_Tools::ValorLong(NumDoc);
    bool bErro = false;
    if (!Load(ano, SerImp, numero, tpDoc, bErro))
        return;

    // The document becomes today's; the customer on screen stays as it was read.
    DTPicker1[0]->setValue(Clock::today());
    MostraCabecalho(oDocApi()->Cab, true);

    ChaveDocumento chave{ano, tpDoc, SerImp, numero};
    Ler(chave);
}

// ---- A price consultation --------------------------------------------------------------------

void VendasDinheiro::btImpConsulta_Click()
{
    Listas lista;
    lista.bd = mybd;
    if (bDocExistente && iFlagTipoDoc == 1) {
        Mod_Tools::Mensagem(QString(), Finalizado, 2);
        return;
    }
    // Every consultation of the customer, whatever its age; the newest first within an article.
    RecordsetPtr rs = mybd->AbreRecordset(
        QStringLiteral(R"(SELECT p.Id_Preco AS "Id", p.Artigo AS "Artigo", a.NOME AS "Nome",
                                p.Data AS "Data", p.Preco AS "Preço", a.STDISP AS "Stock"
                         FROM kvr_Precos_Clientes p
                         INNER JOIN ARTIGOS a ON a.CODIGO = p.Artigo
                         WHERE p.Cliente = ?
                         ORDER BY p.Artigo, p.Data DESC, p.Id_Preco DESC)"),
        {Campo[4]->text()});
    const QString escolhido = lista.Consultas(rs);
    if (escolhido.isEmpty()) {
        Campo[3]->setFocus();
        return;
    }
    qint32 id = Mod_Tools::ValorLong(escolhido);

    bCampoAlterado = true;
    bImportando = true;
    bImportou = true;
    const auto fim = qScopeGuard([this] { bImportando = false; });
    ColocaPrecoConsulta(id);
}

void VendasDinheiro::ColocaPrecoConsulta(qint32 &IdConsulta)
{
    DataGrid &g = *Movimentos;
    g.setRedraw(false);
    // A failure is shown; the cells written so far stay, and the grid is drawn and totalled again
    // whatever happened, so what the operator sees is what the document holds.
    const bool feito =
        EventGuard::run(QStringLiteral("Na função ColocaPrecoConsulta do VendasDinheiro"), [&] {
            // After the last row holding something: lines typed and not yet stored stay.
            const int r = LinhaAposUltima();
            const int n = r + 1;
            if (r >= g.rowCount())
                g.addRows(r - g.rowCount() + 1);

            const RecordsetPtr consulta = mybd->AbreRecordset(
                QStringLiteral("SELECT Artigo, Preco FROM kvr_Precos_Clientes WHERE Id_Preco = ?"),
                {IdConsulta});
            if (consulta->RecordCount() == 0)
                throw AppError(AppError::Unspecified,
                               QStringLiteral("A consulta de preço já não existe."));
            const QString artigo = Mod_Tools::ValorTexto(consulta->value(QStringLiteral("Artigo")));
            const Currency preco = Mod_Tools::ValorMoeda(consulta->value(QStringLiteral("Preco")));
            const RecordsetPtr art = mybd->AbreRecordset(
                QStringLiteral(
                    "SELECT NOME, IVA, UNBASE, ARTASSOC, PVPSIVA FROM ARTIGOS WHERE CODIGO = ?"),
                {artigo});
            if (art->RecordCount() == 0)
                throw AppError(AppError::Unspecified,
                               QStringLiteral("O artigo %1 não existe.").arg(artigo));

            LinhaMovimentos linha = movimento(r);
            linha.poe(Arm, sArmazem);
            linha.poe(Artigo, artigo);
            linha.poe(Nome, Mod_Tools::ValorTexto(art->value(QStringLiteral("NOME"))));
            linha.poeMoeda(Qtd, Currency(1));
            linha.poeMoeda(PUnit, preco);
            linha.poe(Desconto, QStringLiteral("0"));
            linha.poe(IVA, Mod_Tools::ValorLong(art->value(QStringLiteral("IVA"))));
            linha.poe(Mov, QStringLiteral("1"));
            linha.poe(Un, Mod_Tools::ValorTexto(art->value(QStringLiteral("UNBASE"))));
            linha.poe(Tipo, 1);
            if (!Mod_Tools::ValorTexto(art->value(QStringLiteral("ARTASSOC"))).isEmpty())
                linha.poe(Associado, QStringLiteral("S"));
            linha.poe(Estado, bImportando);
            linha.poe(Alterado, false);
            linha.poe(LinN, n);
            linha.poeMoeda(DComp, Currency());
            linha.poeMoeda(VlLinha, CalculaLinha(Currency(1), preco, Currency()));

            Currency existencia;
            Currency compra;
            StockECompra(artigo, existencia, compra);
            linha.poeMoeda(Stock, existencia);
            linha.poeMoeda(Compra, compra);

            QString dataVenda;
            DataUltimaVenda(artigo, dataVenda);
            linha.poe(DataUVenda, dataVenda);
            Currency precoVenda;
            if (iModoPreco == 1) {
                const std::optional<PrecosLinha::Preco> venda =
                    PrecosLinha(mybd).UltimaVendaCliente(Campo[4]->text(), artigo,
                                                         PrecosLinha::Variante::Base);
                if (venda)
                    precoVenda = venda->Valor;
            } else {
                precoVenda = Mod_Tools::ValorMoeda(art->value(QStringLiteral("PVPSIVA")));
            }
            linha.poeMoeda(Preco, precoVenda);
            // A consultation comes from no document.
            linha.poe(DocOr, QString());
            linha.poe(DocAno, 0);
            linha.poe(DocNum, 0);
            linha.poe(DocSer, QStringLiteral("0"));
            linha.poe(DocLin, 0);

            // An empty row always follows the last line.
            if (r >= g.rowCount() - 1)
                g.addRows(1);
        });
    g.setRedraw(true);
    CalculaTotais();
    if (!feito)
        return;
    // A document whose lines could not all be read is never offered for storing or printing.
    if (!(bDocExistente && iFlagTipoDoc == 1) && !bLeituraIncompleta)
        ActivaBotoes(true, true, true);
}
