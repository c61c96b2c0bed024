// The dialect's all-digit test, on a text column as the ERP's codes are stored (case folding,
// bounded length): only texts made of the digits 0 to 9 pass, on either engine.

#include "TestDatabase.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"

#include <QtTest>

// Stores a list of texts, each marked as all digits or not, and checks that the dialect's
// condition selects exactly the marked ones. The row number is the list index and the query orders
// by it, so the texts that pass can be compared with the expected list in sequence. A second query
// applies the same condition to a trimmed expression instead of the bare column.
class tst_SqlDialectAllDigits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyDigitsPass()
    {
        TestDatabase shop;
        TableDef t(QStringLiteral("Codigos"));
        t.column(QStringLiteral("N"), FieldType::Int32, true)
            .text(QStringLiteral("CODIGO"), 15)
            .key({QStringLiteral("N")});
        shop.db().criaTabela(t);
        // The longest text has 15 digits, the full length of the column. The 22 cases take numbers
        // 0 to 21, leaving 22 free as the key of the null row.
        const QList<std::pair<QString, bool>> cases{
            {QStringLiteral("5"), true},     {QStringLiteral("012"), true},
            {QStringLiteral("0"), true},     {QStringLiteral("123456789012345"), true},
            {QStringLiteral(""), false},     {QStringLiteral(" "), false},
            {QStringLiteral("A10"), false},  {QStringLiteral("7B"), false},
            {QStringLiteral("7b"), false},   {QStringLiteral("-3"), false},
            {QStringLiteral("+3"), false},   {QStringLiteral("1.5"), false},
            {QStringLiteral("1,5"), false},  {QStringLiteral("1 2"), false},
            {QStringLiteral(" 12"), false},  {QStringLiteral("12 "), false},
            {QStringLiteral("1e5"), false},  {QStringLiteral("%"), false},
            {QStringLiteral("1_"), false},   {QStringLiteral("١٢"), false}, // Arabic-Indic digits
            {QStringLiteral("12\n"), false}, {QStringLiteral("*"), false},
        };
        QStringList expected;
        for (int i = 0; i < cases.size(); ++i) {
            shop.db().Executa(QStringLiteral("INSERT INTO Codigos (N, CODIGO) VALUES (?, ?)"),
                              {i, cases[i].first});
            // Built from the flags in insertion order, giving 5, 012, 0 and the 15-digit text; the
            // leading zero must survive, as these are texts and not numbers.
            if (cases[i].second)
                expected << cases[i].first;
        }
        // A null code is no number either.
        shop.db().Executa(QStringLiteral("INSERT INTO Codigos (N) VALUES (?)"),
                          {int(cases.size())});

        const SqlDialect &dialect = shop.db().dialect();
        QStringList passed;
        // allDigits() returns SQL text built around the expression it is given, so it is spliced
        // into the statement rather than bound as a value.
        RecordsetPtr rs =
            shop.db().AbreRecordset(QStringLiteral("SELECT CODIGO FROM Codigos WHERE %1 ORDER BY N")
                                        .arg(dialect.allDigits(QStringLiteral("CODIGO"))));
        for (; !rs->Eof(); rs->MoveNext())
            passed << rs->value(0).toString();
        QCOMPARE(passed, expected);

        // The test also serves where the column's value is transformed first (trimmed here).
        rs = shop.db().AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM Codigos WHERE %1")
                                         .arg(dialect.allDigits(QStringLiteral("TRIM(CODIGO)"))));
        // The 4 marked texts plus these two make 6. A lone blank trims to an empty text and still
        // fails, and "1 2" keeps its inner blank.
        QCOMPARE(rs->value(0).toInt(), int(expected.size()) + 2); // " 12" and "12 "
    }
};

QTEST_MAIN(tst_SqlDialectAllDigits)
#include "tst_SqlDialectAllDigits.moc"
