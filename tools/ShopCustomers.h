#pragma once
// The customers of a generated shop: workshops, fleets and private motorists with valid tax
// numbers, telephones, addresses and postal codes, vehicle plates, price lines and discounts,
// and every credit situation the desk's credit check tells apart. The first six are fixed (the
// walk-in customer and one customer per credit situation), so that the README and the tests can
// name them.

#include "tools/ShopVolume.h"

#include "platform/values/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVector>

class ShopRandom;

class ShopCustomers
{
public:
    enum class Credit {
        Normal,         // credit allowed; pays on time
        Cut,            // tpcred 3
        Unlimited,      // tpcred 2, whatever it owes
        OverdueGeneral, // ctrldt 0, owes beyond the shop's overdue days
        OverdueOwn,     // ctrldt 2, owes beyond its own tolerance
        NoDayControl,   // ctrldt 1
        WalkIn,         // the walk-in customer of cash sales
    };

    struct Customer
    {
        QString code;
        QString name;
        QString contact;
        QString address;
        QString address2;
        QString town;
        QString postalCode;
        QString phone;
        QString fax;
        QString mobile;
        QString taxNumber;
        QString email;
        QString note;
        QString seller;
        QString vatRegime;
        QString discountText;
        Currency discountRate;
        Currency creditLimit;
        int priceLine = 1;
        Credit credit = Credit::Normal;
        int tpcred = 0;
        int ctrldt = 0;
        int tolerance = 0;
        bool company = false;
        bool inactive = false;
        QDateTime created;
        QStringList plates;
        // Days after the due date on which it pays an invoice.
        int payMin = 0;
        int payMax = 0;
    };

    static constexpr qint32 WalkInCustomer = 0;
    static constexpr qint32 FixedCustomers = 6;

    ShopCustomers(const ShopVolume &volume, ShopRandom &random, const QDate &firstDay);

    qint32 size() const { return qint32(m_customers.size()); }
    const Customer &customer(qint32 i) const { return m_customers[i]; }
    // Active companies and private customers, the busiest first.
    const QVector<qint32> &companies() const { return m_companies; }
    const QVector<qint32> &people() const { return m_people; }

    // A vehicle plate of one of the formats Portugal has used.
    static QString plate(ShopRandom &random);

private:
    QVector<Customer> m_customers;
    QVector<qint32> m_companies;
    QVector<qint32> m_people;
};
