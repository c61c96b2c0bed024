// The demo shop tried as a newcomer tries it, through the main window: the settings saved after
// an administrator's confirmation, a new operator who can accept a low price only as an
// administrator, the article-code field's drop-down, the chooser of a code shared by two
// articles, a new equivalent code offered at once, and an article's price figures and warning.

#include "Controls.h"
#include "DemoShopFixture.h"
#include "DialogScript.h"
#include "MainWindowOnShop.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "articles/Info_Artigos.h"
#include "articles/cl_NewArtigos.h"
#include "articles/frmFichaEquivalente.h"
#include "articles/frmSelecionaArtigo.h"
#include "attendance/ArticleCheck.h"
#include "attendance/fAtendimento.h"
#include "attendance/fGeraOrcamento.h"
#include "attendance/frmAtendimento.h"
#include "core/Clientes.h"
#include "core/Login.h"
#include "core/Mod_Tools.h"
#include "core/Parametros.h"
#include "core/UcInput.h"
#include "core/frmConfirma.h"
#include "core/frmUtilizador.h"
#include "core/mod_main.h"
#include "customers/ConForn.h"
#include "customers/Consultas.h"
#include "customers/FrmClientes.h"
#include "customers/cl_Matriculas.h"
#include "customers/fPesquisaCliente.h"
#include "customers/fPesquisafornecedores.h"
#include "customers/fPotencialCliente.h"
#include "customers/frmAdicionaArtigo.h"
#include "main_window/frmMain.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ButtonToolBar.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/PropertyPanel.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/Format.h"
#include "platform/values/ValueConversions.h"
#include "tools/ShopDatabase.h"
#include "tools/ShopGenerator.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Tests here share one demo shop and one main window, made once in initTestCase, and run in the
// order they are declared, so what one stores is there for the next. Screens are driven with keys
// and clicks; modal dialogs are answered by handlers registered before the step that opens them.
// Results are then checked twice where possible, in the tables through SQL and in the grids and
// labels on the screen. A test that cannot bear an earlier one's leftovers clears them itself, by
// unloading forms, deleting rows or setting the mode back.
const QString Senha = QStringLiteral("balcao-1");
const QString Errada = QStringLiteral("Código ou Senha errada!");

// A negative index means the name alone identifies the field, as in "cmp(8)". From 0 up the index
// is handed on separately, as in "Campo" with 0, 1 or 3.
kvr_input *campo(QWidget *w, const QString &nome, int i = -1)
{
    return i < 0 ? Controls::find<kvr_input>(w, nome) : Controls::find<kvr_input>(w, nome, i);
}

// Replaces the field's text instead of adding to it. The focus stays in the field, because the
// keys are sent to whatever holds it; callers can therefore press Tab or Enter straight
// afterwards.
void escreve(kvr_input *c, const QString &texto)
{
    c->setFocus();
    c->setText(QString());
    Controls::type(texto);
}

// The operator's code and password typed into a confirmation window and confirmed.
void confirma(QWidget *w, const QString &codigo, const QString &senha)
{
    // These three names occur in the confirmation dialog and also in the sheets that ask for the
    // operator in place, so one helper serves both. Posted events are left to the caller, because
    // after the last click a dialog may already have closed.
    escreve(campo(w, QStringLiteral("cmp(8)")), codigo);
    escreve(campo(w, QStringLiteral("cmp(9)")), senha);
    Controls::click(Controls::find(w, QStringLiteral("btConfUt")));
}

} // namespace

class tst_DemoShop : public QObject
{
    Q_OBJECT

private:
    // Stands in as the user's configuration folder for the whole run, and is removed with the test
    // object.
    QTemporaryDir m_config;
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<MainWindowOnShop> m_desk;
    AcessoDados &db() { return m_shop->db(); }

    // The first column of the first row, or a null QVariant when the query finds nothing.
    // Converted, that null becomes an empty string or 0, so tests that need a real value check it
    // before use. A query with several rows depends on its ORDER BY to bring the wanted one first.
    QVariant valor(const QString &sql, const QVariantList &parametros = {})
    {
        RecordsetPtr rs = db().AbreRecordset(sql, parametros);
        return rs->RecordCount() ? rs->value(0) : QVariant();
    }

    // QVERIFY returns from this helper only: a missing command marks the test as failed, but the
    // calling test goes on with its next line.
    void comando(int id) { QVERIFY(m_desk->comando(id)); }

    // The administrator ana confirms in the window the desk asks with first.
    static void administradorConfirma(DialogScript &dialogs)
    {
        // This only queues the handler; it runs when a command later opens the window. Call it
        // before queuing the window that the confirmation leads to, since the two come in that
        // order. It captures nothing, so it does not depend on the caller's variables.
        dialogs.expect<frmConfirma>([](frmConfirma &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Confirma Administrador"));
            confirma(&w, QStringLiteral("ana"), Senha);
        });
    }

    // The operators' window: the operator saved with the level chosen.
    void gravaOperador(const QString &codigo, const QString &nome, int nivel)
    {
        // Both handlers are in place before command 115 is run at the end: first the
        // administrator's confirmation, then the operators' window.
        DialogScript dialogs;
        administradorConfirma(dialogs);
        dialogs.expect<frmUtilizador>([&](frmUtilizador &w) {
            // The code is entered first and left with Tab before the name, password and level are
            // filled in. Calling this again with the same code saves that operator with another
            // level.
            escreve(campo(&w, QStringLiteral("Campo"), 0), codigo);
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
            escreve(campo(&w, QStringLiteral("Campo"), 1), nome);
            escreve(campo(&w, QStringLiteral("Campo"), 2), QStringLiteral("joana-1"));
            // The level is the position in the list. The tests use 0, which the price confirmation
            // refuses, and 2, which it accepts.
            Controls::find<ComboBox>(&w, QStringLiteral("Cb"))->setListIndex(nivel);
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            // Saving leaves the window open here, so it is closed by its own button and the modal
            // command can return.
            Controls::click(Controls::find(&w, QStringLiteral("btSair")));
        });
        comando(115);
    }

    // Whether the price confirmation accepts the operator.
    bool precoAceite(const QString &codigo, const QString &senha, const QString &mensagem)
    {
        // A confirmation window of the helper's own, not one opened by the desk, so it has to be
        // given its database before it is shown.
        frmConfirma janela;
        janela.bd = &db();
        DialogScript dialogs;
        dialogs.expect<frmConfirma>([&](frmConfirma &w) {
            MessageBoxScript boxes;
            // An empty mensagem means that the operator should be accepted and that no box is
            // expected.
            if (!mensagem.isEmpty())
                boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
            confirma(&w, codigo, senha);
            // A refused operator leaves the window open. Closing it by hand is what lets showModal
            // return; an accepted one has closed it already.
            if (w.isVisible())
                Controls::click(Controls::find(&w, QStringLiteral("btSairUt")));
        });
        janela.showModal();
        // Read after the dialog has ended, when the answer is settled. The object is still alive,
        // because closing a window on the stack does not destroy it.
        return janela.PrecoOk;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The library is found beside the tests, never through a registration elsewhere.
        QVERIFY(m_config.isValid());
        // Set before the shop is filled and the main window opened, so that neither reads the
        // user's own configuration.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        m_shop = std::make_unique<TestDatabase>();
        // The first password is the one typed in the operator confirmations; "erp-demo" is the one
        // the ERP login asks for when a reservation is written.
        DemoShopFixture::fill(*m_shop, Senha, QStringLiteral("erp-demo"));
        m_desk = std::make_unique<MainWindowOnShop>(db());
        QVERIFY(m_desk->isActive());
    }
    void cleanupTestCase()
    {
        // The window goes first because it works on the shop's database.
        m_desk.reset();
        m_shop.reset();
    }

    void settingsSavedAfterTheAdministratorConfirmsGiveTheMarginWarning()
    {
        // The confirmation is queued ahead of the settings, and the list of shown dialogs is later
        // compared in that same order.
        DialogScript dialogs;
        administradorConfirma(dialogs);
        dialogs.expect<Parametros>([](Parametros &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Parâmetros"));
            // Margem Mínima: a margin no demo price reaches.
            escreve(campo(&w, QStringLiteral("kvr_input1"), 23), QStringLiteral("900"));
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        // The margin of 900 stays stored for the tests that follow, as nothing here sets it back.
        // Price warnings can therefore turn up in them when an article is chosen.
        comando(114);
        QCOMPARE(dialogs.shown(), (QStringList{"frmConfirma", "Parametros"}));
        QCOMPARE(Mod_Tools::ValorMoeda(valor(
                     QStringLiteral("SELECT MrgMinima FROM kvr_Parametros WHERE Numero = 1"))),
                 Currency(900));

        // An article with its three prices and a last purchase price: every price is under the
        // cost plus 900 %.
        RecordsetPtr artigo = db().AbreRecordset(
            QStringLiteral("SELECT CODIGO, PVPSIVA, PVALSIVA, PVP3_SEM_IVA, ULTPRCOM, STDISP, "
                           "TOTENCFO, TOTENCCL, ULTPMP FROM ARTIGOS WHERE PVPSIVA > 0 AND "
                           "PVALSIVA > 0 AND PVP3_SEM_IVA > 0 AND ULTPRCOM > 0 ORDER BY CODIGO"));
        // The query asks for prices and a cost above zero, because each of the three warnings
        // compares one price with that cost. Without such an article the checks below would have
        // nothing to stand on.
        QVERIFY(artigo->RecordCount() > 0);
        Info_Artigos info;
        QVERIFY(info.GetInfo(artigo->value(0).toString(), QStringLiteral("2")));
        // The expected figures come from the same row by column number: 1 to 3 are the sale
        // prices, 4 the last purchase price, 5 the available stock and 8 ULTPMP. Columns 6 and 7,
        // the quantities on order, are not compared.
        QCOMPARE(info.PVP_1(), Mod_Tools::ValorMoeda(artigo->value(1)));
        QCOMPARE(info.Pvp_2(), Mod_Tools::ValorMoeda(artigo->value(2)));
        QCOMPARE(info.Pvp_3(), Mod_Tools::ValorMoeda(artigo->value(3)));
        QCOMPARE(info.UPC(), Mod_Tools::ValorMoeda(artigo->value(4)));
        QCOMPARE(info.Stock_Disponivel(), Mod_Tools::ValorMoeda(artigo->value(5)));
        QCOMPARE(info.Upmp(), Mod_Tools::ValorMoeda(artigo->value(8)));
        // With a cost of 4.00 the limit is 4.00 plus 900 %, that is 40.00, so an ordinary price
        // such as 6.00 falls below it.
        QVERIFY(info.Alerta());
        // The message has to begin with the warning for the first price. The other two are looked
        // for anywhere in the text, since each warning carries figures of its own.
        QVERIFY2(info.Alerta_Mensagem().startsWith(QStringLiteral(" Atenção PVP1 menor que ")),
                 qPrintable(info.Alerta_Mensagem()));
        QVERIFY(info.Alerta_Mensagem().contains(QStringLiteral(" Atenção PVP2 menor que ")));
        QVERIFY(info.Alerta_Mensagem().contains(QStringLiteral(" Atenção PVP3 menor que ")));
    }

    void aNewOperatorAcceptsALowPriceOnlyAsAdministrator()
    {
        gravaOperador(QStringLiteral("joana"), QStringLiteral("Joana Reis"), 0);
        // The password is right here; it is the level that is refused, with the same words as a
        // wrong password.
        QVERIFY(!precoAceite(QStringLiteral("joana"), QStringLiteral("joana-1"), Errada));
        // The same code is saved a second time, so only the level differs between the refused try
        // and the accepted one.
        gravaOperador(QStringLiteral("joana"), QStringLiteral("Joana Reis"), 2);
        QVERIFY(precoAceite(QStringLiteral("joana"), QStringLiteral("joana-1"), QString()));
    }

    void typingOffersTheMatchingCodesInOrder()
    {
        // The first letters of the makers' most used prefix: more codes than the drop-down holds.
        const QString prefixo =
            valor(QStringLiteral("SELECT SUBSTR(Codigo, 1, 3) FROM kvr_view_JuntaCodigoArtigos "
                                 "GROUP BY SUBSTR(Codigo, 1, 3) ORDER BY COUNT(*) DESC"))
                .toString();
        QStringList esperados;
        // The expected list is built straight from the view. DISTINCT matters because a code
        // shared by several articles stands there more than once, but should be offered once.
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT DISTINCT Codigo FROM kvr_view_JuntaCodigoArtigos "
                           "WHERE Codigo LIKE ? ORDER BY Codigo"),
            {prefixo + QLatin1Char('%')});
        // There must be more than 15 matches, or the test would not show that the drop-down stops
        // at its limit.
        QVERIFY(rs->RecordCount() > 15);
        for (; !rs->Eof() && esperados.size() < 15; rs->MoveNext())
            esperados << rs->value(0).toString();

        QWidget host;
        // The host widget owns the input as its parent and deletes it when the test ends, so there
        // is no delete here.
        auto *input = new UcInput(&host);
        // The field looks its codes up in this database, so it is set before the first key is
        // typed.
        input->bd = &db();
        host.resize(400, 400);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        Controls::find<kvr_input>(input, QStringLiteral("Campo"))->setFocus();
        Controls::type(prefixo);
        waitForPostedEvents();
        auto *lista = Controls::find<QListWidget>(input, QStringLiteral("Lista"));
        QStringList oferecidos;
        for (int i = 0; i < lista->count(); ++i)
            oferecidos << lista->item(i)->text();
        // Comparing whole lists checks the codes, their order and their number at once: a
        // sixteenth entry would fail as surely as a wrong one.
        QCOMPARE(oferecidos, esperados);
    }

    void aCodeOfTwoArticlesLandsOnTheOneChosen()
    {
        cl_NewArtigos artigos;
        artigos.setBd(&db());
        QString final;
        RecordsetPtr pais;
        // For a code with several parents the call still succeeds, but final receives the marker
        // Plural instead of an article code, and pais receives the candidates for a chooser.
        QVERIFY(artigos.ValidarArtigo(QStringLiteral("16 09 717 26"), final, pais));
        QCOMPARE(final, QString::fromLatin1(cl_NewArtigos::Plural));
        QCOMPARE(pais->RecordCount(), 2);

        frmSelecionaArtigo chooser;
        chooser.bd = &db();
        // The candidates found above are handed over, so the chooser lists those two rows without
        // a search of its own in this test.
        chooser.rsPai = pais;
        QString escolhido;
        DialogScript dialogs;
        dialogs.expect<frmSelecionaArtigo>([&](frmSelecionaArtigo &w) {
            auto *grelha = Controls::find<DataGrid>(&w, QStringLiteral("Ultimas"));
            QCOMPARE(grelha->rowCount(), 2);
            // The second row is taken on purpose: a chooser that simply returned its first row
            // would be caught. The code is remembered before the double-click, while the grid is
            // still there to be read.
            escolhido = grelha->value(1, 0).toString();
            grelha->setCurrentCell(1, 0);
            QTest::mouseDClick(grelha->viewport(), Qt::LeftButton, {},
                               grelha->visualRect(grelha->model()->index(1, 0)).center());
        });
        chooser.showModal();
        QVERIFY(!escolhido.isEmpty());
        // The choice is read from the chooser after showModal returns. The check before it makes
        // sure the handler ran at all, as two empty strings would also be equal.
        QCOMPARE(chooser.sArtigoSel, escolhido);
        // The chosen article is a parent of the code.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM kvr_equivalencias WHERE "
                                      "ArtigoEquivalente = ? AND ArtigoPai = ?"),
                       {QStringLiteral("16 09 717 26"), escolhido})
                     .toInt(),
                 1);
    }

    void aNewEquivalentCodeIsOfferedAtOnce()
    {
        const QString artigo = valor(QStringLiteral("SELECT MIN(CODIGO) FROM ARTIGOS")).toString();
        // No code begins this way beforehand, so the one offered at the end can only come from the
        // save in this test.
        QVERIFY(UcInput::codigosComecadosPor(db(), QStringLiteral("ZZ-DEMO"), 15).isEmpty());

        // Earlier tests showed windows of their own, which may have taken the activation. Typed
        // keys need the main window active again.
        m_desk->janela()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_desk->janela()));
        comando(131);
        // The form just opened is the last in the work area's list. If it is of another class the
        // cast gives null and the check below stops the test.
        auto *w = qobject_cast<frmFichaEquivalente *>(
            Controls::find<WorkArea>(m_desk->janela(), QStringLiteral("Area"))
                ->forms()
                .constLast());
        QVERIFY(w);
        escreve(campo(w, QStringLiteral("Campo")), artigo);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        auto *grelha = Controls::find<DataGrid>(w, QStringLiteral("gr_equi"));
        QVERIFY(grelha->isVisible());
        grelha->setFocus();
        waitForPostedEvents();
        grelha->setCurrentCell(grelha->rowCount() - 1, 0);
        Controls::press(Qt::Key_Down);
        // The row number is taken again after the Down key, so the code goes into the last row as
        // the grid stands then. It is set by column name and not typed, so no cell editor is
        // involved.
        grelha->setValue(grelha->rowCount() - 1, QStringLiteral("ArtigoEquivalente"),
                         QStringLiteral("ZZ-DEMO-1"));
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();

        QCOMPARE(valor(QStringLiteral("SELECT ArtigoPai FROM kvr_equivalencias WHERE "
                                      "ArtigoEquivalente = ?"),
                       {QStringLiteral("ZZ-DEMO-1")})
                     .toString(),
                 artigo);
        // The search is in lower case while the stored code is in upper case, so this also shows
        // that letter case does not matter when codes are offered.
        QCOMPARE(UcInput::codigosComecadosPor(db(), QStringLiteral("zz-demo"), 15),
                 QStringList{QStringLiteral("ZZ-DEMO-1")});
    }
    // Customer 2 as the counter reads it: its live documents newest first, work orders,
    // reservations, pending items and recent consultations, as many as the ERP's tables hold;
    // found again by a piece of its plate; and the recent supplier prices of an article.
    void customerTwoAsTheCounterReadsIt()
    {
        Consultas c;
        c.bd = &db();
        // The kind 2 and the code "2" are set before the first read; the reads below take no
        // customer of their own. They match TPTERC = 2 and TERCEIRO = '2' in the counting query.
        c.iTipoTerceiro = 2;
        c.sCodigoTerceiro = QStringLiteral("2");
        // The conditions shared by the three document lists, ending in "AND " so that the caller's
        // text completes them. With "AREAG = 4" it counts invoices; with "AREAG = 0 AND TPDOC =
        // 'RES'", reservations. The lists can then be checked against the ERP's tables and not
        // against fixed numbers.
        const auto live = [&](const QString &condition) {
            return valor(QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE TERCEIRO = '2' AND "
                                        "TPTERC = 2 AND TPOPER = 2 AND NVIAS <> -1 AND "
                                        "CONVERT <> -1 AND SERIE <> '0' AND ") +
                         condition)
                .toInt();
        };
        RecordsetPtr documentos = c.LerDocumentosCliente();
        QVERIFY(documentos && documentos->RecordCount() > 0);
        QCOMPARE(documentos->RecordCount(), live(QStringLiteral("AREAG = 4")));
        // Starting a year ahead lets the first document pass whatever its recent date. After that
        // each date must not be later than the one before it, so documents of the same day are
        // accepted.
        QDate anterior = Clock::today().addYears(1);
        for (documentos->MoveFirst(); !documentos->Eof(); documentos->MoveNext()) {
            const QDate data = documentos->value(QStringLiteral("Data")).toDate();
            QVERIFY(data <= anterior);
            anterior = data;
            // The document's name has three parts separated by slashes: type, series and number.
            // The window splits on them again to find a document's lines.
            QCOMPARE(documentos->value(QStringLiteral("Doc")).toString().split(u'/').size(), 3);
        }
        RecordsetPtr folhas = c.LerFolhasObra();
        // Unlike the other lists, this one may be empty: what counts is that it agrees with the
        // tables.
        QVERIFY(folhas);
        QCOMPARE(folhas->RecordCount(), live(QStringLiteral("AREAG = 0 AND TPDOC = 'DIN'")));
        RecordsetPtr reservas = c.LerReservas();
        QVERIFY(reservas && reservas->RecordCount() > 0);
        QCOMPARE(reservas->RecordCount(), live(QStringLiteral("AREAG = 0 AND TPDOC = 'RES'")));
        RecordsetPtr pendentes = c.LerPendentes();
        QVERIFY(pendentes && pendentes->RecordCount() > 0);

        RecordsetPtr precos = c.LerPrecosCliente();
        QVERIFY(precos && precos->RecordCount() > 0);
        const QDate hoje = Clock::today();
        // The recent period starts on the first day of the month six months back. On 16 March
        // 2026, for example, it starts on 1 September 2025, so the length in days varies with
        // today's date.
        const QDate desde = QDate(hoje.year(), hoje.month(), 1).addMonths(-6);
        for (precos->MoveFirst(); !precos->Eof(); precos->MoveNext())
            QVERIFY(precos->value(QStringLiteral("Data")).toDate() >= desde);

        cl_Matriculas matriculas;
        // "QX-1" is a piece from inside a plate. Several customers may have plates that contain
        // it, so customer 2 only has to be among those found.
        RecordsetPtr clientes = matriculas.PesquisaMatricula(QStringLiteral("QX-1"));
        QVERIFY(clientes);
        QStringList codigos;
        for (clientes->MoveFirst(); !clientes->Eof(); clientes->MoveNext())
            codigos << clientes->value(QStringLiteral("Cliente")).toString();
        QVERIFY2(codigos.contains(QStringLiteral("2")), qPrintable(codigos.join(u',')));
        QVERIFY(matriculas.ListaFac(QStringLiteral("QX-1"))->RecordCount() > 0);

        // The newest price of the last month is taken, so that at least one offer recent enough
        // must come back. The join leaves out prices whose supplier has no card.
        const QString artigo =
            valor(QStringLiteral("SELECT p.Artigo FROM kvr_Precos_Forn p JOIN FORNEC f ON "
                                 "f.CODIGO = p.Fornecedor WHERE p.Data >= ? ORDER BY p.Data DESC"),
                  {Clock::now().addMonths(-1)})
                .toString();
        QVERIFY(!artigo.isEmpty());
        ConForn fornecedores;
        fornecedores.bd = &db();
        RecordsetPtr ofertas =
            fornecedores.ConsultaPorArtigo_Get(artigo, QStringLiteral("FAC"), QStringLiteral("A"),
                                               qint16(hoje.year()), QStringLiteral("1"));
        QVERIFY(ofertas->RecordCount() > 0);
        for (ofertas->MoveFirst(); !ofertas->Eof(); ofertas->MoveNext()) {
            QCOMPARE(ofertas->value(QStringLiteral("Artigo")).toString(), artigo);
            QCOMPARE(ofertas->value(QStringLiteral("I")).toString(), QStringLiteral("*"));
        }
    }

    // The attendance window's three dialogs, opened as it opens them: customer 2 found by a
    // piece of its telephone and by a piece of its plate and handed back by a double-click; a
    // walk-in made a potential customer; a supplier's price for an article registered and then
    // rewritten.
    void theAttendanceDialogsFindCreateAndRegister()
    {
        // A plain widget serves as parent for the dialogs; the attendance window itself is not
        // needed for them.
        QWidget atendimento;
        atendimento.resize(1000, 700);
        atendimento.show();
        const auto codigosDaGrelha = [](QWidget *w) {
            auto *grelha = Controls::find<DataGrid>(w, QStringLiteral("Grelha"));
            QStringList codigos;
            for (int i = 0; i < grelha->rowCount(); ++i)
                codigos << grelha->value(i, 0).toString();
            return codigos;
        };
        // The tick decides how the text is searched: unticked as name or telephone, ticked as a
        // plate. It is set at each call, so the second search does not inherit the first one's
        // setting.
        const auto pesquisa = [](QWidget *w, const QString &texto, bool matricula) {
            escreve(campo(w, QStringLiteral("Campo")), texto);
            Controls::find<QCheckBox>(w, QStringLiteral("cbMatricula"))->setChecked(matricula);
            Controls::click(Controls::find(w, QStringLiteral("PushButton")));
            waitForPostedEvents();
        };

        const QString telefone =
            valor(QStringLiteral("SELECT TELEF FROM CLIENTES WHERE CODIGO = '2'")).toString();
        // At least seven characters, so that the piece taken below has five or more. From
        // "212345678", mid(2, 6) takes "234567", which is neither the start nor the end of the
        // number.
        QVERIFY(telefone.size() >= 7);
        fPesquisaCliente procura(&atendimento);
        DialogScript dialogs;
        dialogs.expect<fPesquisaCliente>([&](fPesquisaCliente &w) {
            pesquisa(&w, telefone.mid(2, 6), false);
            QVERIFY(codigosDaGrelha(&w).contains(QStringLiteral("2")));
            pesquisa(&w, QStringLiteral("QX-17"), true);
            const QStringList codigos = codigosDaGrelha(&w);
            // The position in the list of codes is also the grid row, because the codes were read
            // row by row. It is -1 when customer 2 is missing, and that is checked before the row
            // is clicked.
            const int linha = int(codigos.indexOf(QStringLiteral("2")));
            QVERIFY2(linha >= 0, qPrintable(codigos.join(u',')));
            auto *grelha = Controls::find<DataGrid>(&w, QStringLiteral("Grelha"));
            Controls::doubleClick(grelha->viewport(),
                                  grelha->visualRect(grelha->model()->index(linha, 0)).center());
        });
        procura.showModal();
        // The dialog hands its result back in Chave, which is read after the double-click has
        // ended the modal loop.
        QCOMPARE(procura.Chave, QStringLiteral("2"));

        // One more than the largest all-digit code.
        qint64 maior = 0;
        RecordsetPtr todos = db().AbreRecordset(QStringLiteral("SELECT CODIGO FROM CLIENTES"));
        for (; !todos->Eof(); todos->MoveNext()) {
            const QString codigo = todos->value(0).toString().trimmed();
            // The empty test is needed because all_of holds for an empty text. Codes with letters
            // are skipped: from "7", "12" and "A3" the largest is 12, so the new customer should
            // get 13.
            if (!codigo.isEmpty() && std::all_of(codigo.begin(), codigo.end(),
                                                 [](QChar c) { return c >= u'0' && c <= u'9'; }))
                maior = qMax(maior, codigo.toLongLong());
        }
        const QString novo = QString::number(maior + 1);
        fPotencialCliente potencial(&atendimento);
        // The handler for the next dialog is added to the same script, after the search dialog has
        // been dealt with.
        dialogs.expect<fPotencialCliente>([&](fPotencialCliente &w) {
            escreve(campo(&w, QStringLiteral("Campo"), 0), QStringLiteral("Joaquim Passante"));
            escreve(campo(&w, QStringLiteral("Campo"), 3), QStringLiteral("912000999"));
            // The box comes up while the dialog is still open, so its script is set inside the
            // handler, just before the click. It also checks that the new code is told to the
            // operator.
            MessageBoxScript boxes;
            boxes.expect(QStringLiteral("Criado potencial cliente com o código ") + novo,
                         MessageBoxButton::Ok);
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        potencial.showModal();
        QCOMPARE(potencial.Chave, novo);
        Clientes clientes;
        clientes.bd = &db();
        // The new customer has to be in the ordinary list of customers too, and not just returned
        // by the dialog.
        RecordsetPtr lista = clientes.Lista();
        QVERIFY(lista);
        QStringList ativos;
        for (lista->MoveFirst(); !lista->Eof(); lista->MoveNext())
            ativos << lista->value(0).toString();
        QVERIFY(ativos.contains(novo));

        // A price of a demo supplier for the article, registered and then registered again.
        const QString artigo = QStringLiteral("FDX104729");
        const QString fornecedor =
            valor(QStringLiteral("SELECT MIN(CODIGO) FROM FORNEC WHERE INACTIVO = 0")).toString();
        QVERIFY(!fornecedor.isEmpty());
        ConForn precos;
        precos.bd = &db();
        // Finds the stored price by supplier and by its text as shown, with a decimal comma, and
        // gives its Id_Preco. It gives 0 when there is no such price, which the last check of this
        // test uses to see that the old one is gone.
        const auto idDoPreco = [&](const QString &preco) {
            RecordsetPtr rs = precos.ConsultaPorArtigo_Get(artigo, QStringLiteral("FAC"),
                                                           QStringLiteral("A"), 2000, {});
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                if (rs->value(QStringLiteral("Cod. Fornecedor")).toString() == fornecedor &&
                    Mod_Tools::ValorTexto(rs->value(QStringLiteral("Preco"))) == preco)
                    return rs->value(QStringLiteral("Id_Preco")).toInt();
            return 0;
        };
        const auto regista = [&](const QString &preco) {
            // A new dialog for each price, as each registration opens one. It is loaded before it
            // is shown, so that its label and article are already in place when it appears.
            fPesquisafornecedores registo(&atendimento);
            registo.Load();
            registo.Label(1)->setText(artigo + QStringLiteral(" - ") +
                                      valor(QStringLiteral("SELECT NOME FROM ARTIGOS WHERE "
                                                           "CODIGO = ?"),
                                            {artigo})
                                          .toString());
            registo.myArtigo = artigo;
            DialogScript registos;
            registos.expect<fPesquisafornecedores>([&](fPesquisafornecedores &w) {
                escreve(campo(&w, QStringLiteral("Campo"), 0), fornecedor);
                Controls::press(Qt::Key_Tab);
                waitForPostedEvents();
                // Leaving the code with Tab has to bring up the supplier's name, which shows that
                // the code was recognised before the price is entered.
                QVERIFY(!Controls::find<QLabel>(&w, QStringLiteral("Label(6)"))->text().isEmpty());
                escreve(campo(&w, QStringLiteral("Campo"), 3), preco);
                Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            });
            registo.showModal();
        };
        regista(QStringLiteral("23,45"));
        const int id = idDoPreco(QStringLiteral("23,45"));
        QVERIFY(id > 0);
        regista(QStringLiteral("21,9"));
        // The same id with a new price: the second registration rewrote the row of this supplier
        // and article instead of adding another, so the first price can no longer be found.
        QCOMPARE(idDoPreco(QStringLiteral("21,9")), id);
        QCOMPARE(idDoPreco(QStringLiteral("23,45")), 0);
    }

    // Customer 2 is quoted a price for the article of the code FX 104-729 and a need is raised
    // for a second article; a supplier's price is recorded at once; the customer's card shows
    // the sales and the consultation and rewrites it; the main window's grid follows each save.
    void pricesRecordedForCustomerTwoAndASupplierFollowTheGrid()
    {
        m_desk->janela()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_desk->janela()));
        // Price warnings and notes that the rows chosen may show are answered as they come.
        QStringList avisos;
        // For as long as the guard lives, boxes are answered with their default button. Their
        // number depends on the demo's figures and on the margin stored earlier, so the texts are
        // gathered but not compared.
        MessageBoxHookGuard vistos([&avisos](const MessageBoxRequest &r) {
            avisos << r.text;
            return r.defaultButton;
        });
        auto *barras = Controls::find<CommandBars>(m_desk->janela(), QStringLiteral("CommandBars"));
        auto *base = Controls::find<DataGrid>(m_desk->janela(), QStringLiteral("gr_Base"));
        // Chooses the mode, the third party and the article, in that order. The arrow key is sent
        // only when the combo is on the other entry.
        const auto terceiro = [&](int modo, const QString &codigo) {
            QComboBox *combo = barras->comboBox(5014);
            if (combo->currentIndex() != modo) {
                combo->setFocus();
                QTest::keyClick(combo, modo == 0 ? Qt::Key_Up : Qt::Key_Down);
                waitForPostedEvents();
            }
            escreve(campo(m_desk->janela(), QStringLiteral("Campo")), codigo);
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
            // The article chosen as the operator chooses it: searched, its row made current.
            auto *ucInput = Controls::find<UcInput>(m_desk->janela(), QStringLiteral("UcInput"));
            escreve(Controls::find<kvr_input>(ucInput, QStringLiteral("Campo")),
                    QStringLiteral("FX 104-729"));
            Controls::press(Qt::Key_Return);
            waitForPostedEvents();
            auto *equivalencias =
                Controls::find<DataGrid>(m_desk->janela(), QStringLiteral("GrelhaEq"));
            QVERIFY(equivalencias->isVisible());
            equivalencias->setFocus();
            // Making the first row current is what selects the article, as the check of sArt after
            // the first call shows.
            equivalencias->setCurrentCell(0, 0);
            waitForPostedEvents();
        };
        // The parameter is never read: callers pass a typed null pointer so that T is deduced from
        // it. Gives the last form of that class in the work area, or null when there is none.
        const auto aberta = [&]<typename T>(T *) {
            T *encontrada = nullptr;
            for (FormBase *f :
                 Controls::find<WorkArea>(m_desk->janela(), QStringLiteral("Area"))->forms())
                if (auto *t = qobject_cast<T *>(f))
                    encontrada = t;
            return encontrada;
        };
        const QString artigo = QStringLiteral("FDX104729");
        // Another article from the shop for the second line, so the need raised for it can be told
        // apart from the first article's.
        const QString segundo =
            valor(QStringLiteral("SELECT MIN(CODIGO) FROM ARTIGOS WHERE CODIGO <> ?"), {artigo})
                .toString();
        // The demo's own needs of the article, whenever they were dated: the save adds none.
        const auto necessidadesDoArtigo = [&] {
            return valor(QStringLiteral("SELECT COUNT(*) FROM kvr_Necessidades WHERE Artigo = ?"),
                         {artigo})
                .toInt();
        };
        // Counted before the save and compared afterwards. The demo brings needs of its own, so a
        // fixed number would not do.
        const int necessidadesAntes = necessidadesDoArtigo();

        terceiro(0, QStringLiteral("2"));
        QCOMPARE(m_desk->janela()->sArt, artigo);
        comando(5030);
        frmAdicionaArtigo *entrada = aberta(static_cast<frmAdicionaArtigo *>(nullptr));
        QVERIFY(entrada);
        QCOMPARE(Controls::find<QLabel>(entrada, QStringLiteral("Label2(0)"))->text(),
                 artigo + QStringLiteral("   ") +
                     valor(QStringLiteral("SELECT NOME FROM ARTIGOS WHERE CODIGO = ?"), {artigo})
                         .toString());
        QCOMPARE(
            Controls::find<QLabel>(entrada, QStringLiteral("Label2(1)"))->text(),
            QStringLiteral("2   ") +
                valor(QStringLiteral("SELECT NOME FROM CLIENTES WHERE CODIGO = '2'")).toString());
        auto *linhas = Controls::find<DataGrid>(entrada, QStringLiteral("gr_Mov"));
        // The price offered for a first quote is the article's first sale price without VAT; the
        // test then types its own over it.
        QCOMPARE(linhas->value(0, QStringLiteral("Preco")).value<Currency>(),
                 Mod_Tools::ValorMoeda(valor(
                     QStringLiteral("SELECT PVPSIVA FROM ARTIGOS WHERE CODIGO = ?"), {artigo})));
        // The column is found by its key, so hidden or moved columns do not matter. Tab ends the
        // editing and puts the value into the grid.
        const auto celula = [&](int linha, const QString &chave, const QString &texto) {
            linhas->setFocus();
            linhas->setCurrentCell(linha, linhas->columnIndex(chave));
            Controls::type(texto);
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
        };
        celula(0, QStringLiteral("Preco"), QStringLiteral("23,45"));
        celula(1, QStringLiteral("Artigo"), segundo);
        linhas->setCurrentCell(1, linhas->columnIndex(QStringLiteral("Preco")));
        Controls::click(Controls::find<QCheckBox>(entrada, QStringLiteral("Check1")));
        {
            // One moment for the save, as a counter's clock would read it for both lines.
            ClockOverride momento(Clock::now());
            // The entry window asks for the operator within itself, so confirma is given this
            // window and not a dialog.
            Controls::click(Controls::find(entrada, QStringLiteral("btConf")));
            confirma(entrada, QStringLiteral("ana"), Senha);
            waitForPostedEvents();
        }

        RecordsetPtr guardada = db().AbreRecordset(
            QStringLiteral("SELECT Id_Preco, Preco, Utilizador FROM kvr_Precos_Clientes WHERE "
                           "Cliente = '2' AND Artigo = ?"),
            {artigo});
        // Exactly one row, whose id is kept: the rewriting from the customer's card has to end up
        // on that same row.
        QCOMPARE(guardada->RecordCount(), 1);
        const qint32 id = guardada->value(0).toInt();
        QCOMPARE(Mod_Tools::ValorMoeda(guardada->value(1)), *Currency::fromPlainText("23.45"));
        QCOMPARE(guardada->value(2).toString(), QStringLiteral("ana"));
        // Atop the grid, beside the second line's consultation saved with it.
        QVERIFY(base->isVisible());
        // Both lines were saved at the same moment, so either may come first. The loop passes over
        // rows until it meets the article, and each row passed must carry the date of row 0. If
        // the article is missing it ends at the row count, which the next check catches.
        int linha = 0;
        while (linha < base->rowCount() &&
               base->value(linha, QStringLiteral("Artigo")).toString() != artigo) {
            QCOMPARE(base->value(linha, QStringLiteral("Data")),
                     base->value(0, QStringLiteral("Data")));
            ++linha;
        }
        QVERIFY(linha < base->rowCount());
        QCOMPARE(base->value(linha, QStringLiteral("Data")),
                 base->value(0, QStringLiteral("Data")));
        RecordsetPtr necessidade = db().AbreRecordset(
            QStringLiteral("SELECT Processado, Qtd, Fornec FROM kvr_Necessidades WHERE Artigo = ? "
                           "ORDER BY Id DESC"),
            {segundo});
        // The newest need is read first through Id DESC: still open, for one piece, and with no
        // supplier given.
        QVERIFY(necessidade->RecordCount() > 0);
        QCOMPARE(necessidade->value(0).toInt(), 0);
        QCOMPARE(Mod_Tools::ValorMoeda(necessidade->value(1)), Currency(1));
        QVERIFY(necessidade->value(2).toString().isEmpty());
        QCOMPARE(necessidadesDoArtigo(), necessidadesAntes);

        // A supplier's price, stored at once; no customer's card for a supplier.
        const QString fornecedor =
            valor(QStringLiteral("SELECT MIN(CODIGO) FROM FORNEC WHERE INACTIVO = 0")).toString();
        // Mode 1 is suppliers. The article is searched and chosen again, since terceiro does all
        // three steps at each call.
        terceiro(1, fornecedor);
        QVERIFY(!barras->action(5009)->isEnabled());
        comando(5030);
        // The same entry window serves both modes: the pointer is unchanged, so the grid fetched
        // earlier is still the right one. Its reference column is now shown.
        QCOMPARE(aberta(static_cast<frmAdicionaArtigo *>(nullptr)), entrada);
        QVERIFY(!linhas->column(QStringLiteral("Ref")).isHidden());
        celula(0, QStringLiteral("Preco"), QStringLiteral("6,10"));
        // No operator is asked for here, unlike the customer's save: one click stores the price.
        Controls::click(Controls::find(entrada, QStringLiteral("btConf")));
        waitForPostedEvents();
        // The price is typed as 6,10 but compared with "6.10", because fromPlainText reads a
        // decimal point.
        QCOMPARE(
            Mod_Tools::ValorMoeda(valor(QStringLiteral("SELECT Preco FROM kvr_Precos_Forn WHERE "
                                                       "Fornecedor = ? AND Artigo = ? "
                                                       "ORDER BY Id_Preco"),
                                        {fornecedor, artigo})),
            *Currency::fromPlainText("6.10"));
        QCOMPARE(base->value(0, QStringLiteral("Artigo")).toString(), artigo);

        // The customer's card: the sales and the consultation, rewritten with a new price.
        terceiro(0, QStringLiteral("2"));
        // Back with a customer, the card's command has to be available again; for the supplier it
        // was disabled.
        QVERIFY(barras->action(5009)->isEnabled());
        comando(5009);
        FrmClientes *ficha = aberta(static_cast<FrmClientes *>(nullptr));
        QVERIFY(ficha);
        Controls::find<QTabWidget>(ficha, QStringLiteral("TabControl"))->setCurrentIndex(1);
        auto *historico = Controls::find<DataGrid>(ficha, QStringLiteral("gr_Mov"));
        QStringList tipos;
        for (int r = 0; r < historico->rowCount(); ++r)
            tipos << historico->value(r, QStringLiteral("Tipo")).toString();
        // The history mixes sales, marked V, with consultations, marked C. There must be some
        // sales, and one consultation exactly: the one this test saved.
        QVERIFY2(tipos.contains(QStringLiteral("V")) && tipos.count(QStringLiteral("C")) == 1,
                 qPrintable(tipos.join(u',')));
        escreve(campo(ficha, QStringLiteral("cmp(1)")), QStringLiteral("21,9"));
        Controls::click(Controls::find(ficha, QStringLiteral("btConf")));
        confirma(ficha, QStringLiteral("ana"), Senha);
        waitForPostedEvents();
        guardada = db().AbreRecordset(
            QStringLiteral("SELECT Id_Preco, Preco FROM kvr_Precos_Clientes WHERE Cliente = '2' "
                           "AND Artigo = ?"),
            {artigo});
        QCOMPARE(guardada->RecordCount(), 1);
        // Same id, one row and the new price: the card rewrote the consultation. The main window's
        // grid, not touched in between, has to show 21.9 as well.
        QCOMPARE(guardada->value(0).toInt(), id);
        QCOMPARE(Mod_Tools::ValorMoeda(guardada->value(1)), *Currency::fromPlainText("21.9"));
        QCOMPARE(base->value(0, QStringLiteral("Artigo")).toString(), artigo);
        QCOMPARE(Mod_Tools::ValorMoeda(base->value(0, QStringLiteral("Preço"))),
                 *Currency::fromPlainText("21.9"));
        // Both windows are closed so that the next test does not find them in the work area.
        ficha->Unload();
        entrada->Unload();
        waitForPostedEvents();
    }

    // Customer 2 served on the attendance sheet: its consultations oldest first, none asking for
    // a need; a maker's reference typed in a new line lands on its article at what customer 2
    // last paid for it, with the panels beside it; the line ticked as a need and confirmed by ana
    // becomes a consultation, which the consultation grid then lists, and an open need. Another
    // customer's sheet shows his lines; in supplier mode there is no sheet.
    void customerTwoIsServedOnTheAttendanceSheet()
    {
        const auto cliente = [&](const QString &codigo) {
            escreve(campo(m_desk->janela(), QStringLiteral("Campo")), codigo);
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
        };
        // Reads the customer's articles in the order in which the sheet lists them: by date, then
        // article, then id. The last two settle the order of consultations made at the same
        // moment, so the lists can be compared one to one.
        const auto consultas = [&](const QString &codigo) {
            QStringList artigos;
            RecordsetPtr rs = db().AbreRecordset(
                QStringLiteral("SELECT Artigo FROM kvr_Precos_Clientes WHERE Cliente = ? "
                               "ORDER BY Data, Artigo, Id_Preco"),
                {codigo});
            for (; !rs->Eof(); rs->MoveNext())
                artigos << rs->value(0).toString();
            return artigos;
        };
        // Reads a given number of rows from the top. The sheet has an empty line for new articles
        // below the stored ones, so its own row count cannot be used.
        const auto linhas = [](DataGrid *grelha, int quantas) {
            QStringList artigos;
            for (int r = 0; r < quantas; ++r)
                artigos << grelha->value(r, QStringLiteral("Artigo")).toString();
            return artigos;
        };

        // The article is new to customer 2 here, whatever an earlier road stored for him.
        const QString artigo = QStringLiteral("FDX104729");
        db().Executa(QStringLiteral("DELETE FROM kvr_Precos_Clientes WHERE Cliente = '2' AND "
                                    "Artigo = ?"),
                     {artigo});
        m_desk->janela()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_desk->janela()));
        cliente(QStringLiteral("2"));
        comando(5990);
        frmAtendimento *folha = m_desk->janela()->mFormAtendimento.get();
        QVERIFY(folha && folha->isVisible());
        QCOMPARE(folha->windowTitle(), QStringLiteral("Ficha Atendimento"));
        auto *grelha = Controls::find<DataGrid>(folha, QStringLiteral("gr_Mov"));
        const QStringList guardadas = consultas(QStringLiteral("2"));
        QVERIFY(guardadas.size() > 0);
        QCOMPARE(linhas(grelha, guardadas.size()), guardadas);
        // The line after the last stored consultation is empty. It is the one in which the new
        // article is typed further down.
        QVERIFY(grelha->value(guardadas.size(), QStringLiteral("Artigo")).toString().isEmpty());
        for (int r = 0; r < guardadas.size(); ++r)
            QCOMPARE(Mod_Tools::ValorLong(grelha->value(r, QStringLiteral("Nec"))), 0);

        // The price customer 2 last paid: rows come newest first by date and then by number, and
        // valor takes the first. Returned goods are kept out by the positive quantity, and the
        // conditions on the header leave only live invoices.
        const Currency ultimo = Mod_Tools::ValorMoeda(
            valor(QStringLiteral("SELECT l.PRUNIT FROM DOCGCCAB c JOIN DOCGCLIN l ON "
                                 "l.NNUMDOC = c.NNUMDOC AND l.TPDOCUM = c.TPDOC AND "
                                 "l.SERIE = c.SERIE AND l.ANO = c.ANO WHERE c.TERCEIRO = '2' AND "
                                 "l.ARTIGO = ? AND c.TPTERC = 2 AND c.AREAG = 4 AND c.NATCONTA = 1 "
                                 "AND c.TPFSTC = 2 AND c.NVIAS <> -1 AND c.SERIE <> '0' AND "
                                 "l.QUANT > 0 ORDER BY c.DATA DESC, c.NNUMDOC DESC"),
                  {artigo}));
        // Must be above zero, or a price cell left empty could pass for the right answer.
        QVERIFY(ultimo > Currency());
        // Rows count from 0, so the number of stored lines is also the index of the empty one:
        // with five consultations in rows 0 to 4, the new line is row 5.
        const int nova = int(guardadas.size());
        grelha->setFocus();
        grelha->setCurrentCell(nova, 0);
        Controls::type(QStringLiteral("FX 104-729"));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        // What was typed was the maker's reference. After Tab the cell holds the shop's own
        // article code, so the reference has been looked up and replaced.
        QCOMPARE(grelha->value(nova, QStringLiteral("Artigo")).toString(), artigo);
        QCOMPARE(grelha->value(nova, QStringLiteral("Preco")).value<Currency>(), ultimo);
        QVERIFY(Controls::find(folha, QStringLiteral("GroupBox2"))->isVisible());
        QVERIFY(Controls::find(folha, QStringLiteral("gr_equi"))->isVisible());
        QVERIFY(Controls::find<PropertyPanel>(folha, QStringLiteral("PropertyGrid"))
                    ->category(QStringLiteral("Preços")));

        // Open needs are counted before the save, because the demo may already have some for this
        // article; one more is expected afterwards.
        const int necessidades =
            valor(QStringLiteral("SELECT COUNT(*) FROM kvr_Necessidades WHERE Artigo = ? AND "
                                 "Processado = 0"),
                  {artigo})
                .toInt();
        // The tick marks the current line, which is still the new one, as a need; this happens
        // before the save is started.
        Controls::click(Controls::find(folha, QStringLiteral("Check1")));
        Controls::click(Controls::find(folha, QStringLiteral("btConf")));
        waitForPostedEvents();
        // The sheet asks for the operator within itself after the first click, so the events are
        // delivered in between and the same form is passed on.
        confirma(folha, QStringLiteral("ana"), Senha);
        waitForPostedEvents();
        QCOMPARE(valor(QStringLiteral("SELECT Utilizador FROM kvr_Precos_Clientes WHERE "
                                      "Cliente = '2' AND Artigo = ?"),
                       {artigo})
                     .toString(),
                 QStringLiteral("ana"));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM kvr_Necessidades WHERE Artigo = ? AND "
                                      "Processado = 0"),
                       {artigo})
                     .toInt(),
                 necessidades + 1);
        auto *consultasDoCliente =
            Controls::find<DataGrid>(m_desk->janela(), QStringLiteral("gr_Base"));
        QVERIFY(consultasDoCliente->isVisible());
        // Looked for anywhere in the grid, since where a new consultation stands depends on its
        // date.
        QVERIFY(linhas(consultasDoCliente, consultasDoCliente->rowCount()).contains(artigo));

        // Another customer with consultations. The empty code is ruled out because MIN would
        // otherwise return it first.
        const QString outro =
            valor(QStringLiteral("SELECT MIN(Cliente) FROM kvr_Precos_Clientes WHERE Cliente "
                                 "<> '2' AND Cliente <> ''"))
                .toString();
        cliente(outro);
        comando(5990);
        QCOMPARE(m_desk->janela()->mFormAtendimento.get(), folha);
        const QStringList doOutro = consultas(outro);
        // One row more than the stored ones is read, and it has to be empty. A longer list left
        // over from customer 2 would show up there.
        QCOMPARE(linhas(grelha, doOutro.size() + 1), doOutro + QStringList{QString()});

        QComboBox *modo = Controls::find<CommandBars>(m_desk->janela(), QStringLiteral("CommandBars"))
                              ->comboBox(5014);
        modo->setFocus();
        QTest::keyClick(modo, Qt::Key_Down);
        waitForPostedEvents();
        // Set up after the mode was changed, so its one expected box belongs to the command and to
        // nothing before it.
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Informação"), QStringLiteral("Opção não permitida!"),
                     MessageBoxButton::Ok);
        comando(5990);
        // Put back to customers, because the window is shared and the next test types customer
        // codes straight away.
        modo->setFocus();
        QTest::keyClick(modo, Qt::Key_Up);
        waitForPostedEvents();
    }

    // The panels as a newcomer drives them: the walk-in customer found by its tax number,
    // customer 2 with its credit, totals, documents and a document's lines, found again by its
    // plate; an article found by a maker's code with its twelve figures; customer 2's recent
    // consultations, one of them removed; and a supplier's prices.
    void thePanelsOnTheDemoShop()
    {
        // Closes what earlier tests left in the work area, such as the attendance sheet, so that
        // the panels are not covered by it.
        FormRegistry::unloadAll();
        frmMain &janela = *m_desk->janela();
        janela.showNormal();
        janela.resize(1600, 1000);
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        waitForPostedEvents();
        // Whatever the demo's figures warn of or note is answered as read.
        QList<MessageBoxRequest> caixas;
        // Answers with OK where a box offers it, and otherwise with its default button. The
        // requests are kept whole, because the test checks the title of some and the text of
        // another.
        MessageBoxHookGuard respostas([&caixas](const MessageBoxRequest &r) {
            caixas << r;
            return r.buttons.contains(MessageBoxButton::Ok) ? MessageBoxButton::Ok
                                                            : r.defaultButton;
        });
        auto *codigo = campo(&janela, QStringLiteral("Campo"));
        auto texto = [&janela](const char *nome) {
            return Controls::find<QLabel>(&janela, QString::fromLatin1(nome))->text();
        };
        auto grelha = [&janela](const char *nome) {
            return Controls::find<DataGrid>(&janela, QString::fromLatin1(nome));
        };
        auto linha = [](DataGrid *g, int r) {
            return g->visualRect(g->model()->index(r, 0)).center();
        };
        auto terceiro = [&](const QString &texto) {
            escreve(codigo, texto);
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
        };

        // Typed as a tax number; the field must end up with the customer's code, "1", in its
        // place.
        terceiro(QStringLiteral("999999990"));
        QCOMPARE(codigo->text(), QStringLiteral("1"));
        QCOMPARE(texto("lb_Nome"), QStringLiteral("Consumidor Final"));

        terceiro(QStringLiteral("2"));
        RecordsetPtr cliente = db().AbreRecordset(
            QStringLiteral("SELECT NOME, MORADA FROM CLIENTES WHERE CODIGO = '2'"));
        QCOMPARE(texto("lb_Nome"), cliente->value(0).toString());
        QCOMPARE(texto("lb_Morada"), cliente->value(1).toString());
        // The expected text comes from the same function the shop's rules live in. This checks
        // that the label shows its result, not that the credit rule itself is right.
        bool permite = false;
        QString credito;
        Mod_Tools::ControlaCredito(
            db(), QStringLiteral("2"),
            db().AbreRecordset(QStringLiteral("SELECT * FROM CLIENTES WHERE CODIGO = '2'")),
            permite, credito);
        QCOMPARE(texto("lb_credito"), credito);
        Currency pendente;
        Currency vencido;
        Mod_Tools::CalculaPendentes(db(), QStringLiteral("2"), pendente, vencido);
        // The label is compared as text, so the same format has to be applied to the sum: two
        // decimals, with spaces between the groups of digits.
        QCOMPARE(texto("lb_TotPen(1)"), Format::number(pendente, QStringLiteral("# ### ##0.00")));
        QCOMPARE(texto("lb_TotPenVto(1)"), Format::number(vencido, QStringLiteral("# ### ##0.00")));

        Controls::click(Controls::find(&janela, QStringLiteral("btDocs")));
        waitForPostedEvents();
        DataGrid *documentos = grelha("gr_Doc");
        QVERIFY(documentos->isVisible());
        Consultas consultas;
        consultas.bd = &db();
        consultas.iTipoTerceiro = 2;
        consultas.sCodigoTerceiro = QStringLiteral("2");
        QCOMPARE(documentos->rowCount(), consultas.LerDocumentosCliente()->RecordCount());
        Controls::doubleClick(documentos->viewport(), linha(documentos, 0));
        waitForPostedEvents();
        // "FAC/A/12" gives type FAC, series A and number 12. The year is not in that text and has
        // to come from the date column, since a number can be used again in another year.
        const QStringList chave =
            documentos->value(0, QStringLiteral("Doc")).toString().split(u'/');
        const int linhas =
            valor(QStringLiteral("SELECT COUNT(*) FROM DOCGCLIN WHERE TPDOCUM = ? AND SERIE = ? "
                                 "AND ANO = ? AND NNUMDOC = ?"),
                  {chave.value(0), chave.value(1),
                   documentos->value(0, QStringLiteral("Data")).toDate().year(),
                   chave.value(2).toInt()})
                .toInt();
        // The document needs at least one line, otherwise two empty results would agree and prove
        // nothing.
        QVERIFY(linhas > 0);
        QVERIFY(grelha("gr_Det")->isVisible());
        QCOMPARE(grelha("gr_Det")->rowCount(), linhas);

        escreve(campo(&janela, QStringLiteral("tb_Matricula")), QStringLiteral("QX-17"));
        Controls::click(Controls::find(&janela, QStringLiteral("btPesquisaMatricula")));
        waitForPostedEvents();
        DataGrid *matriculas = grelha("gMatriculas");
        QVERIFY(matriculas->isVisible());
        QStringList clientes;
        for (int r = 0; r < matriculas->rowCount(); ++r)
            clientes << matriculas->value(r, QStringLiteral("Cliente")).toString();
        QVERIFY2(clientes.contains(QStringLiteral("2")), qPrintable(clientes.join(u',')));

        // Searched from "UcInput", because the main window's own "Campo" is the field for the
        // customer's code.
        Controls::find<kvr_input>(Controls::find(&janela, QStringLiteral("UcInput")),
                                  QStringLiteral("Campo"))
            ->setFocus();
        Controls::type(QStringLiteral("FX 104-729"));
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
        DataGrid *equivalencias = grelha("GrelhaEq");
        QVERIFY(equivalencias->isVisible());
        // The row is looked up by article code, as a maker's code may bring several articles. It
        // stays -1 when the article is missing, and the check below stops the test before a click
        // on such a row.
        int fdx = -1;
        for (int r = 0; r < equivalencias->rowCount(); ++r)
            if (equivalencias->value(r, QStringLiteral("Artigo")).toString() ==
                QLatin1String("FDX104729"))
                fdx = r;
        QVERIFY(fdx >= 0);
        // Emptied so that the title check below covers just the boxes this click brings. With no
        // warning at all the loop does nothing, which is also accepted.
        caixas.clear();
        Controls::click(equivalencias->viewport(), linha(equivalencias, fdx));
        waitForPostedEvents();
        for (const MessageBoxRequest &caixa : std::as_const(caixas))
            QCOMPARE(caixa.title, QStringLiteral("Atenção"));
        QCOMPARE(janela.sArt, QStringLiteral("FDX104729"));
        QVERIFY(texto("Info(0)").startsWith(QStringLiteral("Pvp 1: ")));
        QVERIFY(texto("Info(11)").startsWith(QStringLiteral("UPOF : ")));
        Controls::click(Controls::find(&janela, QStringLiteral("btEsconder")));
        for (int i = 0; i < 12; ++i)
            QVERIFY(Controls::find(&janela, QStringLiteral("Info(%1)").arg(i))->isVisible());

        DataGrid *base = grelha("gr_Base");
        // Taken before the removal, through the same reader of recent prices used for customer 2
        // elsewhere, and compared again as one fewer afterwards.
        const int recentes = consultas.LerPrecosCliente()->RecordCount();
        QVERIFY(recentes > 0);
        QVERIFY(base->isVisible());
        QCOMPARE(base->rowCount(), recentes);
        Controls::click(base->viewport(), linha(base, 0));
        waitForPostedEvents();
        // The id is copied while the row is selected, because after the removal it is needed to
        // ask the table for a row that should be gone.
        const int id = janela.lIdPreco;
        QVERIFY(id > 0);
        caixas.clear();
        comando(5031);
        // The question is the first box since the list was cleared. The hook has already answered
        // it, so by now the removal has been carried out.
        QCOMPARE(caixas.constFirst().text,
                 QStringLiteral("Vai remover uma consulta\r\nPretende continuar?"));
        QCOMPARE(base->rowCount(), recentes - 1);
        QCOMPARE(
            valor(QStringLiteral("SELECT COUNT(*) FROM kvr_Precos_Clientes WHERE Id_Preco = ?"),
                  {id})
                .toInt(),
            0);

        // A supplier with at least one price for an article that exists; the same join is used for
        // the expected count.
        const QString fornecedor =
            valor(QStringLiteral("SELECT p.Fornecedor FROM kvr_Precos_Forn p JOIN ARTIGOS a ON "
                                 "a.CODIGO = p.Artigo ORDER BY p.Fornecedor"))
                .toString();
        QVERIFY(!fornecedor.isEmpty());
        QComboBox *modo =
            Controls::find<CommandBars>(&janela, QStringLiteral("CommandBars"))->comboBox(5014);
        modo->setFocus();
        QTest::keyClick(modo, Qt::Key_Down);
        waitForPostedEvents();
        QCOMPARE(janela.iModo, qint16(2));
        terceiro(fornecedor);
        QVERIFY(base->isVisible());
        // The count has no limit on dates: for suppliers the grid lists old prices too, while for
        // customers it keeps to the recent ones.
        QCOMPARE(base->rowCount(),
                 valor(QStringLiteral("SELECT COUNT(*) FROM kvr_Precos_Forn p JOIN ARTIGOS a ON "
                                      "a.CODIGO = p.Artigo WHERE p.Fornecedor = ?"),
                       {fornecedor})
                     .toInt());
        QVERIFY(base->hasColumn(QStringLiteral("RefForn")));
    }
    // A telephone customer served as a newcomer would: found by name in the attendance window,
    // a maker's code of several articles keyed, and the lines reserved in the ERP as ana, listed
    // in the main window; a second confirm writes nothing and says why.
    void customerTwoGetsAReservationFromTheAttendanceWindow()
    {
        FormRegistry::unloadAll();
        frmMain &janela = *m_desk->janela();
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        // Customer mode, no code in the field.
        QComboBox *modo =
            Controls::find<CommandBars>(&janela, QStringLiteral("CommandBars"))->comboBox(5014);
        // The test before this one ends in supplier mode. The Up key is sent only then, so this
        // test also works when run on its own.
        if (janela.iModo != 1) {
            modo->setFocus();
            QTest::keyClick(modo, Qt::Key_Up);
            waitForPostedEvents();
        }
        QCOMPARE(janela.iModo, qint16(1));
        // With no code in the field, the attendance command brings up the customer search, which
        // the first handler below answers.
        escreve(campo(&janela, QStringLiteral("Campo")), QString());
        const QString antes = FicheiroConfig;
        FicheiroConfig = QDir(m_shop->folder()).filePath(QStringLiteral("demo.kvr"));
        // The path is a global, so it is put back when the function is left, including through a
        // QVERIFY that returns early.
        const auto repoe = qScopeGuard([&] { FicheiroConfig = antes; });
        const QString tipoRes = QStringLiteral("RES");
        const int reservasAntes =
            valor(QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE TPDOC = ?"), {tipoRes})
                .toInt();

        DialogScript dialogs;
        dialogs.expect<fPesquisaCliente>([](fPesquisaCliente &w) {
            escreve(campo(&w, QStringLiteral("Campo")), QStringLiteral("Auto Ferreira"));
            Controls::click(Controls::find(&w, QStringLiteral("PushButton")));
            waitForPostedEvents();
            auto *grelha = Controls::find<DataGrid>(&w, QStringLiteral("Grelha"));
            for (int r = 0; r < grelha->rowCount(); ++r)
                if (grelha->value(r, 0).toString() == QLatin1String("2")) {
                    Controls::doubleClick(
                        grelha->viewport(),
                        grelha->visualRect(grelha->model()->index(r, 0)).center());
                    // Leaves at once, because the double-click ends the dialog and its grid should
                    // not be read again. If the loop runs out, customer 2 was not listed.
                    return;
                }
            QFAIL("customer 2 not found");
        });
        comando(5040);
        // The window is looked for among the loaded forms; were there several, the last would be
        // kept. The forms were unloaded at the start, so the one found is the one just opened.
        fAtendimento *atendimento = nullptr;
        for (FormBase *f : FormRegistry::loadedForms())
            if (auto *a = qobject_cast<fAtendimento *>(f))
                atendimento = a;
        QVERIFY(atendimento && atendimento->isVisible());
        QCOMPARE(campo(atendimento, QStringLiteral("Campo(0)"))->text(), QStringLiteral("2"));
        auto *grelha = Controls::find<DataGrid>(atendimento, QStringLiteral("Grelha"));
        const int consultas =
            valor(QStringLiteral("SELECT COUNT(*) FROM kvr_Precos_Clientes WHERE Cliente = '2'"))
                .toInt();
        QVERIFY(consultas > 0);
        // This grid has no empty line at the end: its rows are the stored consultations, so the
        // index for a new line equals their number.
        QCOMPARE(grelha->rowCount(), consultas);

        // The maker's code is shared: the chooser offers its articles, and the one customer 2
        // bought (or the first) is chosen.
        QString escolhido;
        dialogs.expect<frmSelecionaArtigo>([&](frmSelecionaArtigo &w) {
            auto *candidatos = Controls::find<DataGrid>(&w, QStringLiteral("Ultimas"));
            QVERIFY(candidatos->rowCount() > 1);
            // Row 0 is the fallback. Of the candidates with an earlier sale to customer 2, the
            // last one in the list is chosen.
            int linha = 0;
            for (int r = 0; r < candidatos->rowCount(); ++r)
                if (ArticleCheck::lastSalePrice(db(), QStringLiteral("2"),
                                                candidatos->value(r, 0).toString()) > Currency())
                    linha = r;
            escolhido = candidatos->value(linha, 0).toString();
            candidatos->setCurrentCell(linha, 0);
            Controls::doubleClick(
                candidatos->viewport(),
                candidatos->visualRect(candidatos->model()->index(linha, 0)).center());
        });
        const int nova = consultas;
        grelha->setFocus();
        // The current cell is set to the last column of the last line. Tab from there leads into a
        // new line, where the code is typed.
        grelha->setCurrentCell(nova - 1, grelha->columnCount() - 1);
        Controls::press(Qt::Key_Tab);
        Controls::type(QStringLiteral("82 05 485 863"));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        QVERIFY(!escolhido.isEmpty());
        QCOMPARE(grelha->value(nova, QStringLiteral("Artigo")).toString(), escolhido);
        QCOMPARE(grelha->value(nova, QStringLiteral("Preco")).value<Currency>(),
                 ArticleCheck::lastSalePrice(db(), QStringLiteral("2"), escolhido));
        QCOMPARE(grelha->value(nova, QStringLiteral("Data")).toDate(), Clock::today());

        // Moving to the new line fills the panel and the history tabs.
        grelha->setCurrentCell(0, 0);
        waitForPostedEvents();
        grelha->setCurrentCell(nova, 0);
        waitForPostedEvents();
        QVERIFY(Controls::find<PropertyPanel>(atendimento, QStringLiteral("PropertyGrid"))
                    ->category(QStringLiteral("Stock")));
        QVERIFY(
            Controls::find<DataGrid>(atendimento, QStringLiteral("gr_Equivalencia"))->rowCount() >
            0);

        Controls::find<ButtonToolBar>(atendimento, QStringLiteral("Toolbar"))
            ->button(QStringLiteral("OrcKey"))
            ->trigger();
        waitForPostedEvents();
        fGeraOrcamento *gera = nullptr;
        for (FormBase *f : FormRegistry::loadedForms())
            if (auto *g = qobject_cast<fGeraOrcamento *>(f))
                gera = g;
        QVERIFY(gera && gera->isVisible());
        auto *tipo = Controls::find<ComboBox>(gera, QStringLiteral("ComboDoc"));
        // Matched by its beginning, because the entry's text may go on after the type. The series
        // are read after this choice and its events, since the list is expected to be filled by
        // then.
        tipo->setListIndex(tipo->findText(QStringLiteral("RES"), Qt::MatchStartsWith));
        waitForPostedEvents();
        auto *serie = Controls::find<ComboBox>(gera, QStringLiteral("ComboSerie"));
        QVERIFY(serie->count() > 0);
        auto *linhas = Controls::find<DataGrid>(gera, QStringLiteral("Grelha"));
        QCOMPARE(linhas->rowCount(), consultas + 1);
        // Two lines reserved: the new one and the first, each with a quantity; the rest unticked.
        const int sel = linhas->columnIndex(QStringLiteral("sel"));
        // The lines start out ticked, so a click unticks them. With four consultations the new
        // line is row 4: rows 1, 2 and 3 are unticked and rows 0 and 4 remain.
        for (int r = 1; r < consultas; ++r) {
            linhas->setFocus();
            linhas->setCurrentCell(r, sel);
            Controls::click(linhas->viewport(),
                            linhas->visualRect(linhas->model()->index(r, sel)).center());
        }
        for (int r : {0, nova}) {
            linhas->setFocus();
            linhas->setCurrentCell(r, linhas->columnIndex(QStringLiteral("Qtd")));
            Controls::type(QStringLiteral("2"));
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
        }
        // The ERP asks for its own login at each confirm, so this is called once before each of
        // the two clicks. The password is the ERP one and not the one for the operator
        // confirmations.
        const auto loginAna = [&dialogs] {
            dialogs.expect<Login>([](Login &w) {
                escreve(Controls::find<kvr_input>(&w, QStringLiteral("text1"), 0),
                        QStringLiteral("ana"));
                escreve(Controls::find<kvr_input>(&w, QStringLiteral("text1"), 1),
                        QStringLiteral("erp-demo"));
                Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            });
        };
        MessageBoxScript boxes;
        loginAna();
        Controls::click(Controls::find(gera, QStringLiteral("btConf")));
        waitForPostedEvents();
        // The first reservation must go through without a box. If one came, its text becomes the
        // failure message; first() is called only when the list is not empty.
        QVERIFY2(boxes.shown().isEmpty(),
                 qPrintable(boxes.shown().isEmpty() ? QString() : boxes.shown().first().text));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE TPDOC = ?"), {tipoRes})
                     .toInt(),
                 reservasAntes + 1);
        // The newest reservation by year and number is the one just written; its key is then used
        // to read its lines.
        RecordsetPtr cab = db().AbreRecordset(
            QStringLiteral("SELECT TERCEIRO, SERIE, ANO, NNUMDOC FROM DOCGCCAB WHERE TPDOC = ? "
                           "ORDER BY ANO DESC, NNUMDOC DESC LIMIT 1"),
            {tipoRes});
        QCOMPARE(cab->value(0).toString(), QStringLiteral("2"));
        const QStringList artigosReservados = [&] {
            QStringList out;
            RecordsetPtr l = db().AbreRecordset(
                QStringLiteral("SELECT ARTIGO FROM DOCGCLIN WHERE TPDOCUM = ? AND SERIE = ? AND "
                               "ANO = ? AND NNUMDOC = ? ORDER BY NumLinha"),
                {tipoRes, cab->value(1), cab->value(2), cab->value(3)});
            for (; !l->Eof(); l->MoveNext())
                out << l->value(0).toString();
            return out;
        }();
        // Just the two ticked lines were written, in grid order: the first consultation's article
        // and then the chosen one.
        QCOMPARE(artigosReservados,
                 (QStringList{linhas->value(0, QStringLiteral("artigo")).toString(), escolhido}));
        // A successful save takes the ticks away. The second confirm therefore has nothing to
        // reserve, which is what the next step counts on.
        for (int r = 0; r <= nova; ++r)
            QVERIFY(!linhas->value(r, sel).toBool());

        // Nothing ticked: the ERP refuses the empty reservation and nothing is written.
        loginAna();
        boxes.expect(QStringLiteral("Informação"), QStringLiteral("O documento não tem linhas."),
                     MessageBoxButton::Ok);
        Controls::click(Controls::find(gera, QStringLiteral("btConf")));
        waitForPostedEvents();
        // Still one more than at the start: the refused attempt left no document header behind.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE TPDOC = ?"), {tipoRes})
                     .toInt(),
                 reservasAntes + 1);
        gera->close();
        waitForPostedEvents();

        // The main window lists it under the customer's reservations.
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        // The code is typed again so that the main window reads the customer's documents after the
        // reservation was written.
        escreve(campo(&janela, QStringLiteral("Campo")), QStringLiteral("2"));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        auto *reservas = Controls::find<DataGrid>(&janela, QStringLiteral("gReservas"));
        // The name is put together from the stored key, so series A and number 12 give "RES/A/12".
        // The rows are searched without relying on their order.
        bool listada = false;
        for (int r = 0; r < reservas->rowCount(); ++r)
            // The ERP keeps the type as the desk spelled it ("Res"); codes compare without case.
            listada = listada || reservas->value(r, 0).toString().compare(
                                     QStringLiteral("RES/%1/%2")
                                         .arg(cab->value(1).toString(), cab->value(3).toString()),
                                     Qt::CaseInsensitive) == 0;
        QVERIFY2(listada, qPrintable(reservas->value(0, 0).toString()));

        // Closes the attendance window while the main window and the shop still exist.
        FormRegistry::unloadAll();
    }
};

QTEST_MAIN(tst_DemoShop)
#include "tst_DemoShop.moc"
