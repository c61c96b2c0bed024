// Connecting to the ERP: a real login against the users' password hashes, the connection values,
// the objects a session creates, and what a closed session refuses.

#include "ErpShop.h"

#include "erp/DocumentosGcLin.h"
#include "erp/ErpUsers.h"

#include "platform/values/AppError.h"

#include <QDir>
#include <QtTest>

// One shop serves the whole run, and Qt Test calls the slots in the order they are declared, so
// users and documents stored by one test are still there for the next. Each test opens its own
// sessions on that shop; a count over a whole table therefore depends on what ran before it.
class tst_SessaoApi : public QObject
{
    Q_OBJECT

private:
    // Built in initTestCase and released in cleanupTestCase, so the tests between them can use it
    // without a null check.
    std::unique_ptr<ErpShop> m_shop;

private Q_SLOTS:
    void initTestCase() { m_shop = std::make_unique<ErpShop>(); }
    void cleanupTestCase() { m_shop.reset(); }

    // The first row connects; each refused row changes one thing from it, so the row's name tells
    // the reason for the refusal.
    void logsInOnlyWithTheRightUserAndPassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("folder"); // empty: the shop's ERP folder
        QTest::addColumn<bool>("connects");
        QTest::newRow("right user and password") << "ana"
                                                 << "segredo"
                                                 << "1"
                                                 << "" << true;
        // User codes match in any letter case, while the password row below, with only its first
        // letter changed, must fail.
        QTest::newRow("code in other letter case") << "ANA"
                                                   << "segredo"
                                                   << "1"
                                                   << "" << true;
        QTest::newRow("no company named") << "ana"
                                          << "segredo"
                                          << ""
                                          << "" << true;
        QTest::newRow("wrong password") << "ana"
                                        << "Segredo"
                                        << "1"
                                        << "" << false;
        QTest::newRow("password with a blank more") << "ana"
                                                    << "segredo "
                                                    << "1"
                                                    << "" << false;
        QTest::newRow("empty password") << "ana"
                                        << ""
                                        << "1"
                                        << "" << false;
        QTest::newRow("unknown user") << "rui"
                                      << "segredo"
                                      << "1"
                                      << "" << false;
        // The password is the one this user was added with, so only the Inactivo flag can refuse
        // the login.
        QTest::newRow("inactive user") << "ze"
                                       << "segredo"
                                       << "1"
                                       << "" << false;
        QTest::newRow("other company") << "ana"
                                       << "segredo"
                                       << "2"
                                       << "" << false;
        QTest::newRow("no ERP folder") << "ana"
                                       << "segredo"
                                       << "1"
                                       << "/nao/existe" << false;
    }
    void logsInOnlyWithTheRightUserAndPassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, company);
        QFETCH(QString, folder);
        QFETCH(bool, connects);
        // This body runs once for each data row on the same shop. The user is added on the first
        // row only, because adding a code that exists raises an error.
        if (m_shop->count("SELECT COUNT(*) FROM UtilizadoresErp WHERE Codigo = 'ze'") == 0) {
            ErpUsers::add(m_shop->db(), QStringLiteral("ze"), QStringLiteral("José"),
                          QStringLiteral("segredo"));
            m_shop->db().Executa(
                QStringLiteral("UPDATE UtilizadoresErp SET Inactivo = 1 WHERE Codigo = 'ze'"));
        }
        SessaoApi session;
        session.ModoLigacao = 4;
        QCOMPARE(session.Ligar(folder.isEmpty() ? m_shop->erpFolder() : folder, company,
                               m_shop->settingsFile(), user, password),
                 connects);
        QCOMPARE(session.ligado(), connects);
        // A session hands out objects exactly when it is connected; after a failed login the
        // caller gets a null pointer.
        QCOMPARE(session.CriaObjecto(QStringLiteral("SageApiNextPlus.DocumentoComercial")) !=
                     nullptr,
                 connects);
        // The message for a refused login must not repeat the password that was typed. An empty
        // password is let through because every string contains the empty string.
        if (!connects)
            QVERIFY(!ErpShop::lastMessage(session).contains(password) || password.isEmpty());
    }

    // Folder and company are the ones that connect in the login rows, which leaves the settings
    // file as the reason for the refusal. The session must also leave a message the caller can
    // show.
    void settingsFileThatNamesNoDatabaseDoesNotConnect()
    {
        SessaoApi session;
        QVERIFY(!session.Ligar(m_shop->erpFolder(), QStringLiteral("1"),
                               QDir(m_shop->erpFolder()).filePath(QStringLiteral("nada.kvr")),
                               ErpShop::user(), ErpShop::password()));
        QVERIFY(!ErpShop::lastMessage(session).isEmpty());
    }

    void passwordsAreKeptAsArgon2idHashesOnly()
    {
        ErpUsers::add(m_shop->db(), QStringLiteral("maria"), QStringLiteral("Maria"),
                      QStringLiteral("abc123"));
        // Read straight from the table, to check what is really stored and not what ErpUsers
        // reports.
        const QString hash =
            m_shop->value("SELECT Hash FROM UtilizadoresErp WHERE Codigo = 'maria'").toString();
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!hash.contains(QLatin1String("abc123")));
        // The same password gets another salt.
        QVERIFY(ErpUsers::hashPassword(QStringLiteral("abc123")) != hash);
        // Checking still works although each hash has its own salt, because the stored Argon2 text
        // carries the salt and parameters along with the hash.
        QVERIFY(ErpUsers::verify(m_shop->db(), QStringLiteral("maria"), QStringLiteral("abc123")));

        // A new password replaces the old one: from here on the old must fail and the new must
        // pass.
        ErpUsers::setPassword(m_shop->db(), QStringLiteral("maria"), QStringLiteral("nova"));
        QVERIFY(!ErpUsers::verify(m_shop->db(), QStringLiteral("maria"), QStringLiteral("abc123")));
        QVERIFY(ErpUsers::verify(m_shop->db(), QStringLiteral("maria"), QStringLiteral("nova")));

        // Turns an AppError into true and a normal return into false, so a refused call can be
        // checked in one line. Other exceptions are not caught here and would break the test.
        const auto raises = [](const std::function<void()> &f) {
            try {
                f();
            } catch (const AppError &) {
                return true;
            }
            return false;
        };
        // Differs from the stored maria in letter case alone, so it counts as a duplicate, in line
        // with logins that ignore case.
        QVERIFY(raises([&] {
            ErpUsers::add(m_shop->db(), QStringLiteral("MARIA"), QString(), QStringLiteral("x"));
        }));
        QVERIFY(raises(
            [&] { ErpUsers::add(m_shop->db(), QStringLiteral("joao"), QString(), QString()); }));
        // Setting a password never creates the user: an unknown code raises.
        QVERIFY(raises([&] {
            ErpUsers::setPassword(m_shop->db(), QStringLiteral("ninguem"), QStringLiteral("x"));
        }));
        QVERIFY(raises(
            [&] { ErpUsers::setPassword(m_shop->db(), QStringLiteral("maria"), QString()); }));
    }

    // The second column is the ProgId the new object must report; an empty one means that no
    // object may be created.
    void createsOnlyTheErpsObjectsByProgId_data()
    {
        QTest::addColumn<QString>("progId");
        QTest::addColumn<QString>("created");
        QTest::newRow("document") << "SageApiNextPlus.DocumentoComercial"
                                  << "SageApiNextPlus.DocumentoComercial";
        QTest::newRow("line") << "SageApiNextPlus.DocumentosGcLin"
                              << "SageApiNextPlus.DocumentosGcLin";
        // The lookup ignores letter case, but the object reports the ERP's own spelling and not
        // the caller's.
        QTest::newRow("letter case") << "sageapinextplus.documentocomercial"
                                     << "SageApiNextPlus.DocumentoComercial";
        // Sharing the prefix of the known ids is not enough; the whole id must match.
        QTest::newRow("unknown") << "SageApiNextPlus.Artigo"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void createsOnlyTheErpsObjectsByProgId()
    {
        QFETCH(QString, progId);
        QFETCH(QString, created);
        std::unique_ptr<SessaoApi> session = m_shop->connect();
        QVERIFY(session);
        std::shared_ptr<ErpObject> object = session->CriaObjecto(progId);
        // A null object is turned into an empty string, which compares equal to the empty column,
        // so one check covers both outcomes.
        QCOMPARE(object ? object->progId() : QString(), created);
        // Nothing at all before connecting.
        SessaoApi unconnected;
        QVERIFY(!unconnected.CriaObjecto(progId));
    }

    void closedSessionLeavesItsObjectsUnableToWork()
    {
        std::unique_ptr<SessaoApi> session = m_shop->connect();
        QVERIFY(session);
        auto doc = ErpShop::newDocument(*session, QStringLiteral("ORC"), QStringLiteral("C1"),
                                        {{QStringLiteral("A1"), 1, 10}});
        QVERIFY(doc);
        session->Desligar();
        // Closing a second time must do no harm.
        session->Desligar();
        QVERIFY(!session->ligado());
        // GravaDocumento returns 1 when it refuses and 0 when it has saved, as the two sessions
        // below show.
        QCOMPARE(session->GravaDocumento(1, *doc), 1);
        QVERIFY(!ErpShop::lastMessage(*session).isEmpty());
        QVERIFY(doc->Ler(QStringLiteral("ORC"), 1, QStringLiteral("A"), 2024) != 0);
        QVERIFY(doc->Validar() != 0);
        // The line names a real article, so the closed session is what makes the suggestion fail.
        DocumentosGcLin line;
        line.Artigo = QStringLiteral("A1");
        QVERIFY(doc->SugereValoresLin(line, true, true, true, true, true, true, true) != 0);
        // The refused save left no header behind. This count holds only while no earlier test
        // saves an ORC document in the shared shop; the save below comes after it for the same
        // reason.
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB WHERE TPDOC = 'ORC'"), 0);

        // A document belongs to the session that made it, even when both are connected.
        std::unique_ptr<SessaoApi> first = m_shop->connect();
        std::unique_ptr<SessaoApi> second = m_shop->connect();
        auto foreign = ErpShop::newDocument(*first, QStringLiteral("ORC"), QStringLiteral("C1"),
                                            {{QStringLiteral("A1"), 1, 10}});
        // The wrong session is tried first. That its own session then saves the same document
        // shows the refusal was about ownership and not about the content.
        QCOMPARE(second->GravaDocumento(1, *foreign), 1);
        QCOMPARE(first->GravaDocumento(1, *foreign), 0);
    }

    void suggestsLineValuesFromTheArticleAndTheCustomer()
    {
        std::unique_ptr<SessaoApi> session = m_shop->connect();
        QVERIFY(session);
        auto doc = ErpShop::newDocument(*session, QStringLiteral("FAC"), QStringLiteral("C2"), {});
        QVERIFY(doc);
        // The desk sets kind, article and warehouse, then asks for the rest.
        DocumentosGcLin line;
        line.TipoDeLinha = 1;
        line.Artigo = QStringLiteral("C3");
        // The flags choose by position which values are filled. The fourth and sixth are off here,
        // and the call for C1 below passes the exact opposite of all seven.
        QCOMPARE(doc->SugereValoresLin(line, true, true, true, false, true, false, true), 0);
        QCOMPARE(line.Descricao.toString(), QStringLiteral("Correia de distribuição"));
        QCOMPARE(line.Unidade.toString(), QStringLiteral("UN"));
        QCOMPARE(line.PrecoUnitario.value<Currency>(), Currency(39)); // C2 buys at the second price
        QCOMPARE(line.tipoiva.toInt(), 2);
        QCOMPARE(line.taxaIva.toDouble(), 13.0);
        QCOMPARE(line.Armazem.toString(), QStringLiteral("1"));
        // A QVariant that was never set is invalid, which tells an untouched quantity from a
        // suggested zero.
        QVERIFY(!line.Quantidade.isValid()); // not asked for
        // C1 has a cascading discount of 10+5.
        auto forC1 =
            ErpShop::newDocument(*session, QStringLiteral("FAC"), QStringLiteral("C1"), {});
        DocumentosGcLin discounted;
        discounted.Artigo = QStringLiteral("A1");
        // Only the fourth and sixth flags are on, and between them they fill the discount and the
        // quantity; the description must stay unset.
        QCOMPARE(forC1->SugereValoresLin(discounted, false, false, false, true, false, true, false),
                 0);
        QCOMPARE(discounted.Desconto.toString(), QStringLiteral("10+5"));
        // The discounts apply one after the other: 100 less 10% is 90, less 5% is 85.5, so the
        // rate is 14.5 and not 15.
        QCOMPARE(discounted.TaxaDesconto.value<Currency>(), money("14.5"));
        QCOMPARE(discounted.Quantidade.value<Currency>(), Currency(1));
        QVERIFY(!discounted.Descricao.isValid());

        DocumentosGcLin unknown;
        unknown.Artigo = QStringLiteral("NAO-HA");
        // The flags are those of the call that worked for C3, so the unknown article alone causes
        // the error. The message is left on the document and names the code, so the user can see
        // which line is wrong.
        QVERIFY(doc->SugereValoresLin(unknown, true, true, true, false, true, false, true) != 0);
        QVERIFY(doc->UltimaMensagem().contains(QStringLiteral("NAO-HA")));
        // The answer depends on the document type: an FAC counts as a certification document, an
        // ORC does not.
        QVERIFY(doc->IsDocumentoCertificacao());
        auto quote =
            ErpShop::newDocument(*session, QStringLiteral("ORC"), QStringLiteral("C1"), {});
        QVERIFY(!quote->IsDocumentoCertificacao());
    }
};

QTEST_MAIN(tst_SessaoApi)
#include "tst_SessaoApi.moc"
