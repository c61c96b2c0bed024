// The plate searches through the table of the customers' plates, on a shop whose documents the
// ERP stored, annulled, removed and wrote back: each search gives the rows, in the order, that
// the desk's statements over every document gave (kept here as the reference), for every kind
// of piece, read in the list's order or through the plates found; the table is what counting the
// documents again gives; and two desks storing documents of one plate at once each count theirs.

#include "QueryPlan.h"
#include "RecordsetText.h"
#include "SalesShop.h"

#include "customers/PlateSearch.h"
#include "customers/cl_Matriculas.h"
#include "erp/DocumentPlates.h"
#include "erp/ErpSchema.h"

#include <QThread>
#include <QtTest>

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

} // namespace

class tst_PlateSearch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_shop;
    std::unique_ptr<SessaoApi> m_session;

    AcessoDados &db() { return m_shop->db(); }

    qint32 store(const QString &type, const QString &party, int day, const QString &plate,
                 const QString &trailer = QString(), const QString &series = QStringLiteral("A"))
    {
        auto doc = ErpShop::newDocument(*m_session, type, party, {{QStringLiteral("S1"), 1, day}},
                                        QDate(2024, 1, day), series);
        if (!doc)
            return 0;
        doc->Cab.Matricula = plate;
        doc->Cab.MatriculaReboque = trailer;
        return ErpShop::save(*m_session, *doc);
    }
    // The table's rows, a plate's spelling aside.
    QStringList plateRows()
    {
        QStringList out;
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT TERCEIRO, MATRICULA, DOCUMENTOS, VENDAS, FOLHASOBRA, RESERVAS "
                           "FROM MATRICULAS"));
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

    // Counting every document again gives the rows the ERP's counting in and out left.
    void tableIsTheDocumentsCountedAgain()
    {
        const QStringList kept = plateRows();
        QVERIFY(kept.contains(QStringLiteral("C1|AB-12-CD|3|2|0|1")));
        QVERIFY(kept.contains(QStringLiteral("C3|XX-12-XX|1|0|1|0")));
        QVERIFY(!kept.filter(QStringLiteral("|OLD-12|")).size());
        db().Executa(QStringLiteral("DELETE FROM MATRICULAS"));
        DocumentPlates::fill(db());
        QCOMPARE(plateRows(), kept);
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

    // Two desks storing documents of one customer's plate at once: each document counts once.
    void twoDesksCountingOnePlateEachCountTheirs()
    {
        constexpr int perDesk = 6;
        QString failures[2];
        QVector<QThread *> threads;
        for (int t = 0; t < 2; ++t)
            threads << QThread::create([&, t] {
                std::unique_ptr<SessaoApi> session = m_shop->connect();
                for (int i = 0; session && i < perDesk; ++i) {
                    auto doc = ErpShop::newDocument(
                        *session, t ? QStringLiteral("DIN") : QStringLiteral("FAC"),
                        QStringLiteral("C4"), {{QStringLiteral("S1"), 1, 30}},
                        QDate(2024, 2, 1 + i));
                    doc->Cab.Matricula = QStringLiteral("DK-00-01");
                    doc->Cab.MatriculaReboque = i % 2 ? QStringLiteral("DK-00-02") : QString();
                    if (session->GravaDocumento(1, *doc) != 0) {
                        failures[t] = ErpShop::lastMessage(*session);
                        return;
                    }
                }
                if (!session)
                    failures[t] = QStringLiteral("no connection");
            });
        for (QThread *t : threads)
            t->start();
        for (QThread *t : threads) {
            QVERIFY(t->wait(120000));
            delete t;
        }
        QCOMPARE(failures[0], QString());
        QCOMPARE(failures[1], QString());
        const QStringList rows = plateRows().filter(QStringLiteral("C4|DK-"));
        QCOMPARE(rows, (QStringList{"C4|DK-00-01|12|6|6|0", "C4|DK-00-02|6|3|3|0"}));
    }
};

QTEST_MAIN(tst_PlateSearch)
#include "tst_PlateSearch.moc"
