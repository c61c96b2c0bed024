// The sales document editor's imports, on a small shop whose documents are stored through the
// ERP: another document of the customer picked from its list (header data, lines after those on
// screen with their origin, each document once), and a price consultation turned into a line.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "SalesEditorFixture.h"
#include "SalesShop.h"

#include "erp/DocumentoComercial.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/ValueConversions.h"
#include "sales/VendasDinheiro.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {

// The editor's clock is fixed at this moment in init(), so "today" does not depend on when the
// tests run. The import test compares the document date with it, and the document keys end in its
// year, as in "GR*1*A*2024".
const QDateTime Agora(QDate(2024, 5, 10), QTime(14, 35));

// Positions of the type list.
enum Posicao { FAC = 0, GR = 2 };

// Expected amounts are given as text, so "8.4" never passes through a binary floating point
// literal. Wrapping the amount in a QVariant lets QCOMPARE set it directly against a grid cell,
// where the type counts as well as the value.
QVariant moeda(const char *texto)
{
    return QVariant::fromValue(money(texto));
}

} // namespace

// Each test opens the editor through abre(), stores its documents with guarda(), then drives an
// import with importa(), which clicks the button and plays the operator in the list that opens.
// What follows is read back from the grid, the numbered fields, the date pickers and the editor's
// own flags. Qt Test runs init() and cleanup() around each test and around each row of a _data
// function, so nothing stored by one row is seen by the next.
class tst_VendasDinheiro_Importacao : public QObject
{
    Q_OBJECT

private:
    // Each test stores the documents it needs in a shop of its own, so numbers start at 1.
    std::unique_ptr<SalesShop> m_loja;
    // Declared after the shop, so it is destroyed first. The fixture itself lives through all the
    // tests; begin() and end() tie it to the shop of the moment.
    SalesEditorFixture m_editor;

    // Valid between init() and cleanup() alone, as the pointer is empty outside them.
    SalesShop &loja() { return *m_loja; }
    qint32 guarda(const QString &tipo, const QString &cliente, const QVector<TestLine> &linhas,
                  const QDate &data,
                  const std::function<void(DocumentoComercial &)> &cabecalho = {})
    {
        // The number given to the document comes back, and the tests take 0 as a failure to store.
        // The optional callback fills header fields that the short argument list does not cover,
        // such as the carrier or the loading moments.
        return m_editor.store(tipo, cliente, linhas, data, cabecalho);
    }

    VendasDinheiro &abre(int posicao = GR)
    {
        // The customer is entered by the fixture as part of opening and the type is picked
        // afterwards. A test that needs a particular editor state sets it on the returned
        // reference.
        VendasDinheiro &j = m_editor.open(loja(), QStringLiteral("C1"));
        // A helper that returns a value cannot use QVERIFY, which leaves the function with a plain
        // return. The warning marks the cause in the log, and the test goes on to fail in its own
        // checks.
        if (!m_editor.chooseType(posicao))
            qWarning("The type was not chosen");
        return j;
    }

    // Without a template argument the control is taken as a plain QWidget, which is enough to
    // click it or to ask whether it is enabled.
    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return m_editor.control<T>(nome);
    }
    DataGrid *linhas() { return controlo<DataGrid>(QStringLiteral("Movimentos")); }
    kvr_input *campo(int indice) { return m_editor.field(indice); }
    QString texto(int indice) { return campo(indice)->text(); }
    // Index 0 is the document's date, 1 the loading moment and 2 the unloading moment.
    QDateTime momento(int indice)
    {
        return m_editor.control<DatePicker>(QStringLiteral("DTPicker1"), indice)
            ->value()
            .toDateTime();
    }
    bool ligado(const QString &nome) { return controlo(nome)->isEnabled(); }

    // Clicks the button and answers its list: the rows shown (every column joined by "|") are
    // kept, and row `escolha` is picked (-1: the list is closed without a choice). `antes` runs
    // while the list is open, before the choice.
    QStringList importa(const char *botao, int escolha, const std::function<void()> &antes = {})
    {
        // Filled by the handler below through a reference. That works because the list opens and
        // closes inside the click and the wait for events, both of them before this function
        // returns.
        QStringList mostradas;
        DialogScript dialogs;
        // The handler has to be in place before the click, since the click is what brings the list
        // up. It reads the rows first, so the result shows what was offered even when `antes` then
        // changes the database.
        dialogs.expect<JanelaLista>([&](JanelaLista &l) {
            mostradas = SalesEditorFixture::listRows(l);
            if (antes)
                antes();
            // Closing without a choice still returns the rows, which is how the tests look at an
            // offer without importing anything.
            if (escolha < 0) {
                l.reject();
                return;
            }
            // The choice is made from the keyboard in the filter box. The first row is taken as
            // already current, so `escolha` is the number of Down presses: 2 gives two presses and
            // picks the third row.
            auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
            filtro->setFocus();
            for (int i = 0; i < escolha; ++i)
                QTest::keyClick(filtro, Qt::Key_Down);
            QTest::keyClick(filtro, Qt::Key_Return);
        });
        Controls::click(controlo(QLatin1String(botao)));
        // Work that the click left in the event queue has to run before the caller checks focus,
        // flags or grid cells.
        waitForPostedEvents();
        return mostradas;
    }
    // The key and "No.Doc" of each row of the documents list.
    static QStringList chaves(const QStringList &linhas)
    {
        // section() takes both ends, so fields 0 and 1 are kept with their separator: a row
        // starting "GR*1*A*2024|GR/1/A|" becomes "GR*1*A*2024|GR/1/A". The remaining columns do
        // not matter to the callers.
        QStringList c;
        for (const QString &l : linhas)
            c << l.section(u'|', 0, 1);
        return c;
    }

    // A line typed by the operator on row 0, not yet stored.
    void linhaDigitada()
    {
        // Occupies row 0, so an import that respects the lines on screen has to begin at row 1. It
        // carries no quantity or price and therefore adds nothing to the totals checked later.
        linhas()->setValue(0, QStringLiteral("Mov"), QStringLiteral("1"));
        linhas()->setValue(0, QStringLiteral("Artigo"), QStringLiteral("C3"));
        linhas()->setValue(0, QStringLiteral("Nome"), QStringLiteral("Correia"));
    }

private Q_SLOTS:
    void init()
    {
        // The shop comes first because the fixture is handed a reference to it.
        m_loja = std::make_unique<SalesShop>();
        m_editor.begin(loja(), Agora);
    }
    void cleanup()
    {
        // The reverse of init(): the editor lets go of the shop before the shop is destroyed.
        m_editor.end();
        m_loja.reset();
    }

    // ---- Another document ----------------------------------------------------------------

    void offersTheCustomersOpenDocumentsOfTheImportableTypesOnce()
    {
        // The customer gets one document of each kind that must appear and one of each kind that
        // must not. The list is then read four times: untouched, during an import, after it, and
        // on a cleared form.
        VendasDinheiro &j = abre();
        const QVector<TestLine> uma{{QStringLiteral("S1"), 1, 30}};
        QCOMPARE(guarda(QStringLiteral("GR"), QStringLiteral("C1"), uma, QDate(2024, 4, 8)), 1);
        QCOMPARE(guarda(QStringLiteral("ORC"), QStringLiteral("C1"), uma, QDate(2024, 4, 20)), 1);
        QCOMPARE(guarda(QStringLiteral("ENC"), QStringLiteral("C1"), uma, QDate(2024, 4, 8)), 1);
        // Numbers run per year: last year's delivery note 1 is another document.
        QCOMPARE(guarda(QStringLiteral("GR"), QStringLiteral("C1"), uma, QDate(2023, 12, 30)), 1);
        // Never offered: invoices, cash sales and credit notes; other customers' documents;
        // converted and annulled ones.
        QVERIFY(guarda(QStringLiteral("FAC"), QStringLiteral("C1"), uma, QDate(2024, 4, 9)));
        QVERIFY(guarda(QStringLiteral("VD"), QStringLiteral("C1"), uma, QDate(2024, 4, 9)));
        QVERIFY(guarda(QStringLiteral("NC"), QStringLiteral("C1"), uma, QDate(2024, 4, 9)));
        QVERIFY(guarda(QStringLiteral("GR"), QStringLiteral("C2"), uma, QDate(2024, 4, 9)));
        QCOMPARE(guarda(QStringLiteral("GT"), QStringLiteral("C1"), uma, QDate(2024, 4, 9)), 1);
        QCOMPARE(guarda(QStringLiteral("ND"), QStringLiteral("C1"), uma, QDate(2024, 4, 9)), 1);
        // Conversion and annulment are written straight into the header table, as -1 in CONVERT
        // and in NVIAS. The type alone is enough of a condition because the shop holds a single GT
        // and a single ND.
        loja().db().Executa(QStringLiteral("UPDATE DOCGCCAB SET CONVERT = -1 WHERE TPDOC = 'GT'"));
        loja().db().Executa(QStringLiteral("UPDATE DOCGCCAB SET NVIAS = -1 WHERE TPDOC = 'ND'"));

        // The order is part of the check. It runs from the newest date to the oldest: the quote of
        // 20 April, the two documents of 8 April with ENC ahead of GR although GR was stored
        // first, then the delivery note of 2023. The last two share the shown number GR/1/A and
        // differ in the year of the key.
        const QStringList todas = {
            QStringLiteral("ORC*1*A*2024|ORC/1/A"),
            QStringLiteral("ENC*1*A*2024|ENC/1/A"),
            QStringLiteral("GR*1*A*2024|GR/1/A"),
            QStringLiteral("GR*1*A*2023|GR/1/A"),
        };
        // Closed without a choice: nothing changes and the operator is back in the number.
        QCOMPARE(chaves(importa("btCarga", -1)), todas);
        QCOMPARE(Controls::focused(), campo(3));
        QVERIFY(!j.bImportou);
        QVERIFY(j.DocsImportados.isEmpty());

        // Imported once, a document is not offered again in this edit.
        QCOMPARE(chaves(importa("btCarga", 2)), todas);
        // The key alone is remembered, without the shown number. It includes the year, so
        // importing GR 1 of 2024 leaves GR 1 of 2023 on offer, as the next check confirms.
        QCOMPARE(j.DocsImportados, QStringList{QStringLiteral("GR*1*A*2024")});
        QCOMPARE(chaves(importa("btCarga", -1)), QStringList({todas[0], todas[1], todas[3]}));

        // A new document offers it again.
        j.LimparForm();
        // The list is drawn for the customer in field 4, so the code is entered again once the
        // form has been cleared.
        campo(4)->setText(QStringLiteral("C1"));
        QCOMPARE(chaves(importa("btCarga", -1)), todas);
    }

    void importsTheHeaderAndTheLinesAfterThoseOnScreen()
    {
        VendasDinheiro &j = abre();
        // Every header field set here has a value of its own, so a field copied to the wrong place
        // shows up in the table of expected values further down. The number is kept to be compared
        // with DocNum.
        const qint32 guia = guarda(QStringLiteral("GR"), QStringLiteral("C1"),
                                   {{QStringLiteral("A1"), 2, 10}, {QStringLiteral("S1"), 1, 30}},
                                   QDate(2024, 4, 8), [](DocumentoComercial &d) {
                                       d.Cab.Sector = QStringLiteral("OFI");
                                       d.Cab.Processo = QStringLiteral("OBRA-7");
                                       d.Cab.VossoNoDocumento = QStringLiteral("REQ 12");
                                       d.Cab.MeiodeTransporte = QStringLiteral("Carrinha");
                                       d.Cab.Matricula = QStringLiteral("12-AB-34");
                                       d.Cab.MatriculaReboque = QStringLiteral("L-1234");
                                       d.Cab.LocalCarga = QStringLiteral("Armazém");
                                       d.Cab.LocalDescarga = QStringLiteral("Oficina");
                                       d.Cab.NumeroContribuinte = QStringLiteral("123456789");
                                       d.Cab.Vendedor = QStringLiteral("1");
                                       d.Cab.DescontoCabecalho = 5;
                                   });
        const qint32 orcamento = guarda(QStringLiteral("ORC"), QStringLiteral("C1"),
                                        {{QStringLiteral("B2"), 1, 25}}, QDate(2024, 4, 20));
        QVERIFY(guia > 0 && orcamento > 0);
        // Moves the document date away from today. Without this the later check for today's date
        // would pass even if the import left the picker alone.
        m_editor.control<DatePicker>(QStringLiteral("DTPicker1"), 0)->setValue(QDate(2024, 5, 2));
        linhaDigitada();

        // The quote of 20 April is row 0 and the delivery note of 8 April row 1, so 1 picks the
        // delivery note.
        importa("btCarga", 1);
        // bImportou stays set as a record that an import took place, while bImportando covers the
        // import's own duration and must be down again. bDocExistente stays false because the form
        // still holds a new document, not the one it was filled from.
        QVERIFY(j.bImportou);
        QVERIFY(!j.bImportando);
        QVERIFY(j.bCampoAlterado);
        QVERIFY(!j.bDocExistente);
        // The document is today's; its number, type and the customer's name stay the editor's.
        QCOMPARE(momento(0).date(), Agora.date());
        QVERIFY(texto(3).isEmpty());
        QCOMPARE(controlo<ComboBox>(QStringLiteral("Combo1"))->text(), QStringLiteral("GR"));
        QCOMPARE(texto(5), QStringLiteral("Oficina Silva"));
        QCOMPARE(j.sSector, QStringLiteral("OFI"));
        QCOMPARE(controlo<ComboBox>(QStringLiteral("Combo2"))->text(), QStringLiteral("OFI"));
        // Pairs of field index and expected text. The discount stored as 5 is shown as "5,00",
        // with two decimals and a comma.
        const QList<std::pair<int, QString>> campos = {
            {4, "C1"},        {19, "123456789"}, {22, "OBRA-7"}, {23, "REQ 12"},
            {24, "Carrinha"}, {25, "12-AB-34"},  {1, "L-1234"},  {26, "Armazém"},
            {27, "Oficina"},  {21, "1"},         {0, "1"},       {18, "5,00"}};
        for (const auto &[indice, valor] : campos)
            QVERIFY2(texto(indice) == valor,
                     qPrintable(QStringLiteral("Campo(%1): %2").arg(indice).arg(texto(indice))));

        DataGrid *g = linhas();
        // The typed line stays; the origin text line and the lines follow it.
        QCOMPARE(g->value(0, QStringLiteral("Artigo")).toString(), QStringLiteral("C3"));
        // The value 4 in Mov sets the origin text apart from article lines, which carry 1.
        QCOMPARE(Mod_Tools::ValorLong(g->value(1, QStringLiteral("Mov"))), 4);
        QCOMPARE(g->value(1, QStringLiteral("Nome")).toString(),
                 QStringLiteral("GR/1/A    de 08-04-2024"));
        for (int r = 2; r <= 3; ++r) {
            QCOMPARE(g->value(r, QStringLiteral("Estado")), QVariant(true));
            QCOMPARE(g->value(r, QStringLiteral("DocOr")).toString(), QStringLiteral("GR"));
            QCOMPARE(g->value(r, QStringLiteral("DocNum")).toInt(), guia);
            QCOMPARE(g->value(r, QStringLiteral("DocLin")).toInt(), r - 1);
        }
        QCOMPARE(g->value(2, QStringLiteral("Artigo")).toString(), QStringLiteral("A1"));
        QCOMPARE(g->value(3, QStringLiteral("Artigo")).toString(), QStringLiteral("S1"));
        // An import that left painting switched off would show stale rows until something else
        // turned it on again.
        QVERIFY(g->updatesEnabled());
        for (const char *b : {"btConf(0)", "btConf(1)", "btAnular"})
            QVERIFY2(ligado(QLatin1String(b)), b);

        // A second document follows the first one's lines, with its own origin line.
        importa("btCarga", 0);
        // Rows 0 to 3 hold the typed line, the first origin text and its two lines, so the second
        // document starts at row 4 and its single article is on row 5.
        QCOMPARE(g->value(4, QStringLiteral("Nome")).toString(),
                 QStringLiteral("ORC/1/A    de 20-04-2024"));
        QCOMPARE(g->value(5, QStringLiteral("Artigo")).toString(), QStringLiteral("B2"));
        QCOMPARE(g->value(5, QStringLiteral("DocOr")).toString(), QStringLiteral("ORC"));
        QCOMPARE(j.DocsImportados,
                 QStringList({QStringLiteral("GR*1*A*2024"), QStringLiteral("ORC*1*A*2024")}));
        // The second document's sector (the shop's own) is the header's now.
        QCOMPARE(j.sSector, QStringLiteral("LOJ"));
    }

    void aDocumentThatCannotBeReadChangesNothingAndIsNotOfferedAgain()
    {
        VendasDinheiro &j = abre();
        QVERIFY(guarda(QStringLiteral("GR"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}},
                       QDate(2024, 4, 8),
                       [](DocumentoComercial &d) { d.Cab.Processo = QStringLiteral("OBRA-7"); }));
        // Keeps row 0 busy, so the failed import would have written its origin text on row 1, the
        // row checked below.
        linhaDigitada();
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Informação"),
                     QStringLiteral("O documento GR/A/1/2024 não existe."), MessageBoxButton::Ok);
        // Gone from the ERP while the list was open.
        importa("btCarga", 0, [this] {
            // Runs after the list has been read and before the choice is made, so the row picked
            // refers to a document that has just disappeared.
            loja().db().Executa(QStringLiteral("DELETE FROM DOCGCLIN WHERE TPDOCUM = 'GR'"));
            loja().db().Executa(QStringLiteral("DELETE FROM DOCGCCAB WHERE TPDOC = 'GR'"));
        });
        // Field 22 would show "OBRA-7" if any of the header had been copied.
        QVERIFY(texto(22).isEmpty());
        QVERIFY(linhas()->value(1, QStringLiteral("Nome")).toString().isEmpty());
        // The attempt counts as an import although nothing arrived. The key is recorded too, and a
        // recorded key is what keeps a document out of the next list.
        QVERIFY(j.bImportou);
        QVERIFY(!j.bImportando);
        QCOMPARE(j.DocsImportados, QStringList{QStringLiteral("GR*1*A*2024")});
    }

    void aStoredImportKeepsItsOriginAndConvertsTheSource()
    {
        VendasDinheiro &j = abre();
        const qint32 orcamento = guarda(
            QStringLiteral("ORC"), QStringLiteral("C1"),
            {{QStringLiteral("A1"), 2, 10}, {QStringLiteral("B2"), 1, 25}}, QDate(2024, 4, 20));
        QCOMPARE(orcamento, 1);
        importa("btCarga", 0);

        // Written as the confirmation writes a new document: the source read by the import is
        // let go and a new document is built from the header.
        bool falhou = true;
        // GravaDocumentoApi() reports through these two variables. `falhou` starts as true, so the
        // check passes only if the call clears it, and the message explains a failure.
        QString mensagem;
        j.LibertaDocumentoApi();
        QVERIFY(j.CriaDocumentoApi());
        j.GravaDocumentoApi(1, falhou, mensagem);
        QVERIFY2(!falhou, qPrintable(mensagem));

        // Conditions on ARTIGO leave out text lines, such as the origin text the import adds. The
        // document is number 1 because it is the first GR of this test's shop.
        RecordsetPtr rs = loja().db().AbreRecordset(QStringLiteral(
            "SELECT ARTIGO, OrDoc, Orano, OrNum, Orserie, LinhaOriginal FROM DOCGCLIN "
            "WHERE TPDOCUM = 'GR' AND NNUMDOC = 1 AND ARTIGO IS NOT NULL "
            "AND ARTIGO <> '' ORDER BY NumLinha"));
        QStringList guardadas;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList l;
            for (int c = 0; c < rs->FieldCount(); ++c)
                l << Mod_Tools::ValorTexto(rs->value(c));
            guardadas << l.join(u'|');
        }
        QCOMPARE(guardadas, QStringList({QStringLiteral("A1|ORC|2024|1|A|1"),
                                         QStringLiteral("B2|ORC|2024|1|A|2")}));
        // The quote is converted now: the next document is offered the new delivery note only.
        QCOMPARE(Mod_Tools::ValorLong(
                     loja()
                         .db()
                         .AbreRecordset(QStringLiteral(
                             "SELECT CONVERT FROM DOCGCCAB WHERE TPDOC = 'ORC' AND NNUMDOC = 1"))
                         ->value(0)),
                 -1);
        j.LimparForm();
        campo(4)->setText(QStringLiteral("C1"));
        QCOMPARE(chaves(importa("btCarga", -1)), QStringList{QStringLiteral("GR*1*A*2024|GR/1/A")});
    }

    void loadingAndUnloadingMoments_data()
    {
        // The four inputs are QVariants so that a row can leave a moment unset, which a plain text
        // or date column could not tell from an empty value.
        QTest::addColumn<QVariant>("carga"); // date
        QTest::addColumn<QVariant>("horaCarga");
        QTest::addColumn<QVariant>("descarga");
        QTest::addColumn<QVariant>("horaDescarga");
        QTest::addColumn<QDateTime>("esperadaCarga"); // invalid: the picker keeps its value
        QTest::addColumn<QDateTime>("esperadaDescarga");

        const QDateTime carga(QDate(2024, 4, 2), QTime(9, 15));
        const QDateTime descarga(QDate(2024, 4, 3), QTime(17, 40));
        QTest::newRow("both moments")
            << QVariant("02-04-2024") << QVariant("09:15") << QVariant("03-04-2024")
            << QVariant("17:40") << carga << descarga;
        QTest::newRow("no unloading: the loading one")
            << QVariant("02-04-2024") << QVariant("09:15") << QVariant() << QVariant() << carga
            << carga;
        QTest::newRow("neither: the editor's stay")
            << QVariant() << QVariant() << QVariant() << QVariant() << QDateTime() << QDateTime();
    }
    void loadingAndUnloadingMoments()
    {
        QFETCH(QVariant, carga);
        QFETCH(QVariant, horaCarga);
        QFETCH(QVariant, descarga);
        QFETCH(QVariant, horaDescarga);
        QFETCH(QDateTime, esperadaCarga);
        QFETCH(QDateTime, esperadaDescarga);
        // The moments are stored as separate day and hour texts, and the import has to join each
        // pair into one picker value: "02-04-2024" with "09:15" becomes 2 April at 9:15.
        abre();
        QVERIFY(guarda(QStringLiteral("GR"), QStringLiteral("C1"), {{QStringLiteral("S1"), 1, 30}},
                       QDate(2024, 4, 8), [&](DocumentoComercial &d) {
                           d.Cab.DataCarga = carga;
                           d.Cab.HoraCarga = horaCarga;
                           d.Cab.DataDescarga = descarga;
                           d.Cab.HoraDescarga = horaDescarga;
                       }));
        // Differs from the clock and from both moments in the rows, so a picker the import did not
        // touch can be told from one it reset or filled.
        const QDateTime antes(QDate(2024, 5, 1), QTime(8, 0));
        for (int i : {1, 2})
            m_editor.control<DatePicker>(QStringLiteral("DTPicker1"), i)->setValue(antes);
        importa("btCarga", 0);
        // An invalid expected moment stands for "unchanged", and the comparison falls back to the
        // value set before the import.
        QCOMPARE(momento(1), esperadaCarga.isValid() ? esperadaCarga : antes);
        QCOMPARE(momento(2), esperadaDescarga.isValid() ? esperadaDescarga : antes);
    }

    void aFinalisedDocumentTakesNoImport_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::newRow("another document") << "btCarga";
        QTest::newRow("a consultation") << "btImpConsulta";
    }
    void aFinalisedDocumentTakesNoImport()
    {
        QFETCH(QString, botao);
        VendasDinheiro &j = abre(FAC);
        // The invoice is the document to be opened. The delivery note gives the documents list
        // something to offer, so its absence comes from the invoice being finalised and not from
        // an empty offer.
        QVERIFY(guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}},
                       QDate(2024, 4, 8)));
        QVERIFY(guarda(QStringLiteral("GR"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}},
                       QDate(2024, 4, 8)));
        // Leaving the number field loads the stored invoice 1. The flags checked next prove that
        // it was really loaded, since a blank form would take the import.
        m_editor.typeAndLeave(3, QStringLiteral("1"));
        QVERIFY(j.bDocExistente);
        QCOMPARE(j.iFlagTipoDoc, 1);
        {
            MessageBoxScript boxes;
            boxes.expect(QStringLiteral("Informação"),
                         QStringLiteral("O documento está finalizado"), MessageBoxButton::Ok);
            DialogScript nenhuma; // no list is shown
            Controls::click(controlo(botao));
            waitForPostedEvents();
            // Both scripts live in this block: one message is expected and no dialog may open for
            // either button.
            QVERIFY(nenhuma.shown().isEmpty());
        }
        QVERIFY(!j.bImportou);
        // The invoice's own line fills row 0, so an imported line would land on row 1.
        QVERIFY(linhas()->value(1, QStringLiteral("Artigo")).toString().isEmpty());
    }

    // ---- A price consultation ------------------------------------------------------------

    void listsEveryConsultationOfTheCustomer()
    {
        VendasDinheiro &j = abre();
        // The shop's own consultation of C1 for A1 at 9.50, and older and newer ones.
        loja().addConsultation(QStringLiteral("C1"), QStringLiteral("A1"), money("8.75"),
                               QDateTime(QDate(2021, 1, 4), QTime(10, 0)));
        loja().addConsultation(QStringLiteral("C1"), QStringLiteral("B2"), money("24"),
                               QDateTime(QDate(2024, 5, 9), QTime(10, 0)));
        loja().addConsultation(QStringLiteral("C2"), QStringLiteral("C3"), money("39"),
                               QDateTime(QDate(2024, 5, 9), QTime(10, 0)));
        // A consultation of a code the ERP does not have is not offered.
        loja().addConsultation(QStringLiteral("C1"), QStringLiteral("ZZ"), money("1"),
                               QDateTime(QDate(2024, 5, 9), QTime(10, 0)));
        // Keeps article, name and price of each row, fields 1, 2 and 4, giving texts like
        // "A1|Filtro de óleo|9,50".
        QStringList artigos;
        for (const QString &l : importa("btImpConsulta", -1))
            artigos << l.section(u'|', 1, 2) + u'|' + l.section(u'|', 4, 4);
        // Two consultations for A1 and one for B2. Those of customer C2 and of the unknown code ZZ
        // are left out, and age is no reason to drop one: the 2021 consultation is still listed.
        QCOMPARE(artigos.size(), 3);
        QCOMPARE(artigos[0].section(u'|', 0, 1), QStringLiteral("A1|Filtro de óleo"));
        QCOMPARE(artigos[1].section(u'|', 0, 0), QStringLiteral("A1"));
        QCOMPARE(artigos[2].section(u'|', 0, 0), QStringLiteral("B2"));
        // Within an article the newest first: the shop's consultation is the newer one.
        QCOMPARE(money(qPrintable(artigos[1].section(u'|', 2, 2).replace(u',', u'.'))),
                 money("8.75"));
        QCOMPARE(Controls::focused(), campo(3));
        QVERIFY(!j.bImportou);
    }

    void aConsultationBecomesALine_data()
    {
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<int>("modoPreco");
        QTest::addColumn<QString>("antes"); // a statement run before the import
        QTest::addColumn<QString>("margem");
        QTest::addColumn<QVariant>("stock");
        QTest::addColumn<QVariant>("compra");
        QTest::addColumn<QVariant>("preco");
        QTest::addColumn<QString>("dataVenda");
        QTest::addColumn<QString>("associado");

        QTest::newRow("price mode 0: the list price")
            << "A1" << 0 << ""
            << "0" << moeda("10") << moeda("5") << moeda("10") << ""
            << "";
        QTest::newRow("price mode 1 without a sale: none")
            << "A1" << 1 << ""
            << "0" << moeda("10") << moeda("5") << moeda("0") << ""
            << "";
        // The sale of 2 at 8.40 stored beforehand explains three cells at once: the stock drops
        // from 10 to 8, the price becomes 8.4 and the sale's date appears.
        QTest::newRow("price mode 1: the last sale's price")
            << "A1" << 1 << "sale"
            << "0" << moeda("8") << moeda("5") << moeda("8.4") << "02-05-2024"
            << "";
        // With no stock row there is no cost to apply the 0.25 margin to, so the floor stays 0.
        // The list price of 40 does not depend on that row.
        QTest::newRow("no stock row: no stock nor floor")
            << "C3" << 0 << "DELETE FROM ARTARM WHERE Artigo = 'C3'"
            << "0.25" << moeda("0") << moeda("0") << moeda("40") << ""
            << "";
        // The floor in Compra is the cost raised by the margin: 10 x 1.25 = 12.5. With a margin of
        // 0, as in the first row, the cost of 5 is shown unchanged.
        QTest::newRow("the floor takes the minimum margin")
            << "A1" << 0 << "UPDATE ARTARM SET UltPrCli = 10 WHERE Artigo = 'A1'"
            << "0.25" << moeda("10") << moeda("12.5") << moeda("10") << ""
            << "";
        QTest::newRow("an associated article is only marked")
            << "B2" << 0 << ""
            << "0" << moeda("4") << moeda("15") << moeda("25.5") << ""
            << "S";
    }
    void aConsultationBecomesALine()
    {
        QFETCH(QString, artigo);
        QFETCH(int, modoPreco);
        QFETCH(QString, antes);
        QFETCH(QString, margem);
        QFETCH(QVariant, stock);
        QFETCH(QVariant, compra);
        QFETCH(QVariant, preco);
        QFETCH(QString, dataVenda);
        QFETCH(QString, associado);
        VendasDinheiro &j = abre();
        // Price mode and margin are set after opening, so the rows replace whatever the editor
        // read for itself.
        j.iModoPreco = qint16(modoPreco);
        j.MargemMinima = money(qPrintable(margem));
        // Clears the shop's own consultation, so the one added next is the only row and choice 0
        // is certain to be it.
        loja().db().Executa(QStringLiteral("DELETE FROM kvr_Precos_Clientes"));
        loja().addConsultation(QStringLiteral("C1"), artigo, money("7.5"),
                               QDateTime(QDate(2023, 11, 2), QTime(11, 0)));
        // "sale" is a marker for a document stored through the ERP, which also moves the stock.
        // Other non-empty texts are run as SQL.
        if (antes == QLatin1String("sale"))
            QVERIFY(guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{artigo, 2, money("8.4")}},
                           QDate(2024, 5, 2)));
        else if (!antes.isEmpty())
            loja().db().Executa(antes);

        MessageBoxScript nenhuma;
        importa("btImpConsulta", 0);
        QVERIFY(nenhuma.shown().isEmpty());
        QVERIFY(j.bImportou);
        QVERIFY(!j.bImportando);
        QVERIFY(j.bCampoAlterado);

        DataGrid *g = linhas();
        QCOMPARE(g->value(0, QStringLiteral("Artigo")).toString(), artigo);
        QVERIFY(!g->value(0, QStringLiteral("Nome")).toString().isEmpty());
        QCOMPARE(g->value(0, QStringLiteral("Qtd")), moeda("1"));
        QCOMPARE(g->value(0, QStringLiteral("PUnit")), moeda("7.5"));
        QCOMPARE(Mod_Tools::ValorLong(g->value(0, QStringLiteral("Mov"))), 1);
        QCOMPARE(g->value(0, QStringLiteral("Tipo")).toInt(), 1);
        QCOMPARE(g->value(0, QStringLiteral("Estado")), QVariant(true));
        QCOMPARE(g->value(0, QStringLiteral("Alterado")), QVariant(false));
        QCOMPARE(g->value(0, QStringLiteral("LinN")).toInt(), 1);
        QCOMPARE(g->value(0, QStringLiteral("Arm")).toString(), QStringLiteral("1"));
        QCOMPARE(g->value(0, QStringLiteral("Un")).toString(), QStringLiteral("UN"));
        // Less the customer's header discount of 10+5 (14.5 %).
        QCOMPARE(g->value(0, QStringLiteral("VlLinha")), moeda("6.41"));
        QCOMPARE(g->value(0, QStringLiteral("Stock")), stock);
        QCOMPARE(g->value(0, QStringLiteral("Compra")), compra);
        QCOMPARE(g->value(0, QStringLiteral("Preco")), preco);
        QCOMPARE(g->value(0, QStringLiteral("DataUVenda")).toString(), dataVenda);
        QCOMPARE(g->value(0, QStringLiteral("Associado")).toString(), associado);
        QCOMPARE(g->value(0, QStringLiteral("DocOr")).toString(), QString());
        QCOMPARE(g->value(0, QStringLiteral("DocNum")).toInt(), 0);
        // Only the line: no line of its associated article.
        QVERIFY(g->value(1, QStringLiteral("Artigo")).toString().isEmpty());
        QVERIFY(j.sArtigoAssociado.isEmpty());
        QVERIFY(g->updatesEnabled());
        // The goods total is shown before the header discount, so it reads 7,50 and not the line's
        // 6,41.
        QCOMPARE(texto(11), QStringLiteral("7,50"));
        for (const char *b : {"btConf(0)", "btConf(1)", "btAnular"})
            QVERIFY2(ligado(QLatin1String(b)), b);
    }

    void theSameConsultationTwiceFollowsTheLinesOnScreen()
    {
        VendasDinheiro &j = abre();
        linhaDigitada();
        // Consultations are not held back after use as documents are: the second call finds the
        // same row 0 and adds a second line instead of raising the first one's quantity.
        importa("btImpConsulta", 0);
        importa("btImpConsulta", 0);
        DataGrid *g = linhas();
        QCOMPARE(g->value(0, QStringLiteral("Artigo")).toString(), QStringLiteral("C3"));
        for (int r = 1; r <= 2; ++r) {
            QCOMPARE(g->value(r, QStringLiteral("Artigo")).toString(), QStringLiteral("A1"));
            QCOMPARE(g->value(r, QStringLiteral("PUnit")), moeda("9.5"));
            QCOMPARE(g->value(r, QStringLiteral("LinN")).toInt(), r + 1);
        }
        // One unit from each of the two lines. Their value is 2 x 9.50 = 19,00, with nothing from
        // the typed line.
        QCOMPARE(j.QuantidadesArtigo(QStringLiteral("A1")), Currency(2));
        QCOMPARE(texto(11), QStringLiteral("19,00"));
    }

    void aLineOnTheGridsLastRowGetsAnEmptyRowBelow()
    {
        abre();
        DataGrid *g = linhas();
        // Text in Nome is enough to make a row count as used. Filling all rows but the last leaves
        // that one as the sole place for the import.
        const int ultima = g->rowCount() - 1;
        for (int r = 0; r < ultima; ++r)
            g->setValue(r, QStringLiteral("Nome"), QStringLiteral("Texto"));
        importa("btImpConsulta", 0);
        QCOMPARE(g->value(ultima, QStringLiteral("Artigo")).toString(), QStringLiteral("A1"));
        // The grid had `ultima` + 1 rows, so one more means that a single empty row was added
        // below the new line.
        QCOMPARE(g->rowCount(), ultima + 2);
    }

    void aFailedConsultationIsReportedAndTheGridDrawn_data()
    {
        QTest::addColumn<QString>("falha");  // run while the list is open
        QTest::addColumn<QString>("artigo"); // the row's article afterwards
        QTest::addColumn<QString>("mercadoria");
        QTest::newRow("the consultation gone: nothing written") << "DELETE FROM kvr_Precos_Clientes"
                                                                << ""
                                                                << "0,00";
        // Renaming the table makes the stock query fail after article and price have been written.
        // The half-filled line remains, and its 9,50 is included in the total.
        QTest::newRow("the stock unreadable: the cells written stay and count")
            << "ALTER TABLE ARTARM RENAME TO ARTARM_FORA"
            << "A1"
            << "9,50";
    }
    void aFailedConsultationIsReportedAndTheGridDrawn()
    {
        QFETCH(QString, falha);
        QFETCH(QString, artigo);
        QFETCH(QString, mercadoria);
        VendasDinheiro &j = abre();
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        // The statement runs with the list already filled, so the list itself opens normally and
        // the failure falls in the step that turns the chosen row into a line.
        importa("btImpConsulta", 0, [&] { loja().db().Executa(falha); });
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown().first().text.startsWith(QStringLiteral("Erro ")));
        QVERIFY(boxes.shown().first().text.endsWith(
            QStringLiteral("Na função ColocaPrecoConsulta do VendasDinheiro")));
        // The error path has to undo the same temporary state as a successful import: the flag
        // comes down and painting is on again.
        QVERIFY(!j.bImportando);
        QVERIFY(linhas()->updatesEnabled());
        QCOMPARE(linhas()->value(0, QStringLiteral("Artigo")).toString(), artigo);
        QCOMPARE(texto(11), mercadoria);
        // A successful import enables this button; a failed one leaves it disabled, even in the
        // case where some cells were written.
        QVERIFY(!ligado(QStringLiteral("btConf(0)")));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_VendasDinheiro_Importacao)
#include "tst_VendasDinheiro_Importacao.moc"
