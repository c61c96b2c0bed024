#pragma once
// "Últimas Vendas/Compras": an article's list prices and its last sales to this customer, to
// other customers and its last purchases, for the third party being served. Only reads.

#include "platform/ui/FormBase.h"

class AcessoDados;
class Clientes;
class Fornecedor;
class MovementPanel;
class PushButton;
class QLabel;
class cl_Artigos;

class frmInformar : public FormBase
{
    Q_OBJECT
public:
    explicit frmInformar(QWidget *parent = nullptr);
    ~frmInformar() override;

    AcessoDados *bd = nullptr;
    QString sArt;
    QString sTerceiro;
    qint16 iModo = 1;

    // Fills the article and third party lines, the prices and the grids. The lines and the
    // queries read the members sArt and sTerceiro; the queries take sArtigo as the article;
    // iModo chooses the captions and the third party's reader; sCliente is not read.
    void ColocaInfo(const QString &sArtigo, const QString &sCliente, qint16 iModo);
    // Shows the window modeless inside the main window Pai.
    void mostra(QWidget *Pai);
    void UltimasVendasCompras(const QString &sArtigo, qint16 TopVendas, qint16 TopCompras,
                              const QString &sTerceiro);

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void btSair_Click();

    QLabel *Label2_0 = nullptr;
    QLabel *Label2_1 = nullptr;
    MovementPanel *Painel = nullptr;
    PushButton *btSair = nullptr;

    cl_Artigos *Artigo = nullptr;
    Clientes *Cliente = nullptr;
    Fornecedor *Forn = nullptr;
};
