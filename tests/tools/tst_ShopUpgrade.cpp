// tovrel-admin upgrade, run as a user runs it, on a shop made before the table of the customers'
// plates and the lines' own marks: the desk and the ERP keep working on it until then and while
// it runs, the upgrade makes and fills the table and the marks (saying how far it is), a second
// upgrade changes nothing, the plate searches give what they gave before, and the documents
// stored after it are counted. tovrel-admin check-plates then finds a row changed by hand.

#include "AdminShop.h"
#include "OlderShop.h"
#include "RecordsetText.h"
#include "SalesShop.h"

#include "core/ArticleHistory.h"
#include "customers/cl_Matriculas.h"
#include "erp/DocumentPlates.h"
#include "erp/ErpSchema.h"
#include "platform/values/AppError.h"
#include "tools/ShopUpgrade.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace RecordsetText;

namespace {

const QStringList Pieces{QString(),
                         QStringLiteral("12"),
                         QStringLiteral("ab"),
                         QStringLiteral("-CD"),
                         QStringLiteral("RB-7"),
                         QStringLiteral("XX-1"),
                         QStringLiteral("ZZ")};

} // namespace

class tst_ShopUpgrade : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_shop;
    std::unique_ptr<SessaoApi> m_session;
    QStringList m_newShop; // the schema of a shop made new

    AcessoDados &db() { return m_shop->db(); }

    qint32 store(const QString &type, const QString &customer, int day, const QString &plate,
                 const QString &trailer = QString())
    {
        auto doc = ErpShop::newDocument(*m_session, type, customer, {{QStringLiteral("S1"), 1, 10}},
                                        QDate(2024, 1, day));
        if (!doc)
            return 0;
        doc->Cab.Matricula = plate;
        doc->Cab.MatriculaReboque = trailer;
        return ErpShop::save(*m_session, *doc);
    }
    bool annul(const QString &type, qint32 number)
    {
        ChaveDocumento key{2024, type, QStringLiteral("A"), number};
        QVariant out;
        return m_session->AnulaDocumento(1, key, out) == 0;
    }
    // What the four plate searches show for each piece.
    static QStringList searches()
    {
        QStringList out;
        cl_Matriculas m;
        for (const QString &piece : Pieces)
            out << piece + QStringLiteral(": ") + rows(m.PesquisaMatricula(piece)).join(u' ')
                << rows(m.ListaFac(piece)) << rows(m.ListaFolhasObra(piece))
                << rows(m.ListaReservas(piece));
        return out;
    }
    QStringList plateRows()
    {
        QStringList out = rows(db().AbreRecordset(QStringLiteral(
            "SELECT TERCEIRO, MATRICULA, DOCUMENTOS, VENDAS, FOLHASOBRA, RESERVAS FROM "
            "MATRICULAS")));
        out.sort(Qt::CaseInsensitive);
        return out;
    }
    // What the shop's database holds besides rows: tables, indexes, triggers and functions.
    QStringList schema()
    {
        return rows(db().AbreRecordset(
            TestDatabase::isPostgres()
                ? QStringLiteral(
                      "SELECT 'table ' || tablename FROM pg_tables WHERE schemaname = "
                      "current_schema() UNION ALL SELECT 'index ' || indexname FROM pg_indexes "
                      "WHERE schemaname = current_schema() UNION ALL SELECT 'trigger ' || tgname "
                      "FROM pg_trigger WHERE NOT tgisinternal UNION ALL SELECT 'function ' || "
                      "p.proname FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                      "WHERE n.nspname = current_schema() ORDER BY 1")
                : QStringLiteral("SELECT type || ' ' || name FROM sqlite_master WHERE name NOT "
                                 "LIKE 'sqlite_%' ORDER BY 1")));
    }
    AdminShop::Run admin(const QStringList &arguments)
    {
        return AdminShop::run(QStringLiteral(TOVREL_ADMIN),
                              arguments +
                                  QStringList{QStringLiteral("--config"), m_shop->settingsFile()},
                              AdminShop::withoutPasswords());
    }
    AdminShop::Run upgrade() { return admin({QStringLiteral("upgrade")}); }

private Q_SLOTS:
    // A shop made before the table, and before the lines carried their header's third party
    // and kind, on which the ERP's session then connects.
    void init()
    {
        m_shop = std::make_unique<SalesShop>();
        m_newShop = schema();
        ShopUpgrade::undo(db());
        dropLineMarks(db());
        // Nor had the server's estimate of a piece's customers.
        if (TestDatabase::isPostgres())
            db().Executa(QStringLiteral("DROP FUNCTION kvr_trechos_clientes_linhas(text, text)"));
        QVERIFY(!ErpSchema::linesCarryKind(db()));
        m_session = m_shop->connect();
        QVERIFY(m_session);
    }
    void cleanup()
    {
        m_session.reset();
        m_shop.reset();
    }

    void shopMadeBeforeThePlatesTableIsUpgradedOnce()
    {
        // The ERP stores and annuls documents on the shop as it is, and the desk finds them.
        QVERIFY(!ErpSchema::keepsPlates(db()));
        QVERIFY(store("FAC", "C1", 10, "AB-12-CD"));
        QVERIFY(store("DIN", "C2", 11, "12-AA-34", "RB-77-01"));
        const qint32 annulled = store("RES", "C1", 12, "XX-12-XX");
        QVERIFY(annulled);
        QVERIFY(store("VD", "C3", 13, "ab-12-cd"));
        QVERIFY(store("RES", "C2", 14, "XX-12-XX"));
        QVERIFY(annul(QStringLiteral("RES"), annulled));
        const QStringList before = searches();
        QVERIFY(before.join(u'\n').contains(QStringLiteral("VD/A/1|2024-01-13|")));

        const AdminShop::Run first = upgrade();
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        QVERIFY2(first.err.contains(QStringLiteral("Plates of the customers' documents: 1 of 1 "
                                                   "(100%)")),
                 qPrintable(first.err));
        QVERIFY(first.err.contains(QStringLiteral("Indexes: ")));
        QVERIFY(first.err.contains(QStringLiteral("Done in ")));
        QCOMPARE(first.out, QStringLiteral("The shop is now up to date.\n"));
        QVERIFY(ErpSchema::keepsPlates(db()));
        QCOMPARE(schema(), m_newShop);
        QCOMPARE(searches(), before);
        // The lines carry their header's marks, and the indexes that read them are there.
        QCOMPARE(rows(db().AbreRecordset(QStringLiteral(
                     "SELECT COUNT(*) FROM DOCGCLIN WHERE TERCEIRO IS NULL OR TPFSTC IS NULL"))),
                 QStringList{QStringLiteral("0")});
        const QStringList table = plateRows();
        QVERIFY(table.contains(QStringLiteral("C1|AB-12-CD|1|1|0|0")));
        QVERIFY(table.contains(QStringLiteral("C2|XX-12-XX|1|0|0|1")));
        QVERIFY(table.filter(QStringLiteral("C1|XX-12-XX")).isEmpty());

        const AdminShop::Run second = upgrade();
        QVERIFY2(second.exitCode == 0, qPrintable(second.err));
        QVERIFY(!second.err.contains(QStringLiteral("Plates of the customers' documents")));
        QCOMPARE(second.out, QStringLiteral("The shop was up to date.\n"));
        QCOMPARE(plateRows(), table);
        QCOMPARE(searches(), before);

        // From now on the ERP counts what it stores.
        QVERIFY(store("FAC", "C2", 15, "UP-99-01"));
        QCOMPARE(rows(cl_Matriculas().PesquisaMatricula(QStringLiteral("UP-9"))),
                 QStringList{QStringLiteral("C2|João Costa")});
    }

    // The upgrade runs while a desk stores documents with plates, reads one back with its lines
    // and writes it back, and reads an article's histories, again and again on a connection of
    // its own: none of it fails, and every document stored meanwhile is counted.
    void desksWorkWhileTheShopIsUpgraded()
    {
        QVERIFY(store("FAC", "C1", 10, "AB-12-CD"));
        std::atomic<bool> upgrading = true;
        QStringList failures;
        std::atomic<int> rounds = 0;
        std::thread desk([&] {
            std::unique_ptr<SessaoApi> session = m_shop->connect();
            std::unique_ptr<AcessoDados> reader = m_shop->database().openAnother();
            if (!session) {
                failures << QStringLiteral("no session");
                return;
            }
            session->PermiteAlterar = true;
            ArticleHistory::Query history;
            history.article = QStringLiteral("A1");
            history.party = ArticleHistory::Party::Given;
            history.thirdParty = QStringLiteral("C2");
            history.rows = 10;
            history.columns = {{QStringLiteral("l.PRUNIT"), QStringLiteral("Preço")}};
            history.nameColumn = QStringLiteral("Nome");
            while (upgrading) {
                auto doc =
                    ErpShop::newDocument(*session, QStringLiteral("FAC"), QStringLiteral("C2"),
                                         {{QStringLiteral("A1"), 1, 10}}, QDate(2024, 2, 1));
                doc->Cab.Matricula = QStringLiteral("UP-%1").arg(rounds.load());
                const qint32 number = ErpShop::save(*session, *doc);
                auto stored =
                    number ? ErpShop::stored(*session, QStringLiteral("FAC"), number) : nullptr;
                if (!stored) {
                    failures << QStringLiteral("round %1: %2")
                                    .arg(rounds.load())
                                    .arg(number ? QStringLiteral("stored, but not read back")
                                                : ErpShop::lastMessage(*session));
                    break;
                }
                stored->Cab.MatriculaReboque = QStringLiteral("UQ-%1").arg(rounds.load());
                if (session->ActualizaDocumento(1, *stored) != 0)
                    failures << QStringLiteral("round %1, written back: %2")
                                    .arg(rounds.load())
                                    .arg(ErpShop::lastMessage(*session));
                try {
                    for (const ArticleHistory::Party party :
                         {ArticleHistory::Party::Given, ArticleHistory::Party::Others}) {
                        history.party = party;
                        const ArticleHistory::Statement s =
                            ArticleHistory::newest(*reader, history);
                        reader->AbreRecordset(s.sql, s.values);
                    }
                } catch (const AppError &e) {
                    failures << QStringLiteral("round %1, history: %2")
                                    .arg(rounds.load())
                                    .arg(e.description());
                }
                ++rounds;
            }
        });
        // The desk has read and written documents and histories before the upgrade starts.
        const QDeadlineTimer started(30000);
        while (rounds == 0 && !started.hasExpired())
            QThread::msleep(10);
        const AdminShop::Run run = upgrade();
        upgrading = false;
        desk.join();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
        QCOMPARE(DocumentPlates::differences(db()).size(), 0);
        QCOMPARE(rows(db().AbreRecordset(QStringLiteral(
                     "SELECT COUNT(*) FROM MATRICULAS WHERE MATRICULA LIKE 'UQ-%'"))),
                 QStringList{QString::number(rounds.load())});
    }

    // A row of the table changed by hand, one made up and one taken away are each found and
    // named by check-plates, set right by --repair, and found no more.
    void checkFindsRowsChangedByHand()
    {
        QVERIFY(store("FAC", "C1", 10, "AB-12-CD"));
        QVERIFY(store("DIN", "C2", 11, "12-AA-34", "RB-77-01"));
        QCOMPARE(upgrade().exitCode, 0);
        const AdminShop::Run clean = admin({QStringLiteral("check-plates")});
        QCOMPARE(clean.exitCode, 0);
        QCOMPARE(clean.out, QStringLiteral("The table of plates is what the documents give.\n"));

        db().Executa(QStringLiteral("UPDATE MATRICULAS SET VENDAS = 2 WHERE MATRICULA = "
                                    "'AB-12-CD'"));
        db().Executa(QStringLiteral("DELETE FROM MATRICULAS WHERE MATRICULA = 'RB-77-01'"));
        db().Executa(QStringLiteral("INSERT INTO MATRICULAS (TERCEIRO, MATRICULA, DOCUMENTOS, "
                                    "VENDAS, FOLHASOBRA, RESERVAS) VALUES ('C3', 'ZZ-00-00', 1, "
                                    "1, 0, 0)"));
        const QString found = QStringLiteral(
            "Customer C1, plate AB-12-CD: the table has 1 documents (2 sales, 0 work orders, 0 "
            "reservations), the documents give 1 documents (1 sales, 0 work orders, 0 "
            "reservations)\n"
            "Customer C2, plate RB-77-01: the table has no row, the documents give 1 documents "
            "(0 sales, 1 work orders, 0 reservations)\n"
            "Customer C3, plate ZZ-00-00: the table has 1 documents (1 sales, 0 work orders, 0 "
            "reservations), the documents give no row\n");
        const AdminShop::Run check = admin({QStringLiteral("check-plates")});
        QCOMPARE(check.exitCode, 1);
        QCOMPARE(check.out, found + QStringLiteral("3 rows differ from the documents; "
                                                   "check-plates --repair sets them.\n"));
        const AdminShop::Run repair =
            admin({QStringLiteral("check-plates"), QStringLiteral("--repair")});
        QCOMPARE(repair.exitCode, 0);
        QCOMPARE(repair.out, found + QStringLiteral("3 rows set to what the documents give.\n"));
        QCOMPARE(admin({QStringLiteral("check-plates")}).out, clean.out);
        QVERIFY(plateRows().contains(QStringLiteral("C2|RB-77-01|1|0|1|0")));
    }

    // An upgrade that fails on its way leaves the shop as it was, without a table that would
    // hide plates from the searches: here a table of the shop's own already has the name of
    // the plates' fragment index (on either engine).
    void failedUpgradeLeavesTheShopAsItWas()
    {
        QVERIFY(store("FAC", "C1", 10, "AB-12-CD"));
        const QStringList before = searches();
        for (const char *name : {"kvr_trechos_placas", "kvr_trechos_placas_matricula"})
            db().Executa(QStringLiteral("CREATE TABLE %1 (N INTEGER)").arg(QLatin1String(name)));
        const AdminShop::Run run = upgrade();
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(QStringLiteral("upgrade: ")), qPrintable(run.err));
        QVERIFY(!ErpSchema::keepsPlates(db()));
        QCOMPARE(searches(), before);
    }
};

QTEST_MAIN(tst_ShopUpgrade)
#include "tst_ShopUpgrade.moc"
