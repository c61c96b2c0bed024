// The sales editor's document written through the in-house ERP on a small shop, from a filled
// lines grid: the header of a new document and the lines as stored, the write of each series
// origin (finalised or open), rows that are no lines, and a write the ERP refuses. Then the
// bottom buttons as the operator uses them: confirm and print (new, written back, rewritten,
// closed), the checks before anything is written, annul, cancel and leave, and failed writes
// that keep what was typed.

#include "MessageBoxScript.h"
#include "PlainMoney.h"
#include "SalesEditorFixture.h"

#include "core/Impressao.h"
#include "erp/DocumentPrinter.h"
#include "erp/DocumentoComercial.h"
#include "erp/ErpFolder.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PushButton.h"
#include "tools/ShopDatabase.h"

#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The stored dates are compared with this instant. The queries below fix the year at 2024, so
// moving it to another year means changing them as well.
const QDateTime Agora(QDate(2024, 5, 10), QTime(14, 35));
// The text ends in a full stop. The check behind btConf(0) uses the same words with an exclamation
// mark, so the punctuation tells which of the two refused.
const QString SemLinhas = QStringLiteral("Documento inválido. Obrigatório ter linhas.");

// One row of the lines grid as the line checks leave it.
struct Linha
{
    // The tests fill this struct by position, so reordering the members or inserting one in the
    // middle silently shifts the values of the existing lists.
    QString artigo;
    QString nome;
    Currency qtd;
    Currency preco;
    // The discount as typed, which may be a chain such as "10+5".
    QString desconto{};
    // The chain worked out as one percentage. For "10+5", 100 × 0.90 × 0.95 leaves 85.5, so it is
    // 14.5, written Currency::fromUnits(145000) because a unit is a ten-thousandth.
    Currency dcomp{};
    // The VAT type, not the rate: the shop stores type 1 as 23 % and type 2 as 13 %.
    int iva = 1;
    int mov = 1;
    // Zero means a row without a type, which the write skips. Type 4 is used here for a row that
    // has only text.
    int tipo = 1;
    // Goes to the Estado column; a new row with nothing in it is skipped by the write.
    bool nova = true;
    QString un = QStringLiteral("UN");
};

QVariant moeda(Currency c)
{
    return QVariant::fromValue(c);
}

// Positions of the type list.
enum Posicao { FAC = 0, GR = 2, ND = 5, ORC = 7 };

// Several tests rely on the order: grid row 0 is A1 with quantity 2, and row 1 is B2 with quantity
// 1.
const QVector<Linha> DuasLinhas = {{QStringLiteral("A1"), QStringLiteral("Filtro de óleo"), 2, 10},
                                   {QStringLiteral("B2"), QStringLiteral("Pastilhas"), 1, 25}};

// A PDF file's text as pdftotext lays it out; empty when it cannot be read.
QString textoPdf(const QString &ficheiro)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), ficheiro, QStringLiteral("-")});
    // waitForFinished() also returns false when the program could not be started, so a missing
    // pdftotext ends here too. The limit is 30 seconds.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    // Compatibility normalisation turns ligatures such as "ﬁ" into separate letters and no-break
    // spaces into plain ones; without it a search for an ordinary word could miss the printed
    // text.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

} // namespace

// The shop lives for the whole class while the editor session is renewed for each test and data
// row. Documents therefore pile up, and the tests compare with a count or a last number read
// beforehand, not with fixed numbers. The first tests call the write directly through gravaNovo();
// the later ones click the bottom buttons through clica(), with message boxes and dialogs
// scripted, and then read the stored header and lines back from the database.
class tst_VendasDinheiro_Gravacao : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase() and shared by all the tests, so articles, series and documents
    // added by one are there for the next.
    std::unique_ptr<SalesShop> m_loja;
    SalesEditorFixture m_editor;

    // The editor for the customer, with a tax number that passes the check (the one C1 has on
    // record does not).
    VendasDinheiro &abre(const QString &cliente = QStringLiteral("C1"))
    {
        VendasDinheiro &j = m_editor.open(*m_loja, cliente);
        // Done only for the home market, where the confirmation checks the number. A customer such
        // as C2 keeps what the editor shows.
        if (j.iMercado == 1)
            m_editor.field(19)->setText(QStringLiteral("123456789"));
        return j;
    }
    DataGrid *linhas() { return m_editor.control<DataGrid>(QStringLiteral("Movimentos")); }

    // List position p of the type list chosen with the keyboard and left with Tab; a recovery
    // series warns first, and the operator goes on (aviso).
    void escolheTipo(int p, bool aviso = false)
    {
        // The script exists even when no warning is due, so an unexpected box fails the test
        // instead of waiting for an answer.
        MessageBoxScript caixas;
        if (aviso)
            caixas.answer(MessageBoxButton::Ok);
        // A failed QVERIFY leaves only this helper: the test is marked as failed, but its next
        // statements still run.
        QVERIFY(m_editor.chooseType(p));
    }

    // Writes the rows from primeira on, overwriting the columns listed and leaving the others,
    // such as LinN and the Doc columns, alone. It ends by emitting lineCommitted with primeira
    // plus the number of rows: 2 for two rows from row 0, 3 for one row at row 2. Without that
    // signal the buttons would not follow the new content. An empty list emits nothing.
    void poeLinhas(const QVector<Linha> &linhasNovas, int primeira = 0)
    {
        DataGrid &g = *linhas();
        for (int i = 0; i < linhasNovas.size(); ++i) {
            const Linha &l = linhasNovas[i];
            const int r = primeira + i;
            g.setValue(r, QStringLiteral("Mov"), QString::number(l.mov));
            g.setValue(r, QStringLiteral("Artigo"), l.artigo);
            g.setValue(r, QStringLiteral("Nome"), l.nome);
            g.setValue(r, QStringLiteral("Qtd"), moeda(l.qtd));
            g.setValue(r, QStringLiteral("PUnit"), moeda(l.preco));
            g.setValue(r, QStringLiteral("Desconto"), l.desconto);
            g.setValue(r, QStringLiteral("DComp"), moeda(l.dcomp));
            g.setValue(r, QStringLiteral("IVA"), l.iva);
            g.setValue(r, QStringLiteral("Tipo"), l.tipo);
            g.setValue(r, QStringLiteral("Estado"), l.nova);
            g.setValue(r, QStringLiteral("Un"), l.un);
        }
        // Left as the operator leaves a line: the buttons follow.
        if (!linhasNovas.isEmpty())
            Q_EMIT g.lineCommitted(primeira + int(linhasNovas.size()));
    }

    // What GravaDocumentoApi reports through its reference parameters: whether the write failed,
    // and why.
    struct Resultado
    {
        bool falhou = false;
        QString mensagem;
    };
    // A new document as the confirmation writes one: the object built afresh from the header.
    Resultado gravaNovo(VendasDinheiro &j)
    {
        Resultado r;
        // The old object goes first, so that the new one is built from the header fields as they
        // are now, not as they were when the type was chosen.
        j.LibertaDocumentoApi();
        j.CriaDocumentoApi();
        j.GravaDocumentoApi(1, r.falhou, r.mensagem);
        return r;
    }

    // Looks a header up by its full key: type, series, year and number. A document that does not
    // exist gives an empty recordset, which the count in documentos() relies on.
    RecordsetPtr cabecalho(const QString &tipo, const QString &serie, qint32 numero)
    {
        return m_loja->db().AbreRecordset(
            QStringLiteral("SELECT * FROM DOCGCCAB WHERE TPDOC = ? AND SERIE = ? AND ANO = ? AND "
                           "NNUMDOC = ?"),
            {tipo, serie, 2024, numero});
    }
    // The lines table calls the type column TPDOCUM, where the header table has TPDOC. Ordering by
    // NumLinha lets the tests compare lines by position.
    RecordsetPtr linhasGuardadas(const QString &tipo, const QString &serie, qint32 numero)
    {
        return m_loja->db().AbreRecordset(
            QStringLiteral("SELECT * FROM DOCGCLIN WHERE TPDOCUM = ? AND SERIE = ? AND ANO = ? "
                           "AND NNUMDOC = ? ORDER BY NumLinha"),
            {tipo, serie, 2024, numero});
    }
    // Counts headers of every type and series, so a document written under an unexpected key is
    // noticed too.
    int documentos()
    {
        return m_loja->db()
            .AbreRecordset(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM DOCGCCAB"))
            ->value(0)
            .toInt();
    }

    // Exactly 1 after a rewrite means the document was neither lost nor stored twice.
    int documentos(const QString &tipo, const QString &serie, qint32 numero)
    {
        return cabecalho(tipo, serie, numero)->RecordCount();
    }
    // MAX over no rows is NULL, which toInt() turns into 0, so the first document of a series is
    // expected to get number 1.
    qint32 ultimo(const QString &tipo, const QString &serie)
    {
        return m_loja->db()
            .AbreRecordset(
                QStringLiteral("SELECT MAX(NNUMDOC) AS \"N\" FROM DOCGCCAB WHERE TPDOC = "
                               "? AND SERIE = ? AND ANO = 2024"),
                {tipo, serie})
            ->value(0)
            .toInt();
    }
    // Gives "article:quantity" for each line in stored order. Expected values are built with
    // Currency::toPlainText() as well, so the way an amount is written out does not matter.
    QStringList artigosGuardados(const QString &tipo, const QString &serie, qint32 numero)
    {
        QStringList artigos;
        RecordsetPtr l = linhasGuardadas(tipo, serie, numero);
        for (l->MoveFirst(); !l->Eof(); l->MoveNext())
            artigos << l->value(QStringLiteral("ARTIGO")).toString() + u':' +
                           ErpShop::moneyOf(l->value(QStringLiteral("QUANT"))).toPlainText();
        return artigos;
    }
    // The name is made of type, series, number and year: delivery note 12 gives GR_A_12_2024.pdf.
    // Series A is fixed, so this serves only documents of that series.
    QString ficheiroPdf(const QString &tipo, qint32 numero)
    {
        return ErpFolder::documentsFolder(ShopDatabase::erpFolderFor(m_loja->settingsFile())) +
               QStringLiteral("/%1_A_%2_2024.pdf").arg(tipo).arg(numero);
    }

    bool ligado(const QString &botao) { return m_editor.control(botao)->isEnabled(); }
    // The names come in a fixed order with a space between them, and an empty string means that
    // the three buttons are off. One comparison thus covers both the enabled and the disabled
    // ones.
    QString botoesLigados()
    {
        QStringList ligados;
        for (const char *b : {"btConf(0)", "btConf(1)", "btAnular"})
            if (ligado(QLatin1String(b)))
                ligados << QLatin1String(b);
        return ligados.join(u' ');
    }
    // A click on one of the bottom buttons, with what it posted delivered; a message box fails
    // the test unless the caller's script expects it (comCaixas).
    void clica(const QString &botao, bool comCaixas = false)
    {
        // A script is made here only when the caller has none, so that two are not active at once.
        // It lives until the posted events are delivered, and so also catches a box opened after
        // the click returned.
        std::optional<MessageBoxScript> nenhuma;
        if (!comCaixas)
            nenhuma.emplace();
        Controls::click(m_editor.control(botao));
        waitForPostedEvents();
    }
    // The operator types a stored document's number in "No.Doc." and leaves it.
    // The operator types a stored document's number in "No.Doc." and leaves it, then puts right
    // the tax number C1 has on record.
    void carrega(qint32 numero)
    {
        // Leaving the field is what loads the document; setting the text alone would not do as the
        // operator does.
        m_editor.typeAndLeave(3, QString::number(numero));
        // This has to follow the load, which brings back the customer's number on record; the
        // check at btConf(0) would stop on that one.
        if (m_editor.window().iMercado == 1)
            m_editor.field(19)->setText(QStringLiteral("123456789"));
    }
    // The print window answered: printed with its first model, or left with "&Sair".
    static void respondeImpressao(DialogScript &dialogos, bool imprime)
    {
        // The flag is captured by value because the function runs later, when the print window
        // opens during the click, and by then this helper has returned.
        dialogos.expect<Impressao>([imprime](Impressao &w) {
            Controls::click(Controls::find(&w, imprime ? QStringLiteral("btImprimir")
                                                       : QStringLiteral("btSair")));
        });
    }

private Q_SLOTS:
    void initTestCase() { m_loja = std::make_unique<SalesShop>(); }
    void cleanupTestCase() { m_loja.reset(); }
    // Runs before each test and each data row, after initTestCase() has made the shop.
    void init() { m_editor.begin(*m_loja, Agora); }
    void cleanup() { m_editor.end(); }

    // The header fields as a new document's header, in the series the type names.
    void newDocumentCarriesTheHeader_data()
    {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("tipo");
        // The test looks only at whether this is empty. The 14.5 itself comes from the customer
        // when the editor opens, not from this column.
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<bool>("notaCredito");
        QTest::addColumn<int>("origem");
        QTest::newRow("delivery note, the customer's discount") << 2 << "GR"
                                                                << "14.5" << false << 1;
        QTest::newRow("credit note, no discount") << 6 << "NC"
                                                  << "" << true << 3;
    }
    void newDocumentCarriesTheHeader()
    {
        QFETCH(int, posicao);
        QFETCH(QString, tipo);
        QFETCH(QString, desconto);
        QFETCH(bool, notaCredito);
        QFETCH(int, origem);
        VendasDinheiro &j = abre();
        escolheTipo(posicao);
        QCOMPARE(j.sTipoDoc, tipo);
        QCOMPARE(j.bNotaCredito, notaCredito);
        // Paired by position with campos below: textos[0] goes to field 22, textos[7] to field 2
        // and textos[8] to field 17. The last two are the rectified document and the reason,
        // checked by index further down.
        const QStringList textos = {"PR-7",  "V/123", "Camião", "12-AB-34", "L-55",
                                    "Braga", "Porto", "FT A/9", "Devolução"};
        const int campos[] = {22, 23, 24, 25, 1, 26, 27, 2, 17};
        for (int i = 0; i < textos.size(); ++i)
            m_editor.field(campos[i])->setText(textos[i]);
        // Opening the customer has filled the field with 14.5, so it must be cleared for the
        // document to be stored without a header discount.
        if (desconto.isEmpty())
            m_editor.field(18)->setText(QString());
        m_editor.field(19)->setText(QStringLiteral("123456789"));
        // Index 1 is the loading time and index 2 the unloading time. The header keeps date and
        // hour in separate columns, so 08:30 and 17:45 are checked as text.
        m_editor.control<DatePicker>(QStringLiteral("DTPicker1"), 1)
            ->setValue(QDateTime(QDate(2024, 5, 11), QTime(8, 30)));
        m_editor.control<DatePicker>(QStringLiteral("DTPicker1"), 2)
            ->setValue(QDateTime(QDate(2024, 5, 12), QTime(17, 45)));
        poeLinhas({{QStringLiteral("A1"), QStringLiteral("Filtro de óleo"), 2, 10}});

        const Resultado r = gravaNovo(j);
        QVERIFY2(!r.falhou, qPrintable(r.mensagem));
        // The number is given during the write and put back in field 3, where an editor for a new
        // document had none.
        const qint32 numero = m_editor.field(3)->text().toInt();
        QVERIFY(numero > 0);
        RecordsetPtr cab = cabecalho(tipo, QStringLiteral("A"), numero);
        QCOMPARE(cab->RecordCount(), 1);
        const auto coluna = [&](const char *nome) { return cab->value(QLatin1String(nome)); };
        QCOMPARE(coluna("DATA").toDate(), Agora.date());
        QCOMPARE(coluna("TERCEIRO").toString(), QStringLiteral("C1"));
        QCOMPARE(coluna("Sector").toString(), QStringLiteral("LOJ"));
        QCOMPARE(coluna("NumeroContribuinte").toString(), QStringLiteral("123456789"));
        // 145000 units are 14.5, the customer's discount; a default Currency is zero.
        QCOMPARE(ErpShop::moneyOf(coluna("DescontoCabecalho")),
                 desconto.isEmpty() ? Currency() : Currency::fromUnits(145000));
        // The seller is not sent: the ERP gives the customer's own.
        QCOMPARE(coluna("Vendedor").toString(), QStringLiteral("1"));
        QCOMPARE(coluna("Processo").toString(), QStringLiteral("PR-7"));
        QCOMPARE(coluna("VNUMDOC").toString(), QStringLiteral("V/123"));
        QCOMPARE(coluna("MeiodeTransporte").toString(), QStringLiteral("Camião"));
        QCOMPARE(coluna("MATRICUL").toString(), QStringLiteral("12-AB-34"));
        QCOMPARE(coluna("MATRICULREBOQ").toString(), QStringLiteral("L-55"));
        QCOMPARE(coluna("LocalCarga").toString(), QStringLiteral("Braga"));
        QCOMPARE(coluna("LocalDescarga").toString(), QStringLiteral("Porto"));
        // Only a credit note names the document it rectifies and why.
        QCOMPARE(coluna("Reference").toString(), notaCredito ? textos[7] : QString());
        QCOMPARE(coluna("Reason").toString(), notaCredito ? textos[8] : QString());
        QCOMPARE(coluna("DataCarga").toDate(), QDate(2024, 5, 11));
        QCOMPARE(coluna("HoraCarga").toString(), QStringLiteral("08:30"));
        QCOMPARE(coluna("DataDescarga").toDate(), QDate(2024, 5, 12));
        QCOMPARE(coluna("HoraDescarga").toString(), QStringLiteral("17:45"));
        QCOMPARE(coluna("Numero_Original").toInt(), 0);
        QCOMPARE(coluna("Origem").toInt(), origem);
        QCOMPARE(coluna("TPTERC").toInt(), 2);
        QCOMPARE(coluna("AREAG").toInt(), 4);
    }

    // The write by series origin: none (stored open), internal (stored and finalised),
    // recovery (open, or finalised when the document was picked among the finalised ones).
    void writeFollowsTheSeriesOrigin_data()
    {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<bool>("finalizadoEscolhido");
        // The expected FINALIZADO value: -1 for a finalised document, 0 for one left open.
        QTest::addColumn<int>("finalizado");
        QTest::newRow("no origin: GR") << 2 << "GR"
                                       << "A" << false << 0;
        QTest::newRow("internal: ND") << 5 << "ND"
                                      << "A" << false << -1;
        // FAC reaches series R only through the SerieFac setting made in the test.
        QTest::newRow("recovery: FAC R") << 0 << "FAC"
                                         << "R" << false << 0;
        // Same type and series as the row above. Only the flag differs, so it alone decides
        // between open and finalised.
        QTest::newRow("recovery after a finalised pick") << 0 << "FAC"
                                                         << "R" << true << -1;
    }
    void writeFollowsTheSeriesOrigin()
    {
        QFETCH(int, posicao);
        QFETCH(QString, tipo);
        QFETCH(QString, serie);
        QFETCH(bool, finalizadoEscolhido);
        QFETCH(int, finalizado);
        // Set before the editor opens, so that the type finds series R when it is chosen. It is
        // harmless in the GR and ND rows, which use series A.
        const SalesShop::Setting serieFac(*m_loja, QStringLiteral("SerieFac"), QStringLiteral("R"));
        VendasDinheiro &j = abre();
        escolheTipo(posicao, serie == QLatin1String("R"));
        QCOMPARE(j.sTipoDoc, tipo);
        // If the setting had not taken effect, the row would be testing another series origin, so
        // this is checked before the write.
        QCOMPARE(j.sSerieDoc, serie);
        // Set by hand in place of a pick from the list;
        // aPickedRecoveryDocumentIsWrittenBackFinalised() covers the pick itself.
        j.bDocFinalizado = finalizadoEscolhido;
        // Other tests move the same article's stock in the shared shop, so the result is compared
        // with the level just before this write, not with a fixed amount.
        const Currency stock =
            ErpShop::moneyOf(m_loja->db()
                                 .AbreRecordset(QStringLiteral("SELECT Existenc FROM ARTARM WHERE "
                                                               "Artigo = 'A1' AND Armazem = '1'"))
                                 ->value(0));
        poeLinhas({{QStringLiteral("A1"), QStringLiteral("Filtro de óleo"), 3, 10}});

        const Resultado r = gravaNovo(j);
        QVERIFY2(!r.falhou, qPrintable(r.mensagem));
        RecordsetPtr cab = cabecalho(tipo, serie, m_editor.field(3)->text().toInt());
        QCOMPARE(cab->RecordCount(), 1);
        // Read from the table rather than the editor, to see what the ERP really stored.
        QCOMPARE(cab->value(QStringLiteral("FINALIZADO")).toInt(), finalizado);
        // Goods left the warehouse through the ERP.
        QCOMPARE(ErpShop::moneyOf(m_loja->db()
                                      .AbreRecordset(QStringLiteral(
                                          "SELECT Existenc FROM ARTARM WHERE Artigo = 'A1' AND "
                                          "Armazem = '1'"))
                                      ->value(0)),
                 stock - Currency(3));
        // Written and finalised only for as long as it took.
        QVERIFY(!j.LigNextVA()->PermiteAlterar);
    }

    // Each counted row becomes a line with what the grid holds; rows without a type, and a new
    // row with nothing in it, are no lines; the ERP's line numbers come back into the rows.
    void linesAsTheGridHoldsThem()
    {
        VendasDinheiro &j = abre();
        escolheTipo(GR);
        poeLinhas(
            {{QStringLiteral("A1"), QStringLiteral("Filtro especial"), 2, 10,
              QStringLiteral("10+5"), Currency::fromUnits(145000)},
             {QString(), QString(), 0, 0, QString(), Currency(), 0, 1, 0},
             {QStringLiteral("C3"), QStringLiteral("Correia"), 1, 40, QString(), Currency(), 2},
             {QString(), QStringLiteral("Montagem incluída"), 0, 0, QString(), Currency(), 0, 4},
             {QString(), QString(), 0, 0}});
        DataGrid &g = *linhas();
        g.setValue(2, QStringLiteral("DocOr"), QStringLiteral("ORC"));
        g.setValue(2, QStringLiteral("DocAno"), 2024);
        g.setValue(2, QStringLiteral("DocNum"), 7);
        g.setValue(2, QStringLiteral("DocSer"), QStringLiteral("A"));
        g.setValue(2, QStringLiteral("DocLin"), 3);

        const Resultado r = gravaNovo(j);
        QVERIFY2(!r.falhou, qPrintable(r.mensagem));
        RecordsetPtr l = linhasGuardadas(QStringLiteral("GR"), QStringLiteral("A"),
                                         m_editor.field(3)->text().toInt());
        QCOMPARE(l->RecordCount(), 3);
        const auto coluna = [&](const char *nome) { return l->value(QLatin1String(nome)); };
        l->MoveFirst();
        QCOMPARE(coluna("NumLinha").toInt(), 1);
        QCOMPARE(coluna("ARTIGO").toString(), QStringLiteral("A1"));
        // The description typed, not the article's.
        QCOMPARE(coluna("Descr").toString(), QStringLiteral("Filtro especial"));
        QCOMPARE(ErpShop::moneyOf(coluna("QUANT")), Currency(2));
        // For a new line the original quantity is the quantity itself.
        QCOMPARE(ErpShop::moneyOf(coluna("QuantidadeOrigem")), Currency(2));
        QCOMPARE(ErpShop::moneyOf(coluna("PRUNIT")), Currency(10));
        // The chain is stored as typed, and its single percentage beside it in TxDesc.
        QCOMPARE(coluna("Desconto").toString(), QStringLiteral("10+5"));
        QCOMPARE(ErpShop::moneyOf(coluna("TxDesc")), Currency::fromUnits(145000));
        QCOMPARE(coluna("tipoiva").toInt(), 1);
        // The grid sends only the VAT type; the stored rate for type 1 is 23 and, for the C3 line,
        // type 2 gives 13.
        QCOMPARE(coluna("taxaIva").toDouble(), 23.0);
        QCOMPARE(coluna("Armazem").toString(), QStringLiteral("1"));
        QCOMPARE(coluna("Unidade").toString(), QStringLiteral("UN"));
        QCOMPARE(coluna("TipoDeLinha").toInt(), 1);
        l->MoveNext();
        QCOMPARE(coluna("ARTIGO").toString(), QStringLiteral("C3"));
        QCOMPARE(coluna("taxaIva").toDouble(), 13.0);
        QCOMPARE(coluna("OrDoc").toString(), QStringLiteral("ORC"));
        QCOMPARE(coluna("OrNum").toInt(), 7);
        QCOMPARE(coluna("Orserie").toString(), QStringLiteral("A"));
        QCOMPARE(coluna("LinhaOriginal").toInt(), 3);
        l->MoveNext();
        QCOMPARE(coluna("TipoDeLinha").toInt(), 4);
        QCOMPARE(coluna("Descr").toString(), QStringLiteral("Montagem incluída"));
        // A text row is stored with quantity zero and still takes a line number.
        QCOMPARE(ErpShop::moneyOf(coluna("QUANT")), Currency());

        QCOMPARE(g.value(0, QStringLiteral("LinN")).toInt(), 1);
        QVERIFY(g.value(1, QStringLiteral("LinN")).toString().isEmpty());
        QCOMPARE(g.value(2, QStringLiteral("LinN")).toInt(), 2);
        QCOMPARE(g.value(3, QStringLiteral("LinN")).toInt(), 3);
    }

    // Nothing to send, or the ERP refusing: a failure with why, nothing stored, the grid and the
    // number field as they were.
    void failedWriteStoresNothing_data()
    {
        QTest::addColumn<bool>("comLinhas");
        QTest::addColumn<QString>("serieGr");
        QTest::addColumn<QString>("mensagem");
        // The write itself refuses here, before any line reaches the ERP.
        QTest::newRow("no row with a type") << false << "A" << SemLinhas;
        // The lines are good, so only the series can be the cause; the message is the ERP's own.
        QTest::newRow("a series the ERP lacks")
            << true << "Z" << QStringLiteral("A série \"Z\" não existe no tipo de documento GR.");
    }
    void failedWriteStoresNothing()
    {
        QFETCH(bool, comLinhas);
        QFETCH(QString, serieGr);
        QFETCH(QString, mensagem);
        // The editor takes the series from this setting, so it must be in place before abre().
        const SalesShop::Setting serie(*m_loja, QStringLiteral("SerieGr"), serieGr);
        VendasDinheiro &j = abre();
        escolheTipo(GR);
        QCOMPARE(j.sSerieDoc, serieGr);
        // The row in the other branch is complete except for type 0, which shows that the type
        // decides and not the article or the quantity.
        if (comLinhas)
            poeLinhas({{QStringLiteral("A1"), QStringLiteral("Filtro de óleo"), 1, 10},
                       {QStringLiteral("B2"), QStringLiteral("Pastilhas"), 1, 25}});
        else
            poeLinhas({{QStringLiteral("A1"), QStringLiteral("Filtro de óleo"), 1, 10, QString(),
                        Currency(), 1, 1, 0}});
        // Cleared first, so that an empty field after the failure proves that no number was put
        // there.
        m_editor.field(3)->setText(QString());
        const int antesDocs = documentos();

        const Resultado r = gravaNovo(j);
        QVERIFY(r.falhou);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(documentos(), antesDocs);
        QVERIFY(m_editor.field(3)->text().isEmpty());
        // Numbers left in the rows would make unsaved lines look stored. In the case without
        // lines, row 1 is simply an unused row.
        for (int row : {0, 1})
            QVERIFY(linhas()->value(row, QStringLiteral("LinN")).toString().isEmpty());
        // The permission to alter must be withdrawn after a failure as well as after a successful
        // write.
        QVERIFY(!j.LigNextVA()->PermiteAlterar);
    }

    // ---- The bottom buttons -------------------------------------------------------------------

    // "&Confirmar" on a new document: stored in the type's series, finalised in an internal one,
    // with the header's one-off address; the editor closes with its connection.
    void confirmStoresTheNewDocumentAndCloses_data()
    {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("serie");
        // -1 is finalised and 0 is open, as in the FINALIZADO column.
        QTest::addColumn<int>("finalizado");
        QTest::newRow("no origin: GR, open") << int(GR) << "GR"
                                             << "A" << 0;
        QTest::newRow("internal: ND, finalised") << int(ND) << "ND"
                                                 << "A" << -1;
        QTest::newRow("recovery: FAC R, open") << int(FAC) << "FAC"
                                               << "R" << 0;
    }
    void confirmStoresTheNewDocumentAndCloses()
    {
        QFETCH(int, posicao);
        QFETCH(QString, tipo);
        QFETCH(QString, serie);
        QFETCH(int, finalizado);
        // Has to precede abre(), and affects only the FAC row of the data.
        const SalesShop::Setting serieFac(*m_loja, QStringLiteral("SerieFac"), QStringLiteral("R"));
        VendasDinheiro &j = abre();
        escolheTipo(posicao, serie == QLatin1String("R"));
        poeLinhas(DuasLinhas);
        // Differs from the customer's own name, so it must be kept as this document's one-off name
        // in TercVDI.
        m_editor.field(5)->setText(QStringLiteral("Oficina Silva & Filhos"));
        // Earlier tests have stored documents in the same series, so the new number is expected as
        // one more than the last.
        const qint32 antes = ultimo(tipo, serie);

        clica(QStringLiteral("btConf(0)"));
        const qint32 numero = ultimo(tipo, serie);
        QCOMPARE(numero, antes + 1);
        RecordsetPtr cab = cabecalho(tipo, serie, numero);
        QCOMPARE(cab->value(QStringLiteral("FINALIZADO")).toInt(), finalizado);
        QCOMPARE(
            artigosGuardados(tipo, serie, numero),
            QStringList({"A1:" + Currency(2).toPlainText(), "B2:" + Currency(1).toPlainText()}));
        // The one-off name is looked up under the document's full key, which also shows that it
        // was stored with the number just given.
        QCOMPARE(m_loja->db()
                     .AbreRecordset(QStringLiteral("SELECT Nome FROM TercVDI WHERE Tpdoc = ? AND "
                                                   "Serie = ? AND Ano = 2024 AND Numdoc = ?"),
                                    {tipo, serie, numero})
                     ->value(0)
                     .toString(),
                 QStringLiteral("Oficina Silva & Filhos"));
        // Closing must also let go of the connection and the document object; one left behind
        // would keep a session open in the ERP.
        QVERIFY(!j.isLoaded());
        QVERIFY(!j.LigNextVA());
        QVERIFY(!j.oDocApi());
    }

    // "&Imprimir" on a new document writes it, reads it back and prints it as the print window
    // says; leaving the print window prints nothing, and the document stays written.
    void printOfANewDocument_data()
    {
        QTest::addColumn<bool>("imprime");
        QTest::newRow("printed") << true;
        QTest::newRow("print window left") << false;
    }
    void printOfANewDocument()
    {
        QFETCH(bool, imprime);
        // Skipped before anything is written, so a machine without the tool leaves no document
        // behind.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // Kept for the whole test, because the printing happens inside the click further down.
        const PdfOutputOverride pdf;
        VendasDinheiro &j = abre();
        // The editor opens with this type, so the test does not choose one.
        QCOMPARE(j.sTipoDoc, QStringLiteral("ND"));
        poeLinhas(DuasLinhas);
        // The number is worked out before the click because the PDF's name contains it.
        const qint32 numero = ultimo(QStringLiteral("ND"), QStringLiteral("A")) + 1;
        // A file left by an earlier run would make the existence check below pass without any
        // printing.
        QFile::remove(ficheiroPdf(QStringLiteral("ND"), numero));
        {
            DialogScript dialogos;
            // The answer is ready before the click: the print window opens while the click is
            // being handled.
            respondeImpressao(dialogos, imprime);
            clica(QStringLiteral("btConf(1)"));
        }
        // Holds in both rows: the document is stored before the print window asks, and leaving
        // that window does not undo it.
        QCOMPARE(documentos(QStringLiteral("ND"), QStringLiteral("A"), numero), 1);
        QVERIFY(!j.isLoaded());
        const QString ficheiro = ficheiroPdf(QStringLiteral("ND"), numero);
        // The file exists exactly when the operator chose to print.
        QCOMPARE(QFileInfo::exists(ficheiro), imprime);
        if (imprime) {
            const QString texto = textoPdf(ficheiro);
            QVERIFY2(texto.contains(QStringLiteral("Filtro de óleo")), qPrintable(texto));
            QVERIFY(texto.contains(QStringLiteral("Pastilhas")));
            // The total the ERP stored is the one printed.
            const Currency total =
                ErpShop::moneyOf(cabecalho(QStringLiteral("ND"), QStringLiteral("A"), numero)
                                     ->value(QStringLiteral("TOTDOCMB")));
            QVERIFY(total > Currency());
            // plainMoney() writes the decimals after a point and the printed page uses a comma, so
            // the total is converted before the search.
            QVERIFY2(texto.contains(plainMoney(total).replace(u'.', u',')),
                     qPrintable(total.toPlainText() + u'\n' + texto));
        }
    }

    // What is checked before anything is written: a line with a quantity or a price, the tax
    // number of a home-market customer, the customer of a new document and its credit.
    void checksBeforeWriting_data()
    {
        QTest::addColumn<QString>("cliente"); // the customer field at the click
        QTest::addColumn<QString>("nif");     // the tax number field at the click
        QTest::addColumn<bool>("comQuantidade");
        QTest::addColumn<QString>("mensagem"); // empty: none
        QTest::addColumn<int>("resposta");     // to a box that asks
        QTest::addColumn<bool>("escrito");
        // The test gives this row a text line without quantity or price: a row in the grid is not
        // enough.
        QTest::newRow("no line with a quantity or a price")
            << "C1"
            << "123456789" << false << "Documento inválido. Obrigatório ter linhas!"
            << int(MessageBoxButton::Ok) << false;
        // The last digit is the check digit. For 12345678 the sum 1×9 + 2×8 + 3×7 + 4×6 + 5×5 +
        // 6×4 + 7×3 + 8×2 is 156, which leaves 2 when divided by 11, and 11 - 2 gives 9. So
        // 123456789 passes and 123456780 does not.
        QTest::newRow("invalid tax number, cancelled")
            << "C1"
            << "123456780" << true << "Número Contribuinte inválido!"
            << int(MessageBoxButton::Cancel) << false;
        // The same box as above, but OK lets the document through: an invalid number is a warning,
        // while a missing one is a refusal.
        QTest::newRow("invalid tax number, accepted")
            << "C1"
            << "123456780" << true << "Número Contribuinte inválido!" << int(MessageBoxButton::Ok)
            << true;
        QTest::newRow("no tax number") << "C1"
                                       << "" << true << "Número Contribuinte obrigatório!"
                                       << int(MessageBoxButton::Ok) << false;
        // These words stand in place of a number and need no box; the blanks around them must not
        // spoil the match.
        QTest::newRow("walk-in customer, blanks around")
            << "C1"
            << " Consumidor Final " << true << "" << 0 << true;
        // "123" would fail the check at home, and no box is expected here.
        QTest::newRow("customer of another market is not checked")
            << "C2"
            << "123" << true << "" << 0 << true;
        // The editor is opened for C1 and the code is only put in the field afterwards, so the
        // confirmation is what finds it missing.
        QTest::newRow("a customer code that does not exist")
            << "ZZ9"
            << "123456789" << true << "Cliente não não existente !" << int(MessageBoxButton::Ok)
            << false;
    }
    void checksBeforeWriting()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, nif);
        QFETCH(bool, comQuantidade);
        QFETCH(QString, mensagem);
        QFETCH(int, resposta);
        QFETCH(bool, escrito);
        VendasDinheiro &j = abre(cliente == QLatin1String("C2") ? cliente : QStringLiteral("C1"));
        escolheTipo(GR);
        // Type 4 with a text: the row counts as a line but has neither quantity nor price.
        if (comQuantidade)
            poeLinhas(DuasLinhas);
        else
            poeLinhas({{QString(), QStringLiteral("Nota"), 0, 0, QString(), Currency(), 0, 4}});
        // Left as the field's second Tab may leave it.
        m_editor.field(4)->setText(cliente);
        // Replaces the valid number that abre() put there.
        m_editor.field(19)->setText(nif);
        const qint32 antes = ultimo(QStringLiteral("GR"), QStringLiteral("A"));
        // The buttons' state is noted so that a refusal can be shown to leave it unchanged.
        const QString ligadosAntes = botoesLigados();
        {
            MessageBoxScript caixas;
            // With no message nothing is scripted, and a box that opens all the same fails the
            // test.
            if (!mensagem.isEmpty())
                caixas.expect(mensagem, MessageBoxButton(resposta));
            clica(QStringLiteral("btConf(0)"), true);
        }
        QCOMPARE(ultimo(QStringLiteral("GR"), QStringLiteral("A")), escrito ? antes + 1 : antes);
        // The editor closes only when the document was written; a refusal leaves it open for
        // correction.
        QCOMPARE(j.isLoaded(), !escrito);
        if (!escrito)
            QCOMPARE(botoesLigados(), ligadosAntes);
        // For an unknown customer the focus goes to the field that has to be corrected.
        if (cliente == QLatin1String("ZZ9"))
            QCOMPARE(Controls::focused(), m_editor.field(4));
    }

    // A customer whose credit is cut is refused at the confirmation under a type with credit
    // control, although a type without it let the customer in.
    void creditIsCheckedAgainAtTheConfirmation()
    {
        VendasDinheiro &j = abre();
        escolheTipo(ORC); // a quote: no credit control
        // Typed and left under the quote type, so the customer is looked up without credit control
        // and let in.
        m_editor.typeAndLeave(4, QStringLiteral("C3"));
        QCOMPARE(j.sClienteMostrado, QStringLiteral("C3"));
        // Passes the tax number check, so the one box expected below can come only from the credit
        // check.
        m_editor.field(19)->setText(QStringLiteral("Consumidor Final"));
        // No warning is expected here: changing to a type with credit control does not refuse the
        // customer on the spot.
        escolheTipo(ND);
        QVERIFY(j.bControlaCredito);
        poeLinhas(DuasLinhas);
        const qint32 antes = ultimo(QStringLiteral("ND"), QStringLiteral("A"));
        {
            MessageBoxScript caixas;
            // Accepts whatever the box says; the count after the click makes sure there was
            // exactly one.
            caixas.answer(MessageBoxButton::Ok);
            clica(QStringLiteral("btConf(0)"), true);
            QCOMPARE(caixas.shown().size(), 1);
        }
        QCOMPARE(ultimo(QStringLiteral("ND"), QStringLiteral("A")), antes);
        QVERIFY(j.isLoaded());
        QCOMPARE(Controls::focused(), m_editor.field(4));
    }

    // A stored open document written back: a quantity changed, a row removed, a new row added;
    // one header, the lines as the grid holds them.
    void writeBackOfAStoredDocument()
    {
        // Each line is given as article, quantity and price. The document is stored open, so it
        // can still be changed.
        const qint32 numero = m_loja->storeDocument(QStringLiteral("GR"), QStringLiteral("C1"),
                                                    {{QStringLiteral("A1"), 1, 10},
                                                     {QStringLiteral("B2"), 1, 25},
                                                     {QStringLiteral("C3"), 1, 40}},
                                                    Agora.date());
        QVERIFY(numero > 0);
        VendasDinheiro &j = abre();
        escolheTipo(GR);
        carrega(numero);
        QVERIFY(j.bDocExistente);
        // A stored open document can be confirmed, printed and annulled.
        QCOMPARE(botoesLigados(), QStringLiteral("btConf(0) btConf(1) btAnular"));
        DataGrid &g = *linhas();
        g.setValue(0, QStringLiteral("Qtd"), moeda(Currency(4)));
        // The second stored row removed as the operator removes it.
        const qint32 retirada = g.value(1, QStringLiteral("LinN")).toInt();
        g.deleteRow(1);
        // The write-back learns from this list which stored lines to delete; the grid no longer
        // shows them.
        QVERIFY(j.LinhasApagadas.contains(retirada));
        // After the removal A1 and C3 are in rows 0 and 1, so the new line goes into row 2.
        poeLinhas({{QStringLiteral("S1"), QStringLiteral("Mão de obra"), 1, 30}}, 2);
        // Header members written back, and one that a stored document keeps.
        m_editor.field(22)->setText(QStringLiteral("OBRA-9"));
        m_editor.field(25)->setText(QStringLiteral("99-ZZ-99"));
        // Read before the click, since the comparison needs the value from before the write-back.
        const QVariant descontoGuardado =
            cabecalho(QStringLiteral("GR"), QStringLiteral("A"), numero)
                ->value(QStringLiteral("DescontoCabecalho"));
        // Typed over, but not to be taken up: the header discount of a stored document stays as it
        // was.
        m_editor.field(18)->setText(QStringLiteral("50"));

        clica(QStringLiteral("btConf(0)"));
        QVERIFY(!j.isLoaded());
        QCOMPARE(documentos(QStringLiteral("GR"), QStringLiteral("A"), numero), 1);
        RecordsetPtr cab = cabecalho(QStringLiteral("GR"), QStringLiteral("A"), numero);
        QCOMPARE(cab->value(QStringLiteral("Processo")).toString(), QStringLiteral("OBRA-9"));
        QCOMPARE(cab->value(QStringLiteral("MATRICUL")).toString(), QStringLiteral("99-ZZ-99"));
        QCOMPARE(ErpShop::moneyOf(cab->value(QStringLiteral("DescontoCabecalho"))),
                 ErpShop::moneyOf(descontoGuardado));
        // One comparison covers the three changes: A1 now has quantity 4, B2 is gone and S1 comes
        // after C3.
        QCOMPARE(artigosGuardados(QStringLiteral("GR"), QStringLiteral("A"), numero),
                 QStringList({"A1:" + Currency(4).toPlainText(), "C3:" + Currency(1).toPlainText(),
                              "S1:" + Currency(1).toPlainText()}));
    }

    // A recovery-series document stored open, then picked among the finalised ones and
    // confirmed, is written back finalised; the ERP refuses to write it back again.
    void aPickedRecoveryDocumentIsWrittenBackFinalised()
    {
        const SalesShop::Setting serieFac(*m_loja, QStringLiteral("SerieFac"), QStringLiteral("R"));
        // The return type is spelled out because a lambda would otherwise deduce a plain
        // VendasDinheiro and try to copy the editor.
        const auto abreFacR = [this]() -> VendasDinheiro & {
            VendasDinheiro &j = abre();
            escolheTipo(FAC, true);
            return j;
        };
        abreFacR();
        poeLinhas(DuasLinhas);
        clica(QStringLiteral("btConf(0)"));
        const qint32 numero = ultimo(QStringLiteral("FAC"), QStringLiteral("R"));
        // Confirms the starting point: without it the finalised result at the end would prove
        // nothing.
        QCOMPARE(cabecalho(QStringLiteral("FAC"), QStringLiteral("R"), numero)
                     ->value(QStringLiteral("FINALIZADO"))
                     .toInt(),
                 0);

        // Opens the list through btLista(3) and picks the document as the operator would, with the
        // keyboard in the filter field.
        const auto escolheDaLista = [&] {
            DialogScript dialogos;
            dialogos.expect<JanelaLista>([&](JanelaLista &l) {
                const QStringList linhasLista = SalesEditorFixture::listRows(l);
                // indexOf() with a regular expression needs the whole text to match, hence the
                // closing ".*". For number 12 the row must begin with "12*Finalizado*R|".
                const int r = int(linhasLista.indexOf(
                    QRegularExpression(QStringLiteral("^%1\\*Finalizado\\*R\\|.*").arg(numero))));
                // A failure leaves only this function, so the keys below are not sent and the test
                // itself goes on.
                QVERIFY(r >= 0);
                auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
                filtro->setFocus();
                // The list starts on its first row, so r presses of Down reach row r, and Return
                // then chooses it.
                for (int i = 0; i < r; ++i)
                    QTest::keyClick(filtro, Qt::Key_Down);
                QTest::keyClick(filtro, Qt::Key_Return);
            });
            Controls::click(m_editor.control(QStringLiteral("btLista(3)")));
            waitForPostedEvents();
        };
        VendasDinheiro &j = abreFacR();
        escolheDaLista();
        QVERIFY(j.bDocExistente);
        // The flag comes from the entry picked, although the stored document is still open; it is
        // what makes the write-back finalise it.
        QVERIFY(j.bDocFinalizado);
        QVERIFY(ligado(QStringLiteral("btConf(0)")));
        clica(QStringLiteral("btConf(0)"));
        QVERIFY(!j.isLoaded());
        QCOMPARE(documentos(QStringLiteral("FAC"), QStringLiteral("R"), numero), 1);
        // The same number now reads -1, so the document was finalised in place and not stored a
        // second time.
        QCOMPARE(cabecalho(QStringLiteral("FAC"), QStringLiteral("R"), numero)
                     ->value(QStringLiteral("FINALIZADO"))
                     .toInt(),
                 -1);

        // A third editor on the same document, which is now really finalised.
        VendasDinheiro &k = abreFacR();
        escolheDaLista();
        {
            MessageBoxScript caixas;
            caixas.answer(MessageBoxButton::Ok);
            DialogScript dialogos;
            // The editor logs in again after a refused write, so the login must be answered within
            // the same click.
            SalesShop::answerLogin(dialogos);
            clica(QStringLiteral("btConf(0)"), true);
            QCOMPARE(caixas.shown().size(), 1);
        }
        // Refused and said so; the document as the operator sees it, for another try.
        QVERIFY(k.isLoaded());
        QVERIFY(k.bDocExistente);
        // The number must stay in its field, or the next try would be taken for a new document.
        QCOMPARE(m_editor.field(3)->text(), QString::number(numero));
        QCOMPARE(documentos(QStringLiteral("FAC"), QStringLiteral("R"), numero), 1);
    }

    // A stored internal-series document: "&Confirmar" removes it and stores it again under the
    // same number, every row a new line; "&Imprimir" only prints it and starts afresh.
    void storedInternalSeriesDocument_data()
    {
        QTest::addColumn<int>("botao");
        QTest::newRow("confirm: rewritten") << 0;
        QTest::newRow("print: printed only") << 1;
    }
    void storedInternalSeriesDocument()
    {
        QFETCH(int, botao);
        const PdfOutputOverride pdf;
        // Opens with type ND, an internal series, so the first confirmation already finalises the
        // document.
        abre();
        poeLinhas(DuasLinhas);
        clica(QStringLiteral("btConf(0)"));
        const qint32 numero = ultimo(QStringLiteral("ND"), QStringLiteral("A"));
        // Removed after the first confirmation, so a file found at the end can come only from the
        // second click.
        QFile::remove(ficheiroPdf(QStringLiteral("ND"), numero));

        VendasDinheiro &k = abre();
        carrega(numero);
        QVERIFY(k.bDocExistente);
        // Changes B2 from 1 to 3 after the load. Confirming must store the 3, while printing must
        // leave the stored 1 alone.
        linhas()->setValue(1, QStringLiteral("Qtd"), moeda(Currency(3)));
        {
            DialogScript dialogos;
            // Only the print run needs these answers: it opens the print window and then logs in
            // again, while confirming closes the editor.
            if (botao == 1) {
                respondeImpressao(dialogos, true);
                SalesShop::answerLogin(dialogos);
            }
            clica(QStringLiteral("btConf(%1)").arg(botao));
        }
        QCOMPARE(documentos(QStringLiteral("ND"), QStringLiteral("A"), numero), 1);
        // The last number has not moved, so the rewrite reused the old one and did not take the
        // next.
        QCOMPARE(ultimo(QStringLiteral("ND"), QStringLiteral("A")), numero);
        QCOMPARE(artigosGuardados(QStringLiteral("ND"), QStringLiteral("A"), numero),
                 QStringList({"A1:" + Currency(2).toPlainText(),
                              "B2:" + Currency(botao == 0 ? 3 : 1).toPlainText()}));
        QCOMPARE(cabecalho(QStringLiteral("ND"), QStringLiteral("A"), numero)
                     ->value(QStringLiteral("FINALIZADO"))
                     .toInt(),
                 -1);
        QCOMPARE(QFileInfo::exists(ficheiroPdf(QStringLiteral("ND"), numero)), botao == 1);
        if (botao == 0) {
            QVERIFY(!k.isLoaded());
        } else {
            // Cleared, connected again, and waiting for the next document.
            QVERIFY(k.isLoaded());
            QVERIFY(k.bFezLogin());
            QVERIFY(!k.bDocExistente);
            QVERIFY(m_editor.field(3)->text().isEmpty());
            // With no document on show there is nothing to confirm, print or annul.
            QCOMPARE(botoesLigados(), QString());
            QCOMPARE(Controls::focused(), m_editor.control(QStringLiteral("DTPicker1"), 0));
        }
    }

    // An annulled document is never written again; "&Imprimir" prints it as it is.
    void aClosedDocumentIsOnlyPrinted()
    {
        const PdfOutputOverride pdf;
        const qint32 numero = m_loja->storeDocument(QStringLiteral("GR"), QStringLiteral("C1"),
                                                    {{QStringLiteral("A1"), 1, 10}}, Agora.date());
        {
            // A separate session, closed at the end of the block, annuls the document before the
            // editor opens it.
            auto sessao = m_loja->connect();
            ChaveDocumento chave{2024, QStringLiteral("GR"), QStringLiteral("A"), numero};
            QVariant saida;
            // Zero is success.
            QCOMPARE(sessao->AnulaDocumento(1, chave, saida), 0);
        }
        VendasDinheiro &j = abre();
        escolheTipo(GR);
        carrega(numero);
        QVERIFY(j.bDocFechado);
        // Loading an annulled document leaves only printing enabled.
        QCOMPARE(botoesLigados(), QStringLiteral("btConf(1)"));
        // A change the print must not carry into the database; the stored quantity is checked to
        // be still 1.
        linhas()->setValue(0, QStringLiteral("Qtd"), moeda(Currency(5)));
        QFile::remove(ficheiroPdf(QStringLiteral("GR"), numero));
        {
            DialogScript dialogos;
            respondeImpressao(dialogos, true);
            clica(QStringLiteral("btConf(1)"));
        }
        QVERIFY(!j.isLoaded());
        QVERIFY(QFileInfo::exists(ficheiroPdf(QStringLiteral("GR"), numero)));
        QCOMPARE(artigosGuardados(QStringLiteral("GR"), QStringLiteral("A"), numero),
                 QStringList({"A1:" + Currency(1).toPlainText()}));
    }

    // "&Anular" annuls only the stored document on show, then starts afresh on a new
    // connection, also when the ERP refuses.
    void annul_data()
    {
        QTest::addColumn<QString>("estado"); // the editor's state at the click
        QTest::addColumn<QString>("serie");
        // NVIAS reads -1 for an annulled document and 0 for one left as it was.
        QTest::addColumn<int>("nvias"); // the stored document's afterwards
        QTest::newRow("stored document shown") << "mostrado"
                                               << "A" << -1;
        // "0" is a valid series name and must not be taken for a missing one.
        QTest::newRow("stored document of series 0") << "mostrado"
                                                     << "0" << -1;
        QTest::newRow("annulled meanwhile at another desk") << "anulado"
                                                            << "A" << -1;
        QTest::newRow("after an import") << "importou"
                                         << "A" << 0;
        QTest::newRow("a new document") << "novo"
                                        << "A" << 0;
    }
    void annul()
    {
        QFETCH(QString, estado);
        QFETCH(QString, serie);
        QFETCH(int, nvias);
        // The shop is shared, so the series is added only if it is not there yet; a second insert
        // would duplicate its row.
        if (serie == QLatin1String("0") &&
            m_loja->db()
                    .AbreRecordset(QStringLiteral("SELECT TIPODOC FROM NOMSERIE WHERE TIPODOC = "
                                                  "'GR' AND SERIE = '0'"))
                    ->RecordCount() == 0)
            m_loja->db().Executa(QStringLiteral("INSERT INTO NOMSERIE (TIPODOC, SERIE, DESCR, "
                                                "Origem) VALUES ('GR', '0', 'Série 0', 0)"));
        // In place before abre(), so the editor works in the series the document is stored in.
        const SalesShop::Setting serieGr(*m_loja, QStringLiteral("SerieGr"), serie);
        const qint32 numero =
            m_loja->storeDocument(QStringLiteral("GR"), QStringLiteral("C1"),
                                  {{QStringLiteral("A1"), 1, 10}}, Agora.date(), serie);
        VendasDinheiro &j = abre();
        escolheTipo(GR);
        if (estado != QLatin1String("novo"))
            carrega(numero);
        else
            poeLinhas(DuasLinhas);
        // Annulled after the editor loaded it, so the editor still shows it as open and the
        // refusal comes from the ERP.
        if (estado == QLatin1String("anulado")) {
            auto sessao = m_loja->connect();
            ChaveDocumento chave{2024, QStringLiteral("GR"), serie, numero};
            QVariant saida;
            QCOMPARE(sessao->AnulaDocumento(1, chave, saida), 0);
        }
        // The flag is set directly, without making an import.
        j.bImportou = estado == QLatin1String("importou");
        // The button is on in all the states, so it is the click itself that has to tell them
        // apart.
        QVERIFY(ligado(QStringLiteral("btAnular")));
        // In these two states the click reaches the ERP and the editor starts afresh, which asks
        // for a login. In the other two nothing may happen, so no login is scripted.
        const bool actua =
            estado == QLatin1String("mostrado") || estado == QLatin1String("anulado");
        {
            MessageBoxScript caixas;
            if (estado == QLatin1String("anulado"))
                caixas.answer(MessageBoxButton::Ok);
            DialogScript dialogos;
            if (actua)
                SalesShop::answerLogin(dialogos);
            clica(QStringLiteral("btAnular"), true);
        }
        // In the new-document case this is a stored document that is not on show, and it must be
        // left alone.
        QCOMPARE(
            cabecalho(QStringLiteral("GR"), serie, numero)->value(QStringLiteral("NVIAS")).toInt(),
            nvias);
        QVERIFY(j.isLoaded());
        if (actua) {
            QVERIFY(j.bFezLogin());
            QVERIFY(!j.bDocExistente);
            QVERIFY(m_editor.field(3)->text().isEmpty());
            QCOMPARE(botoesLigados(), QString());
            QCOMPARE(Controls::focused(), m_editor.control(QStringLiteral("DTPicker1"), 0));
        } else {
            // Where nothing was annulled the editor keeps its state: the imported document is
            // still the stored one, and the new one is still new.
            QCOMPARE(j.bDocExistente, estado != QLatin1String("novo"));
        }
    }

    // "Ca&ncelar" throws the document away and logs in again; a login not made closes the
    // editor. "&Sair" closes it. Neither checks the field being left.
    void cancelAndLeave_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("login");
        QTest::newRow("cancel, logged in again") << "btCancelar" << true;
        QTest::newRow("cancel, login cancelled") << "btCancelar" << false;
        QTest::newRow("leave") << "btSair" << false;
    }
    void cancelAndLeave()
    {
        QFETCH(QString, botao);
        QFETCH(bool, login);
        VendasDinheiro &j = abre();
        poeLinhas(DuasLinhas);
        m_editor.field(19)->setFocus();
        // Too short for a tax number, and the field has the focus, so a check on leaving it would
        // open a box.
        m_editor.field(19)->setText(QStringLiteral("12"));
        auto *tabs = m_editor.control<QTabWidget>(QStringLiteral("TabControl"));
        // Moved to another tab so that the return to the first one can be seen at the end.
        tabs->setCurrentIndex(1);
        {
            MessageBoxScript caixas; // the tax number field is not checked: no box
            DialogScript dialogos;
            // Only cancelling asks for a login; leaving closes the editor without one.
            if (botao == QLatin1String("btCancelar")) {
                if (login)
                    SalesShop::answerLogin(dialogos);
                else
                    SalesShop::cancelLogin(dialogos);
            }
            clica(botao, true);
        }
        // Without a new login the editor has no connection to work with, so it closes as it does
        // on btSair.
        QCOMPARE(j.isLoaded(), login);
        if (!login) {
            QVERIFY(!j.LigNextVA());
            return;
        }
        QVERIFY(j.bFezLogin());
        // The row, the tax number and the tab must be back to their starting state, or the next
        // document would begin with the old one's data.
        QVERIFY(linhas()->value(0, QStringLiteral("Artigo")).toString().isEmpty());
        QCOMPARE(botoesLigados(), QString());
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(m_editor.field(19)->text().isEmpty());
    }

    // A write that fails says why, logs in again and keeps the editor as it was before the
    // click: nothing typed is lost, and a stored document being rewritten stays stored.
    void failedSaveKeepsWhatWasTyped()
    {
        // The editor opens with type ND, so this unknown series is already the current one and the
        // ERP will refuse the write.
        const SalesShop::Setting serie(*m_loja, QStringLiteral("SerieND"), QStringLiteral("Z"));
        VendasDinheiro &j = abre();
        QCOMPARE(j.sSerieDoc, QStringLiteral("Z"));
        poeLinhas(DuasLinhas);
        const int antes = documentos();
        {
            MessageBoxScript caixas;
            caixas.expect(QStringLiteral("A série \"Z\" não existe no tipo de documento ND."),
                          MessageBoxButton::Ok);
            DialogScript dialogos;
            SalesShop::answerLogin(dialogos);
            clica(QStringLiteral("btConf(0)"), true);
        }
        QCOMPARE(documentos(), antes);
        QVERIFY(j.isLoaded());
        QVERIFY(j.bFezLogin());
        QCOMPARE(linhas()->value(1, QStringLiteral("Artigo")).toString(), QStringLiteral("B2"));
        // No line number may be left from the failed try, otherwise the next confirmation would
        // take the rows for stored lines.
        QVERIFY(linhas()->value(0, QStringLiteral("LinN")).toString().isEmpty());
        QVERIFY(m_editor.field(3)->text().isEmpty());
        // The buttons come back on after the refusal, so the operator can try again.
        QCOMPARE(botoesLigados(), QStringLiteral("btConf(0) btConf(1) btAnular"));
        QCOMPARE(Controls::focused(), m_editor.control(QStringLiteral("DTPicker1"), 0));
    }

    void failedRewriteKeepsTheStoredDocument()
    {
        // An article used by this test alone, so deleting it later does not disturb those that
        // need A1, B2 or C3.
        m_loja->addArticle({QStringLiteral("D4"), QStringLiteral("Disco de travão"), 1, 60, 30, 5});
        VendasDinheiro &j = abre();
        poeLinhas({{QStringLiteral("A1"), QStringLiteral("Filtro de óleo"), 1, 10},
                   {QStringLiteral("D4"), QStringLiteral("Disco de travão"), 2, 60}});
        clica(QStringLiteral("btConf(0)"));
        const qint32 numero = ultimo(QStringLiteral("ND"), QStringLiteral("A"));
        // The lines as stored, to compare with after the failed rewrite.
        const QStringList guardadas =
            artigosGuardados(QStringLiteral("ND"), QStringLiteral("A"), numero);

        VendasDinheiro &k = abre();
        carrega(numero);
        // The article goes from the ERP after it was typed.
        m_loja->db().Executa(QStringLiteral("DELETE FROM ARTARM WHERE Artigo = 'D4'"));
        // The warehouse rows went first, then the article they belong to.
        m_loja->db().Executa(QStringLiteral("DELETE FROM ARTIGOS WHERE CODIGO = 'D4'"));
        {
            MessageBoxScript caixas;
            caixas.answer(MessageBoxButton::Ok);
            DialogScript dialogos;
            SalesShop::answerLogin(dialogos);
            clica(QStringLiteral("btConf(0)"), true);
            QCOMPARE(caixas.shown().size(), 1);
        }
        // A rewrite removes the document before storing it again, so a failure in between must
        // bring the old one back, whole and under its number.
        QCOMPARE(documentos(QStringLiteral("ND"), QStringLiteral("A"), numero), 1);
        QCOMPARE(artigosGuardados(QStringLiteral("ND"), QStringLiteral("A"), numero), guardadas);
        QVERIFY(k.isLoaded());
        QVERIFY(k.bDocExistente);
        // This flag must be off again after the failure, so that the next confirmation goes
        // through the removal as well.
        QVERIFY(!k.bDocRegravado);
        QCOMPARE(m_editor.field(3)->text(), QString::number(numero));

        // The article back: the next confirmation removes and rewrites it after all.
        m_loja->addArticle({QStringLiteral("D4"), QStringLiteral("Disco de travão"), 1, 60, 30, 5});
        clica(QStringLiteral("btConf(0)"));
        QVERIFY(!k.isLoaded());
        QCOMPARE(documentos(QStringLiteral("ND"), QStringLiteral("A"), numero), 1);
        // The same number once more: neither the failed try nor the second one used up a new one.
        QCOMPARE(ultimo(QStringLiteral("ND"), QStringLiteral("A")), numero);
    }

    // An error that escapes a button is shown, and the document is not offered for another
    // write until the editor starts afresh.
    void anErrorEscapingConfirmLeavesTheButtonsOff()
    {
        VendasDinheiro &j = abre();
        poeLinhas(DuasLinhas);
        // Counted while the connection is still up, before the editor loses it.
        const int antes = documentos();
        // The connection lost under the editor.
        j.LigNextVA()->Desligar();
        {
            MessageBoxScript caixas;
            caixas.answer(MessageBoxButton::Ok);
            clica(QStringLiteral("btConf(0)"), true);
            QCOMPARE(caixas.shown().size(), 1);
            // The text names the handler the error escaped from, which sets it apart from the
            // ERP's own refusals.
            QVERIFY(caixas.shown().value(0).text.contains(QStringLiteral("btConf_Click")));
        }
        QCOMPARE(documentos(), antes);
        QVERIFY(j.isLoaded());
        // The opposite of a refused write, which turns the buttons on again: after an unforeseen
        // error the state of the document is not known.
        QCOMPARE(botoesLigados(), QString());
        {
            DialogScript dialogos;
            // Cancelling logs in again, which replaces the lost connection.
            SalesShop::answerLogin(dialogos);
            clica(QStringLiteral("btCancelar"));
        }
        QVERIFY(j.bFezLogin());
        // Checks the connection itself as well as the editor's own login flag.
        QVERIFY(j.LigNextVA()->ligado());
    }
};

// The moc output is included after the class because the class with Q_OBJECT is defined in this
// .cpp.
QTEST_MAIN(tst_VendasDinheiro_Gravacao)
#include "tst_VendasDinheiro_Gravacao.moc"
