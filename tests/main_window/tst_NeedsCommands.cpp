// The main window's needs and orders commands: "&Necessidades" opens a new-need window inside
// it, its hidden twin opens one modal; "&Encomendas" and its hidden twin ask for the ERP login
// and show the needs review modal only when it connected. Each window shows the desk's icon.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "SalesShop.h"

#include "erp/SessaoApi.h"
#include "main_window/frmMain.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/WorkArea.h"
#include "purchase_needs/RupturaStocks.h"
#include "purchase_needs/frmAdNecessidade.h"

#include <QAction>
#include <QtTest>

namespace {

// Pixels at one fixed size are compared, since QIcon has no equality operator and two windows may
// hold separate icon objects.
QImage icone(const QWidget *w)
{
    return w->windowIcon().pixmap(32, 32).toImage();
}

} // namespace

class tst_NeedsCommands : public QObject
{
    Q_OBJECT

private:
    // Made in init() before any window and released after it. The tests compare a window's bd with
    // the address of this shop's database, so the same shop must stay alive for the whole test.
    std::unique_ptr<SalesShop> m_shop;
    std::unique_ptr<frmMain> m_janela;

    // A window that fails to become active gives a warning, not a failure, so the test still runs
    // on the returned reference. The member keeps ownership.
    frmMain &abre()
    {
        m_janela = std::make_unique<frmMain>();
        m_janela->show();
        if (!QTest::qWaitForWindowActive(m_janela.get()))
            qWarning("The main window did not become active");
        return *m_janela;
    }

    // A toolbar command, or a hidden button when given its name.
    void executa(const QString &comando)
    {
        // toInt decides which kind of command this is: "5997" parses and is triggered as a toolbar
        // action, while "PushButton1" does not parse and is clicked as a button.
        bool numero = false;
        const int id = comando.toInt(&numero);
        if (numero)
            Controls::find<CommandBars>(m_janela.get(), QStringLiteral("CommandBars"))
                ->action(id)
                ->trigger();
        else
            Controls::find<PushButton>(m_janela.get(), comando)->click();
        waitForPostedEvents();
    }

private Q_SLOTS:
    void init() { m_shop = std::make_unique<SalesShop>(); }
    void cleanup()
    {
        // Open windows go first, then the main window, then the shop, because the windows hold
        // pointers to the shop's database.
        FormRegistry::unloadAll();
        m_janela.reset();
        waitForPostedEvents();
        m_shop.reset();
    }

    void needsOpensANewWindowInsideEachTime()
    {
        frmMain &janela = abre();
        executa(QStringLiteral("5997"));
        executa(QStringLiteral("5997"));
        const QList<FormBase *> abertas =
            Controls::find<WorkArea>(&janela, QStringLiteral("Area"))->forms();
        // Two triggers must leave two different windows: a command that brought the first one back
        // to the front would fail here.
        QCOMPARE(abertas.size(), 2);
        QVERIFY(abertas.at(0) != abertas.at(1));
        for (FormBase *f : abertas) {
            auto *w = qobject_cast<frmAdNecessidade *>(f);
            QVERIFY(w);
            QVERIFY(w->isVisible());
            QCOMPARE(w->bd, &m_shop->db());
            QCOMPARE(icone(w), icone(&janela));
        }
    }

    void theHiddenNeedsButtonOpensOneModal()
    {
        frmMain &janela = abre();
        // The answers are scripted before the command runs, because a modal window holds up
        // executa until it is closed.
        DialogScript dialogs;
        bool visto = false;
        dialogs.expect<frmAdNecessidade>([&](frmAdNecessidade &w) {
            visto = true;
            QCOMPARE(w.bd, &m_shop->db());
            QCOMPARE(icone(&w), icone(&janela));
            Controls::click(Controls::find(&w, QStringLiteral("btSair")));
        });
        executa(QStringLiteral("PushButton1"));
        // The checks above sit in the handler, so this flag is what proves that the window came at
        // all.
        QVERIFY(visto);
        QVERIFY(Controls::find<WorkArea>(&janela, QStringLiteral("Area"))->forms().isEmpty());
    }

    void ordersAskForTheErpLoginFirst_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("entra");

        // Both ways in are crossed with both login outcomes, giving four rows.
        QTest::newRow("5996, logged in") << "5996" << true;
        QTest::newRow("5996, login cancelled") << "5996" << false;
        QTest::newRow("hidden button, logged in") << "PushButton2" << true;
        QTest::newRow("hidden button, login cancelled") << "PushButton2" << false;
    }
    void ordersAskForTheErpLoginFirst()
    {
        QFETCH(QString, comando);
        QFETCH(bool, entra);

        m_shop->db().Executa(
            QStringLiteral("INSERT INTO kvr_Necessidades (Artigo, Fornec, Qtd, PrUnit, Processado) "
                           "VALUES ('A1', 'F1', 2, 5, 0)"));
        frmMain &janela = abre();
        DialogScript dialogs;
        bool visto = false;
        if (entra) {
            // The login's answer is scripted ahead of the review window, in the order the two
            // appear.
            SalesShop::answerLogin(dialogs);
            dialogs.expect<RupturaStocks>([&](RupturaStocks &w) {
                visto = true;
                QCOMPARE(w.bd, &m_shop->db());
                QVERIFY(w.LigNextVA() && w.LigNextVA()->ligado());
                QCOMPARE(icone(&w), icone(&janela));
                // Left with its grid loaded.
                Controls::click(Controls::find(&w, QStringLiteral("btCarga")));
                QVERIFY(Controls::find(&w, QStringLiteral("Grelha"))->isVisible());
                Controls::click(Controls::find(&w, QStringLiteral("btSair")));
                // Its unload closed the connection.
                QVERIFY(!w.LigNextVA());
            });
        } else {
            SalesShop::cancelLogin(dialogs);
        }
        executa(comando);
        // After a cancelled login the flag must still be false; after a successful one it must be
        // true.
        QCOMPARE(visto, entra);
        QCOMPARE(dialogs.pending(), 0);
    }
};

QTEST_MAIN(tst_NeedsCommands)
#include "tst_NeedsCommands.moc"
