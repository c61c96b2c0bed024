// Test helpers that drive controls as the operator does.

#include "tests/support/Controls.h"

#include <QApplication>
#include <QWindow>

namespace Controls {

QString arrayName(const QString &name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

namespace {

QPoint windowPoint(QWidget *widget, QPoint pos, QWindow **window)
{
    // A null point is (0, 0), so that corner cannot be asked for: in a 100 x 20 widget it becomes
    // the centre, (49, 9).
    if (pos.isNull())
        pos = widget->rect().center();
    QWidget *top = widget->window();
    *window = top->windowHandle();
    // A top-level widget has no QWindow until its native window is created, which showing it does.
    if (!*window)
        throw std::runtime_error("The control's window is not shown");
    return widget->mapTo(top, pos);
}

} // namespace

void click(QWidget *widget, QPoint pos)
{
    QWindow *window = nullptr;
    const QPoint at = windowPoint(widget, pos, &window);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

void doubleClick(QWidget *widget, QPoint pos)
{
    QWindow *window = nullptr;
    const QPoint at = windowPoint(widget, pos, &window);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

void type(const QString &text)
{
    // Each key goes where the focus is when it is typed: the first may open an editor.
    for (QChar c : text) {
        QWidget *target = QApplication::focusWidget();
        // Checked for each character, so focus lost midway throws with the earlier characters
        // already delivered.
        if (!target)
            throw std::runtime_error("Nothing has the focus to type into");
        QTest::keyClicks(target, QString(c));
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        throw std::runtime_error("Nothing has the focus to press a key in");
    QTest::keyClick(target, key, modifiers);
}

QWidget *focused()
{
    QWidget *widget = QApplication::focusWidget();
    // Climbs from the focus widget to the nearest ancestor with a usable name: an unnamed line
    // edit inside "Campo(0)" gives "Campo(0)". The window itself is tested before the climb stops,
    // so a named dialog can be the result. With no name found the focus widget is returned, and
    // null when nothing has the focus.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && w->objectName() != QLatin1String("editor"))
            return w;
        if (w->isWindow())
            break;
    }
    return widget;
}

} // namespace Controls
