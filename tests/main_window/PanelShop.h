#pragma once
// A small shop for the main window's panels, on a fixed day: customers in each credit situation
// with their documents (one number in two years), lines, work orders, reservations and pending
// items, documents of a plate, a supplier, articles with equivalent codes and a low price, and
// price consultations and supplier prices (recent, old and with notes).

#include "platform/data/AcessoDados.h"
#include "platform/values/Currency.h"
#include "tools/ShopDatabase.h"

#include <QDateTime>
#include <QString>

namespace PanelShop {

// The day the tests run on.
inline const QDateTime Agora(QDate(2026, 3, 16), QTime(10, 0));

inline Currency moeda(const char *valor)
{
    return *Currency::fromPlainText(QLatin1String(valor));
}

inline QVariant dinheiro(const char *valor)
{
    return QVariant::fromValue(moeda(valor));
}

inline void documento(AcessoDados &db, const char *tipo, const char *serie, int numero,
                      const QDate &data, const char *cliente, int areag, const char *total,
                      const char *matricula = nullptr)
{
    db.Executa(QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, SERIE, ANO, NNUMDOC, DATA, TERCEIRO, "
                              "TPTERC, AREAG, TPOPER, NVIAS, CONVERT, TOTDOCMB, MATRICUL) "
                              "VALUES (?, ?, ?, ?, ?, ?, 2, ?, 2, 0, 0, ?, ?)"),
               {QString::fromUtf8(tipo), QString::fromUtf8(serie), data.year(), numero, data,
                QString::fromUtf8(cliente), areag, dinheiro(total),
                matricula ? QVariant(QString::fromUtf8(matricula)) : QVariant()});
}

inline void linha(AcessoDados &db, const char *tipo, const char *serie, int ano, int numero, int n,
                  const char *artigo, const char *descricao, const char *quantidade,
                  const char *preco)
{
    db.Executa(QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, SERIE, ANO, NNUMDOC, NumLinha, "
                              "ARTIGO, Descr, QUANT, PRUNIT, VALOR, TxDesc) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
               {QString::fromUtf8(tipo), QString::fromUtf8(serie), ano, numero, n,
                QString::fromUtf8(artigo), QString::fromUtf8(descricao), dinheiro(quantidade),
                dinheiro(preco), dinheiro(preco)});
}

inline void pendente(AcessoDados &db, const char *cliente, int numero, int diasDoc,
                     int diasVencimento, const char *valor)
{
    const QDate hoje = Agora.date();
    db.Executa(QStringLiteral("INSERT INTO PENDENTE (TPTERC, TERCEIRO, DEBCRED, DATAPGT, VLDOC, "
                              "VLPENDE, DATADOC, DATAVENC, serie, TpDoc, Nnumdoc, Ano) "
                              "VALUES (2, ?, 1, ?, ?, ?, ?, ?, 'A', 'FAC', ?, ?)"),
               {QString::fromUtf8(cliente), hoje.addDays(diasDoc), dinheiro(valor), dinheiro(valor),
                hoje.addDays(diasDoc), hoje.addDays(diasVencimento), numero,
                hoje.addDays(diasDoc).year()});
}

inline void consulta(AcessoDados &db, const char *cliente, const char *artigo, int diasAtras,
                     const char *preco, const QString &obs)
{
    db.Executa(QStringLiteral("INSERT INTO kvr_Precos_Clientes (Cliente, Artigo, Data, Preco, "
                              "Obs, Utilizador) VALUES (?, ?, ?, ?, ?, 'ana')"),
               {QString::fromUtf8(cliente), QString::fromUtf8(artigo), Agora.addDays(-diasAtras),
                dinheiro(preco), obs});
}

inline void precoFornecedor(AcessoDados &db, const char *artigo, int diasAtras, const char *preco,
                            const char *referencia)
{
    db.Executa(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, Preco, "
                              "RefForn, Obs) VALUES ('F1', ?, ?, ?, ?, '')"),
               {QString::fromUtf8(artigo), Agora.addDays(-diasAtras), dinheiro(preco),
                QString::fromUtf8(referencia)});
}

// A note longer than any fixed width the grid's copy could have had.
inline QString notaLonga()
{
    return QStringLiteral("Cliente pede sempre a marca original. ").repeated(8).trimmed();
}

inline void create(AcessoDados &db)
{
    ShopDatabase::createSchema(db);
    // The ERP's own postal codes 4000-001 PORTO and 1000-001 LISBOA are there already.
    // Credit: C1 has an open debit older than the shop's 60 days, C2's credit is cut, C3's is
    // unlimited, C4's debits are recent.
    const struct
    {
        const char *codigo;
        const char *nome;
        const char *nif;
        int tpcred;
    } clientes[] = {{"C1", "Oficina Alfa", "501234567", 1},
                    {"C2", "Auto Beta", "502222222", 3},
                    {"C3", "Carlos Gama", "203333333", 2},
                    {"C4", "Dora Lima", "204444444", 0}};
    int numero = 0;
    for (const auto &c : clientes)
        db.Executa(QStringLiteral("INSERT INTO CLIENTES (CODIGO, NUMERO, NOME, NCONTRIB, MORADA, "
                                  "LOCAL, CDPOSTAL, TPCRED, CTRLDT, INACTIVO) "
                                  "VALUES (?, ?, ?, ?, 'Rua das Flores 12', 'Porto', "
                                  "'4000-001', ?, 0, 0)"),
                   {QString::fromUtf8(c.codigo), ++numero, QString::fromUtf8(c.nome),
                    QString::fromUtf8(c.nif), c.tpcred});
    db.Executa(QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME, MORADA, LOCAL, CDPOSTAL, "
                              "NCONTRIB, INACTIVO) VALUES ('F1', 'Peças Norte', 'Av. Central 5', "
                              "'Lisboa', '1000-001', '509999999', 0)"));

    // C1: invoice 1 of series A in two years, each with its own lines; an invoice without
    // lines; a work order and a reservation.
    documento(db, "FAC", "A", 1, QDate(2025, 12, 10), "C1", 4, "60");
    linha(db, "FAC", "A", 2025, 1, 1, "ART", "Filtro de óleo", "2", "25");
    linha(db, "FAC", "A", 2025, 1, 2, "BAIXO", "Junta", "1", "10");
    documento(db, "FAC", "A", 1, QDate(2026, 2, 10), "C1", 4, "12.5");
    linha(db, "FAC", "A", 2026, 1, 1, "BAIXO", "Junta nova", "1", "12.5");
    documento(db, "FAC", "A", 2, QDate(2026, 3, 1), "C1", 4, "7");
    documento(db, "DIN", "A", 5, QDate(2026, 1, 20), "C1", 0, "80");
    documento(db, "RES", "A", 3, QDate(2026, 3, 2), "C1", 0, "30");
    // C3's documents of the plate 34-QX-17.
    documento(db, "FAC", "B", 7, QDate(2026, 2, 20), "C3", 4, "99", "34-QX-17");
    documento(db, "DIN", "B", 8, QDate(2026, 2, 21), "C3", 0, "45", "34-QX-17");

    pendente(db, "C1", 90, -90, -60, "1234.5");
    pendente(db, "C1", 91, -10, 20, "100");
    pendente(db, "C4", 92, -5, 10, "50");

    db.Executa(QStringLiteral(
        "INSERT INTO ARTIGOS (CODIGO, NOME, PVPSIVA, PVALSIVA, PVP3_SEM_IVA, ULTPRCOM, STDISP, "
        "VLREXIST, TOTENCFO, TOTENCCL, ULTPMP) VALUES "
        "('ART', 'Filtro de óleo', 12.5, 1234.5, 0, 4.75, 0, 0, 3, 1, 4.6), "
        "('BAIXO', 'Junta', 5, 0, 0, 4.75, 1234, 5000, 0, 0, 4.7)"));
    db.Executa(QStringLiteral("INSERT INTO kvr_equivalencias (ArtigoPai, ArtigoEquivalente) "
                              "VALUES ('ART', 'EQ-1'), ('ART', 'ART')"));
    db.Executa(QStringLiteral("UPDATE kvr_Parametros SET MrgMinima = 10 WHERE Numero = 1"));

    consulta(db, "C1", "ART", 3, "11.9", notaLonga());
    consulta(db, "C1", "BAIXO", 10, "5.2", QStringLiteral("   "));
    consulta(db, "C1", "ART", 240, "10", QString());
    precoFornecedor(db, "ART", 730, "4.5", "PN-001");
    precoFornecedor(db, "BAIXO", 1, "4.7", "PN-002");
}

} // namespace PanelShop
