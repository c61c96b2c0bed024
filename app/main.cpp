// The desk program: start-up opens the shop database named by the settings file and shows the
// main window; everything else runs from the main window's events.

#include "core/mod_main.h"
#include "main_window/frmMain.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

namespace {

// Set only by the benchmark command, to the moment it launched the desk in nanoseconds since the
// epoch: once the main window has painted, the desk prints how long that took from launch and its
// resident memory, and exits.
constexpr char StartupReport[] = "TOVREL_STARTUP_REPORT";

qint64 residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

qint64 nowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

class StartupReporter : public QObject
{
public:
    explicit StartupReporter(qint64 launchedNs) : m_launchedNs(launchedNs) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The first paint is the window on the screen; the report waits until it is done.
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QMetaObject::invokeMethod(this, &StartupReporter::report, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report()
    {
        QTextStream(stdout) << "startup_ms="
                            << QString::number((nowNs() - m_launchedNs) / 1e6, 'f', 1)
                            << " rss_kib=" << residentKib() << Qt::endl;
        QCoreApplication::exit(0);
    }

    qint64 m_launchedNs;
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    const qint64 enteredNs = nowNs();
    QApplication app(argc, argv);
    // The program title of its boxes; not a display name, which the window system would append
    // to every window title.
    QApplication::setApplicationName(QStringLiteral("Parlatio"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(TOVREL_VERSION_MAJOR)
                                            .arg(TOVREL_VERSION_MINOR)
                                            .arg(TOVREL_VERSION_PATCH));
    // Qt's own texts (the message boxes' buttons, the fields' context menus) in the desk's
    // language; without a catalogue they stay in English. The European catalogue is older and
    // lacks the buttons' texts, which the Brazilian one gives (a translator installed later is
    // asked first).
    const QString catalogues = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QTranslator brazilian;
    QTranslator european;
    for (QTranslator *t : {&brazilian, &european}) {
        const QString name =
            t == &brazilian ? QStringLiteral("qtbase_pt_BR") : QStringLiteral("qt_pt_PT");
        if (t->load(name, catalogues))
            QApplication::installTranslator(t);
    }
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    std::unique_ptr<StartupReporter> reporter;
    if (qEnvironmentVariableIsSet(StartupReport)) {
        bool given = false;
        const qint64 launchedNs = qEnvironmentVariable(StartupReport).toLongLong(&given);
        reporter = std::make_unique<StartupReporter>(given ? launchedNs : enteredNs);
    }
    std::unique_ptr<QWidget> janela = mod_main::Main(arguments, [&reporter] {
        std::unique_ptr<QWidget> w = std::make_unique<frmMain>();
        if (reporter)
            w->installEventFilter(reporter.get());
        return w;
    });
    if (!janela)
        return 1;
    return app.exec();
}
