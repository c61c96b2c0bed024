// The stand-ins for the fonts the windows' designs name.

#include "platform/ui/Fonts.h"

#include <QFontMetrics>
#include <QRect>

namespace Fonts {

// Matches the whole name, ignoring case and surrounding spaces; a name that is not listed comes
// back trimmed but otherwise unchanged.
QString familyFor(const QString &systemName)
{
    static const QString sans = QStringLiteral("DejaVu Sans");
    static const QString mono = QStringLiteral("DejaVu Sans Mono");
    const QString name = systemName.trimmed();
    for (const char *proportional : {"Verdana", "MS Sans Serif", "Source Sans Pro", "Arial"}) {
        if (name.compare(QLatin1String(proportional), Qt::CaseInsensitive) == 0)
            return sans;
    }
    if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return mono;
    return name;
}

QFont font(const QString &systemName, qreal pointSize, bool bold)
{
    QFont f(familyFor(systemName));
    // Set as a real number so that fractional sizes such as the working look's 8.25 are kept.
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont fitting(QFont font, const QString &text, const QRect &room, int flags, qreal smallest)
{
    // Looks one point ahead, so the size never drops below the smallest: from 10 with a smallest
    // of 8, it measures at 10 and 9, then returns 8 unmeasured, even if the text still overflows.
    // A font at 8.25 comes back as given.
    while (font.pointSizeF() - 1 >= smallest) {
        const QRect needed = QFontMetrics(font).boundingRect(room, flags, text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
        font.setPointSizeF(font.pointSizeF() - 1);
    }
    return font;
}

} // namespace Fonts
