// The sales editor's document written through the in-house ERP on a small shop, from a filled
// lines grid: the header of a new document and the lines as stored, the write of each series
// origin (finalised or open), rows that are no lines, and a write the ERP refuses.

#include "MessageBoxScript.h"
#include "SalesEditorFixture.h"

#include "erp/DocumentoComercial.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"

namespace {

const QDateTime Agora(QDate(2024, 5, 10), QTime(14, 35));
const QString SemLinhas = QStringLiteral("Documento inválido. Obrigatório ter linhas.");

// One row of the lines grid as the line checks leave it.
struct Linha
{
    QString artigo;
    QString nome;
    Currency qtd;
    Currency preco;
    QString desconto{};
    Currency dcomp{};
    int iva = 1;
    int mov = 1;
    int tipo = 1;
    bool nova = true;
    QString un = QStringLiteral("UN");
};

QVariant moeda(Currency c)
{
    return QVariant::fromValue(c);
}

} // namespace

class tst_VendasDinheiro_Gravacao : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_loja;
    SalesEditorFixture m_editor;

    VendasDinheiro &abre(const QString &cliente = QStringLiteral("C1"))
    {
        return m_editor.open(*m_loja, cliente);
    }
    DataGrid *linhas() { return m_editor.control<DataGrid>(QStringLiteral("Movimentos")); }

    // List position p of the type list chosen with the keyboard and left with Tab.
    void escolheTipo(int p)
    {
        auto *combo = m_editor.control<ComboBox>(QStringLiteral("Combo1"));
        combo->setFocus();
        Controls::press(Qt::Key_Home);
        for (int i = 0; i < p; ++i)
            Controls::press(Qt::Key_Down);
        m_editor.leave();
    }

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
    }

    struct Resultado
    {
        bool falhou = false;
        QString mensagem;
    };
    // A new document as the confirmation writes one: the object built afresh from the header.
    Resultado gravaNovo(VendasDinheiro &j)
    {
        Resultado r;
        j.LibertaDocumentoApi();
        j.CriaDocumentoApi();
        j.GravaDocumentoApi(1, r.falhou, r.mensagem);
        return r;
    }

    RecordsetPtr cabecalho(const QString &tipo, const QString &serie, qint32 numero)
    {
        return m_loja->db().AbreRecordset(
            QStringLiteral("SELECT * FROM DOCGCCAB WHERE TPDOC = ? AND SERIE = ? AND ANO = ? AND "
                           "NNUMDOC = ?"),
            {tipo, serie, 2024, numero});
    }
    RecordsetPtr linhasGuardadas(const QString &tipo, const QString &serie, qint32 numero)
    {
        return m_loja->db().AbreRecordset(
            QStringLiteral("SELECT * FROM DOCGCLIN WHERE TPDOCUM = ? AND SERIE = ? AND ANO = ? "
                           "AND NNUMDOC = ? ORDER BY NumLinha"),
            {tipo, serie, 2024, numero});
    }
    int documentos()
    {
        return m_loja->db()
            .AbreRecordset(QStringLiteral("SELECT COUNT(*) AS \"N\" FROM DOCGCCAB"))
            ->value(0)
            .toInt();
    }

private Q_SLOTS:
    void initTestCase() { m_loja = std::make_unique<SalesShop>(); }
    void cleanupTestCase() { m_loja.reset(); }
    void init() { m_editor.begin(*m_loja, Agora); }
    void cleanup() { m_editor.end(); }

    // The header fields as a new document's header, in the series the type names.
    void newDocumentCarriesTheHeader_data()
    {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("tipo");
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
        const QStringList textos = {"PR-7",  "V/123", "Camião", "12-AB-34", "L-55",
                                    "Braga", "Porto", "FT A/9", "Devolução"};
        const int campos[] = {22, 23, 24, 25, 1, 26, 27, 2, 17};
        for (int i = 0; i < textos.size(); ++i)
            m_editor.field(campos[i])->setText(textos[i]);
        if (desconto.isEmpty())
            m_editor.field(18)->setText(QString());
        m_editor.field(19)->setText(QStringLiteral("123456789"));
        m_editor.control<DatePicker>(QStringLiteral("DTPicker1"), 1)
            ->setValue(QDateTime(QDate(2024, 5, 11), QTime(8, 30)));
        m_editor.control<DatePicker>(QStringLiteral("DTPicker1"), 2)
            ->setValue(QDateTime(QDate(2024, 5, 12), QTime(17, 45)));
        poeLinhas({{QStringLiteral("A1"), QStringLiteral("Filtro de óleo"), 2, 10}});

        const Resultado r = gravaNovo(j);
        QVERIFY2(!r.falhou, qPrintable(r.mensagem));
        const qint32 numero = m_editor.field(3)->text().toInt();
        QVERIFY(numero > 0);
        RecordsetPtr cab = cabecalho(tipo, QStringLiteral("A"), numero);
        QCOMPARE(cab->RecordCount(), 1);
        const auto coluna = [&](const char *nome) { return cab->value(QLatin1String(nome)); };
        QCOMPARE(coluna("DATA").toDate(), Agora.date());
        QCOMPARE(coluna("TERCEIRO").toString(), QStringLiteral("C1"));
        QCOMPARE(coluna("Sector").toString(), QStringLiteral("LOJ"));
        QCOMPARE(coluna("NumeroContribuinte").toString(), QStringLiteral("123456789"));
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
        QTest::addColumn<int>("finalizado");
        QTest::newRow("no origin: GR") << 2 << "GR"
                                       << "A" << false << 0;
        QTest::newRow("internal: ND") << 5 << "ND"
                                      << "A" << false << -1;
        QTest::newRow("recovery: FAC R") << 0 << "FAC"
                                         << "R" << false << 0;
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
        const SalesShop::Setting serieFac(*m_loja, QStringLiteral("SerieFac"), QStringLiteral("R"));
        VendasDinheiro &j = abre();
        {
            // The recovery series asks first.
            MessageBoxScript caixas;
            if (serie == QLatin1String("R"))
                caixas.answer(MessageBoxButton::Ok);
            escolheTipo(posicao);
        }
        QCOMPARE(j.sTipoDoc, tipo);
        QCOMPARE(j.sSerieDoc, serie);
        j.bDocFinalizado = finalizadoEscolhido;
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
        escolheTipo(2);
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
        QCOMPARE(ErpShop::moneyOf(coluna("QuantidadeOrigem")), Currency(2));
        QCOMPARE(ErpShop::moneyOf(coluna("PRUNIT")), Currency(10));
        QCOMPARE(coluna("Desconto").toString(), QStringLiteral("10+5"));
        QCOMPARE(ErpShop::moneyOf(coluna("TxDesc")), Currency::fromUnits(145000));
        QCOMPARE(coluna("tipoiva").toInt(), 1);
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
        QTest::newRow("no row with a type") << false << "A" << SemLinhas;
        QTest::newRow("a series the ERP lacks")
            << true << "Z" << QStringLiteral("A série \"Z\" não existe no tipo de documento GR.");
    }
    void failedWriteStoresNothing()
    {
        QFETCH(bool, comLinhas);
        QFETCH(QString, serieGr);
        QFETCH(QString, mensagem);
        const SalesShop::Setting serie(*m_loja, QStringLiteral("SerieGr"), serieGr);
        VendasDinheiro &j = abre();
        escolheTipo(2);
        QCOMPARE(j.sSerieDoc, serieGr);
        if (comLinhas)
            poeLinhas({{QStringLiteral("A1"), QStringLiteral("Filtro de óleo"), 1, 10},
                       {QStringLiteral("B2"), QStringLiteral("Pastilhas"), 1, 25}});
        else
            poeLinhas({{QStringLiteral("A1"), QStringLiteral("Filtro de óleo"), 1, 10, QString(),
                        Currency(), 1, 1, 0}});
        m_editor.field(3)->setText(QString());
        const int antesDocs = documentos();

        const Resultado r = gravaNovo(j);
        QVERIFY(r.falhou);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(documentos(), antesDocs);
        QVERIFY(m_editor.field(3)->text().isEmpty());
        for (int row : {0, 1})
            QVERIFY(linhas()->value(row, QStringLiteral("LinN")).toString().isEmpty());
        QVERIFY(!j.LigNextVA()->PermiteAlterar);
    }
};

QTEST_MAIN(tst_VendasDinheiro_Gravacao)
#include "tst_VendasDinheiro_Gravacao.moc"
