// The sales editor's check of a line's cells, typed through the lines grid as the operator types
// them: the article resolved through its equivalents (the chooser for several parents) and
// completed from the ERP, the price proposed from the customer's last sale or consultation, the
// list price in force, the associated article, the stock rule on quantities, the price floor
// with the administrator's confirmation, the discount and the line kind.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "SalesEditorFixture.h"
#include "SalesShop.h"

#include "articles/frmSelecionaArtigo.h"
#include "core/cl_Utilizadores.h"
#include "core/frmConfirma.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PropertyPanel.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/Format.h"
#include "platform/values/ValueConversions.h"
#include "sales/VendasDinheiro.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The moment the cases take as now. The sales and consultations of initTestCase() lie before it,
// and the list prices of listPriceInForceToday() are dated in days counted from it.
const QDateTime Agora(QDate(2024, 5, 10), QTime(14, 35));
// Message texts are kept here because the data rows and the message box scripts must use the very
// same wording.
const QString SemQuantidade = QStringLiteral("Não existe quantidade suficiente!");
const QString SemZero = QStringLiteral("Neste tipo de documento não pode introduzir 0!");
const QString AbaixoDaMargem =
    QStringLiteral("Preço Venda inferior ao Preço de Compra + Margem Mínima!");
const QString Errada = QStringLiteral("Código ou Senha errada!");

// Positions of the type list: the default type (an internal series), the credit note (no stock
// work) and the customer order (a series without origin).
const int TipoNotaDebito = 5;
// Positions in the combo start at 0, while the entries of TiposDocumento start at 1: the debit
// note is 5 here and entry 6 there.
const int TipoNotaCredito = 6;
const int TipoEncomenda = 9;

// Wraps the amount as a Currency variant, so a cell or setting receives money and not a double or
// a text.
QVariant cell(Currency valor)
{
    return QVariant::fromValue(valor);
}

} // namespace

// Drives the real editor window by keyboard. A case opens it with abre(), types cells through
// escreve(), and reads back the grid, the labels and the boxes under it. Message boxes and modal
// windows are answered by scripts that must be set up before the key that raises them, because
// that key press does not come back until the window is closed. The shop and its price history are
// built once in initTestCase() and shared, so articles are picked per case to keep stock and last
// prices from mixing; the editor itself is closed after each case.
class tst_ValidaCelulaMovimento : public QObject
{
    Q_OBJECT

private:
    // Lives from initTestCase() to cleanupTestCase(). What a case writes to its database is still
    // there for the next one.
    std::unique_ptr<SalesShop> m_loja;
    std::unique_ptr<ClockOverride> m_clock;
    // Holds the editor between abre() and cleanup(). The helpers below look controls up in that
    // window, so abre() must come first.
    SalesEditorFixture m_editor;

    SalesShop &loja() { return *m_loja; }
    AcessoDados &db() { return m_loja->db(); }

    // The editor as the main window opens it for customer K1, whose header takes nothing off.
    VendasDinheiro &abre() { return m_editor.open(loja(), QStringLiteral("K1")); }

    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return m_editor.control<T>(nome);
    }
    DataGrid *linhas() { return controlo<DataGrid>(QStringLiteral("Movimentos")); }
    // Reads one label of the Label2 control array. The text is already formatted, so it is
    // compared with strings such as "7,00" and not with amounts.
    QString etiqueta(int indice)
    {
        return controlo<QLabel>(Controls::arrayName(QStringLiteral("Label2"), indice))->text();
    }
    QString campo(int indice)
    {
        return controlo<kvr_input>(Controls::arrayName(QStringLiteral("Campo"), indice))->text();
    }
    QString texto(int linha, const char *coluna)
    {
        return linhas()->value(linha, QLatin1String(coluna)).toString();
    }
    // Turns the cell into money, so comparisons are of amounts and do not depend on how the grid
    // shows them.
    Currency valor(int linha, const char *coluna)
    {
        return Mod_Tools::ValorMoeda(linhas()->value(linha, QLatin1String(coluna)));
    }

    // Types the text into the cell and leaves it with Tab, as the operator does.
    void escreve(int linha, const char *coluna, const QString &texto)
    {
        DataGrid *g = linhas();
        // Keys go to the widget that has the focus, so the grid must take it before anything is
        // typed.
        g->setFocus();
        g->setCurrentCell(linha, g->columnIndex(QLatin1String(coluna)));
        Controls::type(texto);
        Controls::press(Qt::Key_Tab);
        // The editor may finish its work in events posted after Tab. They are run here, so that
        // the checks that follow see the settled line.
        waitForPostedEvents();
    }
    // Empties the cell and leaves it with Tab.
    void apaga(int linha, const char *coluna)
    {
        DataGrid *g = linhas();
        g->setFocus();
        g->setCurrentCell(linha, g->columnIndex(QLatin1String(coluna)));
        // An empty text would send no key and open no edit. F2 opens the cell with its value,
        // which is then selected and deleted, so that Tab leaves a changed, empty cell.
        Controls::press(Qt::Key_F2);
        Controls::press(Qt::Key_A, Qt::ControlModifier);
        Controls::press(Qt::Key_Backspace);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
    }
    // The operator moves to the next row: the row left is committed.
    void desce()
    {
        // The key goes wherever the focus is, so this is called after escreve() or apaga(), which
        // leave it in the grid.
        Controls::press(Qt::Key_Down);
        waitForPostedEvents();
    }
    // Whether the operator is still in that cell (a refusal keeps the operator there).
    bool ficaNaCelula(int linha, const char *coluna)
    {
        DataGrid *g = linhas();
        // The position alone would not do: a refused cell must also still be open for editing. An
        // accepted value lets Tab move on, and the answer is then false.
        return g->isEditing() && g->currentRow() == linha &&
               g->currentColumn() == g->columnIndex(QLatin1String(coluna));
    }
    // Leaves a cell that refused its value: Esc gives up the edit.
    void desiste()
    {
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
    }

    void escolheTipo(int p)
    {
        auto *combo = controlo<ComboBox>(QStringLiteral("Combo1"));
        combo->setFocus();
        combo->setListIndex(p);
        // The choice is made in code, but the box is left with Tab so the editor handles the new
        // type as it does for an operator.
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        // The editor could put the old type back, so the position is read again. By default a
        // failure here marks the case as failed but returns from this helper alone; the case
        // itself goes on.
        QCOMPARE(combo->listIndex(), p);
    }

    // A stock line of the article already in the document, as another row holds it.
    void linhaDeStock(int linha, const QString &artigo, Currency quantidade)
    {
        DataGrid *g = linhas();
        // The cells are set in code and not typed, so filling this row does not depend on the
        // article lookup or the quantity check that the case is about. Kind 1 with ArtDes 0 is
        // what a typed stock article leaves on its line, and QuantidadesArtigo() counts the row on
        // that ground.
        g->setValue(linha, QStringLiteral("Mov"), QStringLiteral("1"));
        g->setValue(linha, QStringLiteral("Tipo"), 1);
        g->setValue(linha, QStringLiteral("Artigo"), artigo);
        g->setValue(linha, QStringLiteral("ArtDes"), 0);
        g->setValue(linha, QStringLiteral("Qtd"), cell(quantidade));
    }

    // Cash sales stored through the ERP (settled at once, so the customer's credit stays clean),
    // and the annulment of one.
    struct Venda
    {
        QString cliente;
        QString artigo;
        QDate data;
        Currency preco;
        // The defaults let the list in initTestCase() spell out series and annulment only for the
        // sales where they matter.
        QString serie = QStringLiteral("A");
        bool anulada = false;
    };
    void guardaVendas(const QVector<Venda> &vendas)
    {
        std::unique_ptr<SessaoApi> sessao = loja().connect();
        QVERIFY(sessao);
        // Sales are saved in list order and numbered as they are saved. The two V7 sales of one
        // day rely on this: the one at 19 must come after the one at 18.
        for (const Venda &v : vendas) {
            auto doc = ErpShop::newDocument(*sessao, QStringLiteral("VD"), v.cliente,
                                            {{v.artigo, Currency(1), v.preco}}, v.data, v.serie);
            QVERIFY(doc);
            const qint32 numero = ErpShop::save(*sessao, *doc);
            QVERIFY(numero > 0);
            if (v.anulada) {
                // The key is built from the year of the sale's own date and the number just
                // returned by the save. Both must belong to the same document, or the annulment
                // would not find it.
                ChaveDocumento chave{qint16(v.data.year()), QStringLiteral("VD"), v.serie, numero};
                QVariant saida;
                QCOMPARE(sessao->AnulaDocumento(3, chave, saida), 0);
            }
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_loja = std::make_unique<SalesShop>();
        // The clock is set before any history is stored and stays set for the whole run, so
        // "today" is the same day in each case.
        m_clock = std::make_unique<ClockOverride>(Agora);
        AcessoDados &d = db();

        // Equivalent codes of one article and of two.
        loja().addEquivalent(QStringLiteral("B2"), QStringLiteral("REF-UM"));
        loja().addEquivalent(QStringLiteral("A1"), QStringLiteral("REF-DOIS"));
        // REF-DOIS now leads to A1 and C3, which is what brings up the chooser. REF-UM leads to B2
        // alone and needs no question.
        loja().addEquivalent(QStringLiteral("C3"), QStringLiteral("REF-DOIS"));

        // Articles whose stock no other case touches, and articles with a price history.
        loja().addArticle({.code = QStringLiteral("E5"),
                           .name = QStringLiteral("Escovas"),
                           .price = Currency(12),
                           .lastPurchase = Currency(6),
                           .stock = Currency(5)});
        // A service with a purchase price: with a margin of 20 its floor would be 24, so accepting
        // a price of 1 proves that services are left out of the floor check.
        loja().addArticle({.code = QStringLiteral("S2"),
                           .name = QStringLiteral("Montagem"),
                           .price = Currency(30),
                           .lastPurchase = Currency(20),
                           .nonStock = 1});
        // The name has 80 characters and must reach the grid uncut.
        loja().addArticle({.code = QStringLiteral("N80"),
                           .name = QString(80, u'n'),
                           .price = Currency(1),
                           .stock = Currency(1)});
        // The price of 30 is the one to fall back on when no row of Precos is in force. The dated
        // prices used later run from 31 to 36, so the source of a price can be told from its
        // amount.
        loja().addArticle({.code = QStringLiteral("L1"),
                           .name = QStringLiteral("Lâmpada"),
                           .price = Currency(30),
                           .lastPurchase = Currency(10),
                           .stock = Currency(20)});
        // V1 to V7 are alike at 50, so a proposed price other than 50 comes from the history. V6
        // gets neither sale nor consultation and stands for an article the customer has no last
        // price for.
        for (int i = 1; i <= 7; ++i)
            loja().addArticle({.code = QStringLiteral("V%1").arg(i),
                               .name = QStringLiteral("Vendido %1").arg(i),
                               .price = Currency(50),
                               .lastPurchase = Currency(5),
                               .stock = Currency(100)});

        // Series "0" of cash sales: documents kept outside the shop's real series.
        d.Executa(QStringLiteral("INSERT INTO NOMSERIE (TIPODOC, SERIE, DESCR, Origem) VALUES "
                                 "('VD', '0', 'Interna', 0)"));
        // A customer without a discount of its own, so line values are quantity times price.
        loja().addCustomer(
            {.code = QStringLiteral("K1"), .name = QStringLiteral("Cliente Balcão")});
        const QString k1 = QStringLiteral("K1");
        const QString c2 = QStringLiteral("C2");
        // No two sales have the same price, so the amount proposed tells which document it was
        // taken from.
        guardaVendas({
            // V1: a sale newer than a consultation; another customer's newer sale is not it.
            {k1, QStringLiteral("V1"), QDate(2024, 4, 2), money("11")},
            {c2, QStringLiteral("V1"), QDate(2024, 4, 20), money("99")},
            // V2: a consultation newer than the sale.
            {k1, QStringLiteral("V2"), QDate(2024, 2, 1), money("12")},
            // V3: a sale and a consultation on the same day.
            {k1, QStringLiteral("V3"), QDate(2024, 4, 10), money("13")},
            // V4: the newest sale annulled.
            {k1, QStringLiteral("V4"), QDate(2024, 3, 1), money("14")},
            {k1, QStringLiteral("V4"), QDate(2024, 4, 1), money("15"), QStringLiteral("A"), true},
            // V5: the newest sale in series "0".
            {k1, QStringLiteral("V5"), QDate(2024, 3, 1), money("16")},
            {k1, QStringLiteral("V5"), QDate(2024, 4, 20), money("17"), QStringLiteral("0")},
            // V7: two sales on one day: the one numbered last.
            {k1, QStringLiteral("V7"), QDate(2024, 4, 5), money("18")},
            {k1, QStringLiteral("V7"), QDate(2024, 4, 5), money("19")},
        });
        // Consultations never repeat the price of a sale. V1 must propose the sale at 11, V2 the
        // consultation at 10.5, and V3, where both fall on one day, the consultation at 12.25.
        loja().addConsultation(k1, QStringLiteral("V1"), money("10.5"),
                               QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
        loja().addConsultation(k1, QStringLiteral("V2"), money("10.5"),
                               QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        loja().addConsultation(k1, QStringLiteral("V3"), money("12.25"),
                               QDateTime(QDate(2024, 4, 10), QTime(8, 0)));
        // A1 has a consultation and no sale. Cases that need A1 at its list price of 10 must
        // therefore not run with the last price mode.
        loja().addConsultation(k1, QStringLiteral("A1"), money("9.5"),
                               QDateTime(QDate(2024, 3, 1), QTime(10, 0)));

        // An operator of level 1 for the price confirmation.
        cl_Utilizadores gestor;
        gestor.setBd(&d);
        gestor.setCodigo(QStringLiteral("gestor"));
        gestor.setDescrição(QStringLiteral("Gestor"));
        // priceBelowTheFloor() types this same password for whichever operator it names, so the
        // refusal of this one is down to the level and not to a mistyped password.
        gestor.setPassword(SalesShop::operatorPassword());
        gestor.setNivel(1);
        QVERIFY(gestor.Escrever());
    }
    void cleanupTestCase()
    {
        // Undone in the reverse order of initTestCase(): the clock first, then the shop.
        m_clock.reset();
        m_loja.reset();
    }
    void init() { m_loja->makeCurrent(); }
    // Qt Test runs this after a failed case too, so the window is closed here and not at the end
    // of the slots, which a failed check would skip.
    void cleanup() { m_editor.close(); }

    // ---- The article ------------------------------------------------------------------------

    void articleCodeResolvesToTheShopsArticle_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("escolha"); // the chooser's answer: "" none expected, "-" closed
        QTest::addColumn<QString>("artigo");  // empty: refused as unknown
        QTest::addColumn<QString>("nome");
        QTest::newRow("its own code") << "A1"
                                      << ""
                                      << "A1"
                                      << "Filtro de óleo";
        QTest::newRow("an equivalent of one article") << "REF-UM"
                                                      << ""
                                                      << "B2"
                                                      << "Pastilhas de travão";
        QTest::newRow("an equivalent of two, one chosen") << "REF-DOIS"
                                                          << "C3"
                                                          << "C3"
                                                          << "Correia de distribuição";
        // Closing the chooser counts as finding no article: the same message and refusal as for an
        // unknown code are expected.
        QTest::newRow("an equivalent of two, the chooser closed") << "REF-DOIS"
                                                                  << "-"
                                                                  << ""
                                                                  << "";
        QTest::newRow("a name as long as the ERP's") << "N80"
                                                     << ""
                                                     << "N80" << QString(80, u'n');
        QTest::newRow("an unknown code") << "XPTO"
                                         << ""
                                         << ""
                                         << "";
    }
    void articleCodeResolvesToTheShopsArticle()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, escolha);
        QFETCH(QString, artigo);
        QFETCH(QString, nome);
        VendasDinheiro &j = abre();
        DialogScript dialogs;
        QStringList candidatos;
        // The chooser is expected only when the row gives an answer. For the other rows, including
        // the equivalent of a single article, none is scripted.
        if (!escolha.isEmpty())
            dialogs.expect<frmSelecionaArtigo>([&](frmSelecionaArtigo &w) {
                auto *g = Controls::find<DataGrid>(&w, QStringLiteral("Ultimas"));
                for (int r = 0; r < g->rowCount(); ++r)
                    candidatos << g->value(r, QStringLiteral("Artigo")).toString();
                // "-" is not an article code, so indexOf() gives -1 and the window is closed with
                // its own button. A code that is missing from the list takes the same path and
                // then fails the comparisons after the dialog.
                const int r = candidatos.indexOf(escolha);
                if (r < 0) {
                    Controls::click(Controls::find(&w, QStringLiteral("btSair")));
                    return;
                }
                g->setCurrentCell(r, 0);
                // The double click is sent to the middle of the row's first cell in the viewport,
                // since item views receive their mouse events there and not on the outer widget.
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {},
                                   g->visualRect(g->model()->index(r, 0)).center());
            });
        MessageBoxScript boxes;
        if (artigo.isEmpty())
            boxes.expect(QStringLiteral("Informação"), QStringLiteral("Artigo não existente!"),
                         MessageBoxButton::Ok);

        escreve(0, "Artigo", digitado);

        if (!escolha.isEmpty()) {
            // Sorted because the case asks which articles are offered, not in what order.
            candidatos.sort();
            QCOMPARE(candidatos, QStringList({"A1", "C3"}));
        }
        if (artigo.isEmpty()) {
            // Refused: the cell has its value back and the operator stays in it.
            QVERIFY(ficaNaCelula(0, "Artigo"));
            QVERIFY(texto(0, "Artigo").isEmpty());
            QVERIFY(texto(0, "Nome").isEmpty());
            // Ends the open edit, so that cleanup() does not close the window with a refused cell
            // still being edited.
            desiste();
            return;
        }
        QCOMPARE(texto(0, "Artigo"), artigo);
        QCOMPARE(texto(0, "Nome"), nome);
        // The cursor on the next column shows that Tab was let through, the opposite of what
        // ficaNaCelula() reports.
        QCOMPARE(linhas()->currentColumn(), linhas()->columnIndex(QStringLiteral("Nome")));
        QVERIFY(!j.bCampoAlterado);
    }

    void anErrorWhileCompletingTheLineRefusesTheCode()
    {
        // The editor is opened while the table is still there, so the error can only come from
        // completing the line.
        abre();
        // The list prices cannot be read: the line cannot be completed.
        struct SemTabela
        {
            AcessoDados &db;
            SemTabela(AcessoDados &d) : db(d)
            {
                db.Executa(QStringLiteral("ALTER TABLE Precos RENAME TO PrecosFora"));
            }
            // The table gets its name back in the destructor. That also happens when a check fails
            // and leaves the slot early; otherwise each later case would run without list prices.
            ~SemTabela() { db.Executa(QStringLiteral("ALTER TABLE PrecosFora RENAME TO Precos")); }
        } semTabela(db());
        MessageBoxScript boxes;
        // Accepts the box without stating its text, since the wording comes from the database
        // error. The count below makes sure that exactly one was shown.
        boxes.answer(MessageBoxButton::Ok);
        escreve(0, "Artigo", QStringLiteral("A1"));
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(ficaNaCelula(0, "Artigo"));
        QVERIFY(texto(0, "Artigo").isEmpty());
        QVERIFY(!m_editor.window().bCampoAlterado);
        desiste();
    }

    void articleFillsTheLine()
    {
        // With a margin of 20, C3 bought at 7 must show 7 × 1.20 = 8.4 in Compra, while label 41
        // shows the plain 7,00.
        const SalesShop::Setting margem(loja(), QStringLiteral("MrgMinima"), cell(Currency(20)));
        VendasDinheiro &j = abre();
        escreve(0, "Artigo", QStringLiteral("C3"));
        // C3: price 40, bought at 7, VAT slot 2, no stock row in the warehouse.
        QCOMPARE(texto(0, "Mov"), QStringLiteral("1"));
        QCOMPARE(linhas()->value(0, QStringLiteral("Tipo")).toInt(), 1);
        QCOMPARE(linhas()->value(0, QStringLiteral("ArtDes")).toInt(), 0);
        QCOMPARE(texto(0, "Un"), QStringLiteral("UN"));
        QCOMPARE(texto(0, "Arm"), QStringLiteral("1"));
        QCOMPARE(linhas()->value(0, QStringLiteral("IVA")).toInt(), 2);
        // The row had no quantity, so it gets 1, and the line value equals the unit price: 1 × 40
        // = 40.
        QCOMPARE(valor(0, "Qtd"), Currency(1));
        QCOMPARE(valor(0, "PUnit"), Currency(40));
        QCOMPARE(valor(0, "Preco"), Currency(40));
        QCOMPARE(valor(0, "Compra"), money("8.4"));
        // Without a stock row the article is still accepted and its stock shows as zero. It is the
        // typing of a quantity that is refused, as quantityAgainstTheStock() checks.
        QCOMPARE(valor(0, "Stock"), Currency());
        QCOMPARE(valor(0, "VlLinha"), Currency(40));
        QVERIFY(linhas()->value(0, QStringLiteral("Alterado")).toBool());
        QVERIFY(texto(0, "DataUVenda").isEmpty());
        // The boxes under the grid and the totals follow the line.
        QCOMPARE(etiqueta(41), QStringLiteral("7,00"));
        QCOMPARE(etiqueta(31), QStringLiteral("0,00"));
        QCOMPARE(etiqueta(12), QStringLiteral("40,00"));
        QCOMPARE(campo(11), QStringLiteral("40,00"));
        QVERIFY(linhas()->rowChangedFlag());
        QVERIFY(j.sArtigoAssociado.isEmpty());
        // The mark is set even though C3 brings no associated article: it says that the line has
        // been through that step, not that something was queued.
        QCOMPARE(texto(0, "Associado"), QStringLiteral("S"));
    }

    void articleEntryRefreshesTheSidePanels()
    {
        abre();
        auto *propriedades = controlo<PropertyPanel>(QStringLiteral("PropertyGrid"));
        // Emptied first, so the items counted below must have come from entering the article.
        propriedades->clear();
        escreve(0, "Artigo", QStringLiteral("V1"));
        // The article's figures, and its last sales: the customer's and another customer's.
        QVERIFY(propriedades->tree()->topLevelItemCount() > 0);
        auto *ultimas = controlo<DataGrid>(QStringLiteral("Ultimas"));
        // isHidden() tells whether the widget itself was hidden, whatever the state of its
        // parents, which isVisible() would mix in.
        QVERIFY(!ultimas->isHidden());
        QVERIFY(!controlo(QStringLiteral("GroupBox3"))->isHidden());
        QStringList terceiros;
        for (int r = 0; r < ultimas->rowCount(); ++r)
            terceiros << ultimas->value(r, QStringLiteral("Terceiro")).toString();
        // V1 was sold to K1 and to C2. Finding both shows that this list is not limited to the
        // customer of the document, unlike the proposed price.
        QVERIFY2(terceiros.contains(QStringLiteral("K1")) &&
                     terceiros.contains(QStringLiteral("C2")),
                 qPrintable(terceiros.join(u',')));
    }

    void lineKindAndQuantityAtArticleEntry_data()
    {
        QTest::addColumn<QString>("mov");
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<QString>("qtd"); // the quantity the row had: "" none
        QTest::addColumn<QString>("movDepois");
        QTest::addColumn<int>("artDes");
        QTest::addColumn<QString>("qtdDepois");
        QTest::newRow("a stock article on a D line makes it M") << "2"
                                                                << "A1"
                                                                << ""
                                                                << "1" << 0 << "1";
        QTest::newRow("a stock article on a T line makes it M") << "4"
                                                                << "A1"
                                                                << ""
                                                                << "1" << 0 << "1";
        // A service may stay on a D line, and ArtDes becomes 1. A stock article may not, as the
        // two rows above show.
        QTest::newRow("a service keeps the D line") << "2"
                                                    << "S1"
                                                    << ""
                                                    << "2" << 1 << "1";
        QTest::newRow("a row without a kind: a stock article makes it M") << ""
                                                                          << "A1"
                                                                          << ""
                                                                          << "1" << 0 << "1";
        QTest::newRow("a row without a kind: a service makes it M") << ""
                                                                    << "S1"
                                                                    << ""
                                                                    << "1" << 1 << "1";
        QTest::newRow("a quantity of 0 becomes 1") << "1"
                                                   << "A1"
                                                   << "0"
                                                   << "1" << 0 << "1";
        // The 1 is a default for a missing or zero quantity and must not overwrite the 3 the
        // operator had entered.
        QTest::newRow("a quantity already there stays") << "1"
                                                        << "A1"
                                                        << "3"
                                                        << "1" << 0 << "3";
    }
    void lineKindAndQuantityAtArticleEntry()
    {
        QFETCH(QString, mov);
        QFETCH(QString, artigo);
        QFETCH(QString, qtd);
        QFETCH(QString, movDepois);
        QFETCH(int, artDes);
        QFETCH(QString, qtdDepois);
        VendasDinheiro &j = abre();
        // The second row, reached by moving through the grid as the operator does.
        DataGrid *g = linhas();
        g->setFocus();
        g->setValue(1, QStringLiteral("Mov"), mov);
        // Tipo mirrors Mov as a number. A row without a kind gets an empty variant and not 0, so
        // that it looks like an untouched row.
        g->setValue(1, QStringLiteral("Tipo"), mov.isEmpty() ? QVariant() : QVariant(mov.toInt()));
        // When qtd is empty the cell is left alone, which keeps "no quantity" apart from a typed
        // "0".
        if (!qtd.isEmpty())
            g->setValue(1, QStringLiteral("Qtd"), cell(Currency(qtd.toInt())));
        escreve(1, "Artigo", artigo);
        QCOMPARE(texto(1, "Mov"), movDepois);
        QCOMPARE(g->value(1, QStringLiteral("Tipo")).toInt(), movDepois.toInt());
        QCOMPARE(g->value(1, QStringLiteral("ArtDes")).toInt(), artDes);
        QCOMPARE(valor(1, "Qtd"), Currency(qtdDepois.toInt()));
        // The value must use the quantity the row ends up with: in the last data row 3 times the
        // unit price, not once.
        QCOMPARE(valor(1, "VlLinha"), valor(1, "PUnit") * qtdDepois.toDouble());
        // Only a stock article queues its associated article (none here).
        QCOMPARE(texto(1, "Associado"), artDes == 0 ? QStringLiteral("S") : QString());
        QVERIFY(j.sArtigoAssociado.isEmpty());
    }

    void clearingTheArticleMakesATextLine()
    {
        abre();
        // An article is entered first, so that clearing it has a real line to turn back, with a
        // kind, a VAT slot and a price.
        escreve(0, "Artigo", QStringLiteral("A1"));
        apaga(0, "Artigo");
        QCOMPARE(texto(0, "Mov"), QStringLiteral("4"));
        QCOMPARE(linhas()->value(0, QStringLiteral("Tipo")).toInt(), 4);
        // The VAT slot goes to 0 along with the kind, so no rate of the former article stays on a
        // text line.
        QCOMPARE(linhas()->value(0, QStringLiteral("IVA")).toInt(), 0);
    }

    void associatedArticleIsQueuedOncePerLine()
    {
        VendasDinheiro &j = abre();
        escreve(0, "Artigo", QStringLiteral("B2"));
        // The associated code waits in sArtigoAssociado while the operator is still on the line.
        // The row for it is added only when the line is left.
        QCOMPARE(j.sArtigoAssociado, QStringLiteral("A1"));
        desce();
        QCOMPARE(texto(1, "Artigo"), QStringLiteral("A1"));
        QCOMPARE(texto(1, "Nome"), QStringLiteral("Filtro de óleo"));
        // The queue must be empty once the row exists, or leaving another line would add the
        // article again.
        QVERIFY(j.sArtigoAssociado.isEmpty());

        // The same article typed again on its line does not bring another.
        escreve(0, "Artigo", QStringLiteral("B2"));
        QVERIFY(j.sArtigoAssociado.isEmpty());
        desce();
        // Counts the rows that hold A1 over the whole grid, so a second copy is found wherever it
        // was put.
        int filtros = 0;
        for (int r = 0; r < linhas()->rowCount(); ++r)
            filtros += texto(r, "Artigo") == QLatin1String("A1");
        QCOMPARE(filtros, 1);
    }

    // ---- The proposed price -----------------------------------------------------------------

    void proposedPriceIsTheCustomersLastPrice_data()
    {
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<int>("tipoPreco");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("ultimaVenda"); // DataUltimaVenda
        QTest::newRow("a sale newer than the consultation") << "V1" << 1 << "11"
                                                            << "02-04-2024"
                                                            << "02-04-2024";
        QTest::newRow("a consultation newer than the sale") << "V2" << 1 << "10.5"
                                                            << "05-03-2024"
                                                            << "01-02-2024";
        QTest::newRow("sale and consultation on one day: the consultation") << "V3" << 1 << "12.25"
                                                                            << "10-04-2024"
                                                                            << "10-04-2024";
        // The two dates differ on purpose. The proposal skips the annulled sale of 1 April and
        // goes back to 14 from 1 March, while DataUltimaVenda() still reports 1 April. The row for
        // series 0 works the same way.
        QTest::newRow("an annulled sale is no last price") << "V4" << 1 << "14"
                                                           << "01-03-2024"
                                                           << "01-04-2024";
        QTest::newRow("a sale of series 0 is no last price") << "V5" << 1 << "16"
                                                             << "01-03-2024"
                                                             << "20-04-2024";
        QTest::newRow("two sales on one day: the one numbered last") << "V7" << 1 << "19"
                                                                     << "05-04-2024"
                                                                     << "05-04-2024";
        QTest::newRow("a consultation only") << "A1" << 1 << "9.5"
                                             << "01-03-2024"
                                             << "";
        QTest::newRow("nothing: 0 and no date") << "V6" << 1 << "0"
                                                << ""
                                                << "";
        // With TipoPreco at 0 the price is the list's 50, yet the date shown is still that of the
        // customer's last price.
        QTest::newRow("the list price, with the last price's date") << "V1" << 0 << "50"
                                                                    << "02-04-2024"
                                                                    << "02-04-2024";
    }
    void proposedPriceIsTheCustomersLastPrice()
    {
        QFETCH(QString, artigo);
        QFETCH(int, tipoPreco);
        QFETCH(QString, preco);
        QFETCH(QString, data);
        QFETCH(QString, ultimaVenda);
        const SalesShop::Setting modo(loja(), QStringLiteral("TipoPreco"), tipoPreco);
        VendasDinheiro &j = abre();
        escreve(0, "Artigo", artigo);
        QCOMPARE(valor(0, "PUnit"), money(preco.toLatin1().constData()));
        QCOMPARE(texto(0, "DataUVenda"), data);
        QCOMPARE(etiqueta(0), data);
        // Starts with a value that is no date, so an empty result proves that DataUltimaVenda()
        // wrote it and did not just leave the variable alone.
        QString ultima = QStringLiteral("x");
        j.DataUltimaVenda(artigo, ultima);
        QCOMPARE(ultima, ultimaVenda);
    }

    void listPriceInForceToday_data()
    {
        QTest::addColumn<QStringList>("linhas"); // "days from today=price", of price line 0
        QTest::addColumn<QString>("preco");
        QTest::newRow("none: the article's first price") << QStringList() << "30";
        QTest::newRow("one dated today") << QStringList({"0=33"}) << "33";
        QTest::newRow("one dated tomorrow is not in force yet") << QStringList({"1=34"}) << "30";
        // Of the rows dated today or before, the latest wins: 32 from three days ago beats 31 from
        // forty days ago, and 35 is dated tomorrow and does not count yet.
        QTest::newRow("an older and a newer one: the newer")
            << QStringList({"-40=31", "-3=32", "1=35"}) << "32";
        QTest::newRow("a price of another line does not count")
            << QStringList({"L1:-3=36"}) << "30";
    }
    void listPriceInForceToday()
    {
        QFETCH(QStringList, linhas);
        QFETCH(QString, preco);
        // The rows of the previous data row are removed first, or its prices would compete with
        // the ones under test.
        db().Executa(QStringLiteral("DELETE FROM Precos WHERE Artigo = 'L1'"));
        for (const QString &l : linhas) {
            const bool outraLinha = l.startsWith(QLatin1String("L1:"));
            // "L1:-3=36" loses its prefix and splits into -3 and 36: a price of 36 from 7 May 2024
            // stored under LinPrc 1. Without the prefix the row goes under LinPrc 0.
            const QStringList partes = l.mid(outraLinha ? 3 : 0).split(u'=');
            db().Executa(QStringLiteral("INSERT INTO Precos (Artigo, LinPrc, DatInic, PVP) "
                                        "VALUES ('L1', ?, ?, ?)"),
                         {outraLinha ? 1 : 0, Agora.date().addDays(partes[0].toInt()),
                          cell(Currency(partes[1].toInt()))});
        }
        abre();
        escreve(0, "Artigo", QStringLiteral("L1"));
        // Preco is the list price. It is checked in place of PUnit, which may hold the customer's
        // last price depending on TipoPreco.
        QCOMPARE(valor(0, "Preco"), Currency(preco.toInt()));
        QCOMPARE(etiqueta(12),
                 Format::number(Currency(preco.toInt()), QStringLiteral("###,###.00")));
    }

    // ---- Quantity and stock -----------------------------------------------------------------

    void quantityAgainstTheStock_data()
    {
        QTest::addColumn<int>("tipo"); // position in the type list
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<int>("outras"); // what another stock line of the article takes
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("qtd"); // the line's quantity afterwards
        // E5: stock 5 in the warehouse; the line starts with 1.
        QTest::newRow("the stock taken whole") << TipoNotaDebito << "E5" << 3 << "2"
                                               << ""
                                               << "2";
        // The other line takes 3 of the 5, so 2 more is the limit: 3 + 2 = 5 passes and 3 + 3 = 6
        // is refused, leaving the line at its 1.
        QTest::newRow("one more than the stock")
            << TipoNotaDebito << "E5" << 3 << "3" << SemQuantidade << "1";
        QTest::newRow("0 in an internal series")
            << TipoNotaDebito << "E5" << 0 << "0" << SemZero << "1";
        // Text that is no quantity is refused without a message box, but the operator is still
        // kept in the cell.
        QTest::newRow("letters, without a word") << TipoNotaDebito << "E5" << 0 << "abc"
                                                 << ""
                                                 << "1";
        QTest::newRow("a negative quantity, without a word") << TipoNotaDebito << "E5" << 0 << "-1"
                                                             << ""
                                                             << "1";
        QTest::newRow("no stock row in the warehouse")
            << TipoNotaDebito << "C3" << 0 << "2" << SemQuantidade << "1";
        QTest::newRow("a series without origin: no stock rule") << TipoEncomenda << "E5" << 3 << "9"
                                                                << ""
                                                                << "9";
        QTest::newRow("a series without origin takes 0") << TipoEncomenda << "E5" << 0 << "0"
                                                         << ""
                                                         << "0";
        // A series without origin drops the comparison with the stock, but not the need for a
        // stock row: E5 may go to 9 here while C3 is refused at 2.
        QTest::newRow("a series without origin still needs the stock row")
            << TipoEncomenda << "C3" << 0 << "2" << SemQuantidade << "1";
        QTest::newRow("the credit note does no stock work") << TipoNotaCredito << "C3" << 0 << "9"
                                                            << ""
                                                            << "9";
        QTest::newRow("a service is no stock line") << TipoNotaDebito << "S1" << 0 << "9"
                                                    << ""
                                                    << "9";
    }
    void quantityAgainstTheStock()
    {
        QFETCH(int, tipo);
        QFETCH(QString, artigo);
        QFETCH(int, outras);
        QFETCH(QString, nova);
        QFETCH(QString, mensagem);
        QFETCH(QString, qtd);
        VendasDinheiro &j = abre();
        // The type is chosen before any line exists, because it decides which stock rules the
        // article and quantity are checked by.
        escolheTipo(tipo);
        if (outras)
            linhaDeStock(1, artigo, Currency(outras));
        escreve(0, "Artigo", artigo);
        // Entering the article gives 1 without a stock refusal, even for C3. This is also the
        // value a refused quantity must fall back to.
        QCOMPARE(valor(0, "Qtd"), Currency(1));

        // Created after the article was entered, so the count below covers the boxes of the
        // quantity alone.
        MessageBoxScript boxes;
        if (!mensagem.isEmpty())
            boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
        escreve(0, "Qtd", nova);
        QCOMPARE(boxes.shown().size(), mensagem.isEmpty() ? 0 : 1);
        // The optional is dereferenced without a test, so the qtd column must hold plain numbers.
        // The unreadable "abc" belongs in the nova column, which is compared as text.
        const Currency depois = *Currency::fromPlainText(qtd);
        QCOMPARE(valor(0, "Qtd"), depois);
        // A refusal is told from the data: the line ends with something other than what was typed,
        // such as "3" typed and "1" kept.
        const bool recusada = qtd != nova;
        QCOMPARE(ficaNaCelula(0, "Qtd"), recusada);
        if (recusada) {
            desiste();
        } else {
            QCOMPARE(valor(0, "VlLinha"), (valor(0, "PUnit") * depois.toDouble()).rounded(2));
            QVERIFY(linhas()->value(0, QStringLiteral("Alterado")).toBool());
        }
        // What the document takes of the article, now that the line has its quantity.
        const bool semStock = tipo == TipoNotaCredito || artigo == QLatin1String("S1");
        // The sum covers this line and the one set by linhaDeStock(): 2 + 3 = 5 when the quantity
        // is accepted, 1 + 3 = 4 when it is refused. A refused quantity must not stay in the
        // count. Services and the credit note take nothing.
        QCOMPARE(j.QuantidadesArtigo(artigo), semStock ? Currency() : depois + Currency(outras));
    }

    void removedAndReplacedLinesGiveTheirStockBack()
    {
        VendasDinheiro &j = abre();
        // Four of E5's five on the first line.
        escreve(0, "Artigo", QStringLiteral("E5"));
        escreve(0, "Qtd", QStringLiteral("4"));
        QCOMPARE(j.QuantidadesArtigo(QStringLiteral("E5")), Currency(4));
        // The line is given another article: its four are free again.
        escreve(0, "Artigo", QStringLiteral("A1"));
        // A count that still held the 4 would make the next step fail, since 4 + 5 is more than
        // the 5 in stock.
        QCOMPARE(j.QuantidadesArtigo(QStringLiteral("E5")), Currency());
        escreve(1, "Artigo", QStringLiteral("E5"));
        escreve(1, "Qtd", QStringLiteral("5"));
        QCOMPARE(valor(1, "Qtd"), Currency(5));
        // The row removed: the five are free again for a new line.
        linhas()->deleteRow(1);
        escreve(1, "Artigo", QStringLiteral("E5"));
        // Typing 5 again passes only if the deleted row no longer counts; otherwise the document
        // would be taken to need 10.
        escreve(1, "Qtd", QStringLiteral("5"));
        QCOMPARE(valor(1, "Qtd"), Currency(5));
        // Asked in lower case on purpose: the sum must match article codes without regard to case.
        QCOMPARE(j.QuantidadesArtigo(QStringLiteral("e5")), Currency(5));
    }

    // ---- Price floor ------------------------------------------------------------------------

    void priceBelowTheFloor_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<int>("resposta");     // to the question; 0: no question
        QTest::addColumn<QString>("operador"); // who confirms; "" the window is left
        QTest::addColumn<bool>("aceite");
        // B2 bought at 15 with a 20 % margin: the floor is 18.
        QTest::newRow("equal to the floor") << TipoNotaDebito << "B2"
                                            << "18" << 0 << "" << true;
        // The price is typed with a decimal comma, as the operator writes it. 15 × 1.20 = 18, so
        // 17,99 is the first cent under the floor.
        QTest::newRow("a cent below, Cancel")
            << TipoNotaDebito << "B2"
            << "17,99" << int(MessageBoxButton::Cancel) << "" << false;
        QTest::newRow("a cent below, confirmed by an administrator")
            << TipoNotaDebito << "B2"
            << "17,99" << int(MessageBoxButton::Ok) << "admin" << true;
        QTest::newRow("a cent below, a manager is not enough")
            << TipoNotaDebito << "B2"
            << "17,99" << int(MessageBoxButton::Ok) << "gestor" << false;
        QTest::newRow("a cent below, an operator is not enough")
            << TipoNotaDebito << "B2"
            << "17,99" << int(MessageBoxButton::Ok) << "balcao" << false;
        QTest::newRow("a cent below, the confirmation left")
            << TipoNotaDebito << "B2"
            << "17,99" << int(MessageBoxButton::Ok) << "" << false;
        // Here OK on the question is enough, and no confirmation window is expected. With the
        // debit note the same OK only leads on to that window.
        QTest::newRow("a series without origin: the operator's OK")
            << TipoEncomenda << "B2"
            << "10" << int(MessageBoxButton::Ok) << "" << true;
        QTest::newRow("a service has no floor") << TipoNotaDebito << "S2"
                                                << "1" << 0 << "" << true;
        QTest::newRow("letters, without a word") << TipoNotaDebito << "B2"
                                                 << "abc" << 0 << "" << false;
    }
    void priceBelowTheFloor()
    {
        QFETCH(int, tipo);
        QFETCH(QString, artigo);
        QFETCH(QString, preco);
        QFETCH(int, resposta);
        QFETCH(QString, operador);
        QFETCH(bool, aceite);
        const SalesShop::Setting margem(loja(), QStringLiteral("MrgMinima"), cell(Currency(20)));
        // TipoPreco at 0 makes the starting price the list price, whatever the customer bought
        // before.
        const SalesShop::Setting modo(loja(), QStringLiteral("TipoPreco"), 0);
        abre();
        escolheTipo(tipo);
        escreve(0, "Artigo", artigo);
        // Price and total are kept before the edit, so a refusal can be checked to have changed
        // neither.
        const Currency proposto = valor(0, "PUnit");
        const QString totalAntes = campo(16);

        MessageBoxScript boxes;
        DialogScript dialogs;
        if (resposta)
            boxes.expect(QStringLiteral("Informação"), AbaixoDaMargem, MessageBoxButton(resposta));
        // The confirmation window follows only an OK on a document of the internal series. A
        // Cancel stops before it, and a series without origin does not need it.
        const bool confirma = resposta == int(MessageBoxButton::Ok) && tipo == TipoNotaDebito;
        if (confirma)
            dialogs.expect<frmConfirma>([&](frmConfirma &w) {
                if (!operador.isEmpty()) {
                    // Lives inside the window's own handler, because the refusal box comes up
                    // while the confirmation is still open. An administrator is accepted without
                    // such a box, so none is expected then.
                    MessageBoxScript recusa;
                    if (operador != QLatin1String("admin"))
                        recusa.expect(QStringLiteral("Informação"), Errada, MessageBoxButton::Ok);
                    Controls::find<kvr_input>(&w, QStringLiteral("cmp(8)"))->setFocus();
                    Controls::type(operador);
                    Controls::press(Qt::Key_Tab);
                    Controls::type(SalesShop::operatorPassword());
                    Controls::click(Controls::find(&w, QStringLiteral("btConfUt")));
                }
                // After a refusal, or when nobody confirmed, the window is still open and has to
                // be left with its exit button. If it stayed open, the edit that raised it would
                // not return. An accepted operator closes it, and there is nothing left to click.
                if (w.isVisible())
                    Controls::click(Controls::find(&w, QStringLiteral("btSairUt")));
            });
        escreve(0, "PUnit", preco);

        QCOMPARE(boxes.shown().size(), resposta ? 1 : 0);
        // Cancel must be the default, so that an Enter pressed without reading does not let a
        // price below the floor through.
        if (resposta)
            QCOMPARE(boxes.shown().first().defaultButton, MessageBoxButton::Cancel);
        QCOMPARE(dialogs.shown().size(), confirma ? 1 : 0);
        QCOMPARE(ficaNaCelula(0, "PUnit"), !aceite);
        if (!aceite) {
            QCOMPARE(valor(0, "PUnit"), proposto);
            QCOMPARE(campo(16), totalAntes);
            desiste();
            return;
        }
        // The price stands, and the line's value and the totals follow it; the keyboard is
        // back in the lines, on the next cell.
        QVERIFY(linhas()->hasFocus());
        QCOMPARE(linhas()->currentColumn(), linhas()->columnIndex(QStringLiteral("Desconto")));
        // fromPlainText() is given a decimal point, so the typed "17,99" is turned into "17.99"
        // first.
        const Currency novo = *Currency::fromPlainText(preco.replace(u',', u'.'));
        QCOMPARE(valor(0, "PUnit"), novo);
        // The quantity is still the 1 from entering the article, so the line value equals the new
        // price.
        QCOMPARE(valor(0, "VlLinha"), novo);
        QCOMPARE(campo(11), Format::number(novo, QStringLiteral("###,###,##0.00")));
    }

    void purchasePriceBoxWithoutAMarginToDivideBy()
    {
        // A margin of -100 makes the factor 1 + (-100 / 100) = 0. Compra becomes 15 × 0 = 0, and
        // working back from it to the purchase price would mean dividing by 0, so the box must
        // show zero instead.
        const SalesShop::Setting margem(loja(), QStringLiteral("MrgMinima"), cell(Currency(-100)));
        abre();
        MessageBoxScript boxes; // no error may come
        escreve(0, "Artigo", QStringLiteral("B2"));
        QCOMPARE(valor(0, "Compra"), Currency());
        QCOMPARE(etiqueta(41), Format::number(Currency(), QStringLiteral("###,###.00")));
        // Back on the line: the row's figures shown again, without dividing by 0 either.
        desce();
        // Coming back up makes the editor show the figures of row 0 again from the stored cells, a
        // different path from the one that filled them on entry.
        Controls::press(Qt::Key_Up);
        waitForPostedEvents();
        QCOMPARE(linhas()->currentRow(), 0);
        QCOMPARE(etiqueta(41), QStringLiteral("0,00"));
    }

    // ---- Discount, VAT and line kind --------------------------------------------------------

    void discountOnArticleLinesOnly_data()
    {
        QTest::addColumn<QString>("mov");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("textoDepois");
        QTest::addColumn<QString>("dComp");
        QTest::addColumn<QString>("valorLinha");
        // A1 at 10, quantity 2.
        QTest::newRow("a cascade on an M line") << "1"
                                                << "10+5"
                                                << "10+5"
                                                << "14.5"
                                                << "17.1";
        // The text stays in the cell as typed, but it counts as a discount of 0, so the line keeps
        // its full 20.
        QTest::newRow("text on an M line is no discount") << "1"
                                                          << "abc"
                                                          << "abc"
                                                          << "0"
                                                          << "20";
        QTest::newRow("a D line takes none") << "2"
                                             << "10+5"
                                             << "0"
                                             << "0"
                                             << "20";
    }
    void discountOnArticleLinesOnly()
    {
        QFETCH(QString, mov);
        QFETCH(QString, desconto);
        QFETCH(QString, textoDepois);
        QFETCH(QString, dComp);
        QFETCH(QString, valorLinha);
        // A1 must start from its list price of 10. In the last price mode the consultation of K1
        // would propose 9.5 and the expected values would not hold.
        const SalesShop::Setting modo(loja(), QStringLiteral("TipoPreco"), 0);
        abre();
        escreve(0, "Artigo", QStringLiteral("A1"));
        escreve(0, "Qtd", QStringLiteral("2"));
        DataGrid *g = linhas();
        // A discount the line had before, which a D line no longer takes.
        g->setValue(0, QStringLiteral("DComp"), cell(Currency(50)));
        // The kind is changed after the article was entered, because entering a stock article on a
        // D line would turn it back into an M line.
        g->setValue(0, QStringLiteral("Mov"), mov);
        escreve(0, "Desconto", desconto);
        QCOMPARE(texto(0, "Desconto"), textoDepois);
        QCOMPARE(valor(0, "DComp"), money(dComp.toLatin1().constData()));
        QCOMPARE(valor(0, "VlLinha"), money(valorLinha.toLatin1().constData()));
        // The line discount box must agree with the line itself: 20 - 17.1 gives 2.90 for the
        // cascade, and 0 where no discount counts.
        QCOMPARE(campo(13), Format::number(Currency(20) - valor(0, "VlLinha"),
                                           QStringLiteral("###,###,##0.#0")));
    }

    void vatSlotRecomputesTheTotals()
    {
        VendasDinheiro &j = abre();
        // Loads the rates before any line is entered. The expected VAT further down is worked out
        // from the same TaxasIva.
        j.LerIvas(QStringLiteral("1"));
        j.Act_Movimentos();
        escreve(0, "Artigo", QStringLiteral("A1"));
        // 10 at the 23 % of slot 1 gives 2,30, which sets the starting point for the change of
        // slot.
        QCOMPARE(campo(15), QStringLiteral("2,30"));
        DataGrid *g = linhas();
        g->setFocus();
        g->setCurrentCell(0, g->columnIndex(QStringLiteral("IVA")));
        Controls::press(Qt::Key_F2);
        // One step down in the open list goes from slot 1 to slot 2. Tab then closes the list and
        // leaves the cell with the new choice.
        Controls::press(Qt::Key_Down);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        QCOMPARE(g->value(0, QStringLiteral("IVA")).toInt(), 2);
        // The expected amount comes from the rate the editor holds for slot 2, so the case does
        // not depend on what that rate is.
        QCOMPARE(campo(15), Format::number(Currency(10) * (j.TaxasIva[2] / 100.0),
                                           QStringLiteral("###,###,##0.#0")));
    }

    void lineKindIsRequired()
    {
        VendasDinheiro &j = abre();
        DataGrid *g = linhas();
        // A kind chosen from the list is the line's category too.
        g->setFocus();
        // Column 0 is Mov, the kind of the line.
        g->setCurrentCell(0, 0);
        Controls::press(Qt::Key_F2);
        Controls::press(Qt::Key_Down);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        QCOMPARE(texto(0, "Mov"), QStringLiteral("2"));
        QCOMPARE(g->value(0, QStringLiteral("Tipo")).toInt(), 2);
        QVERIFY(g->value(0, QStringLiteral("Alterado")).toBool());

        // A line left without a kind is refused with the missing field named.
        g->setValue(0, QStringLiteral("Mov"), QString());
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Informação"), QStringLiteral("Campo obrigatório [Tipo]."),
                     MessageBoxButton::Ok);
        bool cancel = false;
        // The check is called directly, without typing, so the flag that an edit would have raised
        // is set by hand. The check must lower it again when it refuses the cell.
        j.bCampoAlterado = true;
        // The third argument is the value the cell had before. Mov was emptied above, so reading
        // "2" afterwards shows that a refusal puts that value back.
        j.ValidaCelulaMovimento(1, 1, QStringLiteral("2"), cancel);
        QVERIFY(cancel);
        QCOMPARE(texto(0, "Mov"), QStringLiteral("2"));
        QVERIFY(!j.bCampoAlterado);
    }
};

// The slots run in the order they are declared, each one once per row of its _data function.
QTEST_MAIN(tst_ValidaCelulaMovimento)
#include "tst_ValidaCelulaMovimento.moc"
