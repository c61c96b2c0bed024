// Start-up: which settings file is used, the fallback connection file, and the orderly stop
// with one message when the settings or the database cannot be had.

#include "MessageBoxScript.h"

#include "core/mod_main.h"
#include "main_window/frmMain.h"
#include "platform/config/ConfigBaseDados.h"
#include "platform/values/AppError.h"
#include "tools/ShopDatabase.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// Takes mod_main through start-up: choosing the settings file, opening the database and showing
// the main window. Shops and settings files are written under separate names into one temporary
// folder that the tests share. The opening tests set the global FicheiroConfig and read bdGlobal
// afterwards, while the others pass the path to Main as an argument. Main also receives the
// function that builds the window, so a test can tell whether start-up got that far, and
// MessageBoxScript supplies the answers and records the boxes.
class tst_Arranque : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the data functions can write files here too; it is
    // deleted with the object.
    QTemporaryDir m_dir;

    // Gives the path written, or an empty string if the file cannot be opened. The permissions are
    // set last, after the text is in place.
    QString write(const QString &name, const QString &text, QFile::Permissions perms)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        f.write(text.toUtf8());
        f.close();
        f.setPermissions(perms);
        return path;
    }

    // Creates an SQLite shop and its settings file side by side and returns the settings path.
    // Each caller needs its own name, as both files are named after it.
    QString makeShop(const QString &name)
    {
        DadosLigacao d;
        d.servidor = QStringLiteral("sqlite");
        d.utilizador = QStringLiteral("ana");
        d.nomeBaseDados = m_dir.filePath(name + QStringLiteral(".db"));
        const QString config = m_dir.filePath(name + QStringLiteral(".kvr"));
        ShopDatabase::create(d, config);
        return config;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Later tests expect this same name as the title of the message box and of the main
        // window.
        QCoreApplication::setApplicationName(QStringLiteral("Parlatio"));
    }

    void settingsFileComesFromCommandLineOrSettingsFolder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("kavrinFolder");
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("expected"); // {cfg} is the configuration folder
        QTest::newRow("path given") << QStringList{"/data/Shop.kvr"} << true << "/opt/tovrel"
                                    << "/data/Shop.kvr";
        // The shell hands over two arguments; joined with one blank they give the path again.
        QTest::newRow("path with blanks, split by the shell")
            << QStringList{"/data/My", "Shop.kvr"} << true << "/opt/tovrel" << "/data/My Shop.kvr";
        QTest::newRow("settings folder present") << QStringList{} << true << "/opt/tovrel"
                                                 << "{cfg}/Kavrin/kvrParlatioVt.kvr";
        QTest::newRow("settings folder absent") << QStringList{} << false << "/opt/tovrel"
                                                << "/opt/tovrel/kvrParlatioVt.kvr";
        // A program folder that already ends in a separator must not produce a double one.
        QTest::newRow("program folder with separator")
            << QStringList{} << false << "/opt/tovrel/" << "/opt/tovrel/kvrParlatioVt.kvr";
    }
    void settingsFileComesFromCommandLineOrSettingsFolder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, kavrinFolder);
        QFETCH(QString, programFolder);
        QFETCH(QString, expected);
        QTemporaryDir cfg;
        // Points the configuration folder at an empty one made for this row, so the result does
        // not depend on the user's own settings.
        qputenv("XDG_CONFIG_HOME", cfg.path().toUtf8());
        if (kavrinFolder)
            QVERIFY(QDir(cfg.path()).mkdir(QStringLiteral("Kavrin")));
        // The folder's name is known only at run time, hence the placeholder in the data rows.
        expected.replace(QLatin1String("{cfg}"), cfg.path());
        QCOMPARE(mod_main::EscolheFicheiroConfig(arguments, programFolder), expected);
    }

    // The two rows counted are the settings that ShopDatabase::create gives a new shop.
    void opensTheShopNamedBySettingsFile()
    {
        FicheiroConfig = makeShop(QStringLiteral("full"));
        mod_main::AbrirBaseDados();
        QVERIFY(bdGlobal && bdGlobal->isOpen());
        QCOMPARE(bdGlobal->AbreRecordset(QStringLiteral("SELECT Numero FROM kvr_Parametros"))->RecordCount(), 2);
    }

    void incompleteSettingsFileFallsBackToCatalogueFile()
    {
        // The fallback lives under the program's folder.
        const QString shop = makeShop(QStringLiteral("fallback"));
        // A good shop's settings are loaded and saved again as the fallback, so the fallback leads
        // to a database that exists.
        ConfigBaseDados full;
        QVERIFY(full.Carrega(shop));
        const QString catalogue = QCoreApplication::applicationDirPath() + QStringLiteral("/Catalogos");
        QVERIFY(QDir().mkpath(catalogue));
        const QString fallback = catalogue + QStringLiteral("/bd.sql");
        // Removes a copy that an interrupted run may have left.
        QFile::remove(fallback);
        QVERIFY(full.Grava(fallback, full.dados()));
        // Without Utilizador the file is incomplete. Its database path leads nowhere, so the start
        // has to use the fallback's connection.
        FicheiroConfig = write(QStringLiteral("nouser.kvr"),
                               QStringLiteral("[BaseDados]\nServidor=sqlite\nNomeBaseDados=/nowhere.db\n"),
                               QFile::ReadOwner | QFile::WriteOwner);
        mod_main::AbrirBaseDados();
        // Tidied up before the comparison, because a failing QCOMPARE returns at once and would
        // leave the file for later tests.
        QFile::remove(fallback);
        QDir().rmdir(catalogue);
        QCOMPARE(bdGlobal->AbreRecordset(QStringLiteral("SELECT Numero FROM kvr_Parametros"))->RecordCount(), 2);
    }

    void startUpFailuresStopWithOneMessage_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("mentioned");
        const QString missingDb = write(
            QStringLiteral("missingdb.kvr"),
            QStringLiteral("[BaseDados]\nServidor=sqlite\nUtilizador=ana\nNomeBaseDados=%1\n")
                .arg(m_dir.filePath(QStringLiteral("none.db"))),
            QFile::ReadOwner | QFile::WriteOwner);
        // This file is never written, and the message must name its path.
        QTest::newRow("missing settings file") << m_dir.filePath(QStringLiteral("absent.kvr"))
                                               << m_dir.filePath(QStringLiteral("absent.kvr"));
        QTest::newRow("database that does not exist") << missingDb << m_dir.filePath(QStringLiteral("none.db"));
        // A password together with read permission for others must stop the start, with advice on
        // the permissions in the message.
        const QString exposed = write(
            QStringLiteral("exposed.kvr"),
            QStringLiteral("[BaseDados]\nServidor=sqlite\nUtilizador=ana\nNomeBaseDados=/x.db\nPassword=segredo\n"),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QTest::newRow("password readable by others") << exposed << QStringLiteral("chmod 600");
    }
    void startUpFailuresStopWithOneMessage()
    {
        QFETCH(QString, settings);
        QFETCH(QString, mentioned);
        MessageBoxScript boxes;
        // Queued before Main runs, since the box comes up inside that call.
        boxes.answer(MessageBoxButton::Ok);
        // Set only by the window function, so it shows that the failure came before any window was
        // built, not just that none was returned.
        bool created = false;
        std::unique_ptr<QWidget> window = mod_main::Main({settings}, [&] {
            created = true;
            return std::make_unique<frmMain>();
        });
        QVERIFY(!window);
        QVERIFY(!created);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().title, QStringLiteral("Parlatio"));
        QVERIFY2(boxes.shown().first().text.contains(mentioned), qPrintable(boxes.shown().first().text));
        // Matters for the row whose file holds this password: the message may explain the problem
        // but not repeat the secret.
        QVERIFY(!boxes.shown().first().text.contains(QLatin1String("segredo")));
    }

    // The successful counterpart: with a complete shop, Main returns the window already visible
    // and maximized.
    void startUpShowsMainWindowWithVersion()
    {
        MessageBoxScript boxes;
        std::unique_ptr<QWidget> window =
            mod_main::Main({makeShop(QStringLiteral("shown"))}, [] { return std::make_unique<frmMain>(); });
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Parlatio"));
        // windowState() is a set of flags, so the maximized bit is tested rather than the whole
        // value compared.
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        auto *version = window->findChild<QLabel *>(QStringLiteral("cmp_Ver"));
        QVERIFY(version);
        // Anchored at both ends: "Versão: 1.2.3" passes, while "Versão: 1.2" or any trailing text
        // fails.
        QVERIFY(QRegularExpression(QStringLiteral("^Versão: \\d+\\.\\d+\\.\\d+$")).match(version->text()).hasMatch());
    }
};

// These tests create widgets, so they need the full application object and not the GUI-less main.
QTEST_MAIN(tst_Arranque)
#include "tst_Arranque.moc"
