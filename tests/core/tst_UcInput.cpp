// The article-code field: the codes its drop-down offers, the drop-down's height, the keys and
// events hosts act on, validation when the operator leaves it, and silence when the query fails.

#include "Controls.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "core/UcInput.h"
#include "platform/data/Recordset.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "tools/ShopDatabase.h"

#include <QApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QtTest>

namespace {

// A window hosting the field above another field, as the article windows do.
class Host : public QWidget
{
public:
    explicit Host(AcessoDados *db)
    {
        resize(400, 400);
        codigo = new UcInput(this);
        codigo->setObjectName(QStringLiteral("UcInput1"));
        codigo->move(10, 10);
        codigo->bd = db;
        outro = new kvr_input(this);
        outro->setObjectName(QStringLiteral("Outro"));
        // Low enough to stay clear of the open list: 3565 twips are about 238 pixels at 15 twips
        // to the pixel, so the control, placed at 10, ends near 248 and a click at 300 reaches
        // this field.
        outro->setGeometry(10, 300, 150, 20);
        // Names and signals are paired by position, and the loop below counts nine of them; a new
        // signal needs its name at the same place and a larger count.
        const char *names[] = {"CarregouNoEscape", "CarregouNoEnter",  "PediuLista",
                               "PediuManutencao",  "PediuListagem",    "SetaParaCima",
                               "SetaParaBaixo",    "SetaParaEsquerda", "SetaParaDireita"};
        void (UcInput::*raised[])() = {
            &UcInput::CarregouNoEscape, &UcInput::CarregouNoEnter,  &UcInput::PediuLista,
            &UcInput::PediuManutencao,  &UcInput::PediuListagem,    &UcInput::SetaParaCima,
            &UcInput::SetaParaBaixo,    &UcInput::SetaParaEsquerda, &UcInput::SetaParaDireita};
        for (int i = 0; i < 9; ++i) {
            const QString name = QString::fromLatin1(names[i]);
            QObject::connect(codigo, raised[i], this, [this, name] { events << name; });
        }
    }

    // Typed keys need an active window and a focused field. A failed QVERIFY returns from this
    // helper alone, so the calling test carries on.
    void showWithFocusInField()
    {
        show();
        QVERIFY(QTest::qWaitForWindowActive(this));
        campo()->setFocus();
        QVERIFY(campo()->hasFocus());
    }

    kvr_input *campo() const { return Controls::find<kvr_input>(codigo, QStringLiteral("Campo")); }
    // The codes the drop-down offers now.
    QStringList codigos() const
    {
        QStringList out;
        for (int i = 0; i < lista()->count(); ++i)
            out << lista()->item(i)->text();
        return out;
    }
    QListWidget *lista() const
    {
        return Controls::find<QListWidget>(codigo, QStringLiteral("Lista"));
    }

    UcInput *codigo;
    kvr_input *outro;
    // Signal names in the order raised. Tests compare the whole list, so a signal raised twice or
    // one too many fails as well as a missing one.
    QStringList events;
};

// Padded to three digits so that text order and number order agree: 7 gives FIL007, which sorts
// before FIL040; unpadded, FIL10 would come before FIL7.
QString codigo(int i)
{
    return QStringLiteral("FIL%1").arg(i, 3, 10, QLatin1Char('0'));
}

} // namespace

// A test fills the two tables a code can come from, puts the field in a Host window, sends keys or
// clicks, and then compares the codes offered, the heights, the focus and the signals recorded. A
// new database for each test keeps one test's codes out of another's list.
class tst_UcInput : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // An inactivo of -1 marks the article inactive; such an article is offered only when its code
    // is also in the quick-access table.
    void artigo(const QString &code, int inactivo = 0)
    {
        db().Executa(
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, INACTIVO) VALUES (?, ?, ?)"),
            {code, QStringLiteral("Artigo"), inactivo});
    }
    // No article is needed for a quick-access code: one that stands in this table alone is still
    // offered.
    void acessoRapido(const QString &code)
    {
        db().Executa(QStringLiteral("INSERT INTO kvr_AcessoRapido (CodigoArtigo) VALUES (?)"),
                     {code});
    }
    // Forty codes that begin with FIL, half of them articles and half quick-access codes, given
    // out of order, and codes that only contain FIL.
    void quarentaCodigos()
    {
        // Odd numbers become articles and even ones quick-access codes, so the first fifteen take
        // eight from one table and seven from the other. A list built from one table, or not
        // sorted after joining both, would come out wrong.
        for (int i = 40; i >= 1; --i)
            (i % 2 ? artigo(codigo(i)) : acessoRapido(codigo(i)));
        artigo(QStringLiteral("XFIL1"));
        acessoRapido(QStringLiteral("FI-1"));
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
    }
    void cleanup() { m_shop.reset(); }

    void typingListsTheLowestMatchingCodesInOrder()
    {
        quarentaCodigos();
        MessageBoxScript boxes;
        Host host(&db());
        host.showWithFocusInField();
        Controls::type(QStringLiteral("FIL"));

        QStringList expected;
        // The forty codes reach to FIL040, so stopping at FIL015 shows the default limit of
        // fifteen at work along with the order.
        for (int i = 1; i <= 15; ++i)
            expected << codigo(i);
        QCOMPARE(host.codigos(), expected);
        QCOMPARE(host.lista()->currentRow(), 0);
        QCOMPARE(host.codigo->Text(), QStringLiteral("FIL"));
        // 300 x (15 + 1) x 0.675 for the list, and the list's top and 15 more for the control.
        QCOMPARE(host.codigo->ListaHeight(), 3240.0);
        QCOMPARE(host.codigo->Height(), 3565.0);
        QCOMPARE(host.lista()->height(), Twips::toPixels(3240));
        QCOMPARE(host.codigo->height(), Twips::toPixels(3565));
        QVERIFY(host.campo()->hasFocus());
        QVERIFY(host.events.isEmpty());
    }

    void queryOffersCodesThatBeginWithTheText_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QStringList>("expected");

        // FIL-A and fil-a count as one code, fil-b is found whatever its case, FIL-C is inactive
        // but has quick access, FIL-D is inactive without it, and FIL-Q is a quick-access code
        // with no article.
        QTest::newRow("without regard to case, each code once, inactive only by quick access")
            << "fil-" << 15 << QStringList{"FIL-A", "FIL-B", "FIL-C", "FIL-Q"};
        // As a LIKE wildcard this would also bring in FILAX and the other codes beginning with
        // FIL.
        QTest::newRow("percent is a plain character") << "FIL%" << 15 << QStringList{"FIL%X"};
        QTest::newRow("underscore is a plain character") << "fil_" << 15 << QStringList{"FIL_Y"};
        QTest::newRow("an inactive article alone is not offered") << "FIL-D" << 15 << QStringList{};
        // Percent sorts before the hyphen, so FIL%X comes first; then FIL-A and FIL-B fill the
        // three places.
        QTest::newRow("the limit keeps the lowest")
            << "FIL" << 3 << QStringList{"FIL%X", "FIL-A", "FIL-B"};
        QTest::newRow("no limit, no codes") << "FIL" << 0 << QStringList{};
        QTest::newRow("nothing begins so") << "ZZ" << 15 << QStringList{};
    }
    void queryOffersCodesThatBeginWithTheText()
    {
        QFETCH(QString, texto);
        QFETCH(int, limite);
        QFETCH(QStringList, expected);
        artigo(QStringLiteral("FIL-A"));
        acessoRapido(QStringLiteral("fil-a"));
        artigo(QStringLiteral("fil-b"));
        artigo(QStringLiteral("FIL-C"), -1);
        acessoRapido(QStringLiteral("FIL-C"));
        artigo(QStringLiteral("FIL-D"), -1);
        acessoRapido(QStringLiteral("FIL-Q"));
        artigo(QStringLiteral("FIL%X"));
        artigo(QStringLiteral("FILAX"));
        artigo(QStringLiteral("FIL_Y"));
        artigo(QStringLiteral("FILZY"));
        artigo(QStringLiteral("XFIL-A"));

        QStringList got = UcInput::codigosComecadosPor(db(), texto, limite);
        // Which spelling of a code held twice survives is the engine's choice.
        for (QString &code : got)
            code = code.toUpper();
        QCOMPARE(got, expected);
    }

    // Asks the database how it would run the query and looks for index use on both tables. The
    // wording of a plan is the engine's own, so the two branches need different statements and
    // patterns.
    void bothSourcesAreReadThroughTheirKey()
    {
        const auto bound = [](const QString &s) { return QStringLiteral("'%1'").arg(s); };
        QString sql = UcInput::instrucaoCodigos();
        // The query has seven placeholders: beginning, end and limit for one table, the same for
        // the other, then a limit on the joined result. The range from fil to fim holds the texts
        // that begin with fil. Each pass fills the first question mark left, so the order of the
        // values matters.
        for (const QString &value : {bound("fil"), bound("fim"), QStringLiteral("15"), bound("fil"),
                                     bound("fim"), QStringLiteral("15"), QStringLiteral("15")})
            sql.replace(sql.indexOf(u'?'), 1, value);
        QStringList plan;
        if (TestDatabase::isPostgres()) {
            // The tables are tiny: keep the planner from preferring to read them whole.
            db().Executa(QStringLiteral("SET enable_seqscan = off"));
            // A bitmap plan also uses an index but names it in other words, which the patterns
            // below would not match.
            db().Executa(QStringLiteral("SET enable_bitmapscan = off"));
            RecordsetPtr rs = db().AbreRecordset(QStringLiteral("EXPLAIN ") + sql);
            for (int row = 0; row < rs->RecordCount(); ++row)
                plan << rs->valueAt(row, 0).toString();
            const QString text = plan.join(u'\n');
            QVERIFY2(QRegularExpression(
                         QStringLiteral("Index (Only )?Scan using \\S+ on kvr_acessorapido"))
                         .match(text)
                         .hasMatch(),
                     qPrintable(text));
            QVERIFY2(QRegularExpression(QStringLiteral("Index (Only )?Scan using \\S+ on artigos"))
                         .match(text)
                         .hasMatch(),
                     qPrintable(text));
            // Switching sequential scans off makes them look costly but does not forbid them;
            // where no index fits, the plan still shows one, and this check catches it.
            QVERIFY2(!text.contains(QStringLiteral("Seq Scan")), qPrintable(text));
        } else {
            RecordsetPtr rs = db().AbreRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                plan << rs->value(QStringLiteral("detail")).toString();
            const QString text = plan.join(u'\n');
            // In SQLite's plans SEARCH means that an index or key narrows the rows visited, while
            // SCAN means the table or index is read through.
            const QString search = QStringLiteral(
                "SEARCH %1 USING (COVERING INDEX|INDEX|PRIMARY KEY|INTEGER PRIMARY KEY)");
            QVERIFY2(QRegularExpression(search.arg(QStringLiteral("kvr_AcessoRapido")),
                                        QRegularExpression::CaseInsensitiveOption)
                         .match(text)
                         .hasMatch(),
                     qPrintable(text));
            QVERIFY2(QRegularExpression(search.arg(QStringLiteral("ARTIGOS")),
                                        QRegularExpression::CaseInsensitiveOption)
                         .match(text)
                         .hasMatch(),
                     qPrintable(text));
            // A match above needs one SEARCH; this also rules out a second step that reads the
            // articles whole.
            QVERIFY2(!text.contains(QStringLiteral("SCAN ARTIGOS"), Qt::CaseInsensitive),
                     qPrintable(text));
        }
    }

    // With n codes the list is 300 x (n + 1) x 0.675 high and the control 325 more: ten codes give
    // 2227.5 and 2552.5. With no codes the list is 0, not 202.5, and the control falls back to
    // 300, the height of its field.
    void heightFollowsTheCodesFound_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("numeroLinhas");
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("listaHeight");
        QTest::addColumn<double>("height");

        QTest::newRow("fifteen of forty") << "FIL" << 15 << 15 << 3240.0 << 3565.0;
        QTest::newRow("ten") << "fil03" << 15 << 10 << 2227.5 << 2552.5;
        // The blanks are left out of the search, but Text must still return them as typed.
        QTest::newRow("one, blanks around the text") << " fil001 " << 15 << 1 << 405.0 << 730.0;
        QTest::newRow("a smaller limit") << "FIL" << 4 << 4 << 1012.5 << 1337.5;
        QTest::newRow("none") << "FILX" << 15 << 0 << 0.0 << 300.0;
        // Without its blank the text is empty, and an empty beginning would fit every code;
        // nothing is to be offered instead.
        QTest::newRow("a blank only") << " " << 15 << 0 << 0.0 << 300.0;
    }
    void heightFollowsTheCodesFound()
    {
        QFETCH(QString, typed);
        QFETCH(int, numeroLinhas);
        QFETCH(int, items);
        QFETCH(double, listaHeight);
        QFETCH(double, height);
        quarentaCodigos();
        Host host(&db());
        host.codigo->setNumeroLinhas(numeroLinhas);
        host.showWithFocusInField();
        Controls::type(typed);
        QCOMPARE(host.codigos().size(), items);
        QCOMPARE(host.codigo->ListaHeight(), listaHeight);
        QCOMPARE(host.codigo->Height(), height);
        QCOMPARE(host.codigo->Text(), typed);
        // With nothing to offer, the operator goes on typing.
        QVERIFY(host.campo()->hasFocus());
    }

    // An empty event column means that no signal may be raised. The test adds no codes, so Down
    // finds nothing listed and goes to the host even with text in the field, while Up, Left and
    // Right are passed on only from a field without text.
    void keysInTheFieldRaiseTheirEvents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("textAfter");

        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Ctrl+L") << "AB" << int(Qt::Key_L) << ctrl << "PediuLista"
                                << "AB";
        QTest::newRow("F4") << "AB" << int(Qt::Key_F4) << none << "PediuLista"
                            << "AB";
        QTest::newRow("Ctrl+F") << "AB" << int(Qt::Key_F) << ctrl << "PediuManutencao"
                                << "AB";
        QTest::newRow("Shift+F4") << "AB" << int(Qt::Key_F4) << int(Qt::ShiftModifier)
                                  << "PediuManutencao"
                                  << "AB";
        QTest::newRow("Ctrl+M") << "AB" << int(Qt::Key_M) << ctrl << "PediuListagem"
                                << "AB";
        // The modifiers have to match exactly: Shift added to Ctrl+L raises nothing and types
        // nothing.
        QTest::newRow("Ctrl+Shift+L") << "AB" << int(Qt::Key_L) << ctrlShift << ""
                                      << "AB";
        QTest::newRow("L alone is typed") << "AB" << int(Qt::Key_L) << none << ""
                                          << "ABl";
        QTest::newRow("Up, empty") << "" << int(Qt::Key_Up) << none << "SetaParaCima"
                                   << "";
        QTest::newRow("Up, blanks") << "  " << int(Qt::Key_Up) << none << "SetaParaCima"
                                    << "  ";
        QTest::newRow("Up with text moves the caret") << "AB" << int(Qt::Key_Up) << none << ""
                                                      << "AB";
        QTest::newRow("Left, empty") << "" << int(Qt::Key_Left) << none << "SetaParaEsquerda"
                                     << "";
        QTest::newRow("Left with text") << "AB" << int(Qt::Key_Left) << none << ""
                                        << "AB";
        QTest::newRow("Right, empty") << "" << int(Qt::Key_Right) << none << "SetaParaDireita"
                                      << "";
        QTest::newRow("Down, nothing listed")
            << "AB" << int(Qt::Key_Down) << none << "SetaParaBaixo"
            << "AB";
        QTest::newRow("Enter") << "AB" << int(Qt::Key_Return) << none << "CarregouNoEnter"
                               << "AB";
        QTest::newRow("Esc empties the text")
            << "AB" << int(Qt::Key_Escape) << none << "CarregouNoEscape"
            << "";
    }
    void keysInTheFieldRaiseTheirEvents()
    {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, event);
        QFETCH(QString, textAfter);
        MessageBoxScript boxes;
        Host host(&db());
        host.showWithFocusInField();
        Controls::type(text);
        Controls::press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        waitForPostedEvents();
        QCOMPARE(host.events, event.isEmpty() ? QStringList{} : QStringList{event});
        QCOMPARE(host.codigo->Text(), textAfter);
        // Enter and Esc belong to the host's handlers, not to moving between fields.
        QVERIFY(host.campo()->hasFocus());
    }

    void downWalksTheListAndEnterThereChoosesTheCode()
    {
        for (const char *c : {"FIL1", "FIL2", "FIL3", "FIL30"})
            artigo(QString::fromLatin1(c));
        Host host(&db());
        host.showWithFocusInField();
        Controls::type(QStringLiteral("fil"));
        QCOMPARE(host.codigos(), (QStringList{"FIL1", "FIL2", "FIL3", "FIL30"}));

        // From row 0 the first Down moves to row 1 and hands the focus to the list; the second is
        // pressed in the list itself and reaches row 2, FIL3. Enter there copies the code into the
        // field and returns the focus without telling the host.
        Controls::press(Qt::Key_Down);
        QCOMPARE(host.lista()->currentRow(), 1);
        QVERIFY(host.lista()->hasFocus());
        Controls::press(Qt::Key_Down);
        QCOMPARE(host.lista()->currentRow(), 2);
        Controls::press(Qt::Key_Return);
        QCOMPARE(host.codigo->Text(), QStringLiteral("FIL3"));
        QVERIFY(host.campo()->hasFocus());
        QVERIFY(host.events.isEmpty());
        // The chosen code is looked up again: it begins two codes.
        QCOMPARE(host.codigos(), (QStringList{"FIL3", "FIL30"}));

        // The second Enter is pressed in the field: this one reaches the host, and it empties the
        // list, bringing the control back from its open height to 300.
        Controls::press(Qt::Key_Return);
        QCOMPARE(host.events, QStringList{"CarregouNoEnter"});
        QVERIFY(host.codigos().isEmpty());
        QCOMPARE(host.codigo->Height(), 300.0);
        QCOMPARE(host.codigo->Text(), QStringLiteral("FIL3"));
    }

    // The one code listed is current from the start, so there is no lower row to go to: Down is
    // passed to the host and the focus stays in the field.
    void downAtTheLastCodeRaisesItsEvent()
    {
        artigo(QStringLiteral("FIL1"));
        Host host(&db());
        host.showWithFocusInField();
        Controls::type(QStringLiteral("FIL1"));
        QCOMPARE(host.codigos(), QStringList{"FIL1"});
        Controls::press(Qt::Key_Down);
        QCOMPARE(host.events, QStringList{"SetaParaBaixo"});
        QVERIFY(host.campo()->hasFocus());
    }

    // Esc in the list differs from Esc in the field: it also empties the text, but the host is
    // told CarregouNoEnter and not CarregouNoEscape. Two codes are needed, since with one Down
    // would not enter the list.
    void escapeInTheListEmptiesTheFieldAndRaisesEnter()
    {
        artigo(QStringLiteral("FIL1"));
        artigo(QStringLiteral("FIL2"));
        Host host(&db());
        host.showWithFocusInField();
        Controls::type(QStringLiteral("FIL"));
        Controls::press(Qt::Key_Down);
        QVERIFY(host.lista()->hasFocus());
        Controls::press(Qt::Key_Escape);
        QCOMPARE(host.events, QStringList{"CarregouNoEnter"});
        QCOMPARE(host.codigo->Text(), QString());
        QVERIFY(host.campo()->hasFocus());
        QCOMPARE(host.codigo->Height(), 300.0);
    }

    void doubleClickChoosesTheCode()
    {
        artigo(QStringLiteral("FIL1"));
        artigo(QStringLiteral("FIL2"));
        Host host(&db());
        host.showWithFocusInField();
        Controls::type(QStringLiteral("FIL"));
        QListWidget *lista = host.lista();
        const QRect second = lista->visualItemRect(lista->item(1));
        // Item rectangles are relative to the viewport, and that is where the view takes its mouse
        // events. The plain click comes first, as in a real double-click, and must not disturb the
        // choice.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(host.codigo->Text(), QStringLiteral("FIL2"));
        QVERIFY(host.campo()->hasFocus());
        QVERIFY(host.events.isEmpty());
    }

    void terminarEmptiesTheListAndKeepsTheHeight()
    {
        quarentaCodigos();
        Host host(&db());
        host.showWithFocusInField();
        Controls::type(QStringLiteral("FIL"));
        // Terminar clears the codes but leaves the control at its open height; making it smaller
        // is left to the host.
        host.codigo->Terminar();
        QVERIFY(host.codigos().isEmpty());
        QCOMPARE(host.codigo->Height(), 3565.0);
        // A host's search button shrinks the control to its field.
        host.codigo->setHeight(300);
        QCOMPARE(host.codigo->height(), Twips::toPixels(300));
        // With the field no longer counted as focused, a query offers codes without sizing
        // the list.
        host.codigo->carregaLista();
        QCOMPARE(host.codigos().size(), 15);
        QCOMPARE(host.codigo->ListaHeight(), 0.0);
    }

    void validationRunsWhenTheFocusLeavesTheControl()
    {
        artigo(QStringLiteral("FIL1"));
        artigo(QStringLiteral("FIL2"));
        Host host(&db());
        int validations = 0;
        bool refuse = true;
        connect(host.codigo, &UcInput::validate, &host, [&](bool &cancel) {
            ++validations;
            cancel = refuse;
        });
        QSignalSpy lost(host.codigo, &UcInput::LostFocus);
        host.showWithFocusInField();
        Controls::type(QStringLiteral("FIL"));
        Controls::click(host.outro);
        QCOMPARE(validations, 1);
        QVERIFY(host.campo()->hasFocus());

        // Into its own list is not leaving.
        Controls::press(Qt::Key_Down);
        QVERIFY(host.lista()->hasFocus());
        QCOMPARE(validations, 1);
        Controls::click(host.outro);
        QCOMPARE(validations, 2);
        // The refusal came while the list had the focus, so it is enough that the focus is still
        // somewhere inside the control.
        QVERIFY(host.codigo->isAncestorOf(QApplication::focusWidget()));
        // A refused move does not count as leaving, so LostFocus is raised for the first time by
        // the accepted one below.
        QCOMPARE(lost.count(), 0);
        // Hosts that validate by code reach the same handler.
        QVERIFY(!FocusValidation::validateNow(host.codigo));
        QCOMPARE(validations, 3);

        refuse = false;
        Controls::click(host.outro);
        QCOMPARE(validations, 4);
        QVERIFY(host.outro->isAncestorOf(QApplication::focusWidget()) ||
                host.outro == QApplication::focusWidget());
        QCOMPARE(lost.count(), 1);
        QVERIFY(host.codigos().isEmpty());
    }

    // The list belongs to the control and has codes to show, but Tab must pass over it to the
    // host's next field, and leaving empties it.
    void tabLeavesForTheHostsNextControl()
    {
        artigo(QStringLiteral("FIL1"));
        artigo(QStringLiteral("FIL2"));
        Host host(&db());
        host.showWithFocusInField();
        Controls::type(QStringLiteral("FIL"));
        QCOMPARE(host.codigos().size(), 2);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        QVERIFY(host.outro->isAncestorOf(QApplication::focusWidget()) ||
                host.outro == QApplication::focusWidget());
        QVERIFY(host.codigos().isEmpty());
    }

    // Two ways to fail: a null database pointer, and a database in which createSchema was not run.
    void aFailingQueryShowsNothingAndSaysNothing_data()
    {
        QTest::addColumn<bool>("withDatabase");
        QTest::newRow("no database yet") << false;
        QTest::newRow("the tables are missing") << true;
    }
    void aFailingQueryShowsNothingAndSaysNothing()
    {
        QFETCH(bool, withDatabase);
        // Declared before the host, so the host is destroyed first and its database outlives it.
        // It is made in both cases and used in one.
        TestDatabase empty;
        MessageBoxScript boxes;
        Host host(withDatabase ? &empty.db() : nullptr);
        // The host's form sets the text while loading, before it has a database.
        host.codigo->setText(QStringLiteral("FIL"));
        host.showWithFocusInField();
        Controls::type(QStringLiteral("1"));
        waitForPostedEvents();
        QVERIFY(host.codigos().isEmpty());
        QCOMPARE(host.codigo->Height(), 300.0);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(host.codigo->Text(), QStringLiteral("FIL1"));
    }
};

QTEST_MAIN(tst_UcInput)
#include "tst_UcInput.moc"
