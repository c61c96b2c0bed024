// The main window's price commands on a small shop: "&Adicionar" opens the one kept price entry
// window on the row chosen (again after it was closed) and its saves reload the consultation
// grid; "&Cliente" opens a customer card, only in customer mode, whose saves reload it too.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PanelShop.h"
#include "PanelWindow.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "core/Mod_Tools.h"
#include "core/cl_Utilizadores.h"
#include "core/mod_main.h"
#include "customers/FrmClientes.h"
#include "customers/frmAdicionaArtigo.h"
#include "main_window/frmMain.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

namespace {

// Drives the main window's price commands by id, 5030 for the price entry window and 5009 for the
// customer card, and judges them by the rows the consultation grid gr_Base shows afterwards. A
// test opens the window, sets the mode and the third party, picks a row by its position, runs the
// command and works in the window found under Area. The tests share m_painel and its database,
// built afresh for each test together with the operator whose password the saves ask for. Row
// positions depend on the grid's present order, which a save changes.
const QString Senha = QStringLiteral("Sal-42");

} // namespace

// The two scripts stand for the whole test, while a step that expects a box puts a narrower script
// of its own on the stack around it.
class tst_frmMain_Precos : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PanelWindow> m_painel;
    // A box or dialog that nothing in the test expects fails it instead of waiting for a hand.
    std::unique_ptr<MessageBoxScript> m_caixas;
    std::unique_ptr<DialogScript> m_dialogos;
    AcessoDados &db() { return m_painel->db(); }

    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return m_painel->controlo<T>(nome);
    }
    CommandBars *barras() { return m_painel->barras(); }
    DataGrid *base() { return controlo<DataGrid>(QStringLiteral("gr_Base")); }
    QList<FormBase *> janelas() { return controlo<WorkArea>(QStringLiteral("Area"))->forms(); }

    void abre()
    {
        m_painel->abre();
        // Later steps move the focus and type keys, which needs an active window.
        QVERIFY(m_painel->isActive());
    }

    void comando(int id)
    {
        // A failed QVERIFY returns from this helper only: the command is skipped, but the calling
        // test runs on with the failure recorded.
        QVERIFY(barras()->action(id));
        m_painel->comando(id);
    }

    void modo(int entrada) { m_painel->modo(entrada); }
    void terceiro(const QString &codigo) { m_painel->terceiro(codigo); }

    // A row of the consultation grid chosen with a click; a row with a note shows it.
    void escolhe(int linha, bool nota = false)
    {
        // Lives just for the click. Without a note it has no answer ready, so a box that comes up
        // is one the test did not foresee.
        MessageBoxScript notas;
        if (nota)
            notas.answer(MessageBoxButton::Ok);
        PanelWindow::escolhe(base(), linha);
    }

    QStringList coluna(const QString &chave)
    {
        // A grid hidden by the window counts as having no rows, whatever it still holds, so
        // comparing with a filled list also proves that the grid is on show.
        return base()->isHidden() ? QStringList() : PanelWindow::coluna(base(), chave);
    }

    // The operator's code and password typed into a window's confirmation box and confirmed.
    static void confirma(QWidget *janela)
    {
        // The typing helper is given no target, so the focus decides which field gets the text:
        // code first, then password.
        Controls::find<kvr_input>(janela, QStringLiteral("cmp(8)"))->setFocus();
        Controls::type(QStringLiteral("ana"));
        Controls::find<kvr_input>(janela, QStringLiteral("cmp(9)"))->setFocus();
        Controls::type(Senha);
        Controls::click(Controls::find(janela, QStringLiteral("btConfUt")));
        waitForPostedEvents();
    }

private Q_SLOTS:
    void init()
    {
        m_painel = std::make_unique<PanelWindow>();
        // Written through the panel's own database, so the panel has to exist first. The code and
        // password are the ones confirma types.
        cl_Utilizadores ana;
        ana.setBd(&db());
        ana.setCodigo(QStringLiteral("ana"));
        ana.setDescrição(QStringLiteral("Ana"));
        ana.setPassword(Senha);
        QVERIFY(ana.Escrever());
        m_caixas = std::make_unique<MessageBoxScript>();
        m_dialogos = std::make_unique<DialogScript>();
    }
    void cleanup()
    {
        // The window goes first, while both scripts still stand, so a box or dialog raised during
        // its closing still meets them.
        m_painel.reset();
        m_dialogos.reset();
        m_caixas.reset();
    }

    void addingNeedsAThirdParty_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void addingNeedsAThirdParty()
    {
        QFETCH(QString, codigo);
        abre();
        controlo<kvr_input>(QStringLiteral("Campo"))->setText(codigo);
        {
            // The inner block ends this script, and with it the wait for the message, before the
            // test looks for windows that should not have opened.
            MessageBoxScript boxes;
            boxes.expect(QStringLiteral("Informação"), QStringLiteral("Falta o Terceiro!"),
                         MessageBoxButton::Ok);
            comando(5030);
        }
        QVERIFY(janelas().isEmpty());
    }

    void addingRecordsTheChosenRowsPriceAndTheGridFollows()
    {
        abre();
        terceiro(QStringLiteral("C1"));
        QCOMPARE(coluna(QStringLiteral("Artigo")), (QStringList{"ART", "BAIXO"}));
        // Row 1 is BAIXO, since the grid reads ART, BAIXO at this point.
        escolhe(1);
        comando(5030);
        QCOMPARE(janelas().size(), 1);
        auto *janela = qobject_cast<frmAdicionaArtigo *>(janelas().constFirst());
        QVERIFY(janela);
        QCOMPARE(Controls::find<QLabel>(janela, QStringLiteral("Label2(0)"))->text(),
                 QStringLiteral("BAIXO   Junta"));
        QCOMPARE(Controls::find<QLabel>(janela, QStringLiteral("Label2(1)"))->text(),
                 QStringLiteral("C1   Oficina Alfa"));
        auto *linhas = Controls::find<DataGrid>(janela, QStringLiteral("gr_Mov"));
        QCOMPARE(linhas->value(0, QStringLiteral("Preco")).value<Currency>(),
                 PanelShop::moeda("5.2"));

        // A save rewrites BAIXO's consultation: it is the newest now, at the top of the grid.
        Controls::click(Controls::find(janela, QStringLiteral("btConf")));
        confirma(janela);
        // The flag is up after a save, and the second opening below must find it down again.
        QVERIFY(janela->VoltaCarregar);
        QCOMPARE(coluna(QStringLiteral("Artigo")), (QStringList{"BAIXO", "ART"}));

        // Closed, then asked again for another row: the same window, loaded again.
        Controls::click(Controls::find(janela, QStringLiteral("btSair")));
        waitForPostedEvents();
        QVERIFY(janelas().isEmpty());
        // The save turned the order into BAIXO, ART, so the same row number 1 now means ART, whose
        // note must be answered.
        escolhe(1, true);
        comando(5030);
        // Compares pointers: the closed window must have been kept and shown again, not replaced
        // by a new one.
        QCOMPARE(janelas(), QList<FormBase *>{janela});
        QVERIFY(janela->isVisible());
        QVERIFY(!janela->VoltaCarregar);
        QCOMPARE(Controls::find<QLabel>(janela, QStringLiteral("Label2(0)"))->text(),
                 QStringLiteral("ART   Filtro de óleo"));
        // A save of nothing still reloads the grid, once.
        Controls::click(Controls::find(janela, QStringLiteral("btCancelar")));
        // With nothing to save the rows would look the same before and after, so the grid is
        // hidden by hand and only a reload brings it back.
        base()->hide();
        Controls::click(Controls::find(janela, QStringLiteral("btConf")));
        confirma(janela);
        QVERIFY(base()->isVisible());
    }

    void addingInSupplierModeStoresTheSuppliersPrice()
    {
        abre();
        modo(1);
        terceiro(QStringLiteral("F1"));
        QCOMPARE(coluna(QStringLiteral("Artigo")), (QStringList{"BAIXO", "ART"}));
        // In supplier mode the list starts as BAIXO, ART, so row 1 is ART.
        escolhe(1);
        comando(5030);
        auto *janela = qobject_cast<frmAdicionaArtigo *>(janelas().constFirst());
        QVERIFY(janela);
        auto *linhas = Controls::find<DataGrid>(janela, QStringLiteral("gr_Mov"));
        QVERIFY(!linhas->column(QStringLiteral("Ref")).isHidden());
        QCOMPARE(Mod_Tools::ValorTexto(linhas->value(0, QStringLiteral("Ref"))),
                 QStringLiteral("PN-001"));
        // Unlike the customer saves, this one is carried through without typing an operator's code
        // and password.
        Controls::click(Controls::find(janela, QStringLiteral("btConf")));
        waitForPostedEvents();
        // Rewritten today: the newest of the supplier's prices.
        QCOMPARE(coluna(QStringLiteral("Artigo")), (QStringList{"ART", "BAIXO"}));
    }

    void theCustomerCardIsForACustomersCode_data()
    {
        // The mode is 0 for customers and 1 for suppliers; activo is the state expected of command
        // 5009 once the code has been looked up.
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("activo");
        QTest::newRow("customer") << 0 << "C1" << true;
        QTest::newRow("customer, no code") << 0 << "" << false;
        QTest::newRow("supplier") << 1 << "F1" << false;
    }
    void theCustomerCardIsForACustomersCode()
    {
        QFETCH(int, entrada);
        QFETCH(QString, codigo);
        QFETCH(bool, activo);
        abre();
        // A newly opened window is already in customer mode, so only the supplier row has to
        // switch.
        if (entrada == 1)
            modo(1);
        if (!codigo.isEmpty())
            terceiro(codigo);
        QCOMPARE(barras()->action(5009)->isEnabled(), activo);
        // Back to the other mode, the code cleared; typed again.
        modo(1 - entrada);
        // The command must be off straight after the switch in both directions, because the code
        // has been cleared.
        QVERIFY(!barras()->action(5009)->isEnabled());
        if (!codigo.isEmpty()) {
            // The code now fits the new mode. Starting from 1, the switch leads to customers and
            // C1 turns the command on; starting from 0, it leads to suppliers and F1 leaves it
            // off.
            terceiro(entrada == 1 ? QStringLiteral("C1") : QStringLiteral("F1"));
            QCOMPARE(barras()->action(5009)->isEnabled(), entrada == 1);
        }
    }

    void theCustomerCardsSavesReloadTheGrid()
    {
        abre();
        terceiro(QStringLiteral("C4"));
        // C4 starts without prices to show, so the grid seen at the end can only come from the
        // card's save.
        QVERIFY(base()->isHidden());
        comando(5009);
        comando(5009);
        // Several cards at once, each on the customer.
        QCOMPARE(janelas().size(), 2);
        auto *ficha = qobject_cast<FrmClientes *>(janelas().constLast());
        QVERIFY(ficha);
        QCOMPARE(Controls::find<kvr_input>(ficha, QStringLiteral("Campo(11)"))->text(),
                 QStringLiteral("Dora Lima"));

        auto *artigo = Controls::find<kvr_input>(ficha, QStringLiteral("cmp(0)"));
        // The page is brought to the front before its fields take the focus, since a widget on a
        // hidden page cannot receive the typed keys.
        Controls::find<QTabWidget>(ficha, QStringLiteral("TabControl"))->setCurrentIndex(1);
        artigo->setFocus();
        Controls::type(QStringLiteral("ART"));
        Controls::find<kvr_input>(ficha, QStringLiteral("cmp(1)"))->setFocus();
        Controls::type(QStringLiteral("13"));
        Controls::click(Controls::find(ficha, QStringLiteral("btConf")));
        confirma(ficha);
        QVERIFY(ficha->VoltaCarregar);
        // One row where there was no grid: the save both stored the price and made the main window
        // show it.
        QCOMPARE(coluna(QStringLiteral("Artigo")), QStringList{"ART"});
        // The price carries the code of the operator who confirmed it.
        QCOMPARE(coluna(QStringLiteral("Util")), QStringList{"ana"});
    }
};

QTEST_MAIN(tst_frmMain_Precos)
#include "tst_frmMain_Precos.moc"
