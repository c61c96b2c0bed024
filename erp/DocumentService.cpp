// Finalising stored documents.

#include "erp/DocumentService.h"

#include "erp/DocumentEngine.h"
#include "erp/ErpSessionState.h"
#include "erp/SessaoApi.h"

#include "platform/values/AppError.h"

// Finalises one stored document by handing its key to DocumentEngine, and turns the outcome into 0
// or 1, with the reason for a refusal or an AppError kept both in m_message and in the session's
// state.
int DocumentService::Finalizar(qint16 Ano, const QString &TipoDocumento, const QString &Serie,
                               qint32 NossoNoDocumento)
{
    ErpSessionState *s = m_session.state();
    const auto fail = [&](const QString &why) {
        m_message = why;
        // The state itself may be null, the first case refused below.
        if (s)
            s->fail(why);
        return 1;
    };
    m_message.clear();
    if (!s || !s->db)
        return fail(QStringLiteral("Não há ligação ao ERP."));
    if (!m_session.PermiteAlterar)
        return fail(QStringLiteral("Não é permitido alterar documentos nesta ligação."));
    try {
        DocumentEngine(*s->db, s->user).finalise({Ano, TipoDocumento, Serie, NossoNoDocumento});
    } catch (const AppError &e) {
        return fail(e.description());
    }
    s->succeed();
    return 0;
}
