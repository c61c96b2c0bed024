// The equivalence entry card: an article's equivalents shown on opening, rewritten from the grid
// (with their quick-access codes), deleted at once, and a refused save that keeps everything.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"
#include "TwoDesks.h"

#include "articles/cl_NewArtigos.h"
#include "articles/frmFichaEquivalente.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "tools/ShopDatabase.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString NaoExiste = QStringLiteral("O artigo não existente!");
const QString Pergunta = QStringLiteral("Confirma a anulação de todas as equivalências ?");
// One name serves twice: it is the column of kvr_equivalencias in the SQL below and the key by
// which the grid's cells are read and written. The caption the operator sees is another text,
// compared in opensOnTheCurrentArticle.
const QString Coluna = QStringLiteral("ArtigoEquivalente");

// setCentralWidget hands the work area to the QMainWindow, which deletes it, so area stays a raw
// pointer and must not be deleted here. Its initialiser runs before the constructor's body, so it
// exists when it is handed over.
struct MainWindow
{
    MainWindow()
    {
        window.setCentralWidget(area);
        window.resize(1200, 900);
        window.show();
    }
    QMainWindow window;
    WorkArea *area = new WorkArea;
};

kvr_input *campo(QWidget *w)
{
    return Controls::find<kvr_input>(w, QStringLiteral("Campo"));
}
// The grid is found while hidden too, which lets the tests ask isVisible() on the result instead
// of checking for a null pointer.
DataGrid *grelha(QWidget *w)
{
    return Controls::find<DataGrid>(w, QStringLiteral("gr_equi"));
}
QString nome(QWidget *w)
{
    return Controls::find<QLabel>(w, QStringLiteral("LbDesc"))->text();
}
// The grid's codes, a null cell as "".
QStringList linhas(QWidget *w)
{
    QStringList out;
    for (int i = 0; i < grelha(w)->rowCount(); ++i)
        out << grelha(w)->value(i, Coluna).toString();
    return out;
}

} // namespace

// Each test function, and each data row, gets its own database and main window from init. A test
// opens the card with abre, drives it with escreveCodigo, poeLinhas and clicks, and then reads the
// tables directly with guardados and acessoRapido, so what was stored is judged apart from what
// the card shows.
class tst_frmFichaEquivalente : public QObject
{
    Q_OBJECT

private:
    // Kept as a member so that the directory outlives every test: XDG_CONFIG_HOME points into it
    // for the whole run, and QTemporaryDir removes it when destroyed.
    QTemporaryDir m_config;
    // Declared before m_main, so that even without cleanup the main window would be destroyed
    // first and the database, to which open cards hold a plain pointer, last.
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<MainWindow> m_main;
    // Valid only between init and the end of cleanup, as m_shop is null outside that span.
    AcessoDados &db() { return m_shop->db(); }

    void artigo(const QString &codigo, const QString &nome)
    {
        db().Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES (?, ?)"),
                     {codigo, nome});
    }
    // Writes the pair straight into the table without going through GravaEquivalencias, so the
    // starting state does not depend on the code under test.
    void equivalente(const QString &pai, const QString &codigo)
    {
        db().Executa(QStringLiteral("INSERT INTO kvr_equivalencias (ArtigoPai, ArtigoEquivalente) "
                                    "VALUES (?, ?)"),
                     {pai, codigo});
    }
    // Returns the first column of the result. The queries have no ORDER BY, so the values are
    // sorted here and can be compared with a fixed list. Duplicates are kept: a pair stored twice
    // shows up as an extra entry and fails the comparison.
    QStringList lista(const QString &sql, const QVariantList &parametros = {})
    {
        QStringList out;
        RecordsetPtr rs = db().AbreRecordset(sql, parametros);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        out.sort();
        return out;
    }
    // The sort compares character codes, so expected lists must be written that way: "N-9 " comes
    // before "X1", and "X1" before "n5", because capitals precede small letters.
    QStringList guardados(const QString &pai)
    {
        return lista(QStringLiteral("SELECT ArtigoEquivalente FROM kvr_equivalencias "
                                    "WHERE ArtigoPai = ?"),
                     {pai});
    }
    QStringList acessoRapido()
    {
        return lista(QStringLiteral("SELECT CodigoArtigo FROM kvr_AcessoRapido"));
    }

    // Opens the card as the main window does.
    frmFichaEquivalente *abre(const QString &sArt = QString())
    {
        // The database and the article are set before mostra, because the card looks the article
        // up while it opens. The tests do not delete the card; cleanup unloads it through
        // FormRegistry.
        auto *janela = new frmFichaEquivalente;
        janela->bd = &db();
        janela->sArt = sArt;
        janela->mostra(&m_main->window);
        // Keys and focus need an active window. QVERIFY returns without a value and does not fit a
        // function that returns a pointer, so failure is passed on as nullptr and each caller
        // checks it.
        if (!QTest::qWaitForWindowActive(&m_main->window))
            return nullptr;
        waitForPostedEvents();
        return janela;
    }

    // Types the code and leaves the field with Tab, as the operator does.
    static void escreveCodigo(QWidget *w, const QString &codigo)
    {
        campo(w)->setFocus();
        // Empties the field first, so that a code left from an earlier step is replaced and not
        // added to.
        campo(w)->setText(QString());
        Controls::type(codigo);
        // Leaving the field is what makes the card look the article up and fill the grid; the
        // typed text alone would not do it.
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
    }

    // Makes the grid hold exactly these codes: rows removed or appended as the operator does,
    // then the cells written.
    static void poeLinhas(QWidget *w, const QStringList &codigos)
    {
        DataGrid *g = grelha(w);
        // Controls::press names no widget, so the Down keys below reach the grid only if it has
        // the focus.
        g->setFocus();
        waitForPostedEvents();
        // Rows go from the end. With X1 and X2 shown and {"X2"} wanted, the second row is deleted
        // and the first one is then overwritten with X2, so the result counts, not which row the
        // operator would have picked.
        while (g->rowCount() > codigos.size())
            g->deleteRow(g->rowCount() - 1);
        // Down on the last row appends one, even when that row is still blank: going from two rows
        // to six takes four presses. The grid must hold a row to start from, which the card
        // ensures by showing an empty one for an article without equivalents.
        while (g->rowCount() < codigos.size()) {
            g->setCurrentCell(g->rowCount() - 1, 0);
            Controls::press(Qt::Key_Down);
        }
        // A null QString becomes a null cell and "" an empty text. Both kinds of blank can occur
        // in the grid, and the save has to skip both.
        for (int i = 0; i < codigos.size(); ++i)
            g->setValue(i, Coluna, codigos[i].isNull() ? QVariant() : QVariant(codigos[i]));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The library is found beside the tests, never through a registration elsewhere.
        QVERIFY(m_config.isValid());
        // Set before init opens the first database, since the variable holds for the whole process
        // and is read by code that runs later.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        artigo(QStringLiteral("A1"), QStringLiteral("Filtro de óleo"));
        artigo(QStringLiteral("B1"), QStringLiteral("Pastilhas"));
        equivalente(QStringLiteral("A1"), QStringLiteral("X1"));
        equivalente(QStringLiteral("A1"), QStringLiteral("X2"));
        // B1 shares the code X2 with A1, so a save or deletion that went by the equivalent's code
        // instead of by its article would be noticed in B1's list.
        equivalente(QStringLiteral("B1"), QStringLiteral("X2"));
        m_main = std::make_unique<MainWindow>();
    }
    void cleanup()
    {
        // The order matters: cards are unloaded while their window and database still exist, the
        // events this posts are worked off, then the main window goes, and the database last.
        FormRegistry::unloadAll();
        waitForPostedEvents();
        m_main.reset();
        m_shop.reset();
    }

    void opensOnTheCurrentArticle_data()
    {
        QTest::addColumn<QString>("sArt");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("nome");
        // An empty list means the grid must be hidden, while a list with one "" means it is
        // visible with a single blank row. The two must not be confused when rows are added here.
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("from the menu: empty card") << "" << true << "" << QStringList();
        QTest::newRow("an article with equivalents")
            << "A1" << true << "Filtro de óleo" << QStringList{"X1", "X2"};
        QTest::newRow("typed in another case")
            << "a1" << true << "Filtro de óleo" << QStringList{"X1", "X2"};
        // C1 is not among the articles of init; the test body inserts it before opening the card.
        QTest::newRow("an article without equivalents: one empty row")
            << "C1" << true << "Velas" << QStringList{""};
        QTest::newRow("a leading blank finds nothing") << " A1" << false << "" << QStringList();
        // X1 is stored only as ArtigoEquivalente, and the card looks its code up among the
        // articles themselves.
        QTest::newRow("an equivalent is no article") << "X1" << false << "" << QStringList();
    }
    void opensOnTheCurrentArticle()
    {
        QFETCH(QString, sArt);
        QFETCH(bool, existe);
        QFETCH(QString, nome);
        QFETCH(QStringList, linhas);
        artigo(QStringLiteral("C1"), QStringLiteral("Velas"));
        // Set up before abre, because the box for an unknown code appears while the card is
        // opening.
        MessageBoxScript boxes;
        if (!existe)
            boxes.expect(NaoExiste, MessageBoxButton::Ok);
        frmFichaEquivalente *w = abre(sArt);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Introdução de Equivalências"));
        // The fetched variables hide the helpers of the same names, hence the :: here and for
        // linhas below.
        QCOMPARE(::nome(w), nome);
        QCOMPARE(grelha(w)->isVisible(), !linhas.isEmpty());
        if (!linhas.isEmpty()) {
            QStringList mostradas = ::linhas(w);
            mostradas.sort();
            QCOMPARE(mostradas, linhas);
            QCOMPARE(grelha(w)->column(Coluna).caption(), QStringLiteral("Equivalência"));
        }
    }

    void savesTheGridAsTheArticlesWholeList_data()
    {
        QTest::addColumn<QStringList>("grelha");
        QTest::addColumn<QStringList>("guardados");
        QTest::addColumn<QStringList>("rapidos"); // quick-access codes afterwards
        QTest::newRow("unchanged")
            << QStringList{"X1", "X2"} << QStringList{"X1", "X2"} << QStringList{"X1", "X2"};
        QTest::newRow("one removed") << QStringList{"X2"} << QStringList{"X2"} << QStringList{"X2"};
        // The blank at the end of "N-9 " must survive in both tables; only codes made up wholly of
        // blanks are dropped.
        QTest::newRow("one added, kept untrimmed")
            << QStringList{"X1", "X2", "N-9 "} << QStringList{"N-9 ", "X1", "X2"}
            << QStringList{"N-9 ", "X1", "X2"};
        // Traced through the save: X1 is stored, "  ", the null cell and "" are skipped, n5 is
        // stored, and N5 is dropped as the same code in other letters. The spelling met first
        // wins, leaving X1 and n5.
        QTest::newRow("twice, and blank rows")
            << QStringList{"X1", "  ", QString(), "n5", "N5", ""} << QStringList{"X1", "n5"}
            << QStringList{"X1", "n5"};
        // One blank row is how a cleared grid looks, and saving it leaves the article with no
        // pairs.
        QTest::newRow("all removed") << QStringList{""} << QStringList() << QStringList();
    }
    void savesTheGridAsTheArticlesWholeList()
    {
        QFETCH(QStringList, grelha);
        QFETCH(QStringList, guardados);
        QFETCH(QStringList, rapidos);
        MessageBoxScript boxes;
        // The card is opened empty and the code typed, so this test goes through the field,
        // whereas opensOnTheCurrentArticle goes through sArt.
        frmFichaEquivalente *w = abre();
        QVERIFY(w);
        escreveCodigo(w, QStringLiteral("A1"));
        QVERIFY(::grelha(w)->isVisible());
        poeLinhas(w, grelha);
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        QCOMPARE(this->guardados(QStringLiteral("A1")), guardados);
        // The other article's pair with the same code is untouched.
        QCOMPARE(this->guardados(QStringLiteral("B1")), (QStringList{"X2"}));
        // Only the codes this card stored become quick-access codes.
        QStringList esperados = rapidos;
        // X1 and X2 are taken out of both sides, so the comparison covers just the newly entered
        // codes. For {"N-9 ", "X1", "X2"} it is "N-9 " that remains, and for the unchanged grid
        // both sides are empty.
        esperados.removeAll(QStringLiteral("X1"));
        esperados.removeAll(QStringLiteral("X2"));
        QStringList novos = acessoRapido();
        novos.removeAll(QStringLiteral("X1"));
        novos.removeAll(QStringLiteral("X2"));
        QCOMPARE(novos, esperados);
        // Back to an empty card.
        QCOMPARE(campo(w)->text(), QString());
        QCOMPARE(nome(w), QString());
        QVERIFY(!::grelha(w)->isVisible());
        QCOMPARE(Controls::focused(), campo(w));
    }

    // This card's save and another desk's rewrite of the same article's list (from the article
    // card, naming it in other letters) at the same moment: the article ends with one of the two
    // lists whole, and both desks saved without an error.
    void saveMeetingAnotherDesksRewriteLeavesOneOfTheLists()
    {
        // The two lists share no code, so a result such as F-1 with O-2 can be told at once from
        // either list stored whole. Both are written in sorted order, as guardados returns them.
        const QStringList daFicha{QStringLiteral("F-1"), QStringLiteral("F-2")};
        const QStringList doOutro{QStringLiteral("O-1"), QStringLiteral("O-2")};
        frmFichaEquivalente *w = abre();
        QVERIFY(w);
        TwoDesks desks(*m_shop);
        RaceTally tally(QStringLiteral("mixed both lists"));
        // Whether the two saves really overlap depends on timing, so the meeting is repeated and
        // the tally judges all rounds together.
        for (int round = 0; round < 60; ++round) {
            // Puts the list back to X1 and X2, so a round cannot pass on what the previous one
            // left behind.
            db().Executa(QStringLiteral("DELETE FROM kvr_equivalencias WHERE ArtigoPai = 'A1'"));
            equivalente(QStringLiteral("A1"), QStringLiteral("X1"));
            equivalente(QStringLiteral("A1"), QStringLiteral("X2"));
            // A successful save empties the card, so the code has to be entered again in each
            // round.
            escreveCodigo(w, QStringLiteral("A1"));
            poeLinhas(w, daFicha);
            bool gravouOutro = false;
            desks.round([&] { Controls::click(Controls::find(w, QStringLiteral("btConf"))); },
                        [&](AcessoDados &desk) {
                            cl_NewArtigos outro;
                            outro.setBd(&desk);
                            // The other desk names the article "a1" while the card uses "A1"; the
                            // two saves must still be treated as writing the same list.
                            outro.setCodigoNext(QStringLiteral("a1"));
                            gravouOutro = outro.GravaEquivalencias(doOutro);
                        });
            waitForPostedEvents();
            const QStringList lista = guardados(QStringLiteral("A1"));
            // The first argument records a mixture of the lists; the second says whether the round
            // went as it should: one list whole, the other desk's save reported as done, the card
            // emptied by its own save, and no box or error at either desk.
            tally.add(RaceTally::mixes(lista, daFicha, doOutro),
                      gravouOutro && (lista == daFicha || lista == doOutro) &&
                          campo(w)->text().isEmpty() && desks.firstBoxes().isEmpty() &&
                          desks.secondBoxes().isEmpty() && desks.secondError().isEmpty());
        }
        QVERIFY2(tally.clean(), qPrintable(tally.text()));
    }

    void aCodeLongerThanItsColumnIsNeitherCutNorStored()
    {
        MessageBoxScript boxes;
        frmFichaEquivalente *w = abre();
        QVERIFY(w);
        escreveCodigo(w, QStringLiteral("A1"));
        DataGrid *g = grelha(w);
        // The stored code's 25 characters, known on either engine.
        QCOMPARE(g->column(Coluna).editLength(), 25);
        // The letters A to Y, exactly 25 characters; adding Z gives the 26 that the message below
        // names.
        const QString vinteCinco = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");

        // Pasted over a code: the whole text is refused, the code stays as it was.
        g->setFocus();
        g->setCurrentCell(1, 0);
        QGuiApplication::clipboard()->setText(vinteCinco + QStringLiteral("Z"));
        // F2 opens the cell's editor, so the paste goes into the code being edited.
        Controls::press(Qt::Key_F2);
        // Expected before the paste, as the box opens while the key press is still being handled.
        boxes.expect(QStringLiteral("Informação"),
                     QStringLiteral("O texto tem 26 caracteres e a coluna \"Equivalência\" aceita "
                                    "no máximo 25; a célula fica como estava."),
                     MessageBoxButton::Ok);
        Controls::press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(boxes.pending(), 0);
        // Closes the editor on the unchanged X2 and, from the last row, moves on to a new blank
        // one. That is the third, empty entry in the next comparison and the row the following
        // typing fills.
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
        QCOMPARE(linhas(w), (QStringList{"X1", "X2", ""}));

        // Typed into the free row: the 26th character is not taken.
        Controls::type(vinteCinco + QStringLiteral("Z"));
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
        QCOMPARE(linhas(w).at(2), vinteCinco);

        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        QCOMPARE(guardados(QStringLiteral("A1")), (QStringList{vinteCinco, "X1", "X2"}));
        QVERIFY(boxes.unexpected().isEmpty());
    }

    void codeTypedInACellIsSavedWithoutLeavingIt()
    {
        MessageBoxScript boxes;
        artigo(QStringLiteral("C1"), QStringLiteral("Velas"));
        frmFichaEquivalente *w = abre();
        QVERIFY(w);
        escreveCodigo(w, QStringLiteral("C1"));
        DataGrid *g = grelha(w);
        QCOMPARE(linhas(w), QStringList{""});
        g->setFocus();
        g->setCurrentCell(0, 0);
        // No Enter or Tab follows, so the text is still in the open editor when the button is
        // clicked; the save must take it from there.
        Controls::type(QStringLiteral("V-77"));
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        QCOMPARE(guardados(QStringLiteral("C1")), QStringList{"V-77"});
        QVERIFY(acessoRapido().contains(QStringLiteral("V-77")));
        // Saving it again unchanged stores nothing new.
        escreveCodigo(w, QStringLiteral("C1"));
        QCOMPARE(linhas(w), QStringList{"V-77"});
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        // guardados keeps duplicates, so a second V-77 pair would show here.
        QCOMPARE(guardados(QStringLiteral("C1")), QStringList{"V-77"});
    }

    void deleteAllAsksFirst_data()
    {
        // The answer travels as an int, so the enum needs no meta-type declaration for the data
        // table; the test casts it back.
        QTest::addColumn<int>("resposta");
        QTest::newRow("No changes nothing") << int(MessageBoxButton::No);
        QTest::newRow("Yes deletes every equivalent") << int(MessageBoxButton::Yes);
    }
    void deleteAllAsksFirst()
    {
        QFETCH(int, resposta);
        const bool sim = MessageBoxButton(resposta) == MessageBoxButton::Yes;
        MessageBoxScript boxes;
        frmFichaEquivalente *w = abre(QStringLiteral("A1"));
        QVERIFY(w);
        // Unsaved edits are not what the deletion works from.
        poeLinhas(w, {QStringLiteral("X1")});
        boxes.expect(Pergunta, MessageBoxButton(resposta));
        Controls::click(Controls::find(w, QStringLiteral("btAnular")));
        waitForPostedEvents();
        // constLast needs a box to have been shown; on an empty list it has nothing to return.
        const MessageBoxRequest &caixa = boxes.shown().constLast();
        QCOMPARE(caixa.icon, MessageBoxIcon::Question);
        // With No as the default, pressing Enter in the box by reflex deletes nothing.
        QCOMPARE(caixa.defaultButton, MessageBoxButton::No);
        QCOMPARE(caixa.buttons,
                 (QList<MessageBoxButton>{MessageBoxButton::Yes, MessageBoxButton::No}));
        // After No the table still holds X1 and X2 although the grid was cut down to X1, so the
        // question alone saves no edits.
        QCOMPARE(guardados(QStringLiteral("A1")), sim ? QStringList() : (QStringList{"X1", "X2"}));
        QCOMPARE(guardados(QStringLiteral("B1")), (QStringList{"X2"}));
        QCOMPARE(campo(w)->text(), sim ? QString() : QStringLiteral("A1"));
        QCOMPARE(grelha(w)->isVisible(), !sim);
    }

    void refusedSaveWritesNothingAndKeepsTheGrid()
    {
        MessageBoxScript boxes;
        frmFichaEquivalente *w = abre(QStringLiteral("A1"));
        QVERIFY(w);
        const QStringList editada{QStringLiteral("X1"), QStringLiteral("NOVO-1")};
        poeLinhas(w, editada);
        // The quick-access codes are gone: the first code's pair is written, its quick-access
        // code is not, and the library gives up.
        db().Executa(QStringLiteral("DROP VIEW kvr_view_JuntaCodigoArtigos"));
        db().Executa(QStringLiteral("DROP TABLE kvr_AcessoRapido"));
        // Any box is answered here, without fixing its text, because the message comes from the
        // failing statement; the number of boxes and the title are checked afterwards.
        boxes.answer(MessageBoxButton::Ok);
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().constFirst().title, QStringLiteral("Ostrevan"));
        // The deletion that came first was undone with the rest.
        QCOMPARE(guardados(QStringLiteral("A1")), (QStringList{"X1", "X2"}));
        // A transaction left open would take in whatever the card writes next.
        QVERIFY(!db().emTransacao());
        QCOMPARE(campo(w)->text(), QStringLiteral("A1"));
        QCOMPARE(nome(w), QStringLiteral("Filtro de óleo"));
        QVERIFY(grelha(w)->isVisible());
        // Compared unsorted: the operator finds the edited rows in their own order and can try
        // again.
        QCOMPARE(linhas(w), editada);
    }

    void cancelAndPickList()
    {
        MessageBoxScript boxes;
        frmFichaEquivalente *w = abre(QStringLiteral("A1"));
        QVERIFY(w);
        poeLinhas(w, {QStringLiteral("Q")});
        Controls::click(Controls::find(w, QStringLiteral("btCancelar")));
        waitForPostedEvents();
        QCOMPARE(campo(w)->text(), QString());
        QVERIFY(!grelha(w)->isVisible());
        QCOMPARE(guardados(QStringLiteral("A1")), (QStringList{"X1", "X2"}));
        // The empty code keeps the focus after the Tab the cancel sends.
        QCOMPARE(Controls::focused(), campo(w));

        DialogScript lista;
        // The steps are registered before the click, because the list runs while the click is
        // being handled. A QCOMPARE failing in here returns from the lambda alone, so the list
        // would then not get its Return.
        lista.expect<JanelaLista>([](JanelaLista &l) {
            QCOMPARE(l.windowTitle(), QStringLiteral("Lista de Artigos"));
            auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
            filtro->setFocus();
            // Of the articles init creates, only B1 has a "b" in its code or name, so Return picks
            // it.
            QTest::keyClicks(filtro, QStringLiteral("b"));
            QTest::keyClick(filtro, Qt::Key_Return);
        });
        Controls::click(Controls::find(w, QStringLiteral("btLista")));
        waitForPostedEvents();
        // Picking from the list has to lead to the same state as typing the code: name shown and
        // grid filled.
        QCOMPARE(campo(w)->text(), QStringLiteral("B1"));
        QCOMPARE(nome(w), QStringLiteral("Pastilhas"));
        QCOMPARE(linhas(w), QStringList{"X2"});
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output is included by hand on the next line;
// without it the meta-object would be missing.
QTEST_MAIN(tst_frmFichaEquivalente)
#include "tst_frmFichaEquivalente.moc"
