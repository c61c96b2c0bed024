// A small window built only from the kit (a code field, an editing grid and buttons), driven as
// the operator drives one: a refused field keeps the focus and the confirm button does not act,
// the exit button closes without validating, a refused cell gets back its old value, Enter walks
// the editable cells. Also the window's life: load and unload, embedding, the design size, the
// registry, the modal show, where the keyboard goes when the window closes, Esc, and the
// handlers' guard.

#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"
#include "platform/values/NumberText.h"
#include "platform/values/RegionalSettings.h"
#include "platform/values/ValueConversions.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/PostedEvents.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// Opens a throwaway window in several ways, drives it with clicks and keys, and checks what is
// left: focus, values, registry entries, deleted controls. frmKit builds its controls in
// criaControlos at load time, wires them through liga, and counts loads and confirmations in
// public members the tests read. MainWindow supplies the area for embedded windows, and
// openEmbedded hands back a form whose first field has the focus. A message box or modal window
// blocks its caller, so its answer is queued in MessageBoxScript or DialogScript beforehand.
// Deletion after an unload waits for posted events, so checks on freed objects follow
// waitForPostedEvents.
class frmKit : public FormBase
{
    Q_OBJECT
public:
    frmKit()
    {
        // DialogScript reports a modal window by its object name, so
        // modalShowEndsWhenTheWindowHides depends on this exact text.
        setObjectName(QStringLiteral("frmKit"));
        setWindowTitle(QStringLiteral("Kit"));
        // The design size is in twips, 15 to the pixel here: 7635 / 15 = 509 and 6675 / 15 = 445.
        setDesignSize(7635, 6675);
    }

    // Public members as the openers set and read them.
    bool VoltaCarregar = false;
    // Counts only the confirmations that ran to the end: a click refused by validation or ended by
    // the exception leaves it as it was.
    int confirmations = 0;
    // Lives in the form and not in its controls, so it goes on counting across an unload: a kept
    // window shown twice reaches 2.
    int loads = 0;
    int unloads = 0;
    // Makes the next btConf click throw, which is how a test reaches the guard around the
    // handlers.
    bool failOnConfirm = false;

protected:
    // Runs once for each load and makes new controls every time, because an unload destroys them.
    // A second load therefore starts with an empty Campo. Creation order matters too: Qt's default
    // tab order follows it, and enterWalksTheEditableCells expects Enter in Campo to land in
    // gr_Mov.
    void criaControlos() override
    {
        Campo = new kvr_input(this);
        // The tests find controls by object name, as do the lookups for gr_Mov, btConf and btSair,
        // so a renamed control breaks them at run time and not when compiling.
        Campo->setObjectName(QStringLiteral("Campo"));
        Campo->setMaxLength(15);
        Campo->setGeometry(Twips::toPixels(120, 120, 2000, 300));
        gr_Mov = new DataGrid(this);
        gr_Mov->setObjectName(QStringLiteral("gr_Mov"));
        gr_Mov->setGeometry(Twips::toPixels(120, 600, 7000, 3000));
        gr_Mov->addColumn(QStringLiteral("Artigo")).setEditLength(15);
        GridColumn &descr = gr_Mov->addColumn(QStringLiteral("Descr"));
        // Descr can be neither edited nor entered, which is why Enter goes from column 0 straight
        // to column 2.
        descr.setReadOnly(true);
        descr.setFocusable(false);
        GridColumn &preco = gr_Mov->addColumn(QStringLiteral("Preco"));
        preco.setType(FieldType::Currency);
        // Formats only what the cell displays: a stored 10 reads "10,00" in the model's display
        // text, while the editor shows "10".
        preco.setFormat(QStringLiteral("## ### ###.00"));
        // Rows 0 to 3. The Enter walk ends on row 2, so it never meets the last row, where the
        // next step would be a different case.
        gr_Mov->setRowCount(4);
        btConf = new PushButton(QStringLiteral("&Confirmar"), this);
        btConf->setObjectName(QStringLiteral("btConf"));
        btConf->setGeometry(Twips::toPixels(120, 4000, 1200, 400));
        btSair = ControlBuilder(this).btSair({1500, 4000, 1200, 400});

        // liga takes the handler's name beside the handler itself. When the handler throws an
        // AppError, that name becomes the last line of the error box, so it must match the method
        // for the message to be of use.
        liga(Campo, &kvr_input::validate, QStringLiteral("Campo_Validate"),
             &frmKit::Campo_Validate);
        liga(gr_Mov, &DataGrid::validateCell, QStringLiteral("gr_Mov_GridValidateCell"),
             &frmKit::gr_Mov_GridValidateCell);
        liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"), &frmKit::btConf_Click);
        liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"), &frmKit::btSair_Click);
    }

    void Form_Load() override { ++loads; }
    void Form_Unload() override { ++unloads; }

private:
    // Accepts "A1" with blanks around it and nothing else, so an empty field is refused as well.
    // Setting Cancel keeps the focus in Campo; leaving it alone lets the focus go, since the
    // handler never sets it to false.
    void Campo_Validate(bool &Cancel)
    {
        if (Campo->text().trimmed() != QLatin1String("A1")) {
            // Kind 2 is an information box with OK alone, so there is no answer to look at.
            Mod_Tools::Mensagem(QString(), QStringLiteral("O artigo não existente!"), 2);
            Cancel = true;
        }
    }

    // Judges a cell's new content before the grid stores it. Setting Cancel makes the grid keep
    // the old value and stay on the cell.
    void gr_Mov_GridValidateCell(int, int Col, const QVariant &newValue, const QVariant &,
                                 bool &Cancel)
    {
        // Col counts from 1 here, while setCurrentCell and value count from 0: the Preco cell that
        // the test selects as column 2 arrives as 3. The value is turned into text first because
        // isNumeric is asked about what was typed, such as "abc".
        if (Col == 3 && !isNumeric(Mod_Tools::ValorTexto(newValue))) {
            Mod_Tools::Mensagem(QString(), QStringLiteral("Valor inválido!"), 2);
            Cancel = true;
        }
    }

    void btConf_Click()
    {
        // Throws before the counter moves, so a failed click cannot be mistaken for a
        // confirmation.
        if (failOnConfirm)
            throw AppError(AppError::TableMissing, QStringLiteral("Tabela inexistente"));
        ++confirmations;
        // Left for the opener to read after the window has closed; a kept form still holds it when
        // its controls are gone.
        VoltaCarregar = true;
    }

    // Runs inside the click of a button that the unload itself removes. The controls outlast the
    // unload until posted events are handled, so the click can return to a button that still
    // exists.
    void btSair_Click() { Unload(); }

    // These four pointers mean something only while the window is loaded; the next load's
    // criaControlos overwrites them.
    kvr_input *Campo = nullptr;
    DataGrid *gr_Mov = nullptr;
    PushButton *btConf = nullptr;
    PushButton *btSair = nullptr;
};

// A visible main window with a WorkArea as its centre. It is a local of each test that uses it, so
// it goes when that test returns, before cleanup runs.
struct MainWindow
{
    // The default size leaves room for three cascading 509 x 445 windows; the placement test
    // passes smaller ones.
    explicit MainWindow(QSize size = QSize(1200, 900))
    {
        // From here QMainWindow owns the area, so this struct must not delete it.
        window.setCentralWidget(area);
        window.resize(size);
        window.show();
    }

    QMainWindow window;
    WorkArea *area = new WorkArea;
};

// Returns a loaded, embedded form with the focus in Campo, or null when the main window never
// became active. QVERIFY needs a function returning void, so each caller checks the pointer
// itself. The form is not kept after unload, so it deletes itself once unloaded.
frmKit *openEmbedded(MainWindow &main)
{
    auto *form = new frmKit;
    form->showEmbedded(&main.window);
    // QApplication::focusWidget follows the active window only, so focus checks mean nothing until
    // the activation has come.
    if (!QTest::qWaitForWindowActive(&main.window))
        return nullptr;
    // The tests type without naming a control, so the keys go wherever the focus is.
    Controls::find<kvr_input>(form, QStringLiteral("Campo"))->setFocus();
    return form;
}

} // namespace

// The QtTest runner calls init before and cleanup after each test, and again for each data row, so
// no row inherits windows or regional settings from the one before.
class tst_KitWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The regional settings are global. The default ones give the decimal comma that
    // refusedCellGetsBackItsOldValue expects in "10,00".
    void init() { RegionalSettings::setCurrent(RegionalSettings()); }
    // Also runs after a failed check, which returns from the test early and may leave windows
    // loaded. The events are drained second, because unloading is what posts the deletions.
    void cleanup()
    {
        FormRegistry::unloadAll();
        waitForPostedEvents();
    }

    void refusedFieldKeepsTheFocusAndConfirmDoesNotAct();
    void exitClosesWithoutValidating();
    void refusedCellGetsBackItsOldValue();
    void enterWalksTheEditableCells();
    void embeddedWindowNeverGrowsBeyondItsDesignSize();
    void embeddedWindowsOpenInsideTheAreaCascading_data();
    void embeddedWindowsOpenInsideTheAreaCascading();
    void panelsLieUnderTheChildWindows();
    void unloadedWindowKeepsItsMembersAndLoadsAgain();
    void unloadWithTheFocusInAFieldAndAGridOnARow_data();
    void unloadWithTheFocusInAFieldAndAGridOnARow();
    void closingTheMainWindowUnloadsEveryWindow();
    void modalShowEndsWhenTheWindowHides();
    void aWindowWhoseGridScrollsBothWaysUnloads();
    void errorInAHandlerIsShownAndTheWindowGoesOn();
    void closingGivesTheFocusBack_data();
    void closingGivesTheFocusBack();
};

// Clicking btConf asks Campo to give up the focus. "ZZ" is refused, so the box comes, the focus
// stays and the click never reaches btConf_Click; with "A1" the same click counts one
// confirmation.
void tst_KitWindow::refusedFieldKeepsTheFocusAndConfirmDoesNotAct()
{
    MainWindow main;
    frmKit *form = openEmbedded(main);
    QVERIFY(form);
    auto *campo = Controls::find<kvr_input>(form, QStringLiteral("Campo"));
    Controls::type(QStringLiteral("ZZ"));
    {
        // Queued before the click because the box blocks inside it. The end of this block is
        // itself a check: the script fails the test if the box never came.
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Informação"), QStringLiteral("O artigo não existente!"),
                     MessageBoxButton::Ok);
        Controls::click(Controls::find(form, QStringLiteral("btConf")));
    }
    QCOMPARE(form->confirmations, 0);
    QCOMPARE(QApplication::focusWidget(), campo);

    campo->setText(QStringLiteral("A1"));
    Controls::click(Controls::find(form, QStringLiteral("btConf")));
    QCOMPARE(form->confirmations, 1);
}

// Campo holds the invalid "ZZ" when btSair is clicked, yet no box may appear.
void tst_KitWindow::exitClosesWithoutValidating()
{
    MainWindow main;
    // A QPointer, because the form is deleted during the test and the last check asks whether it
    // is gone.
    QPointer<frmKit> form = openEmbedded(main);
    QVERIFY(form);
    int unloads = 0;
    connect(form, &FormBase::unloaded, this, [&] { ++unloads; });
    Controls::type(QStringLiteral("ZZ"));
    MessageBoxScript boxes; // none may come
    Controls::click(Controls::find(form, QStringLiteral("btSair")));
    // Checked before the events are drained: the unloaded signal and the removal from the area
    // happen within the click, and only the deletion comes later.
    QCOMPARE(unloads, 1);
    QVERIFY(main.area->subWindowList().isEmpty());
    waitForPostedEvents();
    QVERIFY(form.isNull()); // shown embedded and not kept: gone with its unload
}

// Types "abc" over 10 and presses Enter. The refusal must leave three things right: the stored
// value, the current cell and the open editor's text.
void tst_KitWindow::refusedCellGetsBackItsOldValue()
{
    MainWindow main;
    frmKit *form = openEmbedded(main);
    QVERIFY(form);
    auto *grid = Controls::find<DataGrid>(form, QStringLiteral("gr_Mov"));
    grid->setValue(0, QStringLiteral("Preco"), QVariant::fromValue(Currency(10)));
    // Campo must be valid before the grid takes the focus, or its own refusal would put up a box
    // that nobody queued.
    Controls::find<kvr_input>(form, QStringLiteral("Campo"))->setText(QStringLiteral("A1"));
    grid->setFocus();
    grid->setCurrentCell(0, 2);
    Controls::type(QStringLiteral("abc"));
    {
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Valor inválido!"), MessageBoxButton::Ok);
        Controls::press(Qt::Key_Return);
    }
    QCOMPARE(grid->value(0, 2).value<Currency>(), Currency(10));
    QCOMPARE(grid->currentColumn(), 2);
    // The editor is still open after the refusal and shows the plain old value; the model's
    // display text below carries the column's format.
    QCOMPARE(qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()))->text(),
             QStringLiteral("10"));
    QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("10,00"));
}

// From (0, 0), Enter skips the unfocusable Descr to (0, 2), then wraps to (1, 0), (1, 2) and (2,
// 0).
void tst_KitWindow::enterWalksTheEditableCells()
{
    MainWindow main;
    frmKit *form = openEmbedded(main);
    QVERIFY(form);
    auto *campo = Controls::find<kvr_input>(form, QStringLiteral("Campo"));
    auto *grid = Controls::find<DataGrid>(form, QStringLiteral("gr_Mov"));
    campo->setText(QStringLiteral("A1"));
    Controls::press(Qt::Key_Return); // from the field into the grid
    QCOMPARE(QApplication::focusWidget(), grid);
    // Fixes the starting cell, so the walk does not depend on where the grid puts its current cell
    // when it receives the focus.
    grid->setCurrentCell(0, 0);
    QList<QPair<int, int>> walked;
    for (int i = 0; i < 4; ++i) {
        Controls::press(Qt::Key_Return);
        walked << qMakePair(grid->currentRow(), grid->currentColumn());
    }
    QCOMPARE(walked, (QList<QPair<int, int>>{{0, 2}, {1, 0}, {1, 2}, {2, 0}}));
}

// Asks for far more than the design size, then for less: growth stops at 509 x 445, shrinking is
// followed.
void tst_KitWindow::embeddedWindowNeverGrowsBeyondItsDesignSize()
{
    MainWindow main;
    frmKit *form = openEmbedded(main);
    QVERIFY(form);
    const QSize design = Twips::toPixels(7635, 6675);
    QCOMPARE(form->size(), design);
    QMdiSubWindow *sub = form->subWindow();
    QVERIFY(sub);
    QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    sub->resize(3000, 3000);
    // The new size may reach the form through posted events, so it is compared only after they
    // have run.
    waitForPostedEvents();
    QCOMPARE(form->size(), design);
    // Measured from the child window's present size, frame included. The form comes out at 409 x
    // 395 only if the 3000 x 3000 request was cut back on the child window too; at 2900 x 2950 the
    // form would still have its full size.
    sub->resize(sub->width() - 100, sub->height() - 50);
    waitForPostedEvents();
    QCOMPARE(form->size(), design - QSize(100, 50));
}

void tst_KitWindow::embeddedWindowsOpenInsideTheAreaCascading_data()
{
    // The kit's window is 509 x 445 pixels.
    QTest::addColumn<QSize>("mainSize");
    QTest::addColumn<bool>("roomToCascade");
    QTest::newRow("room for the three") << QSize(1200, 900) << true;
    // 540 - 509 leaves 31 pixels across for the frame and the offsets, so later windows must be
    // held back inside the area and need not step on.
    QTest::newRow("room for one") << QSize(540, 520) << false;
    QTest::newRow("smaller than one") << QSize(320, 260) << false;
}

// Opens three windows in areas of different sizes and checks that each one stays reachable.
void tst_KitWindow::embeddedWindowsOpenInsideTheAreaCascading()
{
    QFETCH(QSize, mainSize);
    QFETCH(bool, roomToCascade);
    MainWindow main(mainSize);
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    QList<QMdiSubWindow *> subs;
    for (int i = 0; i < 3; ++i) {
        auto *form = new frmKit;
        form->showEmbedded(&main.window);
        subs << form->subWindow();
    }
    waitForPostedEvents();
    const QRect area = main.area->viewport()->rect();
    // The first window starts in the corner, even where the area is too small for it.
    QCOMPARE(subs.first()->pos(), QPoint(0, 0));
    for (int i = 0; i < subs.size(); ++i) {
        // Child windows are placed in the viewport's coordinates, so both rectangles share an
        // origin. QRect's right and bottom are the last pixel inside, left + width - 1, which is
        // why equality still counts as inside.
        const QRect g = subs[i]->geometry();
        // Inside the area on each axis where it fits; from the area's edge where it does not.
        QVERIFY2(g.width() > area.width() ? g.left() == 0
                                          : g.left() >= 0 && g.right() <= area.right(),
                 qPrintable(QStringLiteral("window %1 across: %2").arg(i).arg(g.left())));
        QVERIFY2(g.height() > area.height() ? g.top() == 0
                                            : g.top() >= 0 && g.bottom() <= area.bottom(),
                 qPrintable(QStringLiteral("window %1 down: %2").arg(i).arg(g.top())));
        // Strictly further right and down than the one before, so that every title bar shows; in a
        // tight area windows may share a position.
        if (i > 0 && roomToCascade) {
            const QPoint before = subs[i - 1]->pos();
            QVERIFY(g.left() > before.x() && g.top() > before.y());
        }
    }
}

// The panel surface must fill the viewport, lie beneath the child windows and still receive clicks
// where they leave it free.
void tst_KitWindow::panelsLieUnderTheChildWindows()
{
    MainWindow main;
    auto *panel = new QWidget(main.area->panelSurface());
    panel->setObjectName(QStringLiteral("gb_Terceiros"));
    // In pixels the panel is at (8, 74), 513 x 169, so its bottom right corner is (520, 242). The
    // point probed at the end is (518, 240), to the right of the 509-pixel form.
    panel->setGeometry(Twips::toPixels(120, 1110, 7695, 2535));
    // A widget added to a parent already on screen stays hidden until shown, and childAt passes
    // over hidden widgets.
    panel->show();
    frmKit *form = openEmbedded(main);
    QVERIFY(form);
    QCOMPARE(main.area->panelSurface()->geometry(), main.area->viewport()->rect());
    QCOMPARE(main.area->clientSizeTwips(), Twips::fromPixels(main.area->viewport()->size()));
    // Qt keeps sibling widgets in stacking order in this list, bottom first, so a lower index lies
    // underneath.
    const QObjectList stack = main.area->viewport()->children();
    QVERIFY(stack.indexOf(main.area->panelSurface()) < stack.indexOf(form->subWindow()));
    // A click on a panel where no child window lies reaches the panel's controls.
    QCOMPARE(main.area->viewport()->childAt(panel->geometry().bottomRight() - QPoint(2, 2)), panel);
}

void tst_KitWindow::unloadedWindowKeepsItsMembersAndLoadsAgain()
{
    MainWindow main;
    QPointer<frmKit> form = new frmKit;
    // Without this the form would delete itself with its unload. Keeping it makes the test the
    // owner, hence the delete at the end.
    form->setKeptAfterUnload(true);
    form->showEmbedded(&main.window);
    Controls::find<kvr_input>(form, QStringLiteral("Campo"))->setText(QStringLiteral("A1"));
    Controls::click(Controls::find(form, QStringLiteral("btConf")));
    Controls::click(Controls::find(form, QStringLiteral("btSair")));
    waitForPostedEvents();
    QVERIFY(form);
    QVERIFY(!form->isLoaded());
    // The value set by the confirm click outlives the controls, which the next check finds gone.
    QVERIFY(form->VoltaCarregar);
    QVERIFY(!form->findChild<kvr_input *>());

    form->showEmbedded(&main.window);
    QVERIFY(form->isLoaded());
    QVERIFY(form->isVisible());
    QCOMPARE(form->loads, 2);
    QCOMPARE(Controls::find<kvr_input>(form, QStringLiteral("Campo"))->text(), QString());
    // The area lists the form once, although it was shown twice.
    QCOMPARE(main.area->forms(), QList<FormBase *>{form});
    form->Unload();
    delete form;
}

void tst_KitWindow::unloadWithTheFocusInAFieldAndAGridOnARow_data()
{
    QTest::addColumn<bool>("embedded");
    QTest::newRow("a window of its own") << false;
    QTest::newRow("inside the main window") << true;
}

// Unloading must survive both conditions at once: a focused field and a grid with a current row.
void tst_KitWindow::unloadWithTheFocusInAFieldAndAGridOnARow()
{
    QFETCH(bool, embedded);
    MainWindow main;
    QPointer<frmKit> form = new frmKit;
    form->setKeptAfterUnload(true);
    // A null parent opens the form as a top-level window, so the activation to wait for is the
    // form's own in that case.
    form->showEmbedded(embedded ? &main.window : nullptr);
    QVERIFY(QTest::qWaitForWindowActive(embedded ? static_cast<QWidget *>(&main.window) : form));
    Controls::find<DataGrid>(form, QStringLiteral("gr_Mov"))->setCurrentCell(1, 0);
    Controls::find<kvr_input>(form, QStringLiteral("Campo"))->setFocus();
    // The controls go after the window forgot its focus: the grid, going with a current cell,
    // asks the window for its focus, which must not be a control already gone.
    form->Unload();
    waitForPostedEvents();
    QVERIFY(!form->findChild<DataGrid *>());
    delete form;
}

void tst_KitWindow::closingTheMainWindowUnloadsEveryWindow()
{
    MainWindow main;
    QPointer<frmKit> first = new frmKit;
    QPointer<frmKit> second = new frmKit;
    first->showEmbedded(&main.window);
    second->showEmbedded(main.area);
    // The registry lists the forms in the order they were loaded. They were given the main window
    // and the area itself in turn; showEmbedded takes either.
    QCOMPARE(FormRegistry::loadedForms(), (QList<FormBase *>{first, second}));
    // The close box of a child window unloads the window in it.
    second->subWindow()->close();
    QVERIFY(!second->isLoaded());
    QCOMPARE(FormRegistry::loadedForms(), QList<FormBase *>{first});
    // Watches one control through its form's unload: alive but hidden straight after, gone once
    // the events have run.
    const QPointer<DataGrid> grelha = Controls::find<DataGrid>(first, QStringLiteral("gr_Mov"));
    FormRegistry::unloadAll();
    QVERIFY(FormRegistry::loadedForms().isEmpty());
    // Until they go, the controls are hidden windows of their own, not children of nothing.
    QVERIFY(grelha);
    QVERIFY(!grelha->isVisible());
    QVERIFY(grelha->isWindow());
    waitForPostedEvents();
    QVERIFY(first.isNull() && second.isNull());
    QVERIFY(grelha.isNull());
}

// Hiding ends the modal loop but does not unload, so the caller can still read what was typed
// before unloading the form itself.
void tst_KitWindow::modalShowEndsWhenTheWindowHides()
{
    frmKit form;
    DialogScript dialogs;
    // Queued first because showModal does not return until this step has hidden the window.
    dialogs.expect<frmKit>([](frmKit &shown) {
        QVERIFY(shown.isVisible());
        Controls::find<kvr_input>(&shown, QStringLiteral("Campo"))->setText(QStringLiteral("A1"));
        shown.hide(); // as a window's button ends its modal show
    });
    form.showModal();
    QVERIFY(form.isLoaded());
    QCOMPARE(Controls::find<kvr_input>(&form, QStringLiteral("Campo"))->text(),
             QStringLiteral("A1"));
    form.Unload();
    QCOMPARE(dialogs.shown(), QStringList{QStringLiteral("frmKit")});
}

// Ends the modal show with close, which unloads the form, unlike the plain hide of the test
// before.
void tst_KitWindow::aWindowWhoseGridScrollsBothWaysUnloads()
{
    frmKit form;
    DialogScript dialogs;
    dialogs.expect<frmKit>([](frmKit &shown) {
        auto *grid = Controls::find<DataGrid>(&shown, QStringLiteral("gr_Mov"));
        grid->style(QStringLiteral("Heading")).setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        // Sixty rows and three columns of width 4000 overflow the grid both ways.
        grid->setRowCount(60);
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->column(c).setWidth(4000);
        waitForPostedEvents();
        shown.close();
    });
    form.showModal();
    waitForPostedEvents();
    QVERIFY(!form.isLoaded());
}

// The guard must catch the exception before it reaches Qt's event loop, which does not support
// exceptions passing through it.
void tst_KitWindow::errorInAHandlerIsShownAndTheWindowGoesOn()
{
    MainWindow main;
    frmKit *form = openEmbedded(main);
    QVERIFY(form);
    Controls::find<kvr_input>(form, QStringLiteral("Campo"))->setText(QStringLiteral("A1"));
    form->failOnConfirm = true;
    {
        MessageBoxScript boxes;
        // Three lines: the number of AppError::TableMissing, its description in brackets, and the
        // name given to liga.
        boxes.expect(QStringLiteral("Erro -2147217865\r\n(Tabela inexistente)\r\nbtConf_Click"),
                     MessageBoxButton::Ok);
        Controls::click(Controls::find(form, QStringLiteral("btConf")));
    }
    form->failOnConfirm = false;
    Controls::click(Controls::find(form, QStringLiteral("btConf")));
    QCOMPARE(form->confirmations, 1);
}

// "fecho" picks the way of closing, "abridorSome" hides the opener's field while the window is up,
// and "foco" names the field that must end with the keyboard.
void tst_KitWindow::closingGivesTheFocusBack_data()
{
    QTest::addColumn<bool>("embutida");
    QTest::addColumn<QString>("fecho");
    QTest::addColumn<bool>("abridorSome");
    QTest::addColumn<QString>("foco");
    QTest::newRow("inside the main window, by its exit") << true << "sair" << false << "abridor";
    QTest::newRow("inside the main window, by its close box")
        << true << "caixa" << false << "abridor";
    QTest::newRow("inside the main window, by Esc on a button")
        << true << "esc" << false << "abridor";
    QTest::newRow("modal, by its exit") << false << "sair" << false << "abridor";
    QTest::newRow("modal, by Esc") << false << "esc" << false << "abridor";
    QTest::newRow("the control it came from gone meanwhile")
        << true << "sair" << true << "primeiro";
}

// Wherever the operator was when a window opened, the keyboard is there again when it closes,
// however it closes: the keys typed next land in that field. When that control is gone, the
// opener's first field takes them.
void tst_KitWindow::closingGivesTheFocusBack()
{
    QFETCH(bool, embutida);
    QFETCH(QString, fecho);
    QFETCH(bool, abridorSome);
    QFETCH(QString, foco);
    MainWindow main;
    // Placed in pixels, not twips, and shown explicitly because the main window is already on
    // screen.
    const auto campo = [&main](const char *nome, int topo) {
        auto *c = new kvr_input(main.area->panelSurface());
        c->setObjectName(QLatin1String(nome));
        c->setGeometry(10, topo, 150, 24);
        c->show();
        return c;
    };
    kvr_input *primeiro = campo("primeiro", 10);
    // Deliberately not the first field: focus coming back here cannot be confused with the
    // fallback to primeiro.
    kvr_input *abridor = campo("abridor", 50);
    FocusReturn::setFirstField(&main.window, primeiro);
    QVERIFY(QTest::qWaitForWindowActive(&main.window));
    abridor->setFocus();

    const auto fecha = [&](frmKit &janela) {
        // A hidden field still exists but cannot take the focus, which is enough to send it to the
        // first field.
        if (abridorSome)
            abridor->hide();
        if (fecho == QLatin1String("sair")) {
            Controls::click(Controls::find(&janela, QStringLiteral("btSair")));
        } else if (fecho == QLatin1String("caixa")) {
            janela.subWindow()->close();
        } else {
            // A button gives Esc no meaning of its own (the field left for it is valid).
            Controls::find<kvr_input>(&janela, QStringLiteral("Campo"))
                ->setText(QStringLiteral("A1"));
            QWidget *botao = Controls::find(&janela, QStringLiteral("btConf"));
            // Moving the focus validates Campo, so it had to hold "A1" first.
            botao->setFocus();
            QTest::keyClick(botao, Qt::Key_Escape);
        }
    };
    if (embutida) {
        QPointer<frmKit> janela = new frmKit;
        janela->showEmbedded(&main.window);
        Controls::find<kvr_input>(janela, QStringLiteral("Campo"))->setFocus();
        fecha(*janela);
        // The form may already be deleted, so the pointer is tested before it is asked.
        QVERIFY(!janela || !janela->isLoaded());
    } else {
        frmKit janela;
        DialogScript dialogs;
        dialogs.expect<frmKit>([&fecha](frmKit &shown) { fecha(shown); });
        janela.showModal();
        QVERIFY(!janela.isLoaded());
    }
    waitForPostedEvents();
    // The focus may come back a little later, so this retries instead of checking once.
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(Controls::focused()->objectName(), foco);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    // Both fields began empty, so exactly "x" proves that the key landed here and nothing else
    // did.
    QCOMPARE(Controls::find<kvr_input>(&main.window, foco)->text(), QStringLiteral("x"));
}

QTEST_MAIN(tst_KitWindow)
#include "tst_KitWindow.moc"
