#pragma once
// The pick-list dialog: shows rows modally and gives back the first column of the row the
// operator chose (also when that column is hidden), or an empty text when closed without a
// choice. Typing filters the rows ("begins with", without regard to case, on the column of the
// current cell). A list whose recordset came from a statement, with a connection given, is
// queried page by page with the filter and a limit in SQL, so a list over a million articles
// opens at once and never loads the table.

#include "platform/data/Recordset.h"

#include <QDialog>
#include <QVector>

class AcessoDados;
class PickListModel;
class QLineEdit;
class QTableView;

// A column of the list: width in twips, shown or hidden, and whether it holds codes (never
// shown cut; the column the list gives back always does).
struct PickListColumn
{
    double width = 1500;
    bool hidden = false;
    bool codes = false;
};

class PickListColumns
{
public:
    int Count() const { return m_columns.size(); }
    // From 1, as the windows count them; raises an error for a column the list does not have.
    PickListColumn &operator()(int index);

private:
    friend class JanelaLista;
    QVector<PickListColumn> m_columns;
};

class JanelaLista : public QDialog
{
    Q_OBJECT
public:
    explicit JanelaLista(QWidget *parent = nullptr);
    ~JanelaLista() override;

    AcessoDados *Ligacao = nullptr;
    QString Titulo;
    // The window's width in twips.
    double Largura = 6000;
    RecordsetPtr Recordset;
    // The statement that MostraSql shows (through Ligacao).
    QString Sql;

    // The list's columns, one per field of the recordset (or of the statement).
    PickListColumns &Colunas();
    PickListColumn &Colunas(int index) { return Colunas()(index); }

    // Shows the recordset's rows; the first column of the chosen row, or "".
    QString Mostra();
    // Shows the rows of Sql; the same result.
    QString MostraSql();

    // Rows the list holds now (those fetched so far, after the filter).
    int rowCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString show(RecordsetPtr rows);
    void buildControls(const QVector<FieldInfo> &fields);
    void filterChanged();
    void choose();
    int filterColumn() const;

    PickListColumns m_columns;
    RecordsetPtr m_columnsFrom;
    PickListModel *m_model = nullptr;
    QLineEdit *m_filter = nullptr;
    QTableView *m_grid = nullptr;
    QVector<FieldInfo> m_fields;
    QString m_chosen;
};
