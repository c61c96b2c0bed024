// The two upgrades of the desk's own tables at start-up, on the engine of the run.

#include "TestDatabase.h"

#include "core/mod_main.h"
#include "platform/values/AppError.h"
#include "tools/DeskSchema.h"

#include <QtTest>

namespace {

// Puts the settings and needs tables into an outdated shape, runs the two mod_main upgrades on
// them, then reads column descriptions and rows back. The old shapes are derived from
// DeskSchema::tables() by loosening or dropping columns, so they follow the current schema. init
// gives each test a fresh database and points bdGlobal at it, since the upgrades are called
// without a database argument. Series names the columns that must end as non-null text of length
// 10.
const QStringList Series = {"SerieFac", "SerieVD",  "SerieGr",  "SerieGt",  "SerieFO", "SerieND",
                            "SerieOrc", "SerieNcc", "SerieENF", "SerieENC", "SerieNC"};

// kvr_Parametros as older shops have it: series of another type, nulls allowed.
TableDef oldSettings(FieldType serieType, int serieLength, bool serieFacUpToDate = false)
{
    // Takes the first table of the schema as the settings table; the tests then address it as
    // kvr_Parametros, so that order matters here.
    TableDef current = DeskSchema::tables().first();
    TableDef old(current.name);
    old.primaryKey = current.primaryKey;
    for (ColumnDef c : current.columns) {
        if (Series.contains(c.name)) {
            // With serieFacUpToDate set, SerieFac keeps its current definition and only the other
            // series columns are loosened.
            const bool keep = serieFacUpToDate && c.name == QLatin1String("SerieFac");
            if (!keep) {
                c.type = serieType;
                c.length = serieLength;
                c.notNull = false;
                // Without the default, an insert that omits the column stores null, which the
                // failed-upgrade test relies on.
                c.defaultSql.clear();
            }
        }
        old.columns << c;
    }
    return old;
}

// The current needs table less Utilizador. Only the columns are copied, not the primary key.
TableDef needsWithoutOperator()
{
    TableDef needs(QStringLiteral("kvr_Necessidades"));
    for (const TableDef &t : DeskSchema::tables())
        if (t.name == needs.name)
            for (const ColumnDef &c : t.columns)
                if (c.name != QLatin1String("Utilizador"))
                    needs.columns << c;
    return needs;
}

// Names are compared without regard to case. An unknown column gives a default ColumnInfo rather
// than an error.
ColumnInfo column(AcessoDados &db, const QString &table, const QString &name)
{
    for (const ColumnInfo &c : db.colunas(table))
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

// Lower-cased and in the table's own order, so comparing two lists also shows a column that moved.
QStringList columnNames(AcessoDados &db, const QString &table)
{
    QStringList names;
    for (const ColumnInfo &c : db.colunas(table))
        names << c.name.toLower();
    return names;
}

} // namespace

class tst_Actualizacoes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        bdGlobal = &m_shop->db();
    }
    void cleanup()
    {
        // Cleared before the database is destroyed, so the global never points at a dead object.
        bdGlobal = nullptr;
        m_shop.reset();
    }

    void needsGainOperatorColumnWithEmptyCodes()
    {
        auto &db = m_shop->db();
        db.criaTabela(needsWithoutOperator());
        // Rows must exist before the upgrade, to show what it puts into the new column for them.
        db.Executa(QStringLiteral("INSERT INTO kvr_Necessidades (Artigo, Qtd) VALUES (?, ?), (?, ?)"),
                   {QStringLiteral("A1"), 2, QStringLiteral("A2"), 1});
        mod_main::ActualizaNecessidades();
        const ColumnInfo c = column(db, QStringLiteral("kvr_Necessidades"), QStringLiteral("Utilizador"));
        QCOMPARE(c.type, FieldType::Text);
        QCOMPARE(c.length, 10);
        QVERIFY(c.lengthEnforced);
        QVERIFY(!c.notNull);
        RecordsetPtr rs = db.AbreRecordset(QStringLiteral("SELECT Utilizador FROM kvr_Necessidades"));
        QCOMPARE(rs->RecordCount(), 2);
        // A null would read as an invalid QVariant and fail here; the column allows nulls, yet old
        // rows must hold an empty text.
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            QCOMPARE(rs->value(0), QVariant(QString()));
        // A second start changes nothing.
        db.Executa(QStringLiteral("UPDATE kvr_Necessidades SET Utilizador = ? WHERE Artigo = ?"),
                   {QStringLiteral("ana"), QStringLiteral("A1")});
        // If this run filled the column again, the code "ana" would be lost.
        mod_main::ActualizaNecessidades();
        QCOMPARE(db.AbreRecordset(QStringLiteral("SELECT Utilizador FROM kvr_Necessidades WHERE Artigo = ?"),
                                  {QStringLiteral("A1")})
                     ->value(0)
                     .toString(),
                 QStringLiteral("ana"));
    }

    void missingNeedsTableStopsStartUp()
    {
        // No table is created beforehand, so the upgrade must throw an AppError that names the one
        // it lacks.
        try {
            mod_main::ActualizaNecessidades();
            QFAIL("a missing table must stop the start");
        } catch (const AppError &e) {
            QVERIFY(e.description().contains(QLatin1String("kvr_Necessidades")));
        }
    }

    void seriesColumnsBecomeBoundedTextNotNull_data()
    {
        // The enum travels as an int and is cast back to FieldType in the test, which spares
        // registering it as a metatype.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("length");
        QTest::newRow("unbounded text") << int(FieldType::Text) << 0;
        QTest::newRow("longer text") << int(FieldType::Text) << 20;
        QTest::newRow("whole numbers") << int(FieldType::Int32) << 0;
    }
    void seriesColumnsBecomeBoundedTextNotNull()
    {
        QFETCH(int, type);
        QFETCH(int, length);
        auto &db = m_shop->db();
        db.criaTabela(oldSettings(FieldType(type), length));
        // The 1 for SerieFac is unquoted so that one statement serves both text and integer
        // columns. Armazem and TopVendas are there to show that other data survives.
        db.Executa(QStringLiteral("INSERT INTO kvr_Parametros (Numero, Armazem, SerieFac, SerieVD, TopVendas) "
                                  "VALUES (1, 'A1', 1, NULL, 25), (2, '6', NULL, NULL, 0)"));
        const QStringList before = columnNames(db, QStringLiteral("kvr_Parametros"));
        mod_main::ActualizaSeriesParametros();
        // The columns must keep their order as well as their names.
        QCOMPARE(columnNames(db, QStringLiteral("kvr_Parametros")), before);
        for (const QString &serie : Series) {
            const ColumnInfo c = column(db, QStringLiteral("kvr_Parametros"), serie);
            QVERIFY2(c.type == FieldType::Text && c.length == 10 && c.lengthEnforced && c.notNull,
                     qPrintable(serie));
        }
        RecordsetPtr rs = db.AbreRecordset(
            QStringLiteral("SELECT Armazem, SerieFac, SerieVD, TopVendas FROM kvr_Parametros ORDER BY Numero"));
        QCOMPARE(rs->value(0).toString(), QStringLiteral("A1"));
        QCOMPARE(rs->value(1).toString(), QStringLiteral("1"));
        // toString() gives an empty text for null too; it is the notNull check above that rules a
        // null out.
        QCOMPARE(rs->value(2).toString(), QString());
        QCOMPARE(rs->value(3).toInt(), 25);
        rs->MoveNext();
        QCOMPARE(rs->value(1).toString(), QString());
        // The primary key must survive the change of the other columns.
        QCOMPARE(column(db, QStringLiteral("kvr_Parametros"), QStringLiteral("Numero")).keyPosition, 1);
    }

    // SerieFac alone decides whether the upgrade runs: if it is up to date or absent, the other
    // series columns stay as they are, even when outdated.
    void upToDateOrMissingSerieFacIsLeftAlone_data()
    {
        QTest::addColumn<bool>("serieFacPresent");
        QTest::newRow("SerieFac up to date, others not") << true;
        QTest::newRow("no SerieFac column") << false;
    }
    void upToDateOrMissingSerieFacIsLeftAlone()
    {
        QFETCH(bool, serieFacPresent);
        auto &db = m_shop->db();
        TableDef t = oldSettings(FieldType::Text, 0, true);
        if (!serieFacPresent)
            t.columns.removeIf([](const ColumnDef &c) { return c.name == QLatin1String("SerieFac"); });
        db.criaTabela(t);
        mod_main::ActualizaSeriesParametros();
        const ColumnInfo vd = column(db, QStringLiteral("kvr_Parametros"), QStringLiteral("SerieVD"));
        // Length 0 and nullable are what oldSettings gave SerieVD; an upgrade would have made them
        // 10 and not null.
        QCOMPARE(vd.length, 0);
        QVERIFY(!vd.notNull);
    }

    void failedUpgradeLeavesTableAsItWas()
    {
        auto &db = m_shop->db();
        db.criaTabela(oldSettings(FieldType::Text, 0));
        // The value has 18 characters and cannot fit in 10. SerieFac is left out and so starts as
        // null.
        db.Executa(QStringLiteral("INSERT INTO kvr_Parametros (Numero, SerieGt) VALUES (1, ?)"),
                   {QStringLiteral("SERIE-LONGA-DEMAIS")});
        QVERIFY_THROWS_EXCEPTION(AppError, mod_main::ActualizaSeriesParametros());
        // The failure must not leave a transaction open on the connection.
        QVERIFY(!db.emTransacao());
        // SerieFac holds nothing too long, so finding it unchanged shows that the whole upgrade
        // was undone, not just the column that failed.
        const ColumnInfo fac = column(db, QStringLiteral("kvr_Parametros"), QStringLiteral("SerieFac"));
        QCOMPARE(fac.length, 0);
        QVERIFY(!fac.notNull);
        RecordsetPtr rs = db.AbreRecordset(QStringLiteral("SELECT SerieGt, SerieFac FROM kvr_Parametros"));
        QCOMPARE(rs->value(0).toString(), QStringLiteral("SERIE-LONGA-DEMAIS"));
        QVERIFY(!rs->value(1).isValid()); // the null was not made empty either
    }

    // On tables made by the current schema both upgrades must pass without an error and keep the
    // two settings rows that create() puts in.
    void newShopNeedsNoUpgrade()
    {
        auto &db = m_shop->db();
        DeskSchema::create(db);
        mod_main::ActualizaNecessidades();
        mod_main::ActualizaSeriesParametros();
        RecordsetPtr rs = db.AbreRecordset(
            QStringLiteral("SELECT Numero, Armazem FROM kvr_Parametros ORDER BY Numero"));
        QCOMPARE(rs->RecordCount(), 2);
        rs->MoveNext();
        QCOMPARE(rs->value(1).toString(), QStringLiteral("6"));
    }

private:
    // Owned here and replaced for each test, so no table or row carries over.
    std::unique_ptr<TestDatabase> m_shop;
};

QTEST_GUILESS_MAIN(tst_Actualizacoes)
#include "tst_Actualizacoes.moc"
