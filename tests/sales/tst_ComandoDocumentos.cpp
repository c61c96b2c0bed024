// The main window's "&Documentos" command: for a customer it opens the sales document editor
// inside the main window once the ERP login succeeded, with the customer and the documents and
// pending items the main window holds; in supplier mode, or without a login, nothing opens.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "SalesShop.h"

#include "main_window/frmMain.h"
#include "platform/ui/CommandBars.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/WorkArea.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Clock.h"
#include "sales/VendasDinheiro.h"

#include <QAction>
#include <QComboBox>
#include <QtTest>

namespace {

const int Documentos = 5005;
const int Terceiro = 5014;

RecordsetPtr documentos()
{
    return Recordset::fromRows(
        {{QStringLiteral("Doc"), FieldType::Text, 20},
         {QStringLiteral("Data"), FieldType::Date, 0},
         {QStringLiteral("Total"), FieldType::Currency, 0}},
        {{QStringLiteral("FAC/A/1"), QDate(2024, 3, 1), QVariant::fromValue(Currency(120))}});
}

} // namespace

class tst_ComandoDocumentos : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_loja;
    std::unique_ptr<frmMain> m_principal;

    template <typename T = QWidget> T *controlo(const QString &nome)
    {
        return Controls::find<T>(m_principal.get(), nome);
    }
    CommandBars *barras() { return controlo<CommandBars>(QStringLiteral("CommandBars")); }
    QList<FormBase *> janelas() { return controlo<WorkArea>(QStringLiteral("Area"))->forms(); }

    // The main window on customer C1 with a consultation row, as the command needs it.
    // One consultation row as the consultation grid holds them: its row change reads these.
    static RecordsetPtr consultas()
    {
        return Recordset::fromRows({{QStringLiteral("Artigo"), FieldType::Text, 15},
                                    {QStringLiteral("Preço"), FieldType::Currency},
                                    {QStringLiteral("Id"), FieldType::Int32},
                                    {QStringLiteral("Obs"), FieldType::Text}},
                                   {{QStringLiteral("A1"), {}, 1, {}}});
    }

    frmMain &principal()
    {
        m_principal = std::make_unique<frmMain>();
        m_principal->show();
        if (!QTest::qWaitForWindowActive(m_principal.get()))
            qWarning("The main window did not become active");
        controlo<kvr_input>(QStringLiteral("Campo"))->setText(QStringLiteral("C1"));
        controlo<DataGrid>(QStringLiteral("gr_Base"))->setRecordset(consultas());
        m_principal->rsDocs = documentos();
        return *m_principal;
    }

    void comando(int id)
    {
        QAction *accao = barras()->action(id);
        QVERIFY(accao->isEnabled());
        accao->trigger();
        waitForPostedEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_loja = std::make_unique<SalesShop>();
        // The customer's invoice, as the main window's documents list names it; issued today,
        // so that its open item is not overdue.
        QCOMPARE(m_loja->storeDocument(QStringLiteral("FAC"), QStringLiteral("C1"),
                                       {{QStringLiteral("A1"), Currency(1), Currency(120)}},
                                       Clock::today()),
                 1);
    }
    void cleanupTestCase() { m_loja.reset(); }
    void cleanup()
    {
        m_principal.reset();
        waitForPostedEvents();
    }

    void opensTheEditorInsideTheMainWindow()
    {
        frmMain &main = principal();
        DialogScript dialogs;
        SalesShop::answerLogin(dialogs);
        comando(Documentos);
        QCOMPARE(janelas().size(), 1);
        auto *editor = qobject_cast<VendasDinheiro *>(janelas().first());
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        // A plain child of the main window, not a window of the screen's own, which the login
        // asked before it was shown must not have made of it.
        QVERIFY(!editor->windowHandle());
        QVERIFY(editor->bFezLogin());
        QCOMPARE(editor->mybd, &m_loja->db());
        QCOMPARE(editor->sCliente, QStringLiteral("C1"));
        QCOMPARE(editor->JanelaPai.data(), &main);
        // The customer's check read its documents again: the ones the main window had.
        QVERIFY(editor->rsDocs && main.rsDocs);
        QCOMPARE(editor->rsDocs->RecordCount(), main.rsDocs->RecordCount());
        QCOMPARE(editor->rsDocs->value(QStringLiteral("Doc")),
                 main.rsDocs->value(QStringLiteral("Doc")));
        QCOMPARE(Controls::find<kvr_input>(editor, QStringLiteral("Campo(4)"))->text(),
                 QStringLiteral("C1"));
        QVERIFY(!Controls::find(editor, QStringLiteral("gr_Doc"))->isHidden());
        QCOMPARE(editor->windowIcon().cacheKey(), main.windowIcon().cacheKey());

        // Closing it from its date field leaves the main window as it was.
        Controls::find(editor, QStringLiteral("DTPicker1(0)"))->setFocus();
        Controls::press(Qt::Key_Escape);
        waitForPostedEvents();
        QVERIFY(janelas().isEmpty());
    }

    void cancelledLoginOpensNothing()
    {
        principal();
        DialogScript dialogs;
        SalesShop::cancelLogin(dialogs);
        comando(Documentos);
        QVERIFY(janelas().isEmpty());
        for (FormBase *janela : FormRegistry::loadedForms())
            QVERIFY(!qobject_cast<VendasDinheiro *>(janela));
    }

    void supplierModeDoesNothing()
    {
        principal();
        QComboBox *modo = barras()->comboBox(Terceiro);
        modo->setFocus();
        QTest::keyClick(modo, Qt::Key_Down);
        waitForPostedEvents();
        QCOMPARE(m_principal->iModo, 2);
        controlo<kvr_input>(QStringLiteral("Campo"))->setText(QStringLiteral("F1"));
        controlo<DataGrid>(QStringLiteral("gr_Base"))->setRecordset(consultas());
        // No login is asked and nothing is said: a dialog or box would fail the scripts.
        DialogScript dialogs;
        MessageBoxScript boxes;
        comando(Documentos);
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(janelas().isEmpty());
    }
};

QTEST_MAIN(tst_ComandoDocumentos)
#include "tst_ComandoDocumentos.moc"
