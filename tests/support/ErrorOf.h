#pragma once
// The number of the AppError that a piece of code raises; 0 when it raises none.

#include "platform/values/AppError.h"

#include <functional>

inline qint32 errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &e) {
        return e.number();
    }
    return 0;
}
