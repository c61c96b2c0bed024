#pragma once
// Asks the operator for one article code in the box frmPesquisa, starting from a given text;
// the sales editor's lines use it for the article cell's button.

#include <QString>

class AcessoDados;

class cl_Pesquisa
{
public:
    // The text the box starts with.
    QString ValorOriginal;
    // The caller's database object, handed on to the box.
    AcessoDados *bd = nullptr;

    // The code as the operator confirmed it (not trimmed, not changed in case), or "" when the
    // box was left without one.
    QString PedeCodigo();
};
