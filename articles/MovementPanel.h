#pragma once
// The movement panel that the two article information windows share: the three list prices and
// the grids of an article's last sales and purchases (and, in the general window, its last
// workshop documents), with the name line that follows the row in focus.

#include "platform/data/Recordset.h"

#include <QObject>

class AcessoDados;
class DataGrid;
class QGroupBox;
class QLabel;
class QWidget;

class MovementPanel : public QObject
{
    Q_OBJECT
public:
    // Builds the group box gb_Terceiros in window, at the given place and width (twips), with the
    // workshop grid and its caption Label2(0) when folhasObra. The panel goes with its controls.
    MovementPanel(QWidget *window, int leftTwips, int topTwips, int widthTwips, bool folhasObra);

    // The height the panel takes, in twips.
    static constexpr int AlturaTwips = 4900;

    QGroupBox *gb_Terceiros = nullptr;
    DataGrid *Ultimas = nullptr;
    DataGrid *UltimasOutros = nullptr;
    DataGrid *UltimasCompras = nullptr;
    DataGrid *grFolhasObra = nullptr;
    // Label2(index) of the panel: 5 to 14, and 0 with the workshop grid; none for others.
    QLabel *Label2(int index) const;

    // In supplier mode there is no "this customer": its caption goes and the sales to every
    // customer take the plain caption.
    void TitulosDoModo(qint16 iModo);
    void LimpaNome();
    // Runs the movement queries and fills the grids and the price labels; the this-customer grid
    // only in customer mode, the workshop grid only when the panel has one. Errors go to the
    // caller.
    void Preenche(AcessoDados &bd, const QString &sArtigo, const QString &sTerceiro,
                  qint16 TopVendas, qint16 TopCompras, qint16 iModo);

    // The code, three blanks and the Nome of the first row; empty without a row.
    static QString LinhaComNome(const QString &codigo, const RecordsetPtr &rs);

private:
    void Ultimas_GotFocus();
    void Ultimas_RowChange(int LastRow);
    void UltimasOutros_GotFocus();
    void UltimasOutros_RowChange(int LastRow);
    void UltimasCompras_GotFocus();
    void UltimasCompras_RowChange(int LastRow);

    void mostraNomeActual(const DataGrid &grelha);
    void mostraNomeSeMudou(const DataGrid &grelha, int LastRow);
    void mostraPrecos(const RecordsetPtr &rs);

    QLabel *m_label[15] = {};
};
