#pragma once
// A small shop for the customer document queries and the plate search: live, annulled, converted
// and series "0" documents of three customers, with plates and trailer plates, work orders and
// reservations stored in several cases, a supplier's document, and pending items.

#include "platform/data/AcessoDados.h"
#include "platform/values/Currency.h"
#include "tools/ShopDatabase.h"

#include <QDate>

namespace CustomerDocumentsShop {

struct Documento
{
    const char *tpdoc;
    const char *serie;
    int numero;
    QDate data;
    const char *terceiro;
    int areag;
    const char *total;
    const char *matricula = nullptr;
    const char *reboque = nullptr;
    int nvias = 0;
    int convert = 0;
    int tpterc = 2;
    int tpoper = 2;
};

inline QVariant text(const char *value)
{
    return value ? QVariant(QString::fromUtf8(value)) : QVariant();
}

inline void add(AcessoDados &db, const Documento &d)
{
    db.Executa(QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, SERIE, ANO, NNUMDOC, DATA, TERCEIRO, "
                              "TPTERC, AREAG, TPOPER, NVIAS, CONVERT, TOTDOCMB, MATRICUL, "
                              "MATRICULREBOQ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {text(d.tpdoc), text(d.serie), d.data.year(), d.numero, d.data, text(d.terceiro),
                d.tpterc, d.areag, d.tpoper, d.nvias, d.convert,
                QVariant::fromValue(*Currency::fromPlainText(QLatin1String(d.total))),
                text(d.matricula), text(d.reboque)});
}

inline void create(AcessoDados &db)
{
    ShopDatabase::createSchema(db);
    const struct
    {
        const char *code;
        const char *name;
    } customers[] = {
        {"C1", "Oficina Alfa"}, {"C2", "Auto Beta"}, {"C3", "Carlos Gama"}, {"C4", "Dora Anulada"}};
    int number = 0;
    for (const auto &c : customers)
        db.Executa(QStringLiteral("INSERT INTO CLIENTES (CODIGO, NUMERO, NOME) VALUES (?, ?, ?)"),
                   {QString::fromUtf8(c.code), ++number, QString::fromUtf8(c.name)});

    const QDate d(2026, 3, 1);
    const Documento documents[] = {
        // C1's sales documents: two on one day, one without a plate.
        {"FAC", "A", 1, d, "C1", 4, "100", "AB-12-CD"},
        {"FAC", "A", 2, d, "C1", 4, "50"},
        {"VD", "A", 7, d.addDays(4), "C1", 4, "20.5"},
        // Not live, or not a real series: in no list of C1.
        {"FAC", "A", 3, d.addDays(-3), "C1", 4, "9", nullptr, nullptr, -1},
        {"FAC", "A", 4, d.addDays(-3), "C1", 4, "9", nullptr, nullptr, 0, -1},
        {"FAC", "0", 5, d.addDays(-3), "C1", 4, "9"},
        // A supplier's document under the same code, and a purchase operation.
        {"VFA", "A", 8, d.addDays(-2), "C1", 4, "9", "AB-12-CD", nullptr, 0, 0, 1, 1},
        {"FAC", "A", 6, d.addDays(-2), "C1", 4, "9", nullptr, nullptr, 0, 0, 2, 1},
        // Work orders and reservations of C1, their types stored in several cases.
        {"din", "A", 127, d.addDays(-19), "C1", 0, "75", "AB-12-CD"},
        {"DIN", "A", 128, d.addDays(-17), "C1", 0, "80", nullptr, "12-AA-34"},
        {"Res", "A", 3, d.addDays(-45), "C1", 0, "30", "ab-12-cd"},
        // Another customer with the same plate.
        {"FAC", "A", 9, d.addDays(1), "C2", 4, "5", "AB-12-CD"},
        // Plates known only from a converted document, a series "0" one, an annulled one.
        {"FAC", "A", 10, d.addDays(-5), "C2", 4, "9", "CV-12-01", nullptr, 0, -1},
        {"FAC", "0", 11, d.addDays(-5), "C3", 4, "9", nullptr, "12-S0-00"},
        {"FAC", "A", 12, d.addDays(-5), "C4", 4, "9", "XX-12-XX", nullptr, -1},
        // Plates with the pattern characters in them.
        {"FAC", "A", 20, d.addDays(-60), "C3", 4, "1", "P%-01"},
        {"FAC", "A", 21, d.addDays(-61), "C3", 4, "1", "PX-01"},
        {"FAC", "A", 22, d.addDays(-62), "C3", 4, "1", "P_-02"},
        {"FAC", "A", 23, d.addDays(-63), "C3", 4, "1", "B\\1"},
    };
    for (const Documento &doc : documents)
        add(db, doc);
}

} // namespace CustomerDocumentsShop
