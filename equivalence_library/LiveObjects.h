#pragma once
// Counts the library's live objects, so that it can tell whether it may be unloaded.

#include <atomic>

class LiveObjects
{
public:
    LiveObjects() { ++s_count; }
    LiveObjects(const LiveObjects &) { ++s_count; }
    ~LiveObjects() { --s_count; }
    static int count() { return s_count; }

private:
    static inline std::atomic<int> s_count{0};
};
