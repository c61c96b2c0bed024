// The data grid's data, columns, styles and look; its editing and navigation are in
// DataGridEditing.cpp.

#include "platform/ui/DataGrid.h"

#include "platform/data/RecordsetModel.h"
#include "platform/ui/GridCellValues.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/GridPresentationModel.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Mnemonics.h"
#include "platform/ui/PickListModel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/ValueMatrixModel.h"
#include "platform/values/AppError.h"
#include "platform/values/ValueConversions.h"

#include <QHeaderView>
#include <QPlainTextEdit>

namespace {

// Puts one table view over two stores, a matrix of values filled by code and a model over a
// recordset; m_mode says which is in use and store() hands it out. The view sees neither directly
// but m_presentation, whose source is switched between them. m_columns runs parallel to the
// store's columns by index and holds their settings, so a change in the number of columns has to
// reach both, and applyColumns() then carries widths and hidden flags to the view. setDataMode()
// and setRecordset() close an open editor before they swap the data. Asking for an unknown column
// or style throws ItemNotFound.
constexpr qint32 ItemNotFound = 3265;

} // namespace

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent), m_recordsetModel(new RecordsetModel(this)),
      m_matrix(new ValueMatrixModel(this)), m_presentation(new GridPresentationModel(this))
{
    FocusValidation::install();
    Mnemonics::install();
    // These two styles are given a callback, because the header view holds its own font and
    // alignment and must be told when they change. Heading has to exist for as long as the grid
    // does: applyHeading() fetches it with at(), which throws when it is absent.
    for (const char *name : {"Heading", "GroupHeader"}) {
        const QString key = QString::fromLatin1(name);
        m_styles.emplace(key, std::make_unique<GridStyle>(key, [this] { applyHeading(); }));
    }
    m_presentation->setSourceModel(m_matrix);
    setModel(m_presentation);
    // The view does not take ownership of a delegate; being the grid's child is what gets it
    // deleted.
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Rows are chosen for deletion by their headers; cells are chosen one at a time.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    // Fixed row heights: the view never measures rows, so a hundred thousand cost nothing.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A font 16 pixels high gives rows of 22.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(Twips::toPixels(225));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // Connected to the presentation model, which stays the same when the store behind it changes,
    // so the connection holds in both modes.
    connect(m_presentation, &QAbstractItemModel::dataChanged, this, [this] { updatePreview(); });
    // A list whose rows are still to be fetched is read a page at a time, in the pick lists'
    // total order, as the operator scrolls to it.
    m_recordsetModel->setPaging(
        [](const QString &sql) {
            return PickListModel::pageStatement(sql, QString(), PickListModel::Filter::None);
        },
        PickListModel::PageSize);
    // Later pages are fetched while the view scrolls, when no caller is waiting for an exception,
    // so a failure arrives as a signal and is shown to the operator.
    connect(m_recordsetModel, &RecordsetModel::fetchFailed, this,
            [this](qint32 number, const QString &description) {
                MostraErro(guardName("FetchMore"), number, description);
            });
}

DataGrid::~DataGrid()
{
    // A grid that goes raises no events (its current row goes too), and the columns are asked
    // for by the delegate while the view goes: drop the model first.
    blockSignals(true);
    setModel(nullptr);
}

QString DataGrid::guardName(const char *event) const
{
    return objectName() + QLatin1Char('_') + QLatin1String(event);
}

QAbstractItemModel *DataGrid::store() const
{
    // The casts give both branches one type, which the conditional operator needs.
    return m_mode == DataMode::Bound ? static_cast<QAbstractItemModel *>(m_recordsetModel)
                                     : static_cast<QAbstractItemModel *>(m_matrix);
}

// Data

void DataGrid::setDataMode(DataMode mode)
{
    // Setting the mode already in use leaves the columns and their settings alone.
    if (mode == m_mode)
        return;
    closeOpenEditor();
    // Set before the next line, since store() chooses by it.
    m_mode = mode;
    m_presentation->setSourceModel(store());
    m_columns.clear();
    if (mode == DataMode::Bound) {
        rebuildColumnsFromRecordset();
    } else {
        // The matrix kept its columns while it was out of use, and each one gets a new GridColumn
        // with no key. Settings made before the switch are gone.
        for (int c = 0; c < m_matrix->columnCount(); ++c)
            m_columns.push_back(std::make_unique<GridColumn>(this, QString()));
        applyColumns();
    }
}

void DataGrid::setRecordset(RecordsetPtr recordset)
{
    closeOpenEditor();
    // Set directly: setDataMode() would first build the columns from the recordset being replaced.
    m_mode = DataMode::Bound;
    m_recordset = std::move(recordset);
    // The edited flag and the saved values belong to the old rows. The saved ones are filed by row
    // and column number and would otherwise be found again for unrelated cells.
    m_rowEdited = false;
    m_saved.clear();
    m_recordsetModel->setRecordset(m_recordset);
    if (m_presentation->sourceModel() != m_recordsetModel)
        m_presentation->setSourceModel(m_recordsetModel);
    // Comes after the model has the new fields, because Qt ignores a width set for a section that
    // does not exist yet.
    rebuildColumnsFromRecordset();
    // When no column can take the focus the search gives a negative index, and column 0 is used.
    if (rowCount() > 0)
        setCurrentCell(0, qMax(0, firstFocusableColumn(0, 1)));
}

void DataGrid::refresh()
{
    closeOpenEditor();
    if (m_mode == DataMode::Bound) {
        // Counted before the recordset is set again, to compare the old fields with the new. With
        // 5 columns before and after, the settings made on them are kept and put back on the view;
        // with 5 before and 6 after, the columns are built anew from the fields and those settings
        // are lost.
        const int columns = columnCount();
        m_recordsetModel->setRecordset(m_recordset);
        if (columnCount() != columns)
            rebuildColumnsFromRecordset();
        else
            applyColumns();
    }
    viewport()->update();
}

void DataGrid::rebuildColumnsFromRecordset()
{
    m_columns.clear();
    // With no recordset, or a closed one, the grid is left without columns.
    if (m_recordset && m_recordset->isOpen()) {
        for (const FieldInfo &field : m_recordset->fieldInfos()) {
            auto column = std::make_unique<GridColumn>(nullptr, field.name);
            column->setCaption(field.name);
            column->setType(field.type == FieldType::Other ? FieldType::Text : field.type);
            column->setEditLength(field.definedSize);
            m_columns.push_back(std::move(column));
        }
    }
    // Built without their grid, so that each setting above did not redraw the view.
    for (auto &column : m_columns)
        column->m_grid = this;
    applyColumns();
}

int DataGrid::rowCount() const
{
    return store()->rowCount();
}

void DataGrid::setRowCount(int rows)
{
    // A bound grid's rows are the recordset's. Only the matrix out of use is resized here, which
    // shows once the grid is back in Values mode.
    if (m_mode != DataMode::Values) {
        m_matrix->setRowCount(rows);
        return;
    }
    // An editor is closed only when its own row is to go: cutting 10 rows to 6 closes one in row 6
    // and leaves one in row 5 open. It has to happen before the row disappears.
    if (rows < m_matrix->rowCount() && m_editorIndex.isValid() && m_editorIndex.row() >= rows)
        closeOpenEditor();
    // One default for each column, in column order, handed to the matrix before it grows so that
    // the new rows can start with them.
    QVector<QVariant> defaults;
    for (const auto &column : m_columns)
        defaults.append(column->defaultValue());
    m_matrix->setRowDefaults(defaults);
    m_matrix->setRowCount(rows);
}

void DataGrid::addRows(int count)
{
    if (count > 0)
        setRowCount(rowCount() + count);
}

int DataGrid::columnCount() const
{
    return store()->columnCount();
}

void DataGrid::setColumnCount(int columns)
{
    // The matrix is resized in either mode; the columns below follow only when the matrix is the
    // store in use.
    m_matrix->setColumnCount(columns);
    if (m_mode != DataMode::Values)
        return;
    // Columns go from the end, so those that stay keep their index and settings. From 5 to 3 the
    // last two go; from 5 to 7 two without a key are added.
    while (int(m_columns.size()) > columns)
        m_columns.pop_back();
    while (int(m_columns.size()) < columns)
        m_columns.push_back(std::make_unique<GridColumn>(this, QString()));
    applyColumns();
}

QVariant DataGrid::value(int row, int column) const
{
    // Read from the store and not from the presentation model, so that the caller gets the value
    // held and not its look.
    return store()->index(row, column).data(Qt::EditRole);
}

QVariant DataGrid::value(int row, const QString &key) const
{
    const int index = columnIndex(key);
    if (index < 0)
        throw AppError(ItemNotFound, QStringLiteral("A grelha não tem a coluna %1.").arg(key));
    return value(row, index);
}

// Writes with no length check and no exception; the result says whether the store took the value.
// setValue() adds both around it.
bool DataGrid::writeCell(int row, int column, const QVariant &value)
{
    return store()->setData(store()->index(row, column), value, Qt::EditRole);
}

void DataGrid::setValue(int row, int column, const QVariant &value)
{
    // A value that does not fit is refused whole, the cell keeping its own: the code that set
    // it stops here, and the operator is told why.
    if (column >= 0 && column < int(m_columns.size()) &&
        !GridCellValues::fits(*m_columns[column], value))
        throw AppError(AppError::ValueTooLong,
                       GridCellValues::tooLongText(m_columns[column]->caption(),
                                                   int(value.toString().size()),
                                                   m_columns[column]->editLength()));
    // A refused write becomes an exception only in Bound mode and only when the model gives a
    // reason for it.
    if (!writeCell(row, column, value) && m_mode == DataMode::Bound &&
        !m_recordsetModel->refusal().isEmpty())
        throw AppError(AppError::ValueTooLong, m_recordsetModel->refusal());
}

void DataGrid::setValue(int row, const QString &key, const QVariant &value)
{
    const int index = columnIndex(key);
    if (index < 0)
        throw AppError(ItemNotFound, QStringLiteral("A grelha não tem a coluna %1.").arg(key));
    setValue(row, index, value);
}

QVariant DataGrid::savedValue(int row, int column) const
{
    // A cell with nothing saved gives an invalid QVariant; find() is used because it adds no
    // entry.
    const auto it = m_saved.find({row, column});
    return it == m_saved.end() ? QVariant() : it->second;
}

void DataGrid::setSavedValue(int row, int column, const QVariant &value)
{
    m_saved[{row, column}] = value;
}

// Columns

GridColumn &DataGrid::column(const QString &key)
{
    const int index = columnIndex(key);
    if (index < 0)
        throw AppError(ItemNotFound, QStringLiteral("A grelha não tem a coluna %1.").arg(key));
    return *m_columns[index];
}

GridColumn &DataGrid::column(int index)
{
    if (index < 0 || index >= int(m_columns.size()))
        throw AppError(ItemNotFound, QStringLiteral("A grelha não tem a coluna %1.").arg(index));
    return *m_columns[index];
}

int DataGrid::columnIndex(const QString &key) const
{
    for (int i = 0; i < int(m_columns.size()); ++i) {
        // Case is ignored and the first match wins. An empty key matches nothing, since the
        // columns made by setColumnCount() all have an empty one.
        if (!key.isEmpty() && m_columns[i]->key().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

GridColumn *DataGrid::columnAtPosition(int position)
{
    // Positions count from 1: with 4 columns, position 1 is the first and 4 the last, while 0 and
    // 5 give null where column() would throw.
    if (position < 1 || position > int(m_columns.size()))
        return nullptr;
    return m_columns[position - 1].get();
}

GridColumn &DataGrid::addColumn(const QString &key)
{
    if (m_mode != DataMode::Values)
        throw AppError(
            AppError::Unspecified,
            QStringLiteral("Uma grelha ligada a um recordset tem as colunas dos campos."));
    // Both additions go at the end, so the matrix column and its GridColumn get the same index.
    m_matrix->insertColumns(m_matrix->columnCount(), 1);
    m_columns.push_back(std::make_unique<GridColumn>(this, key));
    GridColumn &column = *m_columns.back();
    // Written to the member directly, leaving the redrawing to the single applyColumns() below.
    column.m_caption = key;
    applyColumns();
    // Each column is a separate heap object, so this reference survives the adding of more
    // columns. It ends when the columns are cleared or rebuilt, as setRecordset() does.
    return column;
}

void DataGrid::clearColumns()
{
    // Done while the columns still exist, as an open editor belongs to one of them.
    closeOpenEditor();
    m_columns.clear();
    m_saved.clear();
    m_rowEdited = false;
    if (m_mode == DataMode::Values)
        m_matrix->clear();
}

void DataGrid::columnChanged(const GridColumn *column)
{
    for (int i = 0; i < int(m_columns.size()); ++i) {
        // The column is found by its address; one that is not in the grid changes nothing.
        if (m_columns[i].get() != column)
            continue;
        setColumnWidth(i, Twips::toPixels(column->width()));
        setColumnHidden(i, column->isHidden());
        m_presentation->columnLookChanged(i);
        viewport()->update();
        // When the change leaves the current column unable to take the focus, the current cell
        // moves along its row to one that can. If there is none, it stays where it is.
        if (i == currentColumn() && !isFocusableColumn(i) && currentRow() >= 0) {
            const int other = firstFocusableColumn(0, 1);
            if (other >= 0)
                setCurrentCell(currentRow(), other);
        }
        return;
    }
}

void DataGrid::applyColumns()
{
    for (int i = 0; i < int(m_columns.size()); ++i) {
        setColumnWidth(i, Twips::toPixels(m_columns[i]->width()));
        setColumnHidden(i, m_columns[i]->isHidden());
    }
    // With no columns the last index would be -1, which is no valid range to announce.
    if (!m_columns.empty())
        m_presentation->columnLookChanged(0),
            m_presentation->headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
    viewport()->update();
}

// Styles

GridStyle &DataGrid::style(const QString &name)
{
    const auto it = m_styles.find(name);
    if (it == m_styles.end())
        throw AppError(ItemNotFound, QStringLiteral("A grelha não tem o estilo %1.").arg(name));
    return *it->second;
}

GridStyle &DataGrid::addStyle(const QString &name)
{
    if (m_styles.count(name))
        throw AppError(AppError::Unspecified,
                       QStringLiteral("A grelha já tem o estilo %1.").arg(name));
    return *m_styles.emplace(name, std::make_unique<GridStyle>(name)).first->second;
}

bool DataGrid::hasStyle(const QString &name) const
{
    return m_styles.count(name) > 0;
}

void DataGrid::clearStyles()
{
    for (auto it = m_styles.begin(); it != m_styles.end();) {
        // The two built-in styles are stepped over. For the others erase() gives the next
        // position, since an iterator to an erased entry cannot be advanced.
        if (it->first == QLatin1String("Heading") || it->first == QLatin1String("GroupHeader"))
            ++it;
        else
            it = m_styles.erase(it);
    }
}

void DataGrid::applyHeading()
{
    const GridStyle &heading = *m_styles.at(QStringLiteral("Heading"));
    // A heading style without a font falls back to the grid's font; one without an alignment
    // leaves the header's present alignment as it is.
    horizontalHeader()->setFont(heading.font().value_or(font()));
    if (heading.alignment())
        horizontalHeader()->setDefaultAlignment(*heading.alignment());
    if (!m_columns.empty())
        m_presentation->headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

// Switches and look

void DataGrid::setAllowEdit(bool allow)
{
    // An editor already open would otherwise outlast the switch.
    if (!allow)
        closeOpenEditor();
    m_allowEdit = allow;
    viewport()->update();
}

int DataGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int DataGrid::currentColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

void DataGrid::setCurrentCell(int row, int column)
{
    // The index has to come from the view's own model, the presentation; one from store() belongs
    // to another model.
    setCurrentIndex(model()->index(row, column));
}

void DataGrid::setAlternatingColours(const QColor &first, const QColor &second)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, first);
    p.setColor(QPalette::AlternateBase, second);
    setPalette(p);
    setAlternatingRowColors(true);
}

void DataGrid::setBackColor(const QColor &colour)
{
    QPalette p = palette();
    // While alternating rows are on, this changes only the rows drawn with Base; the others keep
    // AlternateBase.
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void DataGrid::setRedraw(bool redraw)
{
    setUpdatesEnabled(redraw);
    // Updates asked for while they were disabled were dropped, so the visible cells are asked for
    // again.
    if (redraw)
        viewport()->update();
}

void DataGrid::setWidthTwips(double twips)
{
    // Kept as given, because whole pixels cannot always give it back: at 15 twips to the pixel,
    // 1000 twips are 66.67 pixels, and no whole number of pixels converts to 1000. widthTwips()
    // returns this value when it is above 0.
    m_widthTwips = twips;
    resize(Twips::toPixels(twips), height());
}

double DataGrid::widthTwips() const
{
    return m_widthTwips > 0 ? m_widthTwips : Twips::fromPixels(width());
}

void DataGrid::setPreviewPane(bool visible, const QString &columnKey)
{
    // Made the first time it is wanted; afterwards it is only shown or hidden.
    if (visible && !m_preview) {
        m_preview = new QPlainTextEdit(this);
        m_preview->setObjectName(QStringLiteral("previewPane"));
        m_preview->setReadOnly(true);
        // Keeps the keyboard with the grid when the pane is clicked.
        m_preview->setFocusPolicy(Qt::NoFocus);
    }
    if (m_preview)
        m_preview->setVisible(visible);
    m_previewKey = columnKey;
    // Visibility and key are settled first: updateGeometries() makes or removes the room according
    // to the one, and updatePreview() looks up the column by the other.
    updateGeometries();
    updatePreview();
}

void DataGrid::setPreviewFont(const QFont &font)
{
    // This also shows the pane, creating it if needed, so the pointer used next is not null.
    setPreviewPane(true, m_previewKey);
    m_preview->setFont(font);
}

QString DataGrid::previewText() const
{
    // isVisible() is false as well while the grid itself is not shown, and the text is then empty.
    return m_preview && m_preview->isVisible() ? m_preview->toPlainText() : QString();
}

void DataGrid::updatePreview()
{
    if (!m_preview || !m_preview->isVisible())
        return;
    const int row = currentRow();
    const int index = columnIndex(m_previewKey);
    // With no current row, or a key that no column has, the pane is emptied so that it does not
    // keep an earlier row's text.
    m_preview->setPlainText(row >= 0 && index >= 0 ? Mod_Tools::ValorTexto(value(row, index))
                                                   : QString());
}

void DataGrid::updateGeometries()
{
    // Runs first because it sets the margins the headers need; the code below keeps left, top and
    // right and changes only the bottom.
    QTableView::updateGeometries();
    if (!m_preview || !m_preview->isVisible()) {
        const QMargins margins = viewportMargins();
        if (margins.bottom() != 0)
            setViewportMargins(margins.left(), margins.top(), margins.right(), 0);
        return;
    }
    // The pane takes the lower half, under the rows and above the scroll bar.
    const int paneHeight = height() / 2;
    const QMargins margins = viewportMargins();
    // Changing the margins resizes the viewport, which leads back into this method. The comparison
    // lets that inner pass end instead of setting them again.
    if (margins.bottom() != paneHeight)
        setViewportMargins(margins.left(), margins.top(), margins.right(), paneHeight);
    // Read after the margins are set, when the viewport has its reduced height. bottom() is the
    // last pixel row inside it: from top 20 with height 180 it is 199, and the pane starts at 200.
    const QRect area = viewport()->geometry();
    m_preview->setGeometry(frameWidth(), area.bottom() + 1, width() - 2 * frameWidth(), paneHeight);
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateGeometries();
}
