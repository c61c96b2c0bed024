// Twips and the desk's logical pixels.

#include "platform/ui/Twips.h"

#include <cmath>

namespace Twips {

// Dividing a double keeps the fraction until the rounding: 100 twips are 6.67 and give 7.
int toPixels(double twips)
{
    return int(std::lround(twips / PerPixel));
}

QSize toPixels(double widthTwips, double heightTwips)
{
    return QSize(toPixels(widthTwips), toPixels(heightTwips));
}

QRect toPixels(double leftTwips, double topTwips, double widthTwips, double heightTwips)
{
    // Left and width are rounded apart, so the right edge can fall a pixel short: 22 and 22 give 1
    // and 1, where 44 twips give 3.
    return QRect(toPixels(leftTwips), toPixels(topTwips), toPixels(widthTwips),
                 toPixels(heightTwips));
}

QRect toPixels(const TwipsRect &rect)
{
    return toPixels(rect.left, rect.top, rect.width, rect.height);
}

int fromPixels(int pixels)
{
    return pixels * PerPixel;
}

QSize fromPixels(const QSize &pixels)
{
    return QSize(fromPixels(pixels.width()), fromPixels(pixels.height()));
}

} // namespace Twips
