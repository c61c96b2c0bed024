// Scripted answers to message boxes, failing the running test on any surprise.

#include "tests/support/MessageBoxScript.h"

#include <QTest>

namespace {

// Takes one finished text, so each check in this class words its own message and reports it
// through the same call.
void fail(const QString &message)
{
    // qFail by default records the failure and comes back, so callers carry on and must still
    // return an answer. The place reported is this line, not the test's.
    QTest::qFail(message.toUtf8().constData(), __FILE__, __LINE__);
}

} // namespace

// The hook holds this object's address. It is the last member declared, so the lists exist before
// it can call answerBox and outlive it at destruction.
MessageBoxScript::MessageBoxScript()
    : m_hook([this](const MessageBoxRequest &request) { return answerBox(request); })
{
}

MessageBoxScript::~MessageBoxScript()
{
    // A test that failed early may have stopped before its remaining boxes came up, so leftovers
    // are reported only when nothing else went wrong.
    if (m_queue.isEmpty() || QTest::currentTestFailed())
        return;
    const Expected &next = m_queue.constFirst();
    fail(QStringLiteral("%1 expected message box(es) never shown; the next one: \"%2\"")
             .arg(m_queue.size())
             .arg(next.text.value_or(QStringLiteral("<any text>"))));
}

MessageBoxScript &MessageBoxScript::answer(MessageBoxButton button)
{
    m_queue.append(Expected{button, std::nullopt, std::nullopt});
    return *this;
}

MessageBoxScript &MessageBoxScript::expect(const QString &text, MessageBoxButton answer)
{
    m_queue.append(Expected{answer, text, std::nullopt});
    return *this;
}

MessageBoxScript &MessageBoxScript::expect(const QString &title, const QString &text,
                                           MessageBoxButton answer)
{
    m_queue.append(Expected{answer, text, title});
    return *this;
}

MessageBoxButton MessageBoxScript::answerBox(const MessageBoxRequest &request)
{
    // Recorded before the checks, so shown() also holds the boxes that fail them.
    m_shown.append(request);
    if (m_queue.isEmpty()) {
        m_unexpected.append(request.text);
        fail(QStringLiteral("Unexpected message box \"%1\" (title \"%2\")")
                 .arg(request.text, request.title));
        return request.defaultButton;
    }

    // Taken off the queue even when the box turns out wrong, so the next box meets its own
    // expectation. A wrong text or title still gets the scripted answer.
    const Expected expected = m_queue.takeFirst();
    if (expected.text && *expected.text != request.text) {
        fail(QStringLiteral("Message box text \"%1\", expected \"%2\"")
                 .arg(request.text, *expected.text));
    }
    if (expected.title && *expected.title != request.title) {
        fail(QStringLiteral("Message box \"%1\" has title \"%2\", expected \"%3\"")
                 .arg(request.text, request.title, *expected.title));
    }
    if (!request.buttons.contains(expected.answer)) {
        fail(QStringLiteral("Message box \"%1\" has no button %2 to answer with")
                 .arg(request.text)
                 .arg(qint32(expected.answer)));
        return request.defaultButton;
    }
    return expected.answer;
}
