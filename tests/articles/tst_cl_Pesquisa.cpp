// The article-code prompt: the code returned for each way of ending the box, the pick list, and
// the box's place over the main window.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "articles/cl_Pesquisa.h"
#include "articles/frmPesquisa.h"
#include "core/UcInput.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "tools/ShopDatabase.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Runs the article prompt with scripted operators and compares the text handed back to the caller.
// The tests reach it through pede, which queues a script for the box before PedeCodigo opens it,
// so the operator's acts run inside that call and the checks on its result run after it. init
// gives each test a database of three articles and a main window already on screen, and cleanup
// takes both away once the forms are unloaded.
struct MainWindow
{
    MainWindow()
    {
        window.setCentralWidget(area);
        // The origin is away from 0,0 so that a box position worked out without the window's own
        // origin would not match.
        window.setGeometry(140, 90, 1000, 700);
        window.show();
    }
    QMainWindow window;
    // setCentralWidget hands the area to the window, which deletes it; nothing here may delete it
    // as well.
    WorkArea *area = new WorkArea;
};

UcInput *codigo(QWidget *w)
{
    return Controls::find<UcInput>(w, QStringLiteral("UcInput"));
}
// The search starts inside the UcInput, not the whole box. What it finds is the inner widget that
// holds the keyboard focus, so focus is set on it and compared with it.
QWidget *campo(QWidget *w)
{
    return Controls::find(codigo(w), QStringLiteral("Campo"));
}

} // namespace

class tst_cl_Pesquisa : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<MainWindow> m_main;
    AcessoDados &db() { return m_shop->db(); }

    // Runs the prompt as the sales editor does, the operator acting in the box.
    QString pede(const QString &inicial, const std::function<void(frmPesquisa &)> &operador)
    {
        cl_Pesquisa pesquisa;
        pesquisa.bd = &db();
        pesquisa.ValorOriginal = inicial;
        DialogScript dialogs;
        // The script has to be queued before PedeCodigo is called, because that call comes back
        // only when the box has ended.
        dialogs.expect<frmPesquisa>([&](frmPesquisa &w) {
            // A failed QCOMPARE marks the test as failed but returns from this lambda only, not
            // from the test function.
            QCOMPARE(w.windowTitle(), QStringLiteral("Pesquisa de Artigos"));
            QCOMPARE(codigo(&w)->Text(), inicial);
            operador(w);
            waitForPostedEvents();
        });
        return pesquisa.PedeCodigo();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The settings folder is switched once, before the first test, so that no test reads or
        // writes the user's own configuration. The directory is removed along with the test
        // object.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        // B2 is the one code that the filter text "b2" fits, which the pick-list test relies on.
        for (const char *c : {"A1", "B1", "B2"})
            db().Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES (?, ?)"),
                         {QString::fromLatin1(c), QStringLiteral("Artigo ") + QLatin1String(c)});
        m_main = std::make_unique<MainWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(&m_main->window));
    }
    void cleanup()
    {
        // The forms go first, while the database and the main window they were opened with still
        // exist; the wait lets pending deletions run before those two are dropped.
        FormRegistry::unloadAll();
        waitForPostedEvents();
        m_main.reset();
        m_shop.reset();
    }

    void returnsTheCodeOnlyWhenConfirmed_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("escrito"); // typed over the starting text; null: nothing typed
        QTest::addColumn<QString>("accao");   // Enter, Esc, btConf, btSair, close
        QTest::addColumn<QString>("resultado");
        // Neither "ab 12" nor, further down, " b-7 " and "x9" is in ARTIGOS: the prompt returns
        // the text without asking for an existing article.
        QTest::newRow("Enter at once returns the starting text") << "ab 12" << QString() << "Enter"
                                                                 << "ab 12";
        QTest::newRow("Enter on an empty box") << "" << QString() << "Enter"
                                               << "";
        // The blanks at both ends and the small letter must survive, so any trimming or
        // upper-casing would fail this row.
        QTest::newRow("btConf returns the code as typed") << "A1"
                                                          << " b-7 "
                                                          << "btConf"
                                                          << " b-7 ";
        QTest::newRow("Enter returns the code as typed") << ""
                                                         << "x9"
                                                         << "Enter"
                                                         << "x9";
        // B1 is a real article and is still dropped, so it is the way of leaving that decides, not
        // the code.
        QTest::newRow("Esc returns nothing") << "A1"
                                             << "B1"
                                             << "Esc"
                                             << "";
        QTest::newRow("btSair returns nothing") << "A1" << QString() << "btSair"
                                                << "";
        QTest::newRow("the close box returns nothing") << "A1"
                                                       << "B2"
                                                       << "close"
                                                       << "";
    }
    void returnsTheCodeOnlyWhenConfirmed()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, escrito);
        QFETCH(QString, accao);
        QFETCH(QString, resultado);
        MessageBoxScript boxes;
        // No row expects this text, so a script that stopped before reading Selecionado fails the
        // last comparison.
        QString selecionado = QStringLiteral("<unset>");
        const QString devolvido = pede(inicial, [&](frmPesquisa &w) {
            campo(&w)->setFocus();
            if (!escrito.isNull()) {
                // The starting text is cleared first; otherwise "x9" or " b-7 " could end up mixed
                // with it. The keys go to whatever has the focus, hence the setFocus above.
                codigo(&w)->setText(QString());
                Controls::type(escrito);
            }
            if (accao == QLatin1String("Enter"))
                Controls::press(Qt::Key_Return);
            else if (accao == QLatin1String("Esc"))
                Controls::press(Qt::Key_Escape);
            else if (accao == QLatin1String("close"))
                w.close();
            else
                Controls::click(Controls::find(&w, accao));
            // The box may close through a posted event, so its visibility and Selecionado are read
            // only after the queue has run.
            waitForPostedEvents();
            QVERIFY(!w.isVisible());
            selecionado = w.Selecionado;
        });
        QCOMPARE(devolvido, resultado);
        const bool confirmado = accao == QLatin1String("Enter") || accao == QLatin1String("btConf");
        // Leaving without confirming must leave the field empty too: with "B1" typed and Esc
        // pressed, Selecionado is not "B1".
        QCOMPARE(selecionado, confirmado ? resultado : QString());
    }

    void pickedCodeIsReturnedOnlyOnceConfirmed_data()
    {
        QTest::addColumn<bool>("porF4");
        QTest::newRow("the list button") << false;
        QTest::newRow("F4 in the code box") << true;
    }
    void pickedCodeIsReturnedOnlyOnceConfirmed()
    {
        QFETCH(bool, porF4);
        MessageBoxScript boxes;
        // "A" is no article's code, so the "B2" at the end can only have come from the list.
        const QString devolvido = pede(QStringLiteral("A"), [&](frmPesquisa &w) {
            // Closed without a choice: the code stays, and so does the focus.
            DialogScript nada;
            nada.expect<JanelaLista>([](JanelaLista &l) { l.reject(); });
            Controls::click(Controls::find(&w, QStringLiteral("btLista")));
            waitForPostedEvents();
            // Focus can be compared only in an active window, and the closed list may have left
            // the box inactive.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QCOMPARE(codigo(&w)->Text(), QStringLiteral("A"));
            QCOMPARE(Controls::focused(), campo(&w));

            DialogScript lista;
            lista.expect<JanelaLista>([](JanelaLista &l) {
                QCOMPARE(l.windowTitle(), QStringLiteral("Lista de Artigos"));
                auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
                filtro->setFocus();
                // Typed in small letters, yet the row picked is B2, and the box receives the code
                // as the table spells it.
                QTest::keyClicks(filtro, QStringLiteral("b2"));
                QTest::keyClick(filtro, Qt::Key_Return);
            });
            // F4 goes to the focused widget, which the check before the list was opened showed to
            // be the code box.
            if (porF4)
                Controls::press(Qt::Key_F4);
            else
                Controls::click(Controls::find(&w, QStringLiteral("btLista")));
            waitForPostedEvents();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QCOMPARE(codigo(&w)->Text(), QStringLiteral("B2"));
            // The focus went on from the code box; the box is still open.
            QCOMPARE(Controls::focused(), Controls::find(&w, QStringLiteral("btConf")));
            QVERIFY(w.isVisible());
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        QCOMPARE(devolvido, QStringLiteral("B2"));
    }

    // The position is taken while the box is still open and compared after it has closed.
    void opensCentredOnTheMainWindowsClientArea()
    {
        QRect caixa;
        pede(QString(), [&](frmPesquisa &w) {
            // Placed as a whole, frame included, as windows are moved.
            caixa = QRect(w.frameGeometry().topLeft(), w.size());
            Controls::click(Controls::find(&w, QStringLiteral("btSair")));
        });
        const QWidget &principal = m_main->window;
        const QPoint origem = principal.mapToGlobal(QPoint(0, 0));
        // For a box of 400 by 300 over a client area of 1000 by 700 at 140,90, the offset is
        // 300,200 and the corner 440,290. An odd difference is rounded down by the integer
        // division: 599 gives 299.
        QCOMPARE(caixa.topLeft(), origem + QPoint((principal.width() - caixa.width()) / 2,
                                                  (principal.height() - caixa.height()) / 2));
    }
};

QTEST_MAIN(tst_cl_Pesquisa)
#include "tst_cl_Pesquisa.moc"
