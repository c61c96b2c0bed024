#pragma once
// An item model over a recordset, for the grids. Edits, added and removed rows change the
// recordset's rows in memory; nothing is written to the database from here.

#include "platform/data/Recordset.h"

#include <QAbstractTableModel>

class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordsetModel(QObject *parent = nullptr);

    void setRecordset(RecordsetPtr recordset);
    RecordsetPtr recordset() const { return m_rs; }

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

private:
    RecordsetPtr m_rs;
    QString m_refusal;
};
