// The article-code prompt's entry point: opens the box and gives back the confirmed code.

#include "articles/cl_Pesquisa.h"

#include "articles/frmPesquisa.h"
#include "core/UcInput.h"

QString cl_Pesquisa::PedeCodigo()
{
    frmPesquisa caixa;
    caixa.bd = bd;
    // Loading empties the code box: the starting text goes in after it.
    caixa.Load();
    caixa.m_ucInput->setText(ValorOriginal);
    caixa.mostra();
    QString codigo;
    if (caixa.m_confirmado && caixa.isLoaded())
        codigo = caixa.m_ucInput->Text();
    caixa.Unload();
    return codigo;
}
