// Alt and a caption's letter, and the toolbars by F10 or Alt alone, on a desk like the counter's:
// a main window with its menu bar and toolbar (a command without a letter among them), a panel
// group and a field outside it, and a working window shown inside it with its own toolbar and
// confirmation group. Each row puts the focus somewhere, presses keys and records what ran and
// where the keyboard was left; no row may leave a letter typed in a field.

#include "platform/ui/ButtonToolBar.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "tests/support/Controls.h"
#include "tests/support/PostedEvents.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Gives the field the text "X", which the row test reads back at its end to see that no key press
// changed it. The parent owns the field, and the object name is how the rows find it and how
// mostrado reports it.
kvr_input *campo(QWidget *parent, const QString &nome, QRect lugar)
{
    auto *c = new kvr_input(parent);
    c->setObjectName(nome);
    c->setGeometry(lugar);
    c->setText(QStringLiteral("X"));
    return c;
}

// A working window: a field, a confirmation group and the window's buttons below.
class Janela : public FormBase
{
public:
    // Borrowed from Balcao, never owned. The click handlers dereference it without a check, so it
    // must be set before any button of the window can be pressed.
    QStringList *registo = nullptr;

protected:
    // Letters overlap here: C is on btConfUt and btConf, S on btSairUt and btSair, while A is on
    // btAnular alone and O on the label alone. The rows depend on exactly this spread, so a new
    // caption must not reuse one of these letters.
    void criaControlos() override
    {
        setObjectName(QStringLiteral("janela"));
        setDesignSize(6000, 4000);
        campo(this, QStringLiteral("campoJanela"), {10, 10, 150, 24});
        auto *caixa = new QGroupBox(QStringLiteral("Utilizador"), this);
        caixa->setObjectName(QStringLiteral("caixa"));
        caixa->setGeometry(10, 45, 300, 100);
        campo(caixa, QStringLiteral("codigo"), {10, 25, 100, 24});
        botao(caixa, QStringLiteral("btConfUt"), QStringLiteral("&Confirmar"), {120, 20});
        botao(caixa, QStringLiteral("btSairUt"), QStringLiteral("&Sair"), {120, 60});
        // Commands without a letter, on the window's own toolbar.
        auto *barra = new ButtonToolBar(this);
        barra->setObjectName(QStringLiteral("Toolbar"));
        barra->setGeometry(330, 10, 250, 30);
        barra->addButton(QStringLiteral("Find"), QStringLiteral("Procura Cliente"));
        barra->addButton(QStringLiteral("PC"), QStringLiteral("Potencial Cliente"));
        // The signal carries the button's key, so a run from this toolbar is recorded as "Find" or
        // "PC" and not by its caption.
        connect(barra, &ButtonToolBar::buttonClicked, this,
                [this](const QString &chave) { *registo << chave; });
        botao(this, QStringLiteral("btConf"), QStringLiteral("&Confirmar"), {10, 170});
        botao(this, QStringLiteral("btAnular"), QStringLiteral("&Anular"), {120, 170});
        botao(this, QStringLiteral("btSair"), QStringLiteral("&Sair"), {230, 170});
        auto *rotulo = new QLabel(QStringLiteral("&Observações"), this);
        rotulo->setGeometry(10, 210, 100, 24);
        // A QLabel's letter acts on its buddy. Alt+O therefore moves the focus to "obs" and
        // records nothing.
        rotulo->setBuddy(campo(this, QStringLiteral("obs"), {120, 210, 150, 24}));
    }

private:
    void botao(QWidget *parent, const QString &nome, const QString &texto, QPoint onde)
    {
        auto *b = new PushButton(texto, parent);
        b->setObjectName(nome);
        b->setGeometry(QRect(onde, QSize(100, 30)));
        // The name is captured by value, because the reference parameter is gone by the time a
        // click arrives. Two buttons with the same caption stay distinguishable in the record
        // through it.
        connect(b, &QPushButton::clicked, this, [this, nome] { *registo << nome; });
    }
};

// Member order matters: the window is built before the command bars that take its address, and is
// destroyed after them. Everything that runs, whether a menu entry, a toolbar command or a button,
// appends to the one registo, so its order is the order of execution.
struct Balcao
{
    Balcao() : bars(&window)
    {
        // The main window takes ownership of the work area here, which is why the raw pointer is
        // never deleted by this struct.
        window.setCentralWidget(area);
        QMenu *ficheiros = bars.addMenu(QStringLiteral("&Ficheiros"));
        bars.addMenuItem(ficheiros, 116, QStringLiteral("&Sair"));
        QMenu *artigos = bars.addMenu(QStringLiteral("&Artigos"));
        bars.addMenuItem(artigos, 130, QStringLiteral("&Ficha Artigo"));
        QToolBar *barra = bars.addToolBar(QStringLiteral("Standard"));
        // A is held by 5020 and 5030 besides the Artigos menu, making a ring of three. P is shared
        // only with the panel's btPesq, C and L each have one holder among the bars, and 5040 has
        // no letter, so only the toolbar keys reach it.
        const std::pair<int, const char *> botoes[] = {
            {5009, "&Cliente"},        {5020, "&Artigo"},      {5002, "&Pesquisar"},
            {5030, "&Adicionar"},      {5998, "&Limpa ecran"}, {5999, "&Sair"},
            {5040, "Novo Atendimento"}};
        for (const auto &[id, texto] : botoes)
            bars.addButton(barra, id, QString::fromUtf8(texto), QString(), true);
        // Menu entries and toolbar buttons both come through this signal, recorded as decimal
        // text: the entry Ficha Artigo appears as "130".
        QObject::connect(&bars, &CommandBars::execute, &bars,
                         [this](int id) { registo << QString::number(id); });

        QWidget *superficie = area->panelSurface();
        auto *painel = new QGroupBox(superficie);
        painel->setObjectName(QStringLiteral("painel"));
        painel->setGeometry(10, 10, 300, 80);
        // Campo shares its group box with btPesq, while "outro" sits directly on the surface. That
        // difference alone decides who answers Alt+P.
        campo(painel, QStringLiteral("Campo"), {10, 20, 150, 24});
        auto *btPesq = new PushButton(QStringLiteral("&Pesquisar"), painel);
        btPesq->setObjectName(QStringLiteral("btPesq"));
        btPesq->setGeometry(170, 20, 100, 30);
        QObject::connect(btPesq, &QPushButton::clicked, btPesq,
                         [this] { registo << QStringLiteral("btPesq"); });
        campo(superficie, QStringLiteral("outro"), {10, 100, 150, 24});

        window.resize(1000, 700);
        window.show();
        // Set before the window is shown, so that no click can find the pointer still null.
        janela->registo = &registo;
        janela->showEmbedded(&window);
        janela->subWindow()->move(400, 150);
    }
    ~Balcao()
    {
        // Rows such as "menu &Artigos" end with the menu open. It is closed first, because prime
        // sends keys to an open popup before anything else and a leftover one would take the next
        // row's keys.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // Unloaded while the main window and registo still exist, since the embedded window lives
        // inside the first and writes to the second.
        janela->Unload();
    }

    QMainWindow window;
    WorkArea *area = new WorkArea;
    CommandBars bars;
    QPointer<Janela> janela = new Janela;
    QStringList registo;
};

// Keys go where the operator's would: to an open menu, or to the control with the focus.
void prime(const QString &tecla)
{
    static const QHash<QString, Qt::Key> teclas{
        {QStringLiteral("return"), Qt::Key_Return}, {QStringLiteral("space"), Qt::Key_Space},
        {QStringLiteral("f10"), Qt::Key_F10},       {QStringLiteral("alt"), Qt::Key_Alt},
        {QStringLiteral("left"), Qt::Key_Left},     {QStringLiteral("right"), Qt::Key_Right},
        {QStringLiteral("home"), Qt::Key_Home},     {QStringLiteral("end"), Qt::Key_End},
        {QStringLiteral("esc"), Qt::Key_Escape}};
    // Takes what follows the last plus sign: "alt+c" gives "c", and "f10", having none, stays
    // whole.
    const QString nome = tecla.section(u'+', -1);
    // "alt" by itself does not match the prefix, so it is sent as the Alt key without a modifier.
    const bool alt = tecla.startsWith(QLatin1String("alt+"));
    // A name missing from the table is taken as a lower-case letter: for "c", 'c' - 'a' is 2 and
    // Key_A + 2 is Key_C. Only the first character counts, so a new named key must be added to the
    // table or it is pressed as its initial.
    const Qt::Key key = teclas.value(nome, Qt::Key(Qt::Key_A + (nome.at(0).toLatin1() - 'a')));
    // The popup is asked first because, while a menu is open, the focus widget can still be the
    // field behind it.
    QWidget *alvo = QApplication::activePopupWidget();
    if (!alvo)
        alvo = QApplication::focusWidget();
    QTest::keyClick(alvo, key, alt ? Qt::AltModifier : Qt::NoModifier);
    QVERIFY(waitForButtonsUp());
}

// Where the keyboard is: the open menu, the toolbar button (by its command id or key) or the
// control.
QString mostrado()
{
    // The title keeps its ampersand, so the expected value reads "menu &Artigos".
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        return QStringLiteral("menu ") + menu->title();
    // A toolbar button is identified through its action's object name, such as "5009". Anything
    // else falls through to the name of the focused control.
    auto *botao = qobject_cast<QToolButton *>(QApplication::focusWidget());
    if (botao && botao->defaultAction())
        return botao->defaultAction()->objectName();
    return Controls::focused()->objectName();
}

} // namespace

class tst_Mnemonics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theNearestHolderAnswersAndNoLetterIsTyped_data();
    void theNearestHolderAnswersAndNoLetterIsTyped();
    void theToolbarShowsItsCaptionsMnemonics();
};

void tst_Mnemonics::theNearestHolderAnswersAndNoLetterIsTyped_data()
{
    // Each row gives the control that starts with the focus, the keys separated by spaces, the one
    // command to disable (0 matches no command here), what must run, in order, and what mostrado
    // must return afterwards.
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<int>("desligado");
    QTest::addColumn<QStringList>("correu");
    QTest::addColumn<QString>("fica");

    QTest::newRow("a letter one command holds runs it at once")
        << "outro"
        << "alt+c" << 0 << QStringList{"5009"} << "outro";
    // With 5009 disabled, the letter does not pass to the working window's two C buttons.
    QTest::newRow("a disabled command is not run") << "outro"
                                                   << "alt+c" << 5009 << QStringList{} << "outro";
    QTest::newRow("a letter nobody holds does nothing") << "outro"
                                                        << "alt+b" << 0 << QStringList{} << "outro";
    QTest::newRow("the focused group's own button comes first")
        << "Campo"
        << "alt+p" << 0 << QStringList{"btPesq"} << "Campo";
    QTest::newRow("outside it the toolbar comes before the panels' buttons")
        << "outro"
        << "alt+p" << 0 << QStringList{"5002"} << "outro";
    QTest::newRow("a shared letter shows its first holder, the menu")
        << "outro"
        << "alt+a" << 0 << QStringList{} << "menu &Artigos";
    // The second press goes to the open menu, not to the field, so this row also covers leaving a
    // popup for the toolbar.
    QTest::newRow("the next press shows the next holder in reading order")
        << "outro"
        << "alt+a alt+a" << 0 << QStringList{} << "5020";
    QTest::newRow("and the next") << "outro"
                                  << "alt+a alt+a alt+a" << 0 << QStringList{} << "5030";
    // The holders are the menu, 5020 and 5030, so the fourth press is back at the first. The
    // working window's btAnular has the letter too but is not in the ring.
    QTest::newRow("and round again")
        << "outro"
        << "alt+a alt+a alt+a alt+a" << 0 << QStringList{} << "menu &Artigos";
    // The keyboard goes back to where it came from: the command runs where the operator was.
    QTest::newRow("Enter runs the holder shown")
        << "outro"
        << "alt+a alt+a alt+a return" << 0 << QStringList{"5030"} << "outro";
    QTest::newRow("Space runs it too")
        << "outro"
        << "alt+a alt+a space" << 0 << QStringList{"5020"} << "outro";
    QTest::newRow("Enter in the menu shown runs its first entry")
        << "outro"
        << "alt+a return" << 0 << QStringList{"130"} << "outro";
    QTest::newRow("a disabled holder is passed over")
        << "outro"
        << "alt+a alt+a" << 5020 << QStringList{} << "5030";
    // S is also on btSair, btSairUt and an entry inside the Ficheiros menu. None of them counts
    // from here, so 5999 is a single holder and runs at once.
    QTest::newRow("a working window's buttons are its own")
        << "outro"
        << "alt+s" << 0 << QStringList{"5999"} << "outro";
    // One holder in the focused window is enough to run it, although the main window has three for
    // the same letter.
    QTest::newRow("the focused window's letter comes before the main window's")
        << "campoJanela"
        << "alt+a" << 0 << QStringList{"btAnular"} << "campoJanela";
    QTest::newRow("a letter the focused window does not use reaches the main window")
        << "campoJanela"
        << "alt+l" << 0 << QStringList{"5998"} << "campoJanela";
    QTest::newRow("a caption's letter takes the focus to its field")
        << "campoJanela"
        << "alt+o" << 0 << QStringList{} << "obs";
    QTest::newRow("in the window, the focused group's confirmation comes first")
        << "codigo"
        << "alt+c" << 0 << QStringList{"btConfUt"} << "codigo";
    QTest::newRow("and its exit") << "codigo"
                                  << "alt+s" << 0 << QStringList{"btSairUt"} << "codigo";
    // With the focus outside the group, btConfUt and btConf are equal holders, so the press only
    // shows the first and runs nothing.
    QTest::newRow("outside the group, a letter it shares with the window moves between them")
        << "campoJanela"
        << "alt+c" << 0 << QStringList{} << "btConfUt";
    QTest::newRow("in reading order, on from the group's button")
        << "campoJanela"
        << "alt+c alt+c" << 0 << QStringList{} << "btConf";

    // The toolbars, letters or none, by F10 or Alt alone, arrows, Enter or Space, and Esc.
    QTest::newRow("F10 takes the keyboard to the toolbar's first command")
        << "outro"
        << "f10" << 0 << QStringList{} << "5009";
    QTest::newRow("Alt alone does the same") << "outro"
                                             << "alt" << 0 << QStringList{} << "5009";
    // The order is 5009, 5020, 5002, 5030, 5998, 5999, 5040. Two steps right reach 5002, two left
    // return to 5009, and the third left wraps to 5040.
    QTest::newRow("Right and Left move along it, round from the ends")
        << "outro"
        << "f10 right right left left left" << 0 << QStringList{} << "5040";
    QTest::newRow("a disabled command is passed over")
        << "outro"
        << "f10 right" << 5020 << QStringList{} << "5002";
    QTest::newRow("Enter runs a command without a letter, the keyboard back where it was")
        << "Campo"
        << "f10 end return" << 0 << QStringList{"5040"} << "Campo";
    // Home goes to 5009 and Right to 5020, which Space then runs.
    QTest::newRow("Space runs it too")
        << "outro"
        << "f10 home right space" << 0 << QStringList{"5020"} << "outro";
    QTest::newRow("Esc leaves the toolbar, nothing run")
        << "outro"
        << "f10 right esc" << 0 << QStringList{} << "outro";
    QTest::newRow("F10 again leaves it too") << "outro"
                                             << "f10 f10" << 0 << QStringList{} << "outro";
    QTest::newRow("and Alt alone again") << "outro"
                                         << "alt alt" << 0 << QStringList{} << "outro";
    QTest::newRow("a working window's own toolbar comes first")
        << "campoJanela"
        << "f10" << 0 << QStringList{} << "Find";
    QTest::newRow("and its commands run there")
        << "campoJanela"
        << "f10 right return" << 0 << QStringList{"PC"} << "campoJanela";
    QTest::newRow("a letter's toolbar button shown, Esc goes back to the field")
        << "outro"
        << "alt+a alt+a esc" << 0 << QStringList{} << "outro";
}

void tst_Mnemonics::theNearestHolderAnswersAndNoLetterIsTyped()
{
    QFETCH(QString, foco);
    QFETCH(QString, teclas);
    QFETCH(int, desligado);
    QFETCH(QStringList, correu);
    QFETCH(QString, fica);

    Balcao balcao;
    QVERIFY(QTest::qWaitForWindowActive(&balcao.window));
    // Replaces the rule after the bars are built; every id except the row's own stays enabled.
    balcao.bars.setEnablingRule([desligado](int id) { return id != desligado; });
    Controls::find(&balcao.window, foco)->setFocus();
    waitForPostedEvents();
    // Confirms the starting point, so that a focus that never arrived is not mistaken for a wrong
    // answer to the keys.
    QCOMPARE(mostrado(), foco);

    for (const QString &tecla : teclas.split(u' '))
        prime(tecla);

    // Retries, because a command may be recorded only after the key press has returned. The whole
    // list is compared, so a command that ran twice fails too.
    QTRY_COMPARE(balcao.registo, correu);
    QCOMPARE(mostrado(), fica);
    // All five fields are read, not just the starting one, since a key may move the focus before a
    // stray letter lands.
    for (const char *nome : {"Campo", "outro", "campoJanela", "codigo", "obs"})
        QCOMPARE(Controls::find<kvr_input>(&balcao.window, QString::fromLatin1(nome))->text(),
                 QStringLiteral("X"));
}

void tst_Mnemonics::theToolbarShowsItsCaptionsMnemonics()
{
    Balcao balcao;
    QAction *cliente = balcao.bars.action(5009);
    // Goes through the widget the toolbar made for the action, so the caption is checked on the
    // button itself as well as on the action. Either one losing its ampersand would lose the
    // letter.
    auto *botao = qobject_cast<QToolButton *>(
        balcao.window.findChild<QToolBar *>(QStringLiteral("Standard"))->widgetForAction(cliente));
    QVERIFY(botao);
    QCOMPARE(botao->text(), QStringLiteral("&Cliente"));
    QCOMPARE(cliente->text(), QStringLiteral("&Cliente"));
}

QTEST_MAIN(tst_Mnemonics)
#include "tst_Mnemonics.moc"
