// tovrel-bench: runs the counter's look-ups on the shop a settings file names and prints the
// results as a Markdown table; progress goes to standard error.

#include "bench/BenchSuite.h"

#include "platform/ui/MessageBoxService.h"
#include "platform/values/AppError.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

// Turns the command line and one environment variable into BenchOptions, runs the suite and prints
// its table. Standard output gets the table only after the whole run has succeeded, so a run
// stopped by an AppError leaves no partial table there. The exit code is 0 on success, 1 after
// such an error and 2 when the settings file is not given exactly once.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times the counter's look-ups on the shop SETTINGS names, through the desk's classes and "
        "through the bare engine. The ERP user's password for the saved documents is read from "
        "TOVREL_BENCH_ERP_PASSWORD (no documents without it)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("SETTINGS"),
                                 QStringLiteral("the desk's settings file"));
    parser.addOptions(
        {{QStringLiteral("iterations"),
          QStringLiteral("timed runs of each single look-up (default 1000)"), QStringLiteral("n"),
          QStringLiteral("1000")},
         {QStringLiteral("seed"), QStringLiteral("which inputs are drawn"), QStringLiteral("n"),
          QStringLiteral("20240601")},
         {QStringLiteral("erp-user"), QStringLiteral("ERP user (default ana)"),
          QStringLiteral("code"), QStringLiteral("ana")},
         {QStringLiteral("only"), QStringLiteral("run only the cases whose names hold the text"),
          QStringLiteral("text")}});
    // Ends the process itself for --help or an unknown option, so the code below sees only options
    // that parsed.
    parser.process(app);
    QTextStream out(stdout), err(stderr);
    if (parser.positionalArguments().size() != 1) {
        err << parser.helpText();
        return 2;
    }
    BenchOptions options;
    options.settingsFile = parser.positionalArguments().constFirst();
    // Text that is not a number converts to 0, and qMax raises that and negative values to one
    // run.
    options.iterations = qMax(1, parser.value(QStringLiteral("iterations")).toInt());
    options.seed = parser.value(QStringLiteral("seed")).toUInt();
    options.erpUser = parser.value(QStringLiteral("erp-user"));
    // Empty when the variable is not set.
    options.erpPassword = qEnvironmentVariable("TOVREL_BENCH_ERP_PASSWORD");
    options.only = parser.value(QStringLiteral("only"));

    // A box means the desk met an error on a path being timed: the run stops and says what.
    MessageBoxHookGuard boxes([](const MessageBoxRequest &request) -> MessageBoxButton {
        // Thrown out of the hook, the error unwinds through the code that asked for the box, up to
        // the catch below.
        throw AppError(AppError::Unspecified,
                       QStringLiteral("the desk showed \"%1\"").arg(request.text));
    });
    try {
        const QVector<BenchCase> cases = BenchSuite(options).run([&](const QString &step) {
            // Flushed at each step, so that progress shows while the run is still going.
            err << step << "\n";
            err.flush();
        });
        out << BenchSuite::markdown(cases);
    } catch (const AppError &e) {
        err << "tovrel-bench: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
