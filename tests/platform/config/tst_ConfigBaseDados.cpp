// Reading and writing the database section of the settings file: values, failures that name the
// file, the refusal of a password file others can read, and writes that keep other sections.

#include "platform/config/ConfigBaseDados.h"
#include "platform/data/SqlDialect.h"
#include "tests/platform/config/DamagedSettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Checks how the [BaseDados] section is read and written by running ConfigBaseDados on real files
// in a temporary folder. QtTest runs a _data function once, then the test of the same name for
// each row, so files made in the _data function are still there when the rows run. escreve sets a
// file's content and permission bits and modoDe reads the bits back, because whether a password
// may be read depends on both. Failures are judged by the text of UltimoErro, and written files
// are read again from disk. DadosLigacao is registered as a metatype here so that it can be the
// type of a data column.
Q_DECLARE_METATYPE(DadosLigacao)

namespace {

// Sets the mode after writing, because opening a new file applies the umask and opening an old one
// keeps its earlier mode, while chmod sets exactly the bits asked for. The checks inside end only
// this helper when they fail: the test is marked as failed, but the caller goes on.
void escreve(const QString &caminho, const QByteArray &texto, mode_t modo)
{
    QFile ficheiro(caminho);
    QVERIFY(ficheiro.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(ficheiro.write(texto), texto.size());
    ficheiro.close();
    QCOMPARE(::chmod(QFile::encodeName(caminho).constData(), modo), 0);
}

// Returns the permission bits alone: a regular file with st_mode 0100600 gives 0600 after the
// mask. A failed stat gives mode_t(-1), which no masked value can equal, so a missing file cannot
// pass for one with the right mode.
mode_t modoDe(const QString &caminho)
{
    struct stat estado = {};
    if (::stat(QFile::encodeName(caminho).constData(), &estado) != 0)
        return mode_t(-1);
    return estado.st_mode & 07777;
}

// Holds a password, so it reads only from a file closed to group and others. The tests write it
// with 0600 when they need a good read and with wider modes when they need a refusal.
const QByteArray ficheiroCompleto = "[BaseDados]\n"
                                    "Servidor=db.loja.local\n"
                                    "Porta=5433\n"
                                    "NomeBaseDados=loja\n"
                                    "Utilizador=ana\n"
                                    "Password=Segredo-91\n";

} // namespace

// One object serves the whole run and its slots share one folder, so a test that needs a file in a
// known state writes it first or uses a name of its own.
class tst_ConfigBaseDados : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void readsConnectionValues_data();
    void readsConnectionValues();
    void failsWithMessageNamingFile_data();
    void failsWithMessageNamingFile();
    void refusesPasswordFileOthersCanRead_data();
    void refusesPasswordFileOthersCanRead();
    void readingAnotherFileReplacesEveryValue();

    void writesPrivateFileThatReadsBack_data();
    void writesPrivateFileThatReadsBack();
    void rewritingKeepsOtherSectionsAndMakesFilePrivate();
    void failedWriteNamesFile_data();
    void failedWriteNamesFile();
    void damagedFileIsRewrittenWholeOrLeftAlone_data();
    void damagedFileIsRewrittenWholeOrLeftAlone();

private:
    // Removed with its contents when the test object is destroyed. Tests that write files build
    // their paths from it, except the rewriting test, which needs a folder with nothing else in
    // it.
    QTemporaryDir m_pasta;
};

void tst_ConfigBaseDados::initTestCase()
{
    // A failure in initTestCase keeps QtTest from running the other tests, which would otherwise
    // build paths from a folder that was not created.
    QVERIFY(m_pasta.isValid());
}

// The expected port is 0 both where the file has no Porta key and where it says 0. Modes travel as
// int and become mode_t in the test.
void tst_ConfigBaseDados::readsConnectionValues_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<int>("porta");
    QTest::addColumn<QString>("nomeBaseDados");
    QTest::addColumn<QString>("utilizador");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("sqlite");

    // QtTest stores a bare literal streamed into a row as a QString, so the file text is wrapped
    // in QByteArray to match its column. The Password key is present but empty, which does not
    // count as holding a password, so mode 0644 is accepted.
    QTest::newRow("sqlite, empty password, readable by others")
        << QByteArray("[BaseDados]\nServidor=sqlite\nNomeBaseDados=/var/lib/tovrel/loja.db\n"
                      "Utilizador=ana\nPassword=\n")
        << 0644 << "sqlite" << 0 << "/var/lib/tovrel/loja.db"
        << "ana"
        << "" << true;
    // The engine is recognised whatever the letter case, yet Servidor must come back as it was
    // written, SQLite and not sqlite.
    QTest::newRow("sqlite in capitals, no password key")
        << QByteArray("[BaseDados]\nServidor=SQLite\nNomeBaseDados=loja.db\nUtilizador=balcao\n")
        << 0640 << "SQLite" << 0 << "loja.db"
        << "balcao"
        << "" << true;
    QTest::newRow("postgresql with port and password, private")
        << ficheiroCompleto << 0600 << "db.loja.local" << 5433 << "loja"
        << "ana"
        << "Segredo-91" << false;
    // A server that is a folder path is still PostgreSQL: only the engine's own name selects
    // SQLite.
    QTest::newRow("postgresql socket folder without port")
        << QByteArray("[BaseDados]\nServidor=/var/run/postgresql\nNomeBaseDados=loja\n"
                      "Utilizador=ana\nPassword=x\n")
        << 0600 << "/var/run/postgresql" << 0 << "loja"
        << "ana"
        << "x" << false;
    // Mode 0644 is accepted for a PostgreSQL server too, because what matters is whether there is
    // a password, not which engine is named.
    QTest::newRow("port 0 means the default")
        << QByteArray("[BaseDados]\nServidor=10.0.0.5\nPorta=0\nNomeBaseDados=loja\n"
                      "Utilizador=ana\n")
        << 0644 << "10.0.0.5" << 0 << "loja"
        << "ana"
        << "" << false;
    // Qt's INI format takes an unquoted comma as a list separator, so a,b,c could come back as
    // three strings. The row demands the whole text as one value.
    QTest::newRow("commas inside values survive")
        << QByteArray("[BaseDados]\nServidor=sqlite\nNomeBaseDados=/dados/loja,2024.db\n"
                      "Utilizador=ana\nPassword=a,b,c\n")
        << 0600 << "sqlite" << 0 << "/dados/loja,2024.db"
        << "ana"
        << "a,b,c" << true;
    // The [ERP] section repeats three key names with other values. Its password p must not show up
    // as the database password, which this file leaves out.
    QTest::newRow("other sections do not leak in")
        << QByteArray("[ERP]\nServidor=erp.local\nUtilizador=api\nPassword=p\n"
                      "[BaseDados]\nServidor=sqlite\nNomeBaseDados=loja.db\nUtilizador=ana\n")
        << 0600 << "sqlite" << 0 << "loja.db"
        << "ana"
        << "" << true;
}

void tst_ConfigBaseDados::readsConnectionValues()
{
    QFETCH(QByteArray, texto);
    QFETCH(int, modo);
    // The row's tag becomes the file name, so each row has a file of its own. A tag must therefore
    // not contain a slash.
    const QString caminho = m_pasta.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".kvr");
    escreve(caminho, texto, mode_t(modo));

    ConfigBaseDados config;
    QVERIFY2(config.Carrega(caminho), qPrintable(config.UltimoErro()));
    QCOMPARE(config.Ficheiro(), caminho);
    // QTEST compares with the value the current row holds in the named column, so these
    // expectations need no QFETCH.
    QTEST(config.Servidor(), "servidor");
    QTEST(config.Porta(), "porta");
    QTEST(config.NomeBaseDados(), "nomeBaseDados");
    QTEST(config.Utilizador(), "utilizador");
    QTEST(config.Password(), "password");
    // The engine is worked out from the same structure the data layer receives, which ties the
    // text of Servidor to the choice of engine.
    QTEST(SqlDialect::engineOf(config.dados()) == Engine::SQLite, "sqlite");
    QCOMPARE(config.dados().password, config.Password());
    QVERIFY(config.UltimoErro().isEmpty());
}

void tst_ConfigBaseDados::failsWithMessageNamingFile_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("motivo");

    QTest::newRow("missing") << m_pasta.filePath("nao-existe.kvr") << "não existe";
    // With an empty path the message still has to contain the fixed opening, the path and a blank,
    // which here means two blanks in a row after the word configuração.
    QTest::newRow("empty path") << QString() << "não existe";

    // The folder's name looks like a settings file and the path does exist, so the reader has to
    // tell a folder from a missing file.
    const QString pastaEmVezDeFicheiro = m_pasta.filePath("pasta.kvr");
    QVERIFY(QDir().mkpath(pastaEmVezDeFicheiro));
    QTest::newRow("a folder") << pastaEmVezDeFicheiro << "não é um ficheiro";

    // Mode bits do not stop the superuser from reading, so that case is only checked where the
    // file is really unreadable.
    const QString fechado = m_pasta.filePath("fechado.kvr");
    // Mode 0 is set after the content is written. Another write to this path would fail for an
    // ordinary user, so it is made once here and not again for each row.
    escreve(fechado, ficheiroCompleto, 0);
    if (::access(QFile::encodeName(fechado).constData(), R_OK) != 0)
        QTest::newRow("unreadable") << fechado << "não pode ser lido";

    const QString portaErrada = m_pasta.filePath("porta.kvr");
    escreve(portaErrada,
            "[BaseDados]\nServidor=db\nPorta=cinco\nNomeBaseDados=loja\nUtilizador=ana\n", 0600);
    // The message must quote the text found in the file, so that an operator can search for it.
    QTest::newRow("port not a number") << portaErrada << "Porta: cinco";
    // 70000 is a valid number but above 65535, the highest TCP port, so checking that the text is
    // numeric is not enough.
    const QString portaGrande = m_pasta.filePath("porta-grande.kvr");
    escreve(portaGrande,
            "[BaseDados]\nServidor=db\nPorta=70000\nNomeBaseDados=loja\nUtilizador=ana\n", 0600);
    QTest::newRow("port out of range") << portaGrande << "Porta: 70000";
}

void tst_ConfigBaseDados::failsWithMessageNamingFile()
{
    QFETCH(QString, caminho);
    QFETCH(QString, motivo);

    // A reader that held good values must not keep them after a failed read.
    const QString bom = m_pasta.filePath("bom.kvr");
    escreve(bom, ficheiroCompleto, 0600);
    ConfigBaseDados config;
    // The good read fills all five values first. Without it the empty values checked at the end
    // would prove nothing, as a new object may start out empty.
    QVERIFY(config.Carrega(bom));

    QVERIFY(!config.Carrega(caminho));
    QVERIFY2(config.UltimoErro().contains(motivo), qPrintable(config.UltimoErro()));
    // The blank after the path makes sure the path is given whole and is followed by the reason,
    // not cut short or run into other text.
    QVERIFY2(config.UltimoErro().contains("O ficheiro de configuração " + caminho + " "),
             qPrintable(config.UltimoErro()));
    QCOMPARE(config.Servidor(), QString());
    QCOMPARE(config.Porta(), 0);
    QCOMPARE(config.NomeBaseDados(), QString());
    QCOMPARE(config.Utilizador(), QString());
    QCOMPARE(config.Password(), QString());
}

// Any permission bit for group or others is enough for a refusal, not just the read bits: 0620
// leaves 020 and 0601 leaves 001 once the owner's bits are taken away. %1 stands for the path,
// filled in by the test.
void tst_ConfigBaseDados::refusesPasswordFileOthersCanRead_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("correcao");

    QTest::newRow("0644") << "loja.kvr" << 0644 << "chmod 600 %1";
    QTest::newRow("0640") << "loja.kvr" << 0640 << "chmod 600 %1";
    QTest::newRow("group may write") << "loja.kvr" << 0620 << "chmod 600 %1";
    QTest::newRow("others may only run") << "loja.kvr" << 0601 << "chmod 600 %1";
    // Without the quotes a shell would split the suggested command into several file names. The
    // rows above expect no quotes, so they rely on the temporary folder's path needing none.
    QTest::newRow("name with a blank is quoted for the shell")
        << "loja do centro.kvr" << 0644 << "chmod 600 '%1'";
}

void tst_ConfigBaseDados::refusesPasswordFileOthersCanRead()
{
    QFETCH(QString, nome);
    QFETCH(int, modo);
    QFETCH(QString, correcao);
    const QString caminho = m_pasta.filePath(nome);
    // Several rows reuse loja.kvr. That works because each mode listed leaves the owner able to
    // write, and the content and mode are set again here.
    escreve(caminho, ficheiroCompleto, mode_t(modo));

    ConfigBaseDados config;
    QVERIFY(!config.Carrega(caminho));
    const QString erro = config.UltimoErro();
    QCOMPARE(erro, "O ficheiro de configuração " + caminho +
                       " contém uma palavra-passe e pode ser lido por outros utilizadores. "
                       "Corrija com: " +
                       correcao.arg(caminho));
    // The message may end up in a log or on a screen, so it must not carry the secret it warns
    // about.
    QVERIFY(!erro.contains("Segredo-91"));
    QCOMPARE(config.Password(), QString());
    // A refusal yields nothing at all: even values that are not secret stay empty, so a caller
    // cannot connect with half a configuration.
    QCOMPARE(config.Servidor(), QString());

    // Once the operator applies the fix, the same file reads.
    QCOMPARE(::chmod(QFile::encodeName(caminho).constData(), 0600), 0);
    // Ler takes no path: it reads the one given to Carrega, which has to be remembered even though
    // that read was refused.
    QVERIFY2(config.Ler(), qPrintable(config.UltimoErro()));
    QCOMPARE(config.Password(), QStringLiteral("Segredo-91"));
    QVERIFY(config.UltimoErro().isEmpty());
}

void tst_ConfigBaseDados::readingAnotherFileReplacesEveryValue()
{
    // Start-up points the same reader at a fallback file when the first lacks a required value;
    // nothing of the first file may survive into the second read.
    const QString primeiro = m_pasta.filePath("sem-utilizador.kvr");
    escreve(primeiro, "[BaseDados]\nServidor=db\nPorta=5433\nNomeBaseDados=loja\nPassword=p\n",
            0600);
    const QString reserva = m_pasta.filePath("bd.sql");
    escreve(reserva, "[BaseDados]\nServidor=sqlite\nNomeBaseDados=reserva.db\nUtilizador=ana\n",
            0644);

    ConfigBaseDados config;
    // A missing Utilizador is not a read failure. Carrega returns true with an empty value, and it
    // is left to the caller to decide that the value is required.
    QVERIFY(config.Carrega(primeiro));
    QCOMPARE(config.Utilizador(), QString());

    config.setFicheiro(reserva);
    config.setModo(0);
    QCOMPARE(config.Modo(), 0);
    QVERIFY(config.Ler());
    QCOMPARE(config.Ficheiro(), reserva);
    QCOMPARE(config.Servidor(), QStringLiteral("sqlite"));
    // The fallback file has no Porta or Password, so 5433 and p from the first file would show up
    // here if a read only overwrote the keys it finds.
    QCOMPARE(config.Porta(), 0);
    QCOMPARE(config.NomeBaseDados(), QStringLiteral("reserva.db"));
    QCOMPARE(config.Utilizador(), QStringLiteral("ana"));
    QCOMPARE(config.Password(), QString());
}

void tst_ConfigBaseDados::writesPrivateFileThatReadsBack_data()
{
    QTest::addColumn<DadosLigacao>("dados");

    QTest::newRow("sqlite") << DadosLigacao{"sqlite", 0, "/var/lib/tovrel/loja.db", "ana", ""};
    QTest::newRow("postgresql") << DadosLigacao{"db.loja.local", 5433, "loja", "ana", "Segredo-91"};
    // Mixes characters that mean something in an INI file: comma, semicolon, quotes, @, backslash,
    // equals sign and #. It ends in a blank, which would be lost if the value were written without
    // quotes.
    QTest::newRow("awkward password")
        << DadosLigacao{"/var/run/postgresql", 0, "loja", "ana", R"(a,b;c "d" @e\f=g #h )"};
    // Accented letters must survive the encoding on the way out and back, in the path as well as
    // in the user name.
    QTest::newRow("accents and commas in path")
        << DadosLigacao{"sqlite", 0, "/dados/Configuração/loja,2024.db", "joão", ""};
}

void tst_ConfigBaseDados::writesPrivateFileThatReadsBack()
{
    QFETCH(DadosLigacao, dados);
    const QString caminho =
        m_pasta.filePath(QString::fromLatin1(QTest::currentDataTag()) + "-novo.kvr");
    // Makes sure the write creates the file, so that the mode checked below comes from Grava and
    // not from an earlier file.
    QFile::remove(caminho);

    // The mode must not depend on the umask of whoever runs the administration tool.
    const mode_t umaskAnterior = ::umask(0);
    ConfigBaseDados escrita;
    // The result is kept until the umask is restored, since a failed check returns at once and
    // would leave the whole process with umask 0. With that umask, a file created with the usual
    // 0666 would be open to everyone.
    const bool gravou = escrita.Grava(caminho, dados);
    ::umask(umaskAnterior);
    QVERIFY2(gravou, qPrintable(escrita.UltimoErro()));
    QCOMPARE(modoDe(caminho), mode_t(0600));

    // A second object reads the file, so the values compared come from disk and not from what the
    // writer still holds.
    ConfigBaseDados leitura;
    QVERIFY2(leitura.Carrega(caminho), qPrintable(leitura.UltimoErro()));
    QCOMPARE(leitura.Servidor(), dados.servidor);
    QCOMPARE(leitura.Porta(), dados.porta);
    QCOMPARE(leitura.NomeBaseDados(), dados.nomeBaseDados);
    QCOMPARE(leitura.Utilizador(), dados.utilizador);
    QCOMPARE(leitura.Password(), dados.password);
}

void tst_ConfigBaseDados::rewritingKeepsOtherSectionsAndMakesFilePrivate()
{
    // A folder of its own, because the listing below must show exactly one entry.
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString caminho = pasta.filePath("loja.kvr");
    // Starts readable by others with an empty password, which is allowed. The write adds a
    // password, so it must also tighten the mode from 0644 to 0600.
    escreve(caminho,
            "[ERP]\nEmpresa=LOJA1\nUtilizador=api\n"
            "[BaseDados]\nServidor=velho\nPorta=5433\nNomeBaseDados=velha\nUtilizador=rui\n"
            "Password=\n",
            0644);

    ConfigBaseDados config;
    QVERIFY2(config.Grava(caminho, DadosLigacao{"db.loja.local", 0, "loja", "ana", "Segredo-91"}),
             qPrintable(config.UltimoErro()));
    QCOMPARE(modoDe(caminho), mode_t(0600));
    // Hidden entries are listed as well, so a temporary or lock file left behind by the write
    // would be noticed.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"loja.kvr"});

    QVERIFY2(config.Carrega(caminho), qPrintable(config.UltimoErro()));
    QCOMPARE(config.Servidor(), QStringLiteral("db.loja.local"));
    // The old section had port 5433 and the new data has 0, so the old port must not outlive the
    // rewrite.
    QCOMPARE(config.Porta(), 0);
    QCOMPARE(config.NomeBaseDados(), QStringLiteral("loja"));
    QCOMPARE(config.Utilizador(), QStringLiteral("ana"));
    QCOMPARE(config.Password(), QStringLiteral("Segredo-91"));

    // Reads the other section straight through QSettings. Utilizador exists in both sections, so
    // api here shows that ana went only into [BaseDados].
    QSettings erp(caminho, QSettings::IniFormat);
    QCOMPARE(erp.value("ERP/Empresa").toString(), QStringLiteral("LOJA1"));
    QCOMPARE(erp.value("ERP/Utilizador").toString(), QStringLiteral("api"));
}

void tst_ConfigBaseDados::failedWriteNamesFile_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("motivo");

    // The parent folder falta is not created by the write: a mistyped path gives an error, not a
    // new tree.
    QTest::newRow("folder missing") << m_pasta.filePath("falta/loja.kvr") << "não existe";
    const QString pastaEmVezDeFicheiro = m_pasta.filePath("pasta-destino.kvr");
    QVERIFY(QDir().mkpath(pastaEmVezDeFicheiro));
    // Writing has to read the present file first to keep its other sections, so a folder at the
    // path is reported as something that cannot be read.
    QTest::newRow("path is a folder") << pastaEmVezDeFicheiro << "não pode ser lido";
}

void tst_ConfigBaseDados::failedWriteNamesFile()
{
    QFETCH(QString, caminho);
    QFETCH(QString, motivo);

    ConfigBaseDados config;
    QVERIFY(!config.Grava(caminho, DadosLigacao{"sqlite", 0, "loja.db", "ana", "Segredo-91"}));
    const QString erro = config.UltimoErro();
    QVERIFY2(erro.startsWith("Não foi possível gravar o ficheiro de configuração " + caminho + ":"),
             qPrintable(erro));
    QVERIFY2(erro.contains(motivo), qPrintable(erro));
    QVERIFY(!erro.contains("Segredo-91"));
}

void tst_ConfigBaseDados::damagedFileIsRewrittenWholeOrLeftAlone_data()
{
    // Must come first: it has to declare the columns, since none are declared here and a row
    // cannot be added without them.
    damagedSettingsFiles();
    QTest::newRow("a port out of range")
        << QByteArray("[BaseDados]\nServidor=velho\n") << QStringLiteral("porta 70000")
        << "a porta 70000 não é válida"
        << "";
}

void tst_ConfigBaseDados::damagedFileIsRewrittenWholeOrLeftAlone()
{
    QFETCH(QString, value);
    // The port row writes its port; every other row the password it gives, without a port.
    const int porta = value.startsWith(QLatin1String("porta ")) ? value.mid(6).toInt() : 0;
    // For the value "porta 70000", mid(6) leaves 70000, so the port is 70000 and the password
    // empty. For a plain password the port is 0 and the value goes in unchanged.
    const DadosLigacao dados{"db.loja.local", porta, "loja", "ana", porta ? QString() : value};
    // The shared check receives a way to write, a way to read back and the values expected after a
    // good write. The two lists must keep the same order: server, port, database, user, password.
    checkDamagedSettingsFile(
        [&](const QString &caminho, QString &mensagem) {
            ConfigBaseDados config;
            const bool gravou = config.Grava(caminho, dados);
            mensagem = config.UltimoErro();
            return gravou;
        },
        [](const QString &caminho) {
            ConfigBaseDados config;
            // A failed read gives a list of one string, which can never equal the five expected
            // values and shows the error in the comparison.
            if (!config.Carrega(caminho))
                return QStringList{config.UltimoErro()};
            return QStringList{config.Servidor(), QString::number(config.Porta()),
                               config.NomeBaseDados(), config.Utilizador(), config.Password()};
        },
        {dados.servidor, QString::number(dados.porta), dados.nomeBaseDados, dados.utilizador,
         dados.password});
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(tst_ConfigBaseDados)
#include "tst_ConfigBaseDados.moc"
