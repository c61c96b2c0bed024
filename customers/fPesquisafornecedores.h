#pragma once
// "Regista Preços": the price one supplier offers for one article, registered from an attendance
// window. The operator types or picks the supplier, sees the reference, notes and price stored
// for that supplier and article, and confirms new ones: the stored price is rewritten, or one is
// added. The opener sets myArtigo and the title line (Label(1)) before showing it modal.

#include "platform/ui/FormBase.h"

class PushButton;
class QLabel;
class kvr_input;

class fPesquisafornecedores : public FormBase
{
    Q_OBJECT
public:
    explicit fPesquisafornecedores(QWidget *parent = nullptr);

    // The article whose supplier price is registered.
    QString myArtigo;
    // True once a price was stored, for the opener to show it.
    bool Gravou = false;

    // The dialog's labels by their index (1 the title line, 6 the supplier's name), once loaded;
    // none for another index.
    QLabel *Label(int Index) const;

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void Campo_Validate(int Index, bool &Cancel);
    void btLista_Click();
    void btConf_Click();
    void btCancelar_Click();
    void btSair_Click();

    // Shows the supplier's name and the price stored for it and the article; false, changing
    // nothing, when there is no supplier of that code.
    bool LerFornecedor();

    kvr_input *Campo[4] = {};
    QLabel *Titulo = nullptr;
    QLabel *NomeFornecedor = nullptr;
    PushButton *btLista = nullptr;
    PushButton *btConf = nullptr;
    PushButton *btCancelar = nullptr;
    PushButton *btSair = nullptr;
};
