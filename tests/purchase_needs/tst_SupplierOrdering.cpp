// Supplier orders made from ticked needs through a real ERP session: which needs qualify, one
// order per supplier in the order of its first need, the lines and their values, the ERP's
// refusal, the articles' supplier-order figures, and the proposals left in the purchase help.

#include "NeedsShop.h"

#include "core/mod_main.h"
#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"
#include "platform/values/ValueConversions.h"
#include "purchase_needs/SupplierOrdering.h"

#include <QtTest>

namespace {

// "A1|2|F1|5|x": article, quantity, supplier, price, tick ("x"). Numbers are currency cells, an
// empty quantity or price an empty text, "null" a null cell. Ids count from 1 in the order given.
QVector<NeedLine> linhas(const QStringList &especificacao)
{
    // The word null is tested before the number is tried, so a null cell and an empty one stay two
    // different inputs. Text that is no number is passed on as it stands.
    const auto valor = [](const QString &texto) {
        if (texto == QLatin1String("null"))
            return QVariant();
        const std::optional<Currency> numero = Currency::fromPlainText(texto);
        return numero ? QVariant::fromValue(*numero) : QVariant(texto);
    };
    QVector<NeedLine> out;
    for (const QString &linha : especificacao) {
        // The split keeps empty parts: "C3|2||3|x" gives an empty supplier in c[2], and a row
        // ending in a bar gives an empty c[4], which reads as unticked. The parts are read without
        // a check on their count, so a row must have its four bars even when cells are empty.
        const QStringList c = linha.split(QLatin1Char('|'));
        NeedLine n;
        n.artigo = c[0];
        n.qtd = valor(c[1]);
        n.fornec = c[2];
        n.prUnit = valor(c[3]);
        n.ticked = c[4] == QLatin1String("x");
        // The reference is made from the article, A1 giving R-A1, so the proposal tests can tell a
        // reference written from these rows from the R-OLD stored beforehand.
        n.refArt = QStringLiteral("R-%1").arg(c[0]);
        // The size is read before the row is appended, so the first need gets 1 and an id equals
        // the row's position in the grid of the test.
        n.id = qint32(out.size() + 1);
        out << n;
    }
    return out;
}

} // namespace

// The tests follow the calls a caller makes: suppliers() names the suppliers from the rows alone,
// order() is then called once for each of them with the whole list of needs, and recordProposals()
// works on the database without an ERP session. Results are read back from the shop's tables, so
// both what is returned and what is stored are checked.
class tst_SupplierOrdering : public QObject
{
    Q_OBJECT

private:
    // Qt Test runs init and cleanup around each data row, so orders, stock figures and purchase
    // help left by one row do not reach the next.
    std::unique_ptr<NeedsShop> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // What every supplier order and line stored shares: "date series/sector @warehouse".
    QStringList datasESeries()
    {
        // DISTINCT folds the lines of the orders into one row as long as date, series, sector and
        // warehouse agree. A single line with another warehouse would give a second row and fail
        // the comparison. The join goes over the full document key, type, series, year and number,
        // so that lines of another document with the same number are not mixed in.
        RecordsetPtr rs = db().AbreRecordset(QStringLiteral(R"(SELECT DISTINCT c.DATA, c.SERIE,
    c.Sector, l.Armazem
FROM DOCGCCAB c
INNER JOIN DOCGCLIN l ON l.TPDOCUM = c.TPDOC AND l.SERIE = c.SERIE AND l.ANO = c.ANO
    AND l.NNUMDOC = c.NNUMDOC
WHERE c.TPDOC = 'ENF')"));
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1 %2/%3 @%4")
                       .arg(rs->value(0).toDate().toString(Qt::ISODate), rs->value(1).toString(),
                            rs->value(2).toString(), rs->value(3).toString());
        return out;
    }

private Q_SLOTS:
    void init() { m_shop = std::make_unique<NeedsShop>(); }
    void cleanup() { m_shop.reset(); }

    void ordersEachSupplierOnceWithItsLinesInOrder_data()
    {
        QTest::addColumn<QStringList>("grelha");
        QTest::addColumn<QStringList>("fornecedores");
        QTest::addColumn<QStringList>("esperadas");
        // One inner list per supplier, in the order of the fornecedores column: the ids of the
        // needs that went into that supplier's order.
        QTest::addColumn<QList<QVector<qint32>>>("ids");

        QTest::newRow("two rows of one supplier: one order of two lines")
            << QStringList{"A1|2|F1|5|x", "B2|3|F1|15|x"} << QStringList{"F1"}
            << QStringList{"F1: A1 2 5, B2 3 15"} << QList<QVector<qint32>>{{1, 2}};
        // Supplier 11 comes first because row 1 is its own, where sorting the codes would put 1
        // first. Row 3 joins the order already begun by row 1, giving ids 1 and 3, then 2.
        QTest::newRow("supplier 11 then supplier 1: two orders, by first row")
            << QStringList{"A1|1|11|5|x", "B2|1|1|15|x", "C3|2|11|4|x"} << QStringList{"11", "1"}
            << QStringList{"11: A1 1 5, C3 2 4", "1: B2 1 15"}
            << QList<QVector<qint32>>{{1, 3}, {2}};
        // Rows 1 to 3 fall out by quantity and row 4 by its empty supplier, though its quantity is
        // 1. The id 5 that remains shows that ids come from the need and not from its place in the
        // order.
        QTest::newRow("zero, empty or null quantity and no supplier are left; negative goes")
            << QStringList{"A1|0|F1|5|x", "B2||F1|5|x", "C3|null|F1|5|x", "A1|1||5|x",
                           "B2|-2|F1|15|x"}
            << QStringList{"F1"} << QStringList{"F1: B2 -2 15"} << QList<QVector<qint32>>{{5}};
        QTest::newRow("unticked rows are left")
            << QStringList{"A1|2|F1|5|", "B2|3|11|15|x"} << QStringList{"11"}
            << QStringList{"11: B2 3 15"} << QList<QVector<qint32>>{{2}};
        // A missing price does not hold a line back as a missing quantity does. The price 7.1234
        // must come through with its four decimals unrounded.
        QTest::newRow("an empty or null price is ordered at 0, decimals kept")
            << QStringList{"A1|1.25|F1||x", "B2|2|F1|null|x", "C3|1|F1|7.1234|x"}
            << QStringList{"F1"} << QStringList{"F1: A1 1.25 0, B2 2 0, C3 1 7.1234"}
            << QList<QVector<qint32>>{{1, 2, 3}};
        // suppliers() is given the rows only and cannot know who is inactive, so this row checks
        // that order() accepts such a supplier.
        QTest::newRow("an inactive supplier is still ordered from")
            << QStringList{"A1|1|F2|5|x"} << QStringList{"F2"} << QStringList{"F2: A1 1 5"}
            << QList<QVector<qint32>>{{1}};
        // With no suppliers the loop places no order, and the stored orders and their dates must
        // be empty too.
        QTest::newRow("nothing ticked: no supplier")
            << QStringList{"A1|2|F1|5|", "B2|3|11|15|"} << QStringList{} << QStringList{}
            << QList<QVector<qint32>>{};
    }
    void ordersEachSupplierOnceWithItsLinesInOrder()
    {
        QFETCH(QStringList, grelha);
        QFETCH(QStringList, fornecedores);
        QFETCH(QStringList, esperadas);
        QFETCH(QList<QVector<qint32>>, ids);

        // The fixed time holds until this object goes out of scope, so it is declared before the
        // first order. The date 2024-06-03 is compared at the end.
        const ClockOverride relogio(QDateTime(QDate(2024, 6, 3), QTime(10, 0)));
        const QVector<NeedLine> necessidades = linhas(grelha);
        QCOMPARE(SupplierOrdering::suppliers(necessidades), fornecedores);

        std::unique_ptr<SessaoApi> sessao = m_shop->connect();
        QVERIFY(sessao);
        SupplierOrdering encomenda(*sessao, SupplierOrderSettings::from(rsParametros));
        ChaveDocumento chave;
        QList<QVector<qint32>> ordenadas;
        // The whole list goes in each time and order() picks the rows of the given supplier
        // itself. The same key variable is passed again for the next supplier, and its type is
        // checked after each call.
        for (const QString &fornecedor : fornecedores) {
            const SupplierOrdering::Outcome o = encomenda.order(fornecedor, necessidades, chave);
            QVERIFY2(o.created, qPrintable(o.message));
            QCOMPARE(chave.TipoDocumento, QStringLiteral("ENF"));
            ordenadas << o.ids;
        }
        // The ids reported by order() are compared apart from the stored orders, since a caller
        // learns from them which needs were ordered.
        QCOMPARE(ordenadas, ids);
        QCOMPARE(m_shop->supplierOrders(), esperadas);
        // Dated today, in the settings' series, sector and warehouse.
        QCOMPARE(datasESeries(),
                 esperadas.isEmpty() ? QStringList() : QStringList{"2024-06-03 A/LOJ @1"});
    }

    void theErpsRefusalComesBackWithItsReason_data()
    {
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("supplier not on file") << "ZZ"
                                              << "ENF"
                                              << "O fornecedor ZZ não existe.";
        QTest::newRow("the settings name a customers' type")
            << "F1"
            << "FAC"
            << "O tipo de documento FAC não é de fornecedores.";
    }
    void theErpsRefusalComesBackWithItsReason()
    {
        QFETCH(QString, fornecedor);
        QFETCH(QString, tipo);
        QFETCH(QString, mensagem);

        std::unique_ptr<SessaoApi> sessao = m_shop->connect();
        QVERIFY(sessao);
        SupplierOrderSettings settings = SupplierOrderSettings::from(rsParametros);
        // The other settings stay as read from the parameters, so the document type is the one
        // cause left for a refusal in the customers' type row.
        settings.tpDoc = tipo;
        SupplierOrdering encomenda(*sessao, settings);
        ChaveDocumento chave;
        const SupplierOrdering::Outcome o = encomenda.order(
            fornecedor, linhas({QStringLiteral("A1|2|%1|5|x").arg(fornecedor)}), chave);
        QVERIFY(!o.created);
        QCOMPARE(o.message, mensagem);
        // A refused order still names the needs it was tried for, so the caller can tell which
        // rows the message belongs to.
        QCOMPARE(o.ids, QVector<qint32>{1});
        QCOMPARE(m_shop->supplierOrders(), QStringList());
        // A1 starts with 3 on supplier order in the shop. The need was for 2, so a figure of 5
        // here would mean the refused order had been counted.
        QCOMPARE(m_shop->money(QStringLiteral("SELECT TOTENCFO FROM ARTIGOS WHERE CODIGO = 'A1'")),
                 money("3"));
    }

    void eachOrderRaisesTheArticlesSupplierOrders()
    {
        std::unique_ptr<SessaoApi> sessao = m_shop->connect();
        QVERIFY(sessao);
        SupplierOrdering encomenda(*sessao, SupplierOrderSettings::from(rsParametros));
        // A1 is ordered from two suppliers, so its figure must add up over two documents: 3 at the
        // start, plus 2 from F1, plus 1 from 11, gives 6. B2 starts at 0 and ends at 3.5.
        const QVector<NeedLine> necessidades =
            linhas({"A1|2|F1|5|x", "B2|3.5|11|15|x", "A1|1|11|5|x"});
        ChaveDocumento chave;
        for (const QString &fornecedor : SupplierOrdering::suppliers(necessidades))
            QVERIFY(encomenda.order(fornecedor, necessidades, chave).created);
        const QString encFornecedor =
            QStringLiteral("SELECT TOTENCFO FROM ARTIGOS WHERE CODIGO = ?");
        QCOMPARE(m_shop->money(encFornecedor, {QStringLiteral("A1")}), money("6"));
        QCOMPARE(m_shop->money(encFornecedor, {QStringLiteral("B2")}), money("3.5"));
    }

    void everyRowWithAQuantityLeavesItsProposal_data()
    {
        QTest::addColumn<QStringList>("grelha");
        // Each text reads article/supplier, reference, quantity, next price, date, currency, and
        // PART when DataPart holds the time of the call; a dash stands for a missing date or
        // another DataPart.
        QTest::addColumn<QStringList>("ajuda");

        // The shop's purchase help before: A1 from F1 (reference R-OLD, quantity 6, dated).
        QTest::newRow("an existing row takes reference and price, keeps the rest")
            << QStringList{"A1|2|F1|7.5|x"} << QStringList{"A1/F1 R-A1 6 7.5 2023-05-01 EUR PART"};
        // The tick and the supplier matter for ordering but not here. The A1 row from before stays
        // as it was, its last mark a dash, because no need names it.
        QTest::newRow("a new row, ticked or not, an empty supplier included")
            << QStringList{"B2|1|11|15|", "C3|2||3|x"}
            << QStringList{"A1/F1 R-OLD 6 0 2023-05-01 EUR -", "B2/11 R-B2 1 15 - EUR PART",
                           "C3/ R-C3 1 3 - EUR PART"};
        QTest::newRow("no quantity or no article: nothing")
            << QStringList{"B2|0|11|15|x", "B2||11|15|x", "B2|null|11|15|x", "|1|11|15|x"}
            << QStringList{"A1/F1 R-OLD 6 0 2023-05-01 EUR -"};
        // Article and supplier identify one proposal, so the second need updates the row the first
        // one made: the price ends at 16 and no second row appears.
        QTest::newRow("the same article and supplier twice: the later row last")
            << QStringList{"B2|1|11|15|x", "B2|1|11|16|"}
            << QStringList{"A1/F1 R-OLD 6 0 2023-05-01 EUR -", "B2/11 R-B2 1 16 - EUR PART"};
    }
    void everyRowWithAQuantityLeavesItsProposal()
    {
        QFETCH(QStringList, grelha);
        QFETCH(QStringList, ajuda);

        m_shop->addHelp(QStringLiteral("A1"), QStringLiteral("F1"), QStringLiteral("R-OLD"),
                        QDate(2023, 5, 1), "6");
        // The same instant is set as the clock and compared with DataPart below, so equality marks
        // the rows written by this call.
        const QDateTime agora(QDate(2024, 6, 3), QTime(10, 15));
        const ClockOverride relogio(agora);
        SupplierOrdering::recordProposals(db(), linhas(grelha));

        // The sort keeps the expected texts in a fixed order, whatever order the needs came in.
        RecordsetPtr rs =
            db().AbreRecordset(QStringLiteral("SELECT * FROM AjudaCmp ORDER BY Artigo, Forneced"));
        QStringList guardadas;
        for (; !rs->Eof(); rs->MoveNext()) {
            const QVariant data = rs->value(QStringLiteral("Data"));
            const QVariant parte = rs->value(QStringLiteral("DataPart"));
            guardadas
                << QStringLiteral("%1/%2 %3 %4 %5 %6 %7 %8")
                       .arg(rs->value(QStringLiteral("Artigo")).toString(),
                            rs->value(QStringLiteral("Forneced")).toString(),
                            rs->value(QStringLiteral("RefArt")).toString(),
                            rs->value(QStringLiteral("Qtd")).value<Currency>().toPlainText(),
                            rs->value(QStringLiteral("PrProx")).value<Currency>().toPlainText(),
                            data.isNull() ? QStringLiteral("-")
                                          : data.toDate().toString(Qt::ISODate),
                            rs->value(QStringLiteral("Moeda")).toString(),
                            parte.toDateTime() == agora ? QStringLiteral("PART")
                                                        : QStringLiteral("-"));
            // Both conditions are needed to find a row made by this call: an updated row also
            // carries the new DataPart, but keeps its date of 2023.
            if (parte.toDateTime() == agora && data.isNull()) {
                // A row made here starts with the ERP's neutral values.
                for (const char *zero : {"PrUltFor", "EncUltCp", "Desconto", "PrazoEnt"})
                    QCOMPARE(Mod_Tools::ValorMoeda(rs->value(QLatin1String(zero))), Currency());
                // A null cell and an empty text both read as an empty string here, so either
                // passes.
                for (const char *vazio : {"DescProx", "CustAd1", "CustAd5", "Descr"})
                    QCOMPARE(rs->value(QLatin1String(vazio)).toString(), QString());
            }
        }
        QCOMPARE(guardadas, ajuda);
    }

    void aFailedProposalWritesNone()
    {
        // A reference longer than the purchase help takes refuses the whole press's proposals.
        const QVector<NeedLine> necessidades = linhas({"B2|1|11|15|x", "C3|1|11|15|x"});
        // The fault is put in a copy, so the unchanged needs can be recorded afterwards.
        QVector<NeedLine> comErro = necessidades;
        // The second need is the one at fault. The first is valid on its own, so a count of 0
        // shows that its row is not kept either.
        comErro[1].refArt = QString(31, QLatin1Char('R'));
        QVERIFY_THROWS_EXCEPTION(AppError, SupplierOrdering::recordProposals(db(), comErro));
        QCOMPARE(m_shop->count(QStringLiteral("SELECT COUNT(*) FROM AjudaCmp")), 0);
        // The same database must take the valid needs straight after the failure, which would not
        // work if the failed call had left its own work pending.
        SupplierOrdering::recordProposals(db(), necessidades);
        QCOMPARE(m_shop->count(QStringLiteral("SELECT COUNT(*) FROM AjudaCmp")), 2);
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(tst_SupplierOrdering)
#include "tst_SupplierOrdering.moc"
