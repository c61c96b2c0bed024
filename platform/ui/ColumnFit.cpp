// The columns' share of a grid's width.

#include "platform/ui/ColumnFit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QtMath>

#include <algorithm>
#include <numeric>
#include <utility>

namespace ColumnFit {

std::vector<int> widths(const std::vector<Column> &columns, int room)
{
    const int n = int(columns.size());
    std::vector<int> out(n, 0);
    if (n == 0)
        return out;
    qint64 designs = 0;
    qint64 needs = 0;
    qint64 minimums = 0;
    for (const Column &c : columns) {
        designs += qMax(0, c.design);
        needs += qMax(c.design, c.minimum);
        minimums += qMax(0, c.minimum);
    }
    // What the columns fill together: the designs (grown where a minimum asks for it) as long
    // as that fits; else the room, or the minimums alone when even they do not fit.
    const qint64 total = qMax(minimums, qMin<qint64>(needs, qMax(room, 0)));

    // Columns held at their minimum take it first; the others share what is left in the
    // proportions of their designs, and any of them that would fall below its minimum is held
    // at it in turn.
    std::vector<bool> held(n, false);
    for (bool changed = true; changed;) {
        changed = false;
        qint64 left = total;
        qint64 shares = 0;
        for (int i = 0; i < n; ++i) {
            if (held[i])
                left -= columns[i].minimum;
            else
                shares += qMax(0, columns[i].design);
        }
        for (int i = 0; i < n; ++i) {
            if (held[i])
                continue;
            const double share =
                shares > 0 ? double(left) * qMax(0, columns[i].design) / double(shares) : 0;
            if (share < columns[i].minimum) {
                held[i] = true;
                changed = true;
            }
        }
    }

    // Whole pixels: each free column its share rounded down, the pixels left over to the free
    // columns from the first, so that together they fill the total exactly.
    qint64 left = total;
    qint64 shares = 0;
    std::vector<int> free;
    for (int i = 0; i < n; ++i) {
        if (held[i]) {
            out[i] = columns[i].minimum;
            left -= columns[i].minimum;
        } else {
            free.push_back(i);
            shares += qMax(0, columns[i].design);
        }
    }
    qint64 given = 0;
    for (int i : free) {
        out[i] = shares > 0 ? int(left * qMax(0, columns[i].design) / shares) : 0;
        given += out[i];
    }
    for (int k = 0; given < left && !free.empty(); k = (k + 1) % int(free.size()), ++given)
        ++out[free[k]];
    return out;
}

bool isFigure(const QString &text)
{
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digit = true;
            continue;
        }
        if (c.isSpace())
            continue;
        switch (c.unicode()) {
        case '.':
        case ',':
        case ':':
        case '/':
        case '-':
        case '+':
        case '%':
            continue;
        default:
            return false;
        }
    }
    return digit;
}

} // namespace ColumnFit

ColumnFitter::ColumnFitter(QTableView *view, std::function<int(int)> designWidth)
    : QObject(view), m_view(view), m_design(std::move(designWidth))
{
    // The view's width changes when it is resized and when its vertical scroll bar comes and
    // goes: both resize its viewport.
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
}

bool ColumnFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::ToolTip &&
        showWholeText(static_cast<QHelpEvent *>(event)))
        return true;
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
        (watched == m_view &&
         (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)))
        fit();
    return QObject::eventFilter(watched, event);
}

void ColumnFitter::watch(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_model = model;
    m_figures.clear();
    m_stale.clear();
    m_allStale = true;
    if (!model)
        return;
    const auto all = [this] { columnChanged(-1); };
    m_connections << connect(model, &QAbstractItemModel::modelReset, this, all)
                  << connect(model, &QAbstractItemModel::layoutChanged, this, all)
                  << connect(model, &QAbstractItemModel::columnsInserted, this, all)
                  << connect(model, &QAbstractItemModel::columnsRemoved, this, all)
                  << connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { fit(); })
                  << connect(model, &QAbstractItemModel::rowsInserted, this,
                             [this](const QModelIndex &parent, int first, int last) {
                                 if (parent.isValid())
                                     return;
                                 if (!m_allStale)
                                     measureRows(first, last);
                                 fit();
                             })
                  << connect(model, &QAbstractItemModel::dataChanged, this,
                             [this](const QModelIndex &from, const QModelIndex &to) {
                                 if (from.parent().isValid())
                                     return;
                                 if (!m_allStale)
                                     measureRows(from.row(), to.row());
                                 fit();
                             });
}

int ColumnFitter::cellWidth(const QModelIndex &index, const QString &text) const
{
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetricsF metrics(font.isValid() ? font.value<QFont>() : m_view->font());
    // The item views draw a cell's text inside a margin at either side, and the grid's line
    // takes a pixel of the cell.
    const int margin =
        m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
    return qCeil(metrics.horizontalAdvance(text)) + 2 * margin + (m_view->showGrid() ? 1 : 0);
}

int ColumnFitter::captionWidth(int column) const
{
    const QAbstractItemModel *model = m_view->model();
    const QString caption = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (caption.isEmpty())
        return 0;
    QHeaderView *header = m_view->horizontalHeader();
    const QVariant font = model->headerData(column, Qt::Horizontal, Qt::FontRole);
    const QFontMetricsF metrics(font.isValid() ? font.value<QFont>() : header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return qCeil(metrics.horizontalAdvance(caption)) + 2 * margin;
}

void ColumnFitter::measureRows(int first, int last, int onlyColumn)
{
    const QAbstractItemModel *model = m_view->model();
    if (!model)
        return;
    const int columns = model->columnCount();
    if (int(m_figures.size()) < columns)
        m_figures.resize(columns, 0);
    last = qMin(last, model->rowCount() - 1);
    for (int row = qMax(0, first); row <= last; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (onlyColumn >= 0 && column != onlyColumn)
                continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (ColumnFit::isFigure(text))
                m_figures[column] = qMax(m_figures[column], cellWidth(index, text));
        }
    }
}

void ColumnFitter::measureAll()
{
    m_figures.clear();
    if (const QAbstractItemModel *model = m_view->model())
        measureRows(0, model->rowCount() - 1);
}

int ColumnFitter::minimum(int column) const
{
    const int figure = column < int(m_figures.size()) ? m_figures[column] : 0;
    // The header makes no section narrower than its own least.
    return std::max(
        {figure, captionWidth(column), m_view->horizontalHeader()->minimumSectionSize()});
}

void ColumnFitter::columnChanged(int column)
{
    if (column < 0)
        m_allStale = true;
    else if (std::find(m_stale.begin(), m_stale.end(), column) == m_stale.end())
        m_stale.push_back(column);
    fit();
}

bool ColumnFitter::showWholeText(QHelpEvent *event)
{
    // A tooltip of the list's own goes first.
    const QModelIndex index = m_view->indexAt(event->pos());
    if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
        return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty() || fitsCell(index, text))
        return false;
    QToolTip::showText(event->globalPos(), text, m_view->viewport(), m_view->visualRect(index));
    return true;
}

bool ColumnFitter::fitsCell(const QModelIndex &index, const QString &text) const
{
    return cellWidth(index, text) <= m_view->columnWidth(index.column());
}

void ColumnFitter::fit()
{
    if (m_fitting || !m_view->model())
        return;
    if (m_model != m_view->model())
        watch(m_view->model());
    // Widths are of no use to a grid not on the screen; it is fitted when it is shown.
    if (!m_view->isVisible())
        return;
    m_fitting = true;
    const QAbstractItemModel *model = m_view->model();
    if (std::exchange(m_allStale, false)) {
        m_stale.clear();
        measureAll();
    }
    for (int column : std::exchange(m_stale, {})) {
        if (column < int(m_figures.size()))
            m_figures[column] = 0;
        measureRows(0, model->rowCount() - 1, column);
    }
    std::vector<int> shown;
    std::vector<ColumnFit::Column> columns;
    const int count = m_view->model()->columnCount();
    for (int c = 0; c < count; ++c) {
        if (m_view->isColumnHidden(c))
            continue;
        shown.push_back(c);
        columns.push_back({m_design(c), minimum(c)});
    }
    const std::vector<int> widths = ColumnFit::widths(columns, m_view->viewport()->width());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (m_view->columnWidth(shown[i]) != widths[i])
            m_view->setColumnWidth(shown[i], widths[i]);
    }
    m_fitting = false;
}
