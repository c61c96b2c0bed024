// The equivalence search window: the articles a code designates, the messages for an empty code
// and for none found, the clicked article's notes, and the choice of an article (its code shown,
// put on the clipboard, and the main window minimised).

#include "Controls.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "articles/frmNewPesquisa.h"
#include "core/UcInput.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "tools/ShopDatabase.h"

#include <QMainWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two refusals are kept apart: this one for a search with no code entered, the next for a code
// that designates nothing.
const QString SemCodigo = QStringLiteral("Deve selecionar um Artigo!");
const QString SemEquivalencias = QStringLiteral("Não existem Equivalências!");

// The QMainWindow takes over the work area through setCentralWidget and deletes it, so the raw
// pointer only gives access.
struct MainWindow
{
    MainWindow()
    {
        window.setCentralWidget(area);
        window.resize(1300, 900);
        window.show();
    }
    QMainWindow window;
    WorkArea *area = new WorkArea;
};

DataGrid *grelha(QWidget *w)
{
    return Controls::find<DataGrid>(w, QStringLiteral("Grelha"));
}
UcInput *codigo(QWidget *w)
{
    return Controls::find<UcInput>(w, QStringLiteral("UcInput"));
}
// Sorted, because the tests check which articles were found and not the order of the rows.
QStringList artigos(QWidget *w)
{
    QStringList out;
    for (int i = 0; i < grelha(w)->rowCount(); ++i)
        out << grelha(w)->value(i, QStringLiteral("Artigo")).toString();
    out.sort();
    return out;
}
// Finds the row by its code, since the order of the results is not fixed. Gives -1 when the
// article is not listed, which is no valid row for the callers' clicks.
int linhaDe(QWidget *w, const QString &artigo)
{
    for (int i = 0; i < grelha(w)->rowCount(); ++i)
        if (grelha(w)->value(i, QStringLiteral("Artigo")).toString() == artigo)
            return i;
    return -1;
}

} // namespace

// abre opens the window, pesquisa runs a search by key or button, and clicaCelula clicks a result,
// each waiting for posted events so that the checks see the finished state. Database and main
// window are new for each test function and data row.
class tst_frmNewPesquisa : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<MainWindow> m_main;
    AcessoDados &db() { return m_shop->db(); }

    void artigo(const QString &codigo, const QVariant &observ = QVariant(),
                const QVariant &notas = QVariant())
    {
        // All articles get the same figures, so the cost and stock checks can use whichever row
        // comes first. Notes left out are stored as NULL, which B1 uses to test empty notes.
        db().Executa(
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, ULTPRCOM, STDISP, VLREXIST, "
                           "TOTENCFO, TOTENCCL, PVPSIVA, OBSERV, BLNOTAS) "
                           "VALUES (?, ?, 10, 4, 50, 2, 1, 25, ?, ?)"),
            {codigo, QStringLiteral("Artigo ") + codigo, observ, notas});
    }
    void equivalente(const QString &pai, const QString &codigo)
    {
        db().Executa(QStringLiteral("INSERT INTO kvr_equivalencias (ArtigoPai, ArtigoEquivalente) "
                                    "VALUES (?, ?)"),
                     {pai, codigo});
    }

    frmNewPesquisa *abre()
    {
        auto *janela = new frmNewPesquisa;
        janela->bd = &db();
        // A1 is given on every opening, so the tests can show that the window leaves its code
        // field empty and the grid hidden all the same.
        janela->sArt = QStringLiteral("A1");
        janela->mostra(&m_main->window);
        if (!QTest::qWaitForWindowActive(&m_main->window))
            return nullptr;
        waitForPostedEvents();
        return janela;
    }

    // Types the code and presses Enter in the field, or clicks the search button.
    static void pesquisa(QWidget *w, const QString &texto, bool comEnter)
    {
        codigo(w)->setFocus();
        codigo(w)->setText(QString());
        // With no text the field has just been emptied, and the search runs on an empty code.
        if (!texto.isEmpty())
            Controls::type(texto);
        if (comEnter)
            Controls::press(Qt::Key_Return);
        else
            Controls::click(Controls::find(w, QStringLiteral("btPesq")));
        waitForPostedEvents();
    }

    // Clicks the cell of the row and column, as the operator does.
    static void clicaCelula(QWidget *w, int linha, int coluna)
    {
        DataGrid *g = grelha(w);
        // The cell must be scrolled into view; its rectangle is in the viewport's coordinates,
        // where the click is sent.
        const QRect celula = g->visualRect(g->model()->index(linha, coluna));
        Controls::click(g->viewport(), celula.center());
        waitForPostedEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        // The blanks around this note are there to show that they are trimmed before display.
        artigo(QStringLiteral("A1"), QStringLiteral("  Montar com junta nova "),
               QStringLiteral("Ver catálogo"));
        artigo(QStringLiteral("B1"));
        artigo(QStringLiteral("C1"));
        // X2 designates both A1 and B1, while Y7 designates A1 alone; the searches for several and
        // for a single result build on this.
        equivalente(QStringLiteral("A1"), QStringLiteral("X2"));
        equivalente(QStringLiteral("B1"), QStringLiteral("X2"));
        equivalente(QStringLiteral("A1"), QStringLiteral("Y7"));
        m_main = std::make_unique<MainWindow>();
    }
    void cleanup()
    {
        // Forms go first, then their pending events, then the main window, and the database they
        // point to last.
        FormRegistry::unloadAll();
        waitForPostedEvents();
        m_main.reset();
        m_shop.reset();
    }

    void searchListsTheArticlesACodeDesignates_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("comEnter");
        QTest::addColumn<QStringList>("artigos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("an equivalent of two articles")
            << "X2" << false << QStringList{"A1", "B1"} << "";
        QTest::newRow("by Enter in the field") << "x2" << true << QStringList{"A1", "B1"} << "";
        // An article's own code finds the article itself even though it has no pair in
        // kvr_equivalencias.
        QTest::newRow("an article code without equivalents")
            << "C1" << false << QStringList{"C1"} << "";
        // Searching A1 lists A1 alone: its equivalents X2 and Y7 are not articles, and B1, which
        // shares X2, is not drawn in.
        QTest::newRow("an article code that is also no equivalent")
            << "A1" << true << QStringList{"A1"} << "";
        QTest::newRow("a leading blank finds nothing")
            << " X2" << false << QStringList() << SemEquivalencias;
        QTest::newRow("an unknown code") << "ZZ" << true << QStringList() << SemEquivalencias;
        QTest::newRow("no code") << "" << false << QStringList() << SemCodigo;
        QTest::newRow("no code, by Enter") << "" << true << QStringList() << SemCodigo;
    }
    void searchListsTheArticlesACodeDesignates()
    {
        QFETCH(QString, texto);
        QFETCH(bool, comEnter);
        QFETCH(QStringList, artigos);
        QFETCH(QString, mensagem);
        MessageBoxScript boxes;
        frmNewPesquisa *w = abre();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Pesquisa de Equivaléncias"));
        // The opener's article is not searched by itself.
        QVERIFY(!grelha(w)->isVisible());
        QCOMPARE(codigo(w)->Text(), QString());
        // An earlier search filled the grid: a search that finds nothing hides it.
        pesquisa(w, QStringLiteral("Y7"), false);
        QCOMPARE(::artigos(w), QStringList{"A1"});

        // Announced just before the second search, so a box during the opening or the first search
        // would not be the expected one.
        if (!mensagem.isEmpty())
            boxes.expect(mensagem, MessageBoxButton::Ok);
        pesquisa(w, texto, comEnter);
        QCOMPARE(grelha(w)->isVisible(), !artigos.isEmpty());
        if (!artigos.isEmpty()) {
            QCOMPARE(::artigos(w), artigos);
            for (const char *coluna : {"Artigo", "NOME", "UPC", "PCM", "Stock", "Prazo", "PVP"})
                QVERIFY2(grelha(w)->hasColumn(QString::fromLatin1(coluna)), coluna);
            // artigos is the fetched list here; the helper of that name is reached with ::.
            const int linha = linhaDe(w, artigos.first());
            // Average cost and stock on term as the search gives them: 50 / 4 and 4 + 2 - 1.
            QCOMPARE(grelha(w)->value(linha, QStringLiteral("PCM")).toDouble(), 12.5);
            QCOMPARE(grelha(w)->value(linha, QStringLiteral("Prazo")).toDouble(), 5.0);
        }
        // Enter leaves the focus on the button, as a click on it does.
        QCOMPARE(Controls::focused(), mensagem.isEmpty()
                                          ? Controls::find(w, QStringLiteral("btPesq"))
                                          : Controls::find(codigo(w), QStringLiteral("Campo")));
    }

    void clickedArticlesNotesGoToTheHiddenField()
    {
        MessageBoxScript boxes;
        frmNewPesquisa *w = abre();
        QVERIFY(w);
        // Two controls go by the name Campo: this hidden one of the window, which takes the notes,
        // and the one inside the UcInput, looked up from codigo(w) in the search test.
        auto *notas = Controls::find<kvr_input>(w, QStringLiteral("Campo"));
        QVERIFY(!notas->isVisible());
        pesquisa(w, QStringLiteral("X2"), false);
        // Column 2 here and column 0 for B1 below: the notes follow the row, whichever of these
        // cells is clicked.
        clicaCelula(w, linhaDe(w, QStringLiteral("A1")), 2);
        // Accepts both line endings, so the test does not depend on which one joins the notes.
        const QRegularExpression linha(QStringLiteral("\r?\n"));
        QCOMPARE(notas->text().split(linha),
                 (QStringList{"Montar com junta nova", "Ver catálogo"}));
        clicaCelula(w, linhaDe(w, QStringLiteral("B1")), 0);
        // With both notes NULL the line break between them remains, so the split gives two empty
        // parts and A1's notes are gone.
        QCOMPARE(notas->text().split(linha), (QStringList{"", ""}));
        // Choosing happens only by Enter: a click or a double-click shows no code.
        Controls::doubleClick(grelha(w)->viewport(),
                              grelha(w)->visualRect(grelha(w)->model()->index(0, 0)).center());
        waitForPostedEvents();
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(!m_main->window.isMinimized());
    }

    void choosingAnArticleCopiesItsCodeAndMinimisesTheMainWindow()
    {
        MessageBoxScript boxes;
        // Two windows at once; the choice is made in the second.
        frmNewPesquisa *primeira = abre();
        frmNewPesquisa *w = abre();
        QVERIFY(primeira && w);
        QCOMPARE(FormRegistry::loadedForms().size(), 2);
        // A known text put there beforehand, so an early copy can be told from none at all.
        Clipboard::setText(QStringLiteral("antes"));
        // By keys only: the second window may lie partly outside the main window.
        pesquisa(w, QStringLiteral("X2"), true);
        QVERIFY(grelha(w)->isVisible());
        const int linha = linhaDe(w, QStringLiteral("B1"));
        grelha(w)->setFocus();
        // Puts the current cell on B1's row; Enter in the grid chooses the article of that row.
        grelha(w)->setCurrentCell(linha, 1);
        // The clipboard takes the code only once the box is closed.
        QString naCaixa;
        MessageBoxRequest caixa;
        {
            // Reads the clipboard while the box is open, which cannot be done after the key press
            // returns. The values are kept outside the block and compared later, since QCOMPARE
            // does not fit a lambda that returns a button. The hook lasts until the block ends.
            MessageBoxHookGuard hook([&](const MessageBoxRequest &r) {
                naCaixa = Clipboard::text();
                caixa = r;
                return MessageBoxButton::Ok;
            });
            Controls::press(Qt::Key_Return);
            waitForPostedEvents();
        }
        QCOMPARE(caixa.text, QStringLiteral("B1"));
        QCOMPARE(caixa.icon, MessageBoxIcon::None);
        QCOMPARE(caixa.buttons, QList<MessageBoxButton>{MessageBoxButton::Ok});
        QCOMPARE(naCaixa, QStringLiteral("antes"));
        QCOMPARE(Clipboard::text(), QStringLiteral("B1"));
        QVERIFY(m_main->window.isMinimized());
        // Choosing minimises the main window but leaves the search window loaded for the next
        // search.
        QVERIFY(w->isLoaded());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(tst_frmNewPesquisa)
#include "tst_frmNewPesquisa.moc"
