// The tests' message-box script: it answers what was queued, in order, and fails the running
// test on any box it did not expect, without leaving the code under test blocked.

#include "platform/ui/MessageBoxes.h"
#include "tests/support/MessageBoxScript.h"

#include <QTest>

#include <functional>

using Queue = std::function<void(MessageBoxScript &)>;
// Checks the script that stands in for the operator by raising real Mod_Tools::Mensagem calls
// against it. Queued steps are used up in order, one per box, and the boxes shown are recorded for
// later comparison. Where the script is supposed to fail the running test, QEXPECT_FAIL turns that
// failure into the expected outcome. Scripts nest, so each must end before the one it replaced is
// used again.
Q_DECLARE_METATYPE(Queue)

class tst_MessageBoxScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersQueuedBoxesInOrder();

    void failsTheTestOnASurpriseAndAnswersTheDefault_data();
    void failsTheTestOnASurpriseAndAnswersTheDefault();

    void failsTheTestWhenAQueuedBoxNeverCame();
    void restoresTheHookItReplaced();
};

void tst_MessageBoxScript::answersQueuedBoxesInOrder()
{
    MessageBoxScript boxes;
    // answer takes whatever box comes next, while expect also checks the text.
    boxes.answer(MessageBoxButton::Ok)
        .expect(QStringLiteral("Segunda"), MessageBoxButton::No)
        .answer(MessageBoxButton::Cancel);

    // OK is 1, No is 7 and Cancel is 2 in Mensagem's results.
    QCOMPARE(Mod_Tools::Mensagem(QString(), QStringLiteral("Primeira"), 3), 1);
    QCOMPARE(Mod_Tools::Mensagem(QString(), QStringLiteral("Segunda"), 4), 7);
    QCOMPARE(boxes.pending(), 1);
    QCOMPARE(Mod_Tools::Mensagem(QString(), QStringLiteral("Terceira"), 3), 2);

    QCOMPARE(boxes.pending(), 0);
    QCOMPARE(boxes.shown().size(), 3);
    QCOMPARE(boxes.shown().at(1).text, QStringLiteral("Segunda"));
    QVERIFY(boxes.unexpected().isEmpty());
}

void tst_MessageBoxScript::failsTheTestOnASurpriseAndAnswersTheDefault_data()
{
    QTest::addColumn<Queue>("queue");
    QTest::addColumn<qint16>("tipo");
    QTest::addColumn<qint32>("result");
    QTest::addColumn<QStringList>("unexpected");

    const QString texto = QStringLiteral("Apagar a linha?");
    // With an empty queue the box gets its own default, No for kind 5, hence 7, and its text is
    // listed as unexpected.
    QTest::newRow("nothing queued")
        << Queue([](MessageBoxScript &) {}) << qint16(5) << 7 << QStringList{texto};
    // A queued box with the wrong text still gives its answer, Yes as 6, and is not listed as
    // unexpected.
    QTest::newRow("another text") << Queue([](MessageBoxScript &boxes) {
        boxes.expect(QStringLiteral("Outro"), MessageBoxButton::Yes);
    }) << qint16(5) << 6 << QStringList{};
    QTest::newRow("another title") << Queue([texto](MessageBoxScript &boxes) {
        boxes.expect(QStringLiteral("Erro"), texto, MessageBoxButton::Yes);
    }) << qint16(5) << 6 << QStringList{};
    // Kind 4 has no OK button, so its default Yes answers.
    QTest::newRow("answer that is not a button of the box")
        << Queue([](MessageBoxScript &boxes) { boxes.answer(MessageBoxButton::Ok); }) << qint16(4)
        << 6 << QStringList{};
}

void tst_MessageBoxScript::failsTheTestOnASurpriseAndAnswersTheDefault()
{
    QFETCH(Queue, queue);
    QFETCH(qint16, tipo);
    QFETCH(qint32, result);
    QFETCH(QStringList, unexpected);

    MessageBoxScript boxes;
    queue(boxes);

    // Must stand right before the call: it applies to the next check, which is the one the script
    // makes.
    QEXPECT_FAIL("", "the script must report this box as a failure", Continue);
    const qint32 answer = Mod_Tools::Mensagem(QString(), QStringLiteral("Apagar a linha?"), tipo);

    QCOMPARE(answer, result);
    QCOMPARE(boxes.unexpected(), unexpected);
    QCOMPARE(boxes.shown().size(), 1);
}

void tst_MessageBoxScript::failsTheTestWhenAQueuedBoxNeverCame()
{
    // Set outside the block, because the script reports the missing box when it is destroyed.
    QEXPECT_FAIL("", "the script must report the box that never came", Continue);
    {
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Gravado."), MessageBoxButton::Ok);
    }
}

void tst_MessageBoxScript::restoresTheHookItReplaced()
{
    MessageBoxScript outer;
    outer.answer(MessageBoxButton::Cancel);
    {
        MessageBoxScript inner;
        inner.answer(MessageBoxButton::Ok);
        QCOMPARE(Mod_Tools::Mensagem(QString(), QStringLiteral("Dentro"), 3), 1);
    }
    // The outer script's Cancel is still queued, since the inner one took "Dentro" alone.
    QCOMPARE(Mod_Tools::Mensagem(QString(), QStringLiteral("Fora"), 3), 2);
    QCOMPARE(outer.shown().size(), 1);
}

QTEST_MAIN(tst_MessageBoxScript)
#include "tst_MessageBoxScript.moc"
