// Keystrokes sent by a window to itself: handled after the sending handler returns, by the widget
// that has the focus then, as typed keys.

#include "platform/ui/KeySender.h"
#include "platform/ui/ModalDialogs.h"
#include "tests/support/DialogScript.h"
#include "tests/support/PostedEvents.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Three fields in tab order, as in any of the desk's windows.
class ThreeFields : public QWidget
{
public:
    ThreeFields()
    {
        auto *layout = new QVBoxLayout(this);
        for (int i = 0; i < 3; ++i) {
            auto *field = new QLineEdit(this);
            field->setObjectName(QStringLiteral("Campo(%1)").arg(i));
            layout->addWidget(field);
            fields.append(field);
        }
    }

    QList<QLineEdit *> fields;
};

// A field followed by an editing grid, so that a Tab handled by the wrong one shows.
class FieldAndGrid : public QWidget
{
public:
    FieldAndGrid()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(field);
        layout->addWidget(grid);
        layout->addWidget(new QLineEdit(this));
    }

    QLineEdit *field = new QLineEdit(this);
    QTableWidget *grid = new QTableWidget(2, 3, this);
};

} // namespace

class tst_KeySender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyIsTypedAfterTheHandlerReturns_data();
    void keyIsTypedAfterTheHandlerReturns();

    void keyGoesToTheWidgetFocusedWhenItIsDelivered();
    void keyAfterAModalDialogReachesTheWindowBehindIt();

    void tabInAGridMovesToTheNextCell_data();
    void tabInAGridMovesToTheNextCell();
};

void tst_KeySender::keyIsTypedAfterTheHandlerReturns_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("focusedAfter");

    QTest::newRow("Tab to the next field") << "{TAB}" << 2;
    QTest::newRow("Shift+Tab to the previous field") << "+{TAB}" << 0;
    QTest::newRow("unknown keys ignored") << "{ENTER}" << 1;
}

void tst_KeySender::keyIsTypedAfterTheHandlerReturns()
{
    QFETCH(QString, keys);
    QFETCH(int, focusedAfter);

    ThreeFields window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit *field = window.fields.at(1);
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);

    QWidget *focusedInHandler = nullptr;
    connect(field, &QLineEdit::returnPressed, field, [&] {
        KeySender::send(keys);
        focusedInHandler = QApplication::focusWidget();
    });
    QTest::keyClick(field, Qt::Key_Return);

    QCOMPARE(focusedInHandler, field);
    QCOMPARE(QApplication::focusWidget(), field);
    waitForPostedEvents();
    QCOMPARE(QApplication::focusWidget(), window.fields.at(focusedAfter));
}

void tst_KeySender::keyGoesToTheWidgetFocusedWhenItIsDelivered()
{
    FieldAndGrid window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.field->setFocus();
    window.grid->setCurrentCell(0, 0);

    // As after a pick list has filled a cell: the handler puts the focus on the grid, then asks
    // for Tab, which the grid must handle (the field would have moved the focus out of the grid).
    connect(window.field, &QLineEdit::returnPressed, window.field, [&] {
        KeySender::send(QStringLiteral("{TAB}"));
        window.grid->setFocus();
    });
    QTest::keyClick(window.field, Qt::Key_Return);
    waitForPostedEvents();

    QCOMPARE(QApplication::focusWidget(), window.grid);
    QCOMPARE(window.grid->currentColumn(), 1);
}

void tst_KeySender::keyAfterAModalDialogReachesTheWindowBehindIt()
{
    ThreeFields window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit *field = window.fields.at(0);
    field->setFocus();

    // As after a pick list or a prompt: the handler runs a dialog, then asks for Tab, which must
    // reach the field the operator was in, not fall between the closed dialog and its window.
    DialogScript dialogs;
    dialogs.answer([](QDialog &dialog) { dialog.accept(); });
    connect(field, &QLineEdit::returnPressed, field, [&] {
        QDialog prompt(&window);
        ModalDialogs::exec(prompt);
        KeySender::send(QStringLiteral("{TAB}"));
    });
    QTest::keyClick(field, Qt::Key_Return);
    waitForPostedEvents();

    QCOMPARE(QApplication::focusWidget(), window.fields.at(1));
}

void tst_KeySender::tabInAGridMovesToTheNextCell_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QPoint>("from"); // (column, row)
    QTest::addColumn<QPoint>("to");

    QTest::newRow("Tab to the next cell") << "{TAB}" << QPoint(0, 0) << QPoint(1, 0);
    QTest::newRow("Tab at the row's end to the next row")
        << "{TAB}" << QPoint(2, 0) << QPoint(0, 1);
    QTest::newRow("Shift+Tab to the previous cell") << "+{TAB}" << QPoint(1, 1) << QPoint(0, 1);
}

void tst_KeySender::tabInAGridMovesToTheNextCell()
{
    QFETCH(QString, keys);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    FieldAndGrid window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTableWidget *grid = window.grid;
    grid->setFocus();
    grid->setCurrentCell(from.y(), from.x());

    KeySender::send(keys);
    waitForPostedEvents();

    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(QPoint(grid->currentColumn(), grid->currentRow()), to);
}

QTEST_MAIN(tst_KeySender)
#include "tst_KeySender.moc"
