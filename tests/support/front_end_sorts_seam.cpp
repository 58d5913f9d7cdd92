// front_end_sorts_seam.cpp - the wrapped sorts behind front_end_sorts_seam.h.
#include "front_end_sorts_seam.h"

namespace {

std::vector<SortCall> calls;

} // namespace

// void bubble_sort_list(IntList list, criterion_fn* criterion)
extern "C" void __real__Z16bubble_sort_listP11IntListDataPFbiiE(IntList list,
                                                                criterion_fn* criterion);
extern "C" void __wrap__Z16bubble_sort_listP11IntListDataPFbiiE(IntList list,
                                                                criterion_fn* criterion) {
    calls.push_back({"bubble", list, criterion});
    __real__Z16bubble_sort_listP11IntListDataPFbiiE(list, criterion);
}

// void insertion_sort_list(IntList list, criterion_fn* criterion)
extern "C" void __real__Z19insertion_sort_listP11IntListDataPFbiiE(IntList list,
                                                                   criterion_fn* criterion);
extern "C" void __wrap__Z19insertion_sort_listP11IntListDataPFbiiE(IntList list,
                                                                   criterion_fn* criterion) {
    calls.push_back({"insertion", list, criterion});
    __real__Z19insertion_sort_listP11IntListDataPFbiiE(list, criterion);
}

const std::vector<SortCall>& sort_calls() {
    return calls;
}

void clear_sort_calls() {
    calls.clear();
}
