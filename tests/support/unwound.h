// unwound.h - a scenario's witness that a test's frames were unwound: it prints " [unwound]"
// when destroyed, so a report shows whether a stopped or throwing test's destructors ran.
#pragma once

#include <cstdio>

namespace scenario {

struct Unwound {
    Unwound() = default;
    Unwound(const Unwound&) = delete;
    Unwound& operator=(const Unwound&) = delete;
    ~Unwound() {
        std::fputs(" [unwound]", stdout);
    }
};

} // namespace scenario
