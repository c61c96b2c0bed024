// The sales editor's side panels: the current line's article figures, its last sales and
// purchases and its supplier prices; the customer's documents and pending items, and the lines
// of one of those documents.

#include "sales/VendasDinheiro.h"

#include "attendance/ArticleInfoFill.h"
#include "core/Mod_Tools.h"
#include "customers/Consultas.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/Colours.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PropertyPanel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Format.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>

namespace {

// Columns of Ultimas, by position from 0.
enum ColunaUltimas { Terceiro = 0, Nome, Data, Pr, Tipo };

const int LinhasUltimas = 15;

// The statement of an article's last sales (customers) or purchases (suppliers): the newest
// lines of real quantity of the documents that count as such, with the third party's name.
QString ultimasLinhas(const QString &terceiros, int tipoTerceiro, int tipoFiscal)
{
    return QStringLiteral(R"(SELECT c.DATA AS "Data", c.TERCEIRO AS "Terceiro", t.NOME AS "Nome",
  l.VALOR AS "Valor", l.QUANT AS "Quant"
FROM DOCGCCAB c
JOIN DOCGCLIN l ON l.NNUMDOC = c.NNUMDOC AND l.TPDOCUM = c.TPDOC AND l.SERIE = c.SERIE
  AND l.ANO = c.ANO
JOIN %1 t ON t.CODIGO = c.TERCEIRO
WHERE c.TPTERC = %2 AND c.AREAG = 4 AND c.NATCONTA = 1 AND c.TPFSTC = %3 AND c.NVIAS <> -1
  AND l.QUANT > 0 AND l.ARTIGO = ?
ORDER BY c.DATA DESC, c.ANO DESC, c.NNUMDOC DESC, l.NUMLINHA
LIMIT ?)")
        .arg(terceiros)
        .arg(tipoTerceiro)
        .arg(tipoFiscal);
}

// Hides the columns of a bound grid that its column layout did not name: a field a reader adds
// is never shown under a caption nobody chose.
void soColunas(DataGrid &grelha, const QStringList &chaves)
{
    for (int i = 0; i < grelha.columnCount(); ++i) {
        GridColumn &c = grelha.column(i);
        if (!chaves.contains(c.key(), Qt::CaseInsensitive))
            c.setHidden(true);
    }
}

void sublinha(QLabel *titulo, bool sublinhado)
{
    QFont letra = titulo->font();
    letra.setUnderline(sublinhado);
    titulo->setFont(letra);
}

// A label that acts on a double-click: the titles of the documents and pending lists.
class DuploClique : public QObject
{
public:
    DuploClique(QObject *alvo, std::function<void()> accao)
        : QObject(alvo), m_accao(std::move(accao))
    {
        alvo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            m_accao();
        return false;
    }

private:
    std::function<void()> m_accao;
};

} // namespace

// ---- The article ---------------------------------------------------------------------------

void VendasDinheiro::MostraInfoArtigo(const QString &Artigo, const QString &Cliente)
{
    ArticleInfoFill::MostraInfoArtigo(*PropertyGrid, Artigo, Cliente);
}

void VendasDinheiro::Act_Ultimas()
{
    DataGrid &g = *Ultimas;
    g.setDataMode(DataGrid::DataMode::Values);
    g.clearColumns();
    g.setRowCount(0);
    const struct
    {
        const char *chave;
        const char *titulo;
        FieldType tipo;
        int largura;
        bool escondida;
    } colunas[] = {
        {"Terceiro", "Terceiro", FieldType::Text, 800, true},
        {"Nome", "Nome Terceiro", FieldType::Text, 2000, true},
        {"Data", "Data Doc.", FieldType::Text, 1300, false},
        {"Pr", "Preço", FieldType::Currency, 1200, false},
        {"Tipo", "Tp", FieldType::Text, 600, false},
    };
    for (const auto &d : colunas) {
        GridColumn &c = g.addColumn(QLatin1String(d.chave));
        c.setCaption(QString::fromUtf8(d.titulo));
        c.setType(d.tipo);
        c.setWidth(d.largura);
        c.setHidden(d.escondida);
        c.setReadOnly(true);
    }
    g.column(QStringLiteral("Pr")).setFormat(QStringLiteral("##,##0.00"));
    g.setAllowEdit(false);
    g.setAllowAdd(false);
    g.setAllowDelete(false);
    g.setBackColor(Colours::windowBack());
    g.setFont(Fonts::font(QStringLiteral("Verdana"), 8));
    g.setAlternatingColours(Colours::rowFirst(), Colours::rowSecond());
    g.style(QStringLiteral("Heading")).setFont(Fonts::font(QStringLiteral("Verdana"), 8));
    g.setRowCount(LinhasUltimas);
}

void VendasDinheiro::UltimasVendasCompras(const QString &sArtigo, qint16 TopVendas,
                                          qint16 TopCompras)
{
    Act_Ultimas();
    DataGrid &g = *Ultimas;
    int linha = 0;
    const auto escreve = [&](const QString &sql, qint16 quantas, const QString &tipo) {
        const RecordsetPtr rs = mybd->AbreRecordset(sql, {sArtigo, qMax<int>(quantas, 0)});
        for (; !rs->Eof(); rs->MoveNext()) {
            // The unit price from the line's value, rounded as the desk rounds money.
            const Currency valor = Mod_Tools::ValorMoeda(rs->value(QStringLiteral("Valor")));
            const Currency quantidade = Mod_Tools::ValorMoeda(rs->value(QStringLiteral("Quant")));
            g.setValue(linha, Terceiro,
                       Mod_Tools::ValorTexto(rs->value(QStringLiteral("Terceiro"))));
            g.setValue(linha, Nome, Mod_Tools::ValorTexto(rs->value(QStringLiteral("Nome"))));
            g.setValue(linha, Data, Format::shortDate(rs->value(QStringLiteral("Data")).toDate()));
            g.setValue(linha, Pr, QVariant::fromValue((valor / quantidade.toDouble()).rounded(2)));
            g.setValue(linha, Tipo, tipo);
            ++linha;
            if (linha >= g.rowCount())
                g.addRows(1);
        }
    };
    escreve(ultimasLinhas(QStringLiteral("CLIENTES"), 2, 2), TopVendas, QStringLiteral("V"));
    escreve(ultimasLinhas(QStringLiteral("FORNEC"), 1, 1), TopCompras, QStringLiteral("C"));
    if (linha == 0)
        return;
    gr_Det->hide();
    GroupBox3->show();
    Ultimas->show();
}

void VendasDinheiro::MostraTerceiroUltimas()
{
    const int r = Ultimas->currentRow();
    if (r < 0)
        return;
    Label2[32]->setText(Mod_Tools::ValorTexto(Ultimas->value(r, Terceiro)));
    Label2[33]->setText(Mod_Tools::ValorTexto(Ultimas->value(r, Nome)));
    Label2[32]->show();
    Label2[33]->show();
}

void VendasDinheiro::Ultimas_GotFocus()
{
    MostraTerceiroUltimas();
}

void VendasDinheiro::Ultimas_RowChange(int)
{
    // The empty rows below the last one written name nobody: the labels keep the last name.
    const int r = Ultimas->currentRow();
    if (r >= 0 && !Mod_Tools::ValorTexto(Ultimas->value(r, Terceiro)).isEmpty())
        MostraTerceiroUltimas();
}

// ---- The customer's documents and pending items ------------------------------------------

bool VendasDinheiro::LigaDocumentos()
{
    if (!rsDocs || rsDocs->isEmpty())
        return false;
    Mod_Tools::EstiloDocumentos(*gr_Doc);
    gr_Doc->setRecordset(rsDocs->Clone());
    Mod_Tools::ColunasDocumentos(*gr_Doc);
    soColunas(*gr_Doc, {QStringLiteral("Doc"), QStringLiteral("Data"), QStringLiteral("Total")});
    gr_Doc->show();
    sublinha(tit[0], true);
    tit[0]->show();
    return true;
}

bool VendasDinheiro::LigaPendentes()
{
    if (!rsPendentes || rsPendentes->isEmpty())
        return false;
    Mod_Tools::EstiloPendentes(*gr_Pend);
    gr_Pend->setRecordset(rsPendentes->Clone());
    Mod_Tools::ColunasPendentes(*gr_Pend);
    soColunas(*gr_Pend, {QStringLiteral("Doc"), QStringLiteral("Data"), QStringLiteral("VLDOC"),
                         QStringLiteral("VLPENDE"), QStringLiteral("DATAVENC")});
    // In the documents list's room beside the article panel: the preset makes the list as wide
    // as its columns, which would lay its last columns under the panel.
    gr_Pend->setWidthTwips(Twips::fromPixels(gr_Doc->width()));
    tit[1]->show();
    return true;
}

void VendasDinheiro::CarregaDocumentosCliente()
{
    Consultas consultas;
    consultas.bd = mybd;
    consultas.iTipoTerceiro = 2;
    consultas.sCodigoTerceiro = Campo[4]->text();
    m_clienteDosPaineis = consultas.sCodigoTerceiro;
    // A reader that failed has shown why; its list stays hidden.
    rsDocs = consultas.LerDocumentosCliente();
    if (!LigaDocumentos())
        gr_Doc->hide();
}

void VendasDinheiro::CarregaPendentesCliente()
{
    Consultas consultas;
    consultas.bd = mybd;
    consultas.iTipoTerceiro = 2;
    consultas.sCodigoTerceiro = Campo[4]->text();
    rsPendentes = consultas.LerPendentes();
    if (!LigaPendentes())
        gr_Pend->hide();
}

void VendasDinheiro::PaineisDoCliente()
{
    // Codes compare as the database compares them, without regard to letter case.
    if (sClienteMostrado.compare(m_clienteDosPaineis, Qt::CaseInsensitive) == 0)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{tit[0], tit[1], gr_Doc, gr_Pend, gr_Det})
        w->hide();
    // The current line's figures hold the last price of the customer they were read for; the
    // next line chosen reads them for this one.
    PropertyGrid->clear();
    if (sClienteMostrado.isEmpty()) {
        m_clienteDosPaineis.clear();
        rsDocs.reset();
        rsPendentes.reset();
        return;
    }
    CarregaDocumentosCliente();
    CarregaPendentesCliente();
}

void VendasDinheiro::tit_DblClick(int Index)
{
    // The underlined title tells which list is on show.
    if (Index == 0) {
        gr_Pend->hide();
        gr_Doc->show();
    } else {
        gr_Doc->hide();
        gr_Det->hide();
        gr_Pend->move(gr_Pend->x(), gr_Doc->y());
        gr_Pend->show();
    }
    sublinha(tit[0], Index == 0);
    sublinha(tit[1], Index != 0);
}

void VendasDinheiro::gr_Doc_RowActivate(int Row)
{
    if (Row < 1 || Row > gr_Doc->rowCount())
        return;
    // The key as the documents list writes it: type/series/number, the year from the date. A
    // series holding "/" itself leaves the number after the last one. A row that cannot be read
    // does nothing.
    Consultas consultas;
    consultas.bd = mybd;
    try {
        const QStringList partes =
            Mod_Tools::ValorTexto(gr_Doc->value(Row - 1, QStringLiteral("Doc"))).split(u'/');
        consultas.sTpDoc = partes.value(0);
        if (partes.size() > 3) {
            consultas.sSerie = partes.mid(1, partes.size() - 2).join(u'/');
            consultas.lNumero = partes.last().toInt();
        } else {
            consultas.sSerie = partes.value(1);
            consultas.lNumero = partes.value(2).toInt();
        }
        const QDate data = gr_Doc->value(Row - 1, QStringLiteral("Data")).toDate();
        consultas.iAno = qint16(data.isValid() ? data.year() : 0);
    } catch (const AppError &) {
        return;
    }

    const RecordsetPtr linhas = consultas.LerDocumentoDetalhe();
    if (!linhas || linhas->RecordCount() == 0) {
        gr_Det->hide();
        return;
    }
    Mod_Tools::EstiloLinhasDoc(*gr_Det);
    gr_Det->setRecordset(linhas);
    Mod_Tools::ColunasLinhasVD(*gr_Det);
    soColunas(*gr_Det, {QStringLiteral("Artigo"), QStringLiteral("Descr"), QStringLiteral("Quant"),
                        QStringLiteral("PrUnit"), QStringLiteral("Desc"), QStringLiteral("Valor")});
    Ultimas->hide();
    GroupBox3->hide();
    gr_Det->show();
}

// ---- The side tabs -------------------------------------------------------------------------

void VendasDinheiro::Tabulador_Click(int Index)
{
    fDocumentos->hide();
    fConFon->hide();
    QFrame *frame = Index == 1 ? fConFon : fDocumentos;
    frame->show();
    frame->raise();
}

void VendasDinheiro::ligaPaineis()
{
    liga(Tabulador, &QTabWidget::currentChanged, QStringLiteral("Tabulador_Click"),
         &VendasDinheiro::Tabulador_Click);
    for (int i = 0; i < int(tit.size()); ++i)
        new DuploClique(tit[i], [this, i] {
            EventGuard::run(QStringLiteral("tit_DblClick"), [&] { tit_DblClick(i); });
        });
    liga(gr_Doc, &DataGrid::rowActivated, QStringLiteral("gr_Doc_RowActivate"),
         &VendasDinheiro::gr_Doc_RowActivate);
    liga(Ultimas, &DataGrid::gotFocus, QStringLiteral("Ultimas_GotFocus"),
         &VendasDinheiro::Ultimas_GotFocus);
    liga(Ultimas, &DataGrid::rowChanged, QStringLiteral("Ultimas_RowChange"),
         &VendasDinheiro::Ultimas_RowChange);
}
