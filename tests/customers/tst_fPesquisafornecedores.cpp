// The supplier price registration as an attendance window opens it: the supplier typed or
// picked, the price stored for it and the article shown, and the confirmation rewriting that
// price (keeping its Id_Preco) or adding one; unknown suppliers and prices that are no number
// refused; "Ca&ncelar" empties, "&Sair" stores nothing.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "RecordsetText.h"
#include "TestDatabase.h"

#include "core/mod_main.h"
#include "customers/fPesquisafornecedores.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/Currency.h"
#include "tools/ShopDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>

namespace {

// Stored prices carry this moment and confirmed ones the next, so the date alone tells a row that
// was written from one left as it was.
const QDateTime Antes(QDate(2026, 1, 5), QTime(10, 0));
const QDateTime Agora(QDate(2026, 3, 9), QTime(17, 40));
const QString Artigo = QStringLiteral("A1");
const QString Titulo = QStringLiteral("A1 - Filtro de óleo");

// Index 0 is the supplier, 1 the reference, 2 the notes and 3 the price.
kvr_input *campo(QWidget *w, int i)
{
    return Controls::find<kvr_input>(w, QStringLiteral("Campo"), i);
}

QString nomeFornecedor(QWidget *w)
{
    return Controls::find<QLabel>(w, QStringLiteral("Label(6)"))->text();
}

// Types the supplier and leaves the field with Tab, as the operator does.
void escreveFornecedor(QWidget *w, const QString &codigo)
{
    // Setting the text alone would not do: the supplier is looked up when the field is left, which
    // the Tab brings about. The old text is cleared first because the typing would add to it.
    campo(w, 0)->setFocus();
    campo(w, 0)->setText(QString());
    Controls::type(codigo);
    Controls::press(Qt::Key_Tab);
    waitForPostedEvents();
}

// In the order of the test data: reference, notes, price.
QStringList mostrados(QWidget *w)
{
    return {campo(w, 1)->text(), campo(w, 2)->text(), campo(w, 3)->text()};
}

// Does not leave the field afterwards; the next field or button takes the focus away. An empty
// text leaves the field cleared.
void escreve(QWidget *w, int i, const QString &texto)
{
    campo(w, i)->setFocus();
    campo(w, i)->setText(QString());
    Controls::type(texto);
}

} // namespace

// Each test takes a snapshot of the price table with precos(), lets a scripted operator work in
// the dialog opened by abre(), and compares the table again. init() sets up four suppliers and
// three prices whose Id_Preco values the expected rows rely on. The free functions drive the
// fields by index, and the supplier must be typed and left before its name and stored price can be
// checked. The dialog reaches the shop through bdGlobal.
class tst_fPesquisafornecedores : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // Each row becomes one text with its columns joined by a bar, where a column without a value
    // reads "null" and an empty text reads as nothing. Sorted by Id_Preco, row n stands at index n
    // - 1.
    QStringList precos()
    {
        return RecordsetText::rows(db().AbreRecordset(
            QStringLiteral("SELECT Id_Preco, Fornecedor, Artigo, Preco, RefForn, Obs, Data, TPDOC "
                           "FROM kvr_Precos_Forn ORDER BY Id_Preco")));
    }

    // Opens the dialog as the attendance window does: the article's line in the title, the
    // article in myArtigo, shown modal.
    void abre(const std::function<void(fPesquisafornecedores &)> &operador)
    {
        fPesquisafornecedores janela;
        janela.Load();
        // Title and article are given between Load() and showModal(), so both are there before the
        // operator types a supplier.
        janela.Label(1)->setText(Titulo);
        janela.myArtigo = Artigo;
        DialogScript dialogs;
        dialogs.expect<fPesquisafornecedores>([&](fPesquisafornecedores &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Regista Preços"));
            QCOMPARE(Controls::find<QLabel>(&w, QStringLiteral("Label(1)"))->text(), Titulo);
            // The operator starts at the supplier, without a click.
            QCOMPARE(Controls::focused(), campo(&w, 0));
            operador(w);
            // Events the operator's last step has posted are handled while the dialog and the
            // script still exist.
            waitForPostedEvents();
        });
        janela.showModal();
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        bdGlobal = &db();
        // F3 is the inactive one, which the pick list must leave out; the other three are active.
        const struct
        {
            const char *codigo;
            const char *nome;
            int inactivo;
        } fornecedores[] = {{"F1", "Fornecedor Um", 0},
                            {"F2", "Fornecedor Dois", 0},
                            {"F3", "Fornecedor Parado", 1},
                            {"F4", "Fornecedor Quatro", 0}};
        for (const auto &f : fornecedores)
            db().Executa(
                QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME, INACTIVO) VALUES (?, ?, ?)"),
                {QLatin1String(f.codigo), QLatin1String(f.nome), f.inactivo});
        // The date is the same for all, and TPDOC is not given, which is why the expected rows end
        // in "null".
        const auto preco = [&](const char *fornecedor, const char *artigo, const QVariant &valor,
                               const QVariant &ref, const QVariant &obs) {
            db().Executa(
                QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, "
                               "Preco, RefForn, Obs) VALUES (?, ?, ?, ?, ?, ?)"),
                {QLatin1String(fornecedor), QLatin1String(artigo), Antes, valor, ref, obs});
        };
        // Plain text uses a decimal point; the dialog shows the same value with a comma, as 12,5.
        const QVariant doze = QVariant::fromValue(*Currency::fromPlainText(QStringLiteral("12.5")));
        // The order matters: in a new table these three get Id_Preco 1, 2 and 3, which the
        // expected rows are written for. The second has the same supplier but another article, so
        // a lookup by supplier alone could show or rewrite the wrong price.
        preco("F1", "A1", doze, QStringLiteral("R-1"), QStringLiteral("nota"));
        preco("F1", "A2", doze, QStringLiteral("R-2"), QStringLiteral("outro artigo"));
        // A price row that exists but holds no values: confirming must fill this row and not add
        // another.
        preco("F4", "A1", QVariant(), QVariant(), QVariant());
    }
    void cleanup()
    {
        FormRegistry::unloadAll();
        waitForPostedEvents();
        bdGlobal = nullptr;
        m_shop.reset();
    }

    void showsTheStoredPriceAndConfirmsIt_data()
    {
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("mostrados"); // reference, notes, price
        QTest::addColumn<QStringList>("escritos");
        // The number before the first bar is the Id_Preco, from which the test decides whether the
        // row replaces one or is added.
        QTest::addColumn<QString>("guardado"); // the row written; the others stay as they were
        const QString agora = Agora.toString(Qt::ISODate);
        // The code is stored as F1 although f1 was typed, and the price typed as 13,75 is stored
        // as 13.75. The emptied notes are stored as an empty text, not as null.
        QTest::newRow("a stored price, typed in another case, is rewritten")
            << "f1"
            << "Fornecedor Um" << QStringList{"R-1", "nota", "12,5"}
            << QStringList{"R-1B", "", "13,75"}
            << QStringLiteral("1|F1|A1|13.75|R-1B||%1|null").arg(agora);
        // Three prices exist, so the added one gets Id_Preco 4.
        QTest::newRow("a supplier without a price for the article adds one")
            << "F2"
            << "Fornecedor Dois" << QStringList{"", "", ""}
            << QStringList{"R-9", "entrega 2 dias", "7"}
            << QStringLiteral("4|F2|A1|7|R-9|entrega 2 dias|%1|null").arg(agora);
        // Reference and notes were null and come back as empty texts once confirmed, while the row
        // keeps its Id_Preco of 3.
        QTest::newRow("a stored price without values shows empty fields")
            << "F4"
            << "Fornecedor Quatro" << QStringList{"", "", ""} << QStringList{"", "", "1,5"}
            << QStringLiteral("3|F4|A1|1.5|||%1|null").arg(agora);
    }
    void showsTheStoredPriceAndConfirmsIt()
    {
        QFETCH(QString, fornecedor);
        QFETCH(QString, nome);
        QFETCH(QStringList, mostrados);
        QFETCH(QStringList, escritos);
        QFETCH(QString, guardado);
        // Holds the clock at Agora for as long as this object lives, so the date written can be
        // compared exactly.
        const ClockOverride relogio(Agora);
        // The expected table starts as a copy of the present one and differs in a single row. An
        // id of 4 is beyond the three rows and is appended; an id of 1 replaces index 0.
        QStringList esperados = precos();
        const int id = guardado.section(u'|', 0, 0).toInt();
        if (id > esperados.size())
            esperados << guardado;
        else
            esperados[id - 1] = guardado;

        abre([&](fPesquisafornecedores &w) {
            // What another supplier showed before is replaced.
            if (fornecedor != QLatin1String("f1"))
                escreveFornecedor(&w, QStringLiteral("F1"));
            escreveFornecedor(&w, fornecedor);
            QCOMPARE(nomeFornecedor(&w), nome);
            // The scope operator is needed because the fetched column of the same name hides the
            // function.
            QCOMPARE(::mostrados(&w), mostrados);
            // After an accepted supplier the Tab moves on to the reference.
            QCOMPARE(Controls::focused(), campo(&w, 1));
            for (int i = 0; i < 3; ++i)
                escreve(&w, i + 1, escritos[i]);
            MessageBoxScript boxes; // nothing to say
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            // The dialog closes by itself once the price is stored.
            QVERIFY(!w.isVisible());
        });
        // The whole table is compared, so a change to another supplier's or another article's
        // price would show as well.
        QCOMPARE(precos(), esperados);
        QVERIFY(!db().emTransacao());
    }

    void refusesWhatItCouldNotShowAgain_data()
    {
        QTest::addColumn<QString>("fornecedor");
        // Unused for the two rows whose supplier is refused, as the price is never reached there.
        QTest::addColumn<QString>("preco"); // typed when the supplier is accepted
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("focado");
        // Blanks are refused without a box: the empty message makes the test expect none, and the
        // focus simply stays.
        QTest::newRow("empty supplier") << "   "
                                        << ""
                                        << ""
                                        << "Campo(0)";
        QTest::newRow("unknown supplier") << "F9"
                                          << ""
                                          << "Fornecedor inexistente!"
                                          << "Campo(0)";
        // F2 has no stored price, so the field is still empty at the confirmation.
        QTest::newRow("empty price") << "F2"
                                     << ""
                                     << "Valor inválido!"
                                     << "Campo(3)";
        // F1 has a stored price of 12,5, which must survive the refused text.
        QTest::newRow("price that is no number") << "F1"
                                                 << "12a"
                                                 << "Valor inválido!"
                                                 << "Campo(3)";
    }
    void refusesWhatItCouldNotShowAgain()
    {
        QFETCH(QString, fornecedor);
        QFETCH(QString, preco);
        QFETCH(QString, mensagem);
        QFETCH(QString, focado);
        const QStringList antes = precos();
        abre([&](fPesquisafornecedores &w) {
            MessageBoxScript boxes;
            // True for the rows with F1 and F2, whose supplier is accepted and whose price is then
            // refused; false for the blanks and F9.
            const bool conhecido = fornecedor.startsWith(u'F') && fornecedor != QLatin1String("F9");
            // Said again at each try to leave the field: Tab, the confirmation, "Ca&ncelar".
            if (!conhecido && !mensagem.isEmpty())
                for (int i = 0; i < 3; ++i)
                    boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
            escreveFornecedor(&w, fornecedor);
            if (conhecido) {
                escreve(&w, 3, preco);
                // One box here, against three for an unknown supplier: the price is judged at the
                // confirmation alone.
                boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
                Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            } else {
                // A refused supplier shows no name.
                QCOMPARE(nomeFornecedor(&w), QString());
                // Neither the confirmation nor "Ca&ncelar" gets past the supplier.
                Controls::click(Controls::find(&w, QStringLiteral("btConf")));
                Controls::click(Controls::find(&w, QStringLiteral("btCancelar")));
                // Still there as typed, which proves that the cancel button did not empty the
                // fields.
                QCOMPARE(campo(&w, 0)->text(), fornecedor);
            }
            waitForPostedEvents();
            QVERIFY(w.isVisible());
            // Compared by object name because the data row can name a control but not point to
            // one.
            QCOMPARE(Controls::focused()->objectName(), focado);
            // None left over: each expected box was really shown.
            QCOMPARE(boxes.pending(), 0);
            // Unlike the other two buttons, this one gets out even with a supplier that is
            // refused.
            Controls::click(Controls::find(&w, QStringLiteral("btSair")));
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(precos(), antes);
    }

    void cancelEmptiesTheFieldsAndSairStoresNothing()
    {
        const QStringList antes = precos();
        abre([&](fPesquisafornecedores &w) {
            escreveFornecedor(&w, QStringLiteral("F1"));
            // A new price is typed over the stored 12,5, so there is a change to lose.
            escreve(&w, 3, QStringLiteral("99"));
            Controls::click(Controls::find(&w, QStringLiteral("btCancelar")));
            QCOMPARE(campo(&w, 0)->text(), QString());
            QCOMPARE(mostrados(&w), (QStringList{"", "", ""}));
            QCOMPARE(nomeFornecedor(&w), QString());
            // The window stays open and is ready for another supplier.
            QCOMPARE(Controls::focused(), campo(&w, 0));
            // A valid supplier and price this time, so that leaving without confirming is the one
            // reason for nothing being stored.
            escreveFornecedor(&w, QStringLiteral("F2"));
            escreve(&w, 3, QStringLiteral("5"));
            Controls::click(Controls::find(&w, QStringLiteral("btSair")));
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(precos(), antes);
    }

    void theListPicksAnActiveSupplierAndReadsIt()
    {
        abre([&](fPesquisafornecedores &w) {
            // A second script inside the first: the list is a dialog opened from the dialog. It is
            // set up before the click, because the click does not return until the list has
            // closed.
            DialogScript lista;
            lista.expect<JanelaLista>([](JanelaLista &l) {
                QCOMPARE(l.windowTitle(), QStringLiteral("Lista de Fornecedores"));
                QCOMPARE(l.rowCount(), 3); // F3 is inactive
                auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
                filtro->setFocus();
                // Typed in lower case, the filter narrows the list to F4, and Return takes it.
                QTest::keyClicks(filtro, QStringLiteral("f4"));
                QTest::keyClick(filtro, Qt::Key_Return);
            });
            Controls::click(Controls::find(&w, QStringLiteral("btLista")));
            waitForPostedEvents();
            // Picking has the same effect as typing the code and leaving the field: the name is
            // read without a Tab.
            QCOMPARE(campo(&w, 0)->text(), QStringLiteral("F4"));
            QCOMPARE(nomeFornecedor(&w), QStringLiteral("Fornecedor Quatro"));
            // On to the reference, whether or not the window has the activation back yet.
            QWidget *foco = w.focusWidget();
            // The focus may sit on a control inside the field rather than on the field itself, so
            // both are accepted.
            QVERIFY(foco == campo(&w, 1) || campo(&w, 1)->isAncestorOf(foco));
        });
    }
};

QTEST_MAIN(tst_fPesquisafornecedores)
#include "tst_fPesquisafornecedores.moc"
