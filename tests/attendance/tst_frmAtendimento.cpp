// The attendance sheet as the operator uses it: the customer's stored consultations, a new line
// for any code (its equivalents, the chooser, a refusal) priced at the customer's last price of
// the article, the side panels of the current line, the save of new pairs and of the ticked
// lines' needs in one transaction, and what a failed load or save leaves.

#include "AttendanceOperator.h"
#include "AttendanceShop.h"
#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PlainMoney.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "articles/MovementPanel.h"
#include "articles/frmSelecionaArtigo.h"
#include "attendance/frmAtendimento.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/PropertyPanel.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/RegionalSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using AttendanceShop::Info;

namespace {

// A cell as the operator reads it; money with two decimals.
QString celula(const DataGrid &grelha, int linha, const QString &chave)
{
    // Reads the value by column key, so hidden columns can be read too. What is not money goes
    // through ValorTexto, and an empty cell gives an empty text.
    const QVariant v = grelha.value(linha, chave);
    if (v.metaType() == QMetaType::fromType<Currency>())
        return plainMoney(v.value<Currency>());
    return Mod_Tools::ValorTexto(v);
}

} // namespace

// Drives the sheet by keyboard and mouse against one database that lives for the whole run. Each
// test starts from the same stored consultations, a fixed clock and a fresh host window, and
// creates the sheet at its first abre. Checks read both sides: the grid and panels for what the
// operator sees, and the consultation and need tables for what a save really wrote.
class tst_frmAtendimento : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<frmAtendimento> m_janela;
    std::unique_ptr<ArticleMovementsShop::Host> m_host;
    std::unique_ptr<ClockOverride> m_relogio;
    AcessoDados &db() { return m_shop->db(); }

    frmAtendimento &w() { return *m_janela; }
    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return Controls::find<T>(m_janela.get(), nome);
    }
    DataGrid *grelha() { return controlo<DataGrid>(QStringLiteral("gr_Mov")); }

    // As the main window opens it: the kept sheet, its members, then mostra.
    void abre(const QString &cliente)
    {
        // The sheet is created once per test, and a second abre in the same test reuses it. That
        // is how the change of customer is tested on a sheet that already holds lines.
        if (!m_janela) {
            m_janela = std::make_unique<frmAtendimento>();
            // The sheet belongs to m_janela, so unloading must not destroy it: cleanup unloads the
            // forms first and releases the sheet afterwards.
            m_janela->setKeptAfterUnload(true);
        }
        // Connection, mode and customer are set before mostra, which loads the lines from them.
        // VoltaCarregar starts false, so a test that finds it true knows that a save set it.
        w().bd = &db();
        w().iModo = 1;
        w().sTerceiro = cliente;
        w().VoltaCarregar = false;
        w().mostra(&m_host->window);
        waitForPostedEvents();
    }

    // A line as "Artigo|Descr|Preco|Nec|Obs|UPC".
    QString linha(int r)
    {
        // Nec, Obs and UPC are hidden columns, read here by key. A free line has six empty cells
        // and so reads "|||||".
        QStringList valores;
        for (const char *chave : {"Artigo", "Descr", "Preco", "Nec", "Obs", "UPC"})
            valores << celula(*grelha(), r, QString::fromLatin1(chave));
        return valores.join(u'|');
    }

    // Types into a cell and leaves it with Tab, as the operator does.
    void escreveCelula(int r, const QString &chave, const QString &valor)
    {
        AttendanceOperator::typeIntoCell(*grelha(), r, chave, valor);
    }

    void marcaNecessidade(int r)
    {
        // The need flag has no visible column: the check box beside the grid acts on the current
        // line, so the line is made current first. The click toggles, and the tests use it on
        // lines not yet ticked.
        grelha()->setFocus();
        grelha()->setCurrentCell(r, 0);
        Controls::click(controlo(QStringLiteral("Check1")));
        waitForPostedEvents();
    }

    // "&Confirmar", then the operator's code and password and the box's "&Confirmar".
    void confirma()
    {
        // The first button only opens the box for the operator's code and password; the save
        // starts with the second. Boxes that the save may raise must be scripted before this call.
        Controls::click(controlo(QStringLiteral("btConf")));
        waitForPostedEvents();
        QVERIFY(controlo(QStringLiteral("GroupBox1"))->isVisible());
        // The box must put the focus on the code by itself: the next line types without setting
        // it. The password field gets its focus explicitly.
        QCOMPARE(Controls::focused(), controlo(QStringLiteral("cmp(8)")));
        Controls::type(AttendanceShop::Operador);
        controlo(QStringLiteral("cmp(9)"))->setFocus();
        Controls::type(AttendanceShop::Senha);
        Controls::click(controlo(QStringLiteral("btConfUt")));
        waitForPostedEvents();
    }

    QStringList linhas(const QString &sql)
    {
        // Writes null as "null" so that it differs from an empty text, and gives money and doubles
        // two decimals. A need thus reads "ART||1.00||4.75|0|null": empty texts for RefArt and
        // Fornec, and a null Utilizador.
        QStringList out;
        for (RecordsetPtr rs = db().AbreRecordset(sql); !rs->Eof(); rs->MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant v = rs->value(i);
                campos << (v.isNull() ? QStringLiteral("null")
                           : rs->fieldInfo(i).type == FieldType::Currency ||
                                   v.metaType().id() == QMetaType::Double
                               ? plainMoney(Mod_Tools::ValorMoeda(v))
                               : Mod_Tools::ValorTexto(v));
            }
            out << campos.join(u'|');
        }
        return out;
    }
    QStringList consultas()
    {
        // Ordered by identifier, so a newly stored pair comes last. This is not the order of the
        // sheet, which goes by age: GONE comes before ART here and after it in the grid.
        return linhas(QStringLiteral("SELECT Cliente, Artigo, Preco, Obs, Utilizador FROM "
                                     "kvr_Precos_Clientes ORDER BY Id_Preco"));
    }
    QStringList necessidades()
    {
        // The identifier gives the order in which the needs were written, which lets a test
        // compare it with the order of the lines.
        return linhas(QStringLiteral("SELECT Artigo, RefArt, Qtd, Fornec, PrUnit, Processado, "
                                     "Utilizador FROM kvr_Necessidades ORDER BY Id"));
    }

    // A widget counts as visible only if its parents are too, so a control inside a hidden box is
    // reported as hidden.
    bool visivel(const char *nome) { return controlo(QString::fromLatin1(nome))->isVisible(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Default regional settings make the typed "21,5" mean 21.50 and the panels show "12,50"
        // on any machine.
        RegionalSettings::setCurrent(RegionalSettings());
        m_shop = std::make_unique<TestDatabase>();
        AttendanceShop::create(db());
    }
    void init()
    {
        // Tests count on the same five consultations, four of C1 and one of C2, and on no needs,
        // whatever the test before has saved.
        AttendanceShop::consultas(db());
        m_relogio = std::make_unique<ClockOverride>(AttendanceShop::Agora);
        m_host = std::make_unique<ArticleMovementsShop::Host>();
        // Typing and focus checks need an active window, so a test does not start before the host
        // has become one.
        QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
    }
    void cleanup()
    {
        // The order matters: forms are unloaded while the sheet and its host still exist, then the
        // sheet goes before the window it was shown on. The clock is given back after both, and
        // events still posted are run before the next test.
        FormRegistry::unloadAll();
        m_janela.reset();
        m_host.reset();
        m_relogio.reset();
        waitForPostedEvents();
    }
    void cleanupTestCase()
    {
        // These two globals outlive the class and may still refer to the database. They are
        // cleared before it is destroyed, so that nothing reaches into it afterwards.
        bdGlobal = nullptr;
        rsParametros.reset();
        m_shop.reset();
    }

    void opensWithTheStoredConsultationsNoneANeed()
    {
        MessageBoxScript caixas;
        abre(QStringLiteral("C1"));
        QCOMPARE(w().windowTitle(), QStringLiteral("Ficha Atendimento"));
        // Oldest first; a quantity stored with a consultation asks for no need; an article the
        // ERP no longer has keeps its line without a name.
        QCOMPARE(linha(0), QStringLiteral("SEM|Junta da cabeça|3.10|0||0.00"));
        QCOMPARE(linha(1), QStringLiteral("ART|Filtro de óleo|11.50|0|Pediu a marca|4.75"));
        QCOMPARE(linha(2), QStringLiteral("GONE||8.00|0||"));
        QCOMPARE(linha(3), QStringLiteral("PIC|Vela de ignição|0.90|0||0.00"));
        // Four stored lines are followed by a fixed number of free ones. Row 4 is therefore the
        // first free line of customer C1, which the tests below type into.
        QCOMPARE(grelha()->rowCount(), 4 + frmAtendimento::LinhasLivres);
        QCOMPARE(linha(4), QStringLiteral("|||||"));
        // Hidden, but not empty: the values compared above come partly from these columns.
        for (const char *oculta : {"Ref", "Nec", "Obs", "UPC"})
            QVERIFY(grelha()->column(QString::fromLatin1(oculta)).isHidden());
        // No article is in focus yet, so the panels that depend on the current line stay closed,
        // along with the box for the operator's code.
        for (const char *painel : {"GroupBox1", "GroupBox2", "gr_equi", "Label2(1)"})
            QVERIFY2(!visivel(painel), painel);
        QVERIFY(visivel("PropertyGrid"));
        QVERIFY(!controlo<QCheckBox>(QStringLiteral("Check1"))->isChecked());
        QVERIFY(caixas.shown().isEmpty());
    }

    void aTypedCodeBecomesItsArticleAtTheCustomersLastPrice_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("escolha");  // in the chooser; "-" when none comes
        QTest::addColumn<QString>("esperada"); // the line, or "" when refused
        QTest::addColumn<QString>("mensagem");
        // The price is the customer's last of the article, not of the code typed.
        QTest::newRow("an equivalent code of one article") << "EQ-1"
                                                           << "-"
                                                           << "ART|Filtro de óleo|10.12|||4.75"
                                                           << "";
        // The price is 0.00 although C2 has a stored consultation of NOV at 19.00: another
        // customer's price is not borrowed.
        QTest::newRow("an article never sold to him") << "NOV"
                                                      << "-"
                                                      << "NOV|Correia|0.00|||7.00"
                                                      << "";
        // SEM comes in at 0.00 although the sheet already lists it for this customer at 3.10: a
        // stored consultation does not count as his last price.
        QTest::newRow("a code of two articles, one chosen") << "MULTI"
                                                            << "SEM"
                                                            << "SEM|Junta da cabeça|0.00|||0.00"
                                                            << "";
        // An empty choice means that the chooser came up and was left without an article, which is
        // refused just like an unknown code.
        QTest::newRow("a code of two articles, none chosen") << "MULTI"
                                                             << ""
                                                             << ""
                                                             << "Artigo não existente!";
        QTest::newRow("a code nobody has") << "XYZ"
                                           << "-"
                                           << ""
                                           << "Artigo não existente!";
    }
    void aTypedCodeBecomesItsArticleAtTheCustomersLastPrice()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, escolha);
        QFETCH(QString, esperada);
        QFETCH(QString, mensagem);
        abre(QStringLiteral("C1"));
        MessageBoxScript caixas;
        DialogScript dialogos;
        // The chooser is scripted only where it should appear. An empty text is an answer in
        // itself, so "-" has to stand for no chooser at all.
        if (escolha != QLatin1String("-"))
            AttendanceOperator::answerChooser(dialogos, escolha);
        if (!mensagem.isEmpty())
            caixas.expect(Info, mensagem, MessageBoxButton::Ok);
        escreveCelula(4, QStringLiteral("Artigo"), digitado);

        if (esperada.isEmpty()) {
            // Refused: the operator is still in the cell, which holds nothing.
            QCOMPARE(linha(4), QStringLiteral("|||||"));
            // Leaving the cell with Tab would have moved on, so column 0 shows that the refusal
            // brought the operator back to the code.
            QCOMPARE(grelha()->currentColumn(), 0);
            QVERIFY(!visivel("GroupBox2"));
            return;
        }
        QCOMPARE(linha(4), esperada);
        const QString artigo = esperada.section(u'|', 0, 0);
        // The panels show the article the line now holds, for this customer.
        QVERIFY(visivel("GroupBox2"));
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(1)"))->text(),
                 QStringLiteral("C1   Oficina Alfa"));
        QVERIFY(visivel("Label2(1)"));
        QVERIFY(visivel("gr_equi"));
        auto *propriedades = controlo<PropertyPanel>(QStringLiteral("PropertyGrid"));
        // This is the article's own list price, which differs from the price on the line: ART
        // shows 12,50 here and 10.12 in the grid.
        QCOMPARE(propriedades->value(QStringLiteral("Preços"), QStringLiteral("PVP 1")),
                 artigo == QLatin1String("NOV")   ? QStringLiteral("20,00")
                 : artigo == QLatin1String("SEM") ? QStringLiteral("3,00")
                                                  : QStringLiteral("12,50"));
        QVERIFY(propriedades->category(QStringLiteral("UPOF")));
        // An article without movements shows only its prices.
        const bool movimentos = artigo == QLatin1String("ART");
        // Of the three articles only ART has movements, so both history grids must be visible for
        // it and hidden for NOV and SEM.
        for (const char *historico : {"UltimasOutros", "UltimasCompras"})
            QCOMPARE(visivel(historico), movimentos);
        // Filling the panels must not take the keyboard away: the operator goes on typing in the
        // grid.
        QCOMPARE(Controls::focused(), grelha());
    }

    void aCodeChosenFromTheListIsCheckedAsATypedOne()
    {
        abre(QStringLiteral("C1"));
        MessageBoxScript caixas;
        DialogScript lista;
        // Queued before the click, because the list opens and is answered inside it. The code is
        // typed into the filter, and Return takes the article found.
        lista.expect<JanelaLista>([](JanelaLista &l) {
            QCOMPARE(l.windowTitle(), QStringLiteral("Lista de Artigos"));
            auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
            filtro->setFocus();
            QTest::keyClicks(filtro, QStringLiteral("NOV"));
            QTest::keyClick(filtro, Qt::Key_Return);
        });
        grelha()->setFocus();
        grelha()->setCurrentCell(4, 0);
        const QRect celula = grelha()->visualRect(grelha()->model()->index(4, 0));
        // The button that opens the list sits at the right end of the cell, so the click goes four
        // pixels inside its right edge, at mid height.
        Controls::click(grelha()->viewport(), QPoint(celula.right() - 4, celula.center().y()));
        waitForPostedEvents();
        QCOMPARE(linha(4), QStringLiteral("NOV|Correia|0.00|||7.00"));
        QVERIFY(visivel("GroupBox2"));
        // The accepted code moves the operator on to the price, the next thing to fill in.
        QCOMPARE(grelha()->currentColumn(), grelha()->columnIndex(QStringLiteral("Preco")));
    }

    void aPriceMustBeANumber()
    {
        abre(QStringLiteral("C1"));
        MessageBoxScript caixas;
        caixas.expect(Info, QStringLiteral("Valor inválido!"), MessageBoxButton::Ok);
        escreveCelula(0, QStringLiteral("Preco"), QStringLiteral("abc"));
        // The refused text does not reach the line: the price is still 3.10 and the other cells
        // are untouched.
        QCOMPARE(linha(0), QStringLiteral("SEM|Junta da cabeça|3.10|0||0.00"));
    }

    void theCurrentLineDrivesTheSidePanels()
    {
        abre(QStringLiteral("C1"));
        MessageBoxScript caixas;
        grelha()->setFocus();
        // Row 1 is ART, the line with notes, equivalents and movements, so the panels have
        // something to show.
        grelha()->setCurrentCell(1, 0);
        waitForPostedEvents();
        QVERIFY(visivel("GroupBox2"));
        QVERIFY(visivel("Label2(1)"));
        auto *equivalentes = controlo<DataGrid>(QStringLiteral("gr_equi"));
        QVERIFY(equivalentes->isVisible());
        QCOMPARE(equivalentes->rowCount(), 4);
        // The line's notes and need flag come along.
        QCOMPARE(controlo<kvr_input>(QStringLiteral("cmp(3)"))->text(),
                 QStringLiteral("Pediu a marca"));
        // The partner of the history row in focus is named under the grids.
        auto *outros = controlo<DataGrid>(QStringLiteral("UltimasOutros"));
        QVERIFY(outros->isVisible());
        // Focus alone is enough: the grid's current row then gives the partner's name, without a
        // click on a row.
        outros->setFocus();
        waitForPostedEvents();
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(14)"))->text(),
                 QStringLiteral("Auto Beta"));
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(6)"))->text(), QStringLiteral("12,50"));

        // An article the ERP no longer has: no list of equivalents of the line before.
        grelha()->setFocus();
        // Row 2 is GONE. The box stays open because the line has a code, but the four equivalents
        // of ART must not remain beside it.
        grelha()->setCurrentCell(2, 0);
        waitForPostedEvents();
        QVERIFY(visivel("GroupBox2"));
        QVERIFY(!equivalentes->isVisible());

        // A line without an article: nothing beside it.
        grelha()->setCurrentCell(5, 0);
        waitForPostedEvents();
        for (const char *painel : {"GroupBox2", "gr_equi", "Label2(1)"})
            QVERIFY2(!visivel(painel), painel);

        // Free lines never run out.
        const int linhasAntes = grelha()->rowCount();
        // Reaching the last line adds another block of free lines, so the count grows by exactly
        // that constant.
        grelha()->setCurrentCell(linhasAntes - 1, 0);
        waitForPostedEvents();
        QCOMPARE(grelha()->rowCount(), linhasAntes + frmAtendimento::LinhasLivres);
        QVERIFY(caixas.shown().isEmpty());
    }

    void aSaveStoresNewPairsAndTheTickedLinesNeeds()
    {
        abre(QStringLiteral("C1"));
        // Attached after the sheet has opened, so that only signals of the save are counted.
        QSignalSpy voltas(&w(), &frmAtendimento::MeuVoltaCarregar);
        MessageBoxScript caixas;
        // One article on two new lines, both ticked.
        escreveCelula(4, QStringLiteral("Artigo"), QStringLiteral("NOV"));
        escreveCelula(4, QStringLiteral("Preco"), QStringLiteral("21,5"));
        marcaNecessidade(4);
        // The second NOV line keeps its price of 0.00, while the first has 21.50. The stored
        // result shows which of the two counts.
        escreveCelula(5, QStringLiteral("Artigo"), QStringLiteral("NOV"));
        marcaNecessidade(5);
        // A stored line changed and ticked: its consultation stays, its need is raised.
        escreveCelula(1, QStringLiteral("Preco"), QStringLiteral("99"));
        marcaNecessidade(1);
        // A line whose article is gone raises nothing.
        marcaNecessidade(2);
        confirma();

        // A pair of customer and article is stored once: NOV appears a single time, with the first
        // line's price and the operator who confirmed. ART keeps 11.50, because its pair already
        // existed and the typed 99 is not written.
        QCOMPARE(consultas(),
                 (QStringList{"C1|SEM|3.10||x", "C1|GONE|8.00||x", "C1|ART|11.50|Pediu a marca|x",
                              "C1|PIC|0.90||x", "C2|NOV|19.00||x", "C1|NOV|21.50||ana"}));
        // Needs go by line and not by pair, so NOV is there twice. PrUnit is the line's UPC (4.75
        // and 7.00) and not its price (99 and 21.50). GONE was ticked and is missing.
        QCOMPARE(necessidades(), (QStringList{"ART||1.00||4.75|0|null", "NOV||1.00||7.00|0|null",
                                              "NOV||1.00||7.00|0|null"}));
        QVERIFY(w().VoltaCarregar);
        QCOMPARE(voltas.count(), 1);
        // The sheet reads its lines again, the new consultation last; the box is gone, empty.
        QCOMPARE(grelha()->rowCount(), 5 + frmAtendimento::LinhasLivres);
        // The line now comes from the table, so its need flag is back to 0, although it was ticked
        // before the save.
        QCOMPARE(linha(4), QStringLiteral("NOV|Correia|21.50|0||7.00"));
        // The typed 99 is gone after the reload, since it was never stored.
        QCOMPARE(linha(1), QStringLiteral("ART|Filtro de óleo|11.50|0|Pediu a marca|4.75"));
        QVERIFY(!visivel("GroupBox1"));
        // Code and password must be empty again, so that the next confirm asks for them anew.
        QCOMPARE(controlo<kvr_input>(QStringLiteral("cmp(8)"))->text(), QString());
        QCOMPARE(controlo<kvr_input>(QStringLiteral("cmp(9)"))->text(), QString());
        QVERIFY(caixas.shown().isEmpty());
    }

    void aFailedSaveStoresNothingAndKeepsTheLines()
    {
        abre(QStringLiteral("C1"));
        QSignalSpy voltas(&w(), &frmAtendimento::MeuVoltaCarregar);
        MessageBoxScript caixas;
        escreveCelula(4, QStringLiteral("Artigo"), QStringLiteral("NOV"));
        marcaNecessidade(4);
        // The needs cannot be written: the consultation written before them must go too.
        db().Executa(QStringLiteral("ALTER TABLE kvr_Necessidades RENAME TO kvr_Necessidades_x"));
        caixas.answer(MessageBoxButton::Ok);
        confirma();
        // Renamed back before the first check. A failing QCOMPARE leaves the test at once and
        // would otherwise leave the table missing for the tests after it. The queries below also
        // need it.
        db().Executa(QStringLiteral("ALTER TABLE kvr_Necessidades_x RENAME TO kvr_Necessidades"));

        QCOMPARE(caixas.shown().size(), 1);
        QVERIFY2(caixas.shown().first().text.endsWith(
                     QStringLiteral("\r\nNa função Grava do frmAtendimento")),
                 qPrintable(caixas.shown().first().text));
        // Still the five consultations the test began with: the one for C1 and NOV was rolled back
        // with the failed need.
        QCOMPARE(consultas().size(), 5);
        QVERIFY(necessidades().isEmpty());
        // The line is still on the sheet with its tick, so the operator can confirm again without
        // typing it anew.
        QCOMPARE(linha(4), QStringLiteral("NOV|Correia|0.00|1||7.00"));
        QVERIFY(!w().VoltaCarregar);
        QCOMPARE(voltas.count(), 0);
    }

    void aFailedLoadLeavesOnlyFreeLines()
    {
        // Renamed before the sheet opens, so that its first load fails, and restored right after,
        // so that the cancel below can succeed.
        db().Executa(QStringLiteral("ALTER TABLE kvr_Precos_Clientes RENAME TO kvr_Precos_x"));
        MessageBoxScript caixas;
        caixas.answer(MessageBoxButton::Ok);
        abre(QStringLiteral("C1"));
        db().Executa(QStringLiteral("ALTER TABLE kvr_Precos_x RENAME TO kvr_Precos_Clientes"));

        QCOMPARE(caixas.shown().size(), 1);
        QVERIFY2(caixas.shown().first().text.endsWith(
                     QStringLiteral("\r\nNa função LimparForm do frmAtendimento")),
                 qPrintable(caixas.shown().first().text));
        // The failed load leaves a usable sheet: the usual block of free lines, with no stored
        // line and nothing half filled.
        QCOMPARE(grelha()->rowCount(), frmAtendimento::LinhasLivres);
        for (int r = 0; r < grelha()->rowCount(); ++r)
            QCOMPARE(linha(r), QStringLiteral("|||||"));
        // Cancel reads the lines again.
        Controls::click(controlo(QStringLiteral("btCancelar")));
        waitForPostedEvents();
        QCOMPARE(linha(0), QStringLiteral("SEM|Junta da cabeça|3.10|0||0.00"));
    }

    void openedForAnotherCustomerShowsThatCustomersLines()
    {
        MessageBoxScript caixas;
        abre(QStringLiteral("C1"));
        escreveCelula(4, QStringLiteral("Artigo"), QStringLiteral("NOV"));
        abre(QStringLiteral("C2"));
        QCOMPARE(linha(0), QStringLiteral("NOV|Correia|19.00|0||7.00"));
        QCOMPARE(linha(1), QStringLiteral("|||||"));
        // The same customer again keeps what the operator typed.
        escreveCelula(1, QStringLiteral("Artigo"), QStringLiteral("SEM"));
        // Opening again reloads only when the customer changes, so the unsaved SEM line survives
        // here.
        abre(QStringLiteral("C2"));
        QCOMPARE(linha(1).section(u'|', 0, 0), QStringLiteral("SEM"));
        QVERIFY(caixas.shown().isEmpty());
    }
};

QTEST_MAIN(tst_frmAtendimento)
#include "tst_frmAtendimento.moc"
