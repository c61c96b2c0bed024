// The desk's shared colours.

#include "platform/ui/Colours.h"

namespace Colours {

QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 toBgr(const QColor &colour)
{
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

QColor windowBack()
{
    return QColor(196, 218, 250);
}

QColor rowFirst()
{
    return QColor(245, 245, 245);
}

QColor rowSecond()
{
    return QColor(248, 248, 255);
}

QColor groupHeaderBack()
{
    return QColor(213, 222, 242);
}

QColor priceLabel()
{
    return QColor(255, 128, 0);
}

QColor commandBarsBack()
{
    // The light face the command bars' theme draws behind its controls.
    return QColor(216, 228, 248);
}

} // namespace Colours
