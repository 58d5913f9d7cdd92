// sort_budget_test.cpp - the work the sorts promise to stay within, whatever the criterion:
// O(n log n) criterion calls for the array sorts that are not quadratic by name and for the
// list merge sorts, and a stack that stays logarithmically shallow in the list quick sort.
#include "adversary.h"
#include "malloc_refusal.h"
#include "sort_tables.h"
#include "test_lists.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// How the ids stand before the sort. `Lazy` plays the adversary; the others are plain
// ascending order by id on a fixed arrangement.
enum class Order { Lazy, Ascending, Descending, Shuffled };

struct OrderCase {
    Order order;
    const char* name;
};

constexpr OrderCase kOrders[] = {
    {Order::Lazy, "adversary"},
    {Order::Ascending, "ascending"},
    {Order::Descending, "descending"},
    {Order::Shuffled, "shuffled"},
};

// Starts the game for `order` and returns the ids to sort.
std::vector<int> start_game(Order order, int n) {
    std::vector<int> values = adversary::ids(n);
    if (order == Order::Lazy) {
        adversary::start(n);
        return values;
    }
    adversary::start_decided(n);
    if (order == Order::Descending) {
        std::reverse(values.begin(), values.end());
    } else if (order == Order::Shuffled) {
        std::mt19937 random(static_cast<unsigned int>(n));
        std::shuffle(values.begin(), values.end(), random);
    }
    return values;
}

// merge_sort_array when no scratch buffer can be had: merges in place by rotations.
void merge_sort_array_unbuffered(int* array, std::size_t length, criterion_fn* criterion) {
    refuse_next_malloc(true);
    sort_named(kArraySorts, "merge").sized(array, length, criterion);
    refuse_next_malloc(false);
}

// The array sorts that are not quadratic by name, and the largest array each is tried on.
struct BudgetedArraySort {
    const char* name;
    array_sorting_fn* sort;
    Growth growth;
};

constexpr BudgetedArraySort kBudgetedArraySorts[] = {
    {"quick", sort_named(kArraySorts, "quick").sized, sort_named(kArraySorts, "quick").growth},
    {"merge", sort_named(kArraySorts, "merge").sized, sort_named(kArraySorts, "merge").growth},
    {"merge without a buffer", merge_sort_array_unbuffered,
     sort_named(kArraySorts, "merge").growth},
    {"binsearch", sort_named(kArraySorts, "binsearch").sized,
     sort_named(kArraySorts, "binsearch").growth},
};

constexpr int kArraySizes[] = {1000, 10000, 100000};

TEST(ArraySortBudget, CriterionCallsStayWithinFourNLogN) {
    for (const BudgetedArraySort& s : kBudgetedArraySorts) {
        for (const OrderCase& o : kOrders) {
            for (const int n : kArraySizes) {
                if (n > s.growth.largest) {
                    continue;
                }
                SCOPED_TRACE(std::string(s.name) + " array sort " + o.name + " " +
                             std::to_string(n));
                std::vector<int> values = start_game(o.order, n);
                s.sort(values.data(), values.size(), adversary::criterion);
                EXPECT_LE(static_cast<double>(adversary::calls()), adversary::budget(n));
                EXPECT_TRUE(adversary::is_sorted_permutation(values));
            }
        }
    }
}

// The list sorts that are not quadratic in their criterion calls.
constexpr const ListSort* kBudgetedListSorts[] = {
    &sort_named(kListSorts, "merge"),
    &sort_named(kListSorts, "binsearch"),
};

// The list sorts move values through the list operations, quadratically often; these sizes
// show the calls' growth in a fraction of a second.
constexpr int kListSizes[] = {256, 2048};

TEST(ListSortBudget, CriterionCallsStayWithinFourNLogN) {
    for (const ListSort* s : kBudgetedListSorts) {
        for (const OrderCase& o : kOrders) {
            for (const int n : kListSizes) {
                SCOPED_TRACE(std::string(s->name) + " list sort " + o.name + " " +
                             std::to_string(n));
                IntList list = make_list(start_game(o.order, n));
                s->sort(list, adversary::criterion);
                EXPECT_LE(static_cast<double>(adversary::calls()), adversary::budget(n));
                EXPECT_TRUE(adversary::is_sorted_permutation(values_of(list)));
                list_release(&list);
            }
        }
    }
}

// The lowest frame address seen by the criterion since the last reset: how deep the sort's
// stack has grown below the test's own frame.
std::uintptr_t lowest_frame = UINTPTR_MAX;

bool stack_probing_criterion(int fst, int snd) {
    lowest_frame =
        std::min(lowest_frame, reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
    return adversary::criterion(fst, snd);
}

// Bytes of stack below `base` that sorting the ids of `order` took.
std::uintptr_t stack_taken(Order order, int n, std::uintptr_t base) {
    IntList list = make_list(start_game(order, n));
    lowest_frame = UINTPTR_MAX;
    quick_sort_list(list, stack_probing_criterion);
    EXPECT_TRUE(adversary::is_sorted_permutation(values_of(list)));
    list_release(&list);
    return base - lowest_frame;
}

// The list quick sort's calls are fixed step for step and are quadratic on ordered input; what
// it bounds is its stack: the smaller part by recursion, the larger by the loop, so the depth
// grows by at most one frame per doubling of the length, where plain recursion on both parts
// would go one frame deeper per value.
TEST(ListQuickSortStack, GrowsByAtMostAFewFramesFromSixteenToFourThousandValues) {
    constexpr int kShort = 16;
    constexpr int kLong = 4096;
    // log2(4096 / 16) doublings, each allowed a generous frame.
    constexpr std::uintptr_t kAllowedGrowth = 8 * 512;
    const auto base = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    for (const OrderCase& o : kOrders) {
        SCOPED_TRACE(o.name);
        const std::uintptr_t short_stack = stack_taken(o.order, kShort, base);
        const std::uintptr_t long_stack = stack_taken(o.order, kLong, base);
        EXPECT_LE(long_stack, short_stack + kAllowedGrowth)
            << short_stack << " bytes for " << kShort << " values";
    }
}

} // namespace
