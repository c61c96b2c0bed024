#pragma once
// How the article windows show an article's group, family and sub-family: the code and the
// description, each without its blanks at either end, joined by " - ".

#include "platform/values/Blanks.h"

#include <QString>

inline QString codigoEDescricao(const QString &codigo, const QString &descricao)
{
    return trimBlanks(codigo) + QStringLiteral(" - ") + trimBlanks(descricao);
}
