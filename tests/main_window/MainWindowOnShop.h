#pragma once
// The desk's main window on a test's shop, as start-up opens it (the shop as the global
// database object), and everything it opened closed again when it goes; its commands run as
// the operator's clicks on the menus and toolbar run them.

#include "Controls.h"
#include "PostedEvents.h"

#include "core/mod_main.h"
#include "main_window/frmMain.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/FormBase.h"

#include <QAction>
#include <QtTest>

#include <memory>

class MainWindowOnShop
{
public:
    explicit MainWindowOnShop(AcessoDados &shop)
    {
        bdGlobal = &shop;
        m_janela = std::make_unique<frmMain>();
        m_janela->show();
        m_active = QTest::qWaitForWindowActive(m_janela.get());
    }
    ~MainWindowOnShop()
    {
        FormRegistry::unloadAll();
        m_janela.reset();
        waitForPostedEvents();
        bdGlobal = nullptr;
        rsParametros.reset();
    }
    MainWindowOnShop(const MainWindowOnShop &) = delete;
    MainWindowOnShop &operator=(const MainWindowOnShop &) = delete;

    frmMain *janela() const { return m_janela.get(); }
    // Whether the window became the active one when shown.
    bool isActive() const { return m_active; }

    // Runs a command of the menus or the toolbar; false when there is none with that id.
    bool comando(int id)
    {
        QAction *accao =
            Controls::find<CommandBars>(m_janela.get(), QStringLiteral("CommandBars"))->action(id);
        if (!accao)
            return false;
        accao->trigger();
        waitForPostedEvents();
        return true;
    }

private:
    std::unique_ptr<frmMain> m_janela;
    bool m_active = false;
};
