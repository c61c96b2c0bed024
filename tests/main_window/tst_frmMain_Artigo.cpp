// The main window's article panel on a small shop: the equivalence search and its messages, the
// twelve figures of the row chosen with the margin warning and the toggle, the consultation grid
// of a customer or a supplier, the current selection it sets, removal through "&Remover", and the
// general article window opened by a double-click.

#include "Controls.h"
#include "MessageBoxScript.h"
#include "PanelShop.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "articles/frmArtigosGeral.h"
#include "core/Mod_Tools.h"
#include "core/UcInput.h"
#include "core/mod_main.h"
#include "main_window/frmMain.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class tst_frmMain_Artigo : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<ClockOverride> m_clock;
    std::unique_ptr<frmMain> m_janela;
    AcessoDados &db() { return m_shop->db(); }

    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return Controls::find<T>(m_janela.get(), nome);
    }
    DataGrid *grelha(const QString &nome) { return controlo<DataGrid>(nome); }
    QLabel *info(int i) { return controlo<QLabel>(Controls::arrayName(QStringLiteral("Info"), i)); }

    frmMain &abre()
    {
        m_janela = std::make_unique<frmMain>();
        m_janela->show();
        if (!QTest::qWaitForWindowActive(m_janela.get()))
            qWarning("The main window did not become active");
        // Large enough for the article panel at the right.
        m_janela->showNormal();
        m_janela->resize(1600, 1000);
        waitForPostedEvents();
        return *m_janela;
    }

    void comando(int id)
    {
        Controls::find<CommandBars>(m_janela.get(), QStringLiteral("CommandBars"))
            ->action(id)
            ->trigger();
        waitForPostedEvents();
    }

    // The third party combo's entry chosen with the keyboard: 0 customers, 1 suppliers.
    void modo(int entrada)
    {
        QComboBox *combo =
            Controls::find<CommandBars>(m_janela.get(), QStringLiteral("CommandBars"))
                ->comboBox(5014);
        if (combo->currentIndex() == entrada)
            return;
        combo->setFocus();
        QTest::keyClick(combo, entrada == 0 ? Qt::Key_Up : Qt::Key_Down);
        waitForPostedEvents();
    }

    // The third party typed into the code field and the field left with Tab.
    void terceiro(const QString &codigo)
    {
        auto *campo = controlo<kvr_input>(QStringLiteral("Campo"));
        campo->setFocus();
        campo->setText(QString());
        Controls::type(codigo);
        Controls::press(Qt::Key_Tab);
        waitForPostedEvents();
    }

    // An article code typed into the article field and searched with Enter.
    void pesquisa(const QString &codigo)
    {
        auto *campo =
            Controls::find<kvr_input>(controlo(QStringLiteral("UcInput")), QStringLiteral("Campo"));
        campo->setFocus();
        controlo<UcInput>(QStringLiteral("UcInput"))->setText(QString());
        Controls::type(codigo);
        Controls::press(Qt::Key_Return);
        waitForPostedEvents();
    }

    QPoint centro(DataGrid *g, int linha)
    {
        return g->visualRect(g->model()->index(linha, 0)).center();
    }
    void escolhe(DataGrid *g, int linha)
    {
        Controls::click(g->viewport(), centro(g, linha));
        waitForPostedEvents();
    }

    QStringList coluna(DataGrid *g, const QString &chave)
    {
        QStringList valores;
        for (int r = 0; r < g->rowCount(); ++r)
            valores << Mod_Tools::ValorTexto(g->value(r, chave));
        return valores;
    }

    int quantos(const QString &tabela, int id)
    {
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_Preco = ?").arg(tabela), {id});
        return rs->value(0).toInt();
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        PanelShop::create(db());
        bdGlobal = &db();
        m_clock = std::make_unique<ClockOverride>(PanelShop::Agora);
    }
    void cleanup()
    {
        FormRegistry::unloadAll();
        m_janela.reset();
        waitForPostedEvents();
        m_clock.reset();
        bdGlobal = nullptr;
        rsParametros.reset();
        m_shop.reset();
    }

    void searchWithoutACodeOrWithoutArticleSaysSo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("empty") << ""
                               << "Deve selecionar um Artigo!";
        QTest::newRow("no article, no equivalent") << "NADA-1"
                                                   << "Não existem Equivalências!";
    }
    void searchWithoutACodeOrWithoutArticleSaysSo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        abre();
        pesquisa(QStringLiteral("EQ-1"));
        QVERIFY(grelha(QStringLiteral("GrelhaEq"))->isVisible());

        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
        pesquisa(codigo);
        QVERIFY(grelha(QStringLiteral("GrelhaEq"))->isHidden());
        QVERIFY(controlo(QStringLiteral("UcInput"))->isAncestorOf(QApplication::focusWidget()));
    }

    void aCodeListsItsArticleOnceAndChoosesNothing_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("equivalent code") << "EQ-1";
        QTest::newRow("own code, also an equivalent of itself") << "ART";
    }
    void aCodeListsItsArticleOnceAndChoosesNothing()
    {
        QFETCH(QString, codigo);
        MessageBoxScript boxes; // none may come
        frmMain &janela = abre();
        janela.sArt = QStringLiteral("ANTES");
        janela.lIdPreco = 7;
        pesquisa(codigo);

        DataGrid *eq = grelha(QStringLiteral("GrelhaEq"));
        QVERIFY(eq->isVisible());
        QCOMPARE(coluna(eq, QStringLiteral("Artigo")), QStringList{QStringLiteral("ART")});
        QCOMPARE(eq->column(QStringLiteral("NOME")).caption(), QStringLiteral("Designação Artigo"));
        QVERIFY(eq->column(QStringLiteral("UPC")).isHidden());
        // The search itself chooses no row: the selection and the figures stay.
        QCOMPARE(janela.sArt, QStringLiteral("ANTES"));
        QCOMPARE(janela.lIdPreco, 7);
        QCOMPARE(info(0)->text(), QString());
    }

    void choosingARowFillsTheTwelveFiguresHiddenUntilTheToggle()
    {
        MessageBoxScript boxes; // ART keeps the margin: no warning
        frmMain &janela = abre();
        terceiro(QStringLiteral("C1"));
        janela.lIdPreco = 5;
        pesquisa(QStringLiteral("ART"));
        escolhe(grelha(QStringLiteral("GrelhaEq")), 0);

        QCOMPARE(janela.sArt, QStringLiteral("ART"));
        QCOMPARE(janela.lIdPreco, 0);
        QCOMPARE(janela.cPreco, PanelShop::moeda("12.5"));
        // Amounts with grouping and two decimals, nothing before the separator under 1; a stock
        // of 0 shows nothing; the document of the lowest price has no prefix (none here).
        const QStringList esperados = {
            "Pvp 1: 12,50", "Pvp 2: 1.234,50", "Pvp 3: ,00",      "UPC : 4,75",  "UPV : ,00",
            "UPVC : 25,00", "Stock : ",        "Stock prazo : 2", "Upmp : 4,60", "",
            "MPV : ,00",    "UPOF : ,00",
        };
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(info(i)->text(), esperados.at(i));
            QVERIFY2(info(i)->isHidden(), qPrintable(QString::number(i)));
        }
        auto *esconder = controlo<QPushButton>(QStringLiteral("btEsconder"));
        Controls::click(esconder);
        for (int i = 0; i < 12; ++i)
            QVERIFY2(info(i)->isVisible(), qPrintable(QString::number(i)));
        QCOMPARE(info(0)->palette().color(QPalette::WindowText), QColor(255, 128, 0));
        Controls::click(esconder);
        for (int i = 0; i < 12; ++i)
            QVERIFY(info(i)->isHidden());
    }

    void aPriceUnderTheMarginIsWarnedOfAtOnce()
    {
        abre();
        terceiro(QStringLiteral("C4"));
        db().Executa(QStringLiteral("INSERT INTO kvr_equivalencias (ArtigoPai, ArtigoEquivalente) "
                                    "VALUES ('BAIXO', 'EQ-1')"));
        pesquisa(QStringLiteral("EQ-1"));
        DataGrid *eq = grelha(QStringLiteral("GrelhaEq"));
        QCOMPARE(coluna(eq, QStringLiteral("Artigo")), (QStringList{"ART", "BAIXO"}));

        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        escolhe(eq, 1);
        QCOMPARE(boxes.shown().size(), 1);
        const MessageBoxRequest &aviso = boxes.shown().constFirst();
        QCOMPARE(aviso.title, QStringLiteral("Atenção"));
        QCOMPARE(aviso.icon, MessageBoxIcon::Critical);
        QCOMPARE(aviso.buttons, QList<MessageBoxButton>{MessageBoxButton::Ok});
        QVERIFY2(aviso.text.startsWith(QStringLiteral(" Atenção PVP1 menor que ")),
                 qPrintable(aviso.text));
        QCOMPARE(info(6)->text(), QStringLiteral("Stock : 1.234"));

        // Back to the article that keeps its margin: no box.
        escolhe(eq, 0);
        QCOMPARE(boxes.shown().size(), 1);
    }

    void figuresOfAnArticleGoneOrClearedAreNotShownAgain()
    {
        abre();
        db().Executa(QStringLiteral("INSERT INTO kvr_equivalencias (ArtigoPai, ArtigoEquivalente) "
                                    "VALUES ('BAIXO', 'EQ-1')"));
        pesquisa(QStringLiteral("EQ-1"));
        DataGrid *eq = grelha(QStringLiteral("GrelhaEq"));
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok).answer(MessageBoxButton::Ok); // BAIXO's warnings
        escolhe(eq, 1);
        QCOMPARE(info(0)->text(), QStringLiteral("Pvp 1: 5,00"));

        // An article no longer on file: the toggle then shows no other article's figures.
        db().Executa(QStringLiteral("DELETE FROM ARTIGOS WHERE CODIGO = 'ART'"));
        escolhe(eq, 0);
        Controls::click(controlo(QStringLiteral("btEsconder")));
        for (int i = 0; i < 12; ++i) {
            QVERIFY(info(i)->isVisible());
            QCOMPARE(info(i)->text(), QString());
        }

        // Nor after clearing.
        escolhe(eq, 1);
        QCOMPARE(info(0)->text(), QStringLiteral("Pvp 1: 5,00"));
        controlo<QPushButton>(QStringLiteral("btCancelar"))->click();
        for (int i = 0; i < 12; ++i)
            QCOMPARE(info(i)->text(), QString());
    }

    void customerConsultationsOfTheLastSixMonthsNewestFirst()
    {
        frmMain &janela = abre();
        CommandBars *barras =
            Controls::find<CommandBars>(m_janela.get(), QStringLiteral("CommandBars"));
        QVERIFY(!barras->action(5005)->isEnabled());
        terceiro(QStringLiteral("C1"));

        DataGrid *base = grelha(QStringLiteral("gr_Base"));
        QVERIFY(base->isVisible());
        QCOMPARE(coluna(base, QStringLiteral("Artigo")), (QStringList{"ART", "BAIXO"}));
        QCOMPARE(coluna(base, QStringLiteral("Util")), (QStringList{"ana", "ana"}));
        // The whole note, longer than the table's old fixed copy allowed.
        QCOMPARE(Mod_Tools::ValorTexto(base->value(0, QStringLiteral("Obs"))),
                 PanelShop::notaLonga());
        QVERIFY(base->column(QStringLiteral("Obs")).isHidden());
        QCOMPARE(base->value(0, QStringLiteral("CB")), QVariant(false));
        QVERIFY(barras->action(5005)->isEnabled());

        // A row with a note shows it; a blank note shows nothing.
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Observações"), PanelShop::notaLonga(), MessageBoxButton::Ok);
        escolhe(base, 0);
        QCOMPARE(boxes.shown().constFirst().icon, MessageBoxIcon::Information);
        const qint32 id = Mod_Tools::ValorLong(base->value(0, QStringLiteral("Id")));
        QCOMPARE(janela.sArt, QStringLiteral("ART"));
        QCOMPARE(janela.lIdPreco, id);
        QCOMPARE(janela.cPreco, PanelShop::moeda("11.9"));
        escolhe(base, 1);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(janela.sArt, QStringLiteral("BAIXO"));
        QVERIFY(janela.sRefForn.isEmpty());

        // A customer without recent consultations.
        terceiro(QStringLiteral("C2"));
        QVERIFY(base->isHidden());
        // Another customer's consultation is no longer the one chosen.
        QCOMPARE(janela.lIdPreco, 0);
    }

    void supplierPricesOfAnyAgeGiveTheSupplierReference()
    {
        frmMain &janela = abre();
        modo(1);
        terceiro(QStringLiteral("F1"));
        DataGrid *base = grelha(QStringLiteral("gr_Base"));
        QVERIFY(base->isVisible());
        QCOMPARE(coluna(base, QStringLiteral("Artigo")), (QStringList{"BAIXO", "ART"}));
        QVERIFY(base->column(QStringLiteral("RefForn")).isHidden());
        escolhe(base, 1);
        QCOMPARE(janela.sArt, QStringLiteral("ART"));
        QCOMPARE(janela.sRefForn, QStringLiteral("PN-001"));
        QCOMPARE(janela.cPreco, PanelShop::moeda("4.5"));
        // An equivalence row leaves the supplier reference as it was.
        pesquisa(QStringLiteral("EQ-1"));
        escolhe(grelha(QStringLiteral("GrelhaEq")), 0);
        QCOMPARE(janela.sRefForn, QStringLiteral("PN-001"));
        QCOMPARE(janela.lIdPreco, 0);
    }

    void removeAsksAndTakesTheConsultationAway_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<MessageBoxButton>("resposta");
        QTest::newRow("customer, Cancel") << 0 << MessageBoxButton::Cancel;
        QTest::newRow("customer, OK") << 0 << MessageBoxButton::Ok;
        QTest::newRow("supplier, OK") << 1 << MessageBoxButton::Ok;
    }
    void removeAsksAndTakesTheConsultationAway()
    {
        QFETCH(int, modo);
        QFETCH(MessageBoxButton, resposta);
        frmMain &janela = abre();
        this->modo(modo);
        terceiro(modo == 0 ? QStringLiteral("C1") : QStringLiteral("F1"));
        const QString tabela =
            modo == 0 ? QStringLiteral("kvr_Precos_Clientes") : QStringLiteral("kvr_Precos_Forn");
        const QString outra =
            modo == 0 ? QStringLiteral("kvr_Precos_Forn") : QStringLiteral("kvr_Precos_Clientes");
        DataGrid *base = grelha(QStringLiteral("gr_Base"));
        const int linhas = base->rowCount();

        // Nothing chosen yet: no question, nothing removed.
        {
            MessageBoxScript nenhuma;
            comando(5031);
        }
        escolhe(base, 1);
        const qint32 id = janela.lIdPreco;
        QVERIFY(id > 0);
        QCOMPARE(quantos(outra, id), 1);

        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Informação"),
                     QStringLiteral("Vai remover uma consulta\r\nPretende continuar?"), resposta);
        comando(5031);
        const bool remove = resposta == MessageBoxButton::Ok;
        QCOMPARE(boxes.shown().constFirst().defaultButton, MessageBoxButton::Cancel);
        QCOMPARE(quantos(tabela, id), remove ? 0 : 1);
        QCOMPARE(base->rowCount(), remove ? linhas - 1 : linhas);
        // The other table's record under the same number stays.
        QCOMPARE(quantos(outra, id), 1);
    }

    void doubleClickOpensTheGeneralArticleWindow_data()
    {
        QTest::addColumn<QString>("grelha");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("artigo");
        QTest::addColumn<Currency>("preco");
        QTest::newRow("equivalences, customer")
            << "GrelhaEq" << 0 << "ART" << PanelShop::moeda("12.5");
        QTest::newRow("consultations, customer")
            << "gr_Base" << 0 << "BAIXO" << PanelShop::moeda("5.2");
        QTest::newRow("supplier prices") << "gr_Base" << 1 << "ART" << PanelShop::moeda("4.5");
    }
    void doubleClickOpensTheGeneralArticleWindow()
    {
        QFETCH(QString, grelha);
        QFETCH(int, modo);
        QFETCH(QString, artigo);
        QFETCH(Currency, preco);
        abre();
        this->modo(modo);
        const QString codigo = modo == 0 ? QStringLiteral("C1") : QStringLiteral("F1");
        terceiro(codigo);
        if (grelha == QLatin1String("GrelhaEq"))
            pesquisa(QStringLiteral("ART"));
        DataGrid *g = this->grelha(grelha);
        const int linha = g->rowCount() - 1;
        Controls::doubleClick(g->viewport(), centro(g, linha));
        waitForPostedEvents();

        const QList<FormBase *> abertas = controlo<WorkArea>(QStringLiteral("Area"))->forms();
        QCOMPARE(abertas.size(), 1);
        auto *w = qobject_cast<frmArtigosGeral *>(abertas.constFirst());
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->bd, &db());
        QCOMPARE(w->sArt, artigo);
        QCOMPARE(w->sTerceiro, codigo);
        QCOMPARE(w->iModo, qint16(modo + 1));
        QCOMPARE(w->cPreco, preco);
        QVERIFY(!w->VoltaCarregar);
    }
};

QTEST_MAIN(tst_frmMain_Artigo)
#include "tst_frmMain_Artigo.moc"
