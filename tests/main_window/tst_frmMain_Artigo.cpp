// The main window's article panel on a small shop: the equivalence search and its messages, the
// twelve figures of the row chosen with the margin warning and the toggle, read again for each
// third party the window turns to, the consultation grid of a customer or a supplier, the
// current selection it sets, removal through "&Remover", and the general article window opened
// by a double-click.

#include "MessageBoxScript.h"
#include "PanelWindow.h"

#include "articles/frmArtigosGeral.h"
#include "platform/ui/WorkArea.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class tst_frmMain_Artigo : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PanelWindow> w;
    AcessoDados &db() { return w->db(); }
    QLabel *info(int i)
    {
        return w->controlo<QLabel>(Controls::arrayName(QStringLiteral("Info"), i));
    }

    int quantos(const QString &tabela, int id)
    {
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_Preco = ?").arg(tabela), {id});
        return rs->value(0).toInt();
    }

    // The consultation grid of C1 (mode 0) or F1's prices (mode 1); the table its rows are
    // stored in and the other price table, whose numbers run alike.
    DataGrid *precos(int modo, QString &tabela, QString &outra)
    {
        w->abre();
        w->modo(modo);
        w->terceiro(modo == 0 ? QStringLiteral("C1") : QStringLiteral("F1"));
        tabela =
            modo == 0 ? QStringLiteral("kvr_Precos_Clientes") : QStringLiteral("kvr_Precos_Forn");
        outra =
            modo == 0 ? QStringLiteral("kvr_Precos_Forn") : QStringLiteral("kvr_Precos_Clientes");
        return w->grelha(QStringLiteral("gr_Base"));
    }

    // ART's figures shown for C1, who last paid 25.00 for it (C3 paid 19.90).
    void figurasDeC1()
    {
        PanelShop::documento(db(), "FAC", "B", 9, QDate(2026, 3, 10), "C3", 4, "19.9");
        PanelShop::linha(db(), "FAC", "B", 2026, 9, 1, "ART", "Filtro de óleo", "1", "19.9");
        w->abre();
        w->terceiro(QStringLiteral("C1"));
        w->pesquisa(QStringLiteral("ART"));
        PanelWindow::escolhe(w->grelha(QStringLiteral("GrelhaEq")), 0);
        Controls::click(w->controlo(QStringLiteral("btEsconder")));
        QCOMPARE(info(5)->text(), QStringLiteral("UPVC : 25,00"));
    }

private Q_SLOTS:
    void init() { w = std::make_unique<PanelWindow>(); }
    void cleanup() { w.reset(); }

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
        w->abre();
        w->pesquisa(QStringLiteral("EQ-1"));
        QVERIFY(w->grelha(QStringLiteral("GrelhaEq"))->isVisible());

        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Informação"), mensagem, MessageBoxButton::Ok);
        w->pesquisa(codigo);
        QVERIFY(w->grelha(QStringLiteral("GrelhaEq"))->isHidden());
        QVERIFY(w->controlo(QStringLiteral("UcInput"))->isAncestorOf(QApplication::focusWidget()));
    }

    void aCodeListsItsArticleOnceAndChoosesNothing_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("botao"); // searched with "&Pesquisar" rather than Enter
        QTest::newRow("equivalent code") << "EQ-1" << false;
        QTest::newRow("own code, also an equivalent of itself") << "ART" << false;
        QTest::newRow("with the button, the drop-down open") << "ART" << true;
    }
    void aCodeListsItsArticleOnceAndChoosesNothing()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, botao);
        MessageBoxScript boxes; // none may come
        frmMain &janela = w->abre();
        janela.sArt = QStringLiteral("ANTES");
        janela.lIdPreco = 7;
        auto *artigo = w->controlo<UcInput>(QStringLiteral("UcInput"));
        if (botao) {
            Controls::find<kvr_input>(artigo, QStringLiteral("Campo"))->setFocus();
            Controls::type(codigo);
            waitForPostedEvents();
            QVERIFY(artigo->Height() > 300);
            Controls::click(w->controlo(QStringLiteral("btPesq")));
            waitForPostedEvents();
            // The drop-down collapsed to the field's line.
            QCOMPARE(artigo->Height(), 300.0);
        } else {
            w->pesquisa(codigo);
        }

        DataGrid *eq = w->grelha(QStringLiteral("GrelhaEq"));
        QVERIFY(eq->isVisible());
        QCOMPARE(PanelWindow::coluna(eq, QStringLiteral("Artigo")),
                 QStringList{QStringLiteral("ART")});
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
        frmMain &janela = w->abre();
        w->terceiro(QStringLiteral("C1"));
        janela.lIdPreco = 5;
        w->pesquisa(QStringLiteral("ART"));
        PanelWindow::escolhe(w->grelha(QStringLiteral("GrelhaEq")), 0);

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
        auto *esconder = w->controlo<QPushButton>(QStringLiteral("btEsconder"));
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
        w->abre();
        w->terceiro(QStringLiteral("C4"));
        db().Executa(QStringLiteral("INSERT INTO kvr_equivalencias (ArtigoPai, ArtigoEquivalente) "
                                    "VALUES ('BAIXO', 'EQ-1')"));
        w->pesquisa(QStringLiteral("EQ-1"));
        DataGrid *eq = w->grelha(QStringLiteral("GrelhaEq"));
        QCOMPARE(PanelWindow::coluna(eq, QStringLiteral("Artigo")), (QStringList{"ART", "BAIXO"}));

        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        PanelWindow::escolhe(eq, 1);
        QCOMPARE(boxes.shown().size(), 1);
        const MessageBoxRequest &aviso = boxes.shown().constFirst();
        QCOMPARE(aviso.title, QStringLiteral("Atenção"));
        QCOMPARE(aviso.icon, MessageBoxIcon::Critical);
        QCOMPARE(aviso.buttons, QList<MessageBoxButton>{MessageBoxButton::Ok});
        QVERIFY2(aviso.text.startsWith(QStringLiteral(" Atenção PVP1 menor que ")),
                 qPrintable(aviso.text));
        QCOMPARE(info(6)->text(), QStringLiteral("Stock : 1.234"));
        // Another customer reads the figures again without warning a second time.
        w->terceiro(QStringLiteral("C1"));
        QCOMPARE(info(5)->text(), QStringLiteral("UPVC : 12,50"));
        QCOMPARE(boxes.shown().size(), 1);

        // Back to the article that keeps its margin: no box.
        PanelWindow::escolhe(eq, 0);
        QCOMPARE(boxes.shown().size(), 1);
    }

    void figuresOfAnArticleGoneAreNotShownAgain()
    {
        w->abre();
        db().Executa(QStringLiteral("INSERT INTO kvr_equivalencias (ArtigoPai, ArtigoEquivalente) "
                                    "VALUES ('BAIXO', 'EQ-1')"));
        w->pesquisa(QStringLiteral("EQ-1"));
        DataGrid *eq = w->grelha(QStringLiteral("GrelhaEq"));
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok); // BAIXO's warning
        PanelWindow::escolhe(eq, 1);
        QCOMPARE(info(0)->text(), QStringLiteral("Pvp 1: 5,00"));

        // An article no longer on file: the toggle then shows no other article's figures.
        db().Executa(QStringLiteral("DELETE FROM ARTIGOS WHERE CODIGO = 'ART'"));
        PanelWindow::escolhe(eq, 0);
        Controls::click(w->controlo(QStringLiteral("btEsconder")));
        for (int i = 0; i < 12; ++i) {
            QVERIFY(info(i)->isVisible());
            QCOMPARE(info(i)->text(), QString());
        }
    }

    // A third party found by its code, its tax number or a plate on its documents: the figures
    // of the article on show are read again for him, shown or hidden as they were.
    void theFiguresFollowTheThirdParty_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::newRow("a new code") << "codigo";
        QTest::newRow("a tax number") << "nif";
        QTest::newRow("a plate's customer") << "matricula";
    }
    void theFiguresFollowTheThirdParty()
    {
        QFETCH(QString, caminho);
        MessageBoxScript boxes; // ART keeps the margin for both: no warning
        figurasDeC1();

        if (caminho == QLatin1String("codigo")) {
            w->terceiro(QStringLiteral("C3"));
        } else if (caminho == QLatin1String("nif")) {
            w->terceiro(QStringLiteral("203333333"));
        } else {
            w->controlo<kvr_input>(QStringLiteral("tb_Matricula"))
                ->setText(QStringLiteral("34-QX-17"));
            Controls::click(w->controlo(QStringLiteral("btPesquisaMatricula")));
            waitForPostedEvents();
            PanelWindow::activa(w->grelha(QStringLiteral("gMatriculas")), 0);
        }
        QCOMPARE(w->controlo<kvr_input>(QStringLiteral("Campo"))->text(), QStringLiteral("C3"));
        QCOMPARE(info(5)->text(), QStringLiteral("UPVC : 19,90"));
        QCOMPARE(info(0)->text(), QStringLiteral("Pvp 1: 12,50"));
        for (int i = 0; i < 12; ++i)
            QVERIFY2(info(i)->isVisible(), qPrintable(QString::number(i)));

        // A customer who never bought it: his figure is none, whatever the screen showed.
        w->terceiro(QStringLiteral("C4"));
        QCOMPARE(info(5)->text(), QStringLiteral("UPVC : ,00"));
        QVERIFY(boxes.shown().isEmpty());
    }

    // The screen cleared, by its command or by a code that names no one: the article's own
    // figures stay as they were, the customer's last price goes with the customer, and the next
    // customer's is not read for an article no longer on screen.
    void aClearedScreenShowsNoCustomersFigure_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::newRow("clear screen") << "limpa";
        QTest::newRow("a code that names no one") << "desconhecido";
    }
    void aClearedScreenShowsNoCustomersFigure()
    {
        QFETCH(QString, caminho);
        MessageBoxScript boxes; // ART keeps the margin for both: no warning
        figurasDeC1();
        QStringList proprias;
        for (int i = 0; i < 12; ++i)
            proprias << info(i)->text();
        proprias[5].clear();

        if (caminho == QLatin1String("limpa")) {
            w->comando(5998);
        } else {
            boxes.expect(QStringLiteral("Terceiro não existe !"), MessageBoxButton::Ok);
            w->terceiro(QStringLiteral("NINGUEM"));
        }
        QCOMPARE(w->janela().sArt, QString());
        const auto figuras = [this] {
            QStringList textos;
            for (int i = 0; i < 12; ++i) {
                textos << info(i)->text();
                if (!info(i)->isVisible())
                    textos.last() += QStringLiteral(" (hidden)");
            }
            return textos;
        };
        QCOMPARE(figuras(), proprias);
        w->terceiro(QStringLiteral("C3"));
        QCOMPARE(figuras(), proprias);
    }

    void customerConsultationsOfTheLastSixMonthsNewestFirst()
    {
        frmMain &janela = w->abre();
        CommandBars *barras = w->barras();
        QVERIFY(!barras->action(5005)->isEnabled());
        w->terceiro(QStringLiteral("C1"));

        DataGrid *base = w->grelha(QStringLiteral("gr_Base"));
        QVERIFY(base->isVisible());
        QCOMPARE(PanelWindow::coluna(base, QStringLiteral("Artigo")),
                 (QStringList{"ART", "BAIXO"}));
        QCOMPARE(PanelWindow::coluna(base, QStringLiteral("Util")), (QStringList{"ana", "ana"}));
        // The whole note, longer than the table's old fixed copy allowed.
        QCOMPARE(Mod_Tools::ValorTexto(base->value(0, QStringLiteral("Obs"))),
                 PanelShop::notaLonga());
        QVERIFY(base->column(QStringLiteral("Obs")).isHidden());
        QCOMPARE(base->value(0, QStringLiteral("CB")), QVariant(false));
        QVERIFY(barras->action(5005)->isEnabled());

        // A row with a note shows it; a blank note shows nothing.
        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Observações"), PanelShop::notaLonga(), MessageBoxButton::Ok);
        PanelWindow::escolhe(base, 0);
        QCOMPARE(boxes.shown().constFirst().icon, MessageBoxIcon::Information);
        const qint32 id = Mod_Tools::ValorLong(base->value(0, QStringLiteral("Id")));
        QCOMPARE(janela.sArt, QStringLiteral("ART"));
        QCOMPARE(janela.lIdPreco, id);
        QCOMPARE(janela.cPreco, PanelShop::moeda("11.9"));
        PanelWindow::escolhe(base, 1);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(janela.sArt, QStringLiteral("BAIXO"));
        QVERIFY(janela.sRefForn.isEmpty());

        // A customer without recent consultations.
        w->terceiro(QStringLiteral("C2"));
        QVERIFY(base->isHidden());
        // Another customer's consultation is no longer the one chosen.
        QCOMPARE(janela.lIdPreco, 0);
    }

    void supplierPricesOfAnyAgeGiveTheSupplierReference()
    {
        frmMain &janela = w->abre();
        w->modo(1);
        w->terceiro(QStringLiteral("F1"));
        DataGrid *base = w->grelha(QStringLiteral("gr_Base"));
        QVERIFY(base->isVisible());
        QCOMPARE(PanelWindow::coluna(base, QStringLiteral("Artigo")),
                 (QStringList{"BAIXO", "ART"}));
        QVERIFY(base->column(QStringLiteral("RefForn")).isHidden());
        PanelWindow::escolhe(base, 1);
        QCOMPARE(janela.sArt, QStringLiteral("ART"));
        QCOMPARE(janela.sRefForn, QStringLiteral("PN-001"));
        QCOMPARE(janela.cPreco, PanelShop::moeda("4.5"));
        // An equivalence row leaves the supplier reference as it was.
        w->pesquisa(QStringLiteral("EQ-1"));
        PanelWindow::escolhe(w->grelha(QStringLiteral("GrelhaEq")), 0);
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
        QString tabela;
        QString outra;
        DataGrid *base = precos(modo, tabela, outra);
        frmMain &janela = w->janela();
        const int linhas = base->rowCount();

        // Nothing chosen yet: no question, nothing removed.
        {
            MessageBoxScript nenhuma;
            w->comando(5031);
        }
        PanelWindow::escolhe(base, 1);
        const qint32 id = janela.lIdPreco;
        QVERIFY(id > 0);
        QCOMPARE(quantos(outra, id), 1);

        MessageBoxScript boxes;
        boxes.expect(QStringLiteral("Informação"),
                     QStringLiteral("Vai remover uma consulta\r\nPretende continuar?"), resposta);
        w->comando(5031);
        const bool remove = resposta == MessageBoxButton::Ok;
        QCOMPARE(boxes.shown().constFirst().defaultButton, MessageBoxButton::Cancel);
        QCOMPARE(quantos(tabela, id), remove ? 0 : 1);
        QCOMPARE(base->rowCount(), remove ? linhas - 1 : linhas);
        // The other table's record under the same number stays.
        QCOMPARE(quantos(outra, id), 1);
    }

    void deletingAGridRowAsksAndRemovesOnlyItsRecord_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<MessageBoxButton>("resposta");
        QTest::newRow("customer, No") << 0 << MessageBoxButton::No;
        QTest::newRow("customer, Yes") << 0 << MessageBoxButton::Yes;
        QTest::newRow("supplier, Yes") << 1 << MessageBoxButton::Yes;
    }
    void deletingAGridRowAsksAndRemovesOnlyItsRecord()
    {
        QFETCH(int, modo);
        QFETCH(MessageBoxButton, resposta);
        QString tabela;
        QString outra;
        DataGrid *base = precos(modo, tabela, outra);
        const QStringList antes = PanelWindow::coluna(base, QStringLiteral("Artigo"));
        const qint32 id = Mod_Tools::ValorLong(base->value(1, QStringLiteral("Id")));
        QCOMPARE(quantos(outra, id), 1);

        // The operator selects the row and presses Delete.
        base->setFocus();
        base->selectRow(1);
        MessageBoxScript boxes;
        boxes.expect(QString(), QStringLiteral("Quer apagar a linha ?"), resposta);
        Controls::press(Qt::Key_Delete);
        waitForPostedEvents();
        const MessageBoxRequest &pergunta = boxes.shown().constFirst();
        QCOMPARE(pergunta.icon, MessageBoxIcon::Critical);
        QCOMPARE(pergunta.buttons,
                 (QList<MessageBoxButton>{MessageBoxButton::Yes, MessageBoxButton::No}));
        QCOMPARE(pergunta.defaultButton, MessageBoxButton::No);

        const bool apaga = resposta == MessageBoxButton::Yes;
        QCOMPARE(quantos(tabela, id), apaga ? 0 : 1);
        QStringList depois = antes;
        if (apaga)
            depois.removeAt(1);
        QCOMPARE(PanelWindow::coluna(base, QStringLiteral("Artigo")), depois);
        // Never the other table's record under the same number.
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
        w->abre();
        w->modo(modo);
        const QString codigo = modo == 0 ? QStringLiteral("C1") : QStringLiteral("F1");
        w->terceiro(codigo);
        if (grelha == QLatin1String("GrelhaEq"))
            w->pesquisa(QStringLiteral("ART"));
        DataGrid *g = w->grelha(grelha);
        PanelWindow::activa(g, g->rowCount() - 1);

        const QList<FormBase *> abertas = w->controlo<WorkArea>(QStringLiteral("Area"))->forms();
        QCOMPARE(abertas.size(), 1);
        auto *geral = qobject_cast<frmArtigosGeral *>(abertas.constFirst());
        QVERIFY(geral);
        QVERIFY(geral->isVisible());
        QCOMPARE(geral->bd, &db());
        QCOMPARE(geral->sArt, artigo);
        QCOMPARE(geral->sTerceiro, codigo);
        QCOMPARE(geral->iModo, qint16(modo + 1));
        QCOMPARE(geral->cPreco, preco);
        QVERIFY(!geral->VoltaCarregar);
    }
};

QTEST_MAIN(tst_frmMain_Artigo)
#include "tst_frmMain_Artigo.moc"
