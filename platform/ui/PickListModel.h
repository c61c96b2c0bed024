#pragma once
// The rows of a pick list: either a statement's rows, fetched a page at a time with the filter
// and the limit in SQL, or the rows of a recordset held in memory, filtered there. The filter is
// "begins with" on one column, without regard to case.

#include "platform/data/Recordset.h"

#include <QAbstractTableModel>
#include <QVariantList>

class AcessoDados;

class PickListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int PageSize = Recordset::PageSize;

    // A statement's rows, queried through db.
    PickListModel(AcessoDados *db, const QString &sql, const QVariantList &parameters,
                  const QVector<FieldInfo> &fields, QObject *parent = nullptr);
    // The rows of a recordset in memory.
    PickListModel(RecordsetPtr recordset, QObject *parent = nullptr);

    // No filter; texts from a lower bound (a prefix of the highest characters has no upper one);
    // texts from a lower bound to below an upper one.
    enum class Filter { None, From, Range };
    // The statement of one page, in a total order: without a filter the source's own order (or
    // none) then its first column; with one, the source as a derived table, the filter's range
    // on one column, ordered by that column then the first. The parameters are the source's,
    // the bounds, the limit and the offset.
    static QString pageStatement(const QString &sql, const QString &column, Filter filter);

    // One page's statement and values: the source's parameters, then what the page adds. From a
    // source that is a UNION ALL, each arm is read in order (by the filtered column, or the first
    // without a filter) through its own index only as far as the page reaches, and the arms are
    // merged; from any other source, pageStatement's.
    struct Page
    {
        QString sql;
        QVariantList values;
    };
    static Page page(const QString &sql, const QVariantList &parameters, int columns,
                     const QString &column, int columnIndex, const QString &prefix, int rows,
                     int offset);

    void setFilter(int column, const QString &prefix);
    QVariant value(int row, int column) const;
    // The columns that hold codes (see ColumnFit::CodesRole), from 0.
    void setCodeColumns(const QVector<bool> &codes) { m_codes = codes; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    void fetchPage();

    AcessoDados *m_db = nullptr;
    QString m_sql;
    QVariantList m_parameters;
    QVector<FieldInfo> m_fields;
    RecordsetPtr m_memory;
    QVector<int> m_memoryRows; // rows of the memory recordset that pass the filter
    QVector<QVector<QVariant>> m_rows;
    QVector<bool> m_codes;
    int m_filterColumn = -1;
    QString m_prefix;
    bool m_exhausted = false;
};
