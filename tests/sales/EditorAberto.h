#pragma once
// The sales editor as the main window opens it for a customer, for the editor's tests.

#include "DialogScript.h"
#include "SalesShop.h"

#include "sales/VendasDinheiro.h"

#include <QtTest>

#include <memory>

namespace EditorAberto {

// Created and loaded on the database for the customer; kept after it unloads, so the test
// deletes it whether it was shown or not.
inline std::unique_ptr<VendasDinheiro> carrega(AcessoDados &db, const QString &cliente)
{
    auto janela = std::make_unique<VendasDinheiro>();
    janela->setKeptAfterUnload(true);
    janela->mybd = &db;
    janela->sCliente = cliente;
    janela->Load();
    return janela;
}

// The ERP login answered with the shop's user, and the editor shown as the main window shows it.
inline void mostra(VendasDinheiro &janela)
{
    {
        DialogScript dialogs;
        SalesShop::answerLogin(dialogs);
        janela.mostra();
    }
    if (!janela.bFezLogin())
        qWarning("The ERP login failed");
    janela.MostraFilha(nullptr);
    if (!QTest::qWaitForWindowActive(&janela))
        qWarning("The editor did not become active");
}

} // namespace EditorAberto
