/*
 * Describes the six kvr_ tables as TableDef values and creates them in a database, together with
 * the two rows kvr_Parametros starts with. One function builds each table, tables() gathers the
 * results, and create() runs through that list and then inserts the rows. It all happens in one
 * transaction: an AppError on the way undoes it and goes on to the caller.
 */
#include "tools/DeskSchema.h"

#include "platform/values/AppError.h"

namespace {

// Both are SQL text for a column's default, so the empty default is two quote marks, not a string
// of no length.
const QString Empty = QStringLiteral("''");
const QString Zero = QStringLiteral("0");

// The order of the calls is the order of the columns, so a new one belongs at the end: put before
// TipoPreco, now the 13th, it would shift that and all after it for code that writes by position.
TableDef parametros()
{
    // Thirty columns in this order: the settings window writes them by position.
    TableDef t(QStringLiteral("kvr_Parametros"));
    // These two lambdas add to t as they are called. Their lengths, 3 and 10, match TPDOC and
    // Serie in kvr_Precos_Forn.
    const auto tipo = [&](const char *nome) { t.text(QLatin1String(nome), 3, false, Empty); };
    const auto serie = [&](const char *nome) { t.text(QLatin1String(nome), 10, true, Empty); };
    t.column(QStringLiteral("Numero"), FieldType::Int16, true);
    t.text(QStringLiteral("Armazem"), 10, false, Empty);
    tipo("TpDocFac");
    serie("SerieFac");
    tipo("TpDocVD");
    serie("SerieVD");
    t.text(QStringLiteral("Sector"), 3, false, Empty);
    t.text(QStringLiteral("Moeda"), 50, false, Empty);
    tipo("TpDocGr");
    serie("SerieGr");
    tipo("TpDocGt");
    serie("SerieGt");
    t.column(QStringLiteral("TipoPreco"), FieldType::Int16, false, Zero);
    tipo("TpDocFO");
    serie("SerieFO");
    tipo("TpDocND");
    serie("SerieND");
    tipo("TpDocNC");
    serie("SerieNC");
    tipo("TpDocOrc");
    serie("SerieOrc");
    tipo("TpDocNcc");
    serie("SerieNcc");
    t.column(QStringLiteral("TopVendas"), FieldType::Int16, false, Zero);
    t.column(QStringLiteral("TopCompras"), FieldType::Int16, false, Zero);
    t.column(QStringLiteral("MrgMinima"), FieldType::Currency, false, Zero);
    tipo("TpDocENF");
    serie("SerieENF");
    tipo("TpDocENC");
    serie("SerieENC");
    t.key({QStringLiteral("Numero")});
    return t;
}

TableDef utilizadores()
{
    TableDef t(QStringLiteral("kvr_Utilizadores"));
    t.text(QStringLiteral("codUtil"), 10, true)
        .text(QStringLiteral("Nome"), 50, true, Empty)
        .text(QStringLiteral("password"), 255, true, Empty) // a salted one-way hash
        .key({QStringLiteral("codUtil")});
    return t;
}

// Levels sit apart from kvr_Utilizadores, under a user code of the same length, 10. No link
// between the two is declared here, so a user may have no level row; a row stored without a level
// gets 0.
TableDef niveis()
{
    TableDef t(QStringLiteral("kvr_Utilizadores_Vintrosal"));
    t.text(QStringLiteral("CodUtil"), 10, true)
        .column(QStringLiteral("Nivel"), FieldType::Int16, true, Zero)
        .key({QStringLiteral("CodUtil")});
    return t;
}

// The key is a generated number, so one customer and article can have many dated prices. The first
// index finds them for a customer and article in date order, the second for an article across
// customers.
TableDef precosClientes()
{
    TableDef t(QStringLiteral("kvr_Precos_Clientes"));
    t.identity(QStringLiteral("Id_Preco"))
        .text(QStringLiteral("Cliente"), 15, false, Empty)
        .text(QStringLiteral("Artigo"), 15, false, Empty)
        .column(QStringLiteral("Data"), FieldType::DateTime)
        .column(QStringLiteral("Preco"), FieldType::Currency, false, Zero)
        .text(QStringLiteral("Obs"), 2000)
        .text(QStringLiteral("Utilizador"), 10)
        .text(QStringLiteral("Nif"), 20)
        .text(QStringLiteral("Telefone"), 30)
        .text(QStringLiteral("Movel"), 30)
        .text(QStringLiteral("Matricula"), 15)
        .column(QStringLiteral("Quantidade"), FieldType::Currency)
        .index(QStringLiteral("ix_kvr_precos_clientes_cliente"),
               {QStringLiteral("Cliente"), QStringLiteral("Artigo"), QStringLiteral("Data")})
        .index(QStringLiteral("ix_kvr_precos_clientes_artigo"),
               {QStringLiteral("Artigo"), QStringLiteral("Data")});
    return t;
}

// TPDOC, NNumDoc, Serie and Ano have no default, so a price can be stored without naming a
// document. In the last index Id_Preco settles the order of prices with the same date, which keeps
// pages from overlapping, and undated prices come last.
TableDef precosFornecedores()
{
    TableDef t(QStringLiteral("kvr_Precos_Forn"));
    t.identity(QStringLiteral("Id_Preco"))
        .text(QStringLiteral("Fornecedor"), 15, false, Empty)
        .text(QStringLiteral("Artigo"), 15, false, Empty)
        .column(QStringLiteral("Data"), FieldType::DateTime)
        .column(QStringLiteral("Preco"), FieldType::Currency, false, Zero)
        .text(QStringLiteral("RefForn"), 20)
        .text(QStringLiteral("Obs"), 2000)
        .text(QStringLiteral("TPDOC"), 3)
        .column(QStringLiteral("NNumDoc"), FieldType::Int32)
        .text(QStringLiteral("Serie"), 10)
        .column(QStringLiteral("Ano"), FieldType::Int16)
        .index(QStringLiteral("ix_kvr_precos_forn_artigo"),
               {QStringLiteral("Artigo"), QStringLiteral("Data")})
        .index(QStringLiteral("ix_kvr_precos_forn_fornecedor"),
               {QStringLiteral("Fornecedor"), QStringLiteral("Artigo")})
        // A supplier's prices newest first, as its list reads them a page at a time.
        .index(QStringLiteral("ix_kvr_precos_forn_datas"),
               {QStringLiteral("Fornecedor"), QStringLiteral("Data DESC NULLS LAST"),
                QStringLiteral("Id_Preco DESC")});
    return t;
}

// A row starts with Processado at 0. The index leads with that column, so rows in one state are
// found together, sorted by article.
TableDef necessidades()
{
    TableDef t(QStringLiteral("kvr_Necessidades"));
    t.identity(QStringLiteral("Id"))
        .text(QStringLiteral("Artigo"), 15, false, Empty)
        .text(QStringLiteral("RefArt"), 30)
        .column(QStringLiteral("DataPedido"), FieldType::DateTime)
        .column(QStringLiteral("Qtd"), FieldType::Currency, false, Zero)
        .text(QStringLiteral("Fornec"), 15, false, Empty)
        .column(QStringLiteral("PrUnit"), FieldType::Currency, false, Zero)
        .column(QStringLiteral("Processado"), FieldType::Int16, false, Zero)
        .text(QStringLiteral("Utilizador"), 10)
        .index(QStringLiteral("ix_kvr_necessidades_aberto"),
               {QStringLiteral("Processado"), QStringLiteral("Artigo")});
    return t;
}

} // namespace

namespace DeskSchema {

// A table left out of this list is not made by create().
QVector<TableDef> tables()
{
    return {parametros(), utilizadores(), niveis(), precosClientes(), precosFornecedores(), necessidades()};
}

// For a database that has none of this yet: the rows inserted below have fixed keys 1 and 2, which
// can't be stored twice.
void create(AcessoDados &db)
{
    db.IniciaTransacao();
    try {
        for (const TableDef &t : tables())
            db.criaTabela(t);
        // Row 1 holds the settings; row 2 only the months of the lowest-price look-up.
        db.Executa(QStringLiteral("INSERT INTO kvr_Parametros (Numero, TopVendas, TopCompras) VALUES (?, ?, ?)"),
                   {1, 10, 10});
        // Armazem holds a number of months as text here, so whoever reads that column must select
        // by Numero. The columns not named take their defaults, such as 0 for TopVendas.
        db.Executa(QStringLiteral("INSERT INTO kvr_Parametros (Numero, Armazem) VALUES (?, ?)"),
                   {2, QStringLiteral("6")});
        db.ConfirmaTransacao();
    } catch (const AppError &) {
        // Undone before the error is passed on, so the caller doesn't get the connection back with
        // this transaction open.
        db.AnulaTransacao();
        throw;
    }
}

} // namespace DeskSchema
