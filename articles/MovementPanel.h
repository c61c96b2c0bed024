#pragma once
// The movement panel that the two article information windows share: the three list prices and
// the grids of an article's last sales and purchases (and, in the general window, its last
// workshop documents), with the name line that follows the row in focus.

#include "platform/data/Recordset.h"
#include "platform/ui/Twips.h"

#include <QObject>
#include <QString>

#include <optional>

class AcessoDados;
class DataGrid;
class QGroupBox;
class QLabel;
class QWidget;

class MovementPanel : public QObject
{
    Q_OBJECT
public:
    // Where the panel's controls go, in twips; the box's place is the window's, the others the
    // box's own.
    struct Layout
    {
        QString boxName = QStringLiteral("gb_Terceiros");
        TwipsRect box;
        // PVP1, PVP2, PVP3: the captions Label2(5), (10), (13) and the values (6), (11), (12).
        TwipsRect priceCaptions[3];
        TwipsRect priceValues[3];
        // The grids Ultimas, UltimasOutros, UltimasCompras with their captions Label2(7), (8),
        // (9); and the workshop grid with Label2(0) when the layout places one.
        TwipsRect titles[3];
        TwipsRect grids[3];
        TwipsRect workshopTitle;
        std::optional<TwipsRect> workshopGrid;
        // The name line Label2(14).
        TwipsRect name;
    };

    // The article windows' panel: side by side under the prices, the grids fill the width (twips)
    // from the left margin; with the workshop grid when folhasObra.
    static Layout layoutForWidth(int leftTwips, int topTwips, int widthTwips, bool folhasObra);

    // Builds the group box in window as the layout places it. The panel goes with its controls.
    MovementPanel(QWidget *window, const Layout &layout);
    MovementPanel(QWidget *window, int leftTwips, int topTwips, int widthTwips, bool folhasObra);

    // The height the panel takes, in twips.
    static constexpr int AlturaTwips = 4900;

    // The panel's box, under the name the layout gives it.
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

    // The rows of the sales and purchase grids as the settings record gives them; 0 without one.
    static void LinhasDosParametros(qint16 &TopVendas, qint16 &TopCompras);

    // The label shows the code, three blanks and the Nome of the first row (see CodeAndName);
    // nothing without a row.
    static void LinhaComNome(QLabel &rotulo, const QString &codigo, const RecordsetPtr &rs);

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
