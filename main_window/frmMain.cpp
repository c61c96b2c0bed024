#include "main_window/frmMain.h"

#include <QLabel>
#include <QStatusBar>

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Parlatio"));
    criaControlos();
    setWindowState(windowState() | Qt::WindowMaximized);
}

QString frmMain::TextoVersao()
{
    return QStringLiteral("Versão: %1.%2.%3")
        .arg(TOVREL_VERSION_MAJOR)
        .arg(TOVREL_VERSION_MINOR)
        .arg(TOVREL_VERSION_PATCH);
}

void frmMain::criaControlos()
{
    setCentralWidget(new QWidget(this));
    cmp_Ver = new QLabel(TextoVersao(), this);
    cmp_Ver->setObjectName(QStringLiteral("cmp_Ver"));
    statusBar()->addPermanentWidget(cmp_Ver);
}
