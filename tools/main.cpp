// tovrel-admin: makes and looks after shop databases, standing in for the ERP's own installer
// and back office. The desk itself only opens what this tool made.

#include "tools/ShopDatabase.h"

#include "platform/objects/ClassFactory.h"
#include "platform/values/AppError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <pwd.h>
#include <sys/stat.h>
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
        dados.nomeBaseDados = QDir::current().absoluteFilePath(parser.value(QStringLiteral("sqlite")));
        dados.utilizador = systemUser();
    } else {
        dados.servidor = parser.value(QStringLiteral("host"));
        dados.porta = parser.value(QStringLiteral("port")).toInt();
        dados.nomeBaseDados = parser.value(QStringLiteral("database"));
        dados.utilizador = parser.value(QStringLiteral("user"));
        if (dados.servidor.isEmpty() || dados.nomeBaseDados.isEmpty() || dados.utilizador.isEmpty()) {
            err << "create: --postgresql needs --host, --database and --user.\n";
            return 2;
        }
    }
    dados.password = qEnvironmentVariable("TOVREL_DB_PASSWORD");
    const QString config = parser.isSet(QStringLiteral("config"))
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
    err << "Unknown command: " << command << "\n\n" << Usage;
    return 2;
}
