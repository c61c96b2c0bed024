// The write rules of the two price tables: add-or-rewrite, add-only-when-missing, plain insert
// and deletion by Id_Preco, each inside the writing window's transaction.

#include "customers/PriceRecords.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"

#include <QVariant>

namespace {

// Stores and deletes rows of the two price tables, always inside a transaction the caller has
// opened. The add-or-rewrite and add-when-missing rules go through lockAndFind, which locks the
// pair and looks for its row, and then update, insert or leave it. The plain inserts skip that
// step, so one pair may own several rows. Inserts end in insert and deletions in remove, which
// check the transaction themselves; the updates rely on the check lockAndFind has made. The
// table's name also serves as the lock's name, so equal codes in the two tables are locked apart.
QString tableName(PriceRecords::Table table)
{
    return table == PriceRecords::Table::Consultations ? QStringLiteral("kvr_Precos_Clientes")
                                                       : QStringLiteral("kvr_Precos_Forn");
}

// Wraps the amount as a Currency, so that it is not turned into a double on its way to the
// statement.
QVariant money(Currency value)
{
    return QVariant::fromValue(value);
}

// An absent amount becomes an invalid QVariant, which keeps it distinct from a given zero.
QVariant optionalMoney(const std::optional<Currency> &value)
{
    return value ? money(*value) : QVariant();
}

} // namespace

// Plain inserts can leave several rows for one pair: with Id_Preco 7 and 12 this finds 7, and a
// rewrite leaves 12 untouched.
QString PriceRecords::lookupStatement(Table table)
{
    // The oldest row is the first one: the same row every time, on either engine.
    return table == Table::Consultations
               ? QStringLiteral("SELECT Id_Preco FROM kvr_Precos_Clientes WHERE Cliente = ? AND "
                                "Artigo = ? ORDER BY Id_Preco LIMIT 1")
               : QStringLiteral("SELECT Id_Preco FROM kvr_Precos_Forn WHERE Fornecedor = ? AND "
                                "Artigo = ? ORDER BY Id_Preco LIMIT 1");
}

void PriceRecords::requireTransaction() const
{
    if (!m_bd.emTransacao())
        throw AppError(AppError::Unspecified,
                       QStringLiteral("A gravação de preços precisa de uma transação aberta."));
}

// When nothing is found the lock has still been taken, so the insert that follows in the caller is
// covered by it too.
std::optional<qint32> PriceRecords::lockAndFind(Table table, const QString &terceiro,
                                                const QString &artigo)
{
    requireTransaction();
    // Taken before the look-up: a second desk saving the same pair waits here until this save
    // ends, and then finds the row this one added.
    m_bd.lockKey(tableName(table), {terceiro, artigo});
    RecordsetPtr rs = m_bd.AbreRecordset(lookupStatement(table), {terceiro, artigo});
    if (rs->RecordCount() == 0)
        return std::nullopt;
    return rs->value(0).toInt();
}

// The text is extended with RETURNING, so sql must be a bare INSERT without a closing semicolon.
// It is opened as a recordset because it gives back a row, the key that the database assigned.
qint32 PriceRecords::insert(const QString &sql, const QVariantList &values)
{
    requireTransaction();
    RecordsetPtr rs = m_bd.AbreRecordset(sql + QStringLiteral(" RETURNING Id_Preco"), values);
    return rs->value(0).toInt();
}

// The number of rows deleted is not looked at: an Id_Preco that no longer exists raises no error.
void PriceRecords::remove(Table table, qint32 idPreco)
{
    requireTransaction();
    m_bd.Executa(table == Table::Consultations
                     ? QStringLiteral("DELETE FROM kvr_Precos_Clientes WHERE Id_Preco = ?")
                     : QStringLiteral("DELETE FROM kvr_Precos_Forn WHERE Id_Preco = ?"),
                 {idPreco});
}

// Does not look for an existing row, so callers run lockAndFind first. The columns it does not
// name, such as Nif and Quantidade, get the table's defaults.
qint32 PriceRecords::addConsultation(const PriceConsultation &c)
{
    return insert(QStringLiteral("INSERT INTO kvr_Precos_Clientes (Cliente, Artigo, Data, Preco, "
                                 "Obs, Utilizador) VALUES (?, ?, ?, ?, ?, ?)"),
                  {c.Cliente, c.Artigo, Clock::now(), money(c.Preco), c.Obs, c.Utilizador});
}

qint32 PriceRecords::writeConsultation(const PriceConsultation &c)
{
    const std::optional<qint32> found = lockAndFind(Table::Consultations, c.Cliente, c.Artigo);
    if (!found)
        return addConsultation(c);
    // Nif, Telefone, Movel, Matricula and Quantidade are not in the statement, so a row first
    // stored by insertConsultation keeps them when its price is rewritten.
    m_bd.Executa(QStringLiteral("UPDATE kvr_Precos_Clientes SET Cliente = ?, Artigo = ?, Data = ?, "
                                "Preco = ?, Obs = ?, Utilizador = ? WHERE Id_Preco = ?"),
                 {c.Cliente, c.Artigo, Clock::now(), money(c.Preco), c.Obs, c.Utilizador, *found});
    return *found;
}

bool PriceRecords::addConsultationIfMissing(const PriceConsultation &c)
{
    // The lock makes look-up and insert one step between desks. A row found wins even if its price
    // differs from the one given, which is then dropped.
    if (lockAndFind(Table::Consultations, c.Cliente, c.Artigo))
        return false;
    addConsultation(c);
    return true;
}

qint32 PriceRecords::insertConsultation(const PriceConsultation &c)
{
    return insert(QStringLiteral("INSERT INTO kvr_Precos_Clientes (Cliente, Artigo, Data, Preco, "
                                 "Obs, Utilizador, Nif, Telefone, Movel, Matricula, Quantidade) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {c.Cliente, c.Artigo, Clock::now(), money(c.Preco), c.Obs, c.Utilizador, c.Nif,
                   c.Telefone, c.Movel, c.Matricula, optionalMoney(c.Quantidade)});
}

void PriceRecords::removeConsultation(qint32 idPreco)
{
    remove(Table::Consultations, idPreco);
}

qint32 PriceRecords::writeSupplierPrice(const SupplierPrice &p, Codes codes)
{
    const std::optional<qint32> found = lockAndFind(Table::SupplierPrices, p.Fornecedor, p.Artigo);
    // The empty last member drops any document key in p, so this path takes the short insert
    // below.
    if (!found)
        return insertSupplierPrice({p.Fornecedor, p.Artigo, p.Preco, p.RefForn, p.Obs, {}});
    // These four follow the order of the SET lists. Kept adds only the Id_Preco, five values for
    // five marks; Rewritten adds both codes before it, seven for seven.
    const QVariantList values{Clock::now(), money(p.Preco), p.RefForn, p.Obs};
    if (codes == Codes::Kept)
        m_bd.Executa(QStringLiteral("UPDATE kvr_Precos_Forn SET Data = ?, Preco = ?, RefForn = ?, "
                                    "Obs = ? WHERE Id_Preco = ?"),
                     values + QVariantList{*found});
    else
        m_bd.Executa(QStringLiteral("UPDATE kvr_Precos_Forn SET Data = ?, Preco = ?, RefForn = ?, "
                                    "Obs = ?, Fornecedor = ?, Artigo = ? WHERE Id_Preco = ?"),
                     values + QVariantList{p.Fornecedor, p.Artigo, *found});
    return *found;
}

qint32 PriceRecords::insertSupplierPrice(const SupplierPrice &p)
{
    // Shared by both inserts, so their first six columns must stay in this order; the document key
    // adds four more, making ten.
    const QVariantList values{p.Fornecedor,   p.Artigo,  Clock::now(),
                              money(p.Preco), p.RefForn, p.Obs};
    if (!p.documento)
        return insert(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, "
                                     "Preco, RefForn, Obs) VALUES (?, ?, ?, ?, ?, ?)"),
                      values);
    const SupplierPrice::Documento &d = *p.documento;
    return insert(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, Preco, "
                                 "RefForn, Obs, TPDOC, NNumDoc, Serie, Ano) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values + QVariantList{d.TPDOC, d.NNumDoc, d.Serie, int(d.Ano)});
}

void PriceRecords::removeSupplierPrice(qint32 idPreco)
{
    remove(Table::SupplierPrices, idPreco);
}
