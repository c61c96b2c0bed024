// The open purchase needs of the price windows.

#include "customers/NeedRecords.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"

#include <QVariant>

void NeedRecords::addOpenNeed(const QString &artigo, const QString &refArt, Currency prUnit)
{
    // Checked before anything is written, so a caller without an open transaction gets the
    // exception and no row is inserted.
    if (!m_bd.emTransacao())
        throw AppError(
            AppError::Unspecified,
            QStringLiteral("A gravação de necessidades precisa de uma transação aberta."));
    // The values bind by position, so their order must follow the five placeholders; Fornec and
    // Processado are literals and take none.
    m_bd.Executa(QStringLiteral("INSERT INTO kvr_Necessidades (Artigo, DataPedido, PrUnit, Fornec, "
                                "RefArt, Qtd, Processado) VALUES (?, ?, ?, '', ?, ?, 0)"),
                 {artigo, Clock::now(), QVariant::fromValue(prUnit), refArt,
                  QVariant::fromValue(Currency(1))});
}
