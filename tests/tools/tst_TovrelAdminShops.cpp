// tovrel-admin demo and generate, run as a user runs them: the shop and its settings file made
// on the run's engine, each person's password printed once (or taken from the environment and
// never printed), and nothing left behind when the shop cannot be filled.

#include "TestDatabase.h"

#include "core/cl_Utilizadores.h"
#include "erp/ErpUsers.h"

#include "platform/config/ConfigBaseDados.h"
#include "platform/values/AppError.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QStringList TinyShop{QStringLiteral("--articles"),  QStringLiteral("20"),
                           QStringLiteral("--codes"),     QStringLiteral("60"),
                           QStringLiteral("--customers"), QStringLiteral("8"),
                           QStringLiteral("--lines"),     QStringLiteral("60"),
                           QStringLiteral("--suppliers"), QStringLiteral("2")};

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class tst_TovrelAdminShops : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_server; // the engine and a private folder of this run
    DadosLigacao m_shop;
    QString m_config;

    // The options naming a new shop on the run's engine, beside the test's own database.
    QStringList target() const
    {
        if (TestDatabase::isPostgres())
            return {QStringLiteral("--postgresql"),
                    QStringLiteral("--host"),
                    m_shop.servidor,
                    QStringLiteral("--port"),
                    QString::number(m_shop.porta),
                    QStringLiteral("--user"),
                    m_shop.utilizador,
                    QStringLiteral("--database"),
                    m_shop.nomeBaseDados,
                    QStringLiteral("--config"),
                    m_config};
        return {QStringLiteral("--sqlite"), m_shop.nomeBaseDados, QStringLiteral("--config"),
                m_config};
    }

    static Run admin(const QStringList &arguments, const QProcessEnvironment &environment)
    {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(QStringLiteral(TOVREL_ADMIN), arguments);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    static QProcessEnvironment withoutPasswords()
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.remove(QStringLiteral("TOVREL_OPERATOR_PASSWORD"));
        e.remove(QStringLiteral("TOVREL_ERP_PASSWORD"));
        e.remove(QStringLiteral("TOVREL_DB_PASSWORD"));
        return e;
    }

    std::unique_ptr<AcessoDados> openShop()
    {
        ConfigBaseDados settings;
        if (!settings.Carrega(m_config))
            return nullptr;
        auto db = std::make_unique<AcessoDados>();
        db->Abre(settings.dados());
        return db;
    }

    bool shopExists()
    {
        try {
            return openShop() != nullptr;
        } catch (const AppError &) {
            return false;
        }
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<TestDatabase>();
        m_shop = m_server->dados();
        m_config = QDir(m_server->folder()).filePath(QStringLiteral("demo/kvrParlatioVt.kvr"));
        if (TestDatabase::isPostgres())
            m_shop.nomeBaseDados += QStringLiteral("_tool");
        else
            m_shop.nomeBaseDados =
                QDir(m_server->folder()).filePath(QStringLiteral("demo/loja.db"));
    }
    void cleanup()
    {
        try {
            AcessoDados::apagaBaseDados(m_shop);
        } catch (const AppError &) {
        }
        m_server.reset();
    }

    void demoPrintsEachPersonsGeneratedPasswordOnce()
    {
        const Run run =
            admin(QStringList{QStringLiteral("demo")} << target() << TinyShop, withoutPasswords());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(QStringLiteral("20 articles, 60 equivalent codes, 8 customers")));
        QVERIFY(run.err.contains(QStringLiteral("Documents (lines): 60 of 60 (100%)")));
        // The settings file is its owner's only.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(m_config) & others, QFile::Permissions());

        const QRegularExpression account(QStringLiteral("^  (\\w+) .* password (\\S+)$"),
                                         QRegularExpression::MultilineOption);
        QMap<QString, QString> passwords;
        for (const QRegularExpressionMatch &m : account.globalMatch(run.out))
            passwords.insert(m.captured(1), m.captured(2));
        QCOMPARE(passwords.keys(), (QStringList{"ana", "rui", "sofia", "tiago"}));
        QCOMPARE(QSet<QString>(passwords.cbegin(), passwords.cend()).size(), 4);
        // Printed once, in the closing report only.
        for (const QString &p : std::as_const(passwords)) {
            QCOMPARE(run.out.count(p), 1);
            QVERIFY(!run.err.contains(p));
        }

        std::unique_ptr<AcessoDados> db = openShop();
        QVERIFY(db);
        cl_Utilizadores administrador;
        administrador.setBd(db.get());
        administrador.setCodigo(QStringLiteral("ana"));
        administrador.setPassword(passwords.value(QStringLiteral("ana")));
        QVERIFY(administrador.Validar());
        QCOMPARE(administrador.Nivel(), qint16(2));
        QVERIFY(ErpUsers::verify(*db, QStringLiteral("tiago"),
                                 passwords.value(QStringLiteral("tiago"))));
    }

    void generateTakesPasswordsFromTheEnvironmentAndNeverPrintsThem()
    {
        QProcessEnvironment environment = withoutPasswords();
        environment.insert(QStringLiteral("TOVREL_OPERATOR_PASSWORD"), QStringLiteral("Balcão-77"));
        environment.insert(QStringLiteral("TOVREL_ERP_PASSWORD"), QStringLiteral("Erp-Segredo-5"));
        const Run run =
            admin(QStringList{QStringLiteral("generate")} << target() << TinyShop, environment);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.startsWith(QStringLiteral("Large shop ")));
        QVERIFY(run.err.contains(QStringLiteral("Indexes: ")));
        QVERIFY(!run.out.contains(QStringLiteral("Balcão-77")));
        QVERIFY(!run.out.contains(QStringLiteral("Erp-Segredo-5")));
        QVERIFY(run.out.contains(QStringLiteral("(TOVREL_OPERATOR_PASSWORD)")));

        std::unique_ptr<AcessoDados> db = openShop();
        QVERIFY(db);
        cl_Utilizadores operador;
        operador.setBd(db.get());
        operador.setCodigo(QStringLiteral("sofia"));
        operador.setPassword(QStringLiteral("Balcão-77"));
        QVERIFY(operador.Validar());
        QVERIFY(ErpUsers::verify(*db, QStringLiteral("rui"), QStringLiteral("Erp-Segredo-5")));
    }

    void shopThatCannotBeFilledIsRemoved()
    {
        QStringList arguments = QStringList{QStringLiteral("demo")} << target() << TinyShop;
        arguments << QStringLiteral("--customers") << QStringLiteral("1000001");
        const Run run = admin(arguments, withoutPasswords());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("At most 1,000,000 customers")));
        QVERIFY(!QFile::exists(m_config));
        m_config = QDir(m_server->folder()).filePath(QStringLiteral("probe.kvr"));
        ConfigBaseDados probe;
        QVERIFY(probe.Grava(m_config, m_shop));
        QVERIFY(!shopExists());
    }
};

QTEST_GUILESS_MAIN(tst_TovrelAdminShops)
#include "tst_TovrelAdminShops.moc"
