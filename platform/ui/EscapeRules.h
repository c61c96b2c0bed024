#pragma once
// The desk's Esc key in a window of fields: Esc in the window's first field closes the window,
// as there is nothing before it to go back to; Esc in any other field, list or button goes back
// one control, as Shift+Tab does (the field being left validates first).

#include <QList>
#include <QObject>

class FormBase;
class QWidget;

class EscapeRules : public QObject
{
    Q_OBJECT
public:
    // The rules live as long as the window's controls: made in criaControlos, they go when the
    // window unloads.
    static void install(FormBase *window, QWidget *first, const QList<QWidget *> &others);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EscapeRules(FormBase *window, QWidget *first);

    FormBase *m_window;
    QWidget *m_first;
};
