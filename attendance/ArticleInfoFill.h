#pragma once
// The article information panel beside a line of the attendance windows (and of the sales
// editor): the article's prices, stock, lowest recent sale with its document and last supplier
// quote, for the customer being served, in the categories and pictures the desk always showed.

#include <QString>

class PropertyPanel;

namespace ArticleInfoFill {

enum class Categories {
    // "Preços", "Stock", "Doc" and "UPOF".
    All,
    // Without "UPOF", as the attendance window shows it.
    WithoutUpof,
};

// Empties the panel and fills it for the article and customer (codes as resolved; an unknown
// article gives zeros and no document). The figures come from Info_Artigos, which shows its own
// errors; any other error ends the fill silently, leaving what was added so far.
void MostraInfoArtigo(PropertyPanel &PropertyGrid, const QString &Artigo, const QString &Cliente,
                      Categories categories = Categories::All);

} // namespace ArticleInfoFill
