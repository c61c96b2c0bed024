// Combo boxes (a text typed over the list chooses no entry) and date pickers (empty for null,
// the desk's date pictures, Tab leaving the picker, validation and keys as in the fields).

#include "platform/ui/ComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/KeySender.h"
#include "platform/ui/kvr_input.h"
#include "tests/support/Controls.h"
#include "tests/support/PostedEvents.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Three controls stacked in one window, so a test can see where the focus goes when a key leaves
// one of them. Each test that needs focus builds its own instance, shows it through
// showWithFocusOn and then sends keys. The plain field at the bottom gives Tab somewhere to land
// after the date picker.
class Window : public QWidget
{
public:
    Window()
    {
        auto *layout = new QVBoxLayout(this);
        combo->setObjectName(QStringLiteral("Combo2"));
        combo->addItems(
            {QStringLiteral(" - "), QStringLiteral("V1 - Ana"), QStringLiteral("V2 - Rui")});
        date->setObjectName(QStringLiteral("DTPicker1(0)"));
        next->setObjectName(QStringLiteral("Campo"));
        layout->addWidget(combo);
        layout->addWidget(date);
        layout->addWidget(next);
    }

    void showWithFocusOn(QWidget *widget)
    {
        show();
        // The focus is set only once the window is active, because QApplication::focusWidget()
        // reports nothing of an inactive window.
        QVERIFY(QTest::qWaitForWindowActive(this));
        widget->setFocus();
    }

    // These initialisers run in declaration order, and Qt's default tab order follows the creation
    // of the children: combo, date, next. Reordering them changes where Tab and Shift+Tab land.
    ComboBox *combo = new ComboBox(this);
    DatePicker *date = new DatePicker(this);
    kvr_input *next = new kvr_input(this);
};

} // namespace

class tst_ComboAndDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textTypedOverTheListChoosesNoEntry_data();
    void textTypedOverTheListChoosesNoEntry();
    void listOnlyComboChoosesFromItsEntries();
    void datePickerHoldsNothingOrADate_data();
    void datePickerHoldsNothingOrADate();
    void tabLeavesTheDatePickerUnlessItsValidationRefuses();
    void keysReachTheWindowFirst();
};

void tst_ComboAndDate::textTypedOverTheListChoosesNoEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("a text in no entry") << "V9";
    // This text is entry 2 of the list, yet typing it must still give index -1; only the list or
    // setText chooses an entry.
    QTest::newRow("even an entry's own text") << "V2 - Rui";
}

void tst_ComboAndDate::textTypedOverTheListChoosesNoEntry()
{
    QFETCH(QString, typed);
    Window w;
    w.combo->setEditable(true);
    // Starting from a chosen entry proves that typing clears the choice, not that none was ever
    // made.
    w.combo->setListIndex(1);
    QCOMPARE(w.combo->listIndex(), 1);
    w.showWithFocusOn(w.combo);
    // The first typed character then replaces "V1 - Ana"; without this the typed text would be
    // mixed with it.
    w.combo->lineEdit()->selectAll();
    Controls::type(typed);
    QCOMPARE(w.combo->text(), typed);
    QCOMPARE(w.combo->listIndex(), -1);
    // A stock editable QComboBox answers Return by adding the text to its list or choosing the
    // entry that matches; neither may happen here.
    Controls::press(Qt::Key_Return);
    QCOMPARE(w.combo->count(), 3); // typed texts never become entries
    QCOMPARE(w.combo->listIndex(), -1);

    // Choosing from the list chooses again.
    Controls::press(Qt::Key_Down);
    QVERIFY(w.combo->listIndex() >= 0);
    w.combo->setText(QStringLiteral("V1 - Ana"));
    QCOMPARE(w.combo->listIndex(), 1);
}

void tst_ComboAndDate::listOnlyComboChoosesFromItsEntries()
{
    Window w;
    QVERIFY(!w.combo->isEditable());
    w.combo->setText(QStringLiteral("V2 - Rui"));
    QCOMPARE(w.combo->listIndex(), 2);
    // A text found in no entry clears the earlier choice of 2 and does not leave it standing.
    w.combo->setText(QStringLiteral("nada"));
    QCOMPARE(w.combo->listIndex(), -1);
    w.showWithFocusOn(w.combo);
    Controls::press(Qt::Key_Down);
    QCOMPARE(w.combo->listIndex(), 0);
}

void tst_ComboAndDate::datePickerHoldsNothingOrADate_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("nothing") << "dd-mm-yyyy" << QVariant() << "";
    QTest::newRow("a document date")
        << "dd-mm-yyyy" << QVariant(QDate(2024, 2, 29)) << "29-02-2024";
    // This date must come back and show as any other, not be taken for an empty picker.
    QTest::newRow("the system's day zero")
        << "dd-mm-yyyy" << QVariant(QDate(1899, 12, 30)) << "30-12-1899";
    QTest::newRow("date and time")
        << "dd-MM-yyyy HH:mm" << QVariant(QDateTime(QDate(2024, 3, 1), QTime(13, 45)))
        << "01-03-2024 13:45";
    // The picture shows only the time, but value() must still return the whole QDateTime, its date
    // included.
    QTest::newRow("minutes written n")
        << "hh:nn" << QVariant(QDateTime(QDate(2024, 3, 1), QTime(9, 5))) << "09:05";
}

void tst_ComboAndDate::datePickerHoldsNothingOrADate()
{
    QFETCH(QString, picture);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    DatePicker picker;
    picker.setPicture(picture);
    picker.setValue(value);
    // The variants are compared whole, so a QDate has to come back as a QDate and not as a
    // QDateTime at midnight.
    QCOMPARE(picker.value(), value);
    QCOMPARE(picker.isNull(), !value.isValid());
    QCOMPARE(picker.text().trimmed(), shown);
}

void tst_ComboAndDate::tabLeavesTheDatePickerUnlessItsValidationRefuses()
{
    Window w;
    w.date->setValue(QDate(2024, 2, 29));
    bool refuse = true;
    int validations = 0;
    // The handler captures refuse by reference, so changing the variable below changes its answer
    // without a new connection.
    QObject::connect(w.date, &DatePicker::validate, w.date, [&](bool &cancel) {
        ++validations;
        cancel = refuse;
    });
    w.showWithFocusOn(w.date);
    Controls::press(Qt::Key_Tab);
    QCOMPARE(validations, 1);
    QCOMPARE(QApplication::focusWidget(), w.date);
    refuse = false;
    Controls::press(Qt::Key_Tab); // from the day straight out, not to the month
    QCOMPARE(QApplication::focusWidget(), w.next);
}

void tst_ComboAndDate::keysReachTheWindowFirst()
{
    Window w;
    // As the sales editor does: Enter in a combo or date goes on with a Tab, Esc goes back.
    for (QWidget *control : std::initializer_list<QWidget *>{w.combo, w.date}) {
        // The key code comes by reference. The handler zeroes it before sending the Tab, so that
        // the control is not left with Enter or Esc to act on as well.
        const auto handle = [](int &ascii) {
            if (ascii == 13) {
                ascii = 0;
                KeySender::send(QStringLiteral("{TAB}"));
            } else if (ascii == 27) {
                ascii = 0;
                KeySender::send(QStringLiteral("+{TAB}"));
            }
        };
        if (auto *combo = qobject_cast<ComboBox *>(control))
            QObject::connect(combo, &ComboBox::keyPress, combo, handle);
        else
            QObject::connect(w.date, &DatePicker::keyPress, w.date, handle);
    }
    w.showWithFocusOn(w.combo);
    Controls::press(Qt::Key_Return);
    // The Tab sent by the handler arrives through the event queue, so the focus is read only after
    // the queue has run.
    waitForPostedEvents();
    QCOMPARE(QApplication::focusWidget(), w.date);
    Controls::press(Qt::Key_Return);
    waitForPostedEvents();
    QCOMPARE(QApplication::focusWidget(), w.next);
    w.date->setFocus();
    Controls::press(Qt::Key_Escape);
    waitForPostedEvents();
    QCOMPARE(QApplication::focusWidget(), w.combo);
}

QTEST_MAIN(tst_ComboAndDate)
#include "tst_ComboAndDate.moc"
