// The sales editor's header on a small shop: the customer found by code or tax number, refused
// by its credit (and Esc giving back the customer on show), its notes, the seller, postal code,
// tax number and supplier checks, the pick lists and the one-off address of a saved document.

#include "MessageBoxScript.h"
#include "SalesEditorFixture.h"

#include "platform/data/AcessoDados.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/PushButton.h"
#include "platform/values/Clock.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

const QDateTime Agora(QDate(2024, 5, 10), QTime(14, 35));

const QString NaoExiste = QStringLiteral("Cliente não não existente !");
const QString Cortado = QStringLiteral("Cliente com Crédito cortado!");
const QString Obrigatorio = QStringLiteral("Campo obrigatório!");
const QString NifInvalido = QStringLiteral("NIF inválido!");

// Chooses the first row that begins with the text, as the operator filters and presses Enter.
void escolhe(JanelaLista &lista, const QString &texto)
{
    auto *filtro = Controls::find<QLineEdit>(&lista, QStringLiteral("Filtro"));
    filtro->setFocus();
    QTest::keyClicks(filtro, texto);
    QTest::keyClick(filtro, Qt::Key_Return);
}

} // namespace

class tst_VendasDinheiro_Cabecalho : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_loja;
    SalesEditorFixture m_editor;
    // C4's invoice, with its open item and its one-off address row.
    qint32 m_fatura = 0;

    SalesShop &loja() { return *m_loja; }
    VendasDinheiro &abre(const QString &cliente = QStringLiteral("C1"))
    {
        return m_editor.open(loja(), cliente);
    }
    QString campo(int indice) { return m_editor.field(indice)->text(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_loja = std::make_unique<SalesShop>();
        AcessoDados &db = m_loja->db();
        // A customer with both notes, one found only by its tax number, a second seller.
        m_loja->addCustomer({.code = QStringLiteral("C4"),
                             .name = QStringLiteral("Garagem Notas"),
                             .taxNumber = QStringLiteral("123456789"),
                             .seller = QStringLiteral("2"),
                             .postalCode = QStringLiteral("9999-999")});
        db.Executa(QStringLiteral("UPDATE CLIENTES SET BLNOTAS = ?, OBSERV = ?, MORADA2 = ? "
                                  "WHERE CODIGO = 'C4'"),
                   {QStringLiteral("Pagamento só a pronto."), QStringLiteral("Cliente antigo."),
                    QStringLiteral("Traseiras")});
        db.Executa(QStringLiteral("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES ('2', 'Armazém')"));
        m_fatura = m_loja->storeDocument(QStringLiteral("FAC"), QStringLiteral("C4"),
                                         {{QStringLiteral("A1"), Currency(1), Currency(10)}},
                                         QDate(2024, 5, 2));
        QVERIFY(m_fatura > 0);
    }
    void cleanupTestCase() { m_loja.reset(); }
    void init() { m_editor.begin(*m_loja, Agora); }
    void cleanup() { m_editor.end(); }

    void validaNifChecksTheCheckDigit_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("resultado");
        QTest::newRow("1 to 9: sum 156, check 9") << "123456789" << 0;
        QTest::newRow("wrong check digit") << "123456780" << 1;
        QTest::newRow("remainder 1 gives check 0") << "500000000" << 0;
        QTest::newRow("remainder 0 gives check 0") << "100000010" << 0;
        QTest::newRow("eight digits") << "12345678" << 1;
        QTest::newRow("ten digits") << "1234567890" << 1;
        QTest::newRow("leading blank") << " 12345678" << 1;
        QTest::newRow("a letter among them") << "12345678A" << 1;
        QTest::newRow("empty") << "" << 2;
    }
    void validaNifChecksTheCheckDigit()
    {
        QFETCH(QString, numero);
        QFETCH(int, resultado);
        qint16 r = -1;
        VendasDinheiro::ValidaNIF(numero, r);
        QCOMPARE(int(r), resultado);
    }

    void taxNumberField_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("depois");
        const QString nada;
        QTest::newRow("valid") << "C1"
                               << "123456789" << nada << "123456789";
        QTest::newRow("check 0") << "C1"
                                 << "500000000" << nada << "500000000";
        QTest::newRow("wrong check digit") << "C1"
                                           << "123456780" << NifInvalido << "123456780";
        QTest::newRow("eight digits") << "C1"
                                      << "12345678" << NifInvalido << "12345678";
        QTest::newRow("ten digits") << "C1"
                                    << "1234567890" << NifInvalido << "1234567890";
        QTest::newRow("leading blank") << "C1"
                                       << " 123456789" << NifInvalido << " 123456789";
        QTest::newRow("final consumer in small letters")
            << "C1"
            << " consumidor final" << nada << "Consumidor Final";
        QTest::newRow("empty") << "C1"
                               << "" << Obrigatorio << "";
        QTest::newRow("other market: a valid number") << "C2"
                                                      << "123456789" << NifInvalido << "123456789";
        QTest::newRow("other market: final consumer")
            << "C2"
            << "CONSUMIDOR FINAL" << nada << "Consumidor Final";
    }
    void taxNumberField()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, escrito);
        QFETCH(QString, mensagem);
        QFETCH(QString, depois);
        abre(cliente);
        MessageBoxScript boxes;
        if (!mensagem.isEmpty())
            boxes.expect(mensagem, MessageBoxButton::Ok);
        m_editor.typeAndLeave(19, escrito);
        QCOMPARE(campo(19), depois);
        QCOMPARE(Controls::focused() == m_editor.field(19), !mensagem.isEmpty());
        // A refusal is not repeated: leaving again without typing passes.
        if (!mensagem.isEmpty()) {
            m_editor.leave();
            QVERIFY(Controls::focused() != m_editor.field(19));
        }
    }

    void numberFromTheCustomerIsNotChecked()
    {
        // C2 has no tax number: its empty field is left without "Campo obrigatório!".
        abre(QStringLiteral("C2"));
        MessageBoxScript boxes;
        kvr_input *nif = m_editor.field(19);
        SalesEditorFixture::reveal(nif);
        nif->setFocus();
        m_editor.leave();
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(Controls::focused() != nif);
    }

    void customerFoundByCodeOrTaxNumber_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::newRow("code") << "C4";
        QTest::newRow("tax number") << "123456789";
    }
    void customerFoundByCodeOrTaxNumber()
    {
        QFETCH(QString, escrito);
        VendasDinheiro &j = abre(QStringLiteral("C2"));
        QCOMPARE(j.iMercado, 2);
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Pagamento só a pronto."), MessageBoxButton::Ok)
            .expect(QStringLiteral("Cliente antigo."), MessageBoxButton::Ok);
        m_editor.typeAndLeave(4, escrito);

        QCOMPARE(campo(4), QStringLiteral("C4"));
        QCOMPARE(j.sClienteMostrado, QStringLiteral("C4"));
        QCOMPARE(campo(5), QStringLiteral("Garagem Notas"));
        QCOMPARE(campo(6), QStringLiteral("Rua Direita 1"));
        QCOMPARE(campo(7), QStringLiteral("Traseiras"));
        QCOMPARE(campo(8), QStringLiteral("Porto"));
        // A postal code without its row: the code stands, without a description.
        QCOMPARE(campo(9), QStringLiteral("9999-999"));
        QCOMPARE(campo(10), QString());
        QCOMPARE(campo(19), QStringLiteral("123456789"));
        QCOMPARE(campo(0), QStringLiteral("2"));
        QCOMPARE(campo(21), QStringLiteral("2"));
        QCOMPARE(j.iMercado, 1);
        QCOMPARE(j.TaxasIva[1], 23.0);
        QVERIFY(!j.bCampoAlterado);
        QCOMPARE(m_editor.control<QTabWidget>(QStringLiteral("TabControl"))->currentIndex(), 0);

        auto *documentos = m_editor.control<DataGrid>(QStringLiteral("gr_Doc"));
        QVERIFY(documentos->isVisible());
        QCOMPARE(documentos->rowCount(), 1);
        QCOMPARE(documentos->value(0, QStringLiteral("Doc")).toString(),
                 QStringLiteral("FAC/A/%1").arg(m_fatura));
        QVERIFY(m_editor.control<QLabel>(QStringLiteral("tit(0)"))->font().underline());
        // The invoice left an open item: the list waits behind its title.
        QCOMPARE(m_editor.control<DataGrid>(QStringLiteral("gr_Pend"))->rowCount(), 1);
        QVERIFY(m_editor.control(QStringLiteral("gr_Pend"))->isHidden());
        QVERIFY(m_editor.control(QStringLiteral("tit(1)"))->isVisible());
    }

    void customerWithDiscountFillsTheHeader()
    {
        VendasDinheiro &j = abre(QStringLiteral("C2"));
        QVERIFY(m_editor.control(QStringLiteral("gr_Doc"))->isHidden());
        m_editor.typeAndLeave(4, QStringLiteral("C1"));
        QCOMPARE(campo(18), QStringLiteral("14,50"));
        QCOMPARE(campo(9), QStringLiteral("4000-001"));
        QCOMPARE(campo(10), QStringLiteral("PORTO"));
        QCOMPARE(campo(7), QString());
        QCOMPARE(campo(0), QStringLiteral("1"));
        // The lines start again under the new customer's rates.
        QCOMPARE(m_editor.control<DataGrid>(QStringLiteral("Movimentos"))->rowCount(), 50);
        QCOMPARE(j.sClienteMostrado, QStringLiteral("C1"));
        // Without documents or open items both lists and their titles stay hidden.
        for (const char *c : {"gr_Doc", "gr_Pend", "tit(0)", "tit(1)", "gr_Det"})
            QVERIFY2(m_editor.control(QLatin1String(c))->isHidden(), c);
    }

    void unknownCustomerIsRefusedOnce()
    {
        VendasDinheiro &j = abre();
        MessageBoxScript boxes;
        boxes.expect(NaoExiste, MessageBoxButton::Ok);
        m_editor.typeAndLeave(4, QStringLiteral("ZZ9"));
        QCOMPARE(Controls::focused(), m_editor.field(4));
        QCOMPARE(boxes.shown().size(), 1);
        m_editor.leave();
        QVERIFY(Controls::focused() != m_editor.field(4));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(campo(4), QStringLiteral("ZZ9"));
        QCOMPARE(campo(5), QStringLiteral("Oficina Silva"));
        QCOMPARE(j.sClienteMostrado, QStringLiteral("C1"));
    }

    void emptyCustomerKeepsTheFocusWithoutAMessage()
    {
        abre();
        MessageBoxScript boxes;
        m_editor.typeAndLeave(4, QString());
        QCOMPARE(Controls::focused(), m_editor.field(4));
        m_editor.leave();
        QCOMPARE(Controls::focused(), m_editor.field(4));
        QVERIFY(boxes.shown().isEmpty());
    }

    void customerRefusedByCreditAtEveryTabUntilEsc()
    {
        VendasDinheiro &j = abre();
        MessageBoxScript boxes;
        boxes.expect(Cortado, MessageBoxButton::Ok).expect(Cortado, MessageBoxButton::Ok);
        m_editor.typeAndLeave(4, QStringLiteral("C3"));
        QCOMPARE(Controls::focused(), m_editor.field(4));
        m_editor.leave();
        QCOMPARE(Controls::focused(), m_editor.field(4));
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(campo(5), QStringLiteral("Oficina Silva"));

        // Esc gives the field back the customer on show and steps back without a check.
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        QCOMPARE(campo(4), QStringLiteral("C1"));
        QVERIFY(Controls::focused() != m_editor.field(4));
        QVERIFY(!j.bCampoAlterado);
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(campo(19), QStringLiteral("501234567"));
    }

    void customerRefusedWhenTheEditorOpensLeavesNoCustomer()
    {
        MessageBoxScript boxes;
        boxes.expect(Cortado, MessageBoxButton::Ok);
        VendasDinheiro &j = abre(QStringLiteral("C3"));
        QCOMPARE(campo(4), QStringLiteral("C3"));
        QCOMPARE(campo(5), QString());
        QCOMPARE(j.sClienteMostrado, QString());
        m_editor.field(4)->setFocus();
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        QCOMPARE(campo(4), QString());
    }

    void enterMovesOnWithoutReadingTheCustomerAgain()
    {
        // Reading the customer again would lay the lines out anew and lose them.
        abre();
        auto *linhas = m_editor.control<DataGrid>(QStringLiteral("Movimentos"));
        linhas->setValue(0, QStringLiteral("Artigo"), QStringLiteral("A1"));
        m_editor.field(4)->setFocus();
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
        QVERIFY(Controls::focused() != m_editor.field(4));
        QCOMPARE(linhas->value(0, QStringLiteral("Artigo")).toString(), QStringLiteral("A1"));
    }

    void typeWithoutCreditControlTakesTheCustomer()
    {
        VendasDinheiro &j = abre();
        // GT, the transport note, has no credit control.
        auto *tipos = m_editor.control<ComboBox>(QStringLiteral("Combo1"));
        tipos->setFocus();
        Controls::press(Qt::Key_Home);
        for (int i = 0; i < 3; ++i)
            Controls::press(Qt::Key_Down);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        QCOMPARE(j.sTipoDoc, QStringLiteral("GT"));
        QVERIFY(!j.bControlaCredito);
        MessageBoxScript boxes;
        m_editor.typeAndLeave(4, QStringLiteral("C3"));
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(campo(5), QStringLiteral("Auto Cortado"));
        QCOMPARE(j.sClienteMostrado, QStringLiteral("C3"));
    }

    void sellerAndPostalCodeChecks_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("mensagem");
        const QString nada;
        const QString semVendedor = QStringLiteral("Vendedor inexistente/interdito!");
        QTest::newRow("seller") << 0 << "2" << nada;
        QTest::newRow("unknown seller") << 0 << "9" << semVendedor;
        QTest::newRow("no seller") << 0 << "" << nada;
        QTest::newRow("seller of the second tab") << 21 << "1" << nada;
        QTest::newRow("unknown seller of the second tab") << 21 << "1 " << semVendedor;
        QTest::newRow("postal code") << 9 << "3000-001" << nada;
        QTest::newRow("unknown postal code") << 9 << "3000-002"
                                             << "Código Postal inexistente!";
        QTest::newRow("no postal code") << 9 << "" << Obrigatorio;
    }
    void sellerAndPostalCodeChecks()
    {
        QFETCH(int, indice);
        QFETCH(QString, escrito);
        QFETCH(QString, mensagem);
        abre();
        MessageBoxScript boxes;
        if (!mensagem.isEmpty())
            boxes.expect(mensagem, MessageBoxButton::Ok);
        m_editor.typeAndLeave(indice, escrito);
        QCOMPARE(boxes.shown().size(), mensagem.isEmpty() ? 0 : 1);
        QCOMPARE(Controls::focused() == m_editor.field(indice), !mensagem.isEmpty());
        QCOMPARE(campo(indice), escrito);
        if (indice == 9)
            QCOMPARE(campo(10),
                     mensagem.isEmpty() ? QStringLiteral("COIMBRA") : QStringLiteral("PORTO"));
    }

    void supplierFieldIsCheckedAtEveryExit_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("nome");
        QTest::newRow("active") << "F1"
                                << "Distribuidora Norte";
        QTest::newRow("inactive") << "F2"
                                  << "";
        QTest::newRow("unknown") << "F9"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void supplierFieldIsCheckedAtEveryExit()
    {
        QFETCH(QString, escrito);
        QFETCH(QString, nome);
        abre();
        const bool recusa = !escrito.isEmpty() && nome.isEmpty();
        MessageBoxScript boxes;
        if (recusa)
            boxes
                .expect(QGuiApplication::applicationDisplayName(),
                        QStringLiteral("Fornecedor indicado não existe !"), MessageBoxButton::Ok)
                .expect(QStringLiteral("Fornecedor indicado não existe !"), MessageBoxButton::Ok);
        m_editor.typeAndLeave(28, escrito);
        QCOMPARE(m_editor.control<QLabel>(QStringLiteral("ldNomeFornecedor"))->text(), nome);
        if (!recusa) {
            QVERIFY(boxes.shown().isEmpty());
            if (!nome.isEmpty())
                QCOMPARE(Controls::focused(), m_editor.field(29));
            return;
        }
        // A plain box: OK only, no icon.
        QCOMPARE(boxes.shown().first().icon, MessageBoxIcon::None);
        QCOMPARE(boxes.shown().first().buttons, QList<MessageBoxButton>{MessageBoxButton::Ok});
        QCOMPARE(Controls::focused(), m_editor.field(28));
        // Untouched, the field is tested again as it is left.
        m_editor.leave();
        QCOMPARE(Controls::focused(), m_editor.field(28));
        QCOMPARE(boxes.shown().size(), 2);
        m_editor.field(28)->setText(QStringLiteral("F1"));
        m_editor.leave();
        QCOMPARE(Controls::focused(), m_editor.field(29));
    }

    void pickListsPutTheChosenCode_data()
    {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<int>("destino");
        QTest::addColumn<QString>("escolhido");
        const QStringList vendedores{"2|Armazém", "1|Balcão"};
        const QStringList fornecedores{"F1|Distribuidora Norte"};
        const QString lista = QStringLiteral("Lista de Vendedores");
        QTest::newRow("sellers") << "button" << 0 << lista << vendedores << "1" << 0 << "1";
        QTest::newRow("sellers of the second tab")
            << "button" << 21 << lista << vendedores << "2" << 21 << "2";
        QTest::newRow("sellers, F4") << "F4" << 0 << lista << vendedores << "2" << 0 << "2";
        QTest::newRow("suppliers")
            << "button" << 1 << "Lista de Fornecedores" << fornecedores << "F1" << 28 << "F1";
        QTest::newRow("suppliers, F4 in the trailer plate")
            << "F4" << 1 << "Lista de Fornecedores" << fornecedores << "F" << 28 << "F1";
        QTest::newRow("customers, F4")
            << "F4" << 4 << "Lista de Clientes"
            << QStringList{"C1|Oficina Silva|501234567", "C2|João Costa|", "C3|Auto Cortado|",
                           "C4|Garagem Notas|123456789"}
            << "C2" << 4 << "C2";
        QTest::newRow("nothing chosen")
            << "button" << 4 << "Lista de Clientes" << QStringList() << "" << 4 << "C1";
    }
    void pickListsPutTheChosenCode()
    {
        QFETCH(QString, origem);
        QFETCH(int, indice);
        QFETCH(QString, titulo);
        QFETCH(QStringList, linhas);
        QFETCH(QString, filtro);
        QFETCH(int, destino);
        QFETCH(QString, escolhido);
        VendasDinheiro &j = abre();
        MessageBoxScript boxes;
        {
            DialogScript dialogs;
            dialogs.expect<JanelaLista>([&](JanelaLista &l) {
                QCOMPARE(l.windowTitle(), titulo);
                if (filtro.isEmpty()) {
                    l.reject();
                    return;
                }
                // The customers' list also holds the ERP's template row; the others are whole.
                const QStringList mostradas = SalesEditorFixture::listRows(l);
                if (destino == 4) {
                    for (const QString &linha : std::as_const(linhas))
                        QVERIFY2(mostradas.contains(linha), qPrintable(linha));
                } else {
                    QCOMPARE(mostradas, linhas);
                }
                escolhe(l, filtro);
            });
            if (origem == QLatin1String("F4")) {
                kvr_input *f = m_editor.field(indice);
                SalesEditorFixture::reveal(f);
                f->setFocus();
                Controls::press(Qt::Key_F4);
            } else {
                auto *botao = m_editor.control<PushButton>(QStringLiteral("btLista"), indice);
                SalesEditorFixture::reveal(botao);
                Controls::click(botao);
            }
        }
        QCOMPARE(campo(destino), escolhido);
        if (filtro.isEmpty()) {
            QCOMPARE(Controls::focused(), m_editor.field(destino));
            return;
        }
        // The Tab sent after the choice moves on, checking the field as it is left: a chosen
        // customer is read into the header.
        waitForPostedEvents();
        QVERIFY(Controls::focused() != m_editor.field(destino));
        QVERIFY(boxes.shown().isEmpty());
        if (destino == 4)
            QCOMPARE(campo(5), QStringLiteral("João Costa"));
        if (destino == 28)
            QCOMPARE(m_editor.control<QLabel>(QStringLiteral("ldNomeFornecedor"))->text(),
                     QStringLiteral("Distribuidora Norte"));
        QVERIFY(!j.bCampoAlterado);
    }

    void fieldsWithoutAListIgnoreF4()
    {
        abre();
        for (int indice : {28, 5}) {
            kvr_input *f = m_editor.field(indice);
            SalesEditorFixture::reveal(f);
            f->setFocus();
            DialogScript nenhum;
            Controls::press(Qt::Key_F4);
            QVERIFY(nenhum.shown().isEmpty());
        }
    }

    void gravaTercVDIRewritesTheDocumentsRowOnly()
    {
        VendasDinheiro &j = abre(QStringLiteral("C2"));
        j.sTipoDoc = QStringLiteral("FAC");
        j.sSerieDoc = QStringLiteral("A");
        m_editor.control<DatePicker>(QStringLiteral("DTPicker1"), 0)->setValue(QDate(2024, 5, 2));
        const QStringList valores{"Maria Reis", "Rua Nova 5", "2º Esq.", "Braga", "4700-001"};
        for (int i = 0; i < valores.size(); ++i)
            m_editor.field(5 + i)->setText(valores[i]);
        const auto linhas = [&] {
            RecordsetPtr rs = loja().db().AbreRecordset(QStringLiteral(
                "SELECT Ano, Tpdoc, Serie, Numdoc, Nome, Morada, Morada2, Localida, CodPost "
                "FROM TercVDI ORDER BY Numdoc"));
            QStringList todas;
            for (; !rs->Eof(); rs->MoveNext()) {
                QStringList l;
                for (int c = 0; c < rs->FieldCount(); ++c)
                    l << rs->value(c).toString();
                todas << l.join(u'|');
            }
            return todas;
        };
        const QStringList antes = linhas();
        QCOMPARE(antes.size(), 1);

        // A number without its row, or another year: nothing is written, nothing added.
        m_editor.field(3)->setText(QString::number(m_fatura + 1));
        j.GravaTercVDI();
        QCOMPARE(linhas(), antes);
        m_editor.field(3)->setText(QString::number(m_fatura));
        m_editor.control<DatePicker>(QStringLiteral("DTPicker1"), 0)->setValue(QDate(2023, 5, 2));
        j.GravaTercVDI();
        QCOMPARE(linhas(), antes);

        m_editor.control<DatePicker>(QStringLiteral("DTPicker1"), 0)->setValue(QDate(2024, 5, 2));
        j.GravaTercVDI();
        QCOMPARE(linhas(),
                 QStringList{QStringLiteral("2024|FAC|A|%1|").arg(m_fatura) + valores.join(u'|')});
    }
};

QTEST_MAIN(tst_VendasDinheiro_Cabecalho)
#include "tst_VendasDinheiro_Cabecalho.moc"
