// The pick lists: each one's title, width and columns over the rows its callers give, what it
// returns (the first column, hidden or not), and nothing shown when there are no rows to show.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "TestDatabase.h"

#include "core/Clientes.h"
#include "core/Fornecedor.h"
#include "core/Listas.h"
#include "core/cl_Artigos.h"
#include "platform/ui/JanelaLista.h"
#include "tools/ShopDatabase.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {

using Metodo = std::function<QString(Listas &, RecordsetPtr &)>;

// Maps each method name to its member function, so a data row can carry the name as text and the
// test can still call the method. A name missing from this map would make value() return an empty
// std::function, and calling that throws std::bad_function_call; a new list method therefore needs
// its entry here before a data row can use it. noRowsShowNothing walks the same map, so a method
// added here is covered there too.
const QMap<QString, Metodo> &metodos()
{
    static const QMap<QString, Metodo> m{
        {"Clientes", &Listas::Clientes},
        {"Vendedores", &Listas::Vendedores},
        {"Documentos", &Listas::Documentos},
        {"Consultas", &Listas::Consultas},
        {"DocumentosTipo0", &Listas::DocumentosTipo0},
        {"DocumentosTipo1", &Listas::DocumentosTipo1},
        {"Artigos", &Listas::Artigos},
        {"Utilizadores", &Listas::Utilizadores},
        {"Fornecedores", &Listas::Fornecedores},
    };
    return m;
}

// Column widths in twips as the test states them; -1 for a hidden column.
using Larguras = QList<double>;

} // namespace

// Runs the Listas methods against a small shop database that all the slots share. Each test gets
// its rows first, then registers a callback with DialogScript, then calls the list method: the
// callback runs inside that call, checks the window and presses the keys that end it. The callback
// has to be registered before the call, because the method returns the chosen value only once the
// window is done.
class tst_Listas : public QObject
{
    Q_OBJECT

private:
    // Set by initTestCase and released by cleanupTestCase. db() dereferences it unchecked, so it
    // may be used only between those two.
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // The rows a caller gives: one of the readers' lists, or a statement of the caller's.
    RecordsetPtr rows(const QString &source)
    {
        // The source is compared with three reader names; any other text goes to AbreRecordset as
        // SQL, so a misspelt reader name would be run as a statement. The readers are locals that
        // are gone when this function returns, so the recordset has to stay usable without its
        // reader, with just the database still open.
        if (source == QLatin1String("Clientes::Lista")) {
            Clientes reader;
            reader.bd = &db();
            return reader.Lista();
        }
        if (source == QLatin1String("Fornecedor::Lista")) {
            Fornecedor reader;
            reader.bd = &db();
            return reader.Lista();
        }
        if (source == QLatin1String("cl_Artigos::Lista")) {
            cl_Artigos reader;
            reader.bd = &db();
            return reader.Lista();
        }
        return db().AbreRecordset(source);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        const QString cliente = QStringLiteral("INSERT INTO CLIENTES (CODIGO, NUMERO, NOME, "
                                               "NCONTRIB, INACTIVO) VALUES (?, ?, ?, ?, ?)");
        // Inactive rows carry -1, active ones 0. C3 is the inactive customer that Clientes::Lista
        // must leave out, as readerListsOpenDeferredAndFailAsBefore checks.
        db().Executa(cliente, {"C1", 1, "Auto Braga", "501964843", 0});
        db().Executa(cliente, {"C2", 2, "Oficina Norte", "502000000", 0});
        db().Executa(cliente, {"C3", 3, "Antiga", "503000000", -1});
        db().Executa(QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME, NCONTRIB, INACTIVO) VALUES "
                                    "('F1', 'Peças SA', '500100144', 0), "
                                    "('F2', 'Filtros Lda', '500200000', 0)"));
        // B2 is inactive on purpose: the articles row below types "b" and expects B2 back, which
        // works only if cl_Artigos::Lista keeps inactive articles.
        db().Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, INACTIVO) VALUES "
                                    "('A1', 'Filtro', 0), ('B2', 'Pastilhas', -1)"));
    }
    void cleanupTestCase() { m_shop.reset(); }

    void eachListShowsItsColumnsAndReturnsTheFirst_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<double>("largura");
        // One entry for each recordset column, hidden ones included, because the size is compared
        // with the window's column count.
        QTest::addColumn<Larguras>("colunas");
        // The operator types into the filter (on the code column), then moves down some rows.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("down");
        QTest::addColumn<QString>("returned");

        // The typed "c2" is lower case while the code is "C2", so the row also shows that the
        // filter ignores case.
        QTest::newRow("customers")
            << "Clientes"
            << "Clientes::Lista"
            << "Lista de Clientes" << 10000.0 << Larguras{1500, 5000, 1250} << "c2" << 0 << "C2";
        QTest::newRow("sellers")
            << "Vendedores"
            << R"(SELECT '1' AS "Código", 'Rui' AS "Nome" UNION ALL SELECT '2', 'Ana')"
            << "Lista de Vendedores" << 7500.0 << Larguras{1500, 5000} << "" << 1 << "2";
        // The first width is -1, so the key is not on screen, yet it is what the method must
        // return: moving down one row from the first gives FA*8*A*2024, not the visible number 8.
        QTest::newRow("documents to import: the hidden key")
            << "Documentos"
            << R"(SELECT 'FA*7*A*2024' AS "Chave", '7' AS "No.Doc", '15-03-2024' AS "Data",
                  '10,00' AS "Total Doc." UNION ALL SELECT 'FA*8*A*2024', '8', '16-03-2024', '20,00')"
            << "Lista de Documentos" << 6500.0 << Larguras{-1, 2000, 2000, 2000} << "" << 1
            << "FA*8*A*2024";
        QTest::newRow("price consultations: the hidden Id")
            << "Consultas"
            << R"(SELECT '41' AS "Id", 'A1' AS "Artigo", 'Filtro' AS "Nome", '15-03-2024' AS "Data",
                  '9,50' AS "Preço", '3' AS "Stock"
                  UNION ALL SELECT '42', 'B2', 'Pastilhas', '16-03-2024', '20,00', '1')"
            << "Consulta de Preços" << 10500.0 << Larguras{-1, 1500, 4000, 1500, 1500, 1500} << ""
            << 1 << "42";
        QTest::newRow("stored documents")
            << "DocumentosTipo0"
            << R"(SELECT '7' AS "No.Doc", '15-03-2024' AS "Data", 'C1' AS "Cliente",
                  'Auto Braga' AS "Nome Cliente" UNION ALL SELECT '8', '16-03-2024', 'C2', 'Oficina')"
            << "Lista de Documentos" << 6900.0 << Larguras{1000, 1200, 1200, 3000} << "" << 1
            << "8";
        QTest::newRow("stored documents with their key")
            << "DocumentosTipo1"
            << R"(SELECT '7*0*A' AS "Chave", '7' AS "No.Doc", '15-03-2024' AS "Data",
                  'C1' AS "Cliente", 'Auto Braga' AS "Nome Cliente", '0' AS "Preparar"
                  UNION ALL SELECT '8*-1*A', '8', '16-03-2024', 'C2', 'Oficina', '1')"
            << "Lista de Documentos" << 7900.0 << Larguras{-1, 1000, 1200, 1200, 3000, 1000} << ""
            << 1 << "8*-1*A";
        QTest::newRow("articles, inactive ones too")
            << "Artigos"
            << "cl_Artigos::Lista"
            << "Lista de Artigos" << 10000.0 << Larguras{1500, 5000} << "b" << 0 << "B2";
        QTest::newRow("operators")
            << "Utilizadores"
            << R"(SELECT 'ADM' AS "Código", 'Administrador' AS "Nome"
                  UNION ALL SELECT 'OP1', 'Balcão')"
            << "Lista de Utilizadores" << 7000.0 << Larguras{1000, 5000} << "" << 1 << "OP1";
        QTest::newRow("suppliers with their tax number")
            << "Fornecedores"
            << "Fornecedor::Lista"
            << "Lista de Fornecedores" << 10000.0 << Larguras{1000, 5000, 1250} << "f2" << 0
            << "F2";
        // The same method as the row above, given two columns instead of three. Title and window
        // width stay the same and the tax number column is simply absent, so the layout has to
        // follow the columns it receives.
        QTest::newRow("suppliers, code and name only")
            << "Fornecedores"
            << R"(SELECT CODIGO AS "Código", NOME AS "Nome" FROM FORNEC WHERE INACTIVO = 0)"
            << "Lista de Fornecedores" << 10000.0 << Larguras{1000, 5000} << "f1" << 0 << "F1";
    }

    void eachListShowsItsColumnsAndReturnsTheFirst()
    {
        QFETCH(QString, metodo);
        QFETCH(QString, source);
        QFETCH(QString, titulo);
        QFETCH(double, largura);
        QFETCH(Larguras, colunas);
        QFETCH(QString, typed);
        QFETCH(int, down);
        QFETCH(QString, returned);

        Listas listas;
        listas.bd = &db();
        RecordsetPtr rs = rows(source);
        // Stops here if the read failed. A null recordset makes the list methods show nothing,
        // which would otherwise surface later as a puzzling missing window.
        QVERIFY(rs);
        DialogScript dialogs;
        // The lambda captures by reference, which works because it runs during the call at the end
        // of this function, while the locals are alive. A failing QCOMPARE inside it returns from
        // the lambda alone, so the keys further down are then not sent.
        dialogs.expect<JanelaLista>([&](JanelaLista &shown) {
            QCOMPARE(shown.windowTitle(), titulo);
            QCOMPARE(shown.Largura, largura);
            QCOMPARE(shown.Colunas().Count(), colunas.size());
            auto *grid = Controls::find<QTableView>(&shown, QStringLiteral("Grelha"));
            for (int i = 0; i < colunas.size(); ++i) {
                const bool hidden = colunas[i] < 0;
                // Colunas() counts from 1 and the grid's own columns from 0, hence i + 1 here and
                // i on the next line.
                QCOMPARE(shown.Colunas(i + 1).hidden, hidden);
                QCOMPARE(grid->isColumnHidden(i), hidden);
                if (!hidden)
                    QCOMPARE(shown.Colunas(i + 1).width, colunas[i]);
            }
            auto *filter = Controls::find<QLineEdit>(&shown, QStringLiteral("Filtro"));
            filter->setFocus();
            QTest::keyClicks(filter, typed);
            grid->setFocus();
            if (down > 0) {
                // The current cell is placed in the first visible column, since column 0 may be
                // hidden. With widths {-1, 2000, 2000, 2000} the loop stops at 1, and down = 1
                // from row 0 selects row 1. At least one column must be visible for the loop to
                // end.
                int visible = 0;
                while (grid->isColumnHidden(visible))
                    ++visible;
                grid->setCurrentIndex(
                    grid->model()->index(grid->currentIndex().row() + down, visible));
            }
            QTest::keyClick(grid, Qt::Key_Return);
        });
        QCOMPARE(metodos().value(metodo)(listas, rs), returned);
    }

    void closedWithoutChoosingReturnsNothing()
    {
        Listas listas;
        listas.bd = &db();
        RecordsetPtr rs = rows(QStringLiteral("Clientes::Lista"));
        DialogScript dialogs;
        // Escape is sent to the filter box, so cancelling has to work while the operator is typing
        // and not just from the grid.
        dialogs.expect<JanelaLista>([](JanelaLista &shown) {
            QTest::keyClick(Controls::find<QLineEdit>(&shown, QStringLiteral("Filtro")),
                            Qt::Key_Escape);
        });
        QCOMPARE(listas.Clientes(rs), QString());
    }

    void noRowsShowNothing()
    {
        // Any dialog or box shown here fails the test.
        DialogScript dialogs;
        MessageBoxScript boxes;
        Listas listas;
        listas.bd = &db();
        for (auto it = metodos().cbegin(); it != metodos().cend(); ++it) {
            // No rows here means a null RecordsetPtr. A fresh one is made for each method because
            // they take it by non-const reference and could change it.
            RecordsetPtr none;
            QCOMPARE(it.value()(listas, none), QString());
        }
        QCOMPARE(dialogs.shown(), QStringList());
    }

    void readerListsOpenDeferredAndFailAsBefore()
    {
        // The long lists are not fetched when read: they are fetched as the list shows them.
        Clientes clientes;
        clientes.bd = &db();
        RecordsetPtr rs = clientes.Lista();
        // A non-empty source SQL is taken as the sign that the recordset was opened deferred.
        QVERIFY(!rs->sourceSql().isEmpty());
        QStringList codes;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            codes << rs->value(QStringLiteral("Código")).toString();
        QVERIFY(codes.contains(QStringLiteral("C2")));
        QVERIFY(!codes.contains(QStringLiteral("C3"))); // inactive
        // Compared after the walk has reached the end, so the count must agree with the rows
        // actually fetched.
        QCOMPARE(rs->RecordCount(), codes.size());

        // A failed list read still shows the box with the routine, and raises Erro.
        db().Executa(QStringLiteral("ALTER TABLE FORNEC RENAME TO FORNEC_X"));
        Fornecedor fornecedor;
        fornecedor.bd = &db();
        // The spy and the queued Ok answer must both be in place before Lista() runs, since the
        // signal and the box occur inside that call.
        QSignalSpy erro(&fornecedor, &LeitorErp::Erro);
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        const RecordsetPtr none = fornecedor.Lista();
        // The table gets its name back before the checks: a failing QVERIFY leaves the function at
        // once and would otherwise leave FORNEC missing for whatever runs next.
        db().Executa(QStringLiteral("ALTER TABLE FORNEC_X RENAME TO FORNEC"));
        QVERIFY(!none);
        QCOMPARE(erro.size(), 1);
        // Erro carries the low 16 bits of the code: 0x0E37 is 14 * 256 + 55 = 3639.
        QCOMPARE(erro.at(0).at(0).toInt(), 3639); // a missing table: 0x80040E37
        QVERIFY(boxes.shown().constFirst().text.endsWith(
            QStringLiteral("Na função Lista de Fornecedores")));
    }
};

QTEST_MAIN(tst_Listas)
#include "tst_Listas.moc"
