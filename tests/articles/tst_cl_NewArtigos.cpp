// Code resolution (own codes, equivalents of one or several articles, the parent chooser), the
// article card, and the rewrite and removal of an article's equivalents.

#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "TestDatabase.h"
#include "TwoDesks.h"

#include "articles/cl_NewArtigos.h"
#include "articles/frmSelecionaArtigo.h"
#include "equivalence_library/Ostrevan.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PickListModel.h"
#include "platform/ui/PushButton.h"
#include "platform/values/AppError.h"
#include "tools/ShopDatabase.h"

#include "Controls.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Runs cl_NewArtigos against a shop database that init builds and fills again before each test and
// each data row, so one test's writes or dropped tables cannot reach the next. Most tests get
// their object from artigos(), give it a code and read the result back through the object or, past
// it, through pairs() and quickAccessCodes(). Ler_Ficha resolves the code given to setCodigo and
// leaves the outcome in CodigoNext, which the equivalents' methods then work on; some tests set
// CodigoNext directly to skip the card. Error tests drop a table or pass a value that cannot be
// stored, and script the one message box they expect.
class tst_cl_NewArtigos : public QObject
{
    Q_OBJECT

private:
    // The directory is removed when the test object is destroyed, so it outlives every test that
    // may read settings from it.
    QTemporaryDir m_config;
    // Exists only between init and cleanup; db() dereferences it without a check. Objects under
    // test hold a pointer to its connection, so they are locals of the test and gone before
    // cleanup resets it.
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // Every parent's equivalents, "PARENT=EQUIVALENT" sorted, as the database holds them.
    QStringList pairs()
    {
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT ArtigoPai, ArtigoEquivalente FROM kvr_equivalencias"));
        QStringList out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString() + u'=' + rs->value(1).toString();
        // The query has no ORDER BY, so sorting here is what makes two snapshots comparable.
        out.sort();
        return out;
    }
    // Taken before and after an operation to show that it left the quick-access codes alone.
    int quickAccessCodes()
    {
        return db()
            .AbreRecordset(QStringLiteral("SELECT CodigoArtigo FROM kvr_AcessoRapido"))
            ->RecordCount();
    }
    // Keeps the recordset's own order, so a test that compares without sorting also pins the order
    // of the query. It leaves the recordset past its end: check the position before calling this,
    // not after. An empty recordset gives an empty list.
    static QStringList column(const RecordsetPtr &rs, const QString &name)
    {
        QStringList out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(name).toString();
        return out;
    }
    // A new object each time, so no code or card is carried over from an earlier one; it works on
    // the main connection.
    std::unique_ptr<cl_NewArtigos> artigos()
    {
        auto a = std::make_unique<cl_NewArtigos>();
        a->setBd(&db());
        return a;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a valid directory the path below would be empty and the tests could fall back on
        // the user's own settings.
        QVERIFY(m_config.isValid());
        // Qt on Linux looks for settings under this variable. It is set here because initTestCase
        // runs before the first init, ahead of anything that reads them.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        db().Executa(QStringLiteral("INSERT INTO GRUPOS (COD, DESCR) VALUES ('G1', 'Motor')"));
        // Family code F1 exists in two groups, so reading the description by family code alone
        // could give the wrong one. A1 belongs to G1 and must show "Filtros".
        db().Executa(QStringLiteral(
            "INSERT INTO FAMILIA (GRUPO, COD, DESCR) VALUES ('G1', 'F1', 'Filtros'), "
            "('G2', 'F1', 'Outra família')"));
        // The same trap one level down: S1 exists under F1 and F2, and A1 must show "Óleo", found
        // by group, family and code together.
        db().Executa(QStringLiteral("INSERT INTO SUBFAMIL (GRUPO, FAMILIA, COD, DESCR) VALUES "
                                    "('G1', 'F1', 'S1', 'Óleo'), ('G1', 'F2', 'S1', 'Errada')"));
        // Thirteen columns and thirteen placeholders; the value lists below follow this order.
        const QString artigo = QStringLiteral(
            "INSERT INTO ARTIGOS (CODIGO, NOME, ABREV, GRUPO, FAMILIA, SUBFAMIL, STDISP, VLREXIST, "
            "ULTPRCOM, DTULTCP, OBSERV, BLNOTAS, INACTIVO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, "
            "?, ?)");
        // Stock -2 with a stock value of 10 gives an average cost of 10 / -2 = -5, which readsCard
        // expects with its sign. The last price is built from text so that 3.25 is held exactly.
        db().Executa(artigo,
                     {QStringLiteral("A1"), QStringLiteral("Filtro de óleo"),
                      QStringLiteral("FILTRO"), QStringLiteral("G1"), QStringLiteral("F1"),
                      QStringLiteral("S1"), QVariant::fromValue(Currency(-2)),
                      QVariant::fromValue(Currency(10)),
                      QVariant::fromValue(*Currency::fromPlainText(QStringLiteral("3.25"))),
                      QDate(2026, 3, 4), QStringLiteral("Nota 1"), QStringLiteral("Nota 2"), 0});
        // Stock 0 with a value of 7 has no average to divide out, and the card must read a cost of
        // 0. Group G9 has no row in GRUPOS, so its code is shown with an empty description.
        db().Executa(artigo,
                     {QStringLiteral("A2"), QStringLiteral("Pastilhas"), QString(),
                      QStringLiteral("G9"), QString(), QString(), QVariant::fromValue(Currency(0)),
                      QVariant::fromValue(Currency(7)), QVariant::fromValue(Currency(1)),
                      QDate(2025, 1, 2), QString(), QString(), 0});
        // An article the ERP left without any figures.
        db().Executa(
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, STDISP, VLREXIST, ULTPRCOM, "
                           "DTULTCP, INACTIVO) VALUES ('A3', 'Sem valores', NULL, NULL, "
                           "NULL, NULL, 0)"));
        // X1 is an active article that also becomes an equivalent of A2 below. OLD is marked
        // inactive, and the list of codes must leave it out.
        db().Executa(QStringLiteral(
            "INSERT INTO ARTIGOS (CODIGO, NOME, INACTIVO) VALUES ('X1', 'Também equivalente', 0), "
            "('OLD', 'Inactivo', -1)"));

        // Equivalences as the equivalence card stores them (quick-access codes included).
        auto library = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
        library->setBd(db());
        // QVERIFY returns from the lambda only: a failed write marks the test as failed, but init
        // goes on with the next pair.
        const auto write = [&](const char *parent, const char *equivalent) {
            library->setCodigo(QLatin1String(parent));
            QString code = QLatin1String(equivalent);
            QVERIFY(library->Equivalencia_Escrever(code));
        };
        // These five writes give REF-ONE one parent and REF-MANY three (A1, A2 and NOPE), the two
        // cases that resolution has to tell apart.
        write("A1", "REF-ONE");
        write("A1", "REF-MANY");
        write("A2", "REF-MANY");
        write("NOPE", "REF-MANY"); // a parent that is no article
        write("A2", "X1");         // an article's own code, also an equivalent
    }
    void cleanup() { m_shop.reset(); }

    // "final" is what the output code must hold afterwards, also when nothing is found; "parents"
    // is filled only where the user has a choice to make.
    void resolvesTypedCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QStringList>("parents");
        const QStringList none;
        QTest::newRow("own code") << "A1" << true << "A1" << none;
        // An article's own code comes back in the letters typed, while an equivalent comes back as
        // its parent's stored code, as "ref-one" giving "A1" shows.
        QTest::newRow("own code in other case, as typed") << "a1" << true << "a1" << none;
        // X1 has A2 as its only parent, so looking among the equivalents first would answer A2.
        QTest::newRow("an article beats its being an equivalent") << "X1" << true << "X1" << none;
        QTest::newRow("equivalent of one article") << "ref-one" << true << "A1" << none;
        // Several parents still count as found. XPLURA is then no article's code but the mark that
        // the candidates are in the recordset, and the caller has to let the user choose.
        QTest::newRow("equivalent of several")
            << "REF-MANY" << true << "XPLURA" << QStringList{"A1", "A2", "NOPE"};
        QTest::newRow("unknown code") << "ZZZ" << false << "" << none;
        // A code of this length makes the rewrite in rewriteIsAllOrNothing fail; when only looked
        // up it must be plainly not found, with no box.
        QTest::newRow("26 characters") << QString(26, u'R') << false << "" << none;
        QTest::newRow("empty") << "" << false << "" << none;
    }
    void resolvesTypedCode()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QFETCH(QString, final);
        QFETCH(QStringList, parents);
        MessageBoxScript boxes; // no box for any of these
        auto a = artigos();
        // Starts with a value no case expects, so the rows that expect an empty code prove that it
        // was cleared and not merely left alone.
        QString artigoFinal = QStringLiteral("previous");
        RecordsetPtr rsPai;
        QCOMPARE(a->ValidarArtigo(typed, artigoFinal, rsPai), found);
        QCOMPARE(artigoFinal, final);
        if (parents.isEmpty()) {
            QVERIFY(!rsPai); // untouched
            return;
        }
        QVERIFY(rsPai);
        // The candidates must arrive on their first row. This is checked before column() moves the
        // recordset to its end.
        QCOMPARE(rsPai->AbsolutePosition(), 0);
        QCOMPARE(rsPai->value(QStringLiteral("ArtigoEquivalente")).toString().toUpper(),
                 typed.toUpper());
        QStringList got = column(rsPai, QStringLiteral("ArtigoPai"));
        got.sort();
        QCOMPARE(got, parents);
    }

    // Both recordsets come from one object and one code, so a recordset kept and reused inside the
    // object would show here: moving the first would move the second as well.
    void candidatesOfEachResolutionAreIndependent()
    {
        auto a = artigos();
        QString artigoFinal;
        RecordsetPtr first;
        RecordsetPtr second;
        QVERIFY(a->ValidarArtigo(QStringLiteral("REF-MANY"), artigoFinal, first));
        QVERIFY(a->ValidarArtigo(QStringLiteral("REF-MANY"), artigoFinal, second));
        QVERIFY(first != second);
        first->MoveLast();
        first->MoveNext();
        QVERIFY(first->Eof());
        QCOMPARE(second->AbsolutePosition(), 0);
        QCOMPARE(second->RecordCount(), 3);
    }

    void resolutionErrorShowsBoxAndChangesNothing()
    {
        // The view goes first because PostgreSQL refuses to drop a table while a view depends on
        // it.
        db().Executa(QStringLiteral("DROP VIEW kvr_view_JuntaCodigoArtigos"));
        db().Executa(QStringLiteral("DROP TABLE kvr_equivalencias"));
        auto a = artigos();
        // An error differs from a code not found: there the output is emptied, here it must keep
        // what the caller had.
        QString artigoFinal = QStringLiteral("previous");
        RecordsetPtr rsPai;
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        QVERIFY(!a->ValidarArtigo(QStringLiteral("REF-ONE"), artigoFinal, rsPai));
        QCOMPARE(artigoFinal, QStringLiteral("previous"));
        QVERIFY(!rsPai);
        // Only the ending is compared, since the start of the text comes from the failure itself.
        // With no box shown, value(0) gives an empty entry and the check fails without reading
        // past the list.
        QVERIFY(boxes.shown().value(0).text.endsWith(
            QStringLiteral("\r\nNa função ValidarArtigo do cl_NewArtigos")));
    }

    // "action" is either a bare code to double-click, "enter:" and a code to reach by keyboard, or
    // a way of leaving. Each way of leaving must return an empty choice, which is how the caller
    // knows that nothing was picked.
    void chooserListsCandidatesAndReturnsTheChoice_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("double-click on A2's row") << "A2"
                                                  << "A2";
        QTest::newRow("double-click on a parent that is no article") << "NOPE"
                                                                     << "NOPE";
        QTest::newRow("Enter on A2's row") << "enter:A2"
                                           << "A2";
        QTest::newRow("Sair") << "btSair"
                              << "";
        QTest::newRow("Esc") << "esc"
                             << "";
        QTest::newRow("title bar close") << "close"
                                         << "";
    }
    void chooserListsCandidatesAndReturnsTheChoice()
    {
        QFETCH(QString, action);
        QFETCH(QString, chosen);
        auto a = artigos();
        QString artigoFinal;
        RecordsetPtr rsPai;
        QVERIFY(a->ValidarArtigo(QStringLiteral("REF-MANY"), artigoFinal, rsPai));
        QCOMPARE(artigoFinal, QStringLiteral("XPLURA"));

        // As the sales editor's lines and the attendance grids open it.
        frmSelecionaArtigo chooser;
        chooser.bd = &db();
        chooser.rsPai = rsPai;
        DialogScript dialogs;
        QStringList rows;
        // Registered before showModal, which does not return until the dialog closes; the function
        // runs while the dialog is open and has to end by closing it.
        dialogs.expect<frmSelecionaArtigo>([&](frmSelecionaArtigo &shown) {
            QCOMPARE(shown.windowTitle(), QStringLiteral("Selecionar Artigo"));
            auto *grid = Controls::find<DataGrid>(&shown, QStringLiteral("Ultimas"));
            QVERIFY(grid->isVisible());
            QCOMPARE(grid->columnCount(), 2);
            QCOMPARE(grid->column(QStringLiteral("Artigo")).width(), 1400.0);
            QCOMPARE(grid->column(QStringLiteral("Nome")).caption(), QStringLiteral("Nome."));
            // section takes what follows the last colon, so "enter:A2" and "A2" both look for A2.
            // For the ways of leaving no row matches and the target stays -1.
            int target = -1;
            for (int row = 0; row < grid->rowCount(); ++row) {
                const QString code = grid->value(row, QStringLiteral("Artigo")).toString();
                rows << code + u'|' + grid->value(row, QStringLiteral("Nome")).toString();
                if (code == action.section(u':', -1))
                    target = row;
            }
            if (action == QLatin1String("btSair")) {
                Controls::click(Controls::find<PushButton>(&shown, QStringLiteral("btSair")));
            } else if (action == QLatin1String("esc")) {
                // Key presses reach the active window only, so Escape sent too early would be lost
                // and the dialog would stay open.
                QVERIFY(QTest::qWaitForWindowActive(&shown));
                Controls::press(Qt::Key_Escape);
            } else if (action.startsWith(QLatin1String("enter:"))) {
                // The list opens on its first row; the arrows reach the one wanted.
                QVERIFY(QTest::qWaitForWindowActive(&shown));
                QCOMPARE(Controls::focused(), grid);
                // From row 0, a target of 2 takes two presses; the focus check above makes sure
                // that the grid receives them.
                for (int row = 0; row < target; ++row)
                    Controls::press(Qt::Key_Down);
                Controls::press(Qt::Key_Return);
            } else if (action == QLatin1String("close")) {
                shown.close();
            } else {
                // A missing candidate stops here instead of turning into a click on an invalid
                // row.
                QVERIFY(target >= 0);
                // The row must be in view first, because visualRect gives its place in the
                // viewport as currently scrolled. The viewport is also the widget that receives an
                // item view's mouse events.
                grid->scrollTo(grid->model()->index(target, 0));
                Controls::doubleClick(grid->viewport(),
                                      grid->visualRect(grid->model()->index(target, 0)).center());
            }
        });
        chooser.showModal();
        QCOMPARE(chooser.sArtigoSel, chosen);
        rows.sort();
        // The rows were collected while the dialog was open and are sorted because their order is
        // not part of the check. NOPE is listed with an empty name, having no row in ARTIGOS, and
        // can still be chosen.
        QCOMPARE(rows, (QStringList{"A1|Filtro de óleo", "A2|Pastilhas", "NOPE|"}));
    }

    // The list of texts has ten entries: name and abbreviation, then group, family and sub-family
    // each as code and description, then the two notes. An entry out of place would be compared
    // with the wrong getter.
    void readsCard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QStringList>("texts"); // name, abbreviation, group, family, sub-family
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("lastPrice");
        QTest::addColumn<QDate>("lastPurchase");
        QTest::newRow("article with negative stock")
            << "a1"
            << "a1" << QStringList{"Filtro de óleo", "FILTRO", "G1",   "Motor",  "F1",
                                   "Filtros",        "S1",     "Óleo", "Nota 1", "Nota 2"}
            << "-2"
            << "-5"
            << "3.25" << QDate(2026, 3, 4);
        // The same figures as the row above, but CodigoNext holds A1, the code that a later save
        // of the equivalents will use.
        QTest::newRow("equivalent of one article reads that article")
            << "REF-ONE"
            << "A1" << QStringList{"Filtro de óleo", "FILTRO", "G1",   "Motor",  "F1",
                                   "Filtros",        "S1",     "Óleo", "Nota 1", "Nota 2"}
            << "-2"
            << "-5"
            << "3.25" << QDate(2026, 3, 4);
        QTest::newRow("zero stock, group without a row")
            << "A2"
            << "A2" << QStringList{"Pastilhas", "", "G9", "", "", "", "", "", "", ""} << "0"
            << "0"
            << "1" << QDate(2025, 1, 2);
        QTest::newRow("nulls read as zero and no date")
            << "A3"
            << "A3" << QStringList{"Sem valores", "", "", "", "", "", "", "", "", ""} << "0"
            << "0"
            << "0" << QDate();
    }
    void readsCard()
    {
        QFETCH(QString, typed);
        QFETCH(QString, next);
        QFETCH(QStringList, texts);
        QFETCH(QString, stock);
        QFETCH(QString, cost);
        QFETCH(QString, lastPrice);
        QFETCH(QDate, lastPurchase);
        MessageBoxScript boxes;
        auto a = artigos();
        a->setCodigo(typed);
        QVERIFY(a->Ler_Ficha());
        QCOMPARE(a->CodigoNext(), next);
        QCOMPARE(
            (QStringList{a->Descricao(), a->Abreviatura(), a->Grupo_cod(), a->Grupo_Descricao(),
                         a->Familia_Cod(), a->Familia_Descricao(), a->SubFamilia_Cod(),
                         a->SubFamilia_Descricao(), a->Observacoes_1(), a->Observacoes_2()}),
            texts);
        QCOMPARE(a->StockReal().toPlainText(), stock);
        QCOMPARE(a->CustoMedio().toPlainText(), cost);
        QCOMPARE(a->UltimoPreçoCompra().toPlainText(), lastPrice);
        // Validity is compared first because a purchase that never happened must read as no date
        // at all. A real date is read as the start of its day.
        QCOMPARE(a->DataUltimaCompra().isValid(), lastPurchase.isValid());
        if (lastPurchase.isValid())
            QCOMPARE(a->DataUltimaCompra(), lastPurchase.startOfDay());
    }

    // When the card is not found, CodigoNext follows the new code while the other fields stay
    // those of the article read before. After a false result the texts must therefore not be taken
    // as belonging to CodigoNext.
    void cardNotFoundKeepsThePreviousCard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("next");
        QTest::newRow("equivalent of several articles") << "REF-MANY"
                                                        << "XPLURA";
        QTest::newRow("unknown code") << "ZZZ"
                                      << "";
    }
    void cardNotFoundKeepsThePreviousCard()
    {
        QFETCH(QString, typed);
        QFETCH(QString, next);
        MessageBoxScript boxes;
        auto a = artigos();
        a->setCodigo(QStringLiteral("A1"));
        QVERIFY(a->Ler_Ficha());
        a->setCodigo(typed);
        QVERIFY(!a->Ler_Ficha());
        QCOMPARE(a->CodigoNext(), next);
        QCOMPARE(a->Descricao(), QStringLiteral("Filtro de óleo"));
    }

    // A first successful read leaves A1 in CodigoNext, so the failing read has something to
    // forget.
    void cardResolutionErrorForgetsThePreviousArticle()
    {
        auto a = artigos();
        a->setCodigo(QStringLiteral("A1"));
        QVERIFY(a->Ler_Ficha());
        db().Executa(QStringLiteral("DROP VIEW kvr_view_JuntaCodigoArtigos"));
        db().Executa(QStringLiteral("DROP TABLE kvr_equivalencias"));
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        a->setCodigo(QStringLiteral("REF-ONE"));
        QVERIFY(!a->Ler_Ficha());
        // A save now must not rewrite A1's equivalents under another code.
        QCOMPARE(a->CodigoNext(), QString());
        QVERIFY(boxes.shown().value(0).text.endsWith(
            QStringLiteral("Na função ValidarArtigo do cl_NewArtigos")));
    }

    void rewritesEquivalents_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("stored"); // A1's equivalents afterwards
        // Six entries leave two: blank ones are skipped, and NEW-1 is kept once, in the spelling
        // that came first, because "new-1" counts as the same code.
        QTest::newRow("twice, blanks and a second code")
            << QStringList{"NEW-1", "   ", "NEW-2", "NEW-1", "new-1", ""}
            << QStringList{"NEW-1", "NEW-2"};
        // Blanks only matter when an entry has nothing else; around a code they are part of it and
        // must not be trimmed.
        QTest::newRow("stored as entered, blanks kept")
            << QStringList{" PAD "} << QStringList{" PAD "};
        QTest::newRow("empty list removes all") << QStringList{} << QStringList{};
    }
    // REF-MANY is shared by three parents, so removing A1's old list must go by parent and not by
    // equivalent.
    void rewritesEquivalents()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, stored);
        MessageBoxScript boxes;
        const int quick = quickAccessCodes();
        auto a = artigos();
        a->setCodigo(QStringLiteral("A1"));
        QVERIFY(a->Ler_Ficha());
        QVERIFY(a->GravaEquivalencias(list));
        QCOMPARE(column(a->LerEquivalencias(), QStringLiteral("ArtigoEquivalente")), stored);
        // Other articles keep theirs; no quick-access code is added.
        QVERIFY(pairs().contains(QStringLiteral("A2=REF-MANY")));
        QVERIFY(pairs().contains(QStringLiteral("NOPE=REF-MANY")));
        QCOMPARE(quickAccessCodes(), quick);
    }

    void rewriteIsAllOrNothing()
    {
        const QStringList before = pairs();
        auto a = artigos();
        a->setCodigo(QStringLiteral("A1"));
        QVERIFY(a->Ler_Ficha());
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        // The first code can be stored and the second cannot, so the failure comes after the old
        // list has been removed and part of the new one written. Only a rollback brings back
        // REF-ONE and REF-MANY.
        QVERIFY(!a->GravaEquivalencias({QStringLiteral("NEW-1"), QString(26, u'L')}));
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown().value(0).text.endsWith(
            QStringLiteral("\r\nNa função GravaEquivalencias do cl_NewArtigos")));
        // A transaction left open would hold later work on this connection inside the failed one.
        QVERIFY(!db().emTransacao());
        QCOMPARE(pairs(), before);
        // The connection goes on working after the failure.
        QVERIFY(a->GravaEquivalencias({QStringLiteral("NEW-1")}));
        QVERIFY(pairs().contains(QStringLiteral("A1=NEW-1")));
    }

    // Two desks rewriting one article's list at the same moment (one naming it in other letters)
    // end with one desk's list whole, never a mix of both, and neither is told of an error.
    void twoDesksRewritingOneListLeaveOneOfTheLists()
    {
        // The lists share no code, so each stored row tells which desk wrote it. Both are in
        // sorted order because they are compared with rows taken from pairs(), which sorts.
        const QStringList listaA{QStringLiteral("A-1"), QStringLiteral("A-2")};
        const QStringList listaB{QStringLiteral("B-1"), QStringLiteral("B-2")};
        TwoDesks desks(*m_shop);
        RaceTally tally(QStringLiteral("mixed both lists"));
        // Whether the two saves overlap depends on timing, and a single round could pass by luck.
        for (int round = 0; round < 100; ++round) {
            db().Executa(QStringLiteral("DELETE FROM kvr_equivalencias WHERE ArtigoPai = 'A1'"));
            // Both desks start with old rows to remove; if either of these survives, the stored
            // list equals neither desk's and the round does not count as good.
            db().Executa(QStringLiteral("INSERT INTO kvr_equivalencias (ArtigoPai, "
                                        "ArtigoEquivalente) VALUES ('A1', 'OLD-1'), "
                                        "('A1', 'OLD-2')"));
            bool gravouA = false;
            bool gravouB = false;
            desks.round(
                [&] {
                    auto a = artigos();
                    // Set directly, without reading the card, so that the two rewrites start as
                    // close together as possible.
                    a->setCodigoNext(QStringLiteral("A1"));
                    gravouA = a->GravaEquivalencias(listaA);
                },
                [&](AcessoDados &desk) {
                    // The second desk works on the connection it is handed, never on db(), which
                    // belongs to the first.
                    cl_NewArtigos b;
                    b.setBd(&desk);
                    b.setCodigoNext(QStringLiteral("a1"));
                    gravouB = b.GravaEquivalencias(listaB);
                });
            // The desk that wrote last stored the parent as it named it.
            QStringList guardados;
            // The parent may be stored as A1 or a1, hence the comparison without case; mid(3) then
            // turns "a1=B-1" into "B-1".
            for (const QString &par : pairs())
                if (par.startsWith(QLatin1String("A1="), Qt::CaseInsensitive))
                    guardados << par.mid(3);
            // The first argument says whether codes of both lists were left. The second is the
            // full condition for a good round: both saves report success, one list is stored
            // whole, and neither desk saw a box or an error.
            tally.add(RaceTally::mixes(guardados, listaA, listaB),
                      gravouA && gravouB && (guardados == listaA || guardados == listaB) &&
                          desks.firstBoxes().isEmpty() && desks.secondBoxes().isEmpty() &&
                          desks.secondError().isEmpty());
        }
        QVERIFY2(tally.clean(), qPrintable(tally.text()));
    }

    void listsAndRemovesEquivalents()
    {
        MessageBoxScript boxes;
        auto a = artigos();
        // The lower-case code must reach the pairs stored under A1, for reading and for removal
        // alike.
        a->setCodigoNext(QStringLiteral("a1"));
        QCOMPARE(column(a->LerEquivalencias(), QStringLiteral("ArtigoEquivalente")),
                 (QStringList{"REF-MANY", "REF-ONE"}));
        QVERIFY(a->AnularEquivalencias());
        QCOMPARE(a->LerEquivalencias()->RecordCount(), 0);
        // REF-MANY remains an equivalent of A2 and NOPE; only A1's two pairs are gone.
        QCOMPARE(pairs(), (QStringList{"A2=REF-MANY", "A2=X1", "NOPE=REF-MANY"}));
        // The quick-access codes stay.
        QVERIFY(quickAccessCodes() > 0);
    }

    void listsEveryCodeWithItsArticlesName()
    {
        MessageBoxScript boxes;
        auto a = artigos();
        // This code differs from article A2 in case only, so matching the two sources by exact
        // letters would list A2 twice.
        db().Executa(QStringLiteral("INSERT INTO kvr_AcessoRapido (CodigoArtigo) VALUES ('a2')"));
        RecordsetPtr rs = a->Lista();
        QVERIFY(rs);
        QCOMPARE(rs->Fields(0).Name(), QStringLiteral("Código"));
        QCOMPARE(rs->Fields(1).Name(), QStringLiteral("Descrição"));
        // Text columns: the pick list filters on either.
        QCOMPARE(rs->fieldInfo(0).type, FieldType::Text);
        QCOMPARE(rs->fieldInfo(1).type, FieldType::Text);
        // Codes are put in upper case because the check is about which entries appear, not about
        // which spelling is shown.
        QStringList rows;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            rows << rs->value(0).toString().toUpper() + u'|' + rs->value(1).toString();
        rows.sort();
        // Active articles once each (also when a quick-access code has their code), and the
        // quick-access codes; no inactive article.
        QCOMPARE(rows, (QStringList{"A1|Filtro de óleo", "A2|Pastilhas", "A3|Sem valores",
                                    "REF-MANY|", "REF-ONE|", "X1|Também equivalente"}));
    }

    // A prefix typed into the pick list reaches both sources' indexes: over a million codes a
    // filter that read every code would take seconds.
    void listFilterReadsEachSourceThroughItsKey()
    {
        MessageBoxScript boxes;
        auto a = artigos();
        RecordsetPtr rs = a->Lista();
        QVERIFY(rs);
        // The statement is the one the pick list itself builds, so the plan examined is that of
        // the real filter and not of a copy written for the test.
        QString sql = PickListModel::pageStatement(rs->sourceSql(), QStringLiteral("Código"),
                                                   PickListModel::Filter::Range);
        // EXPLAIN gets plain text, so each pass replaces the first placeholder still left and the
        // order of the values matters. The prefix "ref" becomes a range from 'ref' to 'reg', its
        // last letter raised by one, which an index can serve.
        for (const QString &value : {QStringLiteral("'ref'"), QStringLiteral("'reg'"),
                                     QStringLiteral("50"), QStringLiteral("0")})
            sql.replace(sql.indexOf(u'?'), 1, value);
        QStringList plan;
        if (TestDatabase::isPostgres()) {
            // The tables are tiny: keep the planner from preferring to read them whole.
            db().Executa(QStringLiteral("SET enable_seqscan = off"));
            // Both settings last as long as this connection, which cleanup discards. With bitmap
            // scans off as well, an index can only appear in the plan as the plain or index-only
            // scan the pattern looks for.
            db().Executa(QStringLiteral("SET enable_bitmapscan = off"));
            RecordsetPtr p = db().AbreRecordset(QStringLiteral("EXPLAIN ") + sql);
            for (int row = 0; row < p->RecordCount(); ++row)
                plan << p->valueAt(row, 0).toString();
            const QString text = plan.join(u'\n');
            // PostgreSQL folds unquoted names to lower case and prints the alias after the table,
            // hence this spelling.
            for (const char *tabela : {"kvr_acessorapido r", "artigos a"})
                QVERIFY2(QRegularExpression(QStringLiteral("Index (Only )?Scan using \\S+ on %1")
                                                .arg(QLatin1String(tabela)))
                             .match(text)
                             .hasMatch(),
                         qPrintable(text));
            // Turning sequential scans off only makes them very costly to the planner; one still
            // in the plan means that no index could serve that part.
            QVERIFY2(!text.contains(QStringLiteral("Seq Scan")), qPrintable(text));
        } else {
            RecordsetPtr p = db().AbreRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
            for (p->MoveFirst(); !p->Eof(); p->MoveNext())
                plan << p->value(QStringLiteral("detail")).toString();
            const QString text = plan.join(u'\n');
            // SQLite writes SEARCH when it goes through a key and SCAN when it reads everything,
            // naming each table by its alias.
            for (const char *tabela : {"r", "a"})
                QVERIFY2(
                    QRegularExpression(QStringLiteral("SEARCH %1 USING").arg(QLatin1String(tabela)))
                        .match(text)
                        .hasMatch(),
                    qPrintable(text));
        }
    }

    void listFailureRaisesErroAndShowsTheBox()
    {
        db().Executa(QStringLiteral("DROP VIEW kvr_view_JuntaCodigoArtigos"));
        db().Executa(QStringLiteral("DROP TABLE kvr_AcessoRapido"));
        auto a = artigos();
        // The spy has to be connected before Lista runs, as it records only signals sent after
        // that.
        QSignalSpy erro(a.get(), &cl_NewArtigos::Erro);
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        QVERIFY(!a->Lista());
        QCOMPARE(erro.size(), 1);
        QVERIFY(erro[0][0].toString().endsWith(QStringLiteral("\r\nNa função Lista de Artigos")));
        // The signal carries the error number with the base 0x80040000 taken off. The subtraction
        // is unsigned because that base does not fit a signed 32-bit integer; a code of
        // 0x80040005, for example, would arrive as 5.
        QCOMPARE(erro[0][1].toInt(), qint32(quint32(AppError::TableMissing) - 0x80040000u));
        // The failure is reported by both ways, the signal and the box, and once by each.
        QCOMPARE(boxes.shown().size(), 1);
    }
};

// Supplies the main function that runs the slots. The moc file is included after it because a
// class with Q_OBJECT declared in a source file needs its generated code compiled in that same
// file.
QTEST_MAIN(tst_cl_NewArtigos)
#include "tst_cl_NewArtigos.moc"
