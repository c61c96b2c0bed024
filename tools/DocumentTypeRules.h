#pragma once
// The document types' rules a shop's writer stores its documents by, each read once: a year of
// documents asks for the same few types hundreds of thousands of times.

#include "erp/DocumentTypeRule.h"

#include <QHash>

class AcessoDados;

class DocumentTypeRules
{
public:
    explicit DocumentTypeRules(AcessoDados &db) : m_db(db) {}

    // The rule of a type; raises AppError when the shop has no such type.
    const DocumentTypeRule &of(const QString &type);

private:
    AcessoDados &m_db;
    QHash<QString, DocumentTypeRule> m_rules;
};
