// front_end_sorts_seam.h - bubble_sort_list and insertion_sort_list wrapped at link time, for the
// programs that link the seam listlab_seam_front_end_sorts_seam: every call of the two sorts that
// the front end reaches is recorded, then passed on.
#pragma once

#include "list_types.h"
#include "sorting_criteria.h"

#include <string>
#include <vector>

// One call of a wrapped sort: which ("bubble" or "insertion") and its arguments.
struct SortCall {
    std::string sort;
    IntList list;
    criterion_fn* criterion;
    bool operator==(const SortCall&) const = default;
};

// The calls since the last clear_sort_calls(), in order.
const std::vector<SortCall>& sort_calls();
void clear_sort_calls();
