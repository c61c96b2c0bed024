#pragma once
// "Selecionar Artigo": the modal chooser an opener shows when a typed code is an equivalent of
// several articles. The opener sets bd and rsPai, and reads sArtigoSel once it has closed.

#include "platform/data/Recordset.h"
#include "platform/ui/FormBase.h"

class AcessoDados;
class DataGrid;
class PushButton;
class QGroupBox;

class frmSelecionaArtigo : public FormBase
{
    Q_OBJECT
public:
    explicit frmSelecionaArtigo(QWidget *parent = nullptr);

    AcessoDados *bd = nullptr;
    // The candidate rows (ArtigoEquivalente, ArtigoPai), from their current row on.
    RecordsetPtr rsPai;
    // The chosen article code; empty when the window closed without a choice.
    QString sArtigoSel;

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void CarregaArtigos();
    void Act_Ultimas();
    void Act_Ultimas_Campos();

    void Ultimas_RowActivate(int Row);
    void btSair_Click();

    QGroupBox *GroupBox1 = nullptr;
    DataGrid *Ultimas = nullptr;
    PushButton *btSair = nullptr;
};
