#pragma once
// A data grid's cell editors: a line held to the column's edit length (with the cell button when
// the column has one) or a drop-down of coded values; check boxes toggle in place. The editors
// never write to the store: the grid writes an edit itself, once it is validated.

#include <QStyledItemDelegate>

class DataGrid;
class GridColumn;
class QLineEdit;

class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(DataGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    bool eventFilter(QObject *object, QEvent *event) override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The line of an editor (itself, or the line beside its cell button); none for a drop-down.
    static QLineEdit *lineEditOf(QWidget *editor);
    // What an editor holds: a line's text, a drop-down's code (invalid when none is chosen).
    static QVariant editorValue(QWidget *editor);
    // Puts a cell's value in an editor, and remembers it as what the editor started with.
    static void setEditorValue(QWidget *editor, const GridColumn &column, const QVariant &value);

private:
    DataGrid *m_grid;
};
