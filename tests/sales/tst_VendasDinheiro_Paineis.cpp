// The sales editor's side panels on a small shop with documents stored through the ERP: the
// article's figures, its last sales and purchases, the customer's documents and open items, the
// lines of one of its documents, and the side tabs.

#include "MessageBoxScript.h"
#include "SalesEditorFixture.h"

#include "erp/SessaoApi.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/PropertyPanel.h"
#include "platform/values/Clock.h"
#include "platform/values/Format.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

// Fixed clock for the editor, passed to begin() before each test. It lies a few days after the
// newest document in the shop.
const QDateTime Agora(QDate(2024, 5, 10), QTime(14, 35));

// The rows written into Ultimas: third party, date, price and kind of each.
// The keys in a documents or pending list, as it shows them.
QStringList documentos(DataGrid &g)
{
    // Each row gives one entry, blank ones included, so comparing the whole result with a list
    // also proves that the grid has no spare rows.
    QStringList chaves;
    for (int r = 0; r < g.rowCount(); ++r)
        chaves << g.value(r, QStringLiteral("Doc")).toString();
    return chaves;
}

// The grid is padded with empty rows, and a row without a kind is one of those. Skipping them lets
// a test compare the written rows alone and check the row count separately. Prices come out
// without padding decimals, as in "30" or "0,12".
QStringList linhasUltimas(DataGrid &g)
{
    QStringList linhas;
    for (int r = 0; r < g.rowCount(); ++r) {
        if (g.value(r, QStringLiteral("Tipo")).toString().isEmpty())
            continue;
        linhas << QStringList{g.value(r, QStringLiteral("Terceiro")).toString(),
                              g.value(r, QStringLiteral("Data")).toString(),
                              Format::generalNumber(
                                  g.value(r, QStringLiteral("Pr")).value<Currency>()),
                              g.value(r, QStringLiteral("Tipo")).toString()}
                      .join(u'|');
    }
    return linhas;
}

} // namespace

// One shop is filled once in initTestCase() and shared by the tests, which open an editor on it
// and read the panels. The expected texts depend on that data down to document numbers, so a test
// that drops a table or annuls a document builds a SalesShop of its own and leaves the shared one
// as it was. init() and cleanup() renew the editor's state, not the shop.
class tst_VendasDinheiro_Paineis : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_loja;
    SalesEditorFixture m_editor;
    // C1's invoice of two lines, and its invoice whose lines were removed.
    qint32 m_fatura = 0;
    // Number of the invoice that keeps its header but has no rows in the lines table, the case in
    // which the lines panel has nothing to show.
    qint32 m_semLinhas = 0;

    SalesShop &loja() { return *m_loja; }
    VendasDinheiro &abre(const QString &cliente = QStringLiteral("C1"))
    {
        // Opening with a customer is enough for these panels, so no document type is chosen here.
        return m_editor.open(loja(), cliente);
    }
    DataGrid *grelha(const char *nome) { return m_editor.control<DataGrid>(QLatin1String(nome)); }
    // isHidden() looks at the widget's own state, so a list inside a parent that is not on screen
    // still counts as shown unless it was hidden itself.
    bool escondido(const char *nome) { return m_editor.control(QLatin1String(nome))->isHidden(); }

    qint32 guarda(SessaoApi &sessao, const QString &tipo, const QString &terceiro,
                  const QVector<TestLine> &linhas, const QDate &data)
    {
        // A document that cannot be built gives 0, which the callers' QVERIFY turns into a failure
        // of the whole setup.
        auto doc = ErpShop::newDocument(sessao, tipo, terceiro, linhas, data);
        return doc ? ErpShop::save(sessao, *doc) : 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_loja = std::make_unique<SalesShop>();
        std::unique_ptr<SessaoApi> sessao = m_loja->connect();
        QVERIFY(sessao);
        // Ten purchases of B2 from F1 in March and ten sales to C1 and C2 in April, each at its
        // own price; the newest sale has quantity 0.
        for (int i = 1; i <= 10; ++i)
            QVERIFY(guarda(*sessao, QStringLiteral("VFA"), QStringLiteral("F1"),
                           {{QStringLiteral("B2"), Currency(2), Currency(10 + i)}},
                           QDate(2024, 3, i)));
        // Odd days go to C1 and even days to C2, at 20 + i. The newest of these is 10 April, sold
        // to C2 at 30.
        for (int i = 1; i <= 10; ++i)
            QVERIFY(guarda(
                *sessao, QStringLiteral("VD"), i % 2 ? QStringLiteral("C1") : QStringLiteral("C2"),
                {{QStringLiteral("B2"), Currency(1), Currency(20 + i)}}, QDate(2024, 4, i)));
        // This sale is newer than the other ten at a price that would stand out, yet the expected
        // lists start at 10 April: a line without quantity is passed over.
        QVERIFY(guarda(*sessao, QStringLiteral("VD"), QStringLiteral("C2"),
                       {{QStringLiteral("B2"), Currency(), Currency(99)}}, QDate(2024, 4, 20)));
        // Unit prices from a line's value that fall on a half: 1.00 / 8 and 1.08 / 8.
        QVERIFY(guarda(*sessao, QStringLiteral("VD"), QStringLiteral("C1"),
                       {{QStringLiteral("S1"), Currency(8), Currency::fromUnits(1250)}},
                       QDate(2024, 4, 2)));
        QVERIFY(guarda(*sessao, QStringLiteral("VD"), QStringLiteral("C1"),
                       {{QStringLiteral("S1"), Currency(8), Currency::fromUnits(1350)}},
                       QDate(2024, 4, 1)));
        // C1's invoices: one of two lines and one whose lines went.
        m_fatura = guarda(*sessao, QStringLiteral("FAC"), QStringLiteral("C1"),
                          {{QStringLiteral("A1"), Currency(2), Currency(10)},
                           {QStringLiteral("S1"), Currency(1), Currency(30)}},
                          QDate(2024, 5, 6));
        // Stored whole and emptied afterwards, so the header and the open amount come from a
        // normal save. That is why it still counts among the pending items.
        m_semLinhas =
            guarda(*sessao, QStringLiteral("FAC"), QStringLiteral("C1"),
                   {{QStringLiteral("A1"), Currency(1), Currency(10)}}, QDate(2024, 5, 7));
        QVERIFY(m_fatura > 0 && m_semLinhas > 0);
        m_loja->db().Executa(
            QStringLiteral("DELETE FROM DOCGCLIN WHERE TPDOCUM = 'FAC' AND NNUMDOC = ?"),
            {m_semLinhas});
    }
    void cleanupTestCase() { m_loja.reset(); }
    // The shop outlives the tests, so only the editor is set up and closed around each of them.
    void init() { m_editor.begin(*m_loja, Agora); }
    void cleanup() { m_editor.end(); }

    void lastSalesThenPurchases_data()
    {
        QTest::addColumn<int>("vendas");
        QTest::addColumn<int>("compras");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<int>("total");
        // Builds the expected row from the day, using the same rule as the stored data: day 9
        // gives "C1|09-04-2024|29|V".
        const auto venda = [](int dia) {
            return QStringLiteral("%1|%2-04-2024|%3|V")
                .arg(dia % 2 ? "C1" : "C2")
                .arg(dia, 2, 10, QLatin1Char('0'))
                .arg(20 + dia);
        };
        const auto compra = [](int dia) {
            return QStringLiteral("F1|%1-03-2024|%2|C")
                .arg(dia, 2, 10, QLatin1Char('0'))
                .arg(10 + dia);
        };
        // Counts down from day 10, the newest, so 4 gives days 10, 9, 8 and 7.
        const auto ultimas = [](const std::function<QString(int)> &linha, int quantas) {
            QStringList l;
            for (int dia = 10; dia > 10 - quantas; --dia)
                l << linha(dia);
            return l;
        };
        // The grid has at least 15 rows and always one free row after the last one written: 8 rows
        // still give 15, 15 rows give 16 and 20 rows give 21.
        QTest::newRow("four of each") << 4 << 4 << ultimas(venda, 4) + ultimas(compra, 4) << 15;
        QTest::newRow("no sales") << 0 << 4 << ultimas(compra, 4) << 15;
        // Shows that -1 is not taken as "no limit": the purchases start at the first row, as with
        // a count of 0.
        QTest::newRow("a negative count is none") << -1 << 3 << ultimas(compra, 3) << 15;
        QTest::newRow("sales only") << 2 << 0 << ultimas(venda, 2) << 15;
        QTest::newRow("twenty rows and one more")
            << 10 << 10 << ultimas(venda, 10) + ultimas(compra, 10) << 21;
        QTest::newRow("fifteen rows and one more")
            << 10 << 5 << ultimas(venda, 10) + ultimas(compra, 5) << 16;
    }
    void lastSalesThenPurchases()
    {
        QFETCH(int, vendas);
        QFETCH(int, compras);
        QFETCH(QStringList, linhas);
        QFETCH(int, total);
        VendasDinheiro &j = abre();
        // The lines panel is shown on purpose, so that finding it hidden at the end proves the
        // call put it away.
        grelha("gr_Det")->show();
        j.UltimasVendasCompras(QStringLiteral("B2"), qint16(vendas), qint16(compras));
        DataGrid *u = grelha("Ultimas");
        QCOMPARE(linhasUltimas(*u), linhas);
        QCOMPARE(u->rowCount(), total);
        // The first row is the sale of 10 April to C2, or, when no sales are asked for, the
        // purchase of 10 March from F1.
        QCOMPARE(u->value(0, QStringLiteral("Nome")).toString(),
                 vendas > 0 ? QStringLiteral("João Costa") : QStringLiteral("Distribuidora Norte"));
        QVERIFY(!escondido("GroupBox3"));
        QVERIFY(!escondido("Ultimas"));
        QVERIFY(escondido("gr_Det"));
    }

    void lastSalesPriceRoundsHalfToEven()
    {
        VendasDinheiro &j = abre();
        // Asks for five of each, but S1 has three sales and no purchases, so the list is shorter
        // than the limit. 0.125 lies halfway and goes down to the even 0,12, while 0.135 goes up
        // to the even 0,14; plain rounding up would give 0,13 for the first.
        j.UltimasVendasCompras(QStringLiteral("S1"), 5, 5);
        // The invoice of May first, then 1.00 / 8 and 1.08 / 8.
        QCOMPARE(
            linhasUltimas(*grelha("Ultimas")),
            QStringList({"C1|06-05-2024|30|V", "C1|02-04-2024|0,12|V", "C1|01-04-2024|0,14|V"}));
    }

    void articleWithoutHistoryLeavesTheBoxHidden()
    {
        VendasDinheiro &j = abre();
        j.UltimasVendasCompras(QStringLiteral("C3"), 10, 10);
        QVERIFY(escondido("GroupBox3"));
        // With nothing written the grid still has its minimum of 15 rows.
        QCOMPARE(grelha("Ultimas")->rowCount(), 15);
    }

    void focusAndRowOfUltimasNameTheThirdParty()
    {
        VendasDinheiro &j = abre();
        // One of each gives row 0 for C2 and row 1 for F1, with empty rows from row 2 on.
        j.UltimasVendasCompras(QStringLiteral("B2"), 1, 1);
        auto *codigo = m_editor.control<QLabel>(QStringLiteral("Label2(32)"));
        auto *nome = m_editor.control<QLabel>(QStringLiteral("Label2(33)"));
        QVERIFY(codigo->isHidden());
        DataGrid *u = grelha("Ultimas");
        // Taking the focus is enough to name the third party of the current row; no change of row
        // is needed.
        u->setFocus();
        QCOMPARE(codigo->text(), QStringLiteral("C2"));
        QCOMPARE(nome->text(), QStringLiteral("João Costa"));
        QVERIFY(codigo->isVisible() && nome->isVisible());
        Controls::press(Qt::Key_Down);
        QCOMPARE(codigo->text(), QStringLiteral("F1"));
        QCOMPARE(nome->text(), QStringLiteral("Distribuidora Norte"));
        // An empty row names nobody: the labels stay.
        Controls::press(Qt::Key_Down);
        // Proves that the cursor did move to the empty row, so the unchanged label is not the
        // result of a key press that was lost.
        QCOMPARE(u->currentRow(), 2);
        QCOMPARE(codigo->text(), QStringLiteral("F1"));
    }

    void articleFiguresInTheirCategories_data()
    {
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<QStringList>("valores");
        // A1 for C1: sold to it at 10 on the sixth of May, 7 left in stock; S1 a service without
        // stock, its lowest sale price 0.125 at two decimals; an article the shop does not have,
        // every figure 0: a price shows its decimals alone, a stock nothing.
        QTest::newRow("A1") << "A1"
                            << QStringList{"10,00", "10,00",
                                           "9,00",  "8,00",
                                           "5,00",  "10,00",
                                           "7",     "7",
                                           "10,00", QStringLiteral("FAC-A-%1-2024").arg(m_fatura),
                                           ",00"};
        // The lowest price of 0.125 is shown as ,12, rounded as in the last sales and without a
        // leading zero. The document beside it is the cash sale that carried that price.
        QTest::newRow("S1 without stock")
            << "S1" << QStringList{"30,00", "30,00", "29,00", "28,00",        ",00", "30,00",
                                   "",      "",      ",12",   "VD-A-12-2024", ",00"};
        QTest::newRow("unknown article")
            << "ZZ"
            << QStringList{",00", ",00", ",00", ",00", ",00", ",00", "", "", ",00", "", ",00"};
    }
    void articleFiguresInTheirCategories()
    {
        QFETCH(QString, artigo);
        QFETCH(QStringList, valores);
        VendasDinheiro &j = abre();
        MessageBoxScript boxes;
        j.MostraInfoArtigo(artigo, QStringLiteral("C1"));
        QVERIFY(boxes.shown().isEmpty());
        auto *painel = m_editor.control<PropertyPanel>(QStringLiteral("PropertyGrid"));
        // The panel is read through its tree: categories are the top level and the figures their
        // children, with name in column 0 and value in column 1.
        QTreeWidget *arvore = painel->tree();
        QStringList categorias, itens, mostrados, descricoes;
        for (int c = 0; c < arvore->topLevelItemCount(); ++c) {
            QTreeWidgetItem *categoria = arvore->topLevelItem(c);
            categorias << categoria->text(0);
            QVERIFY(categoria->isExpanded());
            for (int i = 0; i < categoria->childCount(); ++i) {
                itens << categoria->child(i)->text(0);
                mostrados << categoria->child(i)->text(1);
                // The description belongs to the selected item, so each one is made current before
                // its text is read.
                arvore->setCurrentItem(categoria->child(i));
                descricoes << painel->shownDescription();
            }
        }
        QCOMPARE(categorias, QStringList({"Preços", "Stock", "Doc", "UPOF"}));
        QCOMPARE(itens, QStringList({"UPV C", "PVP 1", "PVP 2", "PVP 3", "UPC", "UPV", "Disponível",
                                     "A Prazo", "MPV", "Documento", "UPOF"}));
        QCOMPARE(descricoes.first(), QStringLiteral("Último preço venda do cliente"));
        QCOMPARE(descricoes.last(), QStringLiteral("Último preço orcamento fornecedor"));
        // Index 7 is "A Prazo", the eighth name in the list above.
        QCOMPARE(descricoes[7], QStringLiteral("Stock Disponível a prazo"));
        QCOMPARE(mostrados, valores);
        // The next article's figures replace them.
        j.MostraInfoArtigo(QStringLiteral("C3"), QStringLiteral("C1"));
        // Still four categories after a second article: a panel that added instead of replacing
        // would have eight.
        QCOMPARE(arvore->topLevelItemCount(), 4);
        QCOMPARE(painel->value(QStringLiteral("Preços"), QStringLiteral("PVP 1")),
                 QStringLiteral("40,00"));
    }

    void documentsPendingAndLines()
    {
        abre();
        DataGrid *documentos = grelha("gr_Doc");
        QVERIFY(!documentos->isHidden());
        QCOMPARE(documentos->column(QStringLiteral("Doc")).caption(), QStringLiteral("Documento"));
        // The row is looked up by its key instead of being assumed, since the customer's other
        // documents are in the same list. A missing document gives -1, which the check below stops
        // before it is used as a row.
        const int linha = [&] {
            for (int r = 0; r < documentos->rowCount(); ++r)
                if (documentos->value(r, QStringLiteral("Doc")).toString() ==
                    QStringLiteral("FAC/A/%1").arg(m_fatura))
                    return r;
            return -1;
        }();
        QVERIFY(linha >= 0);
        DataGrid *pendentes = grelha("gr_Pend");
        QVERIFY(pendentes->isHidden());
        // The two invoices are C1's open items; its cash sales leave none.
        QCOMPARE(pendentes->rowCount(), 2);
        QCOMPARE(pendentes->column(QStringLiteral("VLPENDE")).caption(),
                 QStringLiteral("Vlr Pend."));

        auto *titDocs = m_editor.control<QLabel>(QStringLiteral("tit(0)"));
        auto *titPend = m_editor.control<QLabel>(QStringLiteral("tit(1)"));
        Controls::doubleClick(titPend);
        QVERIFY(documentos->isHidden());
        QVERIFY(!pendentes->isHidden());
        // Both lists occupy the same place and take turns there, and the underlined title tells
        // which one is on show.
        QCOMPARE(pendentes->y(), documentos->y());
        QVERIFY(titPend->font().underline());
        QVERIFY(!titDocs->font().underline());
        Controls::doubleClick(titDocs);
        QVERIFY(!documentos->isHidden());
        QVERIFY(pendentes->isHidden());
        QVERIFY(titDocs->font().underline());
        QVERIFY(!titPend->font().underline());

        // A document's lines take the place of the last sales and purchases.
        m_editor.window().UltimasVendasCompras(QStringLiteral("B2"), 1, 1);
        QVERIFY(!escondido("GroupBox3"));
        documentos->setCurrentCell(linha, 0);
        // Item views take mouse events on their viewport, and visualRect() gives the cell in the
        // viewport's coordinates, so the click is sent there and not to the grid itself.
        Controls::doubleClick(
            documentos->viewport(),
            documentos->visualRect(documentos->model()->index(linha, 0)).center());
        DataGrid *detalhe = grelha("gr_Det");
        QVERIFY(!detalhe->isHidden());
        QVERIFY(escondido("GroupBox3"));
        // Exactly the two lines of the invoice: unlike Ultimas, this grid has no padding rows.
        QCOMPARE(detalhe->rowCount(), 2);
        QCOMPARE(detalhe->value(0, QStringLiteral("Artigo")).toString(), QStringLiteral("A1"));
        QCOMPARE(detalhe->value(1, QStringLiteral("Artigo")).toString(), QStringLiteral("S1"));
        QCOMPARE(detalhe->column(QStringLiteral("Descr")).caption(), QStringLiteral("Descritivo"));
        // The column exists in the grid but is kept out of sight.
        QVERIFY(detalhe->column(QStringLiteral("Valor")).isHidden());
        QVERIFY(!detalhe->column(QStringLiteral("Quant")).isHidden());

        // The pending list hides the lines too.
        Controls::doubleClick(titPend);
        QVERIFY(detalhe->isHidden());
    }

    void documentWithoutLinesHidesTheLines()
    {
        abre();
        DataGrid *documentos = grelha("gr_Doc");
        // Goes through every document of the customer, so the panel has to hide at the one without
        // lines and come back for the next that has some. Checking the lineless one alone would
        // miss lines left over from the document before.
        for (int r = 0; r < documentos->rowCount(); ++r) {
            const QString doc = documentos->value(r, QStringLiteral("Doc")).toString();
            documentos->setCurrentCell(r, 0);
            Controls::doubleClick(
                documentos->viewport(),
                documentos->visualRect(documentos->model()->index(r, 0)).center());
            QCOMPARE(escondido("gr_Det"), doc == QStringLiteral("FAC/A/%1").arg(m_semLinhas));
        }
    }

    void customerWithoutPendingKeepsItsTitleHidden()
    {
        abre(QStringLiteral("C2"));
        // C2 only bought for cash: documents, no open items.
        QVERIFY(!escondido("gr_Doc"));
        // The title is the way to reach the pending list, so without open items both stay hidden.
        QVERIFY(escondido("tit(1)"));
        QVERIFY(escondido("gr_Pend"));
    }

    void aReaderThatFailsLeavesItsListHidden()
    {
        SalesShop propria;
        // Declared after the shop, so it runs before the shop is destroyed, including when a
        // failed check leaves the function early. The editor must not outlive the database it is
        // open on.
        const auto fecha = qScopeGuard([this] { m_editor.close(); });
        VendasDinheiro &j = m_editor.open(propria, QStringLiteral("C1"));
        // Dropped once the editor is open, so the opening finds the table in place and the failure
        // comes from the direct call below.
        propria.db().Executa(QStringLiteral("DROP TABLE PENDENTE"));
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        j.CarregaPendentesCliente();
        QVERIFY(boxes.shown().first().text.endsWith(QStringLiteral("Na função Ler Pendentes")));
        // No recordset is kept from the failed read, so later code cannot take an earlier
        // customer's items for this one's.
        QVERIFY(!j.rsPendentes);
        QVERIFY(escondido("gr_Pend"));
        QVERIFY(escondido("tit(1)"));
    }

    // The documents and pending lists are those of the customer of what the header shows:
    // another customer's document loaded, by navigation or by its number, brings his, and a
    // form cleared after an annulment shows no one's.
    void theListsFollowTheCustomerOnScreen_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::newRow("the next document, another customer's") << "navega";
        QTest::newRow("another customer's document by its number") << "numero";
        QTest::newRow("the document annulled") << "anula";
    }
    void theListsFollowTheCustomerOnScreen()
    {
        QFETCH(QString, caminho);
        SalesShop propria;
        const auto fecha = qScopeGuard([this] { m_editor.close(); });
        qint32 deC1 = 0;
        qint32 deC2 = 0;
        {
            std::unique_ptr<SessaoApi> sessao = propria.connect();
            // The session is confined to this block and is closed before the editor opens on the
            // same shop.
            QVERIFY(sessao);
            deC1 = guarda(*sessao, QStringLiteral("FAC"), QStringLiteral("C1"),
                          {{QStringLiteral("A1"), Currency(1), Currency(10)}}, QDate(2024, 5, 6));
            deC2 = guarda(*sessao, QStringLiteral("FAC"), QStringLiteral("C2"),
                          {{QStringLiteral("S1"), Currency(1), Currency(30)}}, QDate(2024, 5, 7));
            QVERIFY(deC1 > 0);
            // Moving to the next document leads from C1's invoice to C2's only if the numbers are
            // consecutive, so that is checked before it is relied on.
            QCOMPARE(deC2, deC1 + 1);
        }
        m_editor.open(propria, QStringLiteral("C1"));
        QVERIFY(m_editor.chooseType(0)); // invoices
        const QString chaveC1 = QStringLiteral("FAC/A/%1").arg(deC1);
        const QString chaveC2 = QStringLiteral("FAC/A/%1").arg(deC2);
        // Loads C1's invoice by number and sets the starting point for all three rows: the lists
        // show C1's documents and none of C2's.
        m_editor.typeAndLeave(3, QString::number(deC1));
        QCOMPARE(m_editor.field(4)->text(), QStringLiteral("C1"));
        QVERIFY(documentos(*grelha("gr_Doc")).contains(chaveC1));
        QVERIFY(!documentos(*grelha("gr_Doc")).contains(chaveC2));

        if (caminho == QLatin1String("anula")) {
            // Whatever is asked on the way is answered as going on; the ERP login comes again.
            MessageBoxHookGuard respostas([](const MessageBoxRequest &r) {
                return r.buttons.contains(MessageBoxButton::Yes) ? MessageBoxButton::Yes
                                                                 : MessageBoxButton::Ok;
            });
            DialogScript dialogs;
            SalesShop::answerLogin(dialogs);
            Controls::click(m_editor.control(QStringLiteral("btAnular")));
            waitForPostedEvents();
            QCOMPARE(m_editor.field(4)->text(), QString());
            // With no customer in the form, both lists, the lines and the two titles have to
            // disappear, not just lose their rows.
            for (const char *lista : {"gr_Doc", "gr_Pend", "gr_Det", "tit(0)", "tit(1)"})
                QVERIFY2(escondido(lista), lista);
            return;
        }
        if (caminho == QLatin1String("navega")) {
            Controls::click(m_editor.control(QStringLiteral("btNavega"), 2));
            waitForPostedEvents();
        } else {
            m_editor.typeAndLeave(3, QString::number(deC2));
        }
        // Both remaining paths end on the same document, so they share the checks from here on.
        QCOMPARE(m_editor.field(3)->text(), QString::number(deC2));
        QCOMPARE(m_editor.field(4)->text(), QStringLiteral("C2"));
        QVERIFY(!escondido("gr_Doc"));
        QVERIFY(documentos(*grelha("gr_Doc")).contains(chaveC2));
        QVERIFY(!documentos(*grelha("gr_Doc")).contains(chaveC1));
        // An exact comparison: C2's invoice is its single open item, and neither C1's items nor
        // blank rows remain.
        QCOMPARE(documentos(*grelha("gr_Pend")), QStringList{chaveC2});
    }
};

// Generates main() with the application object the widgets need; the moc output included next
// belongs to the class declared in this .cpp.
QTEST_MAIN(tst_VendasDinheiro_Paineis)
#include "tst_VendasDinheiro_Paineis.moc"
