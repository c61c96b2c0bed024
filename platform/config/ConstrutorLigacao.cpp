// Gathers the connection values that start-up hands to the data layer, and describes the
// connection in words for logs and messages (never with the password).

#include "platform/config/ConstrutorLigacao.h"

#include "platform/data/SqlDialect.h"

QString ConstrutorLigacao::StringLigacao() const
{
    return SqlDialect::forConnection(m_dados)->describeConnection(m_dados);
}
