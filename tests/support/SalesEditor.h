#pragma once
// The sales document editor opened in a test as the main window opens it: created and loaded for
// a customer on a SalesShop, the ERP login answered with the shop's user, then shown; and the
// document type chosen as the operator chooses it.

#include <QString>

#include <memory>

class SalesShop;
class VendasDinheiro;

namespace SalesEditor {

// Created and loaded for the customer on the shop's database. It is kept after it unloads, so
// the test deletes it whether it was shown or not.
std::unique_ptr<VendasDinheiro> load(SalesShop &shop,
                                     const QString &customer = QStringLiteral("C1"));
// mostra with the login answered, then shown and active (a warning says when not).
void show(VendasDinheiro &editor);
// Position p of the type list chosen with the keyboard and left with Tab; false when the list
// did not reach that position.
bool chooseType(VendasDinheiro &editor, int p);

} // namespace SalesEditor
