// The data grid: walking the cells with Enter and Tab, cell validation that refuses and restores,
// the events and their numbering, typed values, the value matrix, drop-downs, cell buttons,
// check boxes, row deletion, leaving the grid, binding to a recordset and large row counts.

#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeySender.h"
#include "platform/ui/PushButton.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"
#include "platform/values/RegionalSettings.h"
#include "tests/support/Controls.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/PostedEvents.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Cell = QPair<int, int>; // (row, column) from 0

// A grid with four columns: A, B (does not take the focus), C (hidden) and D.
class Window : public QWidget
{
public:
    // Names the controls so that tests can find them by name, and sets up columns that the walking
    // keys have to skip. A hidden column keeps its index, so D is column 3 and a step from A goes
    // from 0 to 3. The two empty rows are the starting point; tests that need other rows change
    // the count or bind a recordset.
    Window()
    {
        auto *layout = new QVBoxLayout(this);
        grid->setObjectName(QStringLiteral("gr_Mov"));
        layout->addWidget(grid);
        layout->addWidget(button);
        layout->addWidget(exit);
        button->setObjectName(QStringLiteral("btConf"));
        exit->setObjectName(QStringLiteral("btSair"));
        // Lets a test leave the grid while its open cell holds a refused text, unlike the other
        // button, which causes validation.
        exit->setCausesValidation(false);
        grid->addColumn(QStringLiteral("A"));
        grid->addColumn(QStringLiteral("B")).setFocusable(false);
        grid->addColumn(QStringLiteral("C")).setHidden(true);
        grid->addColumn(QStringLiteral("D"));
        grid->setRowCount(2);
        resize(600, 400);
    }

    // Shows the window, waits until it is active and puts the grid's cursor on a cell counted from
    // 0. The cell is set after the focus, so the position holds whatever the grid did on receiving
    // the focus.
    void showAndFocus(Cell at = {0, 0})
    {
        show();
        QVERIFY(QTest::qWaitForWindowActive(this));
        grid->setFocus();
        grid->setCurrentCell(at.first, at.second);
    }

    Cell current() const { return {grid->currentRow(), grid->currentColumn()}; }

    // Creation order is also the tab order: grid, btConf, btSair. Tab past the last cell therefore
    // lands on btConf, and Shift+Tab before the first cell wraps round to btSair.
    DataGrid *grid = new DataGrid(this);
    PushButton *button = new PushButton(QStringLiteral("&Confirmar"), this);
    PushButton *exit = new PushButton(QStringLiteral("&Sair"), this);
};

// The editor open in the current cell (editors closed before may still await deletion).
QWidget *editorOf(DataGrid *grid)
{
    // The result is null when the current cell has no editor open, so callers check it or cast it
    // before use.
    return grid->indexWidget(grid->currentIndex());
}

// Builds an unshared recordset in memory with predictable rows: row i holds the code ART followed
// by i in six digits, and i as its price. Row 2, for instance, is ART000002 at 2. The codes have 9
// characters, well within the field's 15.
RecordsetPtr articles(int rows)
{
    RecordsetPtr rs =
        Recordset::createInMemory({{QStringLiteral("Artigo"), FieldType::Text, 15},
                                   {QStringLiteral("Preco"), FieldType::Currency, 0}});
    for (int i = 0; i < rows; ++i) {
        // AddNew opens a new record, the two values fill it and Update stores it, once for each
        // row.
        rs->AddNew();
        rs->setValue(0, QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')));
        rs->setValue(1, QVariant::fromValue(Currency(i)));
        rs->Update();
    }
    return rs;
}

} // namespace

class tst_DataGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so none of them inherits
    // regional settings changed by another.
    void init()
    {
        RegionalSettings settings;
        RegionalSettings::setCurrent(settings); // decimal comma
    }

    void enterAndTabWalkTheFocusableCells_data();
    void enterAndTabWalkTheFocusableCells();

    void refusedCellGetsBackItsOldValue();
    void eventsCountRowsAndColumnsFromOne();
    void typedValuesTakeTheColumnsType_data();
    void typedValuesTakeTheColumnsType();
    void valueMatrixGrowsWithColumnDefaults();
    void codedDropDownShowsLabelsAndStoresCodes();
    void cellButtonRaisesItsEventAndAChosenTextCommitsAsTyped();
    void checkBoxCellsToggleThroughValidation();
    void deletingRowsRaisesBeforeAndAfter();
    void leavingTheGridValidatesTheOpenCell();
    void escapeOutsideAnEditIsTheWindows();
    void boundGridEditsTheRecordsetAndFindsColumnsByKey();
    void textLongerThanItsColumnIsRefusedWhole_data();
    void textLongerThanItsColumnIsRefusedWhole();
    void hundredThousandBoundRowsNeedNoWidgetPerRow();
    void previewPaneShowsTheCurrentRow();
    void clicksActivationAndFocusAreReported();
    void enterActivatesARowOfAList_data();
    void enterActivatesARowOfAList();
    void aListReachedByTabStandsOnItsFirstRow();
    void stylesByName();
};

void tst_DataGrid::enterAndTabWalkTheFocusableCells_data()
{
    QTest::addColumn<Cell>("from");
    QTest::addColumn<QString>("keys"); // "E" Enter, "T" Tab, "S" Shift+Tab, "P" posted Tab
    QTest::addColumn<bool>("allowAdd");
    QTest::addColumn<Cell>("to");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("focus"); // the control with the focus after, when not the grid

    QTest::newRow("Enter skips the unfocusable and hidden columns")
        << Cell{0, 0} << "E" << false << Cell{0, 3} << 2 << "";
    QTest::newRow("Enter at the row's end goes to the next row")
        << Cell{0, 3} << "E" << false << Cell{1, 0} << 2 << "";
    QTest::newRow("Tab walks as Enter") << Cell{0, 0} << "TT" << false << Cell{1, 0} << 2 << "";
    QTest::newRow("posted Tab walks as Tab")
        << Cell{0, 0} << "PP" << false << Cell{1, 0} << 2 << "";
    QTest::newRow("Shift+Tab walks back") << Cell{1, 0} << "S" << false << Cell{0, 3} << 2 << "";
    // Enter and Tab part ways here: at the last cell Enter stays put, while Tab goes on to the
    // next control.
    QTest::newRow("the last cell is the end for Enter")
        << Cell{1, 3} << "E" << false << Cell{1, 3} << 2 << "";
    QTest::newRow("Tab past the last cell leaves the grid")
        << Cell{1, 3} << "T" << false << Cell{1, 3} << 2 << "btConf";
    QTest::newRow("posted Tab past the last cell leaves the grid")
        << Cell{1, 3} << "P" << false << Cell{1, 3} << 2 << "btConf";
    QTest::newRow("Shift+Tab before the first cell leaves the grid backwards")
        << Cell{0, 0} << "S" << false << Cell{0, 0} << 2 << "btSair";
    QTest::newRow("typing in the last cell, then Tab commits and leaves")
        << Cell{1, 3} << "xT" << false << Cell{1, 3} << 2 << "btConf";
    // The "x" typed into column D fills the last row, so Enter commits it, adds a third row and
    // moves to its first cell. The next two rows leave the last row empty, and then none is added.
    QTest::newRow("adding rows: past a filled last row is a new row")
        << Cell{1, 3} << "xE" << true << Cell{2, 0} << 3 << "";
    QTest::newRow("adding rows: an empty last row is the end for Enter")
        << Cell{1, 3} << "E" << true << Cell{1, 3} << 2 << "";
    QTest::newRow("adding rows: Tab past an empty last row leaves the grid")
        << Cell{1, 3} << "T" << true << Cell{1, 3} << 2 << "btConf";
    QTest::newRow("typing, then Enter commits and moves on")
        << Cell{0, 0} << "xE" << false << Cell{0, 3} << 2 << "";
}

void tst_DataGrid::enterAndTabWalkTheFocusableCells()
{
    QFETCH(Cell, from);
    QFETCH(QString, keys);
    QFETCH(bool, allowAdd);
    QFETCH(Cell, to);
    QFETCH(int, rows);
    QFETCH(QString, focus);

    Window w;
    w.grid->setAllowAdd(allowAdd);
    w.showAndFocus(from);
    for (QChar key : keys) {
        if (key == u'E')
            Controls::press(Qt::Key_Return);
        else if (key == u'T')
            Controls::press(Qt::Key_Tab);
        else if (key == u'S')
            Controls::press(Qt::Key_Backtab, Qt::ShiftModifier);
        else if (key == u'P')
            KeySender::send(QStringLiteral("{TAB}"));
        else
            Controls::type(QString(key));
        // Waiting after each key lets a posted Tab arrive before the next one is sent, so "PP"
        // makes two separate steps.
        waitForPostedEvents();
    }
    QCOMPARE(w.current(), to);
    QCOMPARE(w.grid->rowCount(), rows);
    QVERIFY(!w.grid->isEditing());
    // The typed text must be in the cell where the walk began, not in the one where it ended.
    if (keys.startsWith(u'x'))
        QCOMPARE(w.grid->value(from.first, from.second).toString(), QStringLiteral("x"));
    // An empty name stands for the grid itself; otherwise the control is looked up by its object
    // name.
    QCOMPARE(QApplication::focusWidget(),
             focus.isEmpty() ? static_cast<QWidget *>(w.grid) : Controls::find(&w, focus));
}

void tst_DataGrid::refusedCellGetsBackItsOldValue()
{
    Window w;
    w.grid->setValue(0, 0, QStringLiteral("ok"));
    QString seenInCell;
    QObject::connect(
        w.grid, &DataGrid::validateCell, w.grid,
        [&](int row, int column, const QVariant &newValue, const QVariant &, bool &cancel) {
            // The signal counts from 1 and value() from 0, hence the two subtractions. Reading the
            // cell inside the handler shows which value it holds while validation is under way.
            seenInCell = w.grid->value(row - 1, column - 1).toString();
            cancel = newValue.toString() == QLatin1String("bad");
        });
    w.showAndFocus();

    Controls::type(QStringLiteral("bad"));
    Controls::press(Qt::Key_Return);
    QCOMPARE(seenInCell, QStringLiteral("bad")); // the handler reads the row as left
    // A refusal does three things at once: the old value returns to the cell, the editor stays
    // open with that old text in it, and the cursor does not move.
    QCOMPARE(w.grid->value(0, 0).toString(), QStringLiteral("ok"));
    QVERIFY(w.grid->isEditing());
    QCOMPARE(w.current(), Cell(0, 0));
    QCOMPARE(qobject_cast<QLineEdit *>(editorOf(w.grid))->text(), QStringLiteral("ok"));
    QVERIFY(editorOf(w.grid)->hasFocus());

    // The editor now holds "ok" again, so it is emptied first; otherwise the new text could be
    // mixed with the old.
    qobject_cast<QLineEdit *>(editorOf(w.grid))->clear();
    Controls::type(QStringLiteral("good"));
    Controls::press(Qt::Key_Return);
    QCOMPARE(w.grid->value(0, 0).toString(), QStringLiteral("good"));
    QCOMPARE(w.current(), Cell(0, 3));
}

void tst_DataGrid::eventsCountRowsAndColumnsFromOne()
{
    Window w;
    QStringList events;
    QObject::connect(w.grid, &DataGrid::editStarting, w.grid,
                     [&](int r, int c) { events << QStringLiteral("start %1,%2").arg(r).arg(c); });
    QObject::connect(w.grid, &DataGrid::validateCell, w.grid,
                     [&](int r, int c, const QVariant &n, const QVariant &o, bool &) {
                         // The new value stands to the left of the arrow and the old one to the
                         // right, so swapped arguments would show in the comparison.
                         events << QStringLiteral("validate %1,%2 %3<-%4")
                                       .arg(r)
                                       .arg(c)
                                       .arg(n.toString(), o.toString());
                     });
    QObject::connect(w.grid, &DataGrid::cellEdited, w.grid,
                     [&](int r, int c) { events << QStringLiteral("edited %1,%2").arg(r).arg(c); });
    QObject::connect(w.grid, &DataGrid::lineCommitted, w.grid,
                     [&](int r) { events << QStringLiteral("committed %1").arg(r); });
    QObject::connect(w.grid, &DataGrid::rowChanged, w.grid,
                     [&](int r) { events << QStringLiteral("row left %1").arg(r); });
    w.grid->setValue(1, 3, QStringLiteral("old"));
    w.showAndFocus({1, 0});
    // Showing the window and placing the cursor may raise events of their own; only those caused
    // by the keys below are to be compared.
    events.clear();

    // Tab goes from A to D in the second row, typing opens the editor there, and Up closes it and
    // changes row. The expected order follows from this: validation before the edit is reported,
    // then the row's commit, and the row change last.
    Controls::press(Qt::Key_Tab);
    Controls::type(QStringLiteral("new"));
    Controls::press(Qt::Key_Up);
    QCOMPARE(events,
             (QStringList{QStringLiteral("start 2,4"), QStringLiteral("validate 2,4 new<-old"),
                          QStringLiteral("edited 2,4"), QStringLiteral("committed 2"),
                          QStringLiteral("row left 2")}));
    QCOMPARE(w.current(), Cell(0, 3));

    // Moving within a row reports no row change; a row without edits commits nothing.
    events.clear();
    // Goes from D back to A within the first row, which reports nothing. Down then leaves that
    // row, and as nothing was edited in it no commit comes before the row change.
    Controls::press(Qt::Key_Backtab, Qt::ShiftModifier);
    Controls::press(Qt::Key_Down);
    QCOMPARE(events, QStringList{QStringLiteral("row left 1")});
}

void tst_DataGrid::typedValuesTakeTheColumnsType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");

    const QVariant old = QStringLiteral("old");
    // Units are ten-thousandths, so 125000 units are 12.5.
    QTest::newRow("currency, decimal comma")
        << int(FieldType::Currency) << "12,5" << QVariant::fromValue(Currency::fromUnits(125000));
    QTest::newRow("currency, a typed point is the decimal comma")
        << int(FieldType::Currency) << "12.50" << QVariant::fromValue(Currency::fromUnits(125000));
    QTest::newRow("whole number") << int(FieldType::Int16) << "7" << QVariant(7);
    QTest::newRow("text as typed") << int(FieldType::Text) << " a b " << QVariant(" a b ");
    // A refused text leaves the cell with the 3 that was put there before the edit, so that is the
    // value expected here and in the 16-bit case.
    QTest::newRow("letters in a currency cell are refused")
        << int(FieldType::Currency) << "abc" << QVariant::fromValue(Currency(3));
    // The largest signed 16-bit number is 32767, so 40000 is a valid number that does not fit the
    // column.
    QTest::newRow("too large for 16 bits is refused")
        << int(FieldType::Int16) << "40000" << QVariant::fromValue(Currency(3));
    // The column's picture is day, month, year, with the lower-case mm read as the month.
    QTest::newRow("date by the picture")
        << int(FieldType::Date) << "29-02-2024" << QVariant(QDate(2024, 2, 29));
}

void tst_DataGrid::typedValuesTakeTheColumnsType()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);

    Window w;
    GridColumn &a = w.grid->column(QStringLiteral("A"));
    a.setType(FieldType(type));
    if (FieldType(type) == FieldType::Date)
        a.setFormat(QStringLiteral("dd-mm-yyyy"));
    const QVariant before = QVariant::fromValue(Currency(3));
    // Every case starts with the same value in the cell, whatever the column's type, so a refusal
    // can be told from a stored result.
    w.grid->setValue(0, 0, before);
    w.showAndFocus();
    Controls::press(Qt::Key_F2);
    // F2 opens the editor on the existing value; it is emptied so that only the typed characters
    // are read.
    qobject_cast<QLineEdit *>(editorOf(w.grid))->clear();
    Controls::type(typed);
    Controls::press(Qt::Key_Tab);
    if (stored.metaType() == QMetaType::fromType<Currency>())
        QCOMPARE(w.grid->value(0, 0).value<Currency>(), stored.value<Currency>());
    else
        QCOMPARE(w.grid->value(0, 0), stored);
}

void tst_DataGrid::valueMatrixGrowsWithColumnDefaults()
{
    // The grid is never shown here: rows, defaults and values work without a window or the focus.
    DataGrid grid;
    grid.addColumn(QStringLiteral("Estado")).setDefaultValue(true);
    grid.addColumn(QStringLiteral("Alterado")).setDefaultValue(false);
    grid.addColumn(QStringLiteral("Artigo"));
    grid.setRowCount(3);
    grid.setValue(2, QStringLiteral("Artigo"), QStringLiteral("X"));
    // The added rows take the column defaults, and the rows already there keep their values, such
    // as the X in row 2.
    grid.addRows(2);
    QCOMPARE(grid.rowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(grid.value(row, QStringLiteral("Estado")), QVariant(true));
        QCOMPARE(grid.value(row, 1), QVariant(false));
    }
    QCOMPARE(grid.value(2, 2).toString(), QStringLiteral("X"));
    // A column without a default gives new rows an invalid variant, not an empty text or a zero.
    QVERIFY(!grid.value(4, 2).isValid());
    grid.setRowCount(1);
    QCOMPARE(grid.rowCount(), 1);
    // Positions count from 1 because 0 is the row header, so position 3 is the column with index
    // 2.
    QCOMPARE(grid.columnAtPosition(3)->key(), QStringLiteral("Artigo"));
    QCOMPARE(grid.columnAtPosition(0), nullptr); // the row header
    // An unknown key throws; a caller never gets a column that is not there.
    QVERIFY_THROWS_EXCEPTION(AppError, grid.column(QStringLiteral("Nada")));
}

void tst_DataGrid::codedDropDownShowsLabelsAndStoresCodes()
{
    Window w;
    GridColumn &a = w.grid->column(QStringLiteral("A"));
    a.setType(FieldType::Int16);
    a.setEditor(GridColumn::Editor::List);
    // The codes skip 3, so the third label has code 4 and a code cannot be mistaken for a position
    // in the list.
    a.setListValues({{1, QStringLiteral("M")}, {2, QStringLiteral("D")}, {4, QStringLiteral("T")}});
    w.grid->setValue(0, 0, 4);
    // The model's display text is the label, while value() goes on returning the code.
    QCOMPARE(w.grid->model()->index(0, 0).data().toString(), QStringLiteral("T"));
    int validatedWith = 0;
    QObject::connect(
        w.grid, &DataGrid::validateCell, w.grid,
        [&](int, int, const QVariant &n, const QVariant &, bool &) { validatedWith = n.toInt(); });
    w.showAndFocus();
    Controls::press(Qt::Key_F2);
    auto *list = qobject_cast<QComboBox *>(editorOf(w.grid));
    // Stops the test here if the cell opened some other kind of editor, before the pointer is
    // used.
    QVERIFY(list);
    QCOMPARE(list->currentText(), QStringLiteral("T"));
    list->setCurrentIndex(list->findText(QStringLiteral("D")));
    Controls::press(Qt::Key_Tab);
    // The handler is given the code 2 of the label D, not the label, and the same code is then
    // stored.
    QCOMPARE(validatedWith, 2);
    QCOMPARE(w.grid->value(0, 0), QVariant(2));
    QCOMPARE(w.grid->model()->index(0, 0).data().toString(), QStringLiteral("D"));
}

void tst_DataGrid::cellButtonRaisesItsEventAndAChosenTextCommitsAsTyped()
{
    Window w;
    w.grid->column(QStringLiteral("A")).setButton(true);
    QList<Cell> buttons;
    QStringList validated;
    QObject::connect(w.grid, &DataGrid::cellButtonClicked, w.grid, [&](int row, int column) {
        // The click is recorded before the text is built, so the first one gives ABC1 and the
        // second ABC2. The Tab is only posted: it is handled after this handler has returned, and
        // it then commits the text as if it had been typed.
        buttons << Cell{row, column};
        // As a window does after its pick list: the chosen code goes in, then a Tab.
        w.grid->setCurrentCellText(QStringLiteral("ABC%1").arg(buttons.size()));
        KeySender::send(QStringLiteral("{TAB}"));
    });
    QObject::connect(
        w.grid, &DataGrid::validateCell, w.grid,
        [&](int, int, const QVariant &n, const QVariant &, bool &) { validated << n.toString(); });
    w.showAndFocus();

    // The button drawn in the current cell.
    const QRect cell = w.grid->visualRect(w.grid->model()->index(0, 0));
    // Three pixels inside the right edge is where the button is drawn. Outside an edit it is
    // painted and not a widget, so the click goes to the viewport by position.
    Controls::click(w.grid->viewport(), QPoint(cell.right() - 3, cell.center().y()));
    waitForPostedEvents();
    QCOMPARE(buttons, QList<Cell>{Cell(1, 1)});
    QCOMPARE(w.grid->value(0, 0).toString(), QStringLiteral("ABC1"));
    // The posted Tab committed the text and then walked on, past B and C, to D.
    QCOMPARE(w.current(), Cell(0, 3));

    // The button of the cell being edited.
    w.grid->setCurrentCell(1, 0);
    // Typing opens an editor, and there the button is a real QToolButton that can be found by
    // name.
    Controls::type(QStringLiteral("q"));
    auto *button = editorOf(w.grid)->findChild<QToolButton *>(QStringLiteral("cellButton"));
    QVERIFY(button);
    Controls::click(button);
    waitForPostedEvents();
    QCOMPARE(buttons.last(), Cell(2, 1));
    QCOMPARE(w.grid->value(1, 0).toString(), QStringLiteral("ABC2"));
    // The "q" is missing from this list: pressing the cell's own button does not count as leaving
    // the cell, so the half-typed text is never validated.
    QCOMPARE(validated, (QStringList{QStringLiteral("ABC1"), QStringLiteral("ABC2")}));
}

void tst_DataGrid::checkBoxCellsToggleThroughValidation()
{
    Window w;
    GridColumn &a = w.grid->column(QStringLiteral("A"));
    a.setType(FieldType::Bool);
    a.setEditor(GridColumn::Editor::CheckBox);
    a.setDefaultValue(false);
    // A default applies to rows created after it is set. The rows made in the window's constructor
    // are dropped and made again so that they start as false.
    w.grid->setRowCount(0);
    w.grid->setRowCount(2);
    bool refuse = false;
    QSignalSpy edited(w.grid, &DataGrid::cellEdited);
    QObject::connect(
        w.grid, &DataGrid::validateCell, w.grid,
        [&](int, int, const QVariant &, const QVariant &, bool &cancel) { cancel = refuse; });
    w.showAndFocus();
    // The box is read through the model's check state, which shows that the stored false appears
    // as unchecked.
    QCOMPARE(w.grid->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Space turns false into true in one step, going through validateCell and then raising
    // cellEdited once.
    Controls::press(Qt::Key_Space);
    QCOMPARE(w.grid->value(0, 0), QVariant(true));
    QCOMPARE(edited.count(), 1);
    // From here on the handler refuses, so the second Space leaves the value true and raises no
    // further cellEdited.
    refuse = true;
    Controls::press(Qt::Key_Space);
    QCOMPARE(w.grid->value(0, 0), QVariant(true));
    QCOMPARE(edited.count(), 1);
}

void tst_DataGrid::deletingRowsRaisesBeforeAndAfter()
{
    Window w;
    w.grid->setRowCount(3);
    w.grid->setValue(1, 0, QStringLiteral("second"));
    w.grid->setValue(2, 0, QStringLiteral("third"));
    QStringList events;
    // The row named "keep" is refused; a refused row stays and, alone, raises no rowsDeleted.
    QObject::connect(w.grid, &DataGrid::beforeRowDelete, w.grid, [&](int row, bool &cancel) {
        // The row still exists while the signal is raised, so its contents can decide whether it
        // may go; the row number counts from 1.
        const QString value = w.grid->value(row - 1, 0).toString();
        events << QStringLiteral("before %1 %2").arg(row).arg(value);
        cancel = value == QLatin1String("keep");
    });
    QObject::connect(w.grid, &DataGrid::rowsDeleted, w.grid,
                     [&] { events << QStringLiteral("after"); });
    w.showAndFocus({1, 0});

    w.grid->selectRow(1);
    Controls::press(Qt::Key_Delete);
    QVERIFY(events.isEmpty()); // deleting is off
    QCOMPARE(w.grid->rowCount(), 3);

    w.grid->setAllowDelete(true);
    w.grid->selectRow(1);
    Controls::press(Qt::Key_Delete);
    QCOMPARE(events, (QStringList{QStringLiteral("before 2 second"), QStringLiteral("after")}));
    QCOMPARE(w.grid->rowCount(), 2);
    // The row below moves up, so the third row's text is now found at index 1.
    QCOMPARE(w.grid->value(1, 0).toString(), QStringLiteral("third"));

    events.clear();
    w.grid->setValue(0, 0, QStringLiteral("keep"));
    // Deletion by code asks beforeRowDelete just as the key does, so a refusal holds for both.
    w.grid->deleteRow(0);
    QCOMPARE(events, QStringList{QStringLiteral("before 1 keep")});
    QCOMPARE(w.grid->rowCount(), 2);

    // Of two rows selected, the refused one stays.
    events.clear();
    w.grid->selectAll();
    Controls::press(Qt::Key_Delete);
    // The rows go from the bottom up, so removing one does not shift the number of another still
    // to be asked about. The closing event comes once for the whole selection, after one row was
    // really removed.
    QCOMPARE(events, (QStringList{QStringLiteral("before 2 third"), QStringLiteral("before 1 keep"),
                                  QStringLiteral("after")}));
    QCOMPARE(w.grid->rowCount(), 1);
    QCOMPARE(w.grid->value(0, 0).toString(), QStringLiteral("keep"));
}

void tst_DataGrid::escapeOutsideAnEditIsTheWindows()
{
    // Counts the Esc keys that reach the window.
    class EscCounter : public QObject
    {
    public:
        int count = 0;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The filter is installed on the window itself, so it sees the keys that the grid
            // leaves unhandled and Qt passes up to the parent.
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                ++count;
            // Counts without consuming, so the event goes on as it would without the filter.
            return false;
        }
    };
    Window w;
    EscCounter window;
    w.installEventFilter(&window);
    w.grid->setValue(0, 0, QStringLiteral("ok"));
    w.showAndFocus();

    // While a cell is edited, Esc is the edit's: what was typed is dropped.
    Controls::type(QStringLiteral("new"));
    QVERIFY(w.grid->isEditing());
    Controls::press(Qt::Key_Escape);
    QVERIFY(!w.grid->isEditing());
    QCOMPARE(w.grid->value(0, 0).toString(), QStringLiteral("ok"));
    QCOMPARE(window.count, 0);

    // Outside an edit it goes on to the window.
    Controls::press(Qt::Key_Escape);
    QCOMPARE(window.count, 1);
    QCOMPARE(QApplication::focusWidget(), w.grid);
}

void tst_DataGrid::leavingTheGridValidatesTheOpenCell()
{
    Window w;
    w.grid->setValue(0, 0, QStringLiteral("ok"));
    int pressed = 0;
    int exited = 0;
    QObject::connect(w.button, &QPushButton::clicked, w.button, [&] { ++pressed; });
    QObject::connect(w.exit, &QPushButton::clicked, w.exit, [&] { ++exited; });
    QObject::connect(w.grid, &DataGrid::validateCell, w.grid,
                     [&](int, int, const QVariant &n, const QVariant &, bool &cancel) {
                         cancel = n.toString() == QLatin1String("bad");
                     });
    w.showAndFocus();

    Controls::type(QStringLiteral("bad"));
    // The click asks the grid to validate first. As the text is refused, the button's clicked
    // never comes, the focus goes back to the editor and the cell has its old value.
    Controls::click(w.button);
    QCOMPARE(pressed, 0);
    QVERIFY(editorOf(w.grid) && editorOf(w.grid)->hasFocus());
    QCOMPARE(w.grid->value(0, 0).toString(), QStringLiteral("ok"));

    // A control that does not cause validation lets the operator out; the refused text is not kept.
    qobject_cast<QLineEdit *>(editorOf(w.grid))->setText(QStringLiteral("bad"));
    Controls::click(w.exit);
    QCOMPARE(exited, 1);
    QCOMPARE(w.grid->value(0, 0).toString(), QStringLiteral("ok"));
    QVERIFY(!w.grid->isEditing());

    // An accepted cell is written when the operator leaves.
    w.grid->setFocus();
    // Leaving through the other button closed the edit, so the cursor is put back on the cell
    // before typing again.
    w.grid->setCurrentCell(0, 0);
    Controls::type(QStringLiteral("fine"));
    Controls::click(w.button);
    QCOMPARE(pressed, 1);
    QCOMPARE(w.grid->value(0, 0).toString(), QStringLiteral("fine"));
}

void tst_DataGrid::textLongerThanItsColumnIsRefusedWhole_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("editLength"); // the column's, when a window sets one
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");   // the cell's value afterwards
    QTest::addColumn<QString>("told");     // what the operator is told, if anything
    QTest::addColumn<bool>("stillInCell"); // the edit is still open

    // Exactly the length of the Artigo field; one letter more makes the shortest text that is too
    // long.
    const QString fifteen = QStringLiteral("ABCDEFGHIJKLMNO");
    const QString sixteen = fifteen + QStringLiteral("P");
    // The message is compared word for word, so a change to its wording or to the numbers in it
    // has to be made here too.
    const QString tooLong = QStringLiteral("O texto tem 16 caracteres e a coluna \"Artigo\" aceita "
                                           "no máximo 15; a célula fica como estava.");
    QTest::newRow("typed: the 16th character is not taken")
        << "typed" << 0 << sixteen << fifteen << "" << false;
    QTest::newRow("typed to the column's length")
        << "typed" << 0 << fifteen << fifteen << "" << false;
    // A paste that does not fit is dropped whole and not cut to 15 characters, while typing simply
    // stops taking characters at the limit.
    QTest::newRow("pasted whole: refused, the cell as it was")
        << "pasted" << 0 << sixteen << "ART000000" << tooLong << false;
    QTest::newRow("pasted: fits") << "pasted" << 0 << fifteen << fifteen << "" << false;
    QTest::newRow("put in the cell as typed: refused at Tab, the operator stays")
        << "set into the editor" << 0 << sixteen << "ART000000" << tooLong << true;
    QTest::newRow("set by code: refused")
        << "set by code" << 0 << sixteen << "ART000000" << tooLong << false;
    // With 20 allowed in the column, the 16 characters pass the editor and the limit is met only
    // in the recordset. Its own error text then follows the grid's introduction in the message,
    // and the edit stays open.
    QTest::newRow("a column longer than its field: the recordset refuses, nothing is emptied")
        << "typed" << 20 << sixteen << "ART000000"
        << "O valor não foi aceite na célula: The value of field Artigo is longer than 15 "
           "characters."
        << true;
}

void tst_DataGrid::textLongerThanItsColumnIsRefusedWhole()
{
    QFETCH(QString, how);
    QFETCH(int, editLength);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, told);
    QFETCH(bool, stillInCell);
    Window w;
    w.grid->setRecordset(articles(2)); // Artigo holds 15 characters
    // The column takes its limit from the field when the recordset is bound.
    QCOMPARE(w.grid->column(QStringLiteral("Artigo")).editLength(), 15);
    // Zero means that the case keeps the limit taken from the field.
    if (editLength)
        w.grid->column(QStringLiteral("Artigo")).setEditLength(editLength);
    w.showAndFocus();
    MessageBoxScript boxes;
    const bool byCode = how == QLatin1String("set by code");
    // A value set by code is refused with an exception and no message box, so a box is expected
    // only for the ways that go through the operator.
    if (!told.isEmpty() && !byCode)
        boxes.expect(QStringLiteral("Informação"), told, MessageBoxButton::Ok);
    if (how == QLatin1String("typed")) {
        Controls::type(text);
        Controls::press(Qt::Key_Tab);
    } else if (how == QLatin1String("pasted")) {
        QGuiApplication::clipboard()->setText(text);
        Controls::press(Qt::Key_F2); // the editor opens, the cell's text chosen
        Controls::press(Qt::Key_V, Qt::ControlModifier);
        // The editor is checked before Tab: a paste that fits replaces the selected text, and one
        // that is refused leaves the old code in place.
        QCOMPARE(qobject_cast<QLineEdit *>(editorOf(w.grid))->text(),
                 told.isEmpty() ? text : QStringLiteral("ART000000"));
        Controls::press(Qt::Key_Tab);
    } else if (how == QLatin1String("set into the editor")) {
        // This puts the text into the editor past the limit on typing, so the length is checked
        // only when Tab tries to commit it.
        w.grid->setCurrentCellText(text);
        Controls::press(Qt::Key_Tab);
    } else {
        // The code that set it stops with the reason, which its handler's guard shows.
        try {
            w.grid->setValue(0, 0, text);
            QFAIL("A value longer than its column was taken");
        } catch (const AppError &e) {
            QCOMPARE(e.number(), AppError::ValueTooLong);
            QCOMPARE(e.description(), told);
        }
    }
    waitForPostedEvents();
    // Nothing pending means that the expected message really came up.
    QCOMPARE(boxes.pending(), 0);
    QCOMPARE(w.grid->value(0, 0).toString(), stored);
    // Grid and recordset are both read, so a refused text cannot linger in one of them.
    QCOMPARE(w.grid->recordset()->valueAt(0, 0).toString(), stored);
    QCOMPARE(w.grid->isEditing(), stillInCell);
    if (stillInCell)
        QCOMPARE(qobject_cast<QLineEdit *>(editorOf(w.grid))->text(), QStringLiteral("ART000000"));
}

void tst_DataGrid::boundGridEditsTheRecordsetAndFindsColumnsByKey()
{
    Window w;
    RecordsetPtr rs = articles(3);
    w.grid->setRecordset(rs);
    QCOMPARE(w.grid->dataMode(), DataGrid::DataMode::Bound);
    // Binding replaces the window's four columns with one for each field.
    QCOMPARE(w.grid->columnCount(), 2);
    // The key is written in lower case while the field is "Preco": columns are found without
    // regard to case.
    QCOMPARE(w.grid->column(QStringLiteral("preco")).type(), FieldType::Currency);
    QCOMPARE(w.grid->column(QStringLiteral("Artigo")).editLength(), 15);
    w.grid->column(QStringLiteral("Preco")).setFormat(QStringLiteral("## ### ###.00"));
    // The change goes straight into the recordset's current record, so that record is made the
    // first one beforehand, and the grid is told to refresh afterwards.
    rs->MoveFirst();
    rs->setValue(1, QVariant::fromValue(Currency(1234)));
    w.grid->refresh();
    // The spaces in the picture group the thousands, and its point comes out as the regional
    // decimal comma: 1234 becomes "1 234,00".
    QCOMPARE(w.grid->model()->index(0, 1).data().toString(), QStringLiteral("1 234,00"));

    w.showAndFocus({1, 0});
    Controls::type(QStringLiteral("NOVO"));
    Controls::press(Qt::Key_Return);
    // Positions in the recordset count from 0, so 1 is the record shown in the grid's row 1.
    rs->setAbsolutePosition(1);
    QCOMPARE(rs->value(QStringLiteral("Artigo")).toString(), QStringLiteral("NOVO"));
    // A value longer than the field holds is refused, and the cell keeps its value.
    w.grid->setCurrentCell(2, 0);
    Controls::type(QStringLiteral("1234567890123456"));
    // Sixteen characters were typed and the editor took only fifteen.
    QCOMPARE(qobject_cast<QLineEdit *>(editorOf(w.grid))->text().size(), 15);
}

void tst_DataGrid::hundredThousandBoundRowsNeedNoWidgetPerRow()
{
    Window w;
    w.grid->setRecordset(articles(100000));
    w.showAndFocus();
    QCOMPARE(w.grid->rowCount(), 100000);
    // Jumping to the last row shows that distant rows can be reached; row 99999 holds ART099999.
    w.grid->setCurrentCell(99999, 0);
    QCOMPARE(w.grid->value(99999, 0).toString(), QStringLiteral("ART099999"));
    // Counts every widget below the grid, such as headers and scroll bars. The limit is far under
    // the number of rows, so a widget made for each row or cell would break it at once.
    QVERIFY(w.grid->findChildren<QWidget *>().size() < 40);
}

void tst_DataGrid::previewPaneShowsTheCurrentRow()
{
    Window w;
    w.grid->setRecordset(articles(3));
    w.grid->setPreviewPane(true, QStringLiteral("Artigo"));
    // Starts in the price column, yet the pane shows the code: its text depends on the row and the
    // chosen column, not on the current cell.
    w.showAndFocus({2, 1});
    QCOMPARE(w.grid->previewText(), QStringLiteral("ART000002"));
    Controls::press(Qt::Key_Up);
    QCOMPARE(w.grid->previewText(), QStringLiteral("ART000001"));
    QVERIFY(w.grid->findChild<QPlainTextEdit *>(QStringLiteral("previewPane"))->isVisible());
}

void tst_DataGrid::enterActivatesARowOfAList_data()
{
    QTest::addColumn<bool>("allowEdit");
    QTest::addColumn<bool>("readOnlyColumns"); // the shown columns; the hidden one stays editable
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("activated");
    QTest::addColumn<Cell>("after");
    // The row is reported as 2 because the signal counts from 1, while the cursor stays on row 1
    // counted from 0.
    QTest::newRow("a list: Enter activates the row")
        << false << false << true << int(Qt::Key_Return) << QStringList{"2"} << Cell{1, 0};
    QTest::newRow("the keypad's Enter too")
        << false << false << true << int(Qt::Key_Enter) << QStringList{"2"} << Cell{1, 0};
    QTest::newRow("every shown column read-only is a list")
        << true << true << true << int(Qt::Key_Return) << QStringList{"2"} << Cell{1, 0};
    QTest::newRow("an editing grid: Enter moves to the next cell")
        << true << false << true << int(Qt::Key_Return) << QStringList{} << Cell{1, 3};
    // With nothing connected to rowActivated, Enter has no row to open and walks to the next cell
    // instead.
    QTest::newRow("a list whose window opens nothing: Enter moves on")
        << false << false << false << int(Qt::Key_Return) << QStringList{} << Cell{1, 3};
}

void tst_DataGrid::enterActivatesARowOfAList()
{
    QFETCH(bool, allowEdit);
    QFETCH(bool, readOnlyColumns);
    QFETCH(bool, listening);
    QFETCH(int, key);
    QFETCH(QStringList, activated);
    QFETCH(Cell, after);

    Window w;
    w.grid->setAllowEdit(allowEdit);
    for (const char *coluna : {"A", "B", "D"})
        w.grid->column(QString::fromLatin1(coluna)).setReadOnly(readOnlyColumns);
    QStringList rows;
    // Whether anyone is connected is itself part of the case, so without a listener no connection
    // is made at all, not even one that does nothing.
    if (listening)
        QObject::connect(w.grid, &DataGrid::rowActivated, w.grid,
                         [&](int r) { rows << QString::number(r); });
    w.showAndFocus({1, 0});
    Controls::press(Qt::Key(key));
    QCOMPARE(rows, activated);
    QCOMPARE(w.current(), after);
    QVERIFY(!w.grid->isEditing());
}

void tst_DataGrid::aListReachedByTabStandsOnItsFirstRow()
{
    Window w;
    w.grid->setAllowEdit(false);
    w.grid->setRecordset(articles(3));
    QStringList rows;
    QObject::connect(w.grid, &DataGrid::rowActivated, w.grid,
                     [&](int r) { rows << QString::number(r); });
    w.showAndFocus({2, 0});
    // Its rows replaced and left standing on none, as the main window's panels leave theirs;
    // Shift+Tab comes back into it from the button.
    w.button->setFocus();
    // The cursor stood on row 2, which the new recordset of two rows no longer has.
    w.grid->setRecordset(articles(2));
    w.grid->selectionModel()->clearCurrentIndex();
    Controls::press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.grid);
    // With no current cell to return to, the grid chooses its first one on receiving the focus, so
    // the Enter below has a row to activate.
    QCOMPARE(w.current(), (Cell{0, 0}));
    Controls::press(Qt::Key_Return);
    QCOMPARE(rows, QStringList{"1"});
}

void tst_DataGrid::clicksActivationAndFocusAreReported()
{
    Window w;
    // With editing off, a double click activates the row and does not open an editor.
    w.grid->setAllowEdit(false);
    QStringList events;
    QObject::connect(w.grid, &DataGrid::cellClicked, w.grid,
                     [&](int r, int c) { events << QStringLiteral("click %1,%2").arg(r).arg(c); });
    QObject::connect(w.grid, &DataGrid::rowActivated, w.grid,
                     [&](int r) { events << QStringLiteral("activated %1").arg(r); });
    QObject::connect(w.grid, &DataGrid::gotFocus, w.grid, [&] { events << QStringLiteral("got"); });
    QObject::connect(w.grid, &DataGrid::lostFocus, w.grid,
                     [&] { events << QStringLiteral("lost"); });
    QObject::connect(w.grid, &DataGrid::lineCommitted, w.grid,
                     [&](int r) { events << QStringLiteral("committed %1").arg(r); });
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The focus starts on the button, so the first click in the grid is seen to bring it in;
    // whatever was raised before that is cleared.
    w.button->setFocus();
    events.clear();

    const QRect cell = w.grid->visualRect(w.grid->model()->index(1, 3));
    Controls::click(w.grid->viewport(), cell.center());
    // A double click reports an ordinary click first, which is why "click 2,4" is expected twice
    // before the activation.
    Controls::doubleClick(w.grid->viewport(), cell.center());
    // A row whose cells were changed is committed when the grid loses the focus.
    w.grid->setRowChangedFlag(true);
    Controls::click(w.button);
    // On leaving, the changed row is committed before the loss of focus is reported, so a
    // lostFocus handler finds the row already committed.
    QCOMPARE(events, (QStringList{QStringLiteral("got"), QStringLiteral("click 2,4"),
                                  QStringLiteral("click 2,4"), QStringLiteral("activated 2"),
                                  QStringLiteral("committed 2"), QStringLiteral("lost")}));
}

void tst_DataGrid::stylesByName()
{
    DataGrid grid;
    // A new grid already has these styles, without any call to addStyle.
    QVERIFY(grid.hasStyle(QStringLiteral("Heading")));
    QVERIFY(grid.hasStyle(QStringLiteral("GroupHeader")));
    grid.addStyle(QStringLiteral("Pintar")).setForeColour(Qt::black);
    // A name can be added only once, and asking for an unknown one throws too; neither call
    // creates or replaces a style unnoticed.
    QVERIFY_THROWS_EXCEPTION(AppError, grid.addStyle(QStringLiteral("Pintar")));
    QVERIFY_THROWS_EXCEPTION(AppError, grid.style(QStringLiteral("Nada")));
    QFont bold(QStringLiteral("DejaVu Sans"), 8);
    bold.setBold(true);
    // Changing the style must reach the header itself, so the next check reads the header's own
    // font.
    grid.style(QStringLiteral("Heading")).setFont(bold);
    QVERIFY(grid.horizontalHeader()->font().bold());
    // Removes the styles that were added but keeps the built-in names, so code that asks for
    // "Heading" afterwards still finds it.
    grid.clearStyles();
    QVERIFY(!grid.hasStyle(QStringLiteral("Pintar")));
    QVERIFY(grid.hasStyle(QStringLiteral("Heading")));
}

QTEST_MAIN(tst_DataGrid)
#include "tst_DataGrid.moc"
