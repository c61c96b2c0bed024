// The sales document editor showing stored documents, on a small shop whose documents are stored,
// annulled and converted through the ERP: a number typed or stepped to loads the header, the
// customer (with a one-off address), the lines with their stock, price floor and list price, and
// the document's state; the navigation stays within the type, series and year.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "SalesEditorFixture.h"
#include "SalesShop.h"

#include "erp/DocumentoComercial.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/ValueConversions.h"
#include "sales/VendasDinheiro.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {

const QDateTime Agora(QDate(2024, 5, 10), QTime(14, 35));
const QDate DiaDocumento(2024, 3, 15);

// Positions of the type list.
enum Posicao { FAC = 0, VD = 1, GR = 2, ORC = 7 };

QVariant moeda(const char *texto)
{
    return QVariant::fromValue(money(texto));
}

} // namespace

class tst_VendasDinheiro_Documento : public QObject
{
    Q_OBJECT

private:
    // Each test stores the documents it needs in a shop of its own, so numbers start at 1.
    std::unique_ptr<SalesShop> m_loja;
    SalesEditorFixture m_editor;

    SalesShop &loja() { return *m_loja; }
    // Documents are stored through the editor's own ERP connection, as another desk would.
    SessaoApi &sessao() { return *m_editor.window().LigNextVA(); }

    // A document stored through the ERP as the desk stores one; the header takes what the test
    // adds before it is stored.
    qint32 guarda(const QString &tipo, const QString &cliente, const QVector<TestLine> &linhas,
                  const QDate &data = DiaDocumento,
                  const std::function<void(DocumentoComercial &)> &cabecalho = {})
    {
        return m_editor.store(tipo, cliente, linhas, data, cabecalho);
    }
    bool anula(const QString &tipo, qint32 numero, qint16 ano = 2024)
    {
        ChaveDocumento chave{ano, tipo, QStringLiteral("A"), numero};
        QVariant saida;
        return sessao().AnulaDocumento(1, chave, saida) == 0;
    }

    // The editor as the main window opens it for customer C1, on the type at list position p.
    VendasDinheiro &abre(int posicao = FAC)
    {
        VendasDinheiro &j = m_editor.open(loja(), QStringLiteral("C1"));
        if (!m_editor.chooseType(posicao))
            qWarning("The type was not chosen");
        return j;
    }

    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return m_editor.control<T>(nome);
    }
    template <typename T = QWidget> T *controlo(const QString &nome, int indice)
    {
        return m_editor.control<T>(nome, indice);
    }
    DataGrid *linhas() { return controlo<DataGrid>(QStringLiteral("Movimentos")); }
    kvr_input *campo(int indice) { return m_editor.field(indice); }
    QString texto(int indice) { return campo(indice)->text(); }
    QDate dataDocumento()
    {
        return controlo<DatePicker>(QStringLiteral("DTPicker1"), 0)->value().toDate();
    }
    bool ligado(const QString &nome) { return controlo(nome)->isEnabled(); }

    // The operator types a number in "No.Doc." and leaves it with Tab.
    void escreveNumero(const QString &numero) { m_editor.typeAndLeave(3, numero); }
    void navega(int botao)
    {
        Controls::click(controlo(QStringLiteral("btNavega"), botao));
        waitForPostedEvents();
    }

private Q_SLOTS:
    void init()
    {
        m_loja = std::make_unique<SalesShop>();
        m_editor.begin(loja(), Agora);
    }
    void cleanup()
    {
        m_editor.end();
        m_loja.reset();
    }

    void showsTheStoredHeaderAndLocksTheCustomer()
    {
        VendasDinheiro &j = abre();
        guarda(QStringLiteral("FAC"), QStringLiteral("C2"), {{QStringLiteral("S1"), 1, 30}});
        const qint32 numero = guarda(QStringLiteral("FAC"), QStringLiteral("C1"),
                                     {{QStringLiteral("A1"), 2, 10}, {QStringLiteral("C3"), 1, 40}},
                                     QDate(2024, 4, 2), [](DocumentoComercial &d) {
                                         d.Cab.Sector = QStringLiteral("OFI");
                                         d.Cab.Processo = QStringLiteral("OBRA-7");
                                         d.Cab.VossoNoDocumento = QStringLiteral("REQ 12");
                                         d.Cab.MeiodeTransporte = QStringLiteral("Carrinha");
                                         d.Cab.Matricula = QStringLiteral("12-AB-34");
                                         d.Cab.MatriculaReboque = QStringLiteral("L-1234");
                                         d.Cab.LocalCarga = QStringLiteral("Armazém");
                                         d.Cab.LocalDescarga = QStringLiteral("Oficina");
                                         d.Cab.NumeroContribuinte = QStringLiteral("123456789");
                                         d.Cab.DescontoCabecalho = 5;
                                     });
        QCOMPARE(numero, 2);
        // A later sale of A1 to the customer, annulled: still its last sale.
        QCOMPARE(guarda(QStringLiteral("FAC"), QStringLiteral("C1"),
                        {{QStringLiteral("A1"), 1, 10}}, QDate(2024, 4, 20)),
                 3);
        QVERIFY(anula(QStringLiteral("FAC"), 3));
        escreveNumero(QStringLiteral("2"));

        QVERIFY(j.bDocExistente);
        QVERIFY(!j.bDocFechado);
        QCOMPARE(dataDocumento(), QDate(2024, 4, 2));
        QCOMPARE(texto(4), QStringLiteral("C1"));
        QCOMPARE(texto(5), QStringLiteral("Oficina Silva"));
        QCOMPARE(texto(6), QStringLiteral("Rua Direita 1"));
        QCOMPARE(texto(8), QStringLiteral("Porto"));
        QCOMPARE(texto(9), QStringLiteral("4000-001"));
        QCOMPARE(texto(10), QStringLiteral("PORTO"));
        QCOMPARE(texto(19), QStringLiteral("123456789"));
        QCOMPARE(j.sSector, QStringLiteral("OFI"));
        QCOMPARE(controlo<ComboBox>(QStringLiteral("Combo2"))->text(), QStringLiteral("OFI"));
        const QList<std::pair<int, QString>> campos = {
            {22, "OBRA-7"},  {23, "REQ 12"},  {24, "Carrinha"}, {25, "12-AB-34"}, {1, "L-1234"},
            {26, "Armazém"}, {27, "Oficina"}, {21, "1"},        {0, "1"},         {18, "5,00"}};
        for (const auto &[indice, valor] : campos)
            QVERIFY2(texto(indice) == valor,
                     qPrintable(QStringLiteral("Campo(%1): %2").arg(indice).arg(texto(indice))));

        // The customer, name and address are the document's; the rest may still change.
        for (int i = 4; i <= 9; ++i)
            QVERIFY2(!campo(i)->isEnabled(), qPrintable(QString::number(i)));
        QVERIFY(!ligado(QStringLiteral("btLista(4)")));
        for (int i : {0, 1, 3, 19, 21, 22, 23, 24, 25, 26, 27})
            QVERIFY2(campo(i)->isEnabled(), qPrintable(QString::number(i)));
        QVERIFY(controlo(QStringLiteral("Label3"))->isHidden());
        QCOMPARE(controlo<QTabWidget>(QStringLiteral("TabControl"))->currentIndex(), 0);

        DataGrid *g = linhas();
        QCOMPARE(g->rowCount(), 50);
        QCOMPARE(g->value(0, QStringLiteral("Artigo")).toString(), QStringLiteral("A1"));
        QCOMPARE(g->value(0, QStringLiteral("Nome")).toString(), QStringLiteral("Filtro de óleo"));
        QCOMPARE(g->value(0, QStringLiteral("Qtd")), QVariant::fromValue(Currency(2)));
        QCOMPARE(g->value(0, QStringLiteral("PUnit")), QVariant::fromValue(Currency(10)));
        QCOMPARE(Mod_Tools::ValorLong(g->value(0, QStringLiteral("Mov"))), 1);
        QCOMPARE(g->value(0, QStringLiteral("IVA")).toInt(), 1);
        QCOMPARE(g->value(1, QStringLiteral("IVA")).toInt(), 2);
        QCOMPARE(g->value(0, QStringLiteral("LinN")).toInt(), 1);
        QCOMPARE(g->value(1, QStringLiteral("LinN")).toInt(), 2);
        QCOMPARE(g->value(0, QStringLiteral("Estado")), QVariant(false));
        QCOMPARE(g->value(0, QStringLiteral("Alterado")), QVariant(false));
        QCOMPARE(g->value(0, QStringLiteral("Arm")).toString(), QStringLiteral("1"));
        QCOMPARE(g->value(0, QStringLiteral("Un")).toString(), QStringLiteral("UN"));
        // 20 less 5 % of the header is 19.
        QCOMPARE(g->value(0, QStringLiteral("VlLinha")), QVariant::fromValue(Currency(19)));
        QCOMPARE(g->value(0, QStringLiteral("DataUVenda")).toString(),
                 QStringLiteral("20-04-2024"));
        QCOMPARE(g->value(1, QStringLiteral("DataUVenda")).toString(),
                 QStringLiteral("02-04-2024"));
        QCOMPARE(g->value(0, QStringLiteral("DocOr")).toString(), QString());
        QCOMPARE(g->value(0, QStringLiteral("DocNum")).toInt(), 0);
        QVERIFY(g->value(2, QStringLiteral("Artigo")).toString().isEmpty());
        QVERIFY(g->updatesEnabled());
        // 2 x 10 at 23 % and 1 x 40 at 13 % of VAT, 5 % off the header.
        QCOMPARE(texto(11), QStringLiteral("60,00"));
        QCOMPARE(texto(16), QStringLiteral("66,31"));
    }

    void lineCellsComeFromTheArticle_data()
    {
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<QString>("depois"); // a statement run once the document is stored
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("artDes");
        QTest::addColumn<QString>("associado");
        QTest::addColumn<QVariant>("stock");
        QTest::addColumn<QVariant>("compra");
        QTest::addColumn<QVariant>("preco");
        QTest::addColumn<QString>("margem");

        QTest::newRow("stock article")
            << "A1"
            << "" << 1 << 0 << "" << moeda("9") << moeda("5") << moeda("10") << "0";
        QTest::newRow("stock article with an associated article")
            << "B2"
            << "" << 1 << 0 << "S" << moeda("3") << moeda("15") << moeda("25.5") << "0";
        QTest::newRow("the same article made a non-stock item")
            << "B2"
            << "UPDATE ARTIGOS SET ArtouDes = 1 WHERE CODIGO = 'B2'" << 2 << 1 << "" << moeda("3")
            << moeda("15") << moeda("25.5") << "0";
        QTest::newRow("service without stock row")
            << "S1"
            << "" << 2 << 1 << "" << moeda("0") << moeda("0") << moeda("30") << "0";
        QTest::newRow("stock article without stock row")
            << "C3"
            << "DELETE FROM ARTARM WHERE Artigo = 'C3'" << 1 << 0 << "" << moeda("0") << moeda("0")
            << moeda("40") << "0";
        QTest::newRow("a code without article keeps its stock row")
            << "A1"
            << "DELETE FROM ARTIGOS WHERE CODIGO = 'A1'" << 3 << 1 << "" << moeda("9") << moeda("5")
            << moeda("0") << "0";
        QTest::newRow("purchase price 10.005 keeps 10.00")
            << "A1"
            << "UPDATE ARTARM SET UltPrCli = 10.005 WHERE Artigo = 'A1'" << 1 << 0 << ""
            << moeda("9") << moeda("10") << moeda("10") << "0";
        QTest::newRow("purchase price 10.015 goes to 10.02")
            << "A1"
            << "UPDATE ARTARM SET UltPrCli = 10.015 WHERE Artigo = 'A1'" << 1 << 0 << ""
            << moeda("9") << moeda("10.02") << moeda("10") << "0";
        QTest::newRow("the minimum margin on the purchase price")
            << "A1"
            << "" << 1 << 0 << "" << moeda("9") << moeda("5.75") << moeda("10") << "0.15";
    }
    void lineCellsComeFromTheArticle()
    {
        QFETCH(QString, artigo);
        QFETCH(QString, depois);
        QFETCH(int, tipo);
        QFETCH(int, artDes);
        QFETCH(QString, associado);
        QFETCH(QVariant, stock);
        QFETCH(QVariant, compra);
        QFETCH(QVariant, preco);
        QFETCH(QString, margem);
        VendasDinheiro &j = abre();
        j.MargemMinima = money(qPrintable(margem));
        QCOMPARE(guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{artigo, 1, 50}}), 1);
        if (!depois.isEmpty())
            loja().db().Executa(depois);
        escreveNumero(QStringLiteral("1"));
        DataGrid *g = linhas();
        QCOMPARE(g->value(0, QStringLiteral("Artigo")).toString(), artigo);
        QCOMPARE(g->value(0, QStringLiteral("Tipo")).toInt(), tipo);
        QCOMPARE(g->value(0, QStringLiteral("ArtDes")).toInt(), artDes);
        QCOMPARE(g->value(0, QStringLiteral("Associado")).toString(), associado);
        QCOMPARE(g->value(0, QStringLiteral("Stock")), stock);
        QCOMPARE(g->value(0, QStringLiteral("Compra")), compra);
        QCOMPARE(g->value(0, QStringLiteral("Preco")), preco);
    }

    void anArticleOnTwoLinesTakesTheirSum()
    {
        VendasDinheiro &j = abre();
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"),
               {{QStringLiteral("A1"), 2, 10},
                {QStringLiteral("B2"), 1, 20},
                {QStringLiteral("A1"), 3, 10}});
        escreveNumero(QStringLiteral("1"));
        QCOMPARE(j.QuantidadesArtigo(QStringLiteral("A1")), Currency(5));
        QCOMPARE(j.QuantidadesArtigo(QStringLiteral("B2")), Currency(1));
    }

    void theLongestTextsTheErpKeepsAreShownWhole()
    {
        VendasDinheiro &j = abre();
        const QString descricao = QStringLiteral("Pastilhas de travão dianteiras com sensor de "
                                                 "desgaste para ligeiros de passageir");
        const QString desconto = QStringLiteral("10+5+2,5+1+0,5+0,25");
        QCOMPARE(descricao.size(), 80);
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("B2"), 1, 20}},
               DiaDocumento, [&](DocumentoComercial &d) {
                   d.Linhas(1).Descricao = descricao;
                   d.Linhas(1).Desconto = desconto;
               });
        MessageBoxScript boxes;
        escreveNumero(QStringLiteral("1"));
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(linhas()->value(0, QStringLiteral("Nome")).toString(), descricao);
        QCOMPARE(linhas()->value(0, QStringLiteral("Desconto")).toString(), desconto);
        QVERIFY(!j.bLeituraIncompleta);
    }

    void vatSlotOfTheStoredRate_data()
    {
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<int>("slot");
        QTest::newRow("23 % is slot 1") << "23" << 1;
        QTest::newRow("6 % is slot 3") << "6" << 3;
        QTest::newRow("a rate in no slot") << "17" << 0;
    }
    void vatSlotOfTheStoredRate()
    {
        QFETCH(QString, taxa);
        QFETCH(int, slot);
        abre();
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}});
        loja().db().Executa(QStringLiteral("UPDATE DOCGCLIN SET taxaIva = ?"), {taxa.toDouble()});
        escreveNumero(QStringLiteral("1"));
        QCOMPARE(linhas()->value(0, QStringLiteral("IVA")).toInt(), slot);
    }

    void aLongDocumentGrowsTheGrid_data()
    {
        QTest::addColumn<int>("quantas");
        QTest::addColumn<int>("linhasGrelha");
        QTest::newRow("3 lines") << 3 << 50;
        QTest::newRow("50 lines") << 50 << 51;
        QTest::newRow("60 lines") << 60 << 61;
    }
    void aLongDocumentGrowsTheGrid()
    {
        QFETCH(int, quantas);
        QFETCH(int, linhasGrelha);
        QVector<TestLine> linhasDoc;
        for (int i = 0; i < quantas; ++i)
            linhasDoc.append({QStringLiteral("S1"), 1, Currency(i + 1)});
        abre();
        QCOMPARE(guarda(QStringLiteral("FAC"), QStringLiteral("C1"), linhasDoc), 1);
        escreveNumero(QStringLiteral("1"));
        DataGrid *g = linhas();
        QCOMPARE(g->rowCount(), linhasGrelha);
        QCOMPARE(g->value(quantas - 1, QStringLiteral("PUnit")),
                 QVariant::fromValue(Currency(quantas)));
        QCOMPARE(g->value(quantas - 1, QStringLiteral("LinN")).toInt(), quantas);
        QVERIFY(g->value(quantas, QStringLiteral("Artigo")).toString().isEmpty());
        QVERIFY(g->value(quantas, QStringLiteral("Nome")).toString().isEmpty());
    }

    void aDocumentWithoutLinesLeavesTheGridEmpty()
    {
        VendasDinheiro &j = abre(GR);
        guarda(QStringLiteral("GR"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}});
        loja().db().Executa(QStringLiteral("DELETE FROM DOCGCLIN"));
        escreveNumero(QStringLiteral("1"));
        QVERIFY(j.bDocExistente);
        QCOMPARE(linhas()->rowCount(), 50);
        QVERIFY(linhas()->value(0, QStringLiteral("Artigo")).toString().isEmpty());
        QCOMPARE(texto(16), QStringLiteral("0,00"));
        for (const QString &b :
             {QStringLiteral("btConf(0)"), QStringLiteral("btConf(1)"), QStringLiteral("btAnular")})
            QVERIFY2(ligado(b), qPrintable(b));
    }

    void stateBanners_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<bool>("anulado");
        QTest::addColumn<bool>("convertido");
        QTest::addColumn<QString>("faixa"); // empty: an open document

        QTest::newRow("open invoice") << "FAC" << int(FAC) << false << false << "";
        QTest::newRow("annulled invoice") << "FAC" << int(FAC) << true << false << "Doc. Anulado!";
        QTest::newRow("cash sale, settled when issued")
            << "VD" << int(VD) << false << false << "Doc. Liquidado!";
        QTest::newRow("settled and annulled")
            << "VD" << int(VD) << true << false << "Doc. Anulado!";
        QTest::newRow("delivery note invoiced")
            << "GR" << int(GR) << false << true << "Doc. Convertido!";
    }
    void stateBanners()
    {
        QFETCH(QString, tipo);
        QFETCH(int, posicao);
        QFETCH(bool, anulado);
        QFETCH(bool, convertido);
        QFETCH(QString, faixa);
        VendasDinheiro &j = abre(posicao);
        QCOMPARE(guarda(tipo, QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}}), 1);
        if (anulado)
            QVERIFY(anula(tipo, 1));
        if (convertido) {
            auto factura =
                ErpShop::newDocument(sessao(), QStringLiteral("FAC"), QStringLiteral("C1"),
                                     {{QStringLiteral("A1"), 1, 10}}, DiaDocumento);
            factura->Linhas(1).OrDoc = tipo;
            factura->Linhas(1).Orano = 2024;
            factura->Linhas(1).OrNum = 1;
            factura->Linhas(1).Orserie = QStringLiteral("A");
            factura->Linhas(1).LinhaOriginal = 1;
            QCOMPARE(ErpShop::save(sessao(), *factura), 1);
        }
        escreveNumero(QStringLiteral("1"));
        QVERIFY(j.bDocExistente);
        auto *label = controlo<QLabel>(QStringLiteral("Label3"));
        QCOMPARE(label->isHidden(), faixa.isEmpty());
        QCOMPARE(j.bDocFechado, !faixa.isEmpty());
        if (!faixa.isEmpty())
            QCOMPARE(label->text(), faixa);
        QCOMPARE(ligado(QStringLiteral("btConf(0)")), faixa.isEmpty());
        QCOMPARE(ligado(QStringLiteral("btAnular")), faixa.isEmpty());
        QVERIFY(ligado(QStringLiteral("btConf(1)")));
    }

    void buttonsAfterALoad_data()
    {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("deGuardado"); // loaded while a stored document was shown
        QTest::addColumn<bool>("confirmar");

        // An internal series' document loaded over a new document gets all three; over a
        // stored one its confirm stays off, since it is never written again as it is.
        QTest::newRow("internal series, from a new document") << int(FAC) << "FAC" << false << true;
        QTest::newRow("internal series, from a stored document")
            << int(FAC) << "FAC" << true << false;
        QTest::newRow("no series origin, from a stored document")
            << int(GR) << "GR" << true << true;
    }
    void buttonsAfterALoad()
    {
        QFETCH(int, posicao);
        QFETCH(QString, tipo);
        QFETCH(bool, deGuardado);
        QFETCH(bool, confirmar);
        abre(posicao);
        guarda(tipo, QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}});
        guarda(tipo, QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}});
        if (deGuardado)
            escreveNumero(QStringLiteral("1"));
        escreveNumero(QStringLiteral("2"));
        QCOMPARE(ligado(QStringLiteral("btConf(0)")), confirmar);
        QVERIFY(ligado(QStringLiteral("btConf(1)")));
        QVERIFY(ligado(QStringLiteral("btAnular")));
    }

    void customerAddressOfTheDocument_data()
    {
        QTest::addColumn<int>("altMor");
        QTest::addColumn<bool>("comLinha"); // the document's one-off address row is there
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("localidade");

        QTest::newRow("customer with own addresses") << 1 << true << "Manuel Sousa"
                                                     << "Braga";
        QTest::newRow("customer with own addresses, row missing") << 1 << false << "Oficina Silva"
                                                                  << "Porto";
        QTest::newRow("customer without own addresses") << 0 << true << "Oficina Silva"
                                                        << "Porto";
    }
    void customerAddressOfTheDocument()
    {
        QFETCH(int, altMor);
        QFETCH(bool, comLinha);
        QFETCH(QString, nome);
        QFETCH(QString, localidade);
        abre();
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}});
        AcessoDados &db = loja().db();
        db.Executa(QStringLiteral("UPDATE CLIENTES SET ALTMOR = ? WHERE CODIGO = 'C1'"), {altMor});
        db.Executa(QStringLiteral("UPDATE TercVDI SET Nome = 'Manuel Sousa', Morada = 'Rua Nova', "
                                  "Morada2 = '2 Esq', Localida = 'Braga', CodPost = '4700-001'"));
        if (!comLinha)
            db.Executa(QStringLiteral("DELETE FROM TercVDI"));
        escreveNumero(QStringLiteral("1"));
        QCOMPARE(texto(5), nome);
        QCOMPARE(texto(8), localidade);
        QCOMPARE(texto(10), localidade.toUpper());
    }

    void loadingAndUnloadingMoments_data()
    {
        QTest::addColumn<QString>("dataCarga");
        QTest::addColumn<QString>("horaCarga");
        QTest::addColumn<QString>("dataDescarga");
        QTest::addColumn<QString>("horaDescarga");
        QTest::addColumn<QDateTime>("carga");
        QTest::addColumn<QDateTime>("descarga");

        const QDateTime carga(QDate(2024, 3, 15), QTime(9, 30));
        QTest::newRow("both given")
            << "15-03-2024"
            << "09:30"
            << "16-03-2024"
            << "11:00" << carga << QDateTime(QDate(2024, 3, 16), QTime(11, 0));
        QTest::newRow("no unloading: the loading one") << "15-03-2024"
                                                       << "09:30"
                                                       << ""
                                                       << "" << carga << carga;
        QTest::newRow("neither: now") << ""
                                      << ""
                                      << ""
                                      << "" << Agora << Agora;
    }
    void loadingAndUnloadingMoments()
    {
        QFETCH(QString, dataCarga);
        QFETCH(QString, horaCarga);
        QFETCH(QString, dataDescarga);
        QFETCH(QString, horaDescarga);
        QFETCH(QDateTime, carga);
        QFETCH(QDateTime, descarga);
        VendasDinheiro &j = abre();
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}},
               DiaDocumento, [&](DocumentoComercial &d) {
                   d.Cab.DataCarga = dataCarga;
                   d.Cab.HoraCarga = horaCarga;
                   d.Cab.DataDescarga = dataDescarga;
                   d.Cab.HoraDescarga = horaDescarga;
               });
        escreveNumero(QStringLiteral("1"));
        QCOMPARE(controlo<DatePicker>(QStringLiteral("DTPicker1"), 1)->value().toDateTime(), carga);
        QCOMPARE(controlo<DatePicker>(QStringLiteral("DTPicker1"), 2)->value().toDateTime(),
                 descarga);
        // The ERP's header takes the same moment, so a document written back keeps it.
        const DocumentHeader &cab = j.oDocApi()->Cab;
        QCOMPARE(cab.DataDescarga.toString(), dataDescarga.isEmpty() ? dataCarga : dataDescarga);
        QCOMPARE(cab.HoraDescarga.toString(), horaDescarga.isEmpty() ? horaCarga : horaDescarga);
    }

    void navigationStaysInTheTypeSeriesAndYear_data()
    {
        QTest::addColumn<QString>("inicio"); // the number field before the click
        QTest::addColumn<int>("botao");
        QTest::addColumn<QDate>("data"); // the document date before the click
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<int>("ano");

        const QDate d2024(2024, 5, 10);
        QTest::newRow("first, from an empty field") << "" << 0 << d2024 << 1 << "C1" << 2024;
        QTest::newRow("next, to another customer's") << "1" << 2 << d2024 << 2 << "C2" << 2024;
        QTest::newRow("next past the gap") << "2" << 2 << d2024 << 4 << "C1" << 2024;
        QTest::newRow("previous") << "4" << 1 << d2024 << 2 << "C2" << 2024;
        QTest::newRow("previous of the first stays") << "1" << 1 << d2024 << 1 << "C1" << 2024;
        QTest::newRow("last") << "" << 3 << d2024 << 4 << "C1" << 2024;
        QTest::newRow("next of the last stays, never into another year")
            << "4" << 2 << d2024 << 4 << "C1" << 2024;
        QTest::newRow("a text that is no number starts from nothing")
            << "2147483648" << 2 << d2024 << 1 << "C1" << 2024;
        QTest::newRow("the year of the document date")
            << "" << 3 << QDate(2023, 6, 1) << 1 << "C3" << 2023;
    }
    void navigationStaysInTheTypeSeriesAndYear()
    {
        QFETCH(QString, inicio);
        QFETCH(int, botao);
        QFETCH(QDate, data);
        QFETCH(int, numero);
        QFETCH(QString, cliente);
        QFETCH(int, ano);
        VendasDinheiro &j = abre();
        // 2024: 1 and 4 of C1, 2 of C2, 3 of another series; 2023: 1 of C3.
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("S1"), 1, 30}});
        guarda(QStringLiteral("FAC"), QStringLiteral("C2"), {{QStringLiteral("S1"), 1, 30}});
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("S1"), 1, 30}});
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("S1"), 1, 30}});
        guarda(QStringLiteral("FAC"), QStringLiteral("C3"), {{QStringLiteral("S1"), 1, 30}},
               QDate(2023, 11, 20));
        loja().db().Executa(
            QStringLiteral("UPDATE DOCGCCAB SET SERIE = 'B' WHERE NNUMDOC = 3 AND ANO = 2024"));
        loja().db().Executa(
            QStringLiteral("UPDATE DOCGCLIN SET SERIE = 'B' WHERE NNUMDOC = 3 AND ANO = 2024"));

        controlo<DatePicker>(QStringLiteral("DTPicker1"), 0)->setValue(data);
        campo(3)->setText(inicio);
        navega(botao);
        QCOMPARE(texto(3), QString::number(numero));
        QVERIFY(j.bDocExistente);
        QCOMPARE(texto(4), cliente);
        QCOMPARE(dataDocumento().year(), ano);
        QCOMPARE(Controls::focused(), campo(3));
    }

    void navigationWithoutDocumentsShowsNothing()
    {
        VendasDinheiro &j = abre(ORC);
        MessageBoxScript boxes;
        navega(0);
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(texto(3).isEmpty());
        QVERIFY(!j.bDocExistente);
        QVERIFY(!j.oDocApi());
        QCOMPARE(Controls::focused(), campo(3));
    }

    void theTypesDocumentsToPickFrom_data()
    {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("cliente"); // the customer field when the list opens
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("colunas"); // the columns shown

        const QStringList simples = {"No.Doc", "Data", "Cliente", "Nome Cliente"};
        QTest::newRow("no series origin: the customer's documents, newest first")
            << int(GR) << "GR"
            << "C1"
            << QStringList({"3|20-04-2024|C1|Oficina Silva", "1|02-04-2024|C1|Oficina Silva"})
            << simples;
        QTest::newRow("no series origin, no customer: every customer's")
            << int(GR) << "GR"
            << ""
            << QStringList({"3|20-04-2024|C1|Oficina Silva", "2|02-04-2024|C2|João Costa",
                            "1|02-04-2024|C1|Oficina Silva"})
            << simples;
        QTest::newRow("internal series: finalised documents with their key")
            << int(FAC) << "FAC"
            << "C1"
            << QStringList({"3*Finalizado*A|3|20-04-2024|C1|Oficina Silva|Finalizado",
                            "1*Finalizado*A|1|02-04-2024|C1|Oficina Silva|Finalizado"})
            << QStringList({"No.Doc", "Data", "Cliente", "Nome Cliente", "Preparar"});
    }
    void theTypesDocumentsToPickFrom()
    {
        QFETCH(int, posicao);
        QFETCH(QString, tipo);
        QFETCH(QString, cliente);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, colunas);
        VendasDinheiro &j = abre(posicao);
        const QDate dia(2024, 4, 2);
        guarda(tipo, QStringLiteral("C1"), {{QStringLiteral("S1"), 1, 30}}, dia);
        guarda(tipo, QStringLiteral("C2"), {{QStringLiteral("S1"), 1, 30}}, dia);
        guarda(tipo, QStringLiteral("C1"), {{QStringLiteral("A1"), 2, 10}}, QDate(2024, 4, 20));
        // Another year's is never listed.
        guarda(tipo, QStringLiteral("C1"), {{QStringLiteral("S1"), 1, 30}}, QDate(2023, 4, 20));
        if (cliente.isEmpty())
            campo(4)->setText(QString());

        QStringList mostradas;
        QStringList titulos;
        {
            DialogScript dialogs;
            dialogs.expect<JanelaLista>([&](JanelaLista &l) {
                mostradas = SalesEditorFixture::listRows(l);
                auto *grelha = Controls::find<QTableView>(&l, QStringLiteral("Grelha"));
                for (int c = 0; c < grelha->model()->columnCount(); ++c)
                    if (!grelha->isColumnHidden(c))
                        titulos << grelha->model()->headerData(c, Qt::Horizontal).toString();
                auto *filtro = Controls::find<QLineEdit>(&l, QStringLiteral("Filtro"));
                filtro->setFocus();
                QTest::keyClick(filtro, Qt::Key_Down);
                QTest::keyClick(filtro, Qt::Key_Return);
            });
            Controls::click(controlo(QStringLiteral("btLista(3)")));
            waitForPostedEvents();
        }
        QCOMPARE(mostradas, linhas);
        QCOMPARE(titulos, colunas);

        // The second row picked is loaded as the focus moves on.
        const QString escolhido =
            linhas[1].section(u'|', posicao == FAC ? 1 : 0, posicao == FAC ? 1 : 0);
        QCOMPARE(texto(3), escolhido);
        QVERIFY(j.bDocExistente);
        QVERIFY(Controls::focused() != campo(3));
        // A document of that list is finalised: it is never confirmed again.
        QCOMPARE(j.bDocFinalizado, posicao == FAC);
        if (posicao == FAC)
            QVERIFY(!ligado(QStringLiteral("btConf(0)")));
    }

    void nothingPickedKeepsTheNumberField()
    {
        VendasDinheiro &j = abre();
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("S1"), 1, 30}});
        {
            DialogScript dialogs;
            dialogs.expect<JanelaLista>([](JanelaLista &l) { l.reject(); });
            Controls::click(controlo(QStringLiteral("btLista(3)")));
            waitForPostedEvents();
        }
        QVERIFY(texto(3).isEmpty());
        QCOMPARE(Controls::focused(), campo(3));
        QVERIFY(!j.bDocExistente);
        QVERIFY(!j.bDocFinalizado);
    }

    void aNumberThatCannotBeLoaded_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensagem"); // empty: none

        QTest::newRow("unknown number: the ERP's reason")
            << "77"
            << "O documento FAC/A/77/2024 não existe.";
        QTest::newRow("number 0: nothing") << "0"
                                           << "";
        QTest::newRow("beyond 32 bits") << "2147483648"
                                        << "Valor inválido!";
        QTest::newRow("a lone sign") << "-"
                                     << "Valor inválido!";
    }
    void aNumberThatCannotBeLoaded()
    {
        QFETCH(QString, numero);
        QFETCH(QString, mensagem);
        VendasDinheiro &j = abre();
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}});
        {
            MessageBoxScript boxes;
            if (!mensagem.isEmpty())
                boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
            escreveNumero(numero);
            QCOMPARE(boxes.shown().size(), mensagem.isEmpty() ? 0 : 1);
        }
        QVERIFY(texto(3).isEmpty());
        QCOMPARE(Controls::focused(), campo(3));
        QVERIFY(!j.bDocExistente);
        QVERIFY(!j.oDocApi());
        QVERIFY(campo(4)->isEnabled());
        // Leaving the emptied field again is a new document: nothing more is asked.
        MessageBoxScript nada;
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        QVERIFY(Controls::focused() != campo(3));
        QVERIFY(nada.shown().isEmpty());
    }

    void originOfTheLoadedDocument_data()
    {
        QTest::addColumn<bool>("importou");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<int>("numero");
        QTest::newRow("the stored origin") << false << "R" << 7;
        QTest::newRow("after an import, none") << true << "0" << 0;
    }
    void originOfTheLoadedDocument()
    {
        QFETCH(bool, importou);
        QFETCH(QString, serie);
        QFETCH(int, numero);
        VendasDinheiro &j = abre();
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"), {{QStringLiteral("A1"), 1, 10}});
        loja().db().Executa(
            QStringLiteral("UPDATE DOCGCCAB SET Serie_Original = 'R', Numero_Original = 7"));
        j.bImportou = importou;
        bool bErro = true;
        QVERIFY(j.Load(2024, QStringLiteral("A"), 1, QStringLiteral("FAC"), bErro));
        QVERIFY(!bErro);
        QCOMPARE(j.sSerieOriginal, serie);
        QCOMPARE(j.lNumeroOriginal, numero);
        QCOMPARE(j.oDocApi()->Linhas.Count(), 1);
    }

    void importedLinesFollowTheLastFilledRow_data()
    {
        QTest::addColumn<bool>("guardado"); // the document edited is a stored one of 3 lines
        QTest::addColumn<int>("linhaOrigem");

        QTest::newRow("after three stored lines") << true << 3;
        QTest::newRow("after a typed row, not over it") << false << 1;
    }
    void importedLinesFollowTheLastFilledRow()
    {
        QFETCH(bool, guardado);
        QFETCH(int, linhaOrigem);
        VendasDinheiro &j = abre();
        guarda(QStringLiteral("FAC"), QStringLiteral("C1"),
               {{QStringLiteral("A1"), 1, 10},
                {QStringLiteral("B2"), 1, 20},
                {QStringLiteral("C3"), 1, 40}});
        const qint32 guia = guarda(QStringLiteral("GR"), QStringLiteral("C1"),
                                   {{QStringLiteral("A1"), 2, 10}, {QStringLiteral("S1"), 1, 30}},
                                   QDate(2024, 4, 8));
        DataGrid *g = linhas();
        if (guardado) {
            escreveNumero(QStringLiteral("1"));
        } else {
            g->setValue(0, QStringLiteral("Mov"), QStringLiteral("1"));
            g->setValue(0, QStringLiteral("Artigo"), QStringLiteral("C3"));
        }

        j.bImportando = true;
        j.bImportou = true;
        bool bErro = false;
        QVERIFY(j.Load(2024, QStringLiteral("A"), guia, QStringLiteral("GR"), bErro));
        ChaveDocumento chave{2024, QStringLiteral("GR"), QStringLiteral("A"), guia};
        j.Ler(chave);
        j.bImportando = false;

        const int r = linhaOrigem;
        QCOMPARE(g->value(0, QStringLiteral("Artigo")).toString(),
                 guardado ? QStringLiteral("A1") : QStringLiteral("C3"));
        QCOMPARE(Mod_Tools::ValorLong(g->value(r, QStringLiteral("Mov"))), 4);
        QCOMPARE(g->value(r, QStringLiteral("Nome")).toString(),
                 QStringLiteral("GR/1/A    de 08-04-2024"));
        QCOMPARE(g->value(r, QStringLiteral("LinN")).toInt(), r + 1);
        QCOMPARE(g->value(r, QStringLiteral("Tipo")).toInt(), 1);
        QCOMPARE(g->value(r, QStringLiteral("Estado")), QVariant(true));
        for (int i = 1; i <= 2; ++i) {
            QCOMPARE(g->value(r + i, QStringLiteral("Estado")), QVariant(true));
            QCOMPARE(g->value(r + i, QStringLiteral("DocOr")).toString(), QStringLiteral("GR"));
            QCOMPARE(g->value(r + i, QStringLiteral("DocAno")).toInt(), 2024);
            QCOMPARE(g->value(r + i, QStringLiteral("DocNum")).toInt(), guia);
            QCOMPARE(g->value(r + i, QStringLiteral("DocSer")).toString(), QStringLiteral("A"));
            QCOMPARE(g->value(r + i, QStringLiteral("DocLin")).toInt(), i);
        }
        QCOMPARE(g->value(r + 1, QStringLiteral("Artigo")).toString(), QStringLiteral("A1"));
        QCOMPARE(g->value(r + 2, QStringLiteral("Artigo")).toString(), QStringLiteral("S1"));
        QVERIFY(g->value(r + 3, QStringLiteral("Artigo")).toString().isEmpty());
    }

    void aLineThatCannotBeReadKeepsTheDocumentFromBeingStored()
    {
        VendasDinheiro &j = abre(GR);
        guarda(QStringLiteral("GR"), QStringLiteral("C1"),
               {{QStringLiteral("A1"), 1, 10}, {QStringLiteral("C3"), 1, 40}});
        guarda(QStringLiteral("GR"), QStringLiteral("C1"), {{QStringLiteral("A1"), 3, 10}});
        AcessoDados &db = loja().db();
        db.Executa(QStringLiteral("ALTER TABLE ARTARM RENAME TO ARTARM_FORA"));
        {
            MessageBoxScript boxes;
            boxes.answer(MessageBoxButton::Ok);
            escreveNumero(QStringLiteral("1"));
            QCOMPARE(boxes.shown().size(), 1);
            QVERIFY(boxes.shown().first().text.startsWith(QStringLiteral("Erro ")));
            QVERIFY(boxes.shown().first().text.endsWith(
                QStringLiteral("Na função Ler do VendasDinheiro")));
        }
        QVERIFY(j.bDocExistente);
        QVERIFY(linhas()->updatesEnabled());
        // What was read before the error counts in the totals, and nothing stores or prints it.
        QCOMPARE(texto(11), QStringLiteral("10,00"));
        const QStringList botoes = {QStringLiteral("btConf(0)"), QStringLiteral("btConf(1)"),
                                    QStringLiteral("btAnular")};
        for (const QString &b : botoes)
            QVERIFY2(!ligado(b), qPrintable(b));

        // Editing a line does not offer them again.
        DataGrid *g = linhas();
        g->setFocus();
        g->setCurrentCell(0, g->columnIndex(QStringLiteral("Nome")));
        g->setCurrentCellText(QStringLiteral("Filtro"));
        Controls::press(Qt::Key_Down);
        waitForPostedEvents();
        for (const QString &b : botoes)
            QVERIFY2(!ligado(b), qPrintable(b));

        // A document read whole does.
        db.Executa(QStringLiteral("ALTER TABLE ARTARM_FORA RENAME TO ARTARM"));
        escreveNumero(QStringLiteral("2"));
        for (const QString &b : botoes)
            QVERIFY2(ligado(b), qPrintable(b));
    }
};

QTEST_MAIN(tst_VendasDinheiro_Documento)
#include "tst_VendasDinheiro_Documento.moc"
