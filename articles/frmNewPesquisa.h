#pragma once
// The equivalence search window "Pesquisa de Equivaléncias": the ERP articles a code designates
// (the article itself, or the parents of an equivalent code), with their prices and stock; the
// chosen article's code goes to the clipboard and the main window steps aside for the program
// it is pasted into.

#include "platform/ui/FormBase.h"

#include <QPointer>

#include <memory>

class AcessoDados;
class DataGrid;
class PushButton;
class UcInput;
class _Artigos;
class kvr_input;

class frmNewPesquisa : public FormBase
{
    Q_OBJECT
public:
    explicit frmNewPesquisa(QWidget *parent = nullptr);
    ~frmNewPesquisa() override;

    AcessoDados *bd = nullptr;
    // Set by the opener; the window searches only what the operator types.
    QString sArt;

    // Shows the window embedded in the main window Pai; several may be open at once.
    void mostra(QWidget *Pai);

protected:
    void criaControlos() override;
    void Form_Load() override;

private:
    void btPesq_Click();
    void UcInput_CarregouNoEnter();
    void UcInput_LostFocus();
    void Grelha_Click(int Row, int Col);
    void Grelha_KeyDown(int &KeyCode, Qt::KeyboardModifiers Shift);
    void btSair_Click();

    // Shows the row's article code, puts it on the clipboard and minimises the main window.
    void EscolheArtigo(int linha);

    std::unique_ptr<_Artigos> Artigo;
    QPointer<QWidget> m_pai;

    UcInput *m_ucInput = nullptr;
    PushButton *btPesq = nullptr;
    DataGrid *Grelha = nullptr;
    PushButton *btSair = nullptr;
    kvr_input *Campo = nullptr;
};
