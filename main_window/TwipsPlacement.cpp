// Twips places of the main window's controls, remembered as set.

#include "main_window/TwipsPlacement.h"

#include "platform/ui/Twips.h"
#include "platform/values/AppError.h"

#include <QWidget>

TwipsPlacement::TwipsPlacement(QWidget *window, QWidget *surface)
    : m_window(window), m_surface(surface)
{
}

QPointF TwipsPlacement::originTwips(const QWidget *control) const
{
    if (control->parentWidget() != m_surface || !m_window)
        return QPointF();
    const QPoint offset = m_surface->mapTo(m_window, QPoint(0, 0));
    return QPointF(Twips::fromPixels(offset.x()), Twips::fromPixels(offset.y()));
}

void TwipsPlacement::place(QWidget *control, double left, double top, double width, double height)
{
    if (width < 0 || height < 0)
        throw AppError(InvalidPropertyValue, QStringLiteral("Invalid property value"));
    const QPointF origin = originTwips(control);
    control->setGeometry(Twips::toPixels(left - origin.x(), top - origin.y(), width, height));
    m_placed.insert(control, QRectF(left, top, width, height));
}

void TwipsPlacement::move(QWidget *control, double left, double top)
{
    const QRectF now = geometry(control);
    place(control, left, top, now.width(), now.height());
}

QRectF TwipsPlacement::geometry(const QWidget *control) const
{
    const QPointF origin = originTwips(control);
    const auto placed = m_placed.constFind(control);
    if (placed != m_placed.cend() &&
        Twips::toPixels(placed->left() - origin.x(), placed->top() - origin.y(), placed->width(),
                        placed->height()) == control->geometry())
        return *placed;
    // Moved by someone else since: its pixels are all there is.
    const QRect g = control->geometry();
    return QRectF(origin.x() + Twips::fromPixels(g.x()), origin.y() + Twips::fromPixels(g.y()),
                  Twips::fromPixels(g.width()), Twips::fromPixels(g.height()));
}

double TwipsPlacement::windowWidth() const
{
    return m_window ? Twips::fromPixels(m_window->width()) : 0;
}

double TwipsPlacement::windowHeight() const
{
    return m_window ? Twips::fromPixels(m_window->height()) : 0;
}
