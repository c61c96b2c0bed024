// Operators: save, read, list and delete over the two tables; hashed and older passwords; a
// failed save leaves nothing behind.

#include "MessageBoxScript.h"
#include "TestDatabase.h"
#include "TwoDesks.h"

#include "core/ConfirmaAdministrador.h"
#include "core/Mod_Tools.h"
#include "core/cl_Utilizadores.h"
#include "platform/values/PasswordHash.h"
#include "tools/DeskSchema.h"

#include <QSignalSpy>
#include <QtTest>

// Checks how cl_Utilizadores keeps an operator over two tables, kvr_Utilizadores for code, name
// and password and kvr_Utilizadores_Vintrosal for the level. init builds a new database with its
// schema before every test row and cleanup drops it, so no row sees another's operators. Tests act
// through objects from novo, then check by reading with a second object or by plain SQL. Failures
// are provoked by dropping a table, with the box answered by a script set up beforehand. The race
// test runs two desks against the same shop and tallies the results.
class tst_cl_Utilizadores : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;

    // The object is a child of the test object, so it lives until the whole run ends, longer than
    // the database it points to. Don't keep one from one test to the next.
    cl_Utilizadores *novo(const QString &codigo)
    {
        auto *u = new cl_Utilizadores(this);
        u->setBd(&m_shop->db());
        u->setCodigo(codigo);
        return u;
    }

    // Reads the column by SQL, not through Ler, so a test sees exactly what was stored.
    QString storedPassword(const QString &codigo)
    {
        return m_shop->db()
            .AbreRecordset(QStringLiteral("SELECT password FROM kvr_Utilizadores WHERE codUtil = ?"), {codigo})
            ->value(0)
            .toString();
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        DeskSchema::create(m_shop->db());
    }
    void cleanup() { m_shop.reset(); }

    void passwordComparison_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        // One hash serves the three hashed rows, which differ only in what is typed.
        const QString hashed = PasswordHash::hash(QStringLiteral("Segredo1"));
        QTest::newRow("hashed, same") << hashed << "Segredo1" << true;
        QTest::newRow("hashed, blanks around typed") << hashed << "  Segredo1 " << true;
        QTest::newRow("hashed, other case") << hashed << "segredo1" << false;
        // Two empty texts are equal, yet this must be false: an operator with no stored password
        // is not matched by leaving the field empty.
        QTest::newRow("empty stored matches nothing") << "" << "" << false;
        // Here the blanks are on the stored side, so an older value has to be trimmed before it is
        // compared.
        QTest::newRow("older value, same") << " abc " << "abc" << true;
        QTest::newRow("older value, other case") << "abc" << "ABC" << false;
    }
    void passwordComparison()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(cl_Utilizadores::PasswordConfere(stored, typed), matches);
    }

    void savesReadsListsAndDeletes()
    {
        cl_Utilizadores *u = novo(QStringLiteral("ana"));
        u->setDescrição(QStringLiteral("Ana Sousa"));
        // The blanks are deliberate: the checks below match plain "pw1" against what this saves.
        u->setPassword(QStringLiteral(" pw1 "));
        u->setNivel(2);
        QVERIFY(u->Escrever());
        QVERIFY(storedPassword(QStringLiteral("ana")).startsWith(QLatin1String("$argon2id$")));

        // A second object, so that the values compared come from the tables and not from what was
        // set on u.
        cl_Utilizadores *r = novo(QStringLiteral("ana"));
        QVERIFY(r->Ler());
        QCOMPARE(r->Descrição(), QStringLiteral("Ana Sousa"));
        // QCOMPARE wants both sides of the same type, hence the cast.
        QCOMPARE(r->Nivel(), qint16(2));
        QVERIFY(cl_Utilizadores::PasswordConfere(r->password(), QStringLiteral("pw1")));

        // Saving again with an empty password keeps the stored one.
        r->setPassword(QString());
        r->setDescrição(QStringLiteral("Ana M. Sousa"));
        QVERIFY(r->Escrever());
        QVERIFY(cl_Utilizadores::PasswordConfere(storedPassword(QStringLiteral("ana")), QStringLiteral("pw1")));

        RecordsetPtr lista = r->Lista();
        QCOMPARE(lista->RecordCount(), 1);
        // The list names its columns for display: codUtil comes back as "Código".
        QCOMPARE(lista->Fields(0).Name(), QStringLiteral("Código"));
        QCOMPARE(lista->value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana M. Sousa"));

        // The last administrator cannot go: another one comes first.
        cl_Utilizadores *bia = novo(QStringLiteral("bia"));
        // With bia also at level 2 the shop has two administrators, so deleting ana leaves one and
        // is accepted.
        bia->setNivel(2);
        QVERIFY(bia->Escrever());
        QVERIFY(r->Apagar());
        QVERIFY(!novo(QStringLiteral("ana"))->Ler());
        QVERIFY(novo(QStringLiteral("ninguem"))->Apagar()); // nothing to delete is no failure
    }

    void codeAndNameAreCutToTheirColumns()
    {
        // Thirteen characters go in and the first ten are stored: "abcdefghijKLM" becomes
        // "abcdefghij". The name goes from 60 characters to 50. The save succeeds with the
        // shortened values instead of failing.
        cl_Utilizadores *u = novo(QStringLiteral("abcdefghijKLM"));
        u->setDescrição(QString(60, u'n'));
        QVERIFY(u->Escrever());
        RecordsetPtr rs = m_shop->db().AbreRecordset(QStringLiteral("SELECT codUtil, Nome FROM kvr_Utilizadores"));
        QCOMPARE(rs->value(0).toString(), QStringLiteral("abcdefghij"));
        QCOMPARE(rs->value(1).toString().size(), 50);
    }

    void olderPasswordIsHashedOnNextSave()
    {
        auto &db = m_shop->db();
        // Written by SQL because Escrever would hash the password, and this test needs plain text
        // with blanks around it.
        db.Executa(QStringLiteral("INSERT INTO kvr_Utilizadores (codUtil, Nome, password) VALUES ('rui', 'Rui', ' velha ')"));
        // Without this level row Ler would fail, as operatorWithoutLevelRowCannotBeRead shows.
        db.Executa(QStringLiteral("INSERT INTO kvr_Utilizadores_Vintrosal (CodUtil, Nivel) VALUES ('rui', 0)"));
        cl_Utilizadores *u = novo(QStringLiteral("rui"));
        QVERIFY(u->Ler());
        QVERIFY(cl_Utilizadores::PasswordConfere(u->password(), QStringLiteral("velha")));
        // An empty password means "keep the stored one", but a stored plain value is still
        // replaced by its hash. The operator goes on using "velha".
        u->setPassword(QString());
        QVERIFY(u->Escrever());
        const QString stored = storedPassword(QStringLiteral("rui"));
        QVERIFY(PasswordHash::isHashed(stored));
        QVERIFY(cl_Utilizadores::PasswordConfere(stored, QStringLiteral("velha")));
    }

    void operatorWithoutLevelRowCannotBeRead()
    {
        m_shop->db().Executa(QStringLiteral("INSERT INTO kvr_Utilizadores (codUtil, Nome) VALUES ('so', 'Só')"));
        cl_Utilizadores *u = novo(QStringLiteral("so"));
        // Filled in first, so that the empty description after the failed read proves Ler cleared
        // it.
        u->setDescrição(QStringLiteral("x"));
        QVERIFY(!u->Ler());
        QCOMPARE(u->Codigo(), QString());
        QCOMPARE(u->Descrição(), QString());
        // The list still shows an operator that has no level row, although Ler refuses it.
        QCOMPARE(u->Lista()->RecordCount(), 1);
    }

    void failedSaveLeavesNoHalfOperator()
    {
        // Only the level table goes. The operators' table stays, so the count below can tell
        // whether the save left its first half there.
        m_shop->db().Executa(QStringLiteral("DROP TABLE kvr_Utilizadores_Vintrosal"));
        MessageBoxScript boxes;
        // The failed save shows a box, so the answer has to be ready before Escrever is called.
        boxes.answer(MessageBoxButton::Ok);
        cl_Utilizadores *u = novo(QStringLiteral("ze"));
        u->setDescrição(QStringLiteral("Zé"));
        QVERIFY(!u->Escrever());
        QVERIFY(boxes.shown().first().text.endsWith(QStringLiteral("\r\nNa função Escrever do cl_Utilizadores")));
        QCOMPARE(m_shop->db().AbreRecordset(QStringLiteral("SELECT codUtil FROM kvr_Utilizadores"))->RecordCount(), 0);
        // The failed save must also end its transaction, or later work on this connection would
        // fall inside it.
        QVERIFY(!m_shop->db().emTransacao());
    }

    void failedListRaisesEventAndShowsBox()
    {
        m_shop->db().Executa(QStringLiteral("DROP TABLE kvr_Utilizadores"));
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        cl_Utilizadores *u = novo(QString());
        // The spy has to be connected before Lista runs, or the signal would be missed.
        QSignalSpy erro(u, &cl_Utilizadores::Erro);
        // On failure Lista returns a null recordset, which a caller must test before using it.
        QVERIFY(!u->Lista());
        QCOMPARE(erro.count(), 1);
        QCOMPARE(erro.first().at(1).toInt(), qint32(0xE37));
        // Only the ending is compared, so the error text before it may vary. The signal and the
        // box carry the same ending.
        QVERIFY(erro.first().at(0).toString().endsWith(QStringLiteral("\r\nNa função Lista de Utilizadores")));
        QVERIFY(boxes.shown().first().text.endsWith(QStringLiteral("\r\nNa função Lista de Utilizadores")));
    }

    // Two desks taking level 2 from the shop's only two administrators at the same moment, by a
    // save of another level or by deleting: whatever the timing, one of them is refused with the
    // message and the shop keeps one administrator.
    void twoDesksNeverLeaveTheShopWithoutAnAdministrator_data()
    {
        QTest::addColumn<bool>("firstDeletes");
        QTest::addColumn<bool>("secondDeletes");
        QTest::newRow("both demote") << false << false;
        QTest::newRow("one deletes, one demotes") << true << false;
        QTest::newRow("both delete") << true << true;
    }
    void twoDesksNeverLeaveTheShopWithoutAnAdministrator()
    {
        QFETCH(bool, firstDeletes);
        QFETCH(bool, secondDeletes);
        const QString UmAdministrador =
            QStringLiteral("Tem de existir pelo menos um Administrador!");
        // Tries to take level 2 from one operator over the given desk's connection, by deleting or
        // by saving level 1, and returns whether that was accepted.
        const auto tiraNivel = [](AcessoDados &desk, const QString &codigo, bool apaga) {
            cl_Utilizadores u;
            u.setBd(&desk);
            u.setCodigo(codigo);
            if (apaga)
                return u.Apagar();
            u.setDescrição(codigo);
            u.setNivel(1);
            return u.Escrever();
        };
        auto &db = m_shop->db();
        TwoDesks desks(*m_shop);
        RaceTally tally(QStringLiteral("left no administrator"));
        // Which desk gets there first varies from run to run, so the race is repeated, each round
        // starting again from two administrators.
        for (int round = 0; round < 100; ++round) {
            db.Executa(QStringLiteral("DELETE FROM kvr_Utilizadores_Vintrosal"));
            db.Executa(QStringLiteral("DELETE FROM kvr_Utilizadores"));
            db.Executa(QStringLiteral("INSERT INTO kvr_Utilizadores (codUtil, Nome, password) "
                                      "VALUES ('ana', 'Ana', ''), ('bia', 'Bia', '')"));
            db.Executa(QStringLiteral("INSERT INTO kvr_Utilizadores_Vintrosal (CodUtil, Nivel) "
                                      "VALUES ('ana', 2), ('bia', 2)"));
            bool primeiro = false;
            bool segundo = false;
            // The first desk works on the shop's own connection and the second on the one handed
            // to it, as two machines would.
            desks.round([&] { primeiro = tiraNivel(db, QStringLiteral("ana"), firstDeletes); },
                        [&](AcessoDados &desk) {
                            segundo = tiraNivel(desk, QStringLiteral("bia"), secondDeletes);
                        });
            const int administradores = ContaAdministradores(db);
            const QStringList recusa{UmAdministrador};
            // The first flag marks the forbidden result, no administrator left. The second asks
            // for the whole right one: if ana's change passes and bia's is refused, one
            // administrator remains, the first desk showed no box and the second showed just the
            // refusal. Both passing or both refused fails primeiro != segundo.
            tally.add(administradores == 0,
                      administradores == 1 && primeiro != segundo &&
                          desks.firstBoxes() == (primeiro ? QStringList() : recusa) &&
                          desks.secondBoxes() == (segundo ? QStringList() : recusa) &&
                          desks.secondError().isEmpty());
        }
        // Judged after all the rounds, so the message covers the whole run and not just the first
        // bad round.
        QVERIFY2(tally.clean(), qPrintable(tally.text()));
    }

    void settingsRowsOpenUpdatable()
    {
        RecordsetPtr rs;
        // Nothing in this test inserts the row, so row 2 with warehouse "6" comes from the schema
        // built in init.
        Mod_Tools::LerParametros(m_shop->db(), 2, rs);
        QCOMPARE(rs->value(QStringLiteral("Armazem")).toString(), QStringLiteral("6"));
        rs->setValue(QStringLiteral("Armazem"), QStringLiteral("3"));
        rs->Update();
        Mod_Tools::LerParametros(m_shop->db(), 2, rs);
        // Read again from the database, so the change was stored, and by a lower-case name, so the
        // case of a field name does not matter.
        QCOMPARE(rs->value(QStringLiteral("armazem")).toString(), QStringLiteral("3"));
        // A number with no row gives an open recordset already at its end, not an error.
        Mod_Tools::LerParametros(m_shop->db(), 7, rs);
        QVERIFY(rs->Eof());
    }
};

QTEST_MAIN(tst_cl_Utilizadores)
#include "tst_cl_Utilizadores.moc"
