// The counter by keyboard alone, on the demo shop, from the main window as start-up opens it:
// each row is a road driven by keys only (a mnemonic, Tab, Enter, typed text), the modal boxes
// on the way answered by keys too, and what the operator reaches checked at the end.
//
// Keys go where the operator's go: to an open menu, or to the control with the focus, through
// the application as typed keys travel (the shortcut override first, then the key).
//
// Script words: "text" typed; alt+x; alt+x>ID pressed until the toolbar button ID (or a control
// of that name) is shown; alt alone; tab, shift+tab, ctrl+tab, enter, space, esc, f10, left,
// right, home, end, ctrl+end; tab>NAME pressed until NAME has the focus; keep:GRID the first
// row's code of a grid, for the checks as {GRID}; !ID a command with no key of its own, run as
// its click. Boxes: "Class: script" answers a modal window by keys, "Mensagem: text" expects a
// message box and answers it OK ("Mensagem:" alone, a box whatever its text).
// Checks, "what == value": a control's text; focus; window (the working window in front);
// hidden (a control); name when the focus reached a control (the third party's name then);
// GRID[current,COLUMN]; sql:a query's single value. In a check, {@NAME} is a control's text.

#include "Controls.h"
#include "DemoShopFixture.h"
#include "DialogScript.h"
#include "MainWindowOnShop.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "core/Mod_Tools.h"
#include "main_window/frmMain.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

const QString Senha = QStringLiteral("balcao-1");
const QString SenhaErp = QStringLiteral("erp-demo");

// The control's name as the operator sees where the keyboard is: a toolbar button by its
// command id, a field by its own name rather than its inner editor's.
QString nomeDe(QWidget *w)
{
    if (!w)
        return QStringLiteral("<nenhum>");
    if (auto *botao = qobject_cast<QToolButton *>(w); botao && botao->defaultAction())
        return botao->defaultAction()->objectName();
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && p->objectName() != QLatin1String("editor"))
            return p->objectName();
        if (p->isWindow())
            break;
    }
    return QString();
}

QString foco()
{
    return nomeDe(QApplication::focusWidget());
}

QStringList palavras(const QString &guiao)
{
    QStringList out;
    static const QRegularExpression palavra(QStringLiteral("\"[^\"]*\"|\\S+"));
    for (auto it = palavra.globalMatch(guiao); it.hasNext();)
        out << it.next().captured();
    return out;
}

} // namespace

class tst_Keyboard : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<MainWindowOnShop> m_desk;
    QHash<QString, QString> m_valores;
    // The third party's name as shown when the focus reached each control.
    QHash<QString, QString> m_nomeAoChegar;
    QString m_erro;

    AcessoDados &db() { return m_shop->db(); }
    frmMain *janela() { return m_desk->janela(); }

    QString valor(const QString &sql)
    {
        RecordsetPtr rs = db().AbreRecordset(sql);
        return rs->RecordCount() ? Mod_Tools::ValorTexto(rs->value(0)) : QString();
    }

    QString substitui(QString texto)
    {
        for (auto it = m_valores.cbegin(); it != m_valores.cend(); ++it)
            texto.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
        static const QRegularExpression controlo(QStringLiteral("\\{@([^}]+)\\}"));
        for (QRegularExpressionMatch m = controlo.match(texto); m.hasMatch();
             m = controlo.match(texto))
            texto.replace(m.captured(0), visto(m.captured(1)));
        return texto;
    }

    // The shown control of that name: in a modal box, a working window or the main window.
    QWidget *controlo(const QString &nome) const
    {
        QList<QWidget *> raizes;
        if (QWidget *modal = QApplication::activeModalWidget())
            raizes << modal;
        const QList<FormBase *> janelas = FormRegistry::loadedForms();
        for (auto it = janelas.crbegin(); it != janelas.crend(); ++it)
            raizes << *it;
        raizes << m_desk->janela();
        for (QWidget *raiz : std::as_const(raizes)) {
            const QList<QWidget *> encontrados = raiz->findChildren<QWidget *>(nome);
            for (QWidget *w : encontrados) {
                if (w->isVisible())
                    return w;
            }
            if (!encontrados.isEmpty())
                return encontrados.constFirst();
        }
        return nullptr;
    }

    void tecla(Qt::Key key, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        QWidget *alvo = QApplication::activePopupWidget();
        if (!alvo)
            alvo = QApplication::focusWidget();
        if (!alvo) {
            m_erro = QStringLiteral("nothing has the focus");
            return;
        }
        QTest::keyClick(alvo, key, modificadores);
        if (!waitForButtonsUp())
            m_erro = QStringLiteral("a button stayed down");
    }

    // Presses the key until the control named has the focus; false when it never does.
    bool ate(Qt::Key key, Qt::KeyboardModifiers modificadores, const QString &nome)
    {
        for (int i = 0; i < 60 && m_erro.isEmpty(); ++i) {
            tecla(key, modificadores);
            if (foco() == nome)
                return true;
        }
        m_erro = QStringLiteral("%1 never reached (the focus is on %2)").arg(nome, foco());
        return false;
    }

    void corre(const QString &guiao)
    {
        static const QHash<QString, Qt::Key> teclas{
            {QStringLiteral("tab"), Qt::Key_Tab},     {QStringLiteral("enter"), Qt::Key_Return},
            {QStringLiteral("space"), Qt::Key_Space}, {QStringLiteral("home"), Qt::Key_Home},
            {QStringLiteral("end"), Qt::Key_End},     {QStringLiteral("esc"), Qt::Key_Escape},
            {QStringLiteral("f10"), Qt::Key_F10},     {QStringLiteral("left"), Qt::Key_Left},
            {QStringLiteral("right"), Qt::Key_Right}, {QStringLiteral("alt"), Qt::Key_Alt},
        };
        for (const QString &p : palavras(guiao)) {
            if (!m_erro.isEmpty())
                return;
            if (p.startsWith(u'"')) {
                Controls::type(substitui(p.mid(1, p.size() - 2)));
                waitForPostedEvents();
            } else if (p.startsWith(QLatin1String("alt+")) && p.size() > 4) {
                const Qt::Key letra = Qt::Key(Qt::Key_A + (p.at(4).toLatin1() - 'a'));
                if (p.size() > 5 && p.at(5) == u'>')
                    ate(letra, Qt::AltModifier, p.mid(6));
                else
                    tecla(letra, Qt::AltModifier);
            } else if (p == QLatin1String("shift+tab")) {
                tecla(Qt::Key_Backtab, Qt::ShiftModifier);
            } else if (p == QLatin1String("ctrl+tab")) {
                tecla(Qt::Key_Tab, Qt::ControlModifier);
            } else if (p.startsWith(QLatin1String("tab>"))) {
                ate(Qt::Key_Tab, Qt::NoModifier, p.mid(4));
            } else if (p == QLatin1String("ctrl+end")) {
                tecla(Qt::Key_End, Qt::ControlModifier);
            } else if (p.startsWith(QLatin1String("keep:"))) {
                auto *grelha = qobject_cast<DataGrid *>(controlo(p.mid(5)));
                if (!grelha || grelha->rowCount() < 2)
                    m_erro = QStringLiteral("%1 does not list several rows").arg(p.mid(5));
                else
                    m_valores.insert(p.mid(5), Mod_Tools::ValorTexto(grelha->value(0, 0)));
            } else if (p.startsWith(u'!')) {
                m_desk->comando(p.mid(1).toInt());
            } else if (teclas.contains(p)) {
                tecla(teclas.value(p));
            } else {
                m_erro = QStringLiteral("unknown word %1").arg(p);
            }
        }
    }

    QString visto(const QString &que)
    {
        if (que == QLatin1String("focus"))
            return foco();
        if (que == QLatin1String("window")) {
            auto *area = Controls::find<WorkArea>(janela(), QStringLiteral("Area"));
            QMdiSubWindow *frente = area->activeSubWindow();
            return frente && frente->widget() ? frente->widget()->metaObject()->className()
                                              : QString();
        }
        if (que.startsWith(QLatin1String("hidden:"))) {
            QWidget *w = controlo(que.mid(7));
            return w && !w->isVisible() ? QStringLiteral("yes") : QStringLiteral("no");
        }
        if (que.startsWith(QLatin1String("name when at ")))
            return m_nomeAoChegar.value(que.mid(13), QStringLiteral("<never reached>"));
        if (que.startsWith(QLatin1String("sql:")))
            return valor(substitui(que.mid(4)));
        if (const int i = que.indexOf(QLatin1String("[current,")); i > 0) {
            auto *grelha = qobject_cast<DataGrid *>(controlo(que.left(i)));
            if (!grelha)
                return QStringLiteral("<no grid>");
            const QString coluna = que.mid(i + 9).chopped(1);
            return Mod_Tools::ValorTexto(grelha->value(grelha->currentRow(), coluna));
        }
        QWidget *w = controlo(que);
        if (auto *campo = qobject_cast<kvr_input *>(w))
            return campo->text();
        if (auto *rotulo = qobject_cast<QLabel *>(w))
            return rotulo->text();
        return QStringLiteral("<no control %1>").arg(que);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        m_shop = std::make_unique<TestDatabase>();
        // The ERP's connection values are read from the shop's settings file.
        FicheiroConfig = DemoShopFixture::fill(*m_shop, Senha, SenhaErp);
        m_desk = std::make_unique<MainWindowOnShop>(db());
        QVERIFY(m_desk->isActive());
        // Wide enough for the whole toolbar, as on the counter's screen.
        janela()->showNormal();
        janela()->resize(1800, 1000);
        waitForPostedEvents();

        m_valores.insert(QStringLiteral("name2"),
                         valor(QStringLiteral("SELECT NOME FROM CLIENTES WHERE CODIGO = '2'")));
        m_valores.insert(QStringLiteral("article"), QStringLiteral("FDX104729"));
        // An invoice of customer 2 of this year, neither annulled nor converted, to annul.
        const QString tipo =
            valor(QStringLiteral("SELECT TpDocFac FROM kvr_Parametros WHERE Numero = 1"));
        const QString serie =
            valor(QStringLiteral("SELECT SerieFac FROM kvr_Parametros WHERE Numero = 1"));
        RecordsetPtr factura = db().AbreRecordset(
            QStringLiteral("SELECT NNUMDOC FROM DOCGCCAB WHERE TPDOC = ? AND SERIE = ? AND "
                           "ANO = ? AND TERCEIRO = '2' AND NVIAS <> -1 AND CONVERT = 0 "
                           "ORDER BY NNUMDOC DESC"),
            {tipo, serie, Clock::today().year()});
        QVERIFY(factura->RecordCount() > 0);
        m_valores.insert(QStringLiteral("invoice"), Mod_Tools::ValorTexto(factura->value(0)));
        // The document after it in the type, series and year, whatever its customer.
        m_valores.insert(
            QStringLiteral("nextinvoice"),
            valor(QStringLiteral("SELECT COALESCE(MIN(NNUMDOC), %1) FROM DOCGCCAB WHERE TPDOC = "
                                 "'%2' AND SERIE = '%3' AND ANO = %4 AND NNUMDOC > %1")
                      .arg(m_valores.value(QStringLiteral("invoice")), tipo, serie)
                      .arg(Clock::today().year())));
        m_valores.insert(QStringLiteral("invoicekey"),
                         QStringLiteral("TPDOC = '%1' AND SERIE = '%2' AND ANO = %3")
                             .arg(tipo, serie)
                             .arg(Clock::today().year()));
        // Needs of the article are the road's alone.
        db().Executa(QStringLiteral("DELETE FROM kvr_Necessidades WHERE Artigo = ?"),
                     {m_valores.value(QStringLiteral("article"))});

        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
            if (!m_desk || !agora)
                return;
            if (auto *nome = janela()->findChild<QLabel *>(QStringLiteral("lb_Nome")))
                m_nomeAoChegar.insert(nomeDe(agora), nome->text());
        });
    }
    void cleanupTestCase()
    {
        FicheiroConfig.clear();
        m_desk.reset();
        m_shop.reset();
    }
    void init()
    {
        // Each road starts on an empty main window with the focus in the code field.
        janela()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela()));
        QVERIFY(m_desk->comando(5998));
        QCOMPARE(foco(), QStringLiteral("Campo"));
        m_nomeAoChegar.clear();
        m_erro.clear();
    }
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        FormRegistry::unloadAll();
        waitForPostedEvents();
    }

    void eachRoadByKeysAlone_data()
    {
        QTest::addColumn<QString>("guiao");
        QTest::addColumn<QStringList>("caixas"); // "Class: script", in the order they come
        QTest::addColumn<QStringList>("chega");  // "what == value"

        const QString login = QStringLiteral("Login: \"ana\" enter \"erp-demo\" alt+c");
        QTest::newRow("Alt+L clears the screen")
            << "\"2\" tab alt+l" << QStringList{}
            << QStringList{"Campo == ", "lb_Nome == ", "focus == Campo"};
        QTest::newRow("Alt+C opens the customer card")
            << "\"2\" tab alt+c" << QStringList{}
            << QStringList{"window == FrmClientes", "Campo(10) == 2"};
        QTest::newRow("Alt+A until the attendance sheet, then Enter")
            << "\"2\" tab alt+a>5990 enter" << QStringList{}
            << QStringList{"window == frmAtendimento", "focus == gr_Mov"};
        QTest::newRow("Alt+N opens the needs window")
            << "alt+n" << QStringList{} << QStringList{"window == frmAdNecessidade"};
        QTest::newRow("the plate searched from its button, its customer chosen by Enter")
            << "tab>tb_Matricula \"34-QX-17\" tab enter tab>gMatriculas enter" << QStringList{}
            << QStringList{"Campo == 2", "lb_Nome == {name2}", "focus == bt_Terceiros"};
        QTest::newRow("the plate's documents, a document's lines shown by Enter")
            << "tab>tb_Matricula \"34-QX-17\" tab tab enter tab>gr_Doc enter" << QStringList{}
            << QStringList{"hidden:gr_Det == no", "focus == gr_Doc"};
        QTest::newRow("Tab from the code field looks it up before reaching the list button")
            << "\"2\" tab" << QStringList{}
            << QStringList{"name when at bt_Terceiros == {name2}", "Campo == 2"};
        QTest::newRow("Enter on the list button opens the pick list")
            << "\"2\" tab enter" << QStringList{"JanelaLista: \"3\" enter"}
            << QStringList{"Campo == 3", "focus == bt_Terceiros"};
        QTest::newRow("the customer search's first result chosen by Enter")
            << "!5040"
            << QStringList{"fPesquisaCliente: \"Oficina\" tab tab enter keep:Grelha tab enter"}
            << QStringList{"window == fAtendimento", "Campo(0) == {Grelha}"};
        QTest::newRow("the parent chooser by Enter")
            << "\"2\" tab alt+a>5990 enter ctrl+end home \"82 05 485 863\" tab"
            << QStringList{"frmSelecionaArtigo: keep:Ultimas enter"}
            << QStringList{"gr_Mov[current,Artigo] == {Ultimas}"};
        QTest::newRow("Alt+A annuls the stored document in the sales editor")
            << "\"2\" tab alt+d tab>Combo1 home tab tab>Campo(3) \"{invoice}\" tab alt+a"
            << QStringList{login, login}
            << QStringList{"sql:SELECT NVIAS FROM DOCGCCAB WHERE {invoicekey} AND "
                           "NNUMDOC = {invoice} == -1",
                           "window == VendasDinheiro", "Campo(3) == "};
        QTest::newRow("in the new need, Alt+C confirms the need, then the operator")
            << "alt+n \"{article}\" tab alt+c \"ana\" tab \"balcao-1\" alt+c" << QStringList{}
            << QStringList{"sql:SELECT COUNT(*) FROM kvr_Necessidades WHERE Artigo = "
                           "'{article}' AND Utilizador = 'ana' == 1",
                           "hidden:GroupBox1 == yes", "cmp(0) == "};
        QTest::newRow("in the new need, Alt+S leaves the operator's box, not the window")
            << "alt+n \"{article}\" tab alt+c alt+s" << QStringList{}
            << QStringList{"window == frmAdNecessidade", "hidden:GroupBox1 == yes",
                           "cmp(0) == {article}", "focus == cmp(0)"};
        QTest::newRow("a letter nobody holds is not typed")
            << "\"2\" alt+b" << QStringList{} << QStringList{"Campo == 2", "focus == Campo"};

        // Typed right after a window or a box closes, the keys land where the operator was.
        QTest::newRow("after the customer card left by Esc, the code field takes the keys")
            << "\"2\" tab shift+tab alt+c esc \"5\"" << QStringList{}
            << QStringList{"window == ", "focus == Campo", "Campo == 25"};
        QTest::newRow("after the customer card left by Alt+S too")
            << "\"2\" tab shift+tab alt+c alt+s \"5\"" << QStringList{}
            << QStringList{"window == ", "focus == Campo", "Campo == 25"};
        QTest::newRow("after the last sales and purchases left by Alt+S")
            << "\"2\" tab shift+tab alt+i alt+s \"5\"" << QStringList{}
            << QStringList{"window == ", "focus == Campo", "Campo == 25"};
        QTest::newRow("after \"Falta o cliente!\" the code field takes the code")
            << "alt+a>5990 enter \"2\" tab" << QStringList{"Mensagem: Falta o cliente!"}
            << QStringList{"Campo == 2", "lb_Nome == {name2}", "focus == bt_Terceiros"};
        QTest::newRow("after a login given up by Esc, the keys go back to the panel")
            << "\"2\" tab alt+d" << QStringList{"Login: esc"}
            << QStringList{"window == ", "focus == bt_Terceiros"};

        // The commands without a letter, by the toolbars.
        QTest::newRow("Novo Atendimento by F10, the customer searched by name")
            << "f10 end enter"
            << QStringList{"fPesquisaCliente: \"Oficina\" tab tab enter keep:Grelha tab enter"}
            << QStringList{"window == fAtendimento", "Campo(0) == {Grelha}"};
        QTest::newRow("in the attendance window, Procura Cliente by Alt alone")
            << "\"1\" tab alt end enter alt enter"
            << QStringList{"fPesquisaCliente: \"Oficina\" tab tab enter keep:Grelha tab enter"}
            << QStringList{"window == fAtendimento", "Campo(0) == {Grelha}"};
        QTest::newRow("in the attendance window, a potential customer by F10")
            << "\"1\" tab f10 end enter f10 right right enter"
            << QStringList{"fPotencialCliente: \"Oficina do Teclado\" tab \"Rui\" alt+c",
                           "Mensagem:"}
            << QStringList{"window == fAtendimento",
                           "sql:SELECT COUNT(*) FROM CLIENTES WHERE NOME = 'Oficina do Teclado' "
                           "AND CODIGO = '{@Campo(0)}' AND POTENCIAL_CLIENTE = 1 == 1"};
        QTest::newRow("the editor's navigation follows the document number by Tab")
            << "\"2\" tab alt+d tab>Combo1 home tab tab>Campo(3) \"{invoice}\" tab tab tab enter"
            << QStringList{login}
            << QStringList{"window == VendasDinheiro", "Campo(3) == {nextinvoice}",
                           "sql:SELECT TERCEIRO FROM DOCGCCAB WHERE {invoicekey} AND "
                           "NNUMDOC = {nextinvoice} == {@Campo(4)}"};

        // Tab leaves the lists; Ctrl+Tab leaves an editing grid.
        QTest::newRow("Tab and Shift+Tab leave the consultations list")
            << "\"2\" tab tab>gr_Base tab shift+tab shift+tab" << QStringList{"Mensagem:"}
            << QStringList{"focus == btEsconder"};
        QTest::newRow("Ctrl+Tab leaves the attendance sheet's lines")
            << "\"2\" tab alt+a>5990 enter ctrl+tab" << QStringList{}
            << QStringList{"window == frmAtendimento", "focus == Check1"};

        // Esc leaves the windows as their Sair does, where the control gives it no meaning.
        QTest::newRow("in the new need, Esc leaves the operator's box, not the window")
            << "alt+n \"{article}\" tab alt+c esc" << QStringList{}
            << QStringList{"window == frmAdNecessidade", "hidden:GroupBox1 == yes",
                           "cmp(0) == {article}"};
        QTest::newRow("Esc leaves the new need")
            << "alt+n esc \"5\"" << QStringList{}
            << QStringList{"window == ", "focus == Campo", "Campo == 5"};
        QTest::newRow("Esc leaves the attendance sheet from outside its lines")
            << "\"2\" tab alt+a>5990 enter ctrl+tab esc" << QStringList{}
            << QStringList{"window == ", "focus == bt_Terceiros"};
        QTest::newRow("Esc leaves the print models without printing")
            << "\"2\" tab alt+d tab>Combo1 home tab tab>Campo(3) \"{invoice}\" tab alt+i"
            << QStringList{login, "Impressao: esc", login}
            << QStringList{"window == VendasDinheiro", "Campo(3) == "};
    }
    void eachRoadByKeysAlone()
    {
        QFETCH(QString, guiao);
        QFETCH(QStringList, caixas);
        QFETCH(QStringList, chega);

        MessageBoxScript boxes; // none may come but those the row names
        {
            DialogScript dialogs;
            for (const QString &caixa : std::as_const(caixas)) {
                const QString classe = caixa.section(u':', 0, 0);
                const QString teclas = caixa.section(u':', 1).trimmed();
                if (classe == QLatin1String("Mensagem")) {
                    if (teclas.isEmpty())
                        boxes.answer(MessageBoxButton::Ok);
                    else
                        boxes.expect(teclas, MessageBoxButton::Ok);
                    continue;
                }
                dialogs.answer([this, classe, teclas](QDialog &d) {
                    if (!d.inherits(classe.toLatin1())) {
                        m_erro = QStringLiteral("%1 came instead of %2")
                                     .arg(QString::fromLatin1(d.metaObject()->className()), classe);
                        return;
                    }
                    if (!QTest::qWaitForWindowActive(&d))
                        m_erro = classe + QStringLiteral(" did not become active");
                    corre(teclas);
                });
            }
            corre(guiao);
            QVERIFY2(m_erro.isEmpty(), qPrintable(m_erro));
        }
        QVERIFY2(m_erro.isEmpty(), qPrintable(m_erro));
        for (const QString &c : std::as_const(chega)) {
            const QString que = c.section(QStringLiteral(" == "), 0, 0);
            const QString esperado = substitui(c.section(QStringLiteral(" == "), 1));
            QVERIFY2(visto(que) == esperado,
                     qPrintable(QStringLiteral("%1: %2, not %3").arg(que, visto(que), esperado)));
        }
    }
};

QTEST_MAIN(tst_Keyboard)
#include "tst_Keyboard.moc"
