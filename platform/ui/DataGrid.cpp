// The data grid: a table view over a presentation of its store (the bound recordset or the
// value matrix), with a delegate for its editors and the cell-validation rules of the desk.

#include "platform/ui/DataGrid.h"

#include "platform/data/RecordsetModel.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/ValueMatrixModel.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"
#include "platform/values/Format.h"
#include "platform/values/NumberText.h"
#include "platform/values/RegionalSettings.h"
#include "platform/values/ValueConversions.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QValidator>

#include <cmath>
#include <functional>
#include <utility>

namespace {

constexpr qint32 ItemNotFound = 3265;

bool isNumericType(FieldType type)
{
    switch (type) {
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
    case FieldType::Currency:
    case FieldType::Double:
        return true;
    default:
        return false;
    }
}

bool isEmptyValue(const QVariant &value)
{
    return !value.isValid() || value.isNull() ||
           (value.metaType().id() == QMetaType::QString && value.toString().isEmpty());
}

bool truthy(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().units() != 0;
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        const std::optional<double> number = parseNumber(text);
        return number && *number != 0;
    }
    return value.toDouble() != 0 || value.toBool();
}

std::optional<double> numberOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toDouble();
    if (value.metaType().id() == QMetaType::QString)
        return parseNumber(value.toString());
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QDate readDate(const QString &text, const QString &picture)
{
    QStringList patterns;
    if (!picture.isEmpty()) {
        QString qt = picture;
        qt.replace(QLatin1String("mm"), QLatin1String("MM"));
        patterns << qt;
    }
    patterns << RegionalSettings::current().shortDatePattern() << QStringLiteral("dd-MM-yyyy")
             << QStringLiteral("yyyy-MM-dd");
    for (const QString &pattern : std::as_const(patterns)) {
        const QDate date = QDate::fromString(text.trimmed(), pattern);
        if (date.isValid())
            return date;
    }
    return QDate();
}

// What a cell shows for its value.
QString displayText(const GridColumn &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (column.editor() == GridColumn::Editor::CheckBox)
        return QString();
    if (column.editor() == GridColumn::Editor::List)
        return column.labelOf(value);
    const QString picture = column.format();
    if (isNumericType(column.type())) {
        if (value.metaType() == QMetaType::fromType<Currency>())
            return picture.isEmpty() ? Format::generalNumber(value.value<Currency>())
                                     : Format::number(value.value<Currency>(), picture);
        if (const std::optional<double> number = numberOf(value))
            return Format::number(*number, picture);
        return value.toString();
    }
    if (column.type() == FieldType::Date || column.type() == FieldType::DateTime) {
        if (value.metaType().id() == QMetaType::QDate)
            return picture.isEmpty() ? Format::shortDate(value.toDate())
                                     : Format::date(value.toDate(), picture);
        if (value.metaType().id() == QMetaType::QDateTime)
            return picture.isEmpty() ? Format::generalDate(value.toDateTime())
                                     : Format::date(value.toDateTime(), picture);
        return value.toString();
    }
    return Mod_Tools::ValorTexto(value);
}

// What an editor starts with for a cell's value.
QString editText(const GridColumn &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType() == QMetaType::fromType<Currency>())
        return Format::generalNumber(value.value<Currency>());
    if (value.metaType().id() == QMetaType::Double)
        return Format::generalNumber(value.toDouble());
    if (value.metaType().id() == QMetaType::QDate)
        return column.format().isEmpty() ? Format::shortDate(value.toDate())
                                         : Format::date(value.toDate(), column.format());
    return Mod_Tools::ValorTexto(value);
}

QLineEdit *lineEditOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line;
    return editor ? editor->findChild<QLineEdit *>() : nullptr;
}

QVariant editorValue(QWidget *editor)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
    if (QLineEdit *line = lineEditOf(editor))
        return line->text();
    return QVariant();
}

void setEditorValue(QWidget *editor, const GridColumn &column, const QVariant &value)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        int found = -1;
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemData(i) == value || combo->itemData(i).toString() == value.toString())
                found = i;
        }
        combo->setCurrentIndex(found);
    } else if (QLineEdit *line = lineEditOf(editor)) {
        line->setText(editText(column, value));
        line->selectAll();
    }
    editor->setProperty("kvrInitial", editorValue(editor));
}

} // namespace

// What the view sees of the store: texts through the columns' pictures, check states, captions
// and the flags the editing switches allow.
class GridPresentationModel : public QIdentityProxyModel
{
public:
    explicit GridPresentationModel(DataGrid *grid) : QIdentityProxyModel(grid), m_grid(grid) {}

    const GridColumn *columnAt(int index) const
    {
        return index >= 0 && index < int(m_grid->m_columns.size()) ? m_grid->m_columns[index].get()
                                                                   : nullptr;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const GridColumn *column = columnAt(index.column());
        if (!index.isValid() || !column)
            return QIdentityProxyModel::data(index, role);
        switch (role) {
        case Qt::DisplayRole:
            return displayText(*column, QIdentityProxyModel::data(index, Qt::EditRole));
        case Qt::EditRole:
            return QIdentityProxyModel::data(index, Qt::EditRole);
        case Qt::CheckStateRole:
            if (column->editor() != GridColumn::Editor::CheckBox)
                return QVariant();
            return truthy(QIdentityProxyModel::data(index, Qt::EditRole)) ? Qt::Checked
                                                                          : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            if (column->alignment())
                return int(*column->alignment());
            return int((isNumericType(column->type()) ? Qt::AlignRight : Qt::AlignLeft) |
                       Qt::AlignVCenter);
        case Qt::FontRole:
            return column->font() ? QVariant(*column->font()) : QVariant();
        default:
            return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical)
            return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
        const GridColumn *column = columnAt(section);
        const GridStyle &heading = *m_grid->m_styles.at(QStringLiteral("Heading"));
        switch (role) {
        case Qt::DisplayRole:
            return column ? column->caption() : QVariant();
        case Qt::FontRole:
            return heading.font() ? QVariant(*heading.font()) : QVariant();
        case Qt::TextAlignmentRole:
            return heading.alignment() ? QVariant(int(*heading.alignment())) : QVariant();
        default:
            return QVariant();
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
        const GridColumn *column = columnAt(index.column());
        if (!index.isValid() || !column)
            return flags;
        const bool editable = m_grid->m_allowEdit && !column->isReadOnly();
        if (column->editor() == GridColumn::Editor::CheckBox) {
            if (editable)
                flags |= Qt::ItemIsUserCheckable;
        } else if (editable) {
            flags |= Qt::ItemIsEditable;
        }
        return flags;
    }

    void columnLookChanged(int section)
    {
        Q_EMIT headerDataChanged(Qt::Horizontal, section, section);
    }

private:
    DataGrid *m_grid;
};

// A cell's line: typing stops at the column's length; a longer text pasted, dropped or put in
// otherwise is refused whole (never cut) and reported, and the line keeps what it had.
class CellLineEdit : public QLineEdit
{
public:
    CellLineEdit(int maxLength, std::function<void(int length)> tooLong)
        : m_tooLong(std::move(tooLong))
    {
        m_limit = new Limit(maxLength, this);
        setValidator(m_limit);
    }

protected:
    bool event(QEvent *event) override
    {
        if (!m_limit)
            return QLineEdit::event(event); // still being made
        if (m_depth == 0)
            m_limit->refused = 0;
        const QPointer<CellLineEdit> self(this);
        ++m_depth;
        const bool handled = QLineEdit::event(event);
        if (!self)
            return handled; // the event deleted the editor
        --m_depth;
        // A typed character beyond the length just stops, as in any field; anything else that
        // was refused is told.
        if (m_depth == 0 && m_limit->refused > 0 && !typing(event)) {
            const int length = std::exchange(m_limit->refused, 0);
            if (m_tooLong)
                m_tooLong(length);
        }
        return handled;
    }

private:
    class Limit : public QValidator
    {
    public:
        Limit(int maxLength, QObject *parent) : QValidator(parent), m_maxLength(maxLength) {}

        State validate(QString &text, int &) const override
        {
            if (m_maxLength <= 0 || text.size() <= m_maxLength)
                return Acceptable;
            refused = int(text.size());
            return Invalid;
        }

        // The length of the last text refused, 0 when none was.
        mutable int refused = 0;

    private:
        int m_maxLength;
    };

    static bool typing(const QEvent *event)
    {
        if (event->type() == QEvent::InputMethod)
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        return key->text().size() == 1 && key->text().at(0).isPrint() &&
               !key->matches(QKeySequence::Paste);
    }

    Limit *m_limit = nullptr;
    std::function<void(int)> m_tooLong;
    int m_depth = 0;
};

// The cell editors: a line with the column's edit length (with the cell button when the column
// has one) or a drop-down of coded values; check boxes toggle in place.
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        const GridColumn &column = m_grid->column(index.column());
        if (column.editor() == GridColumn::Editor::List) {
            auto *combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("cellList"));
            for (const auto &[code, label] : column.listValues())
                combo->addItem(label, code);
            return combo;
        }
        const QString caption = column.caption();
        const int length = column.editLength();
        auto *line = new CellLineEdit(length, [grid = m_grid, caption, length](int refused) {
            grid->tellTooLong(caption, refused, length);
        });
        line->setFrame(false);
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
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        box->setFocusProxy(line);
        const QPersistentModelIndex cell(index);
        QObject::connect(button, &QToolButton::clicked, m_grid, [grid = m_grid, cell] {
            if (cell.isValid())
                grid->cellButton(cell);
        });
        return box;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Only once: a later refresh of the cell must not overwrite what is being typed.
        if (editor->property("kvrInitial").isValid())
            return;
        setEditorValue(editor, m_grid->column(index.column()), index.data(Qt::EditRole));
    }

    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override
    {
        // The grid writes edits itself, after their validation.
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        // A box shown over the window (a message about the cell) or another window taking the
        // activation does not end the edit: the operator comes back to the cell as left.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        const GridColumn &column = m_grid->column(index.column());
        if (column.editor() != GridColumn::Editor::CheckBox)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton &&
                option.rect.contains(mouse->position().toPoint()))
                m_grid->toggleCheck(index);
            return true;
        }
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

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const GridColumn &column = m_grid->column(index.column());
        if (!column.hasButton() || index.row() != m_grid->currentRow())
            return;
        QStyleOptionButton button;
        button.rect = m_grid->cellButtonRect(option.rect);
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        static_cast<QWidget *>(m_grid)->style()->drawControl(QStyle::CE_PushButton, &button,
                                                             painter, m_grid);
    }

private:
    DataGrid *m_grid;
};

// DataGrid

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent), m_recordsetModel(new RecordsetModel(this)),
      m_matrix(new ValueMatrixModel(this)), m_presentation(new GridPresentationModel(this))
{
    FocusValidation::install();
    for (const char *name : {"Heading", "GroupHeader"}) {
        const QString key = QString::fromLatin1(name);
        m_styles.emplace(key, std::make_unique<GridStyle>(key, [this] { applyHeading(); }));
    }
    m_presentation->setSourceModel(m_matrix);
    setModel(m_presentation);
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
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(Twips::toPixels(225));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    connect(m_presentation, &QAbstractItemModel::dataChanged, this, [this] { updatePreview(); });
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
    return m_mode == DataMode::Bound ? static_cast<QAbstractItemModel *>(m_recordsetModel)
                                     : static_cast<QAbstractItemModel *>(m_matrix);
}

// Data

void DataGrid::setDataMode(DataMode mode)
{
    if (mode == m_mode)
        return;
    closeOpenEditor();
    m_mode = mode;
    m_presentation->setSourceModel(store());
    m_columns.clear();
    if (mode == DataMode::Bound) {
        rebuildColumnsFromRecordset();
    } else {
        for (int c = 0; c < m_matrix->columnCount(); ++c)
            m_columns.push_back(std::make_unique<GridColumn>(this, QString()));
        applyColumns();
    }
}

void DataGrid::setRecordset(RecordsetPtr recordset)
{
    closeOpenEditor();
    // A grid shows every row and counts them often: rows still to be fetched are fetched now,
    // once, rather than counted by the database at every look.
    if (recordset && recordset->isDeferred())
        recordset->Bof();
    m_mode = DataMode::Bound;
    m_recordset = std::move(recordset);
    m_rowEdited = false;
    m_saved.clear();
    m_recordsetModel->setRecordset(m_recordset);
    if (m_presentation->sourceModel() != m_recordsetModel)
        m_presentation->setSourceModel(m_recordsetModel);
    rebuildColumnsFromRecordset();
    if (rowCount() > 0)
        setCurrentCell(0, qMax(0, firstFocusableColumn(0, 1)));
}

void DataGrid::refresh()
{
    closeOpenEditor();
    if (m_mode == DataMode::Bound) {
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
    if (m_mode != DataMode::Values) {
        m_matrix->setRowCount(rows);
        return;
    }
    if (rows < m_matrix->rowCount() && m_editorIndex.isValid() && m_editorIndex.row() >= rows)
        closeOpenEditor();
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
    m_matrix->setColumnCount(columns);
    if (m_mode != DataMode::Values)
        return;
    while (int(m_columns.size()) > columns)
        m_columns.pop_back();
    while (int(m_columns.size()) < columns)
        m_columns.push_back(std::make_unique<GridColumn>(this, QString()));
    applyColumns();
}

QVariant DataGrid::value(int row, int column) const
{
    return store()->index(row, column).data(Qt::EditRole);
}

QVariant DataGrid::value(int row, const QString &key) const
{
    const int index = columnIndex(key);
    if (index < 0)
        throw AppError(ItemNotFound, QStringLiteral("A grelha não tem a coluna %1.").arg(key));
    return value(row, index);
}

bool DataGrid::writeCell(int row, int column, const QVariant &value)
{
    return store()->setData(store()->index(row, column), value, Qt::EditRole);
}

void DataGrid::setValue(int row, int column, const QVariant &value)
{
    // A value that does not fit is refused whole, the cell keeping its own: the code that set
    // it stops here, and the operator is told why.
    if (column >= 0 && column < int(m_columns.size()) && !fitsColumn(*m_columns[column], value))
        throw AppError(AppError::ValueTooLong,
                       tooLongText(m_columns[column]->caption(), int(value.toString().size()),
                                   m_columns[column]->editLength()));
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

bool DataGrid::fitsColumn(const GridColumn &column, const QVariant &value)
{
    return column.editLength() <= 0 || value.metaType().id() != QMetaType::QString ||
           value.toString().size() <= column.editLength();
}

QString DataGrid::tooLongText(const QString &caption, int length, int maxLength)
{
    return QStringLiteral("O texto tem %1 caracteres e a coluna \"%2\" aceita no máximo %3; "
                          "a célula fica como estava.")
        .arg(length)
        .arg(caption)
        .arg(maxLength);
}

void DataGrid::tellTooLong(const QString &caption, int length, int maxLength)
{
    EventGuard::run(guardName("ValidateCell"), [&] {
        Mod_Tools::Mensagem(QString(), tooLongText(caption, length, maxLength), 2);
    });
}

void DataGrid::tellRefusal()
{
    const QString reason = m_mode == DataMode::Bound ? m_recordsetModel->refusal() : QString();
    EventGuard::run(guardName("ValidateCell"), [&] {
        Mod_Tools::Mensagem(
            QString(),
            QStringLiteral("O valor não foi aceite na célula%1")
                .arg(reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason),
            2);
    });
}

QVariant DataGrid::savedValue(int row, int column) const
{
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
        if (!key.isEmpty() && m_columns[i]->key().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

GridColumn *DataGrid::columnAtPosition(int position)
{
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
    m_matrix->insertColumns(m_matrix->columnCount(), 1);
    m_columns.push_back(std::make_unique<GridColumn>(this, key));
    GridColumn &column = *m_columns.back();
    column.m_caption = key;
    applyColumns();
    return column;
}

void DataGrid::clearColumns()
{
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
        if (m_columns[i].get() != column)
            continue;
        setColumnWidth(i, Twips::toPixels(column->width()));
        setColumnHidden(i, column->isHidden());
        m_presentation->columnLookChanged(i);
        viewport()->update();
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
        if (it->first == QLatin1String("Heading") || it->first == QLatin1String("GroupHeader"))
            ++it;
        else
            it = m_styles.erase(it);
    }
}

void DataGrid::applyHeading()
{
    const GridStyle &heading = *m_styles.at(QStringLiteral("Heading"));
    horizontalHeader()->setFont(heading.font().value_or(font()));
    if (heading.alignment())
        horizontalHeader()->setDefaultAlignment(*heading.alignment());
    if (!m_columns.empty())
        m_presentation->headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

// Switches and look

void DataGrid::setAllowEdit(bool allow)
{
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
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void DataGrid::setRedraw(bool redraw)
{
    setUpdatesEnabled(redraw);
    if (redraw)
        viewport()->update();
}

void DataGrid::setWidthTwips(double twips)
{
    m_widthTwips = twips;
    resize(Twips::toPixels(twips), height());
}

double DataGrid::widthTwips() const
{
    return m_widthTwips > 0 ? m_widthTwips : Twips::fromPixels(width());
}

void DataGrid::setPreviewPane(bool visible, const QString &columnKey)
{
    if (visible && !m_preview) {
        m_preview = new QPlainTextEdit(this);
        m_preview->setObjectName(QStringLiteral("previewPane"));
        m_preview->setReadOnly(true);
        m_preview->setFocusPolicy(Qt::NoFocus);
    }
    if (m_preview)
        m_preview->setVisible(visible);
    m_previewKey = columnKey;
    updateGeometries();
    updatePreview();
}

void DataGrid::setPreviewFont(const QFont &font)
{
    setPreviewPane(true, m_previewKey);
    m_preview->setFont(font);
}

QString DataGrid::previewText() const
{
    return m_preview && m_preview->isVisible() ? m_preview->toPlainText() : QString();
}

void DataGrid::updatePreview()
{
    if (!m_preview || !m_preview->isVisible())
        return;
    const int row = currentRow();
    const int index = columnIndex(m_previewKey);
    m_preview->setPlainText(row >= 0 && index >= 0 ? Mod_Tools::ValorTexto(value(row, index))
                                                   : QString());
}

void DataGrid::updateGeometries()
{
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
    if (margins.bottom() != paneHeight)
        setViewportMargins(margins.left(), margins.top(), margins.right(), paneHeight);
    const QRect area = viewport()->geometry();
    m_preview->setGeometry(frameWidth(), area.bottom() + 1, width() - 2 * frameWidth(), paneHeight);
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateGeometries();
}

// Editing

bool DataGrid::convertForColumn(const GridColumn &column, const QVariant &value, QVariant *out)
{
    if (isEmptyValue(value)) {
        *out = column.type() == FieldType::Text && value.isValid() && !value.isNull()
                   ? QVariant(QString())
                   : QVariant();
        return true;
    }
    const bool isText = value.metaType().id() == QMetaType::QString;
    switch (column.type()) {
    case FieldType::Text:
    case FieldType::Other:
        *out = isText ? value : QVariant(Mod_Tools::ValorTexto(value));
        return true;
    case FieldType::Currency: {
        std::optional<Currency> c;
        if (value.metaType() == QMetaType::fromType<Currency>())
            c = value.value<Currency>();
        else if (isText)
            c = parseCurrency(value.toString());
        else if (const std::optional<double> d = numberOf(value))
            c = Currency::fromDouble(*d);
        if (!c)
            return false;
        *out = QVariant::fromValue(*c);
        return true;
    }
    case FieldType::Double: {
        const std::optional<double> d = numberOf(value);
        if (!d)
            return false;
        *out = *d;
        return true;
    }
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64: {
        if (value.metaType().id() == QMetaType::Bool) {
            *out = value.toBool() ? -1 : 0;
            return true;
        }
        const std::optional<double> d = numberOf(value);
        if (!d)
            return false;
        const double whole = std::nearbyint(*d); // the default rounding: half to even
        const double limit = column.type() == FieldType::Int16   ? 32767.0
                             : column.type() == FieldType::Int32 ? 2147483647.0
                                                                 : 9.2e18;
        if (whole > limit || whole < -limit - 1)
            return false;
        *out = column.type() == FieldType::Int64 ? QVariant(qint64(whole)) : QVariant(int(whole));
        return true;
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        if (value.metaType().id() == QMetaType::QDate ||
            value.metaType().id() == QMetaType::QDateTime) {
            *out = column.type() == FieldType::Date ? QVariant(value.toDate())
                                                    : QVariant(value.toDateTime());
            return true;
        }
        const QDate date = readDate(value.toString(), column.format());
        if (!date.isValid())
            return false;
        *out = column.type() == FieldType::Date ? QVariant(date) : QVariant(date.startOfDay());
        return true;
    }
    case FieldType::Bool:
        if (isText && !parseNumber(value.toString()) &&
            value.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) != 0 &&
            value.toString().trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
            return false;
        *out = truthy(value);
        return true;
    }
    return false;
}

bool DataGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!index.isValid() || (m_editor && index == m_editorIndex))
        return QTableView::edit(index, trigger, event);
    bool opens = !m_editor && (model()->flags(index) & Qt::ItemIsEditable) &&
                 (trigger == AllEditTriggers || (editTriggers() & trigger));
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
        m_editStartValue = value(index.row(), index.column());
        m_saved[{index.row(), index.column()}] = m_editStartValue;
    }
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && !m_editor) {
        m_editor = indexWidget(index);
        m_editorIndex = index;
        if (m_editor) {
            m_editor->installEventFilter(this);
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
    if (!m_editor || m_editorIndex != current) {
        closeOpenEditor();
        if (!edit(current, AllEditTriggers, nullptr))
            return setValue(current.row(), current.column(), text);
    }
    if (QLineEdit *line = lineEditOf(m_editor)) {
        line->setText(text);
        line->setFocus();
    }
}

bool DataGrid::commitEditor(bool keepOnRefusal)
{
    if (!m_editor || m_committing)
        return true;
    QWidget *editor = m_editor;
    const QPersistentModelIndex index = m_editorIndex;
    if (!index.isValid())
        return true;
    const QVariant typed = editorValue(editor);
    if (typed == editor->property("kvrInitial"))
        return true; // nothing was changed: nothing to validate
    const int row = index.row();
    const int col = index.column();
    const GridColumn &column = *m_columns[col];
    const QVariant old = m_editStartValue;
    QVariant converted;
    const bool converts = convertForColumn(column, typed, &converted);
    const QVariant newValue = converts ? converted : typed;

    // A text longer than the column (set into the editor by code) is refused before any
    // handler sees it, and so is one the store cannot hold: never cut, never stored empty.
    m_committing = true;
    const bool fits = fitsColumn(column, typed);
    if (!fits || !writeCell(row, col, converts || m_mode == DataMode::Values ? newValue : old)) {
        if (fits)
            tellRefusal();
        else
            tellTooLong(column.caption(), int(typed.toString().size()), column.editLength());
        m_committing = false;
        writeCell(row, col, old);
        if (keepOnRefusal && m_editor == editor) {
            setEditorValue(editor, column, old);
            editor->setFocus();
        }
        return false;
    }
    // The handler reads the row as the operator left it; a value the store cannot hold in this
    // column waits in the event's argument only.
    bool cancel = false;
    EventGuard::run(guardName("ValidateCell"),
                    [&] { Q_EMIT validateCell(row + 1, col + 1, newValue, old, cancel); });
    if (!index.isValid()) {
        // The handler rebuilt the grid: the edit went with it.
        m_committing = false;
        return true;
    }
    if (!cancel) {
        QVariant final;
        if (!convertForColumn(column, value(row, col), &final)) {
            cancel = true; // not a value of the column's type
        } else if (!fitsColumn(column, final)) {
            cancel = true;
            tellTooLong(column.caption(), int(final.toString().size()), column.editLength());
        } else if (!writeCell(row, col, final)) {
            cancel = true;
            tellRefusal();
        }
    }
    m_committing = false;

    if (cancel) {
        writeCell(row, col, old);
        if (keepOnRefusal && m_editor == editor) {
            setEditorValue(editor, column, old);
            editor->setFocus();
        }
        return false;
    }
    editor->setProperty("kvrInitial", editorValue(editor));
    m_rowEdited = true;
    EventGuard::run(guardName("CellEdited"), [&] { Q_EMIT cellEdited(row + 1, col + 1); });
    return true;
}

void DataGrid::closeOpenEditor()
{
    if (!m_editor)
        return;
    QWidget *editor = m_editor;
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

bool DataGrid::validateOnLeave()
{
    if (!m_editor)
        return true;
    if (!commitEditor(true))
        return false;
    closeOpenEditor();
    return true;
}

void DataGrid::toggleCheck(const QModelIndex &index)
{
    if (!index.isValid() || !(model()->flags(index) & Qt::ItemIsUserCheckable))
        return;
    const int row = index.row();
    const int col = index.column();
    const QVariant old = value(row, col);
    const QVariant newValue = !truthy(old);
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
    const int side = qMin(cell.height(), 18);
    return QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

// Navigation

bool DataGrid::isEmptyRow(int row) const
{
    for (int c = 0; c < columnCount(); ++c) {
        if (!isEmptyValue(value(row, c)))
            return false;
    }
    return true;
}

bool DataGrid::isFocusableColumn(int column) const
{
    return column >= 0 && column < int(m_columns.size()) && m_columns[column]->isFocusable() &&
           !m_columns[column]->isHidden();
}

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
    const int row = rowCount();
    if (m_mode == DataMode::Values) {
        addRows(1);
    } else {
        if (!m_recordset || !m_recordsetModel->insertRows(row, 1))
            return false;
        for (int c = 0; c < int(m_columns.size()); ++c) {
            if (m_columns[c]->defaultValue().isValid())
                writeCell(row, c, m_columns[c]->defaultValue());
        }
    }
    return rowCount() > row;
}

bool DataGrid::moveToNextCell(bool next)
{
    const int step = next ? 1 : -1;
    int row = currentRow();
    if (row < 0) {
        if (rowCount() == 0 && !(next && m_allowAdd && appendRowForOperator()))
            return false;
        setCurrentCell(0, qMax(0, firstFocusableColumn(0, 1)));
        return true;
    }
    const int inRow = firstFocusableColumn(currentColumn() + step, step);
    if (inRow >= 0) {
        setCurrentCell(row, inRow);
        return true;
    }
    row += step;
    // Past an empty last row no other is added: one is enough, and from there Tab goes on out
    // of the grid.
    if (row >= rowCount() && !(m_allowAdd && !isEmptyRow(row - 1) && appendRowForOperator()))
        return false;
    if (row < 0)
        return false;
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
    if (previous.isValid() && current.isValid() && current.row() == previous.row())
        return;
    if (previous.isValid() && m_rowEdited) {
        m_rowEdited = false;
        const int left = previous.row() + 1;
        EventGuard::run(guardName("LineCommitted"), [&] { Q_EMIT lineCommitted(left); });
        if (currentIndex() != current)
            return; // the handler moved on itself, and that move was reported
    }
    const int left = previous.isValid() ? previous.row() + 1 : 0;
    EventGuard::run(guardName("RowChange"), [&] { Q_EMIT rowChanged(left); });
    updatePreview();
}

// Keys, mouse and focus

bool DataGrid::emitKeys(QKeyEvent *event)
{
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
    if (!emitKeys(event))
        return;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        tabToNextCell(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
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

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_editor || !watched->isWidgetType())
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!emitKeys(key))
            return true;
        const bool isList = qobject_cast<QComboBox *>(m_editor) != nullptr;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            const bool next =
                key->key() != Qt::Key_Backtab &&
                !(key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
            if (commitEditor(true)) {
                closeOpenEditor();
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                    moveToNextCell(next);
                else
                    tabToNextCell(next);
            }
            return true;
        }
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (isList)
                return false;
            if (commitEditor(true)) {
                const QModelIndex from = currentIndex();
                closeOpenEditor();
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
    if (m_editor && index != QModelIndex(m_editorIndex)) {
        // Another cell: the cell being edited is validated first, and may keep the operator.
        if (!commitEditor(true))
            return;
        closeOpenEditor();
    }
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const GridColumn &column = *m_columns[index.column()];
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
            if (target >= 0)
                setCurrentCell(index.row(), target);
            const int row = index.row() + 1;
            const int col = index.column() + 1;
            EventGuard::run(guardName("Click"), [&] { Q_EMIT cellClicked(row, col); });
            return;
        }
    }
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
    if (index.isValid() && !m_editor) {
        const int row = index.row() + 1;
        EventGuard::run(guardName("RowActivate"), [&] { Q_EMIT rowActivated(row); });
    }
}

void DataGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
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
    if (m_hasFocus)
        return;
    m_hasFocus = true;
    EventGuard::run(guardName("GotFocus"), [this] { Q_EMIT gotFocus(); });
}

void DataGrid::leftGrid()
{
    QWidget *now = QApplication::focusWidget();
    if (!m_hasFocus || (now && (now == this || isAncestorOf(now))))
        return;
    m_hasFocus = false;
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
    if (row < 0 || row >= rowCount())
        return;
    if (m_editorIndex.isValid() && m_editorIndex.row() == row)
        closeOpenEditor();
    const int number = row + 1;
    EventGuard::run(guardName("BeforeRowDelete"), [&] { Q_EMIT beforeRowDelete(number); });
    store()->removeRows(row, 1);
    EventGuard::run(guardName("RowsDeleted"), [this] { Q_EMIT rowsDeleted(); });
}

void DataGrid::deleteSelectedRows()
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty())
        return;
    closeOpenEditor();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : std::as_const(rows)) {
        const int number = row + 1;
        EventGuard::run(guardName("BeforeRowDelete"), [&] { Q_EMIT beforeRowDelete(number); });
        store()->removeRows(row, 1);
    }
    EventGuard::run(guardName("RowsDeleted"), [this] { Q_EMIT rowsDeleted(); });
}
