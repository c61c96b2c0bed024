#pragma once
// The sales editor as the main window opens it, on a SalesShop: loaded for a customer, logged in
// to the ERP and shown; its controls found by name. The editor goes when the fixture does.

#include "Controls.h"
#include "DialogScript.h"
#include "PostedEvents.h"
#include "SalesShop.h"

#include "erp/DocumentoComercial.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "sales/VendasDinheiro.h"

#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

class SalesEditorFixture
{
public:
    ~SalesEditorFixture() { close(); }

    // A test begins on the shop, at the moment given; it ends with the editor closed.
    void begin(SalesShop &shop, const QDateTime &now)
    {
        shop.makeCurrent();
        m_clock = std::make_unique<ClockOverride>(now);
    }
    void end()
    {
        close();
        m_clock.reset();
    }

    // Created and loaded, as the opener does before mostra.
    VendasDinheiro &load(SalesShop &shop, const QString &customer)
    {
        close();
        m_window = std::make_unique<VendasDinheiro>();
        // The fixture deletes it, whether it was shown or not.
        m_window->setKeptAfterUnload(true);
        m_window->mybd = &shop.db();
        m_window->sCliente = customer;
        m_window->Load();
        return *m_window;
    }

    // Loaded, logged in (the customer checked into the header) and shown.
    VendasDinheiro &open(SalesShop &shop, const QString &customer, RecordsetPtr docs = {},
                         RecordsetPtr pending = {})
    {
        VendasDinheiro &w = load(shop, customer);
        w.rsDocs = std::move(docs);
        w.rsPendentes = std::move(pending);
        {
            DialogScript dialogs;
            SalesShop::answerLogin(dialogs);
            w.mostra();
        }
        if (!w.bFezLogin())
            qWarning("The ERP login failed");
        w.MostraFilha(nullptr);
        if (!QTest::qWaitForWindowActive(&w))
            qWarning("The editor did not become active");
        return w;
    }

    void close()
    {
        FormRegistry::unloadAll();
        m_window.reset();
        waitForPostedEvents();
    }

    VendasDinheiro &window() { return *m_window; }

    // A document stored through the open editor's ERP connection, as another desk stores one;
    // the header takes what `header` adds before it is stored. Its number, or 0 when refused.
    qint32 store(const QString &type, const QString &customer, const QVector<TestLine> &lines,
                 const QDate &date, const std::function<void(DocumentoComercial &)> &header = {})
    {
        auto doc = ErpShop::newDocument(*m_window->LigNextVA(), type, customer, lines, date);
        if (!doc)
            return 0;
        if (header)
            header(*doc);
        return ErpShop::save(*m_window->LigNextVA(), *doc);
    }

    template <typename T = QWidget> T *control(const QString &name)
    {
        return Controls::find<T>(m_window.get(), name);
    }
    template <typename T = QWidget> T *control(const QString &name, int index)
    {
        return Controls::find<T>(m_window.get(), name, index);
    }
    kvr_input *field(int index) { return control<kvr_input>(QStringLiteral("Campo"), index); }

    // Position p of the document type list chosen with the keyboard and left with Tab; false
    // when the list did not reach it.
    bool chooseType(int p)
    {
        auto *combo = control<ComboBox>(QStringLiteral("Combo1"));
        combo->setFocus();
        Controls::press(Qt::Key_Home);
        for (int i = 0; i < p; ++i)
            Controls::press(Qt::Key_Down);
        if (combo->listIndex() != p)
            return false;
        leave();
        return true;
    }

    // A pick list's rows as shown, hidden columns included: every column joined by "|".
    static QStringList listRows(JanelaLista &list)
    {
        auto *grid = Controls::find<QTableView>(&list, QStringLiteral("Grelha"));
        QStringList rows;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList columns;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                columns << grid->model()->index(r, c).data().toString();
            rows << columns.join(u'|');
        }
        return rows;
    }

    // The tab pages that hold the control brought to the front, so that it can take the focus.
    static void reveal(QWidget *control)
    {
        for (QWidget *w = control; w && w->parentWidget(); w = w->parentWidget()) {
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget());
                tabs && tabs->indexOf(w) >= 0)
                tabs->setCurrentWidget(w);
        }
    }

    // The field given the focus, its text replaced by typing, and the focus moved on with Tab
    // (the field's check runs as it is left).
    void typeAndLeave(int index, const QString &text)
    {
        kvr_input *f = field(index);
        reveal(f);
        f->setFocus();
        f->selectAll();
        if (text.isEmpty())
            Controls::press(Qt::Key_Delete);
        else
            Controls::type(text);
        leave();
    }
    // Tab from whatever has the focus, and what it posted delivered.
    void leave()
    {
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
    }

private:
    std::unique_ptr<VendasDinheiro> m_window;
    std::unique_ptr<ClockOverride> m_clock;
};
