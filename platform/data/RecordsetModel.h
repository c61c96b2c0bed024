#pragma once
// An item model over a recordset, for the grids. Edits, added and removed rows change the
// recordset's rows in memory; nothing is written to the database from here. A list whose rows
// are still to be fetched is read a page at a time, as the view asks for more.

#include "platform/data/Recordset.h"

#include <QAbstractTableModel>

#include <functional>

class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordsetModel(QObject *parent = nullptr);

    void setRecordset(RecordsetPtr recordset);
    RecordsetPtr recordset() const { return m_rs; }

    // How a list's statement becomes the statement of one page in a total order (see
    // Recordset::fetchPage), and how many rows a page holds. With it, a recordset whose rows are
    // still to be fetched shows its first page at once and the others as the view asks for them;
    // without it, its first use fetches every row. A recordset opened a page at a time
    // (Recordset::openPaged) goes on with its own page statement.
    void setPaging(std::function<QString(const QString &sql)> pageStatement, int pageSize);
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;
    // Every page left, at once (a row added goes after the list's last).
    void fetchAll();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A value the field cannot hold (longer than its column, of no type it takes) is refused:
    // the cell keeps its value and refusal() says why.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Why the last value was refused; empty after one was taken.
    const QString &refusal() const { return m_refusal; }
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

Q_SIGNALS:
    // The next rows could not be read; no more are asked for.
    void fetchFailed(qint32 number, const QString &description);

private:
    void fetch(int rows);
    QString pageStatement() const;

    RecordsetPtr m_rs;
    QString m_refusal;
    std::function<QString(const QString &)> m_pageStatement;
    int m_pageSize = 0;
    // While a list is read page by page: the rows the view was told of.
    bool m_paged = false;
    int m_shown = 0;
};
