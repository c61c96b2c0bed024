#pragma once
// The suppliers of a generated shop: the distributors it buys each maker's articles from.

#include "tools/ShopVolume.h"

#include <QString>
#include <QVector>

class ShopRandom;

class ShopSuppliers
{
public:
    struct Supplier
    {
        QString code;
        QString name;
        QString address;
        QString town;
        QString postalCode;
        QString taxNumber;
        int deliveryDays = 1;
    };

    ShopSuppliers(const ShopVolume &volume, ShopRandom &random);

    qint32 size() const { return qint32(m_suppliers.size()); }
    const Supplier &supplier(qint32 i) const { return m_suppliers[i]; }

private:
    QVector<Supplier> m_suppliers;
};
