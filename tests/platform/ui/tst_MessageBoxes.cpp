// The desk's message and error boxes: what they show and how the operator may answer them,
// through the test hook and on the real box.

#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/MessageBoxScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

// Checks the boxes at two levels. With a MessageBoxScript in place, Mensagem and MostraErro are
// compared by the request they make and the number they return, and nothing appears on screen.
// Without one, a real QMessageBox opens and blocks the caller, so onModalBox must be set up first
// to inspect it and press its buttons from inside its event loop. The tables fix the result codes:
// 1 OK, 2 Cancel, 6 Yes, 7 No, and 0 for kinds that ask nothing.
Q_DECLARE_METATYPE(MessageBoxButton)
Q_DECLARE_METATYPE(MessageBoxIcon)

using Buttons = QList<MessageBoxButton>;

namespace {

// Ways to answer a box without clicking a button.
enum class Action { Esc, Enter, Close };

// Runs `drive` on the modal message box as soon as it is up (the caller is blocked in it).
void onModalBox(std::function<void(QMessageBox *)> drive)
{
    // The timer fires in the event loop that the box itself runs. If the box is not up yet, the
    // function schedules itself again, so a slow start only delays the drive. The callable is
    // copied into the timer, but whatever it refers to must last until the box ends.
    QTimer::singleShot(10, qApp, [drive] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            drive(box);
        else
            onModalBox(drive);
    });
}

// As the operator does it: keys go to the button that has the focus, close comes from the
// window system.
void perform(QMessageBox *box, Action action)
{
    // A box may have no focused child, and then the key goes to the box itself.
    QWidget *focused = box->focusWidget() ? box->focusWidget() : box;
    switch (action) {
    case Action::Esc:
        QTest::keyClick(focused, Qt::Key_Escape);
        break;
    case Action::Enter:
        QTest::keyClick(focused, Qt::Key_Return);
        break;
    case Action::Close:
        // Closing through the native window sends the same close event as the title bar, which the
        // box is able to refuse.
        box->windowHandle()->close();
        break;
    }
}

// Builds Qt's flag set for comparison with a real box. The order of the buttons is lost, and an
// empty list gives no flags.
QMessageBox::StandardButtons standardButtons(const Buttons &buttons)
{
    QMessageBox::StandardButtons result;
    for (MessageBoxButton button : buttons) {
        switch (button) {
        case MessageBoxButton::Ok:
            result |= QMessageBox::Ok;
            break;
        case MessageBoxButton::Cancel:
            result |= QMessageBox::Cancel;
            break;
        case MessageBoxButton::Yes:
            result |= QMessageBox::Yes;
            break;
        case MessageBoxButton::No:
            result |= QMessageBox::No;
            break;
        }
    }
    return result;
}

QMessageBox::StandardButton standardButton(MessageBoxButton button)
{
    // A set made from one button holds just that button's flag, so it converts back to the single
    // value.
    return QMessageBox::StandardButton(int(standardButtons({button})));
}

} // namespace

// Must be at global scope, after the enum is defined, and before Action is used as a data column.
Q_DECLARE_METATYPE(Action)

class tst_MessageBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void mensagemShowsTheBoxOfItsKind_data();
    void mensagemShowsTheBoxOfItsKind();

    void mostraErroShowsNumberDescriptionAndPlace_data();
    void mostraErroShowsNumberDescriptionAndPlace();

    void realBoxIsBuiltFromTheRequest_data();
    void realBoxIsBuiltFromTheRequest();

    void realBoxAnswersKeysAndCloseByKind_data();
    void realBoxAnswersKeysAndCloseByKind();
};

// MostraErro falls back on this display name when it is given no title, so the expected titles
// below depend on it.
void tst_MessageBoxes::initTestCase()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Parlatio"));
}

// One row for each kind and answer. "tipo", "campo" and "texto" go in; the rest is the box that
// must be requested and the number returned.
void tst_MessageBoxes::mensagemShowsTheBoxOfItsKind_data()
{
    QTest::addColumn<qint16>("tipo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MessageBoxIcon>("icon");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<MessageBoxButton>("defaultButton");
    QTest::addColumn<MessageBoxButton>("answer");
    QTest::addColumn<qint32>("result");

    using B = MessageBoxButton;
    const auto info = MessageBoxIcon::Information;
    const Buttons ok{B::Ok}, okCancel{B::Ok, B::Cancel}, yesNo{B::Yes, B::No};
    const QString texto = QStringLiteral("Deseja gravar as alterações?");

    // Kind 1 builds its text from the field name alone and is the only one here with a warning
    // icon.
    QTest::newRow("1: missing field, text ignored")
        << qint16(1) << "Tipo" << texto << true << QStringLiteral("Campo obrigatório [Tipo].")
        << MessageBoxIcon::Warning << ok << B::Ok << B::Ok << 0;
    QTest::newRow("2: message, field ignored")
        << qint16(2) << "Tipo" << texto << true << texto << info << ok << B::Ok << B::Ok << 0;
    // Kind 3 defaults to Cancel, so an OK result of 1 cannot have come from the default.
    QTest::newRow("3: answered OK")
        << qint16(3) << "" << texto << true << texto << info << okCancel << B::Cancel << B::Ok << 1;
    QTest::newRow("3: answered Cancel") << qint16(3) << "" << texto << true << texto << info
                                        << okCancel << B::Cancel << B::Cancel << 2;
    // Kinds 4 and 5 differ only in the default button: Yes for 4, No for 5.
    QTest::newRow("4: answered Yes")
        << qint16(4) << "" << texto << true << texto << info << yesNo << B::Yes << B::Yes << 6;
    QTest::newRow("4: answered No")
        << qint16(4) << "" << texto << true << texto << info << yesNo << B::Yes << B::No << 7;
    QTest::newRow("5: answered Yes")
        << qint16(5) << "" << texto << true << texto << info << yesNo << B::No << B::Yes << 6;
    QTest::newRow("5: answered No")
        << qint16(5) << "" << texto << true << texto << info << yesNo << B::No << B::No << 7;
    // Kinds just outside 1 to 5 and a negative one show nothing and return 0. The box columns are
    // only filled in because a row must supply every column.
    for (qint16 tipo : {0, 6, -1}) {
        QTest::addRow("%d: nothing shown", tipo)
            << tipo << "Tipo" << texto << false << QString() << info << ok << B::Ok << B::Ok << 0;
    }
}

void tst_MessageBoxes::mensagemShowsTheBoxOfItsKind()
{
    QFETCH(qint16, tipo);
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(MessageBoxIcon, icon);
    QFETCH(Buttons, buttons);
    QFETCH(MessageBoxButton, defaultButton);
    QFETCH(MessageBoxButton, answer);
    QFETCH(qint32, result);

    MessageBoxScript boxes;
    // An answer queued for a box that is not meant to come would itself fail the test, so none is
    // queued then.
    if (shown)
        boxes.answer(answer);

    QCOMPARE(Mod_Tools::Mensagem(campo, texto, tipo), result);

    QCOMPARE(boxes.shown().size(), shown ? 1 : 0);
    // With no box recorded there is no first request to read.
    if (!shown)
        return;
    const MessageBoxRequest &box = boxes.shown().constFirst();
    QCOMPARE(box.title, QStringLiteral("Informação"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.buttons, buttons);
    QCOMPARE(box.defaultButton, defaultButton);
}

void tst_MessageBoxes::mostraErroShowsNumberDescriptionAndPlace_data()
{
    QTest::addColumn<bool>("asAppError");
    QTest::addColumn<qint32>("numero");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    // The three lines are number, description in brackets, and place, joined by CR LF.
    const QString provider =
        QStringLiteral("Erro -2147217900\r\n(no such column: X)\r\nNa função Ler Clientes");
    QTest::newRow("caught error, program's title")
        << true << AppError::CommandError << QString() << provider << QStringLiteral("Parlatio");
    QTest::newRow("number and description, program's title")
        << false << AppError::CommandError << QString() << provider << QStringLiteral("Parlatio");
    QTest::newRow("title of its own")
        << true << AppError::CommandError << QStringLiteral("Ostrevan") << provider
        << QStringLiteral("Ostrevan");
    // A small positive number is printed in the same way as the large negative ones.
    QTest::newRow("runtime error number")
        << false << AppError::TypeMismatch << QString()
        << QStringLiteral("Erro 13\r\n(no such column: X)\r\nNa função Ler Clientes")
        << QStringLiteral("Parlatio");
}

void tst_MessageBoxes::mostraErroShowsNumberDescriptionAndPlace()
{
    QFETCH(bool, asAppError);
    QFETCH(qint32, numero);
    QFETCH(QString, titulo);
    QFETCH(QString, text);
    QFETCH(QString, title);

    const QString local = QStringLiteral("Na função Ler Clientes");
    const QString descricao = QStringLiteral("no such column: X");
    MessageBoxScript boxes;
    // This form of expect checks the title as well, which is what tells the rows with and without
    // a title apart.
    boxes.expect(title, text, MessageBoxButton::Ok);

    // Both overloads must lead to the same box: one takes a caught error, the other its number and
    // description.
    if (asAppError)
        MostraErro(local, AppError(numero, descricao), titulo);
    else
        MostraErro(local, numero, descricao, titulo);

    QCOMPARE(boxes.shown().size(), 1);
    const MessageBoxRequest &box = boxes.shown().constFirst();
    // Error boxes carry no icon, unlike those from Mensagem.
    QCOMPARE(box.icon, MessageBoxIcon::None);
    QCOMPARE(box.buttons, Buttons{MessageBoxButton::Ok});
    QCOMPARE(box.defaultButton, MessageBoxButton::Ok);
}

// Where there are two buttons, the one clicked is not the default, so the answer must come from
// the click.
void tst_MessageBoxes::realBoxIsBuiltFromTheRequest_data()
{
    QTest::addColumn<MessageBoxIcon>("icon");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<MessageBoxButton>("defaultButton");
    QTest::addColumn<MessageBoxButton>("clicked");
    QTest::addColumn<QMessageBox::Icon>("widgetIcon");

    using B = MessageBoxButton;
    QTest::newRow("no icon, OK") << MessageBoxIcon::None << Buttons{B::Ok} << B::Ok << B::Ok
                                 << QMessageBox::NoIcon;
    QTest::newRow("warning, OK") << MessageBoxIcon::Warning << Buttons{B::Ok} << B::Ok << B::Ok
                                 << QMessageBox::Warning;
    QTest::newRow("information, OK/Cancel, OK clicked")
        << MessageBoxIcon::Information << Buttons{B::Ok, B::Cancel} << B::Cancel << B::Ok
        << QMessageBox::Information;
    QTest::newRow("question, Yes/No, Yes clicked")
        << MessageBoxIcon::Question << Buttons{B::Yes, B::No} << B::No << B::Yes
        << QMessageBox::Question;
    QTest::newRow("critical, Yes/No, No clicked")
        << MessageBoxIcon::Critical << Buttons{B::Yes, B::No} << B::Yes << B::No
        << QMessageBox::Critical;
}

void tst_MessageBoxes::realBoxIsBuiltFromTheRequest()
{
    QFETCH(MessageBoxIcon, icon);
    QFETCH(Buttons, buttons);
    QFETCH(MessageBoxButton, defaultButton);
    QFETCH(MessageBoxButton, clicked);
    QFETCH(QMessageBox::Icon, widgetIcon);

    QWidget window;
    window.show();
    window.activateWindow();
    // The box takes the active window as its parent, which is checked at the end, so the
    // activation must have arrived first.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    MessageBoxRequest request;
    request.title = QStringLiteral("Informação");
    request.text = QStringLiteral("Linha um\r\nLinha dois");
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;

    // The box is gone by the time ask returns, so its properties are copied into these locals
    // while it is open.
    QPointer<QMessageBox> seen;
    QString title, text;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons seenButtons;
    QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
    QWidget *parent = nullptr;
    bool modal = false;
    // Arranged before ask, which blocks until the click at the end of this callback.
    onModalBox([&](QMessageBox *box) {
        seen = box;
        title = box->windowTitle();
        text = box->text();
        seenIcon = box->icon();
        seenButtons = box->standardButtons();
        // defaultButton gives a widget; the box translates it back into the standard button for
        // comparison.
        seenDefault = box->standardButton(box->defaultButton());
        parent = box->parentWidget();
        modal = box->isModal();
        QTest::mouseClick(box->button(standardButton(clicked)), Qt::LeftButton);
    });

    QCOMPARE(MessageBoxService::ask(request), clicked);

    QVERIFY(seen.isNull()); // the box does not outlive its answer
    QCOMPARE(title, request.title);
    QCOMPARE(text, request.text);
    QCOMPARE(seenIcon, widgetIcon);
    QCOMPARE(seenButtons, standardButtons(buttons));
    QCOMPARE(seenDefault, standardButton(defaultButton));
    QCOMPARE(parent, &window);
    QVERIFY(modal);
}

// "answered" tells whether the action alone ends the box. Where it does not, the result is 6,
// because the test then clicks Yes.
void tst_MessageBoxes::realBoxAnswersKeysAndCloseByKind_data()
{
    QTest::addColumn<qint16>("tipo");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<qint32>("result");

    QTest::newRow("OK box, Esc is OK") << qint16(2) << Action::Esc << true << 0;
    QTest::newRow("OK box, close is OK") << qint16(2) << Action::Close << true << 0;
    QTest::newRow("OK/Cancel, Esc is Cancel") << qint16(3) << Action::Esc << true << 2;
    QTest::newRow("OK/Cancel, close is Cancel") << qint16(3) << Action::Close << true << 2;
    QTest::newRow("OK/Cancel, Enter is the default Cancel")
        << qint16(3) << Action::Enter << true << 2;
    QTest::newRow("Yes/No, Enter is the default Yes") << qint16(4) << Action::Enter << true << 6;
    QTest::newRow("Yes/No, Enter is the default No") << qint16(5) << Action::Enter << true << 7;
    // Left open; the test then answers Yes with the button.
    QTest::newRow("Yes/No default Yes, Esc does nothing") << qint16(4) << Action::Esc << false << 6;
    // The default is No, so 6 and not 7 shows that Esc did not quietly pick the default.
    QTest::newRow("Yes/No default No, Esc does nothing") << qint16(5) << Action::Esc << false << 6;
    QTest::newRow("Yes/No default Yes, close does nothing")
        << qint16(4) << Action::Close << false << 6;
    QTest::newRow("Yes/No default No, close does nothing")
        << qint16(5) << Action::Close << false << 6;
}

// No script is installed, so Mensagem opens the real box and its usual result numbers can be
// checked.
void tst_MessageBoxes::realBoxAnswersKeysAndCloseByKind()
{
    QFETCH(qint16, tipo);
    QFETCH(Action, action);
    QFETCH(bool, answered);
    QFETCH(qint32, result);

    bool stayedOpen = false;
    onModalBox([&](QMessageBox *box) {
        perform(box, action);
        // An answered box is already hidden here, although Mensagem has not returned yet.
        stayedOpen = box->isVisible();
        // Whatever happened, the box must end so that the test goes on.
        if (stayedOpen) {
            // OK and OK/Cancel boxes have no Yes button and give null, so their default button
            // ends them instead.
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            QTest::mouseClick(yes ? yes : box->defaultButton(), Qt::LeftButton);
        }
    });

    QCOMPARE(Mod_Tools::Mensagem(QString(), QStringLiteral("Continuar?"), tipo), result);
    // Checked apart from the result, since a Yes from the test's own click and a Yes from the
    // action both return 6.
    QCOMPARE(stayedOpen, !answered);
}

QTEST_MAIN(tst_MessageBoxes)
#include "tst_MessageBoxes.moc"
