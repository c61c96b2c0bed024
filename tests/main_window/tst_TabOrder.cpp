// Every window finished by keyboard alone: from its first control, Tab visits its fields in
// reading order and then its buttons, walks through a grid's cells and out of the grid again, and
// comes back to the first control. Each row records the focus over a full Tab cycle.

#include "Controls.h"
#include "DialogScript.h"
#include "MainWindowOnShop.h"
#include "MessageBoxScript.h"
#include "PanelShop.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "articles/FrmArtigos.h"
#include "articles/frmArtigosGeral.h"
#include "articles/frmFichaEquivalente.h"
#include "articles/frmInformar.h"
#include "articles/frmNewPesquisa.h"
#include "articles/frmPesquisa.h"
#include "articles/frmSelecionaArtigo.h"
#include "core/Impressao.h"
#include "core/Login.h"
#include "core/Parametros.h"
#include "core/UcInput.h"
#include "core/frmConfirma.h"
#include "core/frmUtilizador.h"
#include "customers/FrmClientes.h"
#include "customers/frmAdicionaArtigo.h"
#include "equivalence_library/Ostrevan.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"

#include <QApplication>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <type_traits>

namespace {

// The control the operator sees with the focus: the article-code field as a whole, a tab widget
// for its tab bar, a field for its inner editor.
QString nomeDoFoco()
{
    // Without a focused widget the cycle records a visible marker, so a lost focus shows up in the
    // compared list and does not crash the walk.
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
        return QStringLiteral("<nenhum>");
    // The focus usually sits on a child of the composite field, so the parents are searched up to
    // the window. This test comes first, as the child's own name would otherwise be reported.
    for (QWidget *w = foco; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<UcInput *>(w))
            return w->objectName();
    }
    // A tab widget gives the focus to its inner QTabBar. The bar's parent is the tab widget
    // itself, whose name, such as TabControl, is the one the expected lists use.
    if (qobject_cast<QTabBar *>(foco))
        return foco->parentWidget()->objectName();
    return Controls::focused()->objectName();
}

// The focus from the first control over Tab after Tab, until it is back there (a control that
// keeps the focus over several Tabs, a grid walking its cells, is named once).
QStringList cicloTab(QWidget *primeiro)
{
    // The focus arrives with the reason a real Tab would give, since Qt widgets may react
    // differently to it: a line edit, for one, selects its text.
    primeiro->setFocus(Qt::TabFocusReason);
    waitForPostedEvents();
    // Read back from the application and not taken from primeiro, because a composite control may
    // pass the focus to a child. The end of the cycle is recognised by this widget, not by a name.
    QWidget *inicio = QApplication::focusWidget();
    QStringList nomes{nomeDoFoco()};
    // The limit of 200 Tabs ends the walk when the focus gets trapped and never returns to the
    // start. The list gathered so far is then returned and compared like any other.
    for (int i = 0; i < 200; ++i) {
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        const QString nome = nomeDoFoco();
        if (nome != nomes.constLast())
            nomes << nome;
        // The second condition matters when the first control is a grid: while Tab moves between
        // its cells the focus widget may stay the same, and the walk must not stop there. A full
        // cycle therefore ends with its first name repeated, as in UcInput, btConf, btSair,
        // UcInput. A window with one stop never gets a second name, uses up the 200 Tabs and
        // returns that single name.
        if (QApplication::focusWidget() == inicio && nomes.size() > 1)
            break;
    }
    return nomes;
}

// Builds the names of a control array's elements in the order given, so an expected list can state
// visits that do not follow the indices, such as 23 and then 3.
QStringList nomes(const char *prefixo, std::initializer_list<int> indices)
{
    QStringList out;
    for (int i : indices)
        out << Controls::arrayName(QString::fromLatin1(prefixo), i);
    return out;
}

} // namespace

// One database and one main window serve all the rows. A row must therefore leave the main window
// fit for the next one, which is why cleanup() unloads the windows and activates it again.
class tst_TabOrder : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so this directory, which holds the configuration
    // during the run, is removed after the members declared below it.
    QTemporaryDir m_home;
    ClockOverride m_clock{PanelShop::Agora};
    std::unique_ptr<TestDatabase> m_shop;
    // Built on the database in m_shop, so it is declared after it and is reset before it in
    // cleanupTestCase().
    std::unique_ptr<MainWindowOnShop> m_desk;
    AcessoDados &db() { return m_shop->db(); }

    // The Tab cycle of a modal window, run modal as its opener runs it, from its first control.
    template <typename T>
    static QStringList modal(T &janela, const QString &primeiro,
                             const std::function<void(T &)> &prepara = {})
    {
        // Filled by the handler while the window is open and returned once the window has closed.
        // If the handler never ran, the list stays empty and matches no row.
        QStringList visto;
        DialogScript dialogs;
        // Registered before the window is shown, because the call that shows it returns when the
        // window closes. The handler must close it, or the test would wait there.
        dialogs.expect<T>([&](T &w) {
            if (prepara)
                prepara(w);
            visto = cicloTab(Controls::find(&w, primeiro));
            w.close();
        });
        // These two windows are opened through mostra(), the others through showModal(). The
        // choice is made at compile time, so the branch not taken is not instantiated and T needs
        // just the method that is called on it.
        if constexpr (std::is_same_v<T, frmUtilizador> || std::is_same_v<T, frmPesquisa>)
            janela.mostra();
        else
            janela.showModal();
        return visto;
    }

    // The Tab cycle of a window shown inside the main window, as the main window opens it.
    template <typename T> QStringList embutida(const QString &primeiro, const QString &sArt)
    {
        // The window is still open when this returns; cleanup() unloads it through the registry.
        // Its database and article are set before mostra, so they are in place when it appears.
        auto *w = new T;
        w->bd = &db();
        w->sArt = sArt;
        w->mostra(m_desk->janela());
        waitForPostedEvents();
        return cicloTab(Controls::find(w, primeiro));
    }

    // Turns the window name of a data row into a real window, since a QtTest row carries values
    // and not types. Each branch prepares its window, names the first control and returns the
    // recorded cycle. A new window needs a branch here and a row in the data function, with the
    // same spelling in both.
    QStringList percorre(const QString &janela)
    {
        if (janela == QLatin1String("frmMain"))
            return cicloTab(Controls::find(m_desk->janela(), QStringLiteral("Campo")));
        if (janela == QLatin1String("frmMain, lists shown")) {
            // A customer with its documents open, the customers of a plate and an article's
            // equivalences, each reached by keys; the cycle starts after the code field, whose
            // lookup would close the documents again.
            frmMain *w = m_desk->janela();
            // A tab character becomes the Tab key, a carriage return becomes Return, and other
            // characters are typed. Posted events are handled after each one, so the next key goes
            // to the control that has the focus by then.
            const auto escreve = [](const QString &teclas) {
                for (QChar c : teclas) {
                    if (c == u'\t')
                        Controls::press(Qt::Key_Tab);
                    else if (c == u'\r')
                        Controls::press(Qt::Key_Return);
                    else
                        Controls::type(c);
                    waitForPostedEvents();
                }
            };
            Controls::find(w, QStringLiteral("Campo"))->setFocus();
            // The keys follow the Tab order under test. C3 goes into Campo, two Tabs pass
            // bt_Terceiros and reach btDocs, and Return opens the documents. One Tab leads to
            // tb_Matricula for the plate, another to btPesquisaMatricula, where Return lists the
            // customers. A change in that order sends these keys to other controls.
            escreve(QStringLiteral("C3\t\t\r\t34-QX-17\t\r"));
            Controls::find(w, QStringLiteral("UcInput"))->setFocus();
            escreve(QStringLiteral("ART\r"));
            const QStringList ciclo = cicloTab(Controls::find(w, QStringLiteral("btDocs")));
            // Issued after the cycle has been recorded, so it cannot affect the result, and before
            // the next row uses the same main window.
            m_desk->comando(5998);
            return ciclo;
        }
        if (janela == QLatin1String("Parametros")) {
            ::Parametros w;
            // This window takes its database through mybd, where the other windows here use bd.
            w.mybd = &db();
            return modal(w, QStringLiteral("kvr_input1(0)"));
        }
        if (janela == QLatin1String("frmUtilizador")) {
            frmUtilizador w;
            w.bd = &db();
            // A code the window takes, so that Tab may leave the code field.
            return modal<frmUtilizador>(w, QStringLiteral("Campo(0)"), [](frmUtilizador &u) {
                Controls::find<kvr_input>(&u, QStringLiteral("Campo(0)"))
                    ->setText(QStringLiteral("novo"));
            });
        }
        if (janela == QLatin1String("frmConfirma")) {
            frmConfirma w;
            w.bd = &db();
            return modal(w, QStringLiteral("cmp(8)"));
        }
        if (janela == QLatin1String("Login")) {
            Login w;
            w.bd = &db();
            return modal(w, QStringLiteral("text1(0)"));
        }
        if (janela == QLatin1String("Impressao")) {
            Impressao w;
            return modal(w, QStringLiteral("cbDocs"));
        }
        if (janela == QLatin1String("frmPesquisa")) {
            frmPesquisa w;
            w.bd = &db();
            w.Load();
            return modal(w, QStringLiteral("UcInput"));
        }
        if (janela == QLatin1String("frmSelecionaArtigo")) {
            frmSelecionaArtigo w;
            w.bd = &db();
            // initTestCase() writes PARTILHADO under both A100 and C300, so the chooser has two
            // parents to list.
            w.rsPai = db().AbreRecordset(
                QStringLiteral("SELECT ArtigoEquivalente, ArtigoPai FROM kvr_equivalencias "
                               "WHERE ArtigoEquivalente = 'PARTILHADO' ORDER BY ArtigoPai"));
            return modal(w, QStringLiteral("Ultimas"));
        }
        if (janela == QLatin1String("frmFichaEquivalente"))
            return embutida<frmFichaEquivalente>(QStringLiteral("Campo"), QStringLiteral("A100"));
        if (janela == QLatin1String("frmNewPesquisa")) {
            auto *w = new frmNewPesquisa;
            w->bd = &db();
            w->mostra(m_desk->janela());
            // A search shows its grid.
            Controls::find<UcInput>(w, QStringLiteral("UcInput"))->setText(QStringLiteral("A100"));
            // The grid is expected between btPesq and btSair, so the search has to run, and its
            // events be handled, before the cycle starts.
            Controls::click(Controls::find(w, QStringLiteral("btPesq")));
            waitForPostedEvents();
            return cicloTab(Controls::find(w, QStringLiteral("UcInput")));
        }
        if (janela == QLatin1String("frmInformar")) {
            auto *w = new frmInformar;
            w->bd = &db();
            w->Load();
            w->sArt = QStringLiteral("A100");
            // The article's data is put in after Load and before the window is shown, so the cycle
            // starts on a filled window.
            w->ColocaInfo(w->sArt, QString(), 1);
            w->mostra(m_desk->janela());
            waitForPostedEvents();
            return cicloTab(Controls::find(w, QStringLiteral("btSair")));
        }
        if (janela == QLatin1String("frmArtigosGeral"))
            return embutida<frmArtigosGeral>(QStringLiteral("cmp"), QStringLiteral("A100"));
        if (janela == QLatin1String("FrmArtigos"))
            return embutida<FrmArtigos>(QStringLiteral("UcInput"), QStringLiteral("A100"));
        if (janela == QLatin1String("frmAdicionaArtigo")) {
            auto *w = new frmAdicionaArtigo;
            w->bd = &db();
            w->Load();
            w->ColocaInfo(QStringLiteral("A100"), QString(), 1, Currency(), QString());
            w->mostra(m_desk->janela());
            waitForPostedEvents();
            // The cycle starts inside a grid, the case in which the walk must go on although the
            // first Tabs may leave the focus on the same widget.
            return cicloTab(Controls::find(w, QStringLiteral("gr_Mov")));
        }
        if (janela == QLatin1String("FrmClientes")) {
            auto *w = new FrmClientes;
            w->bd = &db();
            w->Load();
            w->CarregaCliente(QString());
            w->mostra(m_desk->janela());
            waitForPostedEvents();
            return cicloTab(Controls::find(w, QStringLiteral("Campo(10)")));
        }
        // A name without a branch gives an empty list, which differs from each expected order, so
        // a misspelt row fails and is not passed over.
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The equivalence library is found beside the tests, never through a registration.
        QVERIFY(m_home.isValid());
        // Set before the database and the main window exist, so that settings looked up through
        // this variable come from the temporary directory and not from the account running the
        // tests.
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
        m_shop = std::make_unique<TestDatabase>();
        // The panels' small shop, with a consultation without a note for the plate's customer.
        PanelShop::create(db());
        PanelShop::consulta(db(), "C3", "BAIXO", 5, "5.2", QString());
        // A100 is the article most of the article windows open; C300 exists to be the second
        // parent of the shared equivalent.
        db().Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, STDISP, INACTIVO) VALUES "
                                    "('A100', 'Filtro de óleo', 3, 0), ('C300', 'Filtro', 1, 0)"));
        auto artigos = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
        artigos->setBd(db());
        for (const char *pai : {"A100", "C300"}) {
            // Set anew in each pass, so both parents are given the same code even if the call
            // changes its argument.
            QString partilhado = QStringLiteral("PARTILHADO");
            artigos->setCodigo(QString::fromLatin1(pai));
            QVERIFY(artigos->Equivalencia_Escrever(partilhado));
        }
        QString equivalente = QStringLiteral("EQ-1");
        // The loop left the object on C300. Without going back to A100, EQ-1 would be written
        // under the wrong parent.
        artigos->setCodigo(QStringLiteral("A100"));
        QVERIFY(artigos->Equivalencia_Escrever(equivalente));
        m_desk = std::make_unique<MainWindowOnShop>(db());
        // Key presses and the focus widget depend on an active window, so without one the rows
        // could not be trusted and the run stops here.
        QVERIFY(m_desk->isActive());
    }
    void cleanupTestCase()
    {
        m_desk.reset();
        m_shop.reset();
    }
    void cleanup()
    {
        // Windows shown inside the main window are still open after their row, so they are
        // unloaded before the next one starts.
        FormRegistry::unloadAll();
        waitForPostedEvents();
        // A modal row takes the activation away from the main window. It must be active again
        // before the next row, as Qt reports no focus widget while no window of the application is
        // active.
        m_desk->janela()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_desk->janela()));
    }

    void tabVisitsEveryControlInOrderAndComesBack_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("ordem");

        // Shared by the rows for the operators, the equivalence card and the article card, whose
        // cycles close with these four buttons before the first control returns.
        const QStringList botoes{"btConf", "btCancelar", "btAnular", "btSair"};
        // The toolbar's third party list (command 5014) stands above the panels. The panels'
        // list, documents and plate buttons follow the field they serve.
        QTest::newRow("main window") << "frmMain" << QStringList{"Campo",
                                                                 "bt_Terceiros",
                                                                 "btDocs",
                                                                 "tb_Matricula",
                                                                 "btPesquisaMatricula",
                                                                 "btDocMatricula",
                                                                 "UcInput",
                                                                 "btPesq",
                                                                 "btEsconder",
                                                                 "5014",
                                                                 "Campo"};
        // With its lists shown, each list after the buttons of its panel, the documents below.
        QTest::newRow("main window, lists shown")
            << "frmMain, lists shown"
            << QStringList{"btDocs",         "tb_Matricula", "btPesquisaMatricula",
                           "btDocMatricula", "gMatriculas",  "UcInput",
                           "btPesq",         "GrelhaEq",     "btEsconder",
                           "gr_Base",        "TabControl",   "gr_Doc",
                           "5014",           "Campo",        "bt_Terceiros",
                           "btDocs"};
        // The array indices do not follow the layout: after 0 to 2 and the combo box come 21 to
        // 23, then 3 to 20, then 24 to 28. The order on screen is what counts, so the list should
        // not be sorted by index.
        QTest::newRow("settings") << "Parametros"
                                  << nomes("kvr_input1", {0, 1, 2}) + QStringList{"Combo1"} +
                                         nomes("kvr_input1", {21, 22, 23, 3,  4,  5,  6,  7,  8,
                                                              9,  10, 11, 12, 13, 14, 15, 16, 17,
                                                              18, 19, 20, 24, 25, 26, 27, 28}) +
                                         QStringList{"btConf", "btCancelar", "btSair",
                                                     "kvr_input1(0)"};
        QTest::newRow("operators")
            << "frmUtilizador"
            << nomes("Campo", {0, 1, 2}) + QStringList{"Cb"} + botoes + QStringList{"Campo(0)"};
        QTest::newRow("price confirmation")
            << "frmConfirma" << QStringList{"cmp(8)", "cmp(9)", "btConfUt", "btSairUt", "cmp(8)"};
        QTest::newRow("ERP login")
            << "Login" << QStringList{"text1(0)", "text1(1)", "btConf", "btCancela", "text1(0)"};
        QTest::newRow("print set-up")
            << "Impressao"
            << QStringList{"cbDocs", "Text", "btImprimir", "btConfigurar", "btSair", "cbDocs"};
        QTest::newRow("article-code prompt")
            << "frmPesquisa" << QStringList{"UcInput", "btConf", "btSair", "UcInput"};
        QTest::newRow("parent chooser")
            << "frmSelecionaArtigo" << QStringList{"Ultimas", "btSair", "Ultimas"};
        QTest::newRow("equivalence card")
            << "frmFichaEquivalente"
            << QStringList{"Campo", "gr_equi"} + botoes + QStringList{"Campo"};
        QTest::newRow("equivalence search")
            << "frmNewPesquisa" << QStringList{"UcInput", "btPesq", "Grelha", "btSair", "UcInput"};
        // A single stop, so the name is not repeated at the end as it is in the other rows.
        QTest::newRow("last sales and purchases") << "frmInformar" << QStringList{"btSair"};
        // The array is called campo here and Campo in the article card below. The comparison is
        // case-sensitive, so the two rows cannot share their names.
        QTest::newRow("general article window")
            << "frmArtigosGeral"
            << QStringList{"cmp", "campo(10)", "TabControl"} +
                   nomes("campo", {0, 1, 2, 3, 4, 5, 7}) +
                   QStringList{"DtCampo", "campo(8)", "campo(9)", "btSair", "cmp"};
        // Campo(10) comes before the tab widget, and the fields after it skip from 5 to 7, with
        // the date field between 7 and 8.
        QTest::newRow("article card")
            << "FrmArtigos"
            << QStringList{"UcInput", "Campo(10)", "TabControl"} +
                   nomes("Campo", {0, 1, 2, 3, 4, 5, 7}) +
                   QStringList{"DtCampo", "Campo(8)", "Campo(9)"} + botoes + QStringList{"UcInput"};
        QTest::newRow("price entry")
            << "frmAdicionaArtigo" << QStringList{"gr_Mov",     "Check1", "cmp(3)", "btConf",
                                                  "btCancelar", "btSair", "gr_Mov"};
        // Campo(7) is visited before the tab widget, so it is left out of the run from 0 to 9 that
        // follows.
        QTest::newRow("customer card")
            << "FrmClientes"
            << nomes("Campo", {10, 11, 12, 13, 14, 7}) + QStringList{"TabControl"} +
                   nomes("Campo", {0, 1, 2, 3, 4, 5, 6, 8, 9}) +
                   QStringList{"btCancelar", "btSair", "Campo(10)"};
    }
    void tabVisitsEveryControlInOrderAndComesBack()
    {
        QFETCH(QString, janela);
        QFETCH(QStringList, ordem);
        // Created before percorre and alive until the comparison is done, so it covers the opening
        // of the window as well as the Tab walk.
        MessageBoxScript boxes; // none may come
        // Whole lists are compared, so a missing stop, an extra one, a swapped pair or a cycle
        // that does not close fails the row.
        QCOMPARE(percorre(janela), ordem);
    }
};

QTEST_MAIN(tst_TabOrder)
#include "tst_TabOrder.moc"
