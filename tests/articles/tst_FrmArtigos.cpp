// The article card, opened as the main window opens it: the card found by the article's own code
// or by an equivalent code, codes that name no single article, the hidden and focus-only fields,
// and the equivalents grid edited, saved (all or nothing), deleted, cancelled and left with Esc.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "articles/FrmArtigos.h"
#include "core/UcInput.h"
#include "equivalence_library/Ostrevan.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "tools/ShopDatabase.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// The card is expected to say this both for a code nobody has and for a code that two articles
// share, so the two cases use one text.
const QString NaoExiste = QStringLiteral("Artigo não existente!");
const QString PerguntaAnular =
    QStringLiteral("Confirma a anulação das equivalências deste artigo?");

// The main window as far as the card sees it: a working area to be shown in.
struct Host
{
    // The window takes ownership of the area when it becomes the central widget, so nothing
    // deletes it here. It must be shown before a card is opened, because abre waits for this
    // window to become active and the focus checks depend on that.
    Host()
    {
        window.setCentralWidget(area);
        window.resize(1400, 900);
        window.show();
    }
    QMainWindow window;
    // Member initialisers run before the constructor body, so the area already exists when the
    // body hands it to the window.
    WorkArea *area = new WorkArea;
};

// The tests know the fields by index: 0 name, 1 abbreviation, 2 group, 3 family, 4 subfamily, 5
// stock, 6 average cost, 7 last purchase price, 8 short note, 9 long notes, 10 the article's own
// code.
kvr_input *campo(QWidget *w, int i)
{
    return Controls::find<kvr_input>(w, QStringLiteral("Campo"), i);
}

UcInput *caixa(QWidget *w)
{
    return Controls::find<UcInput>(w, QStringLiteral("UcInput"));
}

DataGrid *grelha(QWidget *w)
{
    return Controls::find<DataGrid>(w, QStringLiteral("gr"));
}

// Lists the grid from top to bottom. A row that holds no value reads as "<livre>", which keeps it
// apart from a row where blanks were typed: that one comes back as the blanks themselves.
QStringList linhas(DataGrid *gr)
{
    QStringList out;
    for (int row = 0; row < gr->rowCount(); ++row) {
        const QVariant v = gr->value(row, QStringLiteral("ArtigoEquivalente"));
        out << (v.isValid() ? v.toString() : QStringLiteral("<livre>"));
    }
    return out;
}

// What the card shows, field by field, in the order of the fields.
QStringList ficha(QWidget *w)
{
    // Eleven texts, fields 0 to 10. A cleared card therefore equals QStringList(11), a list of
    // eleven empty strings, which is how the tests check for it.
    QStringList out;
    for (int i = 0; i <= 10; ++i)
        out << campo(w, i)->text();
    return out;
}

// Types a code into the code box and leaves it with Tab, as the operator does.
void escreveCodigo(QWidget *w, const QString &codigo)
{
    // The focus comes first, because the keys are sent without naming a widget, and the box is
    // emptied so that the new code does not join the old one. Tab is what makes the card check and
    // load the code; the wait lets that work finish before the caller looks at the fields.
    caixa(w)->setFocus();
    caixa(w)->setText(QString());
    Controls::type(codigo);
    Controls::press(Qt::Key_Tab);
    waitForPostedEvents();
}

// Puts a text in a cell of the grid as typed, and commits it with Tab.
void escreveCelula(QWidget *w, int row, const QString &texto)
{
    // The grid lives on the second page, which has to be in front before the grid can take the
    // keyboard. The cell is made current before the text is set, since the text goes to the
    // current cell. Reaching the last row opens a free one below it, so a caller can fill row 3
    // after row 2 without adding rows itself.
    Controls::find<QTabWidget>(w, QStringLiteral("TabControl"))->setCurrentIndex(1);
    DataGrid *gr = grelha(w);
    gr->setFocus();
    gr->setCurrentCell(row, 0);
    gr->setCurrentCellText(texto);
    Controls::press(Qt::Key_Tab);
    waitForPostedEvents();
}

} // namespace

// Drives the real card over a small shop database and checks two sides: what the window shows, and
// what the equivalents table holds afterwards. Qt Test calls init before and cleanup after each
// test function and each of its data rows, so every case starts from the same three articles,
// A100, B200 and C300, whatever the case before it saved or deleted. A usual test queues the
// answers to the message boxes, opens the card with abre, acts through keys and clicks, and then
// compares ficha, linhas and guardadas with the expected lists.
class tst_FrmArtigos : public QObject
{
    Q_OBJECT

private:
    // Made in init and released in cleanup; db() may be called only between the two.
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // Stores the codes through the same library class the shop uses, not by direct inserts. The
    // loop copies each code so that the call gets a modifiable string. A failed QVERIFY leaves
    // only this helper: the failure is recorded, but the caller carries on.
    void equivalencias(const QString &pai, const QStringList &codigos)
    {
        auto artigos = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
        artigos->setBd(db());
        artigos->setCodigo(pai);
        for (QString codigo : codigos)
            QVERIFY(artigos->Equivalencia_Escrever(codigo));
    }

    // Reads the table itself, past the card, so it shows what was really stored. The rows come
    // sorted by code and not in the order they were written, so an expected list must be in that
    // order too.
    QStringList guardadas(const QString &pai)
    {
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT ArtigoEquivalente FROM kvr_equivalencias WHERE ArtigoPai = ? "
                           "ORDER BY ArtigoEquivalente"),
            {pai});
        QStringList out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }

    // Counted before the card is opened and again after saving, to show that editing equivalents
    // leaves the number of rows in this table alone.
    int acessosRapidos()
    {
        return db()
            .AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM kvr_AcessoRapido"))
            ->value(0)
            .toInt();
    }

    // Opens a new card as the main window does; it goes by itself when unloaded.
    QPointer<FrmArtigos> abre(Host &host, const QString &sArt = QString())
    {
        // The database and the code must be set before mostra, which loads the article while
        // opening. The card deletes itself once unloaded, hence the QPointer: it turns null by
        // then, and tests use that to see that the window is gone.
        auto *janela = new FrmArtigos;
        janela->bd = &db();
        janela->sArt = sArt;
        janela->mostra(&host.window);
        // Without an active window the keyboard focus goes nowhere and later checks would fail for
        // the wrong reason. The null returned here stops the test at its QVERIFY(w).
        if (!QTest::qWaitForWindowActive(&host.window))
            return nullptr;
        waitForPostedEvents();
        return janela;
    }

    // Makes an insert of this code fail, as a refusing database would, after the others went in.
    void recusaCodigo(const QString &codigo)
    {
        // PostgreSQL needs a trigger function and a trigger that calls it, while SQLite takes the
        // condition and the body in one statement. The code is put into the text with arg because
        // a trigger definition cannot take bound values.
        if (TestDatabase::isPostgres()) {
            db().Executa(
                QStringLiteral(
                    "CREATE FUNCTION recusa_codigo() RETURNS trigger LANGUAGE plpgsql AS $$ "
                    "BEGIN IF NEW.ArtigoEquivalente = '%1' THEN RAISE EXCEPTION 'recusado'; END "
                    "IF; "
                    "RETURN NEW; END $$")
                    .arg(codigo));
            db().Executa(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON kvr_equivalencias "
                                        "FOR EACH ROW EXECUTE FUNCTION recusa_codigo()"));
        } else {
            // RAISE(ABORT) undoes just the refused insert and leaves an open transaction standing.
            // The rows written before it disappear only if the save rolls back, which is what the
            // test of the failed save wants to see.
            db().Executa(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON kvr_equivalencias "
                                        "WHEN NEW.ArtigoEquivalente = '%1' "
                                        "BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                             .arg(codigo));
        }
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        // The blanks after the name are deliberate: the card must show "G1 - Filtros" without
        // them.
        db().Executa(QStringLiteral("INSERT INTO GRUPOS (COD, DESCR) VALUES ('G1', 'Filtros   ')"));
        db().Executa(
            QStringLiteral("INSERT INTO FAMILIA (GRUPO, COD, DESCR) VALUES ('G1', 'F1', 'Óleo')"));
        db().Executa(QStringLiteral("INSERT INTO SUBFAMIL (GRUPO, FAMILIA, COD, DESCR) "
                                    "VALUES ('G1', 'F1', 'S1', 'Ligeiros')"));
        // Stock 12.5 with a stock value of 100 gives the average cost the card is expected to work
        // out: 100 / 12.5 = 8. The last purchase price, 7.35, is different so that the two cannot
        // be confused.
        db().Executa(
            QStringLiteral(
                "INSERT INTO ARTIGOS (CODIGO, NOME, ABREV, GRUPO, FAMILIA, SUBFAMIL, STDISP, "
                "VLREXIST, ULTPRCOM, DTULTCP, OBSERV, BLNOTAS, INACTIVO) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {QStringLiteral("A100"), QStringLiteral("Filtro de óleo"), QStringLiteral("FILTRO OL"),
             QStringLiteral("G1"), QStringLiteral("F1"), QStringLiteral("S1"), 12.5, 100.0, 7.35,
             QDate(2026, 3, 14), QStringLiteral("Nota curta"),
             QStringLiteral("Primeira linha\nSegunda linha")});
        // An article with nothing but its name: nulls read as zeros and an empty date.
        db().Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, INACTIVO) VALUES "
                                    "('B200', 'Correia', 0), ('C300', 'Filtro de ar', 0)"));
        // EQ-2 is stored before EQ-1, so a grid that shows them in order must have sorted them.
        // PARTILHADO is also given to C300 below, which makes it a code that names no single
        // article.
        equivalencias(QStringLiteral("A100"), {QStringLiteral("EQ-2"), QStringLiteral("EQ-1"),
                                               QStringLiteral("PARTILHADO")});
        equivalencias(QStringLiteral("C300"),
                      {QStringLiteral("PARTILHADO"), QStringLiteral("C-9")});
    }
    // An open card keeps a pointer to the database, so the order matters: unload the cards, let
    // their posted deletion happen, and only then destroy the database.
    void cleanup()
    {
        FormRegistry::unloadAll();
        waitForPostedEvents();
        m_shop.reset();
    }

    void showsTheCardOfTheArticleACodeStandsFor_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("campos");
        // A QVariant and not a QDate, so that an article never bought can expect an invalid value,
        // as the date control gives when it is empty.
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QStringList>("equivalentes");

        // Field 6 is the average cost, 100 / 12.5 = 8. Field 7 is empty although the article has a
        // price, because nothing has put the focus in it yet.
        const QStringList a100{QStringLiteral("Filtro de óleo"),
                               QStringLiteral("FILTRO OL"),
                               QStringLiteral("G1 - Filtros"),
                               QStringLiteral("F1 - Óleo"),
                               QStringLiteral("S1 - Ligeiros"),
                               QStringLiteral("12,5"),
                               QStringLiteral("8"),
                               QString(),
                               QStringLiteral("Nota curta"),
                               QStringLiteral("Primeira linha\nSegunda linha"),
                               QStringLiteral("A100")};
        const QStringList equivalentes{QStringLiteral("EQ-1"), QStringLiteral("EQ-2"),
                                       QStringLiteral("PARTILHADO")};
        QTest::newRow("its own code")
            << "A100" << a100 << QVariant(QDate(2026, 3, 14)) << equivalentes;
        QTest::newRow("an equivalent code of one article")
            << "EQ-2" << a100 << QVariant(QDate(2026, 3, 14)) << equivalentes;
        // With no group, family or subfamily just the separator " - " is left in fields 2 to 4.
        // The average cost is 0 although there is no stock to divide by. The grid is still
        // offered, with one free row, so that a first equivalent can be entered.
        QTest::newRow("an article without stock, prices, date, group or equivalents")
            << "B200"
            << QStringList{QStringLiteral("Correia"),
                           QString(),
                           QStringLiteral(" - "),
                           QStringLiteral(" - "),
                           QStringLiteral(" - "),
                           QStringLiteral("0"),
                           QStringLiteral("0"),
                           QString(),
                           QString(),
                           QString(),
                           QStringLiteral("B200")}
            << QVariant() << QStringList{QStringLiteral("<livre>")};
    }
    void showsTheCardOfTheArticleACodeStandsFor()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, campos);
        QFETCH(QVariant, data);
        QFETCH(QStringList, equivalentes);

        // Opened from the toolbar with the current article.
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        QPointer<FrmArtigos> w = abre(host, codigo);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Ficha de Artigos"));
        QCOMPARE(host.area->forms(), QList<FormBase *>{w.data()});
        // The box keeps the code it was given: opened with EQ-2 it still reads EQ-2, while field
        // 10 shows the article's own code, A100.
        QCOMPARE(caixa(w)->Text(), codigo);
        QCOMPARE(ficha(w), campos);
        QCOMPARE(Controls::find<DatePicker>(w, QStringLiteral("DtCampo"))->value(), data);
        QCOMPARE(Controls::find<QTabWidget>(w, QStringLiteral("TabControl"))->currentIndex(), 0);
        // The grid is on the page behind, so isVisible would be false in any case. isHidden tells
        // whether the card itself has hidden the grid, which it does when there is no list to
        // edit.
        QVERIFY(!grelha(w)->isHidden());
        QCOMPARE(linhas(grelha(w)), equivalentes);
        for (int i = 0; i <= 10; ++i)
            QVERIFY(campo(w, i)->isReadOnly());
        QVERIFY(campo(w, 6)->isHidden());
        QVERIFY(Controls::find(w, QStringLiteral("Titulo"), 7)->isHidden());

        // Typed over, and loaded when the box is left; Enter alone loads nothing.
        Controls::click(Controls::find(w, QStringLiteral("btCancelar")));
        QCOMPARE(ficha(w), QStringList(11));
        caixa(w)->setFocus();
        Controls::type(codigo);
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
        QCOMPARE(ficha(w), QStringList(11));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        QCOMPARE(ficha(w), campos);
        QCOMPARE(caixa(w)->Text(), codigo);
    }

    void openedWithoutACodeTheCardIsEmpty()
    {
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        QPointer<FrmArtigos> w = abre(host);
        QVERIFY(w);
        QCOMPARE(ficha(w), QStringList(11));
        QCOMPARE(caixa(w)->Text(), QString());
        QVERIFY(grelha(w)->isHidden());
        // The box is made of several widgets, so the focus may be on the box itself or on one
        // inside it.
        QVERIFY(caixa(w)->isAncestorOf(Controls::focused()) || Controls::focused() == caixa(w));
        // Never larger than designed.
        const QSize desenho = w->size();
        // The frame around the card is made 400 by 300 larger than the card, which gives it room
        // to grow that it must not take.
        host.area->subWindowList().constFirst()->resize(desenho + QSize(400, 300));
        QCOMPARE(w->size(), desenho);
    }

    void aCodeOfNoSingleArticleIsNotAnArticle_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("unknown") << "NADA";
        // The card does not choose between articles: no chooser opens.
        QTest::newRow("an equivalent of two articles") << "PARTILHADO";
    }
    void aCodeOfNoSingleArticleIsNotAnArticle()
    {
        QFETCH(QString, codigo);
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;

        // Queued before the card is opened, because the code is checked during the opening and the
        // message appears inside abre.
        boxes.expect(QStringLiteral("Informação"), NaoExiste, MessageBoxButton::Ok);
        QPointer<FrmArtigos> w = abre(host, codigo);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(ficha(w), QStringList(11));
        // The refused code stays in the box for the operator to correct; only the card's fields
        // are empty.
        QCOMPARE(caixa(w)->Text(), codigo);
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(caixa(w)->isAncestorOf(Controls::focused()));

        // Over a card shown: the card stays, and so does the operator, in the box.
        escreveCodigo(w, QStringLiteral("A100"));
        const QStringList a100 = ficha(w);
        boxes.expect(QStringLiteral("Informação"), NaoExiste, MessageBoxButton::Ok);
        escreveCodigo(w, codigo);
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(ficha(w), a100);
        QVERIFY(caixa(w)->isAncestorOf(Controls::focused()));
        // Each try to leave the box checks again.
        boxes.expect(QStringLiteral("Informação"), NaoExiste, MessageBoxButton::Ok);
        // A click elsewhere takes the focus from the box just as Tab does, so it meets the same
        // check, and the focus is sent back.
        Controls::click(campo(w, 0));
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(caixa(w)->isAncestorOf(Controls::focused()));
        QCOMPARE(ficha(w), a100);
        // The exit does not check.
        Controls::click(Controls::find(w, QStringLiteral("btSair")));
        waitForPostedEvents();
        QVERIFY(!w);
        QCOMPARE(guardadas(QStringLiteral("A100")),
                 (QStringList{QStringLiteral("EQ-1"), QStringLiteral("EQ-2"),
                              QStringLiteral("PARTILHADO")}));
    }

    void lastPurchasePriceShowsOnlyWhileItsFieldHasTheFocus()
    {
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        QPointer<FrmArtigos> w = abre(host, QStringLiteral("A100"));
        QVERIFY(w);
        kvr_input *preco = campo(w, 7);
        QCOMPARE(preco->text(), QString());
        Controls::click(preco);
        QVERIFY(preco->isAncestorOf(Controls::focused()) || Controls::focused() == preco);
        QCOMPARE(preco->text(), QStringLiteral("7,35"));
        QCOMPARE(preco->displayText(), QStringLiteral("7,35"));
        Controls::click(campo(w, 0));
        QCOMPARE(preco->text(), QString());
        QCOMPARE(preco->displayText(), QString());
        // The average cost is there, through its picture, but never shown.
        QCOMPARE(campo(w, 6)->displayText(), QStringLiteral("8,00"));
        // The same field reads 12,5 through text(). The picture adds the second decimal only to
        // what is displayed, so the tests compare text() and displayText() separately.
        QCOMPARE(campo(w, 5)->displayText(), QStringLiteral("12,50"));
    }

    void numberFieldsShowTheArticleOnScreenAndNothingStale()
    {
        // Figures unlike those of A100, so that a number left over from the card before would be
        // noticed: stock 1 against 12,5 and price 2,5 against 7,35.
        db().Executa(
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, STDISP, ULTPRCOM, INACTIVO) "
                           "VALUES ('A101', 'Filtro de gasóleo', 1, 2.5, 0)"));
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        QPointer<FrmArtigos> w = abre(host, QStringLiteral("A100"));
        QVERIFY(w);
        kvr_input *stock = campo(w, 5);
        kvr_input *preco = campo(w, 7);
        QCOMPARE(stock->displayText(), QStringLiteral("12,50"));
        Controls::click(preco);
        QCOMPARE(preco->displayText(), QStringLiteral("7,35"));

        // Another article: its own figures, and its price only while its field has the focus.
        escreveCodigo(w, QStringLiteral("A101"));
        QCOMPARE(campo(w, 0)->text(), QStringLiteral("Filtro de gasóleo"));
        QCOMPARE(stock->displayText(), QStringLiteral("1,00"));
        QCOMPARE(preco->displayText(), QString());
        Controls::click(preco);
        // Here 2,5 and not 2,50: this field shows its number without the two fixed decimals of the
        // stock field.
        QCOMPARE(preco->displayText(), QStringLiteral("2,5"));
        Controls::click(campo(w, 0));
        QCOMPARE(preco->displayText(), QString());

        Controls::click(Controls::find(w, QStringLiteral("btCancelar")));
        // Checks what is on screen and not the text held, since a number field that was emptied
        // could still display a formatted figure such as 0,00.
        for (int i = 0; i <= 10; ++i)
            QCOMPARE(campo(w, i)->displayText(), QString());
    }

    void theCodeBoxsClosedDropDownLeavesTheTabsToTheirClicks()
    {
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        QPointer<FrmArtigos> w = abre(host);
        QVERIFY(w);
        auto *separadores = Controls::find<QTabWidget>(w, QStringLiteral("TabControl"));
        UcInput *codigo = caixa(w);
        codigo->setFocus();
        Controls::type(QStringLiteral("EQ-1"));
        waitForPostedEvents();
        // The drop-down of the codes typed so far lies over the tabs.
        const double aberta = codigo->Height();
        // The open list belongs to the control and makes it taller, which is how the control comes
        // to lie over the tabs.
        QVERIFY(aberta > 300);
        QTabBar *barra = separadores->tabBar();
        // The tab's rectangle is turned into the card's coordinates so that it can be compared
        // with the geometry of the code box. The overlap is checked first: without it, the click
        // below would prove nothing.
        const QRect equivalencias(barra->mapTo(w, barra->tabRect(1).topLeft()),
                                  barra->tabRect(1).size());
        QVERIFY(codigo->geometry().intersects(equivalencias));

        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        QCOMPARE(campo(w, 10)->text(), QStringLiteral("A100"));
        // Closed, the list leaves the control as tall as it was, but what it covered is shown
        // and clicked again.
        QCOMPARE(codigo->Height(), aberta);
        QCOMPARE(separadores->currentIndex(), 0);
        Controls::click(barra, barra->tabRect(1).center());
        QCOMPARE(separadores->currentIndex(), 1);
        // childAt gives the widget on top at that point of the card. It confirms that the box no
        // longer stands in front of the tab, even though its height has not changed.
        QCOMPARE(w->childAt(equivalencias.center()), barra);
    }

    void savesExactlyTheCodesOfTheGrid()
    {
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        const int rapidos = acessosRapidos();
        QPointer<FrmArtigos> w = abre(host, QStringLiteral("EQ-1"));
        QVERIFY(w);
        Controls::find<QTabWidget>(w, QStringLiteral("TabControl"))->setCurrentIndex(1);
        DataGrid *gr = grelha(w);
        // Reaching the last code opens a free row under it.
        QCOMPARE(gr->rowCount(), 3);
        gr->setFocus();
        gr->setCurrentCell(2, 0);
        QCOMPARE(linhas(gr),
                 (QStringList{QStringLiteral("EQ-1"), QStringLiteral("EQ-2"),
                              QStringLiteral("PARTILHADO"), QStringLiteral("<livre>")}));

        // Each edit tries one rule of saving. Row 0 renames EQ-1, row 1 blanks out EQ-2 so that it
        // is dropped, row 3 adds a code whose leading space must survive, and row 4 repeats row 0
        // in small letters, which counts as the same code. Of the five filled rows three codes are
        // stored: " NOVO 9", "EQ-1B" and "PARTILHADO".
        escreveCelula(w, 0, QStringLiteral("EQ-1B"));
        escreveCelula(w, 1, QStringLiteral("   "));
        escreveCelula(w, 3, QStringLiteral(" NOVO 9"));
        escreveCelula(w, 4, QStringLiteral("eq-1b"));
        // Every arrival on the last row, the free one too, opens one more.
        QCOMPARE(linhas(gr), (QStringList{QStringLiteral("EQ-1B"), QStringLiteral("   "),
                                          QStringLiteral("PARTILHADO"), QStringLiteral(" NOVO 9"),
                                          QStringLiteral("eq-1b"), QStringLiteral("<livre>"),
                                          QStringLiteral("<livre>")}));
        // A code longer than the stored code's 25 characters is refused whole, never cut.
        boxes.expect(QStringLiteral("Informação"),
                     QStringLiteral("O texto tem 26 caracteres e a coluna \"Equivalência\" aceita "
                                    "no máximo 25; a célula fica como estava."),
                     MessageBoxButton::Ok);
        // The whole alphabet is 26 letters, one more than the column accepts, so this is the
        // shortest text that is refused.
        escreveCelula(w, 5, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        QCOMPARE(linhas(gr).at(5), QStringLiteral("<livre>"));

        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        // Blanks skipped, a code held twice kept once, codes stored as typed.
        QCOMPARE(guardadas(QStringLiteral("A100")),
                 (QStringList{QStringLiteral(" NOVO 9"), QStringLiteral("EQ-1B"),
                              QStringLiteral("PARTILHADO")}));
        // A100 and C300 share PARTILHADO. Saving the list of one must not touch the rows of the
        // other.
        QCOMPARE(guardadas(QStringLiteral("C300")),
                 (QStringList{QStringLiteral("C-9"), QStringLiteral("PARTILHADO")}));
        QCOMPARE(acessosRapidos(), rapidos);
        // The card is cleared for the next code; the grid still shows what was saved.
        QCOMPARE(ficha(w), QStringList(11));
        QCOMPARE(caixa(w)->Text(), QString());
        QVERIFY(caixa(w)->isAncestorOf(Controls::focused()));
        QCOMPARE(linhas(gr).size(), 7);
    }

    void confirmingRightAfterTypingACodeLoadsItFirst()
    {
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        QPointer<FrmArtigos> w = abre(host, QStringLiteral("A100"));
        QVERIFY(w);
        // An edit left unsaved on A100. If the confirmation below saved before loading the new
        // code, NUNCA would turn up among A100's codes.
        escreveCelula(w, 0, QStringLiteral("NUNCA"));
        caixa(w)->setFocus();
        caixa(w)->setText(QString());
        Controls::type(QStringLiteral("C-9"));
        // The code has been typed but not left with Tab. The click on the button takes the focus
        // from the box, and that must load C300 before the button does its own work.
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        // C300 was loaded (dropping the unsaved edit of A100's list) and saved as it was read.
        QCOMPARE(guardadas(QStringLiteral("C300")),
                 (QStringList{QStringLiteral("C-9"), QStringLiteral("PARTILHADO")}));
        QCOMPARE(guardadas(QStringLiteral("A100")),
                 (QStringList{QStringLiteral("EQ-1"), QStringLiteral("EQ-2"),
                              QStringLiteral("PARTILHADO")}));
        QCOMPARE(ficha(w), QStringList(11));
    }

    void aFailedSaveWritesNothingAndKeepsTheWindowAsItWas()
    {
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        // Set up after init has stored its codes and before the card is opened, so the first
        // insert that can meet it is the one made by the save.
        recusaCodigo(QStringLiteral("RECUSADO"));
        QPointer<FrmArtigos> w = abre(host, QStringLiteral("A100"));
        QVERIFY(w);
        DataGrid *gr = grelha(w);
        // AAA replaces EQ-1 and NOVO replaces PARTILHADO; reaching row 2 opens row 3, which takes
        // the refused code. That one comes last, so rows have already been replaced when the
        // failure happens and a partial save would show in the table.
        escreveCelula(w, 0, QStringLiteral("AAA"));
        escreveCelula(w, 2, QStringLiteral("NOVO"));
        escreveCelula(w, 3, QStringLiteral("RECUSADO"));
        const QStringList editadas = linhas(gr);
        const QStringList mostrada = ficha(w);

        // Answered without giving the text, because part of it comes from the database and differs
        // between engines. The function named in it is checked further down.
        boxes.answer(MessageBoxButton::Ok);
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(boxes.shown().constFirst().text.contains(
            QStringLiteral("Na função GravaEquivalencias do cl_NewArtigos")));
        QCOMPARE(guardadas(QStringLiteral("A100")),
                 (QStringList{QStringLiteral("EQ-1"), QStringLiteral("EQ-2"),
                              QStringLiteral("PARTILHADO")}));
        QCOMPARE(ficha(w), mostrada);
        QCOMPARE(caixa(w)->Text(), QStringLiteral("A100"));
        // The edits are still in the grid, so the operator can correct the refused code and
        // confirm again.
        QCOMPARE(linhas(gr), editadas);
    }

    void equivalentsThatCouldNotBeReadAreNeverWrittenBack()
    {
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        QPointer<FrmArtigos> w = abre(host, QStringLiteral("A100"));
        QVERIFY(w);
        QVERIFY(!grelha(w)->isHidden());

        // The card of C300 is read, its list is not: the grid no longer shows A100's codes.
        db().Executa(QStringLiteral("ALTER TABLE kvr_equivalencias RENAME TO kvr_equivalencias_x"));
        boxes.answer(MessageBoxButton::Ok);
        escreveCodigo(w, QStringLiteral("C300"));
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(boxes.shown().constFirst().text.contains(
            QStringLiteral("Na função LerEquivalencias do cl_NewArtigos")));
        QCOMPARE(campo(w, 10)->text(), QStringLiteral("C300"));
        // Hiding the grid is how the card shows that it has no list for this article. Left in
        // view, it would offer A100's codes under the card of C300.
        QVERIFY(grelha(w)->isHidden());

        // The table is back before the confirmation, so a wrong save would succeed and be seen:
        // C300 would end up with A100's codes or with none. Both lists must be as they were.
        db().Executa(QStringLiteral("ALTER TABLE kvr_equivalencias_x RENAME TO kvr_equivalencias"));
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        QCOMPARE(guardadas(QStringLiteral("C300")),
                 (QStringList{QStringLiteral("C-9"), QStringLiteral("PARTILHADO")}));
        QCOMPARE(guardadas(QStringLiteral("A100")),
                 (QStringList{QStringLiteral("EQ-1"), QStringLiteral("EQ-2"),
                              QStringLiteral("PARTILHADO")}));
        // A save clears the card, so a card still showing C300 means that the confirmation did not
        // go through as a save.
        QCOMPARE(campo(w, 10)->text(), QStringLiteral("C300"));
    }

    void deletingAllAsksFirst_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QStringList>("ficam");
        // The answer travels as an int, which Qt Test can already hold in a column, and becomes a
        // MessageBoxButton again where it is used.
        QTest::newRow("no") << int(MessageBoxButton::No)
                            << QStringList{QStringLiteral("EQ-1"), QStringLiteral("EQ-2"),
                                           QStringLiteral("PARTILHADO")};
        QTest::newRow("yes") << int(MessageBoxButton::Yes) << QStringList{};
    }
    void deletingAllAsksFirst()
    {
        QFETCH(int, resposta);
        QFETCH(QStringList, ficam);
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        // Opened through an equivalent, so the deletion has to work on the article found, A100,
        // and not on the code in the box.
        QPointer<FrmArtigos> w = abre(host, QStringLiteral("EQ-1"));
        QVERIFY(w);
        const QStringList mostrada = ficha(w);
        const QStringList grelhaAntes = linhas(grelha(w));

        boxes.expect(PerguntaAnular, MessageBoxButton(resposta));
        Controls::click(Controls::find(w, QStringLiteral("btAnular")));
        waitForPostedEvents();
        QCOMPARE(boxes.pending(), 0);
        const MessageBoxRequest &pergunta = boxes.shown().constFirst();
        QCOMPARE(pergunta.buttons,
                 (QList<MessageBoxButton>{MessageBoxButton::Yes, MessageBoxButton::No}));
        // No is the default, so pressing Enter without reading the question deletes nothing.
        QCOMPARE(pergunta.defaultButton, MessageBoxButton::No);
        QCOMPARE(pergunta.icon, MessageBoxIcon::Question);
        QCOMPARE(guardadas(QStringLiteral("A100")), ficam);
        QCOMPARE(guardadas(QStringLiteral("C300")),
                 (QStringList{QStringLiteral("C-9"), QStringLiteral("PARTILHADO")}));
        // Neither the card nor the grid is reloaded.
        QCOMPARE(ficha(w), mostrada);
        QCOMPARE(linhas(grelha(w)), grelhaAntes);

        // Confirming now writes back what the grid still shows.
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        // After Yes the table was empty, and the three codes return from the grid. After No they
        // are simply saved again, so both rows end the same way.
        QCOMPARE(guardadas(QStringLiteral("A100")),
                 (QStringList{QStringLiteral("EQ-1"), QStringLiteral("EQ-2"),
                              QStringLiteral("PARTILHADO")}));
    }

    void cancelClearsTheCardAndEscClosesWithoutSaving()
    {
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        QPointer<FrmArtigos> w = abre(host, QStringLiteral("A100"));
        QVERIFY(w);
        escreveCelula(w, 0, QStringLiteral("NUNCA"));
        const QStringList grelhaEditada = linhas(grelha(w));

        Controls::click(Controls::find(w, QStringLiteral("btCancelar")));
        QCOMPARE(ficha(w), QStringList(11));
        QCOMPARE(caixa(w)->Text(), QString());
        QVERIFY(caixa(w)->isAncestorOf(Controls::focused()));
        // The date and the grid keep the last article's until the next card.
        QCOMPARE(Controls::find<DatePicker>(w, QStringLiteral("DtCampo"))->value(),
                 QVariant(QDate(2026, 3, 14)));
        QCOMPARE(linhas(grelha(w)), grelhaEditada);

        // B2 is an unfinished code that names no article. Esc must close the card without checking
        // it, so no message is queued here.
        Controls::type(QStringLiteral("B2"));
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        QVERIFY(!w);
        QVERIFY(host.area->subWindowList().isEmpty());
        QCOMPARE(guardadas(QStringLiteral("A100")),
                 (QStringList{QStringLiteral("EQ-1"), QStringLiteral("EQ-2"),
                              QStringLiteral("PARTILHADO")}));
    }

    void pickListPutsTheChosenCodeInTheBoxAndLoadsIt()
    {
        MessageBoxScript boxes;
        DialogScript dialogs;
        Host host;
        QPointer<FrmArtigos> w = abre(host);
        QVERIFY(w);

        // The handler is registered before the click, because the list is modal and the click does
        // not return until it closes. Typing "c3" in small letters must still find C300, and Enter
        // chooses it.
        dialogs.expect<JanelaLista>([](JanelaLista &l) {
            QCOMPARE(l.windowTitle(), QStringLiteral("Lista de Artigos"));
            auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
            filtro->setFocus();
            QTest::keyClicks(filtro, QStringLiteral("c3"));
            QTest::keyClick(filtro, Qt::Key_Return);
        });
        Controls::click(Controls::find(w, QStringLiteral("btLista")));
        waitForPostedEvents();
        QCOMPARE(caixa(w)->Text(), QStringLiteral("C300"));
        QCOMPARE(campo(w, 0)->text(), QStringLiteral("Filtro de ar"));
        QCOMPARE(campo(w, 10)->text(), QStringLiteral("C300"));

        // Offscreen, nothing gives the main window the activation back after the list, as the
        // desktop does.
        host.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host.window));

        // Nothing chosen: the box keeps its code and the focus.
        dialogs.expect<JanelaLista>([](JanelaLista &l) { l.reject(); });
        caixa(w)->setFocus();
        // Ctrl+L opens the same list as the button. It is pressed with the focus in the box, where
        // the focus must return when the list is closed with nothing chosen.
        Controls::press(Qt::Key_L, Qt::ControlModifier);
        waitForPostedEvents();
        host.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host.window));
        QCOMPARE(caixa(w)->Text(), QStringLiteral("C300"));
        QVERIFY(caixa(w)->isAncestorOf(Controls::focused()));
    }
};

// The moc file is included after this line because the class, with its Q_OBJECT, is defined in
// this source and not in a header; without it the test would not link.
QTEST_MAIN(tst_FrmArtigos)
#include "tst_FrmArtigos.moc"
