// The pick-list dialog over its row model.

#include "platform/ui/JanelaLista.h"

#include "platform/data/AcessoDados.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/PickListModel.h"
#include "platform/ui/Twips.h"
#include "platform/values/AppError.h"
#include "platform/values/ValueConversions.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shows rows in a modal list with a filter box and returns the first column of the chosen row as
// text, or an empty text when nothing is chosen. Mostra takes the rows already in Recordset and
// MostraSql first opens them from Sql; both continue in show, which sizes the columns, picks the
// model, builds the controls and waits. Typing runs filterChanged, while Enter or a double click
// runs choose, which stores the answer and closes the list. The columns' hidden and code flags are
// read once, while the controls are built, so they must be set before that.
constexpr qint32 ItemNotFound = 3265;
constexpr double HeightTwips = 5400;

} // namespace

PickListColumn &PickListColumns::operator()(int index)
{
    // Columns count from 1 for the caller: with three of them, 1 to 3 are accepted and 3 is
    // m_columns[2]. Before the list is sized every index throws.
    if (index < 1 || index > m_columns.size())
        throw AppError(ItemNotFound, QStringLiteral("A lista não tem a coluna %1.").arg(index));
    return m_columns[index - 1];
}

JanelaLista::JanelaLista(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("JanelaLista"));
}

JanelaLista::~JanelaLista() = default;

PickListColumns &JanelaLista::Colunas()
{
    // One column per field of the rows given, sized when the rows are first asked about.
    if (Recordset && Recordset != m_columnsFrom && Recordset->isOpen()) {
        // Remembering the source keeps repeated calls from sizing the list again for the same
        // rows. For other rows the resize keeps the settings of the positions that remain: going
        // from 5 fields to 3 leaves the first three as they were.
        m_columnsFrom = Recordset;
        m_columns.m_columns.resize(Recordset->FieldCount());
    }
    return m_columns;
}

int JanelaLista::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

QString JanelaLista::Mostra()
{
    if (!Recordset || !Recordset->isOpen())
        return QString();
    return show(Recordset);
}

QString JanelaLista::MostraSql()
{
    if (!Ligacao || Sql.isEmpty())
        return QString();
    RecordsetPtr rows;
    try {
        rows = Ligacao->abreRecordsetDiferido(Sql);
    } catch (const AppError &error) {
        // The failure is shown to the operator here, and the caller gets the same empty text as
        // for a cancelled list.
        MostraErro(QStringLiteral("Na função MostraSql do JanelaLista"), error);
        return QString();
    }
    // Recordset is replaced only after the statement has opened, so a failed one leaves the
    // earlier rows in place.
    Recordset = rows;
    return show(rows);
}

QString JanelaLista::show(RecordsetPtr rows)
{
    // Called for its effect: the column settings must be sized to these rows before buildControls
    // reads them, even if the caller never asked for them.
    Colunas();
    m_fields = rows->fieldInfos();
    // Rows that came from a statement are queried again a page at a time, filtered in SQL;
    // rows built in memory are filtered where they are.
    if (Ligacao && !rows->sourceSql().isEmpty())
        m_model =
            new PickListModel(Ligacao, rows->sourceSql(), rows->sourceParameters(), m_fields, this);
    else
        m_model = new PickListModel(rows, this);
    buildControls(m_fields);
    m_chosen.clear();
    if (ModalDialogs::exec(*this) != QDialog::Accepted)
        return QString();
    return m_chosen;
}

void JanelaLista::buildControls(const QVector<FieldInfo> &fields)
{
    setWindowTitle(Titulo);
    auto *layout = new QVBoxLayout(this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("Filtro"));
    m_filter->setPlaceholderText(QStringLiteral("Procurar"));
    // The same filter sits on the text box and on the grid; eventFilter tells them apart by the
    // watched object.
    m_filter->installEventFilter(this);
    layout->addWidget(m_filter);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Grelha"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of walking through its cells.
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->installEventFilter(this);
    QVector<bool> codes(fields.size(), false);
    for (int c = 0; c < fields.size(); ++c) {
        m_grid->setColumnHidden(c, c < m_columns.Count() && m_columns.m_columns[c].hidden);
        // The first field always counts as a code, as it is the one the list returns. Fields
        // without settings of their own are visible and are not codes.
        codes[c] = c == 0 || (c < m_columns.Count() && m_columns.m_columns[c].codes);
    }
    m_model->setCodeColumns(codes);
    // The columns' widths fitted to the list, as in the desk's grids.
    auto *fitter = new ColumnFitter(m_grid, [this](int c) {
        return Twips::toPixels(c < m_columns.Count() ? m_columns.m_columns[c].width
                                                     : PickListColumn().width);
    });
    fitter->fit();
    layout->addWidget(m_grid);
    // A width of zero or less means 6000 twips, a little over four inches at 1440 twips to the
    // inch.
    resize(Twips::toPixels(Largura > 0 ? Largura : 6000), Twips::toPixels(HeightTwips));

    connect(m_filter, &QLineEdit::textChanged, this, &JanelaLista::filterChanged);
    connect(m_grid, &QTableView::doubleClicked, this, &JanelaLista::choose);
    // A current row from the start lets Enter choose at once. filterColumn gives -1 when there is
    // no visible text column, and qMax turns that into column 0.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, qMax(0, filterColumn())));
    m_filter->setFocus();
}

// Since the current cell decides, clicking a cell in another text column makes the next change of
// the filter search that column.
int JanelaLista::filterColumn() const
{
    // The column of the current cell when it is a visible text; otherwise the first such column.
    const auto usable = [this](int c) {
        return c >= 0 && c < m_fields.size() && m_fields[c].type == FieldType::Text &&
               !m_grid->isColumnHidden(c);
    };
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid() && usable(current.column()))
        return current.column();
    for (int c = 0; c < m_fields.size(); ++c) {
        if (usable(c))
            return c;
    }
    return -1;
}

void JanelaLista::filterChanged()
{
    // The column is taken before the filter is applied, because it depends on the current cell,
    // which may move when the rows change.
    const int column = filterColumn();
    m_model->setFilter(column, m_filter->text());
    // The first remaining row becomes current in the same column, so the next letter typed goes on
    // filtering that column.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, qMax(0, column)));
}

void JanelaLista::choose()
{
    const QModelIndex current = m_grid->currentIndex();
    // With no current row, Enter does nothing and the list stays open.
    if (!current.isValid())
        return;
    // The answer comes from column 0 whichever cell is current, even when that column is hidden.
    // It must be stored before accept, since show reads it once the dialog ends.
    m_chosen = Mod_Tools::ValorTexto(m_model->value(current.row(), 0));
    accept();
}

bool JanelaLista::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is consumed for both widgets, so the dialog's own handling of the key does not run
        // as well.
        choose();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (watched == m_filter) {
            // The arrows move in the rows while the operator types.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            // The copy passes through this same filter with the grid as the watched object, so it
            // is not forwarded again and reaches the grid's own key handling.
            QCoreApplication::sendEvent(m_grid, &copy);
            return true;
        }
        break;
    default:
        // A letter typed in the grid goes on into the filter box, and the insertion sets off
        // filterChanged. Keys without printable text, such as Escape, fall through to their usual
        // handling.
        if (watched == m_grid && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            m_filter->setFocus();
            m_filter->insert(key->text());
            return true;
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}
