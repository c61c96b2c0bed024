// Scripted answers to modal dialogs.

#include "tests/support/DialogScript.h"

#include <QTest>

namespace {

void fail(const QString &message)
{
    // qFail records the failure but does not leave the calling function, so callers return by
    // themselves.
    QTest::qFail(message.toUtf8().constData(), __FILE__, __LINE__);
}

} // namespace

// The hook holds this object's address. As the last member, it is set up after the queue and
// removed before it.
DialogScript::DialogScript() : m_hook([this](QDialog &dialog) { answerDialog(dialog); })
{
}

DialogScript::~DialogScript()
{
    if (m_queue.isEmpty() || QTest::currentTestFailed())
        return;
    fail(QStringLiteral("%1 expected dialog(s) never shown; the next one: %2")
             .arg(m_queue.size())
             .arg(m_queue.constFirst().className.isEmpty() ? QStringLiteral("<any>")
                                                           : m_queue.constFirst().className));
}

DialogScript &DialogScript::answer(std::function<void(QDialog &)> handler)
{
    m_queue.append({QString(), std::move(handler)});
    return *this;
}

void DialogScript::answerDialog(QDialog &dialog)
{
    const QString className = QString::fromLatin1(dialog.metaObject()->className());
    // Recorded before the checks, so shown() includes dialogs that fail the test.
    m_shown.append(className);
    if (m_queue.isEmpty()) {
        fail(QStringLiteral("Unexpected dialog %1 (\"%2\")").arg(className, dialog.windowTitle()));
        return;
    }
    // Taken off the queue before its handler runs, so a dialog opened by that handler meets the
    // next entry.
    const Expected expected = m_queue.takeFirst();
    // Subclasses of the expected class pass. A mismatch still uses up its entry.
    if (!expected.className.isEmpty() && !dialog.inherits(expected.className.toLatin1())) {
        fail(QStringLiteral("Dialog %1 shown, expected %2").arg(className, expected.className));
        return;
    }
    expected.handler(dialog);
}
