#pragma once
// The main window open on the panels' small shop, on its fixed day, and driven as the operator
// drives it: a third party typed and left with Tab, an article searched with Enter, the mode
// chosen in the toolbar's combo, rows clicked and double-clicked, commands run.

#include "Controls.h"
#include "MainWindowOnShop.h"
#include "PanelShop.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "core/Mod_Tools.h"
#include "core/UcInput.h"
#include "core/mod_main.h"
#include "main_window/frmMain.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

class PanelWindow
{
public:
    PanelWindow() : m_clock(PanelShop::Agora)
    {
        PanelShop::create(db());
        bdGlobal = &db();
    }
    ~PanelWindow()
    {
        m_desk.reset();
        bdGlobal = nullptr;
        rsParametros.reset();
    }
    PanelWindow(const PanelWindow &) = delete;
    PanelWindow &operator=(const PanelWindow &) = delete;

    AcessoDados &db() { return m_shop.db(); }

    frmMain &abre()
    {
        m_desk = std::make_unique<MainWindowOnShop>(db());
        if (!m_desk->isActive())
            qWarning("The main window did not become active");
        // Large enough for the article panel at the right.
        janela().showNormal();
        janela().resize(1600, 1000);
        waitForPostedEvents();
        return janela();
    }
    frmMain &janela() { return *m_desk->janela(); }
    // Whether the window became the active one when shown.
    bool isActive() const { return m_desk && m_desk->isActive(); }

    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return Controls::find<T>(m_desk->janela(), nome);
    }
    DataGrid *grelha(const QString &nome) { return controlo<DataGrid>(nome); }
    CommandBars *barras() { return controlo<CommandBars>(QStringLiteral("CommandBars")); }

    void comando(int id)
    {
        barras()->action(id)->trigger();
        waitForPostedEvents();
    }

    // The third party combo's entry chosen with the keyboard: 0 customers, 1 suppliers.
    void modo(int entrada)
    {
        QComboBox *combo = barras()->comboBox(5014);
        if (combo->currentIndex() == entrada)
            return;
        combo->setFocus();
        QTest::keyClick(combo, entrada == 0 ? Qt::Key_Up : Qt::Key_Down);
        waitForPostedEvents();
    }

    // The third party typed into the code field, which is left with Tab.
    void terceiro(const QString &codigo)
    {
        auto *campo = controlo<kvr_input>(QStringLiteral("Campo"));
        campo->setFocus();
        campo->setText(QString());
        Controls::type(codigo);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
    }

    // An article code typed into the article field and searched with Enter.
    void pesquisa(const QString &codigo)
    {
        auto *campo =
            Controls::find<kvr_input>(controlo(QStringLiteral("UcInput")), QStringLiteral("Campo"));
        campo->setFocus();
        controlo<UcInput>(QStringLiteral("UcInput"))->setText(QString());
        Controls::type(codigo);
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
    }

    static QPoint centro(DataGrid *g, int linha)
    {
        return g->visualRect(g->model()->index(linha, 0)).center();
    }
    static void escolhe(DataGrid *g, int linha)
    {
        Controls::click(g->viewport(), centro(g, linha));
        waitForPostedEvents();
    }
    static void activa(DataGrid *g, int linha)
    {
        Controls::doubleClick(g->viewport(), centro(g, linha));
        waitForPostedEvents();
    }

    static QStringList coluna(DataGrid *g, const QString &chave)
    {
        QStringList valores;
        for (int r = 0; r < g->rowCount(); ++r)
            valores << Mod_Tools::ValorTexto(g->value(r, chave));
        return valores;
    }

private:
    TestDatabase m_shop;
    ClockOverride m_clock;
    std::unique_ptr<MainWindowOnShop> m_desk;
};
