// tovrel-admin demo and generate, run as a user runs them: the shop and its settings file made
// on the run's engine, each person's passwords printed once (or taken from the environment and
// never printed), an operators' password the desk could not take refused, and nothing left
// behind when the shop cannot be made or filled.

#include "AdminShop.h"
#include "TestDatabase.h"

#include "core/ConfirmaUtilizador.h"
#include "core/cl_Utilizadores.h"
#include "erp/ErpUsers.h"

#include "platform/config/ConfigBaseDados.h"
#include "platform/values/AppError.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

// Runs the admin program with given arguments and a given environment, then judges it by its exit
// code, its two output streams and what can be opened afterwards. Each test starts from a new
// TestDatabase and an AdminShop built on it, which supplies the target arguments and the path of
// the settings file. Successful runs are checked by opening the shop and verifying the accounts
// with their passwords; refused or failed runs must leave neither a settings file nor a shop that
// opens.
class tst_TovrelAdminShops : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_server; // the engine and a private folder of this run
    std::unique_ptr<AdminShop> m_shop;

    static AdminShop::Run admin(const QStringList &arguments,
                                const QProcessEnvironment &environment)
    {
        return AdminShop::run(QStringLiteral(TOVREL_ADMIN), arguments, environment);
    }

    // A null result and an AppError both count as no shop, so a test can ask this after a run that
    // failed; other exceptions still reach the test.
    bool shopExists()
    {
        try {
            return m_shop->open() != nullptr;
        } catch (const AppError &) {
            return false;
        }
    }

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so the demo and generate rows of one
    // test do not share a shop.
    void init()
    {
        m_server = std::make_unique<TestDatabase>();
        m_shop = std::make_unique<AdminShop>(*m_server);
    }
    void cleanup()
    {
        // The shop was built on the server, so it goes first, while the server is still there.
        m_shop.reset();
        m_server.reset();
    }

    void demoPrintsEachPersonsGeneratedPasswordOnce()
    {
        const AdminShop::Run run =
            admin(QStringList{QStringLiteral("demo")} << m_shop->target() << AdminShop::Tiny,
                  AdminShop::withoutPasswords());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(QStringLiteral("20 articles, 60 equivalent codes, 8 customers")));
        QVERIFY(run.err.contains(QStringLiteral("Documents (lines): 60 of 60 (100%)")));
        // The settings file is its owner's only.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // Masking with the group and other bits leaves the owner's own permissions out of the
        // comparison.
        QCOMPARE(QFile::permissions(m_shop->config()) & others, QFile::Permissions());

        // Each person's operator password (as long as the desk's confirmation box takes) and
        // ERP password, all different.
        const QRegularExpression account(
            QStringLiteral("^  (\\w+) .* operator password (\\S+), ERP password (\\S+)$"),
            QRegularExpression::MultilineOption);
        // QMap returns its keys sorted, so they can be compared with the names in alphabetical
        // order, whatever order the report prints them in.
        QMap<QString, QString> operators;
        QMap<QString, QString> erp;
        for (const QRegularExpressionMatch &m : account.globalMatch(run.out)) {
            operators.insert(m.captured(1), m.captured(2));
            erp.insert(m.captured(1), m.captured(3));
        }
        QCOMPARE(operators.keys(), (QStringList{"ana", "rui", "sofia", "tiago"}));
        QCOMPARE(erp.keys(), operators.keys());
        const QStringList all = operators.values() + erp.values();
        // Four people with two passwords each make eight; a password given twice would collapse in
        // the set and make it smaller.
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), 8);
        for (const QString &p : operators)
            QCOMPARE(p.size(), ConfirmaUtilizador::ComprimentoSenha);
        // Printed once, in the closing report only.
        for (const QString &p : all) {
            QCOMPARE(run.out.count(p), 1);
            QVERIFY(!run.err.contains(p));
        }

        std::unique_ptr<AcessoDados> db = m_shop->open();
        QVERIFY(db);
        cl_Utilizadores administrador;
        administrador.setBd(db.get());
        administrador.setCodigo(QStringLiteral("ana"));
        administrador.setPassword(operators.value(QStringLiteral("ana")));
        QVERIFY(administrador.Validar());
        QCOMPARE(administrador.Nivel(), qint16(2));
        QVERIFY(ErpUsers::verify(*db, QStringLiteral("tiago"), erp.value(QStringLiteral("tiago"))));
        // The operator password must fail as the ERP password of the same person, which shows that
        // the two are kept apart.
        QVERIFY(!ErpUsers::verify(*db, QStringLiteral("tiago"),
                                  operators.value(QStringLiteral("tiago"))));
    }

    void generateTakesPasswordsFromTheEnvironmentAndNeverPrintsThem()
    {
        QProcessEnvironment environment = AdminShop::withoutPasswords();
        // Eight characters, the most the confirmation box takes. The accented letter needs two
        // bytes in UTF-8, so a limit counted in bytes would refuse it.
        environment.insert(QStringLiteral("TOVREL_OPERATOR_PASSWORD"), QStringLiteral("Balcão-7"));
        environment.insert(QStringLiteral("TOVREL_ERP_PASSWORD"), QStringLiteral("Erp-Segredo-5"));
        const AdminShop::Run run =
            admin(QStringList{QStringLiteral("generate")} << m_shop->target() << AdminShop::Tiny,
                  environment);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.startsWith(QStringLiteral("Large shop ")));
        QVERIFY(run.err.contains(QStringLiteral("Indexes: ")));
        QVERIFY(!run.out.contains(QStringLiteral("Balcão-7")));
        QVERIFY(!run.out.contains(QStringLiteral("Erp-Segredo-5")));
        QVERIFY(run.out.contains(QStringLiteral("(TOVREL_OPERATOR_PASSWORD)")));

        std::unique_ptr<AcessoDados> db = m_shop->open();
        QVERIFY(db);
        cl_Utilizadores operador;
        operador.setBd(db.get());
        operador.setCodigo(QStringLiteral("sofia"));
        operador.setPassword(QStringLiteral("Balcão-7"));
        QVERIFY(operador.Validar());
        QVERIFY(ErpUsers::verify(*db, QStringLiteral("rui"), QStringLiteral("Erp-Segredo-5")));
    }

    void operatorPasswordLongerThanTheConfirmationBoxIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("demo") << "demo";
        QTest::newRow("generate") << "generate";
    }
    void operatorPasswordLongerThanTheConfirmationBoxIsRefused()
    {
        QFETCH(QString, command);
        QProcessEnvironment environment = AdminShop::withoutPasswords();
        environment.insert(QStringLiteral("TOVREL_OPERATOR_PASSWORD"), QStringLiteral("Balcão-77"));
        const AdminShop::Run run =
            admin(QStringList{command} << m_shop->target() << AdminShop::Tiny, environment);
        // Exit code 2 is for a password refused before anything is made; a run that fails while
        // making or filling the shop gives 1, as in shopThatCannotBeFilledIsRemoved().
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral(
                     "TOVREL_OPERATOR_PASSWORD: the operators' password has 9 characters, but the "
                     "desk's confirmation box takes at most 8")),
                 qPrintable(run.err));
        QVERIFY(!run.err.contains(QStringLiteral("Balcão-77")));
        // Nothing was made.
        QVERIFY(!QFile::exists(m_shop->config()));
        QVERIFY(!shopExists());
    }

    void shopThatCannotBeFilledIsRemoved()
    {
        QStringList arguments = QStringList{QStringLiteral("demo")} << m_shop->target()
                                                                    << AdminShop::Tiny;
        // One customer more than the limit of 1,000,000, which makes the run fail.
        arguments << QStringLiteral("--customers") << QStringLiteral("1000001");
        const AdminShop::Run run = admin(arguments, AdminShop::withoutPasswords());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("At most 1,000,000 customers")));
        QVERIFY(!QFile::exists(m_shop->config()));
        // The run leaves no settings file, so opening the shop would fail for that reason alone.
        // The test writes a settings file of its own with the same connection data, so that
        // shopExists() asks about the database itself.
        m_shop->setConfig(QDir(m_server->folder()).filePath(QStringLiteral("probe.kvr")));
        ConfigBaseDados probe;
        QVERIFY(probe.Grava(m_shop->config(), m_shop->dados()));
        QVERIFY(!shopExists());
    }
};

// Runs the tests under a QCoreApplication, without a display; nothing here needs a window.
QTEST_GUILESS_MAIN(tst_TovrelAdminShops)
#include "tst_TovrelAdminShops.moc"
