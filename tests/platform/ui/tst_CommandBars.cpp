// The command bars (menu ids, toolbar buttons and combo box, hints, groups, icons, the execute
// event and enabling), a window's keyed toolbar and the property panel.

#include "platform/ui/ButtonToolBar.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/PropertyPanel.h"
#include "tests/support/Controls.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// A main window with one menu, one toolbar and a line edit in the middle, built anew by each test
// that needs it. Everything goes in through the command bars under a numeric id, and the tests
// later reach the same controls by that id, either to read them or to operate them and watch the
// execute signal.
struct Desk
{
    Desk() : bars(&window)
    {
        window.setCentralWidget(code);
        QMenu *files = bars.addMenu(QStringLiteral("&Ficheiros"));
        bars.addMenuItem(files, 114, QStringLiteral("&Parâmetros"));
        bars.addMenuItem(files, 116, QStringLiteral("&Sair"));
        // Only 5009 and 5005 get a picture, so the tests can check one button with an icon and
        // one, 5020, without.
        bars.setIcons({{5009, QIcon(QPixmap(32, 32))}, {5005, QIcon(QPixmap(32, 32))}});
        toolBar = bars.addToolBar(QStringLiteral("Standard"));
        // The last argument starts a new group. As nothing stands before the combo, no separator
        // is drawn for it.
        bars.addComboBox(toolBar, 5014, QStringLiteral("Terceiro"),
                         QStringLiteral("Entidade a tratar"), 90,
                         {QStringLiteral("Clientes"), QStringLiteral("Fornecedores")}, true);
        bars.addButton(toolBar, 5009, QStringLiteral("&Cliente"),
                       QStringLiteral("Ver ficha de cliente"), true);
        bars.addButton(toolBar, 5020, QStringLiteral("&Artigo"), QStringLiteral("Ficha de Artigo"),
                       true);
        // With false this button stays in the group of 5020, so no separator comes between the
        // two.
        bars.addButton(toolBar, 5021, QStringLiteral("&Equivalência"),
                       QStringLiteral("Equivalências de Artigos"), false);
        bars.addButton(toolBar, 5005, QStringLiteral("&Documentos"),
                       QStringLiteral("Criar Documentos"), true);
        window.show();
    }

    // Declared before bars, so the window exists when bars takes its address and is destroyed
    // after bars.
    QMainWindow window;
    // Created without a parent; setCentralWidget in the constructor hands its ownership to the
    // window.
    QLineEdit *code = new QLineEdit;
    CommandBars bars;
    QToolBar *toolBar = nullptr;
};

} // namespace

class tst_CommandBars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsCarryTheirIdsCaptionsHintsAndGroups();
    void everyControlRaisesExecuteWithItsId_data();
    void everyControlRaisesExecuteWithItsId();
    void enablingFollowsTheWindowsRuleWhenAskedAgain();
    void keyedToolBarReportsTheButtonsKey();
    void propertyPanelShowsCategoriesItemsAndDescriptions();
};

void tst_CommandBars::controlsCarryTheirIdsCaptionsHintsAndGroups()
{
    Desk desk;
    QCOMPARE(desk.bars.action(114)->text(), QStringLiteral("&Parâmetros"));
    QCOMPARE(desk.window.menuBar()->actions().first()->text(), QStringLiteral("&Ficheiros"));
    QCOMPARE(desk.toolBar->iconSize(), QSize(32, 32));
    QAction *client = desk.bars.action(5009);
    QCOMPARE(client->toolTip(), QStringLiteral("Ver ficha de cliente"));
    QCOMPARE(client->statusTip(), QStringLiteral("Ver ficha de cliente"));
    QVERIFY(!client->icon().isNull());
    QVERIFY(desk.bars.action(5020)->icon().isNull());

    // In order: the combo's caption and the combo, then each group after a separator.
    QStringList shown;
    // Turns each action into a mark: "|" for a separator, its id when it carries data, and
    // "caption" for what is left. The combo box also sits on an action with an id, which is why
    // 5014 appears in the list.
    for (QAction *action : desk.toolBar->actions()) {
        if (action->isSeparator())
            shown << QStringLiteral("|");
        else if (action->data().isValid())
            shown << action->data().toString();
        else
            shown << QStringLiteral("caption");
    }
    QCOMPARE(shown,
             (QStringList{"caption", "5014", "|", "5009", "|", "5020", "5021", "|", "5005"}));
    QComboBox *combo = desk.bars.comboBox(5014);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->width(), 90);
    QCOMPARE(combo->toolTip(), QStringLiteral("Entidade a tratar"));
}

void tst_CommandBars::everyControlRaisesExecuteWithItsId_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("id");
    QTest::newRow("menu item") << "menu" << 116;
    QTest::newRow("toolbar button") << "button" << 5020;
    QTest::newRow("toolbar combo box") << "combo" << 5014;
}

void tst_CommandBars::everyControlRaisesExecuteWithItsId()
{
    QFETCH(QString, how);
    QFETCH(int, id);
    Desk desk;
    QVERIFY(QTest::qWaitForWindowExposed(&desk.window));
    QList<int> executed;
    // Connected after the desk is built, so anything raised while the combo was being filled is
    // not counted.
    QObject::connect(&desk.bars, &CommandBars::execute, &desk.bars,
                     [&](int which) { executed << which; });
    if (how == QLatin1String("menu")) {
        desk.bars.action(id)->trigger();
    } else if (how == QLatin1String("button")) {
        // The click goes to the tool button that shows the action, so the mouse path is tested and
        // not just the action's trigger.
        Controls::click(desk.toolBar->widgetForAction(desk.bars.action(id)));
    } else {
        QComboBox *combo = desk.bars.comboBox(id);
        combo->setFocus();
        // Down moves the choice from entry 0 to entry 1, and that change is what has to raise
        // execute.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 1);
    }
    // Comparing the whole list also catches a signal raised twice or with another control's id.
    QCOMPARE(executed, QList<int>{id});
}

void tst_CommandBars::enablingFollowsTheWindowsRuleWhenAskedAgain()
{
    Desk desk;
    int rows = 0;
    // The rule gets a control's id and answers whether it is enabled; ids without a condition
    // answer true. It is applied as soon as it is set, as the checks below find 5009 and 5005
    // disabled before any call of updateEnabling.
    desk.bars.setEnablingRule([&](int id) {
        switch (id) {
        case 5009:
            return !desk.code->text().trimmed().isEmpty();
        case 5005:
            return rows > 0;
        default:
            return true;
        }
    });
    // Typing in the field asks the rule again. The variable rows has no signal, so a change to it
    // needs an explicit updateEnabling.
    QObject::connect(desk.code, &QLineEdit::textChanged, &desk.bars, &CommandBars::updateEnabling);
    QVERIFY(!desk.bars.action(5009)->isEnabled());
    QVERIFY(!desk.bars.action(5005)->isEnabled());
    QVERIFY(desk.bars.action(5020)->isEnabled());
    QVERIFY(desk.bars.action(5014)->isEnabled());

    // Blanks alone are trimmed to nothing, so 5009 stays disabled; " C1 " trims to "C1" and
    // enables it.
    desk.code->setText(QStringLiteral("   "));
    QVERIFY(!desk.bars.action(5009)->isEnabled());
    desk.code->setText(QStringLiteral(" C1 "));
    QVERIFY(desk.bars.action(5009)->isEnabled());

    rows = 3; // nothing said it changed: nothing changes
    QVERIFY(!desk.bars.action(5005)->isEnabled());
    desk.bars.updateEnabling();
    QVERIFY(desk.bars.action(5005)->isEnabled());
}

void tst_CommandBars::keyedToolBarReportsTheButtonsKey()
{
    QMainWindow window;
    auto *bar = new ButtonToolBar(&window);
    window.addToolBar(bar);
    bar->addButton(QStringLiteral("Find"), QStringLiteral("Procurar"));
    // The separator puts a further action before the second button, so a key worked out from the
    // position would be wrong.
    bar->addSeparator();
    bar->addButton(QStringLiteral("OrcKey"), QStringLiteral("Orçamento"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(bar, &ButtonToolBar::buttonClicked);
    Controls::click(bar->widgetForAction(bar->button(QStringLiteral("OrcKey"))));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toString(), QStringLiteral("OrcKey"));
}

void tst_CommandBars::propertyPanelShowsCategoriesItemsAndDescriptions()
{
    PropertyPanel panel;
    QTreeWidgetItem *prices = panel.addCategory(QStringLiteral("Preços"));
    QTreeWidgetItem *pvp = panel.addItem(prices, QStringLiteral("PVP"), QStringLiteral("12,50"));
    panel.setDescription(pvp, QStringLiteral("Preço de venda ao público"));
    QTreeWidgetItem *stock = panel.addCategory(QStringLiteral("Stock"));
    panel.addItem(stock, QStringLiteral("Armazém"), QStringLiteral("4"));
    // Only the category passed here opens; the other one stays closed, as the two checks below
    // show.
    panel.expand(prices);
    QVERIFY(prices->isExpanded());
    QVERIFY(!stock->isExpanded());
    QVERIFY(prices->font(0).bold());
    // An item is looked up by the names of its category and of itself, not through the pointer
    // that addItem returned.
    QCOMPARE(panel.value(QStringLiteral("Stock"), QStringLiteral("Armazém")), QStringLiteral("4"));
    panel.tree()->setCurrentItem(pvp);
    QCOMPARE(panel.shownDescription(), QStringLiteral("Preço de venda ao público"));
    // Clearing takes away the description along with the rows, so no text of a removed item stays
    // on show.
    panel.clear();
    QCOMPARE(panel.tree()->topLevelItemCount(), 0);
    QCOMPARE(panel.shownDescription(), QString());
}

QTEST_MAIN(tst_CommandBars)
#include "tst_CommandBars.moc"
