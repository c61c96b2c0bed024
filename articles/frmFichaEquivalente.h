#pragma once
// The equivalence entry card "Introdução de Equivalências": an ERP article's equivalent codes,
// edited in a grid and stored through the equivalence library, which also keeps each new code as
// a quick-access code of the article-code field.

#include "platform/data/Recordset.h"
#include "platform/ui/FormBase.h"

#include <memory>

class AcessoDados;
class DataGrid;
class PushButton;
class QLabel;
class _Artigos;
class cl_Artigos;
class kvr_input;

class frmFichaEquivalente : public FormBase
{
    Q_OBJECT
public:
    explicit frmFichaEquivalente(QWidget *parent = nullptr);
    ~frmFichaEquivalente() override;

    AcessoDados *bd = nullptr;
    // The article shown on opening; empty for an empty card.
    QString sArt;

    // Shows the card embedded in the main window Pai, with sArt loaded when there is one.
    void mostra(QWidget *Pai);
    // Binds the grid to the article's equivalents and shows it.
    void PreencheGrelha(RecordsetPtr rs);

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void Campo_Validate(bool &Cancel);
    void btLista_Click();
    void btConf_Click();
    void btCancelar_Click();
    void btAnular_Click();
    void btSair_Click();

    void LimpaForm();
    // Rewrites the article's equivalents from the grid in one transaction; false when the
    // library refused a step (it has told the operator) and nothing was kept.
    bool Grava();

    std::unique_ptr<_Artigos> Artigo;
    cl_Artigos *ArtigoErp = nullptr;

    kvr_input *Campo = nullptr;
    PushButton *btLista = nullptr;
    QLabel *LbDesc = nullptr;
    DataGrid *gr_equi = nullptr;
    PushButton *btConf = nullptr;
    PushButton *btCancelar = nullptr;
    PushButton *btAnular = nullptr;
    PushButton *btSair = nullptr;
};
