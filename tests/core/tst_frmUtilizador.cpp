// The operators' window: an operator saved, read back, picked from the list and deleted through
// the window; the code field, the keys, and the rule that one administrator always remains.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "core/cl_Utilizadores.h"
#include "core/frmUtilizador.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/PasswordHash.h"
#include "tools/ShopDatabase.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// Finds a text field by its index: the tests use 0 for the code, 1 for the name and 2 for the
// password.
kvr_input *campo(QWidget *w, int i)
{
    return Controls::find<kvr_input>(w, QStringLiteral("Campo"), i);
}

// The position in this list is the level that gets stored: index 0 is "Operador", index 1 is
// "Gestor".
ComboBox *nivel(QWidget *w)
{
    return Controls::find<ComboBox>(w, QStringLiteral("Cb"));
}

// The scripts are given the whole text of a box, so these must match the window's messages to the
// letter.
const QString UmAdministrador = QStringLiteral("Tem de existir pelo menos um Administrador!");
const QString Pergunta = QStringLiteral("Confirma a anulação do utilizador ?");

} // namespace

// Drives the operators' window the way a person would, by typing, clicking and pressing keys, then
// checks the tables once it is done. Each test starts with "ana" as the only administrator;
// operador adds others. abre shows the window and runs the test's actions while it is open, with
// boxes and inner dialogs answered by scripts that must be set up before the click that opens
// them. nivelGuardado then reads the result through a fresh cl_Utilizadores, apart from the
// window.
class tst_frmUtilizador : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }
    // Hashed once in initTestCase and shared by the operators added by SQL, since password hashing
    // is slow on purpose.
    QString m_hash;

    // Writes both tables directly, so the starting data does not depend on the saving code under
    // test. Both rows are needed, as an operator without a level row cannot be read.
    void operador(const QString &codigo, int nivel)
    {
        db().Executa(QStringLiteral("INSERT INTO kvr_Utilizadores (codUtil, Nome, password) "
                                    "VALUES (?, ?, ?)"),
                     {codigo, QStringLiteral("Nome de ") + codigo, m_hash});
        db().Executa(QStringLiteral("INSERT INTO kvr_Utilizadores_Vintrosal (CodUtil, Nivel) "
                                    "VALUES (?, ?)"),
                     {codigo, nivel});
    }

    // Level of the operator; -99 when it is not stored whole.
    int nivelGuardado(const QString &codigo)
    {
        cl_Utilizadores u;
        u.setBd(&db());
        u.setCodigo(codigo);
        // Level 0 is a real level, so a missing operator needs a value outside the levels in use.
        return u.Ler() ? u.Nivel() : -99;
    }

    // Opens the window as the main window does and lets the operator act; true when it closed.
    bool abre(const std::function<void(frmUtilizador &)> &operador)
    {
        frmUtilizador janela;
        janela.bd = &db();
        bool fechou = false;
        DialogScript dialogs;
        // Registered before mostra(), because the handler has to act while the window is open.
        dialogs.expect<frmUtilizador>([&](frmUtilizador &w) {
            operador(w);
            // A close or a move of focus may still be queued, so the window's state is read only
            // after the posted events have run.
            waitForPostedEvents();
            fechou = !w.isVisible();
        });
        janela.mostra();
        return fechou;
    }

    // Types a code and leaves the field with Tab, as the operator does.
    static void escreveCodigo(QWidget *w, const QString &codigo)
    {
        campo(w, 0)->setFocus();
        // Emptied first, so that the typed code replaces the one already there and is not added to
        // it.
        campo(w, 0)->setText(QString());
        Controls::type(codigo);
        // Leaving the field is what makes the window look the code up, so setting the text alone
        // would load nothing.
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
    }

private Q_SLOTS:
    void initTestCase() { m_hash = PasswordHash::hash(QStringLiteral("pw")); }
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        // The only administrator at the start of each test, which is what the refusal tests rely
        // on.
        operador(QStringLiteral("ana"), 2);
    }
    void cleanup()
    {
        // Windows hold a pointer to the database, so they are unloaded and their pending events
        // run before it is destroyed.
        FormRegistry::unloadAll();
        waitForPostedEvents();
        m_shop.reset();
    }

    void savesReadsListsAndDeletesAnOperator()
    {
        // A failing QCOMPARE in here returns from the lambda only, so the checks after abre still
        // run.
        const bool fechou = abre([&](frmUtilizador &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Utilizadores"));
            QCOMPARE(nivel(&w)->text(), QStringLiteral("Operador"));
            // A new code keeps what the window shows.
            campo(&w, 1)->setText(QStringLiteral("Já escrito"));
            escreveCodigo(&w, QStringLiteral("joao"));
            QCOMPARE(campo(&w, 1)->text(), QStringLiteral("Já escrito"));
            campo(&w, 1)->setText(QStringLiteral("João Lima"));
            campo(&w, 2)->setText(QStringLiteral("s3nha"));
            // Index 1 comes back as "Gestor" when the operator is loaded further down.
            nivel(&w)->setListIndex(1);
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            // After a save the window is ready for the next operator: fields empty, level back to
            // the first entry and focus on the code.
            QCOMPARE(campo(&w, 0)->text(), QString());
            QCOMPARE(campo(&w, 1)->text(), QString());
            QCOMPARE(nivel(&w)->listIndex(), 0);
            QCOMPARE(Controls::focused(), campo(&w, 0));

            // Picked from the list: the code goes in and the operator loads.
            DialogScript lista;
            // The click on btLista(0) opens this dialog, so its script is set before the click.
            lista.expect<JanelaLista>([](JanelaLista &l) {
                QCOMPARE(l.windowTitle(), QStringLiteral("Lista de Utilizadores"));
                // ana from init and joao just saved.
                QCOMPARE(l.rowCount(), 2);
                auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
                filtro->setFocus();
                // "jo" narrows the list to joao, and Return picks the row.
                QTest::keyClicks(filtro, QStringLiteral("jo"));
                QTest::keyClick(filtro, Qt::Key_Return);
            });
            Controls::click(Controls::find(&w, QStringLiteral("btLista(0)")));
            waitForPostedEvents();
            QCOMPARE(campo(&w, 0)->text(), QStringLiteral("joao"));
            QCOMPARE(campo(&w, 1)->text(), QStringLiteral("João Lima"));
            // The stored password is not shown. The field stays empty, and saving it so keeps the
            // stored one.
            QCOMPARE(campo(&w, 2)->text(), QString());
            QCOMPARE(nivel(&w)->text(), QStringLiteral("Gestor"));

            MessageBoxScript boxes;
            boxes.expect(Pergunta, MessageBoxButton::Yes);
            Controls::click(Controls::find(&w, QStringLiteral("btAnular")));
            QCOMPARE(boxes.shown().constFirst().icon, MessageBoxIcon::Question);
            // No is the default, so a stray Enter does not delete the operator.
            QCOMPARE(boxes.shown().constFirst().defaultButton, MessageBoxButton::No);
            QCOMPARE(campo(&w, 1)->text(), QString());
        });
        // Neither saving nor deleting closes the window.
        QVERIFY(!fechou);
        QCOMPARE(nivelGuardado(QStringLiteral("joao")), -99);
        // Only ana is left, so joao's row is gone from the operators' table too and not just from
        // the level table.
        QCOMPARE(db().AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM kvr_Utilizadores"))
                     ->value(0)
                     .toInt(),
                 1);
    }

    void savingWithAnEmptyPasswordKeepsTheStoredOne()
    {
        abre([&](frmUtilizador &w) {
            escreveCodigo(&w, QStringLiteral("ana"));
            QCOMPARE(campo(&w, 1)->text(), QStringLiteral("Nome de ana"));
            campo(&w, 1)->setText(QStringLiteral("Ana Sousa"));
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        cl_Utilizadores u;
        u.setBd(&db());
        u.setCodigo(QStringLiteral("ana"));
        QVERIFY(u.Ler());
        QCOMPARE(u.Descrição(), QStringLiteral("Ana Sousa"));
        // Compared as text with the very hash that was inserted, so the stored value was left as
        // it was and not merely replaced by one that matches the same password.
        QCOMPARE(u.password(), m_hash);
    }

    void deleteAnsweredNoKeepsTheOperator()
    {
        // Level 0, so the rule about administrators plays no part and only the answer No stops the
        // delete.
        operador(QStringLiteral("rui"), 0);
        abre([&](frmUtilizador &w) {
            escreveCodigo(&w, QStringLiteral("rui"));
            MessageBoxScript boxes;
            boxes.expect(Pergunta, MessageBoxButton::No);
            Controls::click(Controls::find(&w, QStringLiteral("btAnular")));
            // The window still shows the operator, where a delete that goes ahead empties the
            // fields.
            QCOMPARE(campo(&w, 0)->text(), QStringLiteral("rui"));
        });
        QCOMPARE(nivelGuardado(QStringLiteral("rui")), 0);
    }

    void codeOfBlanksCannotBeLeft()
    {
        abre([&](frmUtilizador &w) {
            campo(&w, 0)->setFocus();
            Controls::type(QStringLiteral("   "));
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
            // Blanks do not count as a code, so Tab leaves the focus where it was.
            QCOMPARE(Controls::focused(), campo(&w, 0));
            MessageBoxScript boxes; // nothing is saved, nothing is said
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            QCOMPARE(Controls::focused(), campo(&w, 0));
        });
        // Still only ana: the click on btConf stored no operator with a blank code.
        QCOMPARE(db().AbreRecordset(QStringLiteral("SELECT COUNT(*) FROM kvr_Utilizadores"))
                     ->value(0)
                     .toInt(),
                 1);
    }

    void oneAdministratorAlwaysRemains_data()
    {
        QTest::addColumn<bool>("segundo");   // a second administrator exists
        QTest::addColumn<QString>("accao");  // "Gestor", "typed" (no level) or "delete"
        QTest::addColumn<int>("nivelFinal"); // of ana; -99 deleted
        QTest::newRow("last one demoted") << false << "Gestor" << 2;
        QTest::newRow("last one given no level") << false << "typed" << 2;
        QTest::newRow("last one deleted") << false << "delete" << 2;
        QTest::newRow("one of two demoted") << true << "Gestor" << 1;
        QTest::newRow("one of two deleted") << true << "delete" << -99;
    }
    void oneAdministratorAlwaysRemains()
    {
        QFETCH(bool, segundo);
        QFETCH(QString, accao);
        QFETCH(int, nivelFinal);
        if (segundo)
            operador(QStringLiteral("bia"), 2);
        operador(QStringLiteral("rui"), 0);
        // ana starts at level 2, so a final level of 2 means the change was refused, while 1 or
        // -99 means it went through.
        const bool recusado = nivelFinal == 2;
        abre([&](frmUtilizador &w) {
            escreveCodigo(&w, QStringLiteral("ana"));
            MessageBoxScript boxes;
            if (accao == QLatin1String("delete")) {
                // The boxes are expected in this order: the question comes first, and the refusal
                // only after the answer Yes.
                boxes.expect(Pergunta, MessageBoxButton::Yes);
                if (recusado)
                    boxes.expect(UmAdministrador, MessageBoxButton::Ok);
                Controls::click(Controls::find(&w, QStringLiteral("btAnular")));
            } else {
                if (accao == QLatin1String("typed")) {
                    nivel(&w)->setFocus();
                    // Selected first, so that the typing replaces the level shown.
                    nivel(&w)->lineEdit()->selectAll();
                    Controls::type(QStringLiteral("Chefe"));
                    // "Chefe" is not in the list, so no entry is selected. For the last
                    // administrator that counts as giving up level 2 and is refused too.
                    QCOMPARE(nivel(&w)->listIndex(), -1);
                } else {
                    nivel(&w)->setListIndex(1);
                }
                if (recusado)
                    boxes.expect(UmAdministrador, MessageBoxButton::Ok);
                Controls::click(Controls::find(&w, QStringLiteral("btConf")));
                // A refused save keeps the fields, the focus on the name.
                if (recusado) {
                    QCOMPARE(campo(&w, 0)->text(), QStringLiteral("ana"));
                    QCOMPARE(Controls::focused(), campo(&w, 1));
                }
            }
        });
        // Read from the tables, so a refused change is shown to have left the stored level alone,
        // not just the fields.
        QCOMPARE(nivelGuardado(QStringLiteral("ana")), nivelFinal);
        // Demoting or deleting someone else is not held up by the rule.
        abre([&](frmUtilizador &w) {
            // rui goes from 0 to 1 whether or not ana's change was refused, and no box is expected
            // here.
            escreveCodigo(&w, QStringLiteral("rui"));
            nivel(&w)->setListIndex(1);
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        QCOMPARE(nivelGuardado(QStringLiteral("rui")), 1);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("controlo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("depois"); // the control with the focus; empty: closed
        // An empty last column means the window closes. From the code field there is nothing to go
        // back to.
        QTest::newRow("Esc in the code closes") << "Campo(0)" << int(Qt::Key_Escape) << "";
        QTest::newRow("Esc in the name goes back")
            << "Campo(1)" << int(Qt::Key_Escape) << "Campo(0)";
        QTest::newRow("Esc in the password goes back")
            << "Campo(2)" << int(Qt::Key_Escape) << "Campo(1)";
        QTest::newRow("Esc in the level goes back") << "Cb" << int(Qt::Key_Escape) << "Campo(2)";
        // Enter moves forward where Esc moves back: from the level it reaches btConf, without
        // pressing it.
        QTest::newRow("Enter in the level goes on") << "Cb" << int(Qt::Key_Return) << "btConf";
        QTest::newRow("Esc on a button goes back")
            << "btAnular" << int(Qt::Key_Escape) << "btCancelar";
    }
    void keys()
    {
        QFETCH(QString, controlo);
        QFETCH(int, tecla);
        QFETCH(QString, depois);
        QString focado;
        const bool fechou = abre([&](frmUtilizador &w) {
            // A loaded operator, so that the code field lets the focus go.
            escreveCodigo(&w, QStringLiteral("ana"));
            // Focus is set directly, so each row starts on its own control without tabbing through
            // the others.
            Controls::find(&w, controlo)->setFocus();
            waitForPostedEvents();
            Controls::press(Qt::Key(tecla));
            waitForPostedEvents();
            // If the window closed, focado stays empty, which is also what depois holds for that
            // row, so both checks at the end agree.
            if (w.isVisible())
                focado = Controls::focused()->objectName();
        });
        QCOMPARE(fechou, depois.isEmpty());
        QCOMPARE(focado, depois);
    }
};

// Supplies main() with a widget application around the test class. The moc file is included below
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(tst_frmUtilizador)
#include "tst_frmUtilizador.moc"
