#pragma once
// The article's figures as the windows beside an order show them in their property panel: list
// and last prices, stock, the lowest recent sale price with its document, and the last supplier
// quote, each under its category with its picture and description.

class Info_Artigos;
class PropertyPanel;

namespace ArticleInfoPanel {

// Adds the categories "Preços", "Stock", "Doc" and "UPOF" to the panel, in that order, each with
// its items and expanded, from what the Info_Artigos holds. An error part-way leaves what was
// added so far and reaches the caller.
void fill(PropertyPanel &panel, const Info_Artigos &info);

} // namespace ArticleInfoPanel
