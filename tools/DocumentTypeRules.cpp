// Document type rules read once per type.

#include "tools/DocumentTypeRules.h"

#include "platform/values/AppError.h"

// Answers from the hash and queries the database only for a type not yet held. The reference
// points into the hash, so finish with it before asking for another type.
const DocumentTypeRule &DocumentTypeRules::of(const QString &type)
{
    auto it = m_rules.find(type);
    if (it == m_rules.end()) {
        const std::optional<DocumentTypeRule> rule = DocumentTypeRule::load(m_db, type);
        if (!rule)
            throw AppError(AppError::Unspecified,
                           QStringLiteral("The document type %1 does not exist.").arg(type));
        it = m_rules.insert(type, *rule);
    }
    return *it;
}
