// Storing ERP documents through the session as the desk does: numbering, effects by type, the
// all-or-nothing saves, write-back, finalising, removal and annulment, and the desk's own reads.

#include "ErpShop.h"
#include "FigureReference.h"
#include "ShownFigures.h"

#include "erp/ChaveDocumento.h"
#include "erp/DocumentosGcLin.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

// Saves, changes, annuls and removes documents through a session, then checks the outcome with
// direct SQL on the shop's database as well as on the document objects. Each test function starts
// from a new ErpShop with known stock, so most expected figures are absolute; rows of one data
// table share a shop and either compare with figures taken beforehand or rely on earlier rows
// storing nothing. The session must go before the shop it is connected to. Calls that store, annul
// or finalise give 0 when they succeed and 1 when refused.
class tst_DocumentEngine : public QObject
{
    Q_OBJECT

private:
    // The shop is declared before the session because members are destroyed in reverse order, so
    // the session closes while its database still exists.
    std::unique_ptr<ErpShop> m_shop;
    std::unique_ptr<SessaoApi> m_session;
    // The test function the current shop was made for; init compares it with the running one.
    QByteArray m_function;

    std::shared_ptr<DocumentoComercial> stored(const QString &type, qint32 number,
                                               const QString &series = QStringLiteral("A"),
                                               int year = 2024)
    {
        auto doc = std::dynamic_pointer_cast<DocumentoComercial>(
            m_session->CriaObjecto(QStringLiteral("SageApiNextPlus.DocumentoComercial")));
        // Ler gives 0 when the document was read. Null stands both for that failure and for an
        // object of another class, so callers check the pointer before use.
        if (!doc || doc->Ler(type, number, series, qint16(year)) != 0)
            return nullptr;
        return doc;
    }

private Q_SLOTS:
    // A fresh shop for each test; the rows of one table of cases share theirs.
    void init()
    {
        // init runs before every row, but the function name changes only between tests, so the
        // rows of a table keep their shop. A missing session also forces a new shop, as after the
        // test that drops its session on purpose.
        if (m_function != QTest::currentTestFunction() || !m_session) {
            m_function = QTest::currentTestFunction();
            // The old session is closed first, because the assignment on the next line destroys
            // the shop it is connected to.
            m_session.reset();
            m_shop = std::make_unique<ErpShop>();
            m_session = m_shop->connect();
        }
        QVERIFY(m_session);
    }
    void cleanupTestCase()
    {
        m_session.reset();
        m_shop.reset();
    }

    void storesEachTypeWithItsClassificationStockAndOpenItem_data()
    {
        // The rows run in this order on one shop, so A1's stock goes 10, 8, 6, 4, 2 and then back
        // to 4 and 6 with the two credit notes. It stays above zero, which keeps the average cost
        // at 5; a further outgoing row has to leave that so.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("accounting");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("stock");          // what the document does to A1's stock
        QTest::addColumn<int>("stockValue");     // A1's average cost is 5 throughout
        QTest::addColumn<int>("orders");         // to A1's quantity ordered by customers
        QTest::addColumn<QString>("openAmount"); // to the customer's VLPENDE total
        QTest::addColumn<int>("settled");
        // One line: 2 x A1 at 10.00, VAT 23 %: value 20.00, total 24.60.
        QTest::newRow("invoice") << "FAC" << 4 << 2 << 1 << 2 << 1 << -2 << -10 << 0 << "24.6" << 0;
        // A cash sale is classified like the invoice but is settled at once: no open item is left,
        // and Liquidado is -1 instead of 0.
        QTest::newRow("cash sale") << "VD" << 4 << 2 << 1 << 2 << 1 << -2 << -10 << 0 << "0" << -1;
        QTest::newRow("delivery note")
            << "GR" << 4 << 2 << 0 << 0 << 0 << -2 << -10 << 0 << "0" << 0;
        QTest::newRow("debit note")
            << "ND" << 4 << 2 << 1 << 2 << 1 << -2 << -10 << 0 << "24.6" << 0;
        // A credit note turns the invoice round: 2 units come back at cost 5, worth 10, and the
        // open item is -24.6.
        QTest::newRow("credit note")
            << "NC" << 4 << 2 << 1 << 0 << -1 << 2 << 10 << 0 << "-24.6" << 0;
        QTest::newRow("cash credit note")
            << "NCC" << 4 << 2 << 1 << 0 << -1 << 2 << 10 << 0 << "0" << -1;
        QTest::newRow("quote") << "ORC" << 4 << 2 << 0 << 0 << 0 << 0 << 0 << 0 << "0" << 0;
        // The order takes nothing out of stock; its 2 units are added to the quantity customers
        // have ordered.
        QTest::newRow("customer order")
            << "ENC" << 4 << 2 << 0 << 0 << 0 << 0 << 0 << 2 << "0" << 0;
        QTest::newRow("work sheet") << "DIN" << 0 << 2 << 0 << 0 << 0 << 0 << 0 << 0 << "0" << 0;
        QTest::newRow("reservation, type as the quote generator spells it")
            << "Res" << 0 << 2 << 0 << 0 << 0 << 0 << 0 << 0 << "0" << 0;
    }
    void storesEachTypeWithItsClassificationStockAndOpenItem()
    {
        QFETCH(QString, type);
        QFETCH(int, area);
        QFETCH(int, operation);
        QFETCH(int, accounting);
        QFETCH(int, kind);
        QFETCH(int, sign);
        QFETCH(int, stock);
        QFETCH(int, stockValue);
        QFETCH(int, orders);
        QFETCH(QString, openAmount);
        QFETCH(int, settled);
        // Earlier rows have already moved these figures, so each is read before the save and only
        // the difference is checked.
        const Currency stockBefore = m_shop->stock("A1");
        const Currency valueBefore = m_shop->stockValue("A1");
        const Currency warehouseBefore = m_shop->warehouseStock("A1");
        const Currency ordersBefore = m_shop->customerOrders("A1");
        const Currency openBefore = m_shop->openAmount("C1");
        auto doc = ErpShop::newDocument(*m_session, type, QStringLiteral("C1"),
                                        {{QStringLiteral("A1"), 2, 10}});
        QVERIFY(doc);
        const qint32 number = ErpShop::save(*m_session, *doc);
        // Each row has a type of its own, and numbers run separately by type, so every row gets
        // number 1 although they share the shop.
        QCOMPARE(number, 1);
        qint32 ok = 0;
        QString message;
        m_session->UltimoResultado(ok, message);
        // UltimoResultado gives -1 for success and 0 for failure, unlike the saves themselves,
        // which give 0 for success.
        QCOMPARE(ok, -1);

        RecordsetPtr h = m_shop->db().AbreRecordset(
            QStringLiteral(
                "SELECT TPDOC, AREAG, TPOPER, NATCONTA, TPFSTC, SINALCT, TPTERC, NVIAS, "
                "CONVERT, TOTDOCMB, TotDoc, Liquidado, Vendedor, NumeroContribuinte "
                "FROM DOCGCCAB WHERE TPDOC = ? AND SERIE = 'A' AND ANO = 2024 AND NNUMDOC = 1"),
            {type});
        QCOMPARE(h->RecordCount(), 1);
        QCOMPARE(h->value("TPDOC").toString(), type); // stored as given
        QCOMPARE(h->value("AREAG").toInt(), area);
        QCOMPARE(h->value("TPOPER").toInt(), operation);
        QCOMPARE(h->value("NATCONTA").toInt(), accounting);
        QCOMPARE(h->value("TPFSTC").toInt(), kind);
        QCOMPARE(h->value("SINALCT").toInt(), sign);
        // TPTERC is 2 for a customer; the supplier order further down is stored with 1.
        QCOMPARE(h->value("TPTERC").toInt(), 2);
        QCOMPARE(h->value("NVIAS").toInt(), 0);
        QCOMPARE(h->value("CONVERT").toInt(), 0);
        // 2 x 10.00 is 20.00, VAT at 23 % is 4.60, so both total columns hold 24.60.
        QCOMPARE(h->value("TOTDOCMB").value<Currency>(), money("24.6"));
        QCOMPARE(h->value("TotDoc").value<Currency>(), money("24.6"));
        QCOMPARE(h->value("Liquidado").toInt(), settled);
        // Validar filled what the customer has and the desk did not set.
        QCOMPARE(h->value("Vendedor").toString(), QStringLiteral("1"));
        QCOMPARE(h->value("NumeroContribuinte").toString(), QStringLiteral("501234567"));

        // For the invoice the stock goes from 10 to 8: a difference of -2, the same in the
        // article's total and in its warehouse. The stock value goes from 50 to 40, which is -10.
        QCOMPARE(m_shop->stock("A1") - stockBefore, Currency(stock));
        QCOMPARE(m_shop->warehouseStock("A1") - warehouseBefore, Currency(stock));
        QCOMPARE(m_shop->stockValue("A1") - valueBefore, Currency(stockValue));
        QCOMPARE(m_shop->customerOrders("A1") - ordersBefore, Currency(orders));
        QCOMPARE(m_shop->openAmount("C1") - openBefore, money(qPrintable(openAmount)));
        // Every customer document gets its own name and address row for the desk to update.
        QCOMPARE(m_shop
                     ->value("SELECT Nome FROM TercVDI WHERE Tpdoc = ? AND Serie = 'A' AND "
                             "Ano = 2024 AND Numdoc = 1",
                             {type})
                     .toString(),
                 QStringLiteral("Oficina Silva"));
        // The object now holds the stored document.
        QCOMPARE(doc->Cab.NossoNoDocumento.toInt(), 1);
        QCOMPARE(doc->Linhas(1).Valor.value<Currency>(), money("20"));
    }

    // The line values and totals stored are those of the rule's exact reference, case by case,
    // and reconcile; figures beyond the money range are refused and leave nothing stored.
    void storesTheFiguresOfEveryCase_data() { DocumentFigureCases::addRows(); }
    void storesTheFiguresOfEveryCase()
    {
        QFETCH(FigureCase, figures);
        const ReferenceFigures expected = referenceFigures(figures);
        // The cases share one shop, so a refused one must leave the count where the stored ones
        // before it had brought it.
        const int before = m_shop->count("SELECT COUNT(*) FROM DOCGCCAB");
        auto doc = ErpShop::figuresDocument(*m_session, figures);
        QVERIFY(doc);
        // The document is prepared and saved here directly, not with ErpShop::save, because the
        // overflowing cases need the return code and the message of a failed GravaDocumento.
        m_session->PreparaDocumento(1, *doc);
        if (expected.overflows) {
            QCOMPARE(m_session->GravaDocumento(1, *doc), 1);
            QCOMPARE(ErpShop::lastMessage(*m_session), QStringLiteral("Valor fora dos limites."));
            QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB"), before);
            return;
        }
        QCOMPARE(m_session->GravaDocumento(1, *doc), 0);
        // The number comes from the document itself: the cases before this one have used up an
        // unknown count of quote numbers.
        const ChaveDocumento key{2024, QStringLiteral("ORC"), QStringLiteral("A"),
                                 doc->Cab.NossoNoDocumento.toInt()};
        // The figures are read back from the rows, so a wrong column or a rounding made while
        // storing shows even when the object in memory is right.
        const ShownFigures stored = storedFigures(*m_shop, key);
        QCOMPARE(stored.values, expected.values);
        QCOMPARE(stored.totals, expected.storedTotals());
        // Equality with the reference is not all: the lines and totals must also agree among
        // themselves. An empty text means that they do; otherwise it names the difference.
        const QString fault = reconciliationFault(figures, stored.values, stored.totals);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The document object the save filled in carries them too.
        for (int i = 0; i < expected.values.size(); ++i)
            QCOMPARE(doc->Linhas(i + 1).Valor.value<Currency>(), expected.values[i]);
    }

    void numbersAreUniqueAndGapFreeWhenTwoSessionsSaveAtOnce()
    {
        constexpr int perSession = 8;
        // Each thread writes just the slot of its own index and the test reads them after both
        // have ended, so they need no lock. Failures are kept as text and compared in the main
        // thread.
        QVector<qint32> numbers[2];
        QString failures[2];
        QVector<QThread *> threads;
        for (int t = 0; t < 2; ++t)
            threads << QThread::create([&, t] {
                // Each thread opens a session of its own, so the two saves meet in the database
                // and not in a shared object.
                std::unique_ptr<SessaoApi> session = m_shop->connect();
                if (!session) {
                    failures[t] = QStringLiteral("no connection");
                    return;
                }
                for (int i = 0; i < perSession; ++i) {
                    auto doc = ErpShop::newDocument(
                        *session, QStringLiteral("FAC"), QStringLiteral("C1"),
                        {{QStringLiteral("A1"), 1, 10}, {QStringLiteral("B2"), 1, 20}});
                    if (!doc || session->GravaDocumento(1, *doc) != 0) {
                        failures[t] = ErpShop::lastMessage(*session);
                        return;
                    }
                    numbers[t] << doc->Cab.NossoNoDocumento.toInt();
                }
            });
        for (QThread *t : threads)
            t->start();
        for (QThread *t : threads) {
            // A deadlock between the two sessions shows as a failed wait after 60 seconds instead
            // of a test that hangs.
            QVERIFY(t->wait(60000));
            delete t;
        }
        QCOMPARE(failures[0], QString());
        QCOMPARE(failures[1], QString());
        QVector<qint32> all = numbers[0] + numbers[1];
        std::sort(all.begin(), all.end());
        QVector<qint32> expected;
        for (int n = 1; n <= 2 * perSession; ++n)
            expected << n;
        // Sorted, the 16 numbers must be exactly 1 to 16: a number given twice would repeat in the
        // list, and a number lost would leave a gap and push the last one past 16.
        QCOMPARE(all, expected);
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB"), 2 * perSession);
        // 16 documents of two lines each make 32 lines, which is 4 x 8.
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCLIN"), 4 * perSession);
        // 16 units leave a stock of 10, so it ends at -6: a save is not refused for lack of stock,
        // and a lost update between the sessions would leave a higher figure.
        QCOMPARE(m_shop->stock("A1"), Currency(10 - 2 * perSession));
    }

    void twoSessionsAnnullingOneDocumentUndoItOnce()
    {
        auto doc =
            ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"),
                                 {{QStringLiteral("A1"), 4, 10}, {QStringLiteral("B2"), 2, 20}});
        QCOMPARE(ErpShop::save(*m_session, *doc), 1);
        // Both threads connect first and then wait on go, so connecting, which takes its own time,
        // does not keep the two annulments apart.
        QSemaphore connected, go;
        // -2 is a value neither result may keep: if a thread does not connect, the sum checked
        // below cannot come to 1.
        int results[2] = {-2, -2};
        QVector<QThread *> threads;
        for (int t = 0; t < 2; ++t)
            threads << QThread::create([&, t] {
                std::unique_ptr<SessaoApi> session = m_shop->connect();
                // Released even when the session is null, or the main thread would wait for ever
                // for the second one.
                connected.release();
                go.acquire();
                if (!session)
                    return;
                ChaveDocumento key{2024, QStringLiteral("FAC"), QStringLiteral("A"), 1};
                QVariant out;
                results[t] = session->AnulaDocumento(1, key, out);
            });
        for (QThread *t : threads)
            t->start();
        connected.acquire(2);
        go.release(2);
        for (QThread *t : threads) {
            QVERIFY(t->wait(60000));
            delete t;
        }
        QCOMPARE(results[0] + results[1], 1); // one annulled it, the other was refused
        // The sale had taken 4 units, leaving 6. One annulment brings back 10; two would give 14,
        // and B2 would stand at 6 instead of 4.
        QCOMPARE(m_shop->stock("A1"), Currency(10));
        QCOMPARE(m_shop->stockValue("A1"), Currency(50));
        QCOMPARE(m_shop->stock("B2"), Currency(4));
        QCOMPARE(m_shop->openAmount("C1"), Currency(0));
    }

    void failedSaveLeavesNoTraceAndGivesItsNumberBack()
    {
        // The third line's description is longer than its column: the database refuses it after
        // the number, header, first lines, stock and open item were already written.
        auto doc = ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"),
                                        {{QStringLiteral("A1"), 2, 10},
                                         {QStringLiteral("B2"), 1, 20},
                                         {QStringLiteral("A1"), 1, 10}});
        QVERIFY(doc);
        doc->Linhas(3).Descricao = QString(81, u'x');
        // GravaDocumento is called directly because ErpShop::save would print the failure this
        // test expects.
        QCOMPARE(m_session->GravaDocumento(1, *doc), 1);
        qint32 ok = 0;
        QString message;
        m_session->UltimoResultado(ok, message);
        QCOMPARE(ok, 0);
        QVERIFY(!message.isEmpty());
        // The object must not believe it is stored, or the corrected save below would be taken as
        // a write-back of a document that does not exist.
        QVERIFY(!doc->storedKey());
        // The shop is new, so every table the save touches must be empty again. NUMERACAO is among
        // them: even the counter's row, made by this save, has to go.
        for (const char *table : {"DOCGCCAB", "DOCGCLIN", "PENDENTE", "TercVDI", "NUMERACAO"})
            QCOMPARE(
                m_shop->count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))),
                0);
        QCOMPARE(m_shop->stock("A1"), Currency(10));
        QCOMPARE(m_shop->stockValue("A1"), Currency(50));
        QCOMPARE(m_shop->warehouseStock("B2"), Currency(4));

        // Corrected, the same object stores with number 1: the failure took no number.
        doc->Linhas(3).Descricao = QStringLiteral("Filtro");
        // Number 1 again shows both that the counter went back and that the same object can be
        // saved after a failure.
        QCOMPARE(ErpShop::save(*m_session, *doc), 1);
    }

    void refusesWhatTheErpCannotStore_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown type") << "XYZ"
                                      << "A"
                                      << "C1"
                                      << "A1"
                                      << "tipo de documento XYZ";
        // Series "R" does exist for invoices, as the finalising test uses it; the refusal is about
        // the pair of type and series.
        QTest::newRow("series of another type") << "VD"
                                                << "R"
                                                << "C1"
                                                << "A1"
                                                << "série \"R\"";
        QTest::newRow("unknown customer") << "FAC"
                                          << "A"
                                          << "C9"
                                          << "A1"
                                          << "cliente C9";
        QTest::newRow("unknown article") << "FAC"
                                         << "A"
                                         << "C1"
                                         << "ZZ"
                                         << "artigo ZZ";
        // The type decides which table the party is looked up in: with ENF, C1 is sought among the
        // suppliers, and so the message speaks of a supplier.
        QTest::newRow("supplier type for a customer") << "ENF"
                                                      << "A"
                                                      << "C1"
                                                      << "A1"
                                                      << "fornecedor C1";
    }
    void refusesWhatTheErpCannotStore()
    {
        QFETCH(QString, type);
        QFETCH(QString, series);
        QFETCH(QString, customer);
        QFETCH(QString, article);
        QFETCH(QString, message);
        auto doc = ErpShop::newDocument(*m_session, type, customer, {{article, 1, 10}},
                                        QDate(2024, 3, 15), series);
        QVERIFY(doc);
        QCOMPARE(m_session->GravaDocumento(1, *doc), 1);
        QVERIFY(!doc->storedKey());
        QVERIFY2(ErpShop::lastMessage(*m_session).contains(message),
                 qPrintable(ErpShop::lastMessage(*m_session)));
        // No row of this table stores anything, so the count is zero for every row even though
        // they share the shop.
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB"), 0);
    }

    // More articles than one read of them takes: each line finds its own article whatever the
    // letter case it was typed in (lines of one article in two spellings share its stock), and a
    // code nobody has refuses the whole document wherever it stands. The refusals come first:
    // the rows of the table share one shop.
    void longDocumentFindsEachArticleWhateverItsSpelling_data()
    {
        QTest::addColumn<int>("unknownLine"); // 0: every code is known
        QTest::newRow("unknown code among the first lines") << 3;
        QTest::newRow("unknown code past the first read") << 24;
        QTest::newRow("every code known") << 0;
    }
    void longDocumentFindsEachArticleWhateverItsSpelling()
    {
        QFETCH(int, unknownLine);
        constexpr int Articles = 25;
        // Gives X01 to X25. The fixed width of two digits keeps the codes distinct and easy to
        // match with their line number.
        const auto code = [](int i) {
            return QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0'));
        };
        // The rows share the shop, so the first one adds the articles and the later ones find X01
        // already there; adding them again would repeat the codes.
        if (m_shop->count("SELECT COUNT(*) FROM ARTIGOS WHERE CODIGO = 'X01'") == 0)
            for (int i = 1; i <= Articles; ++i)
                m_shop->db().Executa(
                    QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, IVA, UnBase, PVPSIVA, "
                                   "STDISP, VLREXIST, ArtouDes) VALUES (?, ?, 1, 'UN', 10, 10, "
                                   "40, 0)"),
                    {code(i), QStringLiteral("Peça %1").arg(i)});
        QVector<TestLine> lines;
        // Odd codes are typed as stored and even ones in lower case, such as "x02". Quantities go
        // 2, 3, 1 and repeat, so a line matched to its neighbour's article would leave a wrong
        // stock.
        for (int i = 1; i <= Articles; ++i)
            lines << TestLine{i % 2 ? code(i) : code(i).toLower(), Currency(i % 3 + 1),
                              Currency(10)};
        lines << TestLine{QStringLiteral("A1"), 1, 10} << TestLine{QStringLiteral("a1"), 2, 10};
        // Lines count from 1 and the vector from 0, so 24 replaces the code at index 23, which
        // lies among the articles and before the two A1 lines.
        if (unknownLine > 0)
            lines[unknownLine - 1].article = QStringLiteral("NADA");
        auto doc =
            ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"), lines);
        QVERIFY(doc);

        if (unknownLine > 0) {
            QCOMPARE(m_session->GravaDocumento(1, *doc), 1);
            QVERIFY2(ErpShop::lastMessage(*m_session).contains(QStringLiteral("artigo NADA")),
                     qPrintable(ErpShop::lastMessage(*m_session)));
            QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCLIN"), 0);
            // The last article and A1 stand at opposite ends of what a partly applied save could
            // have touched; both must still have their 10 units.
            QCOMPARE(m_shop->stock(code(Articles)), Currency(10));
            QCOMPARE(m_shop->stock("A1"), Currency(10));
            return;
        }
        QCOMPARE(ErpShop::save(*m_session, *doc), 1);
        RecordsetPtr stored = m_shop->db().AbreRecordset(
            QStringLiteral("SELECT ARTIGO FROM DOCGCLIN ORDER BY NumLinha"));
        QCOMPARE(stored->RecordCount(), Articles + 2);
        // The counter and the recordset move together, since the lines come back ordered by their
        // number.
        for (int i = 1; i <= Articles; ++i, stored->MoveNext()) {
            QCOMPARE(stored->value(0).toString(), code(i)); // as the articles table spells it
            QCOMPARE(m_shop->stock(code(i)), Currency(10 - (i % 3 + 1)));
            // The articles were added with a total stock of 10 but without any in the warehouse,
            // so X01, sold twice, ends at 8 in total and at -2 in warehouse 1.
            QCOMPARE(m_shop->warehouseStock(code(i)), Currency(-(i % 3 + 1)));
        }
        // Two lines, "A1" with 1 and "a1" with 2, take 3 units in all: 10 becomes 7, worth 35 at
        // cost 5. If each line had started from the stock first read, one of them would be lost.
        QCOMPARE(m_shop->stock("A1"), Currency(7));
        QCOMPARE(m_shop->stockValue("A1"), Currency(35));
        QCOMPARE(m_shop->warehouseStock("A1"), Currency(7));
    }

    void writeBackAppliesTheNewLinesAndReversesTheOldOnes()
    {
        auto doc =
            ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"),
                                 {{QStringLiteral("A1"), 2, 10}, {QStringLiteral("B2"), 1, 20}});
        QVERIFY(doc);
        QCOMPARE(ErpShop::save(*m_session, *doc), 1);
        QCOMPARE(m_shop->stock("B2"), Currency(3));

        // As the editor writes back: removed lines first, changed lines by position, new lines
        // added, the header members, then ActualizaDocumento around PermiteAlterar.
        auto loaded = stored(QStringLiteral("FAC"), 1);
        // A second object is read from the database, as an editor would do, so the write-back has
        // to rely on the stored rows and not on what the first object remembers.
        QVERIFY(loaded);
        QCOMPARE(loaded->Linhas.Count(), 2);
        loaded->RetiraLinha(2);  // B2 goes back to stock
        // Asking for a line that is not there is ignored: the count stays at 1 and the removal
        // before it stands.
        loaded->RetiraLinha(77); // a number the document does not have
        QCOMPARE(loaded->Linhas.Count(), 1);
        loaded->Linhas(1).Quantidade = 5;
        loaded->Cab.Processo = QStringLiteral("OBRA-7");
        ErpShop::addLine(*m_session, *loaded, {QStringLiteral("C3"), 1, 40});
        // Position and number part here: after the removal the new line is second in the list but
        // has number 3, as number 2 belonged to the removed line.
        QCOMPARE(loaded->Linhas(2).NumeroDaLinha.toInt(), 3);   // never reuses a removed number
        QCOMPARE(m_session->ActualizaDocumento(1, *loaded), 1); // not while PermiteAlterar is off
        m_session->PermiteAlterar = true;
        QCOMPARE(m_session->ActualizaDocumento(1, *loaded), 0);
        m_session->PermiteAlterar = false;

        // A1 had 8 left after 2 were sold. The old 2 come back and 5 go out, which leaves 5, worth
        // 25. Applying the new quantity without reversing the old one would leave 3.
        QCOMPARE(m_shop->stock("A1"), Currency(5));
        QCOMPARE(m_shop->stockValue("A1"), Currency(25));
        QCOMPARE(m_shop->stock("B2"), Currency(4));
        QCOMPARE(m_shop->stockValue("B2"), Currency(60));
        QCOMPARE(m_shop->stock("C3"), Currency(-1)); // taken out with nothing in stock
        QCOMPARE(m_shop->warehouseStock("C3"), Currency(-1));
        // 5 x 10 at 23 % and 1 x 40 at 13 %: 61.50 + 45.20.
        QCOMPARE(m_shop->openAmount("C1"), money("106.7"));
        // The open item is replaced and not added to; a second one would leave the customer owing
        // for both versions.
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM PENDENTE"), 1);
        QCOMPARE(m_shop->value("SELECT Processo FROM DOCGCCAB").toString(),
                 QStringLiteral("OBRA-7"));
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCLIN"), 2);
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB"), 1);

        // Annulling it now undoes exactly what is in force.
        ChaveDocumento key{2024, QStringLiteral("FAC"), QStringLiteral("A"), 1};
        QVariant out;
        QCOMPARE(m_session->AnulaDocumento(1, key, out), 0);
        // The annulment gives back the 5 units now in force, not the 2 of the first save, which
        // would leave A1 at 7.
        QCOMPARE(m_shop->stock("A1"), Currency(10));
        QCOMPARE(m_shop->stockValue("A1"), Currency(50));
        QCOMPARE(m_shop->stock("C3"), Currency(0));
        QCOMPARE(m_shop->openAmount("C1"), Currency(0));
    }

    void annulUndoesEverythingAndClosesTheDocument()
    {
        auto doc = ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"),
                                        {{QStringLiteral("B2"), 3, money("25.5")}});
        QVERIFY(doc);
        QCOMPARE(ErpShop::save(*m_session, *doc), 1);
        // Three of four leave at the average cost 15; the value left is 15.
        QCOMPARE(m_shop->stockValue("B2"), Currency(15));
        // The key is written in lower case although the document is stored as FAC and A: finding
        // it does not depend on the case.
        ChaveDocumento key{2024, QStringLiteral("fac"), QStringLiteral("a"), 1};
        QVariant out;
        QCOMPARE(m_session->AnulaDocumento(3, key, out), 0);
        // On success the output argument is -1, the value that also marks the document as annulled
        // in NVIAS.
        QCOMPARE(out.toInt(), -1);
        QCOMPARE(m_shop->stock("B2"), Currency(4));
        QCOMPARE(m_shop->stockValue("B2"), Currency(60));
        QCOMPARE(m_shop->warehouseStock("B2"), Currency(4));
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM PENDENTE"), 0);
        // count gives back the first column as a whole number, so here it reads a field and counts
        // nothing. NVIAS at -1 marks an annulled document, and the desk's queries leave out rows
        // by it.
        QCOMPARE(m_shop->count("SELECT NVIAS FROM DOCGCCAB"), -1);
        QCOMPARE(m_shop->value("SELECT UTILANUL FROM DOCGCCAB").toString(), ErpShop::user());
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCLIN"), 1); // the record stays

        auto loaded = stored(QStringLiteral("FAC"), 1);
        QVERIFY(loaded);
        QCOMPARE(loaded->Cab.NumeroViasemitidas.toInt(), -1);
        QCOMPARE(m_session->AnulaDocumento(1, key, out), 1);
        QVERIFY(ErpShop::lastMessage(*m_session).contains(QStringLiteral("anulado")));
        // Changing is allowed on purpose, so that the refusal on the next line comes from the
        // annulment and not from the flag.
        m_session->PermiteAlterar = true;
        QCOMPARE(m_session->ActualizaDocumento(1, *loaded), 1);
        // Neither the second annulment nor the refused write-back may give the 3 units back again.
        QCOMPARE(m_shop->stock("B2"), Currency(4));
        QCOMPARE(m_session->AnulaDocumento(2, key, out), 1); // no such mode
    }

    void finalisedDocumentIsNoLongerWrittenBack()
    {
        auto doc = ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"),
                                        {{QStringLiteral("A1"), 1, 10}});
        QVERIFY(doc);
        QCOMPARE(ErpShop::save(*m_session, *doc, 3), 1);
        QCOMPARE(m_session->ServicoDocumentos().Finalizar(2024, QStringLiteral("FAC"),
                                                          QStringLiteral("A"), 1),
                 1); // PermiteAlterar is off
        QVERIFY(!m_session->ServicoDocumentos().UltimaMensagem().isEmpty());
        m_session->PermiteAlterar = true;
        QCOMPARE(m_session->ServicoDocumentos().Finalizar(2024, QStringLiteral("FAC"),
                                                          QStringLiteral("A"), 1),
                 0);
        QCOMPARE(m_shop->count("SELECT FINALIZADO FROM DOCGCCAB"), -1);
        QCOMPARE(m_shop->value("SELECT UTILFINAL FROM DOCGCCAB").toString(), ErpShop::user());
        // The object has held its stored key since the save, so saving it again is a write-back. A
        // finalised document refuses it, and the stock stays at 9 instead of going to 7.
        doc->Linhas(1).Quantidade = 3;
        QCOMPARE(m_session->GravaDocumento(3, *doc), 1);
        QVERIFY(ErpShop::lastMessage(*m_session).contains(QStringLiteral("finalizado")));
        QCOMPARE(m_shop->stock("A1"), Currency(9));

        // Stored already finalised (state -1), as for a recovery series.
        auto recovered = ErpShop::newDocument(*m_session, QStringLiteral("FAC"),
                                              QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}},
                                              QDate(2024, 3, 15), QStringLiteral("R"));
        QVERIFY(recovered);
        // State -1 finalises in the same save, so the user and the date must be there without a
        // call to Finalizar. The number is 1 because series R counts for itself.
        QCOMPARE(ErpShop::save(*m_session, *recovered, -1), 1);
        QCOMPARE(m_shop->count("SELECT FINALIZADO FROM DOCGCCAB WHERE SERIE = 'R'"), -1);
        QCOMPARE(m_shop->value("SELECT UTILFINAL FROM DOCGCCAB WHERE SERIE = 'R'").toString(),
                 ErpShop::user());
        QVERIFY(m_shop->value("SELECT DTFINAL FROM DOCGCCAB WHERE SERIE = 'R'").isValid());

        // Written back with state -1, an open document is finalised with its new lines.
        auto open = ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"),
                                         {{QStringLiteral("A1"), 1, 10}}, QDate(2024, 3, 15),
                                         QStringLiteral("E"));
        QCOMPARE(ErpShop::save(*m_session, *open, 0), 1);
        open->Linhas(1).Quantidade = 2;
        QCOMPARE(m_session->GravaDocumento(-1, *open), 0);
        QCOMPARE(m_shop->count("SELECT FINALIZADO FROM DOCGCCAB WHERE SERIE = 'E'"), -1);
        // Of the 10 units, 1 left with the first document, 1 with the recovered one and 2 with the
        // last after its write-back, so 6 remain.
        QCOMPARE(m_shop->stock("A1"), Currency(6));
    }

    void numberingGoesOnAfterDocumentsStoredPastTheCounter()
    {
        auto first = ErpShop::newDocument(*m_session, QStringLiteral("ORC"), QStringLiteral("C1"),
                                          {{QStringLiteral("A1"), 1, 10}});
        QCOMPARE(ErpShop::save(*m_session, *first), 1);
        // A document put there by other means, not through the engine.
        m_shop->db().Executa(
            QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, SERIE, ANO, NNUMDOC, DATA, "
                           "TERCEIRO) VALUES ('ORC', 'A', 2024, 5, ?, 'C1')"),
            {QDate(2024, 3, 1)});
        // The counter stands at 1 while number 5 is already in the table. The next number must
        // pass the highest one stored, so 6 and not 2; trusting the counter alone would run into
        // number 5 later.
        auto next = ErpShop::newDocument(*m_session, QStringLiteral("ORC"), QStringLiteral("C1"),
                                         {{QStringLiteral("A1"), 1, 10}});
        QCOMPARE(ErpShop::save(*m_session, *next), 6);
        // Another year starts again at 1.
        auto nextYear =
            ErpShop::newDocument(*m_session, QStringLiteral("ORC"), QStringLiteral("C1"),
                                 {{QStringLiteral("A1"), 1, 10}}, QDate(2025, 1, 2));
        QCOMPARE(ErpShop::save(*m_session, *nextYear), 1);
    }

    void removalWaitsForTheNextSaveOfTheSameSession()
    {
        auto doc = ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"),
                                        {{QStringLiteral("A1"), 2, 10}});
        QVERIFY(doc);
        QCOMPARE(ErpShop::save(*m_session, *doc, 3), 1);
        m_session->PermiteAlterar = true;
        // The document is finalised first, which shows that removal and rewriting work where a
        // plain write-back is refused.
        QCOMPARE(m_session->ServicoDocumentos().Finalizar(2024, QStringLiteral("FAC"),
                                                          QStringLiteral("A"), 1),
                 0);
        m_session->PermiteAlterar = false;
        auto second = ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C2"),
                                           {{QStringLiteral("B2"), 1, 20}});
        QCOMPARE(ErpShop::save(*m_session, *second), 2);

        // The editor's confirm of a stored internal-series document: Remover, then the document
        // written again as new, with its lines as new lines.
        auto loaded = stored(QStringLiteral("FAC"), 1);
        QVERIFY(loaded);
        // Remover only notes the removal in the session and reports success. The row is still
        // there and the stock still 8, so nothing is lost if the rewrite never comes.
        QCOMPARE(loaded->Remover(), 0);
        qint32 ok = 0;
        QString message;
        m_session->UltimoResultado(ok, message);
        QCOMPARE(ok, -1);
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB WHERE NNUMDOC = 1"), 1);
        QCOMPARE(m_shop->stock("A1"), Currency(8));

        // A rewrite that fails leaves the stored document exactly as it was.
        auto failing = ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"),
                                            {{QStringLiteral("A1"), 3, 10}});
        QVERIFY(failing);
        failing->Linhas(1).Descricao = QString(81, u'x');
        // The removal and the new document belong to one save: when the new one is refused, the
        // old one has to come back with its lines, its open item and its finalised mark.
        QCOMPARE(m_session->GravaDocumento(3, *failing), 1);
        QCOMPARE(
            m_shop->count("SELECT COUNT(*) FROM DOCGCCAB WHERE NNUMDOC = 1 AND FINALIZADO = -1"),
            1);
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCLIN WHERE NNUMDOC = 1"), 1);
        QCOMPARE(m_shop->stock("A1"), Currency(8));
        QCOMPARE(m_shop->openAmount("C1"), money("24.6"));

        // The next good save replaces it, keeping its number: the series keeps no gap.
        failing->Linhas(1).Descricao = QStringLiteral("Filtro");
        // The removal is still pending after the failed save, so the corrected document takes
        // number 1 and not 3.
        QCOMPARE(ErpShop::save(*m_session, *failing, 3), 1);
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB"), 2);
        // The replacement was saved with state 3, so it is open; the finalised mark went with the
        // document it replaced.
        QCOMPARE(m_shop->count("SELECT FINALIZADO FROM DOCGCCAB WHERE NNUMDOC = 1"), 0);
        // The removed document gives back 2 and the new one takes 3, so 8 becomes 7. The open
        // amount is that of the new lines alone: 3 x 10 with 23 % VAT is 36.90.
        QCOMPARE(m_shop->stock("A1"), Currency(7));
        QCOMPARE(m_shop->openAmount("C1"), money("36.9"));
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM PENDENTE"), 2);
        auto third = ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C2"),
                                          {{QStringLiteral("A1"), 1, 10}});
        // The reused number 1 does not move the counter back: after 1 and 2 the next one is 3.
        QCOMPARE(ErpShop::save(*m_session, *third), 3);

        // A removal whose session closes before any save is dropped.
        loaded = stored(QStringLiteral("FAC"), 2);
        QVERIFY(loaded);
        QCOMPARE(loaded->Remover(), 0);
        // Closing the session drops the pending removal. Were it still in force, the save below
        // would replace document 2 instead of getting number 4.
        m_session->Desligar();
        m_session->Desligar(); // twice is harmless
        m_session = m_shop->connect();
        QVERIFY(m_session);
        auto fourth = ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C2"),
                                           {{QStringLiteral("A1"), 1, 10}});
        QCOMPARE(ErpShop::save(*m_session, *fourth), 4);
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB WHERE NNUMDOC = 2"), 1);
    }

    void readingNumberZeroOrAnUnknownDocumentFailsWithAMessage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("series");
        QTest::addColumn<int>("year");
        // One document, FAC/A/2024/1, is stored, and each row changes one part of that key, so
        // each part is shown to count in the search.
        QTest::newRow("number 0") << "FAC" << 0 << "A" << 2024;
        QTest::newRow("number not stored") << "FAC" << 2 << "A" << 2024;
        QTest::newRow("other year") << "FAC" << 1 << "A" << 2023;
        QTest::newRow("other series") << "FAC" << 1 << "R" << 2024;
        QTest::newRow("other type") << "VD" << 1 << "A" << 2024;
    }
    void readingNumberZeroOrAnUnknownDocumentFailsWithAMessage()
    {
        QFETCH(QString, type);
        QFETCH(int, number);
        QFETCH(QString, series);
        QFETCH(int, year);
        // The first row stores the document and the later rows, on the same shop, find it there. A
        // second one would get number 2, which the second row needs to be missing.
        if (m_shop->count("SELECT COUNT(*) FROM DOCGCCAB") == 0) {
            auto doc = ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"),
                                            {{QStringLiteral("A1"), 1, 10}});
            QCOMPARE(ErpShop::save(*m_session, *doc), 1);
        }
        auto reader = std::dynamic_pointer_cast<DocumentoComercial>(
            m_session->CriaObjecto(QStringLiteral("SageApiNextPlus.DocumentoComercial")));
        QVERIFY(reader);
        QVERIFY(reader->Ler(type, number, series, qint16(year)) != 0);
        QVERIFY(!reader->UltimaMensagem().isEmpty());
        // After a failed read the object holds no key, so a later save could not be taken for a
        // write-back of some other document.
        QVERIFY(!reader->storedKey());
        // The stored one reads back with its header and lines.
        QCOMPARE(reader->Ler(QStringLiteral("fac"), 1, QStringLiteral("A"), 2024), 0);
        QCOMPARE(reader->Cab.Data.toString(), QStringLiteral("15-03-2024"));
        QCOMPARE(reader->Cab.Terceiro.toString(), QStringLiteral("C1"));
        QCOMPARE(reader->Linhas.Count(), 1);
        QCOMPARE(reader->Linhas(1).Artigo.toString(), QStringLiteral("A1"));
        QCOMPARE(reader->Linhas(1).Descricao.toString(), QStringLiteral("Filtro de óleo"));
        QCOMPARE(reader->Linhas(1).taxaIva.toDouble(), 23.0);
        QCOMPARE(reader->Linhas(1).DataMvStock.toString(), QStringLiteral("15-03-2024"));
        QCOMPARE(reader->Linhas(1).NumeroDocumento.toInt(), 1);
    }

    void desksQueriesSeeWhatTheEngineWrote()
    {
        // A failed check inside the lambda leaves only the lambda, so the test goes on and its
        // later comparisons fail as well.
        const auto save = [&](const QString &type, const QString &customer,
                              const QVector<TestLine> &lines, const QDate &date) {
            auto doc = ErpShop::newDocument(*m_session, type, customer, lines, date);
            QVERIFY(doc);
            QVERIFY(ErpShop::save(*m_session, *doc) > 0);
        };
        // The prices 11, 12 and 13 differ by kind of document, so the price queries below show by
        // their result which documents they let through.
        save(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 11}},
             QDate(2024, 1, 10));
        save(QStringLiteral("GR"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 12}},
             QDate(2024, 2, 10));
        save(QStringLiteral("NC"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 11}},
             QDate(2024, 2, 20));
        save(QStringLiteral("DIN"), QStringLiteral("C1"), {{QStringLiteral("S1"), 2, 30}},
             QDate(2024, 3, 1));
        save(QStringLiteral("Res"), QStringLiteral("C1"), {{QStringLiteral("B2"), 1, 25}},
             QDate(2024, 3, 2));
        save(QStringLiteral("VD"), QStringLiteral("C2"), {{QStringLiteral("A1"), 1, 13}},
             QDate(2024, 3, 3));
        save(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("B2"), 1, 26}},
             QDate(2024, 3, 5));
        // This is the B2 invoice of 5 March, the second FAC. Its annulment must take it out of
        // every list that follows.
        ChaveDocumento annulled{2024, QStringLiteral("FAC"), QStringLiteral("A"), 2};
        QVariant out;
        QCOMPARE(m_session->AnulaDocumento(1, annulled, out), 0);

        // The customer's documents (lists of the main window): area 4, operation 2, live.
        RecordsetPtr docs = m_shop->db().AbreRecordset(
            QStringLiteral(
                R"(SELECT TPDOC || '/' || SERIE || '/' || NNUMDOC AS "Doc", DATA AS "Data" FROM DOCGCCAB
                WHERE NVIAS <> -1 AND CONVERT <> -1 AND TPTERC = 2 AND AREAG = 4 AND TPOPER = 2
                  AND TERCEIRO = ? AND SERIE <> '0' ORDER BY DATA DESC)"),
            {QStringLiteral("C1")});
        QStringList list;
        for (docs->MoveFirst(); !docs->Eof(); docs->MoveNext())
            list << docs->value("Doc").toString();
        // Newest first. The annulled invoice is left out by NVIAS, the work sheet and the
        // reservation by their area 0, and the cash sale because it belongs to C2.
        QCOMPARE(list, (QStringList{"NC/A/1", "GR/A/1", "FAC/A/1"}));
        // Work orders and reservations: area 0, the type written in any case.
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB WHERE AREAG = 0 AND TPDOC = 'Din' "
                               "AND TERCEIRO = 'C1'"),
                 1);
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB WHERE AREAG = 0 AND TPDOC = 'RES' "
                               "AND TPOPER = 2 AND TERCEIRO = 'C1'"),
                 1);
        // Open items: the invoice less the credit note.
        QCOMPARE(m_shop->openAmount("C1"), money("0"));
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM PENDENTE WHERE TERCEIRO = 'C1' AND TPTERC = 2 "
                               "AND DEBCRED = 1"),
                 1);
        QCOMPARE(m_shop->openAmount("C2"), Currency(0)); // cash sale
        // An article's last sales: invoices and cash sales, not the delivery note, the credit
        // note or the annulled invoice; newest first.
        RecordsetPtr sales = m_shop->db().AbreRecordset(
            QStringLiteral(
                R"(SELECT h.TERCEIRO, ROUND(l.VALOR / l.QUANT, 2) AS "Pr" FROM DOCGCCAB h
                 JOIN DOCGCLIN l ON h.NNUMDOC = l.NNUMDOC AND h.TPDOC = l.TPDOCUM
                                AND h.SERIE = l.SERIE AND h.ANO = l.ANO
                WHERE h.TPTERC = 2 AND h.AREAG = 4 AND h.NATCONTA = 1 AND h.TPFSTC = 2
                  AND l.QUANT > 0 AND l.ARTIGO = ? AND h.NVIAS <> -1 AND h.SERIE <> '0'
                ORDER BY h.DATA DESC)"),
            {QStringLiteral("A1")});
        // The delivery note has NATCONTA 0 and the credit note TPFSTC 0, so both fall out. The
        // cash sale of 3 March to C2 comes before the invoice of 10 January to C1.
        QCOMPARE(sales->RecordCount(), 2);
        QCOMPARE(sales->value(0).toString(), QStringLiteral("C2"));
        sales->MoveNext();
        QCOMPARE(sales->value(0).toString(), QStringLiteral("C1"));
        // The lowest sale price, by the other definition of a sale (operation 2, sign 1).
        QCOMPARE(
            ErpShop::moneyOf(m_shop->value(R"(SELECT MIN(l.PRUNIT) FROM DOCGCCAB h JOIN DOCGCLIN l
                   ON h.NNUMDOC = l.NNUMDOC AND h.TPDOC = l.TPDOCUM AND h.SERIE = l.SERIE AND h.ANO = l.ANO
                   WHERE h.NVIAS > -1 AND h.TPTERC = 2 AND h.TPOPER = 2 AND h.AREAG = 4
                     AND h.SINALCT = 1 AND l.ARTIGO = 'A1' AND l.PRUNIT <> 0)")),
            Currency(11));
    }

    void supplierOrderComesFromParallelArraysAndIsNotAPurchase()
    {
        m_session->OpcaoCriacao = true;
        ChaveDocumento key;
        const auto order = [&](const QString &supplier, const QStringList &articles,
                               const QVector<double> &quantities) {
            // The arrays are parallel and index 0 is an unused place: the calls below put an empty
            // article and quantity 0 there, and the lines begin at index 1. All arrays must
            // therefore have the same length.
            QStringList empty(articles.size());
            QVector<double> prices(articles.size(), 4.25);
            prices[0] = 0;
            return m_session->CriaDocumento(
                1, 4, QStringLiteral("ENF"), QStringLiteral("LOJ"), QStringLiteral("A"), supplier,
                QString(), QString(), QStringLiteral("15-03-2024"), QString(), QStringLiteral("1"),
                0, QString(), articles, empty, quantities, prices, empty, key);
        };
        QCOMPARE(order(QStringLiteral("F1"), {QString(), "A1", "C3"}, {0, 3, -1}), 0);
        qint32 ok = 0;
        QString message;
        m_session->UltimoResultado(ok, message);
        QCOMPARE(ok, -1);
        QCOMPARE(key.Numero, 1);
        QCOMPARE(key.TipoDocumento, QStringLiteral("ENF"));
        // Three units of A1 are now on order from suppliers, and the negative line takes C3 to -1.
        // The stock stays at 10, since an order brings in no goods.
        QCOMPARE(m_shop->supplierOrders("A1"), Currency(3));
        QCOMPARE(m_shop->supplierOrders("C3"), Currency(-1));
        QCOMPARE(m_shop->stock("A1"), Currency(10));
        // Three entries make two lines; the first place is not stored as an empty line.
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCLIN"), 2);
        // The texts were sent empty, so the stored description is the article's own.
        QCOMPARE(m_shop->value("SELECT Descr FROM DOCGCLIN WHERE NumLinha = 1").toString(),
                 QStringLiteral("Filtro de óleo"));
        QCOMPARE(m_shop->value("SELECT PRUNIT FROM DOCGCLIN WHERE NumLinha = 2").value<Currency>(),
                 money("4.25"));
        QCOMPARE(m_shop->count("SELECT TPTERC FROM DOCGCCAB"), 1);
        // These are the marks by which an invoice from a supplier would be found; an order must
        // not be counted as one.
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB WHERE TPTERC = 1 AND AREAG = 4 AND "
                               "NATCONTA = 1 AND TPFSTC = 1"),
                 0);
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM TercVDI"), 0);

        // Refusals leave nothing and say why.
        QCOMPARE(order(QStringLiteral("F9"), {QString(), "A1"}, {0, 1}), 1);
        m_session->UltimoResultado(ok, message);
        QCOMPARE(ok, 0);
        QVERIFY(message.contains(QStringLiteral("F9")));
        QCOMPARE(order(QStringLiteral("F1"), {QString(), "A1", "ZZ"}, {0, 1, 1}), 1);
        QVERIFY(ErpShop::lastMessage(*m_session).contains(QStringLiteral("ZZ")));
        QCOMPARE(m_shop->count("SELECT COUNT(*) FROM DOCGCCAB"), 1);
        // The refused order had a good line for A1 before the unknown article. Had that line been
        // kept, the figure would be 4.
        QCOMPARE(m_shop->supplierOrders("A1"), Currency(3));
    }

    void conversionMarksTheSourceAndReleasesItsOrder()
    {
        // A customer order, then the goods delivered and invoiced from it, line by line.
        auto orderDoc = ErpShop::newDocument(*m_session, QStringLiteral("ENC"),
                                             QStringLiteral("C1"), {{QStringLiteral("A1"), 3, 10}});
        QCOMPARE(ErpShop::save(*m_session, *orderDoc), 1);
        QCOMPARE(m_shop->customerOrders("A1"), Currency(3));
        auto note = ErpShop::newDocument(*m_session, QStringLiteral("GR"), QStringLiteral("C1"),
                                         {{QStringLiteral("A1"), 3, 10}});
        // These five fields name the line this one comes from: type, year, number, series and line
        // number. Saving the note uses them to close the source and release what it had on order.
        note->Linhas(1).OrDoc = QStringLiteral("ENC");
        note->Linhas(1).Orano = 2024;
        note->Linhas(1).OrNum = 1;
        note->Linhas(1).Orserie = QStringLiteral("A");
        note->Linhas(1).LinhaOriginal = 1;
        QCOMPARE(ErpShop::save(*m_session, *note), 1);
        // The order is marked with CONVERT -1, and its 3 units pass from ordered to delivered: the
        // ordered quantity falls to 0 while the stock goes from 10 to 7.
        QCOMPARE(m_shop->count("SELECT CONVERT FROM DOCGCCAB WHERE TPDOC = 'ENC'"), -1);
        QCOMPARE(m_shop->customerOrders("A1"), Currency(0));
        QCOMPARE(m_shop->stock("A1"), Currency(7));

        // Invoicing the delivery note does not take the goods out a second time.
        auto invoice = ErpShop::newDocument(*m_session, QStringLiteral("FAC"), QStringLiteral("C1"),
                                            {{QStringLiteral("A1"), 3, 10}});
        invoice->Linhas(1).OrDoc = QStringLiteral("GR");
        invoice->Linhas(1).Orano = 2024;
        invoice->Linhas(1).OrNum = 1;
        invoice->Linhas(1).Orserie = QStringLiteral("A");
        invoice->Linhas(1).LinhaOriginal = 1;
        QCOMPARE(ErpShop::save(*m_session, *invoice), 1);
        // The goods left with the delivery note, so the invoice changes only the money side;
        // taking them out again would leave 4.
        QCOMPARE(m_shop->stock("A1"), Currency(7));
        QCOMPARE(m_shop->count("SELECT CONVERT FROM DOCGCCAB WHERE TPDOC = 'GR'"), -1);
        QCOMPARE(m_shop->openAmount("C1"), money("36.9"));

        // A converted document is closed: no annulment.
        ChaveDocumento noteKey{2024, QStringLiteral("GR"), QStringLiteral("A"), 1};
        QVariant out;
        // Refused because the invoice was made from it. The chain can be undone only from its end:
        // first the invoice, then the note.
        QCOMPARE(m_session->AnulaDocumento(1, noteKey, out), 1);
        // Annulling the invoice opens the delivery note again.
        ChaveDocumento invoiceKey{2024, QStringLiteral("FAC"), QStringLiteral("A"), 1};
        QCOMPARE(m_session->AnulaDocumento(1, invoiceKey, out), 0);
        QCOMPARE(m_shop->count("SELECT CONVERT FROM DOCGCCAB WHERE TPDOC = 'GR'"), 0);
        // The invoice had moved no stock, so its annulment gives none back; the goods are still
        // out with the delivery note.
        QCOMPARE(m_shop->stock("A1"), Currency(7));
        // And annulling the delivery note puts the goods back and the order on again.
        QCOMPARE(m_session->AnulaDocumento(1, noteKey, out), 0);
        QCOMPARE(m_shop->stock("A1"), Currency(10));
        QCOMPARE(m_shop->count("SELECT CONVERT FROM DOCGCCAB WHERE TPDOC = 'ENC'"), 0);
        QCOMPARE(m_shop->customerOrders("A1"), Currency(3));
    }

    void processKilledWhileSavingLeavesEachDocumentWholeOrAbsent()
    {
        // The test's own session is closed, so the child alone holds a session on this shop. init
        // sees the missing session and makes a new shop for whatever runs next.
        m_session.reset();
        int reported = 0;
        for (int round = 0; round < 3; ++round) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The password goes through the environment; the arguments carry just the settings
            // file and the folder.
            env.insert(QStringLiteral("TOVREL_TEST_ERP_PASSWORD"), ErpShop::password());
            child.setProcessEnvironment(env);
            child.start(QStringLiteral(ERP_SAVE_LOOP),
                        {m_shop->settingsFile(), m_shop->erpFolder()});
            QVERIFY(child.waitForStarted());
            // Let it store a few, then kill it at a moment of its own: usually mid-transaction.
            QByteArray out;
            // The child prints a line for each number it has stored. The rounds wait for 2, 3 and
            // 4 lines, so each kill comes after some documents were surely stored.
            while (out.count('\n') < 2 + round) {
                QVERIFY2(child.waitForReadyRead(20000), child.readAllStandardError().constData());
                out += child.readAllStandardOutput();
            }
            // A random pause of less than 20 milliseconds moves the kill to a different point of
            // the save each time.
            QThread::usleep(QRandomGenerator::global()->bounded(20000));
            child.kill();
            QVERIFY(child.waitForFinished());
            // Lines printed between the last read and the kill are still in the pipe, and those
            // documents count as reported too.
            out += child.readAllStandardOutput();
            const QList<QByteArray> numbers = out.trimmed().split('\n');
            // All rounds save into the same shop and the numbers go on from round to round, so the
            // highest one reported tells how many must exist.
            reported = std::max(reported, numbers.last().toInt());
        }

        // The checks read through a new connection, opened after the kills.
        std::unique_ptr<AcessoDados> db = m_shop->database().openAnother();
        const auto count = [&](const char *sql) {
            return db->AbreRecordset(QString::fromLatin1(sql))->value(0).toInt();
        };
        if (db->engine() == AcessoDados::Engine::SQLite)
            QCOMPARE(
                db->AbreRecordset(QStringLiteral("PRAGMA integrity_check"))->value(0).toString(),
                QStringLiteral("ok"));
        const int documents = count("SELECT COUNT(*) FROM DOCGCCAB");
        // There may be more than were reported, when the kill came after a document was stored and
        // before its number was printed, but never fewer: a reported document must not be lost.
        QVERIFY(documents >= reported);
        // Every document has all its lines and its side rows, no line lacks its document, and
        // the numbers run from 1 without a gap.
        QCOMPARE(count(R"(SELECT COUNT(*) FROM DOCGCCAB h WHERE (SELECT COUNT(*) FROM DOCGCLIN l
                   WHERE l.TPDOCUM = h.TPDOC AND l.SERIE = h.SERIE AND l.ANO = h.ANO
                     AND l.NNUMDOC = h.NNUMDOC) <> 20)"),
                 0);
        QCOMPARE(count(R"(SELECT COUNT(*) FROM DOCGCLIN l WHERE NOT EXISTS (SELECT 1 FROM DOCGCCAB h
                   WHERE l.TPDOCUM = h.TPDOC AND l.SERIE = h.SERIE AND l.ANO = h.ANO
                     AND l.NNUMDOC = h.NNUMDOC))"),
                 0);
        // With numbers that do not repeat, a highest number equal to the count means no gaps. The
        // counter must agree, so a save cut short also gave its number back.
        QCOMPARE(count("SELECT MAX(NNUMDOC) FROM DOCGCCAB"), documents);
        QCOMPARE(count("SELECT ULTIMO FROM NUMERACAO"), documents);
        QCOMPARE(count("SELECT COUNT(*) FROM PENDENTE"), documents);
        QCOMPARE(count("SELECT COUNT(*) FROM TercVDI"), documents);
        // Each document takes 20 units of A1, so the stock must match the documents that exist; a
        // half-made save would show here even if its rows were gone.
        QCOMPARE(m_shop->stock("A1"), Currency(10 - 20 * documents));
        QCOMPARE(m_shop->warehouseStock("A1"), Currency(10 - 20 * documents));
    }
};

QTEST_MAIN(tst_DocumentEngine)
#include "tst_DocumentEngine.moc"
