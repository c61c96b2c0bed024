// The price entry window: its headings and first line, the operator's confirmation, the save of
// consultations, supplier prices and needs (one transaction), the checks of the lines, the need
// box of the current line, the article pick list, Esc, and the same window used again.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "PriceEntryShop.h"
#include "TestDatabase.h"

#include "customers/EditingGridLook.h"
#include "customers/frmAdicionaArtigo.h"
#include "platform/ui/Colours.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using PriceEntryShop::Agora;
using PriceEntryShop::Info;
using PriceEntryShop::texto;

// Works a frmAdicionaArtigo through simulated keys and clicks, then compares its grid, its fields
// and the rows left in the database with expected text. A typical test opens the window with abre,
// edits lines with escreveCelula or through the focused field, saves with confirma or a click on
// btConf, and reads the tables back through linhas. The database is made once for the whole run,
// while the host window and the form belong to a single test or data row. The host must therefore
// exist before abre, and abre must run before a helper that reaches into the form.
class tst_frmAdicionaArtigo : public QObject
{
    Q_OBJECT

private:
    // Shared by the whole run, so rows written by one test would be seen by the next if init did
    // not empty the three tables.
    std::unique_ptr<TestDatabase> m_shop;
    // Null until the first abre of a test. w() dereferences it without a check, so nothing may be
    // asked of the window before then.
    std::unique_ptr<frmAdicionaArtigo> m_janela;
    std::unique_ptr<PriceEntryShop::Bancada> m_bancada;
    AcessoDados &db() { return m_shop->db(); }

    frmAdicionaArtigo &w() { return *m_janela; }
    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        // The search starts at the window itself, and the control names carry their index in the
        // text, as in "cmp(3)" or "Label2(0)".
        return Controls::find<T>(m_janela.get(), nome);
    }
    DataGrid *grelha() { return controlo<DataGrid>(QStringLiteral("gr_Mov")); }
    QString celula(int linha, const QString &chave) { return texto(grelha()->value(linha, chave)); }

    // As the main window opens it: members, load, ColocaInfo, shown inside the working area.
    void abre(qint16 modo, const QString &terceiro, const QString &artigo,
              Currency preco = Currency())
    {
        // A second abre in the same test works on the same object, so control pointers and signal
        // spies taken earlier still apply to it.
        if (!m_janela) {
            m_janela = std::make_unique<frmAdicionaArtigo>();
            // The unique_ptr owns the window and tests go on using it after btSair has closed it,
            // so unloading must not destroy the object.
            m_janela->setKeptAfterUnload(true);
        }
        w().bd = &db();
        w().iModo = modo;
        w().Load();
        w().sArt = artigo;
        w().sTerceiro = terceiro;
        // Lowered at each opening, so a true value found later comes from a save made since then.
        w().VoltaCarregar = false;
        w().ColocaInfo(artigo, terceiro, modo, preco, QString());
        w().mostra(&m_bancada->host.window);
        waitForPostedEvents();
    }

    // Types into a cell and leaves it with Tab, as the operator does.
    void escreveCelula(int linha, const QString &chave, const QString &valor)
    {
        // Controls::type and Controls::press name no target, so the grid needs the focus and the
        // right current cell before the first key is sent.
        grelha()->setFocus();
        grelha()->setCurrentCell(linha, grelha()->columnIndex(chave));
        Controls::type(valor);
        Controls::press(Qt::Key_Tab);
        // The reactions to leaving the cell may be queued, so they are run before the caller looks
        // at the line.
        waitForPostedEvents();
    }

    // "&Confirmar", then the operator's code and password and the box's "&Confirmar".
    void confirma(const QString &codigo = PriceEntryShop::Operador,
                  const QString &senha = PriceEntryShop::Senha)
    {
        // Fits customer mode, where btConf opens the operator's box. In supplier mode the click
        // stores at once and the next check would fail.
        Controls::click(controlo(QStringLiteral("btConf")));
        waitForPostedEvents();
        // A failed check here returns from this helper and not from the test, which then carries
        // on with its own checks.
        QVERIFY(controlo(QStringLiteral("GroupBox1"))->isVisible());
        // The code is typed without naming a field, so the box must have put the focus on cmp(8)
        // by itself.
        QCOMPARE(Controls::focused(), controlo(QStringLiteral("cmp(8)")));
        Controls::type(codigo);
        controlo(QStringLiteral("cmp(9)"))->setFocus();
        Controls::type(senha);
        Controls::click(controlo(QStringLiteral("btConfUt")));
        waitForPostedEvents();
    }

    // Gives one string per record, its fields joined by '|' in the order of the SELECT, for
    // example "F1|A1". An empty result gives an empty list, so at(0) may be used on it only when a
    // row is certain.
    QStringList linhas(const QString &sql, const QVariantList &parametros = {})
    {
        QStringList out;
        RecordsetPtr rs = db().AbreRecordset(sql, parametros);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs->FieldCount(); ++i)
                campos << texto(rs->value(i));
            out << campos.join(u'|');
        }
        return out;
    }
    // Ordered by Id_Preco so that the expected lists can rely on a fixed order. A row reads like
    // "C1|A1|12|urgente|ana|" followed by the date.
    QStringList consultas()
    {
        return linhas(QStringLiteral("SELECT Cliente, Artigo, Preco, Obs, Utilizador, Data FROM "
                                     "kvr_Precos_Clientes ORDER BY Id_Preco"));
    }
    // COALESCE turns a NULL operator into '<null>', which can then be told apart from an empty
    // text in the joined string.
    QStringList necessidades()
    {
        return linhas(QStringLiteral("SELECT Artigo, RefArt, DataPedido, Qtd, Fornec, PrUnit, "
                                     "Processado, COALESCE(Utilizador, '<null>') "
                                     "FROM kvr_Necessidades ORDER BY Id"));
    }
    // Goes through the same texto as the values read by linhas, so an expected date and a stored
    // one are written alike.
    static QString agora(const QDateTime &t = Agora) { return texto(t); }

private Q_SLOTS:
    void initTestCase()
    {
        m_shop = std::make_unique<TestDatabase>();
        PriceEntryShop::create(db());
    }
    void init()
    {
        // QtTest calls init before every data row as well as every plain test, so the rows of a
        // table-driven test do not see each other's records.
        for (const char *tabela : {"kvr_Precos_Clientes", "kvr_Precos_Forn", "kvr_Necessidades"})
            db().Executa(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        m_bancada = std::make_unique<PriceEntryShop::Bancada>();
        // Qt gives keyboard focus to a widget only in an active window, and most of the tests
        // depend on the focus.
        QVERIFY(QTest::qWaitForWindowActive(&m_bancada->host.window));
    }
    void cleanup()
    {
        // The order matters: forms are unloaded while the window object still exists, the window
        // is freed before the host it was shown in, and events still queued are run before the
        // next test begins.
        FormRegistry::unloadAll();
        m_janela.reset();
        m_bancada.reset();
        waitForPostedEvents();
    }
    void cleanupTestCase()
    {
        // rsParametros is not a member and would outlive the database, so it is let go before
        // m_shop.
        rsParametros.reset();
        m_shop.reset();
    }

    void headingsAndFirstLine_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("terceiro");
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<QString>("titulos");
        QTest::addColumn<QString>("linha"); // Artigo|Descr|Preco|Ref|Obs|UPC, and cmp(3)
        QTest::addColumn<bool>("referencia");

        QTest::newRow("customer, with a stored consultation")
            << 1 << "C1"
            << "A1"
            << "A1   Pastilhas de travão|C1   Oficina Alfa"
            << "A1|Pastilhas de travão|12.5||travão dianteiro|4.75|travão dianteiro" << false;
        QTest::newRow("supplier, with its reference")
            << 2 << "F1"
            << "A1"
            << "A1   Pastilhas de travão|F1   Peças Norte"
            << "A1|Pastilhas de travão|12.5|PN-77-0001-TRASEIR|caixa de 4|4.75|caixa de 4" << true;
        // A known article without purchases shows a last price of 0, whereas the unknown article
        // further down leaves that cell empty.
        QTest::newRow("article never bought, nothing stored") << 1 << "C2"
                                                              << "C3"
                                                              << "C3   Junta|C2   Auto Beta"
                                                              << "C3|Junta|12.5|||0|" << false;
        // Without an article even the price handed to ColocaInfo is dropped: the seven parts of
        // the line are empty, which leaves just the six separators.
        QTest::newRow("no article: empty grid") << 1 << "C1"
                                                << ""
                                                << "|C1   Oficina Alfa"
                                                << "||||||" << false;
        // Unknown codes leave both headings blank, but the typed article and the given price still
        // stand in the line.
        QTest::newRow("unknown article and third party") << 1 << "ZZ"
                                                         << "Q9"
                                                         << "|"
                                                         << "Q9||12.5||||" << false;
    }
    void headingsAndFirstLine()
    {
        QFETCH(int, modo);
        QFETCH(QString, terceiro);
        QFETCH(QString, artigo);
        QFETCH(QString, titulos);
        QFETCH(QString, linha);
        QFETCH(bool, referencia);

        // A consultation of another customer and a price of another supplier must not be shown.
        db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Clientes (Cliente, Artigo, Data, "
                                    "Preco, Obs) VALUES ('C2', 'A1', ?, 9, 'outro'), "
                                    "('C1', 'A1', ?, 10, 'travão dianteiro')"),
                     {Agora, Agora});
        db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, Preco, "
                                    "RefForn, Obs) VALUES ('F1', 'A1', ?, 3, 'PN-77-0001-TRASEIR', "
                                    "'caixa de 4')"),
                     {Agora});

        // Currency counts in ten-thousandths, so 125000 units are 12.5. That is the price expected
        // in the line, not the 10 or the 3 stored above, while the note and the reference do come
        // from the stored rows.
        abre(qint16(modo), terceiro, artigo, Currency::fromUnits(125000));
        QCOMPARE(w().windowTitle(), QStringLiteral("Adicionar Artigo"));
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(0)"))->text() + u'|' +
                     controlo<QLabel>(QStringLiteral("Label2(1)"))->text(),
                 titulos);
        QStringList primeira;
        for (const char *chave : {"Artigo", "Descr", "Preco", "Ref", "Obs", "UPC"}) {
            // Currency cells are turned into a plain number so that the data can say "12.5". texto
            // would write them with a decimal comma, as the "11,4" of a later test shows.
            const QVariant v = grelha()->value(0, QString::fromLatin1(chave));
            primeira << (v.metaType() == QMetaType::fromType<Currency>()
                             ? QString::number(v.value<Currency>().toDouble())
                             : texto(v));
        }
        // cmp(3) shows the note of the current line, so for a stored consultation it repeats the
        // hidden Obs cell.
        primeira << controlo<kvr_input>(QStringLiteral("cmp(3)"))->text();
        QCOMPARE(primeira.join(u'|'), linha);
        // The grid offers four lines whether or not the first one is filled.
        QCOMPARE(grelha()->rowCount(), 4);
        QCOMPARE(grelha()->column(QStringLiteral("Ref")).isHidden(), !referencia);
        // The description gives up width, from 5500 to 3000, when the supplier's reference is
        // shown beside it.
        QCOMPARE(grelha()->column(QStringLiteral("Descr")).width(), referencia ? 3000.0 : 5500.0);
        // These columns hold values of the line without showing them: the note is edited through
        // cmp(3) and the need through Check1.
        for (const char *oculta : {"Nec", "Obs", "UPC"})
            QVERIFY(grelha()->column(QString::fromLatin1(oculta)).isHidden());
        QVERIFY(!controlo(QStringLiteral("GroupBox1"))->isVisible());
        if (!artigo.isEmpty())
            QCOMPARE(grelha()->currentRow(), 0);
    }

    void confirmationBoxRefusesAndStoresNothing_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("no password") << "ana"
                                     << ""
                                     << "Falta informação!";
        QTest::newRow("no code") << ""
                                 << "Sal-42"
                                 << "Falta informação!";
        QTest::newRow("unknown operator") << "zeca"
                                          << "Sal-42"
                                          << "Utilizador não existente!";
        // The password differs from the one in the rows above only in the case of its first
        // letter, so the comparison must be case-sensitive.
        QTest::newRow("wrong password") << "ana"
                                        << "sal-42"
                                        << "Código ou Senha errada!";
    }
    void confirmationBoxRefusesAndStoresNothing()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);

        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency(12));
        QSignalSpy gravou(&w(), &frmAdicionaArtigo::MeuVoltaCarregar);
        {
            MessageBoxScript boxes;
            // Registered before confirma, because the message comes up while that helper is still
            // running.
            boxes.expect(Info, mensagem, MessageBoxButton::Ok);
            confirma(codigo, senha);
        }
        QVERIFY(consultas().isEmpty());
        QCOMPARE(gravou.count(), 0);
        QVERIFY(!w().VoltaCarregar);
        // A refusal leaves the box open with the typed code in place and the focus back on it, so
        // that the operator can correct the entry. The price line behind it is untouched.
        QVERIFY(controlo(QStringLiteral("GroupBox1"))->isVisible());
        QCOMPARE(Controls::focused(), controlo(QStringLiteral("cmp(8)")));
        QCOMPARE(controlo<kvr_input>(QStringLiteral("cmp(8)"))->text(), codigo);
        QCOMPARE(celula(0, QStringLiteral("Artigo")), QStringLiteral("A1"));

        // Leaving the box stores nothing and empties it.
        Controls::click(controlo(QStringLiteral("btSairUt")));
        QVERIFY(!controlo(QStringLiteral("GroupBox1"))->isVisible());
        QVERIFY(controlo<kvr_input>(QStringLiteral("cmp(8)"))->text().isEmpty());
        QVERIFY(controlo<kvr_input>(QStringLiteral("cmp(9)"))->text().isEmpty());
        QCOMPARE(Controls::focused(), grelha());
        QVERIFY(consultas().isEmpty());
    }

    // Follows one customer and article pair through two saves and checks that the second updates
    // the record instead of adding another.
    void aConfirmedSaveStoresAndASecondRewritesTheRow()
    {
        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency(12));
        QSignalSpy gravou(&w(), &frmAdicionaArtigo::MeuVoltaCarregar);
        controlo(QStringLiteral("cmp(3)"))->setFocus();
        Controls::type(QStringLiteral("urgente"));
        // Blanks around the password are not the operator's.
        confirma(PriceEntryShop::Operador, u' ' + PriceEntryShop::Senha + u' ');
        QCOMPARE(consultas(), QStringList{"C1|A1|12|urgente|ana|" + agora()});
        QCOMPARE(gravou.count(), 1);
        QVERIFY(w().VoltaCarregar);
        // Cleared for the next entry.
        QVERIFY(!controlo(QStringLiteral("GroupBox1"))->isVisible());
        QVERIFY(controlo<kvr_input>(QStringLiteral("cmp(8)"))->text().isEmpty());
        QVERIFY(controlo<kvr_input>(QStringLiteral("cmp(9)"))->text().isEmpty());
        QVERIFY(controlo<kvr_input>(QStringLiteral("cmp(3)"))->text().isEmpty());
        QVERIFY(celula(0, QStringLiteral("Artigo")).isEmpty());
        QCOMPARE(Controls::focused(), grelha());
        // The identifier is kept so that the second save can be shown to update this very record.
        // A delete followed by an insert could also leave one row, but under a new number.
        const QString id = linhas(QStringLiteral("SELECT Id_Preco FROM kvr_Precos_Clientes")).at(0);

        // The same pair again, later, by the window opened anew on it: one row, rewritten.
        const QDateTime depois = Agora.addSecs(3600);
        // Moves the clock on by an hour for the rest of the test. With the same time, the second
        // save could not be seen to have renewed Data.
        ClockOverride relogio(depois);
        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency::fromUnits(114000));
        // The note saved before is loaded again, although the field was cleared after the save.
        QCOMPARE(controlo<kvr_input>(QStringLiteral("cmp(3)"))->text(), QStringLiteral("urgente"));
        controlo(QStringLiteral("cmp(3)"))->setFocus();
        // setText replaces the loaded note as a whole, without depending on where the cursor
        // stands or what is selected.
        controlo<kvr_input>(QStringLiteral("cmp(3)"))->setText(QStringLiteral("já não"));
        confirma();
        QCOMPARE(consultas(), QStringList{"C1|A1|11,4|já não|ana|" + agora(depois)});
        QCOMPARE(linhas(QStringLiteral("SELECT Id_Preco FROM kvr_Precos_Clientes")),
                 QStringList{id});
        // The spy was attached before the second abre and still counts, since that call reused the
        // window.
        QCOMPARE(gravou.count(), 2);
    }

    void aNoteLongerThanTheFieldIsKeptUnlessEdited()
    {
        // The sentence has 30 characters with its final blank, so nine of them make 270, which is
        // 70 more than the 200 the field shows.
        const QString nota = QStringLiteral("Pede sempre a marca original. ").repeated(9);
        db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Clientes (Cliente, Artigo, Data, "
                                    "Preco, Obs) VALUES ('C1', 'A1', ?, 10, ?)"),
                     {Agora.addDays(-3), nota});
        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency(12));
        auto *obs = controlo<kvr_input>(QStringLiteral("cmp(3)"));
        QCOMPARE(obs->text(), nota.left(200));
        // Passed through without a change.
        obs->setFocus();
        grelha()->setFocus();
        confirma();
        QCOMPARE(consultas(), QStringList{"C1|A1|12|" + nota + "|ana|" + agora()});

        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency(12));
        obs->setFocus();
        // Once the text differs, the field's content replaces the whole note, including the part
        // that was never visible.
        obs->setText(QStringLiteral("curta"));
        confirma();
        QCOMPARE(consultas(), QStringList{"C1|A1|12|curta|ana|" + agora()});
    }

    // In supplier mode one click on btConf saves without asking for an operator. The existing F1
    // and A1 row is updated and the second line adds a new one.
    void supplierModeStoresAtOnceWithTheReference()
    {
        db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, Preco, "
                                    "RefForn, Obs) VALUES ('F1', 'A1', ?, 3, 'PN-77', 'velho')"),
                     {Agora.addDays(-9)});
        abre(2, QStringLiteral("F1"), QStringLiteral("A1"), Currency(4));
        QSignalSpy gravou(&w(), &frmAdicionaArtigo::MeuVoltaCarregar);
        escreveCelula(0, QStringLiteral("Ref"), QStringLiteral("PN-78"));
        escreveCelula(1, QStringLiteral("Artigo"), QStringLiteral("B2"));
        escreveCelula(1, QStringLiteral("Preco"), QStringLiteral("6,5"));
        Controls::click(controlo(QStringLiteral("btConf")));
        waitForPostedEvents();

        QVERIFY(!controlo(QStringLiteral("GroupBox1"))->isVisible());
        // The first row keeps its old note "velho" while its price, reference and date change. The
        // second has neither reference nor note, hence the empty parts before its date. The empty
        // QString there makes the concatenation work on a QString, as two literals cannot be
        // added.
        QCOMPARE(linhas(QStringLiteral("SELECT Fornecedor, Artigo, Preco, RefForn, Obs, Data FROM "
                                       "kvr_Precos_Forn ORDER BY Id_Preco")),
                 (QStringList{"F1|A1|4|PN-78|velho|" + agora(),
                              "F1|B2|6,5||" + QString() + "|" + agora()}));
        QVERIFY(consultas().isEmpty());
        QCOMPARE(gravou.count(), 1);
        QVERIFY(w().VoltaCarregar);
    }

    void aNeedComesFromTheTickedLineOnly()
    {
        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency(12));
        escreveCelula(1, QStringLiteral("Artigo"), QStringLiteral("B2"));
        escreveCelula(1, QStringLiteral("Preco"), QStringLiteral("9"));
        // Check1 and cmp(3) act on the current line, and Tab may have moved the cell, so the
        // second line is chosen explicitly before ticking.
        grelha()->setCurrentCell(1, grelha()->columnIndex(QStringLiteral("Preco")));
        auto *check = controlo<QCheckBox>(QStringLiteral("Check1"));
        Controls::click(check);
        QVERIFY(check->isChecked());
        controlo(QStringLiteral("cmp(3)"))->setFocus();
        Controls::type(QStringLiteral("pedir"));

        // The first line shows its own, the second its own again.
        grelha()->setFocus();
        grelha()->setCurrentCell(0, 0);
        QVERIFY(!check->isChecked());
        QVERIFY(controlo<kvr_input>(QStringLiteral("cmp(3)"))->text().isEmpty());
        grelha()->setCurrentCell(1, 2);
        QVERIFY(check->isChecked());
        QCOMPARE(controlo<kvr_input>(QStringLiteral("cmp(3)"))->text(), QStringLiteral("pedir"));
        // Ticked and unticked again on the third line: no need there.
        grelha()->setCurrentCell(2, 0);
        Controls::click(check);
        Controls::click(check);

        confirma();
        QCOMPARE(consultas(),
                 (QStringList{"C1|A1|12||ana|" + agora(), "C1|B2|9|pedir|ana|" + agora()}));
        // The need takes the last purchase price of B2, 7,1, and not the 9 typed as the customer's
        // price. Its quantity is 1, its reference and supplier are empty, and its operator stays
        // NULL although the consultation carries "ana".
        QCOMPARE(necessidades(), QStringList{"B2||" + agora() + "|1||7,1|0|<null>"});
    }

    void anUnknownCodeClearsItsLine_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("no such article") << "ZZ9";
        // The trailing blank counts: "A1 " is not accepted as A1.
        QTest::newRow("an article's code with a blank") << "A1 ";
    }
    void anUnknownCodeClearsItsLine()
    {
        QFETCH(QString, codigo);
        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency(12));
        grelha()->setFocus();
        grelha()->setCurrentCell(0, 0);
        // Ticked while the code is still valid, so that the save below can prove that a marked
        // line with an unknown code creates no need.
        controlo<QCheckBox>(QStringLiteral("Check1"))->click();
        escreveCelula(0, QStringLiteral("Artigo"), codigo);
        // The typed text stays for the operator to see. What had been looked up for the old
        // article, its description and last price, is taken away.
        QCOMPARE(celula(0, QStringLiteral("Artigo")), codigo);
        QVERIFY(celula(0, QStringLiteral("Descr")).isEmpty());
        QVERIFY(grelha()->value(0, QStringLiteral("UPC")).isNull());

        // Skipped at the save: neither a consultation nor a need at the old price.
        QSignalSpy gravou(&w(), &frmAdicionaArtigo::MeuVoltaCarregar);
        confirma();
        QVERIFY(consultas().isEmpty());
        QVERIFY(necessidades().isEmpty());
        // Skipping the line is not a failure, so the save still reports itself.
        QCOMPARE(gravou.count(), 1);
    }

    void aPriceMustBeANumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "doze";
        QTest::newRow("two separators") << "1,2,3";
        QTest::newRow("nothing") << "";
    }
    // An invalid price brings up a message, the former value comes back and the cell is not left.
    void aPriceMustBeANumber()
    {
        QFETCH(QString, typed);
        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency(12));
        grelha()->setFocus();
        grelha()->setCurrentCell(0, grelha()->columnIndex(QStringLiteral("Preco")));
        // F2 opens the editor without changing the text, and it is then emptied. The row with
        // nothing to type needs this, as typing an empty text would not start an edit.
        Controls::press(Qt::Key_F2);
        Controls::find<QLineEdit>(grelha(), QStringLiteral("cellEditor"))->clear();
        Controls::type(typed);
        {
            MessageBoxScript boxes;
            boxes.expect(Info, QStringLiteral("Valor inválido!"), MessageBoxButton::Ok);
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
        }
        QCOMPARE(grelha()->value(0, QStringLiteral("Preco")).value<Currency>(), Currency(12));
        // Tab would normally move on, but the refused value holds the current cell on the price.
        QCOMPARE(grelha()->currentColumn(), grelha()->columnIndex(QStringLiteral("Preco")));
    }

    void thePickListFillsTheLineAsIfTyped()
    {
        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency(12));
        grelha()->setFocus();
        grelha()->setCurrentCell(1, 0);
        DialogScript lista;
        // The steps are handed over before the click, since they have to run while the list is
        // open. A lower-case "b" is enough to reach B2, which Return then takes.
        lista.expect<JanelaLista>([](JanelaLista &l) {
            QCOMPARE(l.windowTitle(), QStringLiteral("Lista de Artigos"));
            auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
            filtro->setFocus();
            QTest::keyClicks(filtro, QStringLiteral("b"));
            QTest::keyClick(filtro, Qt::Key_Return);
        });
        const QRect celula = grelha()->visualRect(grelha()->model()->index(1, 0));
        // Clicks 4 pixels inside the right edge of the article cell, where the list is opened. A
        // click elsewhere in the cell would not be the same test.
        Controls::click(grelha()->viewport(), QPoint(celula.right() - 4, celula.center().y()));
        waitForPostedEvents();
        // The local rectangle hides the method of the same name, so the method is called through
        // this.
        QCOMPARE(this->celula(1, QStringLiteral("Artigo")), QStringLiteral("B2"));
        QCOMPARE(this->celula(1, QStringLiteral("Descr")), QStringLiteral("Filtro de óleo"));
        // 71000 units are 7.1, the last purchase price looked up for B2, just as after typing the
        // code.
        QCOMPARE(grelha()->value(1, QStringLiteral("UPC")).value<Currency>(),
                 Currency::fromUnits(71000));
        // The line is ready for its price: the current cell has moved on to it but no edit has
        // been started.
        QCOMPARE(grelha()->currentColumn(), grelha()->columnIndex(QStringLiteral("Preco")));
        QVERIFY(!grelha()->isEditing());
    }

    void escapeStaysInTheGridAndGoesBackFromAField()
    {
        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency(12));
        grelha()->setFocus();
        grelha()->setCurrentCell(0, grelha()->columnIndex(QStringLiteral("Preco")));
        // Typing on a cell opens its editor, so F2 is not needed here.
        Controls::type(QStringLiteral("15"));
        QVERIFY(grelha()->isEditing());
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        // The edit is neither undone nor left.
        QVERIFY(grelha()->isEditing());
        QCOMPARE(Controls::find<QLineEdit>(grelha(), QStringLiteral("cellEditor"))->text(),
                 QStringLiteral("15"));
        // The edit is still alive after Escape, so Tab stores the 15 in the cell.
        Controls::press(Qt::Key_Tab);
        QCOMPARE(grelha()->value(0, QStringLiteral("Preco")).value<Currency>(), Currency(15));

        controlo(QStringLiteral("cmp(3)"))->setFocus();
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        // From the note, Escape goes one field back to Check1 and does not close the window.
        QCOMPARE(Controls::focused(), controlo(QStringLiteral("Check1")));
        QVERIFY(w().isVisible());

        // The box is opened directly because confirma would go on to save, while here it must stay
        // open.
        Controls::click(controlo(QStringLiteral("btConf")));
        controlo(QStringLiteral("cmp(9)"))->setFocus();
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        // Inside the box the same rule leads from the password back to the code.
        QCOMPARE(Controls::focused(), controlo(QStringLiteral("cmp(8)")));
    }

    void aSaveWithNothingToStoreStillReportsOnce_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("customer") << 1;
        QTest::newRow("supplier") << 2;
    }
    void aSaveWithNothingToStoreStillReportsOnce()
    {
        QFETCH(int, modo);
        // An empty article and no typed lines leave nothing to write in either mode.
        abre(qint16(modo), modo == 1 ? QStringLiteral("C1") : QStringLiteral("F1"), QString());
        QSignalSpy gravou(&w(), &frmAdicionaArtigo::MeuVoltaCarregar);
        if (modo == 1) {
            confirma();
        } else {
            Controls::click(controlo(QStringLiteral("btConf")));
            waitForPostedEvents();
        }
        // The caller is told exactly once, even though no row was written, and VoltaCarregar is
        // raised as after a normal save.
        QCOMPARE(gravou.count(), 1);
        QVERIFY(w().VoltaCarregar);
        QVERIFY(consultas().isEmpty());
        QVERIFY(linhas(QStringLiteral("SELECT Id_Preco FROM kvr_Precos_Forn")).isEmpty());
    }

    void aFailingSaveStoresNothingAndKeepsTheLines()
    {
        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency(12));
        escreveCelula(1, QStringLiteral("Artigo"), QStringLiteral("B2"));
        // The current cell is still on the second line after the code was typed, so the tick
        // belongs to B2. The check of its Nec cell further down confirms this.
        Controls::click(controlo(QStringLiteral("Check1")));
        QSignalSpy gravou(&w(), &frmAdicionaArtigo::MeuVoltaCarregar);
        // With the table renamed, the need cannot be written while consultations still can. The
        // failure thus comes after there is something to roll back.
        db().Executa(QStringLiteral("ALTER TABLE kvr_Necessidades RENAME TO kvr_Nec_Fora"));
        {
            MessageBoxScript boxes;
            // Accepts the box whatever it says, because part of its text may come from the
            // database. The fixed part is looked for afterwards.
            boxes.answer(MessageBoxButton::Ok);
            confirma();
            QCOMPARE(boxes.shown().size(), 1);
            QVERIFY2(boxes.shown().at(0).text.contains(QStringLiteral("Na função Grava")),
                     qPrintable(boxes.shown().at(0).text));
        }
        // The table gets its name back before the remaining checks, which read it, and before the
        // next init, which empties it.
        db().Executa(QStringLiteral("ALTER TABLE kvr_Nec_Fora RENAME TO kvr_Necessidades"));
        // The first line's consultation went back with the failing need.
        QVERIFY(consultas().isEmpty());
        QCOMPARE(gravou.count(), 0);
        QVERIFY(!w().VoltaCarregar);
        QCOMPARE(celula(0, QStringLiteral("Artigo")), QStringLiteral("A1"));
        QCOMPARE(celula(1, QStringLiteral("Artigo")), QStringLiteral("B2"));
        // The tick has survived the failure too, so the operator can save again without entering
        // anything twice.
        QCOMPARE(Mod_Tools::ValorLong(grelha()->value(1, QStringLiteral("Nec"))), 1);

        // The same lines saved once the table is back.
        confirma();
        QCOMPARE(consultas().size(), 2);
        QCOMPARE(necessidades().size(), 1);
        QCOMPARE(gravou.count(), 1);
    }

    void theSameWindowServesAgainAndAfterItWasClosed()
    {
        abre(1, QStringLiteral("C1"), QStringLiteral("A1"), Currency(12));
        frmAdicionaArtigo *mesma = m_janela.get();
        // Left unsaved on the third line, to show that the next opening does not inherit it.
        escreveCelula(2, QStringLiteral("Artigo"), QStringLiteral("C3"));
        // Another article while it is open: the lines are the new article's only.
        abre(2, QStringLiteral("F1"), QStringLiteral("B2"), Currency(7));
        QCOMPARE(m_janela.get(), mesma);
        QCOMPARE(celula(0, QStringLiteral("Artigo")), QStringLiteral("B2"));
        QVERIFY(celula(2, QStringLiteral("Artigo")).isEmpty());
        QVERIFY(!grelha()->column(QStringLiteral("Ref")).isHidden());
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(1)"))->text(),
                 QStringLiteral("F1   Peças Norte"));

        Controls::click(controlo(QStringLiteral("btSair")));
        waitForPostedEvents();
        // Closing unloads the window but keeps the object, which abre can then load once more.
        QVERIFY(!w().isLoaded());
        abre(1, QStringLiteral("C2"), QStringLiteral("A1"), Currency(5));
        QVERIFY(w().isVisible());
        QCOMPARE(controlo<QLabel>(QStringLiteral("Label2(1)"))->text(),
                 QStringLiteral("C2   Auto Beta"));
        confirma();
        // A single row proves that neither the lines of the first two openings nor their third
        // parties leaked into this save.
        QCOMPARE(consultas(), QStringList{"C2|A1|5||ana|" + agora()});
    }

    void shownModalItsResultIsReadAfterItCloses()
    {
        // A separate window on the stack, set up in the same order as in abre but without the
        // host, because showModal displays it itself.
        frmAdicionaArtigo janela;
        janela.bd = &db();
        janela.iModo = 2;
        janela.Load();
        janela.sArt = QStringLiteral("A1");
        janela.sTerceiro = QStringLiteral("F1");
        janela.VoltaCarregar = false;
        janela.ColocaInfo(janela.sArt, janela.sTerceiro, janela.iModo, Currency(3), QString());
        DialogScript dialogs;
        // showModal does not return until the window closes, so the clicks must be scripted
        // beforehand. Supplier mode needs no operator, so a save and an exit are enough.
        dialogs.expect<frmAdicionaArtigo>([](frmAdicionaArtigo &j) {
            Controls::click(Controls::find(&j, QStringLiteral("btConf")));
            Controls::click(Controls::find(&j, QStringLiteral("btSair")));
        });
        janela.showModal();
        QVERIFY(!janela.isLoaded());
        // The flag is a member of the object and can still be read after unloading, which is how a
        // modal caller learns that something was saved.
        QVERIFY(janela.VoltaCarregar);
        QCOMPARE(linhas(QStringLiteral("SELECT Fornecedor, Artigo FROM kvr_Precos_Forn")),
                 QStringList{"F1|A1"});
    }

    void theEditingGridLooks_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("fundo");
        QTest::addColumn<bool>("soCabecalho");

        QTest::newRow("price lines") << 4 << false << false;
        QTest::newRow("card's history") << 15 << true << true;
        QTest::newRow("attendance sheet") << 17 << false << false;
    }
    void theEditingGridLooks()
    {
        QFETCH(int, linhas);
        QFETCH(bool, fundo);
        QFETCH(bool, soCabecalho);

        DataGrid grelha;
        // An existing column that must be gone after apply, as the column count of 0 shows.
        grelha.addColumn(QStringLiteral("Velha"));
        // A "Pintar" the grid already has is left as it was.
        grelha.addStyle(QStringLiteral("Pintar")).setForeColour(Qt::red);
        EditingGridLook look;
        look.lines = linhas;
        if (fundo)
            look.backColour = Colours::windowBack();
        if (soCabecalho)
            look.styles = EditingGridLook::Styles::HeadingOnly;
        look.apply(grelha);
        // Applied twice on purpose: the second call must not add lines or styles to those of the
        // first, so 4 lines stay 4.
        look.apply(grelha);

        QCOMPARE(grelha.columnCount(), 0);
        QCOMPARE(grelha.rowCount(), linhas);
        QCOMPARE(grelha.font().pointSizeF(), 8.0);
        QVERIFY(grelha.alternatingRowColors());
        QCOMPARE(grelha.palette().color(QPalette::AlternateBase), Colours::rowSecond());
        // Compares two truths: the window colour matches only in the row that asked for it, and in
        // the others the palette must differ from it.
        QCOMPARE(grelha.palette().color(QPalette::Window) == Colours::windowBack(), fundo);
        QCOMPARE(grelha.style(QStringLiteral("Heading")).font()->pointSizeF(), 8.0);
        // With HeadingOnly the group header receives no background, while the full set of styles
        // gives it one.
        QCOMPARE(grelha.style(QStringLiteral("GroupHeader")).backColour().has_value(),
                 !soCabecalho);
        QCOMPARE(*grelha.style(QStringLiteral("Pintar")).foreColour(), QColor(Qt::red));
        QVERIFY(!grelha.style(QStringLiteral("Pintar")).font().has_value());

        // A grid without a "Pintar" style of its own gets a bold one from the full set and none
        // from HeadingOnly.
        DataGrid nova;
        look.apply(nova);
        QCOMPARE(nova.hasStyle(QStringLiteral("Pintar")), !soCabecalho);
        if (!soCabecalho)
            QVERIFY(nova.style(QStringLiteral("Pintar")).font()->bold());
    }
};

// Supplies main for this test program. The moc output is included below because the Q_OBJECT class
// is declared in a source file and not in a header.
QTEST_MAIN(tst_frmAdicionaArtigo)
#include "tst_frmAdicionaArtigo.moc"
