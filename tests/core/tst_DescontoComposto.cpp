// Cascading discounts as one percentage: the counter's routine and the document engine's line
// suggestion read the same text to the same rate.

#include "ErpShop.h"

#include "core/Mod_Tools.h"
#include "erp/DocumentosGcLin.h"
#include "platform/values/RegionalSettings.h"

#include <QtTest>

// Runs each discount text down two paths and expects the same figure from both. A row first goes
// straight to the counter's routine, then it is stored as customer C1's discount and a new
// document for C1 is asked what it suggests for a line. The shop and its session are made once and
// shared by the rows, so each row overwrites the discount left by the one before.
class tst_DescontoComposto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        RegionalSettings::setCurrent(RegionalSettings()); // decimal comma, point for grouping
        m_shop = std::make_unique<ErpShop>();
        m_session = m_shop->connect();
        QVERIFY(m_session);
    }
    void equivalentPercentage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units"); // ten-thousandths
        QTest::newRow("10+5") << "10+5" << qint64(145000);
        QTest::newRow("50+50") << "50+50" << qint64(750000);
        // Each part takes its share of what the earlier ones left: 10, then 10% of 90 = 9, then
        // 10% of 81 = 8.1, in total 27.1, or 271000 units.
        QTest::newRow("10+10+10") << "10+10+10" << qint64(271000);
        QTest::newRow("100+10") << "100+10" << qint64(1000000);
        QTest::newRow("single part above 100 is not capped") << "150" << qint64(1500000);
        QTest::newRow("decimal point read as comma") << "10.5" << qint64(105000);
        QTest::newRow("decimal comma") << "10,5" << qint64(105000);
        QTest::newRow("point, not a thousands separator") << "12.5" << qint64(125000);
        QTest::newRow("point in a cascade") << "10.5+5" << qint64(149750);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("hundred") << "100" << qint64(1000000);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("trailing blank") << "10 " << qint64(0);
        QTest::newRow("blanks around plus") << "10 + 5" << qint64(0);
        QTest::newRow("sign") << "10+-5" << qint64(0);
        QTest::newRow("percent sign") << "10%" << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("trailing plus") << "10+" << qint64(0);
        QTest::newRow("leading plus") << "+10" << qint64(0);
        QTest::newRow("doubled plus") << "10++5" << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << qint64(0);
        // The second share is 33.333% of 66.667 = 22.22211, rounded to 22.2221, which makes
        // 55.5551 in total.
        QTest::newRow("rounded product") << "33.333+33.333" << qint64(555551);
        QTest::newRow("four decimals") << "33.3333+33.3333" << qint64(555555);
        // Each part's share is rounded before the next: 0.995 × 7.11 rounds up to 7.0745.
        QTest::newRow("per-part rounding") << "21+91+99,5" << qint64(999645);
        // 300 leaves -200, and 300% of that is -600, so the total is -300 and the result falls to
        // zero.
        QTest::newRow("negative total") << "300+300" << qint64(0);
        QTest::newRow("beyond the range") << "900000000000000+300" << qint64(0);
    }
    void equivalentPercentage()
    {
        QFETCH(QString, text);
        QFETCH(qint64, units);
        // Kept to show that the call leaves the caller's text as it was.
        const QString before = text;
        QCOMPARE(Mod_Tools::CalculaDescontoComposto(text).units(), units);
        QCOMPARE(text, before);

        // The document engine suggests the customer's discount on a new line.
        m_shop->db().Executa(QStringLiteral("UPDATE CLIENTES SET DESCCOMP = ? WHERE CODIGO = ?"),
                             {text, QStringLiteral("C1")});
        // Made after the update, so that the document belongs to a customer who already has this
        // row's text.
        auto doc =
            ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"), {});
        QVERIFY(doc);
        DocumentosGcLin line;
        line.Artigo = QStringLiteral("A1");
        QCOMPARE(doc->SugereValoresLin(line, false, false, false, true, false, false, false), 0);
        // A rate left unset counts as zero, so the rows expecting 0 accept both no suggestion and
        // a suggestion of zero.
        const Currency rate =
            line.TaxaDesconto.isValid() ? line.TaxaDesconto.value<Currency>() : Currency();
        QCOMPARE(rate.units(), units);
    }

private:
    // One shop for every case; the session goes before it.
    std::unique_ptr<ErpShop> m_shop;
    // Declared after m_shop because members are destroyed in reverse order of declaration.
    std::unique_ptr<SessaoApi> m_session;
};

QTEST_GUILESS_MAIN(tst_DescontoComposto)
#include "tst_DescontoComposto.moc"
