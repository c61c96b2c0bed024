// The settings window: both rows shown, saved by column name and read back, cancel, Esc, and
// number fields that refuse what is not a number.

#include "Controls.h"
#include "DialogScript.h"
#include "MessageBoxScript.h"
#include "PostedEvents.h"
#include "TestDatabase.h"

#include "core/Mod_Tools.h"
#include "core/Parametros.h"
#include "core/mod_main.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/RegionalSettings.h"
#include "tools/ShopDatabase.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// The fields share one object name and are told apart by index, so the index decides which column
// a test touches: 0 is Armazem, 4 SerieFac, 21 TopVendas, 23 MrgMinima, and 28 the months.
kvr_input *campo(QWidget *w, int i)
{
    return Controls::find<kvr_input>(w, QStringLiteral("kvr_input1"), i);
}

void escreve(QWidget *w, int i, const QString &texto)
{
    kvr_input *c = campo(w, i);
    // Controls::type is given no widget, so the keys go to whatever has the focus; the field has
    // to take it first.
    c->setFocus();
    c->setText(QString());
    Controls::type(texto);
}

} // namespace

// A test drives the window through abre while it is modal, then reads the table through linha to
// see what was stored. QCOMPARE inside the operator lambda returns from that lambda alone: a
// failed check there skips the remaining clicks, and the test function still runs its own checks
// afterwards.
class tst_Parametros : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    // A column name cannot be a bound parameter, so it is put into the SQL text, while the row
    // number is bound. A missing row gives a marker text, which keeps it apart from a row whose
    // column is null or empty.
    QVariant linha(int numero, const char *coluna)
    {
        RecordsetPtr rs =
            db().AbreRecordset(QStringLiteral("SELECT %1 FROM kvr_Parametros WHERE Numero = ?")
                                   .arg(QLatin1String(coluna)),
                               {numero});
        return rs->Eof() ? QVariant(QStringLiteral("<no row>")) : rs->value(0);
    }

    // Opens the window modal and lets the operator act on it; true when it closed.
    bool abre(const std::function<void(Parametros &)> &operador, qint16 tipo = 0)
    {
        Parametros janela;
        janela.mybd = &db();
        janela.Tipo = tipo;
        bool fechou = false;
        DialogScript dialogs;
        // Registered before showModal, which does not return until the window is gone; the lambda
        // runs inside that call.
        dialogs.expect<Parametros>([&](Parametros &w) {
            operador(w);
            waitForPostedEvents();
            // Read here, while the script still runs. Cases that expect the window to stay open
            // also need showModal to return, so afterwards its visibility would no longer tell the
            // two apart.
            fechou = !w.isVisible();
        });
        janela.showModal();
        return fechou;
    }

private Q_SLOTS:
    void init()
    {
        // The regional settings, rsParametros and MesesPesquisaPrecos outlive a test, so they are
        // set again here; otherwise a save in one test could show in the next.
        RegionalSettings::setCurrent(RegionalSettings());
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        // UPDATE relies on createSchema having made rows 1 and 2. TopVendas and TopCompras get
        // different numbers so that exchanged columns show, and Moeda is null to test how a null
        // column is displayed.
        db().Executa(QStringLiteral("UPDATE kvr_Parametros SET Armazem = 'A1', SerieFac = 'F2026', "
                                    "Moeda = NULL, TipoPreco = 1, TopVendas = 7, TopCompras = 8, "
                                    "MrgMinima = 15 WHERE Numero = 1"));
        // Row 2 keeps the number of months shown in field 28 in its Armazem column.
        db().Executa(QStringLiteral("UPDATE kvr_Parametros SET Armazem = '4' WHERE Numero = 2"));
        rsParametros.reset();
        MesesPesquisaPrecos = QStringLiteral("4");
    }
    void cleanup()
    {
        // The windows are unloaded and their posted events run while the database still exists.
        // The shared recordset, which was read from it, is let go before it too.
        FormRegistry::unloadAll();
        waitForPostedEvents();
        rsParametros.reset();
        m_shop.reset();
    }

    // Some fields are changed and others left alone, so a value saved to the wrong column is
    // caught. TopCompras goes from 8 to 12 while TopVendas must stay 7; the months go from 4 to 3
    // and must land in row 2, while Armazem of row 1 stays A1.
    void showsBothRowsAndSavesThemByName()
    {
        const bool fechou = abre([&](Parametros &w) {
            QCOMPARE(campo(&w, 0)->text(), QStringLiteral("A1"));
            QCOMPARE(campo(&w, 4)->text(), QStringLiteral("F2026"));
            QCOMPARE(campo(&w, 2)->text(), QString()); // null column
            QCOMPARE(campo(&w, 21)->text(), QStringLiteral("7"));
            QCOMPARE(campo(&w, 23)->text(), QStringLiteral("15"));
            QCOMPARE(campo(&w, 28)->text(), QStringLiteral("4"));
            auto *combo = Controls::find<ComboBox>(&w, QStringLiteral("Combo1"));
            // TipoPreco is stored as the position in the list: 1 selects the second entry, and
            // choosing entry 0 below must store 0.
            QCOMPARE(combo->listIndex(), 1);
            QCOMPARE(combo->text(), QStringLiteral("Pço Cliente"));

            escreve(&w, 1, QStringLiteral("S9"));
            escreve(&w, 18, QStringLiteral("ORC26"));
            escreve(&w, 22, QStringLiteral("12"));
            escreve(&w, 28, QStringLiteral("3"));
            combo->setListIndex(0);
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        QVERIFY(fechou);
        QCOMPARE(linha(1, "Armazem").toString(), QStringLiteral("A1"));
        QCOMPARE(linha(1, "Sector").toString(), QStringLiteral("S9"));
        QCOMPARE(linha(1, "SerieOrc").toString(), QStringLiteral("ORC26"));
        QCOMPARE(linha(1, "SerieFac").toString(), QStringLiteral("F2026"));
        QCOMPARE(Mod_Tools::ValorLong(linha(1, "TopCompras")), 12);
        QCOMPARE(Mod_Tools::ValorLong(linha(1, "TopVendas")), 7);
        QCOMPARE(Mod_Tools::ValorMoeda(linha(1, "MrgMinima")), Currency(15));
        QCOMPARE(Mod_Tools::ValorLong(linha(1, "TipoPreco")), 0);
        QCOMPARE(linha(2, "Armazem").toString(), QStringLiteral("3"));
        // The readers see the saved row at once; the months wait for the next start.
        QVERIFY(rsParametros);
        QCOMPARE(Mod_Tools::ValorLong(rsParametros->value(QStringLiteral("TopCompras"))), 12);
        QCOMPARE(MesesPesquisaPrecos, QStringLiteral("4"));
    }

    // Text that is not an entry of the list leaves no entry selected, and that is stored as -1,
    // which differs from 0, the first entry.
    void typedOverPriceTypeIsStoredAsNone()
    {
        abre([&](Parametros &w) {
            auto *combo = Controls::find<ComboBox>(&w, QStringLiteral("Combo1"));
            combo->setFocus();
            combo->lineEdit()->selectAll();
            Controls::type(QStringLiteral("Outro"));
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        QCOMPARE(Mod_Tools::ValorLong(linha(1, "TipoPreco")), -1);
    }

    void missingRowsAreCreated_data()
    {
        QTest::addColumn<QString>("apagar");
        QTest::addColumn<QString>("mesesMostrados");
        QTest::addColumn<QString>("mesesGuardados");
        // Without row 1 no field is filled, so the months are empty and store as 0.
        QTest::newRow("both rows missing") << "DELETE FROM kvr_Parametros"
                                           << ""
                                           << "0";
        // Row 1 still fills the other fields; the months fall back to 6, and saving then writes
        // that 6 to the new row 2.
        QTest::newRow("row 2 missing: six months") << "DELETE FROM kvr_Parametros WHERE Numero = 2"
                                                   << "6"
                                                   << "6";
    }
    void missingRowsAreCreated()
    {
        QFETCH(QString, apagar);
        QFETCH(QString, mesesMostrados);
        QFETCH(QString, mesesGuardados);
        db().Executa(apagar);
        abre([&](Parametros &w) {
            QCOMPARE(campo(&w, 28)->text(), mesesMostrados);
            escreve(&w, 3, QStringLiteral("FT"));
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        QCOMPARE(linha(1, "TpDocFac").toString(), QStringLiteral("FT"));
        QCOMPARE(linha(2, "Armazem").toString(), mesesGuardados);
        QCOMPARE(Mod_Tools::ValorLong(linha(2, "TopVendas")), 0);
        QCOMPARE(Mod_Tools::ValorLong(linha(2, "TipoPreco")), 0);
        QCOMPARE(linha(2, "SerieFac").toString(), QString());
    }

    void cancelRestoresTheStoredValues_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("opened by the menu: stays open") << 0 << false;
        QTest::newRow("Tipo -1: closes") << -1 << true;
    }
    // Tipo decides what the button does with the window: with 0 it stays open, shows F2026 and 4
    // again and puts the focus on the first field; with -1 it closes. The stored row is unchanged
    // in both cases.
    void cancelRestoresTheStoredValues()
    {
        QFETCH(int, tipo);
        QFETCH(bool, fecha);
        bool fechou = abre(
            [&](Parametros &w) {
                escreve(&w, 4, QStringLiteral("XX"));
                escreve(&w, 28, QStringLiteral("9"));
                Controls::click(Controls::find(&w, QStringLiteral("btCancelar")));
                if (fecha)
                    return;
                QCOMPARE(campo(&w, 4)->text(), QStringLiteral("F2026"));
                QCOMPARE(campo(&w, 28)->text(), QStringLiteral("4"));
                QCOMPARE(Controls::focused(), campo(&w, 0));
            },
            qint16(tipo));
        QCOMPARE(fechou, fecha);
        QCOMPARE(linha(1, "SerieFac").toString(), QStringLiteral("F2026"));
    }

    void escapeMovesBackOrClosesFromTheFirstField_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("anterior"); // empty: the window closes
        QTest::newRow("Armazém closes") << 0 << "";
        QTest::newRow("Sector back to Armazém") << 1 << "kvr_input1(0)";
        // The step back does not simply lower the index: from field 21 it goes to the combo, not
        // to field 20.
        QTest::newRow("Últimas Vendas back to Combo1") << 21 << "Combo1";
        QTest::newRow("Meses back one field") << 28 << "kvr_input1(27)";
    }
    void escapeMovesBackOrClosesFromTheFirstField()
    {
        QFETCH(int, indice);
        QFETCH(QString, anterior);
        QString focado;
        const bool fechou = abre([&](Parametros &w) {
            escreve(&w, indice, QStringLiteral("7"));
            Controls::press(Qt::Key_Escape);
            waitForPostedEvents();
            if (w.isVisible())
                focado = Controls::focused()->objectName();
        });
        QCOMPARE(fechou, anterior.isEmpty());
        if (!fechou)
            QCOMPARE(focado, anterior);
        // Nothing was saved either way.
        QCOMPARE(linha(1, "Armazem").toString(), QStringLiteral("A1"));
    }

    void numberFieldsRefuseWhatIsNotANumber_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("months") << 28 << "três"
                                << "Campo obrigatório [Meses].";
        QTest::newRow("margin") << 23 << "1-2"
                                << "Campo obrigatório [Margem Mínima].";
        QTest::newRow("last sales") << 21 << "-"
                                    << "Campo obrigatório [Últimas Vendas].";
    }
    void numberFieldsRefuseWhatIsNotANumber()
    {
        QFETCH(int, indice);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        const bool fechou = abre([&](Parametros &w) {
            // A valid change made first: if saving wrote some columns before meeting the bad
            // number, SerieFac would become NOVA.
            escreve(&w, 4, QStringLiteral("NOVA"));
            // Set directly instead of typed, so the text reaches the check on saving whatever the
            // field does with keystrokes.
            campo(&w, indice)->setText(texto);
            {
                MessageBoxScript boxes;
                boxes.expect(mensagem, MessageBoxButton::Ok);
                Controls::click(Controls::find(&w, QStringLiteral("btConf")));
            }
            QCOMPARE(Controls::focused(), campo(&w, indice));
        });
        QVERIFY(!fechou);
        QCOMPARE(linha(1, "SerieFac").toString(), QStringLiteral("F2026"));
        QCOMPARE(linha(2, "Armazem").toString(), QStringLiteral("4"));
    }

    // An empty number field is accepted, unlike a lone minus: 7 and 15 both become 0, and the
    // window raises no objection.
    void emptyNumberFieldsStoreZero()
    {
        abre([&](Parametros &w) {
            campo(&w, 21)->setText(QString());
            campo(&w, 23)->setText(QString());
            Controls::click(Controls::find(&w, QStringLiteral("btConf")));
        });
        QCOMPARE(Mod_Tools::ValorLong(linha(1, "TopVendas")), 0);
        QCOMPARE(Mod_Tools::ValorMoeda(linha(1, "MrgMinima")), Currency());
    }

    void exitKeepsTheSettingsReadersSee()
    {
        // Loads row 1 into the recordset the rest of the program reads, so the test can tell
        // whether leaving by btSair replaces it: both it and the table must keep 7, not 99.
        Mod_Tools::LerParametros(db(), 1, rsParametros);
        const bool fechou = abre([&](Parametros &w) {
            escreve(&w, 21, QStringLiteral("99"));
            Controls::click(Controls::find(&w, QStringLiteral("btSair")));
        });
        QVERIFY(fechou);
        QCOMPARE(Mod_Tools::ValorLong(rsParametros->value(QStringLiteral("TopVendas"))), 7);
        QCOMPARE(Mod_Tools::ValorLong(linha(1, "TopVendas")), 7);
    }
};

QTEST_MAIN(tst_Parametros)
#include "tst_Parametros.moc"
