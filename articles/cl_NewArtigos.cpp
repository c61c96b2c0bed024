// Code resolution, the article card and the article's equivalents.

#include "articles/cl_NewArtigos.h"

#include "platform/data/AcessoDados.h"

cl_NewArtigos::cl_NewArtigos(QObject *parent) : QObject(parent)
{
}

bool cl_NewArtigos::AnularEquivalencias()
{
    return false;
}

bool cl_NewArtigos::GravaEquivalencias(const QStringList &)
{
    return false;
}

RecordsetPtr cl_NewArtigos::LerEquivalencias()
{
    return nullptr;
}

RecordsetPtr cl_NewArtigos::Lista()
{
    return nullptr;
}

bool cl_NewArtigos::Ler_Ficha()
{
    return false;
}

bool cl_NewArtigos::ValidarArtigo(const QString &, QString &, RecordsetPtr &)
{
    return false;
}
