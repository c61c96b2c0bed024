#pragma once
// The right-hand side of the attendance sheet, for the article of the current line: the article
// information panel, the article's equivalent codes, the customer's line and the panel of its
// last sales and purchases with the three list prices. The panels keep nothing but what they
// show; the sheet says when they are filled, shown and hidden.

#include "platform/data/Recordset.h"

#include <QObject>

class AcessoDados;
class Clientes;
class DataGrid;
class MovementPanel;
class PropertyPanel;
class QGroupBox;
class QLabel;
class QWidget;

class SheetSidePanels : public QObject
{
    Q_OBJECT
public:
    // Builds the panels in the sheet; they go with its controls.
    explicit SheetSidePanels(QWidget *sheet);

    PropertyPanel *PropertyGrid = nullptr;
    DataGrid *gr_equi = nullptr;
    // The customer's code and name.
    QLabel *Label2_1 = nullptr;
    MovementPanel *Painel = nullptr;
    // The box of the history panel.
    QGroupBox *GroupBox2() const;

    // The article information for the article and customer, in all its categories.
    void MostraInfoArtigo(const QString &Artigo, const QString &Cliente);
    // Shows the equivalent codes rs (of Artigos::Ler) in gr_equi, and gr_equi.
    void PreencheGrelha(const RecordsetPtr &rs);
    // The customer's line (shown, empty for an unknown customer), the name line emptied, and the
    // history panel filled for the article with the settings' numbers of rows. Database errors of
    // the history reach the caller.
    void ColocaInfo(AcessoDados &bd, Clientes &leitor, const QString &sArtigo,
                    const QString &sTerceiro, qint16 iModo);
    // The three history grids (the customer's only in customer mode, each shown only with rows)
    // and the article's three list prices.
    void UltimasVendasCompras(AcessoDados &bd, const QString &sArtigo, qint16 TopVendas,
                              qint16 TopCompras, const QString &sTerceiro, qint16 iModo);
    // The history panel, the equivalents and the customer's line hidden, as for a line without
    // an article.
    void Esconde();
};
