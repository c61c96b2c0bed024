#pragma once
// Places the main window's controls in twips, as its design and its resize rules give them:
// a control on the panel surface is measured from the window's inner top-left corner, a control
// inside a group box from the box's corner. A place read back is the one set, not the pixels it
// was rounded to, so rules that build on other controls' places keep their exact sums.
//
// The rules measure from the top of the window's inner area, with the command bars in its top
// band; here the menu bar and toolbar lie above the panel surface, and their height follows the
// fonts. So the surface counts as beginning a fixed band down the window: the rules keep their
// sense (panels just under the bars, grids down to the bottom) whatever the bars' height.

#include <QHash>
#include <QPointer>
#include <QRectF>

class QWidget;

class TwipsPlacement
{
public:
    // The surface's top lies bandTwips down the window's inner area.
    TwipsPlacement(QWidget *surface, double bandTwips);

    // Raises AppError (invalid property value) for a negative width or height, a place no
    // control can take; the control then keeps the place it had.
    void place(QWidget *control, double left, double top, double width, double height);
    // Keeps the control's size.
    void move(QWidget *control, double left, double top);
    QRectF geometry(const QWidget *control) const;

    // The window's inner size in twips: the surface and the band above it.
    double windowWidth() const;
    double windowHeight() const;

    static constexpr qint32 InvalidPropertyValue = 380;

private:
    QPointF originTwips(const QWidget *control) const;

    QPointer<QWidget> m_surface;
    double m_band;
    QHash<const QWidget *, QRectF> m_placed;
};
