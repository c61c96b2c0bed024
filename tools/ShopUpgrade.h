#pragma once
// Bringing a shop made by an earlier tovrel-admin up to what this one makes: the table of the
// customers' plates, filled from the shop's documents, with its fragment index; the lines' own
// third party and kind; and the indexes of the ERP's tables that the searches read.

#include <QString>

#include <functional>

class AcessoDados;

namespace ShopUpgrade {

using Progress = std::function<void(const QString &what, qint64 done, qint64 total)>;

// Makes what the shop lacks, in one transaction, while the shop's desks may go on reading; their
// documents wait for it, so none is left out of the table. Nothing changes on a shop that has
// it all. True when something was made. Raises AppError (and leaves the shop as it was).
bool run(AcessoDados &db, const Progress &progress);

// Takes a shop back to one made before the table of the customers' plates, as run finds it (for
// measuring and testing the upgrade).
void undo(AcessoDados &db);

} // namespace ShopUpgrade
