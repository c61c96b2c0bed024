// The demo shop made by tovrel-admin, tried with the passwords it prints: the administrator's
// operator password, typed key by key into the administrator's confirmation, opens the
// settings; her ERP password does not.

#include "AdminShop.h"
#include "Controls.h"
#include "DialogScript.h"
#include "MainWindowOnShop.h"
#include "MessageBoxScript.h"
#include "TestDatabase.h"

#include "core/Parametros.h"
#include "core/frmConfirma.h"
#include "platform/ui/kvr_input.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// One demo shop is made by running tovrel-admin, and the two passwords it prints for ana are
// picked out of its output. One main window is opened on that shop and shared by both data rows.
// Each row runs the settings command, lets scripted handlers answer the dialogs, and compares the
// class names of the dialogs that came: the confirmation and then the settings for the operator
// password, the confirmation alone for the other. The dialogs' handlers must be registered before
// the command, which shows them modally.
class tst_DemoPasswords : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<AdminShop> m_shop;
    std::unique_ptr<AcessoDados> m_db;
    std::unique_ptr<MainWindowOnShop> m_desk;
    // ana's two passwords as tovrel-admin printed them.
    QString m_operador;
    QString m_erp;

    // Command 114, "&Parâmetros", answered in the confirmation box with a password typed key by
    // key; the dialogs that came.
    QStringList abreParametros(const QString &senha, const QString &mensagem)
    {
        DialogScript dialogs;
        dialogs.expect<frmConfirma>([&](frmConfirma &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Confirma Administrador"));
            Controls::find<kvr_input>(&w, QStringLiteral("cmp(8)"))->setFocus();
            Controls::type(QStringLiteral("ana"));
            Controls::press(Qt::Key_Tab);
            for (QChar c : senha)
                Controls::type(QString(c));
            // The box script lives inside the handler because the refusal is shown while the
            // confirmation window is still open.
            MessageBoxScript boxes;
            if (!mensagem.isEmpty())
                boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
            Controls::click(Controls::find(&w, QStringLiteral("btConfUt")));
            // After a refusal the window stays up, and has to be left by its own button for the
            // command to return. After an accepted password it has closed itself.
            if (w.isVisible())
                Controls::click(Controls::find(&w, QStringLiteral("btSairUt")));
        });
        // The settings are expected only when no refusal is. An empty mensagem therefore stands
        // for an accepted password throughout this helper.
        if (mensagem.isEmpty())
            dialogs.expect<Parametros>([](Parametros &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Parâmetros"));
                Controls::click(Controls::find(&w, QStringLiteral("btSair")));
            });
        // Without such a command the list is empty, which matches neither expected result, so the
        // test fails.
        if (!m_desk->comando(114))
            return {};
        return dialogs.shown();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The equivalence library is found beside the tests, never through a registration.
        QVERIFY(m_home.isValid());
        // Points the configuration lookup at an empty temporary folder; set before the tool runs
        // and before the main window is opened.
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
        m_server = std::make_unique<TestDatabase>();
        m_shop = std::make_unique<AdminShop>(*m_server);
        const AdminShop::Run run = AdminShop::run(QStringLiteral(TOVREL_ADMIN),
                                                  QStringList{QStringLiteral("demo")}
                                                      << m_shop->target() << AdminShop::Tiny,
                                                  AdminShop::withoutPasswords());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // With the multiline option ^ and $ match at each printed line, so ana's line is found
        // among the others. The first \S+ captures the operator password up to the comma and the
        // second the ERP password up to the line's end.
        const QRegularExpression ana(
            QStringLiteral("^  ana .* operator password (\\S+), ERP password (\\S+)$"),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = ana.match(run.out);
        QVERIFY(m.hasMatch());
        m_operador = m.captured(1);
        m_erp = m.captured(2);

        m_db = m_shop->open();
        QVERIFY(m_db);
        m_desk = std::make_unique<MainWindowOnShop>(*m_db);
        QVERIFY(m_desk->isActive());
    }
    void cleanupTestCase()
    {
        // The reverse of the order of creation: the window uses the database, which was opened
        // from the shop, which was made on the server.
        m_desk.reset();
        m_db.reset();
        m_shop.reset();
        m_server.reset();
    }

    void administratorsPrintedPasswordOpensTheSettings_data()
    {
        QTest::addColumn<bool>("operador");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("operator password") << true << QString();
        QTest::newRow("ERP password") << false << QStringLiteral("Código ou Senha errada!");
    }
    void administratorsPrintedPasswordOpensTheSettings()
    {
        QFETCH(bool, operador);
        QFETCH(QString, mensagem);
        const QStringList vieram = abreParametros(operador ? m_operador : m_erp, mensagem);
        QCOMPARE(vieram, mensagem.isEmpty() ? (QStringList{"frmConfirma", "Parametros"})
                                            : QStringList{"frmConfirma"});
    }
};

QTEST_MAIN(tst_DemoPasswords)
#include "tst_DemoPasswords.moc"
