// Opening the sales document editor in the tests.

#include "SalesEditor.h"

#include "Controls.h"
#include "DialogScript.h"
#include "PostedEvents.h"
#include "SalesShop.h"

#include "platform/ui/ComboBox.h"
#include "sales/VendasDinheiro.h"

#include <QtTest>

namespace SalesEditor {

std::unique_ptr<VendasDinheiro> load(SalesShop &shop, const QString &customer)
{
    auto editor = std::make_unique<VendasDinheiro>();
    editor->setKeptAfterUnload(true);
    // Database and customer are in place before Load runs.
    editor->mybd = &shop.db();
    editor->sCliente = customer;
    editor->Load();
    return editor;
}

void show(VendasDinheiro &editor)
{
    {
        // The script's scope ends with this block, so it covers the login during mostra and is
        // gone before the editor is shown.
        DialogScript dialogs;
        SalesShop::answerLogin(dialogs);
        editor.mostra();
    }
    if (!editor.bFezLogin())
        qWarning("The ERP login failed");
    editor.MostraFilha(nullptr);
    if (!QTest::qWaitForWindowActive(&editor))
        qWarning("The editor did not become active");
}

bool chooseType(VendasDinheiro &editor, int p)
{
    auto *combo = Controls::find<ComboBox>(&editor, QStringLiteral("Combo1"));
    combo->setFocus();
    // Home gives a known start: for p = 2, two Downs then end at index 2.
    Controls::press(Qt::Key_Home);
    for (int i = 0; i < p; ++i)
        Controls::press(Qt::Key_Down);
    // A list shorter than p + 1 entries, or a negative p, ends here with the combo still focused.
    if (combo->listIndex() != p)
        return false;
    Controls::press(Qt::Key_Tab);
    waitForPostedEvents();
    return true;
}

} // namespace SalesEditor
