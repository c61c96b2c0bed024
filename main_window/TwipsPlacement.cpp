// Twips places of the main window's controls, remembered as set.

#include "main_window/TwipsPlacement.h"

#include "platform/ui/Twips.h"
#include "platform/values/AppError.h"

#include <QWidget>

TwipsPlacement::TwipsPlacement(QWidget *surface, double bandTwips)
    : m_surface(surface), m_band(bandTwips)
{
}

QPointF TwipsPlacement::originTwips(const QWidget *control) const
{
    // Only direct children of the surface are shifted by the band; a control in a group box
    // already counts from its parent's corner.
    if (control->parentWidget() != m_surface)
        return QPointF();
    // With a band of 990, a top of 1110 lands 120 twips down the surface.
    return QPointF(0, m_band);
}

void TwipsPlacement::place(QWidget *control, double left, double top, double width, double height)
{
    // A short window gets here: in frmMain's resize a height of 3005 gives gr_Base (3005 - 4005) /
    // 2 = -500. Throwing before any change keeps pixels and remembered place in step.
    if (width < 0 || height < 0)
        throw AppError(InvalidPropertyValue, QStringLiteral("Invalid property value"));
    const QPointF origin = originTwips(control);
    control->setGeometry(Twips::toPixels(left - origin.x(), top - origin.y(), width, height));
    // Kept unrounded and with the band included, as the caller gave it.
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
    // Rounds the remembered place just as place() did; equal pixels mean it still holds. A size
    // that Qt clamped to the widget's limits fails this test too.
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
    return m_surface ? Twips::fromPixels(m_surface->width()) : 0;
}

double TwipsPlacement::windowHeight() const
{
    // The band is added so that heights share the origin of the tops; a destroyed surface gives 0,
    // without the band.
    return m_surface ? Twips::fromPixels(m_surface->height()) + m_band : 0;
}
