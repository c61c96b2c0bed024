#pragma once
// Logical types of recordset fields and table columns, the same on both engines.

enum class FieldType {
    Text,
    Int16,
    Int32,
    Int64,
    Currency, // exact, four decimals
    Double,
    Date,
    DateTime,
    Bool,
    Other, // an expression the engine does not type; values are kept as the engine gives them
};
