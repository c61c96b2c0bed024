#pragma once
// The rows of the articles a document's lines name, read a batch of codes per statement rather
// than one statement per line: a document of twenty lines reads its articles at once.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class AcessoDados;

class ArticleRows
{
public:
    // Reads columns (a select list of the articles table starting with CODIGO) of the articles
    // with those codes. A code with no article is simply not found; empty codes are passed over.
    ArticleRows(AcessoDados &db, const QString &columns, const QStringList &codes);

    // The row of the article with that code, letter case ignored as the database ignores it in
    // codes; null when there is none.
    const QVector<QVariant> *find(const QString &code) const;

private:
    QHash<QString, QVector<QVariant>> m_rows;
};
