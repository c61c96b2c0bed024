#pragma once
// Where the keyboard goes when a window or a box closes: back to the control that had it when
// the window or box opened, or, when that control is gone (or can no longer take it), to the
// first field of the window it was in. A closing never leaves the operator's keys with nowhere
// to go.

#include <QPointer>
#include <QWidget>

class FocusReturn
{
public:
    // Remembers the control with the focus now, and its window.
    FocusReturn() { remember(); }

    void remember();
    // Remembers the control, and its window; with none, the fallback's window, whose first
    // field then takes the focus back.
    void remember(QWidget *control, QWidget *fallback = nullptr);
    // Whether the focus was given back somewhere.
    bool giveBack() const;
    // Only when the focus went nowhere (or into a window no longer shown) meanwhile.
    bool giveBackIfLost() const;

    // The field a window's focus goes to when its control that had it is gone; by default the
    // first control that takes Tab.
    static void setFirstField(QWidget *window, QWidget *field);
    static QWidget *firstField(QWidget *window);

private:
    QPointer<QWidget> m_control;
    QPointer<QWidget> m_window;
};
