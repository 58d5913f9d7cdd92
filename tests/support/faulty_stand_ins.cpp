// faulty_stand_ins.cpp - wrong stand-ins for the criteria, the searches and the front end, the
// seam listlab_seam_faulty_stand_ins (with the known-criteria seam), so that the suites' failure
// paths can be read in their reports.
//
// Each stand-in prints its arguments between angle brackets (a search also prints the list it
// was given), then returns a result that every suite test must reject: the criteria negate the
// real result, the searches return WRONG_RESULT, get_algorithm_name returns "" for the bubble
// sort and null for anything else, init_list_random fills one value too few in an order that is
// neither ascending nor descending, and sort_list does nothing.
#include "known_criteria_seam.h"
#include "list.h"
#include "sorting.h"
#include "sorting_criteria.h"

#include <cstdio>

namespace {

constexpr int WRONG_RESULT = 12345;

const char* criterion_name(criterion_fn* criterion) {
    if (criterion == is_in_asc_order) {
        return "asc";
    }
    if (criterion == is_in_desc_order) {
        return "desc";
    }
    return "other";
}

void print_values(IntList list) {
    std::printf(" list=");
    const int size = list_get_size(list);
    for (int i = 0; i < size; ++i) {
        std::printf(i == 0 ? "%d" : ",%d", list_get_at(list, static_cast<unsigned int>(i)));
    }
}

} // namespace

namespace {

bool faulty_asc(int fst, int snd) {
    std::printf("<is_in_asc_order %d %d>", fst, snd);
    return !real_is_in_asc_order(fst, snd);
}

bool faulty_desc(int fst, int snd) {
    std::printf("<is_in_desc_order %d %d>", fst, snd);
    return !real_is_in_desc_order(fst, snd);
}

// The criteria are faulty for the whole program, from before its main.
[[maybe_unused]] const bool criteria_faulty =
    (set_known_criteria_stand_ins(faulty_asc, faulty_desc), true);

} // namespace

extern "C" {

// int linear_search_list(IntList haystack, int needle)
int __wrap__Z18linear_search_listP11IntListDatai(IntList haystack, int needle) {
    std::printf("<linear_search_list needle=%d", needle);
    print_values(haystack);
    std::printf(">");
    return WRONG_RESULT;
}

// int binary_search_list(IntList haystack, criterion_fn* criterion, int needle)
int __wrap__Z18binary_search_listP11IntListDataPFbiiEi(IntList haystack, criterion_fn* criterion,
                                                       int needle) {
    std::printf("<binary_search_list %s needle=%d", criterion_name(criterion), needle);
    print_values(haystack);
    std::printf(">");
    return WRONG_RESULT;
}

// int binary_search_list_limited(IntList haystack, int length, criterion_fn* criterion, int needle)
int __wrap__Z26binary_search_list_limitedP11IntListDataiPFbiiEi(IntList haystack, int length,
                                                                criterion_fn* criterion,
                                                                int needle) {
    std::printf("<binary_search_list_limited length=%d %s needle=%d", length,
                criterion_name(criterion), needle);
    print_values(haystack);
    std::printf(">");
    return WRONG_RESULT;
}

// const char* get_algorithm_name(SortingAlgorithm algorithm)
const char* __wrap__Z18get_algorithm_name16SortingAlgorithm(SortingAlgorithm algorithm) {
    std::printf("<get_algorithm_name %d>", static_cast<int>(algorithm));
    return algorithm == BUBBLE_SORT ? "" : nullptr;
}

// void init_list_random(IntList list, int item_count)
void __wrap__Z16init_list_randomP11IntListDatai(IntList list, int item_count) {
    std::printf("<init_list_random %d>", item_count);
    list_clear(list);
    for (int i = 1; i < item_count; ++i) {
        list_insert(list, i % 2 == 0 ? 5 : 3);
    }
}

// void sort_list(IntList list, SortingAlgorithm algorithm, criterion_fn* criterion)
void __wrap__Z9sort_listP11IntListData16SortingAlgorithmPFbiiE(IntList, SortingAlgorithm algorithm,
                                                               criterion_fn* criterion) {
    std::printf("<sort_list %d %s>", static_cast<int>(algorithm), criterion_name(criterion));
}

} // extern "C"
