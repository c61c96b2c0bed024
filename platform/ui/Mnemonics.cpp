// The application-wide handling of the windows' Alt+letter keys. The letters come from the
// controls' own captions (QKeySequence::mnemonic); Qt's shortcut map is left out for them, since
// it knows no nearest control, only one window's shortcuts all at once.

#include "platform/ui/Mnemonics.h"

#include "platform/ui/FocusValidation.h"
#include "platform/ui/KeyScope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

namespace {

// A control that holds a letter: a button (a toolbar's included), a caption that leads to its
// field, or an entry of a menu bar.
struct Holder
{
    QPointer<QWidget> widget; // the button, the caption, or the menu bar
    QPointer<QAction> entry;  // the menu bar's entry; none for a button
    QRect place;              // on the screen, for the reading order
};

// The key of an Alt+key press that a field would type, or 0 when it is none.
int mnemonicKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return 0;
    const int key = event->key();
    if (key == Qt::Key_Space)
        return 0;
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint();
    const bool printableKey = key > 0 && key < Qt::Key_Escape && QChar::isPrint(char32_t(key));
    return typed || printableKey ? key : 0;
}

bool holds(const QString &caption, int key)
{
    if (!caption.contains(u'&'))
        return false;
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return !mnemonic.isEmpty() && mnemonic[0].key() == Qt::Key(key);
}

using KeyScope::belongsTo;

bool onABar(const QWidget *widget, const QWidget *scope)
{
    return KeyScope::barOf(widget, scope) != nullptr;
}

// Rows from top to bottom, each from left to right: a holder whose middle lies within the height
// of a row's first holder stands in that row.
void sortInReadingOrder(QList<Holder> &holders)
{
    const auto middle = [](const Holder &h) { return h.place.center().y(); };
    std::stable_sort(holders.begin(), holders.end(),
                     [&](const Holder &a, const Holder &b) { return middle(a) < middle(b); });
    for (qsizetype start = 0; start < holders.size();) {
        qsizetype end = start + 1;
        while (end < holders.size() && middle(holders[end]) <= holders[start].place.bottom())
            ++end;
        std::stable_sort(
            holders.begin() + start, holders.begin() + end,
            [](const Holder &a, const Holder &b) { return a.place.left() < b.place.left(); });
        start = end;
    }
}

// The scope's own enabled and shown holders of the key, in reading order; with barsOnly, those
// of its menu bar and toolbars alone.
QList<Holder> holdersIn(QWidget *scope, int key, bool barsOnly)
{
    QList<Holder> found;
    const QList<QAbstractButton *> buttons = scope->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (!button->isVisible() || !button->isEnabled() || !holds(button->text(), key) ||
            !belongsTo(button, scope) || (barsOnly && !onABar(button, scope)))
            continue;
        found.append({button, nullptr, QRect(button->mapToGlobal(QPoint()), button->size())});
    }
    const QList<QLabel *> captions = barsOnly ? QList<QLabel *>() : scope->findChildren<QLabel *>();
    for (QLabel *caption : captions) {
        const QWidget *field = caption->buddy();
        if (!field || !caption->isVisible() || !field->isVisible() || !field->isEnabled() ||
            !holds(caption->text(), key) || !belongsTo(caption, scope))
            continue;
        found.append({caption, nullptr, QRect(caption->mapToGlobal(QPoint()), caption->size())});
    }
    const QList<QMenuBar *> bars = scope->findChildren<QMenuBar *>();
    for (QMenuBar *bar : bars) {
        if (!bar->isVisible() || !bar->isEnabled() || !belongsTo(bar, scope))
            continue;
        const QList<QAction *> entries = bar->actions();
        for (QAction *entry : entries) {
            const QRect place = bar->actionGeometry(entry);
            if (!entry->isVisible() || !entry->isEnabled() || place.isEmpty() ||
                !holds(entry->text(), key))
                continue;
            found.append({bar, entry, QRect(bar->mapToGlobal(place.topLeft()), place.size())});
        }
    }
    sortInReadingOrder(found);
    return found;
}

// The holders that answer the key for the focus: the nearest scope's that has any.
QList<Holder> answering(QWidget *focus, int key)
{
    QWidget *window = focus->window();
    QWidget *form = KeyScope::childWindowOf(focus);
    QWidget *outermost = form ? form : window;
    for (QWidget *w = focus; w && w != outermost; w = w->parentWidget()) {
        if (qobject_cast<QGroupBox *>(w)) {
            QList<Holder> found = holdersIn(w, key, false);
            if (!found.isEmpty())
                return found;
        }
    }
    for (QWidget *scope : {form, window}) {
        if (!scope)
            continue;
        for (bool barsOnly : {true, false}) {
            QList<Holder> found = holdersIn(scope, key, barsOnly);
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

// A control that takes the focus when clicked validates the field being left first, as its
// click does; a button that does not (a toolbar's) leaves the field as it is.
bool mayLeaveFor(QWidget *control)
{
    if (!(control->focusPolicy() & Qt::ClickFocus))
        return true;
    return FocusValidation::allowFocusTo(control);
}

// A menu opens as by its own mnemonic: its first entry chosen, for Enter to run.
void openMenu(const Holder &holder)
{
    static_cast<QMenuBar *>(holder.widget.data())->setActiveAction(holder.entry);
    QMenu *menu = holder.entry->menu();
    if (!menu || !menu->isVisible())
        return;
    const QList<QAction *> items = menu->actions();
    for (QAction *item : items) {
        if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
            menu->setActiveAction(item);
            break;
        }
    }
}

// Where the keyboard goes to show the holder: the button, or the caption's field.
QWidget *target(const Holder &holder)
{
    if (auto *caption = qobject_cast<QLabel *>(holder.widget.data()))
        return caption->buddy();
    return holder.widget;
}

void show(const Holder &holder)
{
    if (holder.entry) {
        openMenu(holder);
        return;
    }
    QWidget *where = target(holder);
    if (!where || !mayLeaveFor(where))
        return;
    where->setFocus(Qt::ShortcutFocusReason);
    // The focus frame is drawn only once the window knows the keyboard moved it.
    where->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    where->update();
}

// A button is pressed; a menu opens; a caption's field takes the focus.
void press(const Holder &holder)
{
    auto *button = qobject_cast<QAbstractButton *>(holder.widget.data());
    if (holder.entry || !button) {
        show(holder);
        return;
    }
    if (mayLeaveFor(button))
        button->animateClick();
}

bool usable(const Holder &holder)
{
    if (holder.entry)
        return holder.widget && holder.entry->isVisible() && holder.entry->isEnabled();
    return holder.widget && holder.widget->isVisible() && holder.widget->isEnabled();
}

// Whether the keyboard is on the holder: its button or field has the focus, or its menu is open.
bool isShown(const Holder &holder)
{
    if (holder.entry)
        return holder.entry->menu() && QApplication::activePopupWidget() == holder.entry->menu();
    const QWidget *where = target(holder);
    return where && QApplication::focusWidget() == where;
}

class Router : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!object->isWidgetType())
            return false;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto *keyEvent = static_cast<QKeyEvent *>(event);
            if (keyEvent->key() == Qt::Key_Alt)
                return altOnMenuShown(event->type() == QEvent::KeyPress);
            m_altAlone = false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = mnemonicKey(keyEvent);
        if (!key)
            return false;
        // A popup's keys are its own (a menu's entries, a list's rows), but for the menu shown
        // among the holders of its letter, which gives that letter back for the next holder.
        if (QWidget *popup = QApplication::activePopupWidget(); popup && !givesBack(popup, key))
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            focus = static_cast<QWidget *>(object);
        // Taken here, before the shortcut map and before any field would type it.
        event->accept();
        if (event->type() == QEvent::KeyPress && !keyEvent->isAutoRepeat())
            answer(focus, key);
        return true;
    }

private:
    // Whether the keyboard is still on the holder shown by the last press of the key, so that
    // this press goes on to the next: the holders stay those of the first press, wherever the
    // shown one lies (a group's button is shown, and the window's come next).
    bool stepping(int key) const
    {
        return key == m_key && m_shown >= 0 && m_shown < m_holders.size() &&
               isShown(m_holders[m_shown]);
    }

    bool menuShown() const
    {
        return m_shown >= 0 && m_shown < m_holders.size() && m_holders[m_shown].entry &&
               isShown(m_holders[m_shown]);
    }

    // Alt closes an open menu when pressed; on the menu shown among the holders of a letter it
    // is held for the next press of the letter, and closes the menu only when let go alone.
    bool altOnMenuShown(bool pressed)
    {
        if (!menuShown()) {
            m_altAlone = false;
            return false;
        }
        if (pressed) {
            m_altAlone = true;
        } else if (m_altAlone) {
            m_altAlone = false;
            m_holders[m_shown].entry->menu()->hide();
        }
        return true;
    }

    bool givesBack(QWidget *popup, int key) const
    {
        if (!stepping(key) || !m_holders[m_shown].entry)
            return false;
        const QList<QAction *> items = static_cast<QMenu *>(popup)->actions();
        return std::none_of(items.cbegin(), items.cend(), [key](const QAction *item) {
            return item->isVisible() && holds(item->text(), key);
        });
    }

    void answer(QWidget *focus, int key)
    {
        if (stepping(key)) {
            if (const Holder &shown = m_holders[m_shown]; shown.entry)
                shown.entry->menu()->hide();
        } else {
            m_key = key;
            m_holders = answering(focus, key);
            m_shown = -1;
            if (m_holders.size() == 1) {
                press(m_holders.takeFirst());
                return;
            }
        }
        for (qsizetype n = 1; n <= m_holders.size(); ++n) {
            const qsizetype next = (m_shown + n) % m_holders.size();
            if (usable(m_holders[next])) {
                m_shown = next;
                show(m_holders[next]);
                return;
            }
        }
    }

    int m_key = 0;
    QList<Holder> m_holders;
    qsizetype m_shown = -1;
    bool m_altAlone = false;
};

} // namespace

namespace Mnemonics {

void install()
{
    KeyScope::installOnce<Router>();
}

} // namespace Mnemonics
