#pragma once
// The desk's main window: every working window is shown inside it.

#include <QMainWindow>

class QLabel;

class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);

    // "Versão: " and the program's major, minor and revision numbers.
    static QString TextoVersao();

private:
    void criaControlos();

    QLabel *cmp_Ver = nullptr;
};
