// The quote generator as the operator uses it: its lists, its ticked lines and their checks, the
// login's outcomes, the reservation written through the ERP with only the ticked lines as they
// were edited, and every refusal of the ERP shown to the operator with nothing written.

#include "AttendanceOperator.h"
#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PlainMoney.h"
#include "PostedEvents.h"
#include "SalesShop.h"

#include "attendance/fGeraOrcamento.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/values/Clock.h"
#include "platform/values/RegionalSettings.h"
#include "platform/values/ValueConversions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace {

// Title and text that the scripted message boxes are matched against, so they must equal the
// generator's own strings letter for letter, accents included.
const QString Info = QStringLiteral("Informação");
const QString Invalido = QStringLiteral("Valor inválido!");

// The attendance grid's lines as the generator receives them: "code|name|price|quantity", the
// quantity left empty when the field is.
RecordsetPtr linhasDoAtendimento(const QStringList &linhas)
{
    // The fields are filled by position below, so this order (code 0, name 1, price 2, quantity 3)
    // must stay in step with the setValue calls.
    RecordsetPtr rs = Recordset::createInMemory({{QStringLiteral("Artigo"), FieldType::Text, 15},
                                                 {QStringLiteral("NOME"), FieldType::Text, 80},
                                                 {QStringLiteral("Preco"), FieldType::Currency},
                                                 {QStringLiteral("Qtd"), FieldType::Int32}});
    for (const QString &l : linhas) {
        const QStringList c = l.split(u'|');
        rs->AddNew();
        rs->setValue(0, c[0]);
        rs->setValue(1, c[1]);
        rs->setValue(2, QVariant::fromValue(*Currency::fromDouble(c[2].toDouble())));
        // An empty field gives a null quantity, not zero. "B2|Pastilhas de travão|24|" still
        // splits into four parts, because split keeps the empty one after the last bar, so c[3] is
        // there to be tested.
        rs->setValue(3, c[3].isEmpty() ? QVariant() : QVariant(c[3].toInt()));
        rs->Update();
    }
    return rs;
}

} // namespace

// Drives the real window through its controls against one shop that lives for the whole run. Each
// test opens its own window with abre, scripts the boxes and the login before the click that
// raises them, and then reads the outcome from the grid and from the document tables. Reservations
// and the clock are set again before each test, so the tests do not depend on their order.
class tst_fGeraOrcamento : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_shop;
    std::unique_ptr<ClockOverride> m_relogio;
    // A guarded pointer, because closing may destroy the window by itself. It then reads as null,
    // which both cleanup and the failed logins check for.
    QPointer<fGeraOrcamento> m_janela;
    AcessoDados &db() { return m_shop->db(); }

    fGeraOrcamento &w() { return *m_janela; }
    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return Controls::find<T>(m_janela.data(), nome);
    }
    DataGrid *grelha() { return controlo<DataGrid>(QStringLiteral("Grelha")); }
    ComboBox *combo(const char *nome) { return controlo<ComboBox>(QString::fromLatin1(nome)); }

    // As the attendance window opens it: lines and customer, PreparaEcran, shown on its own.
    void abre(const QStringList &linhas, const QString &cliente = QStringLiteral("C1"))
    {
        // No parent and no smart pointer own the window: cleanup deletes it. Lines and customer
        // are set before PreparaEcran, which fills the screen from them.
        m_janela = new fGeraOrcamento;
        w().facRs = linhasDoAtendimento(linhas);
        w().Cliente = cliente;
        w().PreparaEcran();
        w().showEmbedded(nullptr);
        waitForPostedEvents();
    }

    QStringList itens(ComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    // Picks an entry by its full text, such as "RES - Reserva". The posted events run before
    // returning, so a list that follows this one has settled when the caller reads it or chooses
    // in it.
    void escolhe(ComboBox *c, const QString &texto)
    {
        c->setListIndex(c->findText(texto));
        waitForPostedEvents();
    }

    // A line as "artigo|nome|preco|Qtd|sel".
    QString linha(int r)
    {
        // The cell's type decides its text: money gets two decimals and a point, a tick becomes 1
        // or 0, and the rest goes through ValorTexto. A received quantity of 2 therefore reads
        // "2.00", and an absent one stays empty between its bars.
        QStringList v;
        for (const char *chave : {"artigo", "nome", "preco", "Qtd", "sel"}) {
            const QVariant c = grelha()->value(r, QString::fromLatin1(chave));
            v << (c.metaType() == QMetaType::fromType<Currency>() ? plainMoney(c.value<Currency>())
                  : c.metaType().id() == QMetaType::Bool          ? QString::number(c.toBool())
                                                                  : Mod_Tools::ValorTexto(c));
        }
        return v.join(u'|');
    }

    void escreveCelula(int r, const QString &chave, const QString &valor)
    {
        AttendanceOperator::typeIntoCell(*grelha(), r, chave, valor);
    }

    // Clicks the middle of the tick cell as the mouse would. Lines open ticked, so one click
    // clears the tick. The cell is made current before its rectangle is taken, so the position is
    // read after any scrolling that this causes.
    void desmarca(int r)
    {
        grelha()->setFocus();
        const int sel = grelha()->columnIndex(QStringLiteral("sel"));
        grelha()->setCurrentCell(r, sel);
        const QRect celula = grelha()->visualRect(grelha()->model()->index(r, sel));
        Controls::click(grelha()->viewport(), celula.center());
        waitForPostedEvents();
    }

    // The login and the message boxes come up inside this call, so their answers must be queued in
    // the scripts beforehand.
    void confirma()
    {
        Controls::click(controlo(QStringLiteral("btConf")));
        waitForPostedEvents();
    }

    // The reservations as "customer|series|date" and their lines as "article|name|qty|price".
    QStringList reservas()
    {
        // Reads the table itself and not the window, so a test sees what was really stored. An
        // empty list means that no reservation was written.
        QStringList out;
        RecordsetPtr rs =
            db().AbreRecordset(QStringLiteral("SELECT TERCEIRO, SERIE, DATA, NNUMDOC FROM DOCGCCAB "
                                              "WHERE TPDOC = 'RES' ORDER BY NNUMDOC"));
        for (; !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1|%2|%3")
                       .arg(rs->value(0).toString(), rs->value(1).toString(),
                            rs->value(2).toDate().toString(Qt::ISODate));
        return out;
    }
    QStringList linhasDaReserva()
    {
        // Takes the lines of all reservations together, by document and then by line. That is
        // enough because init removes those of earlier tests. Quantity and price both pass through
        // money, hence "5.00" and "8.75".
        QStringList out;
        RecordsetPtr rs = db().AbreRecordset(QStringLiteral(
            "SELECT ARTIGO, Descr, QUANT, PRUNIT FROM DOCGCLIN WHERE TPDOCUM = 'RES' "
            "ORDER BY NNUMDOC, NumLinha"));
        for (; !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(rs->value(0).toString(), rs->value(1).toString(),
                            plainMoney(Mod_Tools::ValorMoeda(rs->value(2))),
                            plainMoney(Mod_Tools::ValorMoeda(rs->value(3))));
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Default regional settings fix how typed numbers are read: the tests type "8,75" and
        // expect 8.75, whatever the machine is set to.
        RegionalSettings::setCurrent(RegionalSettings());
        m_shop = std::make_unique<SalesShop>();
        // A series of the work sheets that reservations do not have, and a type of the list
        // without any series.
        db().Executa(QStringLiteral("INSERT INTO NOMSERIE (TIPODOC, SERIE, DESCR, Origem) VALUES "
                                    "('DIN', 'O', 'Oficina', 0)"));
        // This type appears in the list as "XRS - Sem séries" and leaves the series list empty,
        // which the header test needs to make the document fail.
        db().Executa(QStringLiteral("INSERT INTO TPDOC (CODIGO, DESCR, AREAG, ENTIDADE, TPOPER) "
                                    "VALUES ('XRS', 'Sem séries', 0, 2, 2)"));
    }
    void init()
    {
        m_shop->makeCurrent();
        // The shop outlives the single test, so reservations left by the one before are removed
        // here. Without this the exact lists and counts below would depend on the order of the
        // tests.
        db().Executa(QStringLiteral("DELETE FROM DOCGCLIN WHERE TPDOCUM = 'RES'"));
        db().Executa(QStringLiteral("DELETE FROM DOCGCCAB WHERE TPDOC = 'RES'"));
        // The reservation takes its date from the clock, and this fixed day is what makes
        // "2025-06-30" a result that can be compared.
        m_relogio = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 6, 30), QTime(9, 0)));
    }
    void cleanup()
    {
        // The window may already be gone after a failed login, so it is unloaded only if it still
        // exists. Pending events run before the delete, and deleting a null pointer does nothing.
        // The clock is released last, when no window can read it any more.
        if (m_janela)
            m_janela->Unload();
        waitForPostedEvents();
        delete m_janela.data();
        m_relogio.reset();
    }
    void cleanupTestCase() { m_shop.reset(); }

    void showsTheListsTheCustomerAndEveryLineTicked()
    {
        // Created before the window opens, so that a box raised while opening is recorded too and
        // the check at the end covers the whole test.
        MessageBoxScript caixas;
        abre({"A1|Filtro de óleo|9.5|2", "B2|Pastilhas de travão|24|"});
        QVERIFY(w().isWindow());
        QCOMPARE(itens(combo("ComboSetores")),
                 (QStringList{"LOJ - Loja", "OFI - Oficina", "ZZZ - Interno"}));
        QCOMPARE(combo("ComboSetores")->listIndex(), 0);
        QCOMPARE(itens(combo("ComboDoc")),
                 (QStringList{"DIN - Folha de Obra", "RES - Reserva", "XRS - Sem séries"}));
        // The series follow the type chosen, the first one selected.
        QCOMPARE(itens(combo("ComboSerie")), (QStringList{"A - Série A", "O - Oficina"}));
        // The window opens on the first type, DIN, which has two series. Moving to RES must drop
        // "O - Oficina", since that series was added for DIN only.
        escolhe(combo("ComboDoc"), QStringLiteral("RES - Reserva"));
        QCOMPARE(itens(combo("ComboSerie")), QStringList{"A - Série A"});
        QCOMPARE(combo("ComboSerie")->listIndex(), 0);
        QVERIFY(combo("ComboDoc")->isEnabled() && combo("ComboSerie")->isEnabled());
        // A type without series empties the list but leaves both lists enabled, so the operator
        // can still move to another type.
        escolhe(combo("ComboDoc"), QStringLiteral("XRS - Sem séries"));
        QVERIFY(itens(combo("ComboSerie")).isEmpty());
        QVERIFY(combo("ComboDoc")->isEnabled() && combo("ComboSerie")->isEnabled());

        QCOMPARE(controlo<QLabel>(QStringLiteral("Label(2)"))->text(), QStringLiteral("C1"));
        QCOMPARE(controlo<QLineEdit>(QStringLiteral("Texto"))->text(),
                 QStringLiteral("Oficina Silva"));
        QCOMPARE(grelha()->rowCount(), 2);
        QCOMPARE(linha(0), QStringLiteral("A1|Filtro de óleo|9.50|2.00|1"));
        // The missing quantity stays empty instead of turning into 0.00, though the line is ticked
        // like the other.
        QCOMPARE(linha(1), QStringLiteral("B2|Pastilhas de travão|24.00||1"));
        QVERIFY(grelha()->column(QStringLiteral("nome")).isReadOnly());
        // Columns are found by key ("preco"), and the caption is only what the operator reads
        // ("Preço").
        QCOMPARE(grelha()->column(QStringLiteral("preco")).caption(), QStringLiteral("Preço"));
        QVERIFY(caixas.shown().isEmpty());
    }

    void aCustomerTheErpDoesNotHaveLeavesTheNameEmpty()
    {
        // An unknown customer does not keep the window from opening: the code is shown as it was
        // given. The refusal comes only at the confirm, as the rows further down show.
        abre({"A1|Filtro de óleo|9.5|2"}, QStringLiteral("ZZ9"));
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label(2)"))->text(), QStringLiteral("ZZ9"));
        QCOMPARE(controlo<QLineEdit>(QStringLiteral("Texto"))->text(), QString());
    }

    // Lines that cannot be reserved stop the confirm before the login is asked.
    void tickedLinesNeedAQuantityAndAnArticle()
    {
        // A quantity of zero and a missing one are both refused. No login is scripted in this
        // test, because the confirm is expected to stop before asking for it.
        abre({"A1|Filtro de óleo|9.5|0", "B2|Pastilhas de travão|24|"});
        MessageBoxScript caixas;
        caixas.expect(Info, Invalido, MessageBoxButton::Ok);
        confirma();
        // After the refusal the current cell is the quantity of the first failing line, ready to
        // be corrected.
        QCOMPARE(grelha()->currentRow(), 0);
        QCOMPARE(grelha()->currentColumn(), grelha()->columnIndex(QStringLiteral("Qtd")));
        // Unticked, a line asks for nothing; the next ticked one does.
        desmarca(0);
        caixas.expect(Info, Invalido, MessageBoxButton::Ok);
        confirma();
        QCOMPARE(grelha()->currentRow(), 1);

        // A changed code is checked: an unknown one is refused, a known one brings its name.
        caixas.expect(Info, QStringLiteral("Artigo não existente!"), MessageBoxButton::Ok);
        escreveCelula(1, QStringLiteral("artigo"), QStringLiteral("NADA"));
        // The refused code leaves the line as it was, with its former article and name.
        QCOMPARE(linha(1), QStringLiteral("B2|Pastilhas de travão|24.00||1"));
        escreveCelula(1, QStringLiteral("artigo"), QStringLiteral("C3"));
        // The known code replaces the article and its name only: the price 24.00 and the empty
        // quantity belong to the line and stay.
        QCOMPARE(linha(1), QStringLiteral("C3|Correia de distribuição|24.00||1"));
        caixas.expect(Info, Invalido, MessageBoxButton::Ok);
        escreveCelula(1, QStringLiteral("preco"), QStringLiteral("x"));
        QCOMPARE(linha(1).section(u'|', 2, 2), QStringLiteral("24.00"));
        QVERIFY(reservas().isEmpty());
        QVERIFY(w().isVisible());
    }

    void theLoginsOutcome_data() { AttendanceOperator::addLoginRows(); }
    void theLoginsOutcome()
    {
        QFETCH(QString, resposta);
        // Only the right password leads to a written reservation. The other answers take the
        // branch that expects nothing stored.
        const bool escrita = resposta == SalesShop::password();
        // The third line is called "Correia", although the shop's own name for C3 is "Correia de
        // distribuição". The difference shows below that the reservation keeps the name the line
        // came with.
        abre({"A1|Filtro de óleo|9.5|2", "B2|Pastilhas de travão|24|1", "C3|Correia|40|3"});
        // The operator's edits and unticks go in as he left them.
        escreveCelula(0, QStringLiteral("Qtd"), QStringLiteral("5"));
        escreveCelula(0, QStringLiteral("preco"), QStringLiteral("8,75"));
        desmarca(1);
        escolhe(combo("ComboSetores"), QStringLiteral("OFI - Oficina"));
        escolhe(combo("ComboDoc"), QStringLiteral("RES - Reserva"));

        MessageBoxScript caixas;
        DialogScript dialogos;
        AttendanceOperator::answerLogin(dialogos, caixas, resposta);
        confirma();

        if (!escrita) {
            // Without a connection the window closes, and nothing is written.
            QVERIFY(reservas().isEmpty());
            // Either outcome counts as closed: the window destroyed, or still there but hidden.
            QVERIFY(!m_janela || !w().isVisible());
            return;
        }
        QVERIFY(caixas.shown().isEmpty());
        QCOMPARE(reservas(), QStringList{"C1|A|2025-06-30"});
        // Worked through: A1 goes in with the typed 5 and 8,75 instead of 2 and 9.50, B2 is
        // missing because it was unticked, and C3 goes in untouched with 3 at 40.00.
        QCOMPARE(linhasDaReserva(),
                 (QStringList{"A1|Filtro de óleo|5.00|8.75", "C3|Correia|3.00|40.00"}));
        // Only the code in front of the dash is stored: "OFI - Oficina" becomes "OFI".
        QCOMPARE(Mod_Tools::ValorTexto(
                     db().AbreRecordset(QStringLiteral("SELECT SECTOR FROM DOCGCCAB WHERE "
                                                       "TPDOC = 'RES'"))
                         ->value(0)),
                 QStringLiteral("OFI"));
        // The window stays, its lines unticked, and the session is closed.
        QVERIFY(w().isVisible());
        QVERIFY(!w().LigNextVA());
        // The tick is the fifth part of the line, index 4. The three lines are checked, including
        // the one the operator had unticked himself.
        for (int r = 0; r < 3; ++r)
            QCOMPARE(linha(r).section(u'|', 4, 4), QStringLiteral("0"));

        // A second confirm without new ticks sends no line: the ERP's refusal is shown.
        SalesShop::answerLogin(dialogos);
        caixas.expect(Info, QStringLiteral("O documento não tem linhas."), MessageBoxButton::Ok);
        confirma();
        QCOMPARE(reservas().size(), 1);
        QVERIFY(!w().LigNextVA());
    }

    // What the ERP refuses is shown as it says it, and nothing is written.
    void theErpsRefusalsAreShown_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("mensagem");
        // The message speaks of type Res although DIN is chosen: the chosen type supplies the list
        // of series, but the document asked of the ERP is a reservation, which has no series O.
        QTest::newRow("a series of another type")
            << "DIN - Folha de Obra"
            << "O - Oficina"
            << "C1"
            << "A série \"O\" não existe no tipo de documento Res.";
        QTest::newRow("a customer the ERP does not have") << "RES - Reserva"
                                                          << "A - Série A"
                                                          << "ZZ9"
                                                          << "O cliente ZZ9 não existe.";
        // The two spaces in the expected text are right: the empty customer code stands between
        // them.
        QTest::newRow("no customer") << "RES - Reserva"
                                     << "A - Série A"
                                     << ""
                                     << "O cliente  não existe.";
    }
    void theErpsRefusalsAreShown()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, serie);
        QFETCH(QString, cliente);
        QFETCH(QString, mensagem);
        abre({"A1|Filtro de óleo|9.5|2"}, cliente);
        // The type goes first, because choosing it fills the series list again and a series picked
        // earlier would be lost.
        escolhe(combo("ComboDoc"), tipo);
        escolhe(combo("ComboSerie"), serie);
        MessageBoxScript caixas;
        DialogScript dialogos;
        // The login succeeds here, so the refusal can only come from the document that follows it.
        SalesShop::answerLogin(dialogos);
        caixas.answer(MessageBoxButton::Ok);
        confirma();
        QCOMPARE(caixas.shown().size(), 1);
        QCOMPARE(caixas.shown().first().title, Info);
        QVERIFY2(caixas.shown().first().text.contains(mensagem) ||
                     caixas.shown().first().text == mensagem,
                 qPrintable(caixas.shown().first().text));
        QVERIFY(reservas().isEmpty());
        // Still ticked: nothing was written.
        QCOMPARE(linha(0).section(u'|', 4, 4), QStringLiteral("1"));
        // The session is closed after a refusal as well as after a written document.
        QVERIFY(!w().LigNextVA());
    }

    // A header that cannot be built stops the document: its box, and nothing saved.
    void aTypeWithoutSeriesStopsAtTheHeader()
    {
        abre({"A1|Filtro de óleo|9.5|2"});
        escolhe(combo("ComboDoc"), QStringLiteral("XRS - Sem séries"));
        MessageBoxScript caixas;
        DialogScript dialogos;
        // The login is answered because the header is built only after it. The failure therefore
        // happens with an open session, which must be closed again, as the end of the test checks.
        SalesShop::answerLogin(dialogos);
        caixas.answer(MessageBoxButton::Ok);
        confirma();
        QCOMPARE(caixas.shown().size(), 1);
        // Only the end of the text is compared, the part that names the failing function. The
        // error in front of it is left free, and the whole text is printed if the check fails.
        QVERIFY2(caixas.shown().first().text.endsWith(
                     QStringLiteral("\r\nNa função pNxtCabAlocar do fGeraOrcamento")),
                 qPrintable(caixas.shown().first().text));
        QVERIFY(reservas().isEmpty());
        QVERIFY(!w().LigNextVA());
        QVERIFY(w().isVisible());
    }
};

// Generates the main function that runs the private slots. The moc file has to be included after
// it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_fGeraOrcamento)
#include "tst_fGeraOrcamento.moc"
