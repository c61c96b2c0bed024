// The benchmark suite on a tiny generated shop, a few runs of each case: every case runs, the
// bare engine's statements give the rows the desk's classes gave, and the saved documents are
// in the shop afterwards. Nothing here is about speed.

#include "TestDatabase.h"

#include "bench/BenchSuite.h"
#include "tools/ShopDatabase.h"
#include "tools/ShopGenerator.h"

#include "platform/ui/MessageBoxService.h"
#include "platform/values/AppError.h"

#include <QDir>
#include <QtTest>

class tst_bench_sanity : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void percentilesAreSamplesByNearestRank_data();
    void percentilesAreSamplesByNearestRank();
    void runsEveryCaseOnATinyShop();
};

void tst_bench_sanity::percentilesAreSamplesByNearestRank_data()
{
    QTest::addColumn<QVector<int>>("micros");
    QTest::addColumn<double>("median");
    QTest::addColumn<double>("p99");
    QTest::addColumn<double>("max");
    QTest::newRow("one") << QVector<int>{7} << 7.0 << 7.0 << 7.0;
    QTest::newRow("unsorted four") << QVector<int>{40, 10, 30, 20} << 20.0 << 40.0 << 40.0;
    QVector<int> hundred;
    for (int i = 100; i >= 1; --i)
        hundred << i;
    QTest::newRow("one to a hundred") << hundred << 50.0 << 99.0 << 100.0;
    QVector<int> outlier(200, 5);
    outlier[17] = 9000;
    QTest::newRow("one outlier in 200") << outlier << 5.0 << 5.0 << 9000.0;
}

void tst_bench_sanity::percentilesAreSamplesByNearestRank()
{
    QFETCH(QVector<int>, micros);
    QFETCH(double, median);
    QFETCH(double, p99);
    QFETCH(double, max);
    Latency l;
    for (int m : micros)
        l.add(std::chrono::microseconds(m));
    QCOMPARE(l.count(), int(micros.size()));
    QCOMPARE(l.median(), median);
    QCOMPARE(l.p99(), p99);
    QCOMPARE(l.max(), max);
}

void tst_bench_sanity::runsEveryCaseOnATinyShop()
{
    TestDatabase shop;
    const QString settings = QDir(shop.folder()).filePath(QStringLiteral("loja.kvr"));
    ShopDatabase::createSchema(shop.db());
    ShopDatabase::writeSettings(shop.dados(), settings);
    ShopGenerator::Options generate;
    generate.bulk = true;
    generate.volume.articles = 150;
    generate.volume.equivalentCodes = 600;
    generate.volume.customers = 20;
    generate.volume.documentLines = 800;
    generate.volume.suppliers = 4;
    generate.operatorPassword = generate.erpPassword = QStringLiteral("sanidade");
    ShopGenerator::fill(shop.db(), settings, generate);
    const auto documents = [&] {
        return shop.db()
            .AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE TPDOC = 'FAC'"))
            ->value(0)
            .toInt();
    };
    const int before = documents();

    BenchOptions options;
    options.settingsFile = settings;
    options.iterations = 5;
    options.erpPassword = QStringLiteral("sanidade");
    MessageBoxHookGuard boxes([](const MessageBoxRequest &request) -> MessageBoxButton {
        throw AppError(AppError::Unspecified, request.text);
    });
    QVector<BenchCase> cases;
    try {
        cases = BenchSuite(options).run([](const QString &) {});
    } catch (const AppError &e) {
        QFAIL(qPrintable(e.description()));
    }

    QVERIFY(cases.size() >= 16);
    QSet<QString> names;
    for (const BenchCase &c : std::as_const(cases)) {
        QVERIFY2(c.note.isEmpty(), qPrintable(c.name + QStringLiteral(": ") + c.note));
        QVERIFY2(!c.ours.isEmpty(), qPrintable(c.name));
        QVERIFY2(c.bare.isEmpty() || c.bare.count() == c.ours.count(), qPrintable(c.name));
        QVERIFY2(c.disagreements == 0, qPrintable(c.name));
        names.insert(c.name);
    }
    QCOMPARE(names.size(), cases.size());
    // Two warm-up documents and the timed ones, all stored.
    QCOMPARE(documents(), before + 2 + qMax(3, options.iterations / 10));
    const QString table = BenchSuite::markdown(cases);
    QCOMPARE(table.count(u'\n'), cases.size() + 2);
}

QTEST_MAIN(tst_bench_sanity)
#include "tst_bench_sanity.moc"
