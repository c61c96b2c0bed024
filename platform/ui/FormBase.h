#pragma once
// The base of the desk's windows. A window object lives on after it unloads: Load() builds its
// controls (criaControlos) and runs its load handling, Unload() runs its unload handling, closes
// it and destroys its controls, while its public members stay readable and the same object can
// be loaded and shown again. A window is shown inside the main window's working area
// (showEmbedded) or modal (showModal); it opens at its design size and never grows beyond it.
// Every loaded window is in the registry, so that closing the main window unloads them all.

#include "platform/ui/EventGuard.h"
#include "platform/ui/FocusReturn.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QMdiSubWindow;

class FormBase : public QDialog
{
    Q_OBJECT
public:
    explicit FormBase(QWidget *parent = nullptr);
    ~FormBase() override;

    // Idempotent: a loaded window is not loaded again.
    void Load();
    // Runs Form_Unload, ends a modal show, takes the window out of the working area and destroys
    // its controls. A window shown embedded is then deleted, unless its opener keeps it. The
    // focus goes back to the control that had it when the window was loaded (see FocusReturn).
    void Unload();
    bool isLoaded() const { return m_loaded; }

    // Loads the window and shows it modeless inside the working area of the main window pai (a
    // WorkArea, or a widget holding one), with the keyboard; with none, as a window of its own
    // over pai.
    void showEmbedded(QWidget *pai);
    // Loads the window and shows it modal; returns when it is hidden or unloaded, with the
    // dialog's result. The window stays loaded when it only hid itself.
    int showModal();
    // The child window that holds the window while it is shown embedded.
    QMdiSubWindow *subWindow() const;

    // A window the opener keeps (and deletes) itself; others shown embedded go when unloaded.
    void setKeptAfterUnload(bool kept) { m_kept = kept; }
    bool isKeptAfterUnload() const { return m_kept; }

    // The client size the window is designed at, in twips: it opens at it and a resize never
    // makes it larger (it may be made smaller).
    void setDesignSize(int widthTwips, int heightTwips);
    QSize designSize() const { return m_designSize; }

    void centreOnScreen();
    // In the middle of the owner (the main window, or its working area for an embedded window).
    void centreOn(QWidget *owner);

    // The window's background colour.
    void setBackColor(const QColor &colour);

    // What a window's design takes of the look the desk's working windows share: their
    // background, and Verdana 8.25 for every control that names no font of its own. Set before
    // the controls are made.
    enum class Look { BackgroundAndFont, Background, Font };
    void setWorkingLook(Look look = Look::BackgroundAndFont);

    // The order in which Tab visits the controls, the first again after the last. A tab widget
    // is visited at its tab bar, and the controls of its page are then given on their own. The
    // first is the window's first field, where its focus goes back when the control that had it
    // is gone.
    void setTabChain(const QList<QWidget *> &controls);

    // Connects a control's signal to one of the window's handlers, run under the event guard
    // with the handler's name as the place of any error shown.
    template <typename Sender, typename Signal, typename Receiver, typename... Args>
    QMetaObject::Connection liga(Sender *sender, Signal signal, const QString &handlerName,
                                 void (Receiver::*method)(Args...))
    {
        return connect(sender, signal, this,
                       EventGuard::handler(handlerName, static_cast<Receiver *>(this), method));
    }

Q_SIGNALS:
    void loaded();
    void unloaded();

protected:
    // Builds the window's controls; run by every Load.
    virtual void criaControlos() {}
    // The window's own load and unload handling, run under the event guard.
    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class WorkArea;
    void destroyControls();
    void takeKeyboard();

    bool m_loaded = false;
    bool m_unloading = false;
    bool m_kept = false;
    bool m_deleteWhenUnloaded = false;
    QSize m_designSize;
    QList<QObject *> m_ownChildren;
    QPointer<QMdiSubWindow> m_subWindow;
    // Where the keyboard was when the window was loaded: it goes back there when it unloads.
    FocusReturn m_opener;
};

// The windows that are loaded now, in the order they were loaded.
namespace FormRegistry {

QList<FormBase *> loadedForms();
// Unloads every loaded window, the latest first.
void unloadAll();

} // namespace FormRegistry
