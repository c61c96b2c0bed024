// A code whole and its name as far as the label holds it.

#include "platform/ui/CodeAndName.h"

#include <QFontMetrics>
#include <QLabel>

namespace CodeAndName {

void show(QLabel &label, const QString &code, const QString &name)
{
    const QString start = code + QStringLiteral("   ");
    const QFontMetrics metrics(label.font());
    const int room = label.contentsRect().width() - metrics.horizontalAdvance(start);
    const QString shown = metrics.elidedText(name, Qt::ElideRight, qMax(0, room));
    label.setText(start + shown);
    label.setToolTip(shown == name ? QString() : start + name);
}

} // namespace CodeAndName
