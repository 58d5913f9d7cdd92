// front_end_sorts_seam.cpp - the wrapped sorts behind front_end_sorts_seam.h.
#include "front_end_sorts_seam.h"

#include "test_sorting_algorithms.h"

namespace {

// Both wrappers pass through one helper, which appends to this shared log and then runs the real
// sort, so the list still ends up sorted.
std::vector<SortCall> calls;

void record_and_sort(const char* sort, list_sorting_fn* real, IntList list,
                     criterion_fn* criterion) {
    // Logged before sorting, so the entry exists while the sort runs. It holds the list pointer,
    // not the values.
    calls.push_back({sort, list, criterion});
    real(list, criterion);
}

} // namespace

// void bubble_sort_list(IntList list, criterion_fn* criterion)
extern "C" void __real__Z16bubble_sort_listP11IntListDataPFbiiE(IntList, criterion_fn*);
extern "C" void __wrap__Z16bubble_sort_listP11IntListDataPFbiiE(IntList list, criterion_fn* c) {
    record_and_sort("bubble", __real__Z16bubble_sort_listP11IntListDataPFbiiE, list, c);
}

// void insertion_sort_list(IntList list, criterion_fn* criterion)
extern "C" void __real__Z19insertion_sort_listP11IntListDataPFbiiE(IntList, criterion_fn*);
extern "C" void __wrap__Z19insertion_sort_listP11IntListDataPFbiiE(IntList list, criterion_fn* c) {
    record_and_sort("insertion", __real__Z19insertion_sort_listP11IntListDataPFbiiE, list, c);
}

// Refers to the live log: later sorts extend it and clearing empties it, so copy it to keep a
// snapshot.
const std::vector<SortCall>& sort_calls() {
    return calls;
}

void clear_sort_calls() {
    calls.clear();
}
