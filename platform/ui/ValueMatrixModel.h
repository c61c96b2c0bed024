#pragma once
// The values of a grid that is bound to no recordset: a matrix of cells, rows and columns from
// 0, that the window fills and reads and that grows by rows.

#include <QAbstractTableModel>
#include <QVariant>
#include <QVector>

class ValueMatrixModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ValueMatrixModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;

    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    // Rows added at the end start with these values, one per column (missing ones are empty).
    void setRowDefaults(const QVector<QVariant> &defaults) { m_defaults = defaults; }
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void clear();

private:
    QVector<QVariant> newRow() const;

    QVector<QVector<QVariant>> m_rows;
    QVector<QVariant> m_defaults;
    int m_columns = 0;
};
