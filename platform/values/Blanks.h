#pragma once
// The shop's "trim": blanks (spaces) only, at both ends; tabs and line breaks are kept.

#include <QString>

inline QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}
