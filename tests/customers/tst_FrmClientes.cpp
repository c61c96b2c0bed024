// The customer card: the customer's block, the price history of an article (newest sales and
// every consultation), the entries of a customer and an article with their pick lists, a new
// price stored as the customer's consultation after an operator confirms, its refusals, Esc.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "PriceEntryShop.h"
#include "TestDatabase.h"

#include "customers/FrmClientes.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using PriceEntryShop::Agora;
using PriceEntryShop::Info;
using PriceEntryShop::texto;

// Drives a FrmClientes card through its own controls and compares what it shows with what the
// price table holds. One database serves the whole run, while the stored consultations are emptied
// and a fresh host window is made before each test or data row. A test typically adds
// consultations by SQL, opens the card with abre(), types and clicks as an operator would, then
// reads the grid through historico() and the table through consultas(). The sales in the expected
// histories are not inserted here: they come from PriceEntryShop, so changing that data changes
// these results. Message boxes and pick lists are scripted before the action that opens them.
class tst_FrmClientes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    // Becomes null by itself when the card is destroyed, which is how the Escape test sees that
    // the card has closed.
    QPointer<FrmClientes> m_janela;
    // Made anew in init() and dropped in cleanup(): it holds the host window the card is shown in
    // and the script for the dialogs.
    std::unique_ptr<PriceEntryShop::Bancada> m_bancada;
    AcessoDados &db() { return m_shop->db(); }

    // Dereferences without a check, so a test that may have closed the card has to look at
    // m_janela first.
    FrmClientes &w() { return *m_janela; }
    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return Controls::find<T>(m_janela.data(), nome);
    }
    kvr_input *campo(const QString &nome) { return controlo<kvr_input>(nome); }
    DataGrid *grelha() { return controlo<DataGrid>(QStringLiteral("gr_Mov")); }

    // As the main window opens it.
    void abre(const QString &cliente, const QString &artigo)
    {
        // The database is set before Load(), and the customer and article before CarregaCliente()
        // runs. The card is shown only once it is filled.
        m_janela = new FrmClientes;
        w().bd = &db();
        w().Load();
        w().sCli = cliente;
        w().sArt = artigo;
        // Starts false so that a test can tell whether a save raised it: the stored price expects
        // true, the failing save expects false.
        w().VoltaCarregar = false;
        w().CarregaCliente(w().sCli);
        w().mostra(&m_bancada->host.window);
        waitForPostedEvents();
    }

    // The history as the operator reads it: date, price and kind of each row.
    QStringList historico()
    {
        QStringList out;
        // Hidden by the card, not merely on the tab that is not in front.
        if (grelha()->isHidden())
            return out;
        // Rows keep the grid's own order, so a comparison with this list checks the sorting as
        // well as the content.
        for (int r = 0; r < grelha()->rowCount(); ++r) {
            QStringList celulas;
            // Only the first three columns are read, as display text. A sale of 13 made ten days
            // before Dia therefore gives dia(10) + "|13,00|V", with the comma and two decimals the
            // operator sees.
            for (int c = 0; c < 3; ++c)
                celulas << grelha()->model()->index(r, c).data().toString();
            out << celulas.join(u'|');
        }
        return out;
    }
    // Counts back from the shop's fixed day and not from today, so the expected dates stay the
    // same whenever the tests run. The format has to match the grid's date column.
    static QString dia(int antes)
    {
        return PriceEntryShop::Dia.addDays(-antes).toString("dd-MM-yyyy");
    }

    // Writes the row straight to the table, bypassing the card and its operator check. The id is
    // left to the database, and the note is always 'nota', so a save that rewrites the row can be
    // seen to clear it.
    void consulta(const QString &cliente, const QString &artigo, int diasAntes, double preco,
                  const QString &utilizador = QString())
    {
        db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Clientes (Cliente, Artigo, Data, "
                                    "Preco, Obs, Utilizador) VALUES (?, ?, ?, ?, 'nota', ?)"),
                     {cliente, artigo, PriceEntryShop::Dia.addDays(-diasAntes).startOfDay(), preco,
                      utilizador});
    }
    // Gives the whole table in id order, one joined line per row, so one comparison covers the
    // number of rows as well as every selected field.
    QStringList consultas()
    {
        QStringList out;
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT Id_Preco, Cliente, Artigo, Preco, Obs, Utilizador, Data FROM "
                           "kvr_Precos_Clientes ORDER BY Id_Preco"));
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList campos;
            // A null is spelled out because it would otherwise read like an empty text: the
            // rewritten row must have an empty note, not a null one.
            for (int i = 0; i < rs->FieldCount(); ++i)
                campos << (rs->value(i).isNull() ? QStringLiteral("<null>") : texto(rs->value(i)));
            out << campos.join(u'|');
        }
        return out;
    }

    // Replaces the field's content by keystrokes. Focus comes first because Controls::type() is
    // given no target, and the old text is cleared so that the new one is not added to it. An
    // empty valor just leaves the field empty, as the "no price" row needs.
    void escreve(const QString &nome, const QString &valor)
    {
        campo(nome)->setFocus();
        campo(nome)->setText(QString());
        Controls::type(valor);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_shop = std::make_unique<TestDatabase>();
        PriceEntryShop::create(db());
    }
    void init()
    {
        // The database outlives each test, so consultations left by the previous one would show up
        // in the next history and break the checks for an empty table.
        db().Executa(QStringLiteral("DELETE FROM kvr_Precos_Clientes"));
        m_bancada = std::make_unique<PriceEntryShop::Bancada>();
        // Keyboard focus needs an active window; without this wait the typed keys and the focus
        // checks would depend on timing.
        QVERIFY(QTest::qWaitForWindowActive(&m_bancada->host.window));
    }
    void cleanup()
    {
        // The card is unloaded before the host window it was shown in goes away, and the events
        // still pending are run last so that none reaches the next test.
        FormRegistry::unloadAll();
        m_bancada.reset();
        waitForPostedEvents();
    }
    void cleanupTestCase()
    {
        // Released ahead of the shop, so that it is not still held when the database goes.
        rsParametros.reset();
        m_shop.reset();
    }

    void opensOnTheCustomerAndTheArticlesHistory()
    {
        // Alike to a sale in date and price, but a consultation; one older than any window.
        consulta(QStringLiteral("C1"), QStringLiteral("A1"), 20, 11.5);
        consulta(QStringLiteral("C1"), QStringLiteral("A1"), 250, 10);
        // Another customer's, and another article's.
        consulta(QStringLiteral("C2"), QStringLiteral("A1"), 1, 99);
        consulta(QStringLiteral("C1"), QStringLiteral("B2"), 1, 98);
        abre(QStringLiteral("C1"), QStringLiteral("A1"));

        QCOMPARE(w().windowTitle(), QStringLiteral("Ficha de Clientes"));
        QCOMPARE(controlo<QTabWidget>(QStringLiteral("TabControl"))->currentIndex(), 0);
        // Each entry is a field index and its expected text: "3=1000-001" means Campo(3) shows
        // 1000-001.
        const QStringList bloco = {"10=C1",
                                   "11=Oficina Alfa",
                                   "12=Lda",
                                   "13=501234567",
                                   "14=210000001",
                                   "7=910000001",
                                   "0=Rua A 1",
                                   "1=Piso 2",
                                   "2=Lisboa",
                                   "3=1000-001",
                                   "4=210000002",
                                   "5=alfa@exemplo.pt",
                                   "6=docs@exemplo.pt",
                                   "8=Paga a 30 dias",
                                   "9=Cliente antigo"};
        for (const QString &c : bloco) {
            const int i = c.section(u'=', 0, 0).toInt();
            // Takes everything after the first equals sign, so a value could itself contain one.
            QCOMPARE(campo(Controls::arrayName(QStringLiteral("Campo"), i))->text(),
                     c.section(u'=', 1));
        }
        QCOMPARE(campo(QStringLiteral("cmp(0)"))->text(), QStringLiteral("A1"));
        // Not looked up: the name shows once the operator enters an article.
        QVERIFY(controlo<QLabel>(QStringLiteral("Titulo(8)"))->text().isEmpty());
        // The three newest sales (two alike that day show once), then every consultation.
        QCOMPARE(historico(), (QStringList{dia(10) + "|13,00|V", dia(20) + "|11,50|C",
                                           dia(20) + "|11,50|V", dia(250) + "|10,00|C"}));
        // The operator's box stays hidden until a price is confirmed.
        QVERIFY(!controlo(QStringLiteral("GroupBox1"))->isVisible());
    }

    void aNewPriceRewritesTheCustomersConsultation()
    {
        consulta(QStringLiteral("C1"), QStringLiteral("A1"), 30, 10, QStringLiteral("rui"));
        // Kept to show that the save reuses this row: the same id must come back with the new
        // values.
        const QString id = consultas().at(0).section(u'|', 0, 0);
        abre(QStringLiteral("C1"), QStringLiteral("A1"));
        // Attached once the card is open, so it counts only what the save emits.
        QSignalSpy gravou(m_janela.data(), &FrmClientes::MeuVoltaCarregar);
        // The price field's tab has to be in front before escreve(), since a field on a hidden
        // page cannot take the keyboard focus.
        controlo<QTabWidget>(QStringLiteral("TabControl"))->setCurrentIndex(1);
        escreve(QStringLiteral("cmp(1)"), QStringLiteral("14,5"));
        Controls::click(controlo(QStringLiteral("btConf")));
        QVERIFY(controlo(QStringLiteral("GroupBox1"))->isVisible());
        // The operator code is typed next without setting the focus, so it relies on the card
        // having moved it here.
        QCOMPARE(Controls::focused(), controlo(QStringLiteral("cmp(8)")));
        Controls::type(PriceEntryShop::Operador);
        campo(QStringLiteral("cmp(9)"))->setFocus();
        Controls::type(PriceEntryShop::Senha);
        Controls::click(controlo(QStringLiteral("btConfUt")));
        waitForPostedEvents();

        // Still a single row with the old id: price 10 became 14,5, the note was emptied, rui
        // became ana and the date moved from 30 days back to Agora.
        QCOMPARE(consultas(), QStringList{id + "|C1|A1|14,5||ana|" + texto(Agora)});
        QVERIFY(w().VoltaCarregar);
        QCOMPARE(gravou.count(), 1);
        QVERIFY(campo(QStringLiteral("cmp(1)"))->text().isEmpty());
        QVERIFY(!controlo(QStringLiteral("GroupBox1"))->isVisible());
        QVERIFY(campo(QStringLiteral("cmp(8)"))->text().isEmpty());
        QVERIFY(campo(QStringLiteral("cmp(9)"))->text().isEmpty());
        // The new consultation is later than the newest sale, ten days back, so it has to head the
        // list.
        QCOMPARE(historico().first(), Agora.toString("dd-MM-yyyy") + "|14,50|C");
        // Dates and prices contain no letter C, so the filter counts consultations by their kind:
        // the old one at 10 must be gone.
        QCOMPARE(historico().filter(QStringLiteral("|C")).size(), 1);
    }

    // Each row spoils one thing and keeps the others valid, so the message and the focused field
    // can only come from that one. The field in foco is where the operator has to correct the
    // entry.
    void aPriceIsRefusedWithoutWhatItBelongsTo_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");

        QTest::newRow("no price") << "C1"
                                  << "A1"
                                  << ""
                                  << "Deve preencher o campo Preço!"
                                  << "cmp(1)";
        QTest::newRow("a price that is no number") << "C1"
                                                   << "A1"
                                                   << "-"
                                                   << "Valor inválido!"
                                                   << "cmp(1)";
        QTest::newRow("no customer on file") << "ZZ"
                                             << "A1"
                                             << "9"
                                             << "Cliente inexistente!"
                                             << "Campo(10)";
        QTest::newRow("no article") << "C1"
                                    << ""
                                    << "9"
                                    << "Artigo inexistente!"
                                    << "cmp(0)";
    }
    void aPriceIsRefusedWithoutWhatItBelongsTo()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, artigo);
        QFETCH(QString, preco);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);

        abre(cliente, artigo);
        controlo<QTabWidget>(QStringLiteral("TabControl"))->setCurrentIndex(1);
        escreve(QStringLiteral("cmp(1)"), preco);
        {
            // In place before the click, because the box opens while the click is being handled.
            MessageBoxScript boxes;
            boxes.expect(Info, mensagem, MessageBoxButton::Ok);
            Controls::click(controlo(QStringLiteral("btConf")));
            waitForPostedEvents();
        }
        QVERIFY(!controlo(QStringLiteral("GroupBox1"))->isVisible());
        QCOMPARE(Controls::focused(), controlo(foco));
        // Meaningful because init() emptied the table and this test adds no consultation of its
        // own.
        QVERIFY(consultas().isEmpty());
    }

    void theCustomerAndTheArticleAreCheckedAsTheyAreEntered()
    {
        abre(QStringLiteral("C1"), QStringLiteral("A1"));
        auto *codigo = campo(QStringLiteral("Campo(10)"));
        {
            MessageBoxScript boxes;
            boxes.expect(Info, QStringLiteral("Cliente inexistente!"), MessageBoxButton::Ok);
            escreve(QStringLiteral("Campo(10)"), QStringLiteral("C9"));
            // Leaving the field with Tab is what sets off the check of the code.
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
        }
        // The unknown code holds the operator in the field although Tab was pressed.
        QCOMPARE(Controls::focused(), codigo);

        // Another customer: its block and its history of the same article.
        escreve(QStringLiteral("Campo(10)"), QStringLiteral("C2"));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        QCOMPARE(campo(QStringLiteral("Campo(11)"))->text(), QStringLiteral("Auto Beta"));
        // C1's 501234567 must not linger when the next customer has nothing for this field.
        QVERIFY(campo(QStringLiteral("Campo(13)"))->text().isEmpty());
        QCOMPARE(historico(), QStringList{dia(5) + "|9,00|V"});

        controlo<QTabWidget>(QStringLiteral("TabControl"))->setCurrentIndex(1);
        {
            MessageBoxScript boxes;
            boxes.expect(Info, QStringLiteral("Artigo inexistente!"), MessageBoxButton::Ok);
            escreve(QStringLiteral("cmp(0)"), QStringLiteral("Q9"));
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
        }
        QCOMPARE(Controls::focused(), campo(QStringLiteral("cmp(0)")));

        // Back to C1 while the article field holds no article: the customer stands, the article
        // is reported and the operator taken to it.
        controlo<QTabWidget>(QStringLiteral("TabControl"))->setCurrentIndex(0);
        // Set without focus or keys, so the field is never left and the bad article goes unnoticed
        // until the customer is entered.
        campo(QStringLiteral("cmp(0)"))->setText(QStringLiteral("Q9"));
        {
            MessageBoxScript boxes;
            boxes.expect(Info, QStringLiteral("Artigo inexistente!"), MessageBoxButton::Ok);
            escreve(QStringLiteral("Campo(10)"), QStringLiteral("C1"));
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
        }
        QCOMPARE(campo(QStringLiteral("Campo(11)"))->text(), QStringLiteral("Oficina Alfa"));
        // The card itself has to switch from the first tab to the article's, or the focus checked
        // next could not be there.
        QCOMPARE(controlo<QTabWidget>(QStringLiteral("TabControl"))->currentIndex(), 1);
        QCOMPARE(Controls::focused(), campo(QStringLiteral("cmp(0)")));

        escreve(QStringLiteral("cmp(0)"), QStringLiteral("B2"));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        QCOMPARE(controlo<QLabel>(QStringLiteral("Titulo(8)"))->text(),
                 QStringLiteral("Filtro de óleo"));
        // C1's history of B2 is this one sale; the A1 rows must have been replaced.
        QCOMPARE(historico(), QStringList{dia(1) + "|6,00|V"});
    }

    void thePickListsEnterTheChosenCode()
    {
        abre(QStringLiteral("C1"), QString());
        // Registered before the click that opens the list, since the steps inside run while the
        // list is open.
        m_bancada->dialogos.expect<JanelaLista>([](JanelaLista &l) {
            QCOMPARE(l.windowTitle(), QStringLiteral("Lista de Clientes"));
            auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
            filtro->setFocus();
            // Typed in lower case on purpose: the filter has to find C2 from "c2", and Return then
            // takes the row.
            QTest::keyClicks(filtro, QStringLiteral("c2"));
            QTest::keyClick(filtro, Qt::Key_Return);
        });
        Controls::click(controlo(QStringLiteral("btLista(1)")));
        waitForPostedEvents();
        QCOMPARE(campo(QStringLiteral("Campo(10)"))->text(), QStringLiteral("C2"));
        QCOMPARE(campo(QStringLiteral("Campo(11)"))->text(), QStringLiteral("Auto Beta"));
        // The list has given the window back: the focus is on after the code, where Tab goes.
        QCOMPARE(w().focusWidget(), campo(QStringLiteral("Campo(11)")));

        // F4 in the article field.
        m_bancada->dialogos.expect<JanelaLista>([](JanelaLista &l) {
            QCOMPARE(l.windowTitle(), QStringLiteral("Lista de Artigos"));
            auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
            filtro->setFocus();
            QTest::keyClicks(filtro, QStringLiteral("a"));
            QTest::keyClick(filtro, Qt::Key_Return);
        });
        // The list took the activation, so the host window has to get it back before F4 can reach
        // the article field.
        m_bancada->host.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_bancada->host.window));
        controlo<QTabWidget>(QStringLiteral("TabControl"))->setCurrentIndex(1);
        campo(QStringLiteral("cmp(0)"))->setFocus();
        Controls::press(Qt::Key_F4);
        waitForPostedEvents();
        QCOMPARE(campo(QStringLiteral("cmp(0)"))->text(), QStringLiteral("A1"));
        QCOMPARE(controlo<QLabel>(QStringLiteral("Titulo(8)"))->text(),
                 QStringLiteral("Pastilhas de travão"));
        // Asks the card for its own focus widget, which does not depend on its window being active
        // again after the list closed.
        QCOMPARE(w().focusWidget(), campo(QStringLiteral("cmp(1)")));
    }

    void escapeGoesBackAndClosesFromTheCode()
    {
        abre(QStringLiteral("C1"), QStringLiteral("A1"));
        controlo<QTabWidget>(QStringLiteral("TabControl"))->setCurrentIndex(1);
        campo(QStringLiteral("cmp(1)"))->setFocus();
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        // The pointer is tested first because w() would dereference null if the card had closed.
        QVERIFY(m_janela && w().isVisible());
        QVERIFY(Controls::focused() != campo(QStringLiteral("cmp(1)")));

        campo(QStringLiteral("Campo(10)"))->setFocus();
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        // Null only once the card is destroyed, so merely hiding it would not pass.
        QVERIFY(!m_janela);
    }

    void aFailingSaveKeepsThePriceAndReportsNothing()
    {
        abre(QStringLiteral("C1"), QStringLiteral("A1"));
        QSignalSpy gravou(m_janela.data(), &FrmClientes::MeuVoltaCarregar);
        controlo<QTabWidget>(QStringLiteral("TabControl"))->setCurrentIndex(1);
        escreve(QStringLiteral("cmp(1)"), QStringLiteral("14"));
        Controls::click(controlo(QStringLiteral("btConf")));
        Controls::type(PriceEntryShop::Operador);
        campo(QStringLiteral("cmp(9)"))->setFocus();
        Controls::type(PriceEntryShop::Senha);
        // With the table renamed away, the save's statement fails in the database. This happens
        // only after the card has opened, because opening reads the history.
        db().Executa(QStringLiteral("ALTER TABLE kvr_Precos_Clientes RENAME TO kvr_Fora"));
        {
            MessageBoxScript boxes;
            // Answers whatever box appears; its text is checked below only for the part naming the
            // function, since the rest comes from the error.
            boxes.answer(MessageBoxButton::Ok);
            Controls::click(controlo(QStringLiteral("btConfUt")));
            waitForPostedEvents();
            QCOMPARE(boxes.shown().size(), 1);
            QVERIFY(boxes.shown().at(0).text.contains(QStringLiteral("Na função Grava")));
        }
        // Put back before consultas() reads the table and before the next init() empties it.
        db().Executa(QStringLiteral("ALTER TABLE kvr_Fora RENAME TO kvr_Precos_Clientes"));
        QVERIFY(consultas().isEmpty());
        // The typed price survives so the operator can try again, whereas a successful save clears
        // the field.
        QCOMPARE(campo(QStringLiteral("cmp(1)"))->text(), QStringLiteral("14"));
        QVERIFY(!w().VoltaCarregar);
        QCOMPARE(gravou.count(), 0);
    }
};

QTEST_MAIN(tst_FrmClientes)
#include "tst_FrmClientes.moc"
