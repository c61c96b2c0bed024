// The new-need window, opened as the main window opens it: the article's figures and the
// proposal of its purchase help, the supplier check, the pick lists, the operator's confirmation
// and the need stored open under the operator's code, clearing and leaving the box, and the size.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "NeedsShop.h"
#include "PostedEvents.h"

#include "platform/data/AcessoDados.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/ValueConversions.h"
#include "purchase_needs/frmAdNecessidade.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QtTest>

namespace {

// The main window as far as the window sees it: a working area to be shown in.
struct Host
{
    // The member initialisers have run before this body, so the working area already exists when
    // it is set. The main window is large enough for the size test to stretch the need window well
    // past its design size.
    Host()
    {
        window.setCentralWidget(area);
        window.resize(1400, 900);
        window.show();
    }
    QMainWindow window;
    // Setting it as central widget hands its ownership to the main window, so it is not deleted
    // here.
    WorkArea *area = new WorkArea;
};

// The fields are told apart by number: 0 article, 1 supplier, 2 reference, 3 price, 4 quantity, 5
// stock, 6 projected stock, 7 the amount deducted for it, 8 the amount added, 9 and 10 the date
// and quantity of the purchase help, 11 and 12 the operator's code and password.
kvr_input *cmp(QWidget *w, int i)
{
    return Controls::find<kvr_input>(w, QStringLiteral("cmp"), i);
}

// Label 0 shows the name of the article and label 1 that of the supplier, matching the numbers of
// their fields.
QString tit(QWidget *w, int i)
{
    return Controls::find<QLabel>(w, QStringLiteral("tit"), i)->text();
}

// Types into a field as the operator does and leaves it with Tab.
void escreve(QWidget *w, int campo, const QString &texto)
{
    // Typing takes no target and goes to the field with the focus, so the focus is set first.
    cmp(w, campo)->setFocus();
    // The field may already hold a proposal. Without clearing it, a new price would be mixed with
    // the one on screen.
    cmp(w, campo)->setText(QString());
    Controls::type(texto);
    Controls::press(Qt::Key_Tab);
    // Leaving the field starts its check. Events posted by that check are run here, so callers
    // read the fields, names and focus in their final state.
    waitForPostedEvents();
}

// Fields 0 to 10 as they stand.
QStringList campos(QWidget *w)
{
    // The operator's code and password, fields 11 and 12, are left out, so a comparison of this
    // list speaks of the need alone.
    QStringList out;
    for (int i = 0; i <= 10; ++i)
        out << cmp(w, i)->text();
    return out;
}

// The operator's answer to a pick list: the row the typed start leads to.
std::function<void(JanelaLista &)> escolhe(const QString &inicio)
{
    // The start text is captured by value because the handler runs later, when the list is open
    // and this function has returned.
    return [inicio](JanelaLista &lista) {
        auto *filtro = Controls::find<QLineEdit>(&lista, QStringLiteral("Filtro"));
        filtro->setFocus();
        // Typing in the filter moves the grid to the matching row; Return is then pressed in the
        // grid, which chooses that row.
        QTest::keyClicks(filtro, inicio);
        auto *grelha = Controls::find<QTableView>(&lista, QStringLiteral("Grelha"));
        grelha->setFocus();
        QTest::keyClick(grelha, Qt::Key_Return);
    };
}

} // namespace

// The tests drive the window through its own fields and buttons and then read three things: the
// fields and names on screen, the field with the focus, and the needs stored in the database.
// Expected message boxes and lists are registered before the action that opens them. Focus is
// compared throughout, so the main window must be active before a test starts typing.
class tst_frmAdNecessidade : public QObject
{
    Q_OBJECT

private:
    // The windows under test hold a pointer to this shop's database, so it has to outlive them;
    // cleanup keeps that order.
    std::unique_ptr<NeedsShop> m_shop;
    std::unique_ptr<Host> m_host;
    AcessoDados &db() { return m_shop->db(); }

    // A new window, opened as command 5997 opens it.
    QPointer<frmAdNecessidade> abre()
    {
        // The database is set before Load, so that it is at hand while the window loads. The
        // QPointer returned turns null when the window is deleted, which the test of the exit
        // button relies on.
        auto *janela = new frmAdNecessidade;
        janela->bd = &db();
        janela->Load();
        janela->mostra(&m_host->window);
        // Without an active main window the focus checks would mean nothing. A null result makes
        // the caller's QVERIFY stop the test at once.
        if (!QTest::qWaitForWindowActive(&m_host->window))
            return nullptr;
        waitForPostedEvents();
        return janela;
    }

    // Needs an article already on screen, because without one the first click does not open the
    // operator's box. A failed check in here returns from this helper only; the test goes on and
    // meets its own checks.
    void confirma(QWidget *w, const QString &codigo, const QString &senha)
    {
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        QVERIFY(Controls::find(w, QStringLiteral("GroupBox1"))->isVisible());
        // The code is typed without setting the focus first, so the box must have put it in field
        // 11 by itself.
        QCOMPARE(Controls::focused(), cmp(w, 11));
        Controls::type(codigo);
        cmp(w, 12)->setFocus();
        Controls::type(senha);
        Controls::click(Controls::find(w, QStringLiteral("btConfUt")));
        waitForPostedEvents();
    }

    // Each stored need: article, supplier, reference, quantity, price, state, operator.
    QStringList guardadas()
    {
        // Sorted by Id, the needs come back in the order of their numbers, so a test can compare
        // the list as a whole.
        RecordsetPtr rs = db().AbreRecordset(QStringLiteral(
            "SELECT Artigo, Fornec, RefArt, Qtd, PrUnit, Processado, Utilizador, DataPedido "
            "FROM kvr_Necessidades ORDER BY Id"));
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            // The call taking several texts accepts strings only, so the state goes in through a
            // call of its own. Each call fills the lowest numbers left: %1 to %5, then %6, then %7
            // and %8.
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(rs->value(0).toString(), rs->value(1).toString(),
                            rs->value(2).toString(),
                            Mod_Tools::ValorMoeda(rs->value(3)).toPlainText(),
                            Mod_Tools::ValorMoeda(rs->value(4)).toPlainText())
                       .arg(Mod_Tools::ValorLong(rs->value(5)))
                       .arg(rs->value(6).toString(),
                            rs->value(7).toDateTime().toString(Qt::ISODate));
        }
        return out;
    }

private Q_SLOTS:
    // A new shop and main window for each data row, so no stored need or open window is carried
    // over.
    void init()
    {
        m_shop = std::make_unique<NeedsShop>();
        m_host = std::make_unique<Host>();
    }
    void cleanup()
    {
        // The windows are unloaded first and their posted events run while the main window and the
        // database still exist. Only then do the main window and the shop go, in that order.
        FormRegistry::unloadAll();
        waitForPostedEvents();
        m_host.reset();
        m_shop.reset();
    }

    void anArticleBringsItsFiguresAndProposal_data()
    {
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<QStringList>("ajuda"); // supplier|reference|yyyy-MM-dd|quantity
        // Fields 0 to 10 in order. In the first row the help of 2024-01-10 wins over the one of
        // 2023 and the one without a date, though that one is added last: supplier 11, reference
        // R-11. The price is the article's 5 and not the typed 99, the projected stock is 10 - 4 +
        // 3 = 9, and the quantity to order stays empty while field 10 shows the help's 6.
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("foco");

        // Typed before the article, and overwritten by it: supplier F1, reference X-9, price 99.
        QTest::newRow("the newest purchase help proposes; projected stock 10 - 4 + 3")
            << "A1" << QStringList{"F1|R-F1|2023-05-01|2", "11|R-11|2024-01-10|6", "1|R-1||9"}
            << QStringList{"A1", "11", "R-11", "5", "", "10", "9", "4", "3", "10-01-2024", "6"}
            << "Distribuidora Onze"
            << "" << 1;
        // The supplier and reference typed beforehand are emptied even though there is nothing to
        // put in their place, so they cannot be stored with another article by mistake.
        QTest::newRow("without purchase help: no proposal, the price still the last purchase")
            << "B2" << QStringList{}
            << QStringList{"B2", "", "", "15", "", "4", "4", "0", "0", "", "0"} << ""
            << "" << 1;
        // The box appears on leaving the article, since the proposed supplier is checked at once.
        // The code ZZ stays in its field, its name is empty, and the focus is there to correct it.
        QTest::newRow("a proposed supplier no longer on file: told, and its field is next")
            << "A1" << QStringList{"ZZ|R-ZZ|2024-01-10|1"}
            << QStringList{"A1", "ZZ", "R-ZZ", "5", "", "10", "9", "4", "3", "10-01-2024", "1"}
            << ""
            << "Fornecedor inexistente!" << 1;
    }
    void anArticleBringsItsFiguresAndProposal()
    {
        QFETCH(QString, artigo);
        QFETCH(QStringList, ajuda);
        QFETCH(QStringList, esperados);
        QFETCH(QString, fornecedor);
        QFETCH(QString, mensagem);
        QFETCH(int, foco);

        // The help is stored before the window opens. The empty date of the third help in the
        // first row gives an invalid QDate, which stands for a help without a date.
        for (const QString &linha : ajuda) {
            const QStringList c = linha.split(QLatin1Char('|'));
            m_shop->addHelp(artigo, c[0], c[1], QDate::fromString(c[2], Qt::ISODate),
                            c[3].toLatin1());
        }
        MessageBoxScript boxes;
        if (!mensagem.isEmpty())
            boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
        QPointer<frmAdNecessidade> w = abre();
        QVERIFY(w);
        // F1 is on file, so leaving this field brings no box. An unknown code here would use up or
        // upset the one message expected for the article.
        escreve(w, 1, QStringLiteral("F1"));
        escreve(w, 2, QStringLiteral("X-9"));
        escreve(w, 3, QStringLiteral("99"));

        escreve(w, 0, artigo);
        QCOMPARE(campos(w), esperados);
        QCOMPARE(tit(w, 0), m_shop
                                ->value(QStringLiteral("SELECT NOME FROM ARTIGOS WHERE "
                                                       "CODIGO = ?"),
                                        {artigo})
                                .toString());
        QCOMPARE(tit(w, 1), fornecedor);
        // The focus goes to the supplier in the three cases, found, missing or refused alike.
        QCOMPARE(Controls::focused(), cmp(w, foco));
    }

    void unknownOrBlankCodes_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("an article not on file") << 0 << "ZZ"
                                                << "Artigo inexistente!";
        QTest::newRow("a supplier not on file") << 1 << "ZZ"
                                                << "Fornecedor inexistente!";
        QTest::newRow("an article of blanks is not looked up") << 0 << "   "
                                                               << "";
        QTest::newRow("a supplier of blanks is not looked up") << 1 << "  "
                                                               << "";
    }
    void unknownOrBlankCodes()
    {
        QFETCH(int, campo);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);

        QPointer<frmAdNecessidade> w = abre();
        QVERIFY(w);
        // A valid article and supplier first: their names and figures are on screen.
        escreve(w, 0, QStringLiteral("B2"));
        escreve(w, 1, QStringLiteral("1"));
        // Taken after both codes were accepted, so it holds the proposal and figures that a blank
        // code must not disturb.
        const QStringList antes = campos(w);

        MessageBoxScript boxes;
        // Told when the field is left, and again when confirming tries to leave it.
        if (!mensagem.isEmpty())
            boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok)
                .expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
        escreve(w, campo, codigo);
        if (mensagem.isEmpty()) {
            // Nothing looked up: the field is left, the rest stands.
            QVERIFY(Controls::focused() != cmp(w, campo));
            QStringList esperados = antes;
            // The blanks stay as typed and are not trimmed away in the field. The other fields
            // must match the earlier state exactly.
            esperados[campo] = codigo;
            QCOMPARE(campos(w), esperados);
            QCOMPARE(tit(w, 0), QStringLiteral("Pastilhas de travão"));
            QCOMPARE(tit(w, 1), QStringLiteral("Auto Peças Um"));
        } else {
            // Refused: the operator stays in the field, its name is gone.
            QCOMPARE(Controls::focused(), cmp(w, campo));
            // The label of the refused code is emptied so that the name of the earlier article or
            // supplier does not stand beside a code it does not belong to.
            QCOMPARE(tit(w, campo), QString());
            // And confirming cannot go past it.
            Controls::click(Controls::find(w, QStringLiteral("btConf")));
            waitForPostedEvents();
            // The click on the button tries to leave the refused field, is told again, and the
            // operator's box stays closed.
            QVERIFY(!Controls::find(w, QStringLiteral("GroupBox1"))->isVisible());
        }
    }

    void anInactiveSupplierIsFound()
    {
        QPointer<frmAdNecessidade> w = abre();
        QVERIFY(w);
        escreve(w, 1, QStringLiteral("F2"));
        QCOMPARE(tit(w, 1), QStringLiteral("Peças Velhas"));
        // The focus on the reference field shows that the Tab was accepted; a refused code would
        // have kept it in field 1.
        QCOMPARE(Controls::focused(), cmp(w, 2));
    }

    void pickListsPutTheChosenCodeAndCheckIt_data()
    {
        QTest::addColumn<QString>("como"); // the list button or F4 in the field
        QTest::addColumn<int>("campo");
        // The full code is typed as the start, so the same text serves as the expected content of
        // the field. An empty start stands for closing the list with Escape.
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("nome");

        QTest::newRow("articles, button") << "botao" << 0 << "B2"
                                          << "Pastilhas de travão";
        QTest::newRow("articles, F4") << "F4" << 0 << "A1"
                                      << "Filtro de óleo";
        QTest::newRow("suppliers, button") << "botao" << 1 << "11"
                                           << "Distribuidora Onze";
        QTest::newRow("nothing chosen") << "botao" << 1 << ""
                                        << "";
    }
    void pickListsPutTheChosenCodeAndCheckIt()
    {
        QFETCH(QString, como);
        QFETCH(int, campo);
        QFETCH(QString, inicio);
        QFETCH(QString, nome);

        QPointer<frmAdNecessidade> w = abre();
        QVERIFY(w);
        // The answer is registered before the list opens, because it has to be given while the
        // list is waiting for the operator.
        DialogScript dialogs;
        if (inicio.isEmpty()) {
            dialogs.expect<JanelaLista>([](JanelaLista &lista) {
                QTest::keyClick(Controls::find<QLineEdit>(&lista, QStringLiteral("Filtro")),
                                Qt::Key_Escape);
            });
        } else {
            dialogs.expect<JanelaLista>(escolhe(inicio));
        }
        // F4 acts on the field with the focus, so that is set first. The list buttons carry the
        // same numbers as the fields they serve.
        if (como == QLatin1String("F4")) {
            cmp(w, campo)->setFocus();
            Controls::press(Qt::Key_F4);
        } else {
            Controls::click(Controls::find(w, QStringLiteral("btLista"), campo));
        }
        waitForPostedEvents();
        // The code alone would not prove the check was made. The name beside it does, since it
        // appears only for a code that was looked up.
        QCOMPARE(cmp(w, campo)->text(), inicio);
        QCOMPARE(tit(w, campo), nome);
        // A chosen code was checked and left, as after a Tab; nothing chosen: back in the field.
        // (Offscreen, nothing gives the main window the activation back after the list, as the
        // desktop does.)
        m_host->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
        if (inicio.isEmpty())
            QCOMPARE(Controls::focused(), cmp(w, campo));
        else
            QVERIFY(Controls::focused() != cmp(w, campo));
    }

    void storesAnOpenNeedUnderTheConfirmedOperator_data()
    {
        QTest::addColumn<QString>("quantidade");
        // A dash leaves the proposed price alone, while an empty text clears it. The two must
        // differ: the first stores A1's price of 5, the second stores 0.
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("guardada");

        // A1's proposal: supplier 11, reference R-11; its last purchase price 5.
        QTest::newRow("as proposed, with a quantity")
            << "3"
            << "-"
            << "A1|11|R-11|3|5|0|balcao|2024-06-03T10:20:30";
        // The two empty fields have different defaults. A need without a quantity counts as one
        // piece, and clearing the price does not bring the proposed 5 back.
        QTest::newRow("an empty quantity stores 1, an empty price 0")
            << ""
            << ""
            << "A1|11|R-11|1|0|0|balcao|2024-06-03T10:20:30";
        // The price is typed with a decimal comma and read back as 7.25. The minus sign of the
        // quantity is kept, in line with the ordering, which also accepts negative quantities.
        QTest::newRow("a negative quantity and a price of decimals stand")
            << "-2"
            << "7,25"
            << "A1|11|R-11|-2|7.25|0|balcao|2024-06-03T10:20:30";
    }
    void storesAnOpenNeedUnderTheConfirmedOperator()
    {
        QFETCH(QString, quantidade);
        QFETCH(QString, preco);
        QFETCH(QString, guardada);

        m_shop->addHelp(QStringLiteral("A1"), QStringLiteral("11"), QStringLiteral("R-11"),
                        QDate(2024, 1, 10), "6");
        // The clock is stopped before the need is confirmed, so the stored DataPedido can be
        // compared to the second.
        const ClockOverride relogio(QDateTime(QDate(2024, 6, 3), QTime(10, 20, 30)));
        QPointer<frmAdNecessidade> w = abre();
        QVERIFY(w);
        escreve(w, 0, QStringLiteral("A1"));
        if (preco != QLatin1String("-"))
            escreve(w, 3, preco);
        // The quantity is typed in each case, an empty one too, because the purchase help's 6 is
        // shown in field 10 and not proposed here.
        escreve(w, 4, quantidade);
        confirma(w, NeedsShop::operatorCode(), NeedsShop::operatorPassword());

        QCOMPARE(guardadas(), QStringList{guardada});
        // Ready for the next need: the box gone, every field empty, the article first.
        QVERIFY(!Controls::find(w, QStringLiteral("GroupBox1"))->isVisible());
        // The run to 12 takes in the operator's code and password, so the next need has to be
        // confirmed anew.
        for (int i = 0; i <= 12; ++i)
            QCOMPARE(cmp(w, i)->text(), QString());
        QCOMPARE(tit(w, 0), QString());
        QCOMPARE(tit(w, 1), QString());
        QCOMPARE(Controls::focused(), cmp(w, 0));
    }

    void theOperatorMustBeConfirmed_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("senha");
        // The messages show the order of the checks: missing input first, then whether the
        // operator exists, then whether code and password fit.
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("no password") << "balcao"
                                     << ""
                                     << "Falta informação!";
        QTest::newRow("no code") << ""
                                 << "Balcao1"
                                 << "Falta informação!";
        // The password belongs to a real operator, but the unknown code is reported before the
        // password counts.
        QTest::newRow("an operator not on file") << "Rui"
                                                 << "Balcao1"
                                                 << "Utilizador não existente!";
        QTest::newRow("a wrong password") << "balcao"
                                          << "Balcao2"
                                          << "Código ou Senha errada!";
        // The message is that of a wrong password and not that of an unknown operator: the code is
        // found whatever its letter case, and then refused because it does not match exactly.
        QTest::newRow("the code in other letters") << "BALCAO"
                                                   << "Balcao1"
                                                   << "Código ou Senha errada!";
    }
    void theOperatorMustBeConfirmed()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);

        QPointer<frmAdNecessidade> w = abre();
        QVERIFY(w);
        // An article is needed for the box to open at all, and it later shows that the need
        // survives the refusal.
        escreve(w, 0, QStringLiteral("B2"));
        {
            // The inner block ends the script with the confirmation it belongs to, so the message
            // is tied to that step and not to the leaving of the box further down.
            MessageBoxScript boxes;
            boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
            confirma(w, codigo, senha);
        }
        QCOMPARE(guardadas(), QStringList());
        QVERIFY(Controls::find(w, QStringLiteral("GroupBox1"))->isVisible());
        QCOMPARE(Controls::focused(), cmp(w, 11));
        // After a refusal the box stays open with both texts in place and the focus on the code,
        // so the operator can correct one of them without typing the other again.
        QCOMPARE(cmp(w, 11)->text(), codigo);
        QCOMPARE(cmp(w, 12)->text(), senha);
        QCOMPARE(cmp(w, 0)->text(), QStringLiteral("B2"));

        // Leaving the box keeps the need on screen for another try.
        Controls::click(Controls::find(w, QStringLiteral("btSairUt")));
        waitForPostedEvents();
        QVERIFY(!Controls::find(w, QStringLiteral("GroupBox1"))->isVisible());
        // Code and password are emptied when the box closes, while the need itself stays. This is
        // the reverse of the cancel button, which empties the need and leaves the box open.
        QCOMPARE(cmp(w, 11)->text(), QString());
        QCOMPARE(cmp(w, 12)->text(), QString());
        QCOMPARE(campos(w).first(), QStringLiteral("B2"));
        QCOMPARE(Controls::focused(), cmp(w, 0));
    }

    void aNeedWithoutArticleIsNotStored()
    {
        QPointer<frmAdNecessidade> w = abre();
        QVERIFY(w);
        // A valid supplier is given, so the article is the one thing missing and the message can
        // only be about it.
        escreve(w, 1, QStringLiteral("1"));
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Informação"), QStringLiteral("Campo obrigatório [Artigo]."),
                     MessageBoxButton::Ok);
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        QVERIFY(!Controls::find(w, QStringLiteral("GroupBox1"))->isVisible());
        // The focus moves from where the operator was to the article, the field the message names.
        QCOMPARE(Controls::focused(), cmp(w, 0));
    }

    void cancelWithTheBoxOpenEmptiesEveryField()
    {
        QPointer<frmAdNecessidade> w = abre();
        QVERIFY(w);
        escreve(w, 0, QStringLiteral("A1"));
        // The box is opened by hand and not through confirma, because that helper would go on to
        // press the confirming button and store the need.
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();
        Controls::type(NeedsShop::operatorCode());
        cmp(w, 12)->setFocus();
        Controls::type(NeedsShop::operatorPassword());

        Controls::click(Controls::find(w, QStringLiteral("btCancelar")));
        waitForPostedEvents();
        // The operator's fields are cleared along with the need, although the box they are in
        // stays visible.
        for (int i = 0; i <= 12; ++i)
            QCOMPARE(cmp(w, i)->text(), QString());
        QCOMPARE(tit(w, 0), QString());
        QVERIFY(Controls::find(w, QStringLiteral("GroupBox1"))->isVisible());
        // The focus leaves the open box and returns to the article, ready for a need to be entered
        // afresh.
        QCOMPARE(Controls::focused(), cmp(w, 0));
        QCOMPARE(guardadas(), QStringList());
    }

    void neverLargerThanItsDesignSize()
    {
        QPointer<frmAdNecessidade> w = abre();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Nova Necessidade"));
        // 7785 x 4815 twips at 15 twips a pixel.
        const QSize desenho(519, 321);
        // The size compared is that of the window's own area; the frame of the MDI child around it
        // comes on top and is not part of the 519 x 321.
        QCOMPARE(w->size(), desenho);
        QMdiSubWindow *filha = w->subWindow();
        QVERIFY(filha);
        // The frame is pulled larger by 300 x 200, as an operator could do with the mouse, and the
        // window inside must stay at its design size.
        filha->resize(filha->size() + QSize(300, 200));
        waitForPostedEvents();
        QCOMPARE(w->size(), desenho);
        // The current frame size is read again here. The result, 519 - 100 by 321 - 60, or 419 x
        // 261, comes out only if the frame itself had gone back after the stretching; a frame
        // still 300 wider would have left the window at its full size.
        filha->resize(filha->size() - QSize(100, 60));
        waitForPostedEvents();
        QCOMPARE(w->size(), desenho - QSize(100, 60));
    }

    void exitClosesTheWindow()
    {
        QPointer<frmAdNecessidade> w = abre();
        QVERIFY(w);
        // Leaving does not check the field being left: no box.
        MessageBoxScript boxes;
        // ZZ is an article not on file, which brings a message when the field is left with Tab.
        // With nothing expected in the script, leaving through the exit button must not ask for
        // that check.
        cmp(w, 0)->setFocus();
        Controls::type(QStringLiteral("ZZ"));
        Controls::click(Controls::find(w, QStringLiteral("btSair")));
        waitForPostedEvents();
        // The pointer is null only once the window object is deleted, so this would fail for a
        // window that is merely hidden. The posted events are run first, to give a deletion left
        // to the event loop its turn.
        QVERIFY(!w);
    }
};

QTEST_MAIN(tst_frmAdNecessidade)
#include "tst_frmAdNecessidade.moc"
