// Validation on leaving a field: every way of leaving runs it first, a refusal keeps the focus
// and cancels what tried to leave, and controls that do not cause validation let the operator
// out while the field's validation stays due.

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeySender.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "tests/support/Controls.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/PostedEvents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The shared fixture: campo is the field whose validation is under test, and the other controls
// are the places its focus can go. The public flags steer what its validation answers, and the
// counters record what ran, so a test sets the flags, acts, and reads the counters back.
class Window : public QWidget
{
public:
    Window()
    {
        setObjectName(QStringLiteral("janela"));
        auto *layout = new QVBoxLayout(this);
        campo->setObjectName(QStringLiteral("Campo"));
        outro->setObjectName(QStringLiteral("Outro"));
        btConf->setObjectName(QStringLiteral("btConf"));
        btSair->setObjectName(QStringLiteral("btSair"));
        // The one control here that a click may reach without campo being asked first; the others
        // keep their default.
        btSair->setCausesValidation(false);
        grid->setObjectName(QStringLiteral("grelha"));
        grid->addColumn(QStringLiteral("A"));
        grid->addColumn(QStringLiteral("B"));
        grid->setRowCount(2);
        combo->setObjectName(QStringLiteral("combo"));
        combo->addItems({QStringLiteral("um"), QStringLiteral("dois")});
        tabs->setObjectName(QStringLiteral("tabs"));
        // Two pages, so that index 1 is a real change from the first page, which a QTabWidget
        // makes current when it is added.
        tabs->addTab(new QLabel(QStringLiteral("primeira")), QStringLiteral("Primeira"));
        tabs->addTab(new QLabel(QStringLiteral("segunda")), QStringLiteral("Segunda"));
        for (QWidget *w :
             std::initializer_list<QWidget *>{campo, outro, btConf, btSair, grid, combo, tabs})
            layout->addWidget(w);
        // Stands in for a form's own validation. The count goes up before anything else, so a run
        // that throws is counted too.
        QObject::connect(campo, &kvr_input::validate, campo, [this](bool &cancel) {
            ++validations;
            // Throwing skips the assignment below, so refuse has no say when throwInValidation is
            // set.
            if (throwInValidation)
                throw AppError(AppError::CommandError, QStringLiteral("Sintaxe errada"));
            cancel = refuse;
        });
        QObject::connect(btConf, &QPushButton::clicked, btConf, [this] { ++confirmed; });
        QObject::connect(btSair, &QPushButton::clicked, btSair, [this] { ++exited; });
    }

    // These initialisers run in declaration order, before the constructor body, and Qt's tab chain
    // follows the order in which the children are created. Tab from campo therefore goes to outro,
    // and Shift+Tab wraps round to tabs, the last one. Reordering these lines changes where
    // Move::Tab and Move::ShiftTab land.
    kvr_input *campo = new kvr_input(this);
    kvr_input *outro = new kvr_input(this);
    PushButton *btConf = new PushButton(QStringLiteral("&Confirmar"), this);
    PushButton *btSair = new PushButton(QStringLiteral("&Sair"), this);
    DataGrid *grid = new DataGrid(this);
    ComboBox *combo = new ComboBox(this);
    QTabWidget *tabs = new QTabWidget(this);
    // Refusal is the default, so a test that wants the field to accept has to clear it.
    bool refuse = true;
    bool throwInValidation = false;
    int validations = 0;
    int confirmed = 0;
    int exited = 0;
};

enum class Move {
    ClickButton,
    ClickButtonStraight,
    Mnemonic,
    Tab,
    PostedTab,
    Enter,
    ShiftTab,
    ClickGridCell,
    ClickTab,
    ClickCombo,
    ClickField,
    CodeSetsFocus,
};

// Makes one attempt to leave campo, which must already have the focus for the keyboard moves to
// mean anything. actionHappened holds the matching success condition for each case, so a new Move
// needs a branch in both.
void leave(Window &w, Move move)
{
    switch (move) {
    case Move::ClickButton:
        Controls::click(w.btConf);
        break;
    case Move::ClickButtonStraight:
        // QTest delivers the press and release to the button itself, whereas the case above goes
        // through the suite's own click helper.
        QTest::mouseClick(w.btConf, Qt::LeftButton);
        break;
    case Move::Mnemonic:
        // Alt+C is the shortcut that the ampersand in "&Confirmar" gives btConf; changing that
        // caption breaks this case.
        Controls::press(Qt::Key_C, Qt::AltModifier);
        break;
    case Move::Tab:
        Controls::press(Qt::Key_Tab);
        break;
    case Move::PostedTab:
        KeySender::send(QStringLiteral("{TAB}"));
        break;
    case Move::Enter:
        Controls::press(Qt::Key_Return);
        break;
    case Move::ShiftTab:
        // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
        Controls::press(Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Move::ClickGridCell:
        // visualRect answers in viewport coordinates, so the click has to go to the viewport and
        // not to the grid. Cell (1, 1) is the last one of the two by two grid.
        Controls::click(w.grid->viewport(),
                        w.grid->visualRect(w.grid->model()->index(1, 1)).center());
        break;
    case Move::ClickTab:
        Controls::click(w.tabs->tabBar(), w.tabs->tabBar()->tabRect(1).center());
        break;
    case Move::ClickCombo:
        Controls::click(w.combo);
        break;
    case Move::ClickField:
        Controls::click(w.outro);
        break;
    case Move::CodeSetsFocus:
        w.outro->setFocus();
        break;
    }
    // A failed QVERIFY returns only from this helper; the calling test still goes on to its own
    // checks.
    QVERIFY(waitForButtonsUp());
}

// Whether what tried to leave went on to do what it does.
bool actionHappened(Window &w, Move move)
{
    switch (move) {
    case Move::ClickButton:
    case Move::ClickButtonStraight:
    case Move::Mnemonic:
        // Exactly one click must have arrived: a button that fired twice does not count as having
        // acted.
        return w.confirmed == 1;
    case Move::Tab:
    case Move::PostedTab:
    case Move::Enter:
    case Move::ClickField:
    case Move::CodeSetsFocus:
        return QApplication::focusWidget() == w.outro;
    case Move::ShiftTab:
        // Either the tab widget or its tab bar may be reported as holding the focus, so both are
        // accepted.
        return QApplication::focusWidget() == w.tabs->tabBar() ||
               QApplication::focusWidget() == w.tabs;
    case Move::ClickGridCell:
        return w.grid->currentRow() == 1 && w.grid->currentColumn() == 1;
    case Move::ClickTab:
        return w.tabs->currentIndex() == 1;
    case Move::ClickCombo:
        return w.combo->view()->isVisible();
    }
    return false;
}

} // namespace

// Lets a Move travel through addColumn and QFETCH. The macro specialises a template of Qt's, so it
// has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Move)

class tst_FocusValidation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leavingRunsTheValidationFirst_data();
    void leavingRunsTheValidationFirst();

    void controlsThatDoNotCauseValidationLeaveItDue();
    void aListButtonReachedByKeyboardValidatesTheFieldLeft_data();
    void aListButtonReachedByKeyboardValidatesTheFieldLeft();
    void codeCanValidateAFieldAsIfLeft();
    void anErrorInTheValidationIsShownAndTheFocusMovesOn();
    void aButtonThatTakesNoFocusActsInsideAChildWindow();
};

void tst_FocusValidation::leavingRunsTheValidationFirst_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<bool>("refuse");
    const QList<QPair<const char *, Move>> moves{
        {"click on a button", Move::ClickButton},
        {"click sent straight to the button", Move::ClickButtonStraight},
        {"button mnemonic", Move::Mnemonic},
        {"Tab", Move::Tab},
        {"posted Tab", Move::PostedTab},
        {"Enter", Move::Enter},
        {"Shift+Tab", Move::ShiftTab},
        {"click into a grid cell", Move::ClickGridCell},
        {"click on a tab", Move::ClickTab},
        {"click on a combo box", Move::ClickCombo},
        {"click on another field", Move::ClickField},
        {"code moves the focus", Move::CodeSetsFocus},
    };
    // Each move gives two rows, so the twelve moves make 24; Move::Tab, for one, becomes "Tab,
    // refused" with true and "Tab, accepted" with false.
    for (const auto &[name, move] : moves) {
        QTest::addRow("%s, refused", name) << move << true;
        QTest::addRow("%s, accepted", name) << move << false;
    }
}

void tst_FocusValidation::leavingRunsTheValidationFirst()
{
    QFETCH(Move, move);
    QFETCH(bool, refuse);

    Window w;
    w.refuse = refuse;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.campo->setFocus();
    Controls::type(QStringLiteral("X1"));
    // Discards anything counted while the window was shown and the text typed, so that the check
    // below sees the leaving alone.
    w.validations = 0;

    leave(w, move);

    // One run in both outcomes: zero would mean the field was left unasked, two that a single move
    // asked it twice.
    QCOMPARE(w.validations, 1);
    if (refuse) {
        QCOMPARE(QApplication::focusWidget(), w.campo);
        QVERIFY(!actionHappened(w, move));
        // A refusal keeps what was typed as well as the focus.
        QCOMPARE(w.campo->text(), QStringLiteral("X1"));
    } else {
        QVERIFY(actionHappened(w, move));
    }
    // An accepted ClickCombo leaves the list open, and it is closed before the window goes away.
    w.combo->hidePopup();
}

void tst_FocusValidation::controlsThatDoNotCauseValidationLeaveItDue()
{
    Window w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.campo->setFocus();
    Controls::type(QStringLiteral("X1"));

    // The exit button acts without asking the field.
    Controls::click(w.btSair);
    QCOMPARE(w.exited, 1);
    QCOMPARE(w.validations, 0);
    // The focus really did move, so the validation still due can no longer be told from where the
    // focus is.
    QCOMPARE(QApplication::focusWidget(), w.btSair);

    // Going on from there to a control that causes validation asks the field first, and its
    // refusal takes the operator back to it.
    Controls::click(w.btConf);
    // The focus left btSair, yet it is campo that was asked: the debt follows the field and not
    // the control being left.
    QCOMPARE(w.validations, 1);
    QCOMPARE(w.confirmed, 0);
    QCOMPARE(QApplication::focusWidget(), w.campo);

    // Once the field accepts, it is no longer due.
    w.refuse = false;
    Controls::click(w.btConf);
    QCOMPARE(w.validations, 2);
    QCOMPARE(w.confirmed, 1);
    Controls::click(w.outro);
    // The count goes 0, 1, 2 and stays at 2: after the acceptance, moving from btConf to outro
    // asks nothing more.
    QCOMPARE(w.validations, 2);
}

void tst_FocusValidation::aListButtonReachedByKeyboardValidatesTheFieldLeft_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<bool>("refuse");
    // The last two columns are expected results: how often campo is asked, and whether the focus
    // ends on the list button.
    QTest::addColumn<int>("validations");
    QTest::addColumn<bool>("reached");
    QTest::newRow("Tab, accepted") << Move::Tab << false << 1 << true;
    QTest::newRow("Tab, refused") << Move::Tab << true << 1 << false;
    QTest::newRow("posted Tab") << Move::PostedTab << false << 1 << true;
    QTest::newRow("Enter") << Move::Enter << true << 1 << false;
    // The field would refuse here, so reaching the button with a count of 0 shows that it was not
    // asked at all.
    QTest::newRow("click") << Move::ClickButton << true << 0 << true;
}

void tst_FocusValidation::aListButtonReachedByKeyboardValidatesTheFieldLeft()
{
    // A tab stop after the field it serves that validates nothing when clicked: the Tab that
    // leaves the field still validates it, the click does not.
    QFETCH(Move, move);
    QFETCH(bool, refuse);
    QFETCH(int, validations);
    QFETCH(bool, reached);

    Window w;
    auto *lista = new PushButton(&w);
    lista->setObjectName(QStringLiteral("btLista"));
    w.layout()->addWidget(lista);
    // Being created last, the button would otherwise end the tab chain, and Tab from campo would
    // go to outro.
    QWidget::setTabOrder(w.campo, lista);
    // Clicks and keyboard arrival are set separately, and this pair gives them opposite answers.
    FocusValidation::setCausesValidation(lista, false);
    FocusValidation::setKeyboardCausesValidation(lista, true);
    int listed = 0;
    QObject::connect(lista, &QPushButton::clicked, lista, [&listed] { ++listed; });
    w.refuse = refuse;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.campo->setFocus();
    Controls::type(QStringLiteral("X1"));

    // In this test ClickButton means the list button; leave() would click btConf instead.
    if (move == Move::ClickButton)
        Controls::click(lista);
    else
        leave(w, move);
    waitForPostedEvents();

    QCOMPARE(w.validations, validations);
    QCOMPARE(QApplication::focusWidget(), reached ? static_cast<QWidget *>(lista) : w.campo);
    // Arriving by key only moves the focus; the button is pressed by the click alone.
    QCOMPARE(listed, move == Move::ClickButton ? 1 : 0);
}

void tst_FocusValidation::codeCanValidateAFieldAsIfLeft()
{
    Window w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The field must accept while the focus is moved to outro, or a refusal could hold it in campo
    // and spoil the starting point.
    w.refuse = false;
    w.outro->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.outro);
    w.validations = 0;
    w.refuse = true;
    // validateNow returns false when the handler cancels and true when it lets the value pass.
    QVERIFY(!FocusValidation::validateNow(w.campo));
    w.refuse = false;
    QVERIFY(FocusValidation::validateNow(w.campo));
    QCOMPARE(w.validations, 2);
    // Unlike a refused attempt to leave, a refusal obtained from code does not pull the focus back
    // to campo.
    QCOMPARE(QApplication::focusWidget(), w.outro);
}

void tst_FocusValidation::anErrorInTheValidationIsShownAndTheFocusMovesOn()
{
    Window w;
    w.throwInValidation = true;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.campo->setFocus();
    MessageBoxScript boxes;
    // Scripted before the key is pressed, since the box comes up during the Tab. The text carries
    // the message thrown by the handler and ends with the field's object name followed by
    // _Validate.
    boxes.expect(QStringLiteral("Erro -2147217900\r\n(Sintaxe errada)\r\nCampo_Validate"),
                 MessageBoxButton::Ok);
    Controls::press(Qt::Key_Tab);
    // refuse is still true here, but the throw comes before it is read, so an error does not hold
    // the operator in the field as a refusal does.
    QCOMPARE(QApplication::focusWidget(), w.outro);
}

void tst_FocusValidation::aButtonThatTakesNoFocusActsInsideAChildWindow()
{
    // The pick-list buttons of the working windows shown inside the main window: the click
    // leaves the focus in the field, so nothing is validated and the button acts.
    QMdiArea area;
    auto *w = new Window;
    w->btSair->setFocusPolicy(Qt::NoFocus);
    // The subwindow takes ownership of w and the area owns the subwindow, so the plain new above
    // needs no delete.
    QMdiSubWindow *sub = area.addSubWindow(w);
    area.resize(600, 500);
    area.show();
    sub->show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    w->campo->setFocus();
    Controls::type(QStringLiteral("X1"));
    w->validations = 0;

    Controls::click(w->btSair);
    QCOMPARE(w->exited, 1);
    QCOMPARE(w->validations, 0);
    // btSair causes no validation in any window of this fixture, so it is this check that shows
    // the focus never left the field.
    QCOMPARE(QApplication::focusWidget(), w->campo);

    // A control that takes the focus still asks the field first.
    Controls::click(w->btConf);
    QCOMPARE(w->validations, 1);
    QCOMPARE(w->confirmed, 0);
}

QTEST_MAIN(tst_FocusValidation)
#include "tst_FocusValidation.moc"
