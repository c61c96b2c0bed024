#pragma once
// Members of the programming interface objects are plain values that the desk sets as it has
// them (a number, a numeric text, a "dd-mm-yyyy" text). These read them strictly: a value that
// does not convert raises AppError 13 naming the member, instead of being taken as 0.

#include "platform/values/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace ApiValue {

// Empty for null.
QString text(const QVariant &value);
// 0 for null or an empty text.
qint32 whole(const QVariant &value, const char *member);
Currency money(const QVariant &value, const char *member);
double real(const QVariant &value, const char *member);
// A date from a QDate, a QDateTime or a "dd-mm-yyyy" text; invalid for null or an empty text.
QDate date(const QVariant &value, const char *member);
// "hh:mm", or empty for null or an empty text.
QString time(const QVariant &value, const char *member);

// How the objects give dates back: "dd-mm-yyyy", empty for none.
QString dateText(const QDate &date);

} // namespace ApiValue
