// alloc_refusal.h - refuses chosen alloc_mem calls through the tracker's own switch, and reports
// every alloc_mem and free_mem call to an observer if one is set, for the test
// programs that link the seam listlab_seam_alloc_refusal.
//
// Unarmed, every call passes straight on. Armed, the calls are counted and the chosen ones are
// made with the tracker's refusal switched on, so the list and the counters see exactly what a
// refusing tracker shows them: a counted call and null.
#pragma once

#include <cstddef>
#include <string>

// Which calls to refuse, numbered from 1 from the arming on: call `refuse_at`, and every later one
// too when `refuse_rest` is set. `refuse_at` 0 refuses nothing, which only counts the calls.
struct RefusalSchedule {
    int refuse_at;
    bool refuse_rest;
};

// What the armed seam has seen since it was armed.
struct RefusalTally {
    int calls;
    int granted;
    int refused;
};

// Starts counting from zero under `schedule`.
void arm_refusal(RefusalSchedule schedule);

// Stops refusing and counting; the tally stays readable.
void disarm_refusal();

RefusalTally refusal_tally();

// Called after every alloc_mem call, armed or not, with the size asked and the block handed out
// (null when refused).
using AllocationObserver = void (*)(std::size_t size, const void* block);

// Reports every later alloc_mem call to `observer`; null stops the reports.
void observe_allocations(AllocationObserver observer);

// Called with the pointer of every free_mem call, armed or not, before the tracker sees it.
using ReleaseObserver = void (*)(const void* block);

// Reports every later free_mem call to `observer`; null stops the reports.
void observe_releases(ReleaseObserver observer);

// "nothing refused", "call 3 refused", "calls from 3 refused".
std::string describe(RefusalSchedule schedule);
