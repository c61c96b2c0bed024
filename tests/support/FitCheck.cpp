// Whether a window shows every text whole, measured as Qt's own widgets draw them.

#include "FitCheck.h"

#include "platform/ui/ColumnFit.h"
#include "platform/ui/MessageBoxService.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

#include <memory>

namespace {

// The style options the widgets draw themselves with are theirs to make; these open them.
struct ButtonOptions : QPushButton
{
    using QPushButton::initStyleOption;
};
// The using-declaration makes a protected member nameable, and a pointer to it such as
// &CheckOptions::initStyleOption still has the base class's type, so it can be applied to any
// QCheckBox without a cast. No object of these structs is created here. Where the member is
// virtual, the call through the pointer still reaches a subclass's override.
struct CheckOptions : QCheckBox
{
    using QCheckBox::initStyleOption;
};
struct RadioOptions : QRadioButton
{
    using QRadioButton::initStyleOption;
};
struct HeaderOptions : QHeaderView
{
    using QHeaderView::initStyleOptionForIndex;
};
struct ViewOptions : QAbstractItemView
{
    using QAbstractItemView::initViewItemOption;
};
struct CellOptions : QStyledItemDelegate
{
    using QStyledItemDelegate::initStyleOption;
};

// Where a widget is, in the coordinates of root.
QRect inRoot(const QWidget *w, const QWidget *root)
{
    // mapTo needs root to be w itself or one of its ancestors. Rectangles must come through here
    // before they are compared, since each widget's own coordinates start at its own corner.
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

// A widget the operator cannot see through: it hides what lies under it.
bool isOpaque(const QWidget *w)
{
    // Only these kinds count as covering their whole rectangle. A plain container or label without
    // a filled background does not, so whatever lies under it still counts as seen.
    return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent) ||
           qobject_cast<const QAbstractScrollArea *>(w) ||
           qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// What a widget and the widgets inside it hide of what lies under it, in root's coordinates.
QRegion opaqueRegion(const QWidget *w, const QWidget *root)
{
    // A widget reports itself invisible when an ancestor is hidden too, so a hidden page takes its
    // whole subtree out of the reckoning.
    if (!w->isVisible())
        return QRegion();
    const QRect place = inRoot(w, root);
    // Children are clipped to their parent, so an opaque widget's rectangle already holds whatever
    // they could hide and the recursion can stop.
    if (isOpaque(w))
        return QRegion(place);
    // A see-through container hides only what its opaque descendants cover. Each part is cut to
    // the container's own place, because a child reaching past its parent's edge is not painted
    // there.
    QRegion region;
    for (const QObject *child : w->children()) {
        const auto *c = qobject_cast<const QWidget *>(child);
        if (c && !c->isWindow())
            region += opaqueRegion(c, root) & place;
    }
    return region;
}

// What can be seen of a widget inside root, in root's coordinates: its place, clipped by every
// container up to root, less what the controls drawn over it hide.
QRegion visiblePart(const QWidget *w, const QWidget *root)
{
    QRegion visible(inRoot(w, root));
    // Climbs one level at a time, so a control that covers a distant ancestor counts just as one
    // beside w does. The widget's own children are not subtracted: a label inside a panel does not
    // make the panel hidden.
    for (const QWidget *level = w; level && level != root; level = level->parentWidget()) {
        const QWidget *parent = level->parentWidget();
        if (!parent)
            break;
        // On the last pass the parent is root itself, so the result is cut to root's rectangle as
        // well.
        visible &= inRoot(parent, root);
        // The controls after it among its parent's children are drawn over it.
        const QObjectList &siblings = parent->children();
        // Qt keeps children in stacking order, later ones on top, and raise() moves a widget to
        // the end. Starting one past level therefore visits just the siblings painted over it. The
        // const_cast only serves the type indexOf expects; nothing is modified.
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(level)) + 1; i < siblings.size();
             ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings[i]);
            if (above && !above->isWindow())
                visible -= opaqueRegion(above, root);
        }
    }
    return visible;
}

// True when nothing of rect is left after taking region away. An empty rect has nothing to leave,
// so it is always within.
bool within(const QRect &rect, const QRegion &region)
{
    return (QRegion(rect) - region).isEmpty();
}

// Builds a path from root down to the widget, such as "dialog/panel/list". Levels without an
// object name are left out, so an unnamed widget is reported by its nearest named ancestors.
QString nameOf(const QWidget *w, const QWidget *root)
{
    QStringList path;
    for (const QWidget *level = w; level; level = level->parentWidget()) {
        if (!level->objectName().isEmpty())
            path.prepend(level->objectName());
        if (level == root)
            break;
    }
    return path.join(QLatin1Char('/'));
}

QString describe(const QWidget *w, const QWidget *root, const QString &text, const QString &why)
{
    return QStringLiteral("%1: \"%2\" %3").arg(nameOf(w, root), text, why);
}

// A text drawn in room (aligned as given): whole when it fits the room and what can be seen.
QString textCut(const QRect &drawn, const QRect &room, const QRegion &visible)
{
    // A pixel of a line's height may go: the font's height holds more than its letters.
    const QRect letters = drawn.adjusted(0, 1, 0, -1);
    // Width gets no allowance, unlike height: text 81 px wide in a room of 80 is cut. For height,
    // a text 17 px high counts as 15 and so fits a room of 15.
    if (drawn.width() > room.width())
        return QStringLiteral("needs %1 px, has %2").arg(drawn.width()).arg(room.width());
    if (letters.height() > room.height())
        return QStringLiteral("needs %1 px high, has %2").arg(letters.height()).arg(room.height());
    // Comes after the two size tests so that a text too big for its own room is reported with its
    // numbers, and this message is left for texts that fit but are covered or clipped.
    if (!within(letters, visible))
        return QStringLiteral("is partly hidden (outside its container or under another control)");
    // The null string is the callers' sign that the text is whole; they add a line only for a
    // non-empty answer.
    return QString();
}

void checkLabel(QLabel *label, const QWidget *root, QStringList &out)
{
    QString text = label->text();
    if (text.isEmpty())
        return;
    // Qt applies the same guess to an AutoText label, so the text is measured as it will be shown.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        // Tags take no room on screen; measuring the markup itself would make the text look far
        // too wide. The plain text is then measured in the label's own font.
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    const QFontMetrics metrics = label->fontMetrics();
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    // A negative indent asks QLabel for its default: half the width of an "x" when the label has a
    // frame, otherwise none. With an "x" 7 px wide, integer division gives 3.
    if (indent < 0)
        indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    // Resolves leading and trailing alignment for the layout direction, so in a right-to-left
    // window the indent below is taken from the side the text really starts at.
    const Qt::Alignment align =
        QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (align & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    if (align & Qt::AlignRight)
        room.setRight(room.right() - indent);
    // With this flag an ampersand that marks a shortcut is not measured as a character.
    int flags = int(align) | Qt::TextShowMnemonic;
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    // With word wrap, text too long for a line goes on to the next, so an overflow shows up as
    // height. A single word wider than the room still shows up as width.
    const QRect drawn = metrics.boundingRect(room, flags, text);
    // The rectangles so far are in the label's coordinates while visiblePart answers in root's, so
    // both are moved before they are compared.
    const QString why =
        textCut(drawn.translated(label->mapTo(root, QPoint(0, 0))),
                room.translated(label->mapTo(root, QPoint(0, 0))), visiblePart(label, root));
    if (!why.isEmpty())
        out << describe(label, root, text, why);
}

void checkButton(QAbstractButton *button, const QWidget *root, QStringList &out)
{
    if (button->text().isEmpty())
        return;
    QStyle *style = button->style();
    QRect room;
    QString text = button->text();
    QFontMetrics metrics = button->fontMetrics();
    int icon = 0;
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        QStyleOptionButton option;
        (push->*(&ButtonOptions::initStyleOption))(&option);
        // The style takes its frame and padding off here, so room is what remains for icon and
        // text.
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        // The icon shares the room with the text, with 4 px between them. A 16 px icon and a 60 px
        // text need 80 px.
        if (!option.icon.isNull())
            icon = option.iconSize.width() + 4;
    } else if (auto *check = qobject_cast<QCheckBox *>(button)) {
        QStyleOptionButton option;
        (check->*(&CheckOptions::initStyleOption))(&option);
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    } else if (auto *radio = qobject_cast<QRadioButton *>(button)) {
        QStyleOptionButton option;
        (radio->*(&RadioOptions::initStyleOption))(&option);
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    } else if (auto *tool = qobject_cast<QToolButton *>(button)) {
        // A tool button's text is drawn as its size hint lays it out.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        if (tool->width() < tool->sizeHint().width())
            out << describe(button, root, text,
                            QStringLiteral("needs %1 px, has %2")
                                .arg(tool->sizeHint().width())
                                .arg(tool->width()));
        return;
    } else {
        // Other kinds of button have no style option opened above, so they are not measured.
        return;
    }
    // The size is taken without the shortcut marker, matching what is drawn; a text with line
    // breaks gives its widest line and full height.
    const QSize size = metrics.size(Qt::TextShowMnemonic, text);
    QRect drawn = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter,
                                      QSize(size.width() + icon, size.height()), room);
    // Check boxes and radio buttons draw their text from the leading edge beside the indicator,
    // not centred, so the drawn place is worked out again for them.
    if (!qobject_cast<QPushButton *>(button))
        drawn = QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                    size, room);
    const QPoint at = button->mapTo(root, QPoint(0, 0));
    const QString why =
        textCut(drawn.translated(at), room.translated(at), visiblePart(button, root));
    if (!why.isEmpty())
        out << describe(button, root, QString(text).remove(QLatin1Char('&')), why);
}

// The captions of a view's columns: each whole in its section, every section inside the view.
void checkHeader(QAbstractItemView *view, QHeaderView *header, const QWidget *root,
                 QStringList &out)
{
    if (!header || !header->isVisible() || !view->model())
        return;
    // Section positions are relative to the header's viewport, so that widget, not the header,
    // gives both the visible part and the offset.
    const QRegion visible = visiblePart(header->viewport(), root);
    const QPoint at = header->viewport()->mapTo(root, QPoint(0, 0));
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0)
            continue;
        const QString text =
            view->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        const QRect section(header->sectionViewportPosition(logical), 0,
                            header->sectionSize(logical), header->viewport()->height());
        // Tested before the empty caption is skipped, so a column without a caption must lie
        // inside the view too. A column reported here is not measured further, which keeps it to
        // one complaint.
        if (!within(section.translated(at), visible)) {
            out << describe(view, root, text,
                            QStringLiteral("lies outside the grid's view: it must be scrolled to"));
            continue;
        }
        if (text.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.orientation = Qt::Horizontal;
        (header->*(&HeaderOptions::initStyleOptionForIndex))(&option, logical);
        // Must follow initFrom, which sets the rectangle to the whole header; the label's room
        // would otherwise be worked out for all columns together.
        option.rect = section;
        // A model may give a caption its own font, bold for example, which needs more width than
        // the header's.
        const QVariant font = view->model()->headerData(logical, Qt::Horizontal, Qt::FontRole);
        const QFontMetricsF metrics(font.isValid() ? font.value<QFont>() : header->font());
        const QRect label =
            header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        if (metrics.horizontalAdvance(text) > label.width())
            out << describe(view, root, text,
                            QStringLiteral("(caption) needs %1 px, has %2")
                                .arg(qCeil(metrics.horizontalAdvance(text)))
                                .arg(label.width()));
    }
}

// The tooltip the view shows when the mouse rests at a point of its rows.
QString tooltipAt(QAbstractItemView *view, const QPoint &at)
{
    QToolTip::hideText();
    // Sent to the viewport, the event takes the same road as a real hover: the view finds the
    // index at that point and its delegate decides on the tooltip. No tooltip gives an empty
    // string, which equals no cell text checked below.
    QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

// Checks the rows under one parent and calls itself for expanded tree branches. The visible region
// is worked out once by checkView and handed down, in root's coordinates, while cell rectangles
// stay in the viewport's until the last test.
void checkCells(QAbstractItemView *view, const QModelIndex &parent, const QWidget *root,
                const QRegion &visible, const QStringList &codes, QStringList &out)
{
    const QAbstractItemModel *model = view->model();
    auto *tree = qobject_cast<QTreeView *>(view);
    auto *table = qobject_cast<QTableView *>(view);
    const QRect area = view->viewport()->rect();
    const QPoint at = view->viewport()->mapTo(root, QPoint(0, 0));
    for (int row = 0; row < model->rowCount(parent); ++row) {
        if ((table && table->isRowHidden(row)) || (tree && tree->isRowHidden(row, parent)))
            continue;
        for (int column = 0; column < model->columnCount(parent); ++column) {
            if ((table && table->isColumnHidden(column)) || (tree && tree->isColumnHidden(column)))
                continue;
            const QModelIndex index = model->index(row, column, parent);
            const QRect cell = view->visualRect(index);
            // Rows above or below the view are reached by scrolling, as in any list.
            if (cell.isEmpty() || cell.top() < area.top() || cell.bottom() > area.bottom())
                continue;
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QStyleOptionViewItem option;
            (view->*(&ViewOptions::initViewItemOption))(&option);
            option.rect = cell;
            // The view has filled in its general settings; the delegate now adds what belongs to
            // this index, such as font, alignment and icon. The order matters, since the text area
            // below depends on both.
            if (auto *delegate =
                    qobject_cast<QStyledItemDelegate *>(view->itemDelegateForIndex(index)))
                (delegate->*(&CellOptions::initStyleOption))(&option, index);
            QStyle *style = view->style();
            const QRect textArea =
                style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
            // Qt's common style leaves this margin on both sides of an item's text. With a focus
            // margin of 2 it is 3, so a text area of 60 px has room for 54.
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
            const QRect room = textArea.adjusted(margin, 0, -margin, 0);
            const QFontMetricsF metrics(option.font);
            const qreal needed = metrics.horizontalAdvance(text);
            const QString where = QStringLiteral("[row %1, \"%2\"]")
                                      .arg(row)
                                      .arg(model->headerData(column, Qt::Horizontal).toString());
            // Too wide is not yet a fault: ordinary text may be shortened if hovering shows
            // exactly the whole text. Figures and codes are reported whatever the tooltip says.
            if (needed > room.width()) {
                const bool figure = ColumnFit::isFigure(text);
                const bool code =
                    codes.contains(text) ||
                    model->headerData(column, Qt::Horizontal, ColumnFit::CodesRole).toBool();
                // Points at the pixel where the aligned text is anchored, which lies inside the
                // cell's text room, so the tooltip asked for is this cell's.
                const bool inTooltip =
                    tooltipAt(view, QStyle::alignedRect(view->layoutDirection(),
                                                        option.displayAlignment, QSize(1, 1), room)
                                        .center()) == text;
                const QString why = figure ? QStringLiteral(" (a figure is never cut)")
                                    : code ? QStringLiteral(" (a code is never cut)")
                                           : QStringLiteral(" and no tooltip holds it");
                if (figure || code || !inTooltip)
                    out << describe(view, root, text,
                                    QStringLiteral("%1 needs %2 px, has %3%4")
                                        .arg(where)
                                        .arg(qCeil(needed))
                                        .arg(room.width())
                                        .arg(why));
                // The cell has been judged. The placement test below assumes a text that fits its
                // room.
                continue;
            }
            const QRect drawn =
                QStyle::alignedRect(view->layoutDirection(), option.displayAlignment,
                                    QSize(qCeil(needed), qCeil(metrics.height())), room);
            if (!within(drawn.adjusted(0, 1, 0, -1).translated(at), visible))
                out << describe(view, root, text,
                                QStringLiteral("%1 is partly hidden (outside the grid's view or "
                                               "under another control)")
                                    .arg(where));
        }
        // Tree children hang on column 0. This stands outside the column loop, so a parent row
        // scrolled out of view still has its visible children checked, while a hidden row takes
        // its branch with it.
        if (tree && tree->isExpanded(model->index(row, 0, parent)))
            checkCells(view, model->index(row, 0, parent), root, visible, codes, out);
    }
}

void checkView(QAbstractItemView *view, const QWidget *root, const QStringList &codes,
               QStringList &out)
{
    if (!view->model())
        return;
    QHeaderView *header = nullptr;
    if (auto *table = qobject_cast<QTableView *>(view))
        header = table->horizontalHeader();
    else if (auto *tree = qobject_cast<QTreeView *>(view))
        header = tree->header();
    else
        return;
    checkHeader(view, header, root, out);
    // The viewport's visible part is used, not the view's, so cells lying under the header or the
    // scroll bars do not count as seen.
    checkCells(view, QModelIndex(), root, visiblePart(view->viewport(), root), codes, out);
}

void walk(QWidget *w, const QWidget *root, const QStringList &codes, QStringList &out)
{
    // Geometry of a hidden widget says nothing about what is on screen, and its children are
    // hidden with it.
    if (!w->isVisible())
        return;
    // A window embedded in the main window is a window of its own, checked on its own.
    if (w != root && qobject_cast<QMdiSubWindow *>(w))
        return;
    // A control wholly under another one (a list behind the one on show) is not seen at all.
    if (w != root && visiblePart(w, root).isEmpty())
        return;
    if (auto *label = qobject_cast<QLabel *>(w))
        checkLabel(label, root, out);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        checkButton(button, root, out);
    else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
        // A header is itself an item view and is reached as a child of its table or tree, whose
        // check has already covered its captions.
        if (!qobject_cast<QHeaderView *>(view))
            checkView(view, root, codes, out);
    }
    // Goes on below widgets already checked, so controls placed inside a view or a button are
    // found too. Child windows such as dialogs are left out.
    for (QObject *child : w->children()) {
        auto *c = qobject_cast<QWidget *>(child);
        if (c && !c->isWindow())
            walk(c, root, codes, out);
    }
}

} // namespace

namespace FitCheck {

// An empty list means that no cut was found, and a null root gives one as well. Texts in codes
// must match a cell's whole text to count as codes. The window has to be shown first, since walk
// skips what is not visible.
QStringList cuts(QWidget *root, const QStringList &codes)
{
    QStringList out;
    if (root)
        walk(root, root, codes, out);
    return out;
}

QStringList cuts(const MessageBoxRequest &request)
{
    std::unique_ptr<QMessageBox> box = MessageBoxService::build(request);
    // Showing the box lays it out and makes its widgets visible; without it the walk would return
    // at once and report nothing.
    box->show();
    QStringList out = cuts(box.get());
    // The window system draws the title in a bar that also holds the window's icon and its
    // buttons (minimise, maximise, close), each about as wide as the bar is high.
    QFont titleFont = box->font();
    // Measured in bold, the wider case, as the title bar's real font is not asked for.
    titleFont.setBold(true);
    const int bar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box.get());
    // Four bar heights stand for the icon and three buttons: a title of 120 px with a bar of 30
    // needs 240.
    const int needed = QFontMetrics(titleFont).horizontalAdvance(request.title) + 4 * bar;
    if (box->width() < needed)
        out << QStringLiteral("message box \"%1\" / \"%2\": %3 px wide, its title bar needs %4")
                   .arg(request.title, request.text)
                   .arg(box->width())
                   .arg(needed);
    box->hide();
    return out;
}

} // namespace FitCheck
