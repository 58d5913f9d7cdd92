// memory_cap.cpp - linked into a program, caps what its operator new hands out: past
// MEMORY_CAP_BYTES of live blocks, the next request throws std::bad_alloc, as in a process with
// little memory. The blocks come from malloc, which counts them by their usable size.
#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

constexpr std::size_t MEMORY_CAP_BYTES = std::size_t{32} * 1024 * 1024;

std::size_t live_bytes;

void* capped_new(std::size_t size) {
    if (live_bytes + size > MEMORY_CAP_BYTES) {
        throw std::bad_alloc();
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    live_bytes += malloc_usable_size(block);
    return block;
}

void capped_delete(void* block) noexcept {
    if (block != nullptr) {
        live_bytes -= malloc_usable_size(block);
        std::free(block);
    }
}

} // namespace

void* operator new(std::size_t size) {
    return capped_new(size);
}
void* operator new[](std::size_t size) {
    return capped_new(size);
}
void operator delete(void* block) noexcept {
    capped_delete(block);
}
void operator delete[](void* block) noexcept {
    capped_delete(block);
}
void operator delete(void* block, std::size_t) noexcept {
    capped_delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    capped_delete(block);
}
