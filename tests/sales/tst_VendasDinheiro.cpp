// The sales document editor's shell on a small shop: start-up from the settings (types, series
// origins, sectors, price caption), the ERP login, a new document, the document type's series
// check, Esc in a date, and the lines grid's own rules (rows, line kinds, removed rows, the
// associated article's line, VAT slots, totals, the article search).

#include "Controls.h"
#include "DialogScript.h"
#include "FigureReference.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "SalesEditorFixture.h"
#include "SalesShop.h"

#include "articles/frmPesquisa.h"
#include "core/UcInput.h"
#include "customers/ConForn.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/Format.h"
#include "platform/values/RegionalSettings.h"
#include "sales/LinhaMovimentos.h"
#include "sales/VendasDinheiro.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

namespace {

// The clock every test starts with: init() puts it in force, and the dates checked after opening
// come from it. A check against it holds on whatever day the tests run.
const QDateTime Agora(QDate(2024, 5, 10), QTime(14, 35));

// seriesOfTheChosenType() hands this to the box script as the expected text, line breaks included,
// so a change of wording in the editor has to be made here as well.
const QString TextoRecuperacao =
    QStringLiteral("A série seleccionada tem como objectivo o lançamento de documentos\n"
                   "cuja finalidade seja a reposição de documentos perdidos ou gerados\n"
                   "por outro sistema.\n\nDeseja continuar?");
const QString TextoExterna =
    QStringLiteral("A série seleccionada é de origem externa.Não pode ser introduzir\n"
                   "manualmente documentos com esta série.");
const QString SemTipo = QStringLiteral("Deve seleccionar um tipo de documento da lista!");

// Builds the list of documents an opener may hand in, with figures that differ by row:
// documentos(2) gives FAC/A/1 of 1 March with 100 and FAC/A/2 of 2 March with 101. The day is 1 +
// i, so more than 31 rows would run into invalid dates.
RecordsetPtr documentos(int linhas)
{
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < linhas; ++i)
        rows.append({QStringLiteral("FAC/A/%1").arg(i + 1), QDate(2024, 3, 1 + i),
                     QVariant::fromValue(Currency(100 + i))});
    return Recordset::fromRows({{QStringLiteral("Doc"), FieldType::Text, 20},
                                {QStringLiteral("Data"), FieldType::Date, 0},
                                {QStringLiteral("Total"), FieldType::Currency, 0}},
                               rows);
}

// Like documentos(), but each row adds the amount still open (50 out of 100) and a due date in
// April. The due day is 1 + i, so 30 rows are the most that still give valid dates.
RecordsetPtr pendentes(int linhas)
{
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < linhas; ++i)
        rows.append({QStringLiteral("FAC/A/%1").arg(i + 1), QDate(2024, 3, 1 + i),
                     QVariant::fromValue(Currency(100)), QVariant::fromValue(Currency(50)),
                     QDate(2024, 4, 1 + i)});
    return Recordset::fromRows({{QStringLiteral("Doc"), FieldType::Text, 20},
                                {QStringLiteral("Data"), FieldType::Date, 0},
                                {QStringLiteral("VLDOC"), FieldType::Currency, 0},
                                {QStringLiteral("VLPENDE"), FieldType::Currency, 0},
                                {QStringLiteral("DATAVENC"), FieldType::Date, 0}},
                               rows);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the test of the same name, which then runs once per row and reads its values
// with QFETCH. init() and cleanup() run around each of those runs, so rows do not share an editor,
// though they do share m_loja unless the test asks for its own shop.
class tst_VendasDinheiro : public QObject
{
    Q_OBJECT

private:
    // One shop for the tests that only read it; a test that changes more than a setting gets a
    // shop of its own.
    std::unique_ptr<SalesShop> m_loja;
    // Set for the length of one test by lojaPropria() and dropped in cleanup(). While it is set,
    // loja() returns it in place of the shared shop.
    std::unique_ptr<SalesShop> m_propria;
    // Holds the fixed time for the current test. Destroying it ends the override, which is why
    // cleanup() resets it after the editor is closed.
    std::unique_ptr<ClockOverride> m_clock;

    // abre() and carrega() reach the shop through here, so one call to lojaPropria() is enough to
    // send the whole test to its own database.
    SalesShop &loja() { return m_propria ? *m_propria : *m_loja; }
    // Call this before abre() or carrega(): they take the shop that loja() gives at that moment,
    // and an editor opened earlier would stay on the shared one.
    SalesShop &lojaPropria()
    {
        m_propria = std::make_unique<SalesShop>();
        return *m_propria;
    }
    // Declared after the shops on purpose of order: members are destroyed in reverse, so the
    // fixture goes before the shops its editor was opened on.
    SalesEditorFixture m_editor;

    // The editor as the main window opens it for customer C1: loaded, logged in and shown.
    VendasDinheiro &abre(RecordsetPtr docs = {}, RecordsetPtr pend = {},
                         const QString &cliente = QStringLiteral("C1"))
    {
        return m_editor.open(loja(), cliente, std::move(docs), std::move(pend));
    }

    // Stops after loading, with no login and nothing shown. The tests of a cancelled login and of
    // a failed start-up use it because they must script the dialogs first and then call mostra()
    // themselves.
    VendasDinheiro &carrega(const QString &cliente = QStringLiteral("C1"))
    {
        return m_editor.load(loja(), cliente);
    }

    // Finds a control of the open editor by name and returns it as type T. A member of a control
    // array can be named whole, as in "Campo(4)", or through the overload below as "Campo" with
    // index 4.
    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return m_editor.control<T>(nome);
    }
    template <typename T = QWidget> T *controlo(const QString &nome, int indice)
    {
        return m_editor.control<T>(nome, indice);
    }
    DataGrid *linhas() { return controlo<DataGrid>(QStringLiteral("Movimentos")); }
    // Reads the text as the operator sees it, in the regional format, so amounts are compared as
    // strings such as "20,00" and not as numbers.
    QString campo(int indice)
    {
        return controlo<kvr_input>(QStringLiteral("Campo"), indice)->text();
    }

    // Chooses list position p of the type list with the keyboard and leaves it with Tab.
    void escolheTipo(int p) { QVERIFY(m_editor.chooseType(p)); }

private Q_SLOTS:
    // Runs once, before the first test. Whatever is added to the shared shop here is seen by every
    // test that does not build its own, so it must not upset their expectations.
    void initTestCase()
    {
        m_loja = std::make_unique<SalesShop>();
        // A regime whose rate 23 is in two slots.
        m_loja->db().Executa(QStringLiteral("INSERT INTO RGIVA (Codigo, DESCR, TX1, TX2, TX3, TX4, "
                                            "Mercado) VALUES ('D', 'Duplo', 13, 23, 23, 0, 1)"));
    }
    void cleanupTestCase() { m_loja.reset(); }
    // The shared shop is made current again each time, since the test before may have built a shop
    // of its own that no longer exists. The clock is fixed before the test body runs, so the
    // editor already finds it when it opens.
    void init()
    {
        m_loja->makeCurrent();
        m_clock = std::make_unique<ClockOverride>(Agora);
    }
    // The order matters: the editor is closed while its shop and the fixed clock are still there,
    // and a shop of the test's own goes last. Qt Test calls this after a failed check too, so
    // tests need no tidying up of their own.
    void cleanup()
    {
        m_editor.close();
        m_clock.reset();
        m_propria.reset();
    }

    // Fixes the state a freshly opened editor must have. Other tests lean on it: they take for
    // granted that the type is ND, that the series origin is 1 and that the grid has 50 rows with
    // row 0 current.
    void opensOnANewDocumentOfTheDefaultType()
    {
        VendasDinheiro &j = abre();
        QCOMPARE(j.windowTitle(), QStringLiteral("Documentos Comerciais"));
        QVERIFY(j.bFezLogin());
        QVERIFY(j.LigNextVA());

        // The positions in this list are the numbers given to escolheTipo(): 0 is FAC, 6 is NC, 7
        // is ORC and 8 is NCC. A type inserted or moved here shifts the positions used further
        // down.
        auto *tipos = controlo<ComboBox>(QStringLiteral("Combo1"));
        QStringList lista;
        for (int i = 0; i < tipos->count(); ++i)
            lista << tipos->itemText(i);
        QCOMPARE(lista,
                 QStringList({"FAC", "VD", "GR", "GT", "DIN", "ND", "NC", "ORC", "NCC", "ENC"}));
        // The list counts from 0, so ND, the sixth entry, is at 5.
        QCOMPARE(tipos->listIndex(), 5);
        QCOMPARE(j.sTipoDoc, QStringLiteral("ND"));
        QCOMPARE(j.sSerieDoc, QStringLiteral("A"));
        QCOMPARE(j.iFlagTipoDoc, 1);
        QVERIFY(j.bControlaCredito);
        QVERIFY(!j.bNotaCredito);

        // The document date holds the day alone, while pickers 1 and 2 below hold day and time, 10
        // May 2024 14:35. Hence the different types in the two comparisons.
        QCOMPARE(controlo<DatePicker>(QStringLiteral("DTPicker1"), 0)->value(),
                 QVariant(Agora.date()));
        for (int i : {1, 2})
            QCOMPARE(controlo<DatePicker>(QStringLiteral("DTPicker1"), i)->value().toDateTime(),
                     Agora);
        QCOMPARE(controlo<ComboBox>(QStringLiteral("Combo2"))->text(), QStringLiteral("LOJ"));
        QCOMPARE(j.sSector, QStringLiteral("LOJ"));
        QCOMPARE(campo(4), QStringLiteral("C1"));
        // Opening writes C1 into Campo(4) by itself, and that must leave bCampoAlterado false.
        QVERIFY(!j.bCampoAlterado);
        QVERIFY(controlo(QStringLiteral("Campo"), 4)->isEnabled());
        // The name goes into the failure message, because a bare QVERIFY in a loop would not tell
        // which button was enabled.
        for (const QString &botao :
             {QStringLiteral("btConf(0)"), QStringLiteral("btConf(1)"), QStringLiteral("btAnular")})
            QVERIFY2(!controlo(botao)->isEnabled(), qPrintable(botao));
        for (const QString &escondido :
             {QStringLiteral("Label3"), QStringLiteral("Label2(53)"), QStringLiteral("Label2(54)"),
              QStringLiteral("Campo(2)"), QStringLiteral("Campo(17)"), QStringLiteral("GroupBox3"),
              QStringLiteral("gr_Det"), QStringLiteral("gr_Doc"), QStringLiteral("tit(0)")})
            QVERIFY2(controlo(escondido)->isHidden(), qPrintable(escondido));

        // Blank rows are there from the start, and Estado is true in each of them: the value that
        // marks a line not yet stored, as the test of removed rows shows.
        DataGrid *g = linhas();
        QCOMPARE(g->rowCount(), 50);
        QCOMPARE(g->currentRow(), 0);
        for (int r = 0; r < g->rowCount(); ++r)
            QCOMPARE(g->value(r, QStringLiteral("Estado")), QVariant(true));
        QCOMPARE(controlo<QTabWidget>(QStringLiteral("TabControl"))->currentIndex(), 0);
        QCOMPARE(controlo<QTabWidget>(QStringLiteral("Tabulador"))->currentIndex(), 0);

        // The readers it keeps work on the editor's database.
        QCOMPARE(j.oConForn->bd, &loja().db());
        // The settings row's figures.
        QCOMPARE(j.sArmazem, QStringLiteral("1"));
        QCOMPARE(j.iTopVendas, 10);
        QCOMPARE(j.sTipoDocSemStock, QStringLiteral("NC"));
        // Origin 1 is an internal series and 0 is no origin. Recovery is 2 and external 3;
        // testaSerieAsksOnlyForRecoveryAndExternal() goes through the four values.
        QCOMPARE(j.TiposDoc[1].OrigemSerie, 1);
        QCOMPARE(j.TiposDoc[10].OrigemSerie, 0);
    }

    // The setting is a percentage and the editor keeps a fraction: 25 becomes 0.25. Currency
    // counts in ten-thousandths, so 0.25 is 2500 units. The setting is made before abre(), since
    // start-up is what reads it.
    void minimumMarginIsAFactor()
    {
        const SalesShop::Setting margem(loja(), QStringLiteral("MrgMinima"),
                                        QVariant::fromValue(Currency(25)));
        QCOMPARE(abre().MargemMinima, Currency::fromUnits(2500));
    }

    // A count of 0 stands for a null recordset, not for one without rows, so the cases cover an
    // opener that hands in nothing at all.
    void sidePanelsShowWhatTheOpenerHandsIn_data()
    {
        QTest::addColumn<int>("docs");
        QTest::addColumn<int>("pend");
        QTest::newRow("nothing") << 0 << 0;
        QTest::newRow("documents only") << 2 << 0;
        QTest::newRow("pending items only") << 0 << 1;
        QTest::newRow("both") << 3 << 2;
    }
    // The box script has to exist before abre(), because the credit refusal comes up while the
    // editor opens for C3.
    void sidePanelsShowWhatTheOpenerHandsIn()
    {
        QFETCH(int, docs);
        QFETCH(int, pend);
        // A customer the credit check refuses is not read, and its lists stay the opener's.
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Cliente com Crédito cortado!"), MessageBoxButton::Ok);
        abre(docs ? documentos(docs) : RecordsetPtr(), pend ? pendentes(pend) : RecordsetPtr(),
             QStringLiteral("C3"));
        auto *grDoc = controlo<DataGrid>(QStringLiteral("gr_Doc"));
        // The grid and its title go together: both are hidden when no documents were handed in and
        // both are shown otherwise.
        QCOMPARE(grDoc->isHidden(), docs == 0);
        QCOMPARE(controlo(QStringLiteral("tit(0)"))->isHidden(), docs == 0);
        if (docs) {
            QCOMPARE(grDoc->rowCount(), docs);
            QVERIFY(controlo<QLabel>(QStringLiteral("tit(0)"))->font().underline());
            QCOMPARE(grDoc->column(QStringLiteral("Doc")).caption(), QStringLiteral("Documento"));
        }
        // The pending items wait behind their title until the operator asks for them.
        QVERIFY(controlo(QStringLiteral("gr_Pend"))->isHidden());
        // The title alone tells that there are pending items. The grid behind it already holds its
        // rows, which the next check counts while it is still hidden.
        QCOMPARE(controlo(QStringLiteral("tit(1)"))->isHidden(), pend == 0);
        if (pend)
            QCOMPARE(controlo<DataGrid>(QStringLiteral("gr_Pend"))->rowCount(), pend);
    }

    // Each row says which sectors to add and to delete, which sector the settings name, the list
    // that must result and the entry chosen in it. LOJ, OFI and ZZZ are in the shop's table from
    // the start.
    void sectorsOfTheList_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QStringList>("apagados");
        QTest::addColumn<QString>("sectorParametros");
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QString>("escolhido");

        QTest::newRow("the settings sector")
            << QStringList() << QStringList() << "OFI" << QStringList({"LOJ", "OFI"}) << "OFI";
        QTest::newRow("the settings sector in other letters")
            << QStringList() << QStringList() << "ofi" << QStringList({"LOJ", "OFI"}) << "OFI";
        // ARM is named by the settings but is in no row of the table, so the choice falls on the
        // first entry, LOJ.
        QTest::newRow("a settings sector not in the table: the first")
            << QStringList() << QStringList() << "ARM" << QStringList({"LOJ", "OFI"}) << "LOJ";
        // Here ZZZ is deleted and stored again as zzZ, so a filter that compares letters exactly
        // would let it into the list. ARM is added to show that the list is ordered: it comes
        // before LOJ.
        QTest::newRow("zzz in any letters is never offered")
            << QStringList({"ARM"}) << QStringList({"ZZZ"}) << "LOJ"
            << QStringList({"ARM", "LOJ", "OFI"}) << "LOJ";
        // With LOJ and OFI gone, ZZZ is left alone in the table. The list must then be empty and
        // the chosen sector an empty text, even though the settings still name LOJ.
        QTest::newRow("only ZZZ: no sector")
            << QStringList() << QStringList({"LOJ", "OFI"}) << "LOJ" << QStringList() << "";
    }
    // Rows of the sector table are changed, not just a setting, so this test works on its own
    // shop. Deletions come before insertions, and everything is in place before the editor opens
    // and reads the table.
    void sectorsOfTheList()
    {
        QFETCH(QStringList, extra);
        QFETCH(QStringList, apagados);
        QFETCH(QString, sectorParametros);
        QFETCH(QStringList, lista);
        QFETCH(QString, escolhido);
        SalesShop &propria = lojaPropria();
        AcessoDados &db = propria.db();
        for (const QString &s : apagados)
            db.Executa(QStringLiteral("DELETE FROM Sectores WHERE CODIGO = ?"), {s});
        // The ERP's own sector spelt in small letters.
        if (apagados.contains(QStringLiteral("ZZZ")))
            db.Executa(QStringLiteral("INSERT INTO Sectores (CODIGO, DESCR) VALUES ('zzZ', 'x')"));
        for (const QString &s : extra)
            db.Executa(QStringLiteral("INSERT INTO Sectores (CODIGO, DESCR) VALUES (?, ?)"),
                       {s, s});
        propria.setSetting(QStringLiteral("Sector"), sectorParametros);

        VendasDinheiro &j = abre();
        auto *sectores = controlo<ComboBox>(QStringLiteral("Combo2"));
        QStringList mostrados;
        for (int i = 0; i < sectores->count(); ++i)
            mostrados << sectores->itemText(i);
        QCOMPARE(mostrados, lista);
        QCOMPARE(sectores->text(), escolhido);
        QCOMPARE(j.sSector, escolhido);
        // The editor's own list has an empty entry at 0, so its sectors count from 1: with LOJ and
        // OFI in the drop-down, OFI is entry 1 there and entry 2 here. Without sectors the list
        // still holds that one empty entry.
        QCOMPARE(j.ListaSectores, QStringList({QString()}) + lista);
    }

    void sectorTypedOrChosen_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("sector");
        QTest::newRow("a listed sector") << "OFI"
                                         << "OFI";
        QTest::newRow("a listed sector in small letters") << "ofi"
                                                          << "OFI";
        QTest::newRow("a text in no entry") << "XPTO"
                                            << "";
    }
    // Opening leaves LOJ in the box, so its text is selected first and the typing replaces it.
    // Return leaves the box, and the sector is read once the posted events have run. "ofi" gives
    // OFI as the list spells it, and "XPTO", found in no entry, clears the sector instead of
    // keeping LOJ.
    void sectorTypedOrChosen()
    {
        QFETCH(QString, escrito);
        QFETCH(QString, sector);
        VendasDinheiro &j = abre();
        auto *sectores = controlo<ComboBox>(QStringLiteral("Combo2"));
        sectores->setFocus();
        sectores->lineEdit()->selectAll();
        Controls::type(escrito);
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
        QVERIFY(!sectores->hasFocus());
        QCOMPARE(j.sSector, sector);
    }

    // Price type 1 is the one value that gives mode 1 and the caption "Preço Venda". Anything else
    // falls back to mode 0, which the row with 3 shows.
    void priceCaptionFollowsThePriceType_data()
    {
        QTest::addColumn<int>("tipoPreco");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<int>("modo");
        QTest::newRow("1: the customer's last price") << 1 << "Preço Venda" << 1;
        QTest::newRow("0: the list price") << 0 << "Preço Cliente" << 0;
        QTest::newRow("any other value") << 3 << "Preço Cliente" << 0;
    }
    void priceCaptionFollowsThePriceType()
    {
        QFETCH(int, tipoPreco);
        QFETCH(QString, legenda);
        QFETCH(int, modo);
        const SalesShop::Setting preco(loja(), QStringLiteral("TipoPreco"), tipoPreco);
        VendasDinheiro &j = abre();
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(43)"))->text(), legenda);
        QCOMPARE(j.iModoPreco, modo);
    }

    // A null message means that no box may appear; the test asks isNull(), so an empty string
    // would not do in its place. ND in the last column means the choice was undone, as ND is the
    // type the editor opens with.
    void seriesOfTheChosenType_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("tipo"); // the type the editor holds afterwards

        QTest::newRow("internal series: no question") << "A" << QString() << 0 << "FAC";
        QTest::newRow("recovery series confirmed")
            << "R" << TextoRecuperacao << int(MessageBoxButton::Ok) << "FAC";
        QTest::newRow("recovery series not confirmed")
            << "R" << TextoRecuperacao << int(MessageBoxButton::Cancel) << "ND";
        QTest::newRow("external series refused")
            << "E" << TextoExterna << int(MessageBoxButton::Ok) << "ND";
    }
    // Runs the series check the way the operator meets it, by choosing FAC with its series set to
    // A, R or E. When the series is refused or not confirmed the editor does not just go back to
    // ND: it resets the document, which the lost text in Campo(22) shows.
    void seriesOfTheChosenType()
    {
        QFETCH(QString, serie);
        QFETCH(QString, mensagem);
        QFETCH(int, resposta);
        QFETCH(QString, tipo);
        const SalesShop::Setting serieFac(loja(), QStringLiteral("SerieFac"), serie);
        VendasDinheiro &j = abre();
        // Something typed before the type is chosen, which a reset throws away.
        controlo<kvr_input>(QStringLiteral("Campo"), 22)->setText(QStringLiteral("Obra 7"));
        // Made after abre(), so the boxes counted at the end are those of the choice of type
        // alone.
        MessageBoxScript boxes;
        if (!mensagem.isNull())
            boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton(resposta));
        // Position 0 is FAC. A failed QVERIFY inside escolheTipo() normally returns from that
        // helper and not from this test, so the checks below may then fail as well.
        escolheTipo(0);
        QCOMPARE(j.sTipoDoc, tipo);
        QCOMPARE(controlo<ComboBox>(QStringLiteral("Combo1"))->text(), tipo);
        const bool reposto = tipo != QLatin1String("FAC");
        QCOMPARE(campo(22), reposto ? QString() : QStringLiteral("Obra 7"));
        // Series E does not get this far, since it is refused and the document reset. What is left
        // is A with origin 1 and R with origin 2.
        if (!reposto)
            QCOMPARE(j.iFlagTipoDoc, serie == QLatin1String("A") ? 1 : 2);
        QCOMPARE(boxes.shown().size(), mensagem.isNull() ? 0 : 1);
    }

    // In the two recovery rows the starting value is the opposite of the expected one, so an
    // answer that is not written back is caught. In the other rows both are equal, because there
    // TestaSerie() must leave the argument alone.
    void testaSerieAsksOnlyForRecoveryAndExternal_data()
    {
        QTest::addColumn<int>("origem");
        QTest::addColumn<bool>("inicial");
        QTest::addColumn<int>("resposta"); // 0: no box
        QTest::addColumn<bool>("continuar");
        QTest::newRow("recovery, OK") << 2 << false << int(MessageBoxButton::Ok) << true;
        QTest::newRow("recovery, Cancel") << 2 << true << int(MessageBoxButton::Cancel) << false;
        QTest::newRow("external leaves Continuar as it was")
            << 3 << true << int(MessageBoxButton::Ok) << true;
        QTest::newRow("internal: nothing") << 1 << false << 0 << false;
        QTest::newRow("none: nothing") << 0 << true << 0 << true;
    }
    // Calls TestaSerie() directly, without a choice of type, to check its in-out argument by
    // itself: the caller sets Continuar beforehand, and the answer replaces it for origin 2 and
    // for no other origin tried here.
    void testaSerieAsksOnlyForRecoveryAndExternal()
    {
        QFETCH(int, origem);
        QFETCH(bool, inicial);
        QFETCH(int, resposta);
        QFETCH(bool, continuar);
        VendasDinheiro &j = abre();
        MessageBoxScript boxes;
        if (resposta)
            boxes.answer(MessageBoxButton(resposta));
        bool Continuar = inicial;
        j.TestaSerie(qint16(origem), Continuar);
        QCOMPARE(Continuar, continuar);
        QCOMPARE(boxes.shown().size(), resposta ? 1 : 0);
        // The recovery question must have Cancel as its default button, so that pressing Enter
        // without reading does not open a recovery series.
        if (origem == 2) {
            QCOMPARE(boxes.shown().first().buttons,
                     QList<MessageBoxButton>({MessageBoxButton::Ok, MessageBoxButton::Cancel}));
            QCOMPARE(boxes.shown().first().defaultButton, MessageBoxButton::Cancel);
        }
    }

    // The positions are those of the type list: 6 is NC, 8 is NCC and 7 is ORC. The quote is the
    // counter-example whose fields must stay hidden.
    void creditNoteTypesShowTheirFields_data()
    {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<bool>("notaCredito");
        QTest::newRow("credit note") << 6 << true;
        QTest::newRow("credit note of a cash sale") << 8 << true;
        QTest::newRow("quote") << 7 << false;
    }
    // The two labels and the two fields appear and disappear as one group that follows
    // bNotaCredito.
    void creditNoteTypesShowTheirFields()
    {
        QFETCH(int, posicao);
        QFETCH(bool, notaCredito);
        VendasDinheiro &j = abre();
        escolheTipo(posicao);
        QCOMPARE(j.bNotaCredito, notaCredito);
        for (const QString &c : {QStringLiteral("Label2(53)"), QStringLiteral("Label2(54)"),
                                 QStringLiteral("Campo(2)"), QStringLiteral("Campo(17)")})
            QCOMPARE(controlo(c)->isHidden(), !notaCredito);
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(53)"))->text(),
                 QStringLiteral("Doc.Retificado"));
    }

    // With TpDocOrc empty, the ORC place in the list, position 7, has no type behind it. Choosing
    // it brings the message, puts the focus back on the list and leaves sTipoDoc empty; the
    // earlier ND is not restored.
    void aTypeListEntryWithoutTypeIsRefused()
    {
        const SalesShop::Setting semTipo(loja(), QStringLiteral("TpDocOrc"), QString());
        VendasDinheiro &j = abre();
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Informação"), SemTipo, MessageBoxButton::Ok);
        escolheTipo(7);
        QCOMPARE(Controls::focused(), controlo(QStringLiteral("Combo1")));
        QVERIFY(j.sTipoDoc.isEmpty());
    }

    // Return moves on to the sector and Esc goes back to the document date. Esc does not close the
    // window from here, while a second Esc, pressed in the date, would, as the next test shows.
    void typeListKeys()
    {
        abre();
        auto *combo = controlo<ComboBox>(QStringLiteral("Combo1"));
        combo->setFocus();
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
        QCOMPARE(Controls::focused(), controlo(QStringLiteral("Combo2")));
        combo->setFocus();
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        QCOMPARE(Controls::focused(), controlo(QStringLiteral("DTPicker1(0)")));
        QVERIFY(m_editor.window().isLoaded());
    }

    void escInADateClosesTheEditor_data()
    {
        QTest::addColumn<int>("indice");
        QTest::newRow("document date") << 0;
        QTest::newRow("loading date and time") << 1;
        QTest::newRow("unloading date and time") << 2;
    }
    // Esc in a date picker unloads the window, but the editor object has to outlive that, since
    // its state is still read afterwards. It must also be gone from the registry of loaded forms.
    void escInADateClosesTheEditor()
    {
        QFETCH(int, indice);
        VendasDinheiro &j = abre();
        // Pickers 1 and 2 are on the second tab page, and a widget on a hidden page cannot take
        // the focus, so the page is brought forward first.
        if (indice > 0)
            controlo<QTabWidget>(QStringLiteral("TabControl"))->setCurrentIndex(1);
        auto *data = controlo<DatePicker>(QStringLiteral("DTPicker1"), indice);
        data->setFocus();
        QCOMPARE(Controls::focused(), data);
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        QVERIFY(!j.isLoaded());
        QVERIFY(!j.isVisible());
        QVERIFY(!j.LigNextVA());
        QVERIFY(!FormRegistry::loadedForms().contains(&j));
    }

    // The counterpart of Esc: Return goes from the document date to the type list and does not set
    // bCampoAlterado.
    void enterInADateMovesOn()
    {
        VendasDinheiro &j = abre();
        controlo(QStringLiteral("DTPicker1(0)"))->setFocus();
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
        QCOMPARE(Controls::focused(), controlo(QStringLiteral("Combo1")));
        QVERIFY(!j.bCampoAlterado);
    }

    // The login is asked by mostra() and not while loading, which is why the window is still
    // loaded before the block. The script is set up before the call that brings up the dialog, and
    // it ends with the block, before the window's state is checked.
    void cancelledLoginLeavesNoWindow()
    {
        VendasDinheiro &j = carrega();
        QVERIFY(j.isLoaded());
        {
            DialogScript dialogs;
            SalesShop::cancelLogin(dialogs);
            j.mostra();
        }
        QVERIFY(!j.bFezLogin());
        QVERIFY(!j.isLoaded());
        QVERIFY(!j.isVisible());
        QVERIFY(!FormRegistry::loadedForms().contains(&j));
    }

    // Two ways for start-up to fail: the settings row is missing, or it names a type, GRX, that
    // the ERP does not know. The second column is a piece of text the error message must contain,
    // so the operator can tell the cause.
    void startUpThatFailsClosesTheEditor_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("razao");
        QTest::newRow("no settings row") << "DELETE FROM kvr_Parametros WHERE Numero = 1"
                                         << "kvr_Parametros";
        QTest::newRow("a type the ERP does not have")
            << "UPDATE kvr_Parametros SET TpDocGr = 'GRX' WHERE Numero = 1"
            << "GRX";
    }
    // The statement damages the settings, so it runs on the test's own shop and before carrega(),
    // which reads them. The window must already be unloaded when carrega() returns, with exactly
    // one message shown.
    void startUpThatFailsClosesTheEditor()
    {
        QFETCH(QString, sql);
        QFETCH(QString, razao);
        lojaPropria().db().Executa(sql);
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        VendasDinheiro &j = carrega();
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY2(boxes.shown().first().text.contains(razao),
                 qPrintable(boxes.shown().first().text));
        QVERIFY(!j.isLoaded());
        // No login is asked of a window that closed: a dialog would fail the script.
        DialogScript dialogs;
        // Showing a window whose start-up failed must do nothing: no login dialog and no login
        // recorded.
        j.mostra();
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(!j.bFezLogin());
    }

    // First puts the editor into a state that differs from a new document wherever it can be seen,
    // then calls LimparForm() once and checks what went back and what stayed. A new field or flag
    // that the reset must clear needs a line in both halves.
    void resetGivesANewDocument()
    {
        VendasDinheiro &j = abre();
        // An editor that was used: a type chosen, fields typed, lines, stores and flags.
        escolheTipo(6);
        for (int i : {0, 1, 2, 3, 5, 11, 17, 18, 22, 27, 28})
            controlo<kvr_input>(QStringLiteral("Campo"), i)->setText(QStringLiteral("x%1").arg(i));
        controlo(QStringLiteral("Campo(4)"))->setEnabled(false);
        controlo(QStringLiteral("Campo(6)"))->setEnabled(false);
        controlo(QStringLiteral("btConf(0)"))->setEnabled(true);
        controlo(QStringLiteral("Label3"))->show();
        controlo<QLabel>(QStringLiteral("Label2(31)"))->setText(QStringLiteral("5,00"));
        controlo<QTabWidget>(QStringLiteral("TabControl"))->setCurrentIndex(1);
        controlo<QTabWidget>(QStringLiteral("Tabulador"))->setCurrentIndex(1);
        // Row 0 becomes a line for 2 units of A1. After the reset QuantidadesArtigo() must give
        // zero for A1, which checks more than the emptied cell.
        linhas()->setValue(0, QStringLiteral("Artigo"), QStringLiteral("A1"));
        linhas()->setValue(0, QStringLiteral("Tipo"), 1);
        linhas()->setValue(0, QStringLiteral("Qtd"), QVariant::fromValue(Currency(2)));
        // Takes the grid from 50 to 60 rows, so the 50 expected later show that the reset also
        // drops the rows added.
        linhas()->addRows(10);
        j.LinhasApagadas = {3, 0};
        j.DocsImportados = {QStringLiteral("GR*1*A*2024")};
        j.bDocExistente = j.bDocFechado = j.bImportando = j.bImportou = j.bDocRegravado = true;
        j.bDocFinalizado = true;
        j.sSerieOriginal = QStringLiteral("B");
        j.lNumeroOriginal = 12;
        // The old override is destroyed before the new one is built. A plain assignment would
        // build the new one first and destroy the old one after it, with both alive in between.
        // The new date, 11 May, shows that the reset reads the clock again and does not put back
        // the opening date.
        m_clock.reset();
        m_clock = std::make_unique<ClockOverride>(Agora.addDays(1));

        j.LimparForm();

        QCOMPARE(j.sTipoDoc, QStringLiteral("ND"));
        QCOMPARE(controlo<ComboBox>(QStringLiteral("Combo1"))->listIndex(), 5);
        QVERIFY(!j.bNotaCredito);
        QVERIFY(controlo(QStringLiteral("Campo(2)"))->isHidden());
        for (int i : {0, 1, 3, 5, 11, 18, 22, 27})
            QVERIFY2(campo(i).isEmpty(), qPrintable(QString::number(i)));
        // The credit note's two fields and the supplier price fields keep their text.
        for (int i : {2, 17, 28})
            QCOMPARE(campo(i), QStringLiteral("x%1").arg(i));
        QVERIFY(controlo(QStringLiteral("Campo(4)"))->isEnabled());
        QVERIFY(controlo(QStringLiteral("Campo(6)"))->isEnabled());
        QVERIFY(!controlo(QStringLiteral("btConf(0)"))->isEnabled());
        QVERIFY(controlo(QStringLiteral("Label3"))->isHidden());
        QVERIFY(controlo<QLabel>(QStringLiteral("Label2(31)"))->text().isEmpty());
        QCOMPARE(controlo<QTabWidget>(QStringLiteral("TabControl"))->currentIndex(), 0);
        QCOMPARE(controlo<QTabWidget>(QStringLiteral("Tabulador"))->currentIndex(), 0);
        QCOMPARE(controlo<DatePicker>(QStringLiteral("DTPicker1"), 0)->value(),
                 QVariant(Agora.date().addDays(1)));
        QCOMPARE(linhas()->rowCount(), 50);
        QVERIFY(linhas()->value(0, QStringLiteral("Artigo")).toString().isEmpty());
        QVERIFY(j.LinhasApagadas.isEmpty());
        QCOMPARE(j.QuantidadesArtigo(QStringLiteral("A1")), Currency());
        QVERIFY(j.DocsImportados.isEmpty());
        QVERIFY(!j.bDocExistente && !j.bDocFechado && !j.bImportando && !j.bImportou &&
                !j.bDocRegravado);
        // Nothing clears the finalised mark while the window lives.
        QVERIFY(j.bDocFinalizado);
        // A new document carries no origin of one loaded before.
        QVERIFY(j.sSerieOriginal.isEmpty());
        QCOMPARE(j.lNumeroOriginal, 0);
    }

    // ---- The lines grid -------------------------------------------------------------------------

    void gridColumns()
    {
        // Sets the grid's layout: 26 columns, of which eight are visible and in this order. The
        // hidden ones carry the line's working values, such as Tipo, Estado and LinN.
        abre();
        DataGrid *g = linhas();
        QCOMPARE(g->columnCount(), 26);
        QStringList visiveis;
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->column(c).isHidden())
                visiveis << g->column(c).key() + QLatin1Char('=') + g->column(c).caption();
        QCOMPARE(visiveis,
                 QStringList({"Mov=Tipo", "Artigo=Artigo", "Nome=Designação", "Qtd=Qtd.",
                              "PUnit=Preço", "Desconto=Desc.", "IVA=Iva", "VlLinha=Valor Linha"}));
        // ArtDes is the last column, at index 25, because indexes count from 0.
        QCOMPARE(g->column(QStringLiteral("ArtDes")).key(), g->column(25).key());
        // The cell holds the number and the drop-down shows the letter: 4 is stored and T is what
        // the operator sees.
        QCOMPARE(g->column(QStringLiteral("Mov")).labelOf(4), QStringLiteral("T"));
        QVERIFY(g->column(QStringLiteral("Artigo")).hasButton());
        QVERIFY(g->column(QStringLiteral("VlLinha")).isReadOnly());
        QVERIFY(!g->column(QStringLiteral("VlLinha")).isFocusable());
        // A description as long as the ERP keeps one.
        QCOMPARE(g->column(QStringLiteral("Nome")).editLength(), 80);
        QCOMPARE(g->column(QStringLiteral("Qtd")).format(), QStringLiteral("##,##0.00"));
    }

    // The handlers name a line's cells by key: each key must reach the column the grid names so,
    // and no other, or a column moved in the grid would be a silently wrong cell.
    void eachKeyReadsAndWritesItsOwnColumn_data()
    {
        QTest::addColumn<int>("chave");
        QTest::addColumn<QString>("coluna");
        using namespace ColunasMovimentos;
        // The table must cover the whole Coluna list: a key left out here would not be checked
        // against the grid. The text is both the column's key in the grid and the name of the data
        // row.
        const std::pair<Coluna, const char *> chaves[] = {
            {Mov, "Mov"},
            {Artigo, "Artigo"},
            {Nome, "Nome"},
            {Qtd, "Qtd"},
            {PUnit, "PUnit"},
            {Desconto, "Desconto"},
            {IVA, "IVA"},
            {Tipo, "Tipo"},
            {Estado, "Estado"},
            {Alterado, "Alterado"},
            {LinN, "LinN"},
            {DComp, "DComp"},
            {Stock, "Stock"},
            {VlLinha, "VlLinha"},
            {DataUVenda, "DataUVenda"},
            {Preco, "Preco"},
            {Compra, "Compra"},
            {DocOr, "DocOr"},
            {DocAno, "DocAno"},
            {DocNum, "DocNum"},
            {DocSer, "DocSer"},
            {DocLin, "DocLin"},
            {Arm, "Arm"},
            {Un, "Un"},
            {Associado, "Associado"},
            {ArtDes, "ArtDes"},
        };
        for (const auto &[chave, coluna] : chaves)
            QTest::newRow(coluna) << int(chave) << QString::fromLatin1(coluna);
    }
    // Checks one key three ways: its index, a write through movimento() that must change one cell
    // alone, and reads of a value set through the grid.
    void eachKeyReadsAndWritesItsOwnColumn()
    {
        QFETCH(int, chave);
        QFETCH(QString, coluna);
        const auto c = ColunasMovimentos::Coluna(chave);
        VendasDinheiro &j = abre();
        DataGrid *g = linhas();
        const int indice = g->columnIndex(coluna);
        QVERIFY(indice >= 0);
        // Keys count from 1 and grid indexes from 0, so Mov has key 1 and index 0.
        // LinhaMovimentos::indice() makes that step.
        QCOMPARE(LinhaMovimentos::indice(c), indice);
        // The event of a cell counts columns from 1, as the keys do.
        QCOMPARE(g->columnAtPosition(chave)->key(), coluna);

        // The row is emptied first, so that after the write the one cell that is not null must be
        // the written one. The cell below is remembered to catch a write that lands on the wrong
        // row.
        const int linha = 3;
        for (int i = 0; i < g->columnCount(); ++i)
            g->setValue(linha, i, QVariant());
        const QVariant vizinha = g->value(linha + 1, indice);
        j.movimento(linha).poe(c, 987);
        for (int i = 0; i < g->columnCount(); ++i)
            QCOMPARE(g->value(linha, i), i == indice ? QVariant(987) : QVariant());
        QCOMPARE(g->value(linha + 1, indice), vizinha);

        // The value is set as text, as typing may leave it. valor() must hand it back unchanged as
        // "12", while inteiro() and moeda() convert it to the number 12.
        g->setValue(linha, coluna, QStringLiteral("12"));
        QCOMPARE(j.movimento(linha).valor(c), QVariant(QStringLiteral("12")));
        QCOMPARE(j.movimento(linha).inteiro(c), 12);
        QCOMPARE(j.movimento(linha).moeda(c), Currency(12));
        // guardaValor() writes the saved value that the grid keeps beside the current one, so it
        // is read back with savedValue() and not value().
        j.movimento(linha).guardaValor(c, 5);
        QCOMPARE(g->savedValue(linha, indice), QVariant(5));
    }

    // With 50 rows the last is 49. Moving from 47 to 48 adds nothing; arriving on 49 makes 51
    // rows, and arriving on 50, now the last, makes 52. There is thus a free row below the current
    // one, and it starts with Estado true like the first 50.
    void movingOntoTheLastRowAddsOne()
    {
        abre();
        DataGrid *g = linhas();
        g->setFocus();
        g->setCurrentCell(47, 1);
        Controls::press(Qt::Key_Down);
        QCOMPARE(g->currentRow(), 48);
        QCOMPARE(g->rowCount(), 50);
        Controls::press(Qt::Key_Down);
        QCOMPARE(g->currentRow(), 49);
        QCOMPARE(g->rowCount(), 51);
        QCOMPARE(g->value(50, QStringLiteral("Estado")), QVariant(true));
        Controls::press(Qt::Key_Down);
        QCOMPARE(g->rowCount(), 52);
    }

    // A Tipo of 0 in this table means that the cell is left null, as in an untouched row. Such a
    // row becomes kind 1 with type 1; a row that already has a kind keeps both values.
    void gettingTheFocusMakesAnEmptyRowALine_data()
    {
        QTest::addColumn<QString>("mov");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("movDepois");
        QTest::addColumn<int>("tipoDepois");
        QTest::newRow("empty row") << "" << 0 << "1" << 1;
        QTest::newRow("a loaded D line keeps its kind") << "2" << 2 << "2" << 2;
        QTest::newRow("a text line keeps its kind") << "4" << 3 << "4" << 3;
    }
    // The cells are filled before setFocus(), because getting the focus is the event under test
    // and it reads the current row, 0. It also shows that row's stock, so 1234 appears as
    // "1.234,00".
    void gettingTheFocusMakesAnEmptyRowALine()
    {
        QFETCH(QString, mov);
        QFETCH(int, tipo);
        QFETCH(QString, movDepois);
        QFETCH(int, tipoDepois);
        abre();
        DataGrid *g = linhas();
        g->setValue(0, QStringLiteral("Mov"), mov);
        g->setValue(0, QStringLiteral("Tipo"), tipo ? QVariant(tipo) : QVariant());
        g->setValue(0, QStringLiteral("Stock"), QVariant::fromValue(Currency(1234)));
        g->setFocus();
        QCOMPARE(g->value(0, QStringLiteral("Mov")).toString(), movDepois);
        QCOMPARE(g->value(0, QStringLiteral("Tipo")).toInt(), tipoDepois);
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(31)"))->text(),
                 QStringLiteral("1.234,00"));
    }

    void editingTheKindOfAnEmptyRowMakesItALine_data()
    {
        QTest::addColumn<QString>("mov");
        QTest::addColumn<QString>("movDepois");
        QTest::addColumn<int>("tipoDepois");
        QTest::newRow("empty row") << ""
                                   << "1" << 1;
        QTest::newRow("a D line") << "2"
                                  << "2" << 2;
    }
    // The focus is taken while row 0 is current, so what the focus does falls on row 0 and not on
    // row 1, the one under test. Column 0 is Mov, and F2 starts its editor.
    void editingTheKindOfAnEmptyRowMakesItALine()
    {
        QFETCH(QString, mov);
        QFETCH(QString, movDepois);
        QFETCH(int, tipoDepois);
        abre();
        DataGrid *g = linhas();
        g->setValue(1, QStringLiteral("Mov"), mov);
        g->setValue(1, QStringLiteral("Tipo"), mov.isEmpty() ? QVariant() : QVariant(2));
        g->setFocus();
        g->setCurrentCell(1, 0);
        Controls::press(Qt::Key_F2);
        QVERIFY(g->isEditing());
        QCOMPARE(g->value(1, QStringLiteral("Mov")).toString(), movDepois);
        QCOMPARE(g->value(1, QStringLiteral("Tipo")).toInt(), tipoDepois);
    }

    // Fills row 1 while row 0 is current and then moves down, so the labels must change with the
    // row and not with the cells being set.
    void rowChangeShowsTheRowsFigures()
    {
        VendasDinheiro &j = abre();
        j.MargemMinima = Currency::fromUnits(2500);
        DataGrid *g = linhas();
        g->setValue(1, QStringLiteral("Stock"), QVariant::fromValue(Currency(7)));
        g->setValue(1, QStringLiteral("DataUVenda"), QStringLiteral("02-03-2024"));
        // Currency units are ten-thousandths: 105000 is 10.50 and 125000 is 12.50. With the margin
        // of 0.25 the purchase label shows 12.50 / 1.25 = 10.00.
        g->setValue(1, QStringLiteral("Preco"), QVariant::fromValue(Currency::fromUnits(105000)));
        g->setValue(1, QStringLiteral("Compra"), QVariant::fromValue(Currency::fromUnits(125000)));
        // Shown by hand first, because the group is hidden after opening and the check at the end
        // would otherwise prove nothing.
        controlo(QStringLiteral("GroupBox3"))->show();
        g->setFocus();
        Controls::press(Qt::Key_Down);
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(31)"))->text(), QStringLiteral("7,00"));
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(0)"))->text(),
                 QStringLiteral("02-03-2024"));
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(12)"))->text(), QStringLiteral("10,50"));
        // The purchase price without the minimum margin.
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(41)"))->text(), QStringLiteral("10,00"));
        // A row without an article hides the last sales and purchases.
        QVERIFY(controlo(QStringLiteral("GroupBox3"))->isHidden());
    }

    // A number is recorded when Estado is false and LinN has a value, as with 7 in the first row.
    // In the other cases the removal is recorded as 0, so an imported line's position, 4, is not
    // taken for the number of a stored line.
    void removedRowsListStoredLinesOnly_data()
    {
        QTest::addColumn<QVariant>("estado");
        QTest::addColumn<QVariant>("linN");
        QTest::addColumn<int>("apagada");
        QTest::newRow("a stored line") << QVariant(false) << QVariant(7) << 7;
        QTest::newRow("a new line") << QVariant(true) << QVariant() << 0;
        QTest::newRow("an imported line holds its position") << QVariant(true) << QVariant(4) << 0;
        QTest::newRow("a stored row without a number") << QVariant(false) << QVariant() << 0;
    }
    void removedRowsListStoredLinesOnly()
    {
        QFETCH(QVariant, estado);
        QFETCH(QVariant, linN);
        QFETCH(int, apagada);
        // A customer without VAT and without a discount.
        VendasDinheiro &j = abre({}, {}, QStringLiteral("C2"));
        DataGrid *g = linhas();
        // Two lines of 10 each; the first is removed, and the totals are those of the other.
        for (int r : {0, 1}) {
            g->setValue(r, QStringLiteral("Tipo"), 1);
            g->setValue(r, QStringLiteral("Qtd"), QVariant::fromValue(Currency(1)));
            // Row 0 has a price of 10 and row 1 of 20, so a total of 20,00 afterwards shows both
            // that row 0 is the one removed and that the totals were worked out again.
            g->setValue(r, QStringLiteral("PUnit"), QVariant::fromValue(Currency(10 * (r + 1))));
        }
        g->setValue(0, QStringLiteral("Estado"), estado);
        g->setValue(0, QStringLiteral("LinN"), linN);
        // Starts with one earlier removal, so the check shows that the new entry is added at the
        // end and the list is not replaced.
        j.LinhasApagadas = {5};
        g->deleteRow(0);
        QCOMPARE(j.LinhasApagadas, QVector<qint32>({5, apagada}));
        QCOMPARE(g->rowCount(), 49);
        QCOMPARE(campo(11), QStringLiteral("20,00"));
        QCOMPARE(campo(16), QStringLiteral("20,00"));
    }

    // The buttons stay disabled in one case: a stored document whose type has series origin 1. A
    // new document, or a stored one with origin 0, enables them.
    void associatedArticleGoesAfterTheLastFilledRow_data()
    {
        QTest::addColumn<bool>("existente");
        QTest::addColumn<int>("origem");
        QTest::addColumn<bool>("botoes");
        QTest::newRow("new document") << false << 1 << true;
        QTest::newRow("stored document, series without origin") << true << 0 << true;
        QTest::newRow("stored document, internal series") << true << 1 << false;
    }
    // Leaving a row while sArtigoAssociado is set adds a line for that article. Rows 0 and 2 are
    // filled, so the line goes to row 3: the gap in row 1 is not used and the text in row 2 is not
    // overwritten. The quantity, 3, comes from the row that was left.
    void associatedArticleGoesAfterTheLastFilledRow()
    {
        QFETCH(bool, existente);
        QFETCH(int, origem);
        QFETCH(bool, botoes);
        VendasDinheiro &j = abre();
        j.bDocExistente = existente;
        j.iFlagTipoDoc = qint16(origem);
        DataGrid *g = linhas();
        g->setValue(0, QStringLiteral("Artigo"), QStringLiteral("B2"));
        g->setValue(0, QStringLiteral("Qtd"), QVariant::fromValue(Currency(3)));
        // Row 1 left empty; row 2 holds a text line.
        g->setValue(2, QStringLiteral("Nome"), QStringLiteral("Montagem"));
        g->setFocus();
        g->setCurrentCell(0, 3);
        j.sArtigoAssociado = QStringLiteral("A1");
        // The cells were set from code and not typed, so the row is marked as changed by hand
        // before Down leaves it.
        g->setRowChangedFlag(true);
        Controls::press(Qt::Key_Down);

        QCOMPARE(g->value(3, QStringLiteral("Artigo")).toString(), QStringLiteral("A1"));
        QCOMPARE(g->value(3, QStringLiteral("Mov")).toString(), QStringLiteral("1"));
        QCOMPARE(g->value(3, QStringLiteral("Tipo")).toInt(), 1);
        QCOMPARE(g->value(3, QStringLiteral("Qtd")).value<Currency>(), Currency(3));
        QCOMPARE(g->value(2, QStringLiteral("Nome")).toString(), QStringLiteral("Montagem"));
        QVERIFY(g->value(1, QStringLiteral("Artigo")).toString().isEmpty());
        // Down alone would have gone to row 1; the editor moves on to the line it added.
        QCOMPARE(g->currentRow(), 3);
        // Emptied once used, so that leaving another row does not add the article again.
        QVERIFY(j.sArtigoAssociado.isEmpty());
        for (const QString &b :
             {QStringLiteral("btConf(0)"), QStringLiteral("btConf(1)"), QStringLiteral("btAnular")})
            QCOMPARE(controlo(b)->isEnabled(), botoes);
    }

    // The search goes by the last filled row and not by the first gap, and a description without
    // an article counts as filled. An empty grid gives 0. With row 49 filled the answer is 50, one
    // past the end of a 50-row grid, so a caller must be ready for a row that is not there yet.
    void lineAfterTheLastIsFoundPastEmptyRows()
    {
        VendasDinheiro &j = abre();
        DataGrid *g = linhas();
        QCOMPARE(j.LinhaAposUltima(), 0);
        g->setValue(4, QStringLiteral("Nome"), QStringLiteral("Texto"));
        QCOMPARE(j.LinhaAposUltima(), 5);
        g->setValue(49, QStringLiteral("Artigo"), QStringLiteral("A1"));
        QCOMPARE(j.LinhaAposUltima(), 50);
    }

    // Slots count from 1, and 0 means that the rate was not found. Regime D, added in
    // initTestCase(), has the rates 13, 23, 23 and 0, so 23 is in slots 2 and 3 and the answer
    // must be 2.
    void vatSlotsOfTheCustomersRegime_data()
    {
        QTest::addColumn<QString>("regime");
        QTest::addColumn<double>("taxa");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("mercado");
        QTest::newRow("normal rate") << "1" << 23.0 << 1 << 1;
        QTest::newRow("reduced rate") << "1" << 6.0 << 3 << 1;
        QTest::newRow("rate of no slot") << "1" << 5.0 << 0 << 1;
        QTest::newRow("a rate in two slots: the lower") << "D" << 23.0 << 2 << 1;
        QTest::newRow("regime of another market") << "4" << 0.0 << 1 << 2;
        QTest::newRow("regime the ERP does not have") << "XX" << 23.0 << 0 << 0;
    }
    void vatSlotsOfTheCustomersRegime()
    {
        QFETCH(QString, regime);
        QFETCH(double, taxa);
        QFETCH(int, slot);
        QFETCH(int, mercado);
        VendasDinheiro &j = abre();
        j.LerIvas(regime);
        // Entry 0 belongs to no slot and holds 0.0. The search must therefore not stop there: in
        // regime 4 the rate 0 has to give slot 1, and not 0, which would mean not found.
        QCOMPARE(j.TaxasIva[0], 0.0);
        QCOMPARE(j.ProcurarTaxaIVA(taxa), slot);
        QCOMPARE(j.iMercado, mercado);
        // The slots' drop-down shows the regime's rates once the grid is laid out again.
        j.Act_Movimentos();
        QCOMPARE(linhas()->column(QStringLiteral("IVA")).labelOf(1),
                 regime == QLatin1String("XX") ? QStringLiteral("0")
                                               : QString::number(j.TaxasIva[1]));
    }

    // The six texts are Campo(11) to Campo(16). One unit at 100 less 14.5% gives 85.50. VAT at 23%
    // is 19.665, shown as 19,66, and the total is 85.50 + 19.66 = 105,16. With a header discount
    // of 10% a further 8.55 comes off, leaving 76.95; VAT is 17.6985, shown as 17,70, and the
    // total is 94,65.
    void totalsOfTheLines_data()
    {
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QStringList>("totais");
        QTest::newRow("an empty header discount shows 0")
            << "" << QStringList({"100,00", "0,00", "14,50", "0,00", "19,66", "105,16"});
        QTest::newRow("header discount 10")
            << "10" << QStringList({"100,00", "0,00", "14,50", "8,55", "17,70", "94,65"});
    }
    void totalsOfTheLines()
    {
        QFETCH(QString, cabecalho);
        QFETCH(QStringList, totais);
        VendasDinheiro &j = abre();
        j.LerIvas(QStringLiteral("1"));
        DataGrid *g = linhas();
        g->setValue(0, QStringLiteral("Tipo"), 1);
        g->setValue(0, QStringLiteral("Qtd"), QVariant::fromValue(Currency(1)));
        g->setValue(0, QStringLiteral("PUnit"), QVariant::fromValue(Currency(100)));
        g->setValue(0, QStringLiteral("DComp"), QVariant::fromValue(Currency::fromUnits(145000)));
        // The cell holds the slot and not the rate: slot 1 of regime 1 is 23%. LerIvas() above
        // must have run for the slot to mean that.
        g->setValue(0, QStringLiteral("IVA"), 1);
        controlo<kvr_input>(QStringLiteral("Campo"), 18)->setText(cabecalho);
        j.CalculaTotais();
        QStringList mostrados;
        for (int i = 11; i <= 16; ++i)
            mostrados << campo(i);
        QCOMPARE(mostrados, totais);
        QCOMPARE(campo(18), cabecalho.isEmpty() ? QStringLiteral("0") : cabecalho);
        // The result contains the header discount although it is not an argument: 855000 units are
        // 85.50, and 769500 are 76.95 after the further 10%.
        QCOMPARE(j.CalculaLinha(Currency(1), Currency(100), Currency::fromUnits(145000)),
                 cabecalho.isEmpty() ? Currency::fromUnits(855000) : Currency::fromUnits(769500));
    }

    // The totals box and the line values show the figures of the rule's exact reference for
    // every case of a document's figures, and they reconcile.
    void theTotalsBoxShowsTheFiguresOfEveryCase_data()
    {
        // Cases whose figures overflow are left out, since this test compares amounts and such a
        // case has none to show.
        DocumentFigureCases::addRows([](const FigureCase &c) { return !c.overflows(); });
    }
    // Enters each case into the grid, then compares the editor's line values and totals with those
    // of referenceFigures(), and last checks that the figures agree among themselves.
    void theTotalsBoxShowsTheFiguresOfEveryCase()
    {
        QFETCH(FigureCase, figures);
        const ReferenceFigures expected = referenceFigures(figures);
        VendasDinheiro &j = abre();
        j.LerIvas(QStringLiteral("1"));
        DataGrid *g = linhas();
        for (int i = 0; i < figures.lines.size(); ++i) {
            const FigureLine &l = figures.lines[i];
            // The case gives a rate and the grid wants a slot. A rate that regime 1 lacks gives 0,
            // and the check below stops there, so that a case that does not fit is not mistaken
            // for wrong totals.
            const int slot = j.ProcurarTaxaIVA(l.vatRate);
            QVERIFY(slot > 0);
            g->setValue(i, QStringLiteral("Tipo"), l.kind);
            g->setValue(i, QStringLiteral("Qtd"), QVariant::fromValue(l.quantity));
            g->setValue(i, QStringLiteral("PUnit"), QVariant::fromValue(l.price));
            g->setValue(i, QStringLiteral("DComp"), QVariant::fromValue(l.discount));
            g->setValue(i, QStringLiteral("IVA"), slot);
        }
        controlo<kvr_input>(QStringLiteral("Campo"), 18)
            ->setText(Format::generalNumber(figures.headerDiscount));
        j.CalculaTotais();
        QVector<Currency> values, totals;
        for (const FigureLine &l : std::as_const(figures.lines))
            values << j.CalculaLinha(l.quantity, l.price, l.discount);
        const RegionalSettings &r = RegionalSettings::current();
        for (int i = 11; i <= 16; ++i) {
            QString text = campo(i);
            // The group separator has to go first: "1.234,00" becomes "1234,00" and then
            // "1234.00". The other way round, the new decimal point would be removed along with
            // the group points.
            text.remove(r.groupSeparator()).replace(r.decimalSeparator(), u'.');
            const std::optional<Currency> shown = Currency::fromPlainText(text);
            QVERIFY2(shown, qPrintable(campo(i)));
            totals << *shown;
        }
        QCOMPARE(values, expected.values);
        QCOMPARE(totals, expected.totals);
        // totals[0] is Campo(11) and totals[5] is Campo(16). The first two are added together
        // because the check takes five figures, with those two as one sum.
        const QString fault = reconciliationFault(
            figures, values, {totals[0] + totals[1], totals[2], totals[3], totals[4], totals[5]});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Column 1 is Artigo and column 2 is Nome. The last row makes sure that Ctrl+L belongs to the
    // article cell and is not a shortcut of the whole grid.
    void articleSearchFromTheArticleCell_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<bool>("ctrlL"); // else the cell button
        QTest::addColumn<bool>("pesquisa");
        QTest::newRow("Ctrl+L in Artigo") << 1 << true << true;
        QTest::newRow("the cell button of Artigo") << 1 << false << true;
        QTest::newRow("Ctrl+L in Nome does nothing") << 2 << true << false;
    }
    void articleSearchFromTheArticleCell()
    {
        QFETCH(int, coluna);
        QFETCH(bool, ctrlL);
        QFETCH(bool, pesquisa);
        VendasDinheiro &j = abre();
        DataGrid *g = linhas();
        g->setFocus();
        g->setCurrentCell(0, coluna);
        DialogScript dialogs;
        // The dialog's answer is prepared before the key or click that opens it. When no search is
        // expected nothing is prepared, and the count of dialogs shown must be 0.
        if (pesquisa)
            dialogs.expect<frmPesquisa>([](frmPesquisa &w) {
                // The field is looked up inside UcInput and not in the window as a whole, so
                // another control called "Campo" could not be picked by mistake.
                Controls::find(Controls::find<UcInput>(&w, QStringLiteral("UcInput")),
                               QStringLiteral("Campo"))
                    ->setFocus();
                Controls::type(QStringLiteral("B2"));
                Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            });
        if (ctrlL) {
            Controls::press(Qt::Key_L, Qt::ControlModifier);
        } else {
            // The cell's button is at its right edge, so the click goes 4 pixels in from there, at
            // mid height. visualRect() gives viewport coordinates, hence the click on viewport()
            // and not on the grid itself.
            const QRect celula = g->visualRect(g->model()->index(0, coluna));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              QPoint(celula.right() - 4, celula.center().y()));
        }
        // The Tab that leaves the cell is sent as an event, so the cell and the current column are
        // read only after the posted events have run.
        waitForPostedEvents();
        QCOMPARE(dialogs.shown().size(), pesquisa ? 1 : 0);
        if (pesquisa) {
            // The code is in the cell as if typed, and the Tab sent has left the cell.
            QCOMPARE(g->value(0, QStringLiteral("Artigo")).toString(), QStringLiteral("B2"));
            QCOMPARE(g->currentColumn(), 2);
        } else {
            QVERIFY(g->value(0, QStringLiteral("Artigo")).toString().isEmpty());
            QCOMPARE(g->currentColumn(), coluna);
        }
    }

    // Return acts like Tab here: from Artigo it goes to Nome in the same row, and not down to the
    // next row.
    void enterInTheGridMovesToTheNextCell()
    {
        abre();
        DataGrid *g = linhas();
        g->setFocus();
        g->setCurrentCell(0, 1);
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
        QCOMPARE(g->currentColumn(), 2);
        QCOMPARE(g->currentRow(), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_VendasDinheiro)
#include "tst_VendasDinheiro.moc"
