// The attendance window as the operator serves a customer with it: the customer found first when
// none is given, his consultations, a keyed line for any code priced at his last price of the
// article, the panel and history grids of the current line, the toolbar's dialogs and the quote
// generator, and the ERP login of the confirm button, whose session closes with the window.

#include "AttendanceOperator.h"
#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PlainMoney.h"
#include "PostedEvents.h"
#include "SalesShop.h"

#include "articles/frmSelecionaArtigo.h"
#include "attendance/fAtendimento.h"
#include "attendance/fGeraOrcamento.h"
#include "customers/fPesquisaCliente.h"
#include "customers/fPesquisafornecedores.h"
#include "customers/fPotencialCliente.h"
#include "erp/DocumentoComercial.h"
#include "erp/SessaoApi.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ButtonToolBar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PropertyPanel.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/RegionalSettings.h"
#include "platform/values/ValueConversions.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QtTest>

namespace {

// The caption expected on the message boxes that the tests name through MessageBoxScript::expect.
const QString Info = QStringLiteral("Informação");
// The clock is fixed to this day in init(), so a keyed line is expected to carry 2025-06-30
// whatever day the tests run.
const QDate Hoje(2025, 6, 30);

// One cell as text that does not depend on its stored type, so that a whole line can be compared
// as one string. Money goes through plainMoney: a Currency of 72500 units comes out as "7.25".
QString celula(const DataGrid &grelha, int linha, const QString &chave)
{
    const QVariant v = grelha.value(linha, chave);
    if (v.metaType() == QMetaType::fromType<Currency>())
        return plainMoney(v.value<Currency>());
    // Dates and date-times both come out as the ISO day. The time is dropped on purpose of the
    // comparison: the consultation stored for 2025-05-02 at 11:00 reads "2025-05-02".
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return v.toDate().toString(Qt::ISODate);
    return Mod_Tools::ValorTexto(v);
}

// The customer search answered: the text searched, then the customer's row chosen; an empty
// code closes the search without a choice.
void procura(DialogScript &dialogos, const QString &texto, const QString &codigo)
{
    // The answer is queued here and runs later, when the search opens, so the lambda copies both
    // texts; the references passed in may be gone by then.
    dialogos.expect<fPesquisaCliente>([=](fPesquisaCliente &w) {
        auto *campo = Controls::find<kvr_input>(&w, QStringLiteral("Campo"));
        campo->setFocus();
        Controls::type(texto);
        Controls::click(Controls::find(&w, QStringLiteral("PushButton")));
        // The grid is read after the posted events have run, so that rows filled as a result of
        // the click are there.
        waitForPostedEvents();
        auto *grelha = Controls::find<DataGrid>(&w, QStringLiteral("Grelha"));
        for (int r = 0; r < grelha->rowCount(); ++r)
            if (!codigo.isEmpty() && grelha->value(r, 0).toString() == codigo) {
                // The row is picked with a double click at the centre of its first cell, in
                // viewport coordinates, as visualRect gives them.
                Controls::doubleClick(grelha->viewport(),
                                      grelha->visualRect(grelha->model()->index(r, 0)).center());
                // Leaving here keeps the close below for the case without a choice. A code that is
                // not among the rows also ends there, and then shows up as a customer missing from
                // the window.
                return;
            }
        w.close();
    });
}

} // namespace

// Qt Test runs initTestCase once, init and cleanup around each data row, and cleanupTestCase at
// the end. The shop and its database are shared by all the tests, while the main window and the
// clock are made anew for each row. A test that changes stored data must therefore undo it or rely
// on init to do so, because other tests count the same rows.
class tst_fAtendimento : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_shop;
    std::unique_ptr<ClockOverride> m_relogio;
    std::unique_ptr<QMainWindow> m_principal;
    // Not an owner: the pointer turns null when the window is destroyed, which is how the closing
    // tests check that it went. The helpers that go through w() need the window alive.
    QPointer<fAtendimento> m_janela;
    AcessoDados &db() { return m_shop->db(); }

    fAtendimento &w() { return *m_janela; }
    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return Controls::find<T>(m_janela.data(), nome);
    }
    DataGrid *grelha() { return controlo<DataGrid>(QStringLiteral("Grelha")); }
    bool visivel(const char *nome) { return controlo(QString::fromLatin1(nome))->isVisible(); }

    // As the main window's command opens it.
    void abre(const QString &cliente)
    {
        // Nothing here deletes the window. It goes when a test closes it through its buttons, or
        // else through FormRegistry::unloadAll() in cleanup.
        m_janela = new fAtendimento;
        // The order matters: the database is set before Load(), and the mode and customer before
        // mostra(). With an empty customer the search opens from here, so its answer has to be
        // queued before abre() is called.
        w().bd = &db();
        w().Load();
        w().iModo = 1;
        w().sTerceiro = cliente;
        w().mostra(m_principal.get());
        waitForPostedEvents();
    }

    // A line as "Artigo|Data|NOME|Preco".
    QString linha(int r)
    {
        // Four cells give three separators, so a line with nothing in these columns reads "|||".
        QStringList v;
        for (const char *chave : {"Artigo", "Data", "NOME", "Preco"})
            v << celula(*grelha(), r, QString::fromLatin1(chave));
        return v.join(u'|');
    }

    void escreveCelula(int r, const QString &chave, const QString &valor)
    {
        AttendanceOperator::typeIntoCell(*grelha(), r, chave, valor);
    }

    // Triggers the toolbar's action directly and lets the posted events run. A modal dialog opened
    // by the action is answered during this call, so its script must be queued first.
    void botao(const char *chave)
    {
        controlo<ButtonToolBar>(QStringLiteral("Toolbar"))
            ->button(QString::fromLatin1(chave))
            ->trigger();
        waitForPostedEvents();
    }

    // Makes a line current by its first cell and waits, so that the panel, the note and the
    // history grids can be read right after the call.
    void vaiParaLinha(int r)
    {
        grelha()->setFocus();
        grelha()->setCurrentCell(r, 0);
        waitForPostedEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before anything is formatted, since the panel's expected texts hold a decimal comma,
        // such as "25,50", while the texts made by linha() hold a point.
        RegionalSettings::setCurrent(RegionalSettings());
        // C1's first consultation, A1 on 2024-03-01 at 9.50, is not added below: it comes with the
        // shop.
        m_shop = std::make_unique<SalesShop>();
        // C1: a second consultation, with a note, and sales of A1 (the newer at 7.25) and B2.
        const qint32 id = m_shop->addConsultation(QStringLiteral("C1"), QStringLiteral("B2"),
                                                  Currency::fromUnits(240000),
                                                  QDateTime(QDate(2025, 5, 2), QTime(11, 0)));
        db().Executa(QStringLiteral("UPDATE kvr_Precos_Clientes SET Obs = 'Quer da marca' WHERE "
                                    "Id_Preco = ?"),
                     {id});
        QVERIFY(m_shop->storeDocument(
            QStringLiteral("FAC"), QStringLiteral("C1"),
            {{QStringLiteral("A1"), Currency::fromUnits(10000), Currency::fromUnits(80000)}},
            QDate(2025, 4, 1)));
        // The newer of C1's two sales of A1. Its 72500 units are the 7.25 expected as the price of
        // a keyed line, against 8.00 for the sale of April.
        QVERIFY(m_shop->storeDocument(
            QStringLiteral("FAC"), QStringLiteral("C1"),
            {{QStringLiteral("A1"), Currency::fromUnits(20000), Currency::fromUnits(72500)}},
            QDate(2025, 5, 1)));
        // A sale to another customer, later and dearer than both of C1's. It would give 9.00
        // instead of 7.25 if the last price were taken without regard to the customer, and it is
        // the one row expected in C1's grid of sales to others.
        QVERIFY(m_shop->storeDocument(
            QStringLiteral("FAC"), QStringLiteral("C2"),
            {{QStringLiteral("A1"), Currency::fromUnits(10000), Currency::fromUnits(90000)}},
            QDate(2025, 5, 3)));
        // A maker's code of A1 alone, and one shared by A1 and B2.
        m_shop->addEquivalent(QStringLiteral("A1"), QStringLiteral("MK-100"));
        m_shop->addEquivalent(QStringLiteral("A1"), QStringLiteral("DUO 7"));
        // The same code on a second article is what brings up the chooser for "DUO 7". A1 has two
        // equivalents in all, the count expected in gr_Equivalencia.
        m_shop->addEquivalent(QStringLiteral("B2"), QStringLiteral("DUO 7"));
    }
    void init()
    {
        m_shop->makeCurrent();
        // C2 starts each test without consultations, because one test adds two for him and others
        // expect his grid to be empty.
        db().Executa(QStringLiteral("DELETE FROM kvr_Precos_Clientes WHERE Cliente = 'C2'"));
        m_relogio = std::make_unique<ClockOverride>(QDateTime(Hoje, QTime(9, 0)));
        m_principal = std::make_unique<QMainWindow>();
        m_principal->setCentralWidget(new WorkArea);
        m_principal->resize(1500, 1000);
        m_principal->show();
        // The tests type into whatever control has the focus, so the main window has to be active
        // before any of them starts.
        QVERIFY(QTest::qWaitForWindowActive(m_principal.get()));
    }
    void cleanup()
    {
        // The forms go first and their posted events are let run, so that none is left when the
        // main window they were shown in is destroyed. The clock stays fixed until after that.
        FormRegistry::unloadAll();
        waitForPostedEvents();
        m_principal.reset();
        m_relogio.reset();
    }
    // The shop goes last, because the forms hold a pointer to its database; the cleanup of the
    // last test has already unloaded them.
    void cleanupTestCase() { m_shop.reset(); }

    void withoutACustomerTheSearchComesFirst_data()
    {
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("a customer chosen") << "C1";
        QTest::newRow("none chosen") << "";
    }
    void withoutACustomerTheSearchComesFirst()
    {
        QFETCH(QString, escolhido);
        MessageBoxScript caixas;
        DialogScript dialogos;
        // Queued before the window is opened, since the search appears while abre() is still
        // running. The empty code makes the search close without a choice.
        procura(dialogos, QStringLiteral("Oficina"), escolhido);
        abre(QString());
        QVERIFY(w().isVisible());
        QCOMPARE(w().windowTitle(), QStringLiteral("Atendimento"));
        // Holds for both rows: the chosen code is in the field, or the field is empty when none
        // was chosen.
        QCOMPARE(controlo<kvr_input>(QStringLiteral("Campo(0)"))->text(), escolhido);
        if (escolhido.isEmpty()) {
            QCOMPARE(grelha()->rowCount(), 0);
            return;
        }
        // Every consultation of the customer, oldest first.
        QCOMPARE(grelha()->rowCount(), 2);
        QCOMPARE(linha(0), QStringLiteral("A1|2024-03-01|Filtro de óleo|9.50"));
        QCOMPARE(linha(1), QStringLiteral("B2|2025-05-02|Pastilhas de travão|24.00"));
        QCOMPARE(grelha()->column(QStringLiteral("Id_Preco")).caption(), QStringLiteral("UPC"));
        for (const char *oculta : {"Qtd", "Obs", "Id_Preco"})
            QVERIFY(grelha()->column(QString::fromLatin1(oculta)).isHidden());
        QVERIFY(grelha()->column(QStringLiteral("Data")).isReadOnly());
        // A column that takes no focus is passed over by Tab, which is why a keyed code leads from
        // the article straight to the name.
        QVERIFY(!grelha()->column(QStringLiteral("Data")).isFocusable());
        QVERIFY(caixas.shown().isEmpty());
    }

    // A keyed line takes its article, today's date, the name and the customer's last sale price
    // of the article it resolved to; a code of no article is refused.
    void aKeyedLineBecomesItsArticle_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("escolha");  // in the chooser; "-" when none comes
        QTest::addColumn<QString>("esperada"); // the line, or "" when refused
        QTest::newRow("an article code") << "A1"
                                         << "-"
                                         << "A1|2025-06-30|Filtro de óleo|7.25";
        QTest::newRow("a maker's code of one article") << "MK-100"
                                                       << "-"
                                                       << "A1|2025-06-30|Filtro de óleo|7.25";
        // The price is 0.00 although C1 has a consultation of B2 at 24.00: no sale of B2 to him is
        // stored, and the price comes from sales, not from consultations.
        QTest::newRow("a code of two articles, one chosen")
            << "DUO 7"
            << "B2"
            << "B2|2025-06-30|Pastilhas de travão|0.00";
        // Here the empty choice means that the chooser opens and is closed without one, unlike
        // "-", for which no chooser is expected. The outcome is the same refusal as for an unknown
        // code.
        QTest::newRow("a code of two articles, none chosen") << "DUO 7"
                                                             << ""
                                                             << "";
        QTest::newRow("a code of no article") << "NADA"
                                              << "-"
                                              << "";
    }
    void aKeyedLineBecomesItsArticle()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, escolha);
        QFETCH(QString, esperada);
        abre(QStringLiteral("C1"));
        MessageBoxScript caixas;
        DialogScript dialogos;
        if (escolha != QLatin1String("-"))
            AttendanceOperator::answerChooser(dialogos, escolha);
        if (esperada.isEmpty())
            caixas.expect(Info, QStringLiteral("Artigo não existente!"), MessageBoxButton::Ok);
        // The new line after the last: Tab past the last cell adds it.
        grelha()->setFocus();
        grelha()->setCurrentCell(1, grelha()->columnCount() - 1);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        QCOMPARE(grelha()->rowCount(), 3);
        QCOMPARE(grelha()->currentRow(), 2);
        Controls::type(digitado);
        // Leaving the cell is what has the code looked up; the chooser and the refusal both come
        // during this key press or the events after it.
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();

        if (esperada.isEmpty()) {
            // A refused code leaves nothing behind: the typed text is gone, no date, name or price
            // was filled in, and the cursor is back in the article cell for another try.
            QCOMPARE(linha(2), QStringLiteral("|||"));
            QCOMPARE(grelha()->currentColumn(), 0);
            return;
        }
        QCOMPARE(linha(2), esperada);
        QCOMPARE(grelha()->recordset()->fieldInfo(1).name, QStringLiteral("Data"));
        // The panel shows the article, without the supplier quote.
        auto *painel = controlo<PropertyPanel>(QStringLiteral("PropertyGrid"));
        QVERIFY(painel->category(QStringLiteral("Preços")));
        QVERIFY(!painel->category(QStringLiteral("UPOF")));
        // On to the name, which takes the focus though it cannot be changed.
        QCOMPARE(grelha()->currentColumn(), grelha()->columnIndex(QStringLiteral("NOME")));
        QVERIFY(caixas.shown().isEmpty());
    }

    void aPriceMustBeANumber()
    {
        abre(QStringLiteral("C1"));
        MessageBoxScript caixas;
        caixas.expect(Info, QStringLiteral("Valor inválido!"), MessageBoxButton::Ok);
        escreveCelula(0, QStringLiteral("Preco"), QStringLiteral("abc"));
        // The refused text leaves the old price of 9.50 standing, and the rest of the line with
        // it.
        QCOMPARE(linha(0), QStringLiteral("A1|2024-03-01|Filtro de óleo|9.50"));
    }

    void theCurrentLineFillsThePanelAndTheHistory()
    {
        abre(QStringLiteral("C1"));
        MessageBoxScript caixas;
        vaiParaLinha(1);
        QCOMPARE(controlo<kvr_input>(QStringLiteral("txtObs"))->text(),
                 QStringLiteral("Quer da marca"));
        auto *painel = controlo<PropertyPanel>(QStringLiteral("PropertyGrid"));
        QCOMPARE(painel->value(QStringLiteral("Preços"), QStringLiteral("PVP 1")),
                 QStringLiteral("25,50"));
        vaiParaLinha(0);
        QCOMPARE(controlo<kvr_input>(QStringLiteral("txtObs"))->text(), QString());
        QCOMPARE(painel->value(QStringLiteral("Preços"), QStringLiteral("PVP 1")),
                 QStringLiteral("10,00"));
        // A1's equivalents, its sales to C1 (newest first) and to others, and its purchases.
        const auto linhas = [&](const char *nome) {
            return controlo<DataGrid>(QString::fromLatin1(nome))->rowCount();
        };
        QCOMPARE(linhas("gr_Equivalencia"), 2);
        QCOMPARE(linhas("gr_Ultimas"), 2);
        // The sale of May at 7.25 has to stand above the one of April at 8.00. The cell is
        // converted to Currency so that amounts are compared, not their texts.
        QCOMPARE(
            Mod_Tools::ValorMoeda(
                controlo<DataGrid>(QStringLiteral("gr_Ultimas"))->value(0, QStringLiteral("Pr"))),
            Currency::fromUnits(72500));
        QCOMPARE(linhas("gr_UltimasOutros"), 1);
        QCOMPARE(controlo<DataGrid>(QStringLiteral("gr_UPF"))->rowCount(), 0);

        // The tabs show one history grid at a time, over the tab control's page.
        auto *abas = controlo<QTabWidget>(QStringLiteral("TabControl"));
        QCOMPARE(abas->count(), 4);
        QCOMPARE(abas->tabText(2), QStringLiteral("Últimas Vendas a outros clientes"));
        QVERIFY(visivel("gr_Equivalencia") && !visivel("gr_Ultimas"));
        abas->setCurrentIndex(1);
        QVERIFY(!visivel("gr_Equivalencia") && visivel("gr_Ultimas"));
        // geometry() is relative to a widget's parent, while the page lies inside the tab control.
        // The page's corner is mapped to the attendance window so that both rectangles are in the
        // same coordinates.
        const QRect pagina(abas->currentWidget()->mapTo(m_janela.data(), QPoint()),
                           abas->currentWidget()->size());
        QCOMPARE(controlo(QStringLiteral("gr_Ultimas"))->geometry(), pagina);
        QVERIFY(caixas.shown().isEmpty());
    }

    void aLineWithoutAnArticleChangesOnlyTheNotes()
    {
        const QDateTime quando(QDate(2025, 6, 1), QTime(8, 0));
        const qint32 id = m_shop->addConsultation(QStringLiteral("C2"), QString(),
                                                  Currency::fromUnits(10000), quando);
        db().Executa(QStringLiteral("UPDATE kvr_Precos_Clientes SET Obs = 'Sem código' WHERE "
                                    "Id_Preco = ?"),
                     {id});
        m_shop->addConsultation(QStringLiteral("C2"), QStringLiteral("C3"),
                                Currency::fromUnits(10000), quando.addDays(1));
        abre(QStringLiteral("C2"));
        vaiParaLinha(1);
        auto *painel = controlo<PropertyPanel>(QStringLiteral("PropertyGrid"));
        // The price is kept from the line of C3 to be compared after the move. The line without an
        // article must change the note but leave this 40,00 in the panel.
        const QString pvp = painel->value(QStringLiteral("Preços"), QStringLiteral("PVP 1"));
        QCOMPARE(pvp, QStringLiteral("40,00"));
        vaiParaLinha(0);
        QCOMPARE(controlo<kvr_input>(QStringLiteral("txtObs"))->text(),
                 QStringLiteral("Sem código"));
        QCOMPARE(painel->value(QStringLiteral("Preços"), QStringLiteral("PVP 1")), pvp);
    }

    void theToolbarsDialogsFillTheGridAgain()
    {
        abre(QStringLiteral("C1"));
        auto *toolbar = controlo<ButtonToolBar>(QStringLiteral("Toolbar"));
        QCOMPARE(toolbar->button(QStringLiteral("Find"))->text(),
                 QStringLiteral("Procura Cliente"));
        QVERIFY(!toolbar->button(QStringLiteral("Find"))->icon().isNull());
        QCOMPARE(toolbar->button(QStringLiteral("OrcKey"))->text(),
                 QStringLiteral("Gera Orçamento"));
        QCOMPARE(toolbar->button(QStringLiteral("PC"))->text(),
                 QStringLiteral("Potencial Cliente"));
        QCOMPARE(toolbar->button(QStringLiteral("PF"))->text(),
                 QStringLiteral("Pesquisa Fornecedores"));
        MessageBoxScript caixas;
        DialogScript dialogos;

        // Before any line was shown the supplier prices name no article.
        dialogos.expect<fPesquisafornecedores>([](fPesquisafornecedores &d) {
            // The label joins code and name with " - ", so with neither known just the separator
            // is left.
            QCOMPARE(d.Label(1)->text(), QStringLiteral(" - "));
            QCOMPARE(d.myArtigo, QString());
            d.close();
        });
        botao("PF");

        // A keyed line is lost by each fill.
        escreveCelula(0, QStringLiteral("Preco"), QStringLiteral("5"));
        vaiParaLinha(1);
        dialogos.expect<fPesquisafornecedores>([](fPesquisafornecedores &d) {
            QCOMPARE(d.Label(1)->text(), QStringLiteral("B2 - Pastilhas de travão"));
            QCOMPARE(d.myArtigo, QStringLiteral("B2"));
            d.close();
        });
        botao("PF");
        QCOMPARE(linha(0), QStringLiteral("A1|2024-03-01|Filtro de óleo|9.50"));

        procura(dialogos, QStringLiteral("Costa"), QStringLiteral("C2"));
        botao("Find");
        QCOMPARE(controlo<kvr_input>(QStringLiteral("Campo(0)"))->text(), QStringLiteral("C2"));
        QCOMPARE(grelha()->rowCount(), 0);

        // A new potential customer: the window serves him at once.
        dialogos.expect<fPotencialCliente>([](fPotencialCliente &d) {
            auto *nome = Controls::find<kvr_input>(&d, QStringLiteral("Campo"), 0);
            nome->setFocus();
            Controls::type(QStringLiteral("Rui Passante"));
            Controls::click(Controls::find(&d, QStringLiteral("btConf")));
        });
        // The text of this box ends with the new customer's code, which is not known beforehand.
        // The box is therefore answered without a fixed text, and its ending is checked afterwards
        // against the code in the window.
        caixas.answer(MessageBoxButton::Ok);
        botao("PC");
        const QString novo = controlo<kvr_input>(QStringLiteral("Campo(0)"))->text();
        QVERIFY(!novo.isEmpty() && novo != QLatin1String("C2"));
        QCOMPARE(caixas.shown().size(), 1);
        QVERIFY(caixas.shown().first().text.endsWith(novo));

        // "C&ancelar" does nothing.
        auto *cancelar = controlo<QPushButton>(QStringLiteral("bt_Cancelar"));
        QCOMPARE(cancelar->text(), QStringLiteral("C&ancelar"));
        Controls::click(cancelar);
        QVERIFY(w().isVisible());
    }

    // The customer a dialog hands back takes the window whole: his lines, and the panel and
    // history grids of the article on show read again for him.
    void aCustomerFoundOrCreatedTakesThePanelAndHistory_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("upvc"); // his last price of A1
        QTest::addColumn<int>("ultimas");  // his sales of A1
        QTest::addColumn<int>("outros");   // others' sales of A1
        // Three sales of A1 are stored, two to C1 and one to C2. Seen from C2 that makes one of
        // his own, at 9,00, and two of others.
        QTest::newRow("Procura Cliente") << "Find"
                                         << "9,00" << 1 << 2;
        // A customer just created has bought nothing, so all three sales are others' and his last
        // price is zero, which the panel writes as ",00".
        QTest::newRow("Potencial Cliente") << "PC"
                                           << ",00" << 0 << 3;
    }
    void aCustomerFoundOrCreatedTakesThePanelAndHistory()
    {
        QFETCH(QString, chave);
        QFETCH(QString, upvc);
        QFETCH(int, ultimas);
        QFETCH(int, outros);
        // A1's line gets a note for this test, so that the empty field expected after the change
        // of customer proves something. The guard takes it off again even when a comparison fails
        // and leaves early, because another test expects this line to have none.
        db().Executa(QStringLiteral("UPDATE kvr_Precos_Clientes SET Obs = 'Ligar amanhã' WHERE "
                                    "Cliente = 'C1' AND Artigo = 'A1'"));
        const auto semNota = qScopeGuard([&] {
            db().Executa(QStringLiteral("UPDATE kvr_Precos_Clientes SET Obs = NULL WHERE "
                                        "Cliente = 'C1' AND Artigo = 'A1'"));
        });
        abre(QStringLiteral("C1"));
        MessageBoxScript caixas;
        vaiParaLinha(1);
        vaiParaLinha(0); // A1
        QCOMPARE(controlo<kvr_input>(QStringLiteral("txtObs"))->text(),
                 QStringLiteral("Ligar amanhã"));
        auto *painel = controlo<PropertyPanel>(QStringLiteral("PropertyGrid"));
        const auto linhas = [&](const char *nome) {
            return controlo<DataGrid>(QString::fromLatin1(nome))->rowCount();
        };
        QCOMPARE(painel->value(QStringLiteral("Preços"), QStringLiteral("UPV C")),
                 QStringLiteral("7,25"));
        QCOMPARE(linhas("gr_Ultimas"), 2);

        DialogScript dialogos;
        if (chave == QLatin1String("Find")) {
            procura(dialogos, QStringLiteral("Costa"), QStringLiteral("C2"));
        } else {
            dialogos.expect<fPotencialCliente>([](fPotencialCliente &d) {
                Controls::find<kvr_input>(&d, QStringLiteral("Campo"), 0)->setFocus();
                Controls::type(QStringLiteral("Rita Nova"));
                Controls::click(Controls::find(&d, QStringLiteral("btConf")));
            });
            caixas.answer(MessageBoxButton::Ok);
        }
        // The temporary byte array lives until the whole call has ended, so the pointer into it
        // stays good throughout botao().
        botao(chave.toLatin1().constData());
        const QString cliente = controlo<kvr_input>(QStringLiteral("Campo(0)"))->text();
        QVERIFY(!cliente.isEmpty() && cliente != QLatin1String("C1"));
        QCOMPARE(grelha()->rowCount(), 0);
        QCOMPARE(controlo<kvr_input>(QStringLiteral("txtObs"))->text(), QString());
        QCOMPARE(painel->value(QStringLiteral("Preços"), QStringLiteral("UPV C")), upvc);
        // The article stays on show though the new customer's grid is empty: PVP 1 is still A1's
        // 10,00, while the last price and the sales counts above and below follow the customer.
        QCOMPARE(painel->value(QStringLiteral("Preços"), QStringLiteral("PVP 1")),
                 QStringLiteral("10,00"));
        QCOMPARE(linhas("gr_Ultimas"), ultimas);
        QCOMPARE(linhas("gr_UltimasOutros"), outros);
    }

    // No customer handed back: a telephone longer than its column (refused at the field), a
    // creation the database refused, a search left without a choice. The window stays on its
    // customer with his lines, and nothing is stored.
    void theWindowKeepsItsCustomerWhenNoneComesBack_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("a telephone too long") << "telefone";
        QTest::newRow("a creation refused") << "recusada";
        QTest::newRow("a search without a choice") << "procura";
    }
    void theWindowKeepsItsCustomerWhenNoneComesBack()
    {
        QFETCH(QString, caso);
        // Runs the query anew at each call, so the same lambda gives the count before and after.
        const auto clientes = [&] {
            return db()
                .AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM CLIENTES"))
                ->value(0)
                .toInt();
        };
        const int antes = clientes();
        abre(QStringLiteral("C1"));
        vaiParaLinha(1);
        MessageBoxScript caixas;
        DialogScript dialogos;
        // The template customer is taken away for the refused creation, and put back.
        const auto modelo = qScopeGuard([&] {
            db().Executa(QStringLiteral("UPDATE CLIENTES SET NUMERO = -1 WHERE NUMERO = -99"));
        });
        if (caso == QLatin1String("procura")) {
            procura(dialogos, QStringLiteral("Costa"), QString());
            botao("Find");
        } else {
            const bool telefone = caso == QLatin1String("telefone");
            if (!telefone)
                db().Executa(QStringLiteral("UPDATE CLIENTES SET NUMERO = -99 WHERE NUMERO = -1"));
            // Capturing by reference is enough here, because the dialog runs inside botao("PC")
            // below, while these locals still exist.
            dialogos.expect<fPotencialCliente>([&](fPotencialCliente &d) {
                Controls::find<kvr_input>(&d, QStringLiteral("Campo"), 0)->setFocus();
                Controls::type(QStringLiteral("Rita Nova"));
                if (telefone) {
                    auto *campo = Controls::find<kvr_input>(&d, QStringLiteral("Campo"), 3);
                    QCOMPARE(campo->maxLength(), 20);
                    campo->setFocus();
                    // The number has 26 characters against the 20 the field takes. Pasting
                    // delivers it in one piece, and the field must refuse it whole instead of
                    // keeping the first 20.
                    QGuiApplication::clipboard()->setText(
                        QStringLiteral("+351 912 345 678 ext. 4321"));
                    caixas.expect(Info,
                                  QStringLiteral("O texto tem 26 caracteres e a coluna "
                                                 "\"Telefone\" aceita no máximo 20; a célula "
                                                 "fica como estava."),
                                  MessageBoxButton::Ok);
                    Controls::press(Qt::Key_V, Qt::ControlModifier);
                    QCOMPARE(campo->text(), QString());
                    // The focus stays on the refused field, so that the operator can correct it
                    // there.
                    QCOMPARE(Controls::focused(), campo);
                    Controls::click(Controls::find(&d, QStringLiteral("btSairUt")));
                } else {
                    caixas.answer(MessageBoxButton::Ok);
                    Controls::click(Controls::find(&d, QStringLiteral("btConf")));
                }
            });
            botao("PC");
            if (!telefone)
                QVERIFY(caixas.shown().constLast().text.endsWith(
                    QStringLiteral("Na função DuplicaCliente do fPotencialCliente")));
        }
        // Renumbering the template customer leaves the number of rows as it was, so the count can
        // be compared before the guard puts the number back.
        QCOMPARE(clientes(), antes);
        QCOMPARE(controlo<kvr_input>(QStringLiteral("Campo(0)"))->text(), QStringLiteral("C1"));
        QCOMPARE(grelha()->rowCount(), 2);
        QCOMPARE(linha(1), QStringLiteral("B2|2025-05-02|Pastilhas de travão|24.00"));
        QCOMPARE(grelha()->currentRow(), 1);
    }

    // The quote generator gets the grid's lines, keyed ones included, as a window of its own
    // that stays when the attendance window closes.
    void theQuoteGeneratorGetsTheLinesAndOutlivesTheWindow()
    {
        abre(QStringLiteral("C1"));
        MessageBoxScript caixas;
        grelha()->setFocus();
        grelha()->setCurrentCell(1, grelha()->columnCount() - 1);
        Controls::press(Qt::Key_Tab);
        Controls::type(QStringLiteral("C3"));
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        botao("OrcKey");
        // The generator is not modal and no dialog script answers it, so it is looked up among the
        // loaded forms.
        fGeraOrcamento *gera = nullptr;
        for (FormBase *f : FormRegistry::loadedForms())
            if (auto *g = qobject_cast<fGeraOrcamento *>(f))
                gera = g;
        QVERIFY(gera);
        // Watches the generator's life: it must survive the attendance window and then be
        // destroyed by its own close, not just hidden.
        QPointer<fGeraOrcamento> vivo(gera);
        QVERIFY(gera->isWindow() && gera->isVisible());
        // Over the main window, not inside it.
        QCOMPARE(gera->parentWidget(), m_principal.get());
        auto *linhas = Controls::find<DataGrid>(gera, QStringLiteral("Grelha"));
        QCOMPARE(linhas->rowCount(), 3);
        QCOMPARE(linhas->value(2, QStringLiteral("artigo")).toString(), QStringLiteral("C3"));
        QCOMPARE(Controls::find<QLabel>(gera, QStringLiteral("Label(2)"))->text(),
                 QStringLiteral("C1"));
        // The attendance grid keeps its lines and its place.
        QCOMPARE(grelha()->rowCount(), 3);

        Controls::click(controlo(QStringLiteral("bt_Sair")));
        waitForPostedEvents();
        QVERIFY(!m_janela);
        QVERIFY(vivo && vivo->isVisible());
        // Its close box closes it for good.
        vivo->close();
        waitForPostedEvents();
        QVERIFY(!vivo);
        QVERIFY(caixas.shown().isEmpty());
    }

    // The rows are shared with AttendanceOperator; they must provide the text column "resposta"
    // that the test fetches.
    void theConfirmButtonLogsInAndCloses_data() { AttendanceOperator::addLoginRows(); }
    void theConfirmButtonLogsInAndCloses()
    {
        QFETCH(QString, resposta);
        abre(QStringLiteral("C1"));
        // Counted before the button is pressed: confirming adds and removes no consultation,
        // whatever the login's answer.
        const int consultas =
            db().AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM kvr_Precos_Clientes"))
                ->value(0)
                .toInt();
        MessageBoxScript caixas;
        DialogScript dialogos;
        AttendanceOperator::answerLogin(dialogos, caixas, resposta);
        // An object made through the session while the window goes; it must be left with none.
        std::shared_ptr<ErpObject> documento;
        // The signal comes while the window can still hand out its session, the last chance to
        // make an object through it. The shared pointer keeps that object past the window's end,
        // so that it can be questioned afterwards.
        connect(m_janela.data(), &FormBase::unloaded, this, [&] {
            if (SessaoApi *sessao = w().LigNextVA())
                documento = sessao->CriaObjecto(QString::fromLatin1(ProgIdDocumentoComercial));
        });
        Controls::click(controlo(QStringLiteral("bt_Conf")));
        waitForPostedEvents();
        // Checked for each answer to the login: the window closes after a refused one as well.
        QVERIFY(!m_janela);
        QCOMPARE(db().AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM kvr_Precos_Clientes"))
                     ->value(0)
                     .toInt(),
                 consultas);
        // With the right password there was a session and so an object. Once the window has gone
        // the object still exists but has lost its connection, and Validar() reports that instead
        // of working on.
        if (resposta == SalesShop::password()) {
            QVERIFY(documento);
            auto *doc = dynamic_cast<DocumentoComercial *>(documento.get());
            QVERIFY(doc->Validar() != 0);
            QCOMPARE(doc->UltimaMensagem(), QStringLiteral("Não há ligação ao ERP."));
        } else {
            // No session was opened with the other answers, so the handler had nothing to make an
            // object with.
            QVERIFY(!documento);
        }
    }
};

// Supplies main(). The class is declared in a source file, so the moc output has to be included
// after it for the Q_OBJECT code to be compiled.
QTEST_MAIN(tst_fAtendimento)
#include "tst_fAtendimento.moc"
