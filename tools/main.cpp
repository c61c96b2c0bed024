// tovrel-admin: makes and looks after shop databases, standing in for the ERP's own installer
// and back office. The desk itself only opens what this tool made.

#include "tools/ShopDatabase.h"
#include "tools/ShopGenerator.h"
#include "tools/ShopUpgrade.h"

#include "erp/DocumentPlates.h"
#include "erp/ErpSchema.h"
#include "erp/ErpUsers.h"

#include "platform/config/ConfigBaseDados.h"
#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/objects/ClassFactory.h"
#include "platform/values/AppError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Turns one command word into one action and an exit status: 0 for success, 1 when the work fails
// or check-plates finds differences, 2 for unusable input. main takes the word out of the
// arguments and hands the rest to a handler. create and fillShop describe a new shop through
// shopTarget, while upgrade, checkPlates and withErpUser read the settings file of an existing one
// through shopNamed. The handlers catch AppError themselves and print it on standard error;
// results go to standard output. Long runs report through a TerminalProgress that the handler owns
// and passes by reference.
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
    "  demo     Make the demo shop: a new shop database, with the same options as create,\n"
    "           holding a year of a Portuguese auto-parts shop's trade up to today, made\n"
    "           through the ERP: articles, equivalent codes, stock in two warehouses,\n"
    "           suppliers, customers in every credit situation, documents of every type the\n"
    "           settings name, price records, purchase needs, operators and ERP users.\n"
    "           --articles N             articles (default 3,000)\n"
    "           --codes N                equivalent codes (default 12,000)\n"
    "           --customers N            customers (default 300)\n"
    "           --lines N                document lines (default 10,000)\n"
    "           --suppliers N            suppliers (default 12)\n"
    "           --seed N                 which shop is made (default 20240601); the same seed\n"
    "                                    and sizes make the same shop on the same day\n"
    "           The operators' password is read from TOVREL_OPERATOR_PASSWORD (at most 8\n"
    "           characters, as the desk's confirmation box takes) and the ERP users' from\n"
    "           TOVREL_ERP_PASSWORD; without them each person gets generated passwords of\n"
    "           their own, one for the desk and one for the ERP, printed once at the end.\n"
    "  generate Make a large shop for benchmarks: as demo, written in bulk with the ERP's\n"
    "           rules, sizes by default 1,000,000 articles, 5,000,000 equivalent codes,\n"
    "           100,000 customers, 2,000,000 document lines and 200 suppliers. Progress\n"
    "           goes to standard error.\n"
    "  upgrade  Bring a shop made by an earlier tovrel-admin up to what this one makes: the\n"
    "           table of the customers' plates, filled from the shop's documents, the\n"
    "           document lines' own third party and kind, and the indexes the searches\n"
    "           read. Desks may stay open and go on working: each step is a short\n"
    "           transaction of its own (the lines are marked a batch at a time), and a\n"
    "           document stored meanwhile waits a moment at most; only while an index\n"
    "           the shop lacks is built on a large table do saves wait for it (reads go\n"
    "           on). A run that fails keeps the steps it finished and leaves the shop\n"
    "           usable; run it again to go on. Nothing changes on a shop that is up to\n"
    "           date.\n"
    "           Progress goes to standard error.\n"
    "           --config FILE            settings file of the shop (default: the desk's own)\n"
    "  check-plates  Count the customers' plates again from the documents and list each\n"
    "           row of the table of plates that differs (exit status 1 when one does).\n"
    "           --repair                 set the rows that differ to what the documents give\n"
    "           --config FILE            settings file of the shop (default: the desk's own)\n"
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

// The passwd entry of the real user id comes before USER, which the environment may lack or set to
// another name. The fixed name is used only when there is no entry and USER is not set.
QString systemUser()
{
    if (const passwd *entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER", QStringLiteral("tovrel"));
}

// An entry with a third text takes a value; postgresql has none and is a plain flag. The
// descriptions stay empty since the help printed on errors is Usage, not the parser's own, so a
// new option has to be described there too.
void addShopOptions(QCommandLineParser &parser)
{
    parser.addOptions({{QStringLiteral("sqlite"), QString(), QStringLiteral("file")},
                       {QStringLiteral("postgresql"), QString()},
                       {QStringLiteral("host"), QString(), QStringLiteral("host")},
                       {QStringLiteral("port"), QString(), QStringLiteral("port")},
                       {QStringLiteral("database"), QString(), QStringLiteral("name")},
                       {QStringLiteral("user"), QString(), QStringLiteral("user")},
                       {QStringLiteral("config"), QString(), QStringLiteral("file")}});
}

struct ShopTarget
{
    DadosLigacao dados;
    QString config;
};

// The database and settings file that create, demo and generate make, from their options.
std::optional<ShopTarget> shopTarget(const QCommandLineParser &parser, const QString &command,
                                     QTextStream &err)
{
    ShopTarget target;
    DadosLigacao &dados = target.dados;
    // Equal answers mean that both engines were given or neither, so one comparison refuses both
    // cases.
    if (parser.isSet(QStringLiteral("sqlite")) == parser.isSet(QStringLiteral("postgresql"))) {
        err << command << ": choose one engine, --sqlite FILE or --postgresql.\n\n" << Usage;
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("sqlite"))) {
        dados.servidor = SqlDialect::embeddedServer();
        // Made absolute against the current folder, so that the shop's name does not depend on
        // where the tool is started next time.
        dados.nomeBaseDados =
            QDir::current().absoluteFilePath(parser.value(QStringLiteral("sqlite")));
        dados.utilizador = systemUser();
    } else {
        dados.servidor = parser.value(QStringLiteral("host"));
        // Without --port the value is empty text and toInt gives 0, the case that Usage describes
        // as the driver's default.
        dados.porta = parser.value(QStringLiteral("port")).toInt();
        dados.nomeBaseDados = parser.value(QStringLiteral("database"));
        dados.utilizador = parser.value(QStringLiteral("user"));
        if (dados.servidor.isEmpty() || dados.nomeBaseDados.isEmpty() ||
            dados.utilizador.isEmpty()) {
            err << command << ": --postgresql needs --host, --database and --user.\n";
            return std::nullopt;
        }
    }
    // Read for both engines, and from the environment because other users of the machine can
    // commonly see a command line in the process list. An unset variable gives empty text.
    dados.password = qEnvironmentVariable("TOVREL_DB_PASSWORD");
    target.config = parser.isSet(QStringLiteral("config"))
                        ? QDir::current().absoluteFilePath(parser.value(QStringLiteral("config")))
                        : ShopDatabase::defaultSettingsFile();
    return target;
}

int create(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    addShopOptions(parser);
    if (!parser.parse(arguments)) {
        err << parser.errorText() << "\n\n" << Usage;
        return 2;
    }
    const std::optional<ShopTarget> target = shopTarget(parser, QStringLiteral("create"), err);
    if (!target)
        return 2;
    try {
        ShopDatabase::create(target->dados, target->config);
    } catch (const AppError &e) {
        err << "create: " << e.description() << "\n";
        return 1;
    }
    out << "Shop database " << target->dados.nomeBaseDados << " created; settings file "
        << target->config << "\n";
    return 0;
}

// What is being done and how far, on one line of the terminal redrawn in place (or a line
// whenever a step starts and ends when standard error is not a terminal).
class TerminalProgress
{
public:
    explicit TerminalProgress(QTextStream &err) : m_err(err), m_terminal(isatty(STDERR_FILENO))
    {
        m_total.start();
    }
    // A changed text in what is the only sign that a new step has begun, so a step must keep its
    // text from call to call. A total of 0 means that the size is unknown: the line then shows the
    // bare count, or dots while nothing is done.
    void operator()(const QString &what, qint64 done, qint64 total)
    {
        const bool newStep = what != m_step;
        // The old step's line is closed before m_step changes. Invalidating m_shown lets the first
        // report of the new step past the 200 ms limit below, however soon it comes.
        if (newStep) {
            if (!m_step.isEmpty())
                finishLine();
            m_step = what;
            m_stepTimer.start();
            m_shown.invalidate();
        }
        const bool finished = total > 0 && done >= total;
        // Off a terminal the calls in the middle of a step are dropped. A first step reported as
        // 0, 250, 500 and again 500 of 500 prints the first and third calls: the second is neither
        // new nor finished, and the fourth finds m_finishedShown set.
        if (!m_terminal && (finished ? m_finishedShown : !newStep))
            return;
        m_finishedShown = finished;
        // Limits a terminal to about five redraws a second, so that a loop may report every row
        // cheaply. A finished step passes regardless, or the line could stay at the last figure
        // drawn before the end.
        if (m_terminal && m_shown.isValid() && m_shown.elapsed() < 200 && !finished)
            return;
        m_shown.start();
        QString line = what + QStringLiteral(": ");
        // The percentage is a whole-number division that rounds down: 999 of 1,000 gives 99, and
        // 100 appears only once done reaches total. The test of total also keeps the division from
        // a zero.
        if (total > 0)
            line += QStringLiteral("%1 of %2 (%3%)")
                        .arg(number(done), number(total))
                        .arg(done * 100 / total);
        else
            line += done > 0 ? number(done) : QStringLiteral("...");
        line += QStringLiteral("  %1 s").arg(m_stepTimer.elapsed() / 1000.0, 0, 'f', 1);
        // On a terminal the carriage return and the erase sequence clear the line first, so a
        // shorter text leaves no remains of a longer one.
        m_err << (m_terminal ? QStringLiteral("\r\x1b[K") : QString()) << line
              << (m_terminal ? QString() : QStringLiteral("\n"));
        // The terminal's line has no newline yet and the stream buffers its text, so without the
        // flush the progress would show late.
        m_err.flush();
    }
    // For runs that succeeded. The failure paths skip it and start their message with a newline
    // instead, because the cursor may still stand at the end of a progress line.
    void finish()
    {
        finishLine();
        m_err << "Done in " << QString::number(m_total.elapsed() / 1000.0, 'f', 1) << " s.\n";
        m_err.flush();
    }
    // Groups digits the English way whatever the user's locale, 1000000 as 1,000,000. It needs no
    // object, so fillShop also uses it for the closing summary.
    static QString number(qint64 n) { return QLocale(QLocale::English).toString(n); }

private:
    void finishLine()
    {
        // Only a terminal's line is left open by the redrawing; elsewhere each line was printed
        // with its own newline.
        if (m_terminal)
            m_err << "\n";
    }
    QTextStream &m_err;
    bool m_terminal;
    bool m_finishedShown = false;
    QString m_step;
    // Three clocks: m_total runs from construction, m_stepTimer from the first call of the current
    // step, and m_shown from the last line printed. m_shown starts out invalid, which counts as
    // nothing shown yet.
    QElapsedTimer m_total, m_stepTimer, m_shown;
};

// demo and generate: a new shop, filled.
int fillShop(const QString &command, const QStringList &arguments, bool bulk, QTextStream &out,
             QTextStream &err)
{
    QCommandLineParser parser;
    addShopOptions(parser);
    parser.addOptions({{QStringLiteral("articles"), QString(), QStringLiteral("n")},
                       {QStringLiteral("codes"), QString(), QStringLiteral("n")},
                       {QStringLiteral("customers"), QString(), QStringLiteral("n")},
                       {QStringLiteral("lines"), QString(), QStringLiteral("n")},
                       {QStringLiteral("suppliers"), QString(), QStringLiteral("n")},
                       {QStringLiteral("seed"), QString(), QStringLiteral("n")}});
    if (!parser.parse(arguments)) {
        err << parser.errorText() << "\n\n" << Usage;
        return 2;
    }
    const std::optional<ShopTarget> target = shopTarget(parser, command, err);
    if (!target)
        return 2;
    ShopGenerator::Options options;
    // The defaults have to be in place before size runs below, as an option that was not given
    // leaves its figure untouched.
    options.volume = bulk ? ShopVolume::large() : ShopVolume::demo();
    options.bulk = bulk;
    // Reads one numeric option into its field. It answers true when the option is absent or good,
    // and false once it has printed why the value is refused; the field is written only after the
    // range check.
    const auto size = [&](const char *name, auto &value, qint64 least) {
        if (!parser.isSet(QLatin1String(name)))
            return true;
        bool ok = false;
        const qint64 n = parser.value(QLatin1String(name)).toLongLong(&ok);
        // The field's own type sets the upper limit, so the conversion below cannot overflow:
        // 3000000000 is accepted for articles, a qint64, but refused for suppliers, an int that
        // ends at 2147483647. decltype gives a reference here, and numeric_limits needs the plain
        // type.
        const qint64 most = std::numeric_limits<std::remove_reference_t<decltype(value)>>::max();
        if (!ok || n < least || n > most) {
            err << command << ": --" << name << " takes a whole number from " << least << " to "
                << most << ".\n";
            return false;
        }
        value = std::remove_reference_t<decltype(value)>(n);
        return true;
    };
    // The chain stops at the first bad option, so one message is printed, and nothing has been
    // created by then. Zero is allowed for codes, lines and seed.
    if (!size("articles", options.volume.articles, 10) ||
        !size("codes", options.volume.equivalentCodes, 0) ||
        !size("customers", options.volume.customers, 6) ||
        !size("lines", options.volume.documentLines, 0) ||
        !size("suppliers", options.volume.suppliers, 1) || !size("seed", options.volume.seed, 0))
        return 2;
    options.operatorPassword = qEnvironmentVariable("TOVREL_OPERATOR_PASSWORD");
    options.erpPassword = qEnvironmentVariable("TOVREL_ERP_PASSWORD");
    // Checked before the database is made, so that an unusable password costs neither a created
    // shop nor a long run.
    if (const QString problem = ShopAccounts::operatorPasswordProblem(options.operatorPassword);
        !problem.isEmpty()) {
        err << command << ": TOVREL_OPERATOR_PASSWORD: " << problem << "\n";
        return 2;
    }
    TerminalProgress progress(err);
    // std::ref passes this very object. A copy would keep its own step and clocks, apart from the
    // one whose finish is called below.
    options.progress = std::ref(progress);

    // Has to be asked before create, which writes the file. The failure path below uses the answer
    // to remove a settings file that this run made and to keep one that was there before.
    const bool settingsExisted = QFileInfo::exists(target->config);
    try {
        // In a try of its own because the handler further down drops the database. A failure here
        // returns without dropping anything, so whatever already stands under that name is left
        // alone.
        ShopDatabase::create(target->dados, target->config);
    } catch (const AppError &e) {
        err << command << ": " << e.description() << "\n";
        return 1;
    }
    ShopGenerator::Summary summary;
    try {
        // Declared inside the try block, so the connection object is destroyed before the handler
        // runs and tries to drop the database it was opened on.
        AcessoDados db;
        db.Abre(target->dados);
        summary = ShopGenerator::fill(db, target->config, options);
    } catch (const AppError &e) {
        // A half-made shop is worse than none: the next attempt starts clean.
        err << "\n" << command << ": " << e.description() << "\n";
        // An error while dropping is swallowed: the message already printed tells the first cause,
        // and the settings file must still be dealt with.
        try {
            AcessoDados::apagaBaseDados(target->dados);
        } catch (const AppError &) {
        }
        if (!settingsExisted)
            QFile::remove(target->config);
        return 1;
    }
    progress.finish();

    const auto n = &TerminalProgress::number;
    out << (bulk ? "Large shop " : "Demo shop ") << target->dados.nomeBaseDados
        << " created; settings file " << target->config << "\n"
        << "  " << n(summary.articles) << " articles, " << n(summary.equivalentCodes)
        << " equivalent codes, " << n(summary.customers) << " customers, " << n(summary.suppliers)
        << " suppliers, " << n(summary.documents) << " documents with " << n(summary.documentLines)
        << " lines.\n\n"
        << "Operators confirm what the desk asks them to with their code and password; the\n"
        << "administrator also accepts prices below the minimum margin. The same people are ERP\n"
        << "users, with an ERP password of their own: the ERP windows ask for their code and ERP\n"
        << "password when they open.\n\n";
    for (const ShopAccounts::Account &a : std::as_const(summary.accounts)) {
        // leftJustified pads to the width but does not cut, so a longer name shifts its columns
        // instead of losing letters.
        out << "  " << a.code.leftJustified(7) << a.name.leftJustified(13)
            << ShopAccounts::levelName(a.level).leftJustified(15);
        // A password taken from the environment is not echoed; the variable's name stands in its
        // place. A generated one is printed, since this list is where its owner learns it.
        out << "operator password "
            << (options.operatorPassword.isEmpty() ? a.operatorPassword
                                                   : QStringLiteral("(TOVREL_OPERATOR_PASSWORD)"))
            << ", ERP password "
            << (options.erpPassword.isEmpty() ? a.erpPassword
                                              : QStringLiteral("(TOVREL_ERP_PASSWORD)"));
        out << "\n";
    }
    out << "\nThese passwords are shown only now.\n"
        << "Start the desk on the shop: tovrel " << target->config << "\n";
    return 0;
}

// The connection values of the shop the --config option (or the desk's own settings file)
// names; nothing after saying why.
std::optional<DadosLigacao> shopNamed(const QString &command, const QCommandLineParser &parser,
                                      QTextStream &err)
{
    const QString config =
        parser.isSet(QStringLiteral("config"))
            ? QDir::current().absoluteFilePath(parser.value(QStringLiteral("config")))
            : ShopDatabase::defaultSettingsFile();
    ConfigBaseDados settings;
    // UltimoErro is read straight after the failed load that it describes. Callers turn the empty
    // result into status 1, as the command line itself was well formed.
    if (!settings.Carrega(config)) {
        err << command << ": " << settings.UltimoErro() << "\n";
        return std::nullopt;
    }
    return settings.dados();
}

int upgrade(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("config"), QString(), QStringLiteral("file")});
    // Stray arguments are refused because a settings file typed without --config would otherwise
    // be ignored, and the desk's default shop upgraded in its place.
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        err << "upgrade: "
            << (parser.errorText().isEmpty() ? "no arguments are taken" : parser.errorText())
            << "\n\n"
            << Usage;
        return 2;
    }
    const std::optional<DadosLigacao> shop = shopNamed(QStringLiteral("upgrade"), parser, err);
    if (!shop)
        return 1;
    TerminalProgress progress(err);
    bool made = false;
    try {
        AcessoDados db;
        db.Abre(*shop);
        // The answer only chooses the closing sentence. A shop that needed nothing also ends with
        // status 0, so the command can be run repeatedly from a script.
        made = ShopUpgrade::run(db, std::ref(progress));
    } catch (const AppError &e) {
        err << "\nupgrade: " << e.description() << "\n";
        return 1;
    }
    progress.finish();
    out << (made ? "The shop is now up to date.\n" : "The shop was up to date.\n");
    return 0;
}

// A row of the table of plates as the table or the documents give it.
QString countsText(const std::optional<DocumentPlates::Counts> &c)
{
    // An absent row is a difference of its own: the table may lack a plate that the documents
    // give, or hold one that they do not.
    if (!c)
        return QStringLiteral("no row");
    return QStringLiteral("%1 documents (%2 sales, %3 work orders, %4 reservations)")
        .arg(c->documents)
        .arg(c->sales)
        .arg(c->workOrders)
        .arg(c->reservations);
}

int checkPlates(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("config"), QString(), QStringLiteral("file")},
                       {QStringLiteral("repair"), QString()}});
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        err << "check-plates: "
            << (parser.errorText().isEmpty() ? "no arguments are taken" : parser.errorText())
            << "\n\n"
            << Usage;
        return 2;
    }
    const std::optional<DadosLigacao> shop = shopNamed(QStringLiteral("check-plates"), parser, err);
    if (!shop)
        return 1;
    const bool repair = parser.isSet(QStringLiteral("repair"));
    QVector<DocumentPlates::Difference> found;
    try {
        AcessoDados db;
        db.Abre(*shop);
        // Tested before any counting, so that a shop without the table is told which command makes
        // it.
        if (!ErpSchema::keepsPlates(db)) {
            err << "check-plates: the shop has no table of plates; tovrel-admin upgrade makes "
                   "it.\n";
            return 1;
        }
        // Both calls return the same kind of list, so the loop below prints the stored and counted
        // figures of each row whether or not it was repaired.
        found = repair ? DocumentPlates::repair(db) : DocumentPlates::differences(db);
    } catch (const AppError &e) {
        err << "check-plates: " << e.description() << "\n";
        return 1;
    }
    // std::as_const picks the constant iterators; a plain range-for over a non-constant Qt
    // container may detach it and copy the rows.
    for (const DocumentPlates::Difference &d : std::as_const(found))
        out << "Customer " << d.customer << ", plate " << d.plate << ": the table has "
            << countsText(d.stored) << ", the documents give " << countsText(d.counted) << "\n";
    if (found.isEmpty())
        out << "The table of plates is what the documents give.\n";
    else if (repair)
        out << found.size() << (found.size() == 1 ? " row" : " rows")
            << " set to what the documents give.\n";
    else
        out << found.size() << (found.size() == 1 ? " row differs" : " rows differ")
            << " from the documents; check-plates --repair sets them.\n";
    // The condition groups as (empty or repair). Three differing rows give 1 on a plain check but
    // 0 with --repair.
    return found.isEmpty() || repair ? 0 : 1;
}

int library(const QStringList &arguments, bool registering, QTextStream &out, QTextStream &err)
{
    // There are no options here, so the list is read without a parser: index 0 is the program's
    // name and index 1 the optional FILE. A relative FILE starts from the current folder, the
    // default from the program's own.
    const QString path = arguments.size() > 1 ? QDir::current().absoluteFilePath(arguments[1])
                                              : QCoreApplication::applicationDirPath() +
                                                    QStringLiteral("/libostrevan.so");
    try {
        if (registering)
            ClassFactory::registerLibrary(path);
        else
            ClassFactory::unregisterLibrary(path);
    } catch (const AppError &e) {
        err << e.description() << "\n";
        return 1;
    }
    out << (registering ? "Registered " : "Unregistered ") << path << " in "
        << ClassFactory::registryFile() << "\n";
    return 0;
}

// Reads one line from standard input, without echo when it is a terminal.
QString readSecretLine(const char *prompt)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        // The prompt goes to standard error, so redirected standard output holds results only.
        // Nothing is prompted when the input is a pipe or a file.
        std::cerr << prompt << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        // Only the echo is switched off. The terminal still works line by line, so Backspace
        // corrects a password as usual.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards input typed ahead, so keys pressed before the prompt do not
        // become part of the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool read = bool(std::getline(std::cin, line));
    if (terminal) {
        // Done whether or not a line was read, as the terminal keeps these settings after the
        // program ends and the shell would go on without echo. The newline replaces the one that
        // the unseen Enter did not show.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << "\n";
    }
    // End of input with nothing typed gives empty text, which askPassword refuses. A last line
    // without a newline still counts as read.
    QString text = read ? QString::fromLocal8Bit(line.data(), qsizetype(line.size())) : QString();
    std::fill(line.begin(), line.end(), '\0');
    // getline removes only the line feed, so a line piped from a text with Windows endings would
    // otherwise carry a carriage return into the password.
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
    // The test for a terminal comes first, so with a pipe no second line is read or expected.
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
    // Exactly one positional argument is the user code. When only their number is wrong, errorText
    // is empty and the message below leaves out the colon.
    if (!parser.parse(arguments) || parser.positionalArguments().size() != 1) {
        err << command << ": give one user code" << (parser.errorText().isEmpty() ? "" : ": ")
            << parser.errorText() << "\n\n"
            << Usage;
        return 2;
    }
    const QString code = parser.positionalArguments().first();
    const std::optional<DadosLigacao> shop = shopNamed(command, parser, err);
    if (!shop)
        return 1;
    // Asked after the settings file has loaded, so a wrong --config shows before anything is
    // typed, and before the database is opened, so no connection waits for the typing.
    const QString password = askPassword(err);
    if (password.isEmpty())
        return 1;
    try {
        AcessoDados db;
        db.Abre(*shop);
        // The name option exists only when withName is set, and the parser warns when asked for an
        // option it does not know. An omitted --name also arrives as empty text.
        action(db, code, withName ? parser.value(QStringLiteral("name")) : QString(), password);
    } catch (const AppError &e) {
        err << command << ": " << e.description() << "\n";
        return 1;
    }
    out << command << ": done for " << code << "\n";
    return 0;
}

} // namespace

// The mask comes before any handler can create a file: with 077, a file requested with mode 0666
// gets 0600, and a folder requested with 0777 gets 0700.
int main(int argc, char **argv)
{
    // Every file this tool writes (settings files hold passwords) is private to its owner.
    umask(077);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = app.arguments();
    // The size is tested first, which keeps arguments[1] within the list. Asking for help returns
    // 0, while giving no command prints the same text and returns 2.
    if (arguments.size() < 2 || arguments[1] == QLatin1String("--help") ||
        arguments[1] == QLatin1String("help")) {
        out << Usage;
        return arguments.size() < 2 ? 2 : 0;
    }
    // Taking the command out leaves the program's name at index 0, which QCommandLineParser::parse
    // expects and skips. The handlers' own arguments therefore start at index 1.
    const QString command = arguments.takeAt(1);
    if (command == QLatin1String("create"))
        return create(arguments, out, err);
    if (command == QLatin1String("demo") || command == QLatin1String("generate"))
        return fillShop(command, arguments, command == QLatin1String("generate"), out, err);
    if (command == QLatin1String("upgrade"))
        return upgrade(arguments, out, err);
    if (command == QLatin1String("check-plates"))
        return checkPlates(arguments, out, err);
    if (command == QLatin1String("register-library") ||
        command == QLatin1String("unregister-library"))
        return library(arguments, command == QLatin1String("register-library"), out, err);
    if (command == QLatin1String("add-erp-user"))
        return withErpUser(
            command, arguments, true, out, err,
            [](AcessoDados &db, const QString &code, const QString &name, const QString &password) {
                ErpUsers::add(db, code, name, password);
            });
    // withErpUser calls every action with the same four values, so this one leaves the name
    // unnamed; with false for withName it is empty, and --name is rejected as an unknown option.
    if (command == QLatin1String("set-erp-password"))
        return withErpUser(
            command, arguments, false, out, err,
            [](AcessoDados &db, const QString &code, const QString &, const QString &password) {
                ErpUsers::setPassword(db, code, password);
            });
    err << "Unknown command: " << command << "\n\n" << Usage;
    return 2;
}
