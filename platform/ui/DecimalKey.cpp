// The point typed as the decimal separator.

#include "platform/ui/DecimalKey.h"

#include "platform/values/RegionalSettings.h"

#include <QLineEdit>

namespace DecimalKey {

bool pointAsDecimal(const QLineEdit &line, const QKeyEvent &event)
{
    const QChar separator = RegionalSettings::current().decimalSeparator();
    if (separator == u'.' || event.text() != QLatin1String("."))
        return false;
    QString kept = line.text();
    // Selected text is about to be replaced, so its separator does not count: with ",50" selected
    // in "12,50", "12" is kept and the point is accepted.
    if (line.hasSelectedText())
        kept.remove(line.selectionStart(), line.selectedText().size());
    return !kept.contains(separator);
}

QKeyEvent asDecimal(const QKeyEvent &event)
{
    // Type and modifiers carry over; the text is what a line edit inserts.
    return QKeyEvent(event.type(), Qt::Key_Comma, event.modifiers(),
                     QString(RegionalSettings::current().decimalSeparator()));
}

} // namespace DecimalKey
