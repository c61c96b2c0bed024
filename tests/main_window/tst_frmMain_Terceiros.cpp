// The main window's third party panel on a small shop: the look-up by code or tax number in
// either mode, an unknown code, the credit verdict and totals, the documents area with its tabs
// and a document's lines, the pick lists, and the plate search for customers and documents.

#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PanelWindow.h"

#include "platform/ui/JanelaLista.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// Checks what the main window shows for a third party by acting as the operator does: typing in
// the code field, clicking buttons and tabs, double-clicking rows. Each test gets its own
// PanelWindow, opens it, and follows a look-up through the labels, the document grids and the
// recordsets rsDocs and rsPendentes that the window holds for the sales editor. A look-up comes
// before the documents button, because it decides whether there is an area to open. Plate searches
// go round the code field, so they are checked both for what they show and for what they leave
// alone.
const QStringList GrelhasDocumentos = {"gr_Doc", "gr_Pend", "gFolhasObra", "gReservas", "gr_Det"};

} // namespace

// The window is the only state kept between a test's steps. Tests that expect a box or a dialog,
// or that must rule one out, put their own script on the stack.
class tst_frmMain_Terceiros : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PanelWindow> w;

    QString texto(const QString &nome) { return w->controlo<QLabel>(nome)->text(); }
    kvr_input *campo() { return w->controlo<kvr_input>(QStringLiteral("Campo")); }
    QPushButton *docs() { return w->controlo<QPushButton>(QStringLiteral("btDocs")); }
    QTabWidget *separadores() { return w->controlo<QTabWidget>(QStringLiteral("TabControl")); }

    // The documents' grids the operator sees now.
    QStringList visiveis()
    {
        QStringList nomes;
        for (const QString &nome : GrelhasDocumentos)
            if (w->controlo(nome)->isVisible())
                nomes << nome;
        return nomes;
    }

    void separador(int indice)
    {
        // A click in the middle of the tab takes the operator's own route, and the wait lets
        // queued work finish before the grids are read.
        QTabBar *barra = separadores()->tabBar();
        Controls::click(barra, barra->tabRect(indice).center());
        waitForPostedEvents();
    }

    void clica(const QString &nome)
    {
        // The click can also move the focus, which one test uses to leave the lines grid through
        // the plate field.
        Controls::click(w->controlo(nome));
        waitForPostedEvents();
    }

private Q_SLOTS:
    void init() { w = std::make_unique<PanelWindow>(); }
    void cleanup() { w.reset(); }

    void aCodeOrTaxNumberFindsTheThirdParty_data()
    {
        // The mode is 0 for customers and 1 for suppliers. Whatever was typed, the first item of
        // mostrado is the code the field must end up with: 502222222 typed gives C2.
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QStringList>("mostrado"); // code, name, address, locality, postal, NIF
        const QStringList c1 = {"C1",    "Oficina Alfa",     "Rua das Flores 12",
                                "Porto", "4000-001 - PORTO", "501234567"};
        // C2 shares its whole address with C1, so only the code, the name and the tax number tell
        // a wrong match from the right one.
        const QStringList c2 = {"C2",    "Auto Beta",        "Rua das Flores 12",
                                "Porto", "4000-001 - PORTO", "502222222"};
        const QStringList f1 = {"F1",     "Peças Norte",       "Av. Central 5",
                                "Lisboa", "1000-001 - LISBOA", "509999999"};
        QTest::newRow("customer code") << 0 << "C1" << c1;
        QTest::newRow("customer tax number") << 0 << "502222222" << c2;
        QTest::newRow("customer code between blanks") << 0 << " C1 " << c1;
        QTest::newRow("supplier code") << 1 << "F1" << f1;
        QTest::newRow("supplier tax number") << 1 << "509999999" << f1;
    }
    void aCodeOrTaxNumberFindsTheThirdParty()
    {
        QFETCH(int, modo);
        QFETCH(QString, escrito);
        QFETCH(QStringList, mostrado);
        MessageBoxScript boxes; // none may come
        w->abre();
        w->modo(modo);
        w->terceiro(escrito);

        QCOMPARE(campo()->text(), mostrado.at(0));
        const QStringList rotulos = {"lb_Nome", "lb_Morada", "lb_Localidade", "lb_locPostal",
                                     "lb_NIF"};
        // Item 0 of mostrado is the code, already checked in the field, so label i goes with item
        // i + 1: lb_Nome with item 1, up to lb_NIF with item 5.
        for (int i = 0; i < rotulos.size(); ++i)
            QCOMPARE(texto(rotulos.at(i)), mostrado.at(i + 1));
        // The focus went on to the list button, the next tab stop, once the lookup had run.
        QCOMPARE(Controls::focused(), w->controlo(QStringLiteral("bt_Terceiros")));
    }

    void aSupplierHasNoCreditTotalsOrDocuments()
    {
        frmMain &janela = w->abre();
        // A customer is loaded first so that there are lists, totals and a loaded flag for the
        // supplier's look-up to keep or clear.
        w->terceiro(QStringLiteral("C1"));
        const RecordsetPtr documentos = janela.rsDocs;
        const RecordsetPtr pendentes = janela.rsPendentes;
        w->modo(1);
        // A marker, written after the mode switch so that only the supplier's look-up could change
        // it. Finding it intact shows that no credit verdict was worked out.
        w->controlo<QLabel>(QStringLiteral("lb_credito"))->setText(QStringLiteral("antes"));
        w->terceiro(QStringLiteral("F1"));

        QCOMPARE(texto(QStringLiteral("lb_Nome")), QStringLiteral("Peças Norte"));
        QCOMPARE(texto(QStringLiteral("lb_credito")), QStringLiteral("antes"));
        QCOMPARE(texto(QStringLiteral("lb_TotPen(0)")), QString());
        // The flag goes down although rsDocs still holds the customer's list, so the flag and not
        // the recordset tells whether the present third party has documents.
        QVERIFY(!janela.bDocsCarregados);
        QVERIFY(docs()->isHidden());
        QVERIFY(separadores()->isHidden());
        // The last customer's lists stay for the sales editor.
        QCOMPARE(janela.rsDocs, documentos);
        QCOMPARE(janela.rsPendentes, pendentes);
    }

    void anUnknownCodeSaysSoAndClearsTheWindow()
    {
        frmMain &janela = w->abre();
        w->terceiro(QStringLiteral("C1"));
        // The area is opened first so that the failed look-up has something to close and a button
        // caption to turn back.
        clica(QStringLiteral("btDocs"));
        QVERIFY(w->grelha(QStringLiteral("gr_Base"))->isVisible());

        // A blank field is left alone.
        {
            // Confined to this block, so that it is gone before the script that does expect a
            // message takes over.
            MessageBoxScript nenhuma;
            w->terceiro(QStringLiteral("   "));
            QCOMPARE(texto(QStringLiteral("lb_Nome")), QStringLiteral("Oficina Alfa"));
        }

        MessageBoxScript boxes;
        boxes.expect(QString(), QStringLiteral("Terceiro não existe !"), MessageBoxButton::Ok);
        w->terceiro(QStringLiteral("ZZ9"));
        QCOMPARE(boxes.shown().constFirst().icon, MessageBoxIcon::Critical);
        QCOMPARE(boxes.shown().constFirst().buttons, QList<MessageBoxButton>{MessageBoxButton::Ok});
        // The field is emptied and holds the focus, ready for another code.
        QCOMPARE(Controls::focused(), campo());
        QCOMPARE(campo()->text(), QString());
        for (const char *nome : {"lb_Nome", "lb_NIF", "lb_credito", "lb_TotPen(0)", "lb_TotPen(1)"})
            QCOMPARE(texto(nome), QString());
        QCOMPARE(visiveis(), QStringList());
        QVERIFY(separadores()->isHidden());
        QVERIFY(w->grelha(QStringLiteral("gr_Base"))->isHidden());
        QCOMPARE(docs()->text(), QStringLiteral("Ver Docs"));
        QVERIFY(!janela.bDocsCarregados);
    }

    void theCustomersCreditAndTotals_data()
    {
        // The four expected texts are the verdict, the total pending and the part of it that is
        // overdue, as the labels format them.
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("credito");
        QTest::addColumn<QString>("pendente");
        QTest::addColumn<QString>("vencido");
        // 1 334,50 is pending and 1 234,50 of it overdue, so 100,00 is not yet due and the two
        // totals cannot be mistaken for each other.
        QTest::newRow("overdue past the shop's days") << "C1"
                                                      << "Pendentes com mais de 60 dias de atraso!"
                                                      << "1 334,50"
                                                      << "1 234,50";
        QTest::newRow("credit cut") << "C2"
                                    << "Cliente com Crédito cortado!"
                                    << "0,00"
                                    << "0,00";
        QTest::newRow("unlimited") << "C3"
                                   << "Cliente com Crédito Ilimitado!"
                                   << "0,00"
                                   << "0,00";
        // Something is pending but nothing is overdue, so the verdict stays blank while the total
        // still shows 50,00.
        QTest::newRow("within the days") << "C4"
                                         << ""
                                         << "50,00"
                                         << "0,00";
    }
    void theCustomersCreditAndTotals()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, credito);
        QFETCH(QString, pendente);
        QFETCH(QString, vencido);
        w->abre();
        w->terceiro(cliente);
        QCOMPARE(texto(QStringLiteral("lb_credito")), credito);
        // Index 0 of each pair of labels is the caption and index 1 the amount.
        QCOMPARE(texto(QStringLiteral("lb_TotPen(0)")), QStringLiteral("Total Pendentes"));
        QCOMPARE(texto(QStringLiteral("lb_TotPenVto(0)")), QStringLiteral("Total Vencidos"));
        QCOMPARE(texto(QStringLiteral("lb_TotPen(1)")), pendente);
        QCOMPARE(texto(QStringLiteral("lb_TotPenVto(1)")), vencido);
        // The amounts show with the documents.
        QVERIFY(w->controlo(QStringLiteral("lb_TotPen(1)"))->isHidden());
    }

    void theDocumentsAreaOpensClosesAndFollowsItsTabs()
    {
        frmMain &janela = w->abre();
        w->terceiro(QStringLiteral("C1"));
        QVERIFY(janela.bDocsCarregados);
        QCOMPARE(visiveis(), QStringList());
        QVERIFY(separadores()->isHidden());
        // Both lists are filled by the look-up itself, before the area has been opened.
        QCOMPARE(janela.rsDocs->RecordCount(), 3);
        QCOMPARE(janela.rsPendentes->RecordCount(), 2);
        // The sales editor's lists are not the grids' own.
        QVERIFY(janela.rsDocs != w->grelha(QStringLiteral("gr_Doc"))->recordset());
        QVERIFY(janela.rsPendentes != w->grelha(QStringLiteral("gr_Pend"))->recordset());

        clica(QStringLiteral("btDocs"));
        QCOMPARE(docs()->text(), QStringLiteral("Ocultar Docs"));
        QVERIFY(separadores()->isVisible());
        QVERIFY(w->controlo(QStringLiteral("lb_TotPen(1)"))->isVisible());
        QVERIFY(w->controlo(QStringLiteral("lb_TotPenVto(1)"))->isVisible());
        DataGrid *documentos = w->grelha(QStringLiteral("gr_Doc"));
        // FAC/A/1 appears twice because the same number was used in two years, so a document's
        // number alone does not identify a row.
        QCOMPARE(PanelWindow::coluna(documentos, QStringLiteral("Doc")),
                 (QStringList{"FAC/A/2", "FAC/A/1", "FAC/A/1"}));
        QCOMPARE(documentos->column(QStringLiteral("Total")).caption(), QStringLiteral("Total"));
        // The documents list is in front of the work orders and reservations shown with it.
        const QObjectList irmaos = documentos->parentWidget()->children();
        for (const char *nome : {"gFolhasObra", "gReservas"})
            QVERIFY2(irmaos.indexOf(documentos) > irmaos.indexOf(w->controlo(nome)), nome);

        // The walk goes from the last tab to the first and ends on the documents, so the click on
        // tab 3 after it is a real change of tab again.
        const struct
        {
            int indice;
            const char *grelha;
            QStringList linhas;
        } separadoresDados[] = {{3, "gReservas", {"RES/A/3"}},
                                {2, "gFolhasObra", {"DIN/A/5"}},
                                {1, "gr_Pend", {"FAC/A/90", "FAC/A/91"}},
                                {0, "gr_Doc", {"FAC/A/2", "FAC/A/1", "FAC/A/1"}}};
        for (const auto &s : separadoresDados) {
            separador(s.indice);
            const QString nome = QString::fromLatin1(s.grelha);
            // After a click on a tab exactly one grid is on show, unlike just after opening, when
            // the work orders and reservations lie behind the documents.
            QCOMPARE(visiveis(), QStringList{nome});
            QCOMPARE(PanelWindow::coluna(w->grelha(nome), QStringLiteral("Doc")), s.linhas);
        }
        // The reservations take the documents list's place.
        separador(3);
        QCOMPARE(w->grelha(QStringLiteral("gReservas"))->geometry().topLeft(),
                 documentos->geometry().topLeft());

        clica(QStringLiteral("btDocs"));
        QCOMPARE(docs()->text(), QStringLiteral("Ver Docs"));
        QCOMPARE(visiveis(), QStringList());
        QVERIFY(separadores()->isHidden());
        QVERIFY(w->controlo(QStringLiteral("lb_TotPen(1)"))->isHidden());

        // A look-up closes the area however it stood.
        clica(QStringLiteral("btDocs"));
        w->terceiro(QStringLiteral("C1"));
        QCOMPARE(visiveis(), QStringList());
        QCOMPARE(docs()->text(), QStringLiteral("Ver Docs"));
    }

    void aCustomerWithoutDocumentsHasNoAreaToOpen()
    {
        frmMain &janela = w->abre();
        w->terceiro(QStringLiteral("C4"));
        // The flag follows the documents alone: C4 has one pending item and still counts as having
        // nothing to open.
        QVERIFY(!janela.bDocsCarregados);
        // Its pending items are there for the sales editor all the same.
        QCOMPARE(janela.rsPendentes->RecordCount(), 1);
        clica(QStringLiteral("btDocs"));
        // The click must change nothing, so the caption still offers to show the documents.
        QCOMPARE(docs()->text(), QStringLiteral("Ver Docs"));
        QVERIFY(separadores()->isHidden());
        QCOMPARE(visiveis(), QStringList());
    }

    void aDoubleClickShowsTheDocumentsLines()
    {
        w->abre();
        w->terceiro(QStringLiteral("C1"));
        clica(QStringLiteral("btDocs"));
        DataGrid *documentos = w->grelha(QStringLiteral("gr_Doc"));
        DataGrid *linhas = w->grelha(QStringLiteral("gr_Det"));

        // One number in two years: each row reads its own year's lines.
        PanelWindow::activa(documentos, 1);
        QVERIFY(linhas->isVisible());
        QCOMPARE(PanelWindow::coluna(linhas, QStringLiteral("Descr")),
                 QStringList{QStringLiteral("Junta nova")});
        QCOMPARE(linhas->column(QStringLiteral("Descr")).caption(), QStringLiteral("Descritivo"));
        PanelWindow::activa(documentos, 2);
        QCOMPARE(PanelWindow::coluna(linhas, QStringLiteral("Artigo")),
                 (QStringList{"ART", "BAIXO"}));
        // A document without lines.
        PanelWindow::activa(documentos, 0);
        QVERIFY(linhas->isHidden());

        // Once the operator has been in the lines, leaving them hides them.
        PanelWindow::activa(documentos, 2);
        // The click puts the focus inside the lines, which is what makes the next click elsewhere
        // count as leaving them.
        PanelWindow::escolhe(linhas, 0);
        QVERIFY(linhas->isVisible());
        clica(QStringLiteral("tb_Matricula"));
        QVERIFY(linhas->isHidden());
        // So does a change of tab.
        PanelWindow::activa(documentos, 2);
        // The lines have not been entered this time, so it is the change of tab that hides them.
        separador(1);
        QVERIFY(linhas->isHidden());
    }

    void thePickListLooksUpTheThirdPartyChosen_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("titulo");
        // Serves twice: it is typed into the list's filter, and it is the code the field must show
        // afterwards.
        QTest::addColumn<QString>("filtro"); // empty: closed without a choice
        QTest::addColumn<QString>("nome");
        QTest::newRow("customers") << 0 << "Lista de Clientes"
                                   << "C3"
                                   << "Carlos Gama";
        QTest::newRow("suppliers") << 1 << "Lista de Fornecedores"
                                   << "F1"
                                   << "Peças Norte";
        QTest::newRow("nothing chosen") << 0 << "Lista de Clientes"
                                        << ""
                                        << "";
    }
    void thePickListLooksUpTheThirdPartyChosen()
    {
        QFETCH(int, modo);
        QFETCH(QString, titulo);
        QFETCH(QString, filtro);
        QFETCH(QString, nome);
        w->abre();
        w->modo(modo);
        DialogScript dialogs;
        // Set up before the click, since the list must be dealt with while it is open. The lambda
        // takes the row's values by reference, which holds because they live as long as the
        // script.
        dialogs.expect<JanelaLista>([&](JanelaLista &l) {
            QCOMPARE(l.windowTitle(), titulo);
            if (filtro.isEmpty()) {
                // Closing without a choice must start no look-up: the code field and the name both
                // stay empty.
                l.reject();
                return;
            }
            auto *linha = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
            linha->setFocus();
            QTest::keyClicks(linha, filtro);
            // Return takes the row the filter has left, so the test never has to know its position
            // in the list.
            QTest::keyClick(linha, Qt::Key_Return);
        });
        clica(QStringLiteral("bt_Terceiros"));

        // The chosen code lands in the field and the name appears without further typing, so the
        // choice itself ran the look-up.
        QCOMPARE(campo()->text(), filtro);
        QCOMPARE(texto(QStringLiteral("lb_Nome")), nome);
        // Back in the code field (the window's focus, given back once the list has gone).
        if (filtro.isEmpty())
            QVERIFY(campo()->isAncestorOf(w->janela().focusWidget()));
    }

    void aPlateFindsItsCustomerWhoLoadsAsTyped()
    {
        w->abre();
        auto *matricula = w->controlo<kvr_input>(QStringLiteral("tb_Matricula"));
        DataGrid *clientes = w->grelha(QStringLiteral("gMatriculas"));
        // A plate that matches nobody comes first, while the grid is still hidden, so the later
        // search has to be what shows it.
        matricula->setText(QStringLiteral("ZZ-99"));
        clica(QStringLiteral("btPesquisaMatricula"));
        QVERIFY(clientes->isHidden());

        matricula->setText(QStringLiteral("QX-1"));
        clica(QStringLiteral("btPesquisaMatricula"));
        QVERIFY(clientes->isVisible());
        QCOMPARE(PanelWindow::coluna(clientes, QStringLiteral("Cliente")),
                 QStringList{QStringLiteral("C3")});
        QCOMPARE(clientes->column(QStringLiteral("Cliente")).caption(), QStringLiteral("Código"));

        // A double click on the customer must do all that typing the code does, hence the checks
        // on the field, the name and the credit verdict.
        PanelWindow::activa(clientes, 0);
        QCOMPARE(campo()->text(), QStringLiteral("C3"));
        QCOMPARE(texto(QStringLiteral("lb_Nome")), QStringLiteral("Carlos Gama"));
        QCOMPARE(texto(QStringLiteral("lb_credito")),
                 QStringLiteral("Cliente com Crédito Ilimitado!"));
    }

    void aPlatesDocumentsShowWhoeverStandsInTheField()
    {
        frmMain &janela = w->abre();
        w->terceiro(QStringLiteral("C1"));
        // Kept from before the plate search, to compare afterwards with what the window holds.
        const RecordsetPtr documentos = janela.rsDocs;
        const RecordsetPtr pendentes = janela.rsPendentes;
        w->controlo<kvr_input>(QStringLiteral("tb_Matricula"))->setText(QStringLiteral("QX-17"));
        clica(QStringLiteral("btDocMatricula"));

        QVERIFY(separadores()->isVisible());
        // The area opens on the documents without the documents button having been clicked, and
        // shows the plate's FAC/B/7 in place of C1's three rows.
        QCOMPARE(visiveis(), QStringList{QStringLiteral("gr_Doc")});
        QCOMPARE(PanelWindow::coluna(w->grelha(QStringLiteral("gr_Doc")), QStringLiteral("Doc")),
                 QStringList{QStringLiteral("FAC/B/7")});
        separador(2);
        // The work orders tab follows the plate as well: DIN/B/8, where C1's own would be DIN/A/5.
        QCOMPARE(
            PanelWindow::coluna(w->grelha(QStringLiteral("gFolhasObra")), QStringLiteral("Doc")),
            QStringList{QStringLiteral("DIN/B/8")});
        // The customer's own lists and state are left as they were.
        QCOMPARE(campo()->text(), QStringLiteral("C1"));
        // The caption still offers to show the documents although the area is open, because the
        // plate search does not touch the button's state.
        QCOMPARE(docs()->text(), QStringLiteral("Ver Docs"));
        QVERIFY(janela.bDocsCarregados);
        QCOMPARE(janela.rsDocs, documentos);
        QCOMPARE(janela.rsPendentes, pendentes);
        // The pending grid still has C1's two items, so in this view it belongs to the customer
        // while the documents and work orders belong to the plate.
        QCOMPARE(w->grelha(QStringLiteral("gr_Pend"))->rowCount(), 2);
    }
};

QTEST_MAIN(tst_frmMain_Terceiros)
#include "tst_frmMain_Terceiros.moc"
