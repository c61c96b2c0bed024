// The purchase-needs tests' additions to the small shop.

#include "NeedsShop.h"

#include "core/Mod_Tools.h"
#include "core/mod_main.h"
#include "platform/values/ValueConversions.h"

namespace {

// Sets up the test database and reads back what the code under test did to it. The constructor
// adjusts the rows the base class made, the add methods insert rows by plain SQL without going
// through the classes under test, and the readers turn query results into short texts or single
// values. Everything runs on db(), the database that the window or class being tested is also
// given.
QVariant cur(const char *text)
{
    return QVariant::fromValue(::money(text));
}

} // namespace

NeedsShop::NeedsShop()
{
    db().Executa(QStringLiteral("UPDATE ARTIGOS SET TOTENCCL = 4, TOTENCFO = 3, STMIN = 2, "
                                "STMAX = 20 WHERE CODIGO = 'A1'"));
    addSupplier(QStringLiteral("1"), QStringLiteral("Auto Peças Um"));
    addSupplier(QStringLiteral("11"), QStringLiteral("Distribuidora Onze"));
    // Filled from this shop's own database, so the shop must exist before a window that reads the
    // record is opened.
    Mod_Tools::LerParametros(db(), 1, rsParametros);
}

qint32 NeedsShop::addNeed(const QString &artigo, const QString &fornec, const char *qtd,
                          const char *prUnit, const QString &refArt, int processado)
{
    db().Executa(QStringLiteral(R"(INSERT INTO kvr_Necessidades
    (Artigo, RefArt, DataPedido, Qtd, Fornec, PrUnit, Processado, Utilizador)
VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
                 {artigo, refArt, QDateTime(QDate(2024, 2, 1), QTime(9, 30)), cur(qtd), fornec,
                  cur(prUnit), processado, operatorCode()});
    // Finds the row just inserted because Ids grow and nothing else inserts between the two
    // statements.
    return Mod_Tools::ValorLong(value(QStringLiteral("SELECT MAX(Id) FROM kvr_Necessidades")));
}

void NeedsShop::addHelp(const QString &artigo, const QString &fornec, const QString &refArt,
                        const QDate &data, const char *qtd)
{
    // Columns that are not parameters get fixed neutral values, so a case states only what it
    // looks at.
    db().Executa(QStringLiteral(R"(INSERT INTO AjudaCmp (Artigo, Forneced, RefArt, Data, Qtd,
    PrUltFor, EncUltCp, Desconto, Moeda, PrProx, DescProx, PrazoEnt, Descr)
VALUES (?, ?, ?, ?, ?, 0, 0, 0, 'EUR', 0, '', 0, ''))"),
                 {artigo, fornec, refArt, data.isValid() ? QVariant(data) : QVariant(), cur(qtd)});
}

QStringList NeedsShop::needs()
{
    RecordsetPtr rs = db().AbreRecordset(
        QStringLiteral("SELECT Artigo, Fornec, Qtd, Processado FROM kvr_Necessidades ORDER BY Id"));
    QStringList out;
    // An open need of 2.5 A1 from F1 reads "A1/F1 2.5 0".
    for (; !rs->Eof(); rs->MoveNext())
        out << QStringLiteral("%1/%2 %3 %4")
                   .arg(rs->value(0).toString(), rs->value(1).toString(),
                        Mod_Tools::ValorMoeda(rs->value(2)).toPlainText())
                   .arg(Mod_Tools::ValorLong(rs->value(3)));
    return out;
}

QStringList NeedsShop::supplierOrders()
{
    RecordsetPtr rs = db().AbreRecordset(QStringLiteral(R"(SELECT c.TERCEIRO, c.NNUMDOC, l.ARTIGO,
    l.QUANT, l.PRUNIT
FROM DOCGCCAB c
INNER JOIN DOCGCLIN l ON l.TPDOCUM = c.TPDOC AND l.SERIE = c.SERIE AND l.ANO = c.ANO
    AND l.NNUMDOC = c.NNUMDOC
WHERE c.TPDOC = 'ENF'
ORDER BY c.NNUMDOC, l.NumLinha)"));
    QStringList out;
    // No order has this number, so the first row opens an entry and last() is not called on an
    // empty list.
    int numero = -1;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString linha =
            QStringLiteral("%1 %2 %3")
                .arg(rs->value(2).toString(), Mod_Tools::ValorMoeda(rs->value(3)).toPlainText(),
                     Mod_Tools::ValorMoeda(rs->value(4)).toPlainText());
        // Relies on the sort by document number, which keeps an order's lines together: two lines
        // of one order become "1: B2 2 15, C3 4 0".
        if (rs->value(1).toInt() != numero) {
            numero = rs->value(1).toInt();
            out << rs->value(0).toString() + QStringLiteral(": ") + linha;
        } else {
            out.last() += QStringLiteral(", ") + linha;
        }
    }
    return out;
}

QVariant NeedsShop::value(const QString &sql, const QVariantList &parameters)
{
    RecordsetPtr rs = db().AbreRecordset(sql, parameters);
    // Only the first column of the first row counts; no row gives an invalid QVariant, which count
    // and money then convert.
    return rs->Eof() ? QVariant() : rs->value(0);
}

int NeedsShop::count(const QString &sql, const QVariantList &parameters)
{
    return Mod_Tools::ValorLong(value(sql, parameters));
}

Currency NeedsShop::money(const QString &sql, const QVariantList &parameters)
{
    return Mod_Tools::ValorMoeda(value(sql, parameters));
}
