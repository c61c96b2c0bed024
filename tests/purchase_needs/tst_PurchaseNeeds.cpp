// The needs table and the purchase help as the needs windows use them: the open needs listed by
// article and supplier ranges, rewrites and deletions that touch open needs only and all or
// nothing, the ordered mark, and the purchase proposal of an article.

#include "NeedsShop.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/ValueConversions.h"
#include "purchase_needs/PurchaseHelp.h"
#include "purchase_needs/PurchaseNeeds.h"

#include <QtTest>

// Checks PurchaseNeeds and PurchaseHelp directly against a database, with no window involved. Each
// test, and each data row of one, gets a fresh NeedsShop from init, puts needs or help rows into
// it, calls the class under test on the same database and compares either the returned recordset
// or the table read back through the shop. Ids therefore come from the test's own inserts, and
// nothing carries over from one case to the next.
class tst_PurchaseNeeds : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<NeedsShop> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // The returned object points at the current shop's database, so it must not be kept beyond the
    // test that asked for it.
    PurchaseNeeds necessidades()
    {
        PurchaseNeeds n;
        n.bd = &db();
        return n;
    }

private Q_SLOTS:
    void init() { m_shop = std::make_unique<NeedsShop>(); }
    void cleanup() { m_shop.reset(); }

    void listsTheOpenNeedsOfKnownArticlesWithinTheRanges_data()
    {
        QTest::addColumn<QStringList>("limites"); // first/last article, first/last supplier
        QTest::addColumn<QStringList>("listadas");

        // The needs: A1 from F1, b2 (the article B2 in small letters) from 11, C3 from 1, one of
        // an article the ERP does not have, and one of A1 already ordered.
        QTest::newRow("no range: every open need of a known article")
            << QStringList{"", "", "", ""} << QStringList{"A1/F1", "b2/11", "C3/1"};
        // An empty first limit leaves the range open downwards: A1 and b2 are in, C3 lies beyond
        // B2.
        QTest::newRow("only the last article: every code up to it")
            << QStringList{"", "B2", "", ""} << QStringList{"A1/F1", "b2/11"};
        // The need is listed with its code as it was recorded, "b2", although the article on file
        // is B2.
        QTest::newRow("codes compare without regard to case")
            << QStringList{"b", "c3", "", ""} << QStringList{"b2/11", "C3/1"};
        // Supplier codes compare as text: "11" lies between "1" and "11", while "F1" comes after
        // both.
        QTest::newRow("a supplier range")
            << QStringList{"", "", "1", "11"} << QStringList{"b2/11", "C3/1"};
        // Articles from B2 on leave b2 and C3; suppliers up to "1" then drop b2, since "11" sorts
        // after "1".
        QTest::newRow("both ranges") << QStringList{"B2", "", "", "1"} << QStringList{"C3/1"};
        // The need of ZZ does lie beyond D, but it stays out because no article has that code.
        QTest::newRow("an empty range") << QStringList{"D", "", "", ""} << QStringList{};
    }
    void listsTheOpenNeedsOfKnownArticlesWithinTheRanges()
    {
        QFETCH(QStringList, limites);
        QFETCH(QStringList, listadas);

        // C3 goes in before b2, so the expected order by article cannot come from the order of
        // insertion.
        m_shop->addNeed(QStringLiteral("A1"), QStringLiteral("F1"), "2", "5", QStringLiteral("R1"));
        m_shop->addNeed(QStringLiteral("ZZ"), QStringLiteral("F1"), "1");
        m_shop->addNeed(QStringLiteral("C3"), QStringLiteral("1"), "1");
        m_shop->addNeed(QStringLiteral("b2"), QStringLiteral("11"), "1");
        m_shop->addNeed(QStringLiteral("A1"), QStringLiteral("11"), "1", "0", QString(), 1);

        // The limits go in as first article, last article, first supplier, last supplier.
        RecordsetPtr rs =
            necessidades().openNeeds({limites[0], limites[1], limites[2], limites[3]});
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("Artigo")).toString() + QLatin1Char('/') +
                       rs->value(QStringLiteral("Fornec")).toString();
        QCOMPARE(out, listadas);
    }

    void anOpenNeedCarriesItsArticlesFigures()
    {
        const qint32 id = m_shop->addNeed(QStringLiteral("A1"), QStringLiteral("F1"), "2.5", "5.25",
                                          QStringLiteral("R1"));
        // With no limits given all four are empty, which asks for every open need.
        RecordsetPtr rs = necessidades().openNeeds({});
        QCOMPARE(rs->RecordCount(), 1);
        QStringList campos;
        for (int i = 0; i < rs->FieldCount(); ++i)
            campos << rs->fieldInfo(i).name;
        // Names and order are both compared, so adding, renaming or moving a column of the query
        // shows up here.
        QCOMPARE(campos, (QStringList{"Artigo", "NOME", "RefArt", "STDISP", "STMIN", "STMAX",
                                      "DataPedido", "Qtd", "Fornec", "PrUnit", "Id"}));
        QCOMPARE(rs->value(QStringLiteral("NOME")).toString(), QStringLiteral("Filtro de óleo"));
        // The available figure is the full stock of 10; the 4 on customer orders are not taken
        // off.
        QCOMPARE(Mod_Tools::ValorMoeda(rs->value(QStringLiteral("STDISP"))), money("10"));
        QCOMPARE(Mod_Tools::ValorMoeda(rs->value(QStringLiteral("STMAX"))), money("20"));
        QCOMPARE(Mod_Tools::ValorMoeda(rs->value(QStringLiteral("Qtd"))), money("2.5"));
        QCOMPARE(Mod_Tools::ValorMoeda(rs->value(QStringLiteral("PrUnit"))), money("5.25"));
        QCOMPARE(rs->value(QStringLiteral("DataPedido")).toDateTime(),
                 QDateTime(QDate(2024, 2, 1), QTime(9, 30)));
        QCOMPARE(Mod_Tools::ValorLong(rs->value(QStringLiteral("Id"))), id);
    }

    void writesTouchOpenNeedsOnlyAndAllOrNothing()
    {
        const qint32 aberta = m_shop->addNeed(QStringLiteral("A1"), QStringLiteral("F1"), "2");
        const qint32 outra = m_shop->addNeed(QStringLiteral("B2"), QStringLiteral("11"), "1");
        const qint32 encomendada =
            m_shop->addNeed(QStringLiteral("C3"), QStringLiteral("1"), "4", "0", QString(), 1);
        PurchaseNeeds n = necessidades();
        const QDateTime hoje(QDate(2024, 6, 3), QTime(11, 0));

        // A rewrite that fails part way leaves every need as it was.
        PurchaseNeed boa{QStringLiteral("A1"), QStringLiteral("R9"), hoje,
                         money("7"),           QStringLiteral("1"),  money("2")};
        PurchaseNeed longa = boa;
        // Sixteen characters are more than the write accepts for a supplier code.
        longa.fornec = QString(16, QLatin1Char('F'));
        // The good rewrite stands first in the list, so one left in place would show as "A1/1 7 0"
        // instead of "A1/F1 2 0".
        QVERIFY_THROWS_EXCEPTION(AppError, n.rewriteOpen({{aberta, boa}, {outra, longa}}));
        QCOMPARE(m_shop->needs(), (QStringList{"A1/F1 2 0", "B2/11 1 0", "C3/1 4 1"}));

        // An ordered need is neither rewritten (re-opened) nor deleted.
        n.rewriteOpen({{aberta, boa}, {encomendada, boa}});
        QCOMPARE(m_shop->needs(), (QStringList{"A1/1 7 0", "B2/11 1 0", "C3/1 4 1"}));
        QCOMPARE(m_shop->value(QStringLiteral("SELECT RefArt FROM kvr_Necessidades WHERE Id = ?"),
                               {aberta}),
                 QVariant(QStringLiteral("R9")));
        // 999 is the Id of no need; like the ordered one it is skipped, and the rest of the list
        // is still deleted.
        n.removeOpen({outra, encomendada, 999});
        QCOMPARE(m_shop->needs(), (QStringList{"A1/1 7 0", "C3/1 4 1"}));

        // Marking changes the state from 0 to 1 and leaves supplier and quantity alone.
        n.markOrdered({aberta, 999});
        QCOMPARE(m_shop->needs(), (QStringList{"A1/1 7 1", "C3/1 4 1"}));
    }

    void addsAnOpenNeedUnderTheOperator()
    {
        // The odd seconds show that the time is stored in full, not cut to the minute.
        const QDateTime agora(QDate(2024, 6, 3), QTime(11, 5, 7));
        // The operator is a separate argument because a PurchaseNeed does not carry one; the state
        // is not passed at all and must come out as 0.
        necessidades().add({QStringLiteral("A1"), QStringLiteral("R-A1"), agora, money("1"),
                            QStringLiteral("F1"), money("5.5")},
                           QStringLiteral("balcao"));
        RecordsetPtr rs = db().AbreRecordset(QStringLiteral("SELECT * FROM kvr_Necessidades"));
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->value(QStringLiteral("RefArt")).toString(), QStringLiteral("R-A1"));
        QCOMPARE(rs->value(QStringLiteral("DataPedido")).toDateTime(), agora);
        QCOMPARE(Mod_Tools::ValorMoeda(rs->value(QStringLiteral("PrUnit"))), money("5.5"));
        QCOMPARE(Mod_Tools::ValorLong(rs->value(QStringLiteral("Processado"))), 0);
        QCOMPARE(rs->value(QStringLiteral("Utilizador")).toString(), QStringLiteral("balcao"));
    }

    void proposesTheArticlesNewestPurchaseHelp_data()
    {
        QTest::addColumn<QStringList>("ajuda"); // supplier|reference|date (yyyy-MM-dd or empty)|qty
        QTest::addColumn<QStringList>("proposta");

        // Without a row the texts are empty and the quantity is zero, so a caller gets a usable
        // proposal rather than an error.
        QTest::newRow("no purchase help") << QStringList{} << QStringList{"", "", "", "0"};
        // PostgreSQL puts nulls first in a descending sort and SQLite puts them last, so the
        // undated row is inserted first and must still lose. Of the dated rows the 2024 one wins,
        // and its date comes back as day-month-year text.
        QTest::newRow("the newest date, undated rows after every dated one")
            << QStringList{"1|R-1||9", "11|R-11|2024-01-10|6", "F1|R-F1|2023-05-01|2"}
            << QStringList{"11", "R-11", "10-01-2024", "6"};
        // Splitting keeps empty parts: "F1|||3" gives supplier F1, no reference, no date and
        // quantity 3.
        QTest::newRow("only undated rows")
            << QStringList{"F1|||3"} << QStringList{"F1", "", "", "3"};
    }
    void proposesTheArticlesNewestPurchaseHelp()
    {
        QFETCH(QStringList, ajuda);
        QFETCH(QStringList, proposta);

        for (const QString &linha : ajuda) {
            const QStringList c = linha.split(QLatin1Char('|'));
            // An empty date text parses to an invalid QDate, which addHelp stores as null.
            m_shop->addHelp(QStringLiteral("A1"), c[0], c[1], QDate::fromString(c[2], Qt::ISODate),
                            c[3].toLatin1());
        }
        // Another article's newer row is not this article's.
        m_shop->addHelp(QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("R-B2"),
                        QDate(2025, 1, 1), "1");
        PurchaseHelp help;
        help.bd = &db();
        const PurchaseProposal p = help.newest(QStringLiteral("A1"));
        // The date is compared as text, so its format is part of what is checked.
        QCOMPARE((QStringList{p.fornecedor, p.refArt, p.data, p.qtd.toPlainText()}), proposta);
    }
};

QTEST_MAIN(tst_PurchaseNeeds)
#include "tst_PurchaseNeeds.moc"
