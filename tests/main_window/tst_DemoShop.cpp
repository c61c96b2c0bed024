// The demo shop tried as a newcomer tries it, through the main window: the settings saved after
// an administrator's confirmation, a new operator who can accept a low price only as an
// administrator, the article-code field's drop-down, the chooser of a code shared by two
// articles, a new equivalent code offered at once, and an article's price figures and warning.

#include "Controls.h"
#include "DialogScript.h"
#include "MainWindowOnShop.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "articles/Info_Artigos.h"
#include "articles/cl_NewArtigos.h"
#include "articles/frmFichaEquivalente.h"
#include "articles/frmSelecionaArtigo.h"
#include "core/Clientes.h"
#include "core/Mod_Tools.h"
#include "core/Parametros.h"
#include "core/UcInput.h"
#include "core/frmConfirma.h"
#include "core/frmUtilizador.h"
#include "core/mod_main.h"
#include "customers/ConForn.h"
#include "customers/Consultas.h"
#include "customers/cl_Matriculas.h"
#include "customers/fPesquisaCliente.h"
#include "customers/fPesquisafornecedores.h"
#include "customers/fPotencialCliente.h"
#include "main_window/frmMain.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "platform/values/ValueConversions.h"
#include "tools/ShopDatabase.h"
#include "tools/ShopGenerator.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Senha = QStringLiteral("balcao-1");
const QString Errada = QStringLiteral("Código ou Senha errada!");

kvr_input *campo(QWidget *w, const QString &nome, int i = -1)
{
    return i < 0 ? Controls::find<kvr_input>(w, nome) : Controls::find<kvr_input>(w, nome, i);
}

void escreve(kvr_input *c, const QString &texto)
{
    c->setFocus();
    c->setText(QString());
    Controls::type(texto);
}

// The operator's code and password typed into a confirmation window and confirmed.
void confirma(QWidget *w, const QString &codigo, const QString &senha)
{
    escreve(campo(w, QStringLiteral("cmp(8)")), codigo);
    escreve(campo(w, QStringLiteral("cmp(9)")), senha);
    Controls::click(Controls::find(w, QStringLiteral("btConfUt")));
}

} // namespace

class tst_DemoShop : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<MainWindowOnShop> m_desk;
    AcessoDados &db() { return m_shop->db(); }

    QVariant valor(const QString &sql, const QVariantList &parametros = {})
    {
        RecordsetPtr rs = db().AbreRecordset(sql, parametros);
        return rs->RecordCount() ? rs->value(0) : QVariant();
    }

    void comando(int id) { QVERIFY(m_desk->comando(id)); }

    // The administrator ana confirms in the window the desk asks with first.
    static void administradorConfirma(DialogScript &dialogs)
    {
        dialogs.expect<frmConfirma>([](frmConfirma &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Confirma Administrador"));
            confirma(&w, QStringLiteral("ana"), Senha);
        });
    }

    // The operators' window: the operator saved with the level chosen.
    void gravaOperador(const QString &codigo, const QString &nome, int nivel)
    {
        DialogScript dialogs;
        administradorConfirma(dialogs);
        dialogs.expect<frmUtilizador>([&](frmUtilizador &w) {
            escreve(campo(&w, QStringLiteral("Campo"), 0), codigo);
            Controls::press(Qt::Key_Tab);
            waitForPostedEvents();
            escreve(campo(&w, QStringLiteral("Campo"), 1), nome);
            escreve(campo(&w, QStringLiteral("Campo"), 2), QStringLiteral("joana-1"));
            Controls::find<ComboBox>(&w, QStringLiteral("Cb"))->setListIndex(nivel);
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            Controls::click(Controls::find(&w, QStringLiteral("btSair")));
        });
        comando(115);
    }

    // Whether the price confirmation accepts the operator.
    bool precoAceite(const QString &codigo, const QString &senha, const QString &mensagem)
    {
        frmConfirma janela;
        janela.bd = &db();
        DialogScript dialogs;
        dialogs.expect<frmConfirma>([&](frmConfirma &w) {
            MessageBoxScript boxes;
            if (!mensagem.isEmpty())
                boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
            confirma(&w, codigo, senha);
            if (w.isVisible())
                Controls::click(Controls::find(&w, QStringLiteral("btSairUt")));
        });
        janela.showModal();
        return janela.PrecoOk;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The library is found beside the tests, never through a registration elsewhere.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        const QString settings = QDir(m_shop->folder()).filePath(QStringLiteral("demo.kvr"));
        ShopDatabase::writeSettings(m_shop->dados(), settings);
        ShopGenerator::Options options;
        options.volume = ShopVolume::demo();
        options.operatorPassword = Senha;
        options.erpPassword = QStringLiteral("erp-demo");
        ShopGenerator::fill(db(), settings, options);
        m_desk = std::make_unique<MainWindowOnShop>(db());
        QVERIFY(m_desk->isActive());
    }
    void cleanupTestCase()
    {
        m_desk.reset();
        m_shop.reset();
    }

    void settingsSavedAfterTheAdministratorConfirmsGiveTheMarginWarning()
    {
        DialogScript dialogs;
        administradorConfirma(dialogs);
        dialogs.expect<Parametros>([](Parametros &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Parâmetros"));
            // Margem Mínima: a margin no demo price reaches.
            escreve(campo(&w, QStringLiteral("kvr_input1"), 23), QStringLiteral("900"));
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        comando(114);
        QCOMPARE(dialogs.shown(), (QStringList{"frmConfirma", "Parametros"}));
        QCOMPARE(Mod_Tools::ValorMoeda(valor(
                     QStringLiteral("SELECT MrgMinima FROM kvr_Parametros WHERE Numero = 1"))),
                 Currency(900));

        // An article with its three prices and a last purchase price: every price is under the
        // cost plus 900 %.
        RecordsetPtr artigo = db().AbreRecordset(
            QStringLiteral("SELECT CODIGO, PVPSIVA, PVALSIVA, PVP3_SEM_IVA, ULTPRCOM, STDISP, "
                           "TOTENCFO, TOTENCCL, ULTPMP FROM ARTIGOS WHERE PVPSIVA > 0 AND "
                           "PVALSIVA > 0 AND PVP3_SEM_IVA > 0 AND ULTPRCOM > 0 ORDER BY CODIGO"));
        QVERIFY(artigo->RecordCount() > 0);
        Info_Artigos info;
        QVERIFY(info.GetInfo(artigo->value(0).toString(), QStringLiteral("2")));
        QCOMPARE(info.PVP_1(), Mod_Tools::ValorMoeda(artigo->value(1)));
        QCOMPARE(info.Pvp_2(), Mod_Tools::ValorMoeda(artigo->value(2)));
        QCOMPARE(info.Pvp_3(), Mod_Tools::ValorMoeda(artigo->value(3)));
        QCOMPARE(info.UPC(), Mod_Tools::ValorMoeda(artigo->value(4)));
        QCOMPARE(info.Stock_Disponivel(), Mod_Tools::ValorMoeda(artigo->value(5)));
        QCOMPARE(info.Upmp(), Mod_Tools::ValorMoeda(artigo->value(8)));
        QVERIFY(info.Alerta());
        QVERIFY2(info.Alerta_Mensagem().startsWith(QStringLiteral(" Atenção PVP1 menor que ")),
                 qPrintable(info.Alerta_Mensagem()));
        QVERIFY(info.Alerta_Mensagem().contains(QStringLiteral(" Atenção PVP2 menor que ")));
        QVERIFY(info.Alerta_Mensagem().contains(QStringLiteral(" Atenção PVP3 menor que ")));
    }

    void aNewOperatorAcceptsALowPriceOnlyAsAdministrator()
    {
        gravaOperador(QStringLiteral("joana"), QStringLiteral("Joana Reis"), 0);
        QVERIFY(!precoAceite(QStringLiteral("joana"), QStringLiteral("joana-1"), Errada));
        gravaOperador(QStringLiteral("joana"), QStringLiteral("Joana Reis"), 2);
        QVERIFY(precoAceite(QStringLiteral("joana"), QStringLiteral("joana-1"), QString()));
    }

    void typingOffersTheMatchingCodesInOrder()
    {
        // The first letters of the makers' most used prefix: more codes than the drop-down holds.
        const QString prefixo =
            valor(QStringLiteral("SELECT SUBSTR(Codigo, 1, 3) FROM kvr_view_JuntaCodigoArtigos "
                                 "GROUP BY SUBSTR(Codigo, 1, 3) ORDER BY COUNT(*) DESC"))
                .toString();
        QStringList esperados;
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT DISTINCT Codigo FROM kvr_view_JuntaCodigoArtigos "
                           "WHERE Codigo LIKE ? ORDER BY Codigo"),
            {prefixo + QLatin1Char('%')});
        QVERIFY(rs->RecordCount() > 15);
        for (; !rs->Eof() && esperados.size() < 15; rs->MoveNext())
            esperados << rs->value(0).toString();

        QWidget host;
        auto *input = new UcInput(&host);
        input->bd = &db();
        host.resize(400, 400);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        Controls::find<kvr_input>(input, QStringLiteral("Campo"))->setFocus();
        Controls::type(prefixo);
        waitForPostedEvents();
        auto *lista = Controls::find<QListWidget>(input, QStringLiteral("Lista"));
        QStringList oferecidos;
        for (int i = 0; i < lista->count(); ++i)
            oferecidos << lista->item(i)->text();
        QCOMPARE(oferecidos, esperados);
    }

    void aCodeOfTwoArticlesLandsOnTheOneChosen()
    {
        cl_NewArtigos artigos;
        artigos.setBd(&db());
        QString final;
        RecordsetPtr pais;
        QVERIFY(artigos.ValidarArtigo(QStringLiteral("16 09 717 26"), final, pais));
        QCOMPARE(final, QString::fromLatin1(cl_NewArtigos::Plural));
        QCOMPARE(pais->RecordCount(), 2);

        frmSelecionaArtigo chooser;
        chooser.bd = &db();
        chooser.rsPai = pais;
        QString escolhido;
        DialogScript dialogs;
        dialogs.expect<frmSelecionaArtigo>([&](frmSelecionaArtigo &w) {
            auto *grelha = Controls::find<DataGrid>(&w, QStringLiteral("Ultimas"));
            QCOMPARE(grelha->rowCount(), 2);
            escolhido = grelha->value(1, 0).toString();
            grelha->setCurrentCell(1, 0);
            QTest::mouseDClick(grelha->viewport(), Qt::LeftButton, {},
                               grelha->visualRect(grelha->model()->index(1, 0)).center());
        });
        chooser.showModal();
        QVERIFY(!escolhido.isEmpty());
        QCOMPARE(chooser.sArtigoSel, escolhido);
        // The chosen article is a parent of the code.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM kvr_equivalencias WHERE "
                                      "ArtigoEquivalente = ? AND ArtigoPai = ?"),
                       {QStringLiteral("16 09 717 26"), escolhido})
                     .toInt(),
                 1);
    }

    void aNewEquivalentCodeIsOfferedAtOnce()
    {
        const QString artigo = valor(QStringLiteral("SELECT MIN(CODIGO) FROM ARTIGOS")).toString();
        QVERIFY(UcInput::codigosComecadosPor(db(), QStringLiteral("ZZ-DEMO"), 15).isEmpty());

        m_desk->janela()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_desk->janela()));
        comando(131);
        auto *w = qobject_cast<frmFichaEquivalente *>(
            Controls::find<WorkArea>(m_desk->janela(), QStringLiteral("Area"))
                ->forms()
                .constLast());
        QVERIFY(w);
        escreve(campo(w, QStringLiteral("Campo")), artigo);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
        auto *grelha = Controls::find<DataGrid>(w, QStringLiteral("gr_equi"));
        QVERIFY(grelha->isVisible());
        grelha->setFocus();
        waitForPostedEvents();
        grelha->setCurrentCell(grelha->rowCount() - 1, 0);
        Controls::press(Qt::Key_Down);
        grelha->setValue(grelha->rowCount() - 1, QStringLiteral("ArtigoEquivalente"),
                         QStringLiteral("ZZ-DEMO-1"));
        Controls::click(Controls::find(w, QStringLiteral("btConf")));
        waitForPostedEvents();

        QCOMPARE(valor(QStringLiteral("SELECT ArtigoPai FROM kvr_equivalencias WHERE "
                                      "ArtigoEquivalente = ?"),
                       {QStringLiteral("ZZ-DEMO-1")})
                     .toString(),
                 artigo);
        QCOMPARE(UcInput::codigosComecadosPor(db(), QStringLiteral("zz-demo"), 15),
                 QStringList{QStringLiteral("ZZ-DEMO-1")});
    }
    // Customer 2 as the counter reads it: its live documents newest first, work orders,
    // reservations, pending items and recent consultations, as many as the ERP's tables hold;
    // found again by a piece of its plate; and the recent supplier prices of an article.
    void customerTwoAsTheCounterReadsIt()
    {
        Consultas c;
        c.bd = &db();
        c.iTipoTerceiro = 2;
        c.sCodigoTerceiro = QStringLiteral("2");
        const auto live = [&](const QString &condition) {
            return valor(QStringLiteral("SELECT COUNT(*) FROM DOCGCCAB WHERE TERCEIRO = '2' AND "
                                        "TPTERC = 2 AND TPOPER = 2 AND NVIAS <> -1 AND "
                                        "CONVERT <> -1 AND SERIE <> '0' AND ") +
                         condition)
                .toInt();
        };
        RecordsetPtr documentos = c.LerDocumentosCliente();
        QVERIFY(documentos && documentos->RecordCount() > 0);
        QCOMPARE(documentos->RecordCount(), live(QStringLiteral("AREAG = 4")));
        QDate anterior = Clock::today().addYears(1);
        for (documentos->MoveFirst(); !documentos->Eof(); documentos->MoveNext()) {
            const QDate data = documentos->value(QStringLiteral("Data")).toDate();
            QVERIFY(data <= anterior);
            anterior = data;
            QCOMPARE(documentos->value(QStringLiteral("Doc")).toString().split(u'/').size(), 3);
        }
        RecordsetPtr folhas = c.LerFolhasObra();
        QVERIFY(folhas);
        QCOMPARE(folhas->RecordCount(), live(QStringLiteral("AREAG = 0 AND TPDOC = 'DIN'")));
        RecordsetPtr reservas = c.LerReservas();
        QVERIFY(reservas && reservas->RecordCount() > 0);
        QCOMPARE(reservas->RecordCount(), live(QStringLiteral("AREAG = 0 AND TPDOC = 'RES'")));
        RecordsetPtr pendentes = c.LerPendentes();
        QVERIFY(pendentes && pendentes->RecordCount() > 0);

        RecordsetPtr precos = c.LerPrecosCliente();
        QVERIFY(precos && precos->RecordCount() > 0);
        const QDate hoje = Clock::today();
        const QDate desde = QDate(hoje.year(), hoje.month(), 1).addMonths(-6);
        for (precos->MoveFirst(); !precos->Eof(); precos->MoveNext())
            QVERIFY(precos->value(QStringLiteral("Data")).toDate() >= desde);

        cl_Matriculas matriculas;
        RecordsetPtr clientes = matriculas.PesquisaMatricula(QStringLiteral("QX-1"));
        QVERIFY(clientes);
        QStringList codigos;
        for (clientes->MoveFirst(); !clientes->Eof(); clientes->MoveNext())
            codigos << clientes->value(QStringLiteral("Cliente")).toString();
        QVERIFY2(codigos.contains(QStringLiteral("2")), qPrintable(codigos.join(u',')));
        QVERIFY(matriculas.ListaFac(QStringLiteral("QX-1"))->RecordCount() > 0);

        const QString artigo =
            valor(QStringLiteral("SELECT p.Artigo FROM kvr_Precos_Forn p JOIN FORNEC f ON "
                                 "f.CODIGO = p.Fornecedor WHERE p.Data >= ? ORDER BY p.Data DESC"),
                  {Clock::now().addMonths(-1)})
                .toString();
        QVERIFY(!artigo.isEmpty());
        ConForn fornecedores;
        fornecedores.bd = &db();
        RecordsetPtr ofertas =
            fornecedores.ConsultaPorArtigo_Get(artigo, QStringLiteral("FAC"), QStringLiteral("A"),
                                               qint16(hoje.year()), QStringLiteral("1"));
        QVERIFY(ofertas->RecordCount() > 0);
        for (ofertas->MoveFirst(); !ofertas->Eof(); ofertas->MoveNext()) {
            QCOMPARE(ofertas->value(QStringLiteral("Artigo")).toString(), artigo);
            QCOMPARE(ofertas->value(QStringLiteral("I")).toString(), QStringLiteral("*"));
        }
    }

    // The attendance window's three dialogs, opened as it opens them: customer 2 found by a
    // piece of its telephone and by a piece of its plate and handed back by a double-click; a
    // walk-in made a potential customer; a supplier's price for an article registered and then
    // rewritten.
    void theAttendanceDialogsFindCreateAndRegister()
    {
        QWidget atendimento;
        atendimento.resize(1000, 700);
        atendimento.show();
        const auto codigosDaGrelha = [](QWidget *w) {
            auto *grelha = Controls::find<DataGrid>(w, QStringLiteral("Grelha"));
            QStringList codigos;
            for (int i = 0; i < grelha->rowCount(); ++i)
                codigos << grelha->value(i, 0).toString();
            return codigos;
        };
        const auto pesquisa = [](QWidget *w, const QString &texto, bool matricula) {
            escreve(campo(w, QStringLiteral("Campo")), texto);
            Controls::find<QCheckBox>(w, QStringLiteral("cbMatricula"))->setChecked(matricula);
            Controls::click(Controls::find(w, QStringLiteral("PushButton")));
            waitForPostedEvents();
        };

        const QString telefone =
            valor(QStringLiteral("SELECT TELEF FROM CLIENTES WHERE CODIGO = '2'")).toString();
        QVERIFY(telefone.size() >= 7);
        fPesquisaCliente procura(&atendimento);
        DialogScript dialogs;
        dialogs.expect<fPesquisaCliente>([&](fPesquisaCliente &w) {
            pesquisa(&w, telefone.mid(2, 6), false);
            QVERIFY(codigosDaGrelha(&w).contains(QStringLiteral("2")));
            pesquisa(&w, QStringLiteral("QX-17"), true);
            const QStringList codigos = codigosDaGrelha(&w);
            const int linha = int(codigos.indexOf(QStringLiteral("2")));
            QVERIFY2(linha >= 0, qPrintable(codigos.join(u',')));
            auto *grelha = Controls::find<DataGrid>(&w, QStringLiteral("Grelha"));
            Controls::doubleClick(grelha->viewport(),
                                  grelha->visualRect(grelha->model()->index(linha, 0)).center());
        });
        procura.showModal();
        QCOMPARE(procura.Chave, QStringLiteral("2"));

        // One more than the largest all-digit code.
        qint64 maior = 0;
        RecordsetPtr todos = db().AbreRecordset(QStringLiteral("SELECT CODIGO FROM CLIENTES"));
        for (; !todos->Eof(); todos->MoveNext()) {
            const QString codigo = todos->value(0).toString().trimmed();
            if (!codigo.isEmpty() && std::all_of(codigo.begin(), codigo.end(),
                                                 [](QChar c) { return c >= u'0' && c <= u'9'; }))
                maior = qMax(maior, codigo.toLongLong());
        }
        const QString novo = QString::number(maior + 1);
        fPotencialCliente potencial(&atendimento);
        dialogs.expect<fPotencialCliente>([&](fPotencialCliente &w) {
            escreve(campo(&w, QStringLiteral("Campo"), 0), QStringLiteral("Joaquim Passante"));
            escreve(campo(&w, QStringLiteral("Campo"), 3), QStringLiteral("912000999"));
            MessageBoxScript boxes;
            boxes.expect(QStringLiteral("Criado potencial cliente com o código ") + novo,
                         MessageBoxButton::Ok);
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        potencial.showModal();
        QCOMPARE(potencial.Chave, novo);
        Clientes clientes;
        clientes.bd = &db();
        RecordsetPtr lista = clientes.Lista();
        QVERIFY(lista);
        QStringList ativos;
        for (lista->MoveFirst(); !lista->Eof(); lista->MoveNext())
            ativos << lista->value(0).toString();
        QVERIFY(ativos.contains(novo));

        // A price of a demo supplier for the article, registered and then registered again.
        const QString artigo = QStringLiteral("FDX104729");
        const QString fornecedor =
            valor(QStringLiteral("SELECT MIN(CODIGO) FROM FORNEC WHERE INACTIVO = 0")).toString();
        QVERIFY(!fornecedor.isEmpty());
        ConForn precos;
        precos.bd = &db();
        const auto idDoPreco = [&](const QString &preco) {
            RecordsetPtr rs = precos.ConsultaPorArtigo_Get(artigo, QStringLiteral("FAC"),
                                                           QStringLiteral("A"), 2000, {});
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                if (rs->value(QStringLiteral("Cod. Fornecedor")).toString() == fornecedor &&
                    Mod_Tools::ValorTexto(rs->value(QStringLiteral("Preco"))) == preco)
                    return rs->value(QStringLiteral("Id_Preco")).toInt();
            return 0;
        };
        const auto regista = [&](const QString &preco) {
            fPesquisafornecedores registo(&atendimento);
            registo.Load();
            registo.Label(1)->setText(artigo + QStringLiteral(" - ") +
                                      valor(QStringLiteral("SELECT NOME FROM ARTIGOS WHERE "
                                                           "CODIGO = ?"),
                                            {artigo})
                                          .toString());
            registo.myArtigo = artigo;
            DialogScript registos;
            registos.expect<fPesquisafornecedores>([&](fPesquisafornecedores &w) {
                escreve(campo(&w, QStringLiteral("Campo"), 0), fornecedor);
                Controls::press(Qt::Key_Tab);
                waitForPostedEvents();
                QVERIFY(!Controls::find<QLabel>(&w, QStringLiteral("Label(6)"))->text().isEmpty());
                escreve(campo(&w, QStringLiteral("Campo"), 3), preco);
                Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            });
            registo.showModal();
        };
        regista(QStringLiteral("23,45"));
        const int id = idDoPreco(QStringLiteral("23,45"));
        QVERIFY(id > 0);
        regista(QStringLiteral("21,9"));
        QCOMPARE(idDoPreco(QStringLiteral("21,9")), id);
        QCOMPARE(idDoPreco(QStringLiteral("23,45")), 0);
    }
};

QTEST_MAIN(tst_DemoShop)
#include "tst_DemoShop.moc"
