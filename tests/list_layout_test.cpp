// list_layout_test.cpp - the list where its values move inside the buffer: removals and inserts
// at every position of full and part-filled buffers, a list as its own split target or transfer
// target, values that reach the buffer's end, and long runs of mixed edits against a vector model
// that also predicts every tracker call.
//
// Run under the sanitizers, a move of one value too many reads or writes past the buffer.
#include "allocator.h"
#include "list.h"
#include "test_lists.h"
#include "tracker_counters.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Sizes around the growth steps: part-filled, full, one past full.
constexpr int kSizes[] = {1, 2, 3, 63, 64, 65, 128, 130};

// Positions worth editing in a list of `size` values: both ends, their neighbours, the middle.
std::vector<int> positions(int size) {
    std::vector<int> found = {0, 1, size / 2 - 1, size / 2, size / 2 + 1, size - 2, size - 1};
    std::erase_if(found, [size](int p) { return p < 0 || p >= size; });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::string where(int size, int position) {
    return "size " + std::to_string(size) + ", position " + std::to_string(position);
}

// A list whose values start `offset` slots into its buffer, if the list keeps them there: filled
// with `offset` + `size` values, the first `offset` taken off the head again.
Values make_shifted(IntList list, int offset, int size) {
    for (int i = 0; i < offset; ++i) {
        list_insert(list, -1 - i);
    }
    for (int i = 0; i < size; ++i) {
        list_insert(list, 100 + i);
    }
    for (int i = 0; i < offset; ++i) {
        list_remove_at(list, 0);
    }
    return run(100, size);
}

TEST(ListLayout, RemoveAtEveryPositionOfFullAndPartFilledBuffers) {
    for (const int size : kSizes) {
        for (const int position : positions(size)) {
            SCOPED_TRACE(where(size, position));
            mem_reset_stat();
            Values expected = run(100, size);
            const TestList list(expected);
            const Counters before = counters();
            EXPECT_EQ(list_remove_at(list.get(), static_cast<unsigned int>(position)),
                      expected[static_cast<std::size_t>(position)]);
            expected.erase(expected.begin() + position);
            EXPECT_EQ(values_of(list.get()), expected);
            EXPECT_EQ(counters() - before, (Counters{0, 0, 0}));
            EXPECT_EQ(capacity_of(list.get()), grown_capacity(size));
        }
    }
}

TEST(ListLayout, RemoveByValueAtEveryPositionOfFullAndPartFilledBuffers) {
    for (const int size : kSizes) {
        for (const int position : positions(size)) {
            SCOPED_TRACE(where(size, position));
            mem_reset_stat();
            Values expected = run(100, size);
            const TestList first(expected);
            const TestList all(expected);
            // A second copy of the value at the end, for remove_all.
            list_remove_at(all.get(), static_cast<unsigned int>(size - 1));
            list_insert(all.get(), 100 + position);
            Values expected_all = values_of(all.get());
            const Counters before = counters();
            list_remove(first.get(), 100 + position);
            list_remove_all(all.get(), 100 + position);
            expected.erase(expected.begin() + position);
            std::erase(expected_all, 100 + position);
            EXPECT_EQ(values_of(first.get()), expected);
            EXPECT_EQ(values_of(all.get()), expected_all);
            EXPECT_EQ(counters() - before, (Counters{0, 0, 0}));
        }
    }
}

TEST(ListLayout, InsertAtEveryPositionOfPartFilledAndFullBuffers) {
    for (const int size : kSizes) {
        for (const int position : positions(size)) {
            SCOPED_TRACE(where(size, position));
            mem_reset_stat();
            Values expected = run(100, size);
            const TestList list(expected);
            const Counters before = counters();
            list_insert_at(list.get(), static_cast<unsigned int>(position), -5);
            expected.insert(expected.begin() + position, -5);
            EXPECT_EQ(values_of(list.get()), expected);
            // A full buffer grows by one step: the larger buffer taken, the old one given back.
            const bool full = size % LIST_GROWTH_STEP == 0;
            EXPECT_EQ(counters() - before, (full ? Counters{1, 1, 0} : Counters{0, 0, 0}));
        }
    }
}

// The list as one of its own split targets keeps its part and passes the other on, at any index.
TEST(ListLayout, SplitWithTheListAsItsOwnLeftOrRight) {
    for (const int size : {5, 64, 70}) {
        for (int split = 0; split <= size + 1; ++split) {
            SCOPED_TRACE(where(size, split));
            const Values values = run(1, size);
            const auto cut = values.begin() + std::min(split, size);
            mem_reset_stat();
            {
                const TestList list(values);
                const TestList left({10});
                list_split(list.get(), left.get(), list.get(), static_cast<unsigned int>(split));
                EXPECT_EQ(values_of(list.get()), Values(cut, values.end()));
                EXPECT_EQ(values_of(left.get()), concat({10}, Values(values.begin(), cut)));
            }
            {
                const TestList list(values);
                const TestList right({20});
                list_split(list.get(), list.get(), right.get(), static_cast<unsigned int>(split));
                EXPECT_EQ(values_of(list.get()), Values(values.begin(), cut));
                EXPECT_EQ(values_of(right.get()), concat({20}, Values(cut, values.end())));
            }
            // Every buffer the targets took on the way was given back.
            const Counters after = counters();
            EXPECT_EQ(after.alloc_calls, after.free_calls);
            EXPECT_EQ(after.live_blocks, 0);
        }
    }
}

// Moving the head to the list's own end never needs a larger buffer, full or not, wherever the
// values stand in it.
TEST(ListLayout, TransferHeadToItselfKeepsTheBufferFullOrNot) {
    for (const int size : {1, 2, 10, 63, 64, 128}) {
        for (const int offset : {0, 1, 5}) {
            SCOPED_TRACE(where(size, offset));
            mem_reset_stat();
            const TestList list;
            Values expected = make_shifted(list.get(), offset, size);
            const int capacity = grown_capacity(size + offset);
            const Counters before = counters();
            for (int round = 0; round < size + 3; ++round) {
                list_transfer_head(list.get(), list.get());
                std::rotate(expected.begin(), expected.begin() + 1, expected.end());
            }
            EXPECT_EQ(values_of(list.get()), expected);
            EXPECT_EQ(counters() - before, (Counters{0, 0, 0}));
            EXPECT_EQ(capacity_of(list.get()), capacity);
        }
    }
}

// Values taken off the head leave their slots to later values: the buffer grows only when every
// slot holds a value.
TEST(ListLayout, FreedHeadSlotsAreReusedBeforeTheBufferGrows) {
    for (const int taken : {1, 10, 63}) {
        SCOPED_TRACE(taken);
        mem_reset_stat();
        const TestList list;
        Values expected = make_shifted(list.get(), taken, LIST_GROWTH_STEP - taken);
        const Counters before = counters();
        for (int i = 0; i < taken; ++i) {
            list_insert(list.get(), 500 + i);
            expected.push_back(500 + i);
        }
        EXPECT_EQ(values_of(list.get()), expected);
        EXPECT_EQ(counters() - before, (Counters{0, 0, 0}));
        // Full now: the next value takes one step.
        list_insert_at(list.get(), 3, 7);
        expected.insert(expected.begin() + 3, 7);
        EXPECT_EQ(values_of(list.get()), expected);
        EXPECT_EQ(counters() - before, (Counters{1, 1, 0}));
    }
}

// The pattern of the list merge sort: one list drained from its head into another, which is
// drained in turn, while values are added at the end.
TEST(ListLayout, QueueOfHeadTransfersKeepsOrderAndGrowsOnlyWhenFull) {
    mem_reset_stat();
    const TestList first(run(0, 100));
    const TestList second;
    Values expected_first = run(0, 100);
    Values expected_second;
    for (int round = 0; round < 1000; ++round) {
        const bool forth = (round / 150) % 2 == 0;
        IntList from = forth ? first.get() : second.get();
        IntList to = forth ? second.get() : first.get();
        Values& from_model = forth ? expected_first : expected_second;
        Values& to_model = forth ? expected_second : expected_first;
        if (!from_model.empty()) {
            list_transfer_head(from, to);
            to_model.push_back(from_model.front());
            from_model.erase(from_model.begin());
        }
        if (round % 7 == 0) {
            list_insert(from, round);
            from_model.push_back(round);
        }
    }
    EXPECT_EQ(values_of(first.get()), expected_first);
    EXPECT_EQ(values_of(second.get()), expected_second);
}

// Random edits of two lists against vectors that also know each list's capacity, so every tracker
// call is predicted: a list grows by one 64-slot step exactly when a value arrives while every
// slot holds one.
class ModelledLists {
  public:
    ModelledLists() : lists_{list_obtain(), list_obtain()} {}
    ~ModelledLists() {
        list_release(&lists_[0]);
        list_release(&lists_[1]);
    }
    ModelledLists(const ModelledLists&) = delete;
    ModelledLists& operator=(const ModelledLists&) = delete;

    void step(std::mt19937& random) {
        const int which = static_cast<int>(random() % 2);
        IntList list = lists_[which];
        Values& model = models_[which];
        const auto size = static_cast<unsigned int>(model.size());
        // Indices reach one past the end, and favour both ends.
        const unsigned int pick = static_cast<unsigned int>(random() % 4);
        const unsigned int index = pick == 0   ? 0
                                   : pick == 1 ? (size > 0 ? size - 1 : 0)
                                               : static_cast<unsigned int>(random() % (size + 1));
        const int value = static_cast<int>(random() % 50);
        switch (random() % 8) {
        case 0:
        case 1:
            grow_for_one(which);
            list_insert(list, value);
            model.push_back(value);
            break;
        case 2:
            grow_for_one(which);
            list_insert_at(list, index, value);
            model.insert(model.begin() + std::min(index, size), value);
            break;
        case 3:
        case 4: {
            const int removed = list_remove_at(list, index);
            if (index < size) {
                EXPECT_EQ(removed, model[index]);
                model.erase(model.begin() + index);
            }
            break;
        }
        case 5:
            if (!model.empty()) {
                const int other = 1 - which;
                grow_for_one(other);
                list_transfer_head(list, lists_[other]);
                models_[other].push_back(model.front());
                model.erase(model.begin());
            }
            break;
        case 6: {
            list_remove(list, value);
            const auto found = std::find(model.begin(), model.end(), value);
            if (found != model.end()) {
                model.erase(found);
            }
            break;
        }
        default:
            list_transfer_head(list, list);
            if (!model.empty()) {
                std::rotate(model.begin(), model.begin() + 1, model.end());
            }
            break;
        }
    }

    void check() const {
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(values_of(lists_[i]), models_[i]);
        }
        ASSERT_EQ(counters(), expected_);
    }

  private:
    void grow_for_one(int which) {
        if (models_[which].size() == capacities_[which]) {
            ++expected_.alloc_calls;
            if (capacities_[which] > 0) {
                ++expected_.free_calls;
            } else {
                ++expected_.live_blocks;
            }
            capacities_[which] += LIST_GROWTH_STEP;
        }
    }

    IntList lists_[2];
    Values models_[2];
    std::size_t capacities_[2] = {0, 0};
    Counters expected_{2, 0, 2};
};

TEST(ListLayout, RandomEditsMatchAVectorAndPredictEveryTrackerCall) {
    for (const unsigned int seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        mem_reset_stat();
        std::mt19937 random(seed);
        ModelledLists lists;
        for (int i = 0; i < 4000; ++i) {
            lists.step(random);
            if (i % 97 == 0) {
                ASSERT_NO_FATAL_FAILURE(lists.check());
            }
        }
        ASSERT_NO_FATAL_FAILURE(lists.check());
    }
}

} // namespace
