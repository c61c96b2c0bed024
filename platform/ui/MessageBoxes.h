#pragma once
// The desk's message and error boxes: how every window warns, informs and asks, and how every
// error trap reports the error it caught.

#include "platform/values/AppError.h"

#include <QString>

namespace Mod_Tools {

// Kinds 1 and 2 (a missing field, a message) return 0; kind 3 (OK/Cancel) returns 1 or 2;
// kinds 4 and 5 (Yes/No) return 6 or 7. Any other kind shows nothing and returns 0.
qint32 Mensagem(const QString &Campo, const QString &Texto, qint16 Tipo);

} // namespace Mod_Tools

// A deletion's question under the program's title: Yes or No, No by default and on Esc, so that
// a hurried Enter deletes nothing. True when answered Yes.
bool ConfirmaAnulacao(const QString &texto);

// The standard error box. Without a title of its own it carries the program's title.
void MostraErro(const QString &local, const AppError &erro, const QString &titulo = QString());
void MostraErro(const QString &local, qint32 numero, const QString &descricao,
                const QString &titulo = QString());
