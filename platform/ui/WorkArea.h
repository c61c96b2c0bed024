#pragma once
// The main window's working area: its panels lie on a surface at the bottom, and the working
// windows are shown above them as child windows, movable and closable, several at once.
// Ctrl+Tab moves between them, but in a grid, whose own key it is.

#include <QMdiArea>

class FormBase;

class WorkArea : public QMdiArea
{
    Q_OBJECT
public:
    explicit WorkArea(QWidget *parent = nullptr);
    // Windows still shown here go with the area, except those their openers keep, which are
    // taken out for their openers to delete. (The main window unloads them all before.)
    ~WorkArea() override;

    // The main window's panels are children of this surface; it always fills the area.
    QWidget *panelSurface() const { return m_surface; }
    // The area's client size in twips, as the windows measure the main window.
    QSize clientSizeTwips() const;

    // Shows the window as a child window, at its design size, no larger than it, inside the
    // area: the first at its top left, the next ones cascading from there.
    QMdiSubWindow *addForm(FormBase *form);
    QList<FormBase *> forms() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint placeFor(const QMdiSubWindow *window) const;

    QWidget *m_surface;
};
