// Articles read a batch of codes at a time.

#include "erp/ArticleRows.h"

#include "platform/data/AcessoDados.h"

#include <QSet>

namespace {

// Codes per statement: a usual document's lines in one read. A shorter batch repeats its last
// code, so that one statement text (prepared once per connection) serves any number of codes.
constexpr int Batch = 20;

// The database compares codes with the letters A to Z folded and every other character as it
// is: the rows are found again under the same rule, so that two codes the database tells apart
// never share a row here.
QString foldedAsTheDatabaseDoes(const QString &code)
{
    QString folded = code;
    for (QChar &c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

} // namespace

ArticleRows::ArticleRows(AcessoDados &db, const QString &columns, const QStringList &codes)
{
    QStringList wanted;
    QSet<QString> seen;
    for (const QString &code : codes) {
        const QString folded = foldedAsTheDatabaseDoes(code);
        if (!code.isEmpty() && !seen.contains(folded)) {
            seen.insert(folded);
            wanted << code;
        }
    }
    const QString sql = QStringLiteral("SELECT %1 FROM ARTIGOS WHERE CODIGO IN (%2)")
                            .arg(columns, QStringList(Batch, QStringLiteral("?")).join(u','));
    for (qsizetype first = 0; first < wanted.size(); first += Batch) {
        QVariantList values;
        for (qsizetype i = first; i < first + Batch; ++i)
            values << wanted[std::min(i, wanted.size() - 1)];
        RecordsetPtr rs = db.AbreRecordset(sql, values);
        const int fields = rs->FieldCount();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QVector<QVariant> row(fields);
            for (int f = 0; f < fields; ++f)
                row[f] = rs->value(f);
            m_rows.insert(foldedAsTheDatabaseDoes(row[0].toString()), row);
        }
    }
}

const QVector<QVariant> *ArticleRows::find(const QString &code) const
{
    const auto it = m_rows.constFind(foldedAsTheDatabaseDoes(code));
    return it == m_rows.constEnd() ? nullptr : &*it;
}
