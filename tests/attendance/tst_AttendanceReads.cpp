// What the attendance windows read and show beside a line. The service and repository: the
// customer's consultations oldest first, whatever became of their articles; the equivalents; the
// history reads with their filters, their fixed limits and the document key; the supplier quotes;
// the write of a consultation's new lines, all or nothing; the five grids laid out in one go. The
// customer's last sale price of an article, and the article information panel's pictures.

#include "AttendanceShop.h"
#include "MessageBoxScript.h"
#include "PlainMoney.h"
#include "TestDatabase.h"

#include "attendance/ArticleCheck.h"
#include "attendance/ArticleInfoFill.h"
#include "attendance/repo_NewAtendimento.h"
#include "attendance/servico_NewAtendimento.h"
#include "platform/ui/Colours.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PropertyPanel.h"
#include "platform/values/RegionalSettings.h"

#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A value as the tests compare it: dates as days before the documents' day, numbers with two
// decimals, a database null as "null".
QString texto(const QVariant &v, const QString &campo)
{
    // The null test comes first, so a missing date or number reads "null" and cannot pass for a
    // zero or an empty text.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("null");
    // Only the day counts, the hour is dropped. The number grows with age: a consultation of five
    // days before reads 5, and one written at Agora, two days after Dia, reads -2.
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return QString::number(v.toDate().daysTo(AttendanceShop::Dia));
    // Numbers are told by the field's name, not by the type of the value, and in any case of
    // letters. A money column under a name not listed here, such as PRUNIT, would fall through to
    // plain text.
    static const QStringList numeros{"Pr", "Preco", "Qtd", "Quantidade", "Stock"};
    if (numeros.contains(campo, Qt::CaseInsensitive))
        return plainMoney(Mod_Tools::ValorMoeda(v));
    return Mod_Tools::ValorTexto(v);
}

// One text per record, with the fields asked for joined by "|" in the order given. The records
// keep the order of the read, so comparing two lists checks the sorting as well as the values. An
// empty read gives an empty list.
QStringList linhas(const RecordsetPtr &rs, const QStringList &campos)
{
    QStringList out;
    // Rewinds first, so the cursor may stand anywhere before the call; it is left at the end
    // afterwards.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QStringList valores;
        for (const QString &campo : campos)
            valores << texto(rs->value(campo), campo);
        out << valores.join(u'|');
    }
    return out;
}

// The names come from the field descriptions and not from a record, so the columns of a read
// without rows can be checked too.
QStringList campos(const RecordsetPtr &rs)
{
    QStringList out;
    for (int i = 0; i < rs->FieldCount(); ++i)
        out << rs->fieldInfo(i).name;
    return out;
}

// The same texts taken from a grid's rows, with columns found by key and not by caption, so what a
// grid holds can be compared with what a read returns.
QStringList linhas(const DataGrid &grelha, const QStringList &campos)
{
    QStringList out;
    for (int r = 0; r < grelha.rowCount(); ++r) {
        QStringList valores;
        for (const QString &campo : campos)
            valores << texto(grelha.value(r, campo), campo);
        out << valores.join(u'|');
    }
    return out;
}

} // namespace

// Each slot, and each data row of a slot, runs between its own init and cleanup and so on a newly
// made shop. That is why tests may add documents or change lines without putting them back, and
// why the counts they expect are those of the shop plus their own writes.
class tst_AttendanceReads : public QObject
{
    Q_OBJECT

private:
    // Owns the database of the running test. It is set by init and emptied by cleanup, so db() may
    // be called only between the two.
    std::unique_ptr<TestDatabase> m_shop;
    // One instance serves every test because the database is handed to each call, unlike the
    // service below, which is given its own through setBd.
    repo_NewAtendimento m_repo;
    AcessoDados &db() { return m_shop->db(); }

    // Reads the first field of the first record, so the statement has to return a row, as a COUNT
    // does even when nothing matches.
    int contagem(const QString &sql) { return db().AbreRecordset(sql)->value(0).toInt(); }

private Q_SLOTS:
    // Set once for the whole run: the pictures expected further down, such as 1.234,50, are
    // written for the default settings.
    void initTestCase() { RegionalSettings::setCurrent(RegionalSettings()); }
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        // Also points bdGlobal at this database and sets the months searched for prices. The check
        // on the operator's write inside it counts as part of init: if it fails, Qt Test does not
        // run the test function.
        AttendanceShop::create(db());
    }
    void cleanup()
    {
        // The globals outlive the test, so they are cleared before the database is destroyed; the
        // other way round, bdGlobal would for a moment point at a database already gone. Qt Test
        // calls cleanup after a failed test as well.
        bdGlobal = nullptr;
        rsParametros.reset();
        m_shop.reset();
    }

    void consultationsOldestFirstWhateverBecameOfTheirArticle()
    {
        // Asked for in lower case on purpose: the shop stores the customer as C1, and the read has
        // to find the same rows.
        const RecordsetPtr rs = m_repo.Artigos_Ler(db(), QStringLiteral("c1"));
        QCOMPARE(campos(rs), (QStringList{"Artigo", "Data", "NOME", "Preco", "Qtd", "Stock", "Obs",
                                          "Id_Preco", "Sel"}));
        // Two at one moment go by article; a missing article keeps its row without name or
        // stock; a consultation without quantity reads 0.
        QCOMPARE(linhas(rs, {"Artigo", "Data", "NOME", "Preco", "Qtd", "Stock", "Obs", "Sel"}),
                 (QStringList{"SEM|20|Junta da cabeça|3.10|0.00|0.00||1",
                              "ART|5|Filtro de óleo|11.50|2.00|1234.50|Pediu a marca|1",
                              "GONE|5|null|8.00|1.00|null||1",
                              "PIC|1|Vela de ignição|0.90|1.00|12.60||1"}));
        // A customer without consultations gets an empty recordset that can still be asked for
        // Eof, not a null pointer.
        QVERIFY(m_repo.Artigos_Ler(db(), QStringLiteral("C9"))->Eof());
    }

    void equivalentsOfAnArticle_data()
    {
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<QStringList>("esperados");
        // The lists are compared in order, so the codes have to come back sorted: AB 77, EQ-1,
        // MULTI, Z9.
        QTest::newRow("several codes") << "ART" << QStringList{"AB 77", "EQ-1", "MULTI", "Z9"};
        QTest::newRow("a code shared with another article") << "SEM" << QStringList{"MULTI"};
        // PIC is in ARTIGOS without any equivalent, and its one row carries a database null, which
        // the helper writes as "null". NADA, in the next case, is not an article at all and gives
        // no row.
        QTest::newRow("none: one empty row") << "PIC" << QStringList{"null"};
        QTest::newRow("no such article: no row") << "NADA" << QStringList{};
    }
    void equivalentsOfAnArticle()
    {
        QFETCH(QString, artigo);
        QFETCH(QStringList, esperados);
        const RecordsetPtr rs = m_repo.Equivalencias__Ler(db(), artigo);
        QCOMPARE(campos(rs), QStringList{"ArtigoEquivalente"});
        QCOMPARE(linhas(rs, {"ArtigoEquivalente"}), esperados);
    }

    void historyReads_data()
    {
        QTest::addColumn<QString>("leitura");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QStringList>("esperados");
        // Doc is type, series, and then number and year run together: FAC/A/212025 is number 21 of
        // 2025, FAC/A/22025 number 2. Pr is the line's value over its quantity: FAC 21 sold 2 for
        // 20.2, hence 10.10, although its stored unit price is 10.125.
        const QStringList vendas{"Doc", "DATA", "Pr", "NOME"};
        const QStringList outros{"Doc", "DATA", "Pr", "Cliente", "NOME"};
        // Newest first, the higher number first on one day; four of C1's five; newer lines of
        // annulled documents, of series "0", without quantity or of suppliers never count.
        QTest::newRow("sales to the customer")
            << "vendas"
            << "C1" << vendas
            << QStringList{"FAC/A/212025|1|10.10|Oficina Alfa", "FAC/A/202025|1|10.20|Oficina Alfa",
                           "FAC/A/22025|10|11.90|Oficina Alfa",
                           "FAC/A/232025|15|12.00|Oficina Alfa"};
        QTest::newRow("no customer: no sales to him") << "vendas"
                                                      << "" << vendas << QStringList{};
        // The limit of four shows here: C2's FAC 25, forty days old, is the fifth sale to the
        // others and stays out.
        QTest::newRow("sales to the others")
            << "outros"
            << "C1" << outros
            << QStringList{"FAC/A/52025|2|12.40|C2|Auto Beta", "FAC/A/42025|5|13.00|C3|Carlos Gama",
                           "FAC/A/32025|20|11.50|C2|Auto Beta",
                           "FAC/A/242025|25|14.00|C3|Carlos Gama"};
        // An empty customer excludes nobody, so C1's FAC 21 and 20 lead the list and push out the
        // two oldest of the case above. C1's own FAC 2, ten days old, would come fifth.
        QTest::newRow("no customer: everybody's sales")
            << "outros"
            << "" << outros
            << QStringList{
                   "FAC/A/212025|1|10.10|C1|Oficina Alfa", "FAC/A/202025|1|10.20|C1|Oficina Alfa",
                   "FAC/A/52025|2|12.40|C2|Auto Beta", "FAC/A/42025|5|13.00|C3|Carlos Gama"};
        // Purchases take no customer, so that column is empty. VFA 5, eighty days old, falls past
        // the limit of four, and VFA 33, of the documents' day but under C1, must not appear
        // either.
        QTest::newRow("purchases") << "compras"
                                   << "" << QStringList{"Doc", "DATA", "Pr", "Fornecedor", "NOME"}
                                   << QStringList{"VFA/A/22025|15|4.80|F2|Distribuidora Sul",
                                                  "VFA/A/12025|40|4.75|F1|Peças Norte",
                                                  "VFA/A/32025|60|4.50|F1|Peças Norte",
                                                  "VFA/A/42025|70|4.40|F2|Distribuidora Sul"};
    }
    void historyReads()
    {
        QFETCH(QString, leitura);
        QFETCH(QString, cliente);
        QFETCH(QStringList, colunas);
        QFETCH(QStringList, esperados);
        const QString artigo = QStringLiteral("ART");
        // The same rows whether the lines carry their header's third party and kind with its
        // date as their stock date, as the ERP writes them, or not (written by other means,
        // judged by their headers), or only some do.
        const auto doCabecalho = [](const char *coluna) {
            // Builds a subquery that fetches one column of the line's own header, matched on the
            // whole document key: type, series, year and number. With a part of the key left out,
            // it could meet the header of another document.
            return QStringLiteral("(SELECT c.%1 FROM DOCGCCAB c WHERE c.TPDOC = DOCGCLIN.TPDOCUM "
                                  "AND c.SERIE = DOCGCLIN.SERIE AND c.ANO = DOCGCLIN.ANO AND "
                                  "c.NNUMDOC = DOCGCLIN.NNUMDOC)")
                .arg(QLatin1String(coluna));
        };
        const QString comoOErp =
            QStringLiteral("TERCEIRO = %1, TPFSTC = %2, DataMvStock = %3")
                .arg(doCabecalho("TERCEIRO"), doCabecalho("TPFSTC"), doCabecalho("DATA"));
        // The order matters, as each statement works on what the one before left. The first
        // empties the three columns, the second fills them all from the headers, and the third
        // empties the even numbers only, so that FAC 21 keeps its values while FAC 20, of the same
        // day, has none.
        const QStringList comoVemAsLinhas{
            QStringLiteral(
                "UPDATE DOCGCLIN SET TERCEIRO = NULL, TPFSTC = NULL, DataMvStock = NULL"),
            QStringLiteral("UPDATE DOCGCLIN SET %1").arg(comoOErp),
            QStringLiteral("UPDATE DOCGCLIN SET TERCEIRO = NULL, TPFSTC = NULL, DataMvStock = "
                           "NULL WHERE NNUMDOC % 2 = 0")};
        for (const QString &linhasAssim : comoVemAsLinhas) {
            db().Executa(linhasAssim);
            // Any name other than "vendas" and "outros" reads the purchases, so a new kind of read
            // needs its own branch here as well as its data row.
            const RecordsetPtr rs = leitura == QLatin1String("vendas")
                                        ? m_repo.UltimasVendasCliente(db(), artigo, cliente)
                                    : leitura == QLatin1String("outros")
                                        ? m_repo.VendasOutrosClientes(db(), artigo, cliente)
                                        : m_repo.Compras(db(), artigo);
            QCOMPARE(campos(rs), colunas);
            QCOMPARE(linhas(rs, colunas), esperados);
        }
    }

    void supplierQuotesTheTenNewest()
    {
        // The shop has eleven quotes, from 0 to 10 days old, priced 5 + days / 100. The ten newest
        // therefore run from 5.00 to 5.09, and the one of day 10 is left out.
        const RecordsetPtr rs = m_repo.UltimoPrecoFornecedor(db(), QStringLiteral("ART"));
        QCOMPARE(campos(rs), (QStringList{"Artigo", "Data", "Código", "Nome", "Referencia", "Preco",
                                          "Obs", "Id_Preco"}));
        // Id_Preco is checked among the columns above but not by value, since the shop's inserts
        // do not set it.
        const QStringList todos =
            linhas(rs, {"Artigo", "Data", "Código", "Nome", "Referencia", "Preco", "Obs"});
        QCOMPARE(todos.size(), 10);
        // A supplier the ERP does not have still gives its price.
        QCOMPARE(todos.first(), QStringLiteral("ART|0|F9|null|R0|5.00|cotação 0"));
        QCOMPARE(todos.last(), QStringLiteral("ART|9|F1|Peças Norte|R9|5.09|cotação 9"));
        QVERIFY(m_repo.UltimoPrecoFornecedor(db(), QStringLiteral("SEM"))->Eof());
    }

    void newLinesOfAConsultationStoredWhole()
    {
        // Holds the clock at Agora while the test runs, so that the moment stored with the new
        // lines is known.
        ClockOverride relogio(AttendanceShop::Agora);
        MessageBoxScript caixas;
        // Starts from the customer's four stored consultations, as new lines are added to the same
        // recordset that was read. The write has to tell the two kinds apart and insert only the
        // new.
        const RecordsetPtr dt = m_repo.Artigos_Ler(db(), QStringLiteral("C1"));
        // Fills just the four fields a new line brings. Data and Id_Preco stay unset, so the date
        // found in the table afterwards comes from the write and not from here.
        const auto nova = [&](const QString &artigo, double preco, double qtd) {
            dt->AddNew();
            dt->setValue(QStringLiteral("Artigo"), artigo);
            dt->setValue(QStringLiteral("Preco"), preco);
            dt->setValue(QStringLiteral("Qtd"), qtd);
            dt->setValue(QStringLiteral("Obs"), QStringLiteral("balcão"));
            dt->Update();
        };
        // Stored lines only: nothing to add.
        QVERIFY(
            m_repo.consulta_Escrever(db(), dt, QStringLiteral("C1"), Operador(), {}, {}, {}, {}));
        // C1's four and C2's one, as the shop made them: a write with nothing new succeeds and
        // inserts nothing.
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM kvr_Precos_Clientes")), 5);

        nova(QStringLiteral("NOV"), 19.5, 3);
        nova(QStringLiteral("ART"), 11, 1);
        QVERIFY(m_repo.consulta_Escrever(db(), dt, QStringLiteral("C1"), Operador(),
                                         QStringLiteral("501234567"), QStringLiteral("210000001"),
                                         QStringLiteral("910000001"), QStringLiteral("AA-00-01")));
        // Added beside what the customer had, an article already consulted included.
        const RecordsetPtr novas = db().AbreRecordset(QStringLiteral(
            "SELECT Artigo, Data, Preco, Quantidade, Obs, Utilizador, Nif, Telefone, Movel, "
            "Matricula FROM kvr_Precos_Clientes WHERE Cliente = 'C1' AND Utilizador = 'ana' "
            "ORDER BY Artigo"));
        // The contacts are given once per call and stored on every line added. The shop's own
        // consultations carry the user 'x', so the filter on 'ana' leaves just the two new ones,
        // both dated Agora, hence -2.
        const QString resto = QStringLiteral("balcão|ana|501234567|210000001|910000001|AA-00-01");
        QCOMPARE(linhas(novas, {"Artigo", "Data", "Preco", "Quantidade", "Obs", "Utilizador", "Nif",
                                "Telefone", "Movel", "Matricula"}),
                 (QStringList{"ART|-2|11.00|1.00|" + resto, "NOV|-2|19.50|3.00|" + resto}));
        QVERIFY(caixas.shown().isEmpty());
    }

    void aFailedWriteStoresNothingAndSaysWhere()
    {
        // Shaped as the window's lines, whose cells take any length.
        const RecordsetPtr dt =
            Recordset::createInMemory({{QStringLiteral("Artigo"), FieldType::Text},
                                       {QStringLiteral("Preco"), FieldType::Currency},
                                       {QStringLiteral("Qtd"), FieldType::Currency},
                                       {QStringLiteral("Obs"), FieldType::Text},
                                       {QStringLiteral("Id_Preco"), FieldType::Int32}});
        // The good line goes first and the code too long to store second, so that the failure
        // comes when there may already be an insert to undo.
        for (const QString &artigo :
             {QStringLiteral("ART"), QStringLiteral("CODIGO-LONGO-DEMAIS")}) {
            dt->AddNew();
            dt->setValue(QStringLiteral("Artigo"), artigo);
            dt->setValue(QStringLiteral("Preco"), 1);
            dt->Update();
        }
        MessageBoxScript caixas;
        // Queued before the call, because the box opens inside it and has to find its answer
        // waiting.
        caixas.answer(MessageBoxButton::Ok);
        QVERIFY(
            !m_repo.consulta_Escrever(db(), dt, QStringLiteral("C2"), Operador(), {}, {}, {}, {}));
        QCOMPARE(caixas.shown().size(), 1);
        // Only the ending is compared: the text before it tells the error itself, while the ending
        // names the function and class where it happened.
        QVERIFY2(caixas.shown().first().text.endsWith(
                     QStringLiteral("\r\nNa função consulta_Escrever do repo_NewAtendimento")),
                 qPrintable(caixas.shown().first().text));
        // The one left is C2's own consultation of NOV from the shop. A count of 2 would mean that
        // the ART line had stayed behind.
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM kvr_Precos_Clientes WHERE "
                                         "Cliente = 'C2'")),
                 1);
    }

    void fiveGridsLoadedAndLaidOutInOneGo()
    {
        servico_NewAtendimento servico;
        servico.setBd(&db());
        DataGrid gE, gV, gOv, gC, gU;
        // Nothing else runs in the middle of a load.
        bool correu = false;
        QTimer::singleShot(0, [&correu] { correu = true; });
        // The grids go in as equivalents, sales to the customer, sales to the others and
        // purchases; the one for the supplier quotes comes last, after the article and the
        // customer. All are DataGrid, so the compiler would not notice two of them swapped.
        servico.CarregaGrelhas(gE, gV, gOv, gC, QStringLiteral("ART"), QStringLiteral("C1"), gU);
        QVERIFY(!correu);

        QCOMPARE(linhas(gE, {"ArtigoEquivalente"}), (QStringList{"AB 77", "EQ-1", "MULTI", "Z9"}));
        QCOMPARE(gE.column(QStringLiteral("ArtigoEquivalente")).caption(),
                 QStringLiteral("Equivalência"));
        QCOMPARE(linhas(gV, {"Doc", "Pr"}).first(), QStringLiteral("FAC/A/212025|10.10"));
        // The limits are those of the reads: four documents in each history grid and ten quotes.
        QCOMPARE(gOv.rowCount(), 4);
        QCOMPARE(gC.rowCount(), 4);
        QCOMPARE(gU.rowCount(), 10);

        // What a column should look like once laid out. The texts are UTF-8 and are decoded when
        // compared, since captions such as "Código" have accents.
        struct Esperada
        {
            DataGrid *grelha;
            const char *chave;
            const char *titulo;
            double largura;
            bool soLeitura;
            bool oculta;
        };
        // A sample of columns, not the full layout. One caption may stand for different keys, as
        // "Código" does for Cliente and Fornecedor, which is why columns are looked up by key. The
        // two hidden ones show their key as caption and are not read-only.
        const Esperada esperadas[] = {
            {&gV, "Doc", "Doc", 1800, true, false},
            {&gV, "DATA", "Data Doc.", 1150, true, false},
            {&gOv, "Pr", "Preço", 800, true, false},
            {&gOv, "Cliente", "Código", 800, true, false},
            {&gC, "Fornecedor", "Código", 800, true, false},
            {&gC, "NOME", "Nome", 1000, true, false},
            {&gU, "Artigo", "Artigo", 1500, false, true},
            {&gU, "Nome", "Nome", 3000, true, false},
            {&gU, "Id_Preco", "Id_Preco", 1500, false, true},
        };
        for (const Esperada &e : esperadas) {
            const GridColumn &c = e.grelha->column(QString::fromUtf8(e.chave));
            QCOMPARE(c.caption(), QString::fromUtf8(e.titulo));
            QCOMPARE(c.width(), e.largura);
            QCOMPARE(c.isReadOnly(), e.soLeitura);
            QCOMPARE(c.isHidden(), e.oculta);
        }
        QCOMPARE(gV.column(QStringLiteral("DATA")).format(), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(gU.column(QStringLiteral("Preco")).format(), QStringLiteral("###,###.##"));
        // Every grid but the quotes' in two colours.
        QVERIFY(gC.alternatingRowColors());
        QVERIFY(!gU.alternatingRowColors());
    }

    void lastSalePriceOfTheCustomer_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<QString>("preco");
        // C1's newest line of ART is the higher number of two on its day, at its unit price as
        // stored; newer lines of annulled documents, of series "0", without quantity or of
        // suppliers do not count.
        QTest::newRow("newest by date, then number") << "C1"
                                                     << "ART"
                                                     << "10.1250";
        // C2's newest sale of ART is FAC 5, two days old, at the price the test gives it; the
        // 15.00 of FAC 25 is forty days old.
        QTest::newRow("another customer") << "C2"
                                          << "ART"
                                          << "12.4000";
        QTest::newRow("never sold to him") << "C1"
                                           << "NOV"
                                           << "0.0000";
        QTest::newRow("an equivalent code: no line carries it") << "C1"
                                                                << "EQ-1"
                                                                << "0.0000";
    }
    void lastSalePriceOfTheCustomer()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, artigo);
        QFETCH(QString, preco);
        // C2's line of ART at 12.40 carries no unit price in the movements shop: give it one.
        db().Executa(QStringLiteral("UPDATE DOCGCLIN SET PRUNIT = 12.4 WHERE TPDOCUM = 'FAC' AND "
                                    "NNUMDOC = 5"));
        // Four decimals, so that a price rounded to two would be noticed: FAC 21 must give its
        // stored 10.1250, not the 10.10 that its value over its quantity makes in the history.
        QCOMPARE(
            QString::number(ArticleCheck::lastSalePrice(db(), cliente, artigo).toDouble(), 'f', 4),
            preco);
    }

    void articleInformationInItsPictures_data()
    {
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<bool>("upof");
        QTest::addColumn<QStringList>("esperados"); // category/caption=value, in order
        // The prices 0.9, 0.5 and 1234.5 show as ,90 and ,50 and 1.234,50, and the stock of 12.6
        // as 13. PIC has no supplier quote, yet UPOF is still listed, at ,00.
        QTest::newRow("below one without a leading zero, stock rounded")
            << "PIC" << true
            << QStringList{"Preços/UPV C=,90",      "Preços/PVP 1=,50", "Preços/PVP 2=,00",
                           "Preços/PVP 3=1.234,50", "Preços/UPC=,00",   "Preços/UPV=,00",
                           "Stock/Disponível=13",   "Stock/A Prazo=13", "Doc/MPV=,00",
                           "Doc/Documento=",        "UPOF/UPOF=,00"};
        // Ten entries instead of eleven: without the supplier quote the whole UPOF category is
        // missing, not just its value. A stock of nothing is left blank, whereas a price of
        // nothing shows ,00.
        QTest::newRow("no stock shows nothing; without the supplier quote")
            << "SEM" << false
            << QStringList{"Preços/UPV C=,00",  "Preços/PVP 1=3,00", "Preços/PVP 2=2,50",
                           "Preços/PVP 3=2,00", "Preços/UPC=,00",    "Preços/UPV=,00",
                           "Stock/Disponível=", "Stock/A Prazo=",    "Doc/MPV=,00",
                           "Doc/Documento="};
        QTest::newRow("an unknown article: zeros")
            << "NADA" << true
            << QStringList{"Preços/UPV C=,00",  "Preços/PVP 1=,00", "Preços/PVP 2=,00",
                           "Preços/PVP 3=,00",  "Preços/UPC=,00",   "Preços/UPV=,00",
                           "Stock/Disponível=", "Stock/A Prazo=",   "Doc/MPV=,00",
                           "Doc/Documento=",    "UPOF/UPOF=,00"};
    }
    void articleInformationInItsPictures()
    {
        QFETCH(QString, artigo);
        QFETCH(bool, upof);
        QFETCH(QStringList, esperados);
        // The customer's price is searched some months back, so the day has to be fixed: the
        // document added below is dated five days before Agora and would drop out of the search as
        // real time passes.
        ClockOverride relogio(AttendanceShop::Agora);
        // The customer's own price of PIC, within the last six months.
        AttendanceShop::documento(db(), {"FAC", 40, 3, "C1", 1, 0.9, 0.9, "PIC"});
        PropertyPanel painel;
        // What a fill shows is all its own: nothing of the one before stays.
        painel.addCategory(QStringLiteral("Antes"));
        MessageBoxScript caixas;
        // Takes no database, unlike the reads above; the shop's create has already set bdGlobal.
        ArticleInfoFill::MostraInfoArtigo(painel, artigo, QStringLiteral("C1"),
                                          upof ? ArticleInfoFill::Categories::All
                                               : ArticleInfoFill::Categories::WithoutUpof);
        QStringList mostrados;
        QTreeWidget *arvore = painel.tree();
        // Walks the tree in the order shown, so the comparison covers the order of categories and
        // items as well as their texts. Every category must also be open, or its items would be
        // hidden from the operator.
        for (int c = 0; c < arvore->topLevelItemCount(); ++c) {
            QTreeWidgetItem *categoria = arvore->topLevelItem(c);
            QVERIFY(categoria->isExpanded());
            for (int i = 0; i < categoria->childCount(); ++i)
                mostrados << categoria->text(0) + u'/' + categoria->child(i)->text(0) + u'=' +
                                 categoria->child(i)->text(1);
        }
        QCOMPARE(mostrados, esperados);
        QVERIFY(caixas.shown().isEmpty());
        // Each item tells what it is when chosen.
        arvore->setCurrentItem(arvore->topLevelItem(1)->child(1));
        QCOMPARE(painel.shownDescription(), QStringLiteral("Stock Disponível a prazo"));
    }

private:
    static QString Operador() { return AttendanceShop::Operador; }
};

// Gives the run an application object, which the grids and the panel need as widgets. The class is
// declared in this source and not in a header, so its generated moc code has to be included after
// it.
QTEST_MAIN(tst_AttendanceReads)
#include "tst_AttendanceReads.moc"
