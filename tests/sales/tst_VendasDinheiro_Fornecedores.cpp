// The sales document editor's supplier price panel: the quotes of the current line's article,
// a quote noted with the key of the document being edited, and a quote removed after asking.

#include "Controls.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "SalesEditorFixture.h"
#include "SalesShop.h"

#include "platform/data/AcessoDados.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/ValueConversions.h"
#include "sales/VendasDinheiro.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Both sides of the six-month window and the date a new quote is stored with are measured from
// this fixed instant, so the results do not depend on the day the tests run. Six months back from
// it is 10 November 2023, 14:35.
const QDateTime Agora(QDate(2024, 5, 10), QTime(14, 35));

// Position of the delivery notes in the type list.
const int GR = 2;

} // namespace

// Quotes reach the table in two ways: cotacao() inserts a row directly, as if stored elsewhere,
// while the form in fields 28 to 31 goes through btAdicionar. Results are read back from the grid
// through listadas() or from kvr_Precos_Forn itself. init() builds a new shop and editor session
// before each test and each data row, so a count over the whole table covers just the current
// test's quotes.
class tst_VendasDinheiro_Fornecedores : public QObject
{
    Q_OBJECT

private:
    // The fixture works on this shop: it must exist before m_editor.begin() and may go only after
    // m_editor.end().
    std::unique_ptr<SalesShop> m_loja;
    SalesEditorFixture m_editor;

    AcessoDados &db() { return m_loja->db(); }
    // The type is chosen before the panel is used, because a quote's document key takes its TPDOC
    // from it. A failed choice only warns: QVERIFY returns without a value, which a function
    // returning a reference cannot do.
    VendasDinheiro &abre()
    {
        VendasDinheiro &j = m_editor.open(*m_loja, QStringLiteral("C1"));
        if (!m_editor.chooseType(GR))
            qWarning("The type was not chosen");
        // The panel's side tab in front, as the operator has it to use the panel.
        SalesEditorFixture::reveal(cotacoes());
        return j;
    }
    DataGrid *cotacoes() { return m_editor.control<DataGrid>(QStringLiteral("gConFon")); }
    kvr_input *campo(int indice) { return m_editor.field(indice); }
    PushButton *botao(const char *nome)
    {
        return m_editor.control<PushButton>(QLatin1String(nome));
    }

    // A quote of article A1 as another window stores it: with a document key when tipo is given.
    qint32 cotacao(const QString &fornecedor, const QDateTime &data, const char *preco,
                   const QString &obs = QString(), const QString &tipo = QString(), int numero = 0)
    {
        // Without tipo the four document columns are NULL and the quote belongs to no document.
        // With tipo the series is A and the year 2024, so "GR" with number 0 is the key of a
        // delivery note not yet stored.
        db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, Preco, "
                                    "RefForn, Obs, TPDOC, NNumDoc, Serie, Ano) "
                                    "VALUES (?, 'A1', ?, ?, 'R1', ?, ?, ?, ?, ?)"),
                     {fornecedor, data, QVariant::fromValue(money(preco)), obs,
                      tipo.isEmpty() ? QVariant() : QVariant(tipo),
                      tipo.isEmpty() ? QVariant() : QVariant(numero),
                      tipo.isEmpty() ? QVariant() : QVariant(QStringLiteral("A")),
                      tipo.isEmpty() ? QVariant() : QVariant(2024)});
        // The highest id is taken as that of the row just inserted, which holds as long as ids
        // grow with each insert.
        return Mod_Tools::ValorLong(
            db().AbreRecordset(QStringLiteral("SELECT MAX(Id_Preco) FROM kvr_Precos_Forn"))
                ->value(0));
    }
    // Counts the quotes of all articles and suppliers, so a row stored under a wrong key is
    // noticed too.
    int quantas()
    {
        return Mod_Tools::ValorLong(
            db().AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM kvr_Precos_Forn"))->value(0));
    }
    // Each listed quote: mark, supplier, name and price.
    QStringList listadas()
    {
        // Rows are read in grid order, so comparing the list checks the sorting as well as the
        // content. The price passes through ValorMoeda, and 12,50 typed in the form appears here
        // as 12.5.
        QStringList l;
        DataGrid *g = cotacoes();
        for (int r = 0; r < g->rowCount(); ++r)
            l << QStringList{g->value(r, QStringLiteral("I")).toString(),
                             g->value(r, QStringLiteral("Cod. Fornecedor")).toString(),
                             g->value(r, QStringLiteral("Nome Fornecedor")).toString(),
                             Mod_Tools::ValorMoeda(g->value(r, QStringLiteral("Preco")))
                                 .toPlainText()}
                     .join(u'|');
        return l;
    }

private Q_SLOTS:
    void init()
    {
        m_loja = std::make_unique<SalesShop>();
        m_editor.begin(*m_loja, Agora);
    }
    void cleanup()
    {
        // The editor session ends while its shop still exists; the reverse order would pull the
        // database from under it.
        m_editor.end();
        m_loja.reset();
    }

    void aLineShowsItsArticlesQuotesOfTheLastSixMonths()
    {
        VendasDinheiro &j = abre();
        const QDateTime dia(QDate(2024, 5, 1), QTime(10, 0));
        // Dated 9 November 2023, 14:35, one day before the window opens: it must be missing from
        // the list.
        cotacao(QStringLiteral("F1"), Agora.addMonths(-6).addDays(-1), "5");
        // Dated 10 November 2023, 14:36, one minute inside the window: it must be the last row
        // listed.
        cotacao(QStringLiteral("F1"), Agora.addMonths(-6).addSecs(60), "6");
        cotacao(QStringLiteral("F1"), dia, "12");
        // Same date as the F1 quote at 12, so the price decides and 8 comes first. Its key matches
        // the unsaved delivery note on screen, hence the mark D.
        cotacao(QStringLiteral("F2"), dia, "8", QString(), QStringLiteral("GR"), 0);
        cotacao(QStringLiteral("F9"), dia, "1"); // no such supplier
        const qint32 nova = cotacao(QStringLiteral("F1"), Agora.addDays(-2), "20",
                                    QStringLiteral("Entrega em 2 dias"));

        // Half a quote typed, then the operator moves to a line of A1.
        for (int i = 28; i <= 31; ++i)
            campo(i)->setText(QStringLiteral("9"));
        DataGrid *l = m_editor.control<DataGrid>(QStringLiteral("Movimentos"));
        // The article is in the row before the current cell moves there, so the move lands on a
        // line that already has A1.
        l->setValue(1, QStringLiteral("Artigo"), QStringLiteral("A1"));
        l->setCurrentCell(1, l->columnIndex(QStringLiteral("Artigo")));
        waitForPostedEvents();

        // Newest first; on one date the cheaper first; the quote taken for this document marked.
        QCOMPARE(listadas(), QStringList({QStringLiteral("*|F1|Distribuidora Norte|20"),
                                          QStringLiteral("D|F2|Peças Velhas|8"),
                                          QStringLiteral("*|F1|Distribuidora Norte|12"),
                                          QStringLiteral("*|F1|Distribuidora Norte|6")}));
        // Text left from the previous line could otherwise be added as a quote for A1.
        for (int i = 28; i <= 31; ++i)
            QVERIFY2(campo(i)->text().isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(m_editor.control<QLabel>(QStringLiteral("lbArtigo"))->text(),
                 QStringLiteral("A1"));

        DataGrid *g = cotacoes();
        // Captions of the visible columns only, in order. They differ from the keys listadas()
        // reads by: "Cod. Fornecedor" is headed "For.".
        QStringList titulos;
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->column(c).isHidden())
                titulos << g->column(c).caption();
        QCOMPARE(titulos, QStringList({"I", "For.", "Nome", "Data", "Observações", "Ref",
                                       QStringLiteral("Preço")}));
        QVERIFY(!g->allowEdit() && !g->allowAdd() && !g->allowDelete());
        // The current quote's notes under the rows, and it is the one Remover removes.
        QCOMPARE(g->previewText(), QStringLiteral("Entrega em 2 dias"));
        QCOMPARE(g->findChild<QPlainTextEdit *>(QStringLiteral("previewPane"))->font().family(),
                 Fonts::font(QStringLiteral("Courier New"), 10).family());
        // After filling, the first row is current, so the id kept for removal is that of the
        // newest quote.
        QCOMPARE(j.lIdPrecoFornecedor, nova);
        QVERIFY(botao("btRemover")->isEnabled());
        // The second row is the F2 quote, stored without notes: the preview must empty and the id
        // must follow the row.
        g->setCurrentCell(1, 0);
        QCOMPARE(g->previewText(), QString());
        QVERIFY(j.lIdPrecoFornecedor != nova);

        // An article without quotes leaves nothing to remove.
        j.ConsultaFonecedores_Mostra(QStringLiteral("C3"));
        QCOMPARE(g->rowCount(), 0);
        // Zero means that no quote is current.
        QCOMPARE(j.lIdPrecoFornecedor, 0);
        QVERIFY(!botao("btRemover")->isEnabled());
    }

    void aQuoteIsStoredWithTheDocumentsKey_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("guardado");
        QTest::newRow("a new document: number 0") << "" << 0;
        QTest::newRow("a numbered document") << "7" << 7;
    }
    void aQuoteIsStoredWithTheDocumentsKey()
    {
        QFETCH(QString, numero);
        QFETCH(int, guardado);
        VendasDinheiro &j = abre();
        // An empty number field stands for a document not stored yet, and its quote must get
        // NNumDoc 0, not NULL.
        campo(3)->setText(numero);
        j.ConsultaFonecedores_Mostra(QStringLiteral("A1"));

        // Leaving the supplier field looks up the name and moves on to field 29.
        m_editor.typeAndLeave(28, QStringLiteral("F1"));
        QCOMPARE(m_editor.control<QLabel>(QStringLiteral("ldNomeFornecedor"))->text(),
                 QStringLiteral("Distribuidora Norte"));
        // The next text goes to whichever control has the focus, so this must hold before REF-9 is
        // typed.
        QCOMPARE(Controls::focused(), campo(29));
        Controls::type(QStringLiteral("REF-9"));
        campo(30)->setText(QStringLiteral("Entrega amanhã"));
        // A point cannot be typed in the price: the comma separates the decimals.
        campo(31)->setFocus();
        Controls::type(QStringLiteral("12,50"));
        QCOMPARE(campo(31)->text(), QStringLiteral("12,50"));
        Controls::click(botao("btAdicionar"));
        waitForPostedEvents();

        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT Fornecedor, Artigo, Data, Preco, RefForn, Obs, TPDOC, NNumDoc, "
                           "Serie, Ano FROM kvr_Precos_Forn"));
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->value(QStringLiteral("Fornecedor")).toString(), QStringLiteral("F1"));
        QCOMPARE(rs->value(QStringLiteral("Artigo")).toString(), QStringLiteral("A1"));
        QCOMPARE(rs->value(QStringLiteral("Data")).toDateTime(), Agora);
        QCOMPARE(Mod_Tools::ValorMoeda(rs->value(QStringLiteral("Preco"))), money("12.5"));
        QCOMPARE(rs->value(QStringLiteral("RefForn")).toString(), QStringLiteral("REF-9"));
        QCOMPARE(rs->value(QStringLiteral("Obs")).toString(), QStringLiteral("Entrega amanhã"));
        QCOMPARE(rs->value(QStringLiteral("TPDOC")).toString(), QStringLiteral("GR"));
        QCOMPARE(Mod_Tools::ValorLong(rs->value(QStringLiteral("NNumDoc"))), guardado);
        QCOMPARE(rs->value(QStringLiteral("Serie")).toString(), QStringLiteral("A"));
        QCOMPARE(Mod_Tools::ValorLong(rs->value(QStringLiteral("Ano"))), 2024);

        // Listed at once as this document's, and the form is clear for the next one.
        QCOMPARE(listadas(), QStringList{QStringLiteral("D|F1|Distribuidora Norte|12.5")});
        for (int i = 28; i <= 31; ++i)
            QVERIFY2(campo(i)->text().isEmpty(), qPrintable(QString::number(i)));
        QVERIFY(m_editor.control<QLabel>(QStringLiteral("ldNomeFornecedor"))->text().isEmpty());
    }

    // Each row spoils one of the two required values and leaves the other good, so the message
    // tells which check refused. Three blanks count as an empty supplier, and a lone minus sign as
    // no price.
    void aQuoteNeedsSupplierAndPrice_data()
    {
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no supplier") << ""
                                     << "12,50"
                                     << "Deve indicar o fornecedor !";
        QTest::newRow("blanks are no supplier") << "   "
                                                << "12,50"
                                                << "Deve indicar o fornecedor !";
        QTest::newRow("no price") << "F1"
                                  << "" << QStringLiteral("Deve indicar o preço !");
        QTest::newRow("a sign is no price") << "F1"
                                            << "-" << QStringLiteral("Deve indicar o preço !");
    }
    void aQuoteNeedsSupplierAndPrice()
    {
        QFETCH(QString, fornecedor);
        QFETCH(QString, preco);
        QFETCH(QString, mensagem);
        VendasDinheiro &j = abre();
        j.ConsultaFonecedores_Mostra(QStringLiteral("A1"));
        campo(28)->setText(fornecedor);
        campo(31)->setText(preco);
        {
            // The expected box is set up before the click, since it opens while the click is being
            // handled.
            MessageBoxScript boxes;
            boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
            Controls::click(botao("btAdicionar"));
            waitForPostedEvents();
        }
        QCOMPARE(quantas(), 0);
        // The refused text stays in the field to be corrected.
        QCOMPARE(campo(31)->text(), preco);
    }

    void aQuoteIsRemovedOnlyAfterYes_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("Yes removes it") << true;
        QTest::newRow("No keeps it") << false;
    }
    void aQuoteIsRemovedOnlyAfterYes()
    {
        QFETCH(bool, sim);
        VendasDinheiro &j = abre();
        const qint32 fica = cotacao(QStringLiteral("F1"), Agora.addDays(-3), "7");
        // One day old against three for the other quote, so it is listed first and is the one
        // btRemover acts on.
        const qint32 vai = cotacao(QStringLiteral("F1"), Agora.addDays(-1), "9");
        j.ConsultaFonecedores_Mostra(QStringLiteral("A1"));
        QCOMPARE(j.lIdPrecoFornecedor, vai);
        {
            MessageBoxScript boxes;
            boxes.expect(QString(), QStringLiteral("Confirma a remoção da consulta seleccionada ?"),
                         sim ? MessageBoxButton::Yes : MessageBoxButton::No);
            Controls::click(botao("btRemover"));
            waitForPostedEvents();
            QCOMPARE(boxes.shown().size(), 1);
            const MessageBoxRequest &pergunta = boxes.shown().first();
            QCOMPARE(pergunta.icon, MessageBoxIcon::Question);
            // With No as the default, pressing Enter by reflex does not remove the quote.
            QCOMPARE(pergunta.defaultButton, MessageBoxButton::No);
            QCOMPARE(pergunta.buttons,
                     QList<MessageBoxButton>({MessageBoxButton::Yes, MessageBoxButton::No}));
        }
        QCOMPARE(quantas(), sim ? 1 : 2);
        QCOMPARE(cotacoes()->rowCount(), sim ? 1 : 2);
        // After the removal the remaining quote becomes current, so a second click would act on an
        // existing row.
        if (sim)
            QCOMPARE(j.lIdPrecoFornecedor, fica);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(tst_VendasDinheiro_Fornecedores)
#include "tst_VendasDinheiro_Fornecedores.moc"
