// alloc_refusal.cpp - the wrapped alloc_mem and free_mem behind alloc_refusal.h.
#include "alloc_refusal.h"

#include "allocator.h"

#include <cstddef>

// void* alloc_mem(std::size_t size)
extern "C" void* __real__Z9alloc_memm(std::size_t size);
// void free_mem(void* p_mem)
extern "C" void __real__Z8free_memPv(void* p_mem);

namespace {

// Calls are counted and refused only while the armed flag is set, and the tally outlives disarming
// until the next arming resets it. The two observers work independently of the flag and stay set
// across arming and disarming.
bool armed = false;
RefusalSchedule schedule{0, false};
RefusalTally tally{0, 0, 0};
AllocationObserver observer = nullptr;
ReleaseObserver release_observer = nullptr;

bool refuses_this_call() {
    // The count already includes the current call. With refuse_at 3, call 3 is refused and call 4
    // only if refuse_rest is set; without the test for 0, refuse_rest alone would refuse every
    // call.
    return schedule.refuse_at > 0 && (tally.calls == schedule.refuse_at ||
                                      (schedule.refuse_rest && tally.calls > schedule.refuse_at));
}

// The tracker's answer, reported to the observer.
void* observed(std::size_t size, void* block) {
    if (observer != nullptr) {
        observer(size, block);
    }
    return block;
}

} // namespace

extern "C" void* __wrap__Z9alloc_memm(std::size_t size) {
    if (!armed) {
        return observed(size, __real__Z9alloc_memm(size));
    }
    ++tally.calls;
    if (refuses_this_call()) {
        ++tally.refused;
        // The switch is on for this one call, so the tracker itself produces the refusal, and off
        // again before the observer runs.
        mem_block_allocs(true);
        void* none = __real__Z9alloc_memm(size);
        mem_block_allocs(false);
        return observed(size, none);
    }
    void* block = __real__Z9alloc_memm(size);
    // A null from the tracker on a call not chosen for refusal counts as neither granted nor
    // refused.
    if (block != nullptr) {
        ++tally.granted;
    }
    return observed(size, block);
}

void arm_refusal(RefusalSchedule new_schedule) {
    schedule = new_schedule;
    tally = RefusalTally{0, 0, 0};
    armed = true;
}

void disarm_refusal() {
    armed = false;
}

extern "C" void __wrap__Z8free_memPv(void* p_mem) {
    if (release_observer != nullptr) {
        release_observer(p_mem);
    }
    __real__Z8free_memPv(p_mem);
}

void observe_allocations(AllocationObserver new_observer) {
    observer = new_observer;
}

void observe_releases(ReleaseObserver new_observer) {
    release_observer = new_observer;
}

RefusalTally refusal_tally() {
    return tally;
}

std::string describe(RefusalSchedule refusal) {
    if (refusal.refuse_at == 0) {
        return "nothing refused";
    }
    return (refusal.refuse_rest ? "calls from " : "call ") + std::to_string(refusal.refuse_at) +
           " refused";
}
