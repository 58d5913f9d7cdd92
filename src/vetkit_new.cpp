// vetkit_new.cpp - replacements of every operator new and delete, watched by the refusal sweep
// as the allocation tracker is: the listlab::vetkit_new target links them into a program.
#include "vetkit_alloc_watch.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

namespace watch = vetkit::alloc_watch;

bool sweep_refuses(bool throwing) {
    return watch::refuses_allocation != nullptr && watch::refuses_allocation(throwing);
}

void tell_granted(const void* block) {
    if (block != nullptr && watch::granted != nullptr) {
        watch::granted(block);
    }
}

// A block of `size` bytes at `alignment`, or null. Zero bytes still make a unique block.
void* heap_block(std::size_t size, std::size_t alignment) {
    const std::size_t bytes = size != 0 ? size : 1;
    if (alignment <= alignof(std::max_align_t)) {
        return std::malloc(bytes);
    }
    void* block = nullptr;
    return posix_memalign(&block, alignment, bytes) == 0 ? block : nullptr;
}

// The heap's block as a throwing operator new gets it: while the heap has nothing, the
// new_handler is called and the request tried again; without a handler std::bad_alloc is thrown.
void* heap_with_handler(std::size_t size, std::size_t alignment) {
    for (;;) {
        void* block = heap_block(size, alignment);
        if (block != nullptr) {
            tell_granted(block);
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

// A refused call calls the new_handler once, as the heap running out would, and then throws.
void* throwing_new(std::size_t size, std::size_t alignment) {
    if (sweep_refuses(true)) {
        if (const std::new_handler handler = std::get_new_handler(); handler != nullptr) {
            handler();
        }
        throw std::bad_alloc();
    }
    return heap_with_handler(size, alignment);
}

void* nothrow_new(std::size_t size, std::size_t alignment) noexcept {
    if (sweep_refuses(false)) {
        return nullptr;
    }
    try {
        return heap_with_handler(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

void release(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    if (watch::released != nullptr) {
        watch::released(block, watch::Release::TRACKED);
    }
    std::free(block);
}

constexpr std::size_t PLAIN = alignof(std::max_align_t);

std::size_t alignment_of(std::align_val_t alignment) {
    return static_cast<std::size_t>(alignment);
}

} // namespace

void* operator new(std::size_t size) {
    return throwing_new(size, PLAIN);
}
void* operator new[](std::size_t size) {
    return throwing_new(size, PLAIN);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return throwing_new(size, alignment_of(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return throwing_new(size, alignment_of(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return nothrow_new(size, PLAIN);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return nothrow_new(size, PLAIN);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return nothrow_new(size, alignment_of(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return nothrow_new(size, alignment_of(alignment));
}

void operator delete(void* block) noexcept {
    release(block);
}
void operator delete[](void* block) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    release(block);
}
