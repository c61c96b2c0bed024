// The main window's attendance command and its hidden twin: refused in supplier mode and without
// a customer; otherwise the one kept attendance sheet, opened for the customer in the code field
// (another customer's lines never stay on it), whose saves the consultation grid follows; and the
// new attendance window, one for each call, whose supplier prices the main window's figures follow.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "SalesShop.h"

#include "attendance/fAtendimento.h"
#include "attendance/frmAtendimento.h"
#include "core/mod_main.h"
#include "customers/fPesquisafornecedores.h"
#include "main_window/frmMain.h"
#include "platform/ui/ButtonToolBar.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/ValueConversions.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

// Each test function starts from a new shop, a clock held at 1 April 2024 and a new main window,
// which init builds in that order and cleanup takes down in reverse. The tests drive the window
// with keys, clicks and triggered actions, and deliver the posted events before they read grids
// and forms. Two kinds of attendance form are told apart: the sheet the main window keeps in
// mFormAtendimento and uses again, and the fAtendimento windows, which the tests reach through the
// work area's list. Message boxes are scripted, so a test can also demand that none came up.
class tst_AttendanceCommand : public QObject
{
    Q_OBJECT

private:
    // Made first and released last: cleanup lets the window and the clock override go while the
    // shop still stands.
    std::unique_ptr<SalesShop> m_shop;
    std::unique_ptr<ClockOverride> m_relogio;
    // Owns the window that the tests' raw pointers to grids, labels and sheets hang from, so such
    // a pointer must not be kept beyond cleanup.
    std::unique_ptr<frmMain> m_janela;

    // The search starts at the widget given, which matters for names used more than once: "Campo"
    // under the main window is the third party's code field, while the article's is found by
    // searching from "UcInput".
    template <typename T = QWidget> T *controlo(QWidget *onde, const QString &nome)
    {
        return Controls::find<T>(onde, nome);
    }

    // The toolbar command, or the hidden button.
    void executa(const QString &comando)
    {
        // The text picks the road: "5990" is taken as a toolbar action's id, and other text as the
        // object name of a push button. A data row can therefore name either one, such as
        // "PushButton3".
        if (comando == QLatin1String("5990"))
            controlo<CommandBars>(m_janela.get(), QStringLiteral("CommandBars"))
                ->action(5990)
                ->trigger();
        else
            controlo<PushButton>(m_janela.get(), comando)->click();
        // Callers look at the open forms and the sheet as soon as this returns, so whatever the
        // command posted has to be delivered here.
        waitForPostedEvents();
    }

    // The third party typed into the code field and the field left with Tab.
    void terceiro(const QString &codigo)
    {
        // The focus is set first because the typed keys are sent without naming a target. The
        // field is emptied so that a second code, such as C2 after C1, replaces the old one
        // instead of being added to it. It is left with Tab as the operator leaves it.
        auto *campo = controlo<kvr_input>(m_janela.get(), QStringLiteral("Campo"));
        campo->setFocus();
        campo->setText(QString());
        Controls::type(codigo);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
    }

    // The forms now in the main window's work area. The tests rely on the order of opening: with
    // windows for C1 and then C2, first() is C1's and last() is C2's.
    QList<FormBase *> abertas()
    {
        return controlo<WorkArea>(m_janela.get(), QStringLiteral("Area"))->forms();
    }

    // Needs the sheet to exist, so a command must have opened it before. A line without an article
    // gives an empty string, which is how a test sees that a customer has no lines.
    QString artigoDaLinha(int linha)
    {
        return m_janela->mFormAtendimento->findChild<DataGrid *>(QStringLiteral("gr_Mov"))
            ->value(linha, QStringLiteral("Artigo"))
            .toString();
    }

private Q_SLOTS:
    // The shop and the date are in place before the window is built, so whatever the window reads
    // on opening already comes from them.
    void init()
    {
        m_shop = std::make_unique<SalesShop>();
        // A month after C1's consultation of A1: the consultation grid lists it.
        m_relogio = std::make_unique<ClockOverride>(QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
        m_janela = std::make_unique<frmMain>();
        m_janela->show();
        // Typed keys go to the focused widget of the active window. If the window does not become
        // active the test stops here, instead of failing later on fields that stayed empty.
        QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    }
    void cleanup()
    {
        // The forms close while their main window still exists, then the window goes, and the
        // events both left behind are delivered while the clock and the shop are still there.
        FormRegistry::unloadAll();
        m_janela.reset();
        waitForPostedEvents();
        m_relogio.reset();
        m_shop.reset();
    }

    void refusedForSuppliersAndWithoutACustomer_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("fornecedores");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        // Two commands with two refusals each make four rows. The toolbar command and the hidden
        // button have to refuse with the same words.
        for (const char *comando : {"5990", "PushButton3"}) {
            // F1 is typed so that a code is present: the refusal can then come from the mode alone
            // and not from an empty field.
            QTest::addRow("%s, supplier mode with a code", comando) << comando << true << "F1"
                                                                    << "Opção não permitida!";
            QTest::addRow("%s, no customer", comando) << comando << false << ""
                                                      << "Falta o cliente!";
        }
    }
    void refusedForSuppliersAndWithoutACustomer()
    {
        QFETCH(QString, comando);
        QFETCH(bool, fornecedores);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        // Down moves the combo from customers, entry 0, to suppliers, entry 1. A key press is used
        // because it also sends the combo's activated signal, as an operator's choice does, which
        // setCurrentIndex does not.
        if (fornecedores) {
            QComboBox *combo = controlo<CommandBars>(m_janela.get(), QStringLiteral("CommandBars"))
                                   ->comboBox(5014);
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);
            waitForPostedEvents();
        }
        if (!codigo.isEmpty())
            terceiro(codigo);
        // The expected box is registered before the command runs, because the box is shown and
        // answered inside executa.
        MessageBoxScript caixas;
        caixas.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
        executa(comando);
        QVERIFY(abertas().isEmpty());
        // The refusal comes before a sheet is made: the pointer is still null, not merely a hidden
        // form.
        QVERIFY(!m_janela->mFormAtendimento);
    }

    void theOneKeptSheetFollowsTheCustomer()
    {
        // No box is expected here; the list of shown boxes is checked to be empty at the end of
        // the test.
        MessageBoxScript caixas;
        terceiro(QStringLiteral("C1"));
        executa(QStringLiteral("5990"));
        // The address is kept so that later openings can be compared with it: the same pointer
        // means the sheet was used again and not built anew.
        frmAtendimento *folha = m_janela->mFormAtendimento.get();
        QVERIFY(folha && folha->isVisible());
        QCOMPARE(abertas(), QList<FormBase *>{folha});
        QCOMPARE(folha->sTerceiro, QStringLiteral("C1"));
        QCOMPARE(artigoDaLinha(0), QStringLiteral("A1"));

        // The hidden button opens the same sheet; for another customer it shows his lines.
        terceiro(QStringLiteral("C2"));
        executa(QStringLiteral("PushButton3"));
        QCOMPARE(m_janela->mFormAtendimento.get(), folha);
        QCOMPARE(abertas().size(), 1);
        // C2 has no lines in this shop, so an A1 still in the first row would be C1's, left over
        // on the sheet.
        QCOMPARE(artigoDaLinha(0), QString());

        // Closed, it stays the main window's and loads again at the next opening.
        Controls::click(controlo(folha, QStringLiteral("btSair")));
        waitForPostedEvents();
        QVERIFY(abertas().isEmpty());
        terceiro(QStringLiteral("C1"));
        executa(QStringLiteral("5990"));
        QCOMPARE(m_janela->mFormAtendimento.get(), folha);
        QCOMPARE(artigoDaLinha(0), QStringLiteral("A1"));
        QVERIFY(caixas.shown().isEmpty());
    }

    void aSaveOnTheSheetReloadsTheConsultationGrid()
    {
        MessageBoxScript caixas;
        terceiro(QStringLiteral("C1"));
        auto *consultas = controlo<DataGrid>(m_janela.get(), QStringLiteral("gr_Base"));
        // The starting point: one consultation, that of A1. The same grid must reach two rows
        // further down with nothing touched in the main window.
        QCOMPARE(consultas->rowCount(), 1);
        executa(QStringLiteral("5990"));
        frmAtendimento *folha = m_janela->mFormAtendimento.get();
        auto *linhas = controlo<DataGrid>(folha, QStringLiteral("gr_Mov"));
        linhas->setFocus();
        // Row 0 holds A1, so row 1 is the empty line under it, where the new article is typed.
        linhas->setCurrentCell(1, 0);
        Controls::type(QStringLiteral("B2"));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        // The first click asks for the operator. The code is then typed into whichever field holds
        // the focus, the password field cmp(9) is focused by name, and btConfUt completes the
        // save.
        Controls::click(controlo(folha, QStringLiteral("btConf")));
        waitForPostedEvents();
        Controls::type(QStringLiteral("balcao"));
        controlo(folha, QStringLiteral("cmp(9)"))->setFocus();
        Controls::type(SalesShop::operatorPassword());
        Controls::click(controlo(folha, QStringLiteral("btConfUt")));
        waitForPostedEvents();

        QVERIFY(folha->VoltaCarregar);
        QCOMPARE(consultas->rowCount(), 2);
        QStringList artigos;
        // The articles are gathered and searched, so the test does not depend on where the new
        // consultation lands in the grid.
        for (int r = 0; r < consultas->rowCount(); ++r)
            artigos << consultas->value(r, QStringLiteral("Artigo")).toString();
        QVERIFY2(artigos.contains(QStringLiteral("B2")), qPrintable(artigos.join(u',')));
        QVERIFY(caixas.shown().isEmpty());
    }
    // "Novo Atendimento": nothing at all in supplier mode; for customers a new window each time,
    // for the customer in the code field.
    void newAttendanceOpensANewWindowForEachCall()
    {
        QAction *novo =
            controlo<CommandBars>(m_janela.get(), QStringLiteral("CommandBars"))->action(5040);
        QComboBox *combo =
            controlo<CommandBars>(m_janela.get(), QStringLiteral("CommandBars"))->comboBox(5014);
        MessageBoxScript caixas;
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        waitForPostedEvents();
        // A valid supplier is typed, so that nothing opening can be put down to the mode and not
        // to a missing code.
        terceiro(QStringLiteral("F1"));
        novo->trigger();
        waitForPostedEvents();
        QVERIFY(abertas().isEmpty());
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Up);
        waitForPostedEvents();

        terceiro(QStringLiteral("C1"));
        novo->trigger();
        waitForPostedEvents();
        // C1's window is still open while C2's is asked for, so a command that used a window again
        // would leave one form here instead of two.
        terceiro(QStringLiteral("C2"));
        novo->trigger();
        waitForPostedEvents();
        QCOMPARE(abertas().size(), 2);
        QStringList clientes;
        for (FormBase *f : abertas()) {
            auto *atendimento = qobject_cast<fAtendimento *>(f);
            QVERIFY(atendimento && atendimento->isVisible());
            QCOMPARE(atendimento->bd, bdGlobal);
            QCOMPARE(atendimento->iModo, qint16(1));
            clientes << controlo<kvr_input>(atendimento, QStringLiteral("Campo(0)"))->text();
        }
        QCOMPARE(clientes, (QStringList{"C1", "C2"}));
        // These windows are separate from the kept sheet: opening two of them leaves the main
        // window's own pointer null.
        QVERIFY(!m_janela->mFormAtendimento);
        QVERIFY(caixas.shown().isEmpty());

        // Closed, a window goes; the other stays.
        controlo<PushButton>(abertas().last(), QStringLiteral("bt_Sair"))->click();
        waitForPostedEvents();
        QCOMPARE(abertas().size(), 1);
        QCOMPARE(controlo<kvr_input>(abertas().first(), QStringLiteral("Campo(0)"))->text(),
                 QStringLiteral("C1"));
    }

    // A supplier's price registered from an attendance window shows at once among its supplier
    // quotes, and in the main window's "UPOF : " while it shows that article.
    void aSupplierPriceRegisteredShowsAtOnce()
    {
        // Added before C1 is typed, so the attendance window opens with two lines: A1 in row 0 and
        // B2, dated later, in row 1. Currency::fromUnits counts ten-thousandths, so 240000 is 24.
        m_shop->addConsultation(QStringLiteral("C1"), QStringLiteral("B2"),
                                Currency::fromUnits(240000), QDateTime(QDate(2024, 3, 20), {}));
        MessageBoxScript caixas;
        // Large enough for the article panel at the right.
        m_janela->resize(1600, 1000);
        waitForPostedEvents();
        terceiro(QStringLiteral("C1"));
        Controls::find<kvr_input>(controlo(m_janela.get(), QStringLiteral("UcInput")),
                                  QStringLiteral("Campo"))
            ->setFocus();
        Controls::type(QStringLiteral("A1"));
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
        auto *equivalencias = controlo<DataGrid>(m_janela.get(), QStringLiteral("GrelhaEq"));
        // Clicking the first row of the equivalents makes A1 the article whose figures the main
        // window shows. The click point is the middle of the cell's rectangle in viewport
        // coordinates.
        Controls::click(equivalencias->viewport(),
                        equivalencias->visualRect(equivalencias->model()->index(0, 0)).center());
        waitForPostedEvents();
        auto *upof = controlo<QLabel>(m_janela.get(), QStringLiteral("Info(11)"));
        // No supplier price is stored for A1 yet. Zero is written as ",00", without a digit before
        // the comma.
        QCOMPARE(upof->text(), QStringLiteral("UPOF : ,00"));

        controlo<CommandBars>(m_janela.get(), QStringLiteral("CommandBars"))
            ->action(5040)
            ->trigger();
        waitForPostedEvents();
        // value(0) gives a null pointer when the list is empty, so a window that did not open
        // fails the check below and is not read out of range.
        auto *atendimento = qobject_cast<fAtendimento *>(abertas().value(0));
        QVERIFY(atendimento);
        auto *linhas = controlo<DataGrid>(atendimento, QStringLiteral("Grelha"));
        const auto regista = [&](int linha, const QString &preco) {
            linhas->setFocus();
            for (int r : {1 - linha, linha}) {
                linhas->setCurrentCell(r, 0);
                waitForPostedEvents();
            }
            // The handler is registered before the button is triggered and runs while the dialog
            // is open: supplier, Tab, price, confirm.
            DialogScript dialogos;
            dialogos.expect<fPesquisafornecedores>([&](fPesquisafornecedores &d) {
                Controls::type(QStringLiteral("F1"));
                Controls::press(Qt::Key_Tab);
                waitForPostedEvents();
                controlo(&d, QStringLiteral("Campo(3)"))->setFocus();
                Controls::type(preco);
                Controls::click(controlo(&d, QStringLiteral("btConf")));
            });
            controlo<ButtonToolBar>(atendimento, QStringLiteral("Toolbar"))
                ->button(QStringLiteral("PF"))
                ->trigger();
            waitForPostedEvents();
        };
        auto *cotacoes = controlo<DataGrid>(atendimento, QStringLiteral("gr_UPF"));
        QCOMPARE(cotacoes->rowCount(), 0);
        regista(0, QStringLiteral("3,9")); // A1, the article the main window shows
        QCOMPARE(cotacoes->rowCount(), 1);
        // The typed 3,9 has to come back as 39000 units, since 3.9 times 10000 is 39000.
        QCOMPARE(Mod_Tools::ValorMoeda(cotacoes->value(0, QStringLiteral("Preco"))),
                 Currency::fromUnits(39000));
        QCOMPARE(upof->text(), QStringLiteral("UPOF : 3,90"));

        regista(1, QStringLiteral("12")); // B2: the main window's figures are A1's still
        // One row again, now B2's own quote. Two rows would mean that the quote of A1 had stayed
        // in the list.
        QCOMPARE(cotacoes->rowCount(), 1);
        QCOMPARE(Mod_Tools::ValorMoeda(cotacoes->value(0, QStringLiteral("Preco"))), Currency(12));
        QCOMPARE(upof->text(), QStringLiteral("UPOF : 3,90"));
        QVERIFY(caixas.shown().isEmpty());
    }
};

QTEST_MAIN(tst_AttendanceCommand)
#include "tst_AttendanceCommand.moc"
