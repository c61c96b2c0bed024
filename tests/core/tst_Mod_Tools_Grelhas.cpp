// The grid presets: what each list shows (captions, hidden columns, pictures, widths), the
// editing switches each style gives, the grids fitted to their columns, the two column sets of
// the last-sales layout, the plate grid, and a second run of a style leaving "Pintar" alone.

#include "core/Mod_Tools_Grelhas.h"
#include "platform/ui/DataGrid.h"
#include "platform/values/AppError.h"
#include "platform/values/Currency.h"
#include "platform/values/RegionalSettings.h"

#include <QHeaderView>
#include <QtTest>

namespace {

using Preset = void (*)(DataGrid &);

// Builds an in-memory recordset with the given fields and a single blank row. That row gives the
// tests a row 0 to write into, and the fields keep the order of the list, which becomes the order
// of the grid's columns.
RecordsetPtr rows(const QList<QPair<QString, FieldType>> &fields)
{
    QVector<FieldInfo> infos;
    for (const auto &[name, type] : fields)
        infos.append({name, type, 0});
    RecordsetPtr rs = Recordset::createInMemory(infos);
    rs->AddNew();
    rs->Update();
    return rs;
}

// Makes every field Text, for tests that look at captions and widths but not at how typed values
// are displayed.
QList<QPair<QString, FieldType>> textFields(const QStringList &names)
{
    QList<QPair<QString, FieldType>> fields;
    for (const QString &name : names)
        fields.append({name, FieldType::Text});
    return fields;
}

// Walks the columns in index order and skips the hidden ones, so comparing the result checks
// captions, visibility and order at once.
QStringList shownCaptions(DataGrid &grid)
{
    QStringList captions;
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (!grid.column(c).isHidden())
            captions << grid.column(c).caption();
    }
    return captions;
}

// Style, binding and columns, in the order every window applies them.
void load(DataGrid &grid, Preset style, RecordsetPtr rs, Preset columns)
{
    // The columns step finds its columns by field name, so the recordset must be bound before it
    // runs; on an unbound grid there would be no such columns to caption or hide.
    style(grid);
    grid.setRecordset(std::move(rs));
    columns(grid);
}

} // namespace

// Lets the function pointers travel through QVariant as test data. It has to stand at global scope
// and ahead of the first addColumn<Preset>.
Q_DECLARE_METATYPE(Preset)

class tst_Mod_Tools_Grelhas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so the number and date texts
    // expected below rest on the default regional settings and not on what an earlier test left.
    void init() { RegionalSettings::setCurrent(RegionalSettings()); }

    void listsShowTheirColumns_data();
    void listsShowTheirColumns();
    void stylesSetTheEditingSwitches_data();
    void stylesSetTheEditingSwitches();
    void everyStyleGivesTheSharedLook();
    void lastSalesLayoutServesTwoColumnSets();
    void plateGridShowsCodeAndNameAndKeepsTheCustomerKey();
    void secondRunLeavesPintarAsItWas();
    void missingKeyStopsTheLayoutWithAnError();
};

void tst_Mod_Tools_Grelhas::listsShowTheirColumns_data()
{
    QTest::addColumn<Preset>("style");
    QTest::addColumn<Preset>("columns");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<double>("gridWidth"); // 0: not fitted

    const QStringList consultations{"Artigo", "Nome", "Data", "UPC",  "Preço",
                                    "Stock",  "Id",   "Obs",  "Util", "CB"};
    // The Preset(...) casts turn each function into the pointer type the column was declared with;
    // the stream operator deduces its type from the argument and would not match otherwise. Of the
    // ten fields six are shown, and UPC, Id, Obs and CB must be hidden.
    QTest::newRow("customer consultations")
        << Preset(Mod_Tools::EstiloConsultasCliente) << Preset(Mod_Tools::ColunasConsultasCliente)
        << consultations
        << QStringList{"Artigo", "Designação Artigo", "Data", "Preço", "Stock", "Util"} << 0.0;
    QTest::newRow("supplier prices")
        << Preset(Mod_Tools::EstiloConsultasFornecedor)
        << Preset(Mod_Tools::ColunasConsultasFornecedor)
        << QStringList{"Artigo", "NomeArtigo", "RefForn", "Data", "Preço", "Stock", "Id", "Obs"}
        << QStringList{"Artigo", "Designação Artigo", "Data", "Preço", "Stock"} << 0.0;
    // Shared by the next two rows to show that one style and one set of fields can serve two
    // layouts: the search window shows all seven, while the main window's results hide UPC, PCM
    // and Prazo.
    const QStringList search{"Artigo", "NOME", "UPC", "PCM", "Stock", "Prazo", "PVP"};
    QTest::newRow("equivalence search window")
        << Preset(Mod_Tools::EstiloPesquisa) << Preset(Mod_Tools::ColunasPesquisaArtigos) << search
        << QStringList{"Artigo", "Designação Artigo", "UPC",        "PCM",
                       "Stock",  "Stock Prazo",       "Preço Venda"}
        << 0.0;
    QTest::newRow("main window's equivalence results")
        << Preset(Mod_Tools::EstiloPesquisa) << Preset(Mod_Tools::ColunasGrelhaEq) << search
        << QStringList{"Artigo", "Designação Artigo", "Stock", "Preço Venda"} << 0.0;
    QTest::newRow("pending items")
        << Preset(Mod_Tools::EstiloPendentes) << Preset(Mod_Tools::ColunasPendentes)
        << QStringList{"Doc", "Data", "VLDOC", "VLPENDE", "DATAVENC"}
        << QStringList{"Doc.", "Data", "Vlr Doc.", "Vlr Pend.", "Data Vto."} << 7200.0;
    // Again one set of fields with two layouts. The sales editor hides Desc and Valor and its grid
    // is 7600 twips wide; the main window shows all six columns at 10300. A change to a column
    // width in a fitted layout will need the matching total here changed too.
    const QStringList lines{"Artigo", "Descr", "Quant", "PrUnit", "Desc", "Valor"};
    QTest::newRow("sales editor's document lines")
        << Preset(Mod_Tools::EstiloLinhasDoc) << Preset(Mod_Tools::ColunasLinhasVD) << lines
        << QStringList{"Artigo", "Descritivo", "Qtd.", "P.U."} << 7600.0;
    QTest::newRow("main window's document lines")
        << Preset(Mod_Tools::EstiloLinhasDoc) << Preset(Mod_Tools::ColunasLinhasDoc) << lines
        << QStringList{"Artigo", "Descritivo", "Qtd.", "P.U.", "Desc.", "Valor"} << 10300.0;
    QTest::newRow("documents") << Preset(Mod_Tools::EstiloDocumentos)
                               << Preset(Mod_Tools::ColunasDocumentos)
                               << QStringList{"Doc", "Data", "Total"}
                               << QStringList{"Documento", "Data", "Total"} << 0.0;
    QTest::newRow("equivalents") << Preset(Mod_Tools::EstiloEquivalencias)
                                 << Preset(Mod_Tools::ColunaEquivalencia)
                                 << QStringList{"ArtigoEquivalente"} << QStringList{"Equivalência"}
                                 << 0.0;
    // Nome is bound but hidden, here and in the purchases row below, so its value stays readable
    // from the grid without taking up space.
    QTest::newRow("last sales to other customers")
        << Preset(Mod_Tools::EstiloUltimasOutros) << Preset(Mod_Tools::ColunasUltimasOutros)
        << QStringList{"Cliente", "DATA", "Pr", "Nome"}
        << QStringList{"Cliente", "Data Doc.", "Preço"} << 0.0;
    QTest::newRow("last purchases")
        << Preset(Mod_Tools::EstiloUltimasCompras) << Preset(Mod_Tools::ColunasUltimasCompras)
        << QStringList{"Fornecedor", "DATA", "Pr", "Nome"}
        << QStringList{"Fornec.", "Data Doc.", "Preço"} << 0.0;
}

void tst_Mod_Tools_Grelhas::listsShowTheirColumns()
{
    QFETCH(Preset, style);
    QFETCH(Preset, columns);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, shown);
    QFETCH(double, gridWidth);

    DataGrid grid;
    load(grid, style, rows(textFields(fields)), columns);
    QCOMPARE(shownCaptions(grid), shown);
    QCOMPARE(grid.columnCount(), fields.size()); // hidden columns stay bound
    // A width of 0 skips the check, so for those rows the grid's overall width is left unstated.
    if (gridWidth > 0)
        QCOMPARE(grid.widthTwips(), gridWidth);
}

void tst_Mod_Tools_Grelhas::stylesSetTheEditingSwitches_data()
{
    QTest::addColumn<Preset>("style");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("edit");

    QTest::newRow("customer consultations")
        << Preset(Mod_Tools::EstiloConsultasCliente) << false << true << true;
    QTest::newRow("equivalents") << Preset(Mod_Tools::EstiloEquivalencias) << true << true << true;
    // The list's element type converts the plain function names to Preset, so no casts are needed
    // here. All these styles make the grid read-only: no adding, deleting or editing.
    for (const auto &[name, preset] : QList<QPair<const char *, Preset>>{
             {"supplier prices", Mod_Tools::EstiloConsultasFornecedor},
             {"document lines", Mod_Tools::EstiloLinhasDoc},
             {"search", Mod_Tools::EstiloPesquisa},
             {"pending items", Mod_Tools::EstiloPendentes},
             {"documents", Mod_Tools::EstiloDocumentos}})
        QTest::newRow(name) << preset << false << false << false;
    // The last-movement styles leave the switches as the grid was designed (here: all on).
    for (const auto &[name, preset] : QList<QPair<const char *, Preset>>{
             {"last sales", Mod_Tools::EstiloUltimas},
             {"last sales to others", Mod_Tools::EstiloUltimasOutros},
             {"last purchases", Mod_Tools::EstiloUltimasCompras}})
        QTest::newRow(name) << preset << true << true << true;
}

void tst_Mod_Tools_Grelhas::stylesSetTheEditingSwitches()
{
    QFETCH(Preset, style);
    QFETCH(bool, add);
    QFETCH(bool, remove);
    QFETCH(bool, edit);
    DataGrid grid;
    // All three switches are turned on before the style runs. That makes a style that turns one
    // off visible, and gives the last-movement styles a known state to leave alone.
    grid.setAllowAdd(true);
    grid.setAllowDelete(true);
    grid.setAllowEdit(true);
    style(grid);
    QCOMPARE(grid.allowAdd(), add);
    QCOMPARE(grid.allowDelete(), remove);
    QCOMPARE(grid.allowEdit(), edit);
    // Checked for every row, including the styles that leave the switches alone: binding mode must
    // be in place whatever the style does about editing.
    QCOMPARE(grid.dataMode(), DataGrid::DataMode::Bound);
}

void tst_Mod_Tools_Grelhas::everyStyleGivesTheSharedLook()
{
    DataGrid grid;
    // Real field types are used here instead of textFields, since this test looks at how currency,
    // dates and numbers are displayed and at the check box of a Bool column. The shared look is
    // read from this one style.
    load(grid, Mod_Tools::EstiloConsultasCliente,
         rows({{"Artigo", FieldType::Text},
               {"Nome", FieldType::Text},
               {"Data", FieldType::Date},
               {"UPC", FieldType::Currency},
               {"Preço", FieldType::Currency},
               {"Stock", FieldType::Currency},
               {"Id", FieldType::Int32},
               {"Obs", FieldType::Text},
               {"Util", FieldType::Text},
               {"CB", FieldType::Bool}}),
         Mod_Tools::ColunasConsultasCliente);
    QCOMPARE(grid.font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(grid.font().pointSizeF(), 8.0);
    QVERIFY(grid.alternatingRowColors());
    QCOMPARE(grid.palette().color(QPalette::Base), QColor(245, 245, 245));
    QCOMPARE(grid.palette().color(QPalette::AlternateBase), QColor(248, 248, 255));
    QCOMPARE(grid.horizontalHeader()->defaultAlignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    // The colour is dereferenced directly, so the style has to have set one for GroupHeader. The
    // same holds for the font of "Pintar" on the next line.
    QCOMPARE(*grid.style(QStringLiteral("GroupHeader")).backColour(), QColor(213, 222, 242));
    QVERIFY(grid.style(QStringLiteral("Pintar")).font()->bold());

    // Pictures and widths of the layout.
    grid.setValue(0, QStringLiteral("Preço"), QVariant::fromValue(Currency::fromUnits(12345000)));
    // Values are written after the layout is applied, then read back through the model, so the
    // checks below see the text a user would see and not the stored value.
    grid.setValue(0, QStringLiteral("Data"), QDate(2024, 2, 9));
    grid.setValue(0, QStringLiteral("Id"), 1234);
    const int preco = grid.columnIndex(QStringLiteral("Preço"));
    // Currency units are ten-thousandths: 12345000 / 10000 = 1234.5, shown with two decimals, a
    // space between thousands and a decimal comma.
    QCOMPARE(grid.model()->index(0, preco).data().toString(), QStringLiteral("1 234,50"));
    QCOMPARE(grid.model()->index(0, grid.columnIndex(QStringLiteral("Data"))).data().toString(),
             QStringLiteral("09-02-2024"));
    // Id is hidden but still formatted. Its picture groups thousands with a dot where Preço uses a
    // space, so the integer 1234 reads "1.234,00"; the two pictures are not interchangeable.
    QCOMPARE(grid.model()->index(0, grid.columnIndex(QStringLiteral("Id"))).data().toString(),
             QStringLiteral("1.234,00"));
    QCOMPARE(grid.column(QStringLiteral("Nome")).width(), 5100.0);
    QCOMPARE(grid.column(QStringLiteral("Obs")).editLength(), 200);
    // CB is hidden, yet it keeps a check box editor, a default of false and write access. Since
    // this style allows editing the grid as a whole, read-only is decided column by column: Artigo
    // is locked, while Id and CB are not.
    const GridColumn &cb = grid.column(QStringLiteral("CB"));
    QCOMPARE(cb.editor(), GridColumn::Editor::CheckBox);
    QCOMPARE(cb.defaultValue(), QVariant(false));
    QVERIFY(!cb.isReadOnly() && cb.isHidden());
    QVERIFY(!grid.column(QStringLiteral("Id")).isReadOnly());
    QVERIFY(grid.column(QStringLiteral("Artigo")).isReadOnly());
}

// Feeds the same style and the same ColunasUltimas with two different sets of fields. The layout
// has to apply what it finds: Pr in the sales grid, Cliente and Doc in the workshop grid, with
// DATA and Nome common to both and Nome hidden in each.
void tst_Mod_Tools_Grelhas::lastSalesLayoutServesTwoColumnSets()
{
    DataGrid sales;
    load(sales, Mod_Tools::EstiloUltimas,
         rows({{"DATA", FieldType::Date}, {"Pr", FieldType::Currency}, {"Nome", FieldType::Text}}),
         Mod_Tools::ColunasUltimas);
    QCOMPARE(shownCaptions(sales), (QStringList{"Data Doc.", "Preço"}));
    QCOMPARE(sales.column(QStringLiteral("Pr")).format(), QStringLiteral("##,##0.00"));
    QCOMPARE(sales.column(QStringLiteral("Nome")).caption(), QStringLiteral("Nome."));
    // The date is shown as text (the regional short date), without a picture.
    sales.setValue(0, 0, QDate(2024, 3, 1));
    // The field was created as Date, but the layout turns the column into Text. The value set
    // above is still a QDate, so 1 March 2024 must come out as 01-03-2024 through the regional
    // short date.
    QCOMPARE(sales.column(QStringLiteral("DATA")).type(), FieldType::Text);
    QCOMPARE(sales.model()->index(0, 0).data().toString(), QStringLiteral("01-03-2024"));

    DataGrid workshop;
    load(workshop, Mod_Tools::EstiloUltimas, rows(textFields({"Cliente", "DATA", "Doc", "Nome"})),
         Mod_Tools::ColunasUltimas);
    QCOMPARE(shownCaptions(workshop), (QStringList{"Cliente", "Data Doc.", "Doc"}));
    QCOMPARE(workshop.column(QStringLiteral("Cliente")).width(), 800.0);
    QCOMPARE(workshop.column(QStringLiteral("Doc")).editLength(), 15);
    // A missing Pr is accepted here without an error and no column is made for it, unlike the
    // missing Data in missingKeyStopsTheLayoutWithAnError.
    QVERIFY(!workshop.hasColumn(QStringLiteral("Pr")));
}

void tst_Mod_Tools_Grelhas::plateGridShowsCodeAndNameAndKeepsTheCustomerKey()
{
    DataGrid grid;
    RecordsetPtr rs = rows(textFields({"Cliente", "Nome"}));
    // Makes the single row current before a value is written to its first field, Cliente.
    rs->MoveFirst();
    rs->setValue(0, QStringLiteral("C042"));
    // Runs the setup twice on the same grid and recordset, as repeated searches would. Captions,
    // widths and the value must come out the same the second time, so the function may not pile up
    // columns or use up the recordset.
    for (int search = 0; search < 2; ++search) {
        Mod_Tools::GrelhaMatriculas(grid, rs);
        QCOMPARE(shownCaptions(grid), (QStringList{"Código", "Nome"}));
        QCOMPARE(grid.column(0).width(), 1800.0);
        QCOMPARE(grid.column(1).width(), 5100.0);
        // The caption reads "Código", but the column is still found by its field name, Cliente.
        // Code that needs the customer key depends on that name, so renaming the caption must not
        // touch it.
        QCOMPARE(grid.value(0, QStringLiteral("Cliente")).toString(), QStringLiteral("C042"));
        QVERIFY(!grid.allowEdit());
    }
}

void tst_Mod_Tools_Grelhas::secondRunLeavesPintarAsItWas()
{
    DataGrid grid;
    Mod_Tools::EstiloEquivalencias(grid);
    // The first run has to create the "Pintar" style; the red set here stands for a window's own
    // change. The second run must find the style already present and keep the red instead of
    // resetting it.
    grid.style(QStringLiteral("Pintar")).setForeColour(Qt::red);
    Mod_Tools::EstiloEquivalencias(grid);
    QCOMPARE(*grid.style(QStringLiteral("Pintar")).foreColour(), QColor(Qt::red));
}

void tst_Mod_Tools_Grelhas::missingKeyStopsTheLayoutWithAnError()
{
    DataGrid grid;
    Mod_Tools::EstiloDocumentos(grid);
    // Binding succeeds although the Data field is absent; the error comes from the columns step,
    // when it looks that field up. The macro below accepts AppError and fails on other exception
    // types.
    grid.setRecordset(rows(textFields({"Doc", "Total"})));
    QVERIFY_THROWS_EXCEPTION(AppError, Mod_Tools::ColunasDocumentos(grid));
    // What was set before the missing key stays.
    QCOMPARE(grid.column(QStringLiteral("Doc")).caption(), QStringLiteral("Documento"));
    QCOMPARE(grid.column(QStringLiteral("Total")).caption(), QStringLiteral("Total"));
}

// Supplies a main() with a QApplication, which the DataGrid widgets need. The .moc include has to
// follow because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Mod_Tools_Grelhas)
#include "tst_Mod_Tools_Grelhas.moc"
