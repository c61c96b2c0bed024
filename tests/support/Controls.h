#pragma once
// Driving windows in tests as the operator does: controls found by the names the windows give
// them (control arrays as "Campo(0)"), clicks that enter through the window as a real click does
// (so validation on leaving a field sees them first), and keys typed into the focused control.

#include <QString>
#include <QTest>
#include <QWidget>

#include <stdexcept>

namespace Controls {

// The name of element index of a control array: "Campo(0)".
QString arrayName(const QString &name, int index);

// The control with this object name under root; the test fails (an exception that Qt Test
// reports) when there is none or it is of another kind.
template <typename T = QWidget> T *find(const QObject *root, const QString &name)
{
    T *found = root ? root->findChild<T *>(name) : nullptr;
    if (!found)
        throw std::runtime_error(
            QStringLiteral("No control \"%1\" of the expected kind under \"%2\"")
                .arg(name, root ? root->objectName() : QStringLiteral("-"))
                .toStdString());
    return found;
}

template <typename T = QWidget> T *find(const QObject *root, const QString &name, int index)
{
    return find<T>(root, arrayName(name, index));
}

// A left click at pos (the centre by default), delivered through the widget's window.
void click(QWidget *widget, QPoint pos = QPoint());
void doubleClick(QWidget *widget, QPoint pos = QPoint());
// Keys to whatever has the focus now, as typed.
void type(const QString &text);
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The widget that has the focus, or the control it is part of (a field's inner editor, a
// combo box's line) when that has an object name of its own.
QWidget *focused();

} // namespace Controls
