#pragma once
// Bringing a shop made by an earlier tovrel-admin up to what this one makes: the table of the
// customers' plates, filled from the shop's documents and kept by triggers, with its fragment
// index; the lines' own third party and kind; the indexes of the ERP's tables that the searches
// read; and the functions the searches ask the server for their estimates.

#include <QString>

#include <functional>

class AcessoDados;

namespace ShopUpgrade {

using Progress = std::function<void(const QString &what, qint64 done, qint64 total)>;

// Makes what the shop lacks while its desks stay open and go on working: each step is a short
// transaction of its own and leaves a shop the desks read and write correctly; a document
// stored meanwhile waits a moment at most and is counted either way. An index the shop lacks is
// built in one statement, during which the table's writers wait (its readers go on). Nothing
// changes on a shop that has it all. True when something was made. Raises AppError when a step
// fails: the steps before it stay done, that step leaves nothing, and the next run goes on from
// there.
bool run(AcessoDados &db, const Progress &progress);

// Takes a shop back to one made before the table of the customers' plates, as run finds it (for
// measuring and testing the upgrade).
void undo(AcessoDados &db);

} // namespace ShopUpgrade
