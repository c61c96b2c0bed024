// The desk's nine pick lists over the pick-list dialog.

#include "core/Listas.h"

#include "platform/data/AcessoDados.h"
#include "platform/ui/JanelaLista.h"

// A null recordset, which is what the readers give after a failed read, returns the same empty
// text as a list left without a choice, and no window opens.
QString Listas::mostra(const RecordsetPtr &rs, const QString &titulo, double largura,
                       std::initializer_list<double> colunas, bool ultimaSeHouver,
                       std::initializer_list<int> codigos)
{
    if (!rs)
        return QString();
    JanelaLista lista;
    lista.Ligacao = bd ? bd->DevolveLigacao() : nullptr;
    lista.Titulo = titulo;
    lista.Largura = largura;
    lista.Recordset = rs;
    int indice = 1;
    // Widths go to columns 1, 2, 3 in turn; largura here hides the parameter of that name. For
    // {1000, 5000, 1250} over a two-column result with ultimaSeHouver, the third pass finds indice
    // 3 and Count 2 and stops before asking for a column that is not there.
    for (const double largura : colunas) {
        // Lists of suppliers come with two columns or three: the third may be missing.
        if (ultimaSeHouver && indice == int(colunas.size()) && lista.Colunas().Count() < indice)
            break;
        PickListColumn &coluna = lista.Colunas(indice++);
        if (largura == Escondida)
            coluna.hidden = true;
        else
            coluna.width = largura;
    }
    // These positions count hidden columns too: the 2 of Documentos is the first column the
    // operator sees.
    for (const int indice : codigos)
        lista.Colunas(indice).codes = true;
    return lista.Mostra();
}

QString Listas::Clientes(RecordsetPtr &rs)
{
    return mostra(rs, QStringLiteral("Lista de Clientes"), 10000, {1500, 5000, 1250});
}

QString Listas::Vendedores(RecordsetPtr &rs)
{
    return mostra(rs, QStringLiteral("Lista de Vendedores"), 7500, {1500, 5000});
}

QString Listas::Documentos(RecordsetPtr &rs)
{
    return mostra(rs, QStringLiteral("Lista de Documentos"), 6500, {Escondida, 2000, 2000, 2000},
                  false, {2});
}

QString Listas::Consultas(RecordsetPtr &rs)
{
    return mostra(rs, QStringLiteral("Consulta de Preços"), 10500,
                  {Escondida, 1500, 4000, 1500, 1500, 1500}, false, {2});
}

QString Listas::DocumentosTipo0(RecordsetPtr &rs)
{
    return mostra(rs, QStringLiteral("Lista de Documentos"), 6900, {1000, 1200, 1200, 3000}, false,
                  {3});
}

QString Listas::DocumentosTipo1(RecordsetPtr &rs)
{
    // The widths of DocumentosTipo0 follow a hidden first column, so the codes move from column 3
    // to 4; one more column closes the list.
    return mostra(rs, QStringLiteral("Lista de Documentos"), 7900,
                  {Escondida, 1000, 1200, 1200, 3000, 1000}, false, {4});
}

QString Listas::Artigos(RecordsetPtr &rs)
{
    return mostra(rs, QStringLiteral("Lista de Artigos"), 10000, {1500, 5000});
}

QString Listas::Utilizadores(RecordsetPtr &rs)
{
    return mostra(rs, QStringLiteral("Lista de Utilizadores"), 7000, {1000, 5000});
}

QString Listas::Fornecedores(RecordsetPtr &rs)
{
    return mostra(rs, QStringLiteral("Lista de Fornecedores"), 10000, {1000, 5000, 1250}, true);
}
