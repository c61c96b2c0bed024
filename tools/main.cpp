// tovrel-admin: makes and looks after shop databases, standing in for the ERP's own installer
// and back office. The desk itself only opens what this tool made.

#include "tools/ShopDatabase.h"

#include "erp/ErpUsers.h"

#include "platform/config/ConfigBaseDados.h"
#include "platform/data/AcessoDados.h"
#include "platform/objects/ClassFactory.h"
#include "platform/values/AppError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <functional>
#include <iostream>
#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

const char Usage[] =
    "Usage: tovrel-admin COMMAND [options]\n"
    "\n"
    "Commands:\n"
    "  create   Make a new, empty shop database and the settings file that names it.\n"
    "           --sqlite FILE            the embedded engine, in FILE\n"
    "           --postgresql             a PostgreSQL server, with:\n"
    "             --host HOST            host name, address or socket folder\n"
    "             --port PORT            port (default: the driver's)\n"
    "             --database NAME        database to create\n"
    "             --user USER            database user\n"
    "           --config FILE            settings file to write (default: the desk's own,\n"
    "                                    ~/.config/Kavrin/kvrParlatioVt.kvr)\n"
    "           The database password, if any, is read from TOVREL_DB_PASSWORD.\n"
    "           The ERP's folder (report layouts, printed documents) is made beside the\n"
    "           settings file, in erp/.\n"
    "  add-erp-user CODE      Add an ERP user, whose password is then asked.\n"
    "           --name NAME              the user's name\n"
    "           --config FILE            settings file of the shop (default: the desk's own)\n"
    "  set-erp-password CODE  Set an ERP user's password, asked as for add-erp-user.\n"
    "           --config FILE            settings file of the shop (default: the desk's own)\n"
    "           Passwords are asked twice without echo on a terminal, or read as one line\n"
    "           from standard input; they are never taken from the command line.\n"
    "\n"
    "  register-library [FILE]    Register a component library's classes in the desk's registry\n"
    "                             file (default: libostrevan.so beside this program).\n"
    "  unregister-library [FILE]  Remove what register-library wrote for that library.\n"
    "\n"
    "Settings files are written readable by their owner only.\n";

QString systemUser()
{
    if (const passwd *entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER", QStringLiteral("tovrel"));
}

int create(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("sqlite"), QString(), QStringLiteral("file")},
                       {QStringLiteral("postgresql"), QString()},
                       {QStringLiteral("host"), QString(), QStringLiteral("host")},
                       {QStringLiteral("port"), QString(), QStringLiteral("port")},
                       {QStringLiteral("database"), QString(), QStringLiteral("name")},
                       {QStringLiteral("user"), QString(), QStringLiteral("user")},
                       {QStringLiteral("config"), QString(), QStringLiteral("file")}});
    if (!parser.parse(arguments)) {
        err << parser.errorText() << "\n\n" << Usage;
        return 2;
    }
    DadosLigacao dados;
    if (parser.isSet(QStringLiteral("sqlite")) == parser.isSet(QStringLiteral("postgresql"))) {
        err << "create: choose one engine, --sqlite FILE or --postgresql.\n\n" << Usage;
        return 2;
    }
    if (parser.isSet(QStringLiteral("sqlite"))) {
        dados.servidor = QStringLiteral("sqlite");
        dados.nomeBaseDados =
            QDir::current().absoluteFilePath(parser.value(QStringLiteral("sqlite")));
        dados.utilizador = systemUser();
    } else {
        dados.servidor = parser.value(QStringLiteral("host"));
        dados.porta = parser.value(QStringLiteral("port")).toInt();
        dados.nomeBaseDados = parser.value(QStringLiteral("database"));
        dados.utilizador = parser.value(QStringLiteral("user"));
        if (dados.servidor.isEmpty() || dados.nomeBaseDados.isEmpty() ||
            dados.utilizador.isEmpty()) {
            err << "create: --postgresql needs --host, --database and --user.\n";
            return 2;
        }
    }
    dados.password = qEnvironmentVariable("TOVREL_DB_PASSWORD");
    const QString config =
        parser.isSet(QStringLiteral("config"))
            ? QDir::current().absoluteFilePath(parser.value(QStringLiteral("config")))
            : ShopDatabase::defaultSettingsFile();
    try {
        ShopDatabase::create(dados, config);
    } catch (const AppError &e) {
        err << "create: " << e.description() << "\n";
        return 1;
    }
    out << "Shop database " << dados.nomeBaseDados << " created; settings file " << config << "\n";
    return 0;
}

int library(const QStringList &arguments, bool registering, QTextStream &out, QTextStream &err)
{
    const QString path = arguments.size() > 1
                             ? QDir::current().absoluteFilePath(arguments[1])
                             : QCoreApplication::applicationDirPath() + QStringLiteral("/libostrevan.so");
    try {
        if (registering)
            ClassFactory::registerLibrary(path);
        else
            ClassFactory::unregisterLibrary(path);
    } catch (const AppError &e) {
        err << e.description() << "\n";
        return 1;
    }
    out << (registering ? "Registered " : "Unregistered ") << path << " in " << ClassFactory::registryFile()
        << "\n";
    return 0;
}

// Reads one line from standard input, without echo when it is a terminal.
QString readSecretLine(const char *prompt)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::cerr << prompt << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool read = bool(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << "\n";
    }
    QString text = read ? QString::fromLocal8Bit(line.data(), qsizetype(line.size())) : QString();
    std::fill(line.begin(), line.end(), '\0');
    if (text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

// The new password: typed twice on a terminal, one line from a pipe. Empty when refused.
QString askPassword(QTextStream &err)
{
    const QString password = readSecretLine("Password: ");
    if (password.isEmpty()) {
        err << "The password cannot be empty.\n";
        return QString();
    }
    if (isatty(STDIN_FILENO) && readSecretLine("Repeat the password: ") != password) {
        err << "The passwords differ.\n";
        return QString();
    }
    return password;
}

// Parses CODE [--name] [--config], opens the shop the settings file names and runs the action.
int withErpUser(const QString &command, const QStringList &arguments, bool withName,
                QTextStream &out, QTextStream &err,
                const std::function<void(AcessoDados &, const QString &, const QString &,
                                         const QString &)> &action)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("config"), QString(), QStringLiteral("file")});
    if (withName)
        parser.addOption({QStringLiteral("name"), QString(), QStringLiteral("name")});
    if (!parser.parse(arguments) || parser.positionalArguments().size() != 1) {
        err << command << ": give one user code" << (parser.errorText().isEmpty() ? "" : ": ")
            << parser.errorText() << "\n\n"
            << Usage;
        return 2;
    }
    const QString code = parser.positionalArguments().first();
    const QString config =
        parser.isSet(QStringLiteral("config"))
            ? QDir::current().absoluteFilePath(parser.value(QStringLiteral("config")))
            : ShopDatabase::defaultSettingsFile();
    ConfigBaseDados settings;
    if (!settings.Carrega(config)) {
        err << command << ": " << settings.UltimoErro() << "\n";
        return 1;
    }
    const QString password = askPassword(err);
    if (password.isEmpty())
        return 1;
    try {
        AcessoDados db;
        db.Abre(settings.dados());
        action(db, code, withName ? parser.value(QStringLiteral("name")) : QString(), password);
    } catch (const AppError &e) {
        err << command << ": " << e.description() << "\n";
        return 1;
    }
    out << command << ": done for " << code << "\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Every file this tool writes (settings files hold passwords) is private to its owner.
    umask(077);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = app.arguments();
    if (arguments.size() < 2 || arguments[1] == QLatin1String("--help") ||
        arguments[1] == QLatin1String("help")) {
        out << Usage;
        return arguments.size() < 2 ? 2 : 0;
    }
    const QString command = arguments.takeAt(1);
    if (command == QLatin1String("create"))
        return create(arguments, out, err);
    if (command == QLatin1String("register-library") || command == QLatin1String("unregister-library"))
        return library(arguments, command == QLatin1String("register-library"), out, err);
    if (command == QLatin1String("add-erp-user"))
        return withErpUser(
            command, arguments, true, out, err,
            [](AcessoDados &db, const QString &code, const QString &name, const QString &password) {
                ErpUsers::add(db, code, name, password);
            });
    if (command == QLatin1String("set-erp-password"))
        return withErpUser(
            command, arguments, false, out, err,
            [](AcessoDados &db, const QString &code, const QString &, const QString &password) {
                ErpUsers::setPassword(db, code, password);
            });
    err << "Unknown command: " << command << "\n\n" << Usage;
    return 2;
}
