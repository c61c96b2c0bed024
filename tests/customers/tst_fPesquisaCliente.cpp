// The customer search as an attendance window opens it: a piece of text found as typed in the
// code, name, telephone, fax, mobile or tax number, or in the plates of the customers' documents
// (each customer once, at most twenty); a double-click hands the code back.

#include "Controls.h"
#include "CustomerDocumentsShop.h"
#include "DialogScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "core/mod_main.h"
#include "customers/fPesquisaCliente.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/PickListModel.h"
#include "platform/ui/kvr_input.h"
#include "tools/ShopDatabase.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QtTest>

#include <functional>

namespace {

// The codes the grid lists, in its order.
QStringList codigos(DataGrid *grelha)
{
    // Column 0 holds the code. With a paged list this gives the rows loaded so far, not all the
    // matches.
    QStringList out;
    for (int i = 0; i < grelha->rowCount(); ++i)
        out << grelha->value(i, 0).toString();
    return out;
}

// Types the text, ticks the plate box or not, and presses "Pesquisar".
void pesquisa(QWidget *w, const QString &texto, bool matricula)
{
    // The typed keys go to the focused control, so the focus comes first; the field is emptied so
    // that a second search in the same window does not add to the first text.
    auto *campo = Controls::find<kvr_input>(w, QStringLiteral("Campo"));
    campo->setFocus();
    campo->setText(QString());
    Controls::type(texto);
    // Set either way, as an earlier search in the same window may have left the box ticked.
    Controls::find<QCheckBox>(w, QStringLiteral("cbMatricula"))->setChecked(matricula);
    Controls::click(Controls::find(w, QStringLiteral("PushButton")));
    waitForPostedEvents();
}

} // namespace

// Each test opens the search window through abre(), which scripts the operator before the modal
// call and returns the code left in Chave. Inside, pesquisa() types and searches, and codigos()
// reads the grid back. init() fills a new shop with customers whose texts and plates are picked to
// tell a literal match from a pattern match, and publishes it through bdGlobal for the window.
// cleanup() unloads the forms before that shop is destroyed.
class tst_fPesquisaCliente : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // Takes the six searched columns, plus a NUMERO that the tests do not search. The last four
    // are variants so that {} can stand for a column without a value.
    void cliente(const QString &codigo, int numero, const QString &nome, const QVariant &telef,
                 const QVariant &fax, const QVariant &telex, const QVariant &nif)
    {
        db().Executa(QStringLiteral("INSERT INTO CLIENTES (CODIGO, NUMERO, NOME, TELEF, FAX, "
                                    "TELEX, NCONTRIB) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {codigo, numero, nome, telef, fax, telex, nif});
    }

    // Type, series and date are the same for each document, so the number has to differ: 1 to 25
    // for the fleet, 101 upwards for the rest. A tpterc of 2 marks a customer's document and 1 a
    // supplier's.
    void documento(const char *terceiro, int numero, const char *matricula,
                   const char *reboque = nullptr, int tpterc = 2)
    {
        CustomerDocumentsShop::Documento d{"FAC", "A",       numero, QDate(2026, 3, 2), terceiro, 4,
                                           "1",   matricula, reboque};
        d.tpterc = tpterc;
        CustomerDocumentsShop::add(db(), d);
    }

    // Opens the search as the attendance window does, over its owner, and lets the operator
    // act; the code handed back.
    QString abre(const std::function<void(fPesquisaCliente &)> &operador)
    {
        // Declared before the dialog it owns, so it is destroyed after it; in the other order the
        // owner would delete a child that lives on the stack.
        QWidget dono;
        dono.resize(800, 600);
        dono.show();
        fPesquisaCliente janela(&dono);
        DialogScript dialogs;
        // Registered before showModal(), which does not return until the window is closed. The
        // script also checks that the grid stays hidden until a first search.
        dialogs.expect<fPesquisaCliente>([&](fPesquisaCliente &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Pesquisar"));
            QVERIFY(!Controls::find<DataGrid>(&w, QStringLiteral("Grelha"))->isVisible());
            operador(w);
        });
        janela.showModal();
        // Read after the window has closed but while the object still exists; empty when nothing
        // was chosen.
        return janela.Chave;
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db()); // with the template customer MODELO
        bdGlobal = &db();
        cliente("101", 1, "OFICINA ALFA", "219000111", "219000112", "912345678", "501234567");
        // The name ends in a percent sign for the search "0%". As a pattern that text would match
        // any value with a zero in it; as text it fits this customer alone.
        cliente("102", 2, "AUTO BETA 50%", "226001001", {}, "933000222", "502000333");
        cliente("103", 3, "CARLOS_GAMA", {}, "258777888", "966111000", "199888777");
        // One name carries both an apostrophe and a single backslash, the characters that end a
        // quoted text or escape a pattern.
        cliente("X-9", 4, "D'ÁVILA \\ FILHOS", "289444555", "289444556", {}, "245000999");
        // Twenty-five customers with a plate each; P01's on three documents, one of them on the
        // trailer plate.
        for (int i = 1; i <= 25; ++i) {
            // Padded to two digits, P01 to P25, so that the order of the texts is also the order
            // of the numbers; the plates ZZ-00-01 to ZZ-00-25 follow the same counter.
            const QString codigo = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
            cliente(codigo, 10 + i, QStringLiteral("Frota ") + codigo, {}, {}, {}, {});
            documento(qPrintable(codigo), i,
                      qPrintable(QStringLiteral("ZZ-00-%1").arg(i, 2, 10, QLatin1Char('0'))));
        }
        // With the one from the loop, P01 now has ZZ-00-01 on three documents, which must still
        // list the customer once.
        documento("P01", 101, "ZZ-00-01");
        documento("P01", 102, "AA-11-BB", "ZZ-00-01");
        // No plate of its own, just a trailer plate: the document is found through the second
        // column or not at all.
        documento("103", 103, nullptr, "RB-77-01");
        // A pair for the search "X%": both plates hold an X, but just this one has the percent
        // sign after it. Read as a pattern, the text would bring in customer 101 as well.
        documento("102", 104, "PX%-1");
        documento("101", 105, "PXX-1");
        // A supplier's document with the plate: not a customer's.
        documento("101", 106, "ZZ-00-77", nullptr, 1);
    }
    void cleanup()
    {
        // Windows still open go first, then their pending events, and the database last, so that
        // nothing left of a form works on a shop already gone.
        FormRegistry::unloadAll();
        waitForPostedEvents();
        bdGlobal = nullptr;
        m_shop.reset();
    }

    // The expected codes are written in sorted order, since the test sorts what it finds before
    // comparing.
    void findsTheTextAsTypedInSixColumns_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("code") << "X-" << QStringList{"X-9"};
        QTest::newRow("name") << "ALFA" << QStringList{"101"};
        QTest::newRow("name in lower case") << "alfa" << QStringList{"101"};
        QTest::newRow("telephone") << "226" << QStringList{"102"};
        QTest::newRow("fax") << "2587" << QStringList{"103"};
        QTest::newRow("mobile") << "9123" << QStringList{"101"};
        QTest::newRow("tax number") << "2450" << QStringList{"X-9"};
        // Three match by their codes and the fourth as P10, which shows that one text may be met
        // by several customers at once.
        QTest::newRow("in several customers") << "10" << QStringList{"101", "102", "103", "P10"};
        QTest::newRow("percent sign") << "0%" << QStringList{"102"};
        QTest::newRow("underscore") << "S_G" << QStringList{"103"};
        QTest::newRow("escape character") << "\\" << QStringList{"X-9"};
        QTest::newRow("apostrophe") << "D'Á" << QStringList{"X-9"};
        QTest::newRow("nothing") << "ZZZ" << QStringList{};
        // Thirty codes in text order: digits before letters, then MODELO before P01 and X-9 last.
        // The template customer counts as one of them.
        QStringList todos{"101", "102", "103", "MODELO"};
        for (int i = 1; i <= 25; ++i)
            todos << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        todos << "X-9";
        QTest::newRow("empty text: every customer") << "" << todos;
    }
    void findsTheTextAsTypedInSixColumns()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperados);
        abre([&](fPesquisaCliente &w) {
            pesquisa(&w, texto, false);
            auto *grelha = Controls::find<DataGrid>(&w, QStringLiteral("Grelha"));
            QVERIFY(grelha->isVisible());
            QCOMPARE(grelha->column(0).caption(), QStringLiteral("CODIGO"));
            QCOMPARE(grelha->column(1).caption(), QStringLiteral("NOME"));
            // Sorted because these rows are about which customers are found; the order is the
            // business of the next test.
            QStringList achados = codigos(grelha);
            achados.sort();
            QCOMPARE(achados, esperados);
        });
    }

    // A piece that thousands of customers hold: the first page at once, the rest page after
    // page as the operator scrolls, every holder once and in the order of their codes.
    void aCommonPieceListsItsCustomersPageByPageByCode()
    {
        // Set from the window's own threshold, so the test stays above it if the constant changes.
        const int comuns = fPesquisaCliente::ClientesPorOrdemDesde + 100;
        QStringList esperados;
        // One transaction for the whole batch, which spares a commit for each of the many inserts.
        db().IniciaTransacao();
        // Added out of the order of their codes.
        for (int i = 0; i < comuns; ++i) {
            // The first customer added gets the highest code and the last gets F00001, so a list
            // in order of insertion would come out backwards. Five digits keep text order equal to
            // number order.
            const QString codigo = QStringLiteral("F%1").arg(comuns - i, 5, 10, QLatin1Char('0'));
            // Numbers from 1000 upwards stay clear of those init() gave, 1 to 4 and 11 to 35.
            cliente(codigo, 1000 + i, QStringLiteral("Frota Comum %1").arg(i), {}, {}, {}, {});
            esperados << codigo;
        }
        db().ConfirmaTransacao();
        esperados.sort();
        abre([&](fPesquisaCliente &w) {
            // Typed in lower case while the names hold "Comum", so the match has to disregard case
            // here too.
            pesquisa(&w, QStringLiteral("comum"), false);
            auto *grelha = Controls::find<DataGrid>(&w, QStringLiteral("Grelha"));
            // A single page has been loaded so far, although many more customers match.
            QCOMPARE(grelha->rowCount(), PickListModel::PageSize);
            QScrollBar *barra = grelha->verticalScrollBar();
            // One turn more than the full pages, which is enough for a last page that is partly
            // filled. With 120 customers in pages of 50, the first search shows 50 and three turns
            // are allowed where two are needed.
            for (int paginas = 0; paginas <= comuns / PickListModel::PageSize; ++paginas) {
                // The maximum is read anew in each turn, because it grows with the rows a page
                // adds.
                barra->setValue(barra->maximum());
                waitForPostedEvents();
            }
            // Compared without sorting the grid: a customer missing, repeated or out of order
            // fails here.
            QCOMPARE(codigos(grelha), esperados);
        });
    }

    void findsPlatesOncePerCustomerAndAtMostTwenty_data()
    {
        QTest::addColumn<QString>("texto");
        // The customers the plate may list; beyond twenty, any twenty of them.
        QTest::addColumn<QStringList>("clientes");
        QStringList frota;
        for (int i = 1; i <= 25; ++i)
            frota << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        // Lower-case text against upper-case plates, held by two plate columns and one trailer
        // plate of the same customer.
        QTest::newRow("one plate on three documents") << "zz-00-01" << QStringList{"P01"};
        QTest::newRow("trailer plate") << "RB-77" << QStringList{"103"};
        QTest::newRow("percent sign") << "X%" << QStringList{"102"};
        QTest::newRow("a supplier's document") << "ZZ-00-77" << QStringList{};
        // Twenty-five customers qualify, five over the limit, which leads to the looser checks in
        // the test.
        QTest::newRow("twenty-five customers") << "ZZ-00" << frota;
        // The three with documents of their own and the fleet make 28. MODELO and X-9 have no
        // document, so even the empty text does not list them.
        QTest::newRow("empty text") << "" << QStringList{"101", "102", "103"} + frota;
    }
    void findsPlatesOncePerCustomerAndAtMostTwenty()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, clientes);
        abre([&](fPesquisaCliente &w) {
            pesquisa(&w, texto, true);
            auto *grelha = Controls::find<DataGrid>(&w, QStringLiteral("Grelha"));
            QVERIFY(grelha->isVisible());
            QStringList achados = codigos(grelha);
            achados.sort();
            // Up to the limit the result is fully determined and compared as a whole. Beyond it,
            // which customers are shown is left open, so the number, the absence of repeats and
            // the membership are checked instead.
            if (clientes.size() <= fPesquisaCliente::MaximoMatriculas) {
                QCOMPARE(achados, clientes);
                // Leaves the operator's lambda, not the test; the window is still to be closed.
                return;
            }
            QCOMPARE(achados.size(), fPesquisaCliente::MaximoMatriculas);
            // The call returns how many entries it removed, so zero means that each customer was
            // listed once.
            QCOMPARE(achados.removeDuplicates(), 0);
            for (int i = 0; i < grelha->rowCount(); ++i) {
                const QString codigo = grelha->value(i, 0).toString();
                QVERIFY2(clientes.contains(codigo), qPrintable(codigo));
                // The name is read from the customer's own record, so a code shown beside another
                // customer's name is caught.
                const QString nome =
                    db().AbreRecordset(QStringLiteral("SELECT NOME FROM CLIENTES WHERE CODIGO = ?"),
                                       {codigo})
                        ->value(0)
                        .toString();
                QCOMPARE(grelha->value(i, 1).toString(), nome);
            }
        });
    }

    void aDoubleClickHandsBackTheCode()
    {
        const QString chave = abre([&](fPesquisaCliente &w) {
            // Fetched once and used after both searches: the grid stays the same and just its rows
            // change.
            auto *grelha = Controls::find<DataGrid>(&w, QStringLiteral("Grelha"));
            pesquisa(&w, QStringLiteral("RB-77"), true);
            QCOMPARE(codigos(grelha), QStringList{"103"});
            // Each search replaces the last.
            pesquisa(&w, QStringLiteral("10"), false);
            QCOMPARE(codigos(grelha), (QStringList{"101", "102", "103", "P10"}));
            // Second row, second column: the click lands on the name, and the code of that row
            // must still come back. The second code is 102.
            const QRect linha = grelha->visualRect(grelha->model()->index(1, 1));
            // The rectangle is in the viewport's coordinates, so the click is sent to the viewport
            // and not to the grid around it.
            Controls::doubleClick(grelha->viewport(), linha.center());
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(chave, QStringLiteral("102"));

        // Closed without a choice: no code.
        const QString nenhuma = abre([&](fPesquisaCliente &w) {
            // Rows are listed but none is picked, so the empty code below comes from the missing
            // choice and not from an empty grid.
            pesquisa(&w, QStringLiteral("10"), false);
            w.close();
        });
        QCOMPARE(nenhuma, QString());
    }
};

QTEST_MAIN(tst_fPesquisaCliente)
#include "tst_fPesquisaCliente.moc"
