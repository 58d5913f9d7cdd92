// malloc_refusal.cpp - the wrapped malloc behind malloc_refusal.h; unarmed, it passes every call
// on.
#include "malloc_refusal.h"

#include <cstddef>

// void* malloc(std::size_t size), the C library's
extern "C" void* __real_malloc(std::size_t size);

namespace {

bool refusal_armed = false;

} // namespace

extern "C" void* __wrap_malloc(std::size_t size) {
    if (refusal_armed) {
        refusal_armed = false;
        return nullptr;
    }
    return __real_malloc(size);
}

void refuse_next_malloc(bool refuse) {
    refusal_armed = refuse;
}

bool malloc_refusal_pending() {
    return refusal_armed;
}
