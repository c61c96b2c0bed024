// The search for a piece of text anywhere in a table's columns through its fragment index: for
// every kind of piece (wildcard characters, quotes, accents, blanks, letter case, pieces too short
// for the index) the rows are those a plain LIKE of the escaped piece gives, with an index of
// words or of every character, read through the index or, for a common piece, in the
// statement's order, also after the rows were added, changed and removed with the index in
// place, and in a shop made without the index.

#include "TestDatabase.h"

#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"

#include <QtTest>

class tst_SqlDialectContains : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    const FragmentIndexDef Index{QStringLiteral("kvr_trechos_pecas"),
                                 QStringLiteral("Pecas"),
                                 {QStringLiteral("Nome"), QStringLiteral("Ref")}};
    // The same columns, indexed on every character.
    const FragmentIndexDef Codes{QStringLiteral("kvr_trechos_codigos"),
                                 QStringLiteral("Pecas"),
                                 {QStringLiteral("Nome"), QStringLiteral("Ref")},
                                 true};
    // The same columns, indexed on every character's codes, for pieces from two characters on.
    const FragmentIndexDef Pairs{QStringLiteral("kvr_trechos_pares"),
                                 QStringLiteral("Pecas"),
                                 {QStringLiteral("Nome"), QStringLiteral("Ref")},
                                 true,
                                 2};

    void add(const QString &tipo, int n, const QString &nome, const QVariant &ref)
    {
        db().Executa(QStringLiteral("INSERT INTO Pecas (Tipo, N, Nome, Ref) VALUES (?, ?, ?, ?)"),
                     {tipo, n, nome, ref});
    }

    QStringList found(const QString &condition, const QVariantList &values)
    {
        QStringList rows;
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT p.Tipo, p.N FROM Pecas p WHERE %1 ORDER BY p.Tipo, p.N")
                .arg(condition),
            values);
        for (; !rs->Eof(); rs->MoveNext())
            rows << rs->value(0).toString() + u'/' + rs->value(1).toString();
        return rows;
    }

    QStringList contains(const FragmentIndexDef &index, const QString &text,
                         int readInOrderFrom = 0)
    {
        QVariantList values;
        const QString condition = db().dialect().containsCondition(
            db(), index, QStringLiteral("p"), text, values, readInOrderFrom);
        return found(condition, values);
    }

    QStringList plainLike(const QString &text)
    {
        const QString pattern = u'%' + SqlDialect::escapeLike(text) + u'%';
        return found(QStringLiteral("(p.Nome LIKE ? ESCAPE '\\' OR p.Ref LIKE ? ESCAPE '\\')"),
                     {pattern, pattern});
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        db().criaTabela(TableDef(QStringLiteral("Pecas"))
                            .text(QStringLiteral("Tipo"), 3, true)
                            .column(QStringLiteral("N"), FieldType::Int32, true)
                            .text(QStringLiteral("Nome"), 40)
                            .text(QStringLiteral("Ref"), 20)
                            .key({QStringLiteral("Tipo"), QStringLiteral("N")}));
        // Rows there before the index, and rows added, changed and removed after it.
        add(QStringLiteral("FAC"), 1, QStringLiteral("Filtro de óleo"), QStringLiteral("AB-12-CD"));
        add(QStringLiteral("FAC"), 2, QStringLiteral("Pastilhas 50% desconto"), QVariant());
        add(QStringLiteral("DIN"), 1, QStringLiteral("Junta_da cabeça"), QStringLiteral("12 34"));
        add(QStringLiteral("DIN"), 2, QStringLiteral("Correia \"Gates\""), QStringLiteral("ÉCRAN"));
        add(QStringLiteral("DIN"), 9, QStringLiteral("vai ser removida óleo"), QString());
        db().IniciaTransacao();
        for (const FragmentIndexDef &index : {Index, Codes, Pairs})
            for (const QString &statement : db().dialect().fragmentIndexStatements(index))
                db().Executa(statement);
        db().ConfirmaTransacao();
        add(QStringLiteral("Res"), 1, QStringLiteral("ESCOVA LIMPA-VIDROS"),
            QStringLiteral("ab_12"));
        add(QStringLiteral("Res"), 2, QStringLiteral("Lâmpada  H7"), QStringLiteral("écran"));
        add(QStringLiteral("FAC"), 3, QStringLiteral("antes"), QStringLiteral("x"));
        add(QStringLiteral("Res"), 3, QStringLiteral("Kw''-x"), QVariant());
        db().Executa(
            QStringLiteral("UPDATE Pecas SET Nome = ?, Ref = ? WHERE Tipo = ? AND N = ?"),
            {QStringLiteral("Óleo 5W30 depois"), QStringLiteral("%%"), QStringLiteral("fac"), 3});
        db().Executa(QStringLiteral("UPDATE Pecas SET N = ? WHERE Tipo = ? AND N = ?"),
                     {7, QStringLiteral("DIN"), 1});
        db().Executa(QStringLiteral("DELETE FROM Pecas WHERE Tipo = ? AND N = ?"),
                     {QStringLiteral("DIN"), 9});
    }
    void cleanup() { m_shop.reset(); }

    void findsWhatAPlainLikeFinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("too short for the index") << "12" << QStringList{"DIN/7", "FAC/1", "Res/1"};
        QTest::newRow("any case") << "ab-12" << QStringList{"FAC/1"};
        QTest::newRow("percent sign") << "50%" << QStringList{"FAC/2"};
        QTest::newRow("two percent signs") << "%%" << QStringList{"FAC/3"};
        QTest::newRow("underscore") << "a_d" << QStringList{"DIN/7"};
        QTest::newRow("underscore, short") << "_1" << QStringList{"Res/1"};
        QTest::newRow("blank inside") << "12 3" << QStringList{"DIN/7"};
        QTest::newRow("two blanks") << "a  H" << QStringList{"Res/2"};
        QTest::newRow("double quote") << "\"Gat" << QStringList{"DIN/2"};
        QTest::newRow("accent") << "ça" << QStringList{"DIN/7"};
        QTest::newRow("accented word") << "óleo" << QStringList{"FAC/1"};
        // LIKE folds only ASCII letters: an accented capital is another letter.
        QTest::newRow("accented capital") << "Óleo" << QStringList{"FAC/3"};
        QTest::newRow("accented capital, other case") << "écran" << QStringList{"Res/2"};
        QTest::newRow("changed row, new text") << "depois" << QStringList{"FAC/3"};
        QTest::newRow("changed row, old text") << "antes" << QStringList{};
        QTest::newRow("removed row") << "removida" << QStringList{};
        QTest::newRow("added row") << "limpa-vid" << QStringList{"Res/1"};
        QTest::newRow("nowhere") << "xyz" << QStringList{};
        // The character codes of "w''-" (77 27 27 2d) hold those of "rrr" (72 72 72) across
        // their characters.
        QTest::newRow("codes across characters") << "rrr" << QStringList{};
        QTest::newRow("punctuation between pieces") << "b-12-c" << QStringList{"FAC/1"};
    }
    void findsWhatAPlainLikeFinds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QCOMPARE(plainLike(text), rows);
        QCOMPARE(contains(Index, text), rows);
        QCOMPARE(contains(Codes, text), rows);
        QCOMPARE(contains(Pairs, text), rows);
        QVariantList values;
        QCOMPARE(
            found(db().dialect().likeCondition(Pairs, QStringLiteral("p"), text, values), values),
            rows);
        // Counted through each index, all of them, or only as far as the limit; and only those
        // that pass the condition given too.
        for (const FragmentIndexDef &index : {Index, Codes, Pairs}) {
            const auto count = [&](const QString &condition, int limit) {
                return db().dialect().countHolding(db(), index, QStringLiteral("p"), condition,
                                                   text, limit);
            };
            QCOMPARE(count(QString(), 100), rows.size());
            QCOMPARE(count(QString(), 1), qMin(1, int(rows.size())));
            QCOMPARE(count(QStringLiteral("p.Tipo = 'FAC'"), 100),
                     rows.filter(QStringLiteral("FAC/")).size());
        }
        // A piece held by a row or more counts as common, and by two rows or more: read in the
        // statement's order instead of through the index, the rows are the same.
        QCOMPARE(contains(Index, text, 1), rows);
        QCOMPARE(contains(Index, text, 2), rows);
        QCOMPARE(contains(Codes, text, 1), rows);
        QCOMPARE(contains(Codes, text, 2), rows);
    }

    // Where the rows are read in an order of their own, a piece that many rows hold is read in
    // that order and a rare one through the index, as the engine judges them from what it knows
    // of the table (its statistics, or a count in a shop made before the engine was asked);
    // the rows are the same either way.
    void commonPieceReadInOrderRareOneThroughTheIndex_data()
    {
        QTest::addColumn<bool>("withoutEstimates");
        QTest::newRow("the engine's estimate") << false;
        QTest::newRow("a shop made before it was asked") << true;
    }
    void commonPieceReadInOrderRareOneThroughTheIndex()
    {
        QFETCH(bool, withoutEstimates);
        db().IniciaTransacao();
        for (int n = 100; n < 700; ++n)
            add(QStringLiteral("Com"), n, QStringLiteral("Pastilha comum %1").arg(n), QVariant());
        add(QStringLiteral("Rar"), 1, QStringLiteral("Pastilha rara"), QVariant());
        db().ConfirmaTransacao();
        db().Executa(QStringLiteral("ANALYZE Pecas"));
        if (withoutEstimates && db().engine() == AcessoDados::Engine::PostgreSQL)
            for (const FragmentIndexDef &index : {Index, Codes})
                db().Executa(QStringLiteral("DROP FUNCTION %1_linhas").arg(index.name));
        for (const FragmentIndexDef &index : {Index, Codes}) {
            for (const auto &[text, rows, common] :
                 {std::tuple{QStringLiteral("comum"), 600, true},
                  std::tuple{QStringLiteral("rara"), 1, false}}) {
                QVariantList values;
                const QString condition = db().dialect().containsCondition(
                    db(), index, QStringLiteral("p"), text, values, 100);
                const bool throughIndex = condition.contains(QLatin1String("ctid")) ||
                                          condition.contains(QLatin1String(" MATCH "));
                QVERIFY2(throughIndex != common, qPrintable(index.name + u' ' + condition));
                QCOMPARE(found(condition, values).size(), rows);
            }
        }
    }

    // A shop made before its fragment indexes still finds its rows, by reading them.
    void shopWithoutTheIndexReadsTheRows()
    {
        FragmentIndexDef none = Index;
        none.name = QStringLiteral("kvr_trechos_inexistentes");
        QVariantList values;
        const QString condition = db().dialect().containsCondition(db(), none, QStringLiteral("p"),
                                                                   QStringLiteral("óleo"), values);
        QCOMPARE(found(condition, values), QStringList{"FAC/1"});
    }
};

QTEST_MAIN(tst_SqlDialectContains)
#include "tst_SqlDialectContains.moc"
