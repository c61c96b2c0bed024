#pragma once
// The desk's Esc key. In a window of fields: Esc in the window's first field closes the window,
// as there is nothing before it to go back to; Esc in any other field, list or button goes back
// one control, as Shift+Tab does (the field being left validates first). Everywhere else, where
// the control with the focus gives Esc no meaning of its own, Esc leaves as the nearest leave
// button does: that of the box holding the focus (the operator's confirmation inside a window),
// else the window's "&Sair", or its "Ca&ncelar" where that is how the window is left.

#include <QList>
#include <QObject>

class FormBase;
class QAbstractButton;
class QWidget;

class EscapeRules : public QObject
{
    Q_OBJECT
public:
    // The rules live as long as the window's controls: made in criaControlos, they go when the
    // window unloads.
    static void install(FormBase *window, QWidget *first, const QList<QWidget *> &others);

    // The button that Esc presses for the window or box it lies in.
    static void setLeaveButton(QAbstractButton *button);
    // Presses the leave button nearest to the focus inside the window (the field being left
    // validates first when the button asks for it); false when there is none.
    static bool leave(QWidget *focus, QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EscapeRules(FormBase *window, QWidget *first);

    FormBase *m_window;
    QWidget *m_first;
};
