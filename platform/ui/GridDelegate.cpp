// The grid's cell editors.

#include "platform/ui/GridDelegate.h"

#include "platform/ui/CellLineEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridCellValues.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

// Builds, fills and reads the editors of grid cells, and toggles check boxes in place.
// createEditor makes a drop-down for a List column and a line otherwise; setEditorData fills it
// from the model's edit value through setEditorValue, and editorValue reads it back. The starting
// value is kept on the widget in the kvrInitial property, which setEditorData looks at before
// filling. Results go to the grid and not to the model: setModelData does nothing, and ticks,
// button clicks and refused lengths are calls on the grid.
GridDelegate::GridDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid)
{
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                    const QModelIndex &index) const
{
    const GridColumn &column = m_grid->column(index.column());
    if (column.editor() == GridColumn::Editor::List) {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cellList"));
        // The label is what the operator sees; the code travels as the item's data, where
        // setEditorValue looks for it and editorValue takes it from.
        for (const auto &[code, label] : column.listValues())
            combo->addItem(label, code);
        return combo;
    }
    const QString caption = column.caption();
    const int length = column.editLength();
    // Caption and length are copied into the callback, so it does not depend on the column object,
    // and a limit changed later does not reach an open editor.
    auto *line = new CellLineEdit(length, [grid = m_grid, caption, length](int refused) {
        grid->tellTooLong(caption, refused, length);
    });
    line->setFrame(false);
    line->setTakesDecimals(column.type() == FieldType::Currency ||
                           column.type() == FieldType::Double);
    // Without a button the line is itself the editor; with one, a box around both is. Both carry
    // the same object name, and lineEditOf finds the line in either case.
    if (!column.hasButton()) {
        line->setParent(parent);
        line->setObjectName(QStringLiteral("cellEditor"));
        return line;
    }
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("cellEditor"));
    box->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    line->setParent(box);
    layout->addWidget(line);
    auto *button = new QToolButton(box);
    button->setObjectName(QStringLiteral("cellButton"));
    button->setText(QStringLiteral("..."));
    // A click on the button must not take the focus from the line, since losing the focus can end
    // the edit.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    // The view gives the focus to the editor it was handed, here the box; the proxy passes it on
    // to the line so that typing works at once.
    box->setFocusProxy(line);
    // Rows may come or go while the editor is open. A persistent index follows its cell and turns
    // invalid when the row is removed, and the click is then ignored.
    const QPersistentModelIndex cell(index);
    QObject::connect(button, &QToolButton::clicked, m_grid, [grid = m_grid, cell] {
        if (cell.isValid())
            grid->cellButton(cell);
    });
    return box;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Only once: a later refresh of the cell must not overwrite what is being typed.
    if (editor->property("kvrInitial").isValid())
        return;
    setEditorValue(editor, m_grid->column(index.column()), index.data(Qt::EditRole));
}

void GridDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
    // The grid writes edits itself, after their validation.
}

bool GridDelegate::eventFilter(QObject *object, QEvent *event)
{
    // A box shown over the window (a message about the cell) or another window taking the
    // activation does not end the edit: the operator comes back to the cell as left.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Returning false still lets the widget have the event, but skips the base filter, which
        // would commit and close the editor.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const GridColumn &column = m_grid->column(index.column());
    if (column.editor() != GridColumn::Editor::CheckBox)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A release outside the cell's rectangle toggles nothing, though it is still consumed.
        if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint()))
            m_grid->toggleCheck(index);
        return true;
    }
    // The toggle belongs to the release, so presses are consumed here to keep the default handling
    // from acting on them as well.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select) {
            m_grid->toggleCheck(index);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const GridColumn &column = m_grid->column(index.column());
    // On the current row the button is only painted, over the finished cell; a real button exists
    // only inside an open editor.
    if (!column.hasButton() || index.row() != m_grid->currentRow())
        return;
    QStyleOptionButton button;
    button.rect = m_grid->cellButtonRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    // The cast makes this QWidget::style(), even if the grid class declares a style() of its own.
    static_cast<QWidget *>(m_grid)->style()->drawControl(QStyle::CE_PushButton, &button, painter,
                                                         m_grid);
}

QLineEdit *GridDelegate::lineEditOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line;
    // A null editor gives null here, and editorValue then gives an invalid value.
    return editor ? editor->findChild<QLineEdit *>() : nullptr;
}

QVariant GridDelegate::editorValue(QWidget *editor)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
    if (QLineEdit *line = lineEditOf(editor))
        return line->text();
    return QVariant();
}

void GridDelegate::setEditorValue(QWidget *editor, const GridColumn &column, const QVariant &value)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // With no match the index stays -1, so a code missing from the list leaves the drop-down
        // with nothing chosen instead of showing its first entry.
        int found = -1;
        for (int i = 0; i < combo->count(); ++i) {
            // Codes also match by their text, as in GridColumn::labelOf, so the entry chosen does
            // not depend on a code being held as a number or a text.
            if (combo->itemData(i) == value || combo->itemData(i).toString() == value.toString())
                found = i;
        }
        combo->setCurrentIndex(found);
    } else if (QLineEdit *line = lineEditOf(editor)) {
        line->setText(GridCellValues::editText(column, value));
        line->selectAll();
    }
    // What is remembered is the editor's own reading, not the cell's value: for a double it is the
    // text put in the line. A later editorValue can thus be compared with it like for like.
    editor->setProperty("kvrInitial", editorValue(editor));
}
