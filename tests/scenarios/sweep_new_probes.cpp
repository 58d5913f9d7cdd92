// sweep_new_probes.cpp - code that mishandles (or handles) a refused operator new, a test of
// each, linked with listlab::vetkit_new and with vetkit_main as the whole main.
//
// Built without the sanitizers: the unchecked store is the processor's own fault.
#include "kept_block.h"
#include "vetkit.h"

#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

// Thrown by the probes' new_handler, so that a report shows that the handler ran.
struct HandlerCalled {};

namespace {

using scenario::kept;

// Holds two raw blocks: the first leaks when the second's new throws.
class Pair {
  public:
    Pair() : first_(kept(new int(1))), second_(kept(new int(2))) {}
    Pair(const Pair&) = delete;
    Pair& operator=(const Pair&) = delete;
    ~Pair() {
        delete first_;
        delete second_;
    }

  private:
    int* first_;
    int* second_;
};

void probe_pair_constructor(TestCase*) {
    const Pair pair;
}

int allocated_value() noexcept {
    const auto value = std::make_unique<int>(3);
    return *kept(value.get());
}

// A noexcept function that allocates: a refusal ends in std::terminate.
void probe_noexcept_allocation(TestCase*) {
    static_cast<void>(allocated_value());
}

// Uses a nothrow new without checking it.
void probe_nothrow_unchecked(TestCase*) {
    volatile int* value = new (std::nothrow) int(4);
    *value = 5;
    delete value;
}

[[noreturn]] void throw_handler_called() {
    throw HandlerCalled{};
}

// A refused new calls the new_handler before it throws.
void probe_new_handler(TestCase*) {
    struct Restore {
        std::new_handler previous = std::set_new_handler(throw_handler_called);
        Restore() = default;
        Restore(const Restore&) = delete;
        Restore& operator=(const Restore&) = delete;
        ~Restore() {
            std::set_new_handler(previous);
        }
    } const restore;
    const auto value = std::make_unique<int>(6);
    kept(value.get());
}

// Written with RAII: every refusal unwinds with nothing left behind.
void probe_raii_containers(TestCase*) {
    try {
        std::vector<int> values;
        values.reserve(4);
        kept(values.data());
        const std::string text(64, 'x');
        kept(text.data());
        const auto value = std::make_unique<long>(7);
        kept(value.get());
        values.push_back(static_cast<int>(text.size() + static_cast<std::size_t>(*value)));
    } catch (const std::bad_alloc&) {
        // what running out of memory leaves: nothing
    }
}

// A block granted on the runner's thread and deleted on another one, as std::thread's own state
// is: deleted by the end of the test, so no leak.
void probe_released_elsewhere(TestCase*) {
    auto value = std::make_unique<int>(8);
    kept(value.get());
    std::thread([owned = std::move(value)]() mutable { owned.reset(); }).join();
}

} // namespace

// Under AddressSanitizer the framework's handlers, not the sanitizer's, receive the crashes, and
// the blocks that the probes leak on purpose (and those a crashed run left with its frames) are
// no leak of the program's.
extern "C" const char* __asan_default_options() {
    return "allow_user_segv_handler=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:detect_leaks=0";
}

int main(int argc, char** argv) {
    add_test(probe_pair_constructor, "probe_pair_constructor");
    add_test(probe_noexcept_allocation, "probe_noexcept_allocation");
    add_test(probe_nothrow_unchecked, "probe_nothrow_unchecked");
    add_test(probe_new_handler, "probe_new_handler");
    add_test(probe_raii_containers, "probe_raii_containers");
    add_test(probe_released_elsewhere, "probe_released_elsewhere");
    return vetkit_main(argc, argv);
}
