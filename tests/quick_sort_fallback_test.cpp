// quick_sort_fallback_test.cpp - the array quick sort engine's bound on work. Against a
// comparison that decides its answers so that every pivot is bad, only the heap-sort fallback
// for ranges that keep partitioning badly keeps the engine within c n log2 n comparisons.
#include "adversary.h"
#include "pattern_defeating_sort.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(ArrayQuickSortFallback, StaysWithinFourNLogNComparisonsAgainstAnAdversary) {
    for (const int n : {1000, 10000, 100000}) {
        SCOPED_TRACE(n);
        adversary::start(n);
        // The first two in reverse: the look for an ordered or reversed input ends at once.
        adversary::decide(1);
        adversary::decide(0);
        std::vector<int> values = adversary::ids(n);
        pdq::sort(values.data(), n, adversary::Less{});
        EXPECT_LE(static_cast<double>(adversary::calls()), adversary::budget(n));
        EXPECT_TRUE(adversary::is_sorted_permutation(values));
    }
}

} // namespace
