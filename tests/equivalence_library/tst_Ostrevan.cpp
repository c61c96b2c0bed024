// The equivalence library through its boundary: objects created by class identifier, the store's
// members on real tables, and its database check.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "TestDatabase.h"
#include "TwoDesks.h"

#include "equivalence_library/Ostrevan.h"
#include "erp/ErpSchema.h"
#include "platform/data/AcessoDados.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/JanelaLista.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"

#include <QLibrary>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The ERP's article table, as the shop has it.
void createArticles(AcessoDados &db)
{
    // The definition is taken from the schema's own list and matched without regard to case, so
    // the inserts below depend on the schema's columns. ARTIGOS is the one ERP table these tests
    // get.
    for (const TableDef &t : ErpSchema::tables())
        if (t.name.compare(QLatin1String("ARTIGOS"), Qt::CaseInsensitive) == 0)
            db.criaTabela(t);
}

// The last purchase price is fixed at 10 and the sale price at 25; the search test relies on both.
// `value` is the worth of the whole stock, not of one unit: stock 4 with value 10 makes a unit
// cost of 2.5. Notes left out are stored as NULL, which the notes test needs for article N2.
void addArticle(AcessoDados &db, const QString &code, double stock, double value, double onOrder,
                double ordered, int inactive = 0, const QVariant &notes = QVariant(),
                const QVariant &moreNotes = QVariant())
{
    // The nine bound values must follow the order of the question marks, with the literals 10 and
    // 25 skipped. `inactive` is bound last although it comes before the notes in the parameter
    // list.
    db.Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, ULTPRCOM, STDISP, VLREXIST, TOTENCFO, "
                              "TOTENCCL, PVPSIVA, OBSERV, BLNOTAS, INACTIVO) VALUES (?, ?, 10, ?, ?, ?, ?, 25, ?, ?, ?)"),
               {code, QStringLiteral("Artigo ") + code, stock, value, onOrder, ordered, notes, moreNotes, inactive});
}

// Walks the recordset from its first row and leaves it at the end, so a caller that goes on
// reading must call MoveFirst() again. The result is sorted because the row order is not part of
// what is tested, and NULL gets its own word so that it cannot pass for an empty text.
QStringList column(RecordsetPtr rs, const QString &field)
{
    QStringList values;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        values << (rs->value(field).isValid() ? rs->value(field).toString() : QStringLiteral("<null>"));
    values.sort();
    return values;
}

// A column may arrive as Currency or as another numeric type, and both are brought to Currency so
// that they compare exactly. NULL, and a number that Currency cannot hold, both come out as zero.
Currency money(RecordsetPtr rs, const QString &field)
{
    const QVariant v = rs->value(field);
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(v.toDouble()).value_or(Currency());
}

} // namespace

// Each test starts from a new database that holds an empty ARTIGOS table and none of the kvr_
// tables. A test that needs those calls CriarTabelas() or VerificaBaseDeDados() first; some tests
// leave them out on purpose to provoke an error.
class tst_Ostrevan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // This runs before the first init(), so the variable is already in place when the first
        // library object is created, and settings looked up through it come from the temporary
        // folder instead of the user's own.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    void init()
    {
        // The database has to exist before the two objects, as each is pointed at it through
        // setBd().
        m_shop = std::make_unique<TestDatabase>();
        createArticles(m_shop->db());
        m_base = ClassFactory::create<_BaseDados>(Ostrevan::CLSID_BaseDados);
        m_base->setBd(m_shop->db());
        m_artigos = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
        m_artigos->setBd(m_shop->db());
    }
    void cleanup()
    {
        // Reverse order of init(): the objects go before the database they were given. Resetting
        // an empty pointer does nothing, so this may also run twice in a row.
        m_artigos.reset();
        m_base.reset();
        m_shop.reset();
    }

    void checkCreatesTablesAndViewOnce()
    {
        auto &db = m_shop->db();
        QVERIFY(m_base->VerificaBaseDeDados());
        // The result tells whether something was created, not whether the database is usable. The
        // second call finds everything in place and returns false, the same value a failed check
        // gives in the error test below.
        QVERIFY(!m_base->VerificaBaseDeDados());
        addArticle(db, QStringLiteral("A1"), 1, 1, 0, 0);
        addArticle(db, QStringLiteral("OLD"), 1, 1, 0, 0, -1);
        addArticle(db, QString(), 1, 1, 0, 0);
        // "a1" differs from article A1 in case alone and REF-9 is no article, so the view has to
        // merge the first with the article and add the second: two rows in all.
        db.Executa(QStringLiteral("INSERT INTO kvr_AcessoRapido (CodigoArtigo) VALUES (?), (?)"),
                   {QStringLiteral("a1"), QStringLiteral("REF-9")});
        RecordsetPtr view = db.AbreRecordset(QStringLiteral("SELECT Codigo FROM kvr_view_JuntaCodigoArtigos"));
        // One "A1" whatever the case, no inactive article, no empty code.
        QCOMPARE(view->RecordCount(), 2);
        // Which spelling of A1 the view returns is left open. Upper-casing can change the order,
        // hence the second sort: "REF-9", "a1" is sorted as it stands, but becomes "REF-9", "A1"
        // and must then be turned round.
        QStringList codes = column(view, QStringLiteral("codigo")).join(u',').toUpper().split(u',');
        codes.sort();
        QCOMPARE(codes, (QStringList{"A1", "REF-9"}));
    }

    void createTablesCompletesHalfPreparedDatabase()
    {
        auto &db = m_shop->db();
        // One of the two tables is made by hand beforehand, so CriarTabelas() must accept a table
        // that exists and still create the rest.
        db.criaTabela([] {
            TableDef t(QStringLiteral("kvr_AcessoRapido"));
            t.text(QStringLiteral("CodigoArtigo"), 25, true).key({QStringLiteral("CodigoArtigo")});
            return t;
        }());
        QVERIFY(m_base->CriarTabelas());
        QVERIFY(db.existeTabela(QStringLiteral("kvr_equivalencias")));
        // False means here that nothing was left to create, so the call above did complete the
        // database.
        QVERIFY(!m_base->VerificaBaseDeDados());
    }

    void checkThatFailsOtherwiseReportsAndCreatesNothing()
    {
        auto &db = m_shop->db();
        // The table has the right name but just one column, so the check fails in another way than
        // on an empty database, where it goes on to create the tables.
        db.Executa(QStringLiteral("CREATE TABLE kvr_equivalencias (ArtigoPai VARCHAR(15))"));
        MessageBoxScript boxes;
        // The answer is queued before the call, because the box is shown and answered while
        // VerificaBaseDeDados() is still running.
        boxes.answer(MessageBoxButton::Ok);
        QVERIFY(!m_base->VerificaBaseDeDados());
        QCOMPARE(boxes.shown().size(), 1);
        const MessageBoxRequest box = boxes.shown().first();
        QCOMPARE(box.title, QStringLiteral("Ostrevan"));
        QCOMPARE(box.icon, MessageBoxIcon::None);
        QVERIFY(box.text.startsWith(QStringLiteral("Erro -2147217900 (")));
        QVERIFY(box.text.endsWith(QStringLiteral(")\r\nNa função VerificaBaseDeDados do Módulo de classe BaseDados")));
        // The failed check must stop before its creating step; otherwise the missing table would
        // be there now.
        QVERIFY(!db.existeTabela(QStringLiteral("kvr_AcessoRapido")));
    }

    void readTellsWhetherArticleExists()
    {
        QVERIFY(m_base->CriarTabelas());
        auto &db = m_shop->db();
        addArticle(db, QStringLiteral("A1"), 1, 1, 0, 0);
        addArticle(db, QStringLiteral("A2"), 1, 1, 0, 0);
        m_artigos->setDescricao(QStringLiteral("x"));
        m_artigos->setCodigo(QStringLiteral("A1"));
        RecordsetPtr rs;
        QVERIFY(m_artigos->Ler(rs));
        // The description set beforehand must not survive, and the article's name, "Artigo A1",
        // does not take its place.
        QCOMPARE(m_artigos->Descricao(), QString());
        // An article without equivalents gives one row with a NULL equivalent, not an empty
        // recordset. That is how it differs from an unknown code, for which Ler() returns false
        // and no rows at the end of this test.
        QCOMPARE(column(rs, QStringLiteral("ArtigoEquivalente")), QStringList{"<null>"});

        QString equivalent = QStringLiteral("BOSCH 0 986");
        QVERIFY(m_artigos->Equivalencia_Escrever(equivalent));
        QVERIFY(m_artigos->Equivalencia_Escrever(equivalent)); // already there: nothing written
        // The caller's variable must still hold its text after both calls.
        QCOMPARE(equivalent, QStringLiteral("BOSCH 0 986"));
        QString other = QStringLiteral("MANN W712");
        QVERIFY(m_artigos->Equivalencia_Escrever(other));
        QVERIFY(m_artigos->Ler(rs));
        QCOMPARE(column(rs, QStringLiteral("ArtigoEquivalente")), (QStringList{"BOSCH 0 986", "MANN W712"}));

        m_artigos->setCodigo(QStringLiteral("NOPE"));
        QVERIFY(!m_artigos->Ler(rs));
        QCOMPARE(rs->RecordCount(), 0);
    }

    void quickAccessCodesAreKeptOncePerCode()
    {
        QVERIFY(m_base->CriarTabelas());
        auto &db = m_shop->db();
        addArticle(db, QStringLiteral("A1"), 1, 1, 0, 0);
        addArticle(db, QStringLiteral("A2"), 1, 1, 0, 0);
        QString shared = QStringLiteral("SHARED-1");
        m_artigos->setCodigo(QStringLiteral("A1"));
        QVERIFY(m_artigos->Equivalencia_Escrever(shared));
        QVERIFY(m_artigos->Apagar());
        QVERIFY(m_artigos->Apagar()); // nothing left to delete: the statement still ran
        // Storing the code again after Apagar() must work whether or not its quick-access entry
        // outlived the deleted pair.
        QVERIFY(m_artigos->Equivalencia_Escrever(shared));
        m_artigos->setCodigo(QStringLiteral("A2"));
        QVERIFY(m_artigos->Equivalencia_Escrever(shared));
        QCOMPARE(db.AbreRecordset(QStringLiteral("SELECT ArtigoPai FROM kvr_equivalencias WHERE ArtigoEquivalente = ?"),
                                  {shared})
                     ->RecordCount(),
                 2);
        // Pairs are counted per parent, quick-access codes per code: SHARED-1 belongs to two
        // articles and was written three times, yet one row remains.
        QCOMPARE(db.AbreRecordset(QStringLiteral("SELECT CodigoArtigo FROM kvr_AcessoRapido"))->RecordCount(), 1);
    }

    // Two desks storing one code at the same moment, outside or inside transactions of their own:
    // the code another desk stored meanwhile counts as already there, so both are told it is
    // stored and the pair and the quick-access code are each kept once.
    void twoDesksStoringOneCodeBothSucceed_data()
    {
        // With parent A1 both desks write the same pair. With A2 the pairs differ, and the desks
        // collide on the quick-access code alone.
        QTest::addColumn<QString>("secondParent");
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("one pair") << "A1" << false;
        QTest::newRow("one pair, in transactions") << "A1" << true;
        QTest::newRow("one code for two articles") << "A2" << false;
        QTest::newRow("one code for two articles, in transactions") << "A2" << true;
    }
    void twoDesksStoringOneCodeBothSucceed()
    {
        QFETCH(QString, secondParent);
        QFETCH(bool, inTransaction);
        QVERIFY(m_base->CriarTabelas());
        auto &db = m_shop->db();
        const QString Codigo = QStringLiteral("REF-77");
        // Each call points the object at its desk again and works on its own copy of the code, so
        // the two desks share no string while they run side by side. The transaction is committed
        // whatever the write returned, so no desk enters the next round with one still open.
        const auto escreve = [&](AcessoDados &desk, _Artigos &artigos, const QString &pai) {
            artigos.setBd(desk);
            artigos.setCodigo(pai);
            QString codigo = Codigo;
            if (inTransaction)
                desk.IniciaTransacao();
            const bool escreveu = artigos.Equivalencia_Escrever(codigo);
            if (inTransaction)
                desk.ConfirmaTransacao();
            return escreveu;
        };
        // The second desk needs its own object, since an _Artigos keeps its database and code
        // between calls.
        auto outro = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
        TwoDesks desks(*m_shop);
        RaceTally tally(QStringLiteral("showed an error box"));
        // Whether the two writes really meet depends on timing, so one round could pass without a
        // collision; hence the repetition.
        for (int round = 0; round < 100; ++round) {
            // Both tables are emptied so that each round is again a race to store the code for the
            // first time.
            db.Executa(QStringLiteral("DELETE FROM kvr_equivalencias"));
            db.Executa(QStringLiteral("DELETE FROM kvr_AcessoRapido"));
            bool primeiro = false;
            bool segundo = false;
            desks.round([&] { primeiro = escreve(db, *m_artigos, QStringLiteral("A1")); },
                        [&](AcessoDados &desk) { segundo = escreve(desk, *outro, secondParent); });
            const int pares =
                db.AbreRecordset(QStringLiteral("SELECT ArtigoPai FROM kvr_equivalencias WHERE "
                                                "ArtigoEquivalente = ?"),
                                 {Codigo})
                    ->RecordCount();
            const int rapidos =
                db.AbreRecordset(QStringLiteral("SELECT CodigoArtigo FROM kvr_AcessoRapido"))
                    ->RecordCount();
            // The first argument tells whether either desk showed a box, the second whether the
            // round ended right: both writes reported success, the second desk had no error, and
            // the rows fit. Two writes for A1 must leave one pair, A1 and A2 must leave two, and
            // the quick-access code is there once in either case.
            tally.add(!desks.firstBoxes().isEmpty() || !desks.secondBoxes().isEmpty(),
                      primeiro && segundo &&
                          pares == (secondParent == QLatin1String("A1") ? 1 : 2) && rapidos == 1 &&
                          desks.secondError().isEmpty());
        }
        QVERIFY2(tally.clean(), qPrintable(tally.text()));
    }

    void searchFindsOwnCodeAndParentsOnce()
    {
        QVERIFY(m_base->CriarTabelas());
        auto &db = m_shop->db();
        // The figures give each computed column a known result. Prazo is stock plus on order minus
        // ordered: 4 + 2 - 1 = 5 for A1 and 0 + 5 - 2 = 3 for A2. A3 has no link to the searched
        // code and must stay out.
        addArticle(db, QStringLiteral("A1"), 4, 10, 2, 1);
        addArticle(db, QStringLiteral("A2"), 0, 0, 5, 2);
        addArticle(db, QStringLiteral("A3"), 1, 1, 0, 0);
        m_artigos->setCodigo(QStringLiteral("A2"));
        // "A1" and "a1" both go to A2, so a search for A1 could reach that parent through either
        // spelling; it must still appear once.
        for (QString code : {QStringLiteral("A1"), QStringLiteral("a1"), QStringLiteral("X-9")})
            QVERIFY(m_artigos->Equivalencia_Escrever(code));
        QString code = QStringLiteral("A1");
        RecordsetPtr rs = m_artigos->Pesquisar(code);
        QVERIFY(rs);
        QCOMPARE(column(rs, QStringLiteral("Artigo")), (QStringList{"A1", "A2"}));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QCOMPARE(money(rs, QStringLiteral("UPC")), Currency(10));
            QCOMPARE(money(rs, QStringLiteral("PVP")), Currency(25));
            if (rs->value(QStringLiteral("Artigo")).toString() == QLatin1String("A1")) {
                QCOMPARE(money(rs, QStringLiteral("PCM")), Currency::fromUnits(25000)); // 10 / 4
                QCOMPARE(money(rs, QStringLiteral("Stock")), Currency(4));
                QCOMPARE(money(rs, QStringLiteral("Prazo")), Currency(5));
            } else {
                // Without stock there is nothing to divide by, so the average cost has to be 0
                // instead of an error.
                QCOMPARE(money(rs, QStringLiteral("PCM")), Currency(0));
                QCOMPARE(money(rs, QStringLiteral("Prazo")), Currency(3));
            }
        }
        QStringList fields;
        for (const FieldInfo &f : rs->fieldInfos())
            fields << f.name;
        // This compares the order of the columns as well as their names.
        QCOMPARE(fields, (QStringList{"Artigo", "NOME", "UPC", "PCM", "Stock", "Prazo", "PVP"}));
        QString unknown = QStringLiteral("X-");
        QCOMPARE(m_artigos->Pesquisar(unknown)->RecordCount(), 0); // no partial match
        // A pair whose parent is no longer an article is not found.
        db.Executa(QStringLiteral("DELETE FROM ARTIGOS WHERE CODIGO = ?"), {QStringLiteral("A2")});
        QString equivalent = QStringLiteral("X-9");
        QCOMPARE(m_artigos->Pesquisar(equivalent)->RecordCount(), 0);
    }

    void articlePickListGivesChosenCode()
    {
        QVERIFY(m_base->CriarTabelas());
        addArticle(m_shop->db(), QStringLiteral("B7"), 0, 0, 0, 0);
        addArticle(m_shop->db(), QStringLiteral("C9"), 0, 0, 0, 0);
        DialogScript dialogs;
        // The handler is registered first because MostraLista() does not return until the list is
        // closed; the handler does the typing meanwhile.
        dialogs.expect<JanelaLista>([](JanelaLista &shown) {
            QCOMPARE(shown.windowTitle(), QStringLiteral("Lista de Artigos"));
            QCOMPARE(shown.rowCount(), 2);
            auto *filter = Controls::find<QLineEdit>(&shown, QStringLiteral("Filtro"));
            filter->setFocus();
            // A lower-case "c" must match C9. It occurs neither in "B7" nor in "Artigo B7", so
            // Return has one row left to choose.
            QTest::keyClicks(filter, QStringLiteral("c"));
            QTest::keyClick(filter, Qt::Key_Return);
        });
        QCOMPARE(m_artigos->MostraLista(), QStringLiteral("C9"));
        dialogs.expect<JanelaLista>([](JanelaLista &shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
        QCOMPARE(m_artigos->MostraLista(), QString());
    }

    void notesJoinBothFieldsTrimmed()
    {
        QVERIFY(m_base->CriarTabelas());
        auto &db = m_shop->db();
        // Spaces at both ends are dropped but the line feed stays, so " OK\n" becomes "OK\n". The
        // two parts are joined by a carriage return and line feed.
        addArticle(db, QStringLiteral("N1"), 0, 0, 0, 0, 0, QStringLiteral("  Ver folga  "), QStringLiteral(" OK\n"));
        addArticle(db, QStringLiteral("N2"), 0, 0, 0, 0);
        QString key = QStringLiteral("N1");
        QCOMPARE(m_artigos->Observacoes(key), QStringLiteral("Ver folga\r\nOK\n"));
        key = QStringLiteral("N2");
        // NULL notes count as empty and the separator remains. An unknown article, checked next,
        // gives an empty text without it.
        QCOMPARE(m_artigos->Observacoes(key), QStringLiteral("\r\n"));
        key = QStringLiteral("none");
        QCOMPARE(m_artigos->Observacoes(key), QString());
    }

    void errorsShowLibraryBoxAndNeutralResult()
    {
        MessageBoxScript boxes;
        // Before the tables exist.
        boxes.answer(MessageBoxButton::Ok).answer(MessageBoxButton::Ok);
        QString code = QStringLiteral("A1");
        // Errors do not leave the library as exceptions: the box is shown, and the caller gets a
        // null recordset or false.
        QVERIFY(!m_artigos->Pesquisar(code));
        QVERIFY(!m_artigos->Apagar());
        QVERIFY(boxes.shown()[0].text.endsWith(QStringLiteral("\r\nNa função Pesquisar do Módulo de classe Artigos")));
        QVERIFY(boxes.shown()[0].text.startsWith(QStringLiteral("Erro -2147217865 (")));
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Ostrevan"));

        QVERIFY(m_base->CriarTabelas());
        addArticle(m_shop->db(), QStringLiteral("A1"), 0, 0, 0, 0);
        m_artigos->setCodigo(QStringLiteral("A1"));
        // 26 characters are one more than the 25 of the code column in the hand-made table above,
        // and the insert into kvr_equivalencias is what fails.
        QString tooLong(26, u'9');
        boxes.answer(MessageBoxButton::Ok);
        QVERIFY(!m_artigos->Equivalencia_Escrever(tooLong));
        const QString text = boxes.shown().last().text;
        QVERIFY2(text.startsWith(QStringLiteral("Erro -2147217833 (")), qPrintable(text));
        // For a failed write the statement follows the class name, whereas the text for Pesquisar
        // ended there.
        QVERIFY(text.contains(QStringLiteral(")\r\nNa função Equivalencia_Escrever do Módulo de "
                                             "classe Artigos\r\nINSERT INTO kvr_equivalencias")));

        // This object never gets a database through setBd(), so Ler() must answer with a box and
        // false instead of crashing.
        auto orphan = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
        RecordsetPtr rs;
        boxes.answer(MessageBoxButton::Ok);
        QVERIFY(!orphan->Ler(rs));
        QVERIFY(boxes.shown().last().text.startsWith(QStringLiteral("Erro 91 (")));

        // Notes after an error: an empty text, not a word that would show as the notes.
        m_shop->db().Executa(QStringLiteral("DROP VIEW kvr_view_JuntaCodigoArtigos"));
        // The view reads ARTIGOS, so it is dropped first; a database may refuse to drop a table
        // that a view still depends on.
        m_shop->db().Executa(QStringLiteral("DROP TABLE ARTIGOS"));
        boxes.answer(MessageBoxButton::Ok);
        QCOMPARE(m_artigos->Observacoes(code), QString());
        QVERIFY(boxes.shown().last().text.endsWith(QStringLiteral("\r\nNa função Observacoes do Módulo de classe Artigos")));
    }

    void objectsComeFromRegisteredLibraryOrProgramFolder()
    {
        const QString library = QCoreApplication::applicationDirPath() + QStringLiteral("/libostrevan.so");
        QFile::remove(ClassFactory::registryFile());
        QVERIFY(ClassFactory::registeredLibrary(Ostrevan::CLSID_Artigos).isEmpty());
        // From the program's folder while nothing is registered (as in init()).
        ClassFactory::registerLibrary(library);
        const QString registered = ClassFactory::registeredLibrary(Ostrevan::CLSID_Artigos);
        QCOMPARE(registered, QFileInfo(library).absoluteFilePath());
        // One registerLibrary() call enters both classes, each with the absolute path.
        QCOMPARE(ClassFactory::registeredLibrary(Ostrevan::CLSID_BaseDados), registered);
        QVERIFY(ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos));

        // A registered library that is gone is reported, not silently replaced.
        QSettings registry(ClassFactory::registryFile(), QSettings::IniFormat);
        // Only the entry for Artigos is overwritten, under its identifier in capitals without
        // braces; BaseDados still points at the real library. The sync() below puts the change in
        // the file, where the factory can read it.
        registry.setValue(QStringLiteral("Classes/") + Ostrevan::CLSID_Artigos.toString(QUuid::WithoutBraces).toUpper(),
                          QStringLiteral("/nowhere/libostrevan.so"));
        registry.sync();
        try {
            ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
            QFAIL("a missing library must be reported");
        } catch (const AppError &e) {
            QCOMPARE(e.number(), ClassFactory::ClassNotRegistered);
            QVERIFY(e.description().contains(QLatin1String("/nowhere/libostrevan.so")));
        }
        ClassFactory::unregisterLibrary(library);
        // Unregistering removes the entries that name this library. The one for Artigos now names
        // another path, so it stays while the one for BaseDados goes.
        QCOMPARE(ClassFactory::registeredLibrary(Ostrevan::CLSID_Artigos), QStringLiteral("/nowhere/libostrevan.so"));
        QVERIFY(ClassFactory::registeredLibrary(Ostrevan::CLSID_BaseDados).isEmpty());
        // Left in place, the false path would make the next init() fail when it creates its
        // _Artigos.
        QFile::remove(ClassFactory::registryFile());

        try {
            ClassFactory::create<_Artigos>(QUuid::createUuid());
            QFAIL("an unknown class must be reported");
        } catch (const AppError &e) {
            QCOMPARE(e.number(), ClassFactory::ClassNotRegistered);
        }
    }

    void libraryMayUnloadOnlyWithoutLiveObjects()
    {
        QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libostrevan.so"));
        // The answer follows COM's DllCanUnloadNow and not the sense of the name: 0 means the
        // library may be unloaded, 1 that objects are still alive.
        auto canUnload = reinterpret_cast<int (*)()>(library.resolve("kvr_can_unload_now"));
        QVERIFY(canUnload);
        QCOMPARE(canUnload(), 1); // the fixture's objects
        cleanup();
        QCOMPARE(canUnload(), 0);
        // The fixture is built again so that the test ends in the state the framework's own
        // cleanup() expects.
        init();
    }

private:
    QTemporaryDir m_config;
    // Declared before the two objects, so that the database outlives them if the members are ever
    // destroyed without cleanup().
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<_BaseDados> m_base;
    std::unique_ptr<_Artigos> m_artigos;
};

QTEST_MAIN(tst_Ostrevan)
#include "tst_Ostrevan.moc"
