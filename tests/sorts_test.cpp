// sorts_test.cpp - the list and array sorts against std::sort, their guards and memory, quick
// sort's stack depth, the sorts under refused allocations and the shared suite checks.
//
// The program is linked with malloc wrapped, so that the array merge sort can be refused its
// scratch buffer; unarmed, the wrapper passes every call on. The list sorts under refused tracker
// allocations are tried in fault_injection_test.
#include "allocator.h"
#include "capture.h"
#include "list.h"
#include "malloc_refusal.h"
#include "recording_criteria.h"
#include "sort_tables.h"
#include "sorting_criteria.h"
#include "test_lists.h"
#include "test_sorting_algorithms.h"
#include "vetkit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <pthread.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Strictly rising values with negative ones at the start: -100, -97, -94 and so on, up to 197 for
// a count of 100. No value repeats.
std::vector<int> ramp(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(i * 3 - 100);
    }
    return values;
}

// The parameter is a copy, so the caller's vector keeps its order.
std::vector<int> reversed(std::vector<int> values) {
    std::reverse(values.begin(), values.end());
    return values;
}

// Both bounds can be drawn. The fixed seed gives the same values in each run of the program, so a
// failing case can be repeated.
std::vector<int> random_values(int count, int low, int high, unsigned int seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> distribution(low, high);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(distribution(generator));
    }
    return values;
}

// Holds a function rather than the values, so each use gets a fresh, unsorted vector. The lambdas
// below capture nothing, which lets them convert to this plain function pointer.
struct Input {
    const char* name;
    std::vector<int> (*make)();
};
const Input kInputs[] = {
    {"empty", [] { return std::vector<int>{}; }},
    {"one value", [] { return std::vector<int>{7}; }},
    {"two in order",
     [] {
         return std::vector<int>{-1, 1};
     }},
    {"two out of order",
     [] {
         return std::vector<int>{1, -1};
     }},
    {"two equal",
     [] {
         return std::vector<int>{5, 5};
     }},
    {"ordered", [] { return ramp(100); }},
    {"reversed", [] { return reversed(ramp(100)); }},
    {"repeated",
     [] {
         std::vector<int> values;
         for (int i = 0; i < 100; ++i) {
             // Five values in turn, each 20 times: i = 0 to 4 gives -2, 0, 2, -1, 1, and then the
             // pattern starts again.
             values.push_back((i * 7) % 5 - 2);
         }
         return values;
     }},
    {"all equal", [] { return std::vector<int>(70, 42); }},
    {"extremes", [] { return std::vector<int>{INT_MAX, INT_MIN, 0, -1, INT_MAX, INT_MIN, 1}; }},
    {"random", [] { return random_values(300, INT_MIN, INT_MAX, 1); }},
    {"random, narrow range", [] { return random_values(257, 0, 20, 2); }},
};

// The two criteria of a direction: the library's own, which it compares inline, and the same order
// through a function it does not recognise, which takes the path of any other criterion.
struct CriterionUse {
    const char* name;
    criterion_fn* criterion;
};

// Both entries have to give the same order, because the tests compare their results with one
// expected vector per direction.
std::vector<CriterionUse> criteria_of(const Direction& direction) {
    return {{"known criterion", direction.criterion},
            {"unrecognised criterion", direction.unrecognised}};
}

TEST(ListSorts, OrderEveryInputAsStdSortDoesWithoutKeepingMemory) {
    for (const ListSort& sort : kListSorts) {
        for (const Direction& direction : kDirections) {
            for (const CriterionUse& use : criteria_of(direction)) {
                for (const Input& input : kInputs) {
                    SCOPED_TRACE(std::string(sort.name) + ", " + direction.name + ", " + use.name +
                                 ", " + input.name);
                    const std::vector<int> values = input.make();
                    IntList list = make_list(values);
                    // Stops the test at once if the list couldn't be built in full, since a short
                    // list would make the later comparison misleading.
                    ASSERT_EQ(list_get_size(list), static_cast<int>(values.size()));
                    // Both counters are read after the list is built, so that only what the sort
                    // itself does can change them.
                    const int blocks_before = mem_get_allocated_block_cnt();
                    const int alloc_calls_before = mem_get_alloc_call_cnt();
                    // The sort runs under capture so that anything it prints is caught and
                    // compared with the empty text below.
                    const std::string output =
                        capture_stdout([&] { sort.sort(list, use.criterion); });
                    EXPECT_EQ(values_of(list), sorted_copy(values, direction.ascending));
                    EXPECT_EQ(mem_get_allocated_block_cnt(), blocks_before);
                    // Sorts that work through temporary lists may allocate, and the block count
                    // above only demands that they give everything back. The others may not call
                    // the allocator even once.
                    if (!sort.uses_temporary_lists) {
                        EXPECT_EQ(mem_get_alloc_call_cnt(), alloc_calls_before);
                    }
                    EXPECT_EQ(output, "");
                    list_release(&list);
                }
            }
        }
    }
}

// The second sort starts from a fully descending list instead of the random one, so it also shows
// that nothing of the first sort lingers in the list.
TEST(ListSorts, SortingTheOtherWayFirstStillGivesTheWantedOrder) {
    const std::vector<int> values = random_values(150, -1000, 1000, 3);
    for (const ListSort& sort : kListSorts) {
        SCOPED_TRACE(sort.name);
        IntList list = make_list(values);
        sort.sort(list, is_in_desc_order);
        EXPECT_EQ(values_of(list), sorted_copy(values, false));
        sort.sort(list, is_in_asc_order);
        EXPECT_EQ(values_of(list), sorted_copy(values, true));
        list_release(&list);
    }
}

TEST(ListSorts, GuardsLeaveEverythingAndNeverCallTheCriterion) {
    for (const ListSort& sort : kListSorts) {
        SCOPED_TRACE(sort.name);
        const int blocks_before = mem_get_allocated_block_cnt();
        // The call counter is shared by all users of the unrecognised criteria, so it is cleared
        // before each check that expects 0.
        reset_unrecognised_calls();
        sort.sort(nullptr, unrecognised_asc);
        EXPECT_EQ(unrecognised_calls(), 0);
        EXPECT_EQ(mem_get_allocated_block_cnt(), blocks_before);

        // Deliberately out of order, so a sort that ran in spite of the null criterion would leave
        // a visible change.
        const std::vector<int> unordered = {3, 1, 2};
        IntList list = make_list(unordered);
        sort.sort(list, nullptr);
        EXPECT_EQ(values_of(list), unordered);
        list_release(&list);

        // A list of zero or one value is in order already, so the criterion has nothing to compare
        // and may not be asked.
        for (const std::vector<int>& values : {std::vector<int>{}, std::vector<int>{9}}) {
            SCOPED_TRACE(values.size());
            IntList small = make_list(values);
            reset_unrecognised_calls();
            sort.sort(small, unrecognised_asc);
            EXPECT_EQ(unrecognised_calls(), 0);
            EXPECT_EQ(values_of(small), values);
            list_release(&small);
        }
        // Covers all the lists of this round: each was released, so a difference here is a block
        // that a guarded call took and kept.
        EXPECT_EQ(mem_get_allocated_block_cnt(), blocks_before);
    }
}

TEST(ArraySorts, OrderEveryInputAsStdSortDoesWithoutTheTracker) {
    for (std::size_t s = 0; s < std::size(kArraySorts); ++s) {
        const ArraySort& sort = kArraySorts[s];
        for (const Direction& direction : kDirections) {
            for (const CriterionUse& use : criteria_of(direction)) {
                for (const Input& input : kInputs) {
                    SCOPED_TRACE(std::string(sort.name) + ", " + direction.name + ", " + use.name +
                                 ", " + input.name);
                    std::vector<int> values = input.make();
                    const std::vector<int> expected = sorted_copy(values, direction.ascending);
                    // The allocator's counter is compared around the first entry point only; the
                    // second one below is checked for its result alone.
                    const int alloc_calls_before = mem_get_alloc_call_cnt();
                    sort.sort(values.data(), static_cast<int>(values.size()), use.criterion);
                    EXPECT_EQ(values, expected);
                    EXPECT_EQ(mem_get_alloc_call_cnt(), alloc_calls_before);

                    // The first call has left the vector in order, so the values are made anew.
                    // Otherwise the entry point that takes a std::size_t length would pass without
                    // doing anything.
                    values = input.make();
                    sort.sized(values.data(), values.size(), use.criterion);
                    EXPECT_EQ(values, expected);
                }
            }
        }
    }
}

TEST(ArraySorts, SortOnlyTheGivenLength) {
    for (const ArraySort& sort : kArraySorts) {
        SCOPED_TRACE(sort.name);
        std::vector<int> values = random_values(40, -50, 50, 4);
        std::vector<int> expected = values;
        // Only the first 25 of the 40 values are put in order. The last 15 have to keep their
        // places, so a sort that reads or writes past its given length fails.
        std::sort(expected.begin(), expected.begin() + 25);
        sort.sort(values.data(), 25, is_in_asc_order);
        EXPECT_EQ(values, expected);
    }
}

TEST(ArraySorts, GuardsLeaveTheArrayAndNeverCallTheCriterion) {
    struct Case {
        const char* name;
        bool null_array;
        int length;
        bool null_criterion;
    };
    constexpr Case kCases[] = {
        {"null array", true, 5, false},        {"null criterion", false, 5, true},
        {"length 0", false, 0, false},         {"length 1", false, 1, false},
        {"negative length", false, -3, false},
    };
    for (const ArraySort& sort : kArraySorts) {
        for (const Case& guard : kCases) {
            SCOPED_TRACE(std::string(sort.name) + ", " + guard.name);
            // Falling values with an ascending criterion: any sorting step that slips past a guard
            // would move something.
            const std::vector<int> original = {5, 4, 3, 2, 1};
            std::vector<int> values = original;
            reset_unrecognised_calls();
            // The vector's real size stays 5 whatever length is passed, so the comparison below
            // also covers the elements outside a length of 1, 0 or -3. In the null array case the
            // vector isn't passed at all.
            sort.sort(guard.null_array ? nullptr : values.data(), guard.length,
                      guard.null_criterion ? nullptr : unrecognised_asc);
            EXPECT_EQ(unrecognised_calls(), 0);
            EXPECT_EQ(values, original);
        }
    }
}

// The sorts step for step as the library promises them, over a vector: the result and the
// criterion calls they make. `in_order` answers as the criterion does.
using Order = bool (*)(int fst, int snd);

// What a model returns: the sorted values and the argument pairs of the criterion calls, in the
// order in which they were made.
struct Outcome {
    Values values;
    CriterionCalls calls;
};

// Passes that stop after the first one without a swap, each one comparison shorter.
Outcome bubble_model(Values v, Order in_order) {
    CriterionCalls calls;
    // A signed size keeps the loop bound right for an empty vector: size - 1 is -1 and no pass
    // runs, where an unsigned size would wrap to a huge number.
    const int size = static_cast<int>(v.size());
    for (int i = 0; i < size - 1; ++i) {
        bool swapped = false;
        for (int j = 0; j < size - i - 1; ++j) {
            const auto at = static_cast<std::size_t>(j);
            // The pair is noted before the swap, as the criterion sees it. For {2, 1, 3} in
            // ascending order the calls are (2, 1) and (1, 3), then (1, 2) in the second pass,
            // which swaps nothing and ends the sort.
            calls.emplace_back(v[at], v[at + 1]);
            if (!in_order(v[at], v[at + 1])) {
                std::swap(v[at], v[at + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            break;
        }
    }
    return {v, calls};
}

// Each value travels down by adjacent swaps until an element may stand before it.
Outcome insertion_model(Values v, Order in_order) {
    CriterionCalls calls;
    for (std::size_t i = 1; i < v.size(); ++i) {
        const int current = v[i];
        // The test compares j and then lowers it, so the body sees i - 1 down to 0 and the
        // unsigned index never wraps inside it.
        for (std::size_t j = i; j-- > 0;) {
            // The travelling value is always the second argument. For {3, 1, 2} in ascending order
            // the calls are (3, 1), (3, 2) and (1, 2), and the last one stops the value 2 behind
            // the 1.
            calls.emplace_back(v[j], current);
            if (in_order(v[j], current)) {
                break;
            }
            std::swap(v[j], v[j + 1]);
        }
    }
    return {v, calls};
}

// Each value's place by the halving search over the sorted prefix: the criterion is asked about
// the probed element and the value only when they differ.
Outcome binary_insertion_model(Values v, Order in_order) {
    CriterionCalls calls;
    for (int i = 1; i < static_cast<int>(v.size()); ++i) {
        const int current = v[static_cast<std::size_t>(i)];
        int left = 0;
        int right = i - 1;
        // -1 means that no equal element has been found yet; it also keeps the search loop going.
        int pos = -1;
        while (left <= right && pos < 0) {
            const int mid = left + (right - left) / 2;
            const int mid_value = v[static_cast<std::size_t>(mid)];
            // An equal element ends the search without asking the criterion. For {5, 3, 5} in
            // ascending order the only calls are (5, 3) and (3, 5): the last 5 then meets its
            // equal at position 1 and goes in there.
            if (mid_value == current) {
                pos = mid;
            } else {
                calls.emplace_back(mid_value, current);
                if (in_order(mid_value, current)) {
                    left = mid + 1;
                } else {
                    right = mid - 1;
                }
            }
        }
        // When the search runs out, left is the first position whose element may not stand before
        // the value. It equals i when the whole prefix may, and the value then stays where it is.
        if (pos < 0) {
            pos = left;
        }
        // Since pos is smaller than i, erasing the value first doesn't shift the insertion point.
        // With pos equal to i the move would change nothing.
        if (pos < i) {
            v.erase(v.begin() + i);
            v.insert(v.begin() + pos, current);
        }
    }
    return {v, calls};
}

// Last-element pivot partitions of low..high, then both parts.
void quick_model_range(Values& v, int low, int high, Order in_order, CriterionCalls& calls) {
    // Both bounds are inclusive. An empty part arrives with high one below low and a single value
    // with both equal; neither makes a call.
    if (low >= high) {
        return;
    }
    const int pivot = v[static_cast<std::size_t>(high)];
    // i is the last index of the front part, the values that may stand before the pivot. It starts
    // just before the range because that part is still empty.
    int i = low - 1;
    for (int j = low; j < high; ++j) {
        calls.emplace_back(v[static_cast<std::size_t>(j)], pivot);
        if (in_order(v[static_cast<std::size_t>(j)], pivot)) {
            ++i;
            std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(j)]);
        }
    }
    // Puts the pivot right behind the front part, at its final place. For {2, 3, 1} in ascending
    // order the calls are (2, 1) and (3, 1), the pivot 1 moves to the front, and the rest, {3, 2},
    // adds (3, 2).
    std::swap(v[static_cast<std::size_t>(i + 1)], v[static_cast<std::size_t>(high)]);
    // Index i + 1 belongs to neither part, so each recursion is at least one value shorter and
    // ends even when all values are equal.
    quick_model_range(v, low, i, in_order, calls);
    quick_model_range(v, i + 2, high, in_order, calls);
}

Outcome quick_model(Values v, Order in_order) {
    CriterionCalls calls;
    quick_model_range(v, 0, static_cast<int>(v.size()) - 1, in_order, calls);
    return {v, calls};
}

// True for equal values as well, so a pair of equals counts as in order and is never swapped. A
// strict comparison would change both the swaps and the calls of the models.
bool asc(int fst, int snd) {
    return fst <= snd;
}

bool desc(int fst, int snd) {
    return fst >= snd;
}

// The inputs the call sequences are compared on: ordered ones, where the early exits show, and
// unordered ones with repeats.
std::vector<std::pair<std::string, Values>> call_inputs() {
    std::vector<std::pair<std::string, Values>> inputs = {
        {"two out of order", {2, 1}},
        {"ordered", ramp(40)},
        {"reversed", reversed(ramp(40))},
        {"all equal", Values(20, 5)},
    };
    // The size also serves as the seed, so each size has its own repeatable values. The range
    // holds 41 different values, so 100 draws are bound to repeat some.
    for (const int size : {3, 17, 100}) {
        inputs.emplace_back(std::to_string(size) + " random values with repeats",
                            random_values(size, -20, 20, static_cast<unsigned int>(size)));
    }
    return inputs;
}

struct RecordedSort {
    const char* name;
    // Sorts `values` with the recording criterion and returns the result.
    Values (*sort)(Values values, criterion_fn* criterion);
    // Called with the same values as the sort above; its order has to answer as the criterion
    // given to that sort does.
    Outcome (*model)(Values values, Order in_order);
    // Only the set of calls is promised: the parts of a partition are independent, and the order
    // in which they are sorted is free.
    bool any_order;
};

// The sort is a template argument, so each instance is a plain function that fits the pointer in
// RecordedSort. The values are read back before the release, as the list is gone afterwards.
template <list_sorting_fn* Sort> Values on_list(Values values, criterion_fn* criterion) {
    IntList list = make_list(values);
    Sort(list, criterion);
    Values sorted = values_of(list);
    list_release(&list);
    return sorted;
}

template <void (*Sort)(int*, int, criterion_fn*)>
Values on_array(Values values, criterion_fn* criterion) {
    // Works on the parameter's own copy and returns it, so the caller's input stays unsorted for
    // the next recorder.
    Sort(values.data(), static_cast<int>(values.size()), criterion);
    return values;
}

TEST(SortCalls, AnUnrecognisedCriterionSeesEveryComparisonOfTheStepForStepModel) {
    const RecordedSort kSorts[] = {
        {"bubble list", on_list<bubble_sort_list>, bubble_model, false},
        {"bubble array", on_array<bubble_sort_array>, bubble_model, false},
        {"insertion list", on_list<insertion_sort_list>, insertion_model, false},
        {"insertion array", on_array<insertion_sort_array>, insertion_model, false},
        {"binary insertion list", on_list<insertion_sort_binsearch_list>, binary_insertion_model,
         false},
        {"quick list", on_list<quick_sort_list>, quick_model, true},
    };
    // Pairs a recording criterion with the order that the model uses. The two have to answer
    // alike, or the model would take other branches than the sort.
    struct Recorder {
        const char* name;
        criterion_fn* criterion;
        Order order;
    };
    constexpr Recorder kRecorders[] = {
        {"ascending", recording_asc, asc},
        {"descending", recording_desc, desc},
    };
    for (const RecordedSort& sort : kSorts) {
        for (const Recorder& recorder : kRecorders) {
            for (const auto& [name, values] : call_inputs()) {
                SCOPED_TRACE(std::string(sort.name) + ", " + recorder.name + ", " + name);
                const Outcome expected = sort.model(values, recorder.order);
                // The recording is shared by all runs, so it is cleared right before the sort. The
                // model keeps its calls in its own Outcome and adds nothing to it.
                reset_recorded_criterion_calls();
                const Values sorted = sort.sort(values, recorder.criterion);
                EXPECT_EQ(sorted, expected.values);
                CriterionCalls made = recorded_criterion_calls();
                CriterionCalls wanted = expected.calls;
                if (sort.any_order) {
                    // Ordering both sequences removes the order of the calls but keeps their
                    // number: a pair that is compared twice has to appear twice on both sides.
                    std::sort(made.begin(), made.end());
                    std::sort(wanted.begin(), wanted.end());
                }
                EXPECT_EQ(made, wanted);
            }
        }
    }
}

// Thrown by the budgeted criterion once a sort has used up its comparisons, so that a sort gone
// quadratic (or worse) stops at once instead of running for minutes.
struct BudgetExceeded {};
// A global, because a criterion is a plain function pointer and can't carry a counter of its own.
// It has to be set before each sort that uses budgeted_asc.
long budget_left = 0;

bool budgeted_asc(int fst, int snd) {
    // The count is lowered before the test, so a budget of 2 allows two comparisons and the third
    // one throws.
    if (--budget_left < 0) {
        throw BudgetExceeded{};
    }
    return fst <= snd;
}

// The array quick sort for an unrecognised criterion: a median-of-three pivot and scans that
// stop at equal values, so ordered, reversed and equal values split evenly.
TEST(ArrayQuickSort, AnUnrecognisedCriterionStaysWithinNLogNComparisons) {
    const std::pair<const char*, Values (*)(int)> kPatterns[] = {
        {"random", [](int n) { return random_values(n, INT_MIN, INT_MAX, 7); }},
        {"few values", [](int n) { return random_values(n, 0, 3, 8); }},
        {"ordered", [](int n) { return ramp(n); }},
        {"reversed", [](int n) { return reversed(ramp(n)); }},
        {"all equal", [](int n) { return Values(static_cast<std::size_t>(n), 9); }},
    };
    for (const int size : {100, 1000, 20000}) {
        for (const auto& [name, make] : kPatterns) {
            SCOPED_TRACE(std::to_string(size) + " values, " + name);
            Values values = make(size);
            const Values expected = sorted_copy(values, true);
            // Three times n log2 n, cut to a whole number. For 100 values that is 1993
            // comparisons, for 1000 values 29897; a quadratic sort of 20,000 values would need
            // about 200 million and runs into the limit early.
            const long budget = static_cast<long>(3.0 * size * std::log2(size));
            budget_left = budget;
            bool exceeded = false;
            try {
                quick_sort_array(values.data(), size, budgeted_asc);
            } catch (const BudgetExceeded&) {
                exceeded = true;
            }
            EXPECT_FALSE(exceeded) << "more than " << budget << " comparisons";
            // The exception leaves the sort halfway, with the array still partly unordered, so its
            // contents are compared only after a complete run.
            if (!exceeded) {
                EXPECT_EQ(values, expected);
            }
        }
    }
}

// Has the signature that pthread_create requires. The body comes in as a void pointer and is
// turned back into the const function that run_on_small_stack was given.
void* run_body(void* body) {
    (*static_cast<const std::function<void()>*>(body))();
    return nullptr;
}

// Runs `body` on a thread whose whole stack is 256 KiB.
void run_on_small_stack(const std::function<void()>& body) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    // The thread gets the address of the caller's function object, not a copy. The const_cast is
    // needed only because the argument is a plain void pointer; run_body restores the const.
    ASSERT_EQ(
        pthread_create(&thread, &attributes, run_body, const_cast<std::function<void()>*>(&body)),
        0);
    // The join has to come before the return: the body refers to the caller's locals, and the
    // results it writes may be read only once the thread has ended.
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
}

TEST(QuickSort, LopsidedPartitionsStayWithinASmallStack) {
    // The last-element partition splits these lists off one value at a time, so an unbounded
    // recursion would be 20,000 levels deep.
    struct Case {
        const char* name;
        std::vector<int> values;
        Direction direction;
    };
    // The third case sorts rising values in the opposite direction, so the last element is an
    // extreme of the other kind and the partition is just as lopsided.
    const Case kCases[] = {
        {"ordered", ramp(20000), kDirections[0]},
        {"all equal", std::vector<int>(20000, 42), kDirections[0]},
        {"ordered the other way", ramp(20000), kDirections[1]},
    };
    for (const Case& test_case : kCases) {
        SCOPED_TRACE(test_case.name);
        IntList list = make_list(test_case.values);
        std::vector<int> array = test_case.values;
        // Only the sorts run on the small stack; the inputs and the expected order are made on the
        // normal one. With 256 KiB for 20,000 levels, each level would have about 13 bytes, too
        // little for a call's frame, so unbounded recursion overflows.
        run_on_small_stack([&] {
            quick_sort_list(list, test_case.direction.criterion);
            quick_sort_array(array.data(), static_cast<int>(array.size()),
                             test_case.direction.criterion);
        });
        const std::vector<int> expected =
            sorted_copy(test_case.values, test_case.direction.ascending);
        EXPECT_EQ(values_of(list), expected);
        EXPECT_EQ(array, expected);
        list_release(&list);
    }
}

TEST(ArraySorts, OtherSortsAlsoStayWithinASmallStack) {
    const std::vector<int> values = random_values(20000, INT_MIN, INT_MAX, 5);
    for (const ArraySort& sort :
         {sort_named(kArraySorts, "merge"), sort_named(kArraySorts, "quick")}) {
        SCOPED_TRACE(sort.name);
        for (const std::vector<int>& input : {values, ramp(20000), std::vector<int>(20000, 7)}) {
            // A copy for each run, because the input is needed unsorted again for the expected
            // order below.
            std::vector<int> array = input;
            run_on_small_stack(
                [&] { sort.sort(array.data(), static_cast<int>(array.size()), is_in_asc_order); });
            EXPECT_EQ(array, sorted_copy(input, true));
        }
    }
}

TEST(RefusedAllocations, ArrayMergeSortWithoutScratchBufferSortsInPlace) {
    for (const Direction& direction : kDirections) {
        for (const Input& input : kInputs) {
            SCOPED_TRACE(std::string(direction.name) + ", " + input.name);
            std::vector<int> values = input.make();
            const std::vector<int> expected = sorted_copy(values, direction.ascending);
            // Armed right before the sort, after the input and the expected order are made, so
            // that the refusal is there for the sort's own request.
            refuse_next_malloc(true);
            merge_sort_array(values.data(), static_cast<int>(values.size()), direction.criterion);
            // Inputs of fewer than two values take no buffer at all.
            EXPECT_EQ(malloc_refusal_pending(), values.size() < 2);
            // Disarmed in each round, because for inputs of fewer than two values the refusal is
            // still pending and would otherwise hit a later, unrelated malloc.
            refuse_next_malloc(false);
            EXPECT_EQ(values, expected);
        }
    }
}

// One run of a suite check, as the driver would run it, with its printed output.
struct CheckRun {
    bool success;
    std::string output;
};

template <typename Check> CheckRun run_check(Check check) {
    // Starts out as a success, so a check that finds nothing wrong can leave the field alone and
    // only a failure has to change it. The name is the one that the reported messages are searched
    // for further down.
    TestCase tc = {"sorts_test_check", true, nullptr};
    const std::string output = capture_stdout([&] { check(&tc); });
    return {tc.success, output};
}

// One way to call the suite checks. A null reverse criterion means that the check does no sorting
// the other way beforehand.
struct Variant {
    const char* direction_txt;
    criterion_fn* criterion;
    criterion_fn* reverse_criterion;
    bool multiple;
};
constexpr Variant kVariants[] = {
    {"ascending", is_in_asc_order, nullptr, false},
    {"descending", is_in_desc_order, nullptr, false},
    {"ascending", is_in_asc_order, nullptr, true},
    {"descending", is_in_desc_order, nullptr, true},
    {"ascending", is_in_asc_order, is_in_desc_order, false},
    {"descending", is_in_desc_order, is_in_asc_order, false},
};

TEST(SuiteChecks, PassForEverySortInEveryVariant) {
    // One index serves both tables, so the array table needs at least as many rows as the list
    // table. The trace names only the list sort, which fits the array run as long as the rows
    // correspond.
    for (std::size_t s = 0; s < std::size(kListSorts); ++s) {
        for (const Variant& variant : kVariants) {
            SCOPED_TRACE(std::string(kListSorts[s].name) + ", " + variant.direction_txt +
                         (variant.multiple ? ", multiple" : "") +
                         (variant.reverse_criterion != nullptr ? ", reverse" : ""));
            const int blocks_before = mem_get_allocated_block_cnt();
            const CheckRun list_run = run_check([&](TestCase* tc) {
                _assert_sorted_list(tc, variant.direction_txt, kListSorts[s].sort,
                                    variant.criterion, variant.reverse_criterion, variant.multiple);
            });
            EXPECT_TRUE(list_run.success);
            EXPECT_EQ(list_run.output, "");
            const CheckRun array_run = run_check([&](TestCase* tc) {
                // The array check takes the entry point with the std::size_t length, so it is the
                // sized one that is passed here.
                _assert_sorted_array(tc, variant.direction_txt, kArraySorts[s].sized,
                                     variant.criterion, variant.reverse_criterion,
                                     variant.multiple);
            });
            EXPECT_TRUE(array_run.success);
            EXPECT_EQ(array_run.output, "");
            // Read after both runs, so it covers the lists that the checks make for themselves as
            // well as the sorts.
            EXPECT_EQ(mem_get_allocated_block_cnt(), blocks_before);
        }
    }
}

// Does nothing, so the check finds its random values in the order in which it made them.
void leave_list(IntList, criterion_fn*) {}
void leave_array(int*, std::size_t, criterion_fn*) {}

TEST(SuiteChecks, ReportASortThatDoesNotSort) {
    // Sixteen random values are practically never in order by chance.
    struct Case {
        const char* direction_txt;
        criterion_fn* criterion;
        criterion_fn* reverse_criterion;
        const char* message;
    };
    // The second case has a reverse criterion, so the check already fails at its preparing sort.
    // Its message therefore speaks of the reverse order, not of the descending order that was
    // asked for.
    const Case kCases[] = {
        {"ascending", is_in_asc_order, nullptr,
         "Expected that all elements are in ascending order"},
        {"descending", is_in_desc_order, is_in_asc_order,
         "Expected that all elements are in reverse descending order as required for preparation"},
    };
    for (const Case& test_case : kCases) {
        SCOPED_TRACE(test_case.message);
        const CheckRun list_run = run_check([&](TestCase* tc) {
            _assert_sorted_list(tc, test_case.direction_txt, leave_list, test_case.criterion,
                                test_case.reverse_criterion, false);
        });
        const CheckRun array_run = run_check([&](TestCase* tc) {
            _assert_sorted_array(tc, test_case.direction_txt, leave_array, test_case.criterion,
                                 test_case.reverse_criterion, false);
        });
        // The list and the array check have to report alike, so both runs go through the same
        // expectations.
        for (const CheckRun& run : {list_run, array_run}) {
            EXPECT_FALSE(run.success);
            // Only the text up to the line number is looked for, so moving code within the suite's
            // source doesn't break this test.
            EXPECT_NE(run.output.find("test_sorting_algorithms.cpp, line "), std::string::npos)
                << run.output;
            EXPECT_NE(run.output.find(std::string("sorts_test_check: ") + test_case.message),
                      std::string::npos)
                << run.output;
        }
    }
}

} // namespace
