#pragma once
// The purchase needs that the price windows raise for a line (the price entry window, the
// attendance sheet): an open need (Processado 0) of one unit of the article, no supplier chosen
// yet, at the article's last purchase price, dated now. It runs inside the saving window's
// transaction, so that a save that fails leaves no need behind; database errors reach the caller.

#include "platform/values/Currency.h"

#include <QString>

class AcessoDados;

class NeedRecords
{
public:
    explicit NeedRecords(AcessoDados &bd) : m_bd(bd) {}

    // refArt: the supplier's reference of the article, empty when there is none. The operator
    // is not recorded.
    void addOpenNeed(const QString &artigo, const QString &refArt, Currency prUnit);

private:
    AcessoDados &m_bd;
};
