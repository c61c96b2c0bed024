// The last sales and purchases window, opened as the main window opens it: the article and third
// party lines, the three prices, the grids for a customer and for a supplier, the name line that
// follows the row in focus, what an unknown or empty article shows, and a failing query.

#include "ArticleMovementsShop.h"
#include "Controls.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "articles/frmInformar.h"
#include "platform/ui/Twips.h"
#include "platform/values/RegionalSettings.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace ArticleMovementsShop;

// The tests open the window through abre and read it by control name and index: label gives an
// entry of the Label2 array, grid one of the three grids. The database and the host window are
// made anew for each test function and data row.
class tst_frmInformar : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<Host> m_host;

    // As the main window's "&Info" command does it.
    QPointer<frmInformar> abre(const QString &artigo, const QString &terceiro, qint16 modo)
    {
        // The order is part of what is tested: the database is set before Load, the current
        // article and third party next, then ColocaInfo fills the window, and mostra shows it
        // already filled.
        auto *form = new frmInformar;
        form->bd = &m_shop->db();
        form->Load();
        form->sArt = artigo;
        form->sTerceiro = terceiro;
        form->iModo = modo;
        form->ColocaInfo(artigo, terceiro, modo);
        form->mostra(&m_host->window);
        // Returned as a QPointer, which becomes null when the window is deleted; the exit test
        // relies on that.
        return form;
    }
    // Indexes used here: 0 is the article line, 1 the third party line, 6, 11 and 12 the prices, 7
    // to 9 the captions over the grids, and 14 the name line.
    static QString label(const QWidget *form, int index)
    {
        return Controls::find<QLabel>(form, QStringLiteral("Label2"), index)->text();
    }
    static DataGrid *grid(const QWidget *form, const char *name)
    {
        return Controls::find<DataGrid>(form, QString::fromLatin1(name));
    }

private Q_SLOTS:
    // Fixed before any window formats a price, as the expected texts use a comma for decimals and
    // a point for thousands.
    void initTestCase() { RegionalSettings::setCurrent(RegionalSettings()); }
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        create(m_shop->db());
        m_host = std::make_unique<Host>();
        // A check that fails in init keeps the test function from running, so no test works on a
        // host window that was not exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&m_host->window));
    }
    void cleanup()
    {
        // Windows are unloaded and their posted events worked off while the host and the database
        // still exist.
        FormRegistry::unloadAll();
        waitForPostedEvents();
        m_host.reset();
        // rsParametros is not a member of this class and would outlive the test, so it is let go
        // before the database is closed.
        rsParametros.reset();
        m_shop.reset();
    }

    void gridsForCustomerAndSupplier_data()
    {
        QTest::addColumn<QString>("terceiro");
        // 1 opens the window for a customer, 2 for a supplier. The int is narrowed to the qint16
        // that ColocaInfo takes when the test calls abre.
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("linhaTerceiro");
        QTest::addColumn<QStringList>("titulos"); // Label2(7), (8), (9)
        QTest::addColumn<QStringList>("ultimas"); // empty: hidden
        QTest::addColumn<QStringList>("outros");
        QTest::addColumn<QStringList>("compras");
        // Entries read third party, quantity, price. The customer's own sales below begin with an
        // empty part, since that grid is read without a third party column.
        const QStringList compras{"F2|15|4.80", "F1|40|4.75"}; // TopCompras 2: the oldest goes
        QTest::newRow("customer: this customer apart, the others newest first")
            << "C1" << 1 << "C1   Oficina Alfa"
            << QStringList{"Últimas Vendas ao Cliente", "Últimas Vendas a outros clientes",
                           "Últimas Compras"}
            << QStringList{"|10|11.90", "|30|12.50"}
            << QStringList{"C2|2|12.40", "C3|5|13.00", "C2|20|11.50"} << compras;
        // No customer is set apart here, so C1's newest sale joins the list and, with room for
        // three, pushes out C2|20|11.50, which the customer row above still shows.
        QTest::newRow("supplier: every customer's sales, up to TopVendas")
            << "F1" << 2 << "F1   Peças Norte"
            << QStringList{"", "Últimas Vendas", "Últimas Compras"} << QStringList{}
            << QStringList{"C2|2|12.40", "C3|5|13.00", "C1|10|11.90"} << compras;
        // C9 matches no sale, so its own grid stays hidden and nobody is left out of the other
        // one: the list equals the supplier's.
        QTest::newRow("unknown customer: empty line, the queries still run with the code")
            << "C9" << 1 << ""
            << QStringList{"Últimas Vendas ao Cliente", "Últimas Vendas a outros clientes",
                           "Últimas Compras"}
            << QStringList{} << QStringList{"C2|2|12.40", "C3|5|13.00", "C1|10|11.90"} << compras;
    }
    void gridsForCustomerAndSupplier()
    {
        QFETCH(QString, terceiro);
        QFETCH(int, modo);
        QFETCH(QString, linhaTerceiro);
        QFETCH(QStringList, titulos);
        QFETCH(QStringList, ultimas);
        QFETCH(QStringList, outros);
        QFETCH(QStringList, compras);
        MessageBoxScript boxes;
        QPointer<frmInformar> form = abre(QStringLiteral("ART"), terceiro, qint16(modo));
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Últimas Vendas/Compras"));

        QCOMPARE(label(form, 0), QStringLiteral("ART   Filtro de óleo"));
        QCOMPARE(label(form, 1), linhaTerceiro);
        QCOMPARE((QStringList{label(form, 7), label(form, 8), label(form, 9)}), titulos);
        // A grid without rows is hidden, so an empty expected list is checked through visibility
        // and its rows are not read.
        QCOMPARE(grid(form, "Ultimas")->isVisible(), !ultimas.isEmpty());
        if (!ultimas.isEmpty())
            QCOMPARE(rows(*grid(form, "Ultimas"), QString()), ultimas);
        QVERIFY(grid(form, "UltimasOutros")->isVisible());
        QCOMPARE(rows(*grid(form, "UltimasOutros"), QStringLiteral("Cliente")), outros);
        QVERIFY(grid(form, "UltimasCompras")->isVisible());
        QCOMPARE(rows(*grid(form, "UltimasCompras"), QStringLiteral("Fornecedor")), compras);
        // The name is on the name line, not in a column of its own.
        QVERIFY(grid(form, "UltimasOutros")->column(QStringLiteral("Nome")).isHidden());

        QCOMPARE(label(form, 6), QStringLiteral("12,50"));
        QCOMPARE(label(form, 11), QStringLiteral("1.234,50"));
        QCOMPARE(label(form, 12), QStringLiteral("9,99"));
        // The name line stays empty until a grid row has the focus.
        QCOMPARE(label(form, 14), QString());
        QVERIFY(boxes.shown().isEmpty());
    }

    void withoutArticleOrMovements_data()
    {
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<QString>("linhaArtigo");
        QTest::addColumn<QStringList>("precos");
        QTest::newRow("article without movements: prices, no grid")
            << "SEM"
            << "SEM   Junta da cabeça" << QStringList{"3,00", "2,50", "2,00"};
        // An unknown article and an empty one look the same: a blank article line and zero prices,
        // without a message box.
        QTest::newRow("unknown article") << "NAOHA"
                                         << "" << QStringList{"0,00", "0,00", "0,00"};
        QTest::newRow("no current article") << ""
                                            << "" << QStringList{"0,00", "0,00", "0,00"};
    }
    void withoutArticleOrMovements()
    {
        QFETCH(QString, artigo);
        QFETCH(QString, linhaArtigo);
        QFETCH(QStringList, precos);
        MessageBoxScript boxes;
        QPointer<frmInformar> form = abre(artigo, QStringLiteral("C1"), 1);
        QVERIFY(form && form->isVisible());
        QCOMPARE(label(form, 0), linhaArtigo);
        // The third party line does not depend on the article, so it is filled in all three cases.
        QCOMPARE(label(form, 1), QStringLiteral("C1   Oficina Alfa"));
        QCOMPARE((QStringList{label(form, 6), label(form, 11), label(form, 12)}), precos);
        // The grid's name is passed as the failure message, since the loop would otherwise not
        // tell which grid was visible.
        for (const char *name : {"Ultimas", "UltimasOutros", "UltimasCompras"})
            QVERIFY2(!grid(form, name)->isVisible(), name);
        // The captions stay over the hidden grids.
        QCOMPARE(label(form, 8), QStringLiteral("Últimas Vendas a outros clientes"));
        QVERIFY(boxes.shown().isEmpty());
    }

    void nameLineFollowsTheRowInFocus()
    {
        QPointer<frmInformar> form = abre(QStringLiteral("ART"), QStringLiteral("C1"), 1);
        // Without an active window the grid would not get the focus that the name line follows.
        QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
        DataGrid *outros = grid(form, "UltimasOutros");
        // Cell rectangles are given in the viewport's coordinates, so the click goes to the
        // viewport and not to the grid around it.
        Controls::click(outros->viewport(),
                        outros->visualRect(outros->model()->index(0, 0)).center());
        QVERIFY(outros->hasFocus());
        QCOMPARE(label(form, 14), QStringLiteral("Auto Beta"));
        // The rows belong to C2, C3 and C2 again, so two Downs give Carlos Gama and then Auto Beta
        // once more; the name follows the row, not the order of first appearance.
        Controls::press(Qt::Key_Down);
        QCOMPARE(outros->currentRow(), 1);
        QCOMPARE(label(form, 14), QStringLiteral("Carlos Gama"));
        Controls::press(Qt::Key_Down);
        QCOMPARE(label(form, 14), QStringLiteral("Auto Beta"));

        DataGrid *compras = grid(form, "UltimasCompras");
        // Starts on the second row, F1, so that Up leads to F2 and movement is tested in the other
        // direction too.
        Controls::click(compras->viewport(),
                        compras->visualRect(compras->model()->index(1, 0)).center());
        QCOMPARE(label(form, 14), QStringLiteral("Peças Norte"));
        Controls::press(Qt::Key_Up);
        QCOMPARE(label(form, 14), QStringLiteral("Distribuidora Sul"));

        // This customer is named on the third party line already.
        Controls::click(grid(form, "Ultimas"));
        QCOMPARE(label(form, 14), QString());
    }

    void failingMovementQueryIsReportedAndTheWindowStillOpens()
    {
        // Removes a table the movements are read from after the data was created, so the article
        // and third party can still be found while the movements query fails.
        m_shop->db().Executa(QStringLiteral("DROP TABLE DOCGCLIN"));
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        QPointer<frmInformar> form = abre(QStringLiteral("ART"), QStringLiteral("C1"), 1);
        QVERIFY(form && form->isVisible());
        // Exactly one box: the failure is reported once, not again for each grid left empty.
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown().first().text.endsWith(QStringLiteral("UltimasVendasCompras")));
        QCOMPARE(label(form, 0), QStringLiteral("ART   Filtro de óleo"));
        QCOMPARE(label(form, 1), QStringLiteral("C1   Oficina Alfa"));
        for (const char *name : {"Ultimas", "UltimasOutros", "UltimasCompras"})
            QVERIFY2(!grid(form, name)->isVisible(), name);
    }

    void neverLargerThanDesignedAndExitCloses()
    {
        QPointer<frmInformar> form = abre(QStringLiteral("ART"), QStringLiteral("C1"), 1);
        QMdiSubWindow *sub = form->subWindow();
        QVERIFY(sub);
        QCOMPARE(form->size(), Twips::toPixels(11745, 6300));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The frame is asked to grow by 300, but the form must keep its designed size.
        sub->resize(sub->size() + QSize(300, 300));
        QCOMPARE(form->size(), Twips::toPixels(11745, 6300));
        // This also shows that the frame itself was held back: had it grown by 300, taking off 200
        // would leave it larger than designed and the form at full size, not 200 by 100 smaller.
        sub->resize(sub->size() - QSize(200, 100));
        QCOMPARE(form->size(), Twips::toPixels(11745, 6300) - QSize(200, 100));
        sub->resize(sub->size() + QSize(200, 100));

        Controls::click(Controls::find<QPushButton>(form, QStringLiteral("btSair")));
        waitForPostedEvents();
        // Deletion may come some turns of the event loop after the click, so the QPointer is
        // polled until it is null.
        QTRY_VERIFY(!form);
    }

    void windowsAreIndependent()
    {
        QPointer<frmInformar> first = abre(QStringLiteral("ART"), QStringLiteral("C1"), 1);
        QPointer<frmInformar> second = abre(QStringLiteral("SEM"), QStringLiteral("F2"), 2);
        // The first window is read after the second was filled, so contents shared between them
        // would show the second article or the supplier's empty caption here.
        QCOMPARE(label(first, 0), QStringLiteral("ART   Filtro de óleo"));
        QCOMPARE(label(first, 7), QStringLiteral("Últimas Vendas ao Cliente"));
        QCOMPARE(label(second, 1), QStringLiteral("F2   Distribuidora Sul"));
        QCOMPARE(label(second, 7), QString());
        QCOMPARE(m_host->area->forms().size(), 2);
    }
};

QTEST_MAIN(tst_frmInformar)
#include "tst_frmInformar.moc"
