#pragma once
// Addresses, telephones and e-mail names of a generated shop's customers and suppliers.

#include <QString>

class ShopRandom;

namespace ShopAddresses {

// A town, mostly near the shop (an index into ShopVocabulary::towns()).
int town(ShopRandom &random);
QString postalCode(ShopRandom &random, int town);
QString street(ShopRandom &random);
QString landline(ShopRandom &random, int town);
QString mobile(ShopRandom &random);
// Lower case without accents or blanks, for e-mail addresses.
QString plain(const QString &text);

} // namespace ShopAddresses
