// How a grid's columns share its width: the design's widths while they fit, scaled together to
// the room when they do not, never narrower than a column's caption, figures and codes; a grid
// and a pick list whose designs are wider than their room show every figure and code whole and a
// long name cut short with its whole text in the tooltip; a width the operator sets by hand
// stays; the rows measured are those on screen.

#include "platform/data/Recordset.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/JanelaLista.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Twips.h"
#include "platform/values/Currency.h"
#include "tests/support/FitCheck.h"

#include <QDate>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <numeric>

using Widths = std::vector<int>;
Q_DECLARE_METATYPE(Widths)

namespace {

// The longest codes the desk shows: an article's code as long as the articles take it, and a
// document's key of the longest type, series and number.
const QString CodigoLongo = QStringLiteral("KITDIST-20D-999");
const QString ChaveLonga = QStringLiteral("NDC/LOJA-BRAGA/2147483601");

// A grid in a window, its columns (key, design width in twips, type) made, 40 empty rows.
struct Grelha
{
    explicit Grelha(std::initializer_list<std::tuple<const char *, int, FieldType>> colunas,
                    const TwipsRect &lugar = {60, 0, 9135, 2000})
    {
        grid->setObjectName(QStringLiteral("gr_Mov"));
        grid->setFont(Fonts::font(QStringLiteral("Verdana"), 8));
        grid->setGeometry(Twips::toPixels(lugar));
        for (const auto &[key, width, type] : colunas) {
            GridColumn &column = grid->addColumn(QString::fromLatin1(key));
            column.setWidth(width);
            column.setType(type);
            if (type == FieldType::Currency)
                column.setFormat(QStringLiteral("## ### ###.00"));
        }
        grid->setRowCount(40);
        window.resize(Twips::toPixels(lugar.left + lugar.width + 265, lugar.height + 200));
    }
    bool mostra()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    QWidget window;
    DataGrid *grid = new DataGrid(&window);
};

// The operator drags the right edge of a column's heading by dx pixels.
void arrasta(DataGrid &grid, int column, int dx)
{
    QHeaderView *header = grid.horizontalHeader();
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const QPoint from(edge, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(header->viewport(), from + QPoint(dx / 2, 0));
    QTest::mouseMove(header->viewport(), from + QPoint(dx, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(dx, 0));
}

} // namespace

class tst_ColumnFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widthsInTheRoom_data()
    {
        QTest::addColumn<Widths>("designs");
        QTest::addColumn<Widths>("minimums");
        QTest::addColumn<int>("room");
        QTest::addColumn<Widths>("expected");
        QTest::newRow("designs that fit stand")
            << Widths{100, 200} << Widths{10, 10} << 400 << Widths{100, 200};
        QTest::newRow("designs too wide are scaled to the room in their proportions")
            << Widths{120, 367, 100} << Widths{10, 10, 10} << 470 << Widths{97, 293, 80};
        QTest::newRow("a figure wider than its design grows into free room")
            << Widths{100, 60} << Widths{10, 80} << 400 << Widths{100, 80};
        QTest::newRow("a figure wider than its scaled share keeps its width, the others give way")
            << Widths{300, 60} << Widths{30, 70} << 240 << Widths{170, 70};
        QTest::newRow("minimums that do not fit are kept, wider than the room")
            << Widths{50, 50} << Widths{70, 80} << 100 << Widths{70, 80};
        QTest::newRow("no columns") << Widths{} << Widths{} << 100 << Widths{};
    }
    void widthsInTheRoom()
    {
        QFETCH(Widths, designs);
        QFETCH(Widths, minimums);
        QFETCH(int, room);
        QFETCH(Widths, expected);
        std::vector<ColumnFit::Column> columns;
        for (std::size_t i = 0; i < designs.size(); ++i)
            columns.push_back({designs[i], minimums[i]});
        const Widths widths = ColumnFit::widths(columns, room);
        QCOMPARE(widths, expected);
        for (std::size_t i = 0; i < widths.size(); ++i)
            QVERIFY(widths[i] >= minimums[i]);
    }

    void figuresAndCodesOfDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("figure");
        QTest::newRow("amount") << "99 999,99" << true;
        QTest::newRow("negative amount") << "-1.234,50" << true;
        QTest::newRow("date") << "05-12-2026" << true;
        QTest::newRow("date and time") << "05-12-2026 18:34:00" << true;
        QTest::newRow("cascading discount") << "10+5" << true;
        QTest::newRow("code of digits") << "82 05 485 863" << true;
        QTest::newRow("document key") << "FAC/A/542" << false;
        QTest::newRow("name") << "Filtro de óleo" << false;
        QTest::newRow("separators alone") << " ,. " << false;
    }
    void figuresAndCodesOfDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, figure);
        QCOMPARE(ColumnFit::isFigure(text), figure);
    }

    // The attendance sheet's three columns (8,800 twips) in its 9,135-twip grid, with the row
    // selector and a scroll bar: the price stays whole, a long description ends in "…" and
    // shows whole in its tooltip.
    void aGridTooNarrowForItsDesignCutsNoFigure()
    {
        Grelha g({{"Artigo", 1800, FieldType::Text},
                  {"Descr", 5500, FieldType::Text},
                  {"Preco", 1500, FieldType::Currency}});
        DataGrid *grid = g.grid;
        const QString nome = QStringLiteral("Kit de distribuição completo com bomba de água, "
                                            "tensor e rolamentos, motor 2.0 D");
        grid->setValue(0, 0, QStringLiteral("LONGO-1"));
        grid->setValue(0, 1, nome);
        grid->setValue(0, 2, QVariant::fromValue(Currency(99999.99)));
        grid->setValue(1, 2, QVariant::fromValue(Currency(5.39)));
        QVERIFY(g.mostra());

        const QStringList cortes = FitCheck::cuts(&g.window);
        QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join(QLatin1Char('\n'))));
        // Scaled, in the design's proportions, to the grid's view.
        int total = 0;
        for (int c = 0; c < 3; ++c)
            total += grid->columnWidth(c);
        QCOMPARE(total, grid->viewport()->width());
        QVERIFY(grid->columnWidth(1) < Twips::toPixels(5500));
    }

    // Codes are read aloud at the counter like prices: a column of them is as wide as its
    // longest, the name beside it giving way; a column not known to hold codes would cut them,
    // and the check says so.
    void aColumnOfCodesIsNeverCut_data()
    {
        QTest::addColumn<bool>("codigos");
        QTest::newRow("columns of codes") << true;
        QTest::newRow("columns not said to hold codes") << false;
    }
    void aColumnOfCodesIsNeverCut()
    {
        QFETCH(bool, codigos);
        // Designs too narrow for the codes, in a grid wide enough for them and a name.
        Grelha g({{"Doc", 1100, FieldType::Text},
                  {"Artigo", 900, FieldType::Text},
                  {"Nome", 3000, FieldType::Text},
                  {"Total", 1000, FieldType::Currency}},
                 {120, 360, 7200, 2400});
        for (const char *chave : {"Doc", "Artigo"})
            g.grid->column(QString::fromLatin1(chave)).setHoldsCodes(codigos);
        g.grid->setValue(0, 0, ChaveLonga);
        g.grid->setValue(0, 1, CodigoLongo);
        g.grid->setValue(0, 2, QStringLiteral("Óleo de motor 5W30 sintético, lata de 5 litros"));
        g.grid->setValue(0, 3, QVariant::fromValue(Currency(99999.99)));
        QVERIFY(g.mostra());
        const QStringList cortes = FitCheck::cuts(&g.window, {CodigoLongo, ChaveLonga});
        if (codigos) {
            QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join(QLatin1Char('\n'))));
            QVERIFY(g.grid->columnWidth(2) < Twips::toPixels(3000));
        } else {
            QCOMPARE(cortes.size(), 2);
            for (const QString &corte : cortes)
                QVERIFY2(corte.endsWith(QLatin1String("(a code is never cut)")), qPrintable(corte));
        }
    }

    // A column the operator widens or narrows by dragging its heading keeps that width when the
    // rows change, when the grid is resized and when the rows are laid out anew; the others
    // share the rest.
    void aWidthSetByHandStays_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<int>("arrasto");
        QTest::newRow("wider, a cell changed") << "celula" << 60;
        QTest::newRow("narrower, a cell changed") << "celula" << -40;
        QTest::newRow("wider, rows added") << "linhas" << 60;
        QTest::newRow("wider, the grid resized") << "tamanho" << 60;
    }
    void aWidthSetByHandStays()
    {
        QFETCH(QString, mudanca);
        QFETCH(int, arrasto);
        Grelha g({{"Artigo", 1800, FieldType::Text},
                  {"Descr", 4000, FieldType::Text},
                  {"Preco", 1500, FieldType::Currency}});
        QVERIFY(g.mostra());
        DataGrid &grid = *g.grid;
        const int antes = grid.columnWidth(1);
        arrasta(grid, 1, arrasto);
        const int largura = grid.columnWidth(1);
        QCOMPARE(largura, antes + arrasto);

        if (mudanca == QLatin1String("celula"))
            grid.setValue(0, 2, QVariant::fromValue(Currency(1234.5)));
        else if (mudanca == QLatin1String("linhas"))
            grid.addRows(10);
        else
            grid.resize(grid.width() - 50, grid.height());
        QTRY_COMPARE(grid.columnWidth(1), largura);
        // The others keep to the room that is left: nothing is pushed out of the view.
        QVERIFY(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2) <=
                grid.viewport()->width());
    }

    // Only the rows on screen are measured: a list of any length is fitted at the cost of a
    // page, and a wider figure further down widens its column when it is scrolled to.
    void theRowsOnScreenAreMeasured()
    {
        Grelha g({{"Artigo", 1800, FieldType::Text},
                  {"Descr", 4000, FieldType::Text},
                  {"Preco", 900, FieldType::Currency}});
        DataGrid &grid = *g.grid;
        grid.setRowCount(10000);
        for (int r = 0; r < grid.rowCount(); ++r)
            grid.setValue(r, 2, QVariant::fromValue(Currency(1.5)));
        grid.setValue(9000, 2, QVariant::fromValue(Currency(99999999.99)));
        QVERIFY(g.mostra());
        const int estreita = grid.columnWidth(2);
        grid.scrollTo(grid.model()->index(9000, 2));
        QTRY_VERIFY(grid.columnWidth(2) > estreita);
        const QStringList cortes = FitCheck::cuts(&g.window);
        QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join(QLatin1Char('\n'))));
    }

    // A pick list whose design is wider than its window: its dates and times whole.
    void aPickListTooNarrowForItsDesignCutsNoFigure()
    {
        auto rows = Recordset::createInMemory({{QStringLiteral("Id"), FieldType::Int32, 0},
                                               {QStringLiteral("Nome"), FieldType::Text, 80},
                                               {QStringLiteral("Data"), FieldType::DateTime, 0}});
        rows->AddNew();
        rows->setValue(0, 1);
        rows->setValue(1, QStringLiteral("Jogo de pastilhas de travão dianteiras FEROLO Toyota "
                                         "Yaris 1.0 VVT-i"));
        rows->setValue(2, QDateTime(QDate(2026, 12, 5), QTime(18, 34)));
        rows->Update();
        JanelaLista lista;
        lista.Titulo = QStringLiteral("Consulta de Preços");
        lista.Largura = 4000;
        lista.Recordset = rows;
        lista.Colunas(1).width = 600;
        lista.Colunas(2).width = 3000;
        lista.Colunas(3).width = 1500;
        QStringList cortes;
        ModalDialogHookGuard hook([&cortes](QDialog &dialog) {
            cortes = FitCheck::cuts(&dialog);
            dialog.reject();
        });
        lista.Mostra();
        QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(tst_ColumnFit)
#include "tst_ColumnFit.moc"
