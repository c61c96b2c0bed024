#pragma once
// The windows' designs give sizes and places in twips (1440 to the inch). The desk's logical pixels
// are 96 to the inch, so 15 twips make one pixel; this is the one place that knows it.

#include <QPoint>
#include <QRect>
#include <QSize>

// A place as the design gives it, in twips: left, top, width and height.
struct TwipsRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

namespace Twips {

inline constexpr int PerPixel = 15;

// Rounded to the nearest pixel, halves away from zero.
int toPixels(double twips);
QSize toPixels(double widthTwips, double heightTwips);
QRect toPixels(double leftTwips, double topTwips, double widthTwips, double heightTwips);
QRect toPixels(const TwipsRect &rect);

int fromPixels(int pixels);
QSize fromPixels(const QSize &pixels);

} // namespace Twips
