// Esc in a window's fields: close from the first, back one control from the others.

#include "platform/ui/EscapeRules.h"

#include "platform/ui/EventGuard.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/KeySender.h"

#include <QKeyEvent>

EscapeRules::EscapeRules(FormBase *window, QWidget *first)
    : QObject(window), m_window(window), m_first(first)
{
}

void EscapeRules::install(FormBase *window, QWidget *first, const QList<QWidget *> &others)
{
    auto *rules = new EscapeRules(window, first);
    first->installEventFilter(rules);
    for (QWidget *control : others)
        control->installEventFilter(rules);
}

bool EscapeRules::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    const QString handler = watched->objectName() + QStringLiteral("_KeyPress");
    if (watched == m_first)
        EventGuard::run(handler, [this] { m_window->Unload(); });
    else
        KeySender::send(QStringLiteral("+{TAB}"));
    return true;
}
