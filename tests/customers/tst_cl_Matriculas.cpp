// Documents and customers found by a piece of a plate: the text as typed (its pattern
// characters included) anywhere in the plate or the trailer plate, live documents only, the
// customers of converted and series "0" documents too; on a shop that keeps the table of the
// customers' plates and on one made before it.

#include "CustomerDocumentsShop.h"
#include "ErrorOf.h"
#include "MessageBoxScript.h"
#include "RecordsetText.h"
#include "TestDatabase.h"

#include "core/mod_main.h"
#include "customers/cl_Matriculas.h"
#include "erp/ErpSchema.h"
#include "platform/values/AppError.h"
#include "tools/ShopUpgrade.h"

#include <QtTest>

using namespace CustomerDocumentsShop;
using namespace RecordsetText;

// Searches by plate are checked on a new shop for each test run: init() builds the shop in m_shop,
// optionally takes it back to the older layout, and publishes it through bdGlobal, the way a
// cl_Matriculas built without arguments reaches it. The data rows give one text with the documents
// and customers it must find, and the test sends that text through the three document lists and
// the customer search. A last test drops two tables to tell the two ways of failing apart.
// cleanup() withdraws bdGlobal before the shop goes.
class tst_cl_Matriculas : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init() for each run, so the tables one test drops are there again for the next.
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

private Q_SLOTS:
    // Global data: Qt Test runs each test once per row here, on top of the test's own rows. The
    // ten plate rows below therefore make twenty runs, and aMissingTable() makes two.
    void initTestCase_data()
    {
        QTest::addColumn<bool>("tabela");
        QTest::newRow("plates kept in their table") << true;
        QTest::newRow("a shop made before the table") << false;
    }
    void init()
    {
        QFETCH_GLOBAL(bool, tabela);
        m_shop = std::make_unique<TestDatabase>();
        create(db());
        if (!tabela)
            ShopUpgrade::undo(db());
        // Makes sure the shop really has the layout the global row names; otherwise both rows
        // could test the same one unnoticed.
        QCOMPARE(ErpSchema::keepsPlates(db()), tabela);
        bdGlobal = &db();
    }
    void cleanup()
    {
        // Cleared before the reset, so the global pointer does not outlast the database it points
        // to.
        bdGlobal = nullptr;
        m_shop.reset();
    }

    void platesFindTheTextAsTyped_data()
    {
        // Documents are expected as Doc|Data|Total and customers as Cliente|Nome. The order counts
        // too, since the lists are compared unsorted: the document of 2026-03-02 stands before
        // that of 2026-03-01.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("facturas");
        QTest::addColumn<QStringList>("folhas");
        QTest::addColumn<QStringList>("reservas");
        QTest::addColumn<QStringList>("clientes");
        // Three of these answer one pattern character each; the second is expected for the empty
        // text alone, so a character taken as a wildcard would show as an extra row.
        const QStringList pieces{"FAC/A/20|2025-12-31|1", "FAC/A/21|2025-12-30|1",
                                 "FAC/A/22|2025-12-29|1", "FAC/A/23|2025-12-28|1"};
        QTest::newRow("plate or trailer plate")
            << "12" << QStringList{"FAC/A/9|2026-03-02|5", "FAC/A/1|2026-03-01|100"}
            << QStringList{"DIN/A/128|2026-02-12|80", "din/A/127|2026-02-10|75"}
            << QStringList{"Res/A/3|2026-01-15|30"}
            << QStringList{"C1|Oficina Alfa", "C2|Auto Beta", "C3|Carlos Gama"};
        QTest::newRow("any case") << "ab-12"
                                  << QStringList{"FAC/A/9|2026-03-02|5", "FAC/A/1|2026-03-01|100"}
                                  << QStringList{"din/A/127|2026-02-10|75"}
                                  << QStringList{"Res/A/3|2026-01-15|30"}
                                  << QStringList{"C1|Oficina Alfa", "C2|Auto Beta"};
        QTest::newRow("percent sign") << "P%" << QStringList{pieces[0]} << QStringList{}
                                      << QStringList{} << QStringList{"C3|Carlos Gama"};
        QTest::newRow("underscore") << "P_" << QStringList{pieces[2]} << QStringList{}
                                    << QStringList{} << QStringList{"C3|Carlos Gama"};
        // The C++ literal is two characters, a B and one backslash.
        QTest::newRow("escape character") << "B\\" << QStringList{pieces[3]} << QStringList{}
                                          << QStringList{} << QStringList{"C3|Carlos Gama"};
        // Six invoices, not more: the converted, series 0 and annulled documents of the rows below
        // stay out of the lists even when the text excludes nothing.
        QTest::newRow("empty text: every plate")
            << "" << QStringList{"FAC/A/9|2026-03-02|5", "FAC/A/1|2026-03-01|100"} + pieces
            << QStringList{"DIN/A/128|2026-02-12|80", "din/A/127|2026-02-10|75"}
            << QStringList{"Res/A/3|2026-01-15|30"}
            << QStringList{"C1|Oficina Alfa", "C2|Auto Beta", "C3|Carlos Gama"};
        // The lists leave the document out, yet its customer is still found; the annulled document
        // further down gives neither.
        QTest::newRow("only on a converted document")
            << "CV-12" << QStringList{} << QStringList{} << QStringList{}
            << QStringList{"C2|Auto Beta"};
        QTest::newRow("only on a series 0 document")
            << "S0" << QStringList{} << QStringList{} << QStringList{}
            << QStringList{"C3|Carlos Gama"};
        QTest::newRow("only on an annulled document")
            << "XX-12" << QStringList{} << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("no such plate")
            << "ZZ-99" << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    }
    void platesFindTheTextAsTyped()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, facturas);
        QFETCH(QStringList, folhas);
        QFETCH(QStringList, reservas);
        QFETCH(QStringList, clientes);
        cl_Matriculas m;
        RecordsetPtr fac = m.ListaFac(texto);
        QCOMPARE(fieldNames(fac), (QStringList{"Doc", "Data", "Total"}));
        // The count is checked apart from the rows, as a recordset may report one number and
        // deliver another.
        QCOMPARE(fac->RecordCount(), facturas.size());
        QCOMPARE(documents(fac), facturas);
        QCOMPARE(documents(m.ListaFolhasObra(texto)), folhas);
        QCOMPARE(documents(m.ListaReservas(texto)), reservas);
        RecordsetPtr found = m.PesquisaMatricula(texto);
        // Stops here on a failed search, which gives no recordset to read the fields from.
        QVERIFY(found);
        QCOMPARE(fieldNames(found), (QStringList{"Cliente", "Nome"}));
        QCOMPARE(found->RecordCount(), clientes.size());
        QCOMPARE(rows(found), clientes);
    }

    // The document lists raise their failure to the caller; the customer search shows it in the
    // box and gives no recordset.
    void aMissingTable()
    {
        db().Executa(QStringLiteral("DROP TABLE DOCGCCAB"));
        db().Executa(QStringLiteral("DROP TABLE CLIENTES"));
        cl_Matriculas m;
        const QString texto = QStringLiteral("12");
        // Kept as callables so that each list runs inside errorOf(), which turns the error raised
        // into a code to compare.
        const std::function<void()> listas[] = {[&] { m.ListaFac(texto); },
                                                [&] { m.ListaFolhasObra(texto); },
                                                [&] { m.ListaReservas(texto); }};
        for (const auto &lista : listas)
            QCOMPARE(errorOf(lista), AppError::TableMissing);
        MessageBoxScript boxes;
        // The answer is set before the search, because the box opens while PesquisaMatricula() is
        // still running.
        boxes.answer(MessageBoxButton::Ok);
        QVERIFY(!m.PesquisaMatricula(QStringLiteral("12")));
        QCOMPARE(boxes.shown().size(), 1);
        // Just the end is compared: what comes before it is the description of the error, while
        // the closing line naming the function is fixed.
        QVERIFY2(boxes.shown().constFirst().text.endsWith(
                     QStringLiteral("\r\nNa função PesquisaMatricula do cl_Matriculas")),
                 qPrintable(boxes.shown().constFirst().text));
    }
};

QTEST_MAIN(tst_cl_Matriculas)
#include "tst_cl_Matriculas.moc"
