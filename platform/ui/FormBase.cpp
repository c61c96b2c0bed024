// The windows' base: load and unload, embedding, modal show, the design size and the registry.

#include "platform/ui/FormBase.h"

#include "platform/ui/Colours.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WorkArea.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace {

QList<QPointer<FormBase>> &registry()
{
    static QList<QPointer<FormBase>> forms;
    return forms;
}

} // namespace

FormBase::FormBase(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
}

FormBase::~FormBase()
{
    registry().removeAll(this);
    registry().removeAll(nullptr);
    if (m_subWindow) {
        // Deleted with the window: the child window must not delete it a second time.
        m_subWindow->setWidget(nullptr);
        delete m_subWindow;
    }
}

void FormBase::Load()
{
    if (m_loaded)
        return;
    m_opener.remember();
    m_ownChildren = children();
    criaControlos();
    m_loaded = true;
    registry().append(this);
    EventGuard::run(QStringLiteral("Form_Load"), [this] { Form_Load(); });
    Q_EMIT loaded();
}

void FormBase::Unload()
{
    if (!m_loaded || m_unloading)
        return;
    m_unloading = true;
    EventGuard::run(QStringLiteral("Form_Unload"), [this] { Form_Unload(); });
    m_loaded = false;
    registry().removeAll(this);
    // Ends a modal show, as hiding does.
    hide();
    if (m_subWindow) {
        QMdiSubWindow *sub = m_subWindow;
        m_subWindow = nullptr;
        sub->setWidget(nullptr);
        sub->hide();
        sub->deleteLater();
    }
    destroyControls();
    m_unloading = false;
    m_opener.giveBack();
    Q_EMIT unloaded();
    if (m_deleteWhenUnloaded && !m_kept)
        deleteLater();
    m_deleteWhenUnloaded = false;
}

void FormBase::destroyControls()
{
    // Later, not now: Unload is often run from a handler of one of these controls.
    delete layout();
    // The window forgets which control had the focus: it would remember a control deleted below,
    // and the next look at the window's focus (a grid going with a current cell asks for it)
    // would reach a deleted control.
    if (QWidget *foco = focusWidget(); foco && foco != this)
        foco->clearFocus();
    const QList<QObject *> current = children();
    for (QObject *child : current) {
        if (m_ownChildren.contains(child))
            continue;
        if (child->isWidgetType()) {
            auto *control = static_cast<QWidget *>(child);
            control->hide();
            // Detached as a widget, so that it becomes a window of its own: a widget that only
            // the object tree let go of still counts itself a child, and a layout pass while it
            // goes (a grid dropping its model) would look for the parent it no longer has.
            control->setParent(nullptr);
        } else {
            child->setParent(nullptr);
        }
        child->deleteLater();
    }
}

void FormBase::takeKeyboard()
{
    // The window in front has the keyboard: keys typed next must not go on in the window behind
    // it. At the control its load chose; else the window itself holds it, so that its letters
    // and Esc answer and Tab goes to its first control, none of whose handlers runs meanwhile.
    if (QWidget *now = QApplication::focusWidget(); now && (now == this || isAncestorOf(now)))
        return;
    QWidget *target = focusWidget();
    if (!target || !target->isVisible() || !target->isEnabled())
        target = this;
    target->setFocus(Qt::OtherFocusReason);
}

void FormBase::showEmbedded(QWidget *pai)
{
    Load();
    if (!m_loaded)
        return;
    WorkArea *area = qobject_cast<WorkArea *>(pai);
    if (!area && pai)
        area = pai->findChild<WorkArea *>();
    m_deleteWhenUnloaded = true;
    if (area) {
        if (!m_subWindow) {
            setWindowFlags(Qt::Widget);
            m_subWindow = area->addForm(this);
        }
        // A window kept after an unload was hidden then; its new child window shows it again.
        show();
        m_subWindow->show();
        area->setActiveSubWindow(m_subWindow);
        takeKeyboard();
        return;
    }
    if (parentWidget() != pai)
        setParent(pai, Qt::Window);
    show();
    raise();
    activateWindow();
}

int FormBase::showModal()
{
    Load();
    if (!m_loaded)
        return QDialog::Rejected;
    if (m_subWindow) {
        QMdiSubWindow *sub = m_subWindow;
        m_subWindow = nullptr;
        sub->setWidget(nullptr);
        sub->deleteLater();
    }
    // A window that was shown embedded before is a dialog of its own again.
    if (windowType() != Qt::Dialog)
        setParent(parentWidget(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    return ModalDialogs::exec(*this);
}

QMdiSubWindow *FormBase::subWindow() const
{
    return m_subWindow;
}

void FormBase::setDesignSize(int widthTwips, int heightTwips)
{
    m_designSize = Twips::toPixels(widthTwips, heightTwips);
    setMaximumSize(m_designSize);
    resize(m_designSize);
}

void FormBase::centreOnScreen()
{
    if (m_subWindow && m_subWindow->mdiArea()) {
        centreOn(m_subWindow->mdiArea());
        return;
    }
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    move(available.center() - rect().center());
}

void FormBase::centreOn(QWidget *owner)
{
    if (m_subWindow && m_subWindow->mdiArea()) {
        const QWidget *viewport = m_subWindow->mdiArea()->viewport();
        const QPoint topLeft((viewport->width() - m_subWindow->width()) / 2,
                             (viewport->height() - m_subWindow->height()) / 2);
        m_subWindow->move(QPoint(qMax(0, topLeft.x()), qMax(0, topLeft.y())));
        return;
    }
    if (!owner) {
        centreOnScreen();
        return;
    }
    const QRect frame = owner->isWindow() ? owner->frameGeometry()
                                          : QRect(owner->mapToGlobal(QPoint()), owner->size());
    move(frame.center() - rect().center());
}

void FormBase::setBackColor(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
}

void FormBase::setWorkingLook(Look look)
{
    if (look != Look::Font)
        setBackColor(Colours::windowBack());
    if (look != Look::Background)
        setFont(Fonts::font(QStringLiteral("Verdana"), 8.25));
}

void FormBase::setTabChain(const QList<QWidget *> &controls)
{
    // A tab widget is visited at its tab bar alone. Chained as a whole it would carry its
    // pages' controls along; left where it was made, it would lead Tab to its bar a second time
    // through the bar being its focus proxy.
    const auto stop = [](QWidget *control) -> QWidget * {
        if (auto *tabs = qobject_cast<QTabWidget *>(control)) {
            tabs->setFocusProxy(nullptr);
            tabs->setFocusPolicy(Qt::NoFocus);
            return tabs->tabBar();
        }
        return control;
    };
    for (int i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(stop(controls[i - 1]), stop(controls[i]));
    if (!controls.isEmpty())
        FocusReturn::setFirstField(this, stop(controls.first()));
}

void FormBase::closeEvent(QCloseEvent *event)
{
    // The close box unloads the window: its unload handling runs and its controls go, as
    // when the window unloads itself.
    event->accept();
    Unload();
}

void FormBase::keyPressEvent(QKeyEvent *event)
{
    // Enter means nothing to a window by itself (no dialog buttons): the windows' fields and
    // handlers give it its meaning. Esc that no control took leaves as the window's "&Sair".
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (!EscapeRules::leave(QApplication::focusWidget(), this))
            event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace FormRegistry {

QList<FormBase *> loadedForms()
{
    QList<FormBase *> forms;
    for (const QPointer<FormBase> &form : std::as_const(registry())) {
        if (form)
            forms.append(form);
    }
    return forms;
}

void unloadAll()
{
    QList<FormBase *> forms = loadedForms();
    for (auto it = forms.crbegin(); it != forms.crend(); ++it)
        (*it)->Unload();
}

} // namespace FormRegistry
