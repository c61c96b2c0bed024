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
    // Rows scrolled into view are measured as they come.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fit(); });
    QHeaderView *header = m_view->horizontalHeader();
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, &ColumnFitter::sectionResized);
}

bool ColumnFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->horizontalHeader()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_operatorResizing = true;
            break;
        case QEvent::MouseButtonRelease:
            // The others share again what the operator's column leaves them.
            if (std::exchange(m_operatorResizing, false))
                fit();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched == m_view->viewport() && event->type() == QEvent::ToolTip &&
        showWholeText(static_cast<QHelpEvent *>(event)))
        return true;
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
        (watched == m_view &&
         (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)))
        fit();
    return QObject::eventFilter(watched, event);
}

void ColumnFitter::sectionResized(int column, int, int newSize)
{
    if (m_fitting || !m_operatorResizing)
        return;
    m_operatorWidths[column] = {caption(column), newSize};
}

int ColumnFitter::operatorWidth(int column) const
{
    const auto it = m_operatorWidths.find(column);
    return it != m_operatorWidths.end() && it->second.caption == caption(column) ? it->second.width
                                                                                 : 0;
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
    const auto rows = [this](const QModelIndex &parent) {
        if (!parent.isValid())
            fit();
    };
    m_connections << connect(model, &QAbstractItemModel::modelReset, this, all)
                  << connect(model, &QAbstractItemModel::layoutChanged, this, all)
                  << connect(model, &QAbstractItemModel::columnsInserted, this, all)
                  << connect(model, &QAbstractItemModel::columnsRemoved, this, all)
                  << connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { fit(); })
                  << connect(model, &QAbstractItemModel::rowsInserted, this, rows)
                  << connect(model, &QAbstractItemModel::dataChanged, this,
                             [rows](const QModelIndex &from) { rows(from.parent()); });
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

QString ColumnFitter::caption(int column) const
{
    const QAbstractItemModel *model = m_view->model();
    return model ? model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                 : QString();
}

int ColumnFitter::captionWidth(int column) const
{
    const QString text = caption(column);
    if (text.isEmpty())
        return 0;
    QHeaderView *header = m_view->horizontalHeader();
    const QVariant font = m_view->model()->headerData(column, Qt::Horizontal, Qt::FontRole);
    const QFontMetricsF metrics(font.isValid() ? font.value<QFont>() : header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return qCeil(metrics.horizontalAdvance(text)) + 2 * margin;
}

void ColumnFitter::measureOnScreen()
{
    const QAbstractItemModel *model = m_view->model();
    const int rows = model->rowCount();
    if (rows == 0)
        return;
    // The rows the view shows now: a list's other rows are measured when scrolled to, so that
    // the cost of a fit does not grow with the list.
    const int first = qMax(0, m_view->rowAt(0));
    int last = m_view->rowAt(m_view->viewport()->height() - 1);
    if (last < 0) {
        // The rows end above the view's bottom (or are not laid out yet): a page at most.
        const int row = qMax(1, m_view->verticalHeader()->defaultSectionSize());
        last = qMin(rows - 1, first + m_view->viewport()->height() / row + 1);
    }
    const int columns = model->columnCount();
    if (int(m_figures.size()) < columns)
        m_figures.resize(columns, 0);
    for (int column = 0; column < columns; ++column) {
        if (m_view->isColumnHidden(column))
            continue;
        const bool codes = model->headerData(column, Qt::Horizontal, ColumnFit::CodesRole).toBool();
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (codes || ColumnFit::isFigure(text))
                m_figures[column] = qMax(m_figures[column], cellWidth(index, text));
        }
    }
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
    if (m_fitting || m_operatorResizing || !m_view->model())
        return;
    if (m_model != m_view->model())
        watch(m_view->model());
    // Widths are of no use to a grid not on the screen; it is fitted when it is shown.
    if (!m_view->isVisible())
        return;
    m_fitting = true;
    if (std::exchange(m_allStale, false)) {
        m_stale.clear();
        m_figures.clear();
    }
    for (int column : std::exchange(m_stale, {})) {
        if (column < int(m_figures.size()))
            m_figures[column] = 0;
    }
    measureOnScreen();
    // The operator's columns keep their widths; the others share the room they leave.
    std::vector<int> shown;
    std::vector<ColumnFit::Column> columns;
    int room = m_view->viewport()->width();
    const int count = m_view->model()->columnCount();
    for (int c = 0; c < count; ++c) {
        if (m_view->isColumnHidden(c))
            continue;
        if (const int width = operatorWidth(c)) {
            room -= width;
            if (m_view->columnWidth(c) != width)
                m_view->setColumnWidth(c, width);
            continue;
        }
        shown.push_back(c);
        columns.push_back({m_design(c), minimum(c)});
    }
    const std::vector<int> widths = ColumnFit::widths(columns, room);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (m_view->columnWidth(shown[i]) != widths[i])
            m_view->setColumnWidth(shown[i], widths[i]);
    }
    m_fitting = false;
}
