#pragma once
// Lets QCOMPARE print a Currency that differs from the one expected.

#include "platform/values/Currency.h"

#include <QByteArray>

inline char *toString(const Currency &value)
{
    return qstrdup(value.toPlainText().toUtf8().constData());
}
