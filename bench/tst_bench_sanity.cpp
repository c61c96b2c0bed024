// The benchmark suite on a tiny generated shop, a few runs of each case: every case runs, the
// bare engine is sent the statements the desk's classes sent and gets the rows they got, and the
// saved documents are in the shop afterwards. Nothing here is about speed.

#include "TestDatabase.h"

#include "bench/BenchSuite.h"
#include "tools/ShopDatabase.h"
#include "tools/ShopGenerator.h"

#include "platform/ui/MessageBoxService.h"
#include "platform/values/AppError.h"

#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Every statement each SQLite connection of the process prepared, by connection: the desk's
// connection and the bare engine's are told apart by the statements they sent.
QMutex tracedMutex;
QHash<sqlite3 *, QSet<QString>> traced;

// Blanks collapsed, and the driver's numbered placeholders (":0") back as the "?" it was given.
QString normalised(const QString &sql)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression numbered(QStringLiteral(":\\d+\\b"));
    return QString(sql)
        .replace(blanks, QStringLiteral(" "))
        .replace(numbered, QStringLiteral("?"))
        .trimmed();
}

int recordStatement(unsigned, void *db, void *statement, void *)
{
    const QString sql =
        normalised(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))));
    QMutexLocker lock(&tracedMutex);
    traced[static_cast<sqlite3 *>(db)].insert(sql);
    return 0;
}

int traceConnection(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, recordStatement, db);
    return SQLITE_OK;
}

// How many connections prepared the statement.
int connectionsThatSent(const QString &sql)
{
    QMutexLocker lock(&tracedMutex);
    int n = 0;
    for (const QSet<QString> &statements : std::as_const(traced))
        n += statements.contains(normalised(sql)) ? 1 : 0;
    return n;
}

} // namespace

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
    // Every connection opened from here on records what it prepares.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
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
        // The bare engine's connection sent it, and so did one of the desk's.
        if (!TestDatabase::isPostgres())
            for (const QString &sql : c.bareStatements)
                QVERIFY2(connectionsThatSent(sql) >= 2, qPrintable(c.name + u'\n' + sql));
        names.insert(c.name);
    }
    QCOMPARE(names.size(), cases.size());
    // Two warm-up documents and the timed ones, all stored.
    QCOMPARE(documents(), before + 2 + qMax(3, options.iterations / 10));
    const QString table = BenchSuite::markdown(cases);
    QCOMPARE(table.count(u'\n'), cases.size() + 2);
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
}

QTEST_MAIN(tst_bench_sanity)
#include "tst_bench_sanity.moc"
