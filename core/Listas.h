#pragma once
// The desk's pick lists: each shows rows its caller built, under its own title, width and
// columns, and gives back the first column of the row chosen (also when hidden), or "".

#include "platform/data/Recordset.h"

#include <QString>

#include <initializer_list>

class AcessoDados;

class Listas
{
public:
    AcessoDados *bd = nullptr;

    QString Clientes(RecordsetPtr &rs);
    QString Vendedores(RecordsetPtr &rs);
    QString Documentos(RecordsetPtr &rs);
    QString Consultas(RecordsetPtr &rs);
    QString DocumentosTipo0(RecordsetPtr &rs);
    QString DocumentosTipo1(RecordsetPtr &rs);
    QString Artigos(RecordsetPtr &rs);
    QString Utilizadores(RecordsetPtr &rs);
    QString Fornecedores(RecordsetPtr &rs);

private:
    // A column width in twips; Escondida for a column kept only for what the list returns.
    static constexpr double Escondida = -1;

    // ultimaSeHouver: the last width is set only when the rows have that column. codigos: the
    // columns (from 1) besides the first that hold codes, shown whole.
    QString mostra(const RecordsetPtr &rs, const QString &titulo, double largura,
                   std::initializer_list<double> colunas, bool ultimaSeHouver = false,
                   std::initializer_list<int> codigos = {});
};
