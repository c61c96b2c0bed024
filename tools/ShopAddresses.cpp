// Addresses and telephones.

#include "tools/ShopAddresses.h"

#include "tools/ShopRandom.h"
#include "tools/ShopVocabulary.h"

using namespace ShopVocabulary;

namespace ShopAddresses {

// Composes addresses and telephones from the vocabulary's lists and the caller's random source.
// The index town() returns is what postalCode() and landline() take, so that both agree with the
// town. Its weights and their sum are worked out once, on the first call.
int town(ShopRandom &random)
{
    static const QVector<int> weights = [] {
        QVector<int> w;
        for (const Town &t : towns())
            w << t.weight;
        return w;
    }();
    static const int total = [] {
        int t = 0;
        for (int w : weights)
            t += w;
        return t;
    }();
    return random.weighted(weights, total);
}

QString postalCode(ShopRandom &random, int town)
{
    const QVector<const char *> &endings = postalEndings();
    return QString::fromLatin1(towns()[town].postalPrefix) + u'-' +
           QString::fromLatin1(endings[int(random.below(quint32(endings.size())))]);
}

QString street(ShopRandom &random)
{
    return QString::fromUtf8(streets()[int(random.below(quint32(streets().size())))]) +
           QStringLiteral(", ") + QString::number(random.between(1, 320));
}

QString landline(ShopRandom &random, int town)
{
    // Nine digits, the area code first.
    const QString area = QString::fromLatin1(towns()[town].areaCode);
    QString rest;
    // The first digit after the area code is 2 to 9. Area code 21 gets seven digits, as in 21 234
    // 5678; a code of three digits gets six.
    for (int i = area.size(); i < 9; ++i)
        rest += QChar(u'0' + (i == area.size() ? random.between(2, 9) : random.between(0, 9)));
    return area + u' ' + rest.left(3) + u' ' + rest.mid(3);
}

QString mobile(ShopRandom &random)
{
    static const char *const Prefixes[] = {"91", "92", "93", "96"};
    QString digits = QString::fromLatin1(Prefixes[random.below(4)]);
    for (int i = 0; i < 7; ++i)
        digits += QChar(u'0' + random.between(0, 9));
    // Two prefix digits and seven drawn ones, printed in threes: 912 345 678.
    return digits.left(3) + u' ' + digits.mid(3, 3) + u' ' + digits.mid(6);
}

QString plain(const QString &text)
{
    QString out;
    // Decomposing splits an accented letter into its base letter and a mark, and the mark is then
    // dropped like blanks and punctuation: "São João" gives "saojoao".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c.toLower();
    }
    return out;
}

} // namespace ShopAddresses
