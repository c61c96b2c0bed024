// The desk's message and error boxes, over the message-box service.

#include "platform/ui/MessageBoxes.h"

#include "platform/ui/MessageBoxService.h"

#include <QGuiApplication>

namespace Mod_Tools {

qint32 Mensagem(const QString &Campo, const QString &Texto, qint16 Tipo)
{
    MessageBoxRequest request;
    request.title = QStringLiteral("Informação");
    request.icon = MessageBoxIcon::Information;

    switch (Tipo) {
    case 1:
        request.text = QStringLiteral("Campo obrigatório") + QStringLiteral(" [") + Campo +
                       QStringLiteral("].");
        request.icon = MessageBoxIcon::Warning;
        break;
    case 2:
        request.text = Texto;
        break;
    case 3:
        request.text = Texto;
        request.buttons = {MessageBoxButton::Ok, MessageBoxButton::Cancel};
        // Cancel is the default so that a hurried Enter does not go on with the action.
        request.defaultButton = MessageBoxButton::Cancel;
        request.escapeButton = MessageBoxButton::Cancel;
        break;
    case 4:
    case 5:
        request.text = Texto;
        request.buttons = {MessageBoxButton::Yes, MessageBoxButton::No};
        request.defaultButton = Tipo == 4 ? MessageBoxButton::Yes : MessageBoxButton::No;
        // A question is answered with one of its two buttons, never by backing out.
        request.escapeButton.reset();
        break;
    default:
        return 0;
    }

    const MessageBoxButton answer = MessageBoxService::ask(request);
    // The two kinds that only inform have nothing to tell the caller.
    const bool asks = Tipo >= 3;
    return asks ? qint32(answer) : 0;
}

} // namespace Mod_Tools

void MostraErro(const QString &local, const AppError &erro, const QString &titulo)
{
    MostraErro(local, erro.number(), erro.description(), titulo);
}

void MostraErro(const QString &local, qint32 numero, const QString &descricao,
                const QString &titulo)
{
    MessageBoxRequest request;
    request.title = titulo.isEmpty() ? QGuiApplication::applicationDisplayName() : titulo;
    request.text = QStringLiteral("Erro ") + QString::number(numero) + QStringLiteral("\r\n(") +
                   descricao + QStringLiteral(")\r\n") + local;
    MessageBoxService::ask(request);
}

bool ConfirmaAnulacao(const QString &texto)
{
    MessageBoxRequest pergunta;
    pergunta.title = QGuiApplication::applicationDisplayName();
    pergunta.text = texto;
    pergunta.icon = MessageBoxIcon::Question;
    pergunta.buttons = {MessageBoxButton::Yes, MessageBoxButton::No};
    pergunta.defaultButton = MessageBoxButton::No;
    pergunta.escapeButton = MessageBoxButton::No;
    return MessageBoxService::ask(pergunta) == MessageBoxButton::Yes;
}
