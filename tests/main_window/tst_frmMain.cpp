// The main window on a small shop: how it starts, its menus and toolbar, the mode, the enabling
// of the customer and documents buttons, the administrator asked before settings and operators,
// the two ways of clearing, the version label, closing with every window, and the layout.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "articles/FrmArtigos.h"
#include "articles/frmFichaEquivalente.h"
#include "articles/frmInformar.h"
#include "articles/frmNewPesquisa.h"
#include "core/Clientes.h"
#include "core/Fornecedor.h"
#include "core/Parametros.h"
#include "core/UcInput.h"
#include "core/frmConfirma.h"
#include "core/frmUtilizador.h"
#include "core/mod_main.h"
#include "equivalence_library/Ostrevan.h"
#include "main_window/frmMain.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/PasswordHash.h"
#include "tools/ShopDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

namespace {

// A working window that counts its own unload handling.
class JanelaTeste : public FormBase
{
    Q_OBJECT
public:
    // The counter belongs to the caller and must outlive the window, because unloading writes
    // through the pointer. Several windows may share one counter, as the closing test does with
    // three.
    explicit JanelaTeste(int *descargas) : m_descargas(descargas) { setDesignSize(3000, 2000); }

protected:
    // Adds up rather than setting a flag, so a window unloaded twice shows as a count that is too
    // high and not as a pass.
    void Form_Unload() override { ++*m_descargas; }

private:
    int *m_descargas;
};

// Object names of the data grids, looked up through controlo(). The start test expects them all
// hidden, and the clearing test shows them all first. gMatriculas is the exception there, since
// one of the two ways of clearing leaves it in view.
const QStringList Grelhas = {"gr_Base",     "gr_Doc", "gr_Pend",  "gReservas",
                             "gFolhasObra", "gr_Det", "GrelhaEq", "gMatriculas"};

} // namespace

// Each test row gets a fresh shop from init(), but no window: the test calls abre() itself, after
// writing the rows or globals that the main window reads while starting. Helpers that look up
// controls work from that call on.
class tst_frmMain : public QObject
{
    Q_OBJECT

private:
    // Declared before the window so that, if cleanup() did not run, member destruction in reverse
    // order would still take the window down before its database.
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<frmMain> m_janela;
    // Valid between init() and cleanup(), the span in which m_shop holds an object.
    AcessoDados &db() { return m_shop->db(); }

    // Waits until the window is active because several tests depend on keyboard focus, which an
    // inactive window does not deliver. A timeout gives a warning and no failure, so tests that
    // don't need focus can still pass; a later focus mismatch is then explained by the warning in
    // the log.
    frmMain &abre()
    {
        m_janela = std::make_unique<frmMain>();
        m_janela->show();
        if (!QTest::qWaitForWindowActive(m_janela.get()))
            qWarning("The main window did not become active");
        return *m_janela;
    }

    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return Controls::find<T>(m_janela.get(), nome);
    }

    CommandBars *barras() { return controlo<CommandBars>(QStringLiteral("CommandBars")); }

    // Runs a menu or toolbar command by its number, through the action itself rather than a mouse
    // click, then lets posted events run so that the caller checks the finished result.
    void comando(int id)
    {
        QAction *accao = barras()->action(id);
        // On failure this returns from the helper alone. The failure is recorded, but the calling
        // test carries on with its next line.
        QVERIFY2(accao, qPrintable(QString::number(id)));
        accao->trigger();
        waitForPostedEvents();
    }

    // Puts one administrator in the shop: the account row and the level row are joined by the code
    // 'ana'. The password is stored hashed, while the confirmation dialog is given the plain text,
    // so the code and password here must match what settingsAndOperatorsAskForAnAdministrator
    // types.
    void administrador()
    {
        db().Executa(QStringLiteral("INSERT INTO kvr_Utilizadores (codUtil, Nome, password) "
                                    "VALUES ('ana', 'Ana', ?)"),
                     {PasswordHash::hash(QStringLiteral("Segredo1"))});
        db().Executa(QStringLiteral("INSERT INTO kvr_Utilizadores_Vintrosal (CodUtil, Nivel) "
                                    "VALUES ('ana', 2)"));
    }

    // The operator picks an entry of the third party combo, as with the keyboard.
    void escolheTerceiro(int entrada)
    {
        // The combo has two entries, so one key press is enough: Down goes from entry 0 to 1, Up
        // from 1 back to 0. A key press also emits the combo's activated signal, which
        // setCurrentIndex() would not. Taking the focus makes the previous field lose it, with
        // whatever that field does on leaving.
        QComboBox *combo = barras()->comboBox(5014);
        combo->setFocus();
        QTest::keyClick(combo, entrada == 0 ? Qt::Key_Up : Qt::Key_Down);
        waitForPostedEvents();
    }

    // The panels' surface under the menu bar and toolbar.
    QWidget *superficie() { return controlo(QStringLiteral("panelSurface")); }

    // A control's place on the panels' surface, in pixels.
    QRect lugar(const QString &nome)
    {
        // mapTo() needs the surface to be an ancestor of the control. It adds up the offsets of
        // all parents between them, so a grid lying on a tab page is measured from the same origin
        // as the panels.
        QWidget *w = controlo(nome);
        return QRect(w->mapTo(superficie(), QPoint(0, 0)), w->size());
    }

private Q_SLOTS:
    // Qt Test calls this before each data row, not just once per test. The schema has to exist and
    // bdGlobal has to point at the shop before a main window is built, since the window takes its
    // database object from there.
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        bdGlobal = &db();
    }
    void cleanup()
    {
        // The order matters. Forms unload while the main window and the database still exist, then
        // the window goes, and the posted events carry out deletions still queued. After that the
        // global pointer and the settings recordset are dropped, so that neither outlasts the shop
        // they came from.
        FormRegistry::unloadAll();
        m_janela.reset();
        waitForPostedEvents();
        bdGlobal = nullptr;
        rsParametros.reset();
        m_shop.reset();
    }

    void startsInCustomerModeEmptyWithGridsHidden()
    {
        MessageBoxScript boxes; // none may come
        frmMain &janela = abre();
        QCOMPARE(janela.windowTitle(), QStringLiteral("Parlatio"));
        QVERIFY(janela.windowState() & Qt::WindowMaximized);
        QCOMPARE(barras()->comboBox(5014)->currentText(), QStringLiteral("Clientes"));
        // Mode 1 is customers and mode 2 suppliers, following the combo's entries 0 and 1.
        QCOMPARE(janela.iModo, qint16(1));
        QCOMPARE(controlo<kvr_input>(QStringLiteral("Campo"))->text(), QString());
        QCOMPARE(controlo<kvr_input>(QStringLiteral("tb_Matricula"))->text(), QString());
        QCOMPARE(controlo<UcInput>(QStringLiteral("UcInput"))->Text(), QString());
        for (const char *nome : {"lb_Nome", "lb_Morada", "lb_NIF", "lb_credito", "lb_TotPen(0)"})
            QCOMPARE(controlo<QLabel>(nome)->text(), QString());
        QVERIFY(controlo(QStringLiteral("lb_TotPen(1)"))->isHidden());
        QVERIFY(controlo(QStringLiteral("lb_TotPenVto(1)"))->isHidden());
        for (const QString &nome : Grelhas)
            QVERIFY2(controlo(nome)->isHidden(), qPrintable(nome));
        QVERIFY(controlo(QStringLiteral("TabControl"))->isHidden());
        QCOMPARE(controlo<QTabWidget>(QStringLiteral("TabControl"))->currentIndex(), 0);
        for (const char *nome : {"btCancelar", "PushButton1", "PushButton2", "PushButton3"})
            QVERIFY(controlo(nome)->isHidden());
        QVERIFY(controlo(QStringLiteral("btDocs"))->isVisible());
        QCOMPARE(controlo<QPushButton>(QStringLiteral("btDocs"))->text(),
                 QStringLiteral("Ver Docs"));

        QVERIFY(janela.sArt.isEmpty() && janela.sRefForn.isEmpty());
        QCOMPARE(janela.lIdPreco, 0);
        QCOMPARE(janela.cPreco, Currency());
        QVERIFY(!janela.bDocsCarregados);

        // Everything reads through the desk's one database object.
        QCOMPARE(controlo<UcInput>(QStringLiteral("UcInput"))->bd, &db());
        QVERIFY(janela.oArtigos);
        QCOMPARE(janela.oArtigos->Bd(), &db());
        QCOMPARE(janela.oCliente->bd, &db());
        QCOMPARE(janela.oFornecedor->bd, &db());
        QVERIFY(rsParametros);
        // The shared settings recordset stands on row 1. Row 2 is used for another purpose, the
        // price look-up months, which the next test covers.
        QCOMPARE(rsParametros->value(QStringLiteral("Numero")).toInt(), 1);
        QCOMPARE(rsParametros->value(QStringLiteral("TopVendas")).toInt(), 10);
    }

    // The months are taken as text from the Armazem column of settings row 2. The first case
    // changes that row to '9'; the second deletes it and expects the fallback "6".
    void settingsRowTwoGivesThePriceLookUpMonths_data()
    {
        QTest::addColumn<QString>("instrucao");
        QTest::addColumn<QString>("meses");
        QTest::newRow("row 2 holds 9") << "UPDATE kvr_Parametros SET Armazem = '9' WHERE Numero = 2"
                                       << "9";
        QTest::newRow("no row 2") << "DELETE FROM kvr_Parametros WHERE Numero = 2"
                                  << "6";
    }
    void settingsRowTwoGivesThePriceLookUpMonths()
    {
        QFETCH(QString, instrucao);
        QFETCH(QString, meses);
        // Has to come before abre(), as the value is read while the main window starts.
        db().Executa(instrucao);
        // The global outlives each data row. Starting from a text that no case expects shows that
        // the start really wrote the value, and that it was not left over from an earlier row.
        MesesPesquisaPrecos = QStringLiteral("antes");
        abre();
        QCOMPARE(MesesPesquisaPrecos, meses);
    }

    void menusAndToolbarAsTheOperatorSeesThem()
    {
        abre();
        QStringList menus;
        // Each menu becomes one line of text, with the command number taken from the item's data
        // and the caption kept with its "&" mnemonic, such as "114 &Parâmetros". One comparison
        // then covers order, numbers and captions together.
        for (QAction *menu : m_janela->menuBar()->actions()) {
            QStringList itens;
            for (QAction *item : menu->menu()->actions())
                itens << item->data().toString() + QLatin1Char(' ') + item->text();
            menus << menu->text() + QStringLiteral(": ") + itens.join(QStringLiteral(", "));
        }
        QCOMPARE(menus, QStringList({
                            "&Ficheiros: 114 &Parâmetros, 115 &Utilizadores, 116 &Sair",
                            "&Artigos: 130 &Ficha Artigo, 131 &Equivalências, "
                            "132 &Pesquisa Equivalências",
                        }));

        auto *barra = controlo<QToolBar>(QStringLiteral("Standard"));
        QCOMPARE(barra->iconSize(), QSize(32, 32));
        QStringList controlos;
        for (QAction *accao : barra->actions()) {
            // Separators are written as "|" and actions carrying no data are passed over, so the
            // joined text shows the grouping as well as the order. The combo counts as an item
            // too, under its number 5014.
            if (accao->isSeparator())
                controlos << QStringLiteral("|");
            else if (accao->data().isValid())
                controlos << accao->data().toString();
        }
        QCOMPARE(controlos.join(QLatin1Char(' ')),
                 QStringLiteral("5014 | 5009 | 5020 5021 5002 5004 | 5030 5031 | 5996 | 5997 | "
                                "5005 | 5990 | 5998 | 5999 | 5040"));
        const QList<std::tuple<int, QString, QString>> botoes = {
            {5009, "&Cliente", "Ver ficha de cliente"},
            {5021, "&Equivalência", "Equivalências de Artigos"},
            {5005, "&Documentos", "Criar Documentos Sage"},
            {5998, "&Limpa ecran", "Cancelar"},
            {5040, "Novo Atendimento", "Atendimento"},
        };
        for (const auto &[id, texto, dica] : botoes) {
            QCOMPARE(barras()->action(id)->text(), texto);
            QCOMPARE(barras()->action(id)->toolTip(), dica);
        }
        // Every button shows its picture but "Novo Atendimento".
        for (QAction *accao : barra->actions()) {
            // A separator has no data, and an invalid QVariant converts to 0, so the test for 0
            // skips separators. The combo, 5014, is skipped because it is no button.
            const int id = accao->data().toInt();
            if (id == 0 || id == 5014)
                continue;
            // Checks both directions at once: 5040 must have no icon, and each other button must
            // have one.
            QCOMPARE(accao->icon().isNull(), id == 5040);
            if (id != 5040)
                QVERIFY(!accao->icon().pixmap(32, 32).isNull());
        }
        QComboBox *combo = barras()->comboBox(5014);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("Fornecedores"));
        QCOMPARE(combo->toolTip(), QStringLiteral("Entidade a tratar"));
    }

    void choosingTheModeClearsThePanelAndTheDocumentsButtonFollows()
    {
        frmMain &janela = abre();
        auto *campo = controlo<kvr_input>(QStringLiteral("Campo"));
        auto *docs = controlo<QPushButton>(QStringLiteral("btDocs"));
        // Filled from outside the field: leaving it would look the code up.
        auto *matricula = controlo(QStringLiteral("tb_Matricula"));
        // Focus starts on the plate field so that moving it to the combo does not count as leaving
        // Campo. The values set next are leftovers that a change of mode has to wipe.
        matricula->setFocus();
        campo->setText(QStringLiteral("1"));
        controlo<UcInput>(QStringLiteral("UcInput"))->setText(QStringLiteral("FX 104"));
        janela.sArt = QStringLiteral("A1");
        janela.lIdPreco = 3;
        docs->setText(QStringLiteral("Ocultar Docs"));
        controlo(QStringLiteral("gr_Base"))->show();

        // Going to suppliers clears the panel, hides the grid and the documents button, and puts
        // the focus in Campo, ready for a supplier's code.
        escolheTerceiro(1);
        QCOMPARE(janela.iModo, qint16(2));
        QCOMPARE(barras()->comboBox(5014)->currentText(), QStringLiteral("Fornecedores"));
        QCOMPARE(campo->text(), QString());
        QCOMPARE(controlo<UcInput>(QStringLiteral("UcInput"))->Text(), QString());
        QVERIFY(janela.sArt.isEmpty());
        QCOMPARE(janela.lIdPreco, 0);
        QVERIFY(controlo(QStringLiteral("gr_Base"))->isHidden());
        QVERIFY(docs->isHidden());
        QCOMPARE(Controls::focused(), campo);

        // The change of mode has just put the focus in Campo, so it is moved away again before the
        // field is filled for the way back.
        matricula->setFocus();
        campo->setText(QStringLiteral("F1"));
        escolheTerceiro(0);
        QCOMPARE(janela.iModo, qint16(1));
        QCOMPARE(campo->text(), QString());
        QVERIFY(docs->isVisible());
        // The caption was set to "Ocultar Docs" before the first change; back in customer mode the
        // button offers to show the documents again.
        QCOMPARE(docs->text(), QStringLiteral("Ver Docs"));
    }

    // The code counts after trimming: three blanks are as good as empty and leave the button
    // disabled, while " 7 " enables it.
    void customerButtonNeedsACode_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("activo");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("code") << "1" << true;
        QTest::newRow("code between blanks") << " 7 " << true;
    }
    void customerButtonNeedsACode()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, activo);
        // Leaving the field looks the code up: the codes typed are customers.
        db().Executa(QStringLiteral("INSERT INTO CLIENTES (CODIGO, NUMERO, NOME) VALUES "
                                    "('1', 1, 'Um'), ('7', 7, 'Sete')"));
        abre();
        auto *campo = controlo<kvr_input>(QStringLiteral("Campo"));
        // Enables the button first. Without this the rows that expect a disabled button would pass
        // on the state it had at the start, with nothing proved about typing.
        campo->setText(QStringLiteral("x"));
        QVERIFY(barras()->action(5009)->isEnabled());
        // Typing goes to the focused widget, so the field takes the focus and is emptied before
        // the code is typed. Leaving it later for the combo triggers the look-up that the two
        // customers above are there for.
        campo->setFocus();
        campo->setText(QString());
        Controls::type(codigo);
        QCOMPARE(barras()->action(5009)->isEnabled(), activo);
        // A customer's card: in supplier mode the code is a supplier's.
        escolheTerceiro(1);
        // Disabled here for either of two reasons, as the change of mode also emptied the field.
        // The code typed next, into the field that the change focused, leaves the mode as the
        // reason in the rows that hold a code.
        QVERIFY(!barras()->action(5009)->isEnabled());
        Controls::type(codigo);
        QVERIFY(!barras()->action(5009)->isEnabled());
    }

    void documentsButtonNeedsConsultationRows()
    {
        abre();
        auto *grelha = controlo<DataGrid>(QStringLiteral("gr_Base"));
        QVERIFY(!barras()->action(5005)->isEnabled());
        // A consultation's fields: the grid's row change reads them.
        const QVector<FieldInfo> campos{{QStringLiteral("Artigo"), FieldType::Text, 15},
                                        {QStringLiteral("Preço"), FieldType::Currency},
                                        {QStringLiteral("Id"), FieldType::Int32},
                                        {QStringLiteral("Obs"), FieldType::Text}};
        grelha->setDataMode(DataGrid::DataMode::Bound);
        // One row is enough to enable the button. Its price and remark are null, so the row change
        // must cope with empty cells.
        grelha->setRecordset(Recordset::fromRows(campos, {{QStringLiteral("A1"), {}, 1, {}}}));
        QVERIFY(barras()->action(5005)->isEnabled());
        // Same fields but no rows: the button goes by the rows and not by whether the grid has a
        // recordset.
        grelha->setRecordset(Recordset::fromRows(campos, {}));
        QVERIFY(!barras()->action(5005)->isEnabled());
        // Every other command stays enabled.
        for (int id : {114, 115, 116, 130, 131, 132, 5002, 5004, 5014, 5020, 5021, 5030, 5031, 5040,
                       5990, 5996, 5997, 5998, 5999})
            QVERIFY2(barras()->action(id)->isEnabled(), qPrintable(QString::number(id)));
    }

    // Three cases for each of the two commands, six rows in all. With no administrator in the shop
    // nothing can be confirmed, so the window opens unasked; once there is one, the outcome
    // follows the confirmation.
    void settingsAndOperatorsAskForAnAdministrator_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("haAdministrador");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<bool>("abre");
        for (int id : {114, 115}) {
            const QByteArray janela = id == 114 ? "settings" : "operators";
            QTest::newRow(janela + ", no administrator in the shop")
                << id << false << false << true;
            QTest::newRow(janela + ", administrator confirms") << id << true << true << true;
            QTest::newRow(janela + ", confirmation refused") << id << true << false << false;
        }
    }
    void settingsAndOperatorsAskForAnAdministrator()
    {
        QFETCH(int, id);
        QFETCH(bool, haAdministrador);
        QFETCH(bool, confirma);
        QFETCH(bool, abre);
        if (haAdministrador)
            administrador();
        // The local flag abre hides the method of the same name, hence the explicit this.
        this->abre();
        MessageBoxScript boxes;
        DialogScript dialogs;
        QStringList esperados;
        if (haAdministrador) {
            esperados << QStringLiteral("frmConfirma");
            // The handlers are registered before the command runs, because a modal dialog would
            // hold comando() until it is closed. They capture locals by reference, which works
            // since the command finishes within this function. A failed check inside a handler
            // leaves the handler alone, not the test.
            dialogs.expect<frmConfirma>([&](frmConfirma &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Confirma Administrador"));
                if (confirma) {
                    Controls::find<kvr_input>(&w, QStringLiteral("cmp(8)"))->setFocus();
                    Controls::type(QStringLiteral("ana"));
                    Controls::find<kvr_input>(&w, QStringLiteral("cmp(9)"))->setFocus();
                    Controls::type(QStringLiteral("Segredo1"));
                    Controls::click(Controls::find(&w, QStringLiteral("btConfUt")));
                } else {
                    Controls::click(Controls::find(&w, QStringLiteral("btSairUt")));
                }
                // Both the right password and the exit button must close the dialog. What differs
                // is whether the requested window follows.
                QVERIFY(!w.isVisible());
            });
        }
        // Shown modal, with the desk's database object.
        bool aberta = false;
        if (abre && id == 114) {
            esperados << QStringLiteral("Parametros");
            dialogs.expect<Parametros>([&](Parametros &w) {
                aberta = true;
                QCOMPARE(w.mybd, &db());
                QCOMPARE(w.Tipo, qint16(0));
                QCOMPARE(w.windowModality(), Qt::ApplicationModal);
                // Without a subwindow it stands on its own above the desk instead of opening
                // inside the working area like the article windows.
                QVERIFY(!w.subWindow());
            });
        } else if (abre) {
            esperados << QStringLiteral("frmUtilizador");
            dialogs.expect<frmUtilizador>([&](frmUtilizador &w) {
                aberta = true;
                QCOMPARE(w.bd, &db());
                QCOMPARE(w.windowModality(), Qt::ApplicationModal);
                QVERIFY(!w.subWindow());
            });
        }
        comando(id);
        // Compares the order as well as the names. For 114 with a confirming administrator it is
        // frmConfirma and then Parametros; when refused, frmConfirma alone.
        QCOMPARE(dialogs.shown(), esperados);
        // Set inside the handler, so it shows that the checks on the window were really reached.
        QCOMPARE(aberta, abre);
        QVERIFY(FormRegistry::loadedForms().isEmpty());
    }

    // Both ways share one set of expectations. They part on the plate and its grid, which the
    // clear routine keeps and the clear screen forgets.
    void clearRoutineAndClearScreen_data()
    {
        QTest::addColumn<bool>("limpaEcran");
        QTest::newRow("clear routine") << false;
        QTest::newRow("clear screen (5998)") << true;
    }
    void clearRoutineAndClearScreen()
    {
        QFETCH(bool, limpaEcran);
        frmMain &janela = abre();
        auto *campo = controlo<kvr_input>(QStringLiteral("Campo"));
        auto *matricula = controlo<kvr_input>(QStringLiteral("tb_Matricula"));
        auto *docs = controlo<QPushButton>(QStringLiteral("btDocs"));
        // Filled from outside the field: leaving it would look the code up.
        matricula->setFocus();
        campo->setText(QStringLiteral("1"));
        matricula->setText(QStringLiteral("34-QX-17"));
        controlo<UcInput>(QStringLiteral("UcInput"))->setText(QStringLiteral("FX 104"));
        for (const char *nome :
             {"lb_Nome", "lb_NIF", "lb_credito", "lb_TotPen(0)", "lb_TotPen(1)", "lb_TotPenVto(1)"})
            controlo<QLabel>(nome)->setText(QStringLiteral("texto"));
        // Everything is shown and filled beforehand; otherwise the checks for hidden and empty
        // would already hold from the start.
        for (const QString &nome : Grelhas)
            controlo(nome)->show();
        controlo(QStringLiteral("TabControl"))->show();
        controlo(QStringLiteral("lb_TotPen(1)"))->show();
        controlo(QStringLiteral("lb_TotPenVto(1)"))->show();
        docs->setText(QStringLiteral("Ocultar Docs"));
        janela.sArt = QStringLiteral("A1");
        janela.lIdPreco = 7;
        janela.cPreco = Currency(12);
        janela.sRefForn = QStringLiteral("R-1");
        janela.bDocsCarregados = true;
        // One recordset object serves for both members. The comparison at the end is by pointer,
        // so replacing it with another empty recordset would fail as well.
        const RecordsetPtr docsCarregados =
            Recordset::fromRows({{QStringLiteral("Doc"), FieldType::Text, 20}}, {});
        janela.rsDocs = docsCarregados;
        janela.rsPendentes = docsCarregados;

        // The clear routine is reached through btCancelar, a button that starts hidden. click()
        // works on a hidden button as long as it is enabled, whereas a simulated mouse click would
        // need it on screen.
        if (limpaEcran)
            comando(5998);
        else
            controlo<QPushButton>(QStringLiteral("btCancelar"))->click();

        QCOMPARE(campo->text(), QString());
        QCOMPARE(controlo<UcInput>(QStringLiteral("UcInput"))->Text(), QString());
        for (const char *nome :
             {"lb_Nome", "lb_NIF", "lb_credito", "lb_TotPen(0)", "lb_TotPen(1)", "lb_TotPenVto(1)"})
            QCOMPARE(controlo<QLabel>(nome)->text(), QString());
        QVERIFY(controlo(QStringLiteral("lb_TotPen(1)"))->isHidden());
        QVERIFY(controlo(QStringLiteral("lb_TotPenVto(1)"))->isHidden());
        // gMatriculas is left out here because its state depends on the way of clearing; the last
        // check deals with it.
        for (const QString &nome : Grelhas) {
            if (nome != QLatin1String("gMatriculas"))
                QVERIFY2(controlo(nome)->isHidden(), qPrintable(nome));
        }
        QVERIFY(controlo(QStringLiteral("TabControl"))->isHidden());
        QCOMPARE(docs->text(), QStringLiteral("Ver Docs"));
        QVERIFY(docs->isVisible());
        QCOMPARE(Controls::focused(), campo);
        QVERIFY(janela.sArt.isEmpty() && janela.sRefForn.isEmpty());
        QCOMPARE(janela.lIdPreco, 0);
        QCOMPARE(janela.cPreco, Currency());
        QVERIFY(!janela.bDocsCarregados);
        // Kept for the sales editor.
        QCOMPARE(janela.rsDocs, docsCarregados);
        QCOMPARE(janela.rsPendentes, docsCarregados);
        // Only the clear screen forgets the plate.
        QCOMPARE(matricula->text(), limpaEcran ? QString() : QStringLiteral("34-QX-17"));
        QCOMPARE(controlo(QStringLiteral("gMatriculas"))->isHidden(), limpaEcran);
    }

    // Each part is read as a number, so "26.01.0004" loses its leading zeros and becomes 26.1.4,
    // while "1.0.0" comes out as it went in.
    void versionLabelShowsTheVersionsNumbers_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("leading zeros") << "26.01.0004"
                                       << "Versão: 26.1.4";
        QTest::newRow("plain") << "1.0.0"
                               << "Versão: 1.0.0";
    }
    void versionLabelShowsTheVersionsNumbers()
    {
        QFETCH(QString, versao);
        QFETCH(QString, texto);
        const QString antes = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(versao);
        abre();
        // The application version is shared by the whole process. It is put back before the
        // comparison, because a failing QCOMPARE returns at once and would leave the changed
        // version to later tests. The label has been filled by then.
        QCoreApplication::setApplicationVersion(antes);
        QCOMPARE(controlo<QLabel>(QStringLiteral("cmp_Ver"))->text(), texto);
    }

    // The menu commands open their window blank, while the toolbar commands hand over the article
    // selected on the desk. So 130 and 5020 open the same class and differ in sArt alone.
    void articleCommandsOpenANewWindowInside_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("levaArtigo");
        QTest::newRow("130 menu Ficha Artigo") << 130 << "FrmArtigos" << false;
        QTest::newRow("131 menu Equivalências") << 131 << "frmFichaEquivalente" << false;
        QTest::newRow("132 menu Pesquisa Equivalências") << 132 << "frmNewPesquisa" << false;
        QTest::newRow("5020 Artigo") << 5020 << "FrmArtigos" << true;
        QTest::newRow("5021 Equivalência") << 5021 << "frmFichaEquivalente" << true;
        QTest::newRow("5002 Pesquisar") << 5002 << "frmNewPesquisa" << true;
        QTest::newRow("5004 Info") << 5004 << "frmInformar" << true;
    }
    void articleCommandsOpenANewWindowInside()
    {
        QFETCH(int, id);
        QFETCH(QString, classe);
        QFETCH(bool, levaArtigo);
        db().Executa(
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('F-100', 'Filtro')"));
        frmMain &janela = abre();
        janela.sArt = QStringLiteral("F-100");
        janela.iModo = 1;

        // Twice: each command opens a window of its own.
        comando(id);
        comando(id);

        const QList<FormBase *> abertas = controlo<WorkArea>(QStringLiteral("Area"))->forms();
        QCOMPARE(abertas.size(), 2);
        QVERIFY(abertas.at(0) != abertas.at(1));
        for (FormBase *f : abertas) {
            QCOMPARE(QString::fromLatin1(f->metaObject()->className()), classe);
            QVERIFY(f->isVisible());
            QString sArt;
            AcessoDados *bd = nullptr;
            // The windows share no base class that exposes sArt and bd, so each class is tried in
            // turn. A class not listed here leaves bd null and fails the comparison below.
            // frmInformar is also given the desk's mode.
            if (auto *w = qobject_cast<FrmArtigos *>(f))
                sArt = w->sArt, bd = w->bd;
            else if (auto *w = qobject_cast<frmFichaEquivalente *>(f))
                sArt = w->sArt, bd = w->bd;
            else if (auto *w = qobject_cast<frmNewPesquisa *>(f))
                sArt = w->sArt, bd = w->bd;
            else if (auto *w = qobject_cast<frmInformar *>(f)) {
                sArt = w->sArt, bd = w->bd;
                QCOMPARE(w->iModo, qint16(1));
            }
            QCOMPARE(bd, &db());
            QCOMPARE(sArt, levaArtigo ? QStringLiteral("F-100") : QString());
        }
    }

    void workingWindowsOpenInsideTheAreaWithTheDesksIcon()
    {
        db().Executa(
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('F-100', 'Filtro')"));
        frmMain &janela = abre();
        // The desk starts maximized, and leaving that state may take the window system a moment.
        // The fixed size is set after the change is seen, so that the area has known room for both
        // windows.
        janela.showNormal();
        QTRY_VERIFY(!(janela.windowState() & Qt::WindowMaximized));
        janela.resize(1600, 1000);
        QTRY_COMPARE(janela.size(), QSize(1600, 1000));
        waitForPostedEvents();
        janela.sArt = QStringLiteral("F-100");

        comando(5002);
        comando(5004);

        auto *area = controlo<WorkArea>(QStringLiteral("Area"));
        // Creation order keeps index 0 for the search window opened first; stacking order would
        // change with whichever window is active.
        const QList<QMdiSubWindow *> janelas = area->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(janelas.size(), 2);
        QCOMPARE(janelas.at(0)->widget()->objectName(), QStringLiteral("frmNewPesquisa"));
        QCOMPARE(janelas.at(1)->widget()->objectName(), QStringLiteral("frmInformar"));
        // The first at the area's top left, the second cascading from it, both whole inside.
        QCOMPARE(janelas.at(0)->pos(), QPoint(0, 0));
        QVERIFY(janelas.at(1)->x() > 0 && janelas.at(1)->y() > 0);
        for (QMdiSubWindow *sub : janelas)
            QVERIFY2(area->viewport()->rect().contains(sub->geometry()),
                     qPrintable(sub->widget()->objectName()));

        // The desk's own icon, which the windows it opens show too.
        const QImage icone = janela.windowIcon().pixmap(32, 32).toImage();
        QVERIFY(!janela.windowIcon().isNull());
        QVERIFY(!icone.isNull());
        for (QMdiSubWindow *sub : janelas) {
            // QIcon has no equality operator, so the icons are compared as rendered images. Both
            // the form and the subwindow framing it are checked, as each holds an icon of its own.
            QCOMPARE(sub->widget()->windowIcon().pixmap(32, 32).toImage(), icone);
            QCOMPARE(sub->windowIcon().pixmap(32, 32).toImage(), icone);
        }
    }

    void closingUnloadsEveryWindow_data()
    {
        QTest::addColumn<int>("id"); // 0: the main window's close box
        QTest::newRow("menu &Sair") << 116;
        QTest::newRow("toolbar &Sair") << 5999;
        QTest::newRow("close box") << 0;
    }
    void closingUnloadsEveryWindow()
    {
        QFETCH(int, id);
        frmMain &janela = abre();
        int descargas = 0;
        // QPointer turns null when its object is deleted, which lets the last check tell a deleted
        // window from one that is merely hidden.
        QPointer<JanelaTeste> primeira = new JanelaTeste(&descargas);
        QPointer<JanelaTeste> segunda = new JanelaTeste(&descargas);
        primeira->showEmbedded(&janela);
        segunda->showEmbedded(&janela);
        // Loaded but never shown, and outside the area. It shows that closing goes through all
        // registered forms and not just those embedded in the desk.
        JanelaTeste sozinha(&descargas);
        sozinha.Load();
        QCOMPARE(FormRegistry::loadedForms().size(), 3);

        if (id == 0)
            janela.close();
        else
            comando(id);
        waitForPostedEvents();

        // Exactly one unload for each of the three windows; a second pass over any of them would
        // raise the count.
        QCOMPARE(descargas, 3);
        QVERIFY(FormRegistry::loadedForms().isEmpty());
        QVERIFY(!janela.isVisible());
        // The embedded windows went with their unload.
        QVERIFY(!primeira && !segunda);
    }

    // The sizes are pixels of the panels' surface, the places twips of the window's inner area, at
    // 15 twips to the pixel. For the large size, 834 x 15 + 990 = 13500.
    void layoutFollowsTheWindowSize_data()
    {
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<QRectF>("terceiros");
        QTest::addColumn<QRectF>("consultas");   // gr_Base
        QTest::addColumn<QRectF>("separadores"); // TabControl
        QTest::addColumn<QPointF>("linhas");     // gr_Det
        QTest::addColumn<double>("versao");      // cmp_Ver's top

        // The panels' surface begins 990 twips down the window's inner area, under the bars: a
        // surface of 1200 x 834 pixels makes an inner area of 18000 x 13500 twips.
        // H = (13500 - (1110 + 2535 + 360)) / 2 = 4747.5, to even 4748; W = (18000 - 240) / 2.
        const QRectF terceiros(120, 1110, 7695, 2535);
        // The top is the upper panels' bottom plus 60: 1110 + 2535 + 60 = 3705. The tabs follow
        // 120 below the grid, at 3705 + 4748 + 120 = 8573.
        const QRectF consultas(120, 3705, 11800, 4748);
        const QRectF separadores(120, 8573, 8880, 4748);
        // gr_Det starts 120 to the right of the tabs, 120 + 8880 + 120 = 9120, and the version
        // label sits 200 above the bottom, 13500 - 200 = 13300. In the small case the same sums
        // give 120 + 4380 + 120 = 4620 and 3750 - 200 = 3550.
        QTest::newRow("large") << QSize(1200, 834) << terceiros << consultas << separadores
                               << QPointF(9120, 8573) << 13300.0;
        // 600 x 184 pixels (9000 x 3750 twips) leave H = (3750 - 4005) / 2 < 0: the two grids
        // keep their places from the large size, the other steps still run (W = 4380).
        QTest::newRow("too small for the grids after large")
            << QSize(600, 184) << terceiros << consultas << separadores << QPointF(4620, 8573)
            << 3550.0;
    }
    void layoutFollowsTheWindowSize()
    {
        QFETCH(QSize, tamanho);
        QFETCH(QRectF, terceiros);
        QFETCH(QRectF, consultas);
        QFETCH(QRectF, separadores);
        QFETCH(QPointF, linhas);
        QFETCH(double, versao);
        frmMain &janela = abre();
        janela.showNormal();
        QTRY_VERIFY(!(janela.windowState() & Qt::WindowMaximized));
        // Each row passes through the large size first. The small case needs it, since its grids
        // are expected to keep the places they got there.
        for (const QSize &s : {QSize(1200, 834), tamanho}) {
            // The window is larger than the surface by its menu bar and toolbar. The difference is
            // measured rather than assumed, so the surface ends up at exactly the wanted size.
            const QSize barras = janela.size() - superficie()->size();
            janela.resize(s + barras);
            QTRY_COMPARE(superficie()->size(), s);
            waitForPostedEvents();
        }
        // Moves a place from the inner area to the surface, whose origin lies 990 twips lower, and
        // converts it to pixels. A top of 3705 becomes 2715 twips, or 181 pixels.
        auto pixels = [](const QRectF &r) {
            return Twips::toPixels(r.left(), r.top() - 990, r.width(), r.height());
        };
        QCOMPARE(lugar(QStringLiteral("gb_Terceiros")), pixels(terceiros));
        // Stands 240 twips to the right of the third party panel: 120 + 7695 + 240 = 8055.
        QCOMPARE(lugar(QStringLiteral("gbMatricula")),
                 pixels(QRectF(terceiros.right() + 240, 1110, 5295, 2535)));
        QCOMPARE(lugar(QStringLiteral("GroupBox1")), pixels(QRectF(13560, 1110, 8895, 5415)));
        QCOMPARE(lugar(QStringLiteral("gr_Base")), pixels(consultas));
        QCOMPARE(lugar(QStringLiteral("TabControl")), pixels(separadores));
        // Just the corner is compared, so the width and height passed here don't count.
        QCOMPARE(lugar(QStringLiteral("gr_Det")).topLeft(),
                 pixels(QRectF(linhas, QSizeF())).topLeft());
        QCOMPARE(lugar(QStringLiteral("cmp_Ver")).topLeft(),
                 pixels(QRectF(120, versao, 0, 0)).topLeft());
        // The document grids lie on the tabs' page, a quarter of it wide, 600 twips shorter
        // than the tabs; so does the pending grid on its page.
        const QRect tabs = lugar(QStringLiteral("TabControl"));
        // For the height of 4748 this is 4148 twips. The height comes from the tabs' expected
        // place, so it stays the same in the small case, where the tabs keep their size.
        const int altura = Twips::toPixels(separadores.height() - 600);
        for (const char *nome : {"gr_Doc", "gFolhasObra", "gReservas"}) {
            const QRect g = lugar(nome);
            QVERIFY2(g.left() > tabs.left() && g.top() > tabs.top(), nome);
            // Two pixels of leeway for rounding from twips. Tabs 8880 twips wide are 592 pixels,
            // so each grid should be close to 148.
            QVERIFY2(qAbs(g.width() - tabs.width() / 4) <= 2, nome);
            QCOMPARE(g.height(), altura);
        }
        QCOMPARE(lugar(QStringLiteral("gr_Pend")).height(), altura);
    }
};

// Supplies main() with an application object. The moc output is included below because the classes
// using Q_OBJECT are defined in this source and not in a header.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
