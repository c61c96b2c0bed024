#pragma once
// The library's own error box: titled "Ostrevan", OK alone, no icon; "Erro ", the number,
// " (", the description, ")", CR LF and the member's line.

#include "platform/ui/MessageBoxService.h"
#include "platform/values/AppError.h"

inline void MostraErroOstrevan(const AppError &erro, const QString &linha)
{
    MessageBoxRequest pedido;
    pedido.title = QStringLiteral("Ostrevan");
    pedido.text = QStringLiteral("Erro %1 (%2)\r\n%3").arg(erro.number()).arg(erro.description(), linha);
    pedido.icon = MessageBoxIcon::None;
    MessageBoxService::ask(pedido);
}
