#pragma once
// Places the main window's controls in twips, as its design and its resize rules give them:
// a control on the panel surface is measured from the window's inner top-left corner (menu bar
// and toolbar included), a control inside a group box from the box's corner. A place read back
// is the one set, not the pixels it was rounded to, so rules that build on other controls'
// places keep their exact sums.

#include <QHash>
#include <QPointer>
#include <QRectF>

class QWidget;

class TwipsPlacement
{
public:
    // surface: the widget whose children are measured from window's corner.
    TwipsPlacement(QWidget *window, QWidget *surface);

    // Raises AppError (invalid property value) for a negative width or height, as the system's
    // controls refused such a place; the control then keeps the place it had.
    void place(QWidget *control, double left, double top, double width, double height);
    // Keeps the control's size.
    void move(QWidget *control, double left, double top);
    QRectF geometry(const QWidget *control) const;

    // The window's inner size in twips.
    double windowWidth() const;
    double windowHeight() const;

    static constexpr qint32 InvalidPropertyValue = 380;

private:
    QPointF originTwips(const QWidget *control) const;

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_surface;
    QHash<const QWidget *, QRectF> m_placed;
};
