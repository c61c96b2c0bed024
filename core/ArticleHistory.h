#pragma once
// An article's last sale, purchase or workshop lines, newest first, as the movement grids and the
// attendance windows show them: read through the lines' own indexes in that order and stopped at
// the rows asked for, however long the article's history and whatever else it is on.

#include <QString>
#include <QVariantList>
#include <QVector>

class AcessoDados;

namespace ArticleHistory {

// The documents whose lines are read, as their headers class them.
enum class Lines { Sales, Purchases, WorkSheets };
// Whose documents: the third party given, every other one, or anybody's.
enum class Party { Given, Others, Any };

struct Column
{
    QString expression; // over the header c and the line l
    QString name;
};

struct Query
{
    Lines lines = Lines::Sales;
    QString article;
    Party party = Party::Any;
    QString thirdParty;
    int rows = 0;
    QVector<Column> columns; // the statement's columns, in this order
    QString nameColumn;      // the last column: the third party's name
};

struct Statement
{
    QString sql;
    QVariantList values;
};

// The query's lines under the movement filters (live documents of their kind and series, a
// quantity, an article), of third parties still on file (CLIENTES, or FORNEC for purchases),
// newest first by their header's date and then by the higher document number.
Statement newest(AcessoDados &db, const Query &query);

} // namespace ArticleHistory
