// The desk program: start-up opens the shop database named by the settings file and shows the
// main window; everything else runs from the main window's events.

#include "core/mod_main.h"
#include "main_window/frmMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The program title of its boxes; not a display name, which the window system would append
    // to every window title.
    QApplication::setApplicationName(QStringLiteral("Parlatio"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(TOVREL_VERSION_MAJOR)
                                            .arg(TOVREL_VERSION_MINOR)
                                            .arg(TOVREL_VERSION_PATCH));
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    std::unique_ptr<QWidget> janela =
        mod_main::Main(arguments, [] { return std::make_unique<frmMain>(); });
    if (!janela)
        return 1;
    return app.exec();
}
