// The working area: a panel surface under the child windows.

#include "platform/ui/WorkArea.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QStyle>

namespace {

bool inAGrid(const QWidget *widget)
{
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const DataGrid *>(w))
            return true;
    }
    return false;
}

} // namespace

WorkArea::WorkArea(QWidget *parent) : QMdiArea(parent), m_surface(new QWidget(viewport()))
{
    m_surface->setObjectName(QStringLiteral("panelSurface"));
    m_surface->lower();
    m_surface->show();
}

WorkArea::~WorkArea()
{
    const QList<QMdiSubWindow *> subs = subWindowList();
    for (QMdiSubWindow *sub : subs) {
        auto *form = qobject_cast<FormBase *>(sub->widget());
        if (!form)
            continue;
        form->m_subWindow = nullptr;
        if (form->isKeptAfterUnload()) {
            sub->setWidget(nullptr);
            form->hide();
        }
    }
}

QSize WorkArea::clientSizeTwips() const
{
    return Twips::fromPixels(viewport()->size());
}

QMdiSubWindow *WorkArea::addForm(FormBase *form)
{
    auto *sub = new QMdiSubWindow;
    sub->setObjectName(form->objectName() + QStringLiteral("_janela"));
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const QSize formSize = form->size();
    sub->setWidget(form);
    sub->setWindowTitle(form->windowTitle());
    sub->setWindowIcon(form->windowIcon());
    addSubWindow(sub);
    sub->installEventFilter(this);
    const QMargins frame = sub->contentsMargins();
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (!form->designSize().isEmpty())
        sub->setMaximumSize(form->designSize() + extra);
    sub->resize(formSize + extra);
    sub->move(placeFor(sub));
    m_surface->lower();
    return sub;
}

QPoint WorkArea::placeFor(const QMdiSubWindow *window) const
{
    // The first window at the top left; each next one a title bar lower and to the right of the
    // window opened last, so that the windows beneath keep their titles in sight.
    QPoint place(0, 0);
    const QList<QMdiSubWindow *> open = subWindowList(QMdiArea::CreationOrder);
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        if (*it != window && !(*it)->isHidden() && !(*it)->isMinimized()) {
            const int step = (*it)->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, *it);
            place = (*it)->pos() + QPoint(step, step);
            break;
        }
    }
    // Never past the area's right or bottom edge, where its close box would be out of reach; a
    // window larger than the area starts at its top left.
    const QSize area = viewport()->size();
    place.setX(qMax(0, qMin(place.x(), area.width() - window->width())));
    place.setY(qMax(0, qMin(place.y(), area.height() - window->height())));
    return place;
}

QList<FormBase *> WorkArea::forms() const
{
    QList<FormBase *> result;
    for (QMdiSubWindow *sub : subWindowList()) {
        if (auto *form = qobject_cast<FormBase *>(sub->widget()))
            result.append(form);
    }
    return result;
}

void WorkArea::resizeEvent(QResizeEvent *event)
{
    QMdiArea::resizeEvent(event);
    m_surface->setGeometry(viewport()->rect());
}

bool WorkArea::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Tab in a grid is the grid's (it leaves it for the next control), not the area's
    // switch to the next child window.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (key->modifiers() & Qt::ControlModifier) && inAGrid(QApplication::focusWidget()))
            return false;
    }
    // The child window's close box closes the window inside it, which unloads it.
    if (event->type() == QEvent::Close) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(watched)) {
            if (auto *form = qobject_cast<FormBase *>(sub->widget())) {
                event->ignore();
                form->Unload();
                return true;
            }
        }
    }
    return QMdiArea::eventFilter(watched, event);
}
