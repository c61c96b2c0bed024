#pragma once
// How a grid's columns share the width its view has. The design's widths stand while they fit;
// when they do not, the columns are scaled together to the room, keeping the design's
// proportions; and no column is ever made narrower than what it must show whole (its caption
// and its figures), the others giving way to it.

#include <QAbstractItemView>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <vector>

class QHelpEvent;
class QTableView;

namespace ColumnFit {

struct Column
{
    int design = 0;  // the design's width, in pixels
    int minimum = 0; // the least it may be given, in pixels
};

// The columns' widths in the room, in pixels. While the designs fit they stand (a column whose
// minimum is wider grows, the others shrinking towards their own minimums to make room for it);
// when they do not fit they are scaled to fill the room exactly. No width is below its minimum,
// so the widths add up to more than the room only when the minimums alone do not fit in it.
std::vector<int> widths(const std::vector<Column> &columns, int room);

// Whether a cell's text is a figure (a number, an amount, a date, a code of digits): made of
// digits and the signs that write them, never cut short.
bool isFigure(const QString &text);

// The header data role by which a view's model says that a column holds codes (article codes,
// document keys, plates): read aloud at the counter like figures, they are never cut short
// either. The columns that give way are the names and descriptions, whose texts may end in "…".
constexpr int CodesRole = Qt::UserRole + 0x4b0;

} // namespace ColumnFit

// Keeps a table view's shown columns fitted to its view: called whenever the view's width, its
// rows or its columns change, it gives each column its width by the rule above, the design
// widths coming from the view's owner and the minimums from the captions and the figures and
// codes of the rows shown so far (each measured in the font it is drawn with; the rows come
// into the measure as the view is scrolled to them, so a list of any length costs the same).
// A column the operator widens or narrows by hand keeps that width for as long as the view
// lives and shows the same column there; the others share the rest. A text that its column
// shows cut (it ends in "…") is shown whole in the cell's tooltip.
class ColumnFitter : public QObject
{
public:
    // designWidth gives the design's width of a column in pixels.
    ColumnFitter(QTableView *view, std::function<int(int column)> designWidth);

    // Fits the columns now (the owner calls it when a design width or a hidden flag changed).
    // A view that is not shown is fitted when it is.
    void fit();
    // A column's texts may read otherwise now (its picture, type or font changed): measured
    // again, then fitted. -1 for every column.
    void columnChanged(int column);
    // The least a column may have: its caption and its widest figure, whole.
    int minimum(int column) const;
    // Whether a text can be shown whole in a cell of a column at its present width.
    bool fitsCell(const QModelIndex &index, const QString &text) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QAbstractItemModel *model);
    bool showWholeText(QHelpEvent *event);
    void measureOnScreen();
    int cellWidth(const QModelIndex &index, const QString &text) const;
    int captionWidth(int column) const;
    QString caption(int column) const;
    // The width the operator gave the column, while it shows the caption it had then; 0 for none.
    int operatorWidth(int column) const;
    void sectionResized(int column, int oldSize, int newSize);

    QTableView *m_view;
    std::function<int(int)> m_design;
    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_connections;
    // The widest figure or code measured so far in each column, in pixels with the cell's margins.
    std::vector<int> m_figures;
    // Columns to be measured anew before the next fit; all of them after a reset.
    std::vector<int> m_stale;
    bool m_allStale = true;
    bool m_fitting = false;
    // The operator's hand on the header: a width set then is the operator's.
    bool m_operatorResizing = false;
    struct OperatorWidth
    {
        QString caption;
        int width = 0;
    };
    std::map<int, OperatorWidth> m_operatorWidths;
};
