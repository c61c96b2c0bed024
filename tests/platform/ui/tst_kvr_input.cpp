// The input field: what typing does in each of its modes, a text longer than the field refused
// whole, the picture of a number field, its key events and requests, and Enter and Esc moving
// between fields.

#include "platform/ui/KeySender.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/RegionalSettings.h"
#include "tests/support/Controls.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/PostedEvents.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Tests mostly work on the middle field, which has a neighbour on each side: moving on ends at
// index 2 and moving back at index 0. The tab order is the order of creation.
class ThreeFields : public QWidget
{
public:
    ThreeFields()
    {
        auto *layout = new QVBoxLayout(this);
        for (int i = 0; i < 3; ++i) {
            auto *field = new kvr_input(this);
            field->setObjectName(Controls::arrayName(QStringLiteral("Campo"), i));
            layout->addWidget(field);
            fields.append(field);
        }
    }

    void showWithFocusOn(int index)
    {
        show();
        // The focus is set only once the window is active, since the application reports no focus
        // widget for an inactive one.
        QVERIFY(QTest::qWaitForWindowActive(this));
        fields[index]->setFocus();
    }

    // Owned by the widget as child objects; the list only gives access by position.
    QList<kvr_input *> fields;
};

} // namespace

class tst_kvr_input : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test and each data row. Default settings are restored because
    // the expected texts, such as "1.234,50", depend on the decimal and grouping signs in force.
    void init() { RegionalSettings::setCurrent(RegionalSettings()); }

    void typingFollowsTheFieldsMode_data();
    void typingFollowsTheFieldsMode();
    void aLongerTextIsRefusedWholeNamingTheField_data();
    void aLongerTextIsRefusedWholeNamingTheField();
    void numberFieldShowsItsPictureWhenNotEdited();
    void settingTheTextShowsTheNewValue_data();
    void settingTheTextShowsTheNewValue();
    void passwordFieldShowsNoText();
    void keyEventsComeFirstAndMaySwallowTheKey();
    void requestsAndEnterAndEscape_data();
    void requestsAndEnterAndEscape();
    void textChangesAndSelection();
};

void tst_kvr_input::typingFollowsTheFieldsMode_data()
{
    // The enums travel as int and are cast back in the test. A maxLength of 0 sets no limit, as
    // the number rows show by keeping all their accepted characters.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    const int line = int(kvr_input::Kind::Line);
    const int memo = int(kvr_input::Kind::MultiLine);
    const int text = int(kvr_input::Content::Text);
    QTest::newRow("at most N characters") << line << text << 5 << false << "ABCDEFGH"
                                          << "ABCDE";
    // The letter, the comma and the space are dropped one by one, and typing goes on after each:
    // "-12a,3 4" leaves "-1234".
    QTest::newRow("whole numbers take digits and a sign")
        << line << int(kvr_input::Content::WholeNumber) << 0 << false << "-12a,3 4"
        << "-1234";
    // The x is dropped, and the point would be a second decimal comma, so it goes too: "1,5x.2"
    // leaves "1,52".
    QTest::newRow("numbers take the decimal comma too")
        << line << int(kvr_input::Content::Number) << 0 << false << "1,5x.2"
        << "1,52";
    QTest::newRow("a point in a number is its decimal comma")
        << line << int(kvr_input::Content::Number) << 0 << false << "12.50"
        << "12,50";
    QTest::newRow("a second point is dropped like a second comma")
        << line << int(kvr_input::Content::Number) << 0 << false << "1.5.2"
        << "1,52";
    // The carriage return stands for the Enter key in the typed text; the field stores it as a
    // line feed.
    QTest::newRow("multi-line keeps Enter as a new line") << memo << text << 0 << false << "ab\rcd"
                                                          << "ab\ncd";
    QTest::newRow("multi-line is cut at its length") << memo << text << 4 << false << "abcdef"
                                                     << "abcd";
    QTest::newRow("read-only takes nothing") << line << text << 0 << true << "abc"
                                             << "";
}

void tst_kvr_input::typingFollowsTheFieldsMode()
{
    QFETCH(int, kind);
    QFETCH(int, content);
    QFETCH(int, maxLength);
    QFETCH(bool, readOnly);
    QFETCH(QString, typed);
    QFETCH(QString, text);

    ThreeFields w;
    kvr_input *field = w.fields[1];
    field->setKind(kvr_input::Kind(kind));
    field->setContent(kvr_input::Content(content));
    field->setMaxLength(maxLength);
    field->setReadOnly(readOnly);
    w.showWithFocusOn(1);
    // Sent one key at a time, so each character meets the field's filter with the text as it
    // stands at that moment.
    for (QChar c : typed) {
        if (c == u'\r')
            Controls::press(Qt::Key_Return);
        else
            Controls::type(QString(c));
    }
    QCOMPARE(field->text(), text);
    // Neither a refused character nor Enter in a multi-line field may have moved the focus.
    QCOMPARE(QApplication::focusWidget(), field);
    if (kvr_input::Kind(kind) == kvr_input::Kind::MultiLine) {
        Controls::press(Qt::Key_Tab); // Tab leaves even a multi-line field
        QCOMPARE(QApplication::focusWidget(), w.fields[2]);
    }
}

void tst_kvr_input::aLongerTextIsRefusedWholeNamingTheField_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("pasted"); // else typed
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("told");

    const int line = int(kvr_input::Kind::Line);
    const int memo = int(kvr_input::Kind::MultiLine);
    // Exactly 20 characters, the limit the test sets. The six added below make 26, the number the
    // message must quote.
    const QString twenty = QStringLiteral("21234567890123456789");
    const QString longer = twenty + QStringLiteral("123456");
    const QString told = QStringLiteral("O texto tem 26 caracteres e a coluna \"Telefone\" aceita "
                                        "no máximo 20; a célula fica como estava.");
    // Typing is judged key by key, so the first 20 characters stay and the rest are dropped
    // silently. Only a paste is refused as a whole.
    QTest::newRow("typed: stops at the length, nothing said")
        << line << "Telefone" << false << longer << twenty << "";
    QTest::newRow("pasted: refused whole, the field as it was")
        << line << "Telefone" << true << longer << "999" << told;
    QTest::newRow("pasted: fits") << line << "Telefone" << true << twenty << twenty << "";
    QTest::newRow("multi-line, pasted: refused whole")
        << memo << "Telefone" << true << longer << "999" << told;
    QTest::newRow("multi-line, pasted: fits")
        << memo << "Telefone" << true << twenty << twenty << "";
    // The tooltip is quoted as it is, its full stop included.
    QTest::newRow("without a caption, named by its tooltip")
        << line << "" << true << longer << "999"
        << QStringLiteral("O texto tem 26 caracteres e a coluna \"Telefone do cliente.\" aceita "
                          "no máximo 20; a célula fica como estava.");
}

void tst_kvr_input::aLongerTextIsRefusedWholeNamingTheField()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, told);

    ThreeFields w;
    kvr_input *field = w.fields[1];
    field->setKind(kvr_input::Kind(kind));
    field->setMaxLength(20);
    field->setCaption(caption);
    field->setToolTip(QStringLiteral("Telefone do cliente."));
    field->setText(QStringLiteral("999"));
    w.showWithFocusOn(1);
    // The new text must replace "999" and not follow it: 3 + 20 would be 23, over the limit, and
    // the rows that fit would be refused.
    field->selectAll();
    MessageBoxScript boxes;
    // The answer is prepared before the key that raises the box. Rows with nothing to tell prepare
    // none, so the count of boxes shown must stay 0 for them.
    if (!told.isEmpty())
        boxes.expect(QStringLiteral("Informação"), told, MessageBoxButton::Ok);
    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        Controls::press(Qt::Key_V, Qt::ControlModifier);
    } else {
        Controls::type(text);
    }
    // Lets anything the key press has posted run before the boxes are counted.
    waitForPostedEvents();
    // Both counts are needed: nothing pending means the expected box came, and the number shown
    // means no other came with it.
    QCOMPARE(boxes.pending(), 0);
    QCOMPARE(boxes.shown().size(), told.isEmpty() ? 0 : 1);
    QCOMPARE(field->text(), kept);
    QCOMPARE(QApplication::focusWidget(), field);
}

void tst_kvr_input::numberFieldShowsItsPictureWhenNotEdited()
{
    ThreeFields w;
    kvr_input *field = w.fields[1];
    // In the picture the comma groups and the point marks decimals, whatever the regional signs.
    // The output uses the regional ones, so 1234,5 is shown as 1.234,50.
    field->setContent(kvr_input::Content::Number, QStringLiteral("###,##0.00"));
    w.showWithFocusOn(0);
    field->setText(QStringLiteral("1234,5"));
    QCOMPARE(field->displayText(), QStringLiteral("1.234,50"));
    // The picture affects only what is displayed; text() keeps the value as it was set, without
    // grouping or padding.
    QCOMPARE(field->text(), QStringLiteral("1234,5"));

    field->setFocus();
    // With the focus the plain text returns, so the 6 typed next is added to 1234,5 and not to the
    // padded 1.234,50.
    QCOMPARE(field->displayText(), QStringLiteral("1234,5"));
    Controls::type(QStringLiteral("6"));
    Controls::press(Qt::Key_Tab);
    QCOMPARE(field->displayText(), QStringLiteral("1.234,56"));
    QCOMPARE(field->text(), QStringLiteral("1234,56"));

    // A text that is no number is shown as it is.
    field->setContent(kvr_input::Content::Text);
    // The text is set in text mode and the picture applied afterwards, so this also covers
    // setContent redrawing a value already there.
    field->setText(QStringLiteral("x"));
    field->setContent(kvr_input::Content::Number, QStringLiteral("###,##0.00"));
    QCOMPARE(field->displayText(), QStringLiteral("x"));
}

void tst_kvr_input::settingTheTextShowsTheNewValue_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("shownWhenLeft");
    // The value 1 is set twice on purpose of the count: the changes are to 27, to empty and to 1,
    // which makes three signals for four calls.
    QTest::newRow("not focused") << false << QStringList{"27", "", "1", "1"}
                                 << QStringList{"27,00", "", "1,00", "1,00"} << "1,00";
    // While the field is being edited, a value set by code is shown plain; the picture waits until
    // the focus leaves.
    QTest::newRow("focused") << true << QStringList{"27", "", "1"} << QStringList{"27", "", "1"}
                             << "1,00";
    QTest::newRow("no number between numbers") << false << QStringList{"27", "abc", "2,5"}
                                               << QStringList{"27,00", "abc", "2,50"} << "2,50";
}

void tst_kvr_input::settingTheTextShowsTheNewValue()
{
    QFETCH(bool, focused);
    QFETCH(QStringList, values);
    QFETCH(QStringList, shown);
    QFETCH(QString, shownWhenLeft);
    ThreeFields w;
    kvr_input *field = w.fields[1];
    field->setContent(kvr_input::Content::Number, QStringLiteral("###,##0.00"));
    w.showWithFocusOn(focused ? 1 : 0);
    // Attached after the content is set, so only the calls in the loop are counted.
    QSignalSpy changes(field, &kvr_input::changed);
    int changed = 0;
    QString before;
    for (int i = 0; i < values.size(); ++i) {
        field->setText(values[i]);
        QCOMPARE(field->displayText(), shown[i]);
        QCOMPARE(field->text(), values[i]);
        // Counts a change only where the value differs from the one before. The field starts
        // empty, and so does the variable compared with it.
        changed += values[i] != before;
        before = values[i];
    }
    QCOMPARE(changes.count(), changed);
    // Left, the last value is shown through the picture.
    w.fields[2]->setFocus();
    QCOMPARE(field->text(), values.last());
    QCOMPARE(field->displayText(), shownWhenLeft);
}

void tst_kvr_input::passwordFieldShowsNoText()
{
    ThreeFields w;
    kvr_input *field = w.fields[0];
    field->setKind(kvr_input::Kind::Password);
    field->setMaxLength(8);
    w.showWithFocusOn(0);
    Controls::type(QStringLiteral("segredo123"));
    // Ten characters are typed against a limit of eight, so the length rule holds for passwords
    // too, and text() still returns the real value.
    QCOMPARE(field->text(), QStringLiteral("segredo1"));
    QVERIFY(!field->displayText().contains(QLatin1String("segredo")));
}

void tst_kvr_input::keyEventsComeFirstAndMaySwallowTheKey()
{
    ThreeFields w;
    kvr_input *field = w.fields[1];
    QStringList seen;
    // The key comes by reference, and a handler that sets it to 0 swallows it: for x there is
    // neither a keyPress nor a character in the text.
    connect(field, &kvr_input::keyDown, field, [&](int &key, Qt::KeyboardModifiers) {
        seen << QStringLiteral("down %1").arg(key);
        if (key == Qt::Key_X)
            key = 0;
    });
    // Comes after keyDown and carries the character code, 97 for a and 98 for b, where keyDown
    // carries the Qt key. Setting it to 0 stops the field from acting on the key.
    connect(field, &kvr_input::keyPress, field, [&](int &ascii) {
        seen << QStringLiteral("press %1").arg(ascii);
        if (ascii == 27) { // Esc: back one field, as the windows do it
            ascii = 0;
            KeySender::send(QStringLiteral("+{TAB}"));
        }
    });
    w.showWithFocusOn(1);
    Controls::type(QStringLiteral("axb"));
    QCOMPARE(field->text(), QStringLiteral("ab"));
    // Compared before Esc is pressed, which would add entries of its own to the list.
    QCOMPARE(seen,
             (QStringList{QStringLiteral("down %1").arg(Qt::Key_A), QStringLiteral("press 97"),
                          QStringLiteral("down %1").arg(Qt::Key_X),
                          QStringLiteral("down %1").arg(Qt::Key_B), QStringLiteral("press 98")}));
    Controls::press(Qt::Key_Escape);
    // The Shift+Tab sent by the handler is queued, not delivered inside it, so the focus has not
    // moved yet. It moves to the first field once the posted events have run.
    QCOMPARE(QApplication::focusWidget(), field);
    waitForPostedEvents();
    QCOMPARE(QApplication::focusWidget(), w.fields[0]);
}

void tst_kvr_input::requestsAndEnterAndEscape_data()
{
    // The last three columns are results: how many times each request is signalled, and the index
    // of the field that ends with the focus. The test starts at index 1, so 2 means forward, 0
    // back and 1 unmoved.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("enterMovesNext");
    QTest::addColumn<bool>("escapeMovesBack");
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("focusedAfter");

    QTest::newRow("F4 asks for the list") << int(Qt::Key_F4) << 0 << true << false << 1 << 0 << 1;
    QTest::newRow("Shift+F4 is the second request")
        << int(Qt::Key_F4) << int(Qt::ShiftModifier) << true << false << 0 << 1 << 1;
    QTest::newRow("Enter goes to the next field")
        << int(Qt::Key_Return) << 0 << true << false << 0 << 0 << 2;
    QTest::newRow("Enter stays when the window says so")
        << int(Qt::Key_Return) << 0 << false << false << 0 << 0 << 1;
    QTest::newRow("Esc stays by default")
        << int(Qt::Key_Escape) << 0 << true << false << 0 << 0 << 1;
    QTest::newRow("Esc goes back when asked")
        << int(Qt::Key_Escape) << 0 << true << true << 0 << 0 << 0;
}

void tst_kvr_input::requestsAndEnterAndEscape()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, enterMovesNext);
    QFETCH(bool, escapeMovesBack);
    QFETCH(int, lists);
    QFETCH(int, seconds);
    QFETCH(int, focusedAfter);

    ThreeFields w;
    kvr_input *field = w.fields[1];
    field->setEnterMovesNext(enterMovesNext);
    field->setEscapeMovesBack(escapeMovesBack);
    QSignalSpy listSpy(field, &kvr_input::listRequested);
    QSignalSpy secondSpy(field, &kvr_input::secondRequested);
    // The flags are set and the spies attached before the window is shown, so both are in place
    // for the single key press.
    w.showWithFocusOn(1);
    Controls::press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(listSpy.count(), lists);
    QCOMPARE(secondSpy.count(), seconds);
    QCOMPARE(QApplication::focusWidget(), w.fields[focusedAfter]);
}

void tst_kvr_input::textChangesAndSelection()
{
    ThreeFields w;
    kvr_input *field = w.fields[0];
    QSignalSpy changed(field, &kvr_input::changed);
    QSignalSpy got(field, &kvr_input::gotFocus);
    QSignalSpy lost(field, &kvr_input::lostFocus);
    field->setText(QStringLiteral("ABCDEF"));
    // A text set by code signals a change even before the field has been shown.
    QCOMPARE(changed.count(), 1);
    w.showWithFocusOn(0);
    QCOMPARE(got.count(), 1);
    // Counts from zero: start 1 and length 3 select "BCD" in "ABCDEF".
    field->setSelection(1, 3);
    QCOMPARE(field->selectionStart(), 1);
    QCOMPARE(field->selectionLength(), 3);
    Controls::type(QStringLiteral("x"));
    QCOMPARE(field->text(), QStringLiteral("AxEF"));
    // Replacing a selection by typing is one change, not a removal followed by an insertion.
    // Neither the focus nor the selection has added one.
    QCOMPARE(changed.count(), 2);
    Controls::click(w.fields[2]);
    // A click on another field takes the focus away, and that loss must be signalled exactly once.
    QCOMPARE(lost.count(), 1);
}

QTEST_MAIN(tst_kvr_input)
#include "tst_kvr_input.moc"
