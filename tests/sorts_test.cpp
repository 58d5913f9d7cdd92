// sorts_test.cpp - the list and array sorts against std::sort, their guards and memory, quick
// sort's stack depth, the sorts under refused allocations and the shared suite checks.
//
// The program is linked with alloc_mem and malloc wrapped: both pass every call through until a
// test arms a refusal.
#include "allocator.h"
#include "bubble_sort.h"
#include "capture.h"
#include "insertion_sort.h"
#include "insertion_sort_binary_search.h"
#include "list.h"
#include "merge_sort.h"
#include "quick_sort.h"
#include "sorting_criteria.h"
#include "test_lists.h"
#include "test_sorting_algorithms.h"
#include "vetkit.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <pthread.h>
#include <random>
#include <string>
#include <vector>

extern "C" void* __real__Z9alloc_memm(std::size_t size);
extern "C" void* __real_malloc(std::size_t size);

namespace {

// alloc_mem refusal: counts calls while armed and refuses call number `refuse_from` (one-based),
// and every later one too when `refuse_rest` is set.
struct AllocRefusal {
    bool armed = false;
    int calls = 0;
    int refuse_from = 0;
    bool refuse_rest = false;
    int refused = 0;
};
AllocRefusal alloc_refusal;

// malloc refusal: the next call after arming fails.
bool refuse_next_malloc = false;

} // namespace

extern "C" void* __wrap__Z9alloc_memm(std::size_t size) {
    if (alloc_refusal.armed) {
        ++alloc_refusal.calls;
        if (alloc_refusal.calls == alloc_refusal.refuse_from ||
            (alloc_refusal.refuse_rest && alloc_refusal.calls > alloc_refusal.refuse_from)) {
            ++alloc_refusal.refused;
            return nullptr;
        }
    }
    return __real__Z9alloc_memm(size);
}

extern "C" void* __wrap_malloc(std::size_t size) {
    if (refuse_next_malloc) {
        refuse_next_malloc = false;
        return nullptr;
    }
    return __real_malloc(size);
}

namespace {

using array_sort_fn = void(int*, int, criterion_fn*);

struct ListSort {
    const char* name;
    list_sorting_fn* sort;
    bool uses_temporary_lists;
};
constexpr ListSort kListSorts[] = {
    {"bubble", bubble_sort_list, false},
    {"insertion", insertion_sort_list, false},
    {"merge", merge_sort_list, true},
    {"quick", quick_sort_list, false},
    {"binary insertion", insertion_sort_binsearch_list, true},
};

struct ArraySort {
    const char* name;
    array_sort_fn* sort;
    array_sorting_fn* sized;
};
constexpr ArraySort kArraySorts[] = {
    {"bubble", bubble_sort_array, bubble_sort_array_sized},
    {"insertion", insertion_sort_array, insertion_sort_array_sized},
    {"merge", merge_sort_array, merge_sort_array_sized},
    {"quick", quick_sort_array, quick_sort_array_sized},
    {"binary insertion", insertion_sort_binsearch_array, insertion_sort_binsearch_array_sized},
};

struct Direction {
    const char* name;
    criterion_fn* criterion;
    bool ascending;
};
constexpr Direction kDirections[] = {
    {"ascending", is_in_asc_order, true},
    {"descending", is_in_desc_order, false},
};

std::vector<int> ramp(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(i * 3 - 100);
    }
    return values;
}

std::vector<int> reversed(std::vector<int> values) {
    std::reverse(values.begin(), values.end());
    return values;
}

std::vector<int> random_values(int count, int low, int high, unsigned int seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> distribution(low, high);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(distribution(generator));
    }
    return values;
}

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
             values.push_back((i * 7) % 5 - 2);
         }
         return values;
     }},
    {"all equal", [] { return std::vector<int>(70, 42); }},
    {"extremes", [] { return std::vector<int>{INT_MAX, INT_MIN, 0, -1, INT_MAX, INT_MIN, 1}; }},
    {"random", [] { return random_values(300, INT_MIN, INT_MAX, 1); }},
    {"random, narrow range", [] { return random_values(257, 0, 20, 2); }},
};

std::vector<int> sorted_copy(std::vector<int> values, bool ascending) {
    if (ascending) {
        std::sort(values.begin(), values.end());
    } else {
        std::sort(values.begin(), values.end(), std::greater<>());
    }
    return values;
}

int criterion_calls = 0;

bool counting_asc_order(int fst, int snd) {
    ++criterion_calls;
    return fst <= snd;
}

TEST(ListSorts, OrderEveryInputAsStdSortDoesWithoutKeepingMemory) {
    for (const ListSort& sort : kListSorts) {
        for (const Direction& direction : kDirections) {
            for (const Input& input : kInputs) {
                SCOPED_TRACE(std::string(sort.name) + ", " + direction.name + ", " + input.name);
                const std::vector<int> values = input.make();
                IntList list = make_list(values);
                ASSERT_EQ(list_get_size(list), static_cast<int>(values.size()));
                const int blocks_before = mem_get_allocated_block_cnt();
                const int alloc_calls_before = mem_get_alloc_call_cnt();
                const std::string output =
                    capture_stdout([&] { sort.sort(list, direction.criterion); });
                EXPECT_EQ(values_of(list), sorted_copy(values, direction.ascending));
                EXPECT_EQ(mem_get_allocated_block_cnt(), blocks_before);
                if (!sort.uses_temporary_lists) {
                    EXPECT_EQ(mem_get_alloc_call_cnt(), alloc_calls_before);
                }
                EXPECT_EQ(output, "");
                list_release(&list);
            }
        }
    }
}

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
        criterion_calls = 0;
        sort.sort(nullptr, counting_asc_order);
        EXPECT_EQ(criterion_calls, 0);
        EXPECT_EQ(mem_get_allocated_block_cnt(), blocks_before);

        const std::vector<int> unordered = {3, 1, 2};
        IntList list = make_list(unordered);
        sort.sort(list, nullptr);
        EXPECT_EQ(values_of(list), unordered);
        list_release(&list);

        for (const std::vector<int>& values : {std::vector<int>{}, std::vector<int>{9}}) {
            SCOPED_TRACE(values.size());
            IntList small = make_list(values);
            criterion_calls = 0;
            sort.sort(small, counting_asc_order);
            EXPECT_EQ(criterion_calls, 0);
            EXPECT_EQ(values_of(small), values);
            list_release(&small);
        }
        EXPECT_EQ(mem_get_allocated_block_cnt(), blocks_before);
    }
}

TEST(ArraySorts, OrderEveryInputAsStdSortDoesWithoutTheTracker) {
    for (const ArraySort& sort : kArraySorts) {
        for (const Direction& direction : kDirections) {
            for (const Input& input : kInputs) {
                SCOPED_TRACE(std::string(sort.name) + ", " + direction.name + ", " + input.name);
                std::vector<int> values = input.make();
                const std::vector<int> expected = sorted_copy(values, direction.ascending);
                const int alloc_calls_before = mem_get_alloc_call_cnt();
                sort.sort(values.data(), static_cast<int>(values.size()), direction.criterion);
                EXPECT_EQ(values, expected);
                EXPECT_EQ(mem_get_alloc_call_cnt(), alloc_calls_before);

                values = input.make();
                sort.sized(values.data(), values.size(), direction.criterion);
                EXPECT_EQ(values, expected);
            }
        }
    }
}

TEST(ArraySorts, SortOnlyTheGivenLength) {
    for (const ArraySort& sort : kArraySorts) {
        SCOPED_TRACE(sort.name);
        std::vector<int> values = random_values(40, -50, 50, 4);
        std::vector<int> expected = values;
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
            const std::vector<int> original = {5, 4, 3, 2, 1};
            std::vector<int> values = original;
            criterion_calls = 0;
            sort.sort(guard.null_array ? nullptr : values.data(), guard.length,
                      guard.null_criterion ? nullptr : counting_asc_order);
            EXPECT_EQ(criterion_calls, 0);
            EXPECT_EQ(values, original);
        }
    }
}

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
    ASSERT_EQ(
        pthread_create(&thread, &attributes, run_body, const_cast<std::function<void()>*>(&body)),
        0);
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
    const Case kCases[] = {
        {"ordered", ramp(20000), kDirections[0]},
        {"all equal", std::vector<int>(20000, 42), kDirections[0]},
        {"ordered the other way", ramp(20000), kDirections[1]},
    };
    for (const Case& test_case : kCases) {
        SCOPED_TRACE(test_case.name);
        IntList list = make_list(test_case.values);
        std::vector<int> array = test_case.values;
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
    for (const ArraySort& sort : {kArraySorts[2], kArraySorts[3]}) {
        SCOPED_TRACE(sort.name);
        for (const std::vector<int>& input : {values, ramp(20000), std::vector<int>(20000, 7)}) {
            std::vector<int> array = input;
            run_on_small_stack(
                [&] { sort.sort(array.data(), static_cast<int>(array.size()), is_in_asc_order); });
            EXPECT_EQ(array, sorted_copy(input, true));
        }
    }
}

// Sorts `values` with `sort` while alloc_mem refuses; the list must end with the same values in
// order, the tracker with the live blocks it had and nothing printed.
void expect_sorted_despite_refusal(const ListSort& sort, const std::vector<int>& values,
                                   const Direction& direction, const AllocRefusal& refusal) {
    IntList list = make_list(values);
    ASSERT_EQ(list_get_size(list), static_cast<int>(values.size()));
    const int blocks_before = mem_get_allocated_block_cnt();
    alloc_refusal = refusal;
    alloc_refusal.armed = true;
    const std::string output = capture_stdout([&] { sort.sort(list, direction.criterion); });
    alloc_refusal.armed = false;
    EXPECT_EQ(values_of(list), sorted_copy(values, direction.ascending));
    EXPECT_EQ(mem_get_allocated_block_cnt(), blocks_before);
    EXPECT_EQ(output, "");
    list_release(&list);
}

// Number of alloc_mem calls one sort of `values` makes when nothing is refused.
int alloc_calls_of(const ListSort& sort, const std::vector<int>& values) {
    IntList list = make_list(values);
    const int before = mem_get_alloc_call_cnt();
    sort.sort(list, is_in_asc_order);
    const int calls = mem_get_alloc_call_cnt() - before;
    list_release(&list);
    return calls;
}

const std::vector<int> kRefusalInputs[] = {
    {3, 1, 2},
    random_values(70, -500, 500, 6),
    reversed(ramp(150)),
};

TEST(RefusedAllocations, BlockedTrackerStillSortsWithEveryValue) {
    for (const ListSort& sort : kListSorts) {
        if (!sort.uses_temporary_lists) {
            continue;
        }
        for (const Direction& direction : kDirections) {
            for (const std::vector<int>& values : kRefusalInputs) {
                SCOPED_TRACE(std::string(sort.name) + ", " + direction.name + ", " +
                             std::to_string(values.size()) + " values");
                IntList list = make_list(values);
                const int blocks_before = mem_get_allocated_block_cnt();
                mem_block_allocs(true);
                const std::string output =
                    capture_stdout([&] { sort.sort(list, direction.criterion); });
                mem_block_allocs(false);
                EXPECT_EQ(values_of(list), sorted_copy(values, direction.ascending));
                EXPECT_EQ(mem_get_allocated_block_cnt(), blocks_before);
                EXPECT_EQ(output, "");
                list_release(&list);
            }
        }
    }
}

TEST(RefusedAllocations, AnySingleRefusedCallKeepsEveryValue) {
    for (const ListSort& sort : kListSorts) {
        if (!sort.uses_temporary_lists) {
            continue;
        }
        for (const std::vector<int>& values : kRefusalInputs) {
            const int calls = alloc_calls_of(sort, values);
            for (int k = 1; k <= calls; ++k) {
                SCOPED_TRACE(std::string(sort.name) + ", " + std::to_string(values.size()) +
                             " values, call " + std::to_string(k) + " refused");
                AllocRefusal refusal;
                refusal.refuse_from = k;
                expect_sorted_despite_refusal(sort, values, kDirections[k % 2], refusal);
                ASSERT_EQ(alloc_refusal.refused, 1);
            }
        }
    }
}

TEST(RefusedAllocations, RefusalFromAnyCallOnKeepsEveryValue) {
    for (const ListSort& sort : kListSorts) {
        if (!sort.uses_temporary_lists) {
            continue;
        }
        for (const std::vector<int>& values : kRefusalInputs) {
            const int calls = alloc_calls_of(sort, values);
            for (int k = 1; k <= calls; ++k) {
                SCOPED_TRACE(std::string(sort.name) + ", " + std::to_string(values.size()) +
                             " values, calls from " + std::to_string(k) + " refused");
                AllocRefusal refusal;
                refusal.refuse_from = k;
                refusal.refuse_rest = true;
                expect_sorted_despite_refusal(sort, values, kDirections[k % 2], refusal);
                ASSERT_GE(alloc_refusal.refused, 1);
            }
        }
    }
}

TEST(RefusedAllocations, ArrayMergeSortWithoutScratchBufferSortsInPlace) {
    for (const Direction& direction : kDirections) {
        for (const Input& input : kInputs) {
            SCOPED_TRACE(std::string(direction.name) + ", " + input.name);
            std::vector<int> values = input.make();
            const std::vector<int> expected = sorted_copy(values, direction.ascending);
            refuse_next_malloc = true;
            merge_sort_array(values.data(), static_cast<int>(values.size()), direction.criterion);
            // Inputs of fewer than two values take no buffer at all.
            EXPECT_EQ(refuse_next_malloc, values.size() < 2);
            refuse_next_malloc = false;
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
    TestCase tc = {"sorts_test_check", true, nullptr};
    const std::string output = capture_stdout([&] { check(&tc); });
    return {tc.success, output};
}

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
                _assert_sorted_array(tc, variant.direction_txt, kArraySorts[s].sized,
                                     variant.criterion, variant.reverse_criterion,
                                     variant.multiple);
            });
            EXPECT_TRUE(array_run.success);
            EXPECT_EQ(array_run.output, "");
            EXPECT_EQ(mem_get_allocated_block_cnt(), blocks_before);
        }
    }
}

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
        for (const CheckRun& run : {list_run, array_run}) {
            EXPECT_FALSE(run.success);
            EXPECT_NE(run.output.find("test_sorting_algorithms.cpp, line "), std::string::npos)
                << run.output;
            EXPECT_NE(run.output.find(std::string("sorts_test_check: ") + test_case.message),
                      std::string::npos)
                << run.output;
        }
    }
}

} // namespace
