#pragma once
// A small shop for the attendance windows, on the article movements shop (ART with sales to C1,
// C2 and C3, purchases from F1 and F2, equivalent codes EQ-1, AB 77, Z9 and MULTI, the last also
// SEM's; TopVendas 3, TopCompras 2): customer C1's newest sales of ART with their unit prices
// and, newer still, lines that must not count; more sales and purchases than the attendance
// grids show; eleven supplier prices of ART; an article for the panel's pictures (PIC) and one
// never sold (NOV); C1's and C2's stored consultations; the operator "ana".

#include "tests/articles/ArticleMovementsShop.h"

#include "core/cl_Utilizadores.h"
#include "core/mod_main.h"
#include "platform/data/AcessoDados.h"
#include "platform/values/Clock.h"

#include <QDateTime>
#include <QTest>

namespace AttendanceShop {

using ArticleMovementsShop::Dia;

inline const QString Operador = QStringLiteral("ana");
inline const QString Senha = QStringLiteral("Sal-42");
// The tests' clock: two days after the documents' day.
inline const QDateTime Agora(QDate(2025, 4, 2), QTime(10, 30));
inline const QString Info = QStringLiteral("Informação");

// One document of one line, with its unit price as the ERP stores it.
struct Linha
{
    const char *tipo;
    int numero;
    int diasAntes;
    const char *terceiro;
    double quant;
    double valor;
    double prunit;
    const char *artigo = "ART";
    int tpterc = 2;
    int nvias = 0;
    const char *serie = "A";
};

inline void documento(AcessoDados &db, const Linha &l)
{
    const bool compra = l.tpterc == 1;
    db.Executa(QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, SERIE, ANO, NNUMDOC, DATA, TERCEIRO, "
                              "TPTERC, AREAG, NATCONTA, TPFSTC, NVIAS) "
                              "VALUES (?, ?, 2025, ?, ?, ?, ?, 4, 1, ?, ?)"),
               {QString::fromUtf8(l.tipo), QString::fromUtf8(l.serie), l.numero,
                Dia.addDays(-l.diasAntes), QString::fromUtf8(l.terceiro), l.tpterc, compra ? 1 : 2,
                l.nvias});
    db.Executa(
        QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, SERIE, ANO, NNUMDOC, NumLinha, "
                       "ARTIGO, QUANT, VALOR, PRUNIT) VALUES (?, ?, 2025, ?, 1, ?, ?, ?, ?)"),
        {QString::fromUtf8(l.tipo), QString::fromUtf8(l.serie), l.numero,
         QString::fromUtf8(l.artigo), l.quant, l.valor, l.prunit});
}

inline void consulta(AcessoDados &db, const QString &cliente, const QString &artigo,
                     const QDateTime &data, double preco, const QVariant &quantidade,
                     const QString &obs = QString())
{
    db.Executa(QStringLiteral("INSERT INTO kvr_Precos_Clientes (Cliente, Artigo, Data, Preco, "
                              "Quantidade, Obs, Utilizador) VALUES (?, ?, ?, ?, ?, ?, 'x')"),
               {cliente, artigo, data, preco, quantidade, obs});
}

inline QDateTime dia(int diasAntes, int hora)
{
    return QDateTime(Dia.addDays(-diasAntes), QTime(hora, 0));
}

// C1's four consultations (one of an article the ERP no longer has, two at one moment, one
// without quantity) and C2's one; every other consultation and every need goes.
inline void consultas(AcessoDados &db)
{
    db.Executa(QStringLiteral("DELETE FROM kvr_Precos_Clientes"));
    db.Executa(QStringLiteral("DELETE FROM kvr_Necessidades"));
    consulta(db, QStringLiteral("C1"), QStringLiteral("SEM"), dia(20, 10), 3.1, QVariant());
    consulta(db, QStringLiteral("C1"), QStringLiteral("GONE"), dia(5, 9), 8, 1);
    consulta(db, QStringLiteral("C1"), QStringLiteral("ART"), dia(5, 9), 11.5, 2,
             QStringLiteral("Pediu a marca"));
    consulta(db, QStringLiteral("C1"), QStringLiteral("PIC"), dia(1, 16), 0.9, 1);
    consulta(db, QStringLiteral("C2"), QStringLiteral("NOV"), dia(3, 11), 19, 1);
}

inline void create(AcessoDados &db)
{
    ArticleMovementsShop::create(db);
    bdGlobal = &db;
    MesesPesquisaPrecos = QStringLiteral("6");

    db.Executa(QStringLiteral(
        "INSERT INTO ARTIGOS (CODIGO, NOME, PVPSIVA, PVALSIVA, PVP3_SEM_IVA, STDISP, TOTENCFO, "
        "TOTENCCL, ULTPRCOM) VALUES ('PIC', 'Vela de ignição', 0.5, 0, 1234.5, 12.6, 0, 0, 0)"));
    db.Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, PVPSIVA, ULTPRCOM) "
                              "VALUES ('NOV', 'Correia', 20, 7)"));

    const Linha linhas[] = {
        // C1's newest sales of ART: two on one day, the higher number the newer.
        {"FAC", 20, 1, "C1", 1, 10.2, 10.2},
        {"FAC", 21, 1, "C1", 2, 20.2, 10.125},
        {"FAC", 23, 15, "C1", 1, 12, 12},
        // Newer, and none counts: annulled, series "0", no quantity, a supplier's document.
        {"FAC", 30, 0, "C1", 1, 1, 1, "ART", 2, -1},
        {"FAC", 31, 0, "C1", 1, 2, 2, "ART", 2, 0, "0"},
        {"FAC", 32, 0, "C1", 0, 0, 3},
        {"VFA", 33, 0, "C1", 1, 4, 4, "ART", 1},
        // Other customers and suppliers, past what the grids show.
        {"FAC", 24, 25, "C3", 1, 14, 14},
        {"FAC", 25, 40, "C2", 1, 15, 15},
        {"VFA", 4, 70, "F2", 1, 4.4, 4.4, "ART", 1},
        {"VFA", 5, 80, "F1", 1, 4.3, 4.3, "ART", 1},
    };
    for (const Linha &l : linhas)
        documento(db, l);

    // Eleven supplier prices of ART, one a day, the newest of a supplier the ERP does not have.
    for (int i = 0; i < 11; ++i)
        db.Executa(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, Preco, "
                                  "RefForn, Obs) VALUES (?, 'ART', ?, ?, ?, ?)"),
                   {i == 0 ? QStringLiteral("F9") : QStringLiteral("F1"), dia(i, 9), 5 + i / 100.0,
                    QStringLiteral("R%1").arg(i), QStringLiteral("cotação %1").arg(i)});

    consultas(db);

    cl_Utilizadores operador;
    operador.setBd(&db);
    operador.setCodigo(Operador);
    operador.setDescrição(QStringLiteral("Ana"));
    operador.setPassword(Senha);
    operador.setNivel(0);
    QVERIFY(operador.Escrever());
}

} // namespace AttendanceShop
