#pragma once
// The table of the customers' plates (MATRICULAS): one row for each customer and plate of its
// live documents, plate and trailer plate alike, counting those documents in all and by the kind
// each plate list shows. Triggers on the document headers keep it, whatever program stores,
// writes back, annuls or removes a document; a check recounts it against the documents.

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class AcessoDados;
class SqlDialect;

namespace DocumentPlates {

// A kind of document a plate list shows: the table's column counting it, and the condition that
// makes a document header one (on its own columns, without placeholders).
struct Kind
{
    QString column;
    QString condition;
};
Kind sales();
Kind workOrders();
Kind reservations();

// The condition on a document header that it carries a plate or a trailer plate (not empty):
// the only documents a piece of a plate is found in.
QString withPlate();
// Whether a text is a plate that has a row: something besides blanks. A document whose plate is
// empty or blank touches no row, and a piece of nothing but blanks is looked for in the
// documents themselves.
bool isPlate(const QString &text);

// The statements that make the triggers keeping the table, on a shop that has it, and whether
// the shop has them (one made by an earlier tovrel-admin may have the table alone).
QStringList keepingStatements(const SqlDialect &dialect);
bool kept(AcessoDados &db);
// Every document's plates counted into the table, which holds none yet.
void fill(AcessoDados &db);

// How many documents a row counts, in all and for each plate list.
struct Counts
{
    int documents = 0;
    int sales = 0;
    int workOrders = 0;
    int reservations = 0;
    bool operator==(const Counts &) const = default;
};
// A row of the table that is not what counting the documents again gives: what the table holds
// and what the documents give (none: no row).
struct Difference
{
    QString customer;
    QString plate;
    std::optional<Counts> stored;
    std::optional<Counts> counted;
};
// The table's rows against the documents counted again, by customer and plate.
QVector<Difference> differences(AcessoDados &db);
// The rows that differ set to what the documents give, in one transaction that holds off every
// write of a document meanwhile; what was set.
QVector<Difference> repair(AcessoDados &db);

} // namespace DocumentPlates
