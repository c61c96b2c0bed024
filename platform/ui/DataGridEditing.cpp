// The data grid's editing: cell edits validated when left and written by the grid itself,
// values refused whole, the walk over the focusable cells and out of the grid, keys, mouse and
// focus, and row deletion.

#include "platform/ui/DataGrid.h"

#include "platform/data/RecordsetModel.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/GridCellValues.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ValueMatrixModel.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>

#include <algorithm>

// Editing

bool DataGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // An invalid index, or the cell whose editor is already open, goes straight to the view:
    // raising editStarting again there would overwrite m_editStartValue in the middle of an edit.
    if (!index.isValid() || (m_editor && index == m_editorIndex))
        return QTableView::edit(index, trigger, event);
    // Worked out before the view is asked, because editStarting has to be raised before an editor
    // exists. AllEditTriggers, which setCurrentCellText passes, opens the cell whatever the grid's
    // own triggers are.
    bool opens = !m_editor && (model()->flags(index) & Qt::ItemIsEditable) &&
                 (trigger == AllEditTriggers || (editTriggers() & trigger));
    // A key starts an edit only when it types something: function keys have no text, control
    // characters lie below 32 (the space), and combinations with Ctrl or Alt are commands.
    if (opens && trigger == AnyKeyPressed) {
        const auto *key = event && event->type() == QEvent::KeyPress
                              ? static_cast<const QKeyEvent *>(event)
                              : nullptr;
        opens = key && !key->text().isEmpty() && key->text().at(0).unicode() >= 32 &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
    if (opens) {
        const int row = index.row() + 1;
        const int column = index.column() + 1;
        EventGuard::run(guardName("EditStart"), [&] { Q_EMIT editStarting(row, column); });
        // Read after the handler has run, so that a value it puts in the cell counts as the value
        // before the edit, the one a refusal puts back.
        m_editStartValue = value(index.row(), index.column());
        m_saved[{index.row(), index.column()}] = m_editStartValue;
    }
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && !m_editor) {
        m_editor = indexWidget(index);
        m_editorIndex = index;
        // The view can report success without having an editor widget for the cell, so m_editor
        // may still be null here.
        if (m_editor) {
            m_editor->installEventFilter(this);
            // The focus and the keys of a composite editor go to its inner widgets, such as the
            // line edit of an editable combo box, so these are filtered as well.
            const QList<QWidget *> parts = m_editor->findChildren<QWidget *>();
            for (QWidget *part : parts)
                part->installEventFilter(this);
        }
    }
    return opened;
}

void DataGrid::setCurrentCellText(const QString &text)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // An editor open on another cell is closed without a commit, so what was typed there is
    // dropped. When this cell opens no editor, the text is written directly and validateCell is
    // not raised.
    if (!m_editor || m_editorIndex != current) {
        closeOpenEditor();
        if (!edit(current, AllEditTriggers, nullptr))
            return setValue(current.row(), current.column(), text);
    }
    if (QLineEdit *line = GridDelegate::lineEditOf(m_editor)) {
        line->setText(text);
        line->setFocus();
    }
}

// Writes the new value into the cell, lets validateCell judge it there, then checks and writes
// what the cell holds afterwards. False means refused, with the old value written back; true also
// covers having nothing to commit. The editor stays open in both cases: closing it is the caller's
// task. With keepOnRefusal the editor also shows the old value again and takes the focus.
bool DataGrid::commitEditor(bool keepOnRefusal)
{
    // A handler or a message raised by a commit can bring control back here; the inner call must
    // not start a second commit.
    if (!m_editor || m_committing)
        return true;
    QWidget *editor = m_editor;
    // Persistent, because the handlers called below may remove rows or rebuild the grid. A plain
    // index would go on naming a cell that is no longer there.
    const QPersistentModelIndex index = m_editorIndex;
    if (!index.isValid())
        return true;
    const QVariant typed = GridDelegate::editorValue(editor);
    if (typed == editor->property("kvrInitial"))
        return true; // nothing was changed: nothing to validate
    const int row = index.row();
    const int col = index.column();
    const GridColumn &column = *m_columns[col];
    const QVariant old = m_editStartValue;
    QVariant converted;
    const bool converts = GridCellValues::convert(column, typed, &converted);
    // When the typed value does not convert to the column's type, the handler is given it as
    // typed.
    const QVariant newValue = converts ? converted : typed;

    // A text longer than the column (set into the editor by code) is refused before any
    // handler sees it, and so is one the store cannot hold: never cut, never stored empty.
    m_committing = true;
    const bool fits = GridCellValues::fits(column, typed);
    // What is written depends on the mode: a converted value goes in as it is; one that does not
    // convert goes into the value matrix as typed, but for a recordset the old value is written in
    // its place.
    if (!fits || !writeCell(row, col, converts || m_mode == DataMode::Values ? newValue : old)) {
        // The message is shown while m_committing is still set. The editor loses the focus to it,
        // and commitData and closeEditor must do nothing until the refusal is settled.
        if (fits)
            tellRefusal();
        else
            tellTooLong(column.caption(), int(typed.toString().size()), column.editLength());
        m_committing = false;
        writeCell(row, col, old);
        // m_editor turns null when its widget is destroyed, so this comparison also keeps a
        // deleted editor from being used.
        if (keepOnRefusal && m_editor == editor) {
            GridDelegate::setEditorValue(editor, column, old);
            editor->setFocus();
        }
        return false;
    }
    // The handler reads the row as the operator left it; a value the store cannot hold in this
    // column waits in the event's argument only.
    bool cancel = false;
    // Raised with the new value already in the cell and m_committing set, so a message box opened
    // by the handler does not close the editor or commit it again.
    EventGuard::run(guardName("ValidateCell"),
                    [&] { Q_EMIT validateCell(row + 1, col + 1, newValue, old, cancel); });
    if (!index.isValid()) {
        // The handler rebuilt the grid: the edit went with it.
        m_committing = false;
        return true;
    }
    if (!cancel) {
        QVariant final;
        // The cell is read again instead of using newValue, because the handler may have stored
        // another value in it. That value too has to convert, fit the edit length and be accepted
        // by the store.
        if (!GridCellValues::convert(column, value(row, col), &final)) {
            cancel = true; // not a value of the column's type
        } else if (!GridCellValues::fits(column, final)) {
            cancel = true;
            tellTooLong(column.caption(), int(final.toString().size()), column.editLength());
        } else if (!writeCell(row, col, final)) {
            cancel = true;
            tellRefusal();
        }
    }
    m_committing = false;

    if (cancel) {
        // Restores the cell even when the handler wrote a value of its own before cancelling.
        writeCell(row, col, old);
        if (keepOnRefusal && m_editor == editor) {
            GridDelegate::setEditorValue(editor, column, old);
            editor->setFocus();
        }
        return false;
    }
    // The accepted value becomes the one to compare with: a second commit without further typing
    // then returns early and raises no events.
    editor->setProperty("kvrInitial", GridDelegate::editorValue(editor));
    // Set before cellEdited, so a handler that saves the row itself can clear it with
    // setRowChangedFlag(false) and no lineCommitted follows for this edit.
    m_rowEdited = true;
    EventGuard::run(guardName("CellEdited"), [&] { Q_EMIT cellEdited(row + 1, col + 1); });
    return true;
}

// Closes without committing, so callers that want the typed value kept must call commitEditor
// first.
void DataGrid::closeOpenEditor()
{
    if (!m_editor)
        return;
    QWidget *editor = m_editor;
    // Forgotten before the view closes it: closing moves the focus, and commitData ignores an
    // editor that is no longer m_editor.
    m_editor = nullptr;
    m_editorIndex = QPersistentModelIndex();
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DataGrid::commitData(QWidget *editor)
{
    // Here when the focus left the cell for a control that does not validate, or the view moved
    // on by itself: a refused value is not kept.
    if (m_committing || editor != m_editor)
        return;
    commitEditor(false);
}

void DataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (m_committing)
        return; // the commit under way decides
    if (editor == m_editor) {
        m_editor = nullptr;
        m_editorIndex = QPersistentModelIndex();
    }
    // Moving on after an edit is the grid's own (next focusable cell), never the view's.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::NoHint;
    QTableView::closeEditor(editor, hint);
}

// False keeps the operator in the cell, with the editor still open and showing the old value.
// After a true result no editor is open.
bool DataGrid::validateOnLeave()
{
    if (!m_editor)
        return true;
    if (!commitEditor(true))
        return false;
    closeOpenEditor();
    return true;
}

// A check-box cell has no editor, so the toggle goes through the steps of a commit itself: write,
// ask validateCell, put the old value back on a refusal, and otherwise mark the row and raise
// cellEdited.
void DataGrid::toggleCheck(const QModelIndex &index)
{
    if (!index.isValid() || !(model()->flags(index) & Qt::ItemIsUserCheckable))
        return;
    const int row = index.row();
    const int col = index.column();
    const QVariant old = value(row, col);
    const QVariant newValue = !GridCellValues::isChecked(old);
    writeCell(row, col, newValue);
    bool cancel = false;
    EventGuard::run(guardName("ValidateCell"),
                    [&] { Q_EMIT validateCell(row + 1, col + 1, newValue, old, cancel); });
    if (cancel) {
        writeCell(row, col, old);
        return;
    }
    m_rowEdited = true;
    EventGuard::run(guardName("CellEdited"), [&] { Q_EMIT cellEdited(row + 1, col + 1); });
}

void DataGrid::cellButton(const QModelIndex &index)
{
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    EventGuard::run(guardName("CellButton"), [&] { Q_EMIT cellButtonClicked(row, column); });
}

QRect DataGrid::cellButtonRect(const QRect &cell) const
{
    // The button lies at the cell's right edge, as wide as the cell is high but at most 18 pixels.
    // In a cell 24 high whose right() is 99 it starts at 82 and covers 82 to 99; the + 1 is there
    // because right() is the last pixel inside the rectangle.
    const int side = qMin(cell.height(), 18);
    return QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

// Refusals

void DataGrid::tellTooLong(const QString &caption, int length, int maxLength)
{
    EventGuard::run(guardName("ValidateCell"), [&] {
        Mod_Tools::Mensagem(QString(), GridCellValues::tooLongText(caption, length, maxLength), 2);
    });
}

void DataGrid::tellRefusal()
{
    // Only the recordset's model gives a reason. With one the message ends in a colon and the
    // reason, without one in a full stop.
    const QString reason = m_mode == DataMode::Bound ? m_recordsetModel->refusal() : QString();
    EventGuard::run(guardName("ValidateCell"), [&] {
        Mod_Tools::Mensagem(
            QString(),
            QStringLiteral("O valor não foi aceite na célula%1")
                .arg(reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason),
            2);
    });
}

// Navigation

bool DataGrid::isEmptyRow(int row) const
{
    // Hidden columns are looked at too, so a row holding a non-empty default in a hidden column
    // does not count as empty.
    for (int c = 0; c < columnCount(); ++c) {
        if (!GridCellValues::isEmptyValue(value(row, c)))
            return false;
    }
    return true;
}

bool DataGrid::isFocusableColumn(int column) const
{
    return column >= 0 && column < int(m_columns.size()) && m_columns[column]->isFocusable() &&
           !m_columns[column]->isHidden();
}

// Walks from the given column in steps of 1 or -1. A start outside the columns gives -1 at once,
// so callers can pass the current column plus or minus one unchecked.
int DataGrid::firstFocusableColumn(int from, int step) const
{
    for (int c = from; c >= 0 && c < int(m_columns.size()); c += step) {
        if (isFocusableColumn(c))
            return c;
    }
    return -1;
}

bool DataGrid::appendRowForOperator()
{
    // A list read page by page is read whole first: the new row goes after its last.
    if (m_mode == DataMode::Bound)
        m_recordsetModel->fetchAll();
    // Counted after the whole list is read, since this number is also the index the new row will
    // have.
    const int row = rowCount();
    if (m_mode == DataMode::Values) {
        addRows(1);
    } else {
        if (!m_recordset || !m_recordsetModel->insertRows(row, 1))
            return false;
        // The value matrix fills in the defaults when it grows; for a recordset they are written
        // here. Columns without a default are left as the store created them.
        for (int c = 0; c < int(m_columns.size()); ++c) {
            if (m_columns[c]->defaultValue().isValid())
                writeCell(row, c, m_columns[c]->defaultValue());
        }
    }
    return rowCount() > row;
}

bool DataGrid::isList() const
{
    if (!m_allowEdit)
        return true;
    // A grid without columns, or with all of them hidden, also counts as a list.
    return std::none_of(m_columns.cbegin(), m_columns.cend(), [](const auto &column) {
        return !column->isHidden() && !column->isReadOnly();
    });
}

bool DataGrid::enterActivatesRows() const
{
    // Without a listener to rowActivated, Enter in a list moves on through the cells as it does
    // elsewhere.
    return isSignalConnected(QMetaMethod::fromSignal(&DataGrid::rowActivated)) && isList();
}

bool DataGrid::moveToNextCell(bool next)
{
    const int step = next ? 1 : -1;
    int row = currentRow();
    // With no current cell the move goes to the first row, which is added first if the grid is
    // empty and may grow. Column 0 is used when no column takes the focus.
    if (row < 0) {
        if (rowCount() == 0 && !(next && m_allowAdd && appendRowForOperator()))
            return false;
        setCurrentCell(0, qMax(0, firstFocusableColumn(0, 1)));
        return true;
    }
    // With columns 0 and 2 focusable out of four, next from 0 starts looking at 1 and finds 2 in
    // the same row. From 2 it starts at 3, finds none, and the move goes on to column 0 of the
    // next row.
    const int inRow = firstFocusableColumn(currentColumn() + step, step);
    if (inRow >= 0) {
        setCurrentCell(row, inRow);
        return true;
    }
    row += step;
    // The next page of a list read page by page comes before its end is decided.
    if (row >= rowCount() && store()->canFetchMore(QModelIndex()))
        store()->fetchMore(QModelIndex());
    // Past an empty last row no other is added: one is enough, and from there Tab goes on out
    // of the grid.
    if (row >= rowCount() && !(m_allowAdd && !isEmptyRow(row - 1) && appendRowForOperator()))
        return false;
    // Going back from the first row: no row is ever added before it.
    if (row < 0)
        return false;
    // A new row is entered at its near end: the first focusable column going forward, the last
    // going back.
    const int column =
        next ? firstFocusableColumn(0, 1) : firstFocusableColumn(int(m_columns.size()) - 1, -1);
    if (column < 0)
        return false;
    setCurrentCell(row, column);
    return true;
}

void DataGrid::tabToNextCell(bool next)
{
    // Past the last cell (before the first), once the grid has added no row for the operator,
    // Tab goes on to the window's next (previous) control, as from any other control.
    if (!moveToNextCell(next))
        FocusValidation::moveFocus(this, next);
}

// Left, Right, Home and End stay in the row and skip columns that do not take the focus; when none
// is found the current cell stays. Up, Down, the page keys, and Home and End with Ctrl are left to
// the view.
QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        int column = -1;
        switch (cursorAction) {
        case MoveLeft:
            column = firstFocusableColumn(current.column() - 1, -1);
            return column < 0 ? current : model()->index(current.row(), column);
        case MoveRight:
            column = firstFocusableColumn(current.column() + 1, 1);
            return column < 0 ? current : model()->index(current.row(), column);
        case MoveHome:
            if (modifiers & Qt::ControlModifier)
                break;
            column = firstFocusableColumn(0, 1);
            return column < 0 ? current : model()->index(current.row(), column);
        case MoveEnd:
            if (modifiers & Qt::ControlModifier)
                break;
            column = firstFocusableColumn(int(m_columns.size()) - 1, -1);
            return column < 0 ? current : model()->index(current.row(), column);
        default:
            break;
        }
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    viewport()->update();
    // A move within the same row is not a row change, so an edited row is not committed until
    // another row becomes current.
    if (previous.isValid() && current.isValid() && current.row() == previous.row())
        return;
    if (previous.isValid() && m_rowEdited) {
        // Cleared before the event, so that a handler which moves the current cell itself does not
        // raise lineCommitted a second time for the same row.
        m_rowEdited = false;
        const int left = previous.row() + 1;
        EventGuard::run(guardName("LineCommitted"), [&] { Q_EMIT lineCommitted(left); });
        if (currentIndex() != current)
            return; // the handler moved on itself, and that move was reported
    }
    // lineCommitted has already been raised by now, so a window can save the row left before it
    // reads the new one. Leaving the fifth row, index 4, reports 5.
    const int left = previous.isValid() ? previous.row() + 1 : 0;
    EventGuard::run(guardName("RowChange"), [&] { Q_EMIT rowChanged(left); });
    updatePreview();
}

// Keys, mouse and focus

bool DataGrid::emitKeys(QKeyEvent *event)
{
    // Handlers change copies, and the callers go on with event->key(): a handler can swallow a key
    // by setting it to 0, but not turn it into another one.
    int key = event->key();
    EventGuard::run(guardName("KeyDown"), [&] { Q_EMIT keyDown(key, event->modifiers()); });
    if (key == 0)
        return false;
    if (!event->text().isEmpty() && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
        int ascii = event->text().at(0).unicode();
        EventGuard::run(guardName("KeyPress"), [&] { Q_EMIT keyPress(ascii); });
        if (ascii == 0)
            return false;
    }
    return true;
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // A swallowed key returns with the event still accepted, so it does not travel on to the
    // parent window.
    if (!emitKeys(event))
        return;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Shift+Tab usually arrives as Key_Backtab; Key_Tab with the Shift modifier is treated the
        // same way.
        const bool next = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        // A list has no cell to type in: Tab goes on to the next control, as from any other
        // control. Ctrl+Tab leaves an editing grid from any cell.
        if (isList() || (event->modifiers() & Qt::ControlModifier))
            FocusValidation::moveFocus(this, next);
        else
            tabToNextCell(next);
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentRow() >= 0 && enterActivatesRows()) {
            const int row = currentRow() + 1;
            EventGuard::run(guardName("RowActivate"), [&] { Q_EMIT rowActivated(row); });
            return;
        }
        // The result is not used: from the last cell, when no row can be added, Enter stays where
        // it is, while Tab would leave the grid.
        moveToNextCell(true);
        return;
    case Qt::Key_Escape:
        // Outside an edit Esc is the window's.
        event->ignore();
        return;
    case Qt::Key_Delete:
        if (m_allowDelete)
            deleteSelectedRows();
        return;
    case Qt::Key_Down:
        // Down from the last row read goes on to the next page before it adds a row.
        if (currentRow() == rowCount() - 1 && store()->canFetchMore(QModelIndex()))
            store()->fetchMore(QModelIndex());
        // Tested after the fetch, which may have moved the end. On row 49 of 50 read rows, a fetch
        // to 100 makes the last row 99, so no row is added and the view simply moves down.
        if (m_allowAdd && currentRow() == rowCount() - 1 && event->modifiers() == Qt::NoModifier) {
            const int column = currentColumn();
            if (appendRowForOperator())
                setCurrentCell(rowCount() - 1, column);
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

// Watches the open editor and its inner widgets: the windows see the keys first, then the grid
// takes those that end the edit and leaves the others to the editor. Focus changes there count as
// the grid's own.
bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_editor || !watched->isWidgetType())
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!emitKeys(key))
            return true;
        // Here the name means that the editor is a drop-down; it hides the isList() method inside
        // this case.
        const bool isList = qobject_cast<QComboBox *>(m_editor) != nullptr;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Enter goes forward even with Shift held; only Backtab, or Tab with Shift, goes back.
            const bool next =
                key->key() != Qt::Key_Backtab &&
                !(key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
            // After a refusal nothing moves: the editor stays open on the cell with the old value.
            // After an acceptance it is closed before the current cell changes, so the move finds
            // no edit to commit.
            if (commitEditor(true)) {
                closeOpenEditor();
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                    moveToNextCell(next);
                else if (key->modifiers() & Qt::ControlModifier)
                    FocusValidation::moveFocus(this, next);
                else
                    tabToNextCell(next);
            }
            // Taken in either case, so that neither the editor nor the delegate handles the same
            // key again.
            return true;
        }
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // A drop-down uses these keys to move through its own values.
            if (isList)
                return false;
            if (commitEditor(true)) {
                // Read after the commit, whose handlers may have moved the current cell.
                const QModelIndex from = currentIndex();
                closeOpenEditor();
                // The page keys move a single row here, as the arrows do. At the first or last row
                // the edit is still closed and the cell stays current.
                const int step = key->key() == Qt::Key_Up || key->key() == Qt::Key_PageUp ? -1 : 1;
                const int row = from.row() + step;
                if (row >= 0 && row < rowCount())
                    setCurrentCell(row, from.column());
            }
            return true;
        default:
            return false;
        }
    }
    case QEvent::FocusIn:
        enteredGrid();
        return false;
    case QEvent::FocusOut: {
        // Switching to another window, or opening a popup such as a drop-down's list or a context
        // menu, does not count as leaving the grid.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leftGrid();
        return false;
    }
    default:
        return QTableView::eventFilter(watched, event);
    }
}

void DataGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // A click on the empty area gives an invalid index, which also differs from the edited cell,
    // so it commits the edit too. A refusal drops the click altogether.
    if (m_editor && index != QModelIndex(m_editorIndex)) {
        // Another cell: the cell being edited is validated first, and may keep the operator.
        if (!commitEditor(true))
            return;
        closeOpenEditor();
    }
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const GridColumn &column = *m_columns[index.column()];
        // The button answers only in the row that is already current: a first click elsewhere
        // selects the row, a second one presses the button. Pressing it raises cellButtonClicked
        // without cellClicked.
        if (column.hasButton() && index.row() == currentRow() &&
            cellButtonRect(visualRect(index)).contains(pos)) {
            setCurrentIndex(index);
            cellButton(index);
            return;
        }
        if (!isFocusableColumn(index.column())) {
            // A cell that does not take the focus: its row becomes current, in a cell that does.
            int target = isFocusableColumn(currentColumn()) ? currentColumn() : -1;
            if (target < 0)
                target = firstFocusableColumn(0, 1);
            // With no focusable column at all the current cell stays. Either way cellClicked
            // reports the cell under the mouse, not the one made current.
            if (target >= 0)
                setCurrentCell(index.row(), target);
            const int row = index.row() + 1;
            const int col = index.column() + 1;
            EventGuard::run(guardName("Click"), [&] { Q_EMIT cellClicked(row, col); });
            return;
        }
    }
    // The view changes the current cell first, so the row events come before cellClicked and its
    // handler finds the clicked row current.
    QTableView::mousePressEvent(event);
    if (index.isValid()) {
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        EventGuard::run(guardName("Click"), [&] { Q_EMIT cellClicked(row, col); });
    }
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    // Tested after the view has handled the double click: if that opened an editor, it was the
    // start of an edit and not an activation.
    if (index.isValid() && !m_editor) {
        const int row = index.row() + 1;
        EventGuard::run(guardName("RowActivate"), [&] { Q_EMIT rowActivated(row); });
    }
}

void DataGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // Reached by Tab, a grid with rows stands on its first when it stands on none (the view does
    // so only the first time, not after its rows were replaced): Enter then has a row to open.
    const bool byTab =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byTab && !currentIndex().isValid() && rowCount() > 0)
        setCurrentCell(0, qMax(0, firstFocusableColumn(0, 1)));
    // Last, so that a gotFocus handler already finds the current row chosen above.
    enteredGrid();
}

void DataGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        leftGrid();
}

void DataGrid::enteredGrid()
{
    // The flag covers the view and its editors together, so moving the focus between them raises
    // gotFocus only once.
    if (m_hasFocus)
        return;
    m_hasFocus = true;
    EventGuard::run(guardName("GotFocus"), [this] { Q_EMIT gotFocus(); });
}

void DataGrid::leftGrid()
{
    // Looks at where the focus is now: in the grid or in one of its children, such as a cell
    // editor, it has not left. No focus widget at all counts as left.
    QWidget *now = QApplication::focusWidget();
    if (!m_hasFocus || (now && (now == this || isAncestorOf(now))))
        return;
    m_hasFocus = false;
    // An edited row is committed before lostFocus is raised, and the flag is cleared first so that
    // the same edit is not reported twice.
    if (m_rowEdited) {
        m_rowEdited = false;
        const int row = currentRow() + 1;
        EventGuard::run(guardName("LineCommitted"), [&] { Q_EMIT lineCommitted(row); });
    }
    EventGuard::run(guardName("LostFocus"), [this] { Q_EMIT lostFocus(); });
}

// Rows

void DataGrid::deleteRow(int row)
{
    // A row outside the grid is ignored and raises no event.
    if (row < 0 || row >= rowCount())
        return;
    // An edit in the row is dropped without validation, before the handler is asked; if the
    // handler then keeps the row, the typed text is gone all the same. An editor in another row
    // stays open.
    if (m_editorIndex.isValid() && m_editorIndex.row() == row)
        closeOpenEditor();
    if (!mayDelete(row))
        return;
    store()->removeRows(row, 1);
    EventGuard::run(guardName("RowsDeleted"), [this] { Q_EMIT rowsDeleted(); });
}

bool DataGrid::mayDelete(int row)
{
    const int number = row + 1;
    bool cancel = false;
    const bool ran = EventGuard::run(guardName("BeforeRowDelete"),
                                     [&] { Q_EMIT beforeRowDelete(number, cancel); });
    // A handler that failed may not have got as far as setting cancel, so its failure alone keeps
    // the row.
    return ran && !cancel;
}

void DataGrid::deleteSelectedRows()
{
    QList<int> rows;
    // Row numbers are copied out first, because removing rows changes the selection they are read
    // from.
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty())
        return;
    closeOpenEditor();
    // From the bottom up, so that a removal does not shift the rows still to go. With 2, 5 and 7
    // selected, removing 2 first would turn 5 into 4; starting with 7 leaves 5 and 2 correct, also
    // as the numbers given to beforeRowDelete.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    bool removed = false;
    for (int row : std::as_const(rows)) {
        // A refusal keeps this row only; the remaining rows are still asked about one by one.
        if (!mayDelete(row))
            continue;
        store()->removeRows(row, 1);
        removed = true;
    }
    // Raised once for the whole selection, and not when every row was kept.
    if (removed)
        EventGuard::run(guardName("RowsDeleted"), [this] { Q_EMIT rowsDeleted(); });
}
