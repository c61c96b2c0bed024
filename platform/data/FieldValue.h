#pragma once
// A value as a recordset field of a given type holds it: converted from what code assigns, and
// from what an engine returns.

#include "platform/data/FieldType.h"

#include <QVariant>

namespace FieldValue {

// As an assignment converts it; texts are read in the plain form. Null stays null. Raises
// AppError 13 when the value does not convert and 6 when a number lies beyond the field's range.
QVariant assigned(const QVariant &value, FieldType type);

// As the engine returned it (numbers and dates may come as plain texts): converted where it
// converts, kept as it came otherwise, so that a value the engine stores is never refused. Null
// is an invalid QVariant.
QVariant fromEngine(const QVariant &raw, FieldType type);

} // namespace FieldValue
