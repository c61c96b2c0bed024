// A long list bound to a data grid is read a page at a time: the first page when it is bound,
// the next ones as the operator scrolls or walks down to them, each row once and in the list's
// order, with an exact count all along; a row added goes after the whole list.

#include "TestDatabase.h"

#include "platform/data/AcessoDados.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PickListModel.h"
#include "tests/support/Controls.h"
#include "tests/support/PostedEvents.h"

#include <QScrollBar>
#include <QtTest>

namespace {

constexpr int Rows = 1000;

QString code(int i)
{
    return QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0'));
}

} // namespace

class tst_DataGridPages : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;

    // The grid's codes, in its order.
    static QStringList codes(DataGrid &grid)
    {
        QStringList out;
        for (int row = 0; row < grid.rowCount(); ++row)
            out << grid.value(row, 0).toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_shop = std::make_unique<TestDatabase>();
        AcessoDados &db = m_shop->db();
        TableDef t(QStringLiteral("Pecas"));
        t.text(QStringLiteral("CODIGO"), 15, true)
            .text(QStringLiteral("GRUPO"), 5)
            .key({QStringLiteral("CODIGO")});
        db.criaTabela(t);
        // Written out of order; ten groups of a hundred.
        db.IniciaTransacao();
        for (int i = 0; i < Rows; ++i) {
            const int n = (i * 7919) % Rows;
            db.Executa(QStringLiteral("INSERT INTO Pecas (CODIGO, GRUPO) VALUES (?, ?)"),
                       {code(n), QStringLiteral("G%1").arg(n % 10)});
        }
        db.ConfirmaTransacao();
    }
    void cleanupTestCase() { m_shop.reset(); }

    void readsPageByPageAsTheOperatorScrolls_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("in the list's own order")
            << "SELECT CODIGO, GRUPO FROM Pecas ORDER BY CODIGO";
        QTest::newRow("in no order of its own") << "SELECT CODIGO, GRUPO FROM Pecas";
        // Ties within each group are broken by the first column.
        QTest::newRow("in an order with ties") << "SELECT CODIGO, GRUPO FROM Pecas ORDER BY GRUPO";
    }
    void readsPageByPageAsTheOperatorScrolls()
    {
        QFETCH(QString, sql);
        RecordsetPtr rs = m_shop->db().abreRecordsetDiferido(sql);
        DataGrid grid;
        grid.resize(400, 300);
        grid.setRecordset(rs);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        // Bound: the first page only, the count exact.
        QCOMPARE(grid.rowCount(), PickListModel::PageSize);
        QCOMPARE(rs->fetchedCount(), PickListModel::PageSize);
        QVERIFY(rs->isDeferred());
        QCOMPARE(rs->RecordCount(), Rows);

        // Scrolled to the end, page after page.
        QScrollBar *bar = grid.verticalScrollBar();
        for (int pages = 1; pages < 2 * Rows / PickListModel::PageSize && rs->isDeferred();
             ++pages) {
            bar->setValue(bar->maximum());
            waitForPostedEvents();
        }
        QVERIFY(!rs->isDeferred());
        QCOMPARE(grid.rowCount(), Rows);
        QCOMPARE(rs->RecordCount(), Rows);
        const QStringList read = codes(grid);
        // Each row once, in the list's order.
        QCOMPARE(QSet<QString>(read.cbegin(), read.cend()).size(), Rows);
        // By code; by group (the code's last digit) then code.
        QStringList expected = read;
        const bool byGroup = sql.endsWith(QLatin1String("GRUPO"));
        std::sort(expected.begin(), expected.end(), [byGroup](const QString &a, const QString &b) {
            if (byGroup && a.right(1) != b.right(1))
                return a.right(1) < b.right(1);
            return a < b;
        });
        QCOMPARE(read, expected);
    }

    void walkingDownReadsTheNextPageAndARowAddedGoesAfterTheLast()
    {
        RecordsetPtr rs = m_shop->db().abreRecordsetDiferido(
            QStringLiteral("SELECT CODIGO FROM Pecas ORDER BY CODIGO"));
        DataGrid grid;
        grid.setAllowAdd(true);
        grid.setRecordset(rs);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();

        // Down from the last row read goes on to the next page, not to a new row.
        grid.setCurrentCell(PickListModel::PageSize - 1, 0);
        Controls::press(Qt::Key_Down);
        QCOMPARE(grid.currentRow(), PickListModel::PageSize);
        QCOMPARE(grid.value(grid.currentRow(), 0).toString(), code(PickListModel::PageSize));
        QCOMPARE(grid.rowCount(), 2 * PickListModel::PageSize);

        // A row added at the end reads the rest first and goes after the last.
        QVERIFY(grid.model()->insertRows(grid.rowCount(), 1));
        QVERIFY(!rs->isDeferred());
        QCOMPARE(grid.rowCount(), Rows + 1);
        QCOMPARE(grid.value(Rows - 1, 0).toString(), code(Rows - 1));
        QVERIFY(grid.value(Rows, 0).toString().isEmpty());
        const QStringList read = codes(grid).mid(0, Rows);
        QCOMPARE(QSet<QString>(read.cbegin(), read.cend()).size(), Rows);
    }
};

QTEST_MAIN(tst_DataGridPages)
#include "tst_DataGridPages.moc"
