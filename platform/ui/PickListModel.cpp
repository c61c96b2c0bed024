// The pick list's rows, from SQL a page at a time or from a recordset in memory.

#include "platform/ui/PickListModel.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/values/AppError.h"
#include "platform/values/ValueConversions.h"

namespace {

QString quoted(const QString &name)
{
    QString escaped = name;
    escaped.replace(u'"', QLatin1String("\"\""));
    return u'"' + escaped + u'"';
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The words of the statement at its own level (outside parentheses and quotes), in capitals,
// each with where it starts.
QVector<std::pair<QString, qsizetype>> topLevelWords(const QString &sql)
{
    QVector<std::pair<QString, qsizetype>> words;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside reads as two quoted texts side by side: the same here.
            const qsizetype end = sql.indexOf(c, i + 1);
            if (end < 0)
                return {};
            i = end;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && c.isLetter() && (i == 0 || !isWordCharacter(sql[i - 1]))) {
            qsizetype end = i;
            while (end < sql.size() && isWordCharacter(sql[end]))
                ++end;
            words.append({sql.mid(i, end - i).toUpper(), i});
            i = end - 1;
        }
    }
    return words;
}

// The keyword of the statement's last clause at its own level: "ORDER" when its rows come in an
// order of its own, "LIMIT" when it reads only some of them.
QString lastClause(const QString &sql)
{
    static const QStringList Clauses = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"),   QStringLiteral("WHERE"),
        QStringLiteral("GROUP"),  QStringLiteral("HAVING"), QStringLiteral("WINDOW"),
        QStringLiteral("UNION"),  QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"),
        QStringLiteral("ORDER"),  QStringLiteral("LIMIT"),  QStringLiteral("OFFSET"),
        QStringLiteral("FETCH"),  QStringLiteral("FOR")};
    QString last;
    for (const auto &word : topLevelWords(sql))
        if (Clauses.contains(word.first))
            last = word.first;
    return last;
}

// The arms of a statement that is only a UNION ALL of plain SELECTs (no order or limit of the
// whole, no other set operation, no WITH), each as its own statement; else none.
QStringList unionAllArms(const QString &sql)
{
    static const QStringList Spoilers = {QStringLiteral("WITH"),      QStringLiteral("EXCEPT"),
                                         QStringLiteral("INTERSECT"), QStringLiteral("ORDER"),
                                         QStringLiteral("LIMIT"),     QStringLiteral("OFFSET"),
                                         QStringLiteral("FETCH"),     QStringLiteral("FOR")};
    const auto words = topLevelWords(sql);
    QStringList arms;
    qsizetype from = 0;
    for (qsizetype w = 0; w < words.size(); ++w) {
        if (Spoilers.contains(words[w].first))
            return {};
        if (words[w].first != QLatin1String("UNION"))
            continue;
        if (w + 1 == words.size() || words[w + 1].first != QLatin1String("ALL"))
            return {};
        arms << sql.mid(from, words[w].second - from).trimmed();
        from = words[w + 1].second + 3;
        ++w;
    }
    if (arms.isEmpty())
        return {};
    arms << sql.mid(from).trimmed();
    return arms;
}

} // namespace

PickListModel::PickListModel(AcessoDados *db, const QString &sql, const QVariantList &parameters,
                             const QVector<FieldInfo> &fields, QObject *parent)
    : QAbstractTableModel(parent), m_db(db), m_sql(sql), m_parameters(parameters), m_fields(fields)
{
    fetchPage();
}

PickListModel::PickListModel(RecordsetPtr recordset, QObject *parent)
    : QAbstractTableModel(parent), m_fields(recordset->fieldInfos()), m_memory(std::move(recordset))
{
    setFilter(-1, QString());
}

QString PickListModel::pageStatement(const QString &sql, const QString &column, Filter filter)
{
    // Every page is read in one total order, or pages would skip and repeat rows that the engine
    // orders differently from one page to the next: the list's own order, then its first column.
    const QString source = AcessoDados::asSubquery(sql);
    const QString page = QStringLiteral(" LIMIT ? OFFSET ?");
    if (filter == Filter::None) {
        // The order is given to the statement itself where it can take one, so that each arm of
        // a union is read in order through its own index and merged, instead of sorting all.
        const QString last = lastClause(source);
        if (last == QLatin1String("ORDER"))
            return source + QStringLiteral(", 1") + page;
        if (last == QLatin1String("LIMIT") || last == QLatin1String("OFFSET") ||
            last == QLatin1String("FETCH") || last == QLatin1String("FOR"))
            return QStringLiteral("SELECT * FROM (%1) kvr_lista ORDER BY 1").arg(source) + page;
        return source + QStringLiteral(" ORDER BY 1") + page;
    }
    // A range on the case-folded prefix: the engines' text comparison ignores case, and an index
    // on the column serves it (LIKE would not, and would read '%' and '_'). The filtered column
    // gives the order.
    const QString field = QStringLiteral("kvr_lista.") + quoted(column);
    QString statement =
        QStringLiteral("SELECT * FROM (%1) kvr_lista WHERE %2 >= ?").arg(source, field);
    if (filter == Filter::Range)
        statement += QStringLiteral(" AND %1 < ?").arg(field);
    return statement + QStringLiteral(" ORDER BY %1, 1").arg(field) + page;
}

PickListModel::Page PickListModel::page(const QString &sql, const QVariantList &parameters,
                                        int columns, const QString &column, int columnIndex,
                                        const QString &prefix, int rows, int offset)
{
    Page p{QString(), parameters};
    Filter filter = Filter::None;
    QVariantList bounds;
    if (!prefix.isEmpty()) {
        const auto [lower, upper] = SqlDialect::prefixRange(prefix);
        bounds << lower;
        filter = Filter::From;
        if (!upper.isEmpty()) {
            bounds << upper;
            filter = Filter::Range;
        }
    }
    if (filter == Filter::None)
        columnIndex = 0;
    const QStringList arms = unionAllArms(AcessoDados::asSubquery(sql));
    if (arms.isEmpty() || columnIndex < 0 || columnIndex >= columns) {
        p.sql = pageStatement(sql, column, filter);
        p.values << bounds << rows << offset;
        return p;
    }
    // A union's rows in order, filtered or not: each arm read in the list's order through its own
    // index, only as far as the page reaches, then the arms merged. Ordering the union as a whole
    // would sort every matching row of every arm first. The arms get the union's column names by
    // position (an arm may name its columns otherwise), and keep their own placeholders, in order.
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names << QStringLiteral("kvr_c%1").arg(c);
    const QString key = names[columnIndex];
    const QString order = QStringLiteral(" ORDER BY %1, %2").arg(key, names[0]);
    QString condition;
    if (filter != Filter::None)
        condition = QStringLiteral(" WHERE %1 >= ?").arg(key);
    if (filter == Filter::Range)
        condition += QStringLiteral(" AND %1 < ?").arg(key);
    QStringList with, reads;
    for (int a = 0; a < arms.size(); ++a) {
        const QString arm = QStringLiteral("kvr_braco%1").arg(a);
        with << QStringLiteral("%1(%2) AS (%3)").arg(arm, names.join(u','), arms[a]);
        reads << QStringLiteral("SELECT * FROM (SELECT * FROM %1%2%3 LIMIT ?) kvr_l%4")
                     .arg(arm, condition, order)
                     .arg(a);
        p.values << bounds << rows + offset;
    }
    p.sql =
        QStringLiteral("WITH %1 SELECT * FROM (%2) kvr_lista%3 LIMIT ? OFFSET ?")
            .arg(with.join(QStringLiteral(", ")), reads.join(QStringLiteral(" UNION ALL ")), order);
    p.values << rows << offset;
    return p;
}

void PickListModel::setFilter(int column, const QString &prefix)
{
    beginResetModel();
    m_filterColumn = column;
    m_prefix = column >= 0 ? prefix : QString();
    m_rows.clear();
    m_memoryRows.clear();
    m_exhausted = false;
    if (m_memory) {
        const QString folded = m_prefix.toCaseFolded();
        const int count = m_memory->RecordCount();
        for (int row = 0; row < count; ++row) {
            if (m_prefix.isEmpty() || Mod_Tools::ValorTexto(m_memory->valueAt(row, m_filterColumn))
                                          .toCaseFolded()
                                          .startsWith(folded))
                m_memoryRows.append(row);
        }
        m_exhausted = true;
    }
    endResetModel();
    if (!m_memory)
        fetchPage();
}

void PickListModel::fetchPage()
{
    if (m_exhausted || !m_db)
        return;
    const Page p =
        page(m_sql, m_parameters, int(m_fields.size()), m_fields.value(m_filterColumn).name,
             m_filterColumn, m_prefix, PageSize, int(m_rows.size()));
    RecordsetPtr fetched;
    try {
        fetched = m_db->AbreRecordset(p.sql, p.values);
    } catch (const AppError &error) {
        m_exhausted = true;
        MostraErro(QStringLiteral("Na função Mostra do JanelaLista"), error);
        return;
    }
    const int count = fetched->RecordCount();
    if (count < PageSize)
        m_exhausted = true;
    if (count == 0)
        return;
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + count - 1);
    for (int row = 0; row < count; ++row) {
        QVector<QVariant> values(m_fields.size());
        for (int c = 0; c < m_fields.size() && c < fetched->FieldCount(); ++c)
            values[c] = fetched->valueAt(row, c);
        m_rows.append(std::move(values));
    }
    endInsertRows();
}

QVariant PickListModel::value(int row, int column) const
{
    if (m_memory) {
        if (row < 0 || row >= m_memoryRows.size())
            return QVariant();
        return m_memory->valueAt(m_memoryRows[row], column);
    }
    return m_rows.value(row).value(column);
}

int PickListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_memory ? m_memoryRows.size() : m_rows.size();
}

int PickListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_fields.size();
}

QVariant PickListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return Mod_Tools::ValorTexto(value(index.row(), index.column()));
}

QVariant PickListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == ColumnFit::CodesRole)
        return m_codes.value(section, false);
    if (role != Qt::DisplayRole)
        return QVariant();
    return m_fields.value(section).name;
}

bool PickListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_exhausted;
}

void PickListModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        fetchPage();
}
