#pragma once
// A small shop for the article information windows: an article with sales to three customers,
// purchases from two suppliers, workshop documents and equivalent codes; an article without
// movements; the settings row limiting the sales and purchase grids. Also the host window the
// main window stands for, and the grid rows as the operator reads them.

#include "PlainMoney.h"

#include "core/Mod_Tools.h"
#include "core/mod_main.h"
#include "equivalence_library/Ostrevan.h"
#include "platform/data/AcessoDados.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WorkArea.h"
#include "tools/ShopDatabase.h"

#include <QDate>
#include <QMainWindow>
#include <QStringList>
#include <QTest>

namespace ArticleMovementsShop {

inline const QDate Dia(2025, 3, 31);

inline void document(AcessoDados &db, const QString &type, int number, int daysAgo,
                     const QString &party, int tpterc, int areag, int natconta, int tpfstc,
                     double quant, double valor)
{
    db.Executa(QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, SERIE, ANO, NNUMDOC, DATA, TERCEIRO, "
                              "TPTERC, AREAG, NATCONTA, TPFSTC, NVIAS) "
                              "VALUES (?, 'A', 2025, ?, ?, ?, ?, ?, ?, ?, 0)"),
               {type, number, Dia.addDays(-daysAgo), party, tpterc, areag, natconta, tpfstc});
    db.Executa(QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, SERIE, ANO, NNUMDOC, NumLinha, "
                              "ARTIGO, QUANT, VALOR) VALUES (?, 'A', 2025, ?, 1, 'ART', ?, ?)"),
               {type, number, quant, valor});
}

inline void equivalent(AcessoDados &db, const QString &parent, QString code)
{
    auto library = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
    library->setBd(db);
    library->setCodigo(parent);
    QVERIFY(library->Equivalencia_Escrever(code));
}

// TopVendas 3 and TopCompras 2, read into the settings record as the main window reads it.
inline void create(AcessoDados &db)
{
    ShopDatabase::createSchema(db);
    db.Executa(
        QStringLiteral(
            "INSERT INTO ARTIGOS (CODIGO, NOME, ABREV, GRUPO, FAMILIA, SUBFAMIL, STDISP, VLREXIST, "
            "ULTPRCOM, DTULTCP, OBSERV, BLNOTAS, PVPSIVA, PVALSIVA, PVP3_SEM_IVA) "
            "VALUES ('ART', 'Filtro de óleo', 'Filtro', '10', '101', '1011', 1234.5, 35, 4.75, ?, "
            "'Ver medidas', 'Serve os motores 1.9 e 2.0', 12.5, 1234.5, 9.99)"),
        {QDate(2025, 2, 14)});
    db.Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, PVPSIVA, PVALSIVA, PVP3_SEM_IVA) "
                              "VALUES ('SEM', 'Junta da cabeça', 3, 2.5, 2)"));
    db.Executa(QStringLiteral("INSERT INTO GRUPOS (COD, DESCR) VALUES ('10', ' Filtros ')"));
    db.Executa(
        QStringLiteral("INSERT INTO FAMILIA (GRUPO, COD, DESCR) VALUES ('10', '101', 'Óleo')"));
    db.Executa(QStringLiteral("INSERT INTO SUBFAMIL (GRUPO, FAMILIA, COD, DESCR) VALUES ('10', "
                              "'101', '1011', 'Ligeiros')"));
    const struct
    {
        const char *code;
        const char *name;
    } customers[] = {{"C1", "Oficina Alfa"}, {"C2", "Auto Beta"}, {"C3", "Carlos Gama"}};
    int number = 100;
    for (const auto &c : customers)
        db.Executa(QStringLiteral("INSERT INTO CLIENTES (CODIGO, NUMERO, NOME) VALUES (?, ?, ?)"),
                   {QString::fromUtf8(c.code), ++number, QString::fromUtf8(c.name)});
    db.Executa(QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME) VALUES ('F1', 'Peças Norte')"));
    db.Executa(
        QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME) VALUES ('F2', 'Distribuidora Sul')"));

    const auto sale = [&](int n, int daysAgo, const char *customer, double q, double v) {
        document(db, QStringLiteral("FAC"), n, daysAgo, QString::fromUtf8(customer), 2, 4, 1, 2, q,
                 v);
    };
    sale(1, 30, "C1", 2, 25);   // 12.50
    sale(2, 10, "C1", 1, 11.9); // 11.90
    sale(3, 20, "C2", 4, 46);   // 11.50
    sale(4, 5, "C3", 1, 13);    // 13.00
    sale(5, 2, "C2", 1, 12.4);  // 12.40
    const auto purchase = [&](int n, int daysAgo, const char *supplier, double q, double v) {
        document(db, QStringLiteral("VFA"), n, daysAgo, QString::fromUtf8(supplier), 1, 4, 1, 1, q,
                 v);
    };
    purchase(1, 40, "F1", 10, 47.5); // 4.75
    purchase(2, 15, "F2", 5, 24);    // 4.80
    purchase(3, 60, "F1", 2, 9);     // 4.50
    const char *workshop[] = {"C3", "C1", "C2", "C3", "C1"};
    for (int i = 0; i < 5; ++i)
        document(db, QStringLiteral("FO"), i + 1, 8 - i, QString::fromUtf8(workshop[i]), 2, 0, 0, 0,
                 1, 10);

    for (const char *code : {"EQ-1", "AB 77", "Z9"})
        equivalent(db, QStringLiteral("ART"), QString::fromUtf8(code));
    // One equivalent code of two articles: no single card to show.
    equivalent(db, QStringLiteral("ART"), QStringLiteral("MULTI"));
    equivalent(db, QStringLiteral("SEM"), QStringLiteral("MULTI"));

    db.Executa(
        QStringLiteral("UPDATE kvr_Parametros SET TopVendas = 3, TopCompras = 2 WHERE Numero = 1"));
    Mod_Tools::LerParametros(db, 1, rsParametros);
}

// The date as days before Dia, so that rows read as "C2|-2|12.40".
inline QString row(const DataGrid &grid, int r, const QString &codeKey)
{
    const QString code = codeKey.isEmpty() ? QString() : grid.value(r, codeKey).toString();
    const QDate date = grid.value(r, QStringLiteral("DATA")).toDate();
    const Currency price = Mod_Tools::ValorMoeda(grid.value(r, QStringLiteral("Pr")));
    return QStringLiteral("%1|%2|%3")
        .arg(code)
        .arg(date.isValid() ? date.daysTo(Dia) : 99999)
        .arg(plainMoney(price));
}

inline QStringList rows(const DataGrid &grid, const QString &codeKey)
{
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out << row(grid, r, codeKey);
    return out;
}

// The main window as far as these windows see it: a working area to be shown in.
struct Host
{
    Host()
    {
        window.setCentralWidget(area);
        window.resize(1400, 1000);
        window.show();
    }

    QMainWindow window;
    WorkArea *area = new WorkArea;
};

} // namespace ArticleMovementsShop
