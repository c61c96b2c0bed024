// The needs review, opened as the main window opens it (its ERP login first): the filters, the
// grid of open needs with its ticks and cell checks, marking, storing and deleting the ticked
// needs, and ordering them from their suppliers through the in-house ERP.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "NeedsShop.h"
#include "PostedEvents.h"

#include "core/Login.h"
#include "core/mod_main.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/ValueConversions.h"
#include "purchase_needs/RupturaStocks.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

// Drives the RupturaStocks window with real clicks and keys and checks both what it shows and what
// it leaves in the database. The helpers below find controls by name, act on them and wait for
// posted events, so a test can compare straight after each step. A test usually opens the window
// through abre, loads the grid with btCarga, edits or ticks rows and presses one of the action
// buttons; it then reads the grid through linhas and the tables through the shop. Message boxes
// and dialogs are scripted before the action that brings them up, because they would otherwise
// wait for an operator.
const QString Informacao = QStringLiteral("Informação");
const QString NadaSelecionado = QStringLiteral("Não foram selecionadas necessidades");

// Fields 0 and 1 hold the first and last article, 2 and 3 the first and last supplier.
kvr_input *campo(QWidget *w, int i)
{
    return Controls::find<kvr_input>(w, QStringLiteral("Campo"), i);
}

// Also finds the grid while it is hidden, which several tests need to read the rows it still
// holds.
DataGrid *grelha(QWidget *w)
{
    return Controls::find<DataGrid>(w, QStringLiteral("Grelha"));
}

// The wait lets whatever the click posted to the event loop run, so the caller sees the finished
// result.
void clica(QWidget *w, const QString &botao)
{
    Controls::click(Controls::find(w, botao));
    waitForPostedEvents();
}

// The grid's rows: "article/supplier quantity price reference", and "*" when ticked.
QStringList linhas(QWidget *w)
{
    DataGrid *g = grelha(w);
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
        // The space before the reference is written even when there is none: a row without one
        // reads "B2/11 1 15 ", and "B2/11 1 15  *" with two spaces when ticked.
        out << QStringLiteral("%1/%2 %3 %4 %5%6")
                   .arg(Mod_Tools::ValorTexto(g->value(r, QStringLiteral("Artigo"))),
                        Mod_Tools::ValorTexto(g->value(r, QStringLiteral("Fornec"))),
                        Mod_Tools::ValorMoeda(g->value(r, QStringLiteral("Qtd"))).toPlainText(),
                        Mod_Tools::ValorMoeda(g->value(r, QStringLiteral("PrUnit"))).toPlainText(),
                        Mod_Tools::ValorTexto(g->value(r, QStringLiteral("RefArt"))),
                        g->value(r, QStringLiteral("Inactivo")).toBool() ? QStringLiteral(" *")
                                                                         : QString());
    }
    return out;
}

// Types into a cell of the grid as the operator does and leaves it with Tab.
void escreveCelula(QWidget *w, int linha, const QString &chave, const QString &texto)
{
    DataGrid *g = grelha(w);
    // Controls::press names no widget, so the key goes to whatever has the focus; the grid must
    // have it first.
    g->setFocus();
    g->setCurrentCell(linha, g->columnIndex(chave));
    g->setCurrentCellText(texto);
    Controls::press(Qt::Key_Tab);
    waitForPostedEvents();
}

// Ticks (or unticks) a row with the space bar on its tick cell.
void marca(QWidget *w, int linha)
{
    DataGrid *g = grelha(w);
    g->setFocus();
    // The tick is kept in the column with the key "Inactivo". The space bar toggles it, so a
    // second call on the same row takes the tick away.
    g->setCurrentCell(linha, g->columnIndex(QStringLiteral("Inactivo")));
    Controls::press(Qt::Key_Space);
    waitForPostedEvents();
}

// Types into a filter field and leaves it with Tab.
void filtra(QWidget *w, int i, const QString &texto)
{
    campo(w, i)->setFocus();
    // Emptied first so that the typed text does not join an earlier filter.
    campo(w, i)->setText(QString());
    Controls::type(texto);
    Controls::press(Qt::Key_Tab);
    waitForPostedEvents();
}

} // namespace

// Each test starts from the three open needs, the one ordered need and the one help row that init
// records. The window keeps a pointer to the shop's database, so the shop has to outlive it;
// cleanup takes them down in that order.
class tst_RupturaStocks : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<NeedsShop> m_shop;
    std::unique_ptr<RupturaStocks> m_janela;
    qint32 m_a1 = 0, m_b2 = 0, m_c3 = 0;
    AcessoDados &db() { return m_shop->db(); }

    // Opens the window as the main window does, answering its ERP login; shown modeless so
    // that the test drives it.
    RupturaStocks *abre()
    {
        m_janela = std::make_unique<RupturaStocks>();
        m_janela->bd = &db();
        m_janela->Load();
        {
            // The script must be in place before mostra, which stays in the login prompt until it
            // is answered. The block ends it there, so a later dialog needs a script of its own.
            DialogScript dialogs;
            SalesShop::answerLogin(dialogs);
            m_janela->mostra();
        }
        // A failed opening is returned as null rather than checked here: QVERIFY in a helper would
        // leave only the helper, while the caller's QVERIFY(w) ends the test.
        if (!m_janela->bFezLogin())
            return nullptr;
        m_janela->show();
        // Key presses and focus checks work only once the window is active.
        if (!QTest::qWaitForWindowActive(m_janela.get()))
            return nullptr;
        waitForPostedEvents();
        return m_janela.get();
    }

    // The article's total on supplier orders, which the ERP raises when an order is made. A1
    // starts at 3.
    Currency encomendadoAoFornecedor(const QString &artigo)
    {
        return m_shop->money(QStringLiteral("SELECT TOTENCFO FROM ARTIGOS WHERE CODIGO = ?"),
                             {artigo});
    }

    // Makes marking needs as ordered fail, as a refusing database would.
    void recusaMarcacao()
    {
        // PostgreSQL needs a function for the trigger to call, while SQLite raises the error in
        // the trigger body. Both refuse only updates that leave Processado at 1, and both use the
        // same text, so the test can look for it on either database.
        if (TestDatabase::isPostgres()) {
            db().Executa(QStringLiteral(
                "CREATE FUNCTION recusa_marcacao() RETURNS trigger LANGUAGE plpgsql AS $$ "
                "BEGIN RAISE EXCEPTION 'marcação recusada'; END $$"));
            db().Executa(QStringLiteral(
                "CREATE TRIGGER recusa BEFORE UPDATE ON kvr_Necessidades "
                "FOR EACH ROW WHEN (NEW.Processado = 1) EXECUTE FUNCTION recusa_marcacao()"));
        } else {
            db().Executa(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON kvr_Necessidades "
                                        "WHEN NEW.Processado = 1 "
                                        "BEGIN SELECT RAISE(ABORT, 'marcação recusada'); END"));
        }
    }

private Q_SLOTS:
    void init()
    {
        // The needs get their Ids in this order, and needs() lists by Id, so the ordered "A1/1 9
        // 1" comes last in the expected lists unless a test adds more.
        m_shop = std::make_unique<NeedsShop>();
        m_a1 = m_shop->addNeed(QStringLiteral("A1"), QStringLiteral("F1"), "2", "5",
                               QStringLiteral("R-F1-A1"));
        m_b2 = m_shop->addNeed(QStringLiteral("B2"), QStringLiteral("11"), "1", "15");
        m_c3 = m_shop->addNeed(QStringLiteral("C3"), QStringLiteral("1"), "4", "0");
        // Ordered before: never listed.
        m_shop->addNeed(QStringLiteral("A1"), QStringLiteral("1"), "9", "0", QString(), 1);
        // The only help row at the start: it gives A1 a reference at supplier 11, and it is the 1
        // that later counts of AjudaCmp begin from.
        m_shop->addHelp(QStringLiteral("A1"), QStringLiteral("11"), QStringLiteral("R-11-A1"),
                        QDate(2024, 1, 10), "6");
    }
    void cleanup()
    {
        // The window goes first, then the events it posted are run, and only then the database
        // they may use. A test that makes its own window leaves m_janela null.
        if (m_janela)
            m_janela->Unload();
        m_janela.reset();
        waitForPostedEvents();
        m_shop.reset();
    }

    void theErpLoginDecidesWhetherTheWindowOpens_data()
    {
        QTest::addColumn<QString>("senha"); // "-": the prompt cancelled
        QTest::addColumn<bool>("abre");
        QTest::addColumn<bool>("falhou");

        // Only the wrong password brings a message; cancelling or leaving the password empty ends
        // quietly.
        QTest::newRow("the shop's ERP user") << SalesShop::password() << true << false;
        QTest::newRow("cancelled") << "-" << false << false;
        QTest::newRow("an empty password") << "" << false << false;
        QTest::newRow("a wrong password") << "errada" << false << true;
    }
    void theErpLoginDecidesWhetherTheWindowOpens()
    {
        QFETCH(QString, senha);
        QFETCH(bool, abre);
        QFETCH(bool, falhou);

        // Made here rather than through abre, which reports a refused login as null and would
        // leave nothing to examine.
        RupturaStocks janela;
        janela.bd = &db();
        janela.Load();
        MessageBoxScript boxes;
        if (falhou)
            boxes.expect(QStringLiteral("Não foi possivel ligar ao Sage 100c (2022S)"),
                         MessageBoxButton::Ok);
        {
            DialogScript dialogs;
            // The dash stands for cancelling because the empty text is already a case of its own,
            // an answered prompt without a password.
            if (senha == QLatin1String("-"))
                SalesShop::cancelLogin(dialogs);
            else
                SalesShop::answerLogin(dialogs, SalesShop::user(), senha);
            janela.mostra();
        }
        // Login flag, loaded state and ERP connection must agree: a refused login leaves the
        // window unloaded and without a connection, not merely hidden.
        QCOMPARE(janela.bFezLogin(), abre);
        QCOMPARE(janela.isLoaded(), abre);
        QCOMPARE(janela.LigNextVA() != nullptr, abre);
        if (!abre)
            return;
        QVERIFY(janela.LigNextVA()->ligado());
        QCOMPARE(janela.windowTitle(), QStringLiteral("Encomendar a Fornecedores"));
        // Leaving closes the connection with the window.
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        // The window object outlives its closing here, so it can still be asked about its state.
        clica(&janela, QStringLiteral("btSair"));
        QVERIFY(!janela.isLoaded());
        QVERIFY(!janela.LigNextVA());
    }

    void filtersListTheOpenNeeds_data()
    {
        QTest::addColumn<QStringList>("filtros");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("listadas");

        QTest::newRow("no filter: every open need by article")
            << QStringList{"", "", "", ""} << ""
            << QStringList{"A1/F1 2 5 R-F1-A1", "B2/11 1 15 ", "C3/1 4 0 "};
        // The filter is typed in small letters and still reaches article B2.
        QTest::newRow("only the last article") << QStringList{"", "b2", "", ""} << ""
                                               << QStringList{"A1/F1 2 5 R-F1-A1", "B2/11 1 15 "};
        // Codes compare as text, so "1" to "11" takes in both suppliers and leaves out F1.
        QTest::newRow("a supplier range")
            << QStringList{"", "", "1", "11"} << "" << QStringList{"B2/11 1 15 ", "C3/1 4 0 "};
        // The expected list is empty only to fill the column; a refused case returns before any
        // list is compared.
        QTest::newRow("an article not on file is refused")
            << QStringList{"ZZ", "", "", ""} << "Artigo inexistente!" << QStringList{};
        QTest::newRow("a supplier not on file is refused")
            << QStringList{"", "", "", "ZZ"} << "Fornecedor inexistente!" << QStringList{};
    }
    void filtersListTheOpenNeeds()
    {
        QFETCH(QStringList, filtros);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, listadas);

        RupturaStocks *w = abre();
        QVERIFY(w);
        // The grid stays hidden until a load has found something.
        QVERIFY(!grelha(w)->isVisible());
        MessageBoxScript boxes;
        // Told when the field is left, and again when loading tries to leave it.
        if (!mensagem.isEmpty())
            boxes.expect(Informacao, mensagem, MessageBoxButton::Ok)
                .expect(Informacao, mensagem, MessageBoxButton::Ok);
        // Empty filters are skipped, so those fields are not even entered.
        for (int i = 0; i < 4; ++i) {
            if (filtros[i].isEmpty())
                continue;
            filtra(w, i, filtros[i]);
            // A refusal case fills a single field, so the test can end at the first one it has
            // typed.
            if (!mensagem.isEmpty()) {
                // Refused: the operator stays in the field and the load does not happen.
                QCOMPARE(Controls::focused(), campo(w, i));
                clica(w, QStringLiteral("btCarga"));
                QVERIFY(!grelha(w)->isVisible());
                return;
            }
        }
        // Reached only when no filter was refused.
        clica(w, QStringLiteral("btCarga"));
        QVERIFY(grelha(w)->isVisible());
        QCOMPARE(linhas(w), listadas);
    }

    void aLoadThatFindsNothingHidesTheGridAndKeepsItsRows()
    {
        RupturaStocks *w = abre();
        QVERIFY(w);
        clica(w, QStringLiteral("btCarga"));
        QCOMPARE(linhas(w).size(), 3);
        // Articles from C3 on leave C3/1, and suppliers from F1 on drop it, since "1" sorts before
        // "F1": nothing is left to list.
        filtra(w, 0, QStringLiteral("C3"));
        filtra(w, 2, QStringLiteral("F1"));
        clica(w, QStringLiteral("btCarga"));
        QVERIFY(!grelha(w)->isVisible());
        // The three rows are those of the first load. Hiding does not empty the grid, so a visible
        // grid is the sign of a load that found rows.
        QCOMPARE(linhas(w).size(), 3);
    }

    void markingAndUnmarkingReloadEveryRow()
    {
        RupturaStocks *w = abre();
        QVERIFY(w);
        // One button serves both ways, and its caption tells which comes next.
        auto *marcar = Controls::find<PushButton>(w, QStringLiteral("btMarcar"));
        QCOMPARE(marcar->text(), QStringLiteral("&Marcar"));
        clica(w, QStringLiteral("btCarga"));
        escreveCelula(w, 0, QStringLiteral("Qtd"), QStringLiteral("7"));
        QCOMPARE(linhas(w).first(), QStringLiteral("A1/F1 7 5 R-F1-A1"));

        clica(w, QStringLiteral("btMarcar"));
        QCOMPARE(marcar->text(), QStringLiteral("&Desmarcar"));
        // The 7 typed into the first row is gone: marking reads the needs again, so an edit that
        // was not stored falls back to the recorded 2.
        QCOMPARE(linhas(w), (QStringList{"A1/F1 2 5 R-F1-A1 *", "B2/11 1 15  *", "C3/1 4 0  *"}));

        // The same holds for unmarking, where this 3 falls back to 1.
        escreveCelula(w, 1, QStringLiteral("Qtd"), QStringLiteral("3"));
        clica(w, QStringLiteral("btMarcar"));
        QCOMPARE(marcar->text(), QStringLiteral("&Marcar"));
        QCOMPARE(linhas(w), (QStringList{"A1/F1 2 5 R-F1-A1", "B2/11 1 15 ", "C3/1 4 0 "}));
    }

    void cellChecks_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("linha"); // the first row afterwards

        QTest::newRow("a quantity of letters") << "Qtd"
                                               << "abc"
                                               << "Valor inválido!"
                                               << "A1/F1 2 5 R-F1-A1";
        // An empty cell is refused and the old quantity comes back; it is not taken as zero.
        QTest::newRow("an empty quantity") << "Qtd"
                                           << ""
                                           << "Valor inválido!"
                                           << "A1/F1 2 5 R-F1-A1";
        QTest::newRow("a price of letters") << "PrUnit"
                                            << "x1"
                                            << "Valor inválido!"
                                            << "A1/F1 2 5 R-F1-A1";
        // Typed with a decimal comma; linhas writes the value with a point.
        QTest::newRow("a quantity with decimals") << "Qtd"
                                                  << "2,5"
                                                  << ""
                                                  << "A1/F1 2.5 5 R-F1-A1";
        // A lone space counts as no supplier.
        QTest::newRow("no supplier") << "Fornec"
                                     << " "
                                     << "Campo obrigatório"
                                     << "A1/F1 2 5 R-F1-A1";
        QTest::newRow("a supplier not on file") << "Fornec"
                                                << "ZZ"
                                                << "Fornecedor não existente!"
                                                << "A1/F1 2 5 R-F1-A1";
        // The reference belongs to the supplier, so the R-F1-A1 of F1 gives way to the one in the
        // help row for A1 and supplier 11.
        QTest::newRow("a supplier with purchase help brings its reference") << "Fornec"
                                                                            << "11"
                                                                            << ""
                                                                            << "A1/11 2 5 R-11-A1";
        // A1 has no help row for supplier 1. Keeping the reference of F1 would order under another
        // supplier's code, so the cell is emptied.
        QTest::newRow("a supplier without purchase help empties the reference") << "Fornec"
                                                                                << "1"
                                                                                << ""
                                                                                << "A1/1 2 5 ";
    }
    void cellChecks()
    {
        QFETCH(QString, chave);
        QFETCH(QString, escrito);
        QFETCH(QString, mensagem);
        QFETCH(QString, linha);

        RupturaStocks *w = abre();
        QVERIFY(w);
        clica(w, QStringLiteral("btCarga"));
        MessageBoxScript boxes;
        // Set before the cell is left, because leaving it is what runs the check.
        if (!mensagem.isEmpty())
            boxes.expect(Informacao, mensagem, MessageBoxButton::Ok);
        // Every case edits row 0, the need of 2 A1 from F1 at price 5.
        escreveCelula(w, 0, chave, escrito);
        QCOMPARE(linhas(w).first(), linha);
        // A refused entry keeps the operator in its cell.
        if (!mensagem.isEmpty())
            QCOMPARE(grelha(w)->currentColumn(), grelha(w)->columnIndex(chave));
    }

    void theCellButtonPicksASupplier()
    {
        RupturaStocks *w = abre();
        QVERIFY(w);
        clica(w, QStringLiteral("btCarga"));
        DataGrid *g = grelha(w);
        g->setFocus();
        g->setCurrentCell(0, g->columnIndex(QStringLiteral("Fornec")));
        // Scripted before the click, which opens the list and does not return until it is closed.
        DialogScript dialogs;
        dialogs.expect<JanelaLista>([](JanelaLista &lista) {
            QCOMPARE(lista.windowTitle(), QStringLiteral("Lista de Fornecedores"));
            auto *filtro = Controls::find<QLineEdit>(&lista, QStringLiteral("Filtro"));
            filtro->setFocus();
            // Typing 11 narrows the list, so Return on its rows takes that supplier.
            QTest::keyClicks(filtro, QStringLiteral("11"));
            auto *linhasLista = Controls::find<QTableView>(&lista, QStringLiteral("Grelha"));
            linhasLista->setFocus();
            QTest::keyClick(linhasLista, Qt::Key_Return);
        });
        // The button sits at the right edge of the current cell, so the click lands three pixels
        // inside that edge, half way down.
        const QRect celula = g->visualRect(g->model()->index(0, g->currentColumn()));
        Controls::click(g->viewport(), QPoint(celula.right() - 3, celula.center().y()));
        waitForPostedEvents();
        // Picking from the list has the same effect as typing the code: the reference follows the
        // supplier.
        QCOMPARE(linhas(w).first(), QStringLiteral("A1/11 2 5 R-11-A1"));
    }

    void confirmStoresTheTickedRowsThenOrdersThemFromTheHiddenGrid()
    {
        RupturaStocks *w = abre();
        QVERIFY(w);
        clica(w, QStringLiteral("btCarga"));
        // Typed after the load, so it does not change the rows already listed; it is there to show
        // that confirming empties the filters.
        filtra(w, 3, QStringLiteral("F1"));
        escreveCelula(w, 0, QStringLiteral("Qtd"), QStringLiteral("3"));
        escreveCelula(w, 1, QStringLiteral("Fornec"), QStringLiteral("1"));
        // This row is changed but not ticked, so its 8 must not be stored.
        escreveCelula(w, 2, QStringLiteral("Qtd"), QStringLiteral("8"));
        marca(w, 0);
        marca(w, 1);

        clica(w, QStringLiteral("btConf"));
        // Only the ticked rows were written, and they stay open with state 0. C3 keeps its
        // recorded 4.
        QCOMPARE(m_shop->needs(), (QStringList{"A1/F1 3 0", "B2/1 1 0", "C3/1 4 0", "A1/1 9 1"}));
        QVERIFY(!grelha(w)->isVisible());
        QCOMPARE(campo(w, 3)->text(), QString());
        // Confirming puts the operator back at the first filter, ready for the next load.
        QCOMPARE(Controls::focused(), campo(w, 0));
        // Stored rows stay: the hidden grid orders them.
        clica(w, QStringLiteral("btEncomendar"));
        // The edited values are ordered: 3 of A1 from F1, and B2 from supplier 1 instead of 11. C3
        // still has no tick and is not ordered.
        QCOMPARE(m_shop->supplierOrders(), (QStringList{"F1: A1 3 5", "1: B2 1 15"}));
        QCOMPARE(m_shop->needs(), (QStringList{"A1/F1 3 1", "B2/1 1 1", "C3/1 4 0", "A1/1 9 1"}));
    }

    void deletingAsksFirst_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel deletes nothing") << false;
        QTest::newRow("OK deletes the ticked needs") << true;
    }
    void deletingAsksFirst()
    {
        QFETCH(bool, ok);

        RupturaStocks *w = abre();
        QVERIFY(w);
        clica(w, QStringLiteral("btCarga"));
        marca(w, 0);
        marca(w, 2);
        // Taken with the ticks on, so the comparison after Cancel also shows that they are kept.
        const QStringList antes = linhas(w);
        {
            MessageBoxScript boxes;
            boxes.expect(Informacao,
                         QStringLiteral("Vai anular as necessidades selecionadas!\n"
                                        "Pretende continuar?"),
                         ok ? MessageBoxButton::Ok : MessageBoxButton::Cancel);
            clica(w, QStringLiteral("btAnular"));
            // With Cancel as the default, pressing Return by habit deletes nothing.
            QCOMPARE(boxes.shown().constFirst().defaultButton, MessageBoxButton::Cancel);
        }
        if (!ok) {
            QCOMPARE(m_shop->needs(),
                     (QStringList{"A1/F1 2 0", "B2/11 1 0", "C3/1 4 0", "A1/1 9 1"}));
            QVERIFY(grelha(w)->isVisible());
            QCOMPARE(linhas(w), antes);
            return;
        }
        // The two ticked needs are gone; the unticked B2 and the need ordered earlier remain.
        QCOMPARE(m_shop->needs(), (QStringList{"B2/11 1 0", "A1/1 9 1"}));
        QVERIFY(!grelha(w)->isVisible());
        // The deleted rows left the grid: nothing more can be done to them.
        QCOMPARE(linhas(w), QStringList{"B2/11 1 15 "});
    }

    void ordersOnePerSupplierAndMarksWhatWasOrdered()
    {
        // A ticked row for supplier 11 first, then supplier 1 twice; a ticked row with no
        // quantity and an unticked one are not ordered.
        m_shop->addNeed(QStringLiteral("B2"), QStringLiteral("1"), "2", "15");
        // Quantity 0: this one gets a tick but must not reach an order.
        m_shop->addNeed(QStringLiteral("C3"), QStringLiteral("11"), "0", "1");
        // Holds the clock at this moment until the test ends, so nothing depends on the day it is
        // run.
        const ClockOverride relogio(QDateTime(QDate(2024, 6, 3), QTime(12, 0)));
        RupturaStocks *w = abre();
        QVERIFY(w);
        clica(w, QStringLiteral("btCarga"));
        // Within an article the need recorded first comes first here: B2/11 stands before B2/1.
        QCOMPARE(linhas(w), (QStringList{"A1/F1 2 5 R-F1-A1", "B2/11 1 15 ", "B2/1 2 15 ",
                                         "C3/1 4 0 ", "C3/11 0 1 "}));
        // Row 0 is left without a tick.
        for (int r : {1, 2, 3, 4})
            marca(w, r);

        clica(w, QStringLiteral("btEncomendar"));
        // Orders follow the first ticked row of each supplier. Row 1 opens the order for 11; rows
        // 2 and 3 share the one for supplier 1. Row 4 is also for 11, but its zero quantity adds
        // no line.
        QCOMPARE(m_shop->supplierOrders(), (QStringList{"11: B2 1 15", "1: B2 2 15, C3 4 0"}));
        // One from supplier 11 and two from supplier 1.
        QCOMPARE(encomendadoAoFornecedor(QStringLiteral("B2")), money("3"));
        QCOMPARE(encomendadoAoFornecedor(QStringLiteral("C3")), money("4"));
        // Three ordered now and the one init recorded as ordered.
        QCOMPARE(m_shop->count(
                     QStringLiteral("SELECT COUNT(*) FROM kvr_Necessidades WHERE Processado = 1")),
                 4);
        // Cleared, and the ordered rows are out of the grid.
        QVERIFY(!grelha(w)->isVisible());
        // The row without a quantity was not ordered, so it stays and keeps its tick.
        QCOMPARE(linhas(w), (QStringList{"A1/F1 2 5 R-F1-A1", "C3/11 0 1  *"}));
        // Every row with a quantity left its proposal, the unticked one too.
        QCOMPARE(m_shop->count(QStringLiteral("SELECT COUNT(*) FROM AjudaCmp")), 5);
        // The five are the row from init and one for each of the four needs with a quantity. A1
        // from F1 was never ticked, yet its reference is stored.
        QCOMPARE(m_shop->value(QStringLiteral("SELECT RefArt FROM AjudaCmp WHERE Artigo = 'A1' "
                                              "AND Forneced = 'F1'")),
                 QVariant(QStringLiteral("R-F1-A1")));

        // A second press finds nothing more to order.
        MessageBoxScript boxes;
        // C3/11 still has its tick, but a ticked row without a quantity does not count as
        // selected.
        boxes.expect(Informacao, NadaSelecionado, MessageBoxButton::Ok);
        clica(w, QStringLiteral("btEncomendar"));
        QCOMPARE(m_shop->supplierOrders().size(), 2);
    }

    void aRefusedSupplierIsToldAndTheOthersAreOrdered()
    {
        RupturaStocks *w = abre();
        QVERIFY(w);
        clica(w, QStringLiteral("btCarga"));
        marca(w, 0);
        marca(w, 1);
        // Another desk removed supplier F1 meanwhile: the ERP refuses its order.
        db().Executa(QStringLiteral("DELETE FROM FORNEC WHERE CODIGO = 'F1'"));
        {
            MessageBoxScript boxes;
            boxes.expect(Informacao, QStringLiteral("O fornecedor F1 não existe."),
                         MessageBoxButton::Ok);
            clica(w, QStringLiteral("btEncomendar"));
        }
        // The refusal of F1 ends only that supplier's order; the one for 11 is still made.
        QCOMPARE(m_shop->supplierOrders(), QStringList{"11: B2 1 15"});
        // Only the need that was really ordered is marked, so A1 from F1 stays open.
        QCOMPARE(m_shop->needs(), (QStringList{"A1/F1 2 0", "B2/11 1 1", "C3/1 4 0", "A1/1 9 1"}));
        QVERIFY(!grelha(w)->isVisible());
        clica(w, QStringLiteral("btCarga"));
        // The refused need is listed again after a load because it is still open, even though its
        // supplier is no longer on file.
        QCOMPARE(linhas(w), (QStringList{"A1/F1 2 5 R-F1-A1", "C3/1 4 0 "}));
    }

    void onlyUntickedRowsOrderNothing()
    {
        RupturaStocks *w = abre();
        QVERIFY(w);
        clica(w, QStringLiteral("btCarga"));
        // An edit does not select a row; only the tick does.
        escreveCelula(w, 0, QStringLiteral("Qtd"), QStringLiteral("5"));
        MessageBoxScript boxes;
        boxes.expect(Informacao, NadaSelecionado, MessageBoxButton::Ok);
        clica(w, QStringLiteral("btEncomendar"));
        QCOMPARE(m_shop->supplierOrders(), QStringList());
        // Still only the row from init: when nothing is ordered, no proposals are stored either.
        QCOMPARE(m_shop->count(QStringLiteral("SELECT COUNT(*) FROM AjudaCmp")), 1);
        // Not cleared either.
        QVERIFY(grelha(w)->isVisible());
        QCOMPARE(linhas(w).size(), 3);
    }

    void aChangedQuantityIsOrderedWithoutTouchingTheNeed()
    {
        RupturaStocks *w = abre();
        QVERIFY(w);
        clica(w, QStringLiteral("btCarga"));
        escreveCelula(w, 0, QStringLiteral("Qtd"), QStringLiteral("5"));
        marca(w, 0);
        clica(w, QStringLiteral("btEncomendar"));
        // The order takes the 5 in the grid, at the price of 5.
        QCOMPARE(m_shop->supplierOrders(), QStringList{"F1: A1 5 5"});
        // 3 already on order and the 5 ordered now.
        QCOMPARE(encomendadoAoFornecedor(QStringLiteral("A1")), money("8"));
        // The need keeps its recorded 2 and only its state changes, since the edited quantity is
        // stored by btConf and not by ordering.
        QCOMPARE(m_shop->needs().first(), QStringLiteral("A1/F1 2 1"));
    }

    void aFailedMarkIsToldAndTheOrderedRowsStillLeave()
    {
        RupturaStocks *w = abre();
        QVERIFY(w);
        clica(w, QStringLiteral("btCarga"));
        marca(w, 0);
        marca(w, 1);
        // Installed after the load and the ticks, so that the first thing to meet it is the
        // marking done by btEncomendar.
        recusaMarcacao();
        {
            MessageBoxScript boxes;
            // One box per supplier whose needs could not be marked.
            boxes.answer(MessageBoxButton::Ok).answer(MessageBoxButton::Ok);
            clica(w, QStringLiteral("btEncomendar"));
            // The first failure does not stop the second supplier's order.
            QCOMPARE(boxes.shown().size(), 2);
            // Only part of the text is compared, because the database may put words of its own
            // around the trigger's message.
            QVERIFY(boxes.shown().constFirst().text.contains(QStringLiteral("marcação recusada")));
            QCOMPARE(boxes.shown().constFirst().title, Informacao);
        }
        // The orders stand although their needs could not be marked: a failed mark does not take
        // back an order already made in the ERP.
        QCOMPARE(m_shop->supplierOrders(), (QStringList{"F1: A1 2 5", "11: B2 1 15"}));
        QCOMPARE(m_shop->needs(), (QStringList{"A1/F1 2 0", "B2/11 1 0", "C3/1 4 0", "A1/1 9 1"}));
        // The orders exist: their rows are gone, so a second press cannot order them again.
        QCOMPARE(linhas(w), QStringList{"C3/1 4 0 "});
        // A new script for the second press, as the first ended with its block.
        MessageBoxScript boxes;
        boxes.expect(Informacao, NadaSelecionado, MessageBoxButton::Ok);
        clica(w, QStringLiteral("btEncomendar"));
        QCOMPARE(m_shop->supplierOrders().size(), 2);
    }

    void escapeWalksBackAndClosesFromTheFirstFilter()
    {
        RupturaStocks *w = abre();
        QVERIFY(w);
        // Starts at the first supplier field; Escape goes to the field before it and the window
        // stays open.
        campo(w, 2)->setFocus();
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        QCOMPARE(Controls::focused(), campo(w, 1));
        QVERIFY(w->isLoaded());
        // There is no field before the first one, so here Escape closes the window, and the ERP
        // connection goes with it.
        campo(w, 0)->setFocus();
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        QVERIFY(!w->isLoaded());
        QVERIFY(!w->LigNextVA());
    }
};

QTEST_MAIN(tst_RupturaStocks)
#include "tst_RupturaStocks.moc"
