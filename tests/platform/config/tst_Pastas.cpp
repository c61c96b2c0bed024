// The folders start-up looks at: the user's base configuration folder and the folder check.

#include "platform/config/ControloPastas.h"
#include "platform/config/PastasSistema.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks two helpers that look at the machine's state: PastaBase, which depends on environment
// variables, and ExistePasta, which depends on the disk. The first test changes the variables of
// its own process and puts them back before comparing. The second makes a real folder and file for
// its rows.
class tst_Pastas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void baseFolderFollowsEnvironment_data();
    void baseFolderFollowsEnvironment();
    void tellsWhetherFolderExists_data();
    void tellsWhetherFolderExists();

private:
    QTemporaryDir m_pasta;
};

void tst_Pastas::baseFolderFollowsEnvironment_data()
{
    QTest::addColumn<QByteArray>("xdgConfigHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("esperada");

    QTest::newRow("XDG_CONFIG_HOME")
        << QByteArray("/srv/balcao/cfg") << QByteArray("/home/ana") << "/srv/balcao/cfg";
    // The trailing slash is dropped, so callers can append a slash and a name without doubling it.
    QTest::newRow("XDG_CONFIG_HOME with trailing separator")
        << QByteArray("/srv/balcao/cfg/") << QByteArray("/home/ana") << "/srv/balcao/cfg";
    QTest::newRow("no XDG_CONFIG_HOME")
        << QByteArray() << QByteArray("/home/ana") << "/home/ana/.config";
}

void tst_Pastas::baseFolderFollowsEnvironment()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QByteArray, home);

    const QByteArray xdgAnterior = qgetenv("XDG_CONFIG_HOME");
    const QByteArray homeAnterior = qgetenv("HOME");
    // An empty value in the row stands for a variable that is not set, so it is removed and not
    // set to empty text.
    if (xdgConfigHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgConfigHome);
    qputenv("HOME", home);

    const QString pasta = PastasSistema::PastaBase();

    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing. Testing for null restores each of these states as it was.
    if (xdgAnterior.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgAnterior);
    qputenv("HOME", homeAnterior);

    // Compared only after the environment is restored, because a failed comparison returns from
    // the test at once.
    QTEST(pasta, "esperada");
}

void tst_Pastas::tellsWhetherFolderExists_data()
{
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<bool>("existe");

    QVERIFY(m_pasta.isValid());
    const QString ficheiro = m_pasta.filePath("kvrParlatioVt.kvr");
    // Opening for writing creates the file, which is enough for the row that needs a path that
    // exists but is not a folder.
    QFile criado(ficheiro);
    QVERIFY(criado.open(QIODevice::WriteOnly));

    QTest::newRow("existing") << m_pasta.path() << true;
    QTest::newRow("existing, trailing separator") << m_pasta.path() + "/" << true;
    QTest::newRow("missing") << m_pasta.filePath("Kavrin") << false;
    QTest::newRow("missing, trailing separator") << m_pasta.filePath("Kavrin/") << false;
    QTest::newRow("a file") << ficheiro << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_Pastas::tellsWhetherFolderExists()
{
    QFETCH(QString, pasta);
    QTEST(ControloPastas::ExistePasta(pasta), "existe");
}

QTEST_GUILESS_MAIN(tst_Pastas)
#include "tst_Pastas.moc"
