// The clipboard through the application's one QClipboard.

#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Clipboard {

void setText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

QString text()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace Clipboard
