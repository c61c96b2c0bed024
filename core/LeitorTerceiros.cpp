// The customer and supplier readers' shared reads.

#include "core/LeitorTerceiros.h"

LeitorTerceiros::LeitorTerceiros(QObject *parent, Definicao definicao)
    : LeitorErp(parent), m_definicao(std::move(definicao))
{
}

RecordsetPtr LeitorTerceiros::Ler(const QString &Codigo)
{
    return ler(m_definicao.ficha + QStringLiteral(" WHERE c.CODIGO = ?"), {Codigo},
               QStringLiteral("Na função Ler ") + m_definicao.nome);
}

RecordsetPtr LeitorTerceiros::LerNIF(const QString &Nif)
{
    return ler(m_definicao.ficha + QStringLiteral(" WHERE c.NCONTRIB = ?"), {Nif},
               QStringLiteral("Na função Ler %1/NIF").arg(m_definicao.nome));
}

RecordsetPtr LeitorTerceiros::Lista()
{
    // The table is the reader's own constant, never a text from outside.
    return lista(
        QStringLiteral(R"(SELECT CODIGO AS "Código", NOME AS "Nome", NCONTRIB AS "Contribuinte" )"
                       R"(FROM %1 WHERE CODIGO <> '' AND INACTIVO = 0)")
            .arg(m_definicao.tabela),
        QStringLiteral("Na função Lista de ") + m_definicao.nome);
}
