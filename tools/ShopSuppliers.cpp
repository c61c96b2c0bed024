// The suppliers of a generated shop.

#include "tools/ShopSuppliers.h"

#include "tools/ShopAddresses.h"
#include "tools/ShopRandom.h"
#include "tools/ShopVocabulary.h"
#include "tools/TaxNumber.h"

using namespace ShopVocabulary;

// Suppliers are built in order from the caller's generator, so adding, dropping or moving a draw
// changes everything drawn after it for the same seed.
ShopSuppliers::ShopSuppliers(const ShopVolume &volume, ShopRandom &random)
{
    // The cap equals the modulus in the tax number below; the multiplier shares no factor with
    // 900000, so each i gives different digits.
    const int count = qBound(1, volume.suppliers, 900000);
    for (int i = 0; i < count; ++i) {
        Supplier s;
        // Three digits is a minimum width: i = 0 gives F001, i = 999 gives F1000.
        s.code = QStringLiteral("F%1").arg(i + 1, 3, 10, QChar(u'0'));
        if (i < supplierNames().size()) {
            s.name = QString::fromUtf8(supplierNames()[i]);
        } else {
            const auto surname = [&] {
                return QString::fromUtf8(surnames()[int(random.below(quint32(surnames().size())))]);
            };
            s.name = QStringLiteral("Distribuidora %1 & %2, Lda.").arg(surname(), surname());
        }
        // Drawn once, so the name and postal code refer to the same town.
        const int town = ShopAddresses::town(random);
        s.town = QString::fromUtf8(towns()[town].name);
        s.postalCode = ShopAddresses::postalCode(random, town);
        s.address = ShopAddresses::street(random);
        // Distinct from the customers' numbers, which start 51 and 2.
        s.taxNumber = TaxNumber::complete(QStringLiteral("50%1").arg(
            (qint64(i) * 2654435761LL + 4321) % 900000, 6, 10, QChar(u'0')));
        s.deliveryDays = random.between(1, 3);
        m_suppliers << s;
    }
}
