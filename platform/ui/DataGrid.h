#pragma once
// The data grid of the desk's windows. Bound to a recordset (one column per field, keyed by the
// field's name) or holding its own value matrix that grows by rows; columns by key with caption,
// type, width in twips, edit length, read-only, focusable and hidden flags, defaults, alignment
// and display picture; check-box cells, drop-downs of coded values and cell buttons; switches
// for adding, deleting and editing rows; Enter and Tab move to the next focusable cell, and Tab
// from the last cell (Shift+Tab from the first), or Ctrl+Tab from any, on to the window's next
// (previous) control. In a list, a grid where no cell can be edited, Tab goes on to the next
// control at once, and Enter on a row activates it as a double-click does, when the window
// handles activations.
//
// Numbering, as the windows count: the value matrix and cells count rows and columns from 0;
// the events count them from 1 (row 0 in a row change means "no row").
//
// A cell edit is validated when the operator leaves the cell (Tab, Enter, another cell, another
// control that causes validation): the new value is in the cell while validateCell runs; a
// refusal puts back the value before the edit and keeps the operator in the cell.

#include "platform/data/Recordset.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/GridStyle.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

#include <map>
#include <memory>
#include <vector>

class ColumnFitter;
class QPlainTextEdit;
class RecordsetModel;
class ValueMatrixModel;
class GridPresentationModel;

class DataGrid : public QTableView, public ValidatingControl
{
    Q_OBJECT
public:
    enum class DataMode { Bound = 0, Values = 1 };

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    // Data
    DataMode dataMode() const { return m_mode; }
    void setDataMode(DataMode mode);
    // Binds the grid to the recordset: the columns are rebuilt from its fields. A list whose
    // rows are still to be fetched (AcessoDados::abreRecordsetDiferido) is read a page at a time
    // as the operator scrolls to its end; its rows count and are reached as they are read, and
    // it is read whole before a row is added to it. The recordset's RecordCount stays exact.
    void setRecordset(RecordsetPtr recordset);
    RecordsetPtr recordset() const { return m_recordset; }
    // Reads the bound rows again, keeping the columns as they are set.
    void refresh();

    int rowCount() const;
    // Unbound: the matrix grows (new rows take the columns' default values) or shrinks.
    void setRowCount(int rows);
    void addRows(int count);
    int columnCount() const;
    // Unbound: columns without a key are added or removed at the end.
    void setColumnCount(int columns);

    // Cells, rows and columns from 0; no event is raised. A text longer than its column's edit
    // length, or a value the bound recordset cannot hold, is refused whole: the cell keeps its
    // value and the error (AppError::ValueTooLong) says why.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &key) const;
    void setValue(int row, int column, const QVariant &value);
    void setValue(int row, const QString &key, const QVariant &value);
    // The value a cell had when its current edit started (or as a window stored it).
    QVariant savedValue(int row, int column) const;
    void setSavedValue(int row, int column, const QVariant &value);

    // Columns. column() raises an error for a key the grid does not have.
    GridColumn &column(const QString &key);
    GridColumn &column(int index);
    int columnIndex(const QString &key) const; // -1 when there is none
    bool hasColumn(const QString &key) const { return columnIndex(key) >= 0; }
    // By position as the windows count columns: 0 is the row header (none), 1 the first column.
    GridColumn *columnAtPosition(int position);
    // Unbound: a new column at the end.
    GridColumn &addColumn(const QString &key);
    // Unbound: every column (and its values) goes.
    void clearColumns();

    // Styles by name; "Heading" and "GroupHeader" always exist. addStyle raises an error for a
    // name that exists; style() for one that does not.
    GridStyle &style(const QString &name);
    GridStyle &addStyle(const QString &name);
    bool hasStyle(const QString &name) const;
    // Removes the styles the windows added; the two built-in ones stay.
    void clearStyles();

    // Editing switches.
    bool allowAdd() const { return m_allowAdd; }
    void setAllowAdd(bool allow) { m_allowAdd = allow; }
    bool allowDelete() const { return m_allowDelete; }
    void setAllowDelete(bool allow) { m_allowDelete = allow; }
    bool allowEdit() const { return m_allowEdit; }
    void setAllowEdit(bool allow);

    // Current cell, from 0; -1 when there is none.
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    bool isEditing() const { return m_editor != nullptr; }
    // Puts a text in the current cell as if typed (an editor opens when none is), so that a Tab
    // commits and validates it.
    void setCurrentCellText(const QString &text);
    // Removes a row as the operator's Delete does: beforeRowDelete, then rowsDeleted, unless
    // the handler cancelled it.
    void deleteRow(int row);

    // The current row was changed: lineCommitted is raised when the operator leaves it.
    bool rowChangedFlag() const { return m_rowEdited; }
    void setRowChangedFlag(bool changed) { m_rowEdited = changed; }

    // Look.
    void setAlternatingColours(const QColor &first, const QColor &second);
    void setBackColor(const QColor &colour);
    // Painting off while a window changes many cells.
    void setRedraw(bool redraw);
    void setWidthTwips(double twips);
    double widthTwips() const;
    // A pane under the rows showing the current row's value of one column.
    void setPreviewPane(bool visible, const QString &columnKey = QString());
    void setPreviewFont(const QFont &font);
    QString previewText() const;

    bool validateOnLeave() override;
    bool tabLeavesControl() const override { return false; }

Q_SIGNALS:
    // The cell holds the new value; cancel refuses it (the old value is put back).
    void validateCell(int row, int column, const QVariant &newValue, const QVariant &oldValue,
                      bool &cancel);
    void cellEdited(int row, int column);
    void cellButtonClicked(int row, int column);
    void editStarting(int row, int column);
    // A row in which cells were edited was left (for another row, or the grid lost the focus).
    void lineCommitted(int row);
    // Another row became current; previousRow is the row left, 0 when none.
    void rowChanged(int previousRow);
    void rowActivated(int row);
    void cellClicked(int row, int column);
    // A row is about to go (the operator's Delete or deleteRow); setting cancel keeps it, as
    // does a handler that fails.
    void beforeRowDelete(int row, bool &cancel);
    void rowsDeleted();
    // Every key, before the grid handles it; 0 swallows it. Also while a cell is being edited.
    void keyDown(int &key, Qt::KeyboardModifiers modifiers);
    void keyPress(int &keyAscii);
    void gotFocus();
    void lostFocus();

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class GridColumn;
    friend class GridPresentationModel;
    friend class GridDelegate;

    void columnChanged(const GridColumn *column);
    void applyColumns();
    void applyHeading();
    void rebuildColumnsFromRecordset();
    QAbstractItemModel *store() const;
    // False when the store refused the value (the cell keeps its own).
    bool writeCell(int row, int column, const QVariant &value);
    void tellTooLong(const QString &caption, int length, int maxLength);
    void tellRefusal();
    bool emitKeys(QKeyEvent *event);
    bool commitEditor(bool keepOnRefusal);
    void closeOpenEditor();
    // False when there is no next (previous) cell to move to.
    bool moveToNextCell(bool next);
    void tabToNextCell(bool next);
    int firstFocusableColumn(int from, int step) const;
    bool isFocusableColumn(int column) const;
    bool appendRowForOperator();
    // A list: no shown cell can be edited.
    bool isList() const;
    // A list whose row activations the window listens to.
    bool enterActivatesRows() const;
    bool isEmptyRow(int row) const;
    void deleteSelectedRows();
    // Raises beforeRowDelete for the row (from 0): false when it is to stay.
    bool mayDelete(int row);
    void toggleCheck(const QModelIndex &index);
    void cellButton(const QModelIndex &index);
    QRect cellButtonRect(const QRect &cell) const;
    void enteredGrid();
    void leftGrid();
    void updatePreview();
    QString guardName(const char *event) const;

    DataMode m_mode = DataMode::Values;
    RecordsetPtr m_recordset;
    RecordsetModel *m_recordsetModel;
    ValueMatrixModel *m_matrix;
    GridPresentationModel *m_presentation;
    ColumnFitter *m_fitter;
    std::vector<std::unique_ptr<GridColumn>> m_columns;
    std::map<QString, std::unique_ptr<GridStyle>> m_styles;
    std::map<std::pair<int, int>, QVariant> m_saved;
    bool m_allowAdd = false;
    bool m_allowDelete = false;
    bool m_allowEdit = true;
    bool m_rowEdited = false;
    bool m_hasFocus = false;
    bool m_committing = false;
    bool m_keepEditor = false;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_editorIndex;
    QVariant m_editStartValue;
    double m_widthTwips = 0;
    QPlainTextEdit *m_preview = nullptr;
    QString m_previewKey;
};
