// The potential-customer dialog as an attendance window opens it: the template customer copied
// with the typed name, contact, tax number, telephone and mobile, the next all-digit code and the
// next number, created whole or not at all; a second desk waits and takes the following code.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "RecordsetText.h"
#include "TestDatabase.h"

#include "core/mod_main.h"
#include "customers/PotentialCustomers.h"
#include "customers/fPotencialCliente.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"
#include "platform/values/Currency.h"
#include "tools/ShopDatabase.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QThread>
#include <QtTest>

#include <functional>

namespace {

// The seconds are not zero, so a creation moment cut to the minute would not pass.
const QDateTime Agora(QDate(2026, 3, 9), QTime(17, 40, 5));
// The error box closes with this line, whatever the error.
const QString Local = QStringLiteral("Na função DuplicaCliente do fPotencialCliente");

// The five fields as the operator types them.
struct Digitado
{
    // The members stand in the order of Campo(0) to Campo(4), and the tests fill them by position.
    QString nome;
    QString contacto;
    QString nif;
    QString telefone;
    QString movel;
};

void escreve(QWidget *w, const Digitado &d)
{
    // Same order as the fields on the window, so the index serves both. Nothing is cleared first:
    // the dialog is new and its fields empty, and an empty text types nothing.
    const QString textos[5] = {d.nome, d.contacto, d.nif, d.telefone, d.movel};
    for (int i = 0; i < 5; ++i) {
        auto *campo = Controls::find<kvr_input>(w, QStringLiteral("Campo"), i);
        campo->setFocus();
        Controls::type(textos[i]);
    }
}

} // namespace

// The tests open the dialog through abre(), fill and confirm it with confirma(), and then look
// into CLIENTES for what was created. A new shop holds just the template customer, and each test
// adds the codes and numbers from which the next ones are worked out. The last test leaves the
// dialog aside and calls PotentialCustomers on two connections, to show that two desks do not take
// the same code. The dialog reaches the shop through bdGlobal, set in init() and cleared in
// cleanup().
class tst_fPotencialCliente : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // Just the keys and a name, as the next code and the next number are worked out from the keys.
    void cliente(const QString &codigo, int numero)
    {
        db().Executa(QStringLiteral("INSERT INTO CLIENTES (CODIGO, NUMERO, NOME) VALUES (?, ?, ?)"),
                     {codigo, numero, QStringLiteral("Cliente ") + codigo});
    }
    // First column of the first row, so the query has to give at least one: it serves for counts
    // and for reading the NUMERO of a customer that exists.
    int conta(const QString &sql, const QVariantList &parametros = {})
    {
        return db().AbreRecordset(sql, parametros)->value(0).toInt();
    }
    // All columns in the table's order, joined by bars, so position i belongs to column i of the
    // table. The list is empty when there is no such customer.
    QStringList linha(const QString &codigo)
    {
        return RecordsetText::rows(db().AbreRecordset(
            QStringLiteral("SELECT * FROM CLIENTES WHERE CODIGO = ?"), {codigo}));
    }

    // Opens the dialog as the attendance window does and lets the operator act; the code it
    // hands back.
    QString abre(const std::function<void(fPotencialCliente &)> &operador)
    {
        fPotencialCliente janela;
        DialogScript dialogs;
        // The script is registered before showModal(), which blocks until the window closes; the
        // operator's steps run inside it.
        dialogs.expect<fPotencialCliente>([&](fPotencialCliente &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Cliente Potencial"));
            operador(w);
            waitForPostedEvents();
        });
        janela.showModal();
        // Set when a customer was created and empty otherwise.
        return janela.Chave;
    }

    // Types the fields and confirms; the boxes shown.
    QList<MessageBoxRequest> confirma(fPotencialCliente &w, const Digitado &d)
    {
        escreve(&w, d);
        // Any box gets Ok and is recorded, whether it tells of a creation or of an error; the
        // callers check which one it was.
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        const QList<MessageBoxRequest> shown = boxes.shown();
        // QVERIFY leaves its function with a plain return when it fails, which does not compile in
        // a function that returns a value. The lambda gives it a void function to leave; the
        // failure is still recorded and the boxes are returned.
        [&] { QVERIFY(!w.isVisible()); }();
        return shown;
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db()); // with the template customer MODELO, NUMERO -1
        bdGlobal = &db();
    }
    void cleanup()
    {
        // Forms, then their events, then the global pointer, then the database: each goes before
        // what it may still use.
        FormRegistry::unloadAll();
        waitForPostedEvents();
        bdGlobal = nullptr;
        m_shop.reset();
    }

    void takesTheNextAllDigitCodeAndNumber_data()
    {
        QTest::addColumn<QStringList>("codigos"); // numbered 10, 20, 30 ...
        QTest::addColumn<QString>("codigo");
        // A10 and 7B are not all digits and are passed over. Of 5 and 012 the second is larger, as
        // 12, so the next code is 13.
        QTest::newRow("letters and leading zeros")
            << QStringList{"5", "012", "A10", "7B"} << QStringLiteral("13");
        QTest::newRow("leading zeros are not kept") << QStringList{"007"} << QStringLiteral("8");
        // By text "9" would come after "10" and lead to 10, a code already taken.
        QTest::newRow("largest by value, not by text")
            << QStringList{"9", "10"} << QStringLiteral("11");
        // The blanks are disregarded and 41 is larger than 40, which gives 42.
        QTest::newRow("blanks around") << QStringList{" 41 ", "40"} << QStringLiteral("42");
        // 4294967296 is 2 to the power of 32, so the code has to be worked out in a wider integer.
        QTest::newRow("beyond 32 bits")
            << QStringList{"4294967296", "99"} << QStringLiteral("4294967297");
        // None of these counts as all digits, not even 3e2 or +7, so numbering starts at 1.
        QTest::newRow("signs, points, inner blanks")
            << QStringList{"-5", "+7", "1.5", "1 2", "3e2"} << QStringLiteral("1");
        QTest::newRow("only the template") << QStringList{} << QStringLiteral("1");
    }
    void takesTheNextAllDigitCodeAndNumber()
    {
        QFETCH(QStringList, codigos);
        QFETCH(QString, codigo);
        // The numbers 10, 20, 30 follow the list and not the value of the codes, so the next
        // number cannot be mistaken for one derived from the code.
        for (int i = 0; i < codigos.size(); ++i)
            cliente(codigos[i], 10 * (i + 1));
        const QString chave = abre([&](fPotencialCliente &w) {
            const auto boxes = confirma(w, {QStringLiteral("Novo"), {}, {}, {}, {}});
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text,
                     QStringLiteral("Criado potencial cliente com o código ") + codigo);
            QCOMPARE(boxes[0].buttons, QList<MessageBoxButton>{MessageBoxButton::Ok});
        });
        QCOMPARE(chave, codigo);
        // The largest number, the template's -1 included, plus one.
        QCOMPARE(conta(QStringLiteral("SELECT NUMERO FROM CLIENTES WHERE CODIGO = ?"), {codigo}),
                 codigos.isEmpty() ? 0 : 10 * int(codigos.size()) + 1);
    }

    // Every column of the template is copied but the keys, what was typed, the creation moment
    // and the mark of a potential customer.
    void copiesTheTemplateWithWhatWasTyped_data()
    {
        // The five texts are in the order of the fields. In the second row four are empty, and the
        // new customer must have them empty and not keep the template's values.
        QTest::addColumn<QStringList>("digitado");
        QTest::newRow("every field")
            << QStringList{"D'Ávila & Filhos, Lda", "Rui", "501234567", "219000111", "912345678"};
        QTest::newRow("only the name") << QStringList{"Ana", "", "", "", ""};
    }
    void copiesTheTemplateWithWhatWasTyped()
    {
        QFETCH(QStringList, digitado);
        // The creation moment is one of the columns compared, so the clock is held still.
        const ClockOverride relogio(Agora);
        // The template with a value of its own in every column.
        QStringList atribuicoes;
        QVariantList valores;
        const QVector<ColumnInfo> colunas = db().colunas(QStringLiteral("CLIENTES"));
        // A column added to or taken from the table stops the test here, as a call to decide
        // whether it is to be copied.
        QCOMPARE(colunas.size(), 128);
        for (const ColumnInfo &c : colunas) {
            // The keys stay as they are: NUMERO -1 marks the template for the update below, and
            // MODELO is the code it is read by at the end.
            if (c.name.compare(QLatin1String("CODIGO"), Qt::CaseInsensitive) == 0 ||
                c.name.compare(QLatin1String("NUMERO"), Qt::CaseInsensitive) == 0)
                continue;
            atribuicoes << c.name + QStringLiteral(" = ?");
            switch (c.type) {
            case FieldType::Text:
                // The text is built from the column's name, so two columns swapped in the copy
                // would show. It is cut to the column's length, or to 100 when no length is given.
                valores << (QStringLiteral("m") + c.name).left(c.length > 0 ? c.length : 100);
                break;
            case FieldType::Currency:
                // Four decimals, so a copy that went through a coarser rounding would differ.
                valores << QVariant::fromValue(*Currency::fromPlainText(QStringLiteral("12.3456")));
                break;
            case FieldType::Double:
                valores << 1.5;
                break;
            case FieldType::Date:
                valores << QDate(2020, 1, 2);
                break;
            case FieldType::DateTime:
                valores << QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
                break;
            default:
                // Whole numbers and the remaining types. A 7 in the potential-customer column also
                // differs from the 1 the new customer must get.
                valores << 7;
            }
        }
        // The list of assignments and the list of values were filled in the same turn of the loop,
        // so the question marks and the values pair up.
        db().Executa(QStringLiteral("UPDATE CLIENTES SET %1 WHERE NUMERO = -1")
                         .arg(atribuicoes.join(QStringLiteral(", "))),
                     valores);
        // Gives the largest code 20 and the largest number 4, hence the 21 and the 5 expected
        // below.
        cliente(QStringLiteral("20"), 4);

        const QString chave = abre([&](fPotencialCliente &w) {
            confirma(w, {digitado[0], digitado[1], digitado[2], digitado[3], digitado[4]});
        });
        QCOMPARE(chave, QStringLiteral("21"));

        // Keyed by column name in lower case. These nine are the columns that may differ from the
        // template; the others fall back on its value.
        const QHash<QString, QString> novos{
            {"codigo", "21"},          {"numero", "5"},
            {"nome", digitado[0]},     {"contacto", digitado[1]},
            {"ncontrib", digitado[2]}, {"telef", digitado[3]},
            {"telex", digitado[4]},    {"datacri", Agora.toString(Qt::ISODate)},
            {"potencial_cliente", "1"}};
        // value(0) gives an empty text when there is no such row, so a missing customer fails at
        // the size check and not on a bad index. Splitting is sound because no value set here
        // contains a bar.
        const QStringList modelo = linha(QStringLiteral("MODELO")).value(0).split(u'|');
        const QStringList criado = linha(QStringLiteral("21")).value(0).split(u'|');
        QCOMPARE(criado.size(), colunas.size());
        // Compared one by one, so that a failure names the column and not just two long rows.
        for (int i = 0; i < colunas.size(); ++i) {
            const QString nome = colunas[i].name.toLower();
            const QString esperado = novos.value(nome, modelo[i]);
            QVERIFY2(
                criado[i] == esperado,
                qPrintable(QStringLiteral("%1: %2, expected %3").arg(nome, criado[i], esperado)));
        }
    }

    void createsWholeOrNothing_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<qint32>("erro"); // the error box's number; 0: no error box
        // Without the template there is nothing to copy, and the error carries no more specific
        // number.
        QTest::newRow("no template") << "no template" << AppError::Unspecified;
        // Fifteen nines fit the column, but the next code is a 1 followed by fifteen zeros,
        // sixteen digits, which do not.
        QTest::newRow("a code too long for the column")
            << "999999999999999" << AppError::ValueTooLong;
        // The largest signed 32-bit number is already in use as NUMERO, so one more cannot be
        // held.
        QTest::newRow("a number beyond 32 bits") << "2147483647" << AppError::Overflow;
    }
    void createsWholeOrNothing()
    {
        QFETCH(QString, caso);
        QFETCH(qint32, erro);
        Digitado pessoa{QStringLiteral("Novo"), {}, {}, {}, {}};
        // The case is both the name of a situation and, in two rows, the value to prepare. Here
        // 2147483647 is the number of a customer whose code is a harmless 5.
        if (caso == QLatin1String("no template"))
            db().Executa(QStringLiteral("DELETE FROM CLIENTES WHERE NUMERO = -1"));
        else if (caso == QLatin1String("2147483647"))
            cliente(QStringLiteral("5"), 2147483647);
        else
            cliente(caso, 1);
        // Counted after the preparation, so the comparison at the end sees what the dialog did and
        // nothing else.
        const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM CLIENTES"));

        const QString chave = abre([&](fPotencialCliente &w) {
            const auto boxes = confirma(w, pessoa);
            QCOMPARE(boxes.size(), 1);
            const QString texto = boxes[0].text;
            // The box has three parts: the error number, its description in brackets and the
            // place. Only the first and last are fixed here.
            QVERIFY2(texto.startsWith(QStringLiteral("Erro %1\r\n(").arg(erro)), qPrintable(texto));
            QVERIFY2(texto.endsWith(QStringLiteral(")\r\n") + Local), qPrintable(texto));
            // The description must say what was looked for, so that the shop can tell which record
            // is missing.
            if (caso == QLatin1String("no template"))
                QVERIFY2(texto.contains(QStringLiteral("NUMERO -1")), qPrintable(texto));
        });
        QCOMPARE(chave, QString());
        // The failed creation has to end its own transaction, or the connection would carry it
        // into the next operation.
        QVERIFY(!db().emTransacao());
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM CLIENTES")), antes);
        // Nothing of the failed creation holds up the next one.
        if (caso == QLatin1String("999999999999999")) {
            db().Executa(QStringLiteral("DELETE FROM CLIENTES WHERE CODIGO = ?"), {caso});
            // With the long code removed, the template is the one customer left, so the next
            // creation gets code 1.
            QCOMPARE(abre([&](fPotencialCliente &w) {
                         confirma(w, {QStringLiteral("Curto"), {}, {}, {}, {}});
                     }),
                     QStringLiteral("1"));
        }
    }

    // What the operator types stops at its column's length: no length reaches the database.
    void typingStopsAtEachColumnsLength()
    {
        // One character more than the 80 the name may hold.
        const QString nome = QString(81, u'N');
        // Twenty-six characters, of which the first twenty remain: "+351 912 345 678 ext".
        const QString telefone = QStringLiteral("+351 912 345 678 ext. 4321");
        QList<MessageBoxRequest> boxes;
        const QString chave = abre([&](fPotencialCliente &w) {
            boxes = confirma(w, {nome, {}, {}, telefone, {}});
        });
        QCOMPARE(chave, QStringLiteral("1"));
        // A single box, the one that tells of the creation: the shortening is silent.
        QCOMPARE(boxes.size(), 1); // the creation's
        // The row is looked up by the shortened texts, so the count of 1 proves both the code and
        // what was stored.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = '1' AND "
                                      "NOME = ? AND TELEF = ?"),
                       {nome.left(80), telefone.left(20)}),
                 1);
    }

    void anEmptyNameIsRefusedAndSairCreatesNothing_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("fechaComCaixa"); // leave through the close box, not "&Sair"
        // The two rows cover two kinds of missing name and two ways out of the window.
        QTest::newRow("empty, then Sair") << "" << false;
        QTest::newRow("blanks, then the close box") << "   " << true;
    }
    void anEmptyNameIsRefusedAndSairCreatesNothing()
    {
        QFETCH(QString, nome);
        QFETCH(bool, fechaComCaixa);
        const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM CLIENTES"));
        const QString chave = abre([&](fPotencialCliente &w) {
            auto *sair = Controls::find<PushButton>(&w, QStringLiteral("btSairUt"));
            QCOMPARE(sair->text(), QStringLiteral("&Sair"));
            QCOMPARE(sair->toolTip(), QStringLiteral("Abandonar a opção."));
            QCOMPARE(Controls::find<PushButton>(&w, QStringLiteral("btConf"))->toolTip(),
                     QStringLiteral("Confirmar a operação."));
            // Two other fields are filled, so the missing name is what the refusal is about, and
            // there is something typed to be lost on leaving.
            escreve(&w, {nome, QStringLiteral("Rui"), {}, QStringLiteral("219000111"), {}});
            {
                // The inner block ends this script once its one box has been answered, before the
                // window is left.
                MessageBoxScript boxes;
                boxes.expect(QStringLiteral("Informação"),
                             QStringLiteral("Campo obrigatório [Nome]."), MessageBoxButton::Ok);
                Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            }
            waitForPostedEvents();
            // A refusal keeps the window open and takes the operator back to the name.
            QVERIFY(w.isVisible());
            QCOMPARE(Controls::focused()->objectName(), QStringLiteral("Campo(0)"));
            if (fechaComCaixa)
                w.close();
            else
                Controls::click(sair);
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(chave, QString());
        // Neither the refused confirmation nor the leaving has added a customer.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM CLIENTES")), antes);
    }

    // The first desk has taken code 42 and not yet committed: the second waits for it, then
    // takes 43 (without the wait both would read 41 as the largest code).
    void aSecondDeskWaitsForTheFirstAndTakesTheNextCode()
    {
        // Number 5 here makes 6 for the first desk and 7 for the second, as checked at the end.
        cliente(QStringLiteral("41"), 5);
        // A connection of its own to the same database, so that its uncommitted customer is really
        // another desk's work.
        auto primeira = m_shop->openAnother();
        primeira->IniciaTransacao();
        // create() works within the transaction its caller has opened and does not commit it, so
        // the code 42 is taken but not yet visible to others.
        QCOMPARE(PotentialCustomers(*primeira).create({QStringLiteral("Primeira"), {}, {}, {}, {}}),
                 QStringLiteral("42"));

        QString codigo;
        QString falha;
        // The second desk needs a thread because create() is expected to block, and the first desk
        // must still be able to commit meanwhile. The connection is opened inside the thread that
        // uses it.
        QThread *segunda = QThread::create([&] {
            try {
                const auto bd = m_shop->openAnother();
                bd->IniciaTransacao();
                codigo =
                    PotentialCustomers(*bd).create({QStringLiteral("Segunda"), {}, {}, {}, {}});
                bd->ConfirmaTransacao();
            } catch (const AppError &e) {
                // Kept as text and compared after the thread has ended: an exception that left the
                // thread's function would end the program.
                falha = e.description();
            }
        });
        segunda->start();
        if (TestDatabase::isPostgres()) {
            // Seen waiting for the lock the first desk holds.
            QDeadlineTimer limite(30000);
            // Asked through the test's own connection, again and again for up to thirty seconds.
            // PostgreSQL lists a lock still waited for as not granted; on another database just
            // the resulting codes are checked.
            bool esperou = false;
            while (!esperou && !limite.hasExpired())
                esperou = conta(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = "
                                               "'advisory' AND NOT granted")) > 0;
            QVERIFY(esperou);
        }
        // Has to come before the wait below, as the second desk cannot finish while the first
        // holds its transaction.
        primeira->ConfirmaTransacao();
        // After this the thread has ended, so codigo and falha can be read without a lock and the
        // thread object deleted.
        QVERIFY(segunda->wait(60000));
        delete segunda;
        QCOMPARE(falha, QString());
        QCOMPARE(codigo, QStringLiteral("43"));
        // The first desk's 6 was seen as well: the number, like the code, follows from what the
        // first desk committed.
        QCOMPARE(conta(QStringLiteral("SELECT NUMERO FROM CLIENTES WHERE CODIGO = '43'")), 7);
    }
};

QTEST_MAIN(tst_fPotencialCliente)
#include "tst_fPotencialCliente.moc"
