#pragma once
// Answers the message boxes that the code under test shows, from a script the test queues. A box
// that nobody expected fails the test, and is answered with its default button so nothing hangs.

#include "platform/ui/MessageBoxService.h"

#include <QList>
#include <QString>

#include <optional>

class MessageBoxScript
{
public:
    MessageBoxScript();
    // Fails the test when a queued box was never shown (unless it failed already).
    ~MessageBoxScript();

    MessageBoxScript(const MessageBoxScript &) = delete;
    MessageBoxScript &operator=(const MessageBoxScript &) = delete;

    // Queues the next box to arrive and the answer to give it, whatever the box shows.
    MessageBoxScript &answer(MessageBoxButton button);
    // Queues the next box, which must show exactly this text (and title).
    MessageBoxScript &expect(const QString &text, MessageBoxButton answer);
    MessageBoxScript &expect(const QString &title, const QString &text, MessageBoxButton answer);

    // Every box that arrived, expected or not, in order.
    const QList<MessageBoxRequest> &shown() const { return m_shown; }
    // The texts of the boxes that arrived with nothing queued.
    const QList<QString> &unexpected() const { return m_unexpected; }
    qsizetype pending() const { return m_queue.size(); }

private:
    struct Expected
    {
        MessageBoxButton answer;
        std::optional<QString> text;
        std::optional<QString> title;
    };

    MessageBoxButton answerBox(const MessageBoxRequest &request);

    QList<Expected> m_queue;
    QList<MessageBoxRequest> m_shown;
    QList<QString> m_unexpected;
    MessageBoxHookGuard m_hook;
};
