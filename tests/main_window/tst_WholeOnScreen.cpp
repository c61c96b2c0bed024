// Nothing the desk shows is cut: every window, after the road that fills it with the demo shop's
// longest values (customer 5's credit verdict, an article with the longest code and name the
// articles table takes and prices of 99.999,99, a 30-line document and a work sheet under the
// longest document keys), shows every label, button and grid cell whole, measured with each
// control's own font, and those codes nowhere cut; and every message box it showed on the way is
// wide enough for its title.

#include "Controls.h"
#include "DemoShopFixture.h"
#include "DialogScript.h"
#include "FitCheck.h"
#include "MainWindowOnShop.h"
#include "PostedEvents.h"
#include "TestDatabase.h"
#include "tests/erp/ErpShop.h"

#include "articles/FrmArtigos.h"
#include "articles/cl_Pesquisa.h"
#include "articles/frmArtigosGeral.h"
#include "articles/frmFichaEquivalente.h"
#include "articles/frmInformar.h"
#include "articles/frmNewPesquisa.h"
#include "articles/frmPesquisa.h"
#include "articles/frmSelecionaArtigo.h"
#include "attendance/fAtendimento.h"
#include "attendance/fGeraOrcamento.h"
#include "attendance/frmAtendimento.h"
#include "core/Impressao.h"
#include "core/Impressora.h"
#include "core/Login.h"
#include "core/Mod_Tools.h"
#include "core/Parametros.h"
#include "core/UcInput.h"
#include "core/frmConfirma.h"
#include "core/frmUtilizador.h"
#include "customers/FrmClientes.h"
#include "customers/fPesquisaCliente.h"
#include "customers/fPesquisafornecedores.h"
#include "customers/fPotencialCliente.h"
#include "customers/frmAdicionaArtigo.h"
#include "erp/ErpConnectionDialog.h"
#include "erp/ErpSeed.h"
#include "main_window/frmMain.h"
#include "platform/ui/ButtonToolBar.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "purchase_needs/RupturaStocks.h"
#include "purchase_needs/frmAdNecessidade.h"
#include "sales/VendasDinheiro.h"
#include "tools/ShopDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>

namespace {

// DemoShopFixture::fill() receives this password and administracao() types it back into the
// confirmation for "ana", so the fixture and the road have to share the one constant.
const QString Senha = QStringLiteral("balcao-1");

// The longest values a shop holds: a code and a name as long as the articles table takes them,
// and prices of 99.999,99.
const QString Longo = QStringLiteral("KITDIST-20D-999");
// initTestCase() demands exactly 80 characters here and 15 in Longo. QString counts ç, ã and á as
// one each, so a replacement is measured in characters, not in UTF-8 bytes; one of another length
// stops the run before any window opens.
const QString NomeLongo = QStringLiteral("Kit de distribuição completo com bomba de água, tensor "
                                         "e rolamentos, motor 2.0 D");
const double PrecoMaior = 99999.99;
// A supplier with a price of the article, and a note as long as the price records take.
const QString FornecedorLongo = QStringLiteral("LONGOF");
// One line of the long article plus LinhasDocumento - 1 = 29 lines read from the articles table.
// editor() looks at row index 29 to prove that the whole document was loaded, so the two uses move
// together.
const int LinhasDocumento = 30;
// Document keys as long as they come: the longest series, numbers near the last one there is.
const QString SerieLonga = QStringLiteral("LOJA-BRAGA");
const QString SerieOficina = QStringLiteral("OFICINA-01");
// Seeds the last number used in both long series, so the work sheet saved there comes out as
// 2147483601. A qint32 ends at 2147483647, which leaves 47 numbers for the documents the fixture
// saves; all of them have ten digits.
const qint32 NumeroAlto = 2147483600;

kvr_input *campo(QWidget *w, const QString &nome)
{
    return Controls::find<kvr_input>(w, nome);
}

// Replaces what the field holds by typed keys. It only types: the callers press Tab or click a
// button afterwards, because that is what makes the window take the value.
void escreve(kvr_input *c, const QString &texto)
{
    // Controls::type() is given no widget, so the keys go wherever the focus is; without this line
    // the text would land in another control.
    c->setFocus();
    c->setText(QString());
    Controls::type(texto);
}

// A control the road must have shown, for the check to see what it holds.
QStringList mostrado(QWidget *janela, const QString &nome)
{
    // Searches with findChild() because absence is an answer here, not an error. An absent control
    // and a hidden one give the same line, and a child of a hidden page also counts as hidden.
    // Without this check a road that never reached its state would pass, having measured nothing
    // of interest.
    QWidget *controlo = janela->findChild<QWidget *>(nome);
    if (controlo && controlo->isVisible())
        return {};
    return {QStringLiteral("the road did not show %1").arg(nome)};
}

// The codes of the fixture, wherever a window shows them: the article's and the documents' keys.
QStringList &codigos()
{
    // Empty until initTestCase() assigns it, since the documents' keys are known only after the
    // documents are saved. The reference lets that one assignment reach each later corta().
    static QStringList lista;
    return lista;
}

// What a state of a window cuts, each line named by the state.
QStringList corta(const QString &estado, QWidget *janela)
{
    QStringList linhas;
    // Prefixes each cut, so a failure reads for instance "pending items: " followed by what
    // FitCheck reports. The codes go along on each call, to be looked for whole in the window.
    for (const QString &corte : FitCheck::cuts(janela, codigos()))
        linhas << estado + QStringLiteral(": ") + corte;
    return linhas;
}

} // namespace

// One seeded shop and one main window serve all the rows. Each row names a road; percorre() runs
// it and gets back a list of lines, where a cut and a step that could not be done look alike, so
// an empty list is the only success. Dialogs that block are handled by a DialogScript filled
// beforehand, message boxes by the hook in everyTextIsShownWhole(), and cleanup() unloads the
// forms between rows.
class tst_WholeOnScreen : public QObject
{
    Q_OBJECT

private:
    // Stands in for the user's configuration folder during the run. QTemporaryDir deletes the
    // folder when it is destroyed, so as the first member it outlives the shop and the desk, which
    // are destroyed before it.
    QTemporaryDir m_config;
    std::unique_ptr<TestDatabase> m_shop;
    // Built on the database m_shop owns, so it has to go first: cleanupTestCase() resets it before
    // the shop, and the order of declaration gives the same result if that is never reached.
    std::unique_ptr<MainWindowOnShop> m_desk;
    QString m_settings;
    // Numbers given by the ERP when the fixture saves: this one for the 30-line document,
    // m_convertido for the one-line document marked as converted. Both belong to customer 5 and
    // stay 0 until initTestCase() has run.
    qint32 m_documento = 0;
    qint32 m_convertido = 0;
    AcessoDados &db() { return m_shop->db(); }
    frmMain &principal() { return *m_desk->janela(); }

    // First column of the first record, or a null QVariant when the query finds none; callers that
    // turn it to text then get an empty string.
    QVariant valor(const QString &sql, const QVariantList &parametros = {})
    {
        RecordsetPtr rs = db().AbreRecordset(sql, parametros);
        return rs->RecordCount() ? rs->value(0) : QVariant();
    }

    // Looks through the loaded forms for one of type T and returns null when there is none. The
    // loop does not stop at a match, so with two of the same type the later one in the registry
    // wins. qobject_cast also accepts classes derived from T.
    template <typename T> T *aberta()
    {
        T *encontrada = nullptr;
        for (FormBase *f : FormRegistry::loadedForms())
            if (auto *t = qobject_cast<T *>(f))
                encontrada = t;
        return encontrada;
    }

    // The main window with the customer looked up, as the operator types its code.
    void cliente(const QString &codigo)
    {
        // Typed keys reach only the active window, and an earlier road may have left another one
        // in front. QVERIFY returns without a value when it fails, which is why this helper is
        // void and hands nothing back.
        principal().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principal()));
        QVERIFY(m_desk->comando(5998));
        // An empty codigo is allowed: escreve() then just clears what an earlier row left in the
        // field, as listaDeClientes() uses it.
        escreve(campo(&principal(), QStringLiteral("Campo")), codigo);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
    }

    // Only queues the answer to the ERP login; nothing is typed until the dialog appears. It
    // therefore has to be called before the command that opens the login, and the DialogScript
    // must still be alive then.
    static void login(DialogScript &dialogs)
    {
        dialogs.expect<Login>([](Login &w) {
            escreve(Controls::find<kvr_input>(&w, QStringLiteral("text1"), 0), ErpShop::user());
            escreve(Controls::find<kvr_input>(&w, QStringLiteral("text1"), 1), ErpShop::password());
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
    }

    // Every page of the window's tab controls in turn, each checked.
    static QStringList cortaPaginas(const QString &estado, QWidget *janela)
    {
        // Checks the window as the road left it, before any page is turned. The tab that was
        // current is covered by this call and is skipped in the loop: with three enabled tabs and
        // tab 1 current, the order is 1, 0, 2.
        QStringList cortes = corta(estado, janela);
        for (QTabWidget *separadores : janela->findChildren<QTabWidget *>()) {
            // A hidden tab control would show nothing of its pages, so turning them would only
            // measure the same window again.
            if (!separadores->isVisible())
                continue;
            const int antes = separadores->currentIndex();
            for (int i = 0; i < separadores->count(); ++i) {
                if (i == antes || !separadores->isTabEnabled(i))
                    continue;
                // The page's content may be laid out or filled by events posted on the change, so
                // the wait comes before the measuring.
                separadores->setCurrentIndex(i);
                waitForPostedEvents();
                cortes << corta(estado + QStringLiteral(", tab ") + separadores->tabText(i),
                                janela);
            }
            // Puts the first page back, since a road may go on working in the same window and
            // expects the page it had before.
            separadores->setCurrentIndex(antes);
            waitForPostedEvents();
        }
        return cortes;
    }

    // Stands a grid on the line of the article of the longest figures, coming from another line
    // so that the grid reports a change of line, as the operator's arrow keys make it.
    static void ficaNoArtigoLongo(DataGrid &linhas)
    {
        for (int r = 0; r < linhas.rowCount(); ++r)
            if (linhas.value(r, QStringLiteral("Artigo")).toString() == Longo) {
                // Setting the current cell to the line it is already on reports no change, so the
                // grid first goes to another line: row 1 when the article is on row 0, otherwise
                // row 0. For an article on row 4 the path is 0, then 4. Without the wait between
                // the two moves the windows might never see the first one.
                linhas.setCurrentCell(r == 0 ? 1 : 0, 0);
                waitForPostedEvents();
                linhas.setCurrentCell(r, 0);
                waitForPostedEvents();
            }
    }

    // The main window with the customer looked up and the article of the longest figures
    // chosen in its consultations, as the commands that open the article windows want it.
    void clienteEArtigo(const QString &codigo)
    {
        // The customer comes first because the lookup is what fills gr_Base with his
        // consultations; only then is there a line of the article to stand on.
        cliente(codigo);
        auto *consultas = Controls::find<DataGrid>(&principal(), QStringLiteral("gr_Base"));
        ficaNoArtigoLongo(*consultas);
    }

    // The window a command opened inside the main window, checked with each of its pages.
    template <typename T> QStringList abreComando(int id, const QString &estado)
    {
        // Failures to open are returned as lines, like cuts. Returning an empty list instead would
        // let the row pass with no window measured.
        if (!m_desk->comando(id))
            return {QStringLiteral("no command %1").arg(id)};
        T *janela = aberta<T>();
        if (!janela)
            return {QStringLiteral("command %1 opened no window").arg(id)};
        return cortaPaginas(estado, janela);
    }

    // Walks the main window through its states in the order an operator meets them: customer,
    // article, documents area, document lines, plates. Each step starts from what the step before
    // left on screen, so the checks cannot be reordered freely.
    QStringList paineis(const QString &codigo)
    {
        QStringList cortes;
        cliente(codigo);
        frmMain &w = principal();
        // The article with the longest name and the largest figures, its labels shown.
        auto *artigo = Controls::find<UcInput>(&w, QStringLiteral("UcInput"));
        artigo->setFocus();
        artigo->setText(Longo);
        Controls::click(Controls::find(&w, QStringLiteral("btPesq")));
        waitForPostedEvents();
        auto *equivalencias = Controls::find<DataGrid>(&w, QStringLiteral("GrelhaEq"));
        // Selects the long article among the equivalences found, since the labels follow the
        // current line. The change is processed by the wait after the click on btEsconder, and
        // mostrado() then proves that the labels did come up.
        for (int r = 0; r < equivalencias->rowCount(); ++r)
            if (equivalencias->value(r, QStringLiteral("Artigo")).toString() == Longo)
                equivalencias->setCurrentCell(r, 0);
        Controls::click(Controls::find(&w, QStringLiteral("btEsconder")));
        waitForPostedEvents();
        cortes << mostrado(&w, QStringLiteral("Info(7)"));
        cortes << corta(QStringLiteral("customer and article"), &w);
        // The documents area on each of its tabs, and the lines of the longest document.
        Controls::click(Controls::find(&w, QStringLiteral("btDocs")));
        waitForPostedEvents();
        auto *separadores = Controls::find<QTabWidget>(&w, QStringLiteral("TabControl"));
        const QStringList nomes{"documents", "pending items", "work orders", "reservations"};
        // Visibility is asked again on each pass, because a customer for whom the area is not
        // shown has no tabs to click. The index chooses both the tab and its name in nomes, so the
        // two orders have to agree.
        for (int i = 0; i < 4 && separadores->isVisible(); ++i) {
            QTabBar *barra = separadores->tabBar();
            // A real click on the tab, not setCurrentIndex(): setting the index a tab control
            // already has does nothing, while a click still reaches the tab bar.
            Controls::click(barra, barra->tabRect(i).center());
            waitForPostedEvents();
            cortes << corta(nomes[i], &w);
        }
        if (separadores->isVisible()) {
            QTabBar *barra = separadores->tabBar();
            Controls::click(barra, barra->tabRect(0).center());
            waitForPostedEvents();
            auto *documentos = Controls::find<DataGrid>(&w, QStringLiteral("gr_Doc"));
            for (int r = 0; r < documentos->rowCount(); ++r) {
                const QString chave = documentos->value(r, QStringLiteral("Doc")).toString();
                // The slash makes the whole number match: a key ending in "/2147483601" is found
                // by 2147483601, but not by 601. The document was saved for customer 5, so the
                // rows of other customers do not open its lines.
                if (chave.endsWith(QLatin1Char('/') + QString::number(m_documento))) {
                    documentos->setCurrentCell(r, 0);
                    // Item views receive the mouse on their viewport, and visualRect() answers in
                    // the viewport's coordinates, so both have to be used together.
                    Controls::doubleClick(
                        documentos->viewport(),
                        documentos->visualRect(documentos->model()->index(r, 0)).center());
                    waitForPostedEvents();
                    cortes << mostrado(&w, QStringLiteral("gr_Det"));
                    cortes << corta(QStringLiteral("document lines"), &w);
                }
            }
        }
        // The customers of a plate.
        escreve(campo(&w, QStringLiteral("tb_Matricula")), QStringLiteral("-"));
        Controls::click(Controls::find(&w, QStringLiteral("btPesquisaMatricula")));
        waitForPostedEvents();
        cortes << corta(QStringLiteral("customers by plate"), &w);
        return cortes;
    }

    // The main window in supplier mode: the supplier's prices of the longest figures.
    QStringList fornecedor()
    {
        QComboBox *modo = Controls::find<CommandBars>(&principal(), QStringLiteral("CommandBars"))
                              ->comboBox(5014);
        // Changes the mode by key, as the operator does: a key on a combo box also emits
        // activated(), which setting the index from code does not.
        const auto muda = [modo](Qt::Key tecla) {
            modo->setFocus();
            QTest::keyClick(modo, tecla);
            waitForPostedEvents();
        };
        muda(Qt::Key_Down);
        escreve(campo(&principal(), QStringLiteral("Campo")), FornecedorLongo);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        const QStringList cortes = mostrado(&principal(), QStringLiteral("gr_Base")) +
                                   corta(QStringLiteral("supplier's prices"), &principal());
        // The main window is shared with the rows that follow, and those type customer codes, so
        // the mode goes back by the same one step. The cuts are collected before this, while the
        // supplier's prices are still on screen.
        muda(Qt::Key_Up);
        return cortes;
    }

    // Opens the attendance sheet for the customer and measures it twice: on the line of the long
    // article with its side panels, and with the operator's confirmation asked. The message boxes
    // raised between the two are not measured here; the hook in everyTextIsShownWhole() gathers
    // them.
    QStringList folha(const QString &codigo)
    {
        cliente(codigo);
        if (!m_desk->comando(5990))
            return {QStringLiteral("no command 5990")};
        frmAtendimento *folha = principal().mFormAtendimento.get();
        auto *linhas = Controls::find<DataGrid>(folha, QStringLiteral("gr_Mov"));
        linhas->setFocus();
        // The side panels follow the current line, so this move has to come before GroupBox2 is
        // looked for.
        ficaNoArtigoLongo(*linhas);
        QStringList cortes = mostrado(folha, QStringLiteral("GroupBox2"));
        cortes << corta(QStringLiteral("lines and side panels"), folha);
        // A price that is no number, refused with its message.
        linhas->setCurrentCell(0, linhas->columnIndex(QStringLiteral("Preco")));
        Controls::type(QStringLiteral("x"));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        // The operator's confirmation, asked with nothing typed.
        Controls::click(Controls::find(folha, QStringLiteral("btConf")));
        waitForPostedEvents();
        Controls::click(Controls::find(folha, QStringLiteral("btConfUt")));
        waitForPostedEvents();
        cortes << corta(QStringLiteral("operator's confirmation"), folha);
        return cortes;
    }

    // Drives the sales editor through its states in one visit. Steps that open a dialog queue
    // their handler first, and the handlers write into cortes by reference, so they have to run
    // before this method returns; the dialogs block the click or command that opens them.
    QStringList editor(const QString &codigo)
    {
        QStringList cortes;
        clienteEArtigo(codigo);
        DialogScript dialogs;
        // Measured before it is answered: the click on btConf ends the dialog. This is why the
        // road has its own handler and does not use login().
        dialogs.expect<Login>([&](Login &w) {
            cortes << corta(QStringLiteral("ERP login"), &w);
            escreve(Controls::find<kvr_input>(&w, QStringLiteral("text1"), 0), ErpShop::user());
            escreve(Controls::find<kvr_input>(&w, QStringLiteral("text1"), 1), ErpShop::password());
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        if (!m_desk->comando(5005))
            return {QStringLiteral("no command 5005")};
        auto *editor = aberta<VendasDinheiro>();
        if (!editor)
            return {QStringLiteral("the editor did not open")};
        cortes << corta(QStringLiteral("documents"), editor);
        Controls::doubleClick(Controls::find(editor, QStringLiteral("tit(1)")));
        waitForPostedEvents();
        cortes << mostrado(editor, QStringLiteral("gr_Pend"));
        cortes << corta(QStringLiteral("pending items"), editor);
        // The price consultations and the documents, in their pick lists (nothing chosen).
        for (const char *lista : {"btImpConsulta", "btLista(3)", "btLista(0)"}) {
            // The list's name is captured by value and the result list by reference. reject()
            // leaves without choosing, so the editor is unchanged when the next list opens.
            dialogs.expect<JanelaLista>([&cortes, lista](JanelaLista &w) {
                cortes << corta(QString::fromLatin1(lista) + QStringLiteral(" list"), &w);
                w.reject();
            });
            Controls::click(Controls::find(editor, QString::fromLatin1(lista)));
            waitForPostedEvents();
        }
        // The longest document, loaded by its number, on its current line's article.
        auto *numero = Controls::find<kvr_input>(editor, QStringLiteral("Campo"), 3);
        // Typing a number and leaving the field loads the document, so the long series need not be
        // typed: the fixture has already made it the default series for this document type.
        escreve(numero, QString::number(m_documento));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        auto *linhas = Controls::find<DataGrid>(editor, QStringLiteral("Movimentos"));
        // Rows count from 0, so row 29 is the thirtieth line. Its first column being empty means
        // the load failed or stopped short, and the check that follows would then measure the
        // wrong content.
        if (linhas->value(LinhasDocumento - 1, 0).toString().isEmpty())
            cortes << QStringLiteral("the road did not load the 30-line document");
        linhas->setFocus();
        linhas->setCurrentCell(1, 0);
        waitForPostedEvents();
        linhas->setCurrentCell(0, 0);
        waitForPostedEvents();
        cortes << cortaPaginas(QStringLiteral("a 30-line document"), editor);
        // A document that was converted: its banner says so.
        escreve(numero, QString::number(m_convertido));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        cortes << mostrado(editor, QStringLiteral("Label3"));
        cortes << corta(QStringLiteral("a converted document"), editor);
        // A tax number that is none, refused with its message.
        auto *separadores = Controls::find<QTabWidget>(editor, QStringLiteral("TabControl"));
        separadores->setCurrentIndex(1);
        waitForPostedEvents();
        auto *nif = Controls::find<kvr_input>(editor, QStringLiteral("Campo"), 19);
        // The last digit of a Portuguese tax number is a check digit. For 12345678 the weights 9
        // down to 2 give 9+16+21+24+25+24+21+16 = 156, which leaves 2 when divided by 11, so the
        // digit is 11 - 2 = 9 and the 0 typed here is wrong.
        escreve(nif, QStringLiteral("123456780"));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        return cortes;
    }

    // The customer looked up and the attendance window opened for him, or what went wrong.
    struct Atendimento
    {
        // Points to the window without owning it. It is null exactly when falha holds a line, so
        // callers test it and return falha as their own result.
        fAtendimento *janela = nullptr;
        QStringList falha;
    };
    Atendimento abreAtendimento(const QString &codigo)
    {
        cliente(codigo);
        if (!m_desk->comando(5040))
            return {nullptr, {QStringLiteral("no command 5040")}};
        auto *janela = aberta<fAtendimento>();
        if (!janela)
            return {nullptr, {QStringLiteral("the attendance window did not open")}};
        return {janela, {}};
    }

    // Measures the attendance window with its history and then the four dialogs it can open: the
    // chooser first, then the three reached from the toolbar. Each handler closes its dialog
    // without choosing, so the window stays usable for the next step.
    QStringList atendimento(const QString &codigo)
    {
        QStringList cortes;
        const Atendimento aberto = abreAtendimento(codigo);
        if (!aberto.janela)
            return aberto.falha;
        fAtendimento *janela = aberto.janela;
        auto *linhas = Controls::find<DataGrid>(janela, QStringLiteral("Grelha"));
        linhas->setFocus();
        ficaNoArtigoLongo(*linhas);
        cortes << mostrado(janela, QStringLiteral("gr_Equivalencia"));
        cortes << cortaPaginas(QStringLiteral("lines and history"), janela);
        // A code shared by three articles: the chooser.
        DialogScript dialogs;
        // Queued before the code is typed, since the Tab after the code is what opens the chooser,
        // and it would otherwise wait for an operator.
        dialogs.expect<frmSelecionaArtigo>([&cortes](frmSelecionaArtigo &w) {
            cortes << corta(QStringLiteral("parent chooser"), &w);
            w.close();
        });
        // Starts from the last cell of the last line, so that Tab moves on from the existing lines
        // and the code is typed after them, not over one of them.
        linhas->setCurrentCell(linhas->rowCount() - 1, linhas->columnCount() - 1);
        Controls::press(Qt::Key_Tab);
        Controls::type(QStringLiteral("82 05 485 863"));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        // The three handlers are queued in the order in which the buttons below are triggered: PF,
        // Find, PC. Keep both orders in step when adding a button.
        dialogs.expect<fPesquisafornecedores>([&cortes](fPesquisafornecedores &w) {
            escreve(campo(&w, QStringLiteral("Campo(0)")), FornecedorLongo);
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
            cortes << corta(QStringLiteral("supplier price"), &w);
            w.close();
        });
        dialogs.expect<fPesquisaCliente>([&cortes](fPesquisaCliente &w) {
            escreve(campo(&w, QStringLiteral("Campo")), QStringLiteral("a"));
            Controls::click(Controls::find(&w, QStringLiteral("PushButton")));
            waitForPostedEvents();
            cortes << corta(QStringLiteral("customer search"), &w);
            w.close();
        });
        dialogs.expect<fPotencialCliente>([&cortes](fPotencialCliente &w) {
            cortes << corta(QStringLiteral("potential customer"), &w);
            w.close();
        });
        auto *barra = Controls::find<ButtonToolBar>(janela, QStringLiteral("Toolbar"));
        // Back on the article of the longest figures, for the supplier prices.
        ficaNoArtigoLongo(*linhas);
        for (const char *botao : {"PF", "Find"}) {
            // Triggers the action directly; the wait after it lets what the closed dialog posted
            // be handled before the next button.
            barra->button(QString::fromLatin1(botao))->trigger();
            waitForPostedEvents();
        }
        barra->button(QStringLiteral("PC"))->trigger();
        waitForPostedEvents();
        return cortes;
    }

    // Reaches the quote generator through the attendance window's OrcKey button, so the customer
    // and the attendance window have to be there first. The generator is looked up among the
    // loaded forms after the click, with no DialogScript.
    QStringList orcamento(const QString &codigo)
    {
        const Atendimento aberto = abreAtendimento(codigo);
        if (!aberto.janela)
            return aberto.falha;
        fAtendimento *janela = aberto.janela;
        Controls::find<ButtonToolBar>(janela, QStringLiteral("Toolbar"))
            ->button(QStringLiteral("OrcKey"))
            ->trigger();
        waitForPostedEvents();
        auto *gera = aberta<fGeraOrcamento>();
        if (!gera)
            return {QStringLiteral("the quote generator did not open")};
        QStringList cortes = cortaPaginas(QStringLiteral("quote lines"), gera);
        gera->close();
        return cortes;
    }

    // The article is typed and left with Tab before the first check, as leaving the field is what
    // brings its name onto the window. The suppliers list is then opened from the same window and
    // left without choosing.
    QStringList necessidade()
    {
        if (!m_desk->comando(5997))
            return {QStringLiteral("no command 5997")};
        auto *janela = aberta<frmAdNecessidade>();
        if (!janela)
            return {QStringLiteral("the new need window did not open")};
        QStringList cortes;
        escreve(campo(janela, QStringLiteral("cmp(0)")), Longo);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        cortes << corta(QStringLiteral("article with the longest name"), janela);
        DialogScript dialogs;
        dialogs.expect<JanelaLista>([&cortes](JanelaLista &w) {
            cortes << corta(QStringLiteral("suppliers list"), &w);
            w.reject();
        });
        Controls::click(Controls::find(janela, QStringLiteral("btLista(1)")));
        waitForPostedEvents();
        return cortes;
    }

    QStringList revisao()
    {
        QStringList cortes;
        DialogScript dialogs;
        // The login is queued ahead of the review, matching the order in which command 5996 shows
        // them. Both handlers have finished by the time the command returns, so cortes is complete
        // on the last line.
        login(dialogs);
        dialogs.expect<RupturaStocks>([&cortes](RupturaStocks &w) {
            // The window is measured only after btCarga has loaded the needs; before that the long
            // article's need is not in its grid.
            Controls::click(Controls::find(&w, QStringLiteral("btCarga")));
            waitForPostedEvents();
            cortes << corta(QStringLiteral("open needs"), &w);
            w.close();
        });
        if (!m_desk->comando(5996))
            return {QStringLiteral("no command 5996")};
        return cortes;
    }

    // A window the administrator opens, after confirming (first with nothing typed).
    template <typename T> QStringList administracao(int id, const QString &primeiro)
    {
        // T is the window the command opens after the confirmation. primeiro names a field to fill
        // with "ana" so that the window shows a record; an empty name skips this, as the
        // Parametros road does.
        QStringList cortes;
        DialogScript dialogs;
        dialogs.expect<frmConfirma>([&cortes](frmConfirma &w) {
            // The first click, with nothing typed, brings the refusal, which the message-box hook
            // records. The dialog stays open after it, is measured in that state and is then
            // filled properly.
            Controls::click(Controls::find(&w, QStringLiteral("btConfUt")));
            waitForPostedEvents();
            cortes << corta(QStringLiteral("administrator's confirmation"), &w);
            escreve(campo(&w, QStringLiteral("cmp(8)")), QStringLiteral("ana"));
            escreve(campo(&w, QStringLiteral("cmp(9)")), Senha);
            Controls::click(Controls::find(&w, QStringLiteral("btConfUt")));
        });
        dialogs.expect<T>([&cortes, primeiro](T &w) {
            if (!primeiro.isEmpty()) {
                escreve(campo(&w, primeiro), QStringLiteral("ana"));
                Controls::press(Qt::Key_Tab);
                waitForPostedEvents();
            }
            cortes << cortaPaginas(QString::fromLatin1(T::staticMetaObject.className()), &w);
            w.close();
        });
        if (!m_desk->comando(id))
            return {QStringLiteral("no command %1").arg(id)};
        return cortes;
    }

    QStringList listaDeClientes()
    {
        QStringList cortes;
        // Empties the code first, because an earlier row may have left a customer in the shared
        // main window and the list is wanted for every customer.
        cliente(QString());
        DialogScript dialogs;
        dialogs.expect<JanelaLista>([&cortes](JanelaLista &w) {
            cortes << corta(QStringLiteral("customers list"), &w);
            w.reject();
        });
        Controls::click(Controls::find(&principal(), QStringLiteral("bt_Terceiros")));
        waitForPostedEvents();
        return cortes;
    }

    // Calls the printer choice directly, without going through a window of the desk. modelo and
    // vias are only there because the call needs them; nothing reads them afterwards, as the
    // dialog is closed without a choice and only its fit matters.
    QStringList impressao()
    {
        QStringList cortes;
        DialogScript dialogs;
        dialogs.expect<Impressao>([&cortes](Impressao &w) {
            cortes << corta(QStringLiteral("print set-up"), &w);
            w.close();
        });
        Impressora impressora;
        impressora.bd = &db();
        QString modelo;
        qint16 vias = 0;
        impressora.EscolheImpressora(
            valor(QStringLiteral("SELECT TpDocND FROM kvr_Parametros WHERE Numero = 1")).toString(),
            modelo, vias);
        return cortes;
    }

    // Also calls its class directly: PedeCodigo() opens the prompt, whose handler must be queued
    // before it. The code is set but not confirmed, so no search follows.
    QStringList pesquisaDeArtigo()
    {
        QStringList cortes;
        DialogScript dialogs;
        dialogs.expect<frmPesquisa>([&cortes](frmPesquisa &w) {
            auto *codigo = Controls::find<UcInput>(&w, QStringLiteral("UcInput"));
            codigo->setFocus();
            codigo->setText(Longo);
            cortes << corta(QStringLiteral("article-code prompt"), &w);
            w.close();
        });
        cl_Pesquisa pesquisa;
        pesquisa.bd = &db();
        pesquisa.PedeCodigo();
        return cortes;
    }

    QStringList ligacaoErp()
    {
        // Lives on the stack and is opened with show(), which returns at once, so it needs no
        // DialogScript. It is destroyed on return, before its parent, and so never deleted twice.
        ErpConnectionDialog janela(&principal());
        janela.setValues(QStringLiteral("/srv/erp/empresas/auto-pecas-braga/dados"),
                         QStringLiteral("1"), QStringLiteral("auto-pecas-braga"),
                         QStringLiteral("ana"));
        janela.show();
        waitForPostedEvents();
        const QStringList cortes = corta(QStringLiteral("ERP connection values"), &janela);
        janela.close();
        return cortes;
    }

    // The road that fills a window, and what it cut on the way.
    QStringList percorre(const QString &estrada, const QString &codigo)
    {
        if (estrada == QLatin1String("paineis"))
            return paineis(codigo);
        if (estrada == QLatin1String("fornecedor"))
            return fornecedor();
        if (estrada == QLatin1String("folha"))
            return folha(codigo);
        if (estrada == QLatin1String("editor"))
            return editor(codigo);
        if (estrada == QLatin1String("atendimento"))
            return atendimento(codigo);
        if (estrada == QLatin1String("orcamento"))
            return orcamento(codigo);
        // The windows a command opens on the article chosen in the consultations.
        const std::map<QString, std::function<QStringList()>> comandos{
            {QStringLiteral("consulta"),
             [this] {
                 return abreComando<frmAdicionaArtigo>(5030, QStringLiteral("price entry"));
             }},
            {QStringLiteral("ficha de cliente"),
             [this] { return abreComando<FrmClientes>(5009, QStringLiteral("customer card")); }},
            {QStringLiteral("ficha de artigo"),
             [this] { return abreComando<FrmArtigos>(5020, QStringLiteral("article card")); }},
            {QStringLiteral("equivalencias"),
             [this] {
                 return abreComando<frmFichaEquivalente>(5021, QStringLiteral("equivalence card"));
             }},
            {QStringLiteral("informacao"), [this] {
                 return abreComando<frmInformar>(5004, QStringLiteral("last sales and purchases"));
             }}};
        if (const auto comando = comandos.find(estrada); comando != comandos.end()) {
            clienteEArtigo(codigo);
            return comando->second();
        }
        if (estrada == QLatin1String("pesquisa")) {
            clienteEArtigo(codigo);
            QStringList cortes =
                abreComando<frmNewPesquisa>(5002, QStringLiteral("equivalence search"));
            // When the command failed, cortes already says so and aberta() returns null, so the
            // second check is skipped without adding another line.
            if (auto *janela = aberta<frmNewPesquisa>()) {
                Controls::click(Controls::find(janela, QStringLiteral("btPesq")));
                waitForPostedEvents();
                cortes << corta(QStringLiteral("equivalences found"), janela);
            }
            return cortes;
        }
        if (estrada == QLatin1String("artigo geral")) {
            clienteEArtigo(codigo);
            auto *consultas = Controls::find<DataGrid>(&principal(), QStringLiteral("gr_Base"));
            // clienteEArtigo() left the long article as the current line, so the double click on
            // the current index opens the window on that article.
            Controls::doubleClick(consultas->viewport(),
                                  consultas->visualRect(consultas->currentIndex()).center());
            waitForPostedEvents();
            auto *janela = aberta<frmArtigosGeral>();
            if (!janela)
                return {QStringLiteral("the general article window did not open")};
            return cortaPaginas(QStringLiteral("general article window"), janela);
        }
        if (estrada == QLatin1String("necessidade"))
            return necessidade();
        if (estrada == QLatin1String("revisao"))
            return revisao();
        // The leading :: takes the class of that name from the global namespace.
        if (estrada == QLatin1String("parametros"))
            return administracao<::Parametros>(114, QString());
        if (estrada == QLatin1String("utilizadores"))
            return administracao<frmUtilizador>(115, QStringLiteral("Campo(0)"));
        if (estrada == QLatin1String("clientes"))
            return listaDeClientes();
        if (estrada == QLatin1String("impressao"))
            return impressao();
        if (estrada == QLatin1String("pesquisa de artigo"))
            return pesquisaDeArtigo();
        if (estrada == QLatin1String("ligacao"))
            return ligacaoErp();
        return {QStringLiteral("no road \"%1\"").arg(estrada)};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Set before the shop is filled or a window is created, so that nothing reads or writes
        // the settings of the user who runs the test.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        m_shop = std::make_unique<TestDatabase>();
        m_settings = DemoShopFixture::fill(*m_shop, Senha, ErpShop::password());
        FicheiroConfig = m_settings;

        // The longest values: an article coded and named as long as the table takes, at
        // 99.999,99, that customers 3, 5 and 6 asked about today; a document of 30 lines for
        // customer 5 and a work sheet of the article, in series of the longest name and numbered
        // near the last number there is.
        QCOMPARE(Longo.size(), 15);
        QCOMPARE(NomeLongo.size(), 80);
        db().Executa(
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, PVPSIVA, PVALSIVA, "
                           "PVP3_SEM_IVA, ULTPRCOM, ULTPMP, STDISP, TOTENCFO, TOTENCCL, "
                           "INACTIVO) VALUES (?, ?, ?, ?, ?, ?, ?, 99999, 0, 0, 0)"),
            {Longo, NomeLongo, PrecoMaior, PrecoMaior, PrecoMaior, PrecoMaior, PrecoMaior});
        // A supplier of the longest name, its price of the article and an open need of it.
        db().Executa(QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME, INACTIVO) VALUES (?, ?, 0)"),
                     {FornecedorLongo, QStringLiteral("Distribuidora Internacional de Peças e "
                                                      "Acessórios para Automóveis Ligeiros, Lda")});
        db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, Preco, "
                                    "RefForn, Obs) VALUES (?, ?, ?, ?, ?, ?)"),
                     {FornecedorLongo, Longo, Clock::now(), PrecoMaior,
                      QStringLiteral("REF-KIT-DIST-2.0D-99"),
                      QStringLiteral("Preço de tabela, entrega em 48 horas")});
        // Processado is 0, so the need is still open and the review window lists it.
        db().Executa(
            QStringLiteral("INSERT INTO kvr_Necessidades (Artigo, RefArt, DataPedido, Qtd, "
                           "Fornec, PrUnit, Processado, Utilizador) "
                           "VALUES (?, ?, ?, 99999, ?, ?, 0, 'ana')"),
            {Longo, QStringLiteral("REF-KIT-DIST-2.0D-99"), Clock::now(), FornecedorLongo,
             PrecoMaior});
        // The same customers that the rows of the main window and the attendance sheet use; each
        // needs a consultation of the long article for ficaNoArtigoLongo() to find its line.
        for (const char *c : {"3", "5", "6"})
            db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Clientes (Cliente, Artigo, Data, "
                                        "Preco, Quantidade, Obs, Utilizador) "
                                        "VALUES (?, ?, ?, ?, 1, '', 'ana')"),
                         {QString::fromLatin1(c), Longo, Clock::now(), PrecoMaior});
        auto sessao = ErpShop::connect(ShopDatabase::erpFolderFor(m_settings),
                                       QString::fromLatin1(ErpSeed::CompanyCode), m_settings);
        QVERIFY(sessao);
        // Each of these lines asks for 2 units, hence the stock of at least 2, and the order by
        // code makes the choice the same on each run. LIMIT gets 29, as the long article fills the
        // first line.
        RecordsetPtr artigos = db().AbreRecordset(
            QStringLiteral("SELECT CODIGO FROM ARTIGOS WHERE STDISP >= 2 AND INACTIVO = 0 "
                           "ORDER BY CODIGO LIMIT ?"),
            {LinhasDocumento - 1});
        QVector<TestLine> linhas{{Longo, Currency(1), Currency(PrecoMaior)}};
        for (; !artigos->Eof(); artigos->MoveNext())
            linhas.append({artigos->value(0).toString(), Currency(2), Currency(12.5)});
        // Fails here when the demo shop has fewer than 29 articles in stock, and not later as a
        // document that looks cut short.
        QCOMPARE(linhas.size(), LinhasDocumento);
        const QString tipoNota =
            valor(QStringLiteral("SELECT TpDocND FROM kvr_Parametros WHERE Numero = 1")).toString();
        const QString tipoOficina = valor(QStringLiteral("SELECT TpDocFO FROM kvr_Parametros "
                                                         "WHERE Numero = 1"))
                                        .toString();
        // The key's length checked further down counts on a type of three characters.
        QCOMPARE(tipoOficina.size(), 3);
        // Gives each type its long series by copying the description and origin of its series 'A',
        // then sets the last number used. The counter is kept by year, so it has to be this
        // year's, because the documents below are dated today.
        for (const auto &[tipo, serie] :
             {std::pair{tipoNota, SerieLonga}, {tipoOficina, SerieOficina}}) {
            db().Executa(QStringLiteral("INSERT INTO NOMSERIE (TIPODOC, SERIE, DESCR, Origem) "
                                        "SELECT TIPODOC, ?, DESCR, Origem FROM NOMSERIE "
                                        "WHERE TIPODOC = ? AND SERIE = 'A'"),
                         {serie, tipo});
            db().Executa(QStringLiteral("INSERT INTO NUMERACAO (TIPODOC, SERIE, ANO, ULTIMO) "
                                        "VALUES (?, ?, ?, ?)"),
                         {tipo, serie, Clock::today().year(), NumeroAlto});
        }
        // Makes the long series the default for this document type. It comes before the read
        // below, which takes type and series from the same record to create the documents.
        db().Executa(QStringLiteral("UPDATE kvr_Parametros SET SerieND = ? WHERE Numero = 1"),
                     {SerieLonga});
        RecordsetPtr tipo = db().AbreRecordset(
            QStringLiteral("SELECT TpDocND, SerieND FROM kvr_Parametros WHERE Numero = 1"));
        auto documento =
            ErpShop::newDocument(*sessao, tipo->value(0).toString(), QStringLiteral("5"), linhas,
                                 Clock::today(), tipo->value(1).toString());
        QVERIFY(documento);
        m_documento = ErpShop::save(*sessao, *documento);
        QVERIFY(m_documento > 0);
        // One line is enough: this document is there for its converted banner, not for its length.
        auto convertido =
            ErpShop::newDocument(*sessao, tipo->value(0).toString(), QStringLiteral("5"),
                                 {linhas.first()}, Clock::today(), tipo->value(1).toString());
        QVERIFY(convertido);
        m_convertido = ErpShop::save(*sessao, *convertido);
        QVERIFY(m_convertido > 0);
        db().Executa(QStringLiteral("UPDATE DOCGCCAB SET CONVERT = -1 WHERE TPDOC = ? AND "
                                    "SERIE = ? AND NNUMDOC = ?"),
                     {tipo->value(0), tipo->value(1), m_convertido});
        auto folha = ErpShop::newDocument(*sessao, tipoOficina, QStringLiteral("5"),
                                          {linhas.first()}, Clock::today(), SerieOficina);
        QVERIFY(folha);
        const qint32 numeroFolha = ErpShop::save(*sessao, *folha);
        // Proves that the ERP took the seeded counter: 2147483600 was the last number, so the
        // sheet is 2147483601. If the series or the year did not match, the number would be short
        // and the keys would no longer be the longest.
        QCOMPARE(numeroFolha, NumeroAlto + 1);
        sessao->Desligar();
        // Each key as the lists write it; the work sheets' list of an article takes the first
        // eight figures of the number.
        const QString chaveFolha =
            QStringLiteral("%1/%2/%3").arg(tipoOficina, SerieOficina).arg(numeroFolha);
        // Three characters of type, ten of "OFICINA-01", ten figures and two slashes make 25.
        QCOMPARE(chaveFolha.size(), 25);
        // chopped(2) drops the last two figures, so 2147483601 becomes 21474836, the eight that
        // the article's work-sheet list shows. Both forms are listed because different windows
        // show different ones.
        codigos() = QStringList{Longo, chaveFolha, chaveFolha.chopped(2)};
        for (const qint32 numero : {m_documento, m_convertido})
            codigos() << QStringLiteral("%1/%2/%3").arg(tipoNota, SerieLonga).arg(numero);

        // Built last, on a shop that already has its series, documents and prices, and after the
        // fixture's own ERP session has been closed.
        m_desk = std::make_unique<MainWindowOnShop>(db());
        QVERIFY(m_desk->isActive());
    }
    void cleanupTestCase()
    {
        // The desk works on the shop's database, so it closes before that database goes.
        m_desk.reset();
        m_shop.reset();
    }
    void cleanup()
    {
        // Runs after every row. Several roads return with their window still open, and aberta() in
        // the next row would find that one; the wait lets the closing finish before the next road
        // starts.
        FormRegistry::unloadAll();
        waitForPostedEvents();
    }

    void everyTextIsShownWhole_data()
    {
        QTest::addColumn<QString>("estrada");
        QTest::addColumn<QString>("codigo");
        // The row's name says the window, the road that fills it and the longest values it shows.
        const auto linha = [](const char *nome, const char *estrada, const char *codigo = "5") {
            QTest::newRow(nome) << QString::fromLatin1(estrada) << QString::fromLatin1(codigo);
        };
        linha("main window: customer 3, article of the longest figures, documents", "paineis", "3");
        linha("main window: customer 5, credit verdict, 30-line document", "paineis", "5");
        linha("main window: customer 6, credit verdict", "paineis", "6");
        linha("main window: supplier of the longest name, its prices", "fornecedor");
        linha("attendance sheet: customer 3, article of the longest figures", "folha", "3");
        linha("attendance sheet: customer 5, article of the longest figures", "folha", "5");
        linha("attendance sheet: customer 6, article of the longest figures", "folha", "6");
        linha("sales editor: customer 5, pending items, lists, 30-line document", "editor");
        linha("attendance window: customer 5, history, chooser, search, supplier price",
              "atendimento");
        linha("quote generator: customer 5's consultations", "orcamento");
        linha("price entry: customer 5, article of the longest figures", "consulta");
        linha("customer card: customer 5, its prices", "ficha de cliente");
        linha("article card: article of the longest figures", "ficha de artigo");
        linha("equivalence card: article of the longest figures", "equivalencias");
        linha("equivalence search: article of the longest figures", "pesquisa");
        linha("last sales and purchases: article of the longest figures", "informacao");
        linha("general article window: article of the longest figures", "artigo geral");
        linha("new need: article of the longest name, suppliers list", "necessidade");
        linha("needs review: need of the longest figures", "revisao");
        linha("settings: after the administrator's confirmation", "parametros");
        linha("operators: operator ana", "utilizadores");
        linha("customers list: every customer", "clientes");
        linha("print set-up: the document type's models", "impressao");
        linha("article-code prompt: article of the longest figures", "pesquisa de artigo");
        linha("ERP connection values: a long folder", "ligacao");
    }
    // Runs one road and fails with all its lines at once, so a single run shows each cut of the
    // row instead of stopping at the first.
    void everyTextIsShownWhole()
    {
        QFETCH(QString, estrada);
        QFETCH(QString, codigo);
        QList<MessageBoxRequest> caixas;
        // Stays in force until the end of the method, so each box the road raises is recorded and
        // answered instead of blocking it: Ok where the box offers it, otherwise its default
        // button. caixas is declared before the guard and so outlives it.
        MessageBoxHookGuard respostas([&caixas](const MessageBoxRequest &r) {
            caixas << r;
            return r.buttons.contains(MessageBoxButton::Ok) ? MessageBoxButton::Ok
                                                            : r.defaultButton;
        });
        principal().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principal()));
        QStringList cortes = percorre(estrada, codigo);
        // The boxes are measured from their recorded requests once the road has ended, so a box
        // raised inside a dialog's handler counts as well.
        for (const MessageBoxRequest &caixa : std::as_const(caixas))
            cortes << FitCheck::cuts(caixa);
        // The failure message gives only the number, so the lines themselves are logged first. The
        // number includes steps that could not be done as well as texts cut.
        for (const QString &corte : std::as_const(cortes))
            qWarning().noquote() << corte;
        QVERIFY2(cortes.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts cut (above)").arg(cortes.size())));
    }

    // The desk's boxes of a short message, as the windows show them: each is as wide as its
    // title and the title bar's buttons.
    void messageBoxHoldsItsTitle_data()
    {
        // A row fills either the field or the text and leaves the other empty, and tipo goes with
        // that choice: 1 for the field alone, 2 for a text.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        QTest::newRow("invalid tax number") << QString() << "NIF inválido!" << 2;
        QTest::newRow("invalid value") << QString() << "Valor inválido!" << 2;
        QTest::newRow("missing information") << QString() << "Falta informação!" << 2;
        QTest::newRow("missing field") << "Tipo" << QString() << 1;
    }
    void messageBoxHoldsItsTitle()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        QList<MessageBoxRequest> caixas;
        MessageBoxHookGuard respostas([&caixas](const MessageBoxRequest &r) {
            caixas << r;
            return MessageBoxButton::Ok;
        });
        // The column is an int because that is what the rows hold; the call takes a qint16, hence
        // the cast.
        Mod_Tools::Mensagem(campo, texto, qint16(tipo));
        // Exactly one box is demanded before first() is used, as first() on an empty list is not
        // allowed. The title is compared too, since it is the text whose width is being tested.
        QCOMPARE(caixas.size(), 1);
        QCOMPARE(caixas.first().title, QStringLiteral("Informação"));
        const QStringList cortes = FitCheck::cuts(caixas.first());
        QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join(QLatin1Char('\n'))));
    }
};

// Supplies main() with the application object and runs the slots. The class with Q_OBJECT is
// declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(tst_WholeOnScreen)
#include "tst_WholeOnScreen.moc"
