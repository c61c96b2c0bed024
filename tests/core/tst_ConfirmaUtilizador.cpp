// The operator confirmations: the shared box with every outcome and message, the price
// confirmation's level test and how it closes, and the administrator's confirmation.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "core/ConfirmaAdministrador.h"
#include "core/ConfirmaUtilizador.h"
#include "core/frmConfirma.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/PasswordHash.h"
#include "tools/ShopDatabase.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// These texts are matched word for word against the message box, so a change of wording in the
// shared box has to be repeated here. In the data tables they double as the expected result: an
// empty message means the operator was confirmed.
const QString FaltaInformacao = QStringLiteral("Falta informação!");
const QString NaoExiste = QStringLiteral("Utilizador não existente!");
const QString Errada = QStringLiteral("Código ou Senha errada!");

} // namespace

// The same credentials are driven through three hosts: the bare box in a plain widget, the price
// window shown modally, and the ConfirmaAdministrador() call. Data rows supply what is typed and
// the message expected, escreveEConfirma() does the typing, and the test then checks what the host
// was left with. Qt Test calls init() and cleanup() around each data row, so no row sees the
// operators another one changed.
class tst_ConfirmaUtilizador : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for each row, and handed to the windows as a plain pointer through db(), so it has
    // to outlive them.
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // Hashing is slow on purpose: each password is hashed once for the whole run.
    QHash<QString, QString> m_hashes;

    // An operator is spread over two tables: the code and hashed password in one, the level in the
    // other. The code also serves as the name. A row in just one of the tables does not count as
    // an operator, so tests that need that state insert it by hand.
    void operador(const QString &codigo, const QString &password, int nivel)
    {
        // The test object lives through the whole run while m_shop is replaced for each row, so
        // the hash made for the first row is reused by all later ones. Without this lookup, five
        // hashes would be computed again before each row.
        if (!m_hashes.contains(password))
            m_hashes.insert(password, PasswordHash::hash(password));
        db().Executa(QStringLiteral("INSERT INTO kvr_Utilizadores (codUtil, Nome, password) "
                                    "VALUES (?, ?, ?)"),
                     {codigo, codigo, m_hashes.value(password)});
        db().Executa(QStringLiteral("INSERT INTO kvr_Utilizadores_Vintrosal (CodUtil, Nivel) "
                                    "VALUES (?, ?)"),
                     {codigo, nivel});
    }

    // Types into the box's fields and presses its "&Confirmar"; the message shown, if any.
    static void escreveEConfirma(QWidget *janela, const QString &codigo, const QString &senha,
                                 const QString &mensagem, const QString &nomeCodigo,
                                 const QString &nomeSenha, const QString &nomeConfirmar)
    {
        // The field names are parameters because the same box goes by other names in each host:
        // "Codigo" and "Senha" in the plain widget, "cmp(8)" and "cmp(9)" in frmConfirma.
        auto *cmpCodigo = Controls::find<kvr_input>(janela, nomeCodigo);
        // Controls::type() is given no target, so the focus has to be on the right field before
        // each text is typed.
        cmpCodigo->setFocus();
        Controls::type(codigo);
        Controls::find<kvr_input>(janela, nomeSenha)->setFocus();
        Controls::type(senha);
        // The script must exist before the click, since the message box comes up while the click
        // is still being handled. With an empty message nothing is expected, and the script stays
        // in place for the confirmation all the same.
        MessageBoxScript boxes;
        if (!mensagem.isEmpty())
            boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
        Controls::click(Controls::find(janela, nomeConfirmar));
    }

private Q_SLOTS:
    // The levels cover each side of the administrator test: 2 for ana, 1 for gestor, 0 for rui and
    // -1 for sem. The code of ABCDEFGHIJ is exactly as long as the code field allows, and
    // "Segredo1" fills the eight characters of the password field.
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        operador(QStringLiteral("ana"), QStringLiteral("Segredo1"), 2);
        operador(QStringLiteral("rui"), QStringLiteral("pw2"), 0);
        operador(QStringLiteral("gestor"), QStringLiteral("pw3"), 1);
        operador(QStringLiteral("sem"), QStringLiteral("pw5"), -1);
        operador(QStringLiteral("ABCDEFGHIJ"), QStringLiteral("pw4"), 2);
        // An older, unhashed password and an operator without its level row.
        db().Executa(QStringLiteral("INSERT INTO kvr_Utilizadores (codUtil, Nome, password) "
                                    "VALUES ('velho', 'Velho', ' abc ')"));
        // The plain password above is stored with blanks on both sides, yet the table below
        // expects "abc" to match it. The level of 2 lets the same operator pass when an
        // administrator is required.
        db().Executa(QStringLiteral("INSERT INTO kvr_Utilizadores_Vintrosal (CodUtil, Nivel) "
                                    "VALUES ('velho', 2)"));
        db().Executa(QStringLiteral("INSERT INTO kvr_Utilizadores (codUtil, Nome, password) "
                                    "VALUES ('orfao', 'Orfao', 'x')"));
    }
    // Windows go first, then the events they left behind, and the database last, because the forms
    // hold a pointer to it.
    void cleanup()
    {
        FormRegistry::unloadAll();
        waitForPostedEvents();
        m_shop.reset();
    }

    // One column decides the whole verdict: mensagem sets the box that must appear, how often the
    // signal fires and whether the focus returns to the code field.
    void confirmationOutcomes_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("nivel2");
        QTest::addColumn<QString>("mensagem"); // empty: confirmed

        QTest::newRow("no code") << ""
                                 << "Segredo1" << false << FaltaInformacao;
        QTest::newRow("no password") << "ana"
                                     << "" << false << FaltaInformacao;
        QTest::newRow("unknown code") << "zeca"
                                      << "x" << false << NaoExiste;
        // The typed password is the right one for orfao, so the missing level row alone makes the
        // operator unknown.
        QTest::newRow("level row missing") << "orfao"
                                           << "x" << false << NaoExiste;
        // Blanks are treated differently in the two fields: one before the code makes it unknown,
        // while those around a password, as in the " pw2 " row below, are ignored.
        QTest::newRow("leading blanks find nobody") << " ana"
                                                    << "Segredo1" << false << NaoExiste;
        QTest::newRow("right code and password") << "ana"
                                                 << "Segredo1" << false << "";
        QTest::newRow("blanks around the password") << "rui"
                                                    << " pw2 " << false << "";
        QTest::newRow("wrong password") << "ana"
                                        << "Segredo2" << false << Errada;
        QTest::newRow("password in another case") << "ana"
                                                  << "segredo1" << false << Errada;
        // A code that differs only in case is refused as wrong, not as unknown, so the message
        // differs from the one for "zeca" above.
        QTest::newRow("code in another case") << "ANA"
                                              << "Segredo1" << false << Errada;
        QTest::newRow("code of ten characters") << "ABCDEFGHIJ"
                                                << "pw4" << true << "";
        QTest::newRow("older unhashed password") << "velho"
                                                 << "abc" << true << "";
        QTest::newRow("operator, no level asked") << "rui"
                                                  << "pw2" << false << "";
        QTest::newRow("level -1, no level asked") << "sem"
                                                  << "pw5" << false << "";
        // From here on the passwords are right and only the level fails. The refusal uses the same
        // text as a wrong password, so the operator is not told that the level was the cause.
        QTest::newRow("operator, level 2 asked") << "rui"
                                                 << "pw2" << true << Errada;
        QTest::newRow("manager, level 2 asked") << "gestor"
                                                << "pw3" << true << Errada;
        QTest::newRow("level -1, level 2 asked") << "sem"
                                                 << "pw5" << true << Errada;
        QTest::newRow("administrator, level 2 asked") << "ana"
                                                      << "Segredo1" << true << "";
    }
    void confirmationOutcomes()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, senha);
        QFETCH(bool, nivel2);
        QFETCH(QString, mensagem);

        QWidget host;
        // The host owns the box as its Qt parent and deletes it when the test function ends, so
        // there is no delete here.
        auto *box = new ConfirmaUtilizador(&host);
        box->setBd(&db());
        box->setNivelRequerido(nivel2);
        // The host has no layout, so the box is sized by hand: its own hint, but at least 300 wide
        // and 100 high, to keep the button within reach of the click.
        box->resize(box->sizeHint().expandedTo(QSize(300, 100)));
        host.resize(400, 200);
        host.show();
        // Typed text follows the keyboard focus, and a widget only gets that once its window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        // The spy has to be connected before the button is pressed, or the one signal would be
        // missed.
        QSignalSpy confirmados(box, &ConfirmaUtilizador::confirmado);

        escreveEConfirma(&host, codigo, senha, mensagem, QStringLiteral("Codigo"),
                         QStringLiteral("Senha"), QStringLiteral("btConfirmar"));
        QCOMPARE(confirmados.count(), mensagem.isEmpty() ? 1 : 0);
        // The host stores the code as typed; a refusal keeps both fields for another try.
        QCOMPARE(box->Codigo(), codigo);
        QCOMPARE(box->campoSenha()->text(), senha);
        if (!mensagem.isEmpty())
            QCOMPARE(Controls::focused(), box->campoCodigo());
    }

    // Limits and captions are pinned here because the windows that embed the box rely on them.
    // Sair only emits its signal; closing anything is left to the host.
    void boxLooksAsTheWindowsExpect()
    {
        ConfirmaUtilizador box;
        QCOMPARE(box.title(), QStringLiteral("Utilizador"));
        QCOMPARE(box.campoCodigo()->maxLength(), 10);
        QCOMPARE(box.campoSenha()->maxLength(), 8);
        QCOMPARE(box.campoSenha()->kind(), kvr_input::Kind::Password);
        QCOMPARE(box.botaoConfirmar()->text(), QStringLiteral("&Confirmar"));
        QCOMPARE(box.botaoSair()->text(), QStringLiteral("&Sair"));
        QVERIFY(!box.botaoSair()->causesValidation());
        QSignalSpy saiu(&box, &ConfirmaUtilizador::abandonado);
        box.botaoSair()->click();
        QCOMPARE(saiu.count(), 1);
    }

    // No level is passed to this window by the test, yet gestor with level 1 is refused: the price
    // window asks for level 2 by itself.
    void priceConfirmationNeedsAnAdministrator_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("precoOk");
        QTest::newRow("administrator") << "ana"
                                       << "Segredo1"
                                       << "" << true;
        QTest::newRow("operator") << "rui"
                                  << "pw2" << Errada << false;
        QTest::newRow("manager") << "gestor"
                                 << "pw3" << Errada << false;
        QTest::newRow("missing information") << "ana"
                                             << "" << FaltaInformacao << false;
    }
    void priceConfirmationNeedsAnAdministrator()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        QFETCH(bool, precoOk);

        frmConfirma janela;
        janela.bd = &db();
        DialogScript dialogs;
        // The handler is registered before showModal(), which does not return until the window has
        // closed; all typing and checking happens inside the handler.
        dialogs.expect<frmConfirma>([&](frmConfirma &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Confirma Preço"));
            escreveEConfirma(&w, codigo, senha, mensagem, QStringLiteral("cmp(8)"),
                             QStringLiteral("cmp(9)"), QStringLiteral("btConfUt"));
            // Confirmed closes the window; a refusal leaves it open for another try.
            QCOMPARE(w.isVisible(), !precoOk);
            // After a refusal the focus must be back on the code, and the handler has to leave by
            // Sair itself, otherwise showModal() would never return.
            if (!precoOk) {
                QCOMPARE(Controls::focused()->objectName(), QStringLiteral("cmp(8)"));
                Controls::click(Controls::find(&w, QStringLiteral("btSairUt")));
            }
        });
        janela.showModal();
        QCOMPARE(janela.PrecoOk, precoOk);
    }

    // The counts fix the tab order: one Tab from the password reaches btConfUt, two reach
    // btSairUt. In the Sair row valid credentials have been typed, but PrecoOk must stay false.
    void buttonReachedByTabIsPressedByEnter_data()
    {
        QTest::addColumn<int>("tabs"); // from the password field
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("precoOk");
        QTest::newRow("Confirmar, Enter") << 1 << "btConfUt" << int(Qt::Key_Return) << true;
        QTest::newRow("Confirmar, keypad Enter") << 1 << "btConfUt" << int(Qt::Key_Enter) << true;
        QTest::newRow("Sair, Enter") << 2 << "btSairUt" << int(Qt::Key_Return) << false;
    }
    void buttonReachedByTabIsPressedByEnter()
    {
        QFETCH(int, tabs);
        QFETCH(QString, botao);
        QFETCH(int, tecla);
        QFETCH(bool, precoOk);
        frmConfirma janela;
        janela.bd = &db();
        DialogScript dialogs;
        dialogs.expect<frmConfirma>([&](frmConfirma &w) {
            Controls::find<kvr_input>(&w, QStringLiteral("cmp(8)"))->setFocus();
            Controls::type(QStringLiteral("ana"));
            Controls::press(Qt::Key_Tab);
            Controls::type(QStringLiteral("Segredo1"));
            for (int i = 0; i < tabs; ++i)
                Controls::press(Qt::Key_Tab);
            // Focus changes may still be queued after the last Tab, so they are let through before
            // the focused control is checked.
            waitForPostedEvents();
            QCOMPARE(Controls::focused()->objectName(), botao);
            MessageBoxScript boxes; // none may come
            // The keypad key is sent with its modifier, as a real keyboard does, so that both
            // Enter keys are tested in their true form.
            Controls::press(Qt::Key(tecla),
                            tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QVERIFY(!w.isVisible());
        });
        janela.showModal();
        QCOMPARE(janela.PrecoOk, precoOk);
    }

    // Each way out is tried with a code typed but no password, a state that would bring up the
    // missing information message if it were taken for a confirmation.
    void priceConfirmationLeftWithoutConfirming_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("Sair") << "Sair";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close";
    }
    void priceConfirmationLeftWithoutConfirming()
    {
        QFETCH(QString, como);
        frmConfirma janela;
        janela.bd = &db();
        DialogScript dialogs;
        dialogs.expect<frmConfirma>([&](frmConfirma &w) {
            auto *codigo = Controls::find<kvr_input>(&w, QStringLiteral("cmp(8)"));
            QVERIFY(codigo->text().isEmpty());
            codigo->setFocus();
            Controls::type(QStringLiteral("ana"));
            MessageBoxScript boxes; // none may come
            if (como == QLatin1String("Sair"))
                Controls::click(Controls::find(&w, QStringLiteral("btSairUt")));
            else if (como == QLatin1String("Esc"))
                Controls::press(Qt::Key_Escape);
            else
                w.close();
            QVERIFY(!w.isVisible());
        });
        janela.showModal();
        QVERIFY(!janela.PrecoOk);
    }

    void administratorIsAskedOnlyWhenOneExists()
    {
        // Moving both kinds of level 2 operator down to 1 leaves the shop with no administrator;
        // the call must then return true without opening a window, or nobody could get past it.
        db().Executa(
            QStringLiteral("UPDATE kvr_Utilizadores_Vintrosal SET Nivel = 1 WHERE Nivel = 2"));
        DialogScript dialogs; // none may come
        QVERIFY(ConfirmaAdministrador(db()));
        // An operator row without its level row is nobody.
        db().Executa(QStringLiteral("INSERT INTO kvr_Utilizadores_Vintrosal (CodUtil, Nivel) "
                                    "VALUES ('fantasma', 2)"));
        // The row just added gives 'fantasma' level 2 but has no partner in kvr_Utilizadores, so
        // it does not count as an administrator and the question is still skipped.
        QVERIFY(ConfirmaAdministrador(db()));
    }

    void administratorConfirmation_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("depois"); // how the operator ends: "" confirmed, Sair, Esc
        QTest::addColumn<bool>("confirmado");
        QTest::newRow("administrator") << "ana"
                                       << "Segredo1"
                                       << ""
                                       << "" << true;
        QTest::newRow("manager, then Sair") << "gestor"
                                            << "pw3" << Errada << "Sair" << false;
        QTest::newRow("wrong password, then Esc") << "ana"
                                                  << "x" << Errada << "Esc" << false;
        QTest::newRow("unknown, then Sair") << "zeca"
                                            << "x" << NaoExiste << "Sair" << false;
    }
    void administratorConfirmation()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        QFETCH(QString, depois);
        QFETCH(bool, confirmado);
        DialogScript dialogs;
        dialogs.expect<frmConfirma>([&](frmConfirma &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Confirma Administrador"));
            escreveEConfirma(&w, codigo, senha, mensagem, QStringLiteral("cmp(8)"),
                             QStringLiteral("cmp(9)"), QStringLiteral("btConfUt"));
            // A refused window stays open, so the handler ends it by the way named in the row.
            // After a confirmation neither branch runs and the window must already have closed by
            // itself.
            if (depois == QLatin1String("Sair"))
                Controls::click(Controls::find(&w, QStringLiteral("btSairUt")));
            else if (depois == QLatin1String("Esc"))
                Controls::press(Qt::Key_Escape);
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(ConfirmaAdministrador(db()), confirmado);
    }
};

// The tests need real widgets, hence the full application object. The moc output is included below
// because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(tst_ConfirmaUtilizador)
#include "tst_ConfirmaUtilizador.moc"
