// How a grid's columns share its width: the design's widths while they fit, scaled together to
// the room when they do not, never narrower than a column's caption and figures; a grid and a
// pick list whose designs are wider than their room show every figure whole and a long name
// cut short with its whole text in the tooltip.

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
#include <QTest>

#include <numeric>

using Widths = std::vector<int>;
Q_DECLARE_METATYPE(Widths)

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
        QWidget window;
        auto *grid = new DataGrid(&window);
        grid->setObjectName(QStringLiteral("gr_Mov"));
        grid->setFont(Fonts::font(QStringLiteral("Verdana"), 8));
        grid->setGeometry(Twips::toPixels(60, 0, 9135, 2000));
        for (const auto &[key, width, type] : {std::tuple{"Artigo", 1800, FieldType::Text},
                                               {"Descr", 5500, FieldType::Text},
                                               {"Preco", 1500, FieldType::Currency}}) {
            GridColumn &column = grid->addColumn(QString::fromLatin1(key));
            column.setWidth(width);
            column.setType(type);
            if (type == FieldType::Currency)
                column.setFormat(QStringLiteral("## ### ###.00"));
        }
        grid->setRowCount(40);
        const QString nome = QStringLiteral("Kit de distribuição completo com bomba de água, "
                                            "tensor e rolamentos, motor 2.0 D");
        grid->setValue(0, 0, QStringLiteral("LONGO-1"));
        grid->setValue(0, 1, nome);
        grid->setValue(0, 2, QVariant::fromValue(Currency(99999.99)));
        grid->setValue(1, 2, QVariant::fromValue(Currency(5.39)));
        window.resize(Twips::toPixels(9400, 2200));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList cortes = FitCheck::cuts(&window);
        QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join(QLatin1Char('\n'))));
        // Scaled, in the design's proportions, to the grid's view.
        int total = 0;
        for (int c = 0; c < 3; ++c)
            total += grid->columnWidth(c);
        QCOMPARE(total, grid->viewport()->width());
        QVERIFY(grid->columnWidth(1) < Twips::toPixels(5500));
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
