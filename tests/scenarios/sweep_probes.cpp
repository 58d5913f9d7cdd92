// sweep_probes.cpp - code that mishandles (or handles) a refused alloc_mem, a test of each, and
// vetkit_main as the whole main, so that the refusal sweep can be read in its report.
//
// Built without the sanitizers: the unchecked store is the processor's own fault, which a
// sanitizer would otherwise report and end the process on.
#include "allocator.h"
#include "vetkit.h"

#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <stdexcept>
#include <thread>

namespace {

// Uses its second block without checking it.
void probe_unchecked_store(TestCase*) {
    void* first = alloc_mem(16);
    if (first == nullptr) {
        return;
    }
    // The code's own resets of the tracker: a sweep's refusal goes on through them.
    mem_reset_calls();
    mem_block_allocs(false);
    volatile int* second = static_cast<int*>(alloc_mem(sizeof(int)));
    *second = 1;
    void* third = alloc_mem(8);
    free_mem(third != nullptr ? third : first);
    free_mem(const_cast<int*>(second));
    if (third != nullptr) {
        free_mem(first);
    }
}

// Tries a refused allocation once more, and trusts the second answer.
void probe_retries_once(TestCase*) {
    void* block = alloc_mem(sizeof(int));
    if (block == nullptr) {
        block = alloc_mem(sizeof(int));
    }
    *static_cast<volatile int*>(block) = 1;
    free_mem(block);
}

// Finds the tracker as it was when its first run started, on every run.
void probe_tracker_state(TestCase* tc) {
    static int calls_before_first_run = -1;
    if (calls_before_first_run < 0) {
        calls_before_first_run = mem_get_alloc_call_cnt();
    }
    assert_equals(calls_before_first_run, mem_get_alloc_call_cnt(), tc, "calls before",
                  "sweep_probes.cpp", 3);
    void* block = alloc_mem(8);
    if (block != nullptr) {
        free_mem(block);
    }
}

// Loses its first block when its second is refused.
void probe_loses_first_block(TestCase*) {
    void* first = alloc_mem(16);
    void* second = alloc_mem(16);
    if (second == nullptr) {
        return;
    }
    if (first != nullptr) {
        free_mem(first);
    }
    free_mem(second);
}

// Hands a refused (null) block to free_mem.
void probe_frees_unchecked(TestCase*) {
    void* block = alloc_mem(32);
    free_mem(block);
}

// Throws something else than std::bad_alloc when it gets no memory.
void probe_throws_when_refused(TestCase*) {
    void* block = alloc_mem(8);
    if (block == nullptr) {
        throw std::runtime_error("no memory for the probe");
    }
    free_mem(block);
}

// Allocates three times on its first run and once on every later one.
void probe_varying_count(TestCase*) {
    static int runs = 0;
    const int calls = runs++ == 0 ? 3 : 1;
    for (int i = 0; i < calls; ++i) {
        void* block = alloc_mem(4);
        if (block != nullptr) {
            free_mem(block);
        }
    }
}

// Skips itself after a checked allocation, on every run.
void probe_skips(TestCase*) {
    void* block = alloc_mem(8);
    if (block != nullptr) {
        free_mem(block);
    }
    VETKIT_SKIP("not here");
}

// A block that gives itself back, however the code is left.
class Block {
  public:
    explicit Block(std::size_t size) : block_(alloc_mem(size)) {}
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() {
        if (block_ != nullptr) {
            free_mem(block_);
        }
    }
    bool held() const {
        return block_ != nullptr;
    }

  private:
    void* block_;
};

// Written with RAII: handles every refusal, and asserts the path where memory is there.
void probe_raii_blocks(TestCase* tc) {
    std::printf(" probe output");
    const Block first(8);
    const Block second(8);
    assert_true(first.held() && second.held(), tc, "both blocks", "sweep_probes.cpp", 1);
}

// Allocates once itself and once on a thread of its own, whose calls are not the test's.
void probe_other_thread(TestCase*) {
    std::thread([] { free_mem(alloc_mem(8)); }).join();
    void* block = alloc_mem(8);
    if (block != nullptr) {
        free_mem(block);
    }
}

// Keeps a block with nothing refused.
void probe_leaks_unrefused(TestCase*) {
    alloc_mem(4);
}

// Fails with nothing refused.
void probe_fails_unrefused(TestCase* tc) {
    free_mem(alloc_mem(4));
    assert_true(false, tc, "fails anyway", "sweep_probes.cpp", 2);
}

// Ends the process when it gets no memory.
void probe_exits_when_refused(TestCase*) {
    void* block = alloc_mem(8);
    if (block == nullptr) {
        std::exit(3);
    }
    free_mem(block);
}

// Ends the thread that runs the tests when it gets no memory.
void probe_ends_its_thread_when_refused(TestCase*) {
    void* block = alloc_mem(8);
    if (block == nullptr) {
        pthread_exit(nullptr);
    }
    free_mem(block);
}

} // namespace

// Under AddressSanitizer the framework's handlers, not the sanitizer's, receive the crashes, and
// the blocks that the probes leak on purpose (and those a crashed run left with its frames) are
// no leak of the program's.
extern "C" const char* __asan_default_options() {
    return "allow_user_segv_handler=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:detect_leaks=0";
}

int main(int argc, char** argv) {
    add_test(probe_unchecked_store, "probe_unchecked_store");
    add_test(probe_retries_once, "probe_retries_once");
    add_test(probe_tracker_state, "probe_tracker_state");
    add_test(probe_loses_first_block, "probe_loses_first_block");
    add_test(probe_frees_unchecked, "probe_frees_unchecked");
    add_test(probe_throws_when_refused, "probe_throws_when_refused");
    add_test(probe_varying_count, "probe_varying_count");
    add_test(probe_skips, "probe_skips");
    add_test(probe_raii_blocks, "probe_raii_blocks");
    add_test(probe_other_thread, "probe_other_thread");
    add_test(probe_leaks_unrefused, "probe_leaks_unrefused");
    add_test(probe_fails_unrefused, "probe_fails_unrefused");
    add_test(probe_exits_when_refused, "probe_exits_when_refused");
    add_test(probe_ends_its_thread_when_refused, "probe_ends_its_thread_when_refused");
    return vetkit_main(argc, argv);
}
