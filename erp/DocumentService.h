#pragma once
// The documents service of a session (ServicoDocumentos): finalising a stored document, after
// which it can no longer be written back (only annulled, or replaced through a removal).

#include <QString>

class SessaoApi;

class DocumentService
{
public:
    explicit DocumentService(SessaoApi &session) : m_session(session) {}

    // 0 when the document is finalised (or already was); needs the session's PermiteAlterar.
    int Finalizar(qint16 Ano, const QString &TipoDocumento, const QString &Serie,
                  qint32 NossoNoDocumento);
    QString UltimaMensagem() const { return m_message; }

private:
    SessaoApi &m_session;
    QString m_message;
};
