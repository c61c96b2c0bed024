// The pick list on the engine of the run: the operator's choice by typing and Enter or by a
// double-click, closing without a choice, the hidden first column as the result, lists that
// open without loading their table, and a filter that an index serves.

#include "TestDatabase.h"

#include "platform/data/AcessoDados.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/PickListModel.h"
#include "platform/values/AppError.h"
#include "tests/support/Controls.h"
#include "tests/support/DialogScript.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

namespace {

// Drives a JanelaLista over a small article table that is set up and released around each test. A
// scripted operator is registered first, the list is then run, and where the choice matters the
// returned text is compared with the id or code of the expected row. Two tests go beneath the
// window: one reads the engine's plan for statements built by PickListModel, the other pages
// through a PickListModel directly and compares its rows with an order worked out in C++. The
// tests share the database in m_shop; lists and models are local to each test.
const QString ArticleList =
    QStringLiteral("SELECT ID AS \"Id\", CODIGO AS \"Código\", NOME AS \"Nome\" FROM Artigos "
                   "WHERE CODIGO > ? ORDER BY CODIGO");

// Types key by key, so the field passes through each shorter text on the way: a, ab, then abc.
// Text already in the field is not cleared first.
void typeInto(JanelaLista &list, const QString &text)
{
    auto *filter = Controls::find<QLineEdit>(&list, QStringLiteral("Filtro"));
    filter->setFocus();
    QTest::keyClicks(filter, text);
}

// Literal values in place of the parameters, to ask an engine for the plan of a statement
// (PostgreSQL does not prepare EXPLAIN). The values are the test's own.
QString withLiterals(QString sql, const QVariantList &values)
{
    // Each pass fills the first question mark still left, so the values must stand in the order of
    // the marks: with one empty text, CODIGO > ? becomes CODIGO > ''. The search starts again from
    // the beginning every time, so there must be a mark for each value, and no quoted text in the
    // statement or among the values may contain a question mark.
    for (const QVariant &value : values) {
        const int mark = sql.indexOf(u'?');
        // Text is quoted with its inner quotes doubled, so O'B becomes 'O''B'. Other values go in
        // bare, so 200 stays a number.
        const QString literal =
            value.metaType().id() == QMetaType::QString
                ? u'\'' + value.toString().replace(u'\'', QLatin1String("''")) + u'\''
                : value.toString();
        sql.replace(mark, 1, literal);
    }
    return sql;
}

} // namespace

class tst_JanelaLista : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so a test may add
    // rows or tables without the next one finding them.
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        TableDef t(QStringLiteral("Artigos"));
        // pageIsServedByAnIndex depends on both the key on CODIGO and the index on NOME: without
        // them the plans would have no index to name for those columns.
        t.column(QStringLiteral("ID"), FieldType::Int32, true)
            .text(QStringLiteral("CODIGO"), 15, true)
            .text(QStringLiteral("NOME"), 80)
            .key({QStringLiteral("CODIGO")})
            .index(QStringLiteral("ix_artigos_nome"), {QStringLiteral("NOME")});
        m_shop->db().criaTabela(t);
        // By code the list reads AB%3, ABC-1, abd_2, X1. That order ignores letter case; by
        // character code abd_2 would come last. The fifth row has an empty code, so CODIGO > ''
        // leaves it out and the article list has four rows.
        insert({{1, "ABC-1", "Filtro de óleo"},
                {2, "abd_2", "Pastilhas"},
                {3, "AB%3", "Disco"},
                {4, "X1", "Correia"},
                {5, "", "Sem código"}});
    }
    // The lists and record sets of a test are its locals, already destroyed when this runs, so
    // they do not outlive the database.
    void cleanup() { m_shop.reset(); }

    void operatorChoosesByTypingAndEnter_data();
    void operatorChoosesByTypingAndEnter();
    void doubleClickChoosesAndEscapeChoosesNothing();
    void longListOpensWithoutLoadingItsTable();
    void pageIsServedByAnIndex_data();
    void pageIsServedByAnIndex();
    void rowsBuiltInMemoryAreFilteredThere();
    void statementListShowsItsRows();
    void pagesReadEachRowOnceInATotalOrder_data();
    void pagesReadEachRowOnceInATotalOrder();

private:
    // The texts are UTF-8 literals, which insert converts with fromUtf8 so that accented letters
    // arrive whole.
    struct Row
    {
        int id;
        const char *code;
        const char *name;
    };
    void insert(const QList<Row> &rows)
    {
        for (const Row &row : rows)
            m_shop->db().Executa(
                QStringLiteral("INSERT INTO Artigos (ID, CODIGO, NOME) VALUES (?, ?, ?)"),
                {row.id, QString::fromUtf8(row.code), QString::fromUtf8(row.name)});
    }

    // The script has to be registered before Mostra is called, because Mostra returns the finished
    // choice and leaves no later moment to act. Each callback passed in ends with the gesture
    // meant to close the list: Enter, a double-click, Escape or a plain reject.
    QString show(JanelaLista &list, const std::function<void(JanelaLista &)> &operatorDoes)
    {
        DialogScript dialogs;
        dialogs.expect<JanelaLista>(operatorDoes);
        return list.Mostra();
    }

    // Fills in a list owned by the caller and returns the same object. With deferred false the
    // statement is opened by AbreRecordset instead, which lets a test compare both ways of
    // supplying the rows.
    JanelaLista &articleList(JanelaLista &list, bool deferred = true)
    {
        list.Ligacao = m_shop->db().DevolveLigacao();
        list.Titulo = QStringLiteral("Lista de Artigos");
        list.Largura = 10000;
        // The record set is assigned before Colunas is used, since the three columns come from its
        // fields and are not added by hand.
        list.Recordset = deferred
                             ? m_shop->db().abreRecordsetDiferido(ArticleList, {QStringLiteral("")})
                             : m_shop->db().AbreRecordset(ArticleList, {QStringLiteral("")});
        // Colunas counts from one while the grid's model counts from zero, so this is grid column
        // 0, the id that the list returns.
        list.Colunas(1).hidden = true;
        list.Colunas(2).width = 1500;
        list.Colunas(3).width = 5000;
        return list;
    }

    std::unique_ptr<TestDatabase> m_shop;
};

void tst_JanelaLista::operatorChoosesByTypingAndEnter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("deferred");
    QTest::addColumn<QString>("chosen");

    // With an empty filter, Enter takes the row that is current on opening: AB%3, the first by
    // code, whose id is 3.
    QTest::newRow("nothing typed: the first row") << "" << true << "3";
    QTest::newRow("any letter case") << "abc" << true << "1";
    QTest::newRow("percent is a character") << "ab%" << true << "3";
    QTest::newRow("underscore is a character") << "ABD_" << true << "2";
    // Here articleList uses AbreRecordset, and typing must still narrow the list to abd_2, id 2.
    QTest::newRow("fetched rows are queried again") << "abd" << false << "2";
    // No code starts with zz, so Enter has no row to take and the result is an empty text.
    QTest::newRow("no row: no choice") << "zz" << true << "";
}

void tst_JanelaLista::operatorChoosesByTypingAndEnter()
{
    QFETCH(QString, typed);
    QFETCH(bool, deferred);
    QFETCH(QString, chosen);

    JanelaLista list;
    articleList(list, deferred);
    QCOMPARE(list.Colunas().Count(), 3);
    // The checks inside the lambda return only from the lambda when they fail, not from the test.
    // The choice itself is compared after the list has closed.
    const QString result = show(list, [&](JanelaLista &shown) {
        QCOMPARE(shown.windowTitle(), QStringLiteral("Lista de Artigos"));
        auto *grid = Controls::find<QTableView>(&shown, QStringLiteral("Grelha"));
        QVERIFY(grid->isColumnHidden(0));
        typeInto(shown, typed);
        QTest::keyClick(Controls::find(&shown, QStringLiteral("Filtro")), Qt::Key_Return);
    });
    QCOMPARE(result, chosen);
}

void tst_JanelaLista::doubleClickChoosesAndEscapeChoosesNothing()
{
    JanelaLista list;
    articleList(list);
    const QString chosen = show(list, [](JanelaLista &shown) {
        auto *grid = Controls::find<QTableView>(&shown, QStringLiteral("Grelha"));
        // Down moves the current row from the first to the second, ABC-1. A result of 1 would
        // therefore mean that the list took the current row and not the one double-clicked.
        QTest::keyClick(Controls::find(&shown, QStringLiteral("Filtro")), Qt::Key_Down);
        // Row 2, column 2 is the third row's name, a visible cell; the hidden id column has no
        // area to click. visualRect answers in viewport coordinates, so the click goes to the
        // viewport and not to the grid.
        const QRect cell = grid->visualRect(grid->model()->index(2, 2));
        Controls::doubleClick(grid->viewport(), cell.center());
    });
    QCOMPARE(chosen, QStringLiteral("2")); // the third row by code: AB%3, ABC-1, abd_2

    // The filter leaves X1 as a row that could be chosen, so the empty result shows that Escape
    // discards it.
    JanelaLista again;
    articleList(again);
    QCOMPARE(show(again,
                  [](JanelaLista &shown) {
                      typeInto(shown, QStringLiteral("x"));
                      QTest::keyClick(Controls::find(&shown, QStringLiteral("Grelha")),
                                      Qt::Key_Escape);
                  }),
             QString());
    // The statement has three columns and Colunas counts from one, so 4 is the first number past
    // the end.
    QVERIFY_THROWS_EXCEPTION(AppError, again.Colunas(4));
}

void tst_JanelaLista::longListOpensWithoutLoadingItsTable()
{
    // One transaction spans the ten inserts, so the rows are committed once. Each insert carries
    // 100 rows with 300 bound values, and the ids run from 100 to 1099.
    m_shop->db().IniciaTransacao();
    for (int batch = 0; batch < 10; ++batch) {
        QStringList marks;
        QVariantList values;
        for (int i = 0; i < 100; ++i) {
            const int id = 100 + batch * 100 + i;
            marks << QStringLiteral("(?, ?, ?)");
            values << id << QStringLiteral("L%1").arg(id) << QStringLiteral("Longa %1").arg(id);
        }
        m_shop->db().Executa(QStringLiteral("INSERT INTO Artigos (ID, CODIGO, NOME) VALUES ") +
                                 marks.join(QStringLiteral(", ")),
                             values);
    }
    m_shop->db().ConfirmaTransacao();

    JanelaLista list;
    articleList(list);
    // Kept to ask the record set, once the list has closed, whether opening, scrolling and
    // filtering left it unloaded.
    RecordsetPtr rows = list.Recordset;
    show(list, [&](JanelaLista &shown) {
        QCOMPARE(shown.rowCount(), PickListModel::PageSize);
        auto *grid = Controls::find<QTableView>(&shown, QStringLiteral("Grelha"));
        // Reaching the end of the scroll bar is what makes the view ask its model for more rows.
        // Two full pages must fit in the 1004 listed rows, so the next count holds for a PageSize
        // of at most 502.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(shown.rowCount(), 2 * PickListModel::PageSize);
        typeInto(shown, QStringLiteral("l10"));
        QCOMPARE(shown.rowCount(), 110); // L100 to L109, L1000 to L1099
        shown.reject();
    });
    // Asked before RecordCount, so that the answer speaks for what the list did and not for the
    // count. The 1004 rows are the 1000 added here and the four of init that have a code.
    QVERIFY(rows->isDeferred());
    QCOMPARE(rows->RecordCount(), 1004);
}

void tst_JanelaLista::pageIsServedByAnIndex_data()
{
    QTest::addColumn<QString>("column"); // the filtered column; none for the unfiltered pages
    QTest::newRow("no filter") << "";
    // Columns are named by the labels the statement gives them, not by their names in the table:
    // Código stands for CODIGO and Nome for NOME.
    QTest::newRow("the key") << "Código";
    QTest::newRow("an indexed column") << "Nome";
}

// A page is read through an index.
void tst_JanelaLista::pageIsServedByAnIndex()
{
    QFETCH(QString, column);
    const bool filtered = !column.isEmpty();
    const QString sql = PickListModel::pageStatement(
        ArticleList, column, filtered ? PickListModel::Filter::Range : PickListModel::Filter::None);
    // The values follow the marks in order: first the empty text for the list's own CODIGO > ?,
    // then for a range its two bounds, then 200 and 0. The texts that start with ab lie between
    // the bounds ab and ac.
    const QString statement =
        withLiterals(sql, filtered ? QVariantList{QStringLiteral(""), QStringLiteral("ab"),
                                                  QStringLiteral("ac"), 200, 0}
                                   : QVariantList{QStringLiteral(""), 200, 0});
    QStringList plan;
    if (TestDatabase::isPostgres()) {
        // On a table of five rows PostgreSQL would favour reading it whole, whatever indexes
        // exist. With sequential scans discouraged, one still appears in the plan if no index can
        // serve the statement.
        m_shop->db().Executa(QStringLiteral("SET enable_seqscan = off"));
        RecordsetPtr rs = m_shop->db().AbreRecordset(QStringLiteral("EXPLAIN ") + statement);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            plan << rs->value(0).toString();
    } else {
        RecordsetPtr rs =
            m_shop->db().AbreRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + statement);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            plan << rs->value(QStringLiteral("detail")).toString();
    }
    const QString text = plan.join(u'\n');
    // The engines write the word differently, Index Scan in PostgreSQL and USING INDEX in SQLite,
    // hence the comparison without case. The next check keeps case: SCAN Artigos is SQLite's
    // wording for walking everything, while SEARCH is its word for a lookup by range.
    QVERIFY2(text.contains(QLatin1String("Index"), Qt::CaseInsensitive), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("Seq Scan")) &&
                 !text.contains(QLatin1String("SCAN Artigos")),
             qPrintable(text));
    // SQLite plans by rule: the rows come in the index's order, and only rows of equal values
    // are sorted for the tie-breaker. (PostgreSQL's planner sorts a table this small whole.)
    QVERIFY2(!text.contains(QLatin1String("TEMP B-TREE FOR ORDER BY")), qPrintable(text));
}

void tst_JanelaLista::rowsBuiltInMemoryAreFilteredThere()
{
    // There is no statement or connection behind these rows, so the filter has to work on the
    // record set itself.
    RecordsetPtr rs = Recordset::createInMemory({{QStringLiteral("Id"), FieldType::Int32, 0},
                                                 {QStringLiteral("Artigo"), FieldType::Text, 15}});
    for (const auto &[id, code] : QList<QPair<int, QString>>{{7, "PX1"}, {8, "px2"}, {9, "QY"}}) {
        // AddNew starts a row and Update stores it, so the values are set between the two. Field
        // numbers count from zero here, unlike Colunas below.
        rs->AddNew();
        rs->setValue(0, id);
        rs->setValue(1, code);
        rs->Update();
    }
    JanelaLista list;
    list.Recordset = rs;
    list.Colunas(1).hidden = true;
    const QString chosen = show(list, [](JanelaLista &shown) {
        typeInto(shown, QStringLiteral("Px"));
        QCOMPARE(shown.rowCount(), 2);
        // Px matches PX1 and px2 in either case. Down, pressed in the filter field, moves from the
        // first match to the second, so Enter returns 8 and not 7.
        QTest::keyClick(Controls::find(&shown, QStringLiteral("Filtro")), Qt::Key_Down);
        QTest::keyClick(Controls::find(&shown, QStringLiteral("Filtro")), Qt::Key_Return);
    });
    QCOMPARE(chosen, QStringLiteral("8"));
}

void tst_JanelaLista::statementListShowsItsRows()
{
    JanelaLista list;
    list.Ligacao = m_shop->db().DevolveLigacao();
    list.Titulo = QStringLiteral("Lista de Artigos");
    list.Sql = QStringLiteral(
        "SELECT CODIGO AS \"Código\", NOME AS \"Descrição\" FROM Artigos WHERE (CODIGO > '')");
    // The script is set up here because show calls Mostra, while this list is given its statement
    // in Sql and run by MostraSql.
    DialogScript dialogs;
    dialogs.expect<JanelaLista>([](JanelaLista &shown) {
        auto *grid = Controls::find<QTableView>(&shown, QStringLiteral("Grelha"));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Descrição"));
        QCOMPARE(shown.rowCount(), 4);
        typeInto(shown, QStringLiteral("x"));
        QTest::keyClick(Controls::find(&shown, QStringLiteral("Filtro")), Qt::Key_Return);
    });
    // The first column is the code this time, so the choice comes back as X1 and not as an id.
    QCOMPARE(list.MostraSql(), QStringLiteral("X1"));
}

void tst_JanelaLista::pagesReadEachRowOnceInATotalOrder_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("prefix"); // typed into the filter of the second column
    QTest::addColumn<bool>("groupFirst");
    QTest::addColumn<bool>("groupDescending");
    QTest::addColumn<QVariantList>("parameters");
    const QString columns = QStringLiteral("SELECT Codigo AS \"Código\", Grupo AS \"Grupo\" ");
    QTest::newRow("no order of its own") << columns + "FROM Lista"
                                         << "" << false << false << QVariantList();
    // The closing semicolon is part of the case: the paged statement must still work when the
    // list's own text ends in one.
    QTest::newRow("its own order") << columns + "FROM Lista ORDER BY Grupo DESC;"
                                   << "" << true << true << QVariantList();
    // ORDER BY 2 names Grupo by position and applies to the whole union. The arms divide the
    // groups at G3, so each row belongs to exactly one of them.
    QTest::newRow("a union in its own order")
        << columns + "FROM Lista WHERE Grupo < 'G3' UNION ALL " + columns +
               "FROM Lista WHERE Grupo >= 'G3' ORDER BY 2"
        << "" << true << false << QVariantList();
    // The statement has no order, yet groupFirst is true: a filter on Grupo puts the rows in order
    // of Grupo, then of code.
    QTest::newRow("filtered on a column of ties") << columns + "FROM Lista"
                                                  << "g" << true << false << QVariantList();
    // A union of all its arms is read arm by arm up to the page and merged: the arms may name
    // their columns otherwise, hold words of the union in quotes, and take values of their own.
    const QString arms = columns +
                         "FROM Lista WHERE Grupo < ? AND Codigo <> 'UNION ALL' UNION ALL "
                         "SELECT Codigo AS \"Outro\", Grupo AS \"G\" FROM Lista WHERE Grupo >= ?";
    // One value for each arm, in the order of the arms. The quoted 'UNION ALL' in the first arm
    // excludes no row, as the codes are all C and four digits.
    const QVariantList split{QStringLiteral("G3"), QStringLiteral("G3")};
    QTest::newRow("a union of all its arms") << arms << "" << false << false << split;
    QTest::newRow("a union filtered on a column of ties") << arms << "g" << true << false << split;
    // G5 lies wholly in the second arm, so the first contributes nothing to the merge.
    QTest::newRow("a union filtered to one arm") << arms << "G5" << true << false << split;
}

// A thousand rows in groups that span pages, stored out of order: read page by page, each row
// comes once, in the list's order with its first column breaking ties.
void tst_JanelaLista::pagesReadEachRowOnceInATotalOrder()
{
    QFETCH(QString, sql);
    QFETCH(QString, prefix);
    QFETCH(bool, groupFirst);
    QFETCH(bool, groupDescending);
    QFETCH(QVariantList, parameters);
    auto &db = m_shop->db();
    db.criaTabela(TableDef(QStringLiteral("Lista"))
                      .text(QStringLiteral("Codigo"), 10, true)
                      .text(QStringLiteral("Grupo"), 5, true)
                      .key({QStringLiteral("Codigo")})
                      .index(QStringLiteral("ix_lista_grupo"), {QStringLiteral("Grupo")}));
    QList<QPair<QString, QString>> rows;
    db.IniciaTransacao();
    for (int batch = 0; batch < 10; ++batch) {
        QStringList marks;
        QVariantList values;
        for (int i = 0; i < 100; ++i) {
            // 389 shares no factor with 1000, so n takes each value from 0 to 999 once, in the
            // order 0, 389, 778, 167 and so on. For 389 the row is C0389 in group G4, since 389 %
            // 7 is 4. The zero padding makes the order of the texts that of the numbers.
            const int n = (batch * 100 + i) * 389 % 1000;
            rows.append({QStringLiteral("C%1").arg(n, 4, 10, QChar(u'0')),
                         QStringLiteral("G%1").arg(n % 7)});
            marks << QStringLiteral("(?, ?)");
            values << rows.last().first << rows.last().second;
        }
        db.Executa(QStringLiteral("INSERT INTO Lista (Codigo, Grupo) VALUES ") +
                       marks.join(QStringLiteral(", ")),
                   values);
    }
    db.ConfirmaTransacao();
    // The code breaks ties upwards even when the groups run downwards: descending starts with
    // C0006, C0013 from G6, ascending with C0000, C0007 from G0.
    std::sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
        if (groupFirst && a.second != b.second)
            return groupDescending ? a.second > b.second : a.second < b.second;
        return a.first < b.first;
    });
    QStringList expected;
    // An empty prefix matches every row, and so does g, as all groups start with G. G5 keeps 143
    // rows.
    for (const auto &row : std::as_const(rows))
        if (row.second.startsWith(prefix, Qt::CaseInsensitive))
            expected << row.first;

    // The deferred record set serves only to describe the fields; the rows compared below are read
    // by the model.
    PickListModel model(&db, sql, parameters,
                        db.abreRecordsetDiferido(sql, parameters)->fieldInfos());
    // The model counts columns from zero, so 1 is Grupo.
    if (!prefix.isEmpty())
        model.setFilter(1, prefix);
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    QStringList read;
    for (int row = 0; row < model.rowCount(); ++row)
        read << model.value(row, 0).toString();
    // Comparing the whole lists catches a row lost or repeated at a page's edge as well as one out
    // of place.
    QCOMPARE(read, expected);
}

QTEST_MAIN(tst_JanelaLista)
#include "tst_JanelaLista.moc"
