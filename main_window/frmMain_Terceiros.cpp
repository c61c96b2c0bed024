// The main window's third party panel: the customer or supplier looked up by code or tax number,
// the customer's credit verdict and totals, its documents, pending items, work orders and
// reservations in the documents area with the lines of a document, and the plate search.

#include "main_window/frmMain.h"

#include "core/Clientes.h"
#include "core/Fornecedor.h"
#include "core/Listas.h"
#include "core/Mod_Tools.h"
#include "core/mod_main.h"
#include "customers/Consultas.h"
#include "customers/cl_Matriculas.h"
#include "main_window/PanelGrid.h"
#include "main_window/TwipsPlacement.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Blanks.h"
#include "platform/values/Format.h"

#include <QLabel>
#include <QTabWidget>

void frmMain::ligaTerceiros()
{
    connect(Campo, &kvr_input::validate, this,
            EventGuard::handler(QStringLiteral("Campo_Validate"), this, &frmMain::Campo_Validate));
    connect(bt_Terceiros, &QPushButton::clicked, this,
            EventGuard::handler(QStringLiteral("bt_Terceiros_Click"), this,
                                &frmMain::bt_Terceiros_Click));
    connect(btDocs, &QPushButton::clicked, this,
            EventGuard::handler(QStringLiteral("btDocs_Click"), this, &frmMain::btDocs_Click));
    connect(TabControl, &QTabWidget::currentChanged, this,
            EventGuard::handler(QStringLiteral("TabControl_SelectedChanged"), this,
                                &frmMain::TabControl_SelectedChanged));
    for (DataGrid *grelha : {gr_Doc, gFolhasObra, gReservas})
        connect(grelha, &DataGrid::rowActivated, this, [this, grelha] {
            EventGuard::run(grelha->objectName() + QStringLiteral("_RowActivate"),
                            [&] { Documento_RowActivate(grelha); });
        });
    connect(
        gr_Det, &DataGrid::lostFocus, this,
        EventGuard::handler(QStringLiteral("gr_Det_LostFocus"), this, &frmMain::gr_Det_LostFocus));
    connect(btPesquisaMatricula, &QPushButton::clicked, this,
            EventGuard::handler(QStringLiteral("btPesquisaMatricula_Click"), this,
                                &frmMain::btPesquisaMatricula_Click));
    connect(gMatriculas, &DataGrid::rowActivated, this,
            EventGuard::handler(QStringLiteral("gMatriculas_RowActivate"), this,
                                &frmMain::gMatriculas_RowActivate));
    connect(btDocMatricula, &QPushButton::clicked, this,
            EventGuard::handler(QStringLiteral("btDocMatricula_Click"), this,
                                &frmMain::btDocMatricula_Click));
}

void frmMain::Campo_Validate(bool &Cancel)
{
    const QString texto = trimBlanks(Campo->text());
    if (texto.isEmpty())
        return;

    LeitorTerceiros &leitor = iModo == 1 ? static_cast<LeitorTerceiros &>(*oCliente)
                                         : static_cast<LeitorTerceiros &>(*oFornecedor);
    // A reader that failed has shown its box; it counts as finding no one.
    RecordsetPtr rs = leitor.Ler(texto);
    if (!rs || rs->RecordCount() == 0)
        rs = leitor.LerNIF(texto);

    if (!rs || rs->RecordCount() == 0) {
        MessageBoxRequest caixa;
        caixa.text = QStringLiteral("Terceiro não existe !");
        caixa.icon = MessageBoxIcon::Critical;
        MessageBoxService::ask(caixa);
        Cancel = true;
        Campo->setFocus();
        btCancelar_Click();
    } else {
        // The first of several third parties that share a tax number.
        rs->MoveFirst();
        lb_Nome->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("Nome"))));
        lb_Morada->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("Morada"))));
        lb_Localidade->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("Local"))));
        lb_locPostal->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("CDPOSTAL"))) +
                              QStringLiteral(" - ") +
                              Mod_Tools::ValorTexto(rs->value(QStringLiteral("DESCR"))));
        lb_NIF->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("NContrib"))));
        // A tax number typed gives way to the third party's code, which every handler reads.
        Campo->setText(Mod_Tools::ValorTexto(rs->value(QStringLiteral("Codigo"))));

        if (iModo == 1) {
            bool permite = false;
            QString credito;
            Mod_Tools::ControlaCredito(*bdGlobal, codigo(), rs, permite, credito);
            lb_credito->setText(credito);
            Currency pendente;
            Currency vencido;
            Mod_Tools::CalculaPendentes(*bdGlobal, codigo(), pendente, vencido);
            const QString picture = QStringLiteral("# ### ##0.00");
            lb_TotPen[0]->setText(QStringLiteral("Total Pendentes"));
            lb_TotPen[1]->setText(Format::number(pendente, picture));
            lb_TotPenVto[0]->setText(QStringLiteral("Total Vencidos"));
            lb_TotPenVto[1]->setText(Format::number(vencido, picture));
        }
    }

    rs.reset();
    repaint();
    EscondeGrelhas();
    CarregaTerceiro();
    btDocs->setText(QStringLiteral("Ver Docs"));
    // No figure of the article on show is left standing under another third party's name.
    if (!Cancel)
        FigurasDoTerceiro();
}

void frmMain::CarregaTerceiro()
{
    bDocsCarregados = false;
    CarregaPrecos();
    repaint();
    if (iModo == 1) {
        CarregaDocumentos();
        repaint();
        CarregaPendentes();
        repaint();
        TabControl->setCurrentIndex(0);
    }
    // After a look-up the documents area is closed: btDocs opens it.
    for (QWidget *w : std::initializer_list<QWidget *>{gr_Doc, gr_Det, gr_Pend, TabControl,
                                                       gFolhasObra, gReservas})
        w->hide();
}

namespace {

bool temLinhas(const RecordsetPtr &rs)
{
    // Whether there are rows, not how many: a busy customer's lists are not counted to know it.
    return rs && !rs->isEmpty();
}

Consultas consultasDoCliente(const QString &codigo)
{
    Consultas consultas;
    consultas.bd = bdGlobal;
    consultas.iTipoTerceiro = 2;
    consultas.sCodigoTerceiro = codigo;
    return consultas;
}

} // namespace

void frmMain::CarregaDocumentos()
{
    Consultas consultas = consultasDoCliente(codigo());
    // Each purpose reads its own result: the one kept for the sales editor never shares a
    // cursor with the panel's grids.
    rsDocs = consultas.LerDocumentosCliente();
    if (!temLinhas(consultas.LerDocumentosCliente())) {
        gr_Doc->hide();
        return;
    }
    PanelGrid::bind(*gr_Doc, consultas.LerDocumentosCliente(), Mod_Tools::EstiloDocumentos,
                    Mod_Tools::ColunasDocumentos);
    gr_Doc->show();
    TabControl->show();
    PanelGrid::bind(*gFolhasObra, consultas.LerFolhasObra(), Mod_Tools::EstiloDocumentos,
                    Mod_Tools::ColunasDocumentos);
    gFolhasObra->hide();
    PanelGrid::bind(*gReservas, consultas.LerReservas(), Mod_Tools::EstiloDocumentos,
                    Mod_Tools::ColunasDocumentos);
    gReservas->hide();
    bDocsCarregados = true;
}

void frmMain::CarregaPendentes()
{
    Consultas consultas = consultasDoCliente(codigo());
    rsPendentes = consultas.LerPendentes();
    if (!temLinhas(consultas.LerPendentes())) {
        gr_Pend->hide();
        return;
    }
    PanelGrid::bind(*gr_Pend, consultas.LerPendentes(), Mod_Tools::EstiloPendentes,
                    Mod_Tools::ColunasPendentes);
    gr_Pend->show();
    TabControl->show();
}

void frmMain::bt_Terceiros_Click()
{
    Listas listas;
    listas.bd = bdGlobal;
    QString escolhido;
    if (iModo == 1) {
        RecordsetPtr lista = oCliente->Lista();
        escolhido = listas.Clientes(lista);
    } else {
        RecordsetPtr lista = oFornecedor->Lista();
        escolhido = listas.Fornecedores(lista);
    }
    Campo->setFocus();
    if (escolhido.isEmpty())
        return;
    Campo->setText(escolhido);
    validaCodigo();
}

void frmMain::validaCodigo()
{
    // Moved now rather than by a posted Tab: while a list's window gives the activation back, no
    // widget has the focus to take a keystroke.
    FocusValidation::moveFocus(Campo, true);
}

void frmMain::btDocs_Click()
{
    const QList<QWidget *> area{gr_Doc,          gr_Pend,     TabControl, lb_TotPen[1],
                                lb_TotPenVto[1], gFolhasObra, gReservas};
    if (btDocs->text() == QLatin1String("Ver Docs")) {
        if (!bDocsCarregados)
            return;
        const QRectF doc = m_twips->geometry(gr_Doc);
        m_twips->place(gr_Doc, doc.left(), doc.top(), m_twips->geometry(TabControl).width(),
                       doc.height());
        for (QWidget *w : area)
            w->show();
        // The work orders and reservations lie under it until their tab is chosen, and Tab
        // passes them until then.
        gr_Doc->raise();
        for (DataGrid *g : {gFolhasObra, gReservas})
            g->setFocusPolicy(Qt::NoFocus);
        btDocs->setText(QStringLiteral("Ocultar Docs"));
    } else {
        for (QWidget *w : area)
            w->hide();
        gr_Det->hide();
        btDocs->setText(QStringLiteral("Ver Docs"));
    }
}

void frmMain::TabControl_SelectedChanged(int Index)
{
    for (DataGrid *g : {gr_Doc, gr_Det, gr_Pend, gFolhasObra, gReservas})
        g->hide();
    TwipsPlacement &t = *m_twips;
    const QRectF doc = t.geometry(gr_Doc);
    const QRectF det = t.geometry(gr_Det);
    t.place(gr_Det, det.left(), doc.top(), det.width(), doc.height());

    const double pagina = areaPaginas().width();
    auto largura = [&t](DataGrid *g, double width) {
        const QRectF r = t.geometry(g);
        t.place(g, r.left(), r.top(), width, r.height());
    };
    DataGrid *mostrada = nullptr;
    switch (Index) {
    case 0:
        largura(gr_Doc, pagina);
        mostrada = gr_Doc;
        break;
    case 1:
        largura(gr_Pend, pagina);
        mostrada = gr_Pend;
        break;
    case 2:
        largura(gFolhasObra, pagina);
        t.place(gFolhasObra, doc.left(), doc.top(), doc.width(), doc.height());
        mostrada = gFolhasObra;
        break;
    case 3:
        t.place(gReservas, doc.left(), doc.top(), doc.width(), doc.height());
        largura(gReservas, pagina);
        mostrada = gReservas;
        break;
    default:
        return;
    }
    mostrada->setFocusPolicy(gr_Doc->focusPolicy());
    mostrada->show();
    mostrada->raise();
}

void frmMain::Documento_RowActivate(DataGrid *grelha)
{
    const int linha = grelha->currentRow();
    if (linha < 0)
        return;
    // The key reads type/series/number; the ERP keeps a document's year as its date's.
    const QStringList chave =
        Mod_Tools::ValorTexto(grelha->value(linha, QStringLiteral("Doc"))).split(u'/');
    Consultas consultas;
    consultas.bd = bdGlobal;
    consultas.sTpDoc = chave.value(0);
    consultas.sSerie = chave.value(1);
    consultas.lNumero = Mod_Tools::ValorLong(chave.value(2));
    consultas.iAno = qint16(grelha->value(linha, QStringLiteral("Data")).toDate().year());
    if (!temLinhas(consultas.LerDocumentoDetalhe())) {
        gr_Det->hide();
        return;
    }
    PanelGrid::bind(*gr_Det, consultas.LerDocumentoDetalhe(), Mod_Tools::EstiloLinhasDoc,
                    Mod_Tools::ColunasLinhasDoc);
    gr_Det->show();
    gr_Det->raise();
}

void frmMain::gr_Det_LostFocus()
{
    gr_Det->hide();
}

void frmMain::btPesquisaMatricula_Click()
{
    cl_Matriculas matriculas;
    RecordsetPtr clientes = matriculas.PesquisaMatricula(tb_Matricula->text());
    if (!temLinhas(clientes)) {
        gMatriculas->hide();
        return;
    }
    Mod_Tools::GrelhaMatriculas(*gMatriculas, clientes);
    gMatriculas->show();
}

void frmMain::gMatriculas_RowActivate(int)
{
    const int linha = gMatriculas->currentRow();
    if (linha < 0)
        return;
    const QString cliente =
        Mod_Tools::ValorTexto(gMatriculas->value(linha, QStringLiteral("Cliente")));
    if (cliente.isEmpty())
        return;
    // Looked up as if typed, in the current mode.
    Campo->setText(cliente);
    Campo->setFocus();
    validaCodigo();
}

void frmMain::btDocMatricula_Click()
{
    // Every customer's documents for the plate, whoever stands in the code field; the customer's
    // own documents, pending items and btDocs stay as they are.
    cl_Matriculas matriculas;
    const QString matricula = tb_Matricula->text();
    const double pagina = areaPaginas().width();
    auto paginaInteira = [this, pagina](DataGrid *g) {
        const QRectF r = m_twips->geometry(g);
        m_twips->place(g, r.left(), r.top(), pagina, r.height());
    };
    PanelGrid::bind(*gr_Doc, matriculas.ListaFac(matricula), Mod_Tools::EstiloDocumentos,
                    Mod_Tools::ColunasDocumentos);
    TabControl->show();
    gr_Doc->show();
    paginaInteira(gr_Doc);
    for (DataGrid *g : {gFolhasObra, gReservas}) {
        PanelGrid::bind(*g,
                        g == gFolhasObra ? matriculas.ListaFolhasObra(matricula)
                                         : matriculas.ListaReservas(matricula),
                        Mod_Tools::EstiloDocumentos, Mod_Tools::ColunasDocumentos);
        g->hide();
        paginaInteira(g);
    }
    TabControl->show();
}
