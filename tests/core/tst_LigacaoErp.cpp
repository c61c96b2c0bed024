// A window's ERP connection: what each answer to the login prompt leads to, the connection
// failure, reconnection, and the connection values asked for when the settings file lacks them.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "TestDatabase.h"

#include "core/LigacaoErp.h"
#include "core/Login.h"
#include "core/cl_Utilizadores.h"
#include "core/mod_main.h"
#include "erp/ConfigLigacao.h"
#include "erp/DocumentoComercial.h"
#include "erp/ErpConnectionDialog.h"
#include "erp/ErpUsers.h"
#include "platform/config/ConfigBaseDados.h"
#include "platform/ui/kvr_input.h"
#include "tools/ShopDatabase.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

const QString Falhou = QStringLiteral("Não foi possivel ligar ao Sage 100c (2022S)");
// What an ERP object says once the connection it was made through is closed.
const QString NoConnection = QStringLiteral("Não há ligação ao ERP.");

// The operator's answer to the login prompt: fields typed (an empty one left alone), then a button.
std::function<void(Login &)> answerLogin(const QString &code, const QString &password,
                                         const QString &button = QStringLiteral("btConf"))
{
    // Copies its values, because it runs later, when the prompt opens, and the arguments of
    // answerLogin are gone by then.
    return [=](Login &login) {
        QCOMPARE(login.windowTitle(), QStringLiteral("Login"));
        auto *text0 = Controls::find<kvr_input>(&login, QStringLiteral("text1"), 0);
        auto *text1 = Controls::find<kvr_input>(&login, QStringLiteral("text1"), 1);
        // The second box has to hide what is typed, since it takes the password.
        QCOMPARE(text1->kind(), kvr_input::Kind::Password);
        QCOMPARE(Controls::find<QWidget>(&login, QStringLiteral("Label1"), 0)->property("text"),
                 QVariant(QStringLiteral("Código")));
        QCOMPARE(Controls::find<QWidget>(&login, QStringLiteral("Label1"), 1)->property("text"),
                 QVariant(QStringLiteral("Senha")));
        // Each box gets the focus before its text because the typing goes to whatever control has
        // it. An empty text sends no keys.
        text0->setFocus();
        Controls::type(code);
        text1->setFocus();
        Controls::type(password);
        Controls::click(Controls::find(&login, button));
    };
}

// Answers the connection-values dialog with the given fields and confirms it.
std::function<void(ErpConnectionDialog &)> answerConnection(const QMap<QString, QString> &fields)
{
    // The keys of the map are the object names of the dialog's edit boxes and must match exactly,
    // as a name that is not found gives a null pointer. Boxes not named keep what the dialog put
    // in them.
    return [fields](ErpConnectionDialog &dialog) {
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            dialog.findChild<QLineEdit *>(it.key())->setText(it.value());
        dialog.findChild<QPushButton *>(QStringLiteral("btConf"))->click();
    };
}

// The owner as the ERP windows are: its close path is counted, its connection is its own.
struct Owner
{
    // Counts how often the connection asked its owner to close; the tests expect one for a login
    // that did not go through.
    int closes = 0;
    QWidget window;
    // Declared last so that it is destroyed first, while the window and the counter it refers to
    // still exist. The callback holds this owner's address, so an Owner has to stay where it was
    // made.
    LigacaoErp ligacao{nullptr, &window, [this] { ++closes; }};
};

} // namespace

// One shop, with two ERP users and one desk operator, serves all the tests; each test makes its
// own Owner or Login. Dialogs and message boxes are scripted before the call that opens them, and
// the result is read from the connection flag, the session and the number of times the owner was
// told to close.
class tst_LigacaoErp : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    QString m_erpFolder;
    QString m_settings;

    // Writes the database values and then the ERP connection values into one file in the shop's
    // folder, and returns its path. It stops the program on failure because the QtTest checks
    // return without a value and cannot be used in a function that returns one.
    QString settingsFile(const QString &name, const QString &pastaErp, const QString &dadoLigacao3)
    {
        const QString path = QDir(m_shop->folder()).filePath(name);
        ConfigBaseDados config;
        if (!config.Grava(path, m_shop->dados()))
            qFatal("%s", qPrintable(config.UltimoErro()));
        QString error;
        if (!ConfigLigacao::Grava(path, pastaErp, QString(), dadoLigacao3, &error))
            qFatal("%s", qPrintable(error));
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The failure box uses this name as its title, so the tests that expect the box depend on
        // it.
        QApplication::setApplicationDisplayName(QStringLiteral("Tovrel"));
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(m_shop->db());
        ErpUsers::add(m_shop->db(), QStringLiteral("ana"), QStringLiteral("Ana"),
                      QStringLiteral("segredo"));
        // A real user whose code is "SAIR" in other letters.
        ErpUsers::add(m_shop->db(), QStringLiteral("sair"), QStringLiteral("Sara"),
                      QStringLiteral("porta"));
        // An operator of the desk (not of the ERP), for the prompt's own confirmation.
        cl_Utilizadores op;
        op.setBd(&m_shop->db());
        op.setCodigo(QStringLiteral("Balcao1"));
        op.setDescrição(QStringLiteral("Balcão"));
        op.setPassword(QStringLiteral("abc"));
        QVERIFY(op.Escrever());
        m_erpFolder = QDir(m_shop->folder()).filePath(QStringLiteral("erp"));
        QDir().mkpath(m_erpFolder);
        m_settings = QDir(m_shop->folder()).filePath(QStringLiteral("loja.kvr"));
        // Written twice: this first pass makes the file and gives its path, and the next one
        // writes it again with that path as DadoLigacao3.
        m_settings = settingsFile(QStringLiteral("loja.kvr"), m_erpFolder, QString());
        // The file names itself as the database's settings (DadoLigacao3); no company code.
        settingsFile(QStringLiteral("loja.kvr"), m_erpFolder, m_settings);
    }
    // Some tests point this global at a file of their own, so it is set back before each test.
    void init() { FicheiroConfig = m_settings; }
    void cleanupTestCase() { m_shop.reset(); }

    // The two flags give three outcomes: connected, tried and failed with the box, or never tried.
    // The last covers cancelling and leaving a field empty, and shows no box.
    void answersToThePrompt_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("failureShown");

        const QString conf = QStringLiteral("btConf");
        QTest::newRow("right user and password") << "ana"
                                                 << "segredo" << conf << true << false;
        QTest::newRow("cancel") << "ana"
                                << "segredo"
                                << "btCancela" << false << false;
        QTest::newRow("empty code") << ""
                                    << "segredo" << conf << false << false;
        QTest::newRow("empty password") << "ana"
                                        << "" << conf << false << false;
        // The prompt reports a cancel by giving SAIR as the user, so typing exactly that counts as
        // a cancel, even with the password of the real user sair.
        QTest::newRow("SAIR typed as the code") << "SAIR"
                                                << "porta" << conf << false << false;
        // The comparison with SAIR is exact about capitals, which is what lets this user in.
        QTest::newRow("sair is a real user") << "sair"
                                             << "porta" << conf << true << false;
        QTest::newRow("wrong password") << "ana"
                                        << "errada" << conf << false << true;
        QTest::newRow("unknown user") << "rui"
                                      << "segredo" << conf << false << true;
    }

    void answersToThePrompt()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, button);
        QFETCH(bool, connected);
        QFETCH(bool, failureShown);

        Owner owner;
        MessageBoxScript boxes;
        // The box is scripted just for the rows that try to connect and fail; the others expect
        // none.
        if (failureShown)
            boxes.expect(QStringLiteral("Tovrel"), Falhou, MessageBoxButton::Ok);
        {
            DialogScript dialogs;
            dialogs.expect<Login>(answerLogin(code, password, button));
            QCOMPARE(owner.ligacao.FazerLogin(), connected);
        }
        QCOMPARE(owner.ligacao.bFezLogin, connected);
        // Any answer that does not connect asks the owner to close, exactly once, whether the
        // login was cancelled, incomplete or refused.
        QCOMPARE(owner.closes, connected ? 0 : 1);
        // The prompt over a window not shown yet did not make it a window of the screen's own,
        // which it would stay once placed inside the main window.
        QVERIFY(!owner.window.windowHandle());
        if (failureShown)
            QCOMPARE(boxes.shown().constFirst().buttons,
                     QList<MessageBoxButton>{MessageBoxButton::Ok});

        // Whether a session exists tells a refused login from one that was never tried, which the
        // flag alone cannot do.
        SessaoApi *session = owner.ligacao.LigNextVA();
        if (connected) {
            QVERIFY(session && session->ligado());
            QCOMPARE(session->ModoLigacao, 4);
        } else if (failureShown) {
            // The attempt's session stays, unconnected, for the owner's closing rule.
            QVERIFY(session && !session->ligado());
        } else {
            QVERIFY(!session); // nothing was tried
        }
    }

    void promptGivesWhatWasTypedOrSair_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("userPass");

        // Blanks inside and around both texts come back untouched; the prompt does no trimming of
        // its own here.
        QTest::newRow("confirmed, blanks kept") << " ana "
                                                << "se gredo "
                                                << "btConf"
                                                << " ana "
                                                << "se gredo ";
        // What was typed before cancelling is thrown away, and both values become SAIR.
        QTest::newRow("cancelled") << "ana"
                                   << "segredo"
                                   << "btCancela"
                                   << "SAIR"
                                   << "SAIR";
    }

    void promptGivesWhatWasTypedOrSair()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, button);
        QFETCH(QString, userId);
        QFETCH(QString, userPass);

        Login login;
        // Empty before the prompt is shown, so the values compared below must come from the
        // answer.
        QCOMPARE(login.UserIdVA, QString());
        DialogScript dialogs;
        dialogs.expect<Login>(answerLogin(code, password, button));
        login.showModal();
        // The window is unloaded after closing, but the object still lives in this function and
        // its two values can be read.
        QVERIFY(!login.isLoaded());
        QCOMPARE(login.UserIdVA, userId);
        QCOMPARE(login.UserPassVA, userPass);
    }

    void confirmsAnOperatorOfTheDesk_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("cleared");

        QTest::newRow("operator and password") << "Balcao1"
                                               << "abc"
                                               << "" << false;
        // Here blanks around the password are ignored, and the box keeps the text as typed.
        QTest::newRow("blanks around the password") << "Balcao1"
                                                    << " abc "
                                                    << "" << false;
        // An unknown code empties both boxes, whereas a wrong password leaves them for correction.
        QTest::newRow("no such operator") << "ninguem"
                                          << "abc"
                                          << "Utilizador não existente!" << true;
        QTest::newRow("wrong password") << "Balcao1"
                                        << "abd"
                                        << "Código ou Senha errada!" << false;
        // The operator is found despite the capitals, as the message is not the one for an unknown
        // user, but the code itself must then match letter for letter.
        QTest::newRow("code in other letters") << "BALCAO1"
                                               << "abc"
                                               << "Código ou Senha errada!" << false;
    }

    void confirmsAnOperatorOfTheDesk()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, cleared);

        Login login;
        login.bd = &m_shop->db();
        // Loads the window without showing it, so its boxes can be filled and ConfirmaUtilizador
        // called directly, with no dialog to script.
        login.Load();
        auto *text0 = Controls::find<kvr_input>(&login, QStringLiteral("text1"), 0);
        auto *text1 = Controls::find<kvr_input>(&login, QStringLiteral("text1"), 1);
        text0->setText(code);
        text1->setText(password);
        MessageBoxScript boxes;
        if (!message.isEmpty())
            boxes.expect(QStringLiteral("Informação"), message, MessageBoxButton::Ok);
        // An empty message in the row stands for success: no box is expected and the operator is
        // confirmed.
        QCOMPARE(login.ConfirmaUtilizador(), message.isEmpty());
        QCOMPARE(text0->text(), cleared ? QString() : code);
        QCOMPARE(text1->text(), cleared ? QString() : password);
        login.Unload();
    }

    // Logs in and then cancels a second prompt on the same connection. The owner is asked to
    // close, but the earlier session stays connected until DesligarNext is called.
    void cancelLeavesAnEarlierConnectionToTheOwner()
    {
        Owner owner;
        DialogScript dialogs;
        dialogs.expect<Login>(answerLogin(QStringLiteral("ana"), QStringLiteral("segredo")));
        dialogs.expect<Login>(answerLogin(QString(), QString(), QStringLiteral("btCancela")));
        QVERIFY(owner.ligacao.FazerLogin());
        QVERIFY(!owner.ligacao.FazerLogin());
        QCOMPARE(owner.closes, 1);
        // The flag tells how the last login ended, not whether there is a connection: it is false
        // here while the session is still connected.
        QVERIFY(!owner.ligacao.bFezLogin);
        QVERIFY(owner.ligacao.LigNextVA() && owner.ligacao.LigNextVA()->ligado());
        owner.ligacao.DesligarNext();
        QVERIFY(!owner.ligacao.LigNextVA());
        owner.ligacao.DesligarNext(); // nothing left: nothing happens
    }

    void secondLoginClosesTheFirstConnection()
    {
        Owner owner;
        DialogScript dialogs;
        dialogs.expect<Login>(answerLogin(QStringLiteral("ana"), QStringLiteral("segredo")));
        dialogs.expect<Login>(answerLogin(QStringLiteral("sair"), QStringLiteral("porta")));
        QVERIFY(owner.ligacao.FazerLogin());
        // An object made through the first connection is dead once the second login is made.
        const auto first =
            std::dynamic_pointer_cast<DocumentoComercial>(owner.ligacao.SageCreateApiObject(
                QStringLiteral("SageApiNextPlus.DocumentoComercial")));
        // A null pointer would mean that the object was not made or is of another type.
        QVERIFY(first);
        first->Validar();
        // Taken as a starting point: while the first connection is open, validating gives some
        // other message or none, so the later one is due to the second login.
        QVERIFY(first->UltimaMensagem() != NoConnection);
        // Hands the document to the connection as well, which gives LibertaDocumentoApi something
        // to let go of further down.
        owner.ligacao.DocumentoApi = first;
        QVERIFY(owner.ligacao.FazerLogin());
        QVERIFY(owner.ligacao.LigNextVA()->ligado());
        // The message is that of the last call, so the document has to be validated again to show
        // the state of its connection.
        first->Validar();
        QCOMPARE(first->UltimaMensagem(), NoConnection);
        QVERIFY(
            owner.ligacao.SageCreateApiObject(QStringLiteral("SageApiNextPlus.DocumentosGcLin")));
        // Drops the connection's own hold on the document; the local pointer still keeps the
        // object.
        QVERIFY(owner.ligacao.LibertaDocumentoApi());
        QVERIFY(!owner.ligacao.DocumentoApi);
        owner.ligacao.DesligarNext();
        QVERIFY(!owner.ligacao.SageCreateApiObject(
            QStringLiteral("SageApiNextPlus.DocumentoComercial")));
    }

    // With no ERP folder in the settings file, the login prompt is followed by a second dialog for
    // the connection values. The user and password given there replace those of the prompt.
    void missingErpFolderAsksForTheValuesAndUsesTheirUser()
    {
        FicheiroConfig = settingsFile(QStringLiteral("sem-pasta.kvr"), QString(), m_settings);
        QFile file(FicheiroConfig);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are kept so that the whole file can be compared after the login, which would
        // show any value written into it.
        const QByteArray before = file.readAll();
        file.close();

        Owner owner;
        // The typed password is wrong: only the dialog's user and password can connect.
        DialogScript dialogs;
        dialogs.expect<Login>(answerLogin(QStringLiteral("ana"), QStringLiteral("errada")));
        dialogs.expect<ErpConnectionDialog>(answerConnection({{QStringLiteral("PastaErp"), m_erpFolder},
                                                              {QStringLiteral("Utilizador"), QStringLiteral("sair")},
                                                              {QStringLiteral("Password"), QStringLiteral("porta")}}));
        QVERIFY(owner.ligacao.FazerLogin());
        // Asking for the missing values is part of a successful login, so the owner is never told
        // to close.
        QCOMPARE(owner.closes, 0);

        // Neither password reached the settings file.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void valuesAskedForAndStillWrongFailTheConnection()
    {
        // The folder is given but DadoLigacao3 is left empty, which also brings up the dialog for
        // the values.
        FicheiroConfig = settingsFile(QStringLiteral("sem-base.kvr"), m_erpFolder, QString());
        Owner owner;
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Tovrel"), Falhou, MessageBoxButton::Ok);
        DialogScript dialogs;
        dialogs.expect<Login>(answerLogin(QStringLiteral("ana"), QStringLiteral("segredo")));
        // Only the user and password are filled in. The value the file lacks is still lacking
        // after the dialog, so the connection fails although both are right.
        dialogs.expect<ErpConnectionDialog>(answerConnection({{QStringLiteral("Utilizador"), QStringLiteral("ana")},
                                                              {QStringLiteral("Password"), QStringLiteral("segredo")}}));
        QVERIFY(!owner.ligacao.FazerLogin());
        QCOMPARE(owner.closes, 1);
    }

    void connectionGoesWithItsOwner()
    {
        // Declared outside the block so that the document outlives the owner and its connection.
        std::shared_ptr<DocumentoComercial> document;
        {
            Owner owner;
            DialogScript dialogs;
            dialogs.expect<Login>(answerLogin(QStringLiteral("ana"), QStringLiteral("segredo")));
            QVERIFY(owner.ligacao.FazerLogin());
            document = std::dynamic_pointer_cast<DocumentoComercial>(
                owner.ligacao.SageCreateApiObject(ProgIdDocumentoComercial));
            QVERIFY(document);
        }
        // The shared pointer keeps the document itself alive, so it can still be called; what it
        // has lost is the connection, which closed when the owner was destroyed at the end of the
        // block.
        document->Validar();
        QCOMPARE(document->UltimaMensagem(), NoConnection);
    }
};

QTEST_MAIN(tst_LigacaoErp)
#include "tst_LigacaoErp.moc"
