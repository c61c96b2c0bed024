// tovrel-admin upgrade, run as a user runs it, on a shop made before the table of the customers'
// plates and the lines' own marks: the desk and the ERP keep working on it until then, the
// upgrade makes and fills the table and the marks (saying how far it is), a second upgrade changes
// nothing, the plate searches give what they gave before, and the ERP counts the documents stored
// after it.

#include "AdminShop.h"
#include "OlderShop.h"
#include "RecordsetText.h"
#include "SalesShop.h"

#include "customers/cl_Matriculas.h"
#include "erp/DocumentPlates.h"
#include "erp/ErpSchema.h"
#include "tools/ShopUpgrade.h"

#include <QtTest>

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
    AdminShop::Run upgrade()
    {
        return AdminShop::run(
            QStringLiteral(TOVREL_ADMIN),
            {QStringLiteral("upgrade"), QStringLiteral("--config"), m_shop->settingsFile()},
            AdminShop::withoutPasswords());
    }

private Q_SLOTS:
    // A shop made before the table, and before the lines carried their header's third party
    // and kind, on which the ERP's session then connects.
    void init()
    {
        m_shop = std::make_unique<SalesShop>();
        ShopUpgrade::undo(db());
        dropLineMarks(db());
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
