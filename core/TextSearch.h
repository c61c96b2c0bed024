#pragma once
// The texts the counter finds by a piece typed from anywhere in them: the plates of the
// documents and the customers' code, name, telephones and tax number. Each has a fragment index
// that tovrel-admin makes with the shop's tables; the searches name it in their conditions
// (SqlDialect::containsCondition).

#include "platform/data/TableSchema.h"

#include <QVector>

namespace TextSearch {

// DOCGCCAB's plate and trailer plate, whose pieces run across their dashes.
FragmentIndexDef plates();
// The plates of the table of the customers' plates (MATRICULAS): the plate searches find a
// piece's plates there, from two characters on.
FragmentIndexDef customerPlates();
// CLIENTES' code, name, telephone, fax, mobile and tax number.
FragmentIndexDef customers();
QVector<FragmentIndexDef> all();

} // namespace TextSearch
