#pragma once
// What a data grid's view sees of its store (the bound recordset or the value matrix): each
// cell's text through its column's picture, check states, alignment and font, the columns'
// captions under the heading style, and the flags the grid's editing switches allow.

#include <QIdentityProxyModel>

class DataGrid;
class GridColumn;

class GridPresentationModel : public QIdentityProxyModel
{
public:
    explicit GridPresentationModel(DataGrid *grid);

    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A column's caption or look changed: its heading is drawn again.
    void columnLookChanged(int section);

private:
    const GridColumn *columnAt(int index) const;

    DataGrid *m_grid;
};
