#pragma once
// Table definitions in one portable form; the SQL dialect turns them into each engine's DDL.

#include "platform/data/FieldType.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct ColumnDef
{
    QString name;
    FieldType type = FieldType::Text;
    int length = 0; // text: maximum characters, enforced on both engines; 0 = unbounded
    bool notNull = false;
    QString defaultSql;    // a portable literal such as '' or 0; empty for none
    bool identity = false; // a whole-number key the database generates
};

struct IndexDef
{
    QString name;
    QStringList columns;
    bool unique = false;
    // The rows it holds, a condition on the table's columns (empty: every row). A statement is
    // read through it when its own condition has this one among its terms, written alike.
    QString where = QString();
};

struct TableDef
{
    QString name;
    QVector<ColumnDef> columns;
    QStringList primaryKey;
    QVector<IndexDef> indexes;

    explicit TableDef(QString tableName) : name(std::move(tableName)) {}

    TableDef &text(const QString &column, int length, bool notNull = false,
                   const QString &defaultSql = QString())
    {
        columns.append({column, FieldType::Text, length, notNull, defaultSql, false});
        return *this;
    }
    TableDef &column(const QString &column, FieldType type, bool notNull = false,
                     const QString &defaultSql = QString())
    {
        columns.append({column, type, 0, notNull, defaultSql, false});
        return *this;
    }
    TableDef &identity(const QString &column)
    {
        columns.append({column, FieldType::Int32, 0, true, QString(), true});
        return *this;
    }
    TableDef &key(const QStringList &keyColumns)
    {
        primaryKey = keyColumns;
        return *this;
    }
    TableDef &index(const QString &indexName, const QStringList &indexColumns,
                    bool isUnique = false)
    {
        indexes.append({indexName, indexColumns, isUnique});
        return *this;
    }
    TableDef &partialIndex(const QString &indexName, const QStringList &indexColumns,
                           const QString &rows)
    {
        indexes.append({indexName, indexColumns, false, rows});
        return *this;
    }
};

// Text columns of a table searched for a piece of text anywhere in them ("contains"), with an
// index of their own that serves such a search, kept in step with the table by the engine.
struct FragmentIndexDef
{
    QString name; // names the index and what the engine keeps for it
    QString table;
    QStringList columns; // the text columns searched
    // Pieces are typed across punctuation ("AB-1" of a plate): the index keeps every character,
    // where an index of the words alone would find such a piece only by its scraps of letters
    // and digits, and narrow little.
    bool acrossPunctuation = false;
    // The shortest piece the index finds: 3 (a trigram), or 2 for an index of the texts'
    // character codes on both engines (two characters are four codes), which then also keeps
    // every character. A shorter piece is found by reading the rows.
    int shortestPiece = 3;
};

// Statements the engine runs after each row that an insert, an update of some of its columns or
// a delete changes in a table, when a condition on the row holds. The condition and the
// statements name the row's values new.COLUMN (after an insert or update) and old.COLUMN (before
// an update or delete).
struct RowTriggerDef
{
    enum class Event { Insert, Update, Delete };
    QString name;
    QString table;
    Event event = Event::Insert;
    QStringList columns; // an update fires it when it sets any of these
    QString when;        // empty: every row
    QStringList statements;
};
