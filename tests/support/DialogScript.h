#pragma once
// Answers the modal dialogs that the code under test runs through the kit (windows shown modal,
// pick lists, the printer set-up), from a script the test queues. Each answer is a function that
// drives the real dialog (types, clicks, chooses) and closes it. A dialog nobody expected fails
// the test and is closed as by its close box, so nothing hangs.

#include "platform/ui/ModalDialogs.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class DialogScript
{
public:
    DialogScript();
    // Fails the test when a queued dialog never came (unless it failed already).
    ~DialogScript();

    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    // The next dialog, whatever it is.
    DialogScript &answer(std::function<void(QDialog &)> handler);
    // The next dialog must be a T (fails the test otherwise).
    template <typename T> DialogScript &expect(std::function<void(T &)> handler)
    {
        m_queue.append({T::staticMetaObject.className(), [handler](QDialog &dialog) {
                            if (auto *typed = qobject_cast<T *>(&dialog))
                                handler(*typed);
                        }});
        return *this;
    }

    // The class names of the dialogs that came, in order.
    const QStringList &shown() const { return m_shown; }
    qsizetype pending() const { return m_queue.size(); }

private:
    struct Expected
    {
        QString className; // empty: any
        std::function<void(QDialog &)> handler;
    };

    void answerDialog(QDialog &dialog);

    QList<Expected> m_queue;
    QStringList m_shown;
    ModalDialogHookGuard m_hook;
};
