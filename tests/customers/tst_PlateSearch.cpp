// The plate searches through the table of the customers' plates, on a shop whose documents the
// ERP stored, annulled, removed and wrote back: each search gives the rows, in the order, that
// the desk's statements over every document gave (kept here as the reference), for every kind
// of piece, read in the list's order or through the plates found; the table is what counting the
// documents again gives, whatever program wrote the headers; and desks writing documents of one
// customer at once neither lose a count, nor deadlock, nor wait for each other without a plate
// in common.

#include "QueryPlan.h"
#include "RecordsetText.h"
#include "SalesShop.h"

#include "customers/PlateSearch.h"
#include "customers/cl_Matriculas.h"
#include "erp/DocumentPlates.h"
#include "erp/ErpSchema.h"

#include "TwoDesks.h"

#include "erp/DocumentEngine.h"
#include "platform/values/AppError.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>

#include <barrier>
#include <future>
#include <thread>

using namespace RecordsetText;

namespace {

const QString Customers = QStringLiteral("customers");
const QString Sales = QStringLiteral("sales");
const QString WorkOrders = QStringLiteral("work orders");
const QString Reservations = QStringLiteral("reservations");

DocumentPlates::Kind kindOf(const QString &list)
{
    return list == Sales        ? DocumentPlates::sales()
           : list == WorkOrders ? DocumentPlates::workOrders()
                                : DocumentPlates::reservations();
}

// The pattern of the reference statements: the piece as typed, its pattern characters escaped.
QString pattern(const QString &piece)
{
    QString escaped = piece;
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

// The statements the desk ran over every document before it kept the table of the plates.
RecordsetPtr reference(AcessoDados &db, const QString &list, const QString &piece)
{
    const QVariantList values{pattern(piece), pattern(piece)};
    if (list == Customers)
        return db.AbreRecordset(QStringLiteral(R"(SELECT DISTINCT d.TERCEIRO AS "Cliente",
       c.NOME AS "Nome"
FROM DOCGCCAB d
JOIN CLIENTES c ON c.CODIGO = d.TERCEIRO
WHERE d.NVIAS > -1 AND d.TPTERC = 2
  AND (d.MATRICUL LIKE ? ESCAPE '\' OR d.MATRICULREBOQ LIKE ? ESCAPE '\')
ORDER BY d.TERCEIRO, c.NOME)"),
                                values);
    const QString kind = list == Sales        ? QStringLiteral("AREAG = 4")
                         : list == WorkOrders ? QStringLiteral("AREAG = 0 AND TPDOC = 'DIN'")
                                              : QStringLiteral("AREAG = 0 AND TPDOC = 'RES'");
    return db.AbreRecordset(
        QStringLiteral(R"(SELECT CAST(TPDOC AS VARCHAR(3)) || '/' || SERIE || '/' ||
       CAST(NNUMDOC AS VARCHAR(10)) AS "Doc", DATA AS "Data", TOTDOCMB AS "Total"
FROM DOCGCCAB
WHERE NVIAS <> -1 AND CONVERT <> -1 AND TPTERC = 2 AND TPOPER = 2 AND SERIE <> '0' AND %1
  AND (MATRICUL LIKE ? ESCAPE '\' OR MATRICULREBOQ LIKE ? ESCAPE '\')
GROUP BY DATA, TPDOC, SERIE, NNUMDOC, TOTDOCMB
ORDER BY DATA DESC NULLS LAST, TPDOC, SERIE, NNUMDOC, TOTDOCMB)")
            .arg(kind),
        values);
}

// What cl_Matriculas gives.
RecordsetPtr desk(const QString &list, const QString &piece)
{
    cl_Matriculas m;
    return list == Customers    ? m.PesquisaMatricula(piece)
           : list == Sales      ? m.ListaFac(piece)
           : list == WorkOrders ? m.ListaFolhasObra(piece)
                                : m.ListaReservas(piece);
}

constexpr int Never = 1000000;

// The same read with the threshold that makes a piece common given: 1 reads every piece in the
// list's order, a number no piece reaches reads each through the plates found (however short
// the list).
RecordsetPtr read(AcessoDados &db, const QString &list, const QString &piece, int inOrderFrom)
{
    return list == Customers
               ? PlateSearch::customers(db, piece, inOrderFrom)
               : PlateSearch::documents(db, kindOf(list), piece, inOrderFrom,
                                        inOrderFrom == Never ? 0 : PlateSearch::WholeListUpTo);
}

// A customer document's header written straight into the table, as a program other than the
// ERP writes one (a desk of an earlier release, a statement typed by hand), series "V".
void insertHeader(AcessoDados &db, const QString &type, qint32 number, const QString &customer,
                  const QString &plate, const QString &trailer = QString())
{
    const bool sale = type != QLatin1String("DIN") && type != QLatin1String("RES");
    db.Executa(QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, SERIE, ANO, NNUMDOC, DATA, TERCEIRO, "
                              "TPTERC, AREAG, TPOPER, NVIAS, CONVERT, MATRICUL, MATRICULREBOQ) "
                              "VALUES (?, 'V', 2024, ?, ?, ?, 2, ?, 2, 0, 0, ?, ?)"),
               {type, number, QDate(2024, 4, 1), customer, sale ? 4 : 0, plate, trailer});
}

// Until another session of the shop waits for a lock, or ten seconds: another desk has then
// reached what this one holds. The embedded engine tells nothing of its waiters: a moment.
void untilAnotherDeskWaits(AcessoDados &db)
{
    if (!TestDatabase::isPostgres()) {
        QThread::msleep(500);
        return;
    }
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() &&
           db.AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname "
                                           "= current_database() AND wait_event_type = 'Lock'"))
                   ->valueAt(0, 0)
                   .toInt() == 0)
        QThread::msleep(20);
}

// A stored document written back with another plate, as the ERP writes one back.
void writeBackWithPlate(AcessoDados &db, const ChaveDocumento &key, const QString &plate)
{
    DocumentEngine engine(db, SalesShop::user());
    std::optional<DocumentData> doc = engine.load(key);
    if (!doc)
        throw AppError(AppError::Unspecified, QStringLiteral("no document %1").arg(key.texto()));
    doc->header.plate = plate;
    engine.writeBack(*doc, false);
}

} // namespace

class tst_PlateSearch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_shop;
    std::unique_ptr<SessaoApi> m_session;
    int m_byHand = 0; // headers written by hand so far

    AcessoDados &db() { return m_shop->db(); }

    qint32 store(const QString &type, const QString &party, int day, const QString &plate,
                 const QString &trailer = QString(), const QString &series = QStringLiteral("A"),
                 const QString &article = QStringLiteral("S1"))
    {
        auto doc = ErpShop::newDocument(*m_session, type, party, {{article, 1, day}},
                                        QDate(2024, 1, day), series);
        if (!doc)
            return 0;
        doc->Cab.Matricula = plate;
        doc->Cab.MatriculaReboque = trailer;
        return ErpShop::save(*m_session, *doc);
    }
    // The table's rows, a plate's spelling aside.
    QStringList plateRows(const QString &platesLike = QStringLiteral("%"))
    {
        QStringList out;
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT TERCEIRO, MATRICULA, DOCUMENTOS, VENDAS, FOLHASOBRA, RESERVAS "
                           "FROM MATRICULAS WHERE MATRICULA LIKE ?"),
            {platesLike});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->FieldCount(); ++i)
                fields << text(rs->value(i));
            fields[1] = fields[1].toUpper();
            out << fields.join(u'|');
        }
        out.sort();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_shop = std::make_unique<SalesShop>();
        m_session = m_shop->connect();
        QVERIFY(m_session);
        QVERIFY(ErpSchema::keepsPlates(db()));
        m_shop->addCustomer({.code = QStringLiteral("C4"), .name = QStringLiteral("Dora Lima")});
        // A supplier under a customer's code, and a series "0" of invoices.
        m_shop->addSupplier(QStringLiteral("C1"), QStringLiteral("Fornecedor Homónimo"));
        db().Executa(QStringLiteral("INSERT INTO NOMSERIE (TIPODOC, SERIE, DESCR, Origem) VALUES "
                                    "('FAC', '0', 'Interna', 0)"));

        // One plate in several spellings, as plate and as trailer plate of one document, for two
        // customers and every kind of list; the pattern characters, an accented letter; a
        // document without a plate.
        QVERIFY(store("FAC", "C1", 10, "AB-12-CD"));
        QVERIFY(store("FAC", "C1", 10, "ab-12-cd", "AB-12-CD"));
        QVERIFY(store("VD", "C2", 11, "AB-12-CD"));
        QVERIFY(store("RES", "C1", 11, "Ab-12-cD"));
        QVERIFY(store("DIN", "C1", 12, "12-AA-34", "RB-77-01"));
        QVERIFY(store("RES", "C2", 12, "", "12-AA-34"));
        QVERIFY(store("GR", "C3", 13, "P%-01"));
        QVERIFY(store("ORC", "C3", 13, "P_-02"));
        QVERIFY(store("FAC", "C4", 14, "B\\1"));
        QVERIFY(store("FAC", "C4", 14, "ÁB-99"));
        QVERIFY(store("FAC", "C2", 15, ""));
        QVERIFY(store("DIN", "C3", 15, "  ", " "));
        // Annulled; written back to other plates; written back with its lines only; removed
        // and its number taken by another customer's document.
        const qint32 annulled = store("DIN", "C2", 16, "XX-12-XX");
        const qint32 rewritten = store("FAC", "C3", 17, "OLD-12", "TOLD-1");
        const qint32 sameRewritten = store("DIN", "C1", 18, "12-AA-34");
        const qint32 removed = store("FAC", "C1", 19, "RM-55");
        // Converted into another document; of series "0"; a supplier's; another customer of the
        // same plate after the first one annulled it.
        const qint32 converted = store("VD", "C4", 20, "CV-12-01");
        QVERIFY(store("FAC", "C2", 21, "S0-12", "", QStringLiteral("0")));
        QVERIFY(store("VFA", "C1", 22, "SUP-12"));
        QVERIFY(annulled && rewritten && sameRewritten && removed && converted);

        ChaveDocumento key{2024, QStringLiteral("DIN"), QStringLiteral("A"), annulled};
        QVariant out;
        QCOMPARE(m_session->AnulaDocumento(1, key, out), 0);
        QVERIFY(store("DIN", "C3", 23, "XX-12-XX"));
        key = {2024, QStringLiteral("DIN"), QStringLiteral("A"), annulled};
        QVERIFY(m_session->AnulaDocumento(1, key, out) != 0); // annulled once only

        m_session->PermiteAlterar = true;
        auto doc = ErpShop::stored(*m_session, QStringLiteral("FAC"), rewritten);
        QVERIFY(doc);
        doc->Cab.Matricula = QStringLiteral("NEW-34");
        doc->Cab.MatriculaReboque = QStringLiteral("P%-01");
        QCOMPARE(m_session->ActualizaDocumento(1, *doc), 0);
        doc = ErpShop::stored(*m_session, QStringLiteral("DIN"), sameRewritten);
        QVERIFY(doc);
        ErpShop::addLine(*m_session, *doc, {QStringLiteral("S1"), 2, 30});
        QCOMPARE(m_session->ActualizaDocumento(1, *doc), 0);
        m_session->PermiteAlterar = false;

        doc = ErpShop::stored(*m_session, QStringLiteral("FAC"), removed);
        QVERIFY(doc);
        QCOMPARE(doc->Remover(), 0);
        QCOMPARE(store("FAC", "C2", 24, "RP-66"), removed);

        db().Executa(QStringLiteral("UPDATE DOCGCCAB SET CONVERT = -1 WHERE TPDOC = 'VD' AND "
                                    "NNUMDOC = ?"),
                     {converted});
    }
    void cleanupTestCase()
    {
        m_session.reset();
        m_shop.reset();
    }

    void readsGiveWhatEveryDocumentGave_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("customers"); // how many the reference finds: the table is no test
        for (const auto &[name, piece, customers] :
             std::initializer_list<std::tuple<const char *, const char *, int>>{
                 {"empty: every plate", "", 4},
                 {"a blank: only blank plates hold it", " ", 1},
                 {"two blanks", "  ", 1},
                 {"one character", "1", 4},
                 {"two characters", "12", 4},
                 {"two characters across a dash", "B-", 3},
                 {"any case", "ab-1", 2},
                 {"three characters", "-CD", 2},
                 {"trailer plate only", "RB-7", 1},
                 {"plate of a document without one as trailer plate", "AA-3", 2},
                 {"percent sign", "%", 1},
                 {"percent sign, literal", "P%", 1},
                 {"underscore, literal", "P_", 1},
                 {"escape character", "\\", 1},
                 {"accented capital", "ÁB", 1},
                 {"accented letter in the other case", "áb", 0},
                 {"only on an annulled document, then another customer's", "XX-12", 1},
                 {"plate a written back document left", "OLD", 0},
                 {"trailer plate a written back document left", "TOLD", 0},
                 {"plate a document was written back to", "NEW-3", 1},
                 {"plate of a removed document", "RM-5", 0},
                 {"plate of the document that took its number", "RP-6", 1},
                 {"only on a converted document", "CV-1", 1},
                 {"only on a series 0 document", "S0-", 1},
                 {"only on a supplier's document", "SUP", 0},
                 {"nowhere", "ZZ", 0}})
            QTest::newRow(name) << QString::fromUtf8(piece) << customers;
    }
    void readsGiveWhatEveryDocumentGave()
    {
        QFETCH(QString, piece);
        QFETCH(int, customers);
        QCOMPARE(reference(db(), Customers, piece)->RecordCount(), customers);
        for (const QString &list : {Customers, Sales, WorkOrders, Reservations}) {
            const QStringList expected = rows(reference(db(), list, piece));
            const RecordsetPtr given = desk(list, piece);
            QVERIFY(given);
            QCOMPARE(fieldNames(given), fieldNames(reference(db(), list, piece)));
            QCOMPARE(rows(given), expected);
            QCOMPARE(rows(read(db(), list, piece, 1)), expected);
            QCOMPARE(rows(read(db(), list, piece, Never)), expected);
        }
    }

    // Counting every document again gives the rows the triggers left; a document without a
    // plate, or with a blank one, has none.
    void tableIsTheDocumentsCountedAgain()
    {
        const QStringList kept = plateRows();
        QVERIFY(kept.contains(QStringLiteral("C1|AB-12-CD|3|2|0|1")));
        QVERIFY(kept.contains(QStringLiteral("C3|XX-12-XX|1|0|1|0")));
        QVERIFY(kept.filter(QStringLiteral("|OLD-12|")).isEmpty());
        QCOMPARE(plateRows(QStringLiteral(" %")), QStringList());
        QCOMPARE(plateRows(QString()), QStringList());
        QCOMPARE(DocumentPlates::differences(db()).size(), 0);
        db().Executa(QStringLiteral("DELETE FROM MATRICULAS"));
        DocumentPlates::fill(db());
        QCOMPARE(plateRows(), kept);
    }

    // Whatever writes a header keeps the table: each case's statements, as a program other than
    // the ERP writes them, leave the rows of the plates HX-… given, and the last statement
    // changes a row of the table or not. A header written without changing its customer, its
    // plates or what it counts for changes none (two desks would queue on it for nothing).
    void writesOfAnyProgramKeepTheTable_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("touched");
        const QString insert = QStringLiteral("INSERT");
        const auto update = [](const char *set) {
            return QStringLiteral("UPDATE DOCGCCAB SET %1 WHERE SERIE = 'V' AND NNUMDOC = 9001")
                .arg(QLatin1String(set));
        };
        const QString remove =
            QStringLiteral("DELETE FROM DOCGCCAB WHERE SERIE = 'V' AND NNUMDOC = 9001");
        const QStringList one{QStringLiteral("C4|HX-01|1|1|0|0")};
        QTest::newRow("inserted") << QStringList{insert}
                                  << QStringList{"C4|HX-01|1|1|0|0", "C4|HX-02|1|1|0|0"} << true;
        QTest::newRow("plate written again in another case")
            << QStringList{insert, update("MATRICUL = 'hx-01', MATRICULREBOQ = ''")} << one << true;
        QTest::newRow("plate changed")
            << QStringList{insert, update("MATRICUL = 'HX-03'")}
            << QStringList{"C4|HX-02|1|1|0|0", "C4|HX-03|1|1|0|0"} << true;
        QTest::newRow("plates swapped")
            << QStringList{insert, update("MATRICUL = 'HX-02', MATRICULREBOQ = 'HX-01'")}
            << QStringList{"C4|HX-01|1|1|0|0", "C4|HX-02|1|1|0|0"} << false;
        QTest::newRow("plate blanked")
            << QStringList{insert, update("MATRICUL = '  ', MATRICULREBOQ = NULL")} << QStringList()
            << true;
        QTest::newRow("annulled") << QStringList{insert, update("NVIAS = -1")} << QStringList()
                                  << true;
        QTest::newRow("another customer's")
            << QStringList{insert, update("TERCEIRO = 'C3', MATRICULREBOQ = ''")}
            << QStringList{"C3|HX-01|1|1|0|0"} << true;
        QTest::newRow("a work order now")
            << QStringList{insert, update("TPDOC = 'DIN', AREAG = 0, MATRICULREBOQ = ''")}
            << QStringList{"C4|HX-01|1|0|1|0"} << true;
        QTest::newRow("removed") << QStringList{insert, remove} << QStringList() << true;
        QTest::newRow("totals, conversion and origin changed")
            << QStringList{insert, update("TOTDOCMB = 5, CONVERT = -1, Origem = 1")}
            << QStringList{"C4|HX-01|1|1|0|0", "C4|HX-02|1|1|0|0"} << false;
        QTest::newRow("locked as the ERP locks a header")
            << QStringList{insert, update("NVIAS = NVIAS, TERCEIRO = TERCEIRO, MATRICUL = "
                                          "MATRICUL")}
            << QStringList{"C4|HX-01|1|1|0|0", "C4|HX-02|1|1|0|0"} << false;
    }
    void writesOfAnyProgramKeepTheTable()
    {
        QFETCH(QStringList, statements);
        QFETCH(QStringList, rows);
        QFETCH(bool, touched);
        // Every change of a row of the table is counted beside it, by a trigger of the test's.
        if (!db().existeTabela(QStringLiteral("kvr_toques"))) {
            db().Executa(QStringLiteral("CREATE TABLE kvr_toques (N INTEGER)"));
            db().Executa(QStringLiteral("INSERT INTO kvr_toques (N) VALUES (0)"));
            using Event = RowTriggerDef::Event;
            for (const Event event : {Event::Insert, Event::Update, Event::Delete})
                for (const QString &statement : db().dialect().rowTriggerStatements(
                         {QStringLiteral("kvr_toques_%1").arg(int(event)),
                          QStringLiteral("MATRICULAS"),
                          event,
                          {QStringLiteral("DOCUMENTOS"), QStringLiteral("VENDAS"),
                           QStringLiteral("FOLHASOBRA"), QStringLiteral("RESERVAS")},
                          QString(),
                          {QStringLiteral("UPDATE kvr_toques SET N = N + 1")}}))
                    db().Executa(statement);
        }
        const auto touches = [&] {
            return db().AbreRecordset(QStringLiteral("SELECT N FROM kvr_toques"))->valueAt(0, 0);
        };
        QVariant before;
        for (const QString &statement : std::as_const(statements)) {
            before = touches();
            if (statement == QLatin1String("INSERT"))
                insertHeader(db(), QStringLiteral("FAC"), 9001, QStringLiteral("C4"),
                             QStringLiteral("HX-01"), QStringLiteral("HX-02"));
            else
                db().Executa(statement);
        }
        QCOMPARE(touches() != before, touched);
        QCOMPARE(plateRows(QStringLiteral("HX-%")), rows);
        QCOMPARE(DocumentPlates::differences(db()).size(), 0);
        db().Executa(QStringLiteral("DELETE FROM DOCGCCAB WHERE SERIE = 'V' AND NNUMDOC = 9001"));
        QCOMPARE(plateRows(QStringLiteral("HX-%")), QStringList());
    }

    // A page of a common piece is read in the list's order, one of a rare piece through its
    // plates; neither sorts every document of the shop.
    void firstPagesReadThroughTheirIndexes_data()
    {
        QTest::addColumn<int>("inOrderFrom");
        QTest::addColumn<QString>("index");
        QTest::newRow("common piece") << 1 << "ix_docgccab_datas";
        QTest::newRow("rare piece") << Never << "ix_docgccab_matricul";
    }
    void firstPagesReadThroughTheirIndexes()
    {
        QFETCH(int, inOrderFrom);
        QFETCH(QString, index);
        for (const QString &list : {Sales, WorkOrders, Reservations}) {
            const RecordsetPtr rs = read(db(), list, QStringLiteral("12"), inOrderFrom);
            const QString plan = QueryPlan::of(
                db(), rs->pageStatement(), QVariantList(rs->sourceParameters()) << 200 << 0, true);
            QVERIFY2(plan.contains(index, Qt::CaseInsensitive), qPrintable(plan));
        }
    }

    // Two desks counting documents of one plate in transactions that overlap: the first has
    // counted its document and not yet committed when the second counts its own, of another
    // type and another article (nothing else holds them apart). Each document counts once,
    // whether the plate had a row or gets its first.
    void twoDesksCountingOnePlateAtOnceEachCountTheirs_data()
    {
        QTest::addColumn<QString>("plate");
        QTest::newRow("a plate with a row") << QStringLiteral("AB-12-CD");
        QTest::newRow("a plate without one yet") << QStringLiteral("OV-00-01");
    }
    void twoDesksCountingOnePlateAtOnceEachCountTheirs()
    {
        QFETCH(QString, plate);
        const auto documents = [&] {
            return db()
                .AbreRecordset(QStringLiteral("SELECT COALESCE(SUM(DOCUMENTOS), 0) FROM "
                                              "MATRICULAS WHERE TERCEIRO = 'C1' AND "
                                              "MATRICULA = ?"),
                               {plate})
                ->valueAt(0, 0)
                .toInt();
        };
        const int before = documents();
        std::barrier<> counted(2);
        QString failure;
        std::thread second([&] {
            std::unique_ptr<SessaoApi> session = m_shop->connect();
            counted.arrive_and_wait();
            if (!session) {
                failure = QStringLiteral("no connection");
                return;
            }
            auto doc = ErpShop::newDocument(*session, QStringLiteral("DIN"), QStringLiteral("C1"),
                                            {{QStringLiteral("A1"), 1, 10}}, QDate(2024, 3, 1));
            doc->Cab.Matricula = plate;
            if (session->GravaDocumento(1, *doc) != 0)
                failure = ErpShop::lastMessage(*session);
        });
        db().IniciaTransacao();
        insertHeader(db(), QStringLiteral("FAC"), 9100 + ++m_byHand, QStringLiteral("C1"), plate);
        counted.arrive_and_wait();
        untilAnotherDeskWaits(db());
        db().ConfirmaTransacao();
        second.join();
        QCOMPARE(failure, QString());
        QCOMPARE(documents(), before + 2);
        QCOMPARE(DocumentPlates::differences(db()).size(), 0);
    }

    // Two desks writing back documents of one customer whose plates swap, each the other's way:
    // each takes the two plates' rows in the same order, so neither ever waits for the other
    // in a circle.
    void twoDesksSwappingPlatesNeverDeadlock()
    {
        const qint32 first =
            store("FAC", "C2", 25, "SW-00-A", QString(), QStringLiteral("A"), QStringLiteral("A1"));
        const qint32 second =
            store("DIN", "C2", 25, "SW-00-B", QString(), QStringLiteral("A"), QStringLiteral("B2"));
        QVERIFY(first && second);
        const ChaveDocumento firstKey{2024, QStringLiteral("FAC"), QStringLiteral("A"), first};
        const ChaveDocumento secondKey{2024, QStringLiteral("DIN"), QStringLiteral("A"), second};
        TwoDesks desks(m_shop->database());
        RaceTally tally(QStringLiteral("deadlocks"));
        for (int round = 0; round < 200; ++round) {
            const QString a = QStringLiteral("SW-00-A"), b = QStringLiteral("SW-00-B");
            const bool even = round % 2 == 0;
            QString firstError;
            desks.round(
                [&] {
                    try {
                        writeBackWithPlate(db(), firstKey, even ? b : a);
                    } catch (const AppError &e) {
                        firstError = e.description();
                    }
                },
                [&](AcessoDados &other) { writeBackWithPlate(other, secondKey, even ? a : b); });
            const QString errors = firstError + desks.secondError();
            tally.add(errors.contains(QStringLiteral("deadlock")), errors.isEmpty());
        }
        QVERIFY2(tally.clean(), qPrintable(tally.text()));
        QCOMPARE(plateRows(QStringLiteral("SW-%")),
                 (QStringList{"C2|SW-00-A|1|1|0|0", "C2|SW-00-B|1|0|1|0"}));
    }

    // A document without a plate touches no row of the table: a desk saving one for a customer
    // goes on while another desk's transaction holds a document of that customer without a
    // plate, in another series. (One desk writes at a time on the embedded engine.)
    void aSaveWithoutPlateWaitsForNoSaveOfItsCustomer()
    {
        if (!TestDatabase::isPostgres())
            QSKIP("the embedded engine lets one desk write at a time");
        db().IniciaTransacao();
        insertHeader(db(), QStringLiteral("FAC"), 9200, QStringLiteral("C2"), QString());
        std::promise<QString> done;
        std::future<QString> saved = done.get_future();
        std::thread second([&] {
            std::unique_ptr<SessaoApi> session = m_shop->connect();
            if (!session) {
                done.set_value(QStringLiteral("no connection"));
                return;
            }
            auto doc = ErpShop::newDocument(*session, QStringLiteral("VD"), QStringLiteral("C2"),
                                            {{QStringLiteral("B2"), 1, 10}}, QDate(2024, 3, 2));
            done.set_value(session->GravaDocumento(1, *doc) == 0 ? QString()
                                                                 : ErpShop::lastMessage(*session));
        });
        const bool finished = saved.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        db().ConfirmaTransacao();
        second.join();
        QVERIFY2(finished, "the save waited for the other desk's transaction");
        QCOMPARE(saved.get(), QString());
    }
};

QTEST_MAIN(tst_PlateSearch)
#include "tst_PlateSearch.moc"
