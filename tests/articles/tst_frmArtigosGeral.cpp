// The general article window, opened as the main window opens it on a double-click: the card and
// equivalents of the code or of the article it resolves to, the last purchase price shown only
// once asked for, the movement panel with the workshop documents, and a code that resolves to
// no single article.

#include "ArticleMovementsShop.h"
#include "Controls.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "articles/frmArtigosGeral.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/RegionalSettings.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace ArticleMovementsShop;

namespace {

// Opens the article window over a seeded shop and reads back what its controls show. abre fills in
// the opener's values and shows the form in the host window, and the small finders after it turn
// fields and grids into text lists that a test compares in one step. The expected texts depend on
// the rows that create puts in the database, and on the regional settings fixed before the first
// test. The form works on the test's database through a plain pointer, so cleanup unloads the
// forms before that database goes.
const QString NaoExiste = QStringLiteral("Artigo não existente!");

} // namespace

class tst_frmArtigosGeral : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<Host> m_host;

    // As the main window's double-click on a consultation or equivalence row does it.
    QPointer<frmArtigosGeral> abre(const QString &artigo, const QString &terceiro = "C1",
                                   qint16 modo = 1)
    {
        // The values are set before mostra because the window loads while it is being shown: the
        // message for an unknown code has already appeared when abre returns. The QPointer handed
        // back turns null when the form is deleted, which lets a test see the window go.
        auto *form = new frmArtigosGeral;
        form->bd = &m_shop->db();
        form->sArt = artigo;
        form->sTerceiro = terceiro;
        form->iModo = modo;
        form->cPreco = Currency::fromUnits(125000);
        form->VoltaCarregar = false;
        form->mostra(&m_host->window);
        return form;
    }
    static kvr_input *campo(const QWidget *form, int index)
    {
        return Controls::find<kvr_input>(form, QStringLiteral("campo"), index);
    }
    static kvr_input *cmp(const QWidget *form)
    {
        return Controls::find<kvr_input>(form, QStringLiteral("cmp"));
    }
    static QString label(const QWidget *form, int index)
    {
        return Controls::find<QLabel>(form, QStringLiteral("Label2"), index)->text();
    }
    static DataGrid *grid(const QWidget *form, const char *name)
    {
        return Controls::find<DataGrid>(form, QString::fromLatin1(name));
    }
    // Index 6 is left out, so from there on a place in the list is one less than the field's
    // index: entry 6 is campo 7, the purchase price. text() gives the plain value, "1234,5", where
    // displayText() gives "1.234,50".
    static QStringList card(const QWidget *form)
    {
        QStringList out;
        for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10})
            out << campo(form, i)->text();
        return out;
    }
    // Rows come in the order of the grid, so a comparison checks the sorting as well as the
    // content.
    static QStringList equivalents(const QWidget *form)
    {
        QStringList out;
        const DataGrid *gr = grid(form, "gr");
        for (int r = 0; r < gr->rowCount(); ++r)
            out << gr->value(r, QStringLiteral("ArtigoEquivalente")).toString();
        return out;
    }

private Q_SLOTS:
    // The expected texts need a decimal comma and a point between thousands, so the settings are
    // fixed here rather than taken from the machine.
    void initTestCase() { RegionalSettings::setCurrent(RegionalSettings()); }
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        // The tables and rows have to be there before a form is opened, since loading reads them
        // at once.
        create(m_shop->db());
        m_host = std::make_unique<Host>();
        QVERIFY(QTest::qWaitForWindowExposed(&m_host->window));
    }
    void cleanup()
    {
        FormRegistry::unloadAll();
        waitForPostedEvents();
        m_host.reset();
        // rsParametros is not a member of this class and would outlast the test, so it is released
        // here, before the database goes.
        rsParametros.reset();
        m_shop.reset();
    }

    // precos lists labels 6, 11 and 12 in that order, and movimentos tells whether the four
    // movement grids show. The second row writes its code in small letters, while the equivalents
    // list has it as EQ-1: the lookup of the article ignores case.
    void cardOfTheResolvedArticle_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("precos");
        QTest::addColumn<bool>("movimentos");
        QTest::newRow("the article's own code")
            << "ART" << QStringList{"12,50", "1.234,50", "9,99"} << true;
        // The card is the parent's; the panel keeps the code the opener passed.
        QTest::newRow("an equivalent code of one article")
            << "eq-1" << QStringList{"0,00", "0,00", "0,00"} << false;
    }
    void cardOfTheResolvedArticle()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, precos);
        QFETCH(bool, movimentos);
        MessageBoxScript boxes;
        QPointer<frmArtigosGeral> form = abre(codigo);
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Artigos Geral"));
        QCOMPARE(Controls::find<QTabWidget>(form, QStringLiteral("TabControl"))->currentIndex(), 0);

        // This field keeps the code as passed, "eq-1" in the second row, while the last entry of
        // the card is the code it resolved to, "ART".
        QCOMPARE(cmp(form)->text(), codigo);
        // The empty seventh entry is the purchase price, which is not filled in on opening even
        // though ART has one.
        QCOMPARE(card(form), (QStringList{"Filtro de óleo", "Filtro", "10 - Filtros", "101 - Óleo",
                                          "1011 - Ligeiros", "1234,5", "", "Ver medidas",
                                          "Serve os motores 1.9 e 2.0", "ART"}));
        QCOMPARE(campo(form, 5)->displayText(), QStringLiteral("1.234,50"));
        QCOMPARE(Controls::find<DatePicker>(form, QStringLiteral("DtCampo"))->value().toDate(),
                 QDate(2025, 2, 14));
        QVERIFY(!grid(form, "gr")->isHidden());
        // The list is that of the resolved article, so it is the same for both rows and includes
        // the very code the second one was opened with.
        QCOMPARE(equivalents(form), (QStringList{"AB 77", "EQ-1", "MULTI", "Z9"}));
        QCOMPARE(grid(form, "gr")->column(QStringLiteral("ArtigoEquivalente")).caption(),
                 QStringLiteral("Equivalência"));

        QCOMPARE(label(form, 1), QStringLiteral("C1   Oficina Alfa"));
        QCOMPARE((QStringList{label(form, 6), label(form, 11), label(form, 12)}), precos);
        // The four grids appear or stay away together; the name passed to QVERIFY2 tells which one
        // broke the rule.
        for (const char *name : {"Ultimas", "UltimasOutros", "UltimasCompras", "grFolhasObra"})
            QVERIFY2(grid(form, name)->isVisible() == movimentos, name);

        // Nothing in the card is for typing.
        QVERIFY(cmp(form)->isReadOnly());
        // The same indexes as in card, so each field compared there is also checked for being
        // read-only.
        for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10})
            QVERIFY(campo(form, i)->isReadOnly());
        QVERIFY(boxes.shown().isEmpty());
    }

    // An article with gaps still opens without a message. The fields that join a code and a name
    // keep their separator, so "10 - Filtros" becomes " - " when both halves are empty, and the
    // missing number reads "0".
    void articleNeverBoughtShowsNoPurchaseDate()
    {
        MessageBoxScript boxes;
        QPointer<frmArtigosGeral> form = abre(QStringLiteral("SEM"));
        QCOMPARE(card(form),
                 (QStringList{"Junta da cabeça", "", " - ", " - ", " - ", "0", "", "", "", "SEM"}));
        QVERIFY(Controls::find<DatePicker>(form, QStringLiteral("DtCampo"))->isNull());
        // MULTI is listed for ART as well, which is what makes it a code of two articles in the
        // unresolved test.
        QCOMPARE(equivalents(form), QStringList{"MULTI"});
        QVERIFY(boxes.shown().isEmpty());
    }

    // Each expected entry has three parts parted by bars, the first taken from the column named in
    // the call to rows. Ultimas is read with no column name, so its entries start with a bar.
    void movementPanelWithWorkshopDocuments_data()
    {
        QTest::addColumn<QString>("terceiro");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("linhaTerceiro");
        QTest::addColumn<QStringList>("ultimas");
        QTest::addColumn<QStringList>("outros");
        // A customer's own rows go to Ultimas and are left out of the others' list.
        QTest::newRow("customer") << "C1" << 1 << "C1   Oficina Alfa"
                                  << QStringList{"|10|11.90", "|30|12.50"}
                                  << QStringList{"C2|2|12.40", "C3|5|13.00", "C2|20|11.50"};
        // A supplier has no sales of its own to show, so C1 now counts among the others:
        // C1|10|11.90 takes the third place, which C2|20|11.50 has in the customer's row.
        QTest::newRow("supplier") << "F2" << 2 << "F2   Distribuidora Sul" << QStringList{}
                                  << QStringList{"C2|2|12.40", "C3|5|13.00", "C1|10|11.90"};
    }
    void movementPanelWithWorkshopDocuments()
    {
        QFETCH(QString, terceiro);
        QFETCH(int, modo);
        QFETCH(QString, linhaTerceiro);
        QFETCH(QStringList, ultimas);
        QFETCH(QStringList, outros);
        QPointer<frmArtigosGeral> form = abre(QStringLiteral("ART"), terceiro, qint16(modo));
        QCOMPARE(label(form, 1), linhaTerceiro);
        // An empty expected list stands for a hidden grid, not for a visible grid without rows.
        QCOMPARE(grid(form, "Ultimas")->isVisible(), !ultimas.isEmpty());
        if (!ultimas.isEmpty())
            QCOMPARE(rows(*grid(form, "Ultimas"), QString()), ultimas);
        QCOMPARE(rows(*grid(form, "UltimasOutros"), QStringLiteral("Cliente")), outros);
        QCOMPARE(rows(*grid(form, "UltimasCompras"), QStringLiteral("Fornecedor")),
                 (QStringList{"F2|15|4.80", "F1|40|4.75"}));

        // The four newest workshop documents, whatever the mode.
        QCOMPARE(label(form, 0), QStringLiteral("Últimas Folhas de Obra"));
        const DataGrid *folhas = grid(form, "grFolhasObra");
        QStringList documentos;
        for (int r = 0; r < folhas->rowCount(); ++r)
            documentos << folhas->value(r, QStringLiteral("Cliente")).toString() + u'|' +
                              folhas->value(r, QStringLiteral("Doc")).toString();
        // C1 comes up twice and C2 and C3 are there too, so this list is neither limited to the
        // third party passed nor kept to one document each.
        QCOMPARE(documentos, (QStringList{"C1|FO/A/5", "C3|FO/A/4", "C2|FO/A/3", "C1|FO/A/2"}));

        QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
        DataGrid *outrosGrid = grid(form, "UltimasOutros");
        // Index 1 is the second entry, C3 in both data rows, so one expected name serves both.
        // visualRect is in viewport coordinates, hence the click on the viewport and not on the
        // grid.
        Controls::click(outrosGrid->viewport(),
                        outrosGrid->visualRect(outrosGrid->model()->index(1, 0)).center());
        QCOMPARE(label(form, 14), QStringLiteral("Carlos Gama"));
    }

    void unresolvedCodeKeepsTheFocusUntilExit_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("no article, no equivalent") << "NAOHA";
        // Both ART and SEM have this equivalent; with two candidates the window takes neither and
        // treats the code like an unknown one.
        QTest::newRow("an equivalent of two articles") << "MULTI";
    }
    void unresolvedCodeKeepsTheFocusUntilExit()
    {
        QFETCH(QString, codigo);
        MessageBoxScript boxes;
        // The answer must be queued before abre, because the message comes up while the window is
        // opening.
        boxes.expect(NaoExiste, MessageBoxButton::Ok);
        QPointer<frmArtigosGeral> form = abre(codigo);
        QVERIFY(form && form->isVisible());
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
        QCOMPARE(Controls::focused(), cmp(form));
        // Ten empty texts, one for each index that card reads.
        QCOMPARE(card(form), QStringList(10, QString()));
        QVERIFY(grid(form, "gr")->isHidden());
        // The panel is filled for the code as passed, and the third party is there.
        QCOMPARE(label(form, 1), QStringLiteral("C1   Oficina Alfa"));
        // A code that leads to no article still gives a zero here, unlike the empty code, which
        // leaves the label blank.
        QCOMPARE(label(form, 6), QStringLiteral("0,00"));

        // Every attempt to leave repeats the message; the price stays hidden.
        for (int i : {7, 8}) {
            boxes.expect(NaoExiste, MessageBoxButton::Ok);
            Controls::click(campo(form, i));
            QCOMPARE(boxes.pending(), 0);
            QCOMPARE(Controls::focused(), cmp(form));
        }
        // The click never left the focus in field 7, so the price was not filled in.
        QCOMPARE(campo(form, 7)->text(), QString());

        // The exit button has to work although the focus is held: no answer is queued for it, and
        // the count at the end shows that no message came.
        Controls::click(Controls::find<QPushButton>(form, QStringLiteral("btSair")));
        waitForPostedEvents();
        // The form is deleted some time after the click, so the null pointer is waited for rather
        // than checked once.
        QTRY_VERIFY(!form);
        // One message on opening and one for each of the two clicks.
        QCOMPARE(boxes.shown().size(), 3);
    }

    // An empty code is not an error: there is no message, and the third party, the prices and the
    // grids all stay blank or hidden, although abre passes C1 as usual.
    void noCurrentArticleShowsAnEmptyWindow()
    {
        MessageBoxScript boxes;
        QPointer<frmArtigosGeral> form = abre(QString());
        QVERIFY(form && form->isVisible());
        QCOMPARE(card(form), QStringList(10, QString()));
        QCOMPARE(label(form, 1), QString());
        QCOMPARE(label(form, 6), QString());
        for (const char *name :
             {"Ultimas", "UltimasOutros", "UltimasCompras", "grFolhasObra", "gr"})
            QVERIFY2(grid(form, name)->isHidden(), name);
        QVERIFY(boxes.shown().isEmpty());
    }

    // Entering the field is what fills it, so the test first makes sure that the window is active
    // and can move the focus.
    void lastPurchasePriceOnlyOnceAskedFor()
    {
        MessageBoxScript boxes;
        QPointer<frmArtigosGeral> form = abre(QStringLiteral("ART"));
        QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
        QCOMPARE(campo(form, 7)->text(), QString());
        Controls::click(campo(form, 7));
        QCOMPARE(Controls::focused(), campo(form, 7));
        // This is the price in F1's row, the second in UltimasCompras, and not the 4.80 of the row
        // above it.
        QCOMPARE(campo(form, 7)->text(), QStringLiteral("4,75"));
        // Unlike the article card, leaving the field does not hide it again.
        Controls::click(campo(form, 8));
        QCOMPARE(Controls::focused(), campo(form, 8));
        // Checked after the focus has moved on to field 8, so the value is the one that stayed
        // behind.
        QCOMPARE(campo(form, 7)->displayText(), QStringLiteral("4,75"));
        QVERIFY(boxes.shown().isEmpty());
    }

    void neverLargerThanDesigned()
    {
        // The design's 12,495 twips and the 1,200 the work sheets' list takes for the longest
        // document keys, by 11,385.
        const QSize desenho = Twips::toPixels(12495 + 1200, 11385);
        QPointer<frmArtigosGeral> form = abre(QStringLiteral("ART"));
        QMdiSubWindow *sub = form->subWindow();
        QVERIFY(sub);
        QCOMPARE(form->size(), desenho);
        // The extra 300 pixels each way must be refused, with the form still at its designed size.
        sub->resize(sub->size() + QSize(300, 300));
        QCOMPARE(form->size(), desenho);
        // The cut is taken from the sub-window's present size. It gives the expected result only
        // if the refused growth left the sub-window itself unchanged: a frame grown by 300 would
        // still be too large after losing 100.
        sub->resize(sub->size() - QSize(100, 200));
        QCOMPARE(form->size(), desenho - QSize(100, 200));
    }
};

QTEST_MAIN(tst_frmArtigosGeral)
#include "tst_frmArtigosGeral.moc"
